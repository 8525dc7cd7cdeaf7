#include "draw/canvas/GifWriter.h"

#include "core/rtl/Exception.h"
#include "draw/tests/common/DrawTesting.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// What PIL reads from a GIF: size, version, the transparent index with its palette colour and
// how many pixels use it, and at each probe the index and the RGB colour.
struct TGifRead {
    int width = 0;
    int height = 0;
    QByteArray version;
    int transparent = -1;
    QRgb transparentColor = 0;
    int transparentCount = 0;
    struct TProbe {
        int index;
        QRgb rgb;
    };
    std::vector<TProbe> probes;
};

const char* const kReadGif = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
t = im.info.get('transparency', -1)
pal = im.getpalette()
print('size', im.width, im.height, im.mode, im.info.get('version', b'?').decode())
if t >= 0:
    print('transparent', t, *pal[t * 3:t * 3 + 3], sum(1 for p in im.getdata() if p == t))
rgb = im.convert('RGB')
for a in sys.argv[2:]:
    x, y = map(int, a.split(','))
    print('probe', im.getpixel((x, y)), *rgb.getpixel((x, y)))
)";

::testing::AssertionResult ReadGif(const QString& aPath, const std::vector<QPoint>& aProbes,
                                   TGifRead& aOut) {
    const QString python = PythonWithPil();
    if (python.isEmpty())
        return ::testing::AssertionFailure() << "python3 with PIL is missing (scripts/test-deps)";
    QStringList args{QStringLiteral("-c"), QString::fromLatin1(kReadGif), aPath};
    for (const QPoint& p : aProbes)
        args << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    QByteArray out;
    if (auto ok = RunProgram(python, args, out); !ok) return ok;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (w[0] == "size" && w.size() == 5) {
            aOut.width = w[1].toInt();
            aOut.height = w[2].toInt();
            if (w[3] != "P") return ::testing::AssertionFailure() << "mode " << w[3].data();
            aOut.version = w[4];
        } else if (w[0] == "transparent" && w.size() == 6) {
            aOut.transparent = w[1].toInt();
            aOut.transparentColor = qRgb(w[2].toInt(), w[3].toInt(), w[4].toInt());
            aOut.transparentCount = w[5].toInt();
        } else if (w[0] == "probe" && w.size() == 5) {
            aOut.probes.push_back({w[1].toInt(), qRgb(w[2].toInt(), w[3].toInt(), w[4].toInt())});
        }
    }
    if (aOut.probes.size() != aProbes.size())
        return ::testing::AssertionFailure() << "unexpected reader output: " << out.data();
    return ::testing::AssertionSuccess();
}

int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// An exported bitmap: white paper with a red and a black mark and a half-covered blue one.
QImage FewColours() {
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(10, 10, 30, 20), QColor(255, 0, 0));
    p.fillRect(QRect(60, 10, 30, 20), Qt::black);
    p.fillRect(QRect(10, 50, 30, 20), QColor(0, 0, 255, 128));
    return image;
}

// More than 256 colours: a colour ramp with a white block in its corner.
QImage ManyColours() {
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 128));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 20, 10), Qt::white);
    // Nearly white: dithering may place it on the white entry, it must stay visible.
    p.fillRect(QRect(100, 100, 20, 10), QColor(250, 250, 250));
    return image;
}

class GifWriterTest : public ::testing::Test {
protected:
    QString Write(const QImage& aImage, bool aTransparent) {
        const QString path = Dir.filePath(QStringLiteral("out.gif"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        WriteGif(aImage, file, aTransparent);
        return path;
    }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(GifWriterTest, ExactPaletteKeepsColoursAndWhiteIsTransparentWhenAsked) {
    struct TCase {
        QImage::Format format;
        bool transparent;
    };
    for (const TCase& c :
         {TCase{QImage::Format_ARGB32_Premultiplied, false},
          TCase{QImage::Format_ARGB32_Premultiplied, true}, TCase{QImage::Format_RGB32, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "format " << c.format << " transparent " << c.transparent);
        const QImage source = FewColours().convertToFormat(c.format);
        TGifRead read;
        ASSERT_TRUE(ReadGif(Write(source, c.transparent),
                            {{0, 0}, {20, 20}, {70, 20}, {20, 60}, {119, 79}}, read));
        EXPECT_EQ(read.width, 120);
        EXPECT_EQ(read.height, 80);
        EXPECT_EQ(read.version, "GIF89a");
        EXPECT_EQ(read.probes[0].rgb, qRgb(255, 255, 255));
        EXPECT_EQ(read.probes[1].rgb, qRgb(255, 0, 0));
        EXPECT_EQ(read.probes[2].rgb, qRgb(0, 0, 0));
        // Half-covering blue over white, exactly as the bitmap holds it.
        EXPECT_EQ(read.probes[3].rgb, source.pixel(20, 60) | 0xFF000000u);
        EXPECT_LE(ChannelDistance(read.probes[3].rgb, qRgb(127, 127, 255)), 1);
        if (c.transparent) {
            EXPECT_EQ(read.transparentColor, qRgb(255, 255, 255));
            EXPECT_EQ(read.probes[0].index, read.transparent);
            EXPECT_EQ(read.probes[4].index, read.transparent);
            EXPECT_NE(read.probes[1].index, read.transparent);
            EXPECT_EQ(read.transparentCount, 120 * 80 - 3 * 30 * 20);
        } else {
            EXPECT_EQ(read.transparent, -1);
        }
    }
}

TEST_F(GifWriterTest, TranslucentPixelsAreComposedOverWhite) {
    // Premultiplied input: a pixel of red at half cover and one fully transparent.
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(128, 0, 0, 128));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    image.setPixel(2, 0, qRgba(0, 64, 0, 255));
    image.setPixel(3, 0, qRgba(0, 0, 0, 255));
    TGifRead read;
    ASSERT_TRUE(ReadGif(Write(image, true), {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, read));
    EXPECT_EQ(read.probes[0].rgb, qRgb(255, 127, 127));
    EXPECT_EQ(read.probes[1].rgb, qRgb(255, 255, 255));
    EXPECT_EQ(read.probes[1].index, read.transparent);
    EXPECT_EQ(read.probes[2].rgb, qRgb(0, 64, 0));
    EXPECT_EQ(read.probes[3].rgb, qRgb(0, 0, 0));
    EXPECT_EQ(read.transparentCount, 1);
}

TEST_F(GifWriterTest, MoreThan256ColoursAreReducedAndOnlyWhiteBecomesTransparent) {
    const QImage source = ManyColours();
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        const std::vector<QPoint> probes{{5, 5}, {110, 105}, {50, 150}, {250, 40}, {299, 199}};
        TGifRead read;
        ASSERT_TRUE(ReadGif(Write(source, transparent), probes, read));
        EXPECT_EQ(read.width, 300);
        EXPECT_EQ(read.height, 200);
        // Reduced colours stay near the original (one step of a 256-colour table, dithered).
        for (size_t i = 1; i < probes.size(); ++i)
            EXPECT_LE(ChannelDistance(read.probes[i].rgb, source.pixel(probes[i])), 40) << i;
        if (transparent) {
            EXPECT_EQ(read.transparentColor, qRgb(255, 255, 255));
            EXPECT_EQ(read.probes[0].index, read.transparent);
            EXPECT_NE(read.probes[1].index, read.transparent);
            EXPECT_EQ(read.transparentCount, 20 * 10);
        } else {
            EXPECT_EQ(read.transparent, -1);
        }
    }
}

namespace {

// A device that takes a given number of bytes and then refuses.
class TShortDevice : public QIODevice {
public:
    explicit TShortDevice(qint64 aRoom) : fRoom(aRoom) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 aSize) override {
        if (fRoom < aSize) {
            setErrorString(QStringLiteral("disk full"));
            return -1;
        }
        fRoom -= aSize;
        return aSize;
    }

private:
    qint64 fRoom;
};

} // namespace

TEST(GifWriter, FailuresRaiseClearErrors) {
    QBuffer closed;
    EXPECT_THROW(WriteGif(FewColours(), closed, false), EWriteError);
    TShortDevice full(100);
    try {
        WriteGif(ManyColours(), full, false);
        ADD_FAILURE() << "a refused write passed";
    } catch (const EWriteError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("disk full"))) << e.what();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(WriteGif(QImage(), buffer, false), Exception);
    try {
        WriteGif(QImage(70000, 1, QImage::Format_RGB32), buffer, false);
        ADD_FAILURE() << "a side beyond 16 bits passed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("too large"))) << e.what();
    }
    EXPECT_EQ(buffer.size(), 0);
}
