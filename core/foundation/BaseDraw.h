#pragma once

// The renderer state shared by the items and the front ends, and the conversions of base values
// and millimetres to device pixels. Each front end derives its renderer from TVLRBaseDraw and
// sets the fields; the core only reads them.

#include "core/foundation/Types.h"
#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <cstdint>

namespace kvt {

class TVLRBaseDraw {
public:
    // View factors and offsets the front-end renderer sets and applies.
    float FX() const { return fFX; }
    void SetFX(float v) { fFX = v; }
    float FY() const { return fFY; }
    void SetFY(float v) { fFY = v; }
    float SC() const { return fSC; }
    void SetSC(float v) { fSC = v; }
    int32_t DX() const { return fDX; }
    void SetDX(int32_t v) { fDX = v; }
    int32_t DY() const { return fDY; }
    void SetDY(int32_t v) { fDY = v; }
    float DSX() const { return fDSX; }
    void SetDSX(float v) { fDSX = v; }
    float DSY() const { return fDSY; }
    void SetDSY(float v) { fDSY = v; }

    // Device resolution in dots per inch; every conversion uses Dpix for X and Dpiy for Y.
    int32_t Dpix() const { return fDpix; }
    void SetDpix(int32_t v) { fDpix = v; }
    int32_t Dpiy() const { return fDpiy; }
    void SetDpiy(int32_t v) { fDpiy = v; }

    // Page size in device pixels.
    int32_t PageX() const { return fPageX; }
    void SetPageX(int32_t v) { fPageX = v; }
    int32_t PageY() const { return fPageY; }
    void SetPageY(int32_t v) { fPageY = v; }

    // Kept for the front-end renderer.
    double BDpix() const { return fBDpix; }
    void SetBDpix(double v) { fBDpix = v; }
    double BDpiy() const { return fBDpiy; }
    void SetBDpiy(double v) { fBDpiy = v; }
    float MMyToPto() const { return fMMyToPto; }
    void SetMMyToPto(float v) { fMMyToPto = v; }

    // Drawing-scale divisor: 1 draws at full size, N at 1:N.
    int64_t DrawScale() const { return fDrawScale; }
    void SetDrawScale(int64_t v) { fDrawScale = v; }

    TKVTDrawState State() const { return fState; }
    void SetState(TKVTDrawState v) { fState = v; }
    bool ShowDispWidthHandle() const { return fShowDispWidthHandle; }
    void SetShowDispWidthHandle(bool v) { fShowDispWidthHandle = v; }

    // Row and column of the label cell being drawn; items find their preview clones by them.
    int16_t aRow() const { return faRow; }
    void SetaRow(int16_t v) { faRow = v; }
    int16_t aCol() const { return faCol; }
    void SetaCol(int16_t v) { faCol = v; }

    // DrawScale x 25400 in Int64: base values per inch at this scale. A drawing scale of 0
    // would divide by zero and counts as 1.
    int64_t BaseDenominator() const { return i64::Mul(fDrawScale == 0 ? 1 : fDrawScale, 25400); }

    // A base value in screen pixels: (b / (DrawScale x 25400)) x Dpi, in Double in that order.
    float GetDrawX(int64_t b) const { return DrawBase(b, fDpix); }
    float GetDrawY(int64_t b) const { return DrawBase(b, fDpiy); }

    // Millimetres in pixels: mm x Dpi / 25.4.
    float BasePtoX(float mm) const { return MMToDevice(mm, fDpix); }
    float BasePtoY(float mm) const { return MMToDevice(mm, fDpiy); }

    // The same, at least one pixel of the output: a pen of 0 is a hairline and a thinner pen
    // is raised to one. SC is the output's pixels per drawing pixel (the zoom or the export's
    // scale), so a hairline stays one pixel and a set width keeps its width at any resolution.
    float DrawBasePtoX(float mm) const { return AtLeastOnePixel(MMToDevice(mm, fDpix)); }
    float DrawBasePtoY(float mm) const { return AtLeastOnePixel(MMToDevice(mm, fDpiy)); }
    // One pixel of the output in drawing pixels.
    float OnePixel() const { return fSC > 0.0f ? 1.0f / fSC : 1.0f; }

    // Millimetres in whole printer dots: 0 for 0, else Round(mm x Dpi / 25.4).
    int32_t PrintBasePtoX(float mm) const { return PrintMM(mm, fDpix); }
    int32_t PrintBasePtoY(float mm) const { return PrintMM(mm, fDpiy); }

    // The conversion of b at resolution dpi, shared with the coordinate records.
    float DrawBase(int64_t b, int32_t dpi) const {
        return static_cast<float>(
            (static_cast<double>(b) / static_cast<double>(BaseDenominator())) * dpi);
    }
    // (b x dpi) / (DrawScale x 25400) with the product formed in Int64.
    double DrawFromBase(int64_t b, int32_t dpi) const {
        return static_cast<double>(i64::Mul(b, dpi)) / static_cast<double>(BaseDenominator());
    }
    int32_t PrintFromBase(int64_t b, int32_t dpi) const {
        return ClampPrint(Round(DrawFromBase(b, dpi)));
    }

    // Paper coordinates are held to +-2^29 device pixels (over 11 km at 1,200 dpi): the paper
    // code adds and subtracts a few of them, and paddings, in 32 bits, which then cannot
    // overflow even for a damaged document's coordinates.
    static constexpr int64_t kMaxPrintCoord = int64_t{1} << 29;
    static constexpr int32_t ClampPrint(int64_t v) {
        return static_cast<int32_t>(v < -kMaxPrintCoord  ? -kMaxPrintCoord
                                    : v > kMaxPrintCoord ? kMaxPrintCoord
                                                         : v);
    }

private:
    static float MMToDevice(float mm, int32_t dpi) {
        return static_cast<float>(static_cast<double>(mm) * dpi / 25.4);
    }
    float AtLeastOnePixel(float v) const { return v < OnePixel() ? OnePixel() : v; }
    static int32_t PrintMM(float mm, int32_t dpi) {
        if (mm == 0.0f) return 0;
        return ClampPrint(Round(static_cast<double>(mm) * dpi / 25.4));
    }

    float fFX = 1.0f;
    float fFY = 1.0f;
    float fSC = 1.0f;
    int32_t fDX = 0;
    int32_t fDY = 0;
    float fDSX = 0.0f;
    float fDSY = 0.0f;
    int32_t fDpix = 96;
    int32_t fDpiy = 96;
    int32_t fPageX = 0;
    int32_t fPageY = 0;
    double fBDpix = 0.0;
    double fBDpiy = 0.0;
    float fMMyToPto = 0.0f;
    int64_t fDrawScale = 1;
    TKVTDrawState fState = dsLabel;
    bool fShowDispWidthHandle = false;
    int16_t faRow = 0;
    int16_t faCol = 0;
};

// A base value in screen pixels with the product formed in Int64 first:
// (b x Dpi) / (DrawScale x 25400).
inline float DrawFromBaseX(int64_t b, const TVLRBaseDraw& draw) {
    return static_cast<float>(draw.DrawFromBase(b, draw.Dpix()));
}
inline float DrawFromBaseY(int64_t b, const TVLRBaseDraw& draw) {
    return static_cast<float>(draw.DrawFromBase(b, draw.Dpiy()));
}

// The same rounded half to even to whole printer dots.
inline int32_t PrintFromBaseX(int64_t b, const TVLRBaseDraw& draw) {
    return draw.PrintFromBase(b, draw.Dpix());
}
inline int32_t PrintFromBaseY(int64_t b, const TVLRBaseDraw& draw) {
    return draw.PrintFromBase(b, draw.Dpiy());
}

// Millimetres in drawing pixels, at least one pixel of the output.
inline float BasePtoX(float mm, const TVLRBaseDraw& draw) {
    return draw.DrawBasePtoX(mm);
}
inline float BasePtoY(float mm, const TVLRBaseDraw& draw) {
    return draw.DrawBasePtoY(mm);
}

} // namespace kvt
