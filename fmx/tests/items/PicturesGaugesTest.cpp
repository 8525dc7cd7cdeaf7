// Pictures and gauges printed from a Quick document: the profile's pixel filters in the print
// job's PDF, a picture file that is gone, and the gauge's value beyond its maximum.

#include "draw/document/Jobs.h"
#include "draw/items/Image.h"
#include "draw/items/Level.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

QByteArray Png(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return bytes;
}

// Three bands: dark (60) and light (190) greys and a yellow that is light for the eye.
QImage Bands() {
    QImage picture(60, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            picture.setPixel(x, y,
                             x < 20   ? qRgb(60, 60, 60)
                             : x < 40 ? qRgb(190, 190, 190)
                                      : qRgb(255, 255, 5));
    return picture;
}

class FmxPicturesTest : public FmxItemsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        doc->SetImageFolder(folder.path() + u'/');
    }
    QTemporaryDir folder;
};

// The Quick document's print job converts a black-and-white picture pixel by pixel: on the
// PDF, read back at the job's resolution, every pixel inside the picture is black or white,
// split at 128.
TEST_F(FmxPicturesTest, BlackAndWhitePictureIsStrictlyBlackAndWhiteInThePdf) {
    auto* image = doc->NewItem<TVLRImage>(false);
    image->AssignPoints({{10 * kMM, 10 * kMM}, {40 * kMM, 40 * kMM}});
    image->SetPenWidth(0);
    image->SetImageBytes(Png(Bands()));
    image->SetNeedRead(true);
    image->SetFilter(ifBlackWhite);
    TSheet sheet;
    sheet.PaperW = sheet.PaperH = 50;
    sheet.LabelW = sheet.LabelH = 50;
    sheet.Rows = sheet.Columns = 1;
    SetSheet(*doc, sheet);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("picture.pdf"));
    auto printer = PdfPrinter(path, 300);
    auto job = TVLRPrintJob::Start(*doc, {printer.get(), false});
    const TVLRJobResult result = Finish(*job);
    ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
    const QImage page = PdfPage(path, 1, 300);
    ASSERT_FALSE(page.isNull());
    // Inside each band (a millimetre away from its edges): one value, 0 or 255.
    const struct {
        double X0, X1;
        int Grey;
    } bands[] = {{11, 19, 0}, {21, 29, 255}, {31, 39, 255}};
    for (const auto& band : bands)
        for (double x = band.X0; x <= band.X1; x += 0.5)
            for (double y = 11; y <= 39; y += 2)
                ASSERT_EQ(qGray(page.pixel(int(Px(x, 300)), int(Px(y, 300)))), band.Grey)
                    << x << "," << y;
}

// A picture whose file is gone prints nothing, not even its frame; the grey guide is the
// editor's only.
TEST_F(FmxPicturesTest, MissingFilePrintsNothing) {
    const QString source = QDir(folder.path()).filePath(QStringLiteral("source.png"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(Bands()));
    }
    auto* image = doc->NewItem<TVLRImage>(false);
    image->AssignPoints({{0, 0}, {30 * kMM, 30 * kMM}});
    image->SetFileName(source);
    image->SetPenWidth(0.5f);
    image->SetEmbeded(false);
    ASSERT_FALSE(image->FileName().isEmpty());
    EXPECT_FALSE(Printed(*image, 300).Ops.empty());
    ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(image->FileName())) ||
                QFile::remove(image->FileName()));
    image->SetNeedRead(true);
    EXPECT_TRUE(Printed(*image, 300).Ops.empty());
}

class FmxGaugeTest : public FmxItemsTest {};

// A value beyond the maximum prints the full gauge in the value colour with a solid outline
// (not an empty gauge), whatever dash the previous item left.
TEST_F(FmxGaugeTest, ValueAboveTheMaximumPrintsAFullGauge) {
    auto* g = As<TVLRLevel>(doc->AddBaseLevel(30 * kMM, 30 * kMM, 20 * kMM));
    g->SetLevelType(ltFluidHorz);
    g->SetMaximum(100);
    g->SetValue(150);
    g->SetValueColor(0xFF3060C0u);
    g->SetFilled(true);
    g->SetPenWidth(0.3f);
    TFmxPaper paper(*doc, 600);
    paper.pen.SetDashStyle(gdsDash);
    g->Print(paper.draw);
    const auto fills = OpsNamed(paper.log, QStringLiteral("FillEllipse"));
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(OpMatches(*fills.back(), QStringLiteral("FillEllipse brush=#FF3060C0")))
        << fills.back()->Line().toStdString();
    EXPECT_TRUE(OpsNamed(paper.log, QStringLiteral("FillPath")).empty());
    const auto outline = OpsNamed(paper.log, QStringLiteral("DrawEllipse"));
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_TRUE(OpMatches(*outline[0], QStringLiteral("DrawEllipse dash=-")))
        << outline[0]->Line().toStdString();
}

// A new gauge prints its right half in $FFFFD700 and reads "50".
TEST_F(FmxGaugeTest, NewGaugeShowsItsRightHalf) {
    auto* g = As<TVLRLevel>(doc->AddBaseLevel(30 * kMM, 30 * kMM, 20 * kMM));
    g->SetFilled(false);
    ASSERT_EQ(g->DText(), "50");
    const TVLROpLog& log = Printed(*g, 96);
    const auto texts = OpsNamed(log, QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("50"));
    TImageContext paper(int(Px(60, 96)), int(Px(60, 96)), 96);
    paper.draw.SetState(dsPrint);
    paper.draw.PaperProfile = doc->PaperProfile();
    g->Print(paper.draw);
    paper.painter->end();
    const QRgb gold = qRgb(0xFF, 0xD7, 0x00);
    EXPECT_EQ(paper.image.pixel(int(Px(42, 96)), int(Px(36, 96))) & 0xFFFFFFu, gold & 0xFFFFFFu);
    EXPECT_EQ(paper.image.pixel(int(Px(18, 96)), int(Px(36, 96))) & 0xFFFFFFu, 0xFFFFFFu);
}

} // namespace
} // namespace kvt::test
