// Hit tests, snapping and the selection roads: which item a search takes, which items it may
// take, and what the answer does to the selection and the observers.

#include "EditingFixture.h"
#include "core/document/items/Layer.h"

#include <utility>

using namespace kvt;
using namespace kvt::test;

namespace {

TShiftState ShiftHeld() {
    TShiftState s;
    s.Include(ssShift);
    return s;
}

void Hide(TVLRBaseItem* aItem, TKVLayerOp aOption) {
    TKVLayerOpts o = aItem->Options();
    o.Exclude(aOption);
    aItem->SetOptions(o);
}

TEST_F(EditingTest, SelectionRoadNotices) {
    TVLRBaseItem* a = doc.Add(itRectangle, {0, 0, 100, 100});
    TVLRBaseItem* b = doc.Add(itRectangle, {200, 0, 300, 100});
    struct TStep {
        const char* Name;
        int64_t X;
        TShiftState Shift;
        bool Hit;
        std::vector<TKVChange> Changes;
        std::vector<TVLRBaseItem*> Selection;
        TKVTEdAction Action;
    };
    const TStep steps[] = {
        {"select a", 50, {}, true, {chSelect}, {a}, eaSelection},
        {"shift adds b", 250, ShiftHeld(), true, {chSelect}, {a, b}, eaSelection},
        {"shift removes a", 50, ShiftHeld(), true, {chSelect}, {b}, eaSelection},
        {"press b again: move", 250, {}, true, {chPickSel}, {b}, eaMove},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Name);
        editor.Reset();
        EXPECT_EQ(doc.SearchSelection(s.X, 50, 0, s.Shift, false), s.Hit);
        EXPECT_EQ(editor.Changes(), s.Changes);
        EXPECT_EQ(std::as_const(doc).SelectionState().List(), s.Selection);
        EXPECT_EQ(TAct::fCurAction, s.Action);
    }
    EXPECT_EQ(TAct::fMoveType, mtObjects);
    // Empty space clears with a notice.
    TAct::Reset();
    editor.Reset();
    EXPECT_FALSE(doc.SearchSelection(1000, 1000, 0, {}, false));
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
    EXPECT_EQ(doc.SelectionCount(), 0);
}

TEST_F(EditingTest, PressOnSelectedItemOfLockedDocumentOnlyPicks) {
    TVLRBaseItem* a = doc.Add(itRectangle, {0, 0, 100, 100});
    doc.SetSelection(a, isSelected);
    doc.SetEditable(false);
    editor.Reset();
    EXPECT_TRUE(doc.SearchSelection(50, 50, 0, {}, false));
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chPickSel});
    EXPECT_NE(TAct::fCurAction, eaMove);
}

TEST_F(EditingTest, TopFirstAndEligibility) {
    TVelloraOptions options = doc.Options();
    options.Exclude(loUniqueID);
    doc.SetOptions(options);
    TVLRBaseItem* bottom = doc.Add(itRectangle, {0, 0, 100, 100});
    TVLRBaseItem* top = doc.Add(itRectangle, {0, 0, 100, 100});
    bottom->SetID("same");
    top->SetID("SAME");
    EXPECT_TRUE(doc.SearchSelection(50, 50, 0, {}, false));
    EXPECT_EQ(doc.Select(), top);
    EXPECT_EQ(doc.SearchItem(QStringLiteral("same"), false), bottom);
    EXPECT_EQ(doc.ElementByID(QStringLiteral("Same"), false), bottom);
    EXPECT_EQ(doc.SearchItem(top->InID(), false), top);

    for (TKVLayerOp opt : {lopVisible, lopSelectable}) {
        SCOPED_TRACE(static_cast<int>(opt));
        doc.ClearSelection(false);
        TKVLayerOpts saved = top->Options();
        Hide(top, opt);
        EXPECT_TRUE(doc.SearchSelection(50, 50, 0, {}, false));
        EXPECT_EQ(doc.Select(), bottom);
        top->SetOptions(saved);
    }
    // An item on a hidden layer is never hit, nor found by the rubber band.
    TVLRLayer* layer = doc.AddLayer();
    top->SetLayer(layer);
    bottom->SetLayer(layer);
    TKVLayerOpts lo = layer->Options();
    lo.Exclude(lopSelectable);
    layer->SetOptions(lo);
    doc.ClearSelection(false);
    EXPECT_FALSE(doc.SearchSelection(50, 50, 0, {}, false));
    EXPECT_FALSE(doc.SearchRectangle(TKVTRect(-10, -10, 200, 200), false));
    // The identity searches look at every item.
    EXPECT_EQ(doc.SearchItem(QStringLiteral("same"), false), bottom);
}

TEST_F(EditingTest, ClickOnSingleTextStartsEntryUnlessBound) {
    TVLRBaseItem* text = doc.Add(itText, {0, 0});
    text->UpdateBounds();
    editor.Reset();
    EXPECT_TRUE(doc.SearchSelection(0, 0, 5, {}, false));
    EXPECT_EQ(TAct::fCurAction, eaEdText);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chText});
    EXPECT_TRUE(text->Options().Contains(lopVisible));

    TAct::Reset();
    doc.ClearSelection(false);
    static_cast<TTestItem*>(text)->IsDataFlag = true;
    editor.Reset();
    EXPECT_TRUE(doc.SearchSelection(0, 0, 5, {}, false));
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
}

// An observer that raises while it handles chText must not leave the text hidden.
TEST_F(EditingTest, EditSelTextShowsTheItemAgainWhenAnObserverRaises) {
    TVLRBaseItem* text = doc.Add(itText, {0, 0});
    doc.SetSelection(text, isSelected);
    bool hiddenMeanwhile = false;
    editor.OnNotice = [&](TKVChange ch) {
        if (ch != chText) return;
        hiddenMeanwhile = !text->Options().Contains(lopVisible);
        throw std::runtime_error("editor failed");
    };
    EXPECT_THROW(doc.EditSelText(), std::runtime_error);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(text->Options().Contains(lopVisible));
    editor.OnNotice = nullptr;
}

TEST_F(EditingTest, CrossingSnapWindow) {
    TVLRBaseItem* a = doc.Add(itLine, {0, 0, 100, 100});
    TVLRBaseItem* b = doc.Add(itLine, {0, 100, 100, 0});
    TVLRBaseItem* c = doc.Add(itLine, {0, 60, 100, 60});
    doc.SetIntersections(
        {{TKVTPto{50, 50}, a->InID(), b->InID()}, {TKVTPto{60, 60}, a->InID(), c->InID()}});
    struct TCase {
        int64_t X, Y;
        int32_t Gap;
        bool Exclude;
        bool Hit;
        int64_t HitX;
    };
    const TCase cases[] = {
        {50, 50, 0, false, true, 50},
        {51, 50, 0, false, false, 0},
        {53, 53, 3, false, true, 50},
        {54, 50, 3, false, false, 0},
        // The last crossing in the list is asked first.
        {55, 55, 5, false, true, 60},
        // A selected item's crossings are skipped on request.
        {55, 55, 5, true, true, 50},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.X * 100 + k.Gap);
        doc.ClearSelection(false);
        if (k.Exclude) doc.AddToSelection(c, false);
        TKVTRef ref;
        ref.Reset(true);
        EXPECT_EQ(doc.SearchPoint(k.X, k.Y, k.Gap, snCross, ref, k.Exclude), k.Hit);
        if (k.Hit) {
            EXPECT_EQ(ref.bX, k.HitX);
            EXPECT_TRUE(ref.link);
        }
    }
}

TEST_F(EditingTest, ReferencePickToggles) {
    TVLRBaseItem* poly = doc.Add(itPolyLine, {0, 0, 100, 0, 100, 100});
    TVLRBaseItem* text = doc.Add(itText, {500, 500});
    doc.SetAction(eaTrim);
    editor.Reset();
    EXPECT_TRUE(doc.SearchRef(50, 0, 2, {}, false));
    EXPECT_EQ(poly->State(), isRef);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
    EXPECT_TRUE(doc.SearchRef(50, 0, 2, {}, false));
    EXPECT_EQ(doc.SelectionCount(), 0);
    EXPECT_FALSE(doc.SearchRef(500, 500, 2, {}, false)); // texts are no references
    (void)text;

    doc.SetAction(eaDimAng);
    EXPECT_TRUE(doc.SearchRef(50, 0, 2, {}, false));
    EXPECT_TRUE(doc.SearchRef(99, 50, 2, {}, false));
    EXPECT_EQ(doc.SelectionCount(), 1); // the polyline stays: it gives both sides
}

TEST_F(EditingTest, ClearSelectionAlwaysNotifies) {
    editor.Reset();
    doc.ClearSelection(true);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
}

TEST_F(EditingTest, RubberBandByDirection) {
    TVLRBaseItem* inside = doc.Add(itRectangle, {10, 10, 20, 20});
    TVLRBaseItem* across = doc.Add(itRectangle, {40, 40, 80, 80});
    doc.SetAction(eaSelection);
    Press(0, 0);
    EXPECT_EQ(TAct::fCurState, edSelectDrag);
    doc.UpEditor(50, 50);
    EXPECT_EQ(std::as_const(doc).SelectionState().List(), std::vector<TVLRBaseItem*>{inside});
    EXPECT_EQ(TAct::fCurState, edPickPoint);

    doc.ClearSelection(false);
    Press(85, 85);
    doc.UpEditor(15, 15); // towards the upper left: touched items
    EXPECT_EQ(doc.SelectionCount(), 2);
    EXPECT_TRUE(doc.Selected(across));
    EXPECT_EQ(std::as_const(doc).SelectionState().Rect().Left, 15);
}

TEST_F(EditingTest, SearchCircleAtRecordsCentreAndRadius) {
    doc.Add(itRectangle, {0, 0, 400, 400});
    doc.AddSized(itCircle, 100, 100, 300, 300);
    EXPECT_FALSE(doc.SearchCircleAt(1000, 1000, 0));
    EXPECT_TRUE(doc.SearchCircleAt(150, 150, 0));
    EXPECT_EQ(TAct::GetBaseX(1), 200);
    EXPECT_EQ(TAct::GetBaseY(1), 200);
    EXPECT_EQ(TAct::GetIntX(1), 100);
}

} // namespace
