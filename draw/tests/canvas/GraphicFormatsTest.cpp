#include "draw/canvas/GraphicFormats.h"

#include "draw/canvas/PrintFilters.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/common/MissingTool.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

QByteArray Pad(QByteArray head, int size = 44) {
    head.resize(size, '\0');
    return head;
}

TVLRGraphicClass Class(const QByteArray& data, bool* found = nullptr) {
    TVLRGraphicClass c = gcBitmap;
    const bool f = FindGraphicClass(data.constData(), data.size(), c);
    if (found) *found = f;
    return c;
}

// A device that cannot be used in place: reads go through read and seek.
class TFileLike : public QIODevice {
public:
    explicit TFileLike(QByteArray data) : fData(std::move(data)) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return fData.size(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min<qint64>(max, fData.size() - pos());
        if (n <= 0) return 0;
        memcpy(data, fData.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray fData;
};

const QByteArray kPng = QByteArray::fromHex("89504E470D0A1A0A");

} // namespace

TEST(GraphicFormats, ClassesFromTheFirstBytes) {
    struct TCase {
        QByteArray data;
        TVLRGraphicClass c;
    };
    QByteArray emf = Pad(QByteArray::fromHex("01000000"));
    emf.replace(40, 4, QByteArray(" EMF"));
    const TCase cases[] = {
        {kPng.leftJustified(43, '\0'), gcNone}, // 43 bytes are too few
        {Pad(kPng), gcPNG},
        {Pad("BM"), gcBitmap},
        {Pad(QByteArray::fromHex("FFD8FFE0")), gcJPEG},
        {Pad("GIF89a"), gcGIF},
        {Pad("gif89a"), gcNone},                        // case counts
        {Pad(QByteArray::fromHex("49492A00")), gcNone}, // TIFF, little-endian
        {Pad(QByteArray::fromHex("4D4D002A")), gcNone}, // TIFF, big-endian
        {Pad(QByteArray::fromHex("D7CDC69A")), gcMetafile},
        {emf, gcMetafile},
        {Pad(QByteArray::fromHex("01000000")), gcNone}, // no EMF signature at byte 40
        {Pad(QByteArray::fromHex("00000100")), gcIcon},
        {Pad(QByteArray::fromHex("ABCD0100")), gcIcon}, // any second word of 1
        {Pad(QByteArray::fromHex("ABCD0200")), gcNone},
        {Pad(QByteArray::fromHex("49490100")), gcNone}, // "II" is TIFF's, not an icon
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.data.left(8).toHex().constData());
        bool found = true;
        EXPECT_EQ(Class(c.data, &found), c.c);
        EXPECT_EQ(found, c.c != gcNone);
    }
    TVLRGraphicClass c = gcPNG;
    EXPECT_FALSE(FindGraphicClass(nullptr, 100, c));
    EXPECT_EQ(c, gcNone);
}

TEST(GraphicFormats, StreamsKeepTheirPosition) {
    QByteArray data(100, 'x');
    data += Pad("GIF87a");
    {
        TFileLike dev(data);
        ASSERT_TRUE(dev.seek(100));
        TVLRGraphicClass c;
        EXPECT_TRUE(FindGraphicClass(dev, c));
        EXPECT_EQ(c, gcGIF);
        EXPECT_EQ(dev.pos(), 100);
        ASSERT_TRUE(dev.seek(120)); // 24 bytes left
        EXPECT_FALSE(FindGraphicClass(dev, c));
        EXPECT_EQ(dev.pos(), 120);
    }
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(100);
        TVLRGraphicClass c;
        EXPECT_TRUE(FindGraphicClass(buffer, c));
        EXPECT_EQ(c, gcGIF);
        EXPECT_EQ(buffer.pos(), 100);
    }
}

TEST(GraphicFormats, RealFilesOfQtAndPilDecodeWithTheReaderFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 11, 128));
    struct TFile {
        QString name;
        TVLRGraphicClass c;
    };
    // Qt's GUI library brings the ICO writer with it.
    std::vector<TFile> files = {
        {"qt.png", gcPNG}, {"qt.jpg", gcJPEG}, {"qt.bmp", gcBitmap}, {"qt.ico", gcIcon}};
    for (const TFile& f : files)
        ASSERT_TRUE(picture.save(dir.filePath(f.name))) << f.name.toStdString();
    const QString python = PythonWithPil();
    if (!python.isEmpty()) {
        QByteArray out;
        ASSERT_TRUE(RunProgram(
            python,
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nfrom PIL import Image\n"
                            "im = Image.new('RGB', (31, 17))\n"
                            "im.putdata([(x * 8 % 256, x * 3 % 256, 90) for x in range(31 * 17)])\n"
                            "d = sys.argv[1]\n"
                            "for e in ('png', 'jpg', 'gif', 'bmp'): im.save(d + '/pil.' + e)\n"),
             dir.path()},
            out));
        files.insert(
            files.end(),
            {{"pil.png", gcPNG}, {"pil.jpg", gcJPEG}, {"pil.gif", gcGIF}, {"pil.bmp", gcBitmap}});
    } else {
        ADD_FAILURE() << "no python3 with PIL";
    }
    for (const TFile& f : files) {
        SCOPED_TRACE(f.name.toStdString());
        QFile file(dir.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TVLRGraphicClass c;
        ASSERT_TRUE(FindGraphicClass(file, c));
        EXPECT_EQ(c, f.c);
        EXPECT_EQ(file.pos(), 0);
        QImageReader reader(&file, GraphicReaderFormat(c));
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    }
    EXPECT_TRUE(GraphicReaderFormat(gcMetafile).isEmpty());
}

TEST(PrintFilters, TableOfNamesAndMatrices) {
    EXPECT_EQ(FiltersGDIP[ifNone].Name, QStringLiteral("None"));
    EXPECT_EQ(FiltersGDIP[ifGrayScale].Name, QStringLiteral("Grayscale"));
    EXPECT_EQ(FiltersGDIP[ifBlackWhite].Name, QStringLiteral("Black and White"));
    EXPECT_EQ(FiltersGDIP[ifGrayScale].Matrix[1][2], 0.59f);
    const TVLRColorMatrix grey = FilterColorMatrix(ifGrayScale);
    // Every output colour is 0.3 R + 0.59 G + 0.11 B; alpha passes.
    for (int out = 0; out < 3; ++out) {
        EXPECT_EQ(grey[size_t(out) * 5 + 0], 0.3f);
        EXPECT_EQ(grey[size_t(out) * 5 + 1], 0.59f);
        EXPECT_EQ(grey[size_t(out) * 5 + 2], 0.11f);
    }
    EXPECT_EQ(grey[18], 1.0f);
    EXPECT_EQ(FilterColorMatrix(ifNone), IdentityColorMatrix());
}

TEST(PrintFilters, GreyAndBlackAndWhiteMatchPil) {
    const QString python = PythonWithPil();
    if (python.isEmpty()) VELLORA_MISSING_TOOL("no python3 with PIL");
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(
                x, y,
                qRgba((x * 4) & 255, (y * 5) & 255, ((x + y) * 3) & 255, 40 + ((x * y) % 200)));
    ASSERT_TRUE(picture.save(dir.filePath("in.png")));
    QByteArray out;
    ASSERT_TRUE(RunProgram(python,
                           {QStringLiteral("-c"),
                            QStringLiteral("import sys\nfrom PIL import Image\n"
                                           "d = sys.argv[1]\n"
                                           "im = Image.open(d + '/in.png').convert('RGBA')\n"
                                           "rgb = im.convert('RGB')\n"
                                           "g = (0.3, 0.59, 0.11, 0)\n"
                                           "rgb.convert('RGB', g * 3).save(d + '/grey.png')\n"
                                           "b = (1.5, 1.5, 1.5, 0)\n"
                                           "rgb.convert('RGB', b * 3).save(d + '/bw.png')\n"),
                            dir.path()},
                           out));
    const std::pair<TKVTImgFilter, const char*> filters[] = {{ifGrayScale, "grey.png"},
                                                             {ifBlackWhite, "bw.png"}};
    for (const auto& [filter, file] : filters) {
        SCOPED_TRACE(file);
        const QImage want(dir.filePath(QString::fromLatin1(file)));
        ASSERT_FALSE(want.isNull());
        const QImage got = ApplyFilterGDIP(picture, filter);
        int saturated = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb g = got.pixel(x, y), w = want.pixel(x, y), in = picture.pixel(x, y);
                ASSERT_LE(std::abs(qRed(g) - qRed(w)), 1) << x << "," << y;
                ASSERT_LE(std::abs(qGreen(g) - qGreen(w)), 1);
                ASSERT_LE(std::abs(qBlue(g) - qBlue(w)), 1);
                ASSERT_EQ(qAlpha(g), qAlpha(in)); // alpha unchanged
                saturated += qRed(g) == 255 ? 1 : 0;
            }
        if (filter == ifBlackWhite) {
            EXPECT_GT(saturated, 100);
        }
    }
}
