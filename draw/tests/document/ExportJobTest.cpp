#include "draw/tests/document/JobsFixture.h"

namespace kvt::test {
namespace {

class ExportJobTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString File(const QString& aName) const { return dir.filePath(aName); }

    static TVLRJobResult Export(TVLRShared& aDoc, const TVLRExportOptions& aOptions) {
        auto job = TVLRExportJob::Start(aDoc, aOptions);
        return Finish(*job);
    }
    static TVLRExportOptions Options(TKVTExport aKind, const QString& aFile, float aScale = 1.0f) {
        TVLRExportOptions o;
        o.Kind = aKind;
        o.FileName = aFile;
        o.Scale = aScale;
        return o;
    }
};

// A sheet of one label covering the paper, with a red block at (20, 30) mm of 40 x 20 mm.
void RedBlockSheet(TVLRShared& aDoc, int aPaperW = 210, int aPaperH = 297) {
    SetSheet(aDoc, {aPaperW, aPaperH, double(aPaperW), double(aPaperH), 1, 1, 0, 0, 0});
    AddBlock(aDoc, 20, 30, 40, 20, 0xFFFF0000u);
}

// Raster sizes follow the paper at 96 dpi times the scale, which is held to 0.2 .. 5, and the
// files say that resolution (PNG pHYs, JPEG's JFIF density, BMP pixels per metre), so that a
// viewer shows the paper's size; the decoders find the picture where it was drawn, in its
// colours.
TEST_F(ExportJobTest, RasterFilesHaveThePapersSizeResolutionAndColours) {
    struct TCase {
        TKVTExport Kind;
        const char* Name;
        int PaperW;
        int PaperH;
        float Scale;
        const char* Format;
        int W;
        int H;
        double Dpi;
    } cases[] = {
        {exPNG, "a4.png", 210, 297, 1.0f, "PNG", 794, 1123, 96},
        {exPNG, "small.png", 210, 297, 0.1f, "PNG", 159, 225, 19.2},  // as 0.2
        {exBMP, "large.bmp", 100, 100, 7.5f, "BMP", 1890, 1890, 480}, // as 5.0
        {exJPEG, "a4.jpg", 210, 297, 1.0f, "JPEG", 794, 1123, 96},
        {exPNG, "300.png", 100, 50, 300 / 96.0f, "PNG", 1181, 591, 300}, // 300 dpi
        {exJPEG, "300.jpg", 100, 50, 300 / 96.0f, "JPEG", 1181, 591, 300},
        {exBMP, "300.bmp", 100, 50, 300 / 96.0f, "BMP", 1181, 591, 300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRShared doc;
        RedBlockSheet(doc, c.PaperW, c.PaperH);
        const QString path = File(QString::fromLatin1(c.Name));
        const TVLRJobResult result = Export(doc, Options(c.Kind, path, c.Scale));
        ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        EXPECT_EQ(result.FileName, path);
        const double px = 96 / 25.4 * std::clamp(double(c.Scale), 0.2, 5.0);
        const TPilRead read = PilRead(
            path, {QPoint(int(40 * px), int(40 * px)), QPoint(int(10 * px), int(10 * px))},
            QStringLiteral("d = im.info.get('dpi', (0, 0))\nprint(float(d[0]), float(d[1]))\n"));
        EXPECT_EQ(read.Format, QString::fromLatin1(c.Format));
        EXPECT_EQ(read.Width, c.W);
        EXPECT_EQ(read.Height, c.H);
        const QStringList dpi = read.Extra.split(u' ');
        ASSERT_EQ(dpi.size(), 2) << read.Extra.toStdString();
        // Whole dots per metre (PNG, BMP) or per inch (JPEG).
        EXPECT_NEAR(dpi[0].toDouble(), c.Dpi, 0.02);
        EXPECT_NEAR(dpi[1].toDouble(), c.Dpi, 0.02);
        ASSERT_EQ(read.Probes.size(), 2u);
        EXPECT_GE(read.Probes[0][0], 240);
        EXPECT_LE(read.Probes[0][1], 15);
        EXPECT_LE(read.Probes[0][2], 15);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_GE(read.Probes[1][channel], 245);
    }
}

// The PDF page is the paper (times the scale) in millimetres, drawn at scale: a block of 40 mm
// is 40 mm on the page.
TEST_F(ExportJobTest, PdfPageIsThePaperAtScale) {
    struct TCase {
        int PaperW;
        int PaperH;
        float Scale;
        double PointsW;
        double PointsH;
    } cases[] = {{210, 297, 1.0f, 595, 842}, {297, 210, 0.5f, 421, 298}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PaperW);
        TVLRShared doc;
        RedBlockSheet(doc, c.PaperW, c.PaperH);
        const QString path = File(QStringLiteral("page.pdf"));
        ASSERT_EQ(Export(doc, Options(exPDF, path, c.Scale)).Outcome, TVLRJobOutcome::Done);
        const QHash<QString, QString> info = PdfInfo(path);
        const QStringList size = info.value(QStringLiteral("Page size")).split(u' ');
        EXPECT_NEAR(size.value(0).toDouble(), c.PointsW, 1.0);
        EXPECT_NEAR(size.value(2).toDouble(), c.PointsH, 1.0);
        const QImage page = PdfPage(path, 1, 254);
        ASSERT_FALSE(page.isNull());
        const QRect ink = InkBounds(page.convertToFormat(QImage::Format_Grayscale8));
        // The red block reads dark in grey; 10 pixels per millimetre at 254 dpi.
        const double mm = 10.0 * c.Scale;
        EXPECT_NEAR(ink.left(), 20 * mm, 2);
        EXPECT_NEAR(ink.top(), 30 * mm, 2);
        EXPECT_NEAR(ink.width(), 40 * mm, 3);
        EXPECT_NEAR(ink.height(), 20 * mm, 3);
    }
}

// Fit mode crops to the content widened by a millimetre a side, at least 10 x 10; the document
// component's flags (check data, transparent, fit) arrive by name.
TEST_F(ExportJobTest, FitModeCropsToTheContent) {
    TVLRShared empty;
    SetSheet(empty, {210, 297, 210, 297, 1, 1, 0, 0, 0});
    const QString blank = File(QStringLiteral("blank.png"));
    TVLRExportOptions o = Options(exPNG, blank);
    o.Fit = true;
    ASSERT_EQ(Export(empty, o).Outcome, TVLRJobOutcome::Done);
    EXPECT_EQ(QImage(blank).size(), QSize(10, 10));

    TVLRShared doc;
    RedBlockSheet(doc);
    const QString fitted = File(QStringLiteral("fitted.png"));
    doc.ExportDoc(exPNG, fitted, 0, 1.0f, 90, false, true, true);
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_EQ(Finish(*doc.LastJob()).Outcome, TVLRJobOutcome::Done);
    const QImage image(fitted);
    // The content box (the block and its pen) and a millimetre a side, at 96 dpi.
    int64_t left = -1, right = -1, top = -1, bottom = -1;
    doc.CheckFit(left, right, top, bottom);
    EXPECT_EQ(image.width(), std::lround((right - left + 2000) * 96 / 25400.0));
    EXPECT_EQ(image.height(), std::lround((bottom - top + 2000) * 96 / 25400.0));
    EXPECT_NEAR(image.width(), 159, 1); // 42 x 22 mm
    EXPECT_NEAR(image.height(), 83, 1);
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(image.pixel(80, 40), qRgba(255, 0, 0, 255));
}

// The quality reaches the JPEG encoder: libjpeg scales the luminance DC quantiser 16 to 3 at
// quality 90 and to 40 at quality 20.
TEST_F(ExportJobTest, JpegQualityReachesTheEncoder) {
    TVLRShared doc;
    RedBlockSheet(doc, 50, 50);
    for (const auto& [quality, dc] : {std::pair{90, 3}, std::pair{20, 40}}) {
        SCOPED_TRACE(quality);
        const QString path = File(QStringLiteral("q%1.jpg").arg(quality));
        TVLRExportOptions o = Options(exJPEG, path);
        o.Quality = int16_t(quality);
        ASSERT_EQ(Export(doc, o).Outcome, TVLRJobOutcome::Done);
        const TPilRead read = PilRead(path, {}, QStringLiteral("print(im.quantization[0][0])\n"));
        EXPECT_EQ(read.Extra.toInt(), dc);
    }
}

// White becomes transparent only in PNG; JPEG and BMP stay opaque white.
TEST_F(ExportJobTest, TransparentWhiteOnlyInPng) {
    TVLRShared doc;
    RedBlockSheet(doc, 100, 100);
    struct TCase {
        TKVTExport Kind;
        const char* Name;
        int WhiteAlpha;
    } cases[] = {{exPNG, "t.png", 0}, {exJPEG, "t.jpg", 255}, {exBMP, "t.bmp", 255}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = File(QString::fromLatin1(c.Name));
        TVLRExportOptions o = Options(c.Kind, path);
        o.Transparent = true;
        ASSERT_EQ(Export(doc, o).Outcome, TVLRJobOutcome::Done);
        const double px = 96 / 25.4;
        const TPilRead read = PilRead(path, {QPoint(5, 5), QPoint(int(40 * px), int(40 * px))});
        ASSERT_EQ(read.Probes.size(), 2u);
        EXPECT_EQ(read.Probes[0][3], c.WhiteAlpha);
        EXPECT_EQ(read.Probes[1][3], 255);
        EXPECT_GE(read.Probes[1][0], 240);
    }
}

// Only items whose layer and own options are visible and exportable are drawn.
TEST_F(ExportJobTest, ItemAndLayerMustBothExport) {
    TVLRShared doc;
    SetSheet(doc, {100, 100, 100, 100, 1, 1, 0, 0, 0});
    TVLRLayer* printOnly = doc.AddLayer();
    printOnly->SetOptions({lopVisible, lopPrint, lopSelectable});
    AddBlock(doc, 5, 5, 20, 20);
    AddBlock(doc, 50, 5, 20, 20)->SetLayer(printOnly);
    AddBlock(doc, 5, 50, 20, 20)->SetOptions({lopVisible, lopPrint});
    const QString path = File(QStringLiteral("layers.png"));
    ASSERT_EQ(Export(doc, Options(exPNG, path)).Outcome, TVLRJobOutcome::Done);
    const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    const double px = 96 / 25.4;
    EXPECT_TRUE(IsInk(image, int(15 * px), int(15 * px)));
    EXPECT_FALSE(IsInk(image, int(60 * px), int(15 * px)));
    EXPECT_FALSE(IsInk(image, int(15 * px), int(60 * px)));
}

// A picture beyond 16,384 pixels a side or 2^28 pixels is refused before it is allocated.
TEST_F(ExportJobTest, OversizedRasterIsRefusedBeforeAllocating) {
    struct TCase {
        int PaperW;
        int PaperH;
        float Scale;
    } cases[] = {{841, 1189, 5.0f}, {1000, 80, 5.0f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PaperW);
        TVLRShared doc;
        SetSheet(doc, {c.PaperW, c.PaperH, 50, 50, 1, 1, 0, 0, 0});
        TEventLog events(doc);
        const QString path = File(QStringLiteral("huge.png"));
        const TVLRJobResult result = Export(doc, Options(exPNG, path, c.Scale));
        EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
        EXPECT_TRUE(result.Error.contains(QStringLiteral("too large")))
            << result.Error.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(events.Messages.size(), 1);
    }
}

} // namespace
} // namespace kvt::test
