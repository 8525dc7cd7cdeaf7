#pragma once

// The flowchart shape of this package: one of fifteen figures in the ordered box of its two
// points, filled and outlined from one command list, and its caption laid out by the measuring
// font in the padded area. Every working value (box, offsets, text origin, font) lives in the
// call, so a print thread and a screen pass may draw the same shape.

#include "core/items/Flow.h"

namespace kvt {

class TVLRDraw;

class TVLRFlow : public TVLRBaseFlow {
public:
    TVLRFlow(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseFlow(aOwner, aPreview) {}
    TVLRFlow(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseFlow(aOwner, aLayer, aPreview) {}

    // Measures the font and lays the text out inside the padded box.
    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Outlines solid with flat caps whatever the previous item left (in the line type, with
    // the screen's terminator ends, when the paper profile prints flowcharts as the screen);
    // the caption starts at point 1 plus the padding, as on screen.
    void Print(TVLRBaseDraw& drw) override;

    // The text of a laid-out line without carriage returns and line feeds.
    QString DrawnLineText(const TKVTTxtInf& aLine) const;
};

// Base units to device pixels at dpi, rounded half to even in 64 bits.
int64_t FlowGetDraw(int64_t aValue, int32_t aDpi);

} // namespace kvt
