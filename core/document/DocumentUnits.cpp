// The document's conversions between base values, display values, millimetres and device
// pixels, the reference point of an aligned box, the fit box and the image folder.

#include "core/document/Document.h"
#include "core/foundation/Units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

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

// The folder of the running program's file, also without a QCoreApplication.
QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, DWORD(std::size(buffer)));
    if (n > 0 && n < std::size(buffer))
        return QFileInfo(QString::fromWCharArray(buffer, int(n))).absolutePath();
#else
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists()) return QFileInfo(self.symLinkTarget()).absolutePath();
#endif
    return QDir::currentPath();
}

} // namespace

TKVTUnits TVLRBaseLabel::ValUnits(bool aRestric) const {
    return aRestric && IsLargeUnit(fUnits) ? unMM : fUnits;
}

float TVLRBaseLabel::GetVal(int32_t aValue, bool aRestric) const {
    return GetValue(aValue, ValUnits(aRestric));
}

int32_t TVLRBaseLabel::SetVal(float aValue, bool aRestric) const {
    const TKVTUnits unit = ValUnits(aRestric);
    // A display value beyond the Int32 range of a stored length saturates instead of wrapping
    // into a length of the other sign.
    return ClampInt32(SetValue(aValue, unit));
}

int64_t TVLRBaseLabel::SetValMM(float aValue) const {
    return Round(static_cast<double>(aValue) * 1000.0);
}

float TVLRBaseLabel::GetValFromMM(float aValue) const {
    return static_cast<float>(static_cast<double>(aValue) * 1000.0 /
                              static_cast<double>(UnitFactor(fUnits)));
}

float TVLRBaseLabel::UnitValue(float aValue, bool aRestric) const {
    if (!aRestric) return aValue;
    switch (fUnits) {
    case unDM: return static_cast<float>(aValue / 100.0);
    case unM: return static_cast<float>(aValue / 1000.0);
    case unFt: return static_cast<float>(aValue / 304.8);
    case unYd: return static_cast<float>(aValue / 914.4);
    default: return aValue;
    }
}

float TVLRBaseLabel::GetDrawValue(float aValue, int32_t dpi) const {
    const double divisor = fEditorMode == emLabelling ? PixelDivisor(fUnits) : 25.4;
    return static_cast<float>(static_cast<double>(aValue) * dpi / divisor);
}

float TVLRBaseLabel::GetDrawValue(int64_t aBaseValue, int32_t dpi) const {
    if (aBaseValue == 0) return 0;
    int64_t product = 0;
    if (!__builtin_mul_overflow(aBaseValue, static_cast<int64_t>(dpi), &product))
        return static_cast<float>(static_cast<double>(product) / 25400.0);
    return static_cast<float>(static_cast<double>(aBaseValue) * dpi / 25400.0);
}

float TVLRBaseLabel::GetDataDrawValue(float aValue, int32_t dpi) const {
    const double divisor = fEditorMode == emLabelling ? PixelDivisor(fUnits) : 25.4;
    return static_cast<float>(static_cast<double>(aValue) * divisor / dpi);
}

int32_t TVLRBaseLabel::GetPrintValue(float aValue, int32_t dpi) const {
    return ClampInt32(Round(static_cast<double>(aValue) * dpi / PixelDivisor(fUnits)));
}

int32_t TVLRBaseLabel::GetPrintFromBase(int64_t aValue, int32_t dpi) const {
    return ClampInt32(Round(static_cast<double>(aValue) * dpi / 25400.0));
}

float TVLRBaseLabel::GetDataPrintValue(int32_t aValue, int32_t dpi) const {
    return static_cast<float>(static_cast<double>(aValue) * PixelDivisor(fUnits) / dpi);
}

// The reference point. Coordinates are summed in 64 bits: a drawing at a large scale has
// coordinates far beyond the Int32 range.
float TVLRBaseLabel::GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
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

float TVLRBaseLabel::GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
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

void TVLRBaseLabel::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const auto exported = [](TKVLayerOpts o) {
        return o.Contains(lopVisible) && o.Contains(lopExport);
    };
    for (size_t i = 0; i < fItems.size(); ++i) {
        TVLRBaseItem* item = fItems[i].get();
        const TVLRLayer* layer = item->Layer();
        if (!layer || !exported(layer->Options()) || !exported(item->Options())) continue;
        item->CheckFit(aMinX, aMaxX, aMinY, aMaxY);
    }
    if (aMinX < 0) aMinX = 0;
    if (aMinY < 0) aMinY = 0;
}

bool TVLRBaseLabel::HasBackMargins() const {
    if (fIdxBack < 1 || static_cast<size_t>(fIdxBack) > fLayers.size()) return false;
    const TVLRLayer& layer = *fLayers[static_cast<size_t>(fIdxBack - 1)];
    return layer.BaseImgMarLeft() > 0 || layer.BaseImgMarTop() > 0 || layer.BaseImgMarRight() > 0 ||
           layer.BaseImgMarBottom() > 0;
}

QString TVLRBaseLabel::GetAbsoluteImagePath() const {
    if (!fImageFolder.isEmpty() && QDir::isAbsolutePath(fImageFolder)) return fImageFolder;
    QString folder = ExecutableFolder();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + fImageFolder;
}

} // namespace kvt
