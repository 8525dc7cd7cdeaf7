#include "draw/canvas/Draw.h"

#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <cstdlib>

namespace kvt {

TAlphaColor ColorToARGB(TColor colour) {
    return ColorToARGB(colour, 0xFF);
}

TAlphaColor ColorToARGB(TColor colour, uint8_t alpha) {
    const uint32_t r = colour & 0xFFu;
    const uint32_t g = (colour >> 8) & 0xFFu;
    const uint32_t b = (colour >> 16) & 0xFFu;
    return (uint32_t(alpha) << 24) | (r << 16) | (g << 8) | b;
}

TAlphaColor AlphaColorToARGB(TAlphaColor colour) {
    return colour;
}

TColor AlphaColorToRGB(TAlphaColor colour) {
    const uint32_t r = (colour >> 16) & 0xFFu;
    const uint32_t g = (colour >> 8) & 0xFFu;
    const uint32_t b = colour & 0xFFu;
    return r | (g << 8) | (b << 16);
}

uint32_t AlphaColorToGPColor(TAlphaColor colour) {
    return colour;
}

TAlphaColor GPColorToAlphaColor(uint32_t colour) {
    return (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
}

TVLRDraw::TVLRDraw() {
    ResetMatrix(dsLabel);
    aDrawLinkPto = false;
}

void TVLRDraw::ResetMatrix(TKVTDrawState aState) {
    xM = TKVTXForm{};
    LM.reset();
    SetState(aState);
}

void TVLRDraw::Rotate(float aDegrees) {
    LM = LM * QTransform().rotate(aDegrees);
}

void TVLRDraw::Scale(float aX, float aY) {
    LM = LM * QTransform::fromScale(aX, aY);
}

void TVLRDraw::Translate(float aX, float aY) {
    LM = LM * QTransform::fromTranslate(aX, aY);
}

void TVLRDraw::ApplyMatrix() {
    if (aG != nullptr) aG->SetTransform(LM);
}

void TVLRDraw::ResetText() {
    aPos = -1;
    aTxt.clear();
    SetState(dsLabel);
}

void TVLRDraw::SetDashUnits() {
    w05 = BasePtoY(0.5f);
    w1 = BasePtoY(1.0f);
    w2 = BasePtoY(2.0f);
    w3 = BasePtoY(3.0f);
    w4 = BasePtoY(4.0f);
}

void TVLRDraw::AddWarning(const QString& aItemID, const QString& aMessage) {
    aWarnings.push_back({aRow(), aCol(), aItemID, aMessage});
}

namespace {

int32_t BaseValue(float aPoints, int32_t dpi) {
    if (dpi == 0) return 0;
    const int64_t v = Round(static_cast<double>(aPoints) * 25400.0 / dpi);
    return ClampInt32(v < 0 ? -v : v);
}

// The product in 64 bits: a 32-bit one wraps beyond about 22 m of base values at 96 dpi.
float DrawValue(int32_t aBaseValue, int32_t dpi) {
    return static_cast<float>(static_cast<double>(int64_t(aBaseValue) * dpi) / 25400.0);
}

} // namespace

int32_t TVLRDraw::BaseValueX(float aPoints) const {
    return BaseValue(aPoints, Dpix());
}
int32_t TVLRDraw::BaseValueY(float aPoints) const {
    return BaseValue(aPoints, Dpiy());
}
float TVLRDraw::DrawValueX(int32_t aBaseValue) const {
    return DrawValue(aBaseValue, Dpix());
}
float TVLRDraw::DrawValueY(int32_t aBaseValue) const {
    return DrawValue(aBaseValue, Dpiy());
}

} // namespace kvt
