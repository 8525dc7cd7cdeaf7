#include "draw/canvas/PngWriter.h"

#include "core/rtl/Exception.h"

#include <QIODevice>
#include <csetjmp>
#include <png.h>

namespace kvt {

namespace {

struct TPngSink {
    QIODevice* Device = nullptr;
    char Error[256] = {};
};

void SinkWrite(png_structp aPng, png_bytep aData, size_t aSize) {
    auto* sink = static_cast<TPngSink*>(png_get_io_ptr(aPng));
    const auto n = static_cast<qint64>(aSize);
    if (sink->Device->write(reinterpret_cast<const char*>(aData), n) != n)
        png_error(aPng, "the device refused the bytes");
}

void SinkFlush(png_structp) {}

[[noreturn]] void SinkFail(png_structp aPng, png_const_charp aMessage) {
    auto* sink = static_cast<TPngSink*>(png_get_error_ptr(aPng));
    qstrncpy(sink->Error, aMessage, sizeof sink->Error);
    png_longjmp(aPng, 1);
}

void SinkWarn(png_structp, png_const_charp) {}

// Encodes 32-bit pixels (QImage's RGB32 or straight ARGB32 layout). No object with a
// destructor lives in this frame: libpng leaves it by longjmp when it fails.
bool Encode(const QImage& aImage, bool aAlpha, int aLevel, TPngSink& aSink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &aSink, SinkFail, SinkWarn);
    if (png == nullptr) {
        qstrncpy(aSink.Error, "out of memory", sizeof aSink.Error);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        qstrncpy(aSink.Error, "out of memory", sizeof aSink.Error);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &aSink, SinkWrite, SinkFlush);
    png_set_compression_level(png, aLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(aImage.width()), png_uint_32(aImage.height()), 8,
                 aAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (aImage.dotsPerMeterX() > 0 && aImage.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(aImage.dotsPerMeterX()),
                     png_uint_32(aImage.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // A pixel is one native 32-bit word 0xAARRGGBB: B, G, R, A in memory on little-endian hosts.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!aAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    if (aAlpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < aImage.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(aImage.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void WritePng(const QImage& aImage, QIODevice& aDevice, int aLevel) {
    if (aImage.isNull()) throw Exception(QStringLiteral("There is no image to write"));
    const bool alpha = aImage.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // The page of an export already has the right form, and is not copied.
    const QImage pixels = aImage.format() == format ? aImage : aImage.convertToFormat(format);
    if (pixels.isNull())
        throw Exception(QStringLiteral("Not enough memory to write the PNG image"));
    TPngSink sink;
    sink.Device = &aDevice;
    if (!Encode(pixels, alpha, qBound(0, aLevel, 9), sink))
        throw Exception(QString::fromLatin1(sink.Error));
}

} // namespace kvt
