#pragma once

// The settings of a linear barcode as the SVG writer reads them, set field by field.

#include "core/foundation/Types.h"

namespace kvt::test {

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

    float GetBarWidth() override { return barWidth; }
    float GetBarHeight() override { return barHeight; }
    float GetPaddingX() override { return padX; }
    float GetPaddingY() override { return padY; }
    float GetFactor() override { return factor; }
    TKVTHorzAlign GetHorzAlign() override { return align; }
    TKVTAngle GetAngle() override { return angle; }
    float GetFontHeight() override { return fontHeight; }
    bool GetShowNumber() override { return showNumber; }
    TKVTBarType GetBarType() override { return barType; }
    QString GetCCode() override { return {}; }
    QString GetDrCode() override { return {}; }
    QByteArray GetAnsiCode() override { return {}; }
    QString GetFontName() override { return fontName; }
    float GetDrawValue(float aValue, int32_t) override { return aValue; }
    int32_t GetPrintValue(float aValue, int32_t) override { return static_cast<int32_t>(aValue); }
};

} // namespace kvt::test
