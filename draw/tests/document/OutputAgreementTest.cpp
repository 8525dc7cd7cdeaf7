// The outputs of one document agree: pens are as wide in a picture as on a PDF page at the same
// resolution, and nothing of a label reaches its neighbours on paper or on an exported sheet.

#include "draw/items/Flow.h"
#include "draw/items/Line.h"
#include "draw/tests/document/JobsFixture.h"

#include <QImage>
#include <algorithm>

namespace kvt::test {
namespace {

// The ink of a row of a grey picture between two columns, in pixels: a black line of width w
// across the row gives w, whatever the smoothing spreads it over.
double RowInk(const QImage& aGrey, int aRow, int aFrom, int aTo) {
    double ink = 0;
    const uchar* line = aGrey.constScanLine(aRow);
    for (int x = std::max(0, aFrom); x < std::min(aTo, aGrey.width()); ++x)
        ink += (255 - line[x]) / 255.0;
    return ink;
}

double ColumnInk(const QImage& aGrey, int aColumn, int aFrom, int aTo) {
    double ink = 0;
    for (int y = std::max(0, aFrom); y < std::min(aTo, aGrey.height()); ++y)
        ink += (255 - aGrey.constScanLine(y)[aColumn]) / 255.0;
    return ink;
}

class OutputAgreementTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TVLRShared doc;

    QString File(const QString& aName) const { return dir.filePath(aName); }
};

// One 100 x 50 mm label: a process shape from (20, 10) to (80, 40) mm outlined with pen P, and
// a horizontal line at 45 mm with a hairline pen (0). The picture exported at a resolution
// shows P at that resolution, at least one pixel, for the shape's left edge, and one pixel for
// the hairline; the PDF page rasterised at the same resolution shows the same set widths, and
// its hairline is one pixel at the page's own 300 dpi.
TEST_F(OutputAgreementTest, PensHaveOneWidthInPicturesAndPdfAtEveryResolution) {
    SetSheet(doc, {100, 50, 100, 50, 1, 1, 0, 0, 0});
    auto* shape = dynamic_cast<TVLRFlow*>(doc.AddBaseFlow(20000, 10000, 60000, 30000, ftProcess));
    ASSERT_NE(shape, nullptr);
    shape->SetFilled(false);
    shape->SetText(QString());
    shape->SetColor(0xFF000000u);
    TVLRBaseItem* line = doc.AddBaseLine(30000, 45000, 70000, 45000);
    line->SetColor(0xFF000000u);
    line->SetPenWidth(0);

    const struct {
        float Pen; // mm
        int Dpi;
    } cases[] = {{0.1f, 96}, {0.1f, 300}, {0.1f, 480}, {0.5f, 96}, {0.5f, 300}, {0.5f, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pen << " mm at " << c.Dpi << " dpi");
        shape->SetPenWidth(c.Pen);
        const QString png = File(QStringLiteral("page-%1.png").arg(c.Dpi));
        const QString pdf = File(QStringLiteral("page.pdf"));
        ASSERT_EQ(ExportTo(doc, exPNG, png, false, c.Dpi / 96.0f).Outcome, TVLRJobOutcome::Done);
        ASSERT_EQ(ExportTo(doc, exPDF, pdf).Outcome, TVLRJobOutcome::Done);
        const QImage picture = QImage(png).convertToFormat(QImage::Format_Grayscale8);
        const QImage page = PdfPage(pdf, 1, c.Dpi);
        ASSERT_FALSE(picture.isNull());
        ASSERT_FALSE(page.isNull());

        const double px = c.Dpi / 25.4;
        const double want = std::max(1.0, c.Pen * px);
        // The PDF rasteriser snaps a stroke's edges to whole pixels.
        const double near = 0.3 + 0.06 * want;
        // The shape's left edge, across the row at 25 mm; the hairline, down the column at
        // 50 mm.
        const int row = int(25 * px), edge = int(20 * px), column = int(50 * px);
        const int lineY = int(45 * px), reach = int(2 * px) + 2;
        EXPECT_NEAR(RowInk(picture, row, edge - reach, edge + reach), want, near);
        EXPECT_NEAR(ColumnInk(picture, column, lineY - reach, lineY + reach), 1.0, 0.3);
        if (c.Pen * px >= 1.0) {
            EXPECT_NEAR(RowInk(page, row, edge - reach, edge + reach), want, near) << "pdf";
        }
        if (c.Dpi == 300) {
            EXPECT_NEAR(ColumnInk(page, column, lineY - reach, lineY + reach), 1.0, 0.3) << "pdf";
        }
    }
}

// A text longer than its label, on a sheet of three labels side by side: each label prints
// its own part and nothing of it lands on the neighbours, on paper and on the exported sheet.
TEST_F(OutputAgreementTest, NothingOfALabelReachesItsNeighbours) {
    SetSheet(doc, {210, 60, 70, 60, 1, 3, 0, 0, 0});
    // A block from 10 mm to 200 mm wide, far past the 70 mm label, in the upper half.
    AddBlock(doc, 10, 5, 190, 20);
    // Something of its own in the lower half of each label, to show each label printed.
    AddBlock(doc, 30, 40, 10, 10);
    doc.PrintInfo()->SetNumLabs(3);

    const auto check = [](const QImage& aGrey, int aDpi, const char* aWhat) {
        const double px = aDpi / 25.4;
        const int upper = int(15 * px), lower = int(45 * px);
        for (int label = 0; label < 3; ++label) {
            SCOPED_TRACE(testing::Message() << aWhat << " label " << label + 1);
            const double left = label * 70 * px;
            // Inside the label, the block from 10 mm on; before 10 mm nothing reached it from
            // the label on its left.
            EXPECT_TRUE(Painted(aGrey, int(left + 40 * px), upper));
            EXPECT_FALSE(Painted(aGrey, int(left + 5 * px), upper));
            EXPECT_FALSE(Painted(aGrey, int(left + 2 * px), upper));
            EXPECT_TRUE(Painted(aGrey, int(left + 35 * px), lower));
        }
    };

    const QString printed = File(QStringLiteral("printed.pdf"));
    {
        auto printer = PdfPrinter(printed, 150);
        TVLRPrintOptions options;
        options.Printer = printer.get();
        auto job = TVLRPrintJob::Start(doc, options);
        ASSERT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
    }
    const QImage paper = PdfPage(printed, 1, 150);
    ASSERT_FALSE(paper.isNull());
    check(paper, 150, "paper");

    const QString sheet = File(QStringLiteral("sheet.png"));
    ASSERT_EQ(ExportTo(doc, exPNG, sheet).Outcome, TVLRJobOutcome::Done);
    check(QImage(sheet).convertToFormat(QImage::Format_Grayscale8), 96, "picture");
    const QString pdf = File(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(ExportTo(doc, exPDF, pdf).Outcome, TVLRJobOutcome::Done);
    const QImage page = PdfPage(pdf, 1, 150);
    ASSERT_FALSE(page.isNull());
    check(page, 150, "pdf");
}

} // namespace
} // namespace kvt::test
