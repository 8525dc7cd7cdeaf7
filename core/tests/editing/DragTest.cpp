// Drags, releases and the right button.

#include "EditingFixture.h"
#include "core/document/commands/Cmd.h"
#include "core/document/settings/Measure.h"

#include <utility>

using namespace kvt;
using namespace kvt::test;

namespace {

TEST_F(EditingTest, ZeroDragDoesNothing) {
    TVLRBaseItem* a = doc.Add(itRectangle, {1000, 1000, 2000, 2000});
    doc.SetSelection(a, isSelected);
    TAct::SetMove(mtObjects, 0);
    editor.Reset();
    doc.MoveEditor(0, 0, -1, -1, false, false);
    EXPECT_TRUE(editor.Changes().empty());
    // A selection drag passes previous minus current: the item moves the other way.
    doc.MoveEditor(-100, 50, -1, -1, false, false);
    EXPECT_EQ(a->GetPoint(1).bX, 1100);
    EXPECT_EQ(a->GetPoint(1).bY, 950);
    // The moved item reports its own repaint first.
    ASSERT_FALSE(editor.Changes().empty());
    EXPECT_EQ(editor.Changes().back(), chPropItem);
}

// Resize handles: corners move both axes, sides one.
TEST_F(EditingTest, ResizeHandlesMapToSidesAndCorners) {
    struct TCase {
        TKVTMoveType Type;
        std::vector<std::pair<int64_t, int64_t>> Points;
    };
    const TCase cases[] = {
        {mtNW, {{900, 900}, {2000, 2000}}},  {mtN, {{1000, 900}, {2000, 2000}}},
        {mtNE, {{1000, 900}, {2100, 2000}}}, {mtW, {{900, 1000}, {2000, 2000}}},
        {mtE, {{1000, 1000}, {2100, 2000}}}, {mtSW, {{900, 1000}, {2000, 2100}}},
        {mtS, {{1000, 1000}, {2000, 2100}}}, {mtSE, {{1000, 1000}, {2100, 2100}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        doc.Clear({cleAll}, false);
        TAct::ClearState();
        TVLRBaseItem* a = doc.Add(itRectangle, {1000, 1000, 2000, 2000});
        doc.SetSelection(a, isSelected);
        TAct::SetMove(c.Type, 0);
        // Pointer moved by (-100, -100) for the top and left handles, (+100, +100) otherwise.
        const bool towardsOrigin = c.Type == mtNW || c.Type == mtN || c.Type == mtW;
        const int64_t d = towardsOrigin ? 100 : -100;
        if (c.Type == mtNE)
            doc.MoveEditor(-100, 100, -1, -1, false, false);
        else if (c.Type == mtSW)
            doc.MoveEditor(100, -100, -1, -1, false, false);
        else
            doc.MoveEditor(d, d, -1, -1, false, false);
        EXPECT_EQ(CoordsOf(*a), c.Points);
        doc.UpEditor(0, 0);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
    }
}

// A circle whose centre lies beyond the label's edge: the radius cap is negative and the drag
// must leave the circle as it is.
TEST_F(EditingTest, RadiusDragCapsAndNeverInverts) {
    const int64_t width = doc.Measure()->GetScaledSize(mtLabelWidth);
    TSizedItem* inside = doc.AddSized(itCircle, 900, 900, 1100, 1100);
    doc.SetSelection(inside, isSelected);
    TAct::SetMove(mtRadio, 2);
    const int32_t undo = doc.UndoCount();
    doc.MoveEditor(1300, 1000, -1, -1, false, false);
    EXPECT_EQ(CoordsOf(*inside),
              (std::vector<std::pair<int64_t, int64_t>>{{700, 700}, {1300, 1300}}));
    ASSERT_EQ(doc.UndoCount(), undo + 1);
    EXPECT_EQ(doc.UndoCommand(doc.UndoCount())->Index(), 2);
    // Beyond the left edge the radius becomes the centre's X.
    doc.MoveEditor(1000 + 5000, 1000, -1, -1, false, false);
    EXPECT_EQ(inside->GetPoint(1).bX, 0);

    TSizedItem* outside = doc.AddSized(itCircle, width + 100, 900, width + 300, 1100);
    doc.SetSelection(outside, isSelected);
    const auto before = CoordsOf(*outside);
    editor.Reset();
    doc.MoveEditor(width + 500, 1000, -1, -1, false, false);
    EXPECT_EQ(CoordsOf(*outside), before);
    EXPECT_TRUE(editor.Changes().empty());
}

TEST_F(EditingTest, EllipseRadiusDragRecordsNothing) {
    TSizedItem* e = doc.AddSized(itEllipse, 800, 900, 1200, 1100);
    doc.SetSelection(e, isSelected);
    TAct::SetMove(mtRadioX, 2);
    const int32_t undo = doc.UndoCount();
    doc.MoveEditor(1500, 0, -1, -1, false, false);
    EXPECT_EQ(CoordsOf(*e), (std::vector<std::pair<int64_t, int64_t>>{{500, 900}, {1500, 1100}}));
    EXPECT_EQ(doc.UndoCount(), undo);
}

TEST_F(EditingTest, MultiItemGridDragRecordsItsFirstEvent) {
    TVLRBaseItem* a = doc.Add(itRectangle, {1000, 1000, 1100, 1100});
    TVLRBaseItem* b = doc.Add(itRectangle, {2000, 1000, 2100, 1100});
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    TAct::SetMove(mtObjects, 0);
    EXPECT_FALSE(doc.MoveGridEditor(5000, 5000, 1000, 1000, false));
    EXPECT_EQ(a->GetPoint(1).bX, 1000);
    EXPECT_TRUE(doc.MoveGridEditor(7100, 5000, 1000, 1000, false));
    EXPECT_EQ(a->GetPoint(1).bX, 3000);
    EXPECT_EQ(b->GetPoint(1).bX, 4000);
    doc.UpEditor(0, 0);
    EXPECT_FALSE(std::as_const(doc).SelectionState().MultiDragHasLast());
}

// A press on the selection anchors the group's grid drag: the first move already moves it, by
// the grid steps between the press and the pointer.
TEST_F(EditingTest, MultiItemGridDragCountsFromThePress) {
    TVLRBaseItem* a = doc.Add(itRectangle, {1000, 1000, 3000, 3000});
    TVLRBaseItem* b = doc.Add(itRectangle, {5000, 1000, 6000, 2000});
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    TAct::fCurAction = eaSelection;
    TAct::fCurState = edPickPoint;
    // On the first rectangle's top edge, off the grid.
    ASSERT_TRUE(doc.SearchSelection(2100, 1000, 100, {}, false));
    ASSERT_EQ(TAct::fCurAction, eaMove);
    EXPECT_TRUE(doc.MoveGridEditor(4200, 2900, 1000, 1000, false));
    EXPECT_EQ(a->GetPoint(1).bX, 3000);
    EXPECT_EQ(a->GetPoint(1).bY, 3000);
    EXPECT_EQ(b->GetPoint(1).bX, 7000);
    doc.UpEditor(4200, 2900);
    EXPECT_FALSE(std::as_const(doc).SelectionState().MultiDragHasLast());
}

// However many items a drag moves and however many pointer events it takes, the drag is one
// undo step: one undo gives every item back, one redo moves them all again.
TEST_F(EditingTest, DragOfTheSelectionIsOneUndoStep) {
    using TCoords = std::vector<std::vector<std::pair<int64_t, int64_t>>>;
    for (const int count : {1, 2, 10}) {
        for (const bool grid : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " items, grid " << grid);
            doc.Clear({cleAll}, false);
            TAct::ClearState();
            std::vector<TVLRBaseItem*> items;
            for (int i = 0; i < count; ++i) {
                items.push_back(doc.Add(itRectangle, {1000 + i * 300, 1000, 1100 + i * 300, 1100}));
                doc.AddToSelection(items.back(), false);
            }
            doc.Clear({cleUndoRedo}, false);
            const auto coords = [&] {
                TCoords out;
                for (const TVLRBaseItem* it : items)
                    out.push_back(CoordsOf(*it));
                return out;
            };
            const TCoords before = coords();
            TAct::SetMove(mtObjects, 0);
            for (int step = 1; step <= 5; ++step) {
                if (grid)
                    doc.MoveGridEditor(2000 + step * 1000, 3000 + step * 1000, 1000, 1000, false);
                else
                    doc.MoveEditor(-100, -50, -1, -1, false, false);
            }
            doc.UpEditor(0, 0);
            const TCoords after = coords();
            ASSERT_NE(after, before);
            doc.Undo();
            EXPECT_EQ(coords(), before);
            EXPECT_TRUE(doc.IsUndoEmpty());
            doc.Redo();
            EXPECT_EQ(coords(), after);
        }
    }
}

// A drag after a save is a step of its own: however the drag's moves join the top group while
// it lasts, none reaches back into the step the save stands on. Undo takes back the second
// drag alone, to the saved positions, and the document is unchanged there.
TEST_F(EditingTest, DragAfterASaveDoesNotJoinTheStepBeforeIt) {
    using TCoords = std::vector<std::vector<std::pair<int64_t, int64_t>>>;
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(testing::Message() << "grid " << grid);
        doc.Clear({cleAll}, false);
        TAct::ClearState();
        std::vector<TVLRBaseItem*> items;
        for (int i = 0; i < 2; ++i) {
            items.push_back(doc.Add(itRectangle, {1000 + i * 300, 1000, 1100 + i * 300, 1100}));
            doc.AddToSelection(items.back(), false);
        }
        doc.Clear({cleUndoRedo}, false);
        const auto coords = [&] {
            TCoords out;
            for (const TVLRBaseItem* it : items)
                out.push_back(CoordsOf(*it));
            return out;
        };
        const auto drag = [&](int aFrom) {
            TAct::SetMove(mtObjects, 0);
            for (int step = 1; step <= 3; ++step) {
                if (grid)
                    doc.MoveGridEditor(aFrom + step * 1000, aFrom + step * 1000, 1000, 1000, false);
                else
                    doc.MoveEditor(-100, -50, -1, -1, false, false);
            }
            doc.UpEditor(0, 0);
        };
        const TCoords before = coords();
        drag(2000);
        const TCoords saved = coords();
        ASSERT_NE(saved, before);
        ASSERT_EQ(doc.UndoCount(), 2); // the two items' points, in one group
        doc.MarkSaved();
        drag(10000);
        const TCoords after = coords();
        ASSERT_NE(after, saved);
        EXPECT_TRUE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 4);

        doc.Undo();
        EXPECT_EQ(coords(), saved);
        EXPECT_FALSE(doc.ChangedSinceSave());
        doc.Undo();
        EXPECT_EQ(coords(), before);
        EXPECT_TRUE(doc.ChangedSinceSave());
        doc.Redo();
        doc.Redo();
        EXPECT_EQ(coords(), after);
    }
}

TEST_F(EditingTest, PointEditEndKeepsIndexAndEveryMoveReleaseAsksForAPass) {
    TVLRBaseItem* poly = doc.Add(itPolyLine, {100, 100, 200, 200, 300, 100});
    doc.SetSelection(poly, isSelected);
    TAct::SetMove(mtPolyPoint, 2);
    doc.MoveEditor(250, 250, -1, -1, false, false);
    EXPECT_EQ(poly->GetPoint(2).bX, 250);
    TRecordingObserver inspector(duInspector);
    inspector.Watch(&doc);
    editor.Reset();
    doc.UpEditor(250, 250);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(TAct::fPos1, 2);
    EXPECT_EQ(editor.Changes(), (std::vector<TKVChange>{chPropItem, chCursor}));
    EXPECT_EQ(inspector.Changes().front(), chInspectPoint);
    EXPECT_EQ(doc.Engine->Requests, 1);
    doc.Undo();
    EXPECT_EQ(poly->GetPoint(2).bX, 200);

    for (TKVTMoveType t : {mtObjects, mtLinkCurve, mtNone, mtSE}) {
        TAct::SetMove(t, 0);
        doc.UpEditor(0, 0);
    }
    EXPECT_EQ(doc.Engine->Requests, 5);
}

TEST_F(EditingTest, RightButtonInsertsOrLeaves) {
    TVLRBaseItem* poly = doc.Add(itPolyLine, {0, 0, 1000, 0, 1000, 1000});
    doc.SetSelection(poly, isSelected);
    doc.RightButton(5000, 5000, 5, {});
    EXPECT_EQ(doc.SelectionCount(), 0); // beside the item: LastAction clears
    doc.SetSelection(poly, isSelected);
    editor.Reset();
    doc.RightButton(500, 0, 5, {});
    const auto changes = editor.Changes();
    EXPECT_EQ(changes.back(), chCursor);
    EXPECT_NE(std::find(changes.begin(), changes.end(), chPropItem), changes.end());
}

TEST_F(EditingTest, TrimToolRightButtonSteps) {
    doc.Add(itLine, {0, 0, 1000, 0});
    doc.SetAction(eaTrim);
    doc.RightButton(0, 0, 0, {});
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    doc.SetAction(eaTrim);
    Press(500, 0, 2);
    EXPECT_EQ(TAct::fCurState, edPickNextRef);
    doc.RightButton(0, 0, 0, {});
    EXPECT_EQ(TAct::fCurState, edTrim);
}

} // namespace
