#include "core/document/parts/DocumentUnits.h"

#include "core/foundation/Units.h"

namespace kvt {

namespace {

bool IsLargeUnit(TKVTUnits aUnit) {
    return aUnit == unDM || aUnit == unM || aUnit == unFt || aUnit == unYd;
}

// The divisor of the pixel conversions that follow the unit: pixels = value x dpi / divisor.
// Inch and cm have their own; every other unit counts as millimetres.
double PixelDivisor(TKVTUnits aUnit) {
    switch (aUnit) {
    case unINCH: return 1.0;
    case unCM: return 2.54;
    default: return 25.4;
    }
}

} // namespace

TVLRDocumentUnits::TVLRDocumentUnits() = default;
TVLRDocumentUnits::~TVLRDocumentUnits() = default;

void TVLRDocumentUnits::Create(IVLRSettingsHost* aOwner) {
    fMeasure = std::make_unique<TVLRMeasure>(aOwner);
}

float TVLRDocumentUnits::GetValMM(int64_t aValue) const {
    const int64_t scale = fMeasure->DrawScale() == 0 ? 1 : fMeasure->DrawScale();
    return static_cast<float>(static_cast<double>(aValue) / (static_cast<double>(scale) * 1000.0));
}

int32_t TVLRDocumentUnits::BaseMoveInc() const {
    return ClampInt32(i64::Mul(2000, fMeasure->DrawScale()));
}

TKVTUnits TVLRDocumentUnits::ValUnits(bool aRestric) const {
    return aRestric && IsLargeUnit(fUnits) ? unMM : fUnits;
}

float TVLRDocumentUnits::GetVal(int32_t aValue, bool aRestric) const {
    return GetValue(aValue, ValUnits(aRestric));
}

int32_t TVLRDocumentUnits::SetVal(float aValue, bool aRestric) const {
    const TKVTUnits unit = ValUnits(aRestric);
    // A display value beyond the Int32 range of a stored length saturates instead of wrapping
    // into a length of the other sign.
    return ClampInt32(SetValue(aValue, unit));
}

int64_t TVLRDocumentUnits::SetValMM(float aValue) const {
    return Round(static_cast<double>(aValue) * 1000.0);
}

float TVLRDocumentUnits::GetValFromMM(float aValue) const {
    return static_cast<float>(static_cast<double>(aValue) * 1000.0 /
                              static_cast<double>(UnitFactor(fUnits)));
}

float TVLRDocumentUnits::UnitValue(float aValue, bool aRestric) const {
    if (!aRestric) return aValue;
    switch (fUnits) {
    case unDM: return static_cast<float>(aValue / 100.0);
    case unM: return static_cast<float>(aValue / 1000.0);
    case unFt: return static_cast<float>(aValue / 304.8);
    case unYd: return static_cast<float>(aValue / 914.4);
    default: return aValue;
    }
}

float TVLRDocumentUnits::GetDrawValue(float aValue, int32_t dpi) const {
    const double divisor = fEditorMode == emLabelling ? PixelDivisor(fUnits) : 25.4;
    return static_cast<float>(static_cast<double>(aValue) * dpi / divisor);
}

float TVLRDocumentUnits::GetDrawValue(int64_t aBaseValue, int32_t dpi) const {
    if (aBaseValue == 0) return 0;
    int64_t product = 0;
    if (!__builtin_mul_overflow(aBaseValue, static_cast<int64_t>(dpi), &product))
        return static_cast<float>(static_cast<double>(product) / 25400.0);
    return static_cast<float>(static_cast<double>(aBaseValue) * dpi / 25400.0);
}

float TVLRDocumentUnits::GetDataDrawValue(float aValue, int32_t dpi) const {
    const double divisor = fEditorMode == emLabelling ? PixelDivisor(fUnits) : 25.4;
    return static_cast<float>(static_cast<double>(aValue) * divisor / dpi);
}

int32_t TVLRDocumentUnits::GetPrintValue(float aValue, int32_t dpi) const {
    return ClampInt32(Round(static_cast<double>(aValue) * dpi / PixelDivisor(fUnits)));
}

int32_t TVLRDocumentUnits::GetPrintFromBase(int64_t aValue, int32_t dpi) const {
    return ClampInt32(Round(static_cast<double>(aValue) * dpi / 25400.0));
}

float TVLRDocumentUnits::GetDataPrintValue(int32_t aValue, int32_t dpi) const {
    return static_cast<float>(static_cast<double>(aValue) * PixelDivisor(fUnits) / dpi);
}

// The reference point. Coordinates are summed in 64 bits: a drawing at a large scale has
// coordinates far beyond the Int32 range.
float TVLRDocumentUnits::GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                                 TKVTVertAlign aVert) const {
    const int64_t center = i64::Add(aRect.Left, aRect.Width() / 2);
    int64_t x = 0;
    switch (aAngle) {
    case ag0:
        if (aHorz == haJustify) return 0;
        x = aHorz == haLeft ? aRect.Left : aHorz == haCenter ? center : aRect.Right;
        break;
    case ag90: x = aVert == vaTop ? aRect.Left : aVert == vaCenter ? center : aRect.Right; break;
    case ag180:
        if (aHorz == haJustify) return 0;
        x = aHorz == haLeft ? aRect.Right : aHorz == haCenter ? center : aRect.Left;
        break;
    case ag270: x = aVert == vaTop ? aRect.Right : aVert == vaCenter ? center : aRect.Left; break;
    }
    return GetValue(x, fUnits);
}

float TVLRDocumentUnits::GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                                 TKVTVertAlign aVert) const {
    const int64_t center = i64::Add(aRect.Top, aRect.Height() / 2);
    int64_t y = 0;
    switch (aAngle) {
    case ag0: y = aVert == vaTop ? aRect.Top : aVert == vaCenter ? center : aRect.Bottom; break;
    case ag90:
        if (aHorz == haJustify) return 0;
        y = aHorz == haLeft ? aRect.Bottom : aHorz == haCenter ? center : aRect.Top;
        break;
    case ag180: y = aVert == vaTop ? aRect.Bottom : aVert == vaCenter ? center : aRect.Top; break;
    case ag270:
        if (aHorz == haJustify) return 0;
        y = aHorz == haLeft ? aRect.Top : aHorz == haCenter ? center : aRect.Bottom;
        break;
    }
    return GetValue(y, fUnits);
}

void TVLRDocumentUnits::SwapContents(TVLRDocumentUnits& aOther) {
    using std::swap;
    swap(fEditorMode, aOther.fEditorMode);
    swap(fUnits, aOther.fUnits);
    swap(fAngle, aOther.fAngle);
    swap(fMeasure, aOther.fMeasure);
}

} // namespace kvt
