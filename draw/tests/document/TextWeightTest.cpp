// The weight of a label's text line in every picture the project makes of it, against the paper
// face (the merged PDF, rasterised by poppler at the same resolution): picture exports at three
// resolutions and the screen at three zooms. Ink is the covered area, each pixel counting with
// its darkness, in square millimetres so that resolutions compare.

#include "draw/tests/document/JobsFixture.h"

namespace kvt::test {
namespace {

const QString kLine = QStringLiteral("Hauptstrasse 12, No. 1");
constexpr int kSheetW = 60, kSheetH = 12;

// One label of 60 x 12 mm holding the line in Arial, 2.6 mm high, as the sample sheet's
// street lines are.
void LineSheet(TVLRShared& aDoc) {
    SetSheet(aDoc, {kSheetW, kSheetH, double(kSheetW), double(kSheetH), 1, 1, 0, 0, 0});
    auto* text = dynamic_cast<TVLRText*>(aDoc.AddBaseText(3 * kJobMM, 3 * kJobMM));
    ASSERT_NE(text, nullptr);
    text->SetFontName(QStringLiteral("Arial"));
    text->SetFontHeight(2.6f);
    text->SetText(kLine);
}

double InkMM2(const QImage& aPage, double aDpi) {
    const QImage grey = aPage.convertToFormat(QImage::Format_Grayscale8);
    double ink = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ink += (255 - line[x]) / 255.0;
    }
    const double mmPerPx = 25.4 / aDpi;
    return ink * mmPerPx * mmPerPx;
}

class TextWeightTest : public ::testing::Test {
protected:
    TextWeightTest() {
        LineSheet(doc);
        auto printer = PdfPrinter(paper, 600);
        TVLRPrintOptions options;
        options.Printer = printer.get();
        auto job = TVLRPrintJob::Start(doc, options);
        EXPECT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
    }

    // The paper face's ink at aDpi.
    double PaperInk(double aDpi) const {
        const QImage page = PdfPage(paper, 1, int(std::lround(aDpi)));
        EXPECT_FALSE(page.isNull());
        return InkMM2(page, std::lround(aDpi));
    }

    QTemporaryDir dir;
    TVLRShared doc;
    const QString paper = dir.filePath(QStringLiteral("paper.pdf"));
};

// The stroke-and-fill text of the screen face keeps its share of the letters at every scale: a
// PNG export at 300 or 480 dpi (the largest scale) weighs what the paper does, not three times
// as much with its holes closed.
TEST_F(TextWeightTest, PictureExportsWeighAsThePaperDoes) {
    for (const double dpi : {96.0, 300.0, 480.0}) {
        SCOPED_TRACE(dpi);
        const QString path = dir.filePath(QStringLiteral("line.png"));
        TVLRExportOptions o;
        o.Kind = exPNG;
        o.FileName = path;
        o.Scale = float(dpi / 96.0);
        auto job = TVLRExportJob::Start(doc, o);
        ASSERT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
        const QImage picture(path);
        ASSERT_EQ(picture.width(), std::lround(kSheetW * dpi / 25.4));
        const double ratio = InkMM2(picture, dpi) / PaperInk(dpi);
        EXPECT_LE(ratio, 1.25);
        EXPECT_GE(ratio, 1.0 / 1.25);
    }
}

// On screen the text keeps its slight extra weight at 100 %, and zooming in makes it no
// heavier.
TEST_F(TextWeightTest, ScreenAtEveryZoomWeighsAsThePaperDoes) {
    auto* text = dynamic_cast<TVLRText*>(doc.GetItem(1));
    ASSERT_NE(text, nullptr);
    // Measured, as the editor has its items before it paints them.
    doc.CalcPending();
    for (const double zoom : {1.0, 3.62, 8.0}) {
        SCOPED_TRACE(zoom);
        const double dpi = 96 * zoom;
        TImageContext c(int(std::ceil(kSheetW * dpi / 25.4)), int(std::ceil(kSheetH * dpi / 25.4)),
                        96);
        c.draw.SetBDpix(96 / 25400.0);
        c.draw.SetBDpiy(96 / 25400.0);
        c.draw.SetState(dsLabel);
        c.canvas->Scale(float(zoom), float(zoom));
        text->Draw(c.draw);
        const double ratio = InkMM2(c.Grey(), dpi) / PaperInk(dpi);
        EXPECT_LE(ratio, 1.25);
        if (zoom == 1.0)
            EXPECT_GT(ratio, 1.03);
        else
            EXPECT_GE(ratio, 1.0 / 1.25);
    }
}

} // namespace
} // namespace kvt::test
