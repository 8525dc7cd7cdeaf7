// The frame of an inspector edit: the batch, the order of notices, the result and its "Link"
// entries, the value conversions, undo grouping and a setter that refuses.

#include "core/items/Image.h"
#include "core/items/Rank.h"
#include "core/items/Table.h"
#include "core/rtl/Exception.h"
#include "core/tests/editing/PropFixture.h"

#include <algorithm>
#include <utility>

namespace kvt::test {
namespace {

bool Updating(const TVLRBaseLabel& d) {
    return d.States().Contains(lsUpdating);
}

int CountOf(const std::vector<TKVChange>& aChanges, TKVChange aChange) {
    return static_cast<int>(std::count(aChanges.begin(), aChanges.end(), aChange));
}

TEST_F(PropTest, EmptySelectionStillEndsTheBatchNotifiesAndAsksForAPass) {
    auto result = Edit(ipColor, 1, iyBorder, 1, R"({"i64":4278190335})");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, TJson::object());
    EXPECT_FALSE(Updating(doc));
    EXPECT_EQ(CountOf(inspector.Changes(), chPropItem), 1);
    EXPECT_EQ(doc.Engine->Passes, 1);
}

TEST_F(PropTest, ANotEditableDocumentReturnsNothingAndChangesNothing) {
    auto* rect = doc.Add(itRectangle);
    const QByteArray before = StateOf(*rect);
    for (bool interactive : {false, true}) {
        SCOPED_TRACE(interactive);
        doc.SetEditable(interactive);
        if (interactive) doc.SetEditorMode(emInteractive);
        inspector.Reset();
        EXPECT_FALSE(Edit(ipColor, 1, iyBorder, 1, R"({"i64":4278190335})"));
        EXPECT_EQ(StateOf(*rect), before);
        EXPECT_TRUE(inspector.Changes().empty());
        EXPECT_EQ(doc.Engine->Passes, 0);
        EXPECT_FALSE(Updating(doc));
    }
}

TEST_F(PropTest, NoticesFollowTheBatchInOrder) {
    TRecordingObserver editor{duEditor};
    editor.Watch(&doc);
    doc.Add(itRectangle);
    std::vector<std::pair<TKVChange, int>> seen;
    editor.OnNotice = [&](TKVChange c) { seen.push_back({c, doc.Engine->Passes}); };
    Edit(ipColor, 1, iyBorder, 1, R"({"i64":4278190335})");
    // The batch's one paint, then chPropItem, both before the intersection pass is asked for.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(chPaint, 0));
    EXPECT_EQ(seen[1], std::make_pair(chPropItem, 0));
    EXPECT_EQ(doc.Engine->Passes, 1);
}

TEST_F(PropTest, ThreeItemsOnALinkedRowGiveThreeLinkEntriesAndTheLastValue) {
    auto* a = doc.Add(itRectangle);
    auto* b = doc.Add(itFlow);
    auto* c = doc.Add(itPara);
    // Different first points, so that the widths differ.
    a->SetPointX(1, 5.0f);
    b->SetPointX(1, 10.0f);
    c->SetPointX(1, 20.0f);
    auto result = Edit(ipFloat, 1, iyTwoPoint, 3, R"({"ext":40.5})");
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(JsonDouble(*result, "ext"), double(c->GetPointX(2)));
    const TJson& links = (*result)["Link"];
    ASSERT_EQ(links.size(), 3u);
    const float widths[] = {35.5f, 30.5f, 20.5f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(JsonInt32(links[i], "Kind"), 1);
        EXPECT_EQ(JsonInt32(links[i], "Type"), iyWidthHeight);
        EXPECT_EQ(JsonInt32(links[i], "Pos"), 1);
        EXPECT_EQ(JsonInt32(links[i], "Prop"), ipFloat);
        EXPECT_NEAR(JsonDouble(links[i], "ext"), widths[i], 1e-3);
    }
    EXPECT_EQ(std::vector<std::string>({"Kind", "Type", "Pos", "Prop", "ext"}), [&] {
        std::vector<std::string> keys;
        for (auto it = links[0].begin(); it != links[0].end(); ++it)
            keys.push_back(it.key());
        return keys;
    }());
}

TEST_F(PropTest, LinksBetweenTheTwoPointAndTheSizeRows) {
    auto* rect = doc.Add(itRectangle);
    auto height = Edit(ipFloat, 1, iyWidthHeight, 2, R"({"ext":12})");
    ASSERT_EQ((*height)["Link"].size(), 1u);
    EXPECT_EQ(JsonInt32((*height)["Link"][0], "Type"), iyTwoPoint);
    EXPECT_EQ(JsonInt32((*height)["Link"][0], "Pos"), 4);
    EXPECT_NEAR(JsonDouble((*height)["Link"][0], "ext"), rect->GetPointY(2), 1e-4);
    EXPECT_NEAR(rect->GetPointY(2) - rect->GetPointY(1), 12.0, 1e-4);

    // A line has no width and height: no "Link" at all.
    doc.ClearSelection(false);
    doc.Add(itLine);
    auto line = Edit(ipFloat, 1, iyTwoPoint, 4, R"({"ext":33})");
    EXPECT_FALSE(line->contains("Link"));
    EXPECT_DOUBLE_EQ(JsonDouble(*line, "ext"), 33.0);
}

TEST_F(PropTest, AlphaTakesTheLowEightBitsOfTheValue) {
    auto* rect = static_cast<TVLR2DItem*>(doc.Add(itRectangle));
    rect->SetBackColor(0xFF123456u);
    auto result = Edit(ipAlpha, 1, iyBack, 1, R"({"int":300})");
    EXPECT_EQ(JsonInt32(*result, "int"), 44);
    EXPECT_EQ(rect->GetBackColor(), 0x2C123456u);
}

TEST_F(PropTest, OnlyTheLowEightBitsOfTheRowTypeCount) {
    auto* text = dynamic_cast<IKVTFont*>(doc.Add(itText));
    auto result = Edit(ipList, 1, 256 + iyFont, 1, R"({"txt":"Courier"})");
    EXPECT_EQ(text->GetFontName(), "Courier");
    EXPECT_EQ(JsonString(*result, "txt"), "Courier");
}

TEST_F(PropTest, LayerIndexZeroIsTheFirstLayer) {
    TVLRLayer* second = doc.AddLayer();
    auto* rect = doc.Add(itRectangle);
    rect->SetLayer(second);
    auto result = Edit(ipText, 1, iyLayer, 99, R"({"int":0})");
    EXPECT_EQ(rect->Layer(), doc.GetLayer(1));
    EXPECT_EQ(JsonInt32(*result, "int"), 0);
    Edit(ipList, 1, iyLayer, 1, R"({"int":1})");
    EXPECT_EQ(rect->Layer(), second);
}

// The same cell edited again is one undo step with the edit before it, as a colour set twice
// leaves one colour to give back; another cell, or a save between the two, makes a new step.
TEST_F(PropTest, RepeatedEditsOfOneCellAreOneUndoStepNeverAcrossASave) {
    doc.SetOptions({loUndoRedo});
    auto* rect = doc.Add(itRectangle);
    const TAlphaColor first = rect->GetColor();
    const float width = rect->GetPenWidth();
    doc.MarkSaved();
    const char* const red = R"({"i64":4294901760})";
    const char* const green = R"({"i64":4278255360})";
    const char* const blue = R"({"i64":4278190335})";

    Edit(ipColor, 1, iyBorder, 1, red);
    const int32_t steps = doc.UndoCount();
    int events = 0;
    doc.OnUndoRedoEvent = [&](QObject*, bool, bool) { ++events; };
    Edit(ipColor, 1, iyBorder, 1, green);
    EXPECT_EQ(rect->GetColor(), 0xFF00FF00u);
    EXPECT_EQ(doc.UndoCount(), steps);
    EXPECT_GT(events, 0); // the undo watcher hears of the repeat
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(rect->GetColor(), first);
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    EXPECT_EQ(rect->GetColor(), 0xFF00FF00u);

    // Another cell of the same item is a step of its own.
    Edit(ipFloat, 1, iyBorder, 1, R"({"ext":1.5})");
    EXPECT_GT(doc.UndoCount(), steps);
    doc.Undo();
    EXPECT_FLOAT_EQ(rect->GetPenWidth(), width);
    EXPECT_EQ(rect->GetColor(), 0xFF00FF00u);

    // Saved between two edits of the colour: the edit after the save is a step of its own, and
    // undoing it comes back to what was saved.
    doc.MarkSaved();
    Edit(ipColor, 1, iyBorder, 1, blue);
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(rect->GetColor(), 0xFF00FF00u);
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(rect->GetColor(), first);
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.OnUndoRedoEvent = nullptr;
}

// Where the history stands, not how long it is, tells whether the document is as saved; a
// change that no undo gives back keeps it changed until the next save.
TEST_F(PropTest, TheSavePointIsAPlaceInTheHistory) {
    doc.SetOptions({loUndoRedo});
    auto* rect = doc.Add(itRectangle);
    const float width = rect->GetPenWidth();
    doc.MarkSaved();
    EXPECT_FALSE(doc.ChangedSinceSave());
    Edit(ipColor, 1, iyBorder, 1, R"({"i64":4294901760})");
    Edit(ipFloat, 1, iyBorder, 1, R"({"ext":1.5})");
    doc.MarkSaved();
    // Undone, then another change: as many steps to undo and redo as when saved.
    const int32_t undo = doc.UndoCount(), redo = doc.RedoCount();
    doc.Undo();
    Edit(ipFloat, 1, iyBorder, 1, R"({"ext":2})");
    ASSERT_EQ(doc.UndoCount(), undo);
    ASSERT_EQ(doc.RedoCount(), redo);
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_TRUE(doc.ChangedSinceSave()); // the pen width from before the one saved
    EXPECT_FLOAT_EQ(rect->GetPenWidth(), width);
    doc.Redo();
    EXPECT_FLOAT_EQ(rect->GetPenWidth(), 2);
    EXPECT_TRUE(doc.ChangedSinceSave());

    // A change no undo gives back keeps the document changed after undoing the rest.
    doc.MarkSaved();
    Edit(ipColor, 1, iyBorder, 1, R"({"i64":4278255360})");
    doc.AddLayer();
    ASSERT_TRUE(doc.DeleteLayer(int16_t(doc.LayersCount())));
    doc.Undo();
    EXPECT_EQ(std::as_const(doc).History().Position(), std::as_const(doc).History().SavedPosition());
    EXPECT_TRUE(doc.ChangedSinceSave());
    EXPECT_TRUE(doc.Modified());
    doc.MarkSaved();
    EXPECT_FALSE(doc.ChangedSinceSave());

    // A setter's own merge of a repeated change stops at the save point too.
    rect->SetColor(0xFF0000FFu);
    doc.MarkSaved();
    rect->SetColor(0xFF00FF00u);
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(rect->GetColor(), 0xFF0000FFu);
    EXPECT_FALSE(doc.ChangedSinceSave());
    // Undone and redone, a saved change is where it was saved.
    doc.Redo();
    doc.MarkSaved();
    doc.Undo();
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Redo();
    EXPECT_EQ(rect->GetColor(), 0xFF00FF00u);
    EXPECT_FALSE(doc.ChangedSinceSave());
}

TEST_F(PropTest, OneEditOverSeveralItemsUndoesInOneStep) {
    doc.SetOptions({loUndoRedo});
    auto* a = doc.Add(itRectangle);
    auto* b = doc.Add(itEllipse);
    const float ax = a->GetPointX(1), bx = b->GetPointX(1);
    Edit(ipFloat, 1, iy1D, 1, R"({"ext":3.5})");
    EXPECT_FLOAT_EQ(a->GetPointX(1), 3.5f);
    EXPECT_FLOAT_EQ(b->GetPointX(1), 3.5f);
    doc.Undo();
    EXPECT_FLOAT_EQ(a->GetPointX(1), ax);
    EXPECT_FLOAT_EQ(b->GetPointX(1), bx);
}

TEST_F(PropTest, ARefusingSetterLeavesTheItemsBeforeChangedAndNoBatchOpen) {
    doc.SetOptions({loUniqueID});
    auto* first = doc.Add(itRectangle);
    auto* second = doc.Add(itEllipse);
    const QString secondID = second->GetID();
    try {
        Edit(ipText, 1, iyID, 1, R"({"txt":"Same"})");
        FAIL() << "the duplicate ID was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The ID must be unique");
    }
    EXPECT_EQ(first->GetID(), "Same");
    EXPECT_EQ(second->GetID(), secondID);
    EXPECT_FALSE(Updating(doc));
    // The next edit runs a batch of its own as usual.
    inspector.Reset();
    Edit(ipFloat, 1, iy1D, 1, R"({"ext":2})");
    EXPECT_EQ(CountOf(inspector.Changes(), chPropItem), 1);
}

TEST_F(PropTest, AddressesWithoutACellChangeNothing) {
    std::vector<TVLRBaseItem*> items;
    for (TKVTItemType kind : RealKinds())
        items.push_back(doc.Add(kind));
    std::vector<QByteArray> before;
    for (auto* it : items)
        before.push_back(StateOf(*it));
    struct TAddr {
        int32_t Kind, Type;
    };
    // Rows without cells, a row kind that is neither 1 nor 2, and a row type past the enums.
    for (TAddr a : {TAddr{1, iyAspect}, TAddr{2, iyLine}, TAddr{2, iyEmdeded}, TAddr{0, iyFont},
                    TAddr{3, iyFont}, TAddr{1, 200}, TAddr{2, 200}})
        for (int32_t prop = ipText; prop <= ipRank; ++prop)
            for (int32_t id : {0, 1, 2, 3, 4, 5, 8, 10, 14}) {
                SCOPED_TRACE(testing::Message()
                             << a.Kind << "/" << a.Type << "/" << prop << "/" << id);
                auto result = doc.UpdateProp(
                    TKVTInsProp(prop), a.Kind, a.Type, id,
                    ParseJson(QByteArray(R"({"txt":"x","int":1,"ext":1,"i64":1,"bol":true})")));
                EXPECT_EQ(*result, TJson::object());
            }
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(StateOf(*items[i]), before[i]) << items[i]->ItemType();
}

TEST_F(PropTest, TheBorderRadiusRebuildsTheGripsAfterEveryItem) {
    doc.Add(itRectangle);
    doc.Add(itRectangle);
    doc.Add(itLine);
    doc.Engine->GripBuilds = 0;
    Edit(ipFloat, 1, iyBorder, 3, R"({"ext":1.5})");
    // Two items apply it, and the batch's end rebuilds once more.
    EXPECT_EQ(doc.Engine->GripBuilds, 3);
    doc.Engine->GripBuilds = 0;
    Edit(ipFloat, 1, iy2D, 4, R"({"ext":1})");
    EXPECT_EQ(doc.Engine->GripBuilds, 1);
}

TEST_F(PropTest, DataCellsKeepTheOtherHalfOfTheBinding) {
    auto* text = dynamic_cast<IKVTData*>(doc.Add(itText));
    text->SetData(ftField, QStringLiteral("Name"), QStringLiteral("0.00"));
    const TKVTFillType fill = text->FillType();
    auto name = Edit(ipList, 1, iyData, 1, R"({"txt":"~Price"})");
    EXPECT_EQ(text->FillName(), "Price");
    EXPECT_EQ(text->GetFormat(), "0.00");
    EXPECT_EQ(text->FillType(), fill);
    EXPECT_EQ(JsonString(*name, "txt"), text->SymFillName());
    auto format = Edit(ipText, 1, iyData, 2, R"({"txt":"#,##0"})");
    EXPECT_EQ(text->FillName(), "Price");
    EXPECT_EQ(text->GetFormat(), "#,##0");
    EXPECT_EQ(JsonString(*format, "txt"), "#,##0");
}

// Properties that the items store without an undo command of their own are undone too: each
// inspector edit of a cell the inspector shows is one step, and the steps go back in the
// reverse order. A paragraph's two height flags are shown in no row: setting them marks the
// document modified.
TEST_F(PropTest, StoredDirectlyIsOneUndoStepToo) {
    doc.SetOptions({loUndoRedo});
    auto* para = static_cast<TVLRBasePara*>(doc.Add(itPara));
    auto* rect = static_cast<TVLR2DItem*>(doc.Add(itRectangle));
    auto* table = static_cast<TVLRBaseTable*>(doc.Add(itTable, false));
    auto* image = static_cast<TVLRBaseImage*>(doc.Add(itImage, false));
    auto* qr = static_cast<TVLRBaseQRCode*>(doc.Add(itQRCode, false));
    const float paddingBefore = qr->GetPaddingX();
    doc.SetModified(false);
    doc.ClearSelection(false);
    doc.AddToSelection(para, false);
    auto inc = Edit(ipBool, 1, iyData, 1, R"({"bol":true})");
    auto dec = Edit(ipBool, 1, iyData, 2, R"({"bol":true})");
    EXPECT_TRUE(para->IncHeight());
    EXPECT_TRUE(para->DecHeight());
    EXPECT_TRUE(JsonBool(*inc, "bol"));
    EXPECT_TRUE(JsonBool(*dec, "bol"));
    EXPECT_TRUE(doc.Modified());

    // One edit of a property with its own command.
    doc.ClearSelection(false);
    doc.AddToSelection(rect, false);
    const float pen = rect->GetPenWidth();
    Edit(ipFloat, 1, iyBorder, 1, R"({"ext":0.9})");
    const int32_t undo = doc.UndoCount();

    // A code's padding, twice: one step.
    doc.ClearSelection(false);
    doc.AddToSelection(qr, false);
    Edit(ipFloat, 1, iyPadding, 1, R"({"ext":5})");
    EXPECT_FLOAT_EQ(qr->GetPaddingX(), 5);
    Edit(ipFloat, 1, iyPadding, 1, R"({"ext":7})");
    EXPECT_FLOAT_EQ(qr->GetPaddingX(), 7);

    doc.ClearSelection(false);
    doc.AddToSelection(table, false);
    ASSERT_TRUE(table->FixedSize());
    auto fixed = Edit(ipBool, 2, iyTable, 6, R"({"bol":false})");
    EXPECT_FALSE(table->FixedSize());
    EXPECT_FALSE(JsonBool(*fixed, "bol"));

    doc.ClearSelection(false);
    doc.AddToSelection(image, false);
    ASSERT_TRUE(image->Embeded());
    auto embedded = Edit(ipBool, 2, iyImage, 2, R"({"bol":false})");
    EXPECT_FALSE(image->Embeded());
    EXPECT_FALSE(JsonBool(*embedded, "bol"));
    EXPECT_GT(doc.UndoCount(), undo);

    doc.Undo();
    EXPECT_TRUE(image->Embeded());
    EXPECT_FALSE(table->FixedSize());
    doc.Undo();
    EXPECT_TRUE(table->FixedSize());
    EXPECT_FLOAT_EQ(qr->GetPaddingX(), 7);
    doc.Undo();
    EXPECT_FLOAT_EQ(qr->GetPaddingX(), paddingBefore);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_FLOAT_EQ(rect->GetPenWidth(), 0.9f);
    doc.Undo();
    EXPECT_FLOAT_EQ(rect->GetPenWidth(), pen);
}

TEST_F(PropTest, TheCornerRadiusOfTheFillRowChangesOnlyRectanglesAndCircles) {
    auto* rect = doc.Add(itRectangle);
    rect->SetPointY(2, 40.0f);
    auto* ellipse = doc.Add(itEllipse);
    const QByteArray ellipseBefore = StateOf(*ellipse);
    auto result = Edit(ipFloat, 1, iy2D, 3, R"({"ext":2.5})");
    EXPECT_FLOAT_EQ(static_cast<TVLRBaseRectangle*>(rect)->GetRadio(), 2.5f);
    EXPECT_EQ(StateOf(*ellipse), ellipseBefore);
    EXPECT_DOUBLE_EQ(JsonDouble(*result, "ext"), 2.5);
}

TEST_F(PropTest, TheRatingPointCellMovesAnyItemItsColourOnlyTheRating) {
    auto* rect = doc.Add(itRectangle);
    auto* rank = static_cast<TVLRBaseRank*>(doc.Add(itRank));
    auto result = Edit(ipFloat, 2, iyRank, 1, R"({"ext":7.25})");
    EXPECT_FLOAT_EQ(rect->GetPointX(1), 7.25f);
    EXPECT_FLOAT_EQ(rank->GetPointX(1), 7.25f);
    EXPECT_DOUBLE_EQ(JsonDouble(*result, "ext"), 7.25);
    Edit(ipFloat, 2, iyRank, 2, R"({"ext":3.5})");
    EXPECT_FLOAT_EQ(rect->GetPointY(1), 3.5f);
    EXPECT_FLOAT_EQ(rank->GetPointY(1), 3.5f);

    const QByteArray rectBefore = StateOf(*rect);
    Edit(ipColor, 2, iyRank, 1, R"({"i64":4278190335})");
    EXPECT_EQ(rank->EmptyColor(), 4278190335u);
    Edit(ipBool, 2, iyRank, 3, R"({"bol":false})");
    EXPECT_FALSE(rank->DrawEmpty());
    EXPECT_EQ(StateOf(*rect), rectBefore);
}

TEST_F(PropTest, ImageRadiusAndMarginEchoInTheImageRowReadBackInTheFrameRow) {
    auto* image = static_cast<TVLRBaseImage*>(doc.Add(itImage));
    // Both are limited by the image's height.
    const float height = image->GetHeight();
    ASSERT_GT(height, 0.0f);
    auto radius = Edit(ipFloat, 2, iyImage, 6, R"({"ext":1000})");
    EXPECT_DOUBLE_EQ(JsonDouble(*radius, "ext"), 1000.0);
    EXPECT_NEAR(image->GetRadio(), height, 1e-3);
    auto margin = Edit(ipFloat, 2, iyImage, 7, R"({"ext":1000})");
    EXPECT_DOUBLE_EQ(JsonDouble(*margin, "ext"), 1000.0);
    EXPECT_NEAR(image->GetPadding(), height / 4, 1e-3);

    radius = Edit(ipFloat, 1, iyFrame, 2, R"({"ext":1000})");
    EXPECT_NEAR(JsonDouble(*radius, "ext"), height, 1e-3);
    margin = Edit(ipFloat, 1, iyFrame, 3, R"({"ext":1000})");
    EXPECT_NEAR(JsonDouble(*margin, "ext"), height / 4, 1e-3);
}

TEST_F(PropTest, ThePointRowEditsThePointThatPointEditingChose) {
    auto* poly = doc.Add(itPolyLine);
    ASSERT_GE(poly->NumPoints(), 2);
    TAct::fPos1 = 2;
    auto result = Edit(ipFloat, 1, iyPoint, 1, R"({"ext":44})");
    EXPECT_FLOAT_EQ(poly->GetPointX(2), 44.0f);
    EXPECT_DOUBLE_EQ(JsonDouble(*result, "ext"), 44.0);
    EXPECT_NE(poly->GetPointX(1), 44.0f);
}

TEST_F(PropTest, CapabilityRowsApplyToEveryItemWithTheCapability) {
    // The test front end's generic text has the font and alignment capabilities over plain
    // fields; the generic item has none.
    auto* generic = doc.NewItem<TTestTextItem>(false);
    auto* plain = doc.NewItem<TTestItem>(itPoint, false);
    doc.AddToSelection(generic, false);
    doc.AddToSelection(plain, false);
    auto* text = dynamic_cast<IKVTFont*>(doc.Add(itText));
    const QByteArray plainBefore = StateOf(*plain);
    auto font = Edit(ipList, 1, iyFont, 1, R"({"txt":"Courier"})");
    EXPECT_EQ(generic->FontName, "Courier");
    EXPECT_EQ(text->GetFontName(), "Courier");
    EXPECT_EQ(JsonString(*font, "txt"), "Courier");
    auto align = Edit(ipAlignHorz, 1, iyAlignHorz, 1, R"({"int":2})");
    EXPECT_EQ(generic->HorzAlign, haRight);
    EXPECT_EQ(JsonInt32(*align, "int"), 2);
    // The editor kind of the alignment rows is ignored.
    Edit(ipText, 1, iyAlignHorzVert, 2, R"({"int":2})");
    EXPECT_EQ(generic->VertAlign, vaBottom);
    EXPECT_EQ(StateOf(*plain), plainBefore);
}

} // namespace
} // namespace kvt::test
