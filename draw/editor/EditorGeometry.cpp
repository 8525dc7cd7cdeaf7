#include "draw/editor/EditorGeometry.h"

#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvt {

namespace {

// Screen pixels of far items at high zoom can leave the 32-bit range, where a float-to-int
// conversion is undefined; nothing on a screen needs more than this.
constexpr double kPixelLimit = 1073741824.0; // 2^30

int32_t PixelRound(double aValue) {
    if (!(aValue == aValue)) return 0; // NaN
    return static_cast<int32_t>(Round(std::clamp(aValue, -kPixelLimit, kPixelLimit)));
}

int16_t Small(int32_t aValue) {
    return static_cast<int16_t>(std::clamp<int32_t>(aValue, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

} // namespace

TEditorGeometry::TEditorGeometry() {
    // A placeholder label until the document tells its size.
    SetLabel(200, 200, 200000, 200000);
    fDScroll.gapScroll = 10;
}

void TEditorGeometry::SetDpi(int32_t aX, int32_t aY) {
    fDPIX = aX > 0 ? aX : 96;
    fDPIY = aY > 0 ? aY : 96;
}

void TEditorGeometry::SetDrawScale(int64_t aD) {
    fD = aD < 1 ? 1 : aD;
    fDScroll.bSWLab = fDScroll.bWLab * fD;
    fDScroll.bSHLab = fDScroll.bHLab * fD;
}

void TEditorGeometry::SetLabel(int32_t aWidthPx, int32_t aHeightPx, int64_t aWidthBase,
                               int64_t aHeightBase) {
    fDScroll.wLab = aWidthPx;
    fDScroll.hLab = aHeightPx;
    fDScroll.bWLab = aWidthBase;
    fDScroll.bHLab = aHeightBase;
    fDScroll.bSWLab = aWidthBase * fD;
    fDScroll.bSHLab = aHeightBase * fD;
    fDScroll.wLabMM = static_cast<float>(aWidthBase) / 1000.0f;
    fDScroll.hLabMM = static_cast<float>(aHeightBase) / 1000.0f;
}

float TEditorGeometry::UnitsPerInch(TKVTUnits aUnits) {
    switch (aUnits) {
    case unINCH: return 1.0f;
    case unCM: return 2.54f;
    case unDM: return 0.254f;
    case unM: return 0.0254f;
    case unFt: return 0.083333f;
    case unYd: return 0.027778f;
    case unMM:
    default: return 25.4f;
    }
}

int32_t TEditorGeometry::OffsetX() const {
    return fDScroll.marginLeft + fDScroll.lRuler - fDScroll.sPosX;
}

int32_t TEditorGeometry::OffsetY() const {
    return fDScroll.marginTop + fDScroll.tRuler - fDScroll.sPosY;
}

int64_t TEditorGeometry::BaseMM(float aValue) const {
    return SetValue(aValue, fUnits);
}

int64_t TEditorGeometry::BaseMMX(int32_t aX) const {
    const int64_t product = static_cast<int64_t>(aX - OffsetX()) * 25400;
    return Round(static_cast<double>(product) / (static_cast<double>(fDPIX) * fZ)) * fD;
}

int64_t TEditorGeometry::BaseMMY(int32_t aY) const {
    const int64_t product = static_cast<int64_t>(aY - OffsetY()) * 25400;
    return Round(static_cast<double>(product) / (static_cast<double>(fDPIY) * fZ)) * fD;
}

float TEditorGeometry::BaseToScreenX(int64_t aValue) const {
    return static_cast<float>(static_cast<double>(aValue) * fDPIX /
                              (static_cast<double>(fD) * 25400));
}

float TEditorGeometry::BaseToScreenY(int64_t aValue) const {
    return static_cast<float>(static_cast<double>(aValue) * fDPIY /
                              (static_cast<double>(fD) * 25400));
}

int32_t TEditorGeometry::ScreenMMX(int64_t aValue) const {
    return PixelRound(static_cast<double>(aValue) * fDPIX * fZ /
                      (static_cast<double>(fD) * 25400)) +
           OffsetX();
}

int32_t TEditorGeometry::ScreenMMY(int64_t aValue) const {
    return PixelRound(static_cast<double>(aValue) * fDPIY * fZ /
                      (static_cast<double>(fD) * 25400)) +
           OffsetY();
}

int32_t TEditorGeometry::DrawDMMX(float aValue, bool aOffset) const {
    return PixelRound(static_cast<double>(aValue) * fZ) + (aOffset ? OffsetX() : 0);
}

int32_t TEditorGeometry::DrawDMMY(float aValue, bool aOffset) const {
    return PixelRound(static_cast<double>(aValue) * fZ) + (aOffset ? OffsetY() : 0);
}

int32_t TEditorGeometry::CoordDX(float aValue, bool aOffset) const {
    const double k = UnitsPerInch(fUnits);
    return PixelRound(static_cast<double>(aValue) * fDPIX * fZ / (static_cast<double>(fD) * k)) +
           (aOffset ? OffsetX() : 0);
}

int32_t TEditorGeometry::CoordDY(float aValue, bool aOffset) const {
    const double k = UnitsPerInch(fUnits);
    return PixelRound(static_cast<double>(aValue) * fDPIY * fZ / (static_cast<double>(fD) * k)) +
           (aOffset ? OffsetY() : 0);
}

float TEditorGeometry::FX() const {
    return static_cast<float>(static_cast<double>(fDPIX) * fZ / UnitsPerInch(fUnits));
}

float TEditorGeometry::FY() const {
    return static_cast<float>(static_cast<double>(fDPIY) * fZ / UnitsPerInch(fUnits));
}

float TEditorGeometry::CoordX(int32_t aI) const {
    return static_cast<float>(aI * 25.4 / fDPIX);
}

float TEditorGeometry::CoordY(int32_t aI) const {
    return static_cast<float>(aI * 25.4 / fDPIY);
}

float TEditorGeometry::WorldX(int32_t aX, bool aOffset) const {
    const int32_t x = aOffset ? aX - OffsetX() : aX;
    return static_cast<float>(static_cast<double>(x) * UnitsPerInch(fUnits) *
                              static_cast<double>(fD) / (static_cast<double>(fDPIX) * fZ));
}

float TEditorGeometry::WorldY(int32_t aY, bool aOffset) const {
    const int32_t y = aOffset ? aY - OffsetY() : aY;
    return static_cast<float>(static_cast<double>(y) * UnitsPerInch(fUnits) *
                              static_cast<double>(fD) / (static_cast<double>(fDPIY) * fZ));
}

int32_t TEditorGeometry::CMX() const {
    return fDScroll.sPosX < fDScroll.marginLeft
               ? fDScroll.marginLeft + fDScroll.lRuler - fDScroll.sPosX
               : fDScroll.lRuler;
}

int32_t TEditorGeometry::CMY() const {
    return fDScroll.sPosY < fDScroll.marginTop
               ? fDScroll.marginTop + fDScroll.tRuler - fDScroll.sPosY
               : fDScroll.tRuler;
}

float TEditorGeometry::TranslateX() const {
    return static_cast<float>(fDScroll.marginLeft - fDScroll.sPosX + BX());
}

float TEditorGeometry::TranslateY() const {
    return static_cast<float>(fDScroll.marginTop - fDScroll.sPosY + BY());
}

// Truncates toward zero and goes one step further only past the half, so an exact half and
// negative values stay on the line nearer zero (C++ / and % are Pascal's div and mod). Steps
// stay at 100 x the drawing scale or more, so nothing divides by 0.
int64_t TEditorGeometry::Snap(int64_t aValue, int64_t aStep) {
    const int64_t step = std::max(aStep, 100 * fD);
    int64_t n = aValue / step;
    if (aValue % step > step / 2) ++n;
    fDiv = n;
    return step * n;
}

int64_t TEditorGeometry::GridX(int64_t aValue, int64_t aStep, bool aSnapOn) {
    return aSnapOn ? Snap(aValue, aStep) : -1;
}

int64_t TEditorGeometry::GridY(int64_t aValue, int64_t aStep, bool aSnapOn) {
    return aSnapOn ? Snap(aValue, aStep) : -1;
}

void TEditorGeometry::SetGap(int32_t aGapPx) {
    fGap = static_cast<int32_t>(
        Round(static_cast<double>(aGapPx) * 25400 / (static_cast<double>(fDPIX) * fZ)));
}

bool TEditorGeometry::Layout(const TEditorLayoutInput& aIn) {
    if (aIn.SurfaceWidth <= 0 || aIn.SurfaceHeight <= 0) return false;
    TKVTDimScroll& s = fDScroll;
    s.sizeRuler = CoordX(aIn.RulerSize - 1) / fZ;
    s.wScaleLab = PixelRound(static_cast<double>(s.wLab) * fZ);
    s.hScaleLab = PixelRound(static_cast<double>(s.hLab) * fZ);

    const int32_t rx = ScalePos(aIn.RulerSize, fDPIX);
    const int32_t ry = ScalePos(aIn.RulerSize, fDPIY);
    s.lRuler = Small(aIn.Rulers.Contains(rvLeft) ? rx : 0);
    s.rRuler = Small(aIn.Rulers.Contains(rvRight) ? rx : 0);
    s.tRuler = Small(aIn.Rulers.Contains(rvTop) ? ry : 0);
    s.bRuler = Small(aIn.Rulers.Contains(rvBottom) ? ry : 0);
    s.totWidth = s.wScaleLab + s.lRuler + s.rRuler;
    s.totHeight = s.hScaleLab + s.tRuler + s.bRuler;

    const int32_t m = aIn.Margin;
    auto place = [&](int32_t& aTotal, int16_t& aLead, int16_t& aTrail, int32_t aClient,
                     int32_t aSurface) {
        if (aIn.LabelPos == lbTopLeft) {
            aLead = Small(m);
            aTotal += aLead;
            aTrail = Small(aTotal + m >= aClient ? m : aSurface - aTotal);
            aTotal += aTrail;
        } else {
            if (aTotal + 2 * m < aSurface) {
                aLead = Small((aSurface - aTotal) / 2);
                aTrail = Small(aSurface - aTotal - aLead);
            } else {
                aLead = Small(m);
                aTrail = Small(m);
            }
            aTotal += aLead + aTrail;
        }
    };
    place(s.totWidth, s.marginLeft, s.marginRight, aIn.ClientWidth, aIn.SurfaceWidth);
    place(s.totHeight, s.marginTop, s.marginBottom, aIn.ClientHeight, aIn.SurfaceHeight);
    return true;
}

TEditorScrollBar TEditorGeometry::ScrollBarFor(int32_t aTotal, int32_t aVisible, int32_t aClient,
                                               int32_t aLead, int32_t aBarExtent, int32_t aThumbMin,
                                               int32_t aCurrent, int32_t aMinimum, int32_t& aMax) {
    TEditorScrollBar bar;
    if (aTotal <= aVisible) return bar; // fits: disabled, range 0
    aMax = std::max(aTotal - aVisible, aMinimum);
    const int32_t span = aMax - aMinimum;
    int32_t page = span > 0 ? (aClient - 2 * aBarExtent + aLead) / span + 1 : aMax;
    page = std::min(std::max(page, aThumbMin), aMax);
    bar.Enabled = true;
    bar.Minimum = aMinimum;
    bar.Maximum = aMax;
    bar.PageStep = page;
    bar.Position = std::clamp(aCurrent, aMinimum, aMax);
    return bar;
}

bool TEditorGeometry::Resize(const TEditorLayoutInput& aIn, TEditorScrollBar& aHorz,
                             TEditorScrollBar& aVert, int32_t aGapPx) {
    if (aIn.SurfaceWidth <= 0 || aIn.SurfaceHeight <= 0) return false;
    TKVTDimScroll& s = fDScroll;
    s.fReady = false;
    Layout(aIn);
    s.visibleH = aIn.SurfaceHeight;
    aVert = ScrollBarFor(s.totHeight, s.visibleH, aIn.SurfaceHeight, s.tRuler + s.marginTop,
                         aIn.BarExtent, aIn.ThumbMin, aVert.Position, aVert.Minimum, s.sMaxH);
    s.sPosY = aVert.Position;
    s.visibleW = aIn.SurfaceWidth;
    aHorz = ScrollBarFor(s.totWidth, s.visibleW, aIn.SurfaceWidth, s.lRuler + s.marginLeft,
                         aIn.BarExtent, aIn.ThumbMin, aHorz.Position, aHorz.Minimum, s.sMaxW);
    s.sPosX = aHorz.Position;
    SetGap(aGapPx);
    s.fReady = true;
    return true;
}

TEditorGeometry::TScrollTarget
TEditorGeometry::EnsureVisibleTarget(int64_t aCentreX, int64_t aCentreY, int32_t aClientW,
                                     int32_t aClientH, const TEditorScrollBar& aHorz,
                                     const TEditorScrollBar& aVert) const {
    TScrollTarget target;
    if (!fDScroll.fReady) return target;
    const int32_t sx = ScreenMMX(aCentreX);
    const int32_t sy = ScreenMMY(aCentreY);
    if (sx >= 0 && sx <= aClientW && sy >= 0 && sy <= aClientH) return target;
    if (aVert.Enabled) {
        const int32_t v = PixelRound(static_cast<double>(aCentreY) * fDPIY * fZ /
                                     (static_cast<double>(fD) * 25400)) +
                          fDScroll.marginTop + fDScroll.tRuler - aClientH / 2;
        target.Y = std::clamp(v, 0, std::max(0, fDScroll.sMaxH));
    }
    if (aHorz.Enabled) {
        const int32_t h = PixelRound(static_cast<double>(aCentreX) * fDPIX * fZ /
                                     (static_cast<double>(fD) * 25400)) +
                          fDScroll.marginLeft + fDScroll.lRuler - aClientW / 2;
        target.X = std::clamp(h, 0, std::max(0, fDScroll.sMaxW));
    }
    return target;
}

TEditorGeometry::TScrollTarget
TEditorGeometry::ScrollItemTarget(int64_t aCentreX, int64_t aCentreY, int32_t aClientW,
                                  int32_t aClientH, const TEditorScrollBar& aHorz,
                                  const TEditorScrollBar& aVert) const {
    TScrollTarget target;
    auto half = [](int32_t aOffset) { return aOffset >= 0 ? aOffset / 2 : 0; };
    if (aVert.Enabled) {
        const int32_t v = half(PixelRound(static_cast<double>(aCentreY) * fDPIY * fZ /
                                          (static_cast<double>(fD) * 25400)) +
                               fDScroll.marginTop + fDScroll.tRuler - aClientH / 2);
        if (v >= aVert.Minimum && v <= fDScroll.sMaxH) target.Y = v;
    }
    if (aHorz.Enabled) {
        const int32_t h = half(PixelRound(static_cast<double>(aCentreX) * fDPIX * fZ /
                                          (static_cast<double>(fD) * 25400)) +
                               fDScroll.marginLeft + fDScroll.lRuler - aClientW / 2);
        if (h >= aHorz.Minimum && h <= fDScroll.sMaxW) target.X = h;
    }
    return target;
}

} // namespace kvt
