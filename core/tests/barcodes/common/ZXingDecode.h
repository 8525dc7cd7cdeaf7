#pragma once

// Reading our symbols back with zxing-cpp, shared by the barcode tests: a grey image of the
// symbol, a read of it, and the payload bytes of the result.

#include <QByteArray>
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvt::test {

// A grey image (0 black, 255 white), one byte per pixel.
struct TRaster {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// A white image of the given size.
inline TRaster BlankRaster(int width, int height) {
    TRaster r;
    r.width = width;
    r.height = height;
    r.pixels.assign(static_cast<std::size_t>(width) * height, 255);
    return r;
}

// A module matrix of cols x rows, each module scale pixels square, with a quiet zone of quiet
// light modules around; isDark(x, y) tells the dark modules.
template <typename IsDark>
TRaster RasteriseModules(int cols, int rows, int scale, int quiet, IsDark isDark) {
    TRaster r = BlankRaster((cols + 2 * quiet) * scale, (rows + 2 * quiet) * scale);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            if (isDark(x, y))
                for (int dy = 0; dy < scale; ++dy) {
                    const auto line = static_cast<std::size_t>((y + quiet) * scale + dy);
                    std::fill_n(&r.pixels[line * r.width + (x + quiet) * scale], scale, 0);
                }
    return r;
}

// Reads the image with the hints given (formats, rotation, character set).
inline ZXing::Result ReadRaster(const TRaster& raster, const ZXing::DecodeHints& hints) {
    return ZXing::ReadBarcode(ZXing::ImageView(raster.pixels.data(), raster.width, raster.height,
                                               ZXing::ImageFormat::Lum),
                              hints);
}

// The payload bytes of a result, as the symbol carries them.
inline QByteArray BytesOf(const ZXing::Result& result) {
    const ZXing::ByteArray& bytes = result.bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

} // namespace kvt::test
