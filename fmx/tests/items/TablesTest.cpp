// Tables printed from a Quick document: the grid kinds at a grid width of 0, where the footer
// goes in a fixed and a growing table, the design layout after a print, cell styles and line
// breaks on paper, and a growing table's room down to the label's bottom.

#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "draw/items/Table.h"
#include "fmx/tests/items/FmxItemsFixture.h"

namespace kvt::test {
namespace {

class FmxTablesTest : public FmxItemsTest {
protected:
    // aRows detail rows "row 1" .. under one order.
    void Rows(int aRows, const QString& aPrefix = QStringLiteral("row ")) {
        QString json = QStringLiteral("{\"orders\":[{\"id\":1,\"lines\":[");
        for (int r = 0; r < aRows; ++r)
            json += QStringLiteral("%1{\"n\":\"%2%3\",\"q\":\"%4\"}")
                        .arg(r ? "," : "")
                        .arg(aPrefix)
                        .arg(r + 1)
                        .arg(r * 10);
        json += QStringLiteral("]}]}");
        TVLRData& data = *doc->Data();
        data.SetFormatSettings(DefaultFormatSettings());
        data.SetJson(json);
        data.SetDataSel(QStringLiteral("orders"));
        data.SetLinkData(true);
        data.Reset();
    }
    // Two columns of equal width at (10, 10) mm, 40 mm wide and aHeight high: header 8 mm,
    // rows 5 mm, footer 6 mm (a count), no title.
    TVLRTable* Table(double aHeight, bool aFixed) {
        auto* t =
            As<TVLRTable>(doc->AddBaseTable(10 * kMM, 10 * kMM, 40 * kMM, int64_t(aHeight * kMM)));
        while (t->ColumnCount() < 2)
            t->AddColumn(QStringLiteral("H%1").arg(t->ColumnCount() + 1), QString());
        while (t->ColumnCount() > 2)
            t->Remove(t->ColumnCount());
        for (int32_t i = 1; i <= 2; ++i) {
            TVLRColumn* c = t->GetColumn(i);
            c->ColumnHead()->SetHeight(8);
            c->ColumnHead()->SetFontHeight(3);
            c->ColumnRow()->SetHeight(5);
            c->ColumnRow()->SetFontHeight(2);
            c->ColumnFoot()->SetHeight(6);
            c->ColumnFoot()->SetFontHeight(3);
            c->ColumnFoot()->SetFooter(foCount);
            c->AssignPercent(50);
            c->SetField(i == 1 ? QStringLiteral("n") : QStringLiteral("q"));
        }
        t->Title()->SetVisible(false);
        t->SetFixedSize(aFixed);
        t->SetPenWidth(0);
        t->SetFilled(false);
        t->SetDetail(QStringLiteral("lines"));
        t->SetUpdate(-1);
        t->CalcValues(1);
        return t;
    }
    static const TVLROp* Text(const TVLROpLog& aLog, const QString& aText) {
        for (const TVLROp* op : OpsNamed(aLog, QStringLiteral("TextOut")))
            if (op->Text == aText) return op;
        return nullptr;
    }
};

// Grid kinds at grid width 0: lines one pixel wide at the printer's x resolution; gtHorz only
// horizontal lines, gtVert only vertical ones (from the item's top, there being no title),
// gtNone none.
TEST_F(FmxTablesTest, GridKindsAtWidthZero) {
    Rows(3);
    const struct {
        TVLRGrid Grid;
        bool Horizontal, Vertical;
    } cases[] = {
        {gtBoth, true, true}, {gtHorz, true, false}, {gtVert, false, true}, {gtNone, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Grid));
        TVLRTable* t = Table(60, true);
        t->SetGridType(c.Grid);
        t->SetGridWidth(0);
        t->SetUpdate(-1);
        t->CalcValues(1);
        const TVLROpLog& log = Printed(*t, 600);
        int horizontal = 0, vertical = 0;
        for (const TVLROp* op : OpsNamed(log, QStringLiteral("DrawLine"))) {
            EXPECT_TRUE(OpMatches(*op, QStringLiteral("DrawLine width=1")))
                << op->Line().toStdString();
            if (std::abs(op->Args[1] - op->Args[3]) < 1e-3) ++horizontal;
            if (std::abs(op->Args[0] - op->Args[2]) < 1e-3) {
                ++vertical;
                EXPECT_NEAR(std::min(op->Args[1], op->Args[3]), Px(10, 600), 1.0);
            }
        }
        EXPECT_EQ(horizontal > 0, c.Horizontal);
        EXPECT_EQ(vertical > 0, c.Vertical);
        ASSERT_NE(Text(log, QStringLiteral("row 3")), nullptr);
    }
}

// The footer: at the box's bottom in a fixed-size table, right under the last printed row in a
// growing one; either way the design rows and positions are back after the print.
TEST_F(FmxTablesTest, FooterPlaceAndTheDesignLayoutAfterPrinting) {
    for (bool fixed : {true, false}) {
        SCOPED_TRACE(fixed);
        doc = std::make_unique<TVelloraFMX>();
        doc->Measure()->SetHeight(100.0f); // room for a growing table
        Rows(3);
        TVLRTable* t = Table(60, fixed);
        std::vector<int32_t> design;
        for (int32_t i = 0; i < t->LineCount(); ++i)
            design.push_back(t->GetLinePos(i));
        const QString designRow = t->GetColumn(1)->GetLineTxt(1).aTxt;
        const TVLROpLog& log = Printed(*t, 600);
        const TVLROp* last = Text(log, QStringLiteral("row 3"));
        const TVLROp* count = Text(log, QStringLiteral("3"));
        ASSERT_TRUE(last && count) << log.Lines().join("\n").toStdString();
        // Header 8 mm and three rows of 5 mm: the footer band starts 23 mm down, or 60 - 6.
        const double footTop = Px(10 + (fixed ? 54 : 23), 600);
        EXPECT_GE(count->Args[1], footTop - 1);
        EXPECT_LT(count->Args[1], footTop + Px(6, 600));
        EXPECT_EQ(t->DrawState(), dsLabel);
        std::vector<int32_t> after;
        for (int32_t i = 0; i < t->LineCount(); ++i)
            after.push_back(t->GetLinePos(i));
        EXPECT_EQ(after, design);
        EXPECT_EQ(t->GetColumn(1)->GetLineTxt(1).aTxt, designRow);
    }
}

// On paper a cell prints underlined, never struck out, and without the line breaks of its
// value.
TEST_F(FmxTablesTest, CellStylesAndLineBreaksOnPaper) {
    Rows(2, QStringLiteral("two\\r\\nlines "));
    TVLRTable* t = Table(60, true);
    TVLRTableCell* row = t->GetColumn(1)->ColumnRow();
    row->SetUnderline(true);
    row->SetStrikeout(true);
    t->SetUpdate(-1);
    t->CalcValues(1);
    const TVLROpLog& log = Printed(*t, 600);
    int rows = 0;
    for (const TVLROp* op : OpsNamed(log, QStringLiteral("TextOut"))) {
        EXPECT_FALSE(op->Text.contains(u'\r') || op->Text.contains(u'\n'))
            << op->Text.toStdString();
        if (!op->Text.startsWith(QLatin1String("two"))) continue;
        ++rows;
        EXPECT_TRUE(OpMatches(*op, QStringLiteral("TextOut underline=1 strikeout=0")))
            << op->Line().toStdString();
    }
    EXPECT_GE(rows, 2);
}

// A growing table has room down to the label's bottom, not only its box: 12 rows of 5 mm
// under an 8 mm header need 68 mm, more than the 30 mm box, less than the 100 mm label.
TEST_F(FmxTablesTest, GrowingTableRunsToTheLabelsBottom) {
    doc->Measure()->SetHeight(100.0f);
    Rows(12);
    const TVLROpLog& grown = Printed(*Table(30, false), 600);
    EXPECT_NE(Text(grown, QStringLiteral("row 12")), nullptr)
        << grown.Lines().join("\n").toStdString();
    EXPECT_TRUE(OpsNamed(grown, QStringLiteral("TextOut")).size() > 12u);

    TFmxPaper paper(*doc, 600);
    TVLRTable* fixed = Table(30, true);
    fixed->Print(paper.draw);
    // 30 - 8 - 6 = 16 mm: three rows; the rest is reported.
    EXPECT_NE(Text(paper.log, QStringLiteral("row 3")), nullptr);
    EXPECT_EQ(Text(paper.log, QStringLiteral("row 4")), nullptr);
    ASSERT_EQ(paper.draw.aWarnings.size(), 1u);
    EXPECT_TRUE(paper.draw.aWarnings[0].Message.startsWith(QStringLiteral("9 of 12")))
        << paper.draw.aWarnings[0].Message.toStdString();
}

// What a layout rewrites: a hidden header cell leaves its column's record 0 as it was, a
// footer without an operation its record 2, and an update index naming column 2 only that
// column's records.
TEST_F(FmxTablesTest, LayoutKeepsTheRecordsItDoesNotLayOut) {
    const auto mark = [](TVLRColumn* c, int32_t aRecord) {
        TKVTRowCol line;
        line.aHeight = 12345;
        line.aTxt = QStringLiteral("kept");
        c->SetData(aRecord, line);
    };
    const auto kept = [](TVLRColumn* c, int32_t aRecord) {
        return c->GetLineTxt(aRecord).aHeight == 12345;
    };
    TVLRTable* t = Table(60, true);
    TVLRColumn* first = t->GetColumn(1);
    TVLRColumn* second = t->GetColumn(2);
    second->ColumnHead()->SetVisible(false);
    first->ColumnFoot()->SetFooter(foNone);
    mark(first, 0);
    mark(second, 0);
    mark(first, 2);
    mark(second, 2);
    t->SetUpdate(-1);
    t->CalcValues(1);
    EXPECT_FALSE(kept(first, 0));
    EXPECT_TRUE(kept(second, 0)) << "hidden header";
    EXPECT_TRUE(kept(first, 2)) << "footer without operation";
    EXPECT_FALSE(kept(second, 2));
    EXPECT_EQ(t->HeaderHeight(), 8000) << "the visible header keeps the band";

    mark(first, 2);
    mark(second, 2);
    second->ColumnFoot()->SetFooter(foCount);
    t->SetUpdate(2);
    t->CalcValues(1);
    EXPECT_TRUE(kept(first, 2));
    EXPECT_FALSE(kept(second, 2));
}

// A wrapping cell of five lines makes its row five line heights and both paddings high, and
// the next row starts below it; a cell that does not wrap keeps the row height and prints only
// the lines that fit into it.
TEST_F(FmxTablesTest, WrappingCellSetsItsRowHeight) {
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        doc = std::make_unique<TVelloraFMX>();
        doc->Measure()->SetHeight(100.0f);
        Rows(2, QStringLiteral("l1\\nl2\\nl3\\nl4\\nl5 "));
        TVLRTable* t = Table(80, true);
        t->GetColumn(1)->ColumnRow()->SetWrapText(wrap);
        t->SetUpdate(-1);
        t->CalcValues(1);
        const double pY = t->GetPaddingY();
        const TVLROpLog& log = Printed(*t, 600);
        std::vector<const TVLROp*> lines; // column 1's
        for (const TVLROp* op : OpsNamed(log, QStringLiteral("TextOut")))
            if (op->Args[0] < Px(30, 600) && op->Text.startsWith(u'l')) lines.push_back(op);
        const double pitch = Px(2, 600);
        if (wrap) {
            ASSERT_GE(lines.size(), 10u) << log.Lines().join("\n").toStdString();
            // Row 2's first line stands five lines and both paddings below row 1's.
            EXPECT_NEAR(lines[5]->Args[1] - lines[0]->Args[1], 5 * pitch + Px(2 * pY, 600), 2.0);
        } else {
            const size_t fit = size_t(std::floor((5 - 2 * pY) / 2 + 1e-6));
            ASSERT_GE(lines.size(), 2 * fit) << log.Lines().join("\n").toStdString();
            EXPECT_EQ(lines.size(), 2 * fit);
            EXPECT_NEAR(lines[fit]->Args[1] - lines[0]->Args[1], Px(5, 600), 2.0);
        }
    }
}

} // namespace
} // namespace kvt::test
