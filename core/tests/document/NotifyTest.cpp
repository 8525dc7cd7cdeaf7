// Change notification: routing of notices to observers, payloads, the state flags, the update
// batch, the read bracket and the double-click request.

#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kvt;
using namespace kvt::test;

namespace {

class NotifyTest : public ::testing::Test {
protected:
    TTrackerGuard tracker; // first: set before and reset after everything else
    void SetUp() override {
        editor.Watch(&doc);
        inspector.Watch(&doc);
        preview.Watch(&doc);
        symbol.Watch(&doc);
        ResetAll();
    }
    void ResetAll() {
        editor.Reset();
        inspector.Reset();
        preview.Reset();
        symbol.Reset();
    }

    TTestLabel doc;
    TRecordingObserver editor{duEditor};
    TRecordingObserver inspector{duInspector};
    TRecordingObserver preview{duPreview};
    TRecordingObserver symbol{duSymbol};
};

using Changes = std::vector<TKVChange>;

} // namespace

// --- Observers -----------------------------------------------------------------------------

TEST(ObserverTest, AttachingAnEditorSendsTheLabelDefinition) {
    TTestLabel doc;
    TRecordingObserver editor(duEditor), inspector(duInspector);
    doc.Attach(&editor);
    doc.Attach(&editor);
    doc.Attach(nullptr);
    doc.Attach(&inspector);
    EXPECT_EQ(doc.ObserverCount(), 2);
    ASSERT_EQ(editor.Changes(), Changes{chLabelDef});
    EXPECT_EQ(editor.Notices[0].Value.fInt1, 60000); // label width and height
    EXPECT_EQ(editor.Notices[0].Value.fInt2, 35000);
    EXPECT_TRUE(inspector.Notices.empty());
    EXPECT_TRUE(doc.ConEditors());
    EXPECT_EQ(editor.Document(), &doc);

    doc.Detach(&inspector);
    EXPECT_TRUE(doc.ConEditors());
    doc.Detach(&editor);
    EXPECT_FALSE(doc.ConEditors());
    EXPECT_EQ(editor.Document(), nullptr);
    doc.Detach(&editor); // not attached: nothing
}

TEST(ObserverTest, EitherSideMayGoFirst) {
    auto doc = std::make_unique<TTestLabel>();
    {
        TRecordingObserver gone(duEditor);
        gone.Watch(doc.get());
        EXPECT_EQ(doc->ObserverCount(), 1);
    }
    EXPECT_EQ(doc->ObserverCount(), 0);
    EXPECT_FALSE(doc->ConEditors());
    doc->ChangeValue(chPaint); // nothing dangling is called

    TRecordingObserver stays(duEditor);
    stays.Watch(doc.get());
    doc.reset();
    EXPECT_EQ(stays.Document(), nullptr);
}

TEST(ObserverTest, WatchingAnotherDocumentLeavesTheFirst) {
    TTestLabel a, b;
    TRecordingObserver o(duInspector);
    o.Watch(&a);
    b.Attach(&o);
    EXPECT_EQ(a.ObserverCount(), 0);
    EXPECT_EQ(b.ObserverCount(), 1);
    EXPECT_EQ(o.Document(), &b);
}

TEST(ObserverTest, AnObserverMayDetachAnotherDuringDelivery) {
    TTestLabel doc;
    TRecordingObserver first(duEditor);
    auto second = std::make_unique<TRecordingObserver>(duEditor);
    first.Watch(&doc);
    second->Watch(&doc);
    first.OnNotice = [&](TKVChange) { second.reset(); };
    doc.ChangeValue(chPaint);
    EXPECT_EQ(doc.ObserverCount(), 1);
}

// --- Routing -------------------------------------------------------------------------------

TEST_F(NotifyTest, RoutingTable) {
    struct Route {
        TKVChange change;
        bool editor, inspector, preview;
    };
    const Route routes[] = {
        {chLabelDef, true, false, false},     {chBackSurf, true, false, false},
        {chAligns, true, false, false},       {chMeasure, true, false, true},
        {chPropItem, true, true, false},      {chUnits, true, false, false},
        {chPaint, true, false, true},         {chDraw, true, false, true},
        {chSelect, true, true, false},        {chScrollSelect, true, true, false},
        {chClearSelect, true, false, false},  {chCursor, true, false, false},
        {chSelCur, true, false, false},       {chInspect, false, true, false},
        {chEditInspect, false, true, false},  {chEndInspect, false, false, false},
        {chInspectPoint, false, true, false}, {chText, true, true, false},
        {chChText, true, true, false},        {chPickSel, true, false, false},
        {chSelSymbol, true, false, false},
    };
    static_assert(std::size(routes) == chSelSymbol + 1);
    for (const Route& r : routes) {
        ResetAll();
        doc.ChangeValue(r.change);
        EXPECT_EQ(editor.Changes(), r.editor ? Changes{r.change} : Changes{}) << r.change;
        EXPECT_EQ(inspector.Changes(), r.inspector ? Changes{r.change} : Changes{}) << r.change;
        EXPECT_EQ(preview.Changes(), r.preview ? Changes{r.change} : Changes{}) << r.change;
        EXPECT_TRUE(symbol.Notices.empty()) << r.change;
    }
}

TEST_F(NotifyTest, InspectorSkipsMultiItemDragAndInteractiveScroll) {
    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1, 1);
    TVLRBaseItem* b = doc.AddBaseLine(0, 0, 1, 1);
    doc.AddToSelection(a, false);
    doc.AddToSelection(b, false);
    TAct::fCurAction = eaMove;
    TAct::fMoveType = mtObjects;
    ResetAll();
    doc.ChangeValue(chPropItem);
    EXPECT_EQ(editor.Changes(), Changes{chPropItem});
    EXPECT_TRUE(inspector.Notices.empty());

    // A single item, or another move kind, reaches the inspector.
    TAct::fMoveType = mtPoint;
    doc.ChangeValue(chPropItem);
    EXPECT_EQ(inspector.Changes(), Changes{chPropItem});

    doc.SetEditorMode(emInteractive);
    ResetAll();
    doc.ChangeValue(chScrollSelect);
    EXPECT_EQ(editor.Changes(), Changes{chScrollSelect});
    EXPECT_TRUE(inspector.Notices.empty());
}

TEST_F(NotifyTest, Payloads) {
    doc.SetUnits(unCM);
    TAct::fCurAction = eaRectangle;
    TAct::fCurState = edPickSecond;
    struct Case {
        TKVChange change;
        int64_t int1, int2;
    };
    const Case cases[] = {
        {chLabelDef, 60000, 35000},
        {chMeasure, 60000, 35000},
        {chBackSurf, -1, 0},
        {chAligns, -1, 0},
        {chUnits, unCM, 0},
        {chPaint, 0, 0},
        {chDraw, eaRectangle, edPickSecond},
        {chCursor, eaRectangle, edPickSecond},
        {chSelect, 0, 0},
        {chText, 0, 0},
    };
    for (const Case& c : cases) {
        const TKVChangeValue v = doc.GetChangedValue(c.change);
        EXPECT_EQ(v.fInt1, c.int1) << c.change;
        EXPECT_EQ(v.fInt2, c.int2) << c.change;
        EXPECT_FALSE(v.fBool);
        EXPECT_EQ(v.fSing, 0.0f);
        EXPECT_TRUE(v.fStr.isEmpty());
    }
    // The paint payload tells whether a finished batch is being delivered.
    ResetAll();
    doc.Refresh();
    ASSERT_EQ(editor.Changes(), Changes{chPaint});
    EXPECT_EQ(editor.Notices[0].Value.fInt1, 1);
    EXPECT_FALSE(doc.Update());
}

// --- State changes -------------------------------------------------------------------------

TEST_F(NotifyTest, ChangeStateOutsideADeliveryOnlyRecords) {
    auto* item = static_cast<TTestItem*>(doc.AddBaseLine(0, 0, 1, 1));
    doc.ChangeState(lsUpdate, item);
    doc.ChangeState(lsUpdateMeasure, item);
    doc.ChangeState(lsCalc, item);
    doc.ChangeState(lsCalc, item);
    EXPECT_TRUE(editor.Notices.empty());
    EXPECT_EQ(doc.States(), (TVelloraStateOptions{lsModified, lsUpdate, lsUpdateMeasure, lsCalc}));
    EXPECT_TRUE(item->Calcs.empty());
    doc.CalcPending();
    EXPECT_EQ(item->Calcs, std::vector<int16_t>{2}); // queued once

    doc.ChangeState(lsCalcNoUpdate, item);
    EXPECT_EQ(item->Calcs.size(), 2u);
    EXPECT_FALSE(doc.States().Contains(lsCalcNoUpdate));
}

// The calculation queue holds each item once; one it forgot (cut back after a read, dropped
// when freed, emptied after the calculations) is taken again.
TEST_F(NotifyTest, CalcQueueTakesBackWhatItForgot) {
    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1, 1);
    TVLRBaseItem* b = doc.AddBaseLine(0, 0, 2, 2);
    TVLRCalcQueue q;
    EXPECT_TRUE(q.Add(a));
    EXPECT_TRUE(q.Add(b));
    EXPECT_FALSE(q.Add(a));
    q.resize(1);
    EXPECT_TRUE(q.Add(b));
    q.EraseIf([&](const TVLRBaseItem* i) { return i == a; });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0], b);
    EXPECT_TRUE(q.Add(a));
    q.clear();
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(q.Add(b));
}

TEST_F(NotifyTest, ChangeStateWhileUpdatingNotifiesAtOnce) {
    auto* item = static_cast<TTestItem*>(doc.AddBaseLine(0, 0, 1, 1));
    doc.EndUpdateSelection(); // leaves Update set
    ResetAll();
    doc.ChangeState(lsUpdate, item);
    doc.ChangeState(lsUpdateMeasure, item);
    doc.ChangeState(lsCalc, item);
    doc.ChangeState(lsModified, item);
    EXPECT_EQ(editor.Changes(), (Changes{chPaint, chMeasure, chPaint}));
    EXPECT_EQ(item->Calcs, std::vector<int16_t>{2});
    EXPECT_TRUE(doc.States().Contains(lsModified));
}

// --- Update batch --------------------------------------------------------------------------

TEST_F(NotifyTest, MeasureInsideABatchIsSentOnceAtTheEnd) {
    TVLRBaseItem* item = doc.AddBaseLine(0, 0, 1, 1);
    doc.BeginUpdate(true);
    doc.ChangeValue(chMeasure);
    item->SetColor(0xFF00FF00u);
    doc.ChangeValue(chMeasure);
    EXPECT_TRUE(editor.Notices.empty());
    EXPECT_TRUE(preview.Notices.empty());
    doc.EndUpdate();
    EXPECT_EQ(editor.Changes(), Changes{chMeasure});
    EXPECT_EQ(preview.Changes(), Changes{chMeasure});
    EXPECT_FALSE(doc.States().Contains(lsUpdating));
    EXPECT_FALSE(doc.States().Contains(lsUpdateMeasure));
}

TEST_F(NotifyTest, BatchEndsWithOnePaint) {
    auto* item = static_cast<TTestItem*>(doc.AddBaseLine(0, 0, 1, 1));
    doc.BeginUpdate(true);
    item->SetColor(0xFF00FF00u);
    item->SetAngle(ag90);
    doc.ChangeState(lsCalc, item);
    EXPECT_TRUE(editor.Notices.empty());
    doc.EndUpdate();
    ASSERT_EQ(editor.Changes(), Changes{chPaint});
    EXPECT_EQ(editor.Notices[0].Value.fInt1, 1);
    EXPECT_EQ(item->Calcs, std::vector<int16_t>{2});
    EXPECT_FALSE(doc.Update());
    EXPECT_TRUE((doc.States() * TVelloraStateOptions{lsUpdate, lsCalc, lsNoPaint}).IsEmpty());
}

TEST_F(NotifyTest, BatchWithoutPaintStillSendsAPendingMeasure) {
    TVLRBaseItem* item = doc.AddBaseLine(0, 0, 1, 1);
    doc.BeginUpdate(false);
    item->SetColor(0xFF00FF00u);
    doc.EndUpdate();
    EXPECT_TRUE(editor.Notices.empty());

    doc.BeginUpdate(false);
    item->SetColor(0xFF0000FFu);
    doc.ChangeValue(chMeasure);
    doc.EndUpdate();
    EXPECT_EQ(editor.Changes(), Changes{chMeasure});
}

TEST_F(NotifyTest, BatchesDoNotNest) {
    TVLRBaseItem* item = doc.AddBaseLine(0, 0, 1, 1);
    doc.BeginUpdate(true);
    doc.BeginUpdate(true);
    item->SetColor(0xFF00FF00u);
    doc.EndUpdate();
    EXPECT_FALSE(doc.States().Contains(lsUpdating));
    EXPECT_EQ(editor.Changes(), Changes{chPaint});
    // The next change is outside any batch: recorded only.
    item->SetColor(0xFF0000FFu);
    EXPECT_EQ(editor.Notices.size(), 1u);
}

TEST_F(NotifyTest, ABatchIsOneUndoGroup) {
    TVLRBaseItem* a = doc.AddBaseLine(0, 0, 1, 1);
    TVLRBaseItem* b = doc.AddBaseLine(0, 0, 1, 1);
    const int32_t before = doc.UndoCount();
    doc.BeginUpdate(true);
    a->SetColor(0xFF00FF00u);
    b->SetColor(0xFF00FF00u);
    doc.EndUpdate();
    ASSERT_EQ(doc.UndoCount(), before + 2);
    EXPECT_EQ(doc.UndoCommand(before + 1)->UndRedID(), doc.UndoCommand(before + 2)->UndRedID());
    a->SetAngle(ag90);
    b->SetAngle(ag90);
    ASSERT_EQ(doc.UndoCount(), before + 4);
    EXPECT_NE(doc.UndoCommand(before + 3)->UndRedID(), doc.UndoCommand(before + 4)->UndRedID());
}

TEST_F(NotifyTest, EndUpdateSelection) {
    TVLRBaseItem* rect = doc.AddBaseRectangle(0, 0, 1000, 1000);
    TVLRBaseItem* text = doc.AddBaseText(0, 0);
    doc.AddToSelection(rect, false);
    ResetAll();
    doc.EndUpdateSelection();
    EXPECT_EQ(editor.Changes(), (Changes{chSelect, chPaint}));
    EXPECT_EQ(inspector.Changes(), Changes{chSelect});
    EXPECT_TRUE(doc.Update());
    EXPECT_FALSE(doc.Modified());

    doc.ClearSelection(false);
    doc.AddToSelection(text, false);
    ResetAll();
    doc.EndUpdateSelection();
    EXPECT_EQ(editor.Changes(), Changes{chChText});
    EXPECT_EQ(inspector.Changes(), Changes{chChText});
}

// --- Read bracket --------------------------------------------------------------------------

TEST_F(NotifyTest, ReadBracketSteps) {
    TVLRBaseItem* kept = doc.AddBaseLine(0, 0, 1, 1);
    kept->SetID("old");
    TVelloraStateOptions during;
    bool undoDuring = true;
    doc.BeginRead(false);
    during = doc.States();
    undoDuring = doc.Options().Contains(loUndoRedo);
    EXPECT_EQ(doc.ItemsCount(), 0); // a read replaces the document
    EXPECT_EQ(doc.MaxID(), 1);
    EXPECT_TRUE(doc.IsUndoEmpty());
    TVLRBaseItem* read = doc.AddBaseLine(0, 0, 1, 1);
    EXPECT_EQ(read->InID(), 0); // the record sets it
    const auto clearedSelection = editor.Changes();
    ResetAll();
    // What an observer finds when the closing notices reach it.
    struct Seen {
        TKVChange change;
        TVelloraStateOptions states;
        bool undo, modified;
        int32_t maxID;
    };
    std::vector<Seen> seen;
    editor.OnNotice = [&](TKVChange ch) {
        seen.push_back(
            {ch, doc.States(), doc.Options().Contains(loUndoRedo), doc.Modified(), doc.MaxID()});
    };
    doc.EndRead(true);
    editor.OnNotice = nullptr;

    EXPECT_TRUE(during.Contains(lsReading));
    EXPECT_TRUE(during.Contains(lsUpdating));
    EXPECT_TRUE(during.Contains(lsUpdateMeasure));
    EXPECT_FALSE(during.Contains(lsPaste));
    EXPECT_FALSE(undoDuring);
    EXPECT_EQ(clearedSelection, (Changes{chClearSelect, chSelect}));
    EXPECT_TRUE(doc.Options().Contains(loUndoRedo));
    EXPECT_TRUE(doc.IsUndoEmpty()); // nothing read was recorded
    EXPECT_TRUE((doc.States() * TVelloraStateOptions{lsReading, lsUpdating, lsPaste, lsUpdate,
                                                     lsUpdateMeasure, lsCalc, lsNoPaint})
                    .IsEmpty());
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(editor.Changes(), (Changes{chUnits, chMeasure}));
    EXPECT_EQ(preview.Changes(), Changes{chMeasure});
    // The notices come last: the bracket is closed, the ID raised, the modified flag cleared and
    // undo recording back before observers hear of the read.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_TRUE((s.states * TVelloraStateOptions{lsReading, lsUpdating, lsPaste}).IsEmpty())
            << s.change;
        EXPECT_TRUE(s.undo) << s.change;
        EXPECT_FALSE(s.modified) << s.change;
        EXPECT_EQ(s.maxID, 2) << s.change;
    }
    EXPECT_EQ(doc.NextID(), 2);
}

TEST_F(NotifyTest, ReadKeepsUndoOffWhenItWasOff) {
    doc.SetOptions({loUniqueID});
    doc.BeginRead(false);
    doc.EndRead(false);
    EXPECT_FALSE(doc.Options().Contains(loUndoRedo));
}

TEST_F(NotifyTest, IDsAfterAReadAndAfterAPaste) {
    auto* a = doc.AddBaseLine(0, 0, 1, 1);
    auto* b = doc.AddBaseLine(0, 0, 1, 1);
    for (int i = 0; i < 3; ++i)
        doc.NextID(); // numbers 3 to 5 go unused
    auto* c = doc.AddBaseLine(0, 0, 1, 1);
    EXPECT_EQ(c->InID(), 6);
    (void)a;
    (void)b;
    const QByteArray saved = doc.SaveItems();

    TTestLabel other;
    other.LoadItems(saved);
    EXPECT_EQ(other.ItemsCount(), 3);
    EXPECT_EQ(other.GetItem(3)->InID(), 6);
    EXPECT_EQ(other.GetItem(3)->ID(), "Line006");
    EXPECT_EQ(other.NextID(), 7);

    // A paste renumbers the items and does not add the extra one.
    other.Clipboard = saved.mid(4);
    other.PasteSelection();
    EXPECT_EQ(other.ItemsCount(), 6);
    EXPECT_EQ(other.GetItem(4)->InID(), 8);
    EXPECT_EQ(other.GetItem(6)->InID(), 10);
    EXPECT_EQ(other.NextID(), 11);
}

// --- Double click --------------------------------------------------------------------------

TEST_F(NotifyTest, DoubleClickOpensTheMainTextEditor) {
    struct Case {
        TKVTItemType kind;
        TKVTInsProp prop;
        int64_t number;
    };
    const Case cases[] = {
        {itPara, ipMemo, 1},         {itRichText, ipMemo, 1}, {itPDF417, ipMemo, 10},
        {itDataMatrix, ipMemo, 11},  {itQRCode, ipMemo, 12},  {itFlow, ipMemo, 2},
        {itPackage, ipMemo, 14},     {itImage, ipImage, 1},   {itTable, ipTable, 2},
        {itPolyText, ipPolyText, 2},
    };
    for (const Case& c : cases) {
        doc.ClearSelection(false);
        doc.AddToSelection(doc.Make(c.kind, {0, 0, 1000, 1000}), false);
        ResetAll();
        ASSERT_TRUE(doc.DoDblClick()) << c.kind;
        ASSERT_EQ(inspector.Changes(), Changes{chEditInspect}) << c.kind;
        EXPECT_EQ(inspector.Notices[0].Value.fInt1, c.prop) << c.kind;
        EXPECT_EQ(inspector.Notices[0].Value.fInt2, c.number) << c.kind;
        EXPECT_TRUE(inspector.Notices[0].Value.fBool);
        EXPECT_TRUE(editor.Notices.empty());
    }
}

TEST_F(NotifyTest, DoubleClickNeedsOneSuitableItem) {
    TVLRBaseItem* rect = doc.AddBaseRectangle(0, 0, 1000, 1000);
    TVLRBaseItem* para = doc.AddBaseParagraph(0, 0, 1000, 1000);
    EXPECT_FALSE(doc.DoDblClick()); // nothing selected
    doc.AddToSelection(rect, false);
    EXPECT_FALSE(doc.DoDblClick()); // a rectangle
    doc.AddToSelection(para, false);
    EXPECT_FALSE(doc.DoDblClick()); // two items
    doc.ClearSelection(false);
    doc.AddToSelection(para, false);
    doc.SetEditable(false);
    EXPECT_FALSE(doc.DoDblClick());
    EXPECT_TRUE(inspector.Notices.empty());
}
