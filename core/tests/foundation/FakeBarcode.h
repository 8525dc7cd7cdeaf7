#pragma once

// The settings of a linear barcode as the SVG writer reads them, set field by field, and the
// colour the barcode tests draw with.

#include "core/foundation/Types.h"

namespace kvt::test {

inline constexpr TAlphaColor kBlack = 0xFF000000u;

struct TFakeBarcode : IKVTBarcode {
    float barWidth = 0.33f;
    float barHeight = 10;
    float padX = 0;
    float padY = 0;
    float factor = 3;
    TKVTHorzAlign align = haLeft;
    TKVTAngle angle = ag0;
    float fontHeight = 3;
    bool showNumber = false;
    TKVTBarType barType = btCODE128B;
    QString fontName = QStringLiteral("Arial");

    float GetBarWidth() const override { return barWidth; }
    float GetBarHeight() const override { return barHeight; }
    float GetPaddingX() const override { return padX; }
    float GetPaddingY() const override { return padY; }
    float GetFactor() const override { return factor; }
    TKVTHorzAlign GetHorzAlign() const override { return align; }
    TKVTAngle GetAngle() const override { return angle; }
    float GetFontHeight() const override { return fontHeight; }
    bool GetShowNumber() const override { return showNumber; }
    TKVTBarType GetBarType() const override { return barType; }
    QString GetCCode() const override { return {}; }
    QByteArray GetDrCode() const override { return {}; }
    QByteArray GetAnsiCode() const override { return {}; }
    QString GetFontName() const override { return fontName; }
    float GetDrawValue(float aValue, int32_t) const override { return aValue; }
    int32_t GetPrintValue(float aValue, int32_t) const override {
        return static_cast<int32_t>(aValue);
    }
};

} // namespace kvt::test
