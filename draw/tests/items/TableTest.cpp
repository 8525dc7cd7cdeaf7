// The table: its design and data layouts (band lines, rows that fit), the grid and frame on
// screen and paper, and the text of its cells.

#include "core/document/settings/Measure.h"
#include "draw/tests/items/ItemsFixture.h"

#include <cmath>

namespace kvt::test {
namespace {

// A table whose data rows are filled in directly, as the data source would.
class TTableProbe : public TVLRTable {
public:
    using TVLRTable::TVLRTable;
    void LoadRows(int32_t aRows) {
        fPrintCount = aRows;
        for (int32_t c = 1; c <= ColumnCount(); ++c) {
            GetColumn(c)->AdjustLines(aRows + 3);
            for (int32_t r = 1; r <= aRows; ++r)
                GetColumn(c)->AssignTxtLine(QStringLiteral("r%1c%2").arg(r).arg(c), r + 2);
        }
        SetDrawState(dsPrint);
        FillTable(true, true);
        fUpdate = -1;
        CalcValues(5);
    }
};

class TableTest : public ItemsTest {
protected:
    // 40 mm wide and high at (10, 10) mm: header 5 mm, rows 6 mm, footer 4 mm, columns of
    // the given shares.
    TTableProbe* Table(std::vector<float> aShares = {50, 50}) {
        auto* t = doc->NewItem<TTableProbe>(false);
        t->AssignPoints({{10 * kMM, 10 * kMM}, {50 * kMM, 50 * kMM}});
        for (size_t i = 0; i < aShares.size(); ++i) {
            TVLRColumn* c = t->AddColumn(QStringLiteral("H%1").arg(i + 1), QString());
            c->ColumnHead()->SetHeight(5);
            c->ColumnHead()->SetFontHeight(3);
            c->ColumnRow()->SetHeight(6);
            c->ColumnRow()->SetFontHeight(3);
            c->ColumnFoot()->SetHeight(4);
            c->ColumnFoot()->SetFontHeight(3);
            c->ColumnFoot()->SetFooter(foCount);
        }
        for (size_t i = 0; i < aShares.size(); ++i)
            t->GetColumn(int32_t(i + 1))->AssignPercent(aShares[i]);
        t->SetPenWidth(0);
        t->SetFilled(false);
        t->SetUpdate(-1);
        t->CalcValues(1);
        return t;
    }
    static std::vector<int32_t> Lines(const TVLRTable& t) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < t.LineCount(); ++i)
            out.push_back(t.GetLinePos(i));
        return out;
    }
};

TEST_F(TableTest, DesignLayoutFillsTheFrameWithRows) {
    TTableProbe* t = Table();
    EXPECT_EQ(t->HeaderHeight(), 5000);
    EXPECT_EQ(t->RowHeight(), 6000);
    EXPECT_EQ(t->FooterHeight(), 4000);
    EXPECT_EQ(t->PosCount(), 8);
    EXPECT_EQ(Lines(*t),
              (std::vector<int32_t>{5000, 11000, 17000, 23000, 29000, 35000, 36000, 40000}));
    TRecordingContext ctx(96);
    t->Draw(ctx.draw);
    QStringList texts;
    for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawText")))
        texts << op->Text;
    EXPECT_EQ(texts.count(QStringLiteral("Col-01")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Col-02")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("H1")), 1);
}

TEST_F(TableTest, DataRowsStopAtTheFirstThatDoesNotFit) {
    const struct {
        const char* Name;
        bool Title;
        int32_t Rows;
        std::vector<int32_t> Lines;
    } cases[] = {
        {"fixed size", false, 5, {5000, 11000, 17000, 23000, 29000, 35000, 36000, 40000}},
        {"with a title", true, 4, {5000, 10000, 16000, 22000, 28000, 34000, 36000, 40000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTableProbe* t = Table();
        t->Title()->SetVisible(c.Title);
        t->Title()->SetText(QStringLiteral("Stock"));
        t->CalcValues(1);
        t->LoadRows(8);
        EXPECT_EQ(t->PrintCount(), c.Rows);
        EXPECT_EQ(Lines(*t), c.Lines);
    }
    // Without a fixed size the rows run down to the label's bottom and the footer follows the
    // last of them.
    TTableProbe* t = Table();
    t->SetFixedSize(false);
    t->CalcValues(1);
    t->LoadRows(8);
    const int64_t room = doc->Measure()->GetSize(mtLabelHeight, true) - 10000 - 9000;
    const int32_t rows = int32_t(std::min<int64_t>(8, room / 6000));
    EXPECT_EQ(t->PrintCount(), rows);
    std::vector<int32_t> lines{5000};
    for (int32_t r = 1; r <= rows; ++r)
        lines.push_back(5000 + 6000 * r);
    lines.push_back(lines.back() + 4000);
    EXPECT_EQ(Lines(*t), lines);
}

TEST_F(TableTest, GridLinesSkipTheTitleAndTheBottomEdge) {
    TTableProbe* t = Table({25, 25, 50});
    t->Title()->SetVisible(true);
    t->SetGridType(gtBoth);
    t->SetGridWidth(0.5f);
    t->CalcValues(1);
    const double x0 = 10 * kPx, y0 = 10 * kPx, s = 0.5 * kPx;
    // Screen: the design layout (title, header, four rows of 40 - 5 - 5 - 4 = 26 mm, the
    // footer's top); paper: the data layout of no rows. Never the bottom edge at 40 mm.
    const struct {
        bool Paper;
        std::vector<double> Mm;
        double Inset;
    } cases[] = {{false, {5, 10, 16, 22, 28, 34, 36}, s / 2}, {true, {5, 10, 36}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Paper);
        TRecordingContext ctx(96);
        if (c.Paper)
            t->Print(ctx.draw);
        else
            t->Draw(ctx.draw);
        std::vector<double> verticals, horizontals;
        for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawLine"))) {
            if (op->Args[0] == op->Args[2]) {
                verticals.push_back(op->Args[0] - x0);
                EXPECT_NEAR(op->Args[1], y0 + 5 * kPx, 1e-3) << "below the title";
                EXPECT_NEAR(op->Args[3], y0 + 40 * kPx, 1e-3);
            } else {
                horizontals.push_back(op->Args[1] - y0);
                EXPECT_NEAR(op->Args[0], x0 + c.Inset, 1e-3);
                EXPECT_NEAR(op->Args[2], 50 * kPx - c.Inset, 1e-3);
            }
        }
        ASSERT_EQ(verticals.size(), 2u);
        EXPECT_NEAR(verticals[0], 10 * kPx, 1e-3);
        EXPECT_NEAR(verticals[1], 20 * kPx, 1e-3);
        ASSERT_EQ(horizontals.size(), c.Mm.size());
        for (size_t i = 0; i < c.Mm.size(); ++i)
            EXPECT_NEAR(horizontals[i], c.Mm[i] * kPx, 1e-3) << i;
    }
}

TEST_F(TableTest, NoGridLeavesTheStrokeWidth) {
    TTableProbe* t = Table();
    t->SetGridType(gtNone);
    TRecordingContext ctx(96);
    ctx.paint.SetStrokeWidth(7);
    t->Draw(ctx.draw);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawLine")).empty());
    EXPECT_EQ(ctx.paint.StrokeWidth(), 7);
}

TEST_F(TableTest, FrameInsetOnScreenOnly) {
    TTableProbe* t = Table();
    t->SetGridType(gtNone);
    t->SetPenWidth(1);
    TRecordingContext ctx(96);
    t->Draw(ctx.draw);
    t->Print(ctx.draw);
    const double s = kPx;
    const auto screen = Named(ctx.log, QStringLiteral("DrawRect"));
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_TRUE(OpMatches(
        *screen[0],
        QStringLiteral("DrawRect %1 %1 %2 %3").arg(10 * kPx + s / 2).arg(50 * kPx).arg(50 * kPx)));
    const auto paper = Named(ctx.log, QStringLiteral("DrawRectangle"));
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_TRUE(OpMatches(*paper[0],
                          QStringLiteral("DrawRectangle %1 %1 %2 %2").arg(10 * kPx).arg(50 * kPx)));
}

TEST_F(TableTest, BandsAndTheirCells) {
    TTableProbe* t = Table();
    TVLRColumn* first = t->GetColumn(1);
    TVLRColumn* second = t->GetColumn(2);
    second->ColumnHead()->SetVisible(false);
    first->ColumnHead()->SetText(QStringLiteral("Lot\r\nNo"));
    first->ColumnHead()->SetFillBackground(true);
    first->ColumnHead()->SetBackColor(0xFFFF0000u);
    second->ColumnHead()->SetFillBackground(true);
    second->ColumnHead()->SetBackColor(0xFF00FF00u);
    first->ColumnFoot()->SetFooter(foNone);
    first->ColumnFoot()->SetFillBackground(true);
    first->ColumnFoot()->SetBackColor(0xFF0000FFu);
    second->ColumnRow()->SetFillBackground(true);
    second->ColumnRow()->SetBackColor(0xFFFFFF00u);
    t->SetUpdate(-1);
    t->CalcValues(1);
    EXPECT_EQ(t->HeaderHeight(), 5000) << "one visible header keeps the band";
    TRecordingContext ctx(96);
    t->Draw(ctx.draw);
    QStringList fills, texts;
    for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawRect")))
        fills << op->Line().section(QLatin1Char(' '), 0, 4) + QLatin1Char(' ') +
                     op->State.section(QLatin1Char(' '), 0, 0);
    for (const TVLROp* op : Named(ctx.log, QStringLiteral("DrawText"))) {
        texts << op->Text;
        EXPECT_FALSE(op->Text.contains(QLatin1Char('\r')) || op->Text.contains(QLatin1Char('\n')));
    }
    // The hidden header is neither filled nor lettered; the row fill runs to the bottom over
    // the footer band; a footer without operation is filled only.
    EXPECT_EQ(fills.size(), 3);
    EXPECT_TRUE(fills[0].endsWith(QLatin1String("color=#FFFF0000")));
    EXPECT_TRUE(fills[1].endsWith(QLatin1String("color=#FFFFFF00")));
    EXPECT_TRUE(
        fills[1].contains(KVTOpNumber(50 * kPx) + QLatin1Char(' ') + KVTOpNumber(50 * kPx)));
    EXPECT_TRUE(fills[2].endsWith(QLatin1String("color=#FF0000FF")));
    EXPECT_FALSE(texts.contains(QStringLiteral("H2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Lot")));
}

TEST_F(TableTest, PrintingReturnsToTheDesignLayout) {
    TTableProbe* t = Table();
    const std::vector<int32_t> design = Lines(*t);
    TRecordingContext ctx(96);
    t->Print(ctx.draw);
    EXPECT_EQ(t->DrawState(), dsLabel);
    EXPECT_EQ(t->PosCount(), 8);
    EXPECT_EQ(Lines(*t), design);
    // And the underline of a cell shows on paper only.
    t->GetColumn(1)->ColumnHead()->SetUnderline(true);
    t->SetUpdate(-1);
    t->CalcValues(1);
    ctx.log.Clear();
    t->Draw(ctx.draw);
    t->Print(ctx.draw);
    bool underlined = false;
    for (const TVLROp* op : Named(ctx.log, QStringLiteral("TextOut")))
        underlined = underlined || op->State.contains(QLatin1String("underline=1"));
    EXPECT_TRUE(underlined);
}

TEST_F(TableTest, ALongDetailPrintsEveryRowThatFitsAndReportsTheRest) {
    QString json = QStringLiteral("{\"orders\":[{\"id\":1,\"lines\":[");
    for (int r = 0; r < 200; ++r)
        json += QStringLiteral("%1{\"n\":\"row %2\"}").arg(r ? "," : "").arg(r + 1);
    json += QStringLiteral("]}]}");
    TVLRData& d = *doc->Data();
    d.SetFormatSettings(DefaultFormatSettings());
    d.SetJson(json);
    d.SetDataSel(QStringLiteral("orders"));
    d.SetLinkData(true);
    d.Reset();
    // 40 - 5 - 4 = 31 mm hold 15 rows of 2 mm; 300 mm hold 145, past the 50 lines a short
    // table has.
    for (int64_t height : {40, 300}) {
        SCOPED_TRACE(height);
        TTableProbe* t = Table({100});
        t->AssignPoints({{10 * kMM, 10 * kMM}, {50 * kMM, (10 + height) * kMM}});
        t->GetColumn(1)->SetField(QStringLiteral("n"));
        t->GetColumn(1)->ColumnRow()->SetHeight(2);
        t->GetColumn(1)->ColumnRow()->SetFontHeight(1.5f);
        t->SetDetail(QStringLiteral("lines"));
        t->CalcValues(1);
        TRecordingContext ctx(300);
        t->Print(ctx.draw);
        QStringList rows;
        for (const TVLROp* op : Named(ctx.log, QStringLiteral("TextOut")))
            if (op->Text.startsWith(QLatin1String("row "))) rows << op->Text;
        const int fit = height == 40 ? 15 : 145;
        ASSERT_EQ(rows.size(), fit);
        EXPECT_EQ(rows.last(), QStringLiteral("row %1").arg(fit));
        ASSERT_EQ(ctx.draw.aWarnings.size(), 1u);
        EXPECT_EQ(ctx.draw.aWarnings[0].ItemID, t->ID());
        EXPECT_TRUE(ctx.draw.aWarnings[0].Message.startsWith(QString::number(200 - fit)))
            << ctx.draw.aWarnings[0].Message.toStdString();
    }
}

TEST_F(TableTest, AnUpdateIndexNamingNoColumnLaysOutAll) {
    TTableProbe* t = Table();
    t->GetColumn(2)->ColumnHead()->SetText(QStringLiteral("Renamed"));
    t->SetUpdate(0);
    t->CalcValues(1);
    EXPECT_EQ(t->GetColumn(2)->GetLineTxt(0).aTxt, "Renamed");
    // An index past the last column: every column is laid out again.
    t->GetColumn(1)->ColumnHead()->SetText(QStringLiteral("First"));
    t->GetColumn(2)->ColumnHead()->SetText(QStringLiteral("Second"));
    t->SetUpdate(7);
    t->CalcValues(1);
    EXPECT_EQ(t->GetColumn(1)->GetLineTxt(0).aTxt, "First");
    EXPECT_EQ(t->GetColumn(2)->GetLineTxt(0).aTxt, "Second");
}

TEST_F(TableTest, GridLinesArePaintedOnScreen) {
    TTableProbe* t = Table({25, 25, 50});
    t->SetGridType(gtBoth);
    t->SetGridWidth(0.5f);
    t->SetGridColor(0xFF0000FFu);
    t->CalcValues(1);
    TImageContext ctx(int(60 * kPx), int(60 * kPx), 96);
    t->Draw(ctx.draw);
    ctx.painter->end();
    // A vertical at 20 mm, a horizontal at 21 mm (under the header, 5 + 6 mm from the top).
    EXPECT_EQ(ctx.image.pixelColor(int(20 * kPx), int(30 * kPx)), QColor(0, 0, 255));
    EXPECT_EQ(ctx.image.pixelColor(int(40 * kPx), int(21 * kPx)), QColor(0, 0, 255));
    EXPECT_EQ(ctx.image.pixelColor(int(45 * kPx), int(30 * kPx)), QColor(Qt::white));
}

} // namespace
} // namespace kvt::test
