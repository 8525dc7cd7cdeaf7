#pragma once

// The linear barcode item of this package: the font measured for the core's recalculation,
// the symbol on screen (a red cross while the code is invalid) and the merged value on paper.

#include "core/barcodes/BarcodeItem.h"

namespace kvt {

class TVLRBarcode : public TVLRBaseBarcode {
public:
    TVLRBarcode(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseBarcode(aOwner, aPreview) {}
    TVLRBarcode(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseBarcode(aOwner, aLayer, aPreview) {}

    // Scopes 1 and 2 measure the font and recalculate; the others change nothing.
    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Encodes into locals only. A value the symbology refuses, or a failure, prints nothing for
    // this item and leaves a warning in the pass; the rest of the label still prints.
    void Print(TVLRBaseDraw& drw) override;
    // A pasted item is recalculated at once; every read ends with the sizes it holds.
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
};

} // namespace kvt
