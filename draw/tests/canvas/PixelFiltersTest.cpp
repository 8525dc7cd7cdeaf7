// The pixel filters of printed pictures: grey and black-and-white values by hand and against
// PIL's own conversion, alpha kept, and the round crop's hard edge.

#include "draw/canvas/PixelFilters.h"

#include "draw/tests/common/DrawTesting.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

QImage OnePixel(QRgb aPixel, QImage::Format aFormat = QImage::Format_ARGB32) {
    QImage image(1, 1, aFormat);
    reinterpret_cast<QRgb*>(image.scanLine(0))[0] = aPixel;
    return image;
}

QRgb PixelOf(const QImage& aImage, int aX = 0, int aY = 0) {
    return reinterpret_cast<const QRgb*>(aImage.constScanLine(aY))[aX];
}

TEST(PixelFiltersTest, GreyIsTheWeightedSumWithTiesToEven) {
    struct TCase {
        int R, G, B, Grey;
    } const cases[] = {{255, 0, 0, 76},      {0, 255, 0, 150},     {0, 0, 255, 29},
                       {255, 255, 255, 255}, {128, 128, 128, 128}, {100, 150, 200, 141},
                       {255, 255, 5, 226}}; // 226.5 exactly: to the even 226
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.R).arg(c.G).arg(c.B).toStdString());
        QImage image = OnePixel(qRgba(c.R, c.G, c.B, 0x80));
        ConvertGrayScale(image);
        EXPECT_EQ(PixelOf(image), qRgba(c.Grey, c.Grey, c.Grey, 0x80));
    }
}

TEST(PixelFiltersTest, BlackAndWhiteSplitsAtTheThresholdAndKeepsAlpha) {
    struct TCase {
        QRgb Pixel;
        uint8_t Threshold;
        QRgb Expected;
    } const cases[] = {
        {qRgba(128, 128, 128, 255), 128, qRgba(255, 255, 255, 255)},
        {qRgba(127, 127, 127, 255), 128, qRgba(0, 0, 0, 255)},
        {qRgba(0, 0, 0, 40), 0, qRgba(255, 255, 255, 40)},
        {qRgba(255, 255, 5, 77), 227, qRgba(0, 0, 0, 77)},
    };
    for (const TCase& c : cases) {
        QImage image = OnePixel(c.Pixel);
        ConvertBlackWhite(image, c.Threshold);
        EXPECT_EQ(PixelOf(image), c.Expected);
    }
    // Empty images and other formats are left alone.
    QImage empty(0, 0, QImage::Format_ARGB32);
    ConvertGrayScale(empty);
    ConvertBlackWhite(empty, 10);
    ApplyCircularMask(empty);
    EXPECT_TRUE(empty.isNull());
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.fill(0);
    ConvertGrayScale(indexed);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
}

TEST(PixelFiltersTest, GreyOfEveryColourMatchesPil) {
    const QString python = PythonWithPil();
    ASSERT_FALSE(python.isEmpty()) << "python3 with PIL is needed (scripts/test-deps)";
    // 256 × 256 colours: red and green across, blue from both.
    QImage image(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.png"));
    ASSERT_TRUE(image.save(path));
    QByteArray out;
    ASSERT_TRUE(RunProgram(
        python,
        {QStringLiteral("-c"),
         QStringLiteral("import sys; from PIL import Image; "
                        "sys.stdout.write(Image.open(sys.argv[1]).convert('L').tobytes().hex())"),
         path},
        out));
    const QByteArray pil = QByteArray::fromHex(out);
    ASSERT_EQ(pil.size(), 256 * 256);
    ConvertGrayScale(image);
    int off = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int ours = qRed(image.pixel(x, y));
            const int theirs = uint8_t(pil[y * 256 + x]);
            ASSERT_LE(std::abs(ours - theirs), 1) << x << "," << y;
            off += ours != theirs;
        }
    // PIL rounds in fixed point: the two differ only at rare near-ties.
    EXPECT_LT(off, 256 * 256 / 50);
}

TEST(PixelFiltersTest, CircularMaskKeepsTheDiscOfPixelCorners) {
    QImage small(4, 2, QImage::Format_ARGB32);
    small.fill(qRgba(10, 20, 30, 255));
    ApplyCircularMask(small);
    QStringList kept;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            if (qAlpha(PixelOf(small, x, y)) == 255) kept << QStringLiteral("%1,%2").arg(x).arg(y);
    EXPECT_EQ(kept.join(u' '), QStringLiteral("2,0 1,1 2,1 3,1"));
    // Straight alpha: the colour bytes stay.
    EXPECT_EQ(PixelOf(small, 0, 0), qRgba(10, 20, 30, 0));

    QImage square(10, 10, QImage::Format_ARGB32_Premultiplied);
    square.fill(qRgba(10, 20, 30, 255));
    ApplyCircularMask(square);
    // Premultiplied: nothing of a cleared pixel is left to add to the page.
    EXPECT_EQ(PixelOf(square, 0, 0), 0u);
    EXPECT_EQ(qAlpha(PixelOf(square, 5, 0)), 255); // exactly the radius away
    // An image without alpha cannot be cropped so: it is left as it is.
    QImage opaque(10, 10, QImage::Format_RGB32);
    opaque.fill(qRgb(1, 2, 3));
    ApplyCircularMask(opaque);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(1, 2, 3));
}

} // namespace
} // namespace kvt::test
