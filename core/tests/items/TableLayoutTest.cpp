// The editor layout of a table: band heights, rows that fit, the band border positions, the
// placeholder captions and the column list operations.

#include "core/document/base/DocumentErrors.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/tests/items/TableFixture.h"

namespace kvt::test {
namespace {

TEST_F(TableTest, BandLayoutOfTheFrame) {
    const struct {
        const char* Name;
        int64_t Frame;
        bool Header;
        TKVTFooter Footer;
        bool Title;
        int32_t Rows;
        std::vector<int32_t> Positions;
    } cases[] = {
        {"header", 50000, true, foNone, false, 5, {8000, 16000, 24000, 32000, 40000, 48000, 50000}},
        {"header and sum",
         50000,
         true,
         foSum,
         false,
         4,
         {8000, 16000, 24000, 32000, 40000, 42000, 50000}},
        {"title, header and sum",
         50000,
         true,
         foSum,
         true,
         3,
         {5000, 13000, 21000, 29000, 37000, 42000, 50000}},
        {"rows only", 20000, false, foNone, false, 2, {8000, 16000, 20000}},
        {"title and rows", 30000, false, foNone, true, 3, {5000, 13000, 21000, 29000, 30000}},
        // Lower than its bands: no rows, and the bands keep their borders.
        {"too low", 10000, true, foSum, true, 0, {5000, 13000, 2000, 10000}},
        {"too low, rows only", 5000, false, foNone, false, 0, {5000}},
    };
    for (const auto& c : cases) {
        TTable* t = NewTable(c.Frame, {"a"});
        TVLRColumn* col = t->GetColumn(1);
        col->ColumnHead()->SetVisible(c.Header);
        col->ColumnFoot()->SetFooter(c.Footer);
        t->Title()->SetVisible(c.Title);
        t->FillTable(true, false);
        EXPECT_EQ(t->MaxRows(false), c.Rows) << c.Name;
        EXPECT_EQ(t->PosCount(), static_cast<int32_t>(c.Positions.size())) << c.Name;
        EXPECT_EQ(Positions(*t, t->PosCount()), c.Positions) << c.Name;
        EXPECT_EQ(t->LineCount(), t->PosCount()) << c.Name;
        EXPECT_EQ(t->GetLinePos(t->PosCount()), 0) << c.Name << ": nothing written beyond";
    }
}

TEST_F(TableTest, BandHeightsComeFromTheTallestCell) {
    TTable* t = NewTable(50000, {"a", "b"});
    t->GetColumn(1)->ColumnHead()->SetVisible(false);
    t->GetColumn(2)->ColumnHead()->SetHeight(9.0f);
    t->GetColumn(2)->ColumnRow()->SetFontHeight(10.0f);
    t->GetColumn(1)->ColumnFoot()->SetFooter(foCount);
    t->GetColumn(1)->ColumnFoot()->SetHeight(4.0f);
    t->GetColumn(1)->ColumnFoot()->SetFontHeight(3.0f);
    t->MeasureHeights();
    EXPECT_EQ(t->HeaderHeight(), 9000);
    EXPECT_EQ(t->RowHeight(), 10000);
    EXPECT_EQ(t->FooterHeight(), 4000);
    t->GetColumn(2)->ColumnHead()->SetVisible(false);
    t->GetColumn(1)->ColumnFoot()->SetFooter(foNone);
    t->MeasureHeights();
    EXPECT_EQ(t->HeaderHeight(), 0) << "no column shows its header";
    EXPECT_EQ(t->FooterHeight(), 0);
}

// More rows than the usual 50 positions: the tables grow instead of being written past.
TEST_F(TableTest, TallFrameGetsEveryPosition) {
    TTable* t = NewTable(500000, {"a"});
    t->GetColumn(1)->ColumnFoot()->SetFooter(foMax);
    t->Title()->SetVisible(true);
    t->FillTable(true, false);
    const int32_t rows = (500000 - 5000 - 8000 - 8000) / 8000;
    EXPECT_EQ(t->MaxRows(false), rows);
    EXPECT_EQ(t->PosCount(), rows + 4);
    ASSERT_GE(t->PosDraw().size(), static_cast<size_t>(t->PosCount()));
    EXPECT_EQ(t->GetLinePos(rows + 1), 13000 + rows * 8000);
    EXPECT_EQ(t->GetLinePos(rows + 2), 492000);
    EXPECT_EQ(t->GetLinePos(rows + 3), 500000);
}

TEST_F(TableTest, MaxRowsInPrintWithoutFixedSizeRunsToTheLabelEdge) {
    doc->Measure()->SetBaseHeight(100000);
    TTable* t = static_cast<TTable*>(doc->AddBaseTable(0, 20000, 100000, 30000));
    t->AddColumn(QStringLiteral("a"), {});
    t->MeasureHeights();
    EXPECT_EQ(t->MaxRows(true), 2) << "FixedSize: the frame below the header";
    t->SetFixedSize(false);
    EXPECT_EQ(t->MaxRows(false), 2);
    EXPECT_EQ(t->MaxRows(true), (100000 - 20000 - 8000) / 8000);

    TTable* empty = NewTable(50000);
    empty->MeasureHeights();
    EXPECT_EQ(empty->MaxRows(false), 0) << "no row height";
}

TEST_F(TableTest, PlaceholderCaptions) {
    TTable* t = NewTable(50000);
    for (int i = 0; i < 100; ++i)
        t->AppendColumn();
    t->GetColumn(1)->ColumnFoot()->SetFooter(foSum);
    t->FillTable(true, false);
    const struct {
        int32_t Column;
        const char* Caption;
    } captions[] = {{1, "Col-01"}, {9, "Col-09"}, {12, "Col-12"}, {100, "Col-100"}};
    for (const auto& c : captions)
        EXPECT_EQ(t->GetColumn(c.Column)->GetLineTxt(1).aTxt, QString::fromLatin1(c.Caption));
    EXPECT_EQ(t->GetColumn(1)->GetLineTxt(2).aTxt, QStringLiteral("Sum"));
    EXPECT_TRUE(t->GetColumn(2)->GetLineTxt(2).aTxt.isEmpty()) << "no statistic, no caption";
}

TEST_F(TableTest, FooterCaptionsFromTheCatalogue) {
    const struct {
        TKVTFooter Footer;
        const char* Text;
    } cases[] = {{foCount, "Count"},
                 {foMin, "Minimum"},
                 {foMax, "Maximum"},
                 {foSum, "Sum"},
                 {foMean, "Mean"},
                 {foMedian, "Median"},
                 {foVariance, "Variance"},
                 {foStdDev, "Standard deviation"},
                 {foNone, ""}};
    TTable* t = NewTable(50000);
    for (const auto& c : cases)
        t->AppendColumn()->ColumnFoot()->SetFooter(c.Footer);
    t->FillTable(true, false);
    for (int32_t i = 1; i <= t->ColumnCount(); ++i)
        EXPECT_EQ(t->GetColumn(i)->GetLineTxt(2).aTxt, QString::fromLatin1(cases[i - 1].Text));
}

TEST_F(TableTest, AdjustColWidthSharesWhatFixedColumnsLeave) {
    const struct {
        const char* Name;
        std::vector<float> Start;
        std::vector<bool> Fixed;
        std::vector<float> Expected;
    } cases[] = {
        {"one fixed", {50, 0, 0}, {true, false, false}, {50, 25, 25}},
        {"all fixed", {30, 40}, {true, true}, {50, 50}},
        {"all free", {0, 0, 0}, {false, false, false}, {100 / 3.0f, 100 / 3.0f, 100 / 3.0f}},
    };
    for (const auto& c : cases) {
        TTable* t = NewTable(50000);
        for (size_t i = 0; i < c.Start.size(); ++i) {
            TVLRColumn* col = t->AppendColumn();
            col->AssignPercent(c.Start[i]);
            col->SetFixedWidth(c.Fixed[i]);
        }
        t->AdjustColWidth();
        EXPECT_EQ(Percents(*t), c.Expected) << c.Name;
    }
}

TEST_F(TableTest, AddColumnTakesTheFirstColumnsFormats) {
    TTable* t = NewTable(50000, {"a"});
    TVLRColumn* first = t->GetColumn(1);
    first->ColumnHead()->SetBold(true);
    first->ColumnHead()->SetVisible(false);
    first->ColumnRow()->SetFontName(QStringLiteral("Courier"));
    first->ColumnFoot()->SetFooter(foSum);
    TVLRColumn* second = t->AddColumn(QStringLiteral("Price"), QStringLiteral("price"));
    EXPECT_TRUE(second->ColumnHead()->Bold());
    EXPECT_FALSE(second->ColumnHead()->Visible());
    EXPECT_EQ(second->ColumnRow()->FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(second->ColumnFoot()->Footer(), foNone) << "the footer keeps its defaults";
    EXPECT_EQ(second->ColumnHead()->Text(), QStringLiteral("Price"));
    EXPECT_EQ(second->ColumnRow()->Text(), QStringLiteral("Price"));
    EXPECT_EQ(second->Field(), QStringLiteral("price"));
    EXPECT_EQ(Percents(*t), (std::vector<float>{50, 50}));
}

TEST_F(TableTest, RemoveAndExchangeColumns) {
    TTable* t = NewTable(50000, {"a", "b", "c"});
    t->Remove(2);
    ASSERT_EQ(t->ColumnCount(), 2);
    EXPECT_EQ(t->GetColumn(1)->Field(), QStringLiteral("a"));
    EXPECT_EQ(t->GetColumn(2)->Field(), QStringLiteral("c"));
    EXPECT_EQ(Percents(*t), (std::vector<float>{50, 50}));
    EXPECT_THROW(t->Remove(0), EListError);
    EXPECT_THROW(t->Remove(3), EListError);

    t->SetUpdate(1);
    t->Exchange(0, 1);
    EXPECT_EQ(t->GetColumn(1)->Field(), QStringLiteral("c"));
    EXPECT_EQ(t->GetColumn(2)->Field(), QStringLiteral("a"));
    EXPECT_EQ(t->GetColumn(1)->GetLineTxt(1).aTxt, QStringLiteral("Col-01"));
    EXPECT_EQ(t->GetColumn(2)->GetLineTxt(1).aTxt, QStringLiteral("Col-02"));
    EXPECT_EQ(t->UpdateIndex(), -1);
    EXPECT_THROW(t->Exchange(0, 2), EListError);
}

TEST_F(TableTest, PositionsOutsideTheTable) {
    TTable* t = NewTable(50000, {"a"});
    t->FillTable(true, false);
    EXPECT_EQ(t->GetLinePos(-1), 0);
    EXPECT_EQ(t->GetLinePos(1000), 0);
    t->SetLinePos(1000, 5);
    t->SetLinePos(-3, 5);
    EXPECT_EQ(t->PosDraw().size(), 50u) << "ignored, not grown";
}

TEST_F(TableTest, RemoveFromPosShortensTheEditorLayout) {
    TTable* t = NewTable(50000, {"a"});
    t->FillTable(true, false);
    t->RemoveFromPos(4);
    EXPECT_EQ(t->PosDraw(), (std::vector<int32_t>{8000, 16000, 24000}));

    TTable* footed = NewTable(50000, {"a"});
    footed->GetColumn(1)->ColumnFoot()->SetFooter(foSum);
    footed->FillTable(true, false);
    footed->RemoveFromPos(4);
    EXPECT_EQ(footed->PosDraw(), (std::vector<int32_t>{8000, 16000, 0}))
        << "the last entry of the 50 moves up to n - 2";
    footed->RemoveFromPos(1);
    EXPECT_EQ(footed->PosDraw().size(), 3u) << "with a footer, n of 1 changes nothing";
    EXPECT_EQ(footed->GetLinePos(10), 0);
}

TEST_F(TableTest, PaddingAndGridSetters) {
    TTable* t = NewTable(50000);
    t->SetPaddingX(-2.0f);
    t->SetPaddingY(1.5f);
    EXPECT_EQ(t->GetBasePadX(), 0);
    EXPECT_EQ(t->GetBasePadY(), 1500);
    t->SetGridWidth(0.35f);
    EXPECT_EQ(t->BaseGridWidth(), 350);
    t->SetGridType(gtHorz);
    EXPECT_EQ(t->GridType(), gtHorz);
    t->SetHorzAlign(haRight);
    EXPECT_EQ(t->Title()->HorzAlign(), haRight);
}

TEST_F(TableTest, InspectorRows) {
    TTable* t = NewTable(50000, {"a"});
    TKVTInpectorBaseTypes base{iyID, iyFont, iyPadding, iyWidthHeight, iyAlignHorzVert, iyMemo};
    TKVTInpectorTypes kind{iyTable, iyLine};
    t->CheckProp(base, kind);
    EXPECT_TRUE(base.Contains(iyPadding));
    EXPECT_FALSE(base.Contains(iyFont));
    EXPECT_FALSE(base.Contains(iyMemo));
    EXPECT_TRUE(kind.Contains(iyTable));
    EXPECT_FALSE(kind.Contains(iyLine));
    TJson rows = TJson::array();
    t->JsonInspector(base, kind, rows);
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 2, iyTable));
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 1, iyPadding));
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 1, iyAlignHorzVert));
    const size_t count = rows.size();
    t->JsonInspector(base, kind, rows);
    EXPECT_EQ(rows.size(), count) << "no row twice";
}

TEST_F(TableTest, WritesNoSvg) {
    TTable* t = NewTable(50000, {"a"});
    QStringList defs, body;
    t->WriteSVG(defs, body, svCurrentUnit, 1.0f, true);
    EXPECT_TRUE(defs.isEmpty());
    EXPECT_TRUE(body.isEmpty());
}

// A damaged record may hold a frame kilometres high: the row positions stay bounded by what a
// frame can show instead of asking for gigabytes, and the rows that fit are still laid out.
TEST_F(TableTest, AHugeFrameKeepsItsRowPositionsBounded) {
    for (const int64_t height : {int64_t{INT32_MAX}, int64_t{1} << 40, INT64_MAX / 2}) {
        TTable* t = NewTable(height, {"a"});
        t->FillTable(true, false);
        EXPECT_GT(t->MaxRows(false), 1000) << height;
        EXPECT_LE(t->PosDraw().size(), size_t{1} << 20) << height;
        EXPECT_GE(t->PosDraw().size(), static_cast<size_t>(t->PosCount())) << height;
    }
}

} // namespace
} // namespace kvt::test
