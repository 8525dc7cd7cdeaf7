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

    // Measures the elements, or prepares or encodes the code, and sizes the item.
    void CalcValues(int16_t aScope) override;
    // The core's records, unchanged.
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    void WriteData(TBinaryWriter& bW) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Measures, prepares and encodes the current label's values into locals: what the screen
    // shows and the item's record stay as they are.
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
