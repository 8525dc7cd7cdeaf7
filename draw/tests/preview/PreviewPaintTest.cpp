// The print preview's page painter on recorded faces: which cells a page draws, which items
// print, and the records a merged page shows.

#include "draw/preview/PreviewPaint.h"

#include "core/document/items/Layer.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/document/Shared.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"
#include "draw/preview/PreviewLayout.h"
#include "draw/tests/common/DrawTesting.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

constexpr int64_t kMM = 1000;

// A4 with 4 rows of 3 labels of 60 x 50 mm, 10 mm margins, gaps of 5 mm across, 8 mm down.
void MakeSheet(TVLRShared& aDoc) {
    TVLRMeasure& m = *aDoc.Measure();
    m.SetBasePaperWidth(210 * kMM);
    m.SetBasePaperHeight(297 * kMM);
    m.SetBaseWidth(60 * kMM);
    m.SetBaseHeight(50 * kMM);
    m.SetRows(4);
    m.SetColumns(3);
    m.SetBaseMarginLeft(10 * kMM);
    m.SetBaseMarginTop(10 * kMM);
    m.SetBaseGapRows(5 * kMM);    // the gap between columns
    m.SetBaseGapColumns(8 * kMM); // between rows
}

TVLRText* AddText(TVLRShared& aDoc, const QString& aText) {
    auto* t = dynamic_cast<TVLRText*>(aDoc.AddBaseText(2 * kMM, 2 * kMM));
    t->SetText(aText);
    return t;
}

// The recorded texts, and where each starts on the page (canvas pixels).
struct TTextOp {
    QString Text;
    QPointF At;
};

std::vector<TTextOp> PaintedTexts(TVLRShared& aDoc, float aZScale = 0.5f) {
    TRecordingContext rc(96);
    PaintPreviewPage(aDoc, rc.draw, rc.canvas, &rc.text, rc.paint, {aZScale, 96, 96});
    EXPECT_TRUE(rc.draw.aWarnings.empty());
    std::vector<TTextOp> texts;
    for (const TVLROp* op : Named(rc.log, QStringLiteral("DrawText")))
        texts.push_back({op->Text, op->Matrix.map(QPointF(op->Args.at(0), op->Args.at(1)))});
    return texts;
}

TEST(PreviewPaintTest, TheRunsStartCellAndLabelCountChooseTheCells) {
    TVLRShared doc;
    MakeSheet(doc);
    AddText(doc, QStringLiteral("L"));
    doc.CalcPending();
    TVLRBasePrintInfo& info = *doc.PrintInfo();
    info.SetFirstRow(2);
    info.SetFirstCol(3);
    info.SetNumLabs(5);
    doc.CheckPrintData();
    ASSERT_EQ(info.LabelsToPrint(), 5);

    const std::vector<TTextOp> texts = PaintedTexts(doc);
    // Row 2 column 3, row 3 whole, row 4 column 1: then the five labels are done.
    const std::pair<int, int> cells[] = {{2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}};
    ASSERT_EQ(texts.size(), std::size(cells));
    const double px = 96.0 / 25.4 * 0.5; // screen pixels per millimetre at zoom 0.5
    for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(k);
        const QPointF d = texts[k].At - texts[0].At;
        EXPECT_NEAR(d.x(), (cells[k].second - 3) * 65 * px, 0.05);
        EXPECT_NEAR(d.y(), (cells[k].first - 2) * 58 * px, 0.05);
    }
}

TEST(PreviewPaintTest, OnlyItemsPrintableOnThemselvesAndTheirLayerAppear) {
    TVLRShared doc;
    MakeSheet(doc);
    AddText(doc, QStringLiteral("printed"));
    TVLRText* own = AddText(doc, QStringLiteral("not on itself"));
    own->SetOptions(own->Options() - lopPrint);
    TVLRLayer* hidden = doc.AddLayer();
    hidden->SetOptions(hidden->Options() - lopPrint);
    AddText(doc, QStringLiteral("not on its layer"))->SetLayer(hidden);
    doc.CalcPending();
    doc.PrintInfo()->SetNumLabs(1);
    doc.CheckPrintData();

    const std::vector<TTextOp> texts = PaintedTexts(doc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("printed"));
}

// A real SQLite merge: each cell of page 2 shows its own record.
TEST(PreviewPaintTest, MergedCellsShowTheirRecords) {
    std::vector<TOrderRow> orders;
    for (int i = 1; i <= 30; ++i)
        orders.push_back(
            {i, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), 1.0, true, 1, QByteArray()});
    TMergeDb db(orders, {});
    TSqlDataSet master(db.Db(), QStringLiteral("SELECT id, customer FROM orders ORDER BY id"),
                       QStringLiteral("Orders"));
    master.Open();
    TVLRShared doc;
    MakeSheet(doc);
    AddText(doc, QStringLiteral("x"))->SetData(ftField, QStringLiteral("customer"), QString());
    doc.CalcPending();
    doc.Data()->Datasets()->Add()->SetDataset(&master);
    doc.Data()->SetDataSel(master.Name());
    doc.Data()->SetLinkData(true);
    doc.CheckPrintData();
    ASSERT_EQ(doc.PrintInfo()->PagesToPrint(), 3);

    for (const int page : {2, 3}) {
        SCOPED_TRACE(page);
        doc.GoToPage(page, true, false);
        QStringList got;
        for (const TTextOp& t : PaintedTexts(doc))
            got << t.Text;
        QStringList want;
        for (int i = (page - 1) * 12 + 1; i <= std::min(30, page * 12); ++i)
            want << orders[size_t(i - 1)].Customer;
        EXPECT_EQ(got, want);
    }
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// A label is a piece of paper on the screen too: a block wider than its label is cut at the
// label's edge, as the print and export cut it, so the gap between two labels and the margin
// after the last one stay paper. A run of one label is not cut.
TEST(PreviewPaintTest, AnItemWiderThanItsLabelIsCutAtTheLabelsEdge) {
    for (const int32_t labels : {2, 1}) {
        SCOPED_TRACE(labels);
        TVLRShared doc;
        MakeSheet(doc);
        // 95 mm wide from 5 mm into the 60 mm label: past its edge and the next label's start.
        auto* block = dynamic_cast<TVLRRectangle*>(
            doc.AddBaseRectangle(5 * kMM, 5 * kMM, 95 * kMM, 15 * kMM));
        ASSERT_NE(block, nullptr);
        block->SetFilled(true);
        block->SetBackColor(0xFF000000u);
        block->SetColor(0xFF000000u);
        doc.CalcPending();
        doc.PrintInfo()->SetNumLabs(labels);
        PreparePreviewRun(doc);
        TPreviewLayoutInput in = PreviewLayoutInputOf(doc, 2000, 3000, 0, vtFitPage, 96, 96);
        const std::optional<TPreviewLayout> layout = PreviewLayout(in);
        ASSERT_TRUE(layout.has_value());
        QImage page;
        RenderPreviewPage(doc, *layout, {96, 96, 1.0, false}, page);
        ASSERT_FALSE(page.isNull());
        // Millimetres of the paper to pixels of the page.
        const double px = layout->ZScale * 96.0 / 25.4;
        const auto dark = [&](double aX, double aY) {
            return qGray(page.pixel(int(aX * px), int(aY * px))) < 128;
        };
        EXPECT_TRUE(dark(50, 20));  // inside label 1
        EXPECT_TRUE(dark(100, 20)); // inside label 2: its own block
        // The gap between labels 1 and 2 (70 to 75 mm): the block of label 1 crosses it only
        // uncut; the gap between labels 2 and 3 (135 to 140 mm) stays paper either way.
        EXPECT_EQ(dark(72.5, 20), labels == 1);
        EXPECT_FALSE(dark(137.5, 20));
    }
}

} // namespace
} // namespace kvt::test
