#pragma once

// The arrow-line item of this package: a segment with a marker at each end and a caption that
// the front end measures and places. Print works on locals only: a bound value is laid out for
// the call and never written to the item, so a print thread leaves the item as it found it.

#include "core/items/ArrowLine.h"

#include <QString>

namespace kvt {

class TVLRDraw;

class TVLRArrowLine : public TVLRBaseArrowLine {
public:
    TVLRArrowLine(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseArrowLine(aOwner, aPreview) {}
    TVLRArrowLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseArrowLine(aOwner, aLayer, aPreview) {}

    // A caption laid out on the segment: metrics in the caption height's unit, the gap's ends
    // (gap 1 nearer point 1), the screen anchor (baseline left), the print anchor (top left)
    // in base units and the angle in radians.
    struct TLayout {
        int32_t Ascent = 0;
        int32_t Descent = 0;
        int32_t Width = 0;
        double Ratio = 1.0;
        TKVTPto Gap1;
        TKVTPto Gap2;
        int64_t TxtX = 0;
        int64_t TxtY = 0;
        int64_t PTxtX = 0;
        int64_t PTxtY = 0;
        float Angle = 0;
    };
    // Measures aText with the calling thread's text metrics and places it; changes nothing.
    TLayout LayCaption(const QString& aText) const;

    // The core's caption text, then its measure, gap (points 3 and 4) and anchors.
    void CalcValues(int16_t aScope) override;
    // The segment's ends, and the gap's ends when the caption cuts it, widened by half the
    // pen; markers and caption are left out.
    void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;

private:
    // The caption on screen; keeps the width it measured.
    void DrawText(TVLRDraw& aDraw);
    bool Cuts(const QString& aText) const;
    int64_t Scale() const;
};

} // namespace kvt
