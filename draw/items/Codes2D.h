#pragma once

// The two-dimensional code items of this package: the kept symbol on screen, one filled
// rectangle per dark module (per bar for PDF417), and on paper the symbol of the merged value,
// encoded into locals so that printing never changes the item. Recalculation is the core's
// encoding.

#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/QRCodeItem.h"

namespace kvt {

class TVLRPDF417 : public TVLRBasePDF417 {
public:
    TVLRPDF417(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePDF417(aOwner, aPreview) {}
    TVLRPDF417(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBasePDF417(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    // A value the encoder refuses prints nothing and leaves a warning in the pass.
    void Print(TVLRBaseDraw& drw) override;
};

class TVLRDataMatrix : public TVLRBaseDataMatrix {
public:
    TVLRDataMatrix(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseDataMatrix(aOwner, aPreview) {}
    TVLRDataMatrix(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseDataMatrix(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    // A value that does not fit prints nothing and leaves a warning in the pass.
    void Print(TVLRBaseDraw& drw) override;
};

class TVLRQRCode : public TVLRBaseQRCode {
public:
    TVLRQRCode(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseQRCode(aOwner, aPreview) {}
    TVLRQRCode(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseQRCode(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    // A value without a matrix prints the background only and leaves a warning in the pass.
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
