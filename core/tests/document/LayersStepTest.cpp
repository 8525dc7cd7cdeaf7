// The layers as one undo step: what the layers dialog changed while open (layers added,
// deleted with their items moved to layer 1, renamed, reordered, their flags and defaults, the
// active layer and the drawing order by layers) comes back whole on undo, with every item on
// its layer and in its place, and goes again on redo; an unchanged dialog records nothing.

#include "TestLabel.h"
#include "core/document/commands/LayersCmd.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

class LayersStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        doc.GetLayer(1)->SetName(QStringLiteral("Base"));
        doc.AddLayer()->SetName(QStringLiteral("Walls"));
        doc.AddLayer()->SetName(QStringLiteral("Doors"));
        // Drawn across the layers: a wall, a door, a base line, another wall.
        Put(2);
        Put(3);
        Put(1);
        Put(2);
        // A document as read: nothing to undo, nothing changed.
        doc.Clear({cleUndoRedo}, false);
        doc.MarkSaved();
    }

    TVLRBaseItem* Put(int aLayer) {
        TVLRBaseItem* item = doc.Make(itLine, {0, 0, 1000, 1000});
        item->SetLayer(doc.GetLayer(aLayer));
        return item;
    }

    // The layers as the dialog shows them, and the items in drawing order with their layers.
    QString Layers() const {
        QStringList layers;
        for (int32_t i = 1; i <= doc.GetLayersCount(); ++i) {
            const TVLRLayer& l = *doc.GetLayer(i);
            layers << QStringLiteral("%1 %2 %3 %4")
                          .arg(l.Name())
                          .arg(l.Options().Mask())
                          .arg(l.Color(), 0, 16)
                          .arg(l.FontName());
        }
        QStringList items;
        for (int32_t i = 1; i <= doc.GetItemsCount(); ++i) {
            const TVLRBaseItem* item = doc.GetItem(i);
            // Each item is on a layer of the document, not on a copy of it.
            const int32_t at = doc.LayerIdx(item->Layer());
            items << QStringLiteral("%1@%2")
                         .arg(item->InID())
                         .arg(at < 0 ? QStringLiteral("?") : doc.GetLayer(at + 1)->Name());
        }
        return QStringLiteral("%1 | active %2 zorder %3 | %4")
            .arg(layers.join(u','))
            .arg(doc.ActiveLayerIndex())
            .arg(doc.LayerZOrder())
            .arg(items.join(u' '));
    }

    TTestLabel doc;
};

TEST_F(LayersStepTest, TheDialogsChangesUndoAndRedoAsOneStep) {
    TVLRLayer* base = doc.GetLayer(1);
    const QString before = Layers();

    auto step = std::make_unique<TVLRLayersSnapshot>(doc);
    // As the dialog makes them, each at once.
    doc.SetActiveLayer(3);
    doc.GetLayer(3)->SetName(QStringLiteral("Openings"));
    TKVLayerOpts options = doc.GetLayer(3)->Options();
    options.Exclude(lopPrint);
    doc.GetLayer(3)->SetOptions(options);
    doc.GetLayer(1)->SetColor(0xFF112233u);
    ASSERT_TRUE(doc.DeleteLayer(2)); // the walls move to layer 1
    doc.AddLayer()->SetFontName(QStringLiteral("Courier New"));
    ASSERT_TRUE(doc.ExchangeLayers(2, 3));
    doc.SetLayerZOrder(true); // sorts the items by their layers
    ASSERT_TRUE(TVLRLayersCmd::AddCommand(doc, std::move(step)));
    const QString after = Layers();
    ASSERT_NE(after, before);
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_TRUE(doc.ChangedSinceSave());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doc.Undo();
        EXPECT_EQ(Layers(), before);
        EXPECT_EQ(doc.GetLayer(1), base);
        EXPECT_FALSE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 0);
        EXPECT_EQ(doc.RedoCount(), 1);
        doc.Redo();
        EXPECT_EQ(Layers(), after);
        EXPECT_TRUE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 1);
        EXPECT_EQ(doc.RedoCount(), 0);
    }
}

TEST_F(LayersStepTest, ItemsFindTheirLayerAfterTheyWereDeletedAndBroughtBack) {
    const QString before = Layers();
    TVLRBaseItem* door = doc.GetItem(2);
    auto step = std::make_unique<TVLRLayersSnapshot>(doc);
    ASSERT_TRUE(doc.DeleteLayer(3)); // the door moves to layer 1
    ASSERT_TRUE(TVLRLayersCmd::AddCommand(doc, std::move(step)));
    ASSERT_EQ(door->Layer(), doc.GetLayer(1));
    // The door goes, and comes back by undo as a new object of the same ID.
    doc.DeleteItem(door, true);
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(Layers(), before);
}

TEST_F(LayersStepTest, ItemDefaultsPushedMeanwhileJoinTheStep) {
    TVLRBaseItem* wall = doc.GetItem(1);
    const TAlphaColor colour = wall->Color();
    const QString before = Layers();
    auto step = std::make_unique<TVLRLayersSnapshot>(doc);
    doc.GetLayer(2)->SetColor(0xFFAA0000u);
    doc.GetLayer(2)->SetValues(); // records the items' colours in a batch of its own
    ASSERT_EQ(wall->Color(), 0xFFAA0000u);
    ASSERT_TRUE(TVLRLayersCmd::AddCommand(doc, std::move(step)));

    doc.Undo();
    EXPECT_EQ(Layers(), before);
    EXPECT_EQ(wall->Color(), colour);
    EXPECT_EQ(doc.UndoCount(), 0);
    doc.Redo();
    EXPECT_EQ(doc.GetLayer(2)->Color(), 0xFFAA0000u);
    EXPECT_EQ(wall->Color(), 0xFFAA0000u);
    EXPECT_EQ(doc.RedoCount(), 0);
}

TEST_F(LayersStepTest, NothingIsRecordedForAnUnchangedDialogOrWithoutUndo) {
    // Opened and closed, or changed and changed back.
    EXPECT_FALSE(TVLRLayersCmd::AddCommand(doc, std::make_unique<TVLRLayersSnapshot>(doc)));
    auto back = std::make_unique<TVLRLayersSnapshot>(doc);
    doc.SetActiveLayer(2);
    doc.SetActiveLayer(1);
    EXPECT_FALSE(TVLRLayersCmd::AddCommand(doc, std::move(back)));
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_FALSE(doc.ChangedSinceSave());

    // Without undo recording the change stays, and keeps the document changed.
    doc.SetOptions({});
    auto unrecorded = std::make_unique<TVLRLayersSnapshot>(doc);
    ASSERT_TRUE(doc.DeleteLayer(2));
    EXPECT_FALSE(TVLRLayersCmd::AddCommand(doc, std::move(unrecorded)));
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_TRUE(doc.ChangedSinceSave());
}

TEST_F(LayersStepTest, ABackgroundLayerComesBackWithItsPicture) {
    TVLRLayer& back = *doc.GetLayer(3);
    back.SetOptions(back.Options() + lopImage);
    back.ImageBytes() = QByteArray("\x89PNG picture", 12);
    back.SetImgMarLeft(5);
    doc.CheckBackLayer();
    ASSERT_EQ(doc.IdxLayerBack(), 3);
    auto step = std::make_unique<TVLRLayersSnapshot>(doc);
    ASSERT_TRUE(doc.DeleteLayer(3));
    ASSERT_EQ(doc.IdxLayerBack(), -1);
    ASSERT_TRUE(TVLRLayersCmd::AddCommand(doc, std::move(step)));
    doc.Undo();
    ASSERT_EQ(doc.GetLayersCount(), 3);
    EXPECT_EQ(doc.GetLayer(3)->ImageBytes(), QByteArray("\x89PNG picture", 12));
    EXPECT_FLOAT_EQ(doc.GetLayer(3)->ImgMarLeft(), 5);
    EXPECT_EQ(doc.IdxLayerBack(), 3);
}

} // namespace
} // namespace kvt
