// The offset copy of the equidistant tool, and the reference tools' completion without the
// drawing's trims.

#include "EditingFixture.h"

using namespace kvt;
using namespace kvt::test;

namespace {

// Selects S as the reference, picks the distance d by two presses, then the side.
void OffsetCopy(TEditLabel& doc, TVLRBaseItem* S, int64_t d, int64_t sx, int64_t sy) {
    doc.SetAction(eaEquidist);
    doc.ClearSelection(false);
    doc.AddToSelection(S, false);
    TAct::fCurState = edPick1Distance;
    doc.PickEditor(0, 0, 0, {}, false);
    doc.PickEditor(d, 0, 0, {}, false);
    ASSERT_EQ(TAct::fCurState, edPickSide);
    doc.PickEditor(sx, sy, 0, {}, false);
}

TEST_F(EditingTest, OffsetCopiesByKind) {
    struct TCase {
        const char* Name;
        TKVTItemType Kind;
        std::vector<int64_t> Coords;
        int64_t D, SX, SY;
        const char* Call; // nullptr: nothing is created
    };
    const TCase cases[] = {
        {"circle out", itCircle, {0, 0, 200, 200}, 30, 500, 100, "Circle(100,100,130)"},
        {"circle in", itCircle, {0, 0, 200, 200}, 30, 100, 100, "Circle(100,100,70)"},
        // An inward offset past the centre would give a negative radius: none.
        {"circle past centre", itCircle, {0, 0, 200, 200}, 150, 100, 100, nullptr},
        {"sector", itSector, {0, 0, 200, 200}, 30, 500, 100, "Sector(100,100,130,0,360)"},
        {"ellipse in", itEllipse, {0, 0, 200, 100}, 20, 100, 50, "Ellipse(100,50,80,30)"},
        {"ellipse past", itEllipse, {0, 0, 200, 100}, 60, 100, 50, nullptr},
        {"rect in", itRectangle, {0, 0, 200, 100}, 10, 50, 50, "Rectangle(10,10,180,80)"},
        {"rect out", itRectangle, {0, 0, 200, 100}, 10, 500, 50, "Rectangle(-10,-10,220,120)"},
        {"rect inverted", itRectangle, {0, 0, 200, 100}, 50, 50, 50, nullptr},
        {"line", itLine, {0, 0, 100, 0}, 10, 50, 40, "Line(0,10,100,10)"},
        {"arrow line", itArrowLine, {0, 0, 100, 0}, 10, 50, 40, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        doc.Clear({cleAll}, false);
        TAct::ClearState();
        TAct::Reset();
        doc.Calls.clear();
        TVLRBaseItem* S = doc.Make(c.Kind, c.Coords);
        OffsetCopy(doc, S, c.D, c.SX, c.SY);
        if (c.Call)
            EXPECT_EQ(doc.Calls, QStringList{QString::fromLatin1(c.Call)});
        else
            EXPECT_TRUE(doc.Calls.isEmpty());
        EXPECT_EQ(doc.SelectionCount(), 0);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
    }
}

TEST_F(EditingTest, OffsetCopyIsOneUndoStep) {
    TVLRBaseItem* S = doc.Make(itCircle, {0, 0, 200, 200});
    S->SetColor(0xFF112233u);
    OffsetCopy(doc, S, 30, 500, 100);
    ASSERT_EQ(doc.ItemsCount(), 2);
    EXPECT_EQ(doc.GetItem(2)->Color(), 0xFF112233u);
    doc.Undo();
    EXPECT_EQ(doc.ItemsCount(), 1);
}

TEST_F(EditingTest, ReferenceToolsWithoutSelectionChangeNothing) {
    TVLRBaseItem* line = doc.Add(itLine, {0, 0, 1000, 0});
    for (TKVTEdAction a : {eaTrim, eaExtend, eaJoin}) {
        TAct::SetCurAction(a);
        EXPECT_FALSE(doc.UpdateCurAction(line, 500, 0));
    }
    TAct::SetCurAction(eaLine);
    EXPECT_FALSE(doc.UpdateCurAction(line, 500, 0));
}

} // namespace
