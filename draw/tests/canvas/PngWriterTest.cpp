#include "draw/canvas/PngWriter.h"

#include "core/rtl/Exception.h"
#include "draw/tests/common/DrawTesting.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// What PIL reads from a PNG: mode, size, resolution and every pixel as straight RGBA; first
// every chunk's CRC and the whole zlib stream with its check are verified, which PIL skips.
const char* const kReadPng = R"(
import sys, struct, zlib
from PIL import Image
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat = 8, b''
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    crc, = struct.unpack('>I', data[pos + 8 + n:pos + 12 + n])
    assert zlib.crc32(kind + body) == crc, kind
    if kind == b'IDAT':
        idat += body
    pos += 12 + n
assert kind == b'IEND'
rows = zlib.decompress(idat)
im = Image.open(sys.argv[1])
im.load()
assert len(rows) == im.height * (1 + im.width * len(im.mode))
dpi = im.info.get('dpi', (0, 0))
print(im.format, im.mode, im.width, im.height, round(dpi[0]), round(dpi[1]))
print(im.convert('RGBA').tobytes().hex())
)";

struct TPngRead {
    QString Mode;
    QSize Size;
    QSize Dpi;
    QImage Pixels; // ARGB32, straight
};

::testing::AssertionResult ReadPng(const QString& aPath, TPngRead& aOut) {
    const QString python = PythonWithPil();
    if (python.isEmpty())
        return ::testing::AssertionFailure() << "python3 with PIL is missing (scripts/test-deps)";
    QByteArray out;
    if (auto ok =
            RunProgram(python, {QStringLiteral("-c"), QString::fromLatin1(kReadPng), aPath}, out);
        !ok)
        return ok;
    const QList<QByteArray> lines = out.trimmed().split('\n');
    const QList<QByteArray> w = lines.value(0).trimmed().split(' ');
    if (lines.size() != 2 || w.size() != 6 || w[0] != "PNG")
        return ::testing::AssertionFailure()
               << "unexpected reader output: " << out.left(200).data();
    aOut.Mode = QString::fromLatin1(w[1]);
    aOut.Size = QSize(w[2].toInt(), w[3].toInt());
    aOut.Dpi = QSize(w[4].toInt(), w[5].toInt());
    const QByteArray rgba = QByteArray::fromHex(lines[1].trimmed());
    if (rgba.size() != qsizetype(aOut.Size.width()) * aOut.Size.height() * 4)
        return ::testing::AssertionFailure() << "pixel bytes " << rgba.size();
    aOut.Pixels = QImage(aOut.Size, QImage::Format_ARGB32);
    const auto* p = reinterpret_cast<const uchar*>(rgba.constData());
    for (int y = 0; y < aOut.Size.height(); ++y)
        for (int x = 0; x < aOut.Size.width(); ++x, p += 4)
            aOut.Pixels.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
    return ::testing::AssertionSuccess();
}

// Paper with marks in several colours; an odd width, so rows are not a round number of bytes.
QImage Page(QImage::Format aFormat) {
    QImage image(123, 57, aFormat);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(3, 4, 30, 20), QColor(255, 0, 0));
    p.fillRect(QRect(40, 4, 30, 20), QColor(0, 128, 255));
    p.fillRect(QRect(80, 30, 43, 27), QColor(17, 34, 51));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2.5));
    p.drawLine(QPointF(0, 56), QPointF(122, 0));
    return image;
}

// Transparent paper, translucent and opaque marks.
QImage Translucent(QImage::Format aFormat) {
    QImage image(64, 33, aFormat);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 20, 33), QColor(255, 255, 255, 255));
    p.fillRect(QRect(20, 0, 20, 33), QColor(0, 0, 255, 128));
    p.fillRect(QRect(40, 10, 24, 10), QColor(200, 100, 0, 255));
    return image;
}

class PngWriterTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
};

// Every pixel comes back from an independent decoder as it was, opaque pictures as RGB and
// pictures with alpha as straight RGBA, whatever form the image had; the resolution is kept.
TEST_F(PngWriterTest, PixelsComeBackExactly) {
    struct TCase {
        const char* Name;
        QImage Image;
        const char* Mode;
    } cases[] = {
        {"page rgb32", Page(QImage::Format_RGB32), "RGB"},
        {"page rgb888", Page(QImage::Format_RGB888), "RGB"},
        {"page grey", Page(QImage::Format_Grayscale8), "RGB"},
        {"straight alpha", Translucent(QImage::Format_ARGB32), "RGBA"},
        {"premultiplied alpha", Translucent(QImage::Format_ARGB32_Premultiplied), "RGBA"},
        {"one pixel", QImage(1, 1, QImage::Format_RGB32), "RGB"},
    };
    cases[5].Image.fill(QColor(1, 2, 3));
    // One stream, and strips compressed apart and joined (the first row of each strip is
    // filtered against the last of the one before).
    for (int strips : {1, 3})
        for (TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(strips);
            c.Image.setDotsPerMeterX(11811); // 300 dpi
            c.Image.setDotsPerMeterY(3780);  // 96 dpi
            const QString path = Dir.filePath(QStringLiteral("out.png"));
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                WritePng(c.Image, file, 1, strips);
            }
            TPngRead read;
            ASSERT_TRUE(ReadPng(path, read));
            EXPECT_EQ(read.Mode, QString::fromLatin1(c.Mode));
            EXPECT_EQ(read.Size, c.Image.size());
            EXPECT_EQ(read.Dpi, QSize(300, 96));
            const QImage expected = c.Image.convertToFormat(QImage::Format_ARGB32);
            int wrong = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (expected.pixel(x, y) != read.Pixels.pixel(x, y) && wrong++ == 0)
                        ADD_FAILURE()
                            << "first difference at " << x << "," << y << ": " << std::hex
                            << expected.pixel(x, y) << " read " << read.Pixels.pixel(x, y);
            EXPECT_EQ(wrong, 0);
        }
}

// A 300 dpi A4 page of paper with a few marks is compressed, not stored, in strips as the
// machine offers them; Qt's reader finds the marks in every strip.
TEST_F(PngWriterTest, MostlyWhitePageIsSmall) {
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        for (int y = 100; y < 3508; y += 500)
            p.fillRect(QRect(200 + y / 4, y, 800, 300), QColor(y % 256, 0, 255 - y % 256));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WritePng(page, buffer);
    EXPECT_LT(buffer.size(), 1000 * 1000);
    const QImage back =
        QImage::fromData(buffer.data(), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), page.size());
    for (int y = 0; y < page.height(); y += 7) {
        const auto* a = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(back.constScanLine(y));
        ASSERT_TRUE(std::equal(a, a + page.width(), b)) << "row " << y;
    }
}

// A device that takes only part of the bytes.
class TPartialDevice : public QIODevice {
public:
    explicit TPartialDevice(qint64 aRoom) : fRoom(aRoom) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 aSize) override {
        if (fRoom <= 0) return -1;
        const qint64 n = std::min(aSize, fRoom);
        fRoom -= n;
        return n;
    }

private:
    qint64 fRoom;
};

// A device that refuses the bytes, at once or half way, ends in an error naming it.
TEST_F(PngWriterTest, RefusedBytesAreAnError) {
    const QImage image = Page(QImage::Format_RGB32);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    TPartialDevice none(0), some(100);
    QIODevice* devices[] = {&readOnly, &none, &some};
    for (QIODevice* device : devices) {
        try {
            WritePng(image, *device);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("refused")))
                << e.what();
        }
    }
}

// Asked to stop, the writer ends while it compresses, in every strip, and writes nothing: a
// cancelled export of a large page does not wait for the whole picture to be compressed.
TEST_F(PngWriterTest, StopEndsTheWritingBeforeAnyByte) {
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int strips : {1, 4}) {
        SCOPED_TRACE(strips);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        std::atomic<int> asked{0};
        try {
            WritePng(page, buffer, 1, strips, [&asked] { return ++asked > 2; });
            ADD_FAILURE() << "not stopped";
        } catch (const Exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("stopped")))
                << e.what();
        }
        EXPECT_EQ(buffer.size(), 0);
        // Asked every few rows, not once a picture: a strip of hundreds of rows stops early.
        EXPECT_LT(asked.load(), 3 + 2 * strips);
    }
}

} // namespace
