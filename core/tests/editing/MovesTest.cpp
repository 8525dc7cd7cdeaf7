// Moving, sizing and rotating the selection.

#include "EditingFixture.h"
#include "core/document/settings/Measure.h"

#include <functional>

using namespace kvt;
using namespace kvt::test;

namespace {

// Increment 10; items 3 and 0 units past a grid line: both move 7.
TEST_F(EditingTest, KeyboardGridMoveTakesTheSmallestStep) {
    TVLRBaseItem* a = doc.Add(itRectangle, {1003, 1000, 1100, 1100});
    TVLRBaseItem* b = doc.Add(itRectangle, {2000, 1000, 2100, 1100});
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    EXPECT_TRUE(doc.MoveBaseGridSelection(10, 0, true, true, false));
    EXPECT_EQ(a->GetPoint(1).bX, 1010);
    EXPECT_EQ(b->GetPoint(1).bX, 2007);
    EXPECT_EQ(a->GetPoint(1).bY, 1000);
    // One undo step puts both back.
    doc.Undo();
    EXPECT_EQ(a->GetPoint(1).bX, 1003);
    EXPECT_EQ(b->GetPoint(1).bX, 2000);
}

TEST_F(EditingTest, GridOffsetZeroOfOneItemStopsTheAxis) {
    // The second item sits on the label's left edge and cannot move left.
    TVLRBaseItem* a = doc.Add(itRectangle, {1003, 1000, 1100, 1100});
    TVLRBaseItem* b = doc.Add(itRectangle, {0, 1000, 100, 1100});
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    EXPECT_FALSE(doc.MoveBaseGridSelection(10, 0, false, false, false));
    EXPECT_EQ(a->GetPoint(1).bX, 1003);
}

TEST_F(EditingTest, MoveClampedToNothingReturnsFalseSilently) {
    TVLRBaseItem* a = doc.Add(itRectangle, {0, 0, 100, 100});
    doc.SetSelection(a, isSelected);
    editor.Reset();
    const int32_t undo = doc.UndoCount();
    EXPECT_FALSE(doc.MoveBaseSelection(-50, -50, false, true));
    EXPECT_FALSE(doc.MoveSelection(-1.0f, -1.0f, false, true));
    EXPECT_TRUE(editor.Changes().empty());
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_EQ(a->GetPoint(1).bX, 0);
}

// The keys move or size the selection in document units: each press is a step (repeated
// presses join it), undone to the points as they were and redone to the moved ones.
TEST_F(EditingTest, KeyMovesAndSizesAreUndone) {
    const std::function<bool()> presses[] = {
        [&] { return doc.MoveSelection(1.0f, 0.5f, false, true); },
        [&] { return doc.MoveSize(1.0f, moRight, false, true); },
        [&] { return doc.MoveSize(1.0f, moBottom, false, true); },
    };
    for (size_t press = 0; press < std::size(presses); ++press) {
        SCOPED_TRACE(press);
        doc.ClearSelection(false);
        TVLRBaseItem* a = doc.Add(itRectangle, {10000, 10000, 20000, 20000});
        TVLRBaseItem* b = doc.Add(itLine, {30000, 5000, 40000, 8000});
        doc.AddToSelection(a, false);
        doc.AddToSelection(b, false);
        const auto pointsA = CoordsOf(*a), pointsB = CoordsOf(*b);
        const int32_t steps = doc.UndoCount();
        ASSERT_TRUE(presses[press]());
        ASSERT_TRUE(presses[press]());
        ASSERT_GT(doc.UndoCount(), steps);
        const auto movedA = CoordsOf(*a), movedB = CoordsOf(*b);
        ASSERT_NE(movedA, pointsA);
        // One undo gives back both presses.
        doc.Undo();
        EXPECT_EQ(doc.UndoCount(), steps);
        EXPECT_EQ(CoordsOf(*a), pointsA);
        EXPECT_EQ(CoordsOf(*b), pointsB);
        doc.Redo();
        EXPECT_EQ(CoordsOf(*a), movedA);
        EXPECT_EQ(CoordsOf(*b), movedB);
    }
}

TEST_F(EditingTest, BaseMoveOfSeveralItemsIsOneUndoStep) {
    TVLRBaseItem* a = doc.Add(itRectangle, {100, 100, 200, 200});
    TVLRBaseItem* b = doc.Add(itLine, {300, 300, 400, 400});
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    EXPECT_TRUE(doc.MoveBaseSelection(10, 20, false, true));
    EXPECT_EQ(b->GetPoint(2).bY, 420);
    doc.Undo();
    EXPECT_EQ(a->GetPoint(1).bX, 100);
    EXPECT_EQ(b->GetPoint(2).bY, 400);
}

TEST_F(EditingTest, MoveBasePointLimitsAndIgnoresNegatives) {
    TVLRBaseItem* poly = doc.Add(itPolyLine, {100, 100, 200, 200, 300, 100});
    doc.SetSelection(poly, isSelected);
    TAct::SetMove(mtPolyPoint, 2);
    EXPECT_FALSE(doc.MoveBasePoint(-1, -1, -1, -1, false, true));
    EXPECT_EQ(poly->GetPoint(2).bX, 200);
    // Beyond the label's right edge: X stays, Y follows.
    const int64_t width = doc.Measure()->GetScaledSize(mtLabelWidth);
    EXPECT_TRUE(doc.MoveBasePoint(width + 10, 150, -1, -1, false, true));
    EXPECT_EQ(poly->GetPoint(2).bX, 200);
    EXPECT_EQ(poly->GetPoint(2).bY, 150);
    TAct::SetMove(mtPolyPoint, 9);
    EXPECT_FALSE(doc.MoveBasePoint(10, 10, -1, -1, false, true));
}

TEST_F(EditingTest, SameWidthAndHeight) {
    TSizedItem* rect = doc.AddSized(itRectangle, 0, 0, 500, 300);
    TSizedItem* circle = doc.AddSized(itCircle, 1000, 1000, 1100, 1100);
    TSizedItem* other = doc.AddSized(itRectangle, 2000, 0, 2100, 100);
    doc.AddToSelection(rect, false);
    doc.AddToSelection(circle, false);
    doc.AddToSelection(other, false);
    doc.SameHeight();
    EXPECT_EQ(other->BaseHeight(), 300);
    EXPECT_EQ(other->BaseWidth(), 100);
    EXPECT_EQ(circle->BaseHeight(), 300);
    EXPECT_EQ(circle->BaseWidth(), 300); // round kinds keep both sizes equal
    doc.SameWidth();
    EXPECT_EQ(other->BaseWidth(), 500);
    EXPECT_EQ(circle->BaseHeight(), 500);

    // Only Bezier curves: nothing.
    doc.ClearSelection(false);
    TVLRBaseItem* bez = doc.Add(itBezier, {0, 0, 10, 10});
    TVLRBaseItem* bez2 = doc.Add(itBezier, {0, 0, 20, 40});
    doc.AddToSelection(bez, false);
    doc.AddToSelection(bez2, false);
    doc.SameWidth();
    EXPECT_EQ(dynamic_cast<IKVTSize*>(bez2)->BaseWidth(), 20);
}

TEST_F(EditingTest, FourLeftTurnsRestoreTheLabel) {
    TVLRMeasure* m = doc.Measure();
    m->SetBaseWidth(60000);
    m->SetBaseHeight(40000);
    TVLRBaseItem* r = doc.Add(itRectangle, {1000, 2000, 3000, 4000});
    const auto original = CoordsOf(*r);
    int rotations = 0;
    doc.OnLabelRotate = [&](QObject*) { ++rotations; };
    doc.RotateLeft();
    EXPECT_EQ(doc.Angle(), ag90);
    EXPECT_EQ(m->GetSize(mtLabelWidth, false), 40000);
    EXPECT_EQ(m->GetSize(mtLabelHeight, false), 60000);
    doc.RotateLeft();
    doc.RotateLeft();
    doc.RotateLeft();
    EXPECT_EQ(doc.Angle(), ag0);
    EXPECT_EQ(m->GetSize(mtLabelWidth, false), 60000);
    EXPECT_EQ(m->GetSize(mtLabelHeight, false), 40000);
    EXPECT_EQ(rotations, 4);
    EXPECT_EQ(r->GetAngle(), ag0);
    EXPECT_EQ(CoordsOf(*r), original);
    doc.RotateRight();
    EXPECT_EQ(doc.Angle(), ag270);

    doc.SetEditorMode(emDrawing);
    doc.RotateLeft();
    EXPECT_EQ(doc.Angle(), ag270);
}

// A turn is one step on top of the history: undo gives the unturned sheet back, and the steps
// recorded before it, which hold the unturned positions, apply again; redo gives the turned
// one. Outside labelling nothing turns and the history stays.
TEST_F(EditingTest, ATurnOfTheSheetIsOneStepOnTopOfItsHistory) {
    TVLRMeasure* m = doc.Measure();
    m->SetBaseWidth(60000);
    m->SetBaseHeight(40000);
    TVLRBaseItem* a = doc.Add(itRectangle, {1003, 1000, 1100, 1100});
    doc.AddToSelection(a, false);
    ASSERT_TRUE(doc.MoveBaseGridSelection(10, 0, true, true, false));
    ASSERT_FALSE(doc.IsUndoEmpty());
    doc.SetEditorMode(emDrawing);
    doc.RotateLeft(); // no turn outside labelling
    EXPECT_FALSE(doc.IsUndoEmpty());
    doc.SetEditorMode(emLabelling);
    const auto unturned = CoordsOf(*doc.GetItem(1));
    const int32_t width = m->GetSize(mtLabelWidth, false);
    doc.MarkSaved();
    const int32_t steps = doc.UndoCount();
    doc.RotateLeft();
    ASSERT_EQ(doc.Angle(), ag90);
    const auto turned = CoordsOf(*doc.GetItem(1));
    EXPECT_EQ(doc.UndoCount(), steps + 1);
    EXPECT_TRUE(doc.IsRedoEmpty());
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(doc.Angle(), ag0);
    // The document read back has a measure of its own.
    EXPECT_EQ(doc.Measure()->GetSize(mtLabelWidth, false), width);
    EXPECT_EQ(CoordsOf(*doc.GetItem(1)), unturned);
    EXPECT_EQ(doc.GetItem(1)->GetAngle(), ag0);
    EXPECT_EQ(doc.UndoCount(), steps);
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    EXPECT_EQ(doc.Angle(), ag90);
    EXPECT_EQ(CoordsOf(*doc.GetItem(1)), turned);
}

} // namespace
