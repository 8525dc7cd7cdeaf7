// Undo and redo: groups, merging, the history's events, creation and deletion replayed with
// the items' IDs and places, and commands that outlive their items.

#include "TestCaps.h"
#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAct::ClearState();
        UseCapsItems(doc);
    }
    void TearDown() override { TAct::ClearState(); }

    TTestCapsItem* Caps(TKVTItemType aKind = itText) {
        return dynamic_cast<TTestCapsItem*>(doc.Make(aKind, {1000, 1000, 3000, 3000}));
    }

    TTestLabel doc;
};

TEST_F(UndoTest, ANewDocumentHasNothingToReplay) {
    int events = 0;
    doc.OnUndoRedoEvent = [&](QObject*, bool, bool) { ++events; };
    EXPECT_TRUE(doc.Options().Contains(loUndoRedo));
    EXPECT_TRUE(doc.IsUndoEmpty());
    EXPECT_TRUE(doc.IsRedoEmpty());
    doc.Undo();
    doc.Redo();
    EXPECT_EQ(events, 0);
}

TEST_F(UndoTest, ColourTwiceIsOneStep) {
    TTestCapsItem* item = Caps();
    const TAlphaColor original = item->Color();
    doc.AddBasePoint(0, 0);
    const int32_t undo = doc.UndoCount();
    item->SetColor(0xFF0000FFu);
    item->SetColor(0xFF00FF00u);
    item->SetColor(0xFF00FF00u); // the same value records nothing
    EXPECT_EQ(doc.UndoCount(), undo + 1);
    doc.Undo();
    EXPECT_EQ(item->Color(), original);
    ASSERT_EQ(doc.RedoCount(), 1);
    const auto* redo = dynamic_cast<const TVLRColorCmd*>(doc.RedoCommand(1));
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->Color(), 0xFF00FF00u);
    doc.Redo();
    EXPECT_EQ(item->Color(), 0xFF00FF00u);
}

TEST_F(UndoTest, ABatchIsOneStepBothWays) {
    TTestCapsItem* item = Caps();
    doc.BeginUpdate(true);
    item->SetBold(true);
    item->SetFontName("Courier");
    doc.EndUpdate();
    item->SetItalic(true);
    item->SetUnderline(true);
    doc.Undo();
    EXPECT_TRUE(item->Caps.Italic); // outside a batch every change is a step of its own
    doc.Undo();
    EXPECT_FALSE(item->Caps.Italic);
    EXPECT_TRUE(item->Caps.Bold);
    doc.Undo();
    EXPECT_FALSE(item->Caps.Bold);
    EXPECT_EQ(item->Caps.FontName, "Arial");
    ASSERT_EQ(doc.RedoCount(), 4);
    EXPECT_EQ(doc.RedoCommand(3)->UndRedID(), doc.RedoCommand(4)->UndRedID());
    doc.Redo();
    EXPECT_TRUE(item->Caps.Bold);
    EXPECT_EQ(item->Caps.FontName, "Courier");
    EXPECT_EQ(doc.RedoCount(), 2);
}

TEST_F(UndoTest, BoolAndFloatNeverMergePositionsOnlyOnTheSameCoordinate) {
    TTestCapsItem* item = Caps(itQRCode);
    const int32_t undo = doc.UndoCount();
    item->SetBold(true);
    item->SetBold(false);
    item->SetBarWidth(0.5f);
    item->SetBarWidth(0.6f);
    EXPECT_EQ(doc.UndoCount(), undo + 4);
    item->SetPointX(1, 7);
    item->SetPointX(1, 8);
    EXPECT_EQ(doc.UndoCount(), undo + 5);
    item->SetPointY(1, 8);
    EXPECT_EQ(doc.UndoCount(), undo + 6);
}

TEST_F(UndoTest, AColourChangeAsksForPaintEvenWhenNotRecording) {
    TTestCapsItem* item = Caps();
    doc.SetOptions({});
    doc.RemoveState(lsUpdate);
    TVLRColorCmd::AddCommand(item, 0);
    EXPECT_TRUE(doc.States().Contains(lsUpdate));
    item->SetColor(0xFF123456u);
    doc.SetOptions({loUndoRedo});
    EXPECT_EQ(doc.UndoCount(), 1); // only the creation
}

TEST_F(UndoTest, TheEventSeesEveryIntermediateState) {
    TTestCapsItem* item = Caps();
    doc.BeginUpdate(true);
    item->SetBold(true);
    item->SetItalic(true);
    doc.EndUpdate();
    std::vector<std::pair<int32_t, int32_t>> seen;
    doc.OnUndoRedoEvent = [&](QObject* aSender, bool emptyUndo, bool emptyRedo) {
        EXPECT_EQ(aSender, &doc);
        EXPECT_EQ(emptyUndo, doc.IsUndoEmpty());
        EXPECT_EQ(emptyRedo, doc.IsRedoEmpty());
        seen.emplace_back(doc.UndoCount(), doc.RedoCount());
    };
    doc.Undo();
    // Each inverse as it is recorded (the replayed command already popped), then the end.
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {1, 2}, {1, 2}}));
}

// Kinds 1, 7, 8 and 9 recompute the item's bounds when replayed; the others do not.
class TBoundsItem : public TTestCapsItem {
public:
    explicit TBoundsItem(TVLRBaseLabel* aOwner) : TTestCapsItem(aOwner, itPolyLine, false) {
        AssignPoints({{0, 0}, {10, 10}, {20, 0}});
    }
    void UpdateBounds() override {
        ++Bounds;
        TTestCapsItem::UpdateBounds();
    }
    int Bounds = 0;
};

TEST_F(UndoTest, ReplayRecomputesBoundsForColoursAndPositionsOnly) {
    using K = TCmdKind;
    const std::vector<std::pair<TCmdKind, std::function<void(TBoundsItem*)>>> cases = {
        {K::Color, [](auto* i) { i->SetColor(0xFF0000FFu); }},
        {K::Position, [](auto* i) { i->SetPointX(1, 3); }},
        {K::BasePoint,
         [](auto* i) {
             TVLRBasePosCmd::AddCommand(i, K::BasePoint, 2);
             i->SetBase(2, 5, 5);
         }},
        {K::Points, [](auto* i) { i->BaseMove(100, 0, 0, 0, moAll, true); }},
        {K::BaseValue, [](auto* i) { i->SetBaseSizeFrom(77); }},
        {K::Bool, [](auto* i) { i->SetBold(true); }},
        {K::EnumValue, [](auto* i) { i->SetLineType(ii0505); }},
        {K::Text, [](auto* i) { i->SetFontName("X"); }},
        {K::Float, [](auto* i) { i->SetBarHeight(3); }},
    };
    for (const auto& [kind, change] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto* item = doc.NewItem<TBoundsItem>();
        change(item);
        ASSERT_EQ(doc.UndoCommand(doc.UndoCount())->Kind(), kind);
        item->Bounds = 0;
        doc.Undo();
        const bool expected =
            kind == K::Color || kind == K::Position || kind == K::BasePoint || kind == K::Points;
        EXPECT_EQ(item->Bounds > 0, expected);
    }
}

// --- Creation and deletion -----------------------------------------------------------------

TEST_F(UndoTest, CreateUndoRedoKeepsTheIDAndTheLaterCommands) {
    TTestCapsItem* item = Caps();
    const int32_t id = item->InID();
    item->SetColor(0xFF00AA00u);
    doc.Undo(); // the colour
    doc.Undo(); // the creation: the item goes
    EXPECT_EQ(doc.ItemsCount(), 0);
    ASSERT_EQ(doc.RedoCount(), 2);
    EXPECT_EQ(doc.RedoCommand(1)->Receiver(), nullptr);
    doc.Redo();
    ASSERT_EQ(doc.ItemsCount(), 1);
    auto* again = dynamic_cast<TTestCapsItem*>(doc.GetItem(1));
    EXPECT_EQ(again->InID(), id);
    EXPECT_EQ(doc.RedoCommand(1)->Receiver(), again); // the colour reaches the new item
    doc.Redo();
    EXPECT_EQ(again->Color(), 0xFF00AA00u);
    // And back again: the creation command of the re-created item carries the stored ID.
    doc.Undo();
    ASSERT_EQ(doc.UndoCommand(doc.UndoCount())->Kind(), TCmdKind::Create);
    EXPECT_EQ(doc.UndoCommand(doc.UndoCount())->ID(), id);
}

TEST_F(UndoTest, TheDeletionRecordIsTheVersionThenTheItemRecord) {
    TTestCapsItem* item = Caps(itFlow);
    item->SetText("kept");
    const QByteArray record = RecordOf(*item);
    doc.DeleteItem(item, true);
    const auto* cmd = dynamic_cast<const TVLRDeleteCmd*>(doc.UndoCommand(doc.UndoCount()));
    ASSERT_NE(cmd, nullptr);
    QByteArray bytes = cmd->Stream();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    EXPECT_EQ(reader.ReadInt32(), KVTFormatVersion);
    EXPECT_EQ(bytes.mid(4), record);
    EXPECT_EQ(reader.ReadInt32(), itFlow); // led by the kind
}

TEST_F(UndoTest, ADeletedItemComesBackInItsPlace) {
    TTestCapsItem* back = Caps(itRectangle);
    Caps(itCircle);
    Caps(itEllipse);
    const QByteArray before = doc.SaveItems();
    doc.DeleteItem(back, true);
    doc.Undo();
    EXPECT_EQ(doc.SaveItems(), before);
}

TEST_F(UndoTest, ReplayingAHistoryWhoseItemsAreGoneTouchesNothing) {
    TTestCapsItem* item = Caps();
    item->SetBold(true);
    item->SetColor(0xFF0000FFu);
    item->BaseMove(10, 10, 0, 0, moAll, true);
    doc.Clear({cleItems}, false);
    ASSERT_EQ(doc.UndoCount(), 4);
    for (int i = 0; i < 4; ++i)
        doc.Undo();
    EXPECT_TRUE(doc.IsUndoEmpty());
    EXPECT_TRUE(doc.IsRedoEmpty()); // nothing was restored, so nothing to redo
    EXPECT_EQ(doc.ItemsCount(), 0);
}

TEST_F(UndoTest, PointCommandsNeverWritePastThePoints) {
    const std::vector<int64_t> coords{0, 0, 10, 10, 20, 0, 30, 10};
    TVLRBaseItem* poly = doc.AddBasePolyLine(coords);
    TVLRBasePosCmd::AddCommand(poly, TCmdKind::BasePoint, 4);
    poly->DeletePoint(4); // a deletion the command did not see
    poly->DeletePoint(3);
    // The point is never written past the two points left; the step then gives back the item
    // as it was when the step began, every point of it.
    doc.Undo();
    EXPECT_EQ(CoordsOf(*poly),
              (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {10, 10}, {20, 0}, {30, 10}}));
    // A kind of fixed count refuses more points than it holds and keeps its own.
    TVLRBaseItem* line = doc.AddBaseLine(0, 0, 1, 1);
    EXPECT_THROW(line->AssignPoints({{5, 5}, {6, 6}, {7, 7}}), EArgumentOutOfRangeException);
    EXPECT_EQ(CoordsOf(*line), (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {1, 1}}));
}

// Route points beyond 2^31 (a drawing past 2147 m) come back whole, not clamped.
TEST_F(UndoTest, ConnectorPointsKeepTheir64BitValues) {
    auto* link = dynamic_cast<TTestLinkItem*>(doc.AddBaseLink(0, 0, 0, 0, ltDirLine));
    link->Route = {{(int64_t{1} << 40) + 3, -(int64_t{1} << 40) - 5}};
    TVLRBasePosCmd::AddCommand(link, TCmdKind::Points, 1);
    link->Route[0] = {1, 2};
    doc.Undo();
    EXPECT_EQ(link->GetLinkPoint(1).bX, (int64_t{1} << 40) + 3);
    EXPECT_EQ(link->GetLinkPoint(1).bY, -(int64_t{1} << 40) - 5);
    EXPECT_FALSE(link->LastCalc);
    ASSERT_EQ(doc.RedoCount(), 1); // the inverse, recorded before the point was written
    EXPECT_EQ(dynamic_cast<const TVLRBasePosCmd*>(doc.RedoCommand(1))->BX(), 1);
}

TEST_F(UndoTest, PolyTextBarSizesRestoreNothingAndNeverFail) {
    auto* poly = doc.NewItem<TTestPolyTextItem>(false);
    poly->SetBarWidth(0.5f);
    const auto* cmd = dynamic_cast<const TVLRFloatCmd*>(doc.UndoCommand(doc.UndoCount()));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->Value(), 0.0f);
    doc.Undo();
    EXPECT_EQ(poly->BarWidth, 0.5f);
}

// --- Faults of the history -----------------------------------------------------------------

TEST_F(UndoTest, ANewChangeEmptiesTheRedoHistory) {
    TTestCapsItem* item = Caps();
    TTestCapsItem* other = Caps();
    item->SetColor(0xFF0000FFu);
    doc.Undo();
    ASSERT_FALSE(doc.IsRedoEmpty());
    bool emptied = false;
    doc.OnUndoRedoEvent = [&](QObject*, bool, bool emptyRedo) { emptied = emptied || emptyRedo; };
    other->SetBold(true);
    EXPECT_TRUE(doc.IsRedoEmpty());
    EXPECT_TRUE(emptied);
    doc.Redo(); // nothing stale is replayed over the new change
    EXPECT_EQ(item->Color(), 0xFF000000u);
}

TEST_F(UndoTest, ABatchThatMergesIntoAnEarlierStepUndoesWithIt) {
    TTestCapsItem* item = Caps();
    const auto points = CoordsOf(*item);
    doc.AddBasePoint(0, 0);
    item->SetColor(0xFF0000FFu);
    doc.BeginUpdate(true);
    item->SetColor(0xFF00FF00u); // merges into the colour step above
    item->BaseMove(500, 0, 0, 0, moAll, true);
    doc.EndUpdate();
    doc.Undo();
    // Back to a state that existed: the colour and the position from before both steps.
    EXPECT_EQ(item->Color(), 0xFF000000u);
    EXPECT_EQ(CoordsOf(*item), points);
    doc.Redo();
    EXPECT_EQ(item->Color(), 0xFF00FF00u);
    EXPECT_NE(CoordsOf(*item), points);
}

TEST_F(UndoTest, ARecreatedItemGathersTheCommandsOfItsIdOnBothStacks) {
    TTestCapsItem* item = Caps();
    const int32_t id = item->InID();
    item->SetBold(true);
    item->SetColor(0xFF0000FFu);
    doc.Undo(); // colour: its inverse waits on the redo stack
    doc.DeleteItem(item, true);
    // The deletion emptied the redo stack; undo it and the bold command, left on the undo
    // stack, reaches the re-created item.
    doc.Undo();
    auto* again = dynamic_cast<TTestCapsItem*>(doc.GetItem(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->InID(), id);
    EXPECT_TRUE(again->Caps.Bold);
    doc.Undo();
    EXPECT_FALSE(again->Caps.Bold);
    EXPECT_GT(doc.MaxID(), id);
}

} // namespace
