// The layers and dimension-styles dialogs through the shared document: what the user does in
// them, which reaches the document at once, is one undo step once the dialog closes (by its
// button or by the window's close, which takes nothing back), marks the document changed, and
// comes again on redo; a dialog closed without a change records nothing.

#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"
#include "core/items/Dim.h"
#include "draw/dialogs/DimStlsModel.h"
#include "draw/dialogs/LayersModel.h"
#include "draw/factory/Factory.h"
#include "draw/tests/document/SharedFixture.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class DialogStepsTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }

    // Nothing to undo, nothing changed: a document as read.
    void AsRead() {
        doc.Clear({cleUndoRedo}, false);
        doc.MarkSaved();
    }

    TVLRShared doc;
    TScriptedDialogs& dialogs = InstallScripted(doc);
};

// The layers with their print flags, the active one, and every item's layer.
QString Layers(TVLRShared& aDoc) {
    QStringList layers;
    for (int32_t i = 1; i <= aDoc.GetLayersCount(); ++i)
        layers << aDoc.GetLayer(i)->Name() + (aDoc.GetLayer(i)->Options().Contains(lopPrint)
                                                  ? QString()
                                                  : QStringLiteral("!"));
    QStringList items;
    for (int32_t i = 1; i <= aDoc.GetItemsCount(); ++i)
        items << QString::number(aDoc.LayerIdx(aDoc.GetItem(i)->Layer()) + 1);
    return QStringLiteral("%1 | active %2 | %3")
        .arg(layers.join(u','))
        .arg(aDoc.ActiveLayerIndex())
        .arg(items.join(u' '));
}

TEST_F(DialogStepsTest, TheLayersDialogIsOneUndoStep) {
    doc.AddLayer()->SetName(QStringLiteral("Walls"));
    doc.AddLayer()->SetName(QStringLiteral("Doors"));
    for (int layer : {2, 3, 2})
        TVLRFactory::AddBaseLine(doc, 0, 0, 1000, 1000)->SetLayer(doc.GetLayer(layer));
    AsRead();
    const QString before = Layers(doc);

    // The one button closes the window: nothing is taken back.
    dialogs.Ok = false;
    dialogs.LayersEdit = [](TVLRShared& aDoc) {
        TLayersModel model(aDoc);
        model.Rename(3, QStringLiteral("Openings"));
        model.Toggle(3, TLayersModel::lcPrint);
        ASSERT_TRUE(model.Delete(2)); // the walls go to layer 1
        model.Add();
        ASSERT_TRUE(model.Activate(3));
        EXPECT_EQ(model.Up(3), 2);
    };
    doc.EditLayers();
    const QString after = Layers(doc);
    ASSERT_NE(after, before);
    EXPECT_TRUE(doc.ChangedSinceSave());
    EXPECT_EQ(doc.UndoCount(), 1);

    doc.Undo();
    EXPECT_EQ(Layers(doc), before);
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    EXPECT_EQ(Layers(doc), after);
    EXPECT_TRUE(doc.ChangedSinceSave());

    // Opened and closed again without a change: no step, and the redo of nothing is kept.
    doc.Undo();
    dialogs.LayersEdit = nullptr;
    doc.EditLayers();
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_EQ(doc.RedoCount(), 1);
}

TEST_F(DialogStepsTest, TheDimensionStylesDialogIsOneUndoStep) {
    doc.SetEditorMode(emDrawing);
    TVLRDimStyle* metric =
        TVLRDimStyle::Create(&doc, QStringLiteral("Metric"), 0xFF000000u, 0xFF000000u, true, false);
    metric->SetPrefix(QStringLiteral("L="));
    // The dialog deletes the style: only its ID is kept to compare with.
    const auto metricId = metric->ID();
    auto* dim = dynamic_cast<TVLRBaseDim*>(
        TVLRFactory::AddBaseDim(doc, 10000, 10000, 50000, 10000, 30000, 5000));
    ASSERT_NE(dim, nullptr);
    dim->SetDimStyle(metric);
    dim->CalcValues(0);
    AsRead();
    const QString text = dim->DText();
    ASSERT_TRUE(text.startsWith(QStringLiteral("L="))) << text.toStdString();

    dialogs.DimStylesEdit = [](TVLRShared& aDoc) {
        TDimStlsModel model(aDoc);
        ASSERT_EQ(model.Index(), 0);
        model.Rename(QStringLiteral("Plain"));
        model.SetNumber(TDimStlsModel::dnExtSize, 8);
        ASSERT_TRUE(model.Select(1));
        ASSERT_TRUE(model.Delete()); // the dimension goes to the first style
        ASSERT_TRUE(model.Add(QStringLiteral("Fine")));
    };
    doc.EditDimStyles();
    ASSERT_EQ(doc.GetDimStylesCount(), 2);
    EXPECT_EQ(dim->DimStyleID(), 1);
    EXPECT_FALSE(dim->DText().startsWith(QStringLiteral("L=")));
    EXPECT_TRUE(doc.ChangedSinceSave());
    EXPECT_EQ(doc.UndoCount(), 1);

    doc.Undo();
    ASSERT_EQ(doc.GetDimStylesCount(), 2);
    EXPECT_EQ(doc.GetDimStyle(1)->Name(), TVLRMsg::GetPropValue(QStringLiteral("Default")));
    EXPECT_FLOAT_EQ(doc.GetDimStyle(1)->ExtSize(), 5);
    EXPECT_EQ(doc.GetDimStyle(2)->Name(), QStringLiteral("Metric"));
    EXPECT_EQ(doc.GetDimStyle(2)->ID(), metricId);
    EXPECT_EQ(doc.ActiveDimStyleIndex(), 0);
    EXPECT_EQ(dim->DimStyleID(), 2);
    EXPECT_EQ(dim->DText(), text);
    EXPECT_FALSE(doc.ChangedSinceSave());

    doc.Redo();
    EXPECT_EQ(doc.GetDimStyle(2)->Name(), QStringLiteral("Fine"));
    EXPECT_EQ(doc.ActiveDimStyleIndex(), 1);
    EXPECT_EQ(dim->DimStyleID(), 1);
    EXPECT_FLOAT_EQ(doc.GetDimStyle(1)->ExtSize(), 8);
    EXPECT_TRUE(doc.ChangedSinceSave());
}

} // namespace
} // namespace kvt::test
