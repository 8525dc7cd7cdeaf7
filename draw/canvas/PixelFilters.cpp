#include "draw/canvas/PixelFilters.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

bool Filterable(const QImage& aImage) {
    switch (aImage.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32: return aImage.width() > 0 && aImage.height() > 0;
    default: return false;
    }
}

// Calls aPixel(line, x) for every pixel, a row's scan line fetched once.
template <typename F> void EachPixel(QImage& aImage, F&& aPixel) {
    const int w = aImage.width();
    for (int y = 0; y < aImage.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(aImage.scanLine(y));
        for (int x = 0; x < w; ++x)
            aPixel(line[x], x, y);
    }
}

} // namespace

uint8_t GreyOf(uint8_t aRed, uint8_t aGreen, uint8_t aBlue) {
    // Summed in this order in double: (255, 255, 5) is exactly 226.5 and goes to 226.
    const double g = 0.299 * aRed + 0.587 * aGreen + 0.114 * aBlue;
    return static_cast<uint8_t>(std::clamp(std::nearbyint(g), 0.0, 255.0));
}

void ConvertGrayScale(QImage& aImage) {
    if (!Filterable(aImage)) return;
    EachPixel(aImage, [](QRgb& p, int, int) {
        const uint32_t g = GreyOf(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
        p = (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
    });
}

void ConvertBlackWhite(QImage& aImage, uint8_t aThreshold) {
    if (!Filterable(aImage)) return;
    EachPixel(aImage, [aThreshold](QRgb& p, int, int) {
        const bool white =
            GreyOf(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))) >= aThreshold;
        p = (p & 0xFF000000u) | (white ? 0x00FFFFFFu : 0u);
    });
}

void ApplyCircularMask(QImage& aImage) {
    if (!Filterable(aImage) || !aImage.hasAlphaChannel()) return;
    const float cx = aImage.width() / 2.0f;
    const float cy = aImage.height() / 2.0f;
    const float r = std::min(cx, cy);
    // A premultiplied pixel without alpha has no colour either: colour bytes left behind would
    // be added to whatever the picture is drawn over.
    const QRgb cleared = aImage.format() == QImage::Format_ARGB32_Premultiplied ? 0u : 0x00FFFFFFu;
    EachPixel(aImage, [&](QRgb& p, int x, int y) {
        const float dx = float(x) - cx;
        const float dy = float(y) - cy;
        const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
        if (d > r) p &= cleared;
    });
}

} // namespace kvt
