// The layer dialog on a real document, clicked through its window: the buttons' states as the
// selection moves, adding, moving and deleting layers, the active layer, the options and the
// colour and margin dialogs' answers.

#include "core/document/items/Layer.h"
#include "draw/document/Shared.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/dialogs/BackMarginsQuick.h"
#include "fmx/dialogs/LayersQuick.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QQuickWindow>

namespace kvt::test {
namespace {

class LayersDialogTest : public DialogTest {
protected:
    // The dialog over the default layer and aMore layers named "L2", "L3", ...
    void Open(int aMore) {
        for (int i = 0; i < aMore; ++i)
            fDoc.AddLayer()->SetName(QStringLiteral("L%1").arg(fDoc.GetLayersCount()));
        fModel =
            std::make_unique<TLayersQuick>(fDoc, fDialogs, QStringList{QStringLiteral("Arial")});
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(), QStringLiteral("LayersDialog"),
                                                   fModel.get());
        Show(*fHost);
    }
    bool Enabled(const char* aName) {
        QQuickItem* item = FindItem(*fHost, QString::fromLatin1(aName));
        return item && item->isEnabled();
    }
    // Up, Down and Delete as the window shows them.
    std::array<bool, 3> Buttons() {
        return {Enabled("butUp"), Enabled("butDown"), Enabled("butDelete")};
    }
    void Click(const char* aName) { ClickItem(*fHost, QString::fromLatin1(aName)); }
    void Select(int aRow) {
        Click(QStringLiteral("layer%1").arg(aRow).toLatin1().constData());
        ASSERT_EQ(fModel->selRow(), aRow);
    }
    QString Shown(const char* aName) {
        QQuickItem* item = FindItem(*fHost, QString::fromLatin1(aName));
        return item ? item->property("text").toString() : QString();
    }

    TVLRShared fDoc;
    std::unique_ptr<TLayersQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
    TScriptedDialogs fDialogs;
};

// The list ends before the captions of the values beside it begin.
TEST_F(LayersDialogTest, TheListStaysBesideTheValues) {
    Open(1);
    QQuickItem* list = FindItem(*fHost, QStringLiteral("lbLayers"));
    QQuickItem* name = FindItem(*fHost, QStringLiteral("edName"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(name, nullptr);
    QQuickItem* values = name->parentItem();
    const QRectF listBox = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF valuesBox =
        values->mapRectToScene(QRectF(0, 0, values->width(), values->height()));
    EXPECT_LE(listBox.right(), valuesBox.left());
    // The window shows all of the dialog.
    EXPECT_LE(valuesBox.right(), fHost->Window().width());
}

TEST_F(LayersDialogTest, TheDefaultLayerStaysFirst) {
    Open(0);
    EXPECT_EQ(fModel->selRow(), 1);
    EXPECT_EQ(Buttons(), (std::array<bool, 3>{false, false, false}));
    fModel->deleteLayer();
    EXPECT_EQ(Shown("messageText"), QStringLiteral("The default layer cannot be deleted"));
    EXPECT_EQ(fDoc.GetLayersCount(), 1);
    SaveWindowPicture(fHost->Window(), QStringLiteral("layers-message"));
}

TEST_F(LayersDialogTest, ButtonsFollowTheSelection) {
    Open(3);
    const struct {
        int Row;
        std::array<bool, 3> UpDownDelete;
    } cases[] = {{2, {false, true, true}},
                 {3, {true, true, true}},
                 {4, {true, false, true}},
                 {1, {false, false, false}}};
    for (const auto& c : cases) {
        Select(c.Row);
        EXPECT_EQ(Buttons(), c.UpDownDelete) << c.Row;
        EXPECT_EQ(Shown("edName"), fDoc.GetLayer(c.Row)->Name());
    }
    Click("butAdd");
    EXPECT_EQ(fDoc.GetLayersCount(), 5);
    EXPECT_EQ(fModel->selRow(), 5);
    EXPECT_EQ(Shown("edName"), fDoc.GetLayer(5)->Name());
    SaveWindowPicture(fHost->Window(), QStringLiteral("layers"));
}

TEST_F(LayersDialogTest, MovingAndDeleting) {
    Open(3);
    Select(3);
    Click("butUp");
    EXPECT_EQ(fModel->layerNames(), (QStringList{fDoc.GetLayer(1)->Name(), QStringLiteral("L3"),
                                                 QStringLiteral("L2"), QStringLiteral("L4")}));
    EXPECT_EQ(fModel->selRow(), 2);
    EXPECT_FALSE(Enabled("butUp"));
    // Deleting the last layer, after the confirmation, selects the new last one.
    Select(4);
    Click("butDelete");
    EXPECT_EQ(Shown("confirmText"), QStringLiteral("Delete selected layer?"));
    Click("butNo");
    EXPECT_EQ(fDoc.GetLayersCount(), 4);
    Click("butDelete");
    Click("butYes");
    EXPECT_EQ(fDoc.GetLayersCount(), 3);
    EXPECT_EQ(fModel->selRow(), 3);
    EXPECT_EQ(Shown("edName"), QStringLiteral("L2"));
    EXPECT_FALSE(Enabled("butDown"));
}

TEST_F(LayersDialogTest, ActiveAndOptions) {
    Open(2);
    Select(2);
    Click("ckActive");
    EXPECT_EQ(fDoc.GetActiveLayer(), fDoc.GetLayer(2));
    Click("ckActive");
    EXPECT_EQ(fDoc.GetActiveLayer(), fDoc.GetLayer(2));
    EXPECT_TRUE(fModel->active());
    const std::pair<const char*, TKVLayerOp> boxes[] = {
        {"ckPrintBack", lopPrintBack}, {"ckExportBack", lopExportBack}, {"ckVisible", lopVisible}};
    for (const auto& [box, option] : boxes) {
        const TKVLayerOpts before = fDoc.GetLayer(2)->Options();
        Click(box);
        TKVLayerOpts expected = before;
        if (before.Contains(option))
            expected.Exclude(option);
        else
            expected.Include(option);
        EXPECT_EQ(fDoc.GetLayer(2)->Options(), expected) << box;
        Click(box);
        EXPECT_EQ(fDoc.GetLayer(2)->Options(), before) << box;
    }
}

TEST_F(LayersDialogTest, NamesAndColours) {
    Open(1);
    Select(2);
    TypeInto(*fHost, QStringLiteral("edName"), QStringLiteral("Walls"));
    EXPECT_EQ(fDoc.GetLayer(2)->Name(), QStringLiteral("Walls"));
    EXPECT_EQ(fModel->layerNames().at(1), QStringLiteral("Walls"));
    // An empty name is refused: the layer keeps its name and the box shows it again.
    fModel->setName(QString());
    EXPECT_EQ(Shown("messageText"), QStringLiteral("The text cannot be empty"));
    EXPECT_EQ(fDoc.GetLayer(2)->Name(), QStringLiteral("Walls"));
    EXPECT_EQ(Shown("edName"), QStringLiteral("Walls"));
    Click("messageOK");

    const TVLRLayer& layer = *fDoc.GetLayer(2);
    const auto colours = [&] {
        return std::array<TAlphaColor, 3>{layer.BackColor(), layer.Color(), layer.FontColor()};
    };
    const auto before = colours();
    fDialogs.ColorAnswer.reset();
    Click("shFontColor");
    EXPECT_EQ(colours(), before);
    fDialogs.ColorAnswer = 0x80123456;
    Click("shFontColor");
    EXPECT_EQ(colours(), (std::array<TAlphaColor, 3>{before[0], before[1], 0x80123456}));
    Click("shBackColor");
    EXPECT_EQ(colours(), (std::array<TAlphaColor, 3>{0x80123456, before[1], 0x80123456}));
}

TEST_F(LayersDialogTest, ValuesAreKeptInRange) {
    Open(1);
    Select(2);
    TypeInto(*fHost, QStringLiteral("seFontHeight"), QStringLiteral("2000"));
    EXPECT_FLOAT_EQ(fDoc.GetLayer(2)->FontHeight(), 1000);
    EXPECT_EQ(Shown("seFontHeight"), QLocale().toString(1000.0, 'f', 2));
    TypeInto(*fHost, QStringLiteral("sePenWidth"), QLocale().toString(0.5, 'f', 1));
    EXPECT_FLOAT_EQ(fDoc.GetLayer(2)->PenWidth(), 0.5f);
}

using MarginsDialogTest = DialogTest;

TEST_F(MarginsDialogTest, TypedMarginsAreClampedAndWrittenOnOk) {
    TVLRShared doc;
    TVLRLayer& layer = *doc.GetLayer(1);
    layer.SetImgMarTop(5);
    TBackMarginsQuick model(layer);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("BackMarginsDialog"), &model);
    Show(host);
    QQuickItem* top = FindItem(host, QStringLiteral("seMarginTop"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->property("text").toString(), QLocale().toString(5.0, 'f', 2));
    TypeInto(host, QStringLiteral("seMarginLeft"), QStringLiteral("1500"));
    TypeInto(host, QStringLiteral("seMarginBottom"), QStringLiteral("-3"));
    TypeInto(host, QStringLiteral("seMarginRight"), QStringLiteral("7"));
    EXPECT_EQ(FindItem(host, QStringLiteral("seMarginLeft"))->property("text").toString(),
              QLocale().toString(1000.0, 'f', 2));
    // The layer keeps its margins within the label: a value it takes for the write-back.
    TypeInto(host, QStringLiteral("seMarginLeft"), QStringLiteral("12"));
    SaveWindowPicture(host.Window(), QStringLiteral("margins"));
    // Nothing reaches the layer before OK.
    EXPECT_FLOAT_EQ(layer.ImgMarLeft(), 0);
    ClickItem(host, QStringLiteral("butOK"));
    ASSERT_TRUE(host.Accepted());
    model.WriteTo(layer);
    EXPECT_FLOAT_EQ(layer.ImgMarTop(), 5);
    EXPECT_FLOAT_EQ(layer.ImgMarLeft(), 12);
    EXPECT_FLOAT_EQ(layer.ImgMarBottom(), 0);
    EXPECT_FLOAT_EQ(layer.ImgMarRight(), 7);
}

} // namespace
} // namespace kvt::test
