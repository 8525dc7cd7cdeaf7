#pragma once

// The single-line text of this package: measured for the core's box, drawn on screen (with the
// display-width clip in the label view and the caret while typed in place) and printed with
// the bound value, stretched by the horizontal scale.

#include "core/items/Text.h"

#include <QSize>

namespace kvt {

class TVLRDraw;
struct TVLRFont;

class TVLRText : public TVLRBaseText {
public:
    // The core's constructors set the 10 mm line at scale 1.0.
    TVLRText(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseText(aOwner, aPreview) {}
    TVLRText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseText(aOwner, aLayer, aPreview) {}

    float GetScale() const override { return fScaleX; }

    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Changes nothing of the item: the bound value is a local.
    void Print(TVLRBaseDraw& drw) override;

    // While typed in place: the caret's offset and the line height in screen pixels.
    QSize si;

private:
    // The selected part of the text typed in place, behind its characters.
    void DrawTypedSelection(TVLRDraw& d, const TVLRFont& aFont, float aHeight);
};

} // namespace kvt
