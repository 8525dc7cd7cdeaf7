#include "draw/canvas/GifWriter.h"

#include "core/rtl/Exception.h"

#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <cstdlib>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace kvt {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr int kMaxColors = 256;
constexpr int kMaxSide = 65535; // the format stores sides in 16 bits

// An image reduced to palette indices, row by row.
struct TIndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    std::vector<GifPixelType> pixels;
    int transparent = -1;
};

// The image as opaque RGB32, translucent pixels composed over white.
QImage OverWhite(const QImage& aImage) {
    if (!aImage.hasAlphaChannel()) return aImage.convertToFormat(QImage::Format_RGB32);
    const QImage src = aImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    if (out.isNull()) throw Exception(QStringLiteral("Not enough memory to write the GIF image"));
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Premultiplied channels never exceed alpha, so adding the white share stays in range.
            const QRgb p = in[x];
            const int rest = 255 - qAlpha(p);
            line[x] = qRgb(qRed(p) + rest, qGreen(p) + rest, qBlue(p) + rest);
        }
    }
    return out;
}

// Every distinct colour its own entry; false when there are more than 256.
bool ExactPalette(const QImage& aRgb, bool aWhiteTransparent, TIndexedImage& aOut) {
    QHash<QRgb, int> index;
    index.reserve(kMaxColors + 1);
    aOut.palette.clear();
    aOut.pixels.resize(size_t(aOut.width) * size_t(aOut.height));
    GifPixelType* dst = aOut.pixels.data();
    QRgb last = 0;
    int lastIndex = -1;
    for (int y = 0; y < aOut.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(aRgb.constScanLine(y));
        for (int x = 0; x < aOut.width; ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            if (lastIndex < 0 || c != last) {
                auto it = index.constFind(c);
                if (it == index.cend()) {
                    if (index.size() == kMaxColors) return false;
                    it = index.insert(c, int(aOut.palette.size()));
                    aOut.palette.push_back(c);
                }
                last = c;
                lastIndex = it.value();
            }
            *dst++ = GifPixelType(lastIndex);
        }
    }
    if (aWhiteTransparent) aOut.transparent = index.value(kWhite, -1);
    return true;
}

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

void QtPalette(const QImage& aRgb, bool aWhiteTransparent, TIndexedImage& aOut) {
    const QImage indexed = aRgb.convertToFormat(QImage::Format_Indexed8);
    if (indexed.isNull() || indexed.colorCount() == 0)
        throw Exception(QStringLiteral("Cannot reduce the image to 256 colours for GIF"));
    aOut.palette.clear();
    for (const QRgb c : indexed.colorTable())
        aOut.palette.push_back(c | 0xFF000000u);
    aOut.pixels.resize(size_t(aOut.width) * size_t(aOut.height));
    for (int y = 0; y < aOut.height; ++y)
        std::copy_n(indexed.constScanLine(y), aOut.width,
                    aOut.pixels.data() + size_t(y) * aOut.width);
    if (!aWhiteTransparent) return;
    // Dithering may give near-white pixels the white entry and white pixels a darker one; a
    // transparent entry of its own keeps exactly the white pixels transparent.
    if (int(aOut.palette.size()) < kMaxColors) {
        aOut.transparent = int(aOut.palette.size());
        aOut.palette.push_back(kWhite);
    } else {
        // A full table gives up the closer of its two most alike entries.
        int keep = 0;
        int drop = 1;
        for (int i = 0; i < kMaxColors; ++i)
            for (int j = i + 1; j < kMaxColors; ++j)
                if (Distance(aOut.palette[size_t(i)], aOut.palette[size_t(j)]) <
                    Distance(aOut.palette[size_t(keep)], aOut.palette[size_t(drop)])) {
                    keep = i;
                    drop = j;
                }
        for (GifPixelType& p : aOut.pixels)
            if (p == drop) p = GifPixelType(keep);
        aOut.transparent = drop;
        aOut.palette[size_t(drop)] = kWhite;
    }
    for (int y = 0; y < aOut.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(aRgb.constScanLine(y));
        GifPixelType* dst = aOut.pixels.data() + size_t(y) * aOut.width;
        for (int x = 0; x < aOut.width; ++x)
            if ((line[x] | 0xFF000000u) == kWhite) dst[x] = GifPixelType(aOut.transparent);
    }
}

int WriteToDevice(GifFileType* aGif, const GifByteType* aData, int aSize) {
    auto* device = static_cast<QIODevice*>(aGif->UserData);
    const qint64 n = device->write(reinterpret_cast<const char*>(aData), aSize);
    return n < 0 ? 0 : int(n);
}

[[noreturn]] void Fail(int aError, QIODevice& aDevice) {
    if (aError == E_GIF_ERR_WRITE_FAILED)
        throw EWriteError(QStringLiteral("Cannot write the GIF image: %1")
                              .arg(aDevice.errorString().isEmpty() ? QStringLiteral("write failed")
                                                                   : aDevice.errorString()));
    const char* text = GifErrorString(aError);
    throw Exception(QStringLiteral("Cannot write the GIF image: %1")
                        .arg(text ? QString::fromLatin1(text) : QString::number(aError)));
}

// Closes the file on every path; giflib frees its state there.
class TGifFile {
public:
    explicit TGifFile(QIODevice& aDevice) : fDevice(aDevice) {
        int error = 0;
        fGif = EGifOpen(&aDevice, WriteToDevice, &error);
        if (!fGif) Fail(error, aDevice);
    }
    ~TGifFile() {
        int error = 0;
        if (fGif) EGifCloseFile(fGif, &error);
    }
    TGifFile(const TGifFile&) = delete;
    TGifFile& operator=(const TGifFile&) = delete;

    GifFileType* operator->() const { return fGif; }
    GifFileType* Get() const { return fGif; }
    void Check(int aResult) const {
        if (aResult == GIF_ERROR) Fail(fGif->Error, fDevice);
    }
    void Close() {
        int error = 0;
        GifFileType* gif = fGif;
        fGif = nullptr;
        if (EGifCloseFile(gif, &error) == GIF_ERROR) Fail(error, fDevice);
    }

private:
    QIODevice& fDevice;
    GifFileType* fGif = nullptr;
};

void Encode(TIndexedImage& aImage, QIODevice& aDevice) {
    int bits = 1;
    while ((1 << bits) < int(aImage.palette.size()))
        ++bits;
    std::vector<GifColorType> colors(size_t(1) << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < aImage.palette.size(); ++i)
        colors[i] = GifColorType{GifByteType(qRed(aImage.palette[i])),
                                 GifByteType(qGreen(aImage.palette[i])),
                                 GifByteType(qBlue(aImage.palette[i]))};
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), colors.data());
    if (!map) throw Exception(QStringLiteral("Not enough memory to write the GIF image"));
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> mapOwner(map, GifFreeMapObject);

    TGifFile gif(aDevice);
    EGifSetGifVersion(gif.Get(), true);
    gif.Check(EGifPutScreenDesc(gif.Get(), aImage.width, aImage.height, 8,
                                aImage.transparent >= 0 ? aImage.transparent : 0, map));
    if (aImage.transparent >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = aImage.transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        gif.Check(EGifPutExtension(gif.Get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension));
    }
    gif.Check(EGifPutImageDesc(gif.Get(), 0, 0, aImage.width, aImage.height, false, nullptr));
    for (int y = 0; y < aImage.height; ++y)
        gif.Check(
            EGifPutLine(gif.Get(), aImage.pixels.data() + size_t(y) * aImage.width, aImage.width));
    gif.Close();
}

} // namespace

void WriteGif(const QImage& aImage, QIODevice& aDevice, bool aWhiteTransparent) {
    if (aImage.isNull() || aImage.width() <= 0 || aImage.height() <= 0)
        throw Exception(QStringLiteral("Cannot write an empty image as GIF"));
    if (aImage.width() > kMaxSide || aImage.height() > kMaxSide)
        throw Exception(QStringLiteral("The image of %1 x %2 pixels is too large for GIF (at most "
                                       "%3 pixels a side)")
                            .arg(aImage.width())
                            .arg(aImage.height())
                            .arg(kMaxSide));
    if (!aDevice.isWritable())
        throw EWriteError(QStringLiteral("Cannot write the GIF image: the device is not open "
                                         "for writing"));
    const QImage rgb = OverWhite(aImage);
    TIndexedImage indexed;
    indexed.width = rgb.width();
    indexed.height = rgb.height();
    if (!ExactPalette(rgb, aWhiteTransparent, indexed)) QtPalette(rgb, aWhiteTransparent, indexed);
    Encode(indexed, aDevice);
}

} // namespace kvt
