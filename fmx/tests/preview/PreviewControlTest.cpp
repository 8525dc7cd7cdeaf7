// The Quick preview control: nothing shown without a document, the paper fitted by page and
// by width (room for the bars, centred), scrolling without rendering again, the two view types
// without a layout of their own, the cells of the run's first and later pages, the printable
// items only, the document watched, and the merged page against the same page printed to PDF.

#include "core/document/items/Layer.h"
#include "draw/document/Jobs.h"
#include "draw/preview/PreviewLayout.h"
#include "draw/tests/common/DrawTesting.h"
#include "fmx/preview/PreviewFMX.h"
#include "fmx/tests/common/PreviewFixtureFMX.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace kvt::test {
namespace {

constexpr float kA4W = 210.0f * 96.0f / 25.4f;
constexpr float kA4H = 297.0f * 96.0f / 25.4f;

int32_t Round(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// A window of aWidth x aHeight whose preview fills it, over a red ground.
struct TPreviewWindow : TQmlWindow {
    TPreviewWindow(int aWidth, int aHeight)
        : TQmlWindow(aWidth, aHeight,
                     QStringLiteral("Rectangle { anchors.fill: parent; color: \"#ff0000\" }\n"
                                    "VelloraPreview { id: item; anchors.fill: parent }")) {}
    TVLRPreviewFMX& P() const { return *Item<TVLRPreviewFMX>(); }
};

bool Dark(QRgb c) {
    return qGray(c) < 128;
}

// The box of dark pixels of aImage inside aRect; null when none.
QRect InkBox(const QImage& aImage, const QRect& aRect) {
    QRect box;
    const QRect r = aRect & aImage.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Dark(aImage.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(PreviewControlTest, NoDocumentPaintsNothingNotEvenTheBackColour) {
    TPreviewWindow w(300, 200);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.P().Vellora(), nullptr);
    const QImage shot = SaveWindowPicture(*w.Window, QStringLiteral("preview-empty"));
    EXPECT_EQ(shot.pixelColor(150, 100), QColor(0xff, 0, 0));

    // A document that goes first leaves the control as it was without one.
    auto doc = std::make_unique<TVelloraFMX>();
    MakeSheet(*doc, {}, 12);
    doc->CheckPrintData();
    w.P().SetVellora(doc.get());
    EXPECT_EQ(w.Window->grabWindow().pixelColor(3, 100), QColor(0x80, 0x80, 0x80));
    doc.reset();
    EXPECT_EQ(w.P().Vellora(), nullptr);
    EXPECT_EQ(w.Window->grabWindow().pixelColor(3, 100), QColor(0xff, 0, 0));
}

TEST(PreviewControlTest, FitsThePaperByViewType) {
    struct Case {
        const char* Name;
        int Width;
        int Height;
        TKVTViewType View;
    };
    const Case cases[] = {
        {"wide: the height limits", 800, 600, vtFitPage},
        {"tall: the width limits", 400, 1200, vtFitPage},
        {"width, taller page", 800, 600, vtFitWidth},
        {"width, page lower than the control", 800, 1400, vtFitWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPreviewWindow w(c.Width, c.Height);
        ASSERT_TRUE(w.ok);
        TVelloraFMX doc;
        MakeSheet(doc, {}, 12);
        doc.CheckPrintData();
        TVLRPreviewFMX& p = w.P();
        p.SetViewType(c.View);
        p.SetVellora(&doc);
        ASSERT_EQ(p.Dpix(), 96);
        const int bar = p.ScrollBarSize();
        ASSERT_GT(bar, 0) << "the bars are the Quick Controls ones";
        const int aw = c.Width - 20 - bar;
        const int ah = c.Height - 20 - bar;
        const TPreviewLayout& l = p.Layout();
        const float q = static_cast<float>(aw) / kA4W;
        const int chw = Round(static_cast<double>(q) * kA4H);
        if (c.View == vtFitPage) {
            const bool byHeight = chw > ah;
            EXPECT_EQ(l.ch, byHeight ? ah : chw);
            EXPECT_EQ(l.cw, byHeight
                                ? Round(static_cast<double>(static_cast<float>(ah) / kA4H) * kA4W)
                                : aw);
            EXPECT_EQ(l.MarginLeft, (c.Width - l.cw) / 2);
            EXPECT_EQ(l.MarginTop, (c.Height - l.ch) / 2);
            EXPECT_EQ(l.ContentHeight, c.Height);
            EXPECT_FALSE(p.VertBar()->isVisible());
            EXPECT_EQ(p.DMX(), l.MarginLeft);
        } else {
            EXPECT_EQ(l.cw, aw);
            EXPECT_EQ(l.ch, chw);
            EXPECT_EQ(l.ContentHeight, chw + 20);
            const bool scrolls = l.ContentHeight > c.Height;
            EXPECT_EQ(p.VertBar()->isVisible(), scrolls);
            EXPECT_EQ(l.MarginTop, scrolls ? 10 : (c.Height - chw) / 2);
            // The bar lies over the control: the page keeps centred beside it.
            EXPECT_EQ(p.DMX(), l.MarginLeft - (scrolls ? bar / 2 : 0));
        }
        EXPECT_FALSE(p.HorzBar()->isVisible());
        EXPECT_FLOAT_EQ(l.ZScale, static_cast<float>(l.cw) / kA4W);
        EXPECT_FLOAT_EQ(p.FX(), 96.0f * l.ZScale / 25.4f);
    }
}

TEST(PreviewControlTest, ScrollingMovesThePageByTheRoundedBarValueWithoutRendering) {
    TPreviewWindow w(800, 600);
    ASSERT_TRUE(w.ok);
    TVelloraFMX doc;
    MakeSheet(doc, {}, 12);
    doc.CheckPrintData();
    TVLRPreviewFMX& p = w.P();
    p.SetVellora(&doc);
    p.SetViewType(vtFitWidth);
    QQuickItem* bar = p.VertBar();
    ASSERT_TRUE(bar->isVisible());
    const int renders = p.Renders();
    const int top = p.DMY();
    const int content = p.ContentHeight();
    // The bar's value times the content, rounded half to even.
    bar->setProperty("position", 100.5 / content);
    EXPECT_EQ(p.VertScrollPos(), 100);
    EXPECT_EQ(p.DMY(), top - 100);
    bar->setProperty("position", 1.0);
    EXPECT_EQ(p.VertScrollPos(), content - 600); // never beyond the content
    EXPECT_EQ(p.Renders(), renders);

    // The paper is painted where the offsets say.
    p.SetVertScrollPos(0);
    const QImage shot = SaveWindowPicture(*w.Window, QStringLiteral("preview-fit-width"));
    const QPoint corner(p.DMX() + 2, p.DMY() + 2);
    EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(p.DMX() - 3, 300), QColor(0x80, 0x80, 0x80));
}

TEST(PreviewControlTest, TwoPageAndZoomTypesKeepTheGeometry) {
    TPreviewWindow w(800, 600);
    ASSERT_TRUE(w.ok);
    TVelloraFMX doc;
    MakeSheet(doc, {}, 12);
    doc.CheckPrintData();
    TVLRPreviewFMX& p = w.P();
    p.SetVellora(&doc);
    p.SetViewType(vtFitWidth);
    const TPreviewLayout width = p.Layout();
    for (TKVTViewType v : {vtTwoPages, vtZoomPage}) {
        p.SetViewType(v);
        EXPECT_EQ(p.Layout(), width) << int(v);
    }
    // Without a page yet they show the whole page.
    TPreviewWindow fresh(800, 600);
    fresh.P().SetViewType(vtZoomPage);
    fresh.P().SetVellora(&doc);
    EXPECT_EQ(fresh.P().Layout().ch, 600 - 20 - fresh.P().ScrollBarSize());
}

// The block's corner of each label of the rendered page, in the page's pixels.
QList<QPoint> Blocks(const TVLRPreviewFMX& p) {
    QList<QPoint> corners;
    const QImage page = p.Page().convertToFormat(QImage::Format_RGB32);
    const float z = p.Layout().ZScale * 96.0f / 25.4f; // page pixels per millimetre
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRect cell(Round((10 + c * 65) * z), Round((10 + r * 58) * z), Round(60 * z),
                             Round(50 * z));
            const QRect ink = InkBox(page, cell);
            if (!ink.isNull()) corners << ink.topLeft() - cell.topLeft();
        }
    return corners;
}

TEST(PreviewControlTest, PaintsTheCellsOfTheRunFromItsFirstRowAndColumn) {
    TPreviewWindow w(600, 800);
    ASSERT_TRUE(w.ok);
    TVelloraFMX doc;
    MakeSheet(doc, {}, 12);
    struct Case {
        int FirstRow;
        int FirstCol;
        int Labels;
        int Page;
        int Blocks; // labels painted on the page
    };
    const Case cases[] = {
        {1, 1, 12, 1, 12}, // a full page
        {2, 3, 30, 1, 7},  // page 1 starts at row 2, column 3
        {2, 3, 30, 2, 12}, // later pages at row 1, column 1
        {2, 3, 24, 3, 5},  // the run's count ends the painting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FirstRow << "," << c.FirstCol << " page " << c.Page);
        doc.PrintInfo()->SetNumLabs(c.Labels);
        doc.PrintInfo()->SetFirstRow(c.FirstRow);
        doc.PrintInfo()->SetFirstCol(c.FirstCol);
        doc.CheckPrintData();
        doc.GoToPage(c.Page, true, false);
        w.P().SetVellora(&doc);
        w.P().redraw();
        EXPECT_EQ(Blocks(w.P()).size(), c.Blocks);
        w.P().SetVellora(nullptr);
    }
}

TEST(PreviewControlTest, OnlyPrintableItemsOnPrintableLayersArePainted) {
    TPreviewWindow w(600, 800);
    ASSERT_TRUE(w.ok);
    TVelloraFMX doc;
    MakeSheet(doc, {}, 12);
    doc.CheckPrintData();
    TVLRBaseItem* block = doc.GetItem(1);
    ASSERT_NE(block, nullptr);
    w.P().SetVellora(&doc);
    EXPECT_EQ(Blocks(w.P()).size(), 12);

    block->SetOptions(TKVLayerOpts(block->Options()).Exclude(lopPrint));
    w.P().redraw();
    EXPECT_EQ(Blocks(w.P()).size(), 0);
    block->SetOptions(TKVLayerOpts(block->Options()).Include(lopPrint));
    w.P().redraw();
    EXPECT_EQ(Blocks(w.P()).size(), 12);
    TVLRLayer* layer = block->Layer();
    ASSERT_NE(layer, nullptr);
    layer->SetOptions(TKVLayerOpts(layer->Options()).Exclude(lopPrint));
    w.P().redraw();
    EXPECT_EQ(Blocks(w.P()).size(), 0);
}

TEST(PreviewControlTest, WatchesTheDocumentItShowsOnly) {
    TPreviewWindow w(400, 300);
    ASSERT_TRUE(w.ok);
    TVelloraFMX doc;
    MakeSheet(doc, {}, 12);
    doc.CheckPrintData();
    TVLRPreviewFMX& p = w.P();
    p.SetVellora(&doc);
    int renders = p.Renders();
    doc.ChangeValue(chPaint);
    EXPECT_EQ(p.Renders(), ++renders);
    doc.ChangeValue(chSelect);
    EXPECT_EQ(p.Renders(), renders);
    // A measure notice lays the page out again: a landscape sheet is wider than high.
    doc.Measure()->SetBasePaperWidth(297 * kMM);
    doc.Measure()->SetBasePaperHeight(210 * kMM);
    doc.ChangeValue(chMeasure);
    EXPECT_GT(p.Layout().cw, p.Layout().ch);

    TVelloraFMX other;
    MakeSheet(other, {}, 4);
    // The document's own QML parts watch it too.
    const int32_t watching = doc.ObserverCount();
    const int32_t othersWatching = other.ObserverCount();
    p.SetVellora(&other);
    EXPECT_EQ(doc.ObserverCount(), watching - 1);
    EXPECT_EQ(other.ObserverCount(), othersWatching + 1);
    renders = p.Renders();
    doc.ChangeValue(chPaint);
    EXPECT_EQ(p.Renders(), renders);
    other.ChangeValue(chDraw);
    EXPECT_EQ(p.Renders(), renders + 1);
}

// Page 2 of a 3 x 8 sheet merged from 60 customers, as the preview shows it and as it prints.
TEST(PreviewControlTest, TheMergedPageLooksAsItPrints) {
    TPreviewWindow w(800, 1100);
    ASSERT_TRUE(w.ok);
    TVelloraFMX doc;
    TMergedSheet sheet(doc, 60);
    doc.CheckPrintData();
    ASSERT_EQ(doc.PrintInfo()->PagesToPrint(), 3);
    doc.GoToPage(2, true, false);
    TVLRPreviewFMX& p = w.P();
    p.SetVellora(&doc);
    p.redraw();
    SaveWindowPicture(*w.Window, QStringLiteral("preview-merged-fit-page"));
    const QImage shown = p.Page().convertToFormat(QImage::Format_RGB32);

    // The whole run to PDF; its second page scaled to the preview's page.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("run.pdf")));
    auto job = TVLRPrintJob::Start(doc, {&printer, false});
    ASSERT_TRUE(job->Wait(120000));
    ASSERT_EQ(job->Result().Outcome, TVLRJobOutcome::Done) << job->Result().Error.toStdString();
    const QImage printed = PdfPage(dir.filePath(QStringLiteral("run.pdf")), 2, 150);
    ASSERT_FALSE(printed.isNull());
    const QImage paper =
        printed.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);

    const float z = p.Layout().ZScale * 96.0f / 25.4f;
    int compared = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r + 1 << " column " << c + 1);
            const QRect cell(Round((7.2 + c * 66.0) * z), Round((12.9 + r * 33.9) * z),
                             Round(63.5 * z), Round(33.9 * z));
            const QRect a = InkBox(shown, cell);
            const QRect b = InkBox(paper, cell);
            ASSERT_FALSE(a.isNull());
            ASSERT_FALSE(b.isNull());
            EXPECT_NEAR(a.left(), b.left(), 2);
            EXPECT_NEAR(a.top(), b.top(), 2);
            EXPECT_NEAR(a.right(), b.right(), 2);
            EXPECT_NEAR(a.bottom(), b.bottom(), 2);
            ++compared;
        }
    EXPECT_EQ(compared, 24);

    // The print prepared the run again: back on page 2 for the page width.
    doc.GoToPage(2, true, false);
    p.SetViewType(vtFitWidth);
    SaveWindowPicture(*w.Window, QStringLiteral("preview-merged-fit-width"));
}

} // namespace
} // namespace kvt::test
