#include "draw/canvas/XpsWriter.h"

#include "core/barcodes/QRCode.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/ZipWriter.h"
#include "draw/tests/common/DrawTesting.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr double kMmPerInch = 25.4;
const QSizeF kA4(210, 297);

// Millimetres to the units of a device at dpi, and to pixels of a page rendered at 96 dpi.
double Units(double aMm, int aDpi = 300) {
    return aMm * aDpi / kMmPerInch;
}
double Px(double aMm) {
    return aMm * 96 / kMmPerInch;
}
QRectF UnitsRect(double aX, double aY, double aW, double aH, int aDpi = 300) {
    return QRectF(Units(aX, aDpi), Units(aY, aDpi), Units(aW, aDpi), Units(aH, aDpi));
}

using TDrawing = std::function<void(QPainter&, QPaintDevice&)>;
struct TPage {
    QSizeF sizeMm;
    TDrawing draw;
    int dpi = 300;
};

// Writes pages on white paper, as the export job does.
void WriteXps(QIODevice& aDevice, const std::vector<TPage>& aPages) {
    TXpsDocument document(&aDevice);
    for (const TPage& page : aPages) {
        QPaintDevice* device = document.BeginPage(page.sizeMm, page.dpi);
        QPainter painter(device);
        painter.fillRect(QRectF(0, 0, device->width(), device->height()), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        page.draw(painter, *device);
    }
    document.Finish();
}

bool Dark(const QImage& aGrey, int aX, int aY, int aBelow = 128) {
    return qGray(aGrey.pixel(aX, aY)) < aBelow;
}

// The grey level a colour takes in the pages the harness reads (Qt's grey conversion).
int Grey(const QColor& aColor) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(aColor);
    return qGray(image.convertToFormat(QImage::Format_Grayscale8).pixel(0, 0));
}

// Halfway between the paper and a colour.
int Below(const QColor& aColor) {
    return (255 + Grey(aColor)) / 2;
}

// The first dark pixel and one past the last along a row or a column, between aFrom and aTo
// (the whole line when aTo < 0); (-1, -1) when none.
std::pair<int, int> DarkSpan(const QImage& aGrey, int aFixed, bool aRow, int aFrom = 0,
                             int aTo = -1, int aBelow = 128) {
    const int n = aTo >= 0 ? aTo : aRow ? aGrey.width() : aGrey.height();
    int first = -1;
    int last = -1;
    for (int i = aFrom; i < n; ++i)
        if (aRow ? Dark(aGrey, i, aFixed, aBelow) : Dark(aGrey, aFixed, i, aBelow)) {
            if (first < 0) first = i;
            last = i + 1;
        }
    return {first, last};
}

class XpsWriterTest : public ::testing::Test {
protected:
    QString Write(const std::vector<TPage>& aPages, const QString& aName = "out.xps") {
        const QString path = Dir.filePath(aName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        WriteXps(file, aPages);
        return path;
    }
    QTemporaryDir Dir;
};

} // namespace

TEST_F(XpsWriterTest, PageHasThePapersSizeAndARectangleLandsWherePlaced) {
    // The device's resolution is the caller's; the page is the paper whatever it is.
    for (const int dpi : {300, 600, 72}) {
        SCOPED_TRACE(dpi);
        const QString path = Write({{kA4,
                                     [dpi](QPainter& p, QPaintDevice& d) {
                                         EXPECT_EQ(d.logicalDpiX(), dpi);
                                         EXPECT_NEAR(d.width(), Units(210, dpi), 0.5);
                                         p.fillRect(UnitsRect(30, 50, 60, 40, dpi), Qt::red);
                                     },
                                     dpi}});
        const QImage page = XpsPage(path, 1, 96);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.size(), QSize(794, 1123));
        const int red = Below(Qt::red);
        const auto [left, right] = DarkSpan(page, int(Px(70)), true, 0, -1, red);
        const auto [top, bottom] = DarkSpan(page, int(Px(60)), false, 0, -1, red);
        EXPECT_NEAR(left, Px(30), 1.0);
        EXPECT_NEAR(right, Px(90), 1.0);
        EXPECT_NEAR(top, Px(50), 1.0);
        EXPECT_NEAR(bottom, Px(90), 1.0);
        // Red, not black: its grey level.
        EXPECT_NEAR(qGray(page.pixel(int(Px(60)), int(Px(70)))), Grey(Qt::red), 8);
    }
}

TEST_F(XpsWriterTest, PagesKeepTheirOrderAndOwnSizes) {
    const QString path = Write(
        {{kA4, [](QPainter& p, QPaintDevice&) { p.fillRect(UnitsRect(10, 10, 20, 20), Qt::red); }},
         {QSizeF(100, 50),
          [](QPainter& p, QPaintDevice&) { p.fillRect(UnitsRect(60, 20, 20, 20), Qt::blue); }}});
    const QImage first = XpsPage(path, 1, 96);
    const QImage second = XpsPage(path, 2, 96);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.size(), QSize(794, 1123));
    EXPECT_EQ(second.size(), QSize(378, 189));
    EXPECT_TRUE(Dark(first, int(Px(20)), int(Px(20)), Below(Qt::red)));
    EXPECT_FALSE(Dark(first, int(Px(70)), int(Px(30)), 250));
    EXPECT_TRUE(Dark(second, int(Px(70)), int(Px(30))));
    EXPECT_FALSE(Dark(second, int(Px(20)), int(Px(20)), 250));
}

TEST_F(XpsWriterTest, TextIsDrawnAtItsSize) {
    // One font sized in device pixels, one in points that the device's resolution sizes: 36 pt
    // at 300 dpi are 150 pixels.
    QFont pixels(QStringLiteral("Arial"));
    pixels.setPixelSize(int(Units(20)));
    QFont points(QStringLiteral("Arial"));
    points.setPointSizeF(36);
    QFont pointsAsPixels = points;
    pointsAsPixels.setPixelSize(150);
    const QPointF first(Units(20), Units(40));
    const QPointF second(Units(20), Units(100));
    QPainterPath expectedFirst;
    expectedFirst.addText(first, pixels, QStringLiteral("HHHH"));
    QPainterPath expectedSecond;
    expectedSecond.addText(second, pointsAsPixels, QStringLiteral("H"));
    const QString path = Write({{kA4, [&](QPainter& p, QPaintDevice&) {
                                     p.setPen(Qt::black);
                                     p.setFont(pixels);
                                     p.drawText(first, QStringLiteral("HHHH"));
                                     p.setFont(points);
                                     p.drawText(second, QStringLiteral("H"));
                                 }}});
    const QImage page = XpsPage(path, 1, 96);
    ASSERT_FALSE(page.isNull());
    const double scale = 96.0 / 300.0;
    for (const QPainterPath* expected : {&expectedFirst, &expectedSecond}) {
        const QRectF ink = expected->boundingRect();
        SCOPED_TRACE(ink.top());
        const int from = int(ink.top() * scale) - 10;
        const int to = int(ink.bottom() * scale) + 10;
        // Through the cross bars, and down the first stem.
        const auto [left, right] = DarkSpan(page, int(ink.center().y() * scale), true);
        EXPECT_NEAR(left, ink.left() * scale, 1.5);
        EXPECT_NEAR(right, ink.right() * scale, 1.5);
        const auto [top, bottom] = DarkSpan(page, int((ink.left() + 8) * scale), false, from, to);
        EXPECT_NEAR(top, ink.top() * scale, 1.5);
        EXPECT_NEAR(bottom, ink.bottom() * scale, 1.5);
    }
}

TEST_F(XpsWriterTest, ImagesArePngPartsDrawnInPlaceAndStoredOnce) {
    // Left half blue, right half green.
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 255, 0));
    QPainter(&image).fillRect(QRect(0, 0, 20, 20), QColor(0, 0, 255));
    const QPixmap pixmap = QPixmap::fromImage(image);
    const TDrawing drawImages = [&](QPainter& p, QPaintDevice&) {
        p.drawImage(UnitsRect(20, 20, 60, 30), image);
        // A source rectangle: only the green half, stretched.
        p.drawImage(UnitsRect(100, 20, 60, 30), image, QRectF(20, 0, 20, 20));
        p.drawPixmap(UnitsRect(20, 80, 60, 30), pixmap, QRectF(pixmap.rect()));
    };
    const QString path = Write({{kA4, drawImages}, {kA4, drawImages}});
    const int blue = Grey(QColor(0, 0, 255));
    const int green = Grey(QColor(0, 255, 0));
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        const QImage page = XpsPage(path, number, 96);
        ASSERT_FALSE(page.isNull());
        struct TProbe {
            double x, y;
            int grey;
        };
        for (const TProbe& probe :
             {TProbe{35, 35, blue}, TProbe{65, 35, green}, TProbe{110, 35, green},
              TProbe{150, 35, green}, TProbe{35, 95, blue}, TProbe{65, 95, green},
              TProbe{15, 35, 255}, TProbe{90, 35, 255}}) {
            EXPECT_NEAR(qGray(page.pixel(int(Px(probe.x)), int(Px(probe.y)))), probe.grey, 12)
                << probe.x << ", " << probe.y;
        }
    }
    // The image and the pixmap each once for both pages, each page naming what it needs.
    QByteArray out;
    ASSERT_TRUE(RunProgram(PythonWithPil(),
                           {"-c",
                            "import sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "print(sum(n.endswith('.png') for n in z.namelist()))\n"
                            "for n in ('Documents/1/Pages/_rels/1.fpage.rels',"
                            " 'Documents/1/Pages/_rels/2.fpage.rels'):\n"
                            "    print(z.read(n).decode().count('required-resource'))\n",
                            path},
                           out));
    EXPECT_EQ(out.simplified(), "2 2 2");
}

TEST_F(XpsWriterTest, StrokesTransformsAndClipsDrawAsQPainterDoes) {
    const QString path = Write(
        {{kA4, [](QPainter& p, QPaintDevice&) {
              // A 2 mm line with flat caps.
              p.setPen(QPen(Qt::black, Units(2), Qt::SolidLine, Qt::FlatCap));
              p.drawLine(QPointF(Units(20), Units(20)), QPointF(Units(120), Units(20)));
              // Dashes of 4 and gaps of 2 pen widths.
              p.setPen(QPen(Qt::black, Units(2), Qt::DashLine, Qt::FlatCap));
              p.drawLine(QPointF(Units(20), Units(40)), QPointF(Units(180), Units(40)));
              // A rectangle drawn in a rotated and scaled system.
              p.save();
              p.translate(Units(100), Units(100));
              p.rotate(90);
              p.scale(2, 1);
              p.fillRect(UnitsRect(0, 0, 10, 30), Qt::black); // lands at x 70..100, y 100..120
              p.restore();
              // One drawn in thousandths of a millimetre: factors far below one.
              p.save();
              p.scale(Units(1) / 1000, Units(1) / 1000);
              p.fillRect(QRectF(130000, 100000, 20000, 20000), Qt::black);
              p.restore();
              // A clipped disc: only its left half shows.
              p.setClipRect(UnitsRect(20, 140, 20, 40));
              p.setPen(Qt::NoPen);
              p.setBrush(Qt::black);
              p.drawEllipse(UnitsRect(20, 140, 40, 40));
              p.setClipping(false);
              p.drawRect(UnitsRect(100, 140, 10, 10));
              // A clip that ends with its saved state.
              p.save();
              p.setClipRect(UnitsRect(130, 140, 10, 10), Qt::IntersectClip);
              p.drawRect(UnitsRect(130, 140, 30, 10));
              p.restore();
              p.drawRect(UnitsRect(130, 160, 30, 10));
          }}});
    const QImage page = XpsPage(path, 1, 96);
    ASSERT_FALSE(page.isNull());
    // Line width.
    const auto [lineTop, lineBottom] = DarkSpan(page, int(Px(60)), false, int(Px(10)), int(Px(30)));
    EXPECT_NEAR(lineTop, Px(19), 1.0);
    EXPECT_NEAR(lineBottom, Px(21), 1.0);
    // Dash runs along the dashed line: 8 mm on, 4 mm off.
    std::vector<int> runs;
    bool dark = false;
    int start = int(Px(20)) - 2;
    for (int x = start; x < int(Px(120)); ++x)
        if (Dark(page, x, int(Px(40))) != dark) {
            runs.push_back(x - start);
            start = x;
            dark = !dark;
        }
    ASSERT_GE(runs.size(), 5u);
    EXPECT_NEAR(runs[1], Px(8), 1.5);
    EXPECT_NEAR(runs[2], Px(4), 1.5);
    EXPECT_NEAR(runs[3], Px(8), 1.5);
    // The transformed rectangle.
    const auto [rectLeft, rectRight] = DarkSpan(page, int(Px(110)), true, 0, int(Px(115)));
    EXPECT_NEAR(rectLeft, Px(70), 1.0);
    EXPECT_NEAR(rectRight, Px(100), 1.0);
    const auto [smallLeft, smallRight] = DarkSpan(page, int(Px(110)), true, int(Px(115)));
    EXPECT_NEAR(smallLeft, Px(130), 1.0);
    EXPECT_NEAR(smallRight, Px(150), 1.0);
    const auto [smallTop, smallBottom] =
        DarkSpan(page, int(Px(140)), false, int(Px(60)), int(Px(130)));
    EXPECT_NEAR(smallTop, Px(100), 1.0);
    EXPECT_NEAR(smallBottom, Px(120), 1.0);
    const auto [rectTop, rectBottom] =
        DarkSpan(page, int(Px(85)), false, int(Px(60)), int(Px(130)));
    EXPECT_NEAR(rectTop, Px(100), 1.0);
    EXPECT_NEAR(rectBottom, Px(120), 1.0);
    // The clip.
    EXPECT_TRUE(Dark(page, int(Px(35)), int(Px(160))));
    EXPECT_FALSE(Dark(page, int(Px(45)), int(Px(160)), 250));
    EXPECT_TRUE(Dark(page, int(Px(105)), int(Px(145))));
    EXPECT_TRUE(Dark(page, int(Px(135)), int(Px(145))));
    EXPECT_FALSE(Dark(page, int(Px(150)), int(Px(145)), 250));
    EXPECT_TRUE(Dark(page, int(Px(150)), int(Px(165))));
}

TEST_F(XpsWriterTest, CodeDrawnAsModulesScansFromThePage) {
    const QString text = QStringLiteral("VLR-000137 Lot 42");
    TEncoder encoder;
    TQRCode qr;
    ASSERT_TRUE(encoder.Encode(text, Automatic, TErrorCorrectionLevel(), qr));
    const std::vector<std::vector<bool>> dark = DarkColumns(*qr.Matrix());
    const double module = 0.5; // mm, as a label prints it; the page is a label, read whole
    const QString path = Write(
        {{QSizeF(90, 60), [&](QPainter& p, QPaintDevice&) {
              for (size_t x = 0; x < dark.size(); ++x)
                  for (size_t y = 0; y < dark[x].size(); ++y)
                      if (dark[x][y])
                          p.fillRect(UnitsRect(30 + x * module, 30 + y * module, module, module),
                                     Qt::black);
              p.setFont(QFont(QStringLiteral("Arial"), 10));
              p.drawText(QPointF(Units(30), Units(50)), text);
          }}});
    const QImage page = XpsPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    EXPECT_EQ(QString::fromStdString(ReadImage(page, hints).text()), text);
}

TEST_F(XpsWriterTest, PackageIsAValidZipWithTheDocumentParts) {
    EXPECT_EQ(ZipCrc32(QByteArrayLiteral("123456789")), 0xCBF43926u);
    EXPECT_EQ(ZipCrc32(QByteArray()), 0u);
    const QString path = Write(
        {{kA4, [](QPainter& p, QPaintDevice&) { p.fillRect(UnitsRect(1, 1, 2, 2), Qt::red); }},
         {kA4, [](QPainter&, QPaintDevice&) {}}});
    QByteArray out;
    ASSERT_TRUE(RunProgram(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}, out));
    const QString python = PythonWithPil();
    ASSERT_FALSE(python.isEmpty());
    ASSERT_TRUE(RunProgram(
        python,
        {"-c",
         "import sys, zipfile\n"
         "z = zipfile.ZipFile(sys.argv[1])\n"
         "print(z.testzip())\n"
         "print(' '.join(sorted(z.namelist())))\n"
         "print(all(i.compress_type == zipfile.ZIP_STORED for i in z.infolist()))\n"
         "print(z.read('Documents/1/FixedDocument.fdoc').decode().count('PageContent'))\n",
         path},
        out));
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << out.data();
    EXPECT_EQ(lines[0], "None");
    EXPECT_EQ(lines[1], "Documents/1/FixedDocument.fdoc Documents/1/Pages/1.fpage "
                        "Documents/1/Pages/2.fpage FixedDocumentSequence.fdseq "
                        "[Content_Types].xml _rels/.rels");
    EXPECT_EQ(lines[2], "True");
    EXPECT_EQ(lines[3], "2");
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

TEST(XpsWriter, BadPagesAndRefusedWritesRaiseClearErrors) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TBadPage {
        QSizeF size;
        int dpi;
    };
    for (const TBadPage& bad :
         {TBadPage{QSizeF(0, 297), 300}, TBadPage{QSizeF(210, -1), 300},
          TBadPage{QSizeF(nan, 297), 300}, TBadPage{kA4, 0}, TBadPage{QSizeF(1e7, 297), 300}}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TXpsDocument document(&buffer);
        EXPECT_THROW(document.BeginPage(bad.size, bad.dpi), Exception)
            << bad.size.width() << " x " << bad.size.height() << " at " << bad.dpi;
    }
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TXpsDocument document(&buffer);
        EXPECT_THROW(document.Finish(), Exception); // no page
        document.BeginPage(kA4);
        document.Finish();
        EXPECT_THROW(document.Finish(), Exception);
        EXPECT_THROW(document.BeginPage(kA4), Exception);
    }
    for (const qint64 room : {qint64(0), qint64(200), qint64(2000)}) {
        SCOPED_TRACE(room);
        TShortDevice device(room);
        try {
            WriteXps(device, {{kA4, [](QPainter& p, QPaintDevice&) {
                                   p.fillRect(UnitsRect(10, 10, 100, 100), Qt::red);
                               }}});
            ADD_FAILURE() << "a refused write passed";
        } catch (const EWriteError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("disk full"))) << e.what();
        }
    }
    QBuffer closed;
    EXPECT_THROW(WriteXps(closed, {{kA4, [](QPainter&, QPaintDevice&) {}}}), EWriteError);
}
