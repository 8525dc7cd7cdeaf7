// Selection, stepping through the drawing, drawing order, deleting items, points, layers and
// dimension styles, a new document and the library clean-up.

#include "TestCaps.h"
#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/items/KindServices.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
        UseCapsItems(doc);
    }
    void TearDown() override { TAct::ClearState(); }

    TVLRBaseItem* Rect(int64_t x = 0) { return doc.AddBaseRectangle(x, 0, 1000, 1000); }
    TTestLinkItem* Link(TVLRBaseItem* aFrom, TVLRBaseItem* aTo) {
        auto* link = dynamic_cast<TTestLinkItem*>(doc.AddBaseLink(0, 0, 0, 0, ltDirLine));
        link->Ends = {aFrom->InID(), aTo->InID()};
        return link;
    }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            ids.push_back(doc.GetItem(i)->InID());
        return ids;
    }

    TTestLabel doc;
};

TEST_F(SelectionTest, SetSelectionSendsByKind) {
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    TVLRBaseItem* text = doc.AddBaseText(0, 0);
    TVLRBaseItem* rect = Rect();
    editor.Reset();
    doc.SetSelection(nullptr, isSelected);
    EXPECT_TRUE(editor.Notices.empty());
    doc.SetSelection(text, isSelected);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chChText});
    editor.Reset();
    doc.SetSelection(rect, isRef);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
    EXPECT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(rect->State(), isRef);
    EXPECT_EQ(text->State(), isNormal);
    EXPECT_TRUE(doc.IsInSelection(rect->InID()));
    EXPECT_FALSE(doc.IsInSelection(text->InID()));
}

// Items 1..4; the case hides or locks some of them (or their layer) and selects one.
struct TStepCase {
    const char* Name;
    int Selected; // 1-based
    std::vector<int> Hidden, Locked, OnHiddenLayer, OnLockedLayer;
    bool Forward;
    int Expected; // 0: False and nothing changes
};

class SelectStepTest : public SelectionTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(SelectStepTest, SkipsIneligibleItemsAndNeverWraps) {
    const TStepCase& c = GetParam();
    TVLRLayer* hidden = doc.AddLayer();
    hidden->SetOptions({lopSelectable});
    TVLRLayer* locked = doc.AddLayer();
    locked->SetOptions({lopVisible});
    std::vector<TVLRBaseItem*> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(Rect(i * 2000));
    const auto at = [&](int k) { return items[static_cast<size_t>(k - 1)]; };
    for (int k : c.Hidden)
        at(k)->SetOptions({lopSelectable});
    for (int k : c.Locked)
        at(k)->SetOptions({lopVisible});
    for (int k : c.OnHiddenLayer)
        at(k)->SetLayer(hidden);
    for (int k : c.OnLockedLayer)
        at(k)->SetLayer(locked);
    doc.SetSelection(at(c.Selected), isSelected);
    const bool moved = c.Forward ? doc.SelectNext() : doc.SelectPrior();
    EXPECT_EQ(moved, c.Expected != 0);
    ASSERT_EQ(doc.SelectionCount(), 1);
    EXPECT_EQ(doc.GetSelection(1), at(c.Expected != 0 ? c.Expected : c.Selected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectStepTest,
    ::testing::Values(TStepCase{"NextPlain", 1, {}, {}, {}, {}, true, 2},
                      TStepCase{"PriorPlain", 3, {}, {}, {}, {}, false, 2},
                      TStepCase{"NextSkipsHiddenAndLocked", 1, {2}, {3}, {}, {}, true, 4},
                      TStepCase{"NextSkipsLayers", 1, {}, {}, {2}, {3}, true, 4},
                      TStepCase{"PriorSkipsLayers", 4, {}, {}, {3}, {2}, false, 1},
                      TStepCase{"LastHasNoNext", 4, {}, {}, {}, {}, true, 0},
                      TStepCase{"FirstHasNoPrior", 1, {}, {}, {}, {}, false, 0},
                      TStepCase{"NothingEligibleAfter", 2, {3}, {4}, {}, {}, true, 0},
                      TStepCase{"SelectedItemNotEligible", 2, {2}, {}, {}, {}, true, 0},
                      TStepCase{"SelectedOnLockedLayer", 2, {}, {}, {}, {2}, false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SelectionTest, SelectNextNeedsASelectionAndTwoItems) {
    TVLRBaseItem* only = Rect();
    EXPECT_FALSE(doc.SelectNext());
    doc.SetSelection(only, isSelected);
    EXPECT_FALSE(doc.SelectNext());
    EXPECT_FALSE(doc.SelectPrior());
}

TEST_F(SelectionTest, SendToBackAndBringToFront) {
    TVLRBaseItem* a = Rect();
    TVLRBaseItem* b = Rect();
    TVLRBaseItem* c = Rect();
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    doc.SendToBack(); // nothing selected
    doc.SetSelection(b, isSelected);
    doc.AddToSelection(c, false);
    editor.Reset();
    doc.SendToBack();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{b->InID(), a->InID(), c->InID()}));
    editor.Reset();
    doc.SendToBack(); // already first: nothing, not even a batch
    EXPECT_TRUE(editor.Notices.empty());
    doc.BringToFront();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{a->InID(), c->InID(), b->InID()}));

    // Each move is a step of its own: undo gives the orders back in turn, redo takes them again.
    doc.Undo();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{b->InID(), a->InID(), c->InID()}));
    doc.Undo();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{a->InID(), b->InID(), c->InID()}));
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{a->InID(), c->InID(), b->InID()}));
}

// --- Deleting items ------------------------------------------------------------------------

TEST_F(SelectionTest, DeletingAShapeDeletesItsConnectorsAsOneUndoStep) {
    TVLRBaseItem* a = Rect();
    TVLRBaseItem* b = Rect(5000);
    TTestLinkItem* ab = Link(a, b);
    TTestLinkItem* ba = Link(b, a);
    TVLRBaseItem* c = Rect(9000);
    TTestLinkItem* bc = Link(b, c);
    const QByteArray before = doc.SaveItems();
    doc.SetSelection(a, isSelected);
    doc.AddToSelection(ab, false);
    doc.FillLinkList();
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    editor.Reset();
    const int32_t undo = doc.UndoCount();

    doc.DeleteItem(a, true);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{b->InID(), c->InID(), bc->InID()}));
    EXPECT_EQ(doc.SelectionCount(), 0); // the selected connector left the selection too
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
    EXPECT_TRUE(doc.Modified());
    // Connectors first (from the end of the connector list), then the shape; one group.
    ASSERT_EQ(doc.UndoCount(), undo + 3);
    for (int32_t i = undo + 1; i <= undo + 3; ++i) {
        EXPECT_EQ(doc.UndoCommand(i)->Kind(), TCmdKind::Delete);
        EXPECT_EQ(doc.UndoCommand(i)->UndRedID(), doc.UndoCommand(undo + 1)->UndRedID());
    }
    EXPECT_EQ(doc.UndoCommand(undo + 3)->ID(), 1);
    (void)ba;

    doc.Undo();
    EXPECT_EQ(doc.SaveItems(), before); // every item back, in its place
    doc.Redo();
    EXPECT_EQ(doc.ItemsCount(), 3);
}

TEST_F(SelectionTest, DeleteSelectionSkipsConnectorsAlreadyGone) {
    TVLRBaseItem* a = Rect();
    TVLRBaseItem* b = Rect(5000);
    TTestLinkItem* ab = Link(a, b);
    TVLRBaseItem* c = Rect(9000);
    const QByteArray before = doc.SaveItems();
    doc.SetSelection(ab, isSelected);
    doc.AddToSelection(c, false);
    doc.AddToSelection(a, false);
    doc.FillLinkList();
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    editor.Reset();
    doc.DeleteSelection();
    EXPECT_EQ(Ids(), std::vector<int32_t>{b->InID()});
    EXPECT_EQ(doc.SelectionCount(), 0);
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
    doc.Undo(); // one step
    EXPECT_EQ(doc.SaveItems(), before);
}

TEST_F(SelectionTest, DeleteSelectionOfManyKeepsThePlaces) {
    std::vector<TVLRBaseItem*> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(Rect(i * 10));
    const QByteArray before = doc.SaveItems();
    // An order that is neither the drawing order nor its reverse.
    for (int i : {7, 3, 30, 12, 0, 39, 21, 22, 5, 17, 33})
        doc.AddToSelection(items[static_cast<size_t>(i)], false);
    doc.DeleteSelection();
    EXPECT_EQ(doc.ItemsCount(), 29);
    const QByteArray after = doc.SaveItems();
    doc.Undo();
    EXPECT_EQ(doc.SaveItems(), before);
    doc.Redo();
    EXPECT_EQ(doc.SaveItems(), after);
}

TEST_F(SelectionTest, ADeletedItemIsNotRecalculatedAtTheEndOfTheBatch) {
    doc.SetItemFactory(nullptr);
    auto* gone = dynamic_cast<TTestItem*>(doc.AddBaseLine(0, 0, 1, 1));
    auto* kept = dynamic_cast<TTestItem*>(doc.AddBaseLine(0, 0, 2, 2));
    doc.BeginUpdate(true);
    gone->StateCalc();
    kept->StateCalc();
    doc.DeleteItem(gone, true);
    doc.EndUpdate(); // under the sanitizers: no call on the freed item
    EXPECT_EQ(kept->Calcs, std::vector<int16_t>{2});
}

TEST_F(SelectionTest, DeleteItemLeavesAnItemOutsideTheListAlone) {
    TVLRBaseItem* clone = doc.Make(itRectangle, {0, 0, 1, 1}, true);
    const int32_t undo = doc.UndoCount();
    doc.DeleteItem(clone, true);
    EXPECT_EQ(doc.GetPreviewCount(), 1);
    EXPECT_EQ(doc.UndoCount(), undo);
}

TEST_F(SelectionTest, DeletePoint) {
    EXPECT_FALSE(doc.DeletePoint(1)); // nothing selected
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 10, 10);
    doc.SetSelection(line, isSelected);
    EXPECT_FALSE(doc.DeletePoint(1));
    EXPECT_EQ(line->Points().size(), 2u);

    const std::vector<int64_t> coords{0, 0, 100, 100, 200, 0, 300, 100};
    TVLRBaseItem* poly = doc.AddBasePolyLine(coords);
    doc.SetSelection(poly, isSelected);
    TRecordingObserver editor(duEditor);
    editor.Watch(&doc);
    editor.Reset();
    EXPECT_FALSE(doc.DeletePoint(5));
    EXPECT_FALSE(doc.DeletePoint(0));
    EXPECT_TRUE(doc.DeletePoint(2));
    EXPECT_EQ(CoordsOf(*poly),
              (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {200, 0}, {300, 100}}));
    EXPECT_EQ(editor.Changes(), std::vector<TKVChange>{chSelect});
    EXPECT_EQ(poly->BoundsRect().Right, 300);
    ASSERT_TRUE(doc.DeletePoint(3));
    doc.Undo(); // the outline was recorded before the points went: both come back
    EXPECT_EQ(CoordsOf(*poly),
              (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {100, 100}, {200, 0}, {300, 100}}));
}

// --- Layers and dimension styles -----------------------------------------------------------

TEST_F(SelectionTest, DeleteLayerRangeAndActiveLayer) {
    TVLRLayer* second = doc.AddLayer();
    TVLRLayer* third = doc.AddLayer();
    TVLRLayer* fourth = doc.AddLayer();
    TVLRBaseItem* onThird = Rect();
    onThird->SetLayer(third);
    EXPECT_FALSE(doc.DeleteLayer(1));
    EXPECT_THROW(doc.DeleteLayer(0), EListError);
    EXPECT_THROW(doc.DeleteLayer(5), EListError);
    EXPECT_THROW(doc.DeleteLayer(-1), EListError);
    EXPECT_EQ(doc.LayersCount(), 4);

    ASSERT_TRUE(doc.SetActiveLayer(4));
    doc.SetModified(false);
    EXPECT_TRUE(doc.DeleteLayer(2)); // below the active one
    EXPECT_EQ(doc.ActiveLayer(), fourth);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.LayerIdx(second), -1);

    ASSERT_TRUE(doc.SetActiveLayer(2)); // the third layer
    EXPECT_TRUE(doc.DeleteLayer(2));
    EXPECT_EQ(doc.ActiveLayer(), doc.GetLayer(1));
    EXPECT_EQ(onThird->Layer(), doc.GetLayer(1));
    EXPECT_EQ(doc.ItemsCount(), 1);
}

class TStyledDimItem : public TTestItem, public IVLRDimItem {
public:
    explicit TStyledDimItem(TVLRBaseLabel* aOwner) : TTestItem(aOwner, itDim, false) {}
    int16_t DimStyleID() const override { return 1; }
    TVLRDimStyle* DimStyle() const override { return Style; }
    void SetDimStyle(TVLRDimStyle* aStyle) override { Style = aStyle; }
    TVLRDimStyle* Style = nullptr;
};

TEST_F(SelectionTest, DeleteActiveDimStyle) {
    TVLRDimStyle* base = doc.GetDimStyle(1);
    EXPECT_THROW(
        {
            try {
                doc.DeleteActiveDimStyle();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), "Default style cannot be removed");
                throw;
            }
        },
        Exception);
    EXPECT_EQ(doc.DimStylesCount(), 1);

    TVLRDimStyle* second = TVLRDimStyle::Create(&doc, true);
    TVLRDimStyle* third = TVLRDimStyle::Create(&doc, true);
    auto* onSecond = doc.NewItem<TStyledDimItem>();
    onSecond->SetDimStyle(second);
    auto* onThird = doc.NewItem<TStyledDimItem>();
    onThird->SetDimStyle(third);
    ASSERT_TRUE(doc.SetActiveDimStyle(int16_t{1}));
    doc.SetModified(false);
    EXPECT_TRUE(doc.DeleteActiveDimStyle());
    EXPECT_EQ(doc.DimStylesCount(), 2);
    EXPECT_EQ(onSecond->Style, base);
    EXPECT_EQ(onThird->Style, third);
    EXPECT_EQ(doc.ActiveDimStyle(), base);
    EXPECT_TRUE(doc.Modified());
}

TEST_F(SelectionTest, NewClearsAndResetsTheMeasure) {
    Rect();
    doc.Measure()->SetLabelName("Mine");
    doc.AddLayer();
    doc.New();
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_EQ(doc.LayersCount(), 1);
    EXPECT_NE(doc.Measure()->LabelName(), "Mine");
    EXPECT_TRUE(doc.IsUndoEmpty());
}

// --- Library clean-up ------------------------------------------------------------------------

class TSym : public TVLRBaseLibSymbol {
public:
    explicit TSym(const QString& aGuid) { SetGuid(aGuid); }
    void UpdateBounds() override {}
    void AdjustTranslate() override {}
    QString JsonDef() override { return {}; }
    std::unique_ptr<TVLRBaseLibSymbol> Clone() override { return std::make_unique<TSym>(Guid()); }
    TJson WriteJson() override { return TJson::object(); }
    bool ParseJson(const TJson&, QString&) override { return true; }
    void WriteData(TBinaryWriter&) override {}
    void ReadData(TBinaryReader&) override {}
};

class TLibSymbolItem : public TTestItem, public IVLRSymbolItem {
public:
    TLibSymbolItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itSymbol, aPreview) {}
    QString Guid() const override { return Sym ? Sym->Guid() : QString(); }
    TVLRBaseLibSymbol* Symbol() const override { return Sym; }
    void SetSymbol(TVLRBaseLibSymbol* aSymbol) override { Sym = aSymbol; }
    TVLRBaseLibSymbol* Sym = nullptr;
};

QStringList Guids(const TVLRBaseLabel& aDoc) {
    QStringList out;
    for (int32_t i = 1; i <= aDoc.SymbolCount(); ++i)
        out << aDoc.GetSymbol(i)->Guid();
    return out;
}

TEST_F(SelectionTest, CleanLibrayWithoutSymbolItemsRemovesEverySymbol) {
    doc.AddSymbol(std::make_unique<TSym>("{A}"), true);
    doc.AddSymbol(std::make_unique<TSym>("{B}"), true);
    doc.SetCurrentLibSym(nullptr);
    doc.CleanLibray();
    EXPECT_EQ(doc.SymbolCount(), 0);
}

TEST_F(SelectionTest, CleanLibrayKeepsWhatTheDrawingAndTheHistoryUse) {
    for (const char* g : {"{placed}", "{clone}", "{deleted}", "{current}", "{unused}"})
        doc.AddSymbol(std::make_unique<TSym>(g), true);
    const auto sym = [&](int i) { return doc.GetSymbol(i); };
    doc.NewItem<TLibSymbolItem>(false)->SetSymbol(sym(1));
    doc.NewItem<TLibSymbolItem>(true)->SetSymbol(sym(2));
    auto* deleted = doc.NewItem<TLibSymbolItem>(false);
    deleted->SetSymbol(sym(3));
    doc.DeleteItem(deleted, true);
    doc.SetCurrentLibSym(sym(4));
    doc.CleanLibray();
    EXPECT_EQ(Guids(doc), (QStringList{"{placed}", "{clone}", "{deleted}", "{current}"}));
    EXPECT_EQ(doc.CurrentLibSym(), sym(4));
}

} // namespace
