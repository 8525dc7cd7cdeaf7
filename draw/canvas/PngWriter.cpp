#include "draw/canvas/PngWriter.h"

#include "core/rtl/Exception.h"

#include <QIODevice>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <thread>
#include <vector>
#include <zlib.h>

namespace kvt {

namespace {

// Below a megapixel one strip: a thread costs more than it saves.
constexpr qint64 kStripPixels = qint64(1) << 20;
constexpr int kMaxStrips = 4;
constexpr int kMinStripRows = 16;
// IDAT chunks are cut to this size; readers take any, this keeps each one's buffer small.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;
constexpr int kUpFilter = 2;

// The deflated rows first .. last (exclusive), ended with a sync flush (a full stop for the
// last strip), and the Adler-32 of the rows as the encoder stores them.
struct TStrip {
    int First = 0;
    int Last = 0;
    bool Final = false;
    std::vector<uchar> Deflated;
    uLong Adler = 0;
    uLong Length = 0;
    bool Ok = false;
    bool Stopped = false;
};

// Row y as stored: the filter's byte, then each byte less the one above it (zero above the
// first row), in R, G, B (, A) order. True when the row repeats the one above: all zeros.
bool FilteredRow(const QImage& aImage, bool aAlpha, int aY, uchar* aOut, size_t aRowBytes) {
    const auto* row = reinterpret_cast<const QRgb*>(aImage.constScanLine(aY));
    const auto* up = aY > 0 ? reinterpret_cast<const QRgb*>(aImage.constScanLine(aY - 1)) : nullptr;
    const int w = aImage.width();
    // Most rows of a page are paper, or repeat the row above inside a mark.
    if (up && std::equal(row, row + w, up)) {
        aOut[0] = uchar(kUpFilter);
        std::fill(aOut + 1, aOut + aRowBytes, uchar(0));
        return true;
    }
    *aOut++ = uchar(kUpFilter);
    for (int x = 0; x < w; ++x) {
        const QRgb c = row[x];
        const QRgb u = up ? up[x] : 0u;
        *aOut++ = uchar(qRed(c) - qRed(u));
        *aOut++ = uchar(qGreen(c) - qGreen(u));
        *aOut++ = uchar(qBlue(c) - qBlue(u));
        if (aAlpha) *aOut++ = uchar(qAlpha(c) - qAlpha(u));
    }
    return false;
}

// The Adler-32 of a repeated row: the filter's byte, then zeros, which add nothing to the
// sum and the sum to the second sum at every byte.
uLong RepeatedRowAdler(size_t aRowBytes) {
    const uLong a = kUpFilter + 1;
    const uLong b = (a * (aRowBytes % 65521)) % 65521;
    return (b << 16) | a;
}

void Deflate(const QImage& aImage, bool aAlpha, int aLevel, TStrip& aStrip,
             const std::function<bool()>& aStop) {
    z_stream z{};
    // Raw deflate: the stream's header and check are written once, around all strips.
    if (deflateInit2(&z, aLevel, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    const size_t rowBytes = 1 + size_t(aImage.width()) * (aAlpha ? 4 : 3);
    std::vector<uchar> row(rowBytes);
    std::array<uchar, 1 << 16> out{};
    aStrip.Adler = adler32(0L, Z_NULL, 0);
    const uLong repeated = RepeatedRowAdler(rowBytes);
    bool ok = true;
    for (int y = aStrip.First; y < aStrip.Last && ok; ++y) {
        if ((y - aStrip.First) % 64 == 0 && aStop && aStop()) {
            aStrip.Stopped = true;
            ok = false;
            break;
        }
        if (FilteredRow(aImage, aAlpha, y, row.data(), rowBytes))
            aStrip.Adler = adler32_combine(aStrip.Adler, repeated, z_off_t(rowBytes));
        else
            aStrip.Adler = adler32(aStrip.Adler, row.data(), uInt(rowBytes));
        aStrip.Length += uLong(rowBytes);
        const bool end = y + 1 == aStrip.Last;
        const int flush = !end ? Z_NO_FLUSH : aStrip.Final ? Z_FINISH : Z_SYNC_FLUSH;
        z.next_in = row.data();
        z.avail_in = uInt(rowBytes);
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            const int r = deflate(&z, flush);
            if (r == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            aStrip.Deflated.insert(aStrip.Deflated.end(), out.data(),
                                   out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    aStrip.Ok = ok;
}

class TChunkWriter {
public:
    explicit TChunkWriter(QIODevice& aDevice) : fDevice(aDevice) {}

    void Raw(const void* aData, qsizetype aSize) {
        if (fDevice.write(static_cast<const char*>(aData), aSize) != aSize)
            throw Exception(QStringLiteral("the device refused the bytes"));
    }
    void Chunk(const char (&aType)[5], const uchar* aData, qsizetype aSize) {
        uchar head[8];
        qToBigEndian<quint32>(quint32(aSize), head);
        std::copy(aType, aType + 4, head + 4);
        uLong crc = crc32(0L, head + 4, 4);
        if (aSize > 0) crc = crc32(crc, aData, uInt(aSize));
        uchar tail[4];
        qToBigEndian<quint32>(quint32(crc), tail);
        Raw(head, 8);
        if (aSize > 0) Raw(aData, aSize);
        Raw(tail, 4);
    }
    // Data cut into IDAT chunks of at most kChunkBytes.
    void Data(const uchar* aData, size_t aSize) {
        while (aSize > 0) {
            const auto n = qsizetype(std::min(aSize, size_t(kChunkBytes)));
            Chunk("IDAT", aData, n);
            aData += n;
            aSize -= size_t(n);
        }
    }

private:
    QIODevice& fDevice;
};

int StripCount(const QImage& aImage, int aAsked) {
    int n = aAsked;
    if (n <= 0) {
        const qint64 pixels = qint64(aImage.width()) * aImage.height();
        n = pixels < kStripPixels ? 1 : std::clamp(QThread::idealThreadCount(), 1, kMaxStrips);
    }
    return std::clamp(aImage.height() / kMinStripRows, 1, n);
}

} // namespace

void WritePng(const QImage& aImage, QIODevice& aDevice, int aLevel, int aStrips,
              const std::function<bool()>& aStop) {
    if (aImage.isNull()) throw Exception(QStringLiteral("There is no image to write"));
    const bool alpha = aImage.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // The page of an export already has the right form, and is not copied.
    const QImage pixels = aImage.format() == format ? aImage : aImage.convertToFormat(format);
    if (pixels.isNull())
        throw Exception(QStringLiteral("Not enough memory to write the PNG image"));
    const int level = std::clamp(aLevel, 1, 9);

    const int count = StripCount(pixels, aStrips);
    std::vector<TStrip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        strips[size_t(i)].First = int(qint64(pixels.height()) * i / count);
        strips[size_t(i)].Last = int(qint64(pixels.height()) * (i + 1) / count);
        strips[size_t(i)].Final = i + 1 == count;
    }
    {
        std::vector<std::thread> helpers;
        helpers.reserve(size_t(count - 1));
        for (int i = 1; i < count; ++i)
            helpers.emplace_back([&pixels, alpha, level, &strip = strips[size_t(i)], &aStop] {
                Deflate(pixels, alpha, level, strip, aStop);
            });
        Deflate(pixels, alpha, level, strips[0], aStop);
        for (std::thread& t : helpers)
            t.join();
    }
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const TStrip& s : strips) {
        if (s.Stopped) throw Exception(QStringLiteral("the writing was stopped"));
        if (!s.Ok) throw Exception(QStringLiteral("Not enough memory to write the PNG image"));
        adler = adler32_combine(adler, s.Adler, z_off_t(s.Length));
    }

    TChunkWriter out(aDevice);
    static const uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.Raw(kSignature, 8);
    uchar header[13];
    qToBigEndian<quint32>(quint32(pixels.width()), header);
    qToBigEndian<quint32>(quint32(pixels.height()), header + 4);
    header[8] = 8;               // bits per channel
    header[9] = alpha ? 6 : 2;   // RGBA or RGB
    header[10] = header[11] = 0; // deflate, adaptive filtering
    header[12] = 0;              // not interlaced
    out.Chunk("IHDR", header, 13);
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        uchar phys[9];
        qToBigEndian<quint32>(quint32(pixels.dotsPerMeterX()), phys);
        qToBigEndian<quint32>(quint32(pixels.dotsPerMeterY()), phys + 4);
        phys[8] = 1; // per metre
        out.Chunk("pHYs", phys, 9);
    }
    // The zlib stream around the strips: its header (deflate, 32 KiB window, fastest), the
    // strips as they are, then the check of all rows.
    static const uchar kZlibHeader[2] = {0x78, 0x01};
    out.Chunk("IDAT", kZlibHeader, 2);
    for (const TStrip& s : strips)
        out.Data(s.Deflated.data(), s.Deflated.size());
    uchar check[4];
    qToBigEndian<quint32>(quint32(adler), check);
    out.Chunk("IDAT", check, 4);
    out.Chunk("IEND", nullptr, 0);
}

} // namespace kvt
