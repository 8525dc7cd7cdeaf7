#pragma once

// The four code items as a front end would derive them (drawing left out), created on the
// document tests' small concrete document.

#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>

namespace kvt::test {

// The items' SVG is drawn at 10 pixels per millimetre: 0.3 mm modules are 3 whole pixels.
inline constexpr double kPxPerMM = 10;

template <class TBase> class TCodeOf : public TBase {
public:
    using TBase::TBase;
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};

using TBarcodeItem = TCodeOf<TVLRBaseBarcode>;
using TPDF417Item = TCodeOf<TVLRBasePDF417>;
using TQRCodeItem = TCodeOf<TVLRBaseQRCode>;
using TDataMatrixItem = TCodeOf<TVLRBaseDataMatrix>;

class CodeItems : public ::testing::Test {
public:
    template <class T> T* New(int64_t x = 10000, int64_t y = 10000) {
        T* item = doc.NewItem<T>(false);
        item->SetBase(1, x, y);
        item->UpdatePoints();
        return item;
    }
    // Runs the edits in one update batch, so that the recalculations they ask for run at its
    // end, as they do after an inspector edit.
    template <class F> void Batch(F&& aEdit) {
        doc.BeginUpdate(false);
        aEdit();
        doc.EndUpdate();
    }
    TTestLabel doc;
};

} // namespace kvt::test
