// A diagram drawn from its text sits on the paper of a PDF (merged or exported) and of a PNG
// export where its SVG export puts it: the layout's own margin around the drawing, nothing on
// the page's edge.

#include "draw/document/SvgExport.h"
#include "draw/tests/document/JobsFixture.h"

#include <algorithm>

namespace kvt::test {
namespace {

const QString kFlowchart = QStringLiteral("flowchart TD\n"
                                          "    A([Order received]) --> B{Customer known?}\n"
                                          "    B -- yes --> C[Load customer record]\n"
                                          "    B -- no --> D[Create customer]\n"
                                          "    D --> C\n"
                                          "    C --> E{Address complete?}\n"
                                          "    E -- no --> F[Ask the customer]\n"
                                          "    F --> E\n"
                                          "    E -- yes --> G[Print address label]\n"
                                          "    G --> H[Pack and ship]\n"
                                          "    H --> I([Done])\n");

// 10 pixels a millimetre.
constexpr int kDpi = 254;

// The ink's box in millimetres from the page's corner.
QRectF InkMM(const QImage& aGrey) {
    const QRect ink = InkBounds(aGrey.convertToFormat(QImage::Format_Grayscale8));
    return QRectF(ink.left() / 10.0, ink.top() / 10.0, ink.width() / 10.0, ink.height() / 10.0);
}

TEST(DiagramPageTest, PdfAndPngPutTheDrawingWhereTheSvgDoes) {
    QTemporaryDir dir;
    TVLRShared doc;
    ASSERT_TRUE(doc.LoadFromDiagramText(kFlowchart, dgAuto));
    const QImage svg = RenderSvg(
        DrawingToSvg(doc, TVLRSvgExportOptions{svCurrentUnit, 1.0f, false}).toUtf8(), kDpi / 25.4);
    ASSERT_FALSE(svg.isNull());
    const QRectF expected = InkMM(svg);
    const double paperW = svg.width() / 10.0, paperH = svg.height() / 10.0;
    // The layout's margin of 10 mm, less the line's half width, on every side but the left,
    // where a link that leads back runs in it.
    EXPECT_NEAR(expected.top(), 10, 0.5);
    EXPECT_NEAR(paperH - expected.bottom(), 10, 0.5);

    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    {
        auto printer = PdfPrinter(merged, 600);
        TVLRPrintOptions options;
        options.Printer = printer.get();
        ASSERT_EQ(Finish(*TVLRPrintJob::Start(doc, options)).Outcome, TVLRJobOutcome::Done);
    }
    const auto exported = [&](TKVTExport aKind, const QString& aName) {
        const QString path = dir.filePath(aName);
        TVLRExportOptions o;
        o.Kind = aKind;
        o.FileName = path;
        o.Page = 1;
        o.Scale = aKind == exPNG ? float(kDpi / 96.0) : 1.0f;
        EXPECT_EQ(Finish(*TVLRExportJob::Start(doc, o)).Outcome, TVLRJobOutcome::Done);
        return path;
    };
    const QString page = exported(exPDF, QStringLiteral("page.pdf"));
    const QString png = exported(exPNG, QStringLiteral("page.png"));
    struct TCase {
        const char* Name;
        QImage Picture;
    } cases[] = {{"merged PDF", PdfPage(merged, 1, kDpi)},
                 {"exported PDF", PdfPage(page, 1, kDpi)},
                 {"PNG", QImage(png)}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(c.Picture.isNull());
        EXPECT_NEAR(c.Picture.width() / 10.0, paperW, 0.5);
        EXPECT_NEAR(c.Picture.height() / 10.0, paperH, 0.5);
        const QRectF ink = InkMM(c.Picture);
        EXPECT_NEAR(ink.left(), expected.left(), 0.5);
        EXPECT_NEAR(ink.top(), expected.top(), 0.5);
        EXPECT_NEAR(ink.right(), expected.right(), 0.5);
        EXPECT_NEAR(ink.bottom(), expected.bottom(), 0.5);
    }
}

// The labels of the links: yes and no, each standing on its link.
std::vector<TVLRText*> LinkLabels(TVLRShared& aDoc) {
    std::vector<TVLRText*> labels;
    for (int32_t i = 1; i <= aDoc.GetItemsCount(); ++i)
        if (auto* text = dynamic_cast<TVLRText*>(aDoc.GetItem(i)))
            if (text->GetText() == QLatin1String("yes") || text->GetText() == QLatin1String("no"))
                labels.push_back(text);
    return labels;
}

// The box of a label's words, in pixels of a page at aPxPerMM.
QRect WordsBox(const TVLRText& aLabel, double aPxPerMM) {
    const TKVTRect& b = aLabel.BoundsRect();
    const double inset = aLabel.GetPaddingX();
    return QRectF(QPointF(b.Left / 1000.0 + inset, b.Top / 1000.0) * aPxPerMM,
                  QPointF(b.Right / 1000.0 - inset, b.Bottom / 1000.0) * aPxPerMM)
        .toAlignedRect();
}

// Whether a box looks the same in two pictures, so that nothing but the label is drawn there.
::testing::AssertionResult SameIn(const QImage& aWhole, const QImage& aAlone, const QRect& aBox) {
    const QImage a = aWhole.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = aAlone.convertToFormat(QImage::Format_Grayscale8);
    int differing = 0;
    for (int y = aBox.top(); y <= aBox.bottom(); ++y)
        for (int x = aBox.left(); x <= aBox.right(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48) ++differing;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels of the words differ";
}

// A link's label is readable: its line does not cross the words, on screen and on paper.
TEST(DiagramPageTest, LinkLinesLeaveTheirLabelsWordsClear) {
    TVLRShared doc;
    ASSERT_TRUE(doc.LoadFromDiagramText(kFlowchart, dgAuto));
    doc.CalcPending();
    const std::vector<TVLRText*> labels = LinkLabels(doc);
    ASSERT_EQ(labels.size(), 4u);
    const auto isLabel = [&](TVLRBaseItem* aItem) {
        return std::find(labels.begin(), labels.end(), aItem) != labels.end();
    };
    const TVLRMeasure& m = *doc.Measure();
    const double paperW = m.GetSize(mtPaperWidth, false) / 1000.0;
    const double paperH = m.GetSize(mtPaperHeight, false) / 1000.0;

    // On screen at 250 %.
    const double zoom = 2.5, pxPerMM = 96 / 25.4 * zoom;
    const auto screen = [&](bool aLabelsOnly) {
        TImageContext c(int(std::ceil(paperW * pxPerMM)), int(std::ceil(paperH * pxPerMM)), 96);
        c.draw.SetBDpix(96 / 25400.0);
        c.draw.SetBDpiy(96 / 25400.0);
        c.draw.SetState(dsLabel);
        c.canvas->Scale(float(zoom), float(zoom));
        for (int32_t i = 1; i <= doc.GetItemsCount(); ++i)
            if (!aLabelsOnly || isLabel(doc.GetItem(i))) doc.GetItem(i)->Draw(c.draw);
        return c.Grey();
    };
    const QImage whole = screen(false), alone = screen(true);
    for (const TVLRText* label : labels) {
        SCOPED_TRACE(label->GetText().toStdString() + " on screen");
        EXPECT_TRUE(SameIn(whole, alone, WordsBox(*label, pxPerMM)));
    }

    // On paper, the merge.
    QTemporaryDir dir;
    const auto paper = [&](const QString& aName) {
        const QString path = dir.filePath(aName);
        auto printer = PdfPrinter(path, 600);
        TVLRPrintOptions options;
        options.Printer = printer.get();
        EXPECT_EQ(Finish(*TVLRPrintJob::Start(doc, options)).Outcome, TVLRJobOutcome::Done);
        return PdfPage(path, 1, kDpi);
    };
    const QImage printed = paper(QStringLiteral("whole.pdf"));
    for (int32_t i = 1; i <= doc.GetItemsCount(); ++i)
        if (!isLabel(doc.GetItem(i))) doc.GetItem(i)->SetOptions({lopVisible});
    const QImage printedAlone = paper(QStringLiteral("labels.pdf"));
    for (const TVLRText* label : labels) {
        SCOPED_TRACE(label->GetText().toStdString() + " on paper");
        EXPECT_TRUE(SameIn(printed, printedAlone, WordsBox(*label, 10.0)));
    }
}

} // namespace
} // namespace kvt::test
