#pragma once

// The poly-text item as a front end derives it: no drawing, and a CalcValues that runs the
// renderer's steps with a fake measure (each character half the font height wide, ascent 0.8
// and descent 0.2 of it, ratio 1). Shared by the tests and the benchmark.

#include "core/barcodes/PolyText.h"

namespace kvt::test {

class TPolyText : public TVLRBasePoly {
public:
    using TVLRBasePoly::TVLRBasePoly;
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
    void CalcValues(int16_t aScope) override {
        TVLRBasePoly::CalcValues(aScope);
        CheckBarcode();
        switch (PolyType()) {
        case poText:
            for (int32_t i = 1; i <= ItemCount(); ++i) {
                TVLRDataPoly* e = GetItem(i);
                const int32_t h = e->GetBaseFontHeight();
                e->SetBaseSize(int32_t(e->GetResText().size()) * h / 2, h * 4 / 5, h / 5, 1.0);
            }
            UpdateBounds();
            break;
        case poQR:
        case poDataMatrix: Encode(); break;
        case poBarcode: PrepareSymbol(1.0); break;
        }
    }
};

} // namespace kvt::test
