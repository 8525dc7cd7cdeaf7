// The parts of a table: cell, column and title defaults, the setters' clamps and notices, the
// column's lines and metrics, and the balancing of one column's width against the others.

#include "core/document/base/DocumentErrors.h"
#include "core/tests/items/TableFixture.h"

#include <cmath>

namespace kvt::test {
namespace {

TEST_F(TableTest, NewPartsHoldTheirDefaults) {
    TTable* t = NewTable(50000, {"a"});
    TVLRColumn* c = t->GetColumn(1);
    const TVLRTableCell* cells[] = {c->ColumnHead(), c->ColumnRow(), c->ColumnFoot()};
    for (const TVLRTableCell* cell : cells) {
        EXPECT_FLOAT_EQ(cell->Height(), 8.0f);
        EXPECT_FLOAT_EQ(cell->FontHeight(), 6.0f);
        EXPECT_EQ(cell->VertAlign(), vaCenter);
        EXPECT_EQ(cell->HorzAlign(), haLeft);
        EXPECT_TRUE(cell->WrapText());
        EXPECT_EQ(cell->FontName(), QStringLiteral("Arial"));
        EXPECT_EQ(cell->FontColor(), 0xFF000000u);
        EXPECT_EQ(cell->BackColor(), 0xFFFFFFFFu);
        EXPECT_FALSE(cell->FillBackground());
        EXPECT_FLOAT_EQ(cell->Interline(), 1.0f);
    }
    EXPECT_TRUE(c->ColumnHead()->Visible());
    EXPECT_EQ(c->ColumnHead()->BasePenWidth(), 100);
    EXPECT_EQ(c->ColumnFoot()->Footer(), foNone);
    EXPECT_EQ(c->LinesCount(), 12);
    EXPECT_FALSE(c->FixedWidth());

    const TVLRBaseTitle& title = *t->Title();
    EXPECT_FALSE(title.Visible());
    EXPECT_EQ(title.BaseHeight(), 5000);
    EXPECT_FLOAT_EQ(title.FontHeight(), 4.0f);
    EXPECT_EQ(title.VertAlign(), vaTop);
    EXPECT_EQ(title.HorzAlign(), haLeft);
    EXPECT_EQ(title.FontName(), QStringLiteral("Arial"));

    TTable* empty = NewTable(50000);
    EXPECT_EQ(empty->ColumnCount(), 0);
    EXPECT_EQ(empty->GridType(), gtBoth);
    EXPECT_FLOAT_EQ(empty->GridWidth(), 0.1f);
    EXPECT_EQ(empty->GridColor(), 0xFF000000u);
    EXPECT_TRUE(empty->FixedSize());
    EXPECT_TRUE(empty->BottomFoot());
    EXPECT_TRUE(empty->Detail().isEmpty());
    EXPECT_EQ(empty->UpdateIndex(), -1);
    EXPECT_EQ(empty->PosDraw(), std::vector<int32_t>(50, 0));
    EXPECT_EQ(empty->PosPrint(), std::vector<int32_t>(50, 0));
    EXPECT_EQ(empty->DrawState(), dsLabel);
}

TEST_F(TableTest, InterlineIsClampedToItsRange) {
    TTable* t = NewTable(50000, {"a"});
    TVLRTableCell* cell = t->GetColumn(1)->ColumnRow();
    TVLRBaseTitle* title = t->Title();
    const struct {
        float Set;
        float Stored;
    } cases[] = {{5.0f, 3.0f}, {0.1f, 0.2f}, {1.5f, 1.5f},
                 {3.0f, 3.0f}, {0.2f, 0.2f}, {-1.0f, 0.2f}};
    for (const auto& c : cases) {
        cell->SetInterline(c.Set);
        title->SetInterline(c.Set);
        EXPECT_FLOAT_EQ(cell->Interline(), c.Stored) << c.Set;
        EXPECT_FLOAT_EQ(title->Interline(), c.Stored) << c.Set;
    }
}

TEST_F(TableTest, ClearAlphaColoursBecomeOpaque) {
    TTable* t = NewTable(50000, {"a"});
    TVLRColumn* c = t->GetColumn(1);
    c->ColumnHead()->SetFontColor(0x00112233u);
    c->ColumnRow()->SetFontColor(0x80112233u);
    t->Title()->SetFontColor(0x00445566u);
    t->SetGridColor(0x00778899u);
    EXPECT_EQ(c->ColumnHead()->FontColor(), 0xFF112233u);
    EXPECT_EQ(c->ColumnRow()->FontColor(), 0x80112233u) << "a colour with alpha keeps it";
    EXPECT_EQ(t->Title()->FontColor(), 0xFF445566u);
    EXPECT_EQ(t->GridColor(), 0xFF778899u);
}

TEST_F(TableTest, BaseHeightTakesTheFontWhenAsked) {
    TTable* t = NewTable(50000, {"a"});
    TVLRColumn* c = t->GetColumn(1);
    c->ColumnRow()->SetHeight(5.0f);
    c->ColumnFoot()->SetFontHeight(9.0f);
    c->ColumnHead()->SetHeight(7.0f);
    const struct {
        int32_t Kind;
        bool WithFont;
        int32_t Expected;
    } cases[] = {{kCellRow, true, 6000},   {kCellRow, false, 5000}, {kCellFoot, true, 9000},
                 {kCellFoot, false, 8000}, {kCellHead, true, 7000}, {7, false, 7000},
                 {0, true, 7000}};
    for (const auto& k : cases)
        EXPECT_EQ(c->BaseHeight(k.Kind, k.WithFont), k.Expected) << k.Kind << " " << k.WithFont;
}

TEST_F(TableTest, IdxListIsThePositionOrMinusOne) {
    TTable* t = NewTable(50000, {"a", "b", "c"});
    EXPECT_EQ(t->GetColumn(3)->IdxList(), 3);
    TVLRColumn loose(t);
    EXPECT_EQ(loose.IdxList(), -1) << "a column its table does not hold";
    EXPECT_EQ(t->GetColumn(0), nullptr);
    EXPECT_EQ(t->GetColumn(4), nullptr);
    EXPECT_THROW(t->GetColumn(-1), EListError);
}

// Counts the document's repaints of the selection's properties.
class TRepaintCounter : public IVLREditingEngine {
public:
    explicit TRepaintCounter(int& aCount) : fCount(aCount) {}
    void FillSelPoints(TVLRBaseLabel&) override {}
    void CheckIntersetions(TVLRBaseLabel&) override {}
    void TerminarThread(TVLRBaseLabel&) override {}
    void CalcDimValues(TVLRBaseLabel&) override {}
    void UpdateEditing(TVLRBaseLabel&, bool aRefresh) override {
        EXPECT_FALSE(aRefresh);
        ++fCount;
    }

private:
    int& fCount;
};

// A cell setter lays out only its column again and does nothing for an equal value; a colour
// setter repaints; a footer statistic lays out the whole table.
TEST_F(TableTest, CellSettersAskForTheRightWork) {
    TTable* t = NewTable(50000, {"a", "b"});
    doc->SetUpdate(true); // outside a batch: recalculations run at once
    int calcs = 0;
    t->OnCalcValues = [&](int16_t) { ++calcs; };
    int repaints = 0;
    doc->SetEditingEngine(std::make_unique<TRepaintCounter>(repaints));
    TVLRColumn* second = t->GetColumn(2);

    second->ColumnRow()->SetBold(true);
    EXPECT_EQ(t->UpdateIndex(), 2);
    EXPECT_EQ(calcs, 1);
    second->ColumnRow()->SetBold(true);
    second->ColumnRow()->SetHeight(8.0f);
    second->ColumnRow()->SetInterline(1.0f);
    EXPECT_EQ(calcs, 1) << "equal values change nothing";

    EXPECT_EQ(repaints, 0);
    second->ColumnHead()->SetBackColor(0xFF00FF00u);
    second->ColumnHead()->SetBackColor(0xFF00FF00u);
    second->ColumnFoot()->SetBorderColor(0xFF0000FFu);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(calcs, 1) << "a colour only repaints";

    second->ColumnFoot()->SetFooter(foSum);
    EXPECT_EQ(t->UpdateIndex(), -1);
    EXPECT_EQ(calcs, 2);
}

TEST_F(TableTest, TitleHeightIsInTheDisplayUnit) {
    TTable* t = NewTable(50000);
    doc->SetUnits(unCM);
    EXPECT_FLOAT_EQ(t->Title()->Height(), 0.5f);
    t->Title()->SetHeight(1.2f);
    EXPECT_EQ(t->Title()->BaseHeight(), 12000);
    t->Title()->SetFontHeight(3.5f);
    EXPECT_EQ(t->Title()->BaseFontHeight(), 3500) << "the font height stays in millimetres";
}

TEST_F(TableTest, ColumnLinesGrowAndForgetWhatWasPrinted) {
    TTable* t = NewTable(50000, {"a"});
    TVLRColumn* c = t->GetColumn(1);
    TKVTRowCol printed;
    printed.aPrint = true;
    printed.aTxt = QStringLiteral("x");
    for (int32_t i = 0; i < 12; ++i)
        c->SetData(i, printed);
    c->AdjustLines(8);
    EXPECT_EQ(c->LinesCount(), 12) << "never fewer than 12 lines";
    EXPECT_TRUE(c->GetLineTxt(2).aPrint);
    EXPECT_FALSE(c->GetLineTxt(3).aPrint);
    c->AdjustLines(30);
    EXPECT_EQ(c->LinesCount(), 30);
    EXPECT_EQ(c->GetLineTxt(11).aTxt, QStringLiteral("x"));
    c->ResetPrint();
    EXPECT_FALSE(c->GetLineTxt(1).aPrint);

    EXPECT_TRUE(c->GetLineTxt(99).aTxt.isEmpty());
    EXPECT_TRUE(c->GetLineTxt(-1).aTxt.isEmpty());
    c->AssignTxtLine(QStringLiteral("far"), 40);
    EXPECT_EQ(c->GetLineTxt(40).aTxt, QStringLiteral("far"));
    EXPECT_THROW(c->AssignTxtLine(QStringLiteral("x"), -1), EListError);
}

TEST_F(TableTest, FontMetricsPerCellKind) {
    TTable* t = NewTable(50000, {"a"});
    TVLRColumn* c = t->GetColumn(1);
    c->FontSettings(kCellHead, 10, 11, 12, 1.5);
    c->FontSettings(kCellRow, 20, 21, 22, 2.5);
    c->FontSettings(kCellFoot, 30, 31, 32, 3.5);
    c->FontSettings(9, 90, 91, 92, 9.5);
    EXPECT_EQ(c->AscFont(kCellRow), 20);
    EXPECT_EQ(c->DescFont(kCellFoot), 31);
    EXPECT_EQ(c->UndFont(kCellHead), 12);
    EXPECT_DOUBLE_EQ(c->RatFont(kCellFoot), 3.5);
    EXPECT_EQ(c->AscFont(9), 10) << "another kind reads the header's";
    EXPECT_EQ(c->DescFont(9), 0);
}

// SetPercent on one column: the others without a fixed width share what it gives up or takes.
TEST_F(TableTest, SetPercentBalancesTheFreeColumns) {
    const struct {
        const char* Name;
        std::vector<float> Start;
        std::vector<bool> Fixed;
        int32_t Column;
        float Value;
        std::vector<float> Expected;
    } cases[] = {
        {"three free", {33.33f, 33.33f, 33.33f}, {false, false, false}, 2, 30, {35, 30, 35}},
        {"fixed half", {50, 25, 25}, {true, false, false}, 2, 10, {50, 10, 40}},
        {"more than there is", {50, 25, 25}, {true, false, false}, 2, 90, {50, 25, 25}},
        {"single column", {100}, {false}, 1, 40, {100}},
    };
    for (const auto& c : cases) {
        TItemsTestLabel local;
        auto* t = static_cast<TTable*>(local.AddBaseTable(0, 0, 100000, 50000));
        for (size_t i = 0; i < c.Start.size(); ++i) {
            TVLRColumn* col = t->AppendColumn();
            col->AssignPercent(c.Start[i]);
            col->SetFixedWidth(c.Fixed[i]);
        }
        t->SetUpdate(3);
        t->GetColumn(c.Column)->SetPercent(c.Value);
        for (size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_NEAR(t->GetColumn(static_cast<int32_t>(i) + 1)->Percent(), c.Expected[i], 1e-4)
                << c.Name << " column " << i + 1;
        EXPECT_EQ(t->UpdateIndex(), -1) << c.Name;
    }
}

TEST_F(TableTest, SetPercentWhileReadingStoresTheValue) {
    TTable* t = NewTable(50000, {"a", "b"});
    doc->AddState(lsReading);
    t->GetColumn(1)->SetPercent(70);
    doc->RemoveState(lsReading);
    EXPECT_EQ(Percents(*t), (std::vector<float>{70, 50}));
}

} // namespace
} // namespace kvt::test
