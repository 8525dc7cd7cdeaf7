#include "draw/canvas/GraphicFormats.h"

#include <QBuffer>
#include <QIODevice>
#include <cstring>

namespace kvt {

namespace {

constexpr int64_t kHeaderSize = 44;

uint16_t Word16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t Word32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

TVLRGraphicClass Classify(const uint8_t* p) {
    const uint16_t w0 = Word16(p), w1 = Word16(p + 2);
    switch (w0) {
    case 0x4949: return gcNone; // TIFF, little-endian when w1 = 42: no class
    case 0x4D42: return gcBitmap;
    case 0x4D4D: return gcNone; // TIFF, big-endian when w1 = 0x2A00: no class
    case 0xD8FF: return gcJPEG;
    default: break;
    }
    static const uint8_t png[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(p, png, 8) == 0) return gcPNG;
    const uint32_t d0 = Word32(p);
    if (d0 == 0x9AC6CDD7u || (d0 == 1 && Word32(p + 40) == 0x464D4520u)) return gcMetafile;
    if (p[0] == 'G' && p[1] == 'I' && p[2] == 'F') return gcGIF;
    if (w1 == 1) return gcIcon;
    return gcNone;
}

} // namespace

bool FindGraphicClass(const void* aBuffer, int64_t aSize, TVLRGraphicClass& aClass) {
    aClass = gcNone;
    if (!aBuffer || aSize < kHeaderSize) return false;
    aClass = Classify(static_cast<const uint8_t*>(aBuffer));
    return aClass != gcNone;
}

bool FindGraphicClass(QIODevice& aStream, TVLRGraphicClass& aClass) {
    aClass = gcNone;
    if (auto* buffer = qobject_cast<QBuffer*>(&aStream)) {
        const QByteArray& data = buffer->data();
        const int64_t pos = buffer->pos();
        if (pos < 0 || pos > data.size()) return false;
        return FindGraphicClass(data.constData() + pos, data.size() - pos, aClass);
    }
    char head[kHeaderSize];
    // peek reads and moves back, also on sequential devices.
    const qint64 got = aStream.peek(head, kHeaderSize);
    return FindGraphicClass(head, got < 0 ? 0 : got, aClass);
}

QByteArray GraphicReaderFormat(TVLRGraphicClass aClass) {
    switch (aClass) {
    case gcBitmap: return QByteArrayLiteral("bmp");
    case gcJPEG: return QByteArrayLiteral("jpeg");
    case gcPNG: return QByteArrayLiteral("png");
    case gcGIF: return QByteArrayLiteral("gif");
    case gcIcon: return QByteArrayLiteral("ico");
    case gcNone:
    case gcMetafile: break;
    }
    return {};
}

} // namespace kvt
