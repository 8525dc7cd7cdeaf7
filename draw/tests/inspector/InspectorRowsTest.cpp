// The inspector's rows without a window: counts, scroll steps, unit and gaps, cell lookup,
// linked values and the rows of a real selection.

#include "core/foundation/Units.h"
#include "core/tests/editing/PropFixture.h"
#include "draw/inspector/InspectorActions.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TInspectorRows TenRowsSixFit() {
    TInspectorRows rows;
    rows.fScrollBarsize = 17;
    rows.Rows() = PlainRows(10, 20);
    rows.Fill(true, 130);
    rows.UpdateScrollBars();
    return rows;
}

TEST(InspectorRowsTest, CountsFromRowZeroWithAStrictBottom) {
    TInspectorRows rows;
    rows.Rows() = PlainRows(6, 20);
    rows.fTopIndex = 3;
    rows.Fill(false, 120);
    EXPECT_EQ(rows.fNumRows, 6);
    EXPECT_EQ(rows.fVisibleRows, 5); // the sixth ends at 120, not above it
    EXPECT_EQ(rows.fContentHeight, 120);
    EXPECT_EQ(rows.fTopIndex, 3);
    rows.Fill(true, 121);
    EXPECT_EQ(rows.fVisibleRows, 6);
    EXPECT_EQ(rows.fTopIndex, 0);
    EXPECT_EQ(rows.fLastTopIndex, -1);
    rows.Clear();
    rows.Fill(false, 121);
    EXPECT_EQ(rows.fNumRows, 0);
    EXPECT_EQ(rows.fVisibleRows, 0);
    EXPECT_EQ(rows.fContentHeight, 0);
}

TEST(InspectorRowsTest, ScrollStepsFollowTheTable) {
    TInspectorRows rows = TenRowsSixFit();
    ASSERT_EQ(rows.fVisibleRows, 6);
    ASSERT_TRUE(rows.GetVertScrollBarVisible());
    struct Step {
        TInspectorScroll code;
        int thumb;
        bool goesOn;
        int top;
    };
    const Step steps[] = {
        {SB_LINEUP, 0, false, 0},    {SB_PAGEDOWN, 0, true, 4}, {SB_LINEDOWN, 0, true, 5},
        {SB_LINEDOWN, 0, false, 5},  {SB_PAGEUP, 0, true, 0},   {SB_THUMBTRACK, 3, true, 3},
        {SB_ENDSCROLL, 0, false, 3}, {SB_LINEUP, 0, true, 2},   {SB_THUMBPOSITION, 0, true, 0},
        {SB_PAGEDOWN, 0, true, 4},   {SB_PAGEDOWN, 0, true, 4},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(rows.Scroll(s.code, s.thumb), s.goesOn) << int(s.code);
        EXPECT_EQ(rows.fTopIndex, s.top) << int(s.code);
    }
}

TEST(InspectorRowsTest, OnlyAMoveOfTheFirstRowEndsAnEdit) {
    TInspectorRows rows = TenRowsSixFit();
    rows.fEditing = true;
    rows.Scroll(SB_LINEUP);
    rows.Scroll(SB_PAGEUP);
    EXPECT_TRUE(rows.fEditing);
    rows.Scroll(SB_LINEDOWN);
    EXPECT_FALSE(rows.fEditing);
    rows.fEditing = true;
    rows.Wheel(120, 3);
    EXPECT_EQ(rows.fTopIndex, 0);
    EXPECT_FALSE(rows.fEditing);
}

TEST(InspectorRowsTest, WheelMovesByLinesWithinThePages) {
    TInspectorRows rows = TenRowsSixFit();
    rows.Wheel(-120, 3);
    EXPECT_EQ(rows.fTopIndex, 3);
    rows.Wheel(-120, 3);
    EXPECT_EQ(rows.fTopIndex, 4);
    rows.Wheel(120, 3);
    EXPECT_EQ(rows.fTopIndex, 1);
    rows.Wheel(120, 3);
    EXPECT_EQ(rows.fTopIndex, 0);
}

TEST(InspectorRowsTest, UnitAndGapsFollowTheBar) {
    for (int dpi : {96, 144, 192}) {
        TInspectorRows rows;
        rows.fScrollBarsize = 17;
        rows.SetDPI(dpi, dpi);
        EXPECT_FLOAT_EQ(rows.fSize24, ScalePos(223.0f / 24.0f, dpi));
        rows.Rows() = PlainRows(10, 20);
        rows.Fill(true, 130);
        rows.UpdateScrollBars();
        EXPECT_EQ(rows.fLeftGap, 2);
        EXPECT_EQ(rows.fRightGap, 17);
        EXPECT_FLOAT_EQ(rows.fSize24, ScalePos(223.0f / 24.0f, dpi));
        rows.Scroll(SB_PAGEDOWN);
        rows.Fill(false, 1000);
        rows.UpdateScrollBars();
        EXPECT_EQ(rows.fTopIndex, 0);
        EXPECT_EQ(rows.fLeftGap, 11);
        EXPECT_EQ(rows.fRightGap, 4);
        EXPECT_FLOAT_EQ(rows.fSize24, ScalePos(10.0f, dpi));
        rows.DisplayChange(20);
        EXPECT_EQ(rows.fRightGap, 4);
        EXPECT_EQ(rows.fScrollBarsize, 20);
    }
    TInspectorRows rows = TenRowsSixFit();
    rows.DisplayChange(20);
    EXPECT_EQ(rows.fRightGap, 20);
    EXPECT_FLOAT_EQ(rows.fSize24, 220.0f / 24.0f);
}

// A repaint of a cell must cover every point where the cell takes a press, and nothing of a
// row that is not shown.
TEST(InspectorRowsTest, ACellsRepaintBoxCoversItsRowAndWhereItTakesPresses) {
    TInspectorRows rows = TenRowsSixFit();
    rows.Scroll(SB_THUMBTRACK, 2);
    const QSize client(240, 130);
    struct Case {
        int32_t Row;
        int32_t Cell;
        int Top; // -1: nothing to repaint
    };
    const Case cases[] = {
        {1, 1, -1},                                                   // above the first row shown
        {2, 0, 0},   {2, 1, 0}, {4, -1, 40}, {7, 1, 100}, {8, 1, -1}, // ends below the client
        {12, 1, -1},                                                  // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << "/" << c.Cell);
        const QRect box = rows.CellRect(c.Row, c.Cell, client);
        if (c.Top < 0) {
            EXPECT_TRUE(box.isEmpty());
            continue;
        }
        const QRect row(0, c.Top, client.width(), 20);
        EXPECT_EQ(box.united(row), box);
        if (c.Cell < 1) {
            EXPECT_EQ(box, row);
            continue;
        }
        int pressable = 0;
        for (int y = c.Top; y <= c.Top + 20; ++y)
            for (int x = 0; x < client.width(); ++x) {
                const TInspectorHit hit = HitCell(rows, x, y, client.height(), false, false);
                if (hit.Row != c.Row || hit.Cell != c.Cell) continue;
                ++pressable;
                EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
            }
        EXPECT_GT(pressable, 0);
    }
}

TEST(InspectorRowsTest, LinkedValuesReachTheRowsShownOnly) {
    TInspectorRows rows;
    rows.Rows() = TJson::array();
    rows.Rows().push_back(MakeRow(1, iyWidthHeight, 40,
                                  {TJson{{"Prop", int(ipFloat)}, {"P", 7}, {"Value", 1.5}},
                                   TJson{{"Prop", int(ipFloat)}, {"P", 8}, {"Value", 2.5}}}));
    rows.Rows().push_back(
        MakeRow(2, iyText, 40, {TJson{{"Prop", int(ipFloat)}, {"P", 7}, {"Value", 3.5}}}));
    rows.Rows().push_back(
        MakeRow(1, iyBack, 40, {TJson{{"Prop", int(ipColor)}, {"P", 3}, {"Value", 0}}}));
    rows.Fill(true, 500);
    const TJson result = ParseJson(QByteArray(R"({"Link":[
        {"Kind":1,"Type":20,"Pos":8,"Prop":1,"ext":9.25},
        {"Kind":2,"Type":3,"Pos":7,"Prop":1,"ext":4},
        {"Kind":1,"Type":5,"Pos":3,"Prop":2,"ext":77},
        {"Kind":1,"Type":5,"Pos":99,"Prop":1,"ext":1}]})"));
    const auto cells = rows.UpdateLinkedProp(result);
    EXPECT_EQ(cells, (std::vector<TInspectorCell>{{0, 2}, {1, 1}, {2, 1}}));
    EXPECT_EQ(JsonDouble(rows.Row(0), "Value2"), 9.25);
    EXPECT_EQ(JsonDouble(rows.Row(0), "Value1"), 1.5);
    EXPECT_EQ(JsonDouble(rows.Row(1), "Value1"), 4.0);
    EXPECT_EQ(JsonInt32(rows.Row(2), "Value1"), 0); // not a float: repainted only

    // A row above the first one shown is not searched and keeps its value.
    rows.fTopIndex = 1;
    EXPECT_TRUE(rows.UpdateLinkedProp(result).size() == 2);
    EXPECT_EQ(JsonDouble(rows.Row(0), "Value2"), 9.25);
    EXPECT_FALSE(rows.LocatePos(1, 8, iyWidthHeight));
    EXPECT_TRUE(rows.UpdateLinkedProp(ParseJson(QByteArray("{}"))).empty());
    EXPECT_TRUE(rows.LocatePos(2, 7, iyText));
    EXPECT_EQ(rows.aSPos, 1);
    EXPECT_EQ(rows.aSNum, 1);
    EXPECT_EQ(rows.FindCell(ipColor, 3), (TInspectorCell{2, 1}));
    EXPECT_EQ(rows.FindCell(ipFloat, 3), (TInspectorCell{}));
}

class InspectorRowsDocTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        inspector.Watch(nullptr);
    }
    TDPIGuard dpi{96};
    TKVTInpectorBaseTypes allBase = TKVTInpectorBaseTypes::FromMask(0x3FFFFF);
    TKVTInpectorTypes all = TKVTInpectorTypes::FromMask(0x3FFFF);
};

// The groups of the rows, as (kind, type) pairs.
std::vector<std::pair<int, int>> Groups(const TJson& rows) {
    std::vector<std::pair<int, int>> groups;
    for (const TJson& row : rows)
        groups.emplace_back(JsonInt32(row, "Kind"), JsonInt32(row, "Type"));
    return groups;
}

TEST_F(InspectorRowsDocTest, ASelectionShowsOnlyTheGroupsAllItemsShare) {
    TInspectorRows rows;
    rows.Rebuild(&doc, allBase, all);
    EXPECT_EQ(rows.RowCount(), 0);
    TVLRBaseItem* line = doc.Add(itLine);
    TVLRBaseItem* rect = doc.Add(itRectangle);

    rows.Rebuild(&doc, allBase, all);
    // The same as narrowing by hand and letting each item fill in turn.
    TKVTInpectorBaseTypes base = allBase;
    TKVTInpectorTypes types = all;
    line->CheckProp(base, types);
    rect->CheckProp(base, types);
    TJson expected = TJson::array();
    line->FillInspector(base, types, expected);
    rect->FillInspector(base, types, expected);
    EXPECT_EQ(rows.Rows(), expected);
    ASSERT_GT(rows.RowCount(), 0);

    TInspectorRows lineOnly, rectOnly;
    doc.ClearSelection(false);
    doc.AddToSelection(line, false);
    lineOnly.Rebuild(&doc, allBase, all);
    doc.ClearSelection(false);
    doc.AddToSelection(rect, false);
    rectOnly.Rebuild(&doc, allBase, all);
    const auto both = Groups(rows.Rows());
    const auto ofLine = Groups(lineOnly.Rows());
    const auto ofRect = Groups(rectOnly.Rows());
    for (const auto& g : both) {
        EXPECT_NE(std::find(ofLine.begin(), ofLine.end(), g), ofLine.end());
        EXPECT_NE(std::find(ofRect.begin(), ofRect.end(), g), ofRect.end());
    }
    EXPECT_LT(both.size(), ofRect.size());
    rows.Rebuild(nullptr, allBase, all);
    EXPECT_EQ(rows.RowCount(), 0);
}

} // namespace
} // namespace kvt::test
