#pragma once

// The poly-text item of this package: the core's elements as one line of mixed text, or the
// code composed from them.

#include "core/barcodes/PolyText.h"
#include "draw/canvas/Draw.h"

namespace kvt {

class TVLRPolyText : public TVLRBasePoly {
public:
    TVLRPolyText(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePoly(aOwner, aPreview) {}
    TVLRPolyText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBasePoly(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
