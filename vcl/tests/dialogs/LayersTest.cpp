// The layers window on a real document: buttons that keep the first layer first, the active
// column, in-place editors (name, font, value), colours and checks by double click, the menu's
// background items with the option conflict and the map dialog; a picture with three layers.

#include "vcl/dialogs/Layers.h"

#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/SelColor.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class LayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        fSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(fSaved); }
    // Layers named "L1" to "Ln".
    void Layers(int n) {
        doc.GetLayer(1)->SetName(QStringLiteral("L1"));
        for (int i = 2; i <= n; ++i)
            doc.AddLayer()->SetName(QStringLiteral("L%1").arg(i));
    }
    QString Column(const TfLayers& aForm, int aColumn) {
        QStringList texts;
        for (int r = 0; r < aForm.sgLayers->rowCount(); ++r)
            texts << aForm.sgLayers->item(r, aColumn)->text();
        return texts.join(QLatin1Char(' '));
    }

    QLocale fSaved;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVLRShared doc;
};

TEST_F(LayersTest, FirstLayerCannotMoveOrGo) {
    Layers(1);
    TfLayers form;
    form.Ini(doc);
    form.SelectCell(1, 0);
    EXPECT_FALSE(form.SBUp->isEnabled());
    EXPECT_FALSE(form.SBDown->isEnabled());
    EXPECT_FALSE(form.butDelete->isEnabled());
    form.DeleteLayer();
    EXPECT_EQ(services.Log,
              QStringList{QStringLiteral("Error The default layer cannot be deleted")});
    EXPECT_EQ(doc.GetLayersCount(), 1);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("    ") + TVLRMsg::GetDialogsValue(QStringLiteral("Layers")));
    EXPECT_EQ(form.sgLayers->horizontalHeaderItem(0)->text(),
              TVLRMsg::GetDialogsValue(QStringLiteral("Layer")));
}

// Every edit reaches the document at once: the form ends with the platform's Close, which
// ends the run as a finished one, and offers no OK that would suggest a Cancel.
TEST_F(LayersTest, ClosedWithThePlatformsClose) {
    Layers(2);
    TfLayers form;
    form.Ini(doc);
    QStringList captions;
    for (const QPushButton* b : form.findChildren<QPushButton*>())
        captions << b->text().remove(u'&');
    EXPECT_TRUE(captions.contains(QStringLiteral("Close")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Ok")));
    EXPECT_FALSE(captions.contains(QStringLiteral("OK")));
    QTest::mouseClick(form.butOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(LayersTest, MovingAndDeleting) {
    Layers(3);
    TfLayers form;
    form.Ini(doc);
    form.SelectCell(3, 0);
    EXPECT_TRUE(form.SBUp->isEnabled());
    EXPECT_FALSE(form.SBDown->isEnabled());
    form.SBUp->click();
    EXPECT_EQ(form.Row(), 2);
    EXPECT_EQ(Column(form, 0), QStringLiteral("L1 L3 L2"));
    EXPECT_FALSE(form.SBUp->isEnabled());
    EXPECT_TRUE(form.SBDown->isEnabled());
    EXPECT_TRUE(form.butDelete->isEnabled());

    services.Answers = {mbNo, mbYes};
    form.butDelete->click();
    EXPECT_EQ(doc.GetLayersCount(), 3);
    form.butDelete->click();
    EXPECT_EQ(services.Log, (QStringList{QStringLiteral("Confirmation Delete selected layer?"),
                                         QStringLiteral("Confirmation Delete selected layer?")}));
    EXPECT_EQ(Column(form, 0), QStringLiteral("L1 L2"));
    EXPECT_EQ(form.Row(), 2);

    form.butAdd->click();
    EXPECT_EQ(form.Row(), 3);
    EXPECT_EQ(form.sgLayers->rowCount(), 3);
    EXPECT_EQ(form.sgLayers->item(2, 0)->text(), TVLRMsg::GetInfoValue(QStringLiteral("NewLayer")));

    form.ckLayerZPos->click();
    EXPECT_TRUE(doc.LayerZOrder());
}

TEST_F(LayersTest, DoubleClicks) {
    Layers(3);
    TfLayers form;
    form.Ini(doc);
    EXPECT_EQ(Column(form, TLayersModel::lcActive), QStringLiteral("1 0 0"));
    form.DoubleClickCell(3, TLayersModel::lcActive);
    EXPECT_EQ(Column(form, TLayersModel::lcActive), QStringLiteral("0 0 1"));
    EXPECT_EQ(doc.GetActiveLayer(), doc.GetLayer(3));

    const bool printing = doc.GetLayer(2)->Options().Contains(lopPrint);
    form.DoubleClickCell(2, TLayersModel::lcPrint);
    EXPECT_NE(doc.GetLayer(2)->Options().Contains(lopPrint), printing);
    EXPECT_EQ(form.sgLayers->item(1, TLayersModel::lcPrint)->text(),
              printing ? QStringLiteral("0") : QStringLiteral("1"));

    // The colour picker's answer, alpha included, becomes the layer's colour.
    services.OnExec = [](QDialog& aDialog) {
        auto* picker = qobject_cast<TfSelColor*>(&aDialog);
        EXPECT_NE(picker, nullptr);
        if (!picker) return int(QDialog::Rejected);
        picker->Ini(0x80FF0000u);
        return int(QDialog::Accepted);
    };
    form.DoubleClickCell(2, TLayersModel::lcBackColor);
    EXPECT_EQ(doc.GetLayer(2)->BackColor(), 0x80FF0000u);
    EXPECT_EQ(form.sgLayers->item(1, TLayersModel::lcBackColor)->text(),
              QString::number(0x80FF0000u));
    services.OnExec = [](QDialog&) { return int(QDialog::Rejected); };
    form.DoubleClickCell(2, TLayersModel::lcColor);
    EXPECT_EQ(doc.GetLayer(2)->Color(), 0xFF000000u);
}

TEST_F(LayersTest, InPlaceEditors) {
    Layers(2);
    services.Fonts = {QStringLiteral("Arial"), QStringLiteral("Courier New")};
    TfLayers form;
    form.Ini(doc);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.SelectCell(2, TLayersModel::lcFontName);
    EXPECT_TRUE(form.cbData->isVisible());
    EXPECT_FALSE(form.spinFloat->isVisible());
    EXPECT_EQ(form.cbData->count(), 2);
    form.cbData->setCurrentIndex(1);
    emit form.cbData->activated(1);
    EXPECT_EQ(doc.GetLayer(2)->FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(form.sgLayers->item(1, 1)->text(), QStringLiteral("Courier New"));

    form.SelectCell(2, TLayersModel::lcHeight);
    EXPECT_FALSE(form.cbData->isVisible());
    EXPECT_TRUE(form.spinFloat->isVisible());
    EXPECT_EQ(form.spinFloat->Increment(), 0.5);
    form.spinFloat->setText(QStringLiteral("7.5"));
    EXPECT_FLOAT_EQ(doc.GetLayer(2)->FontHeight(), 7.5f);
    EXPECT_EQ(form.sgLayers->item(1, 2)->text(), QStringLiteral("7.5"));
    form.SelectCell(2, TLayersModel::lcPenWidth);
    EXPECT_EQ(form.spinFloat->Increment(), 0.1);
    form.spinFloat->setText(QStringLiteral("0.3"));
    EXPECT_FLOAT_EQ(doc.GetLayer(2)->PenWidth(), 0.3f);
    EXPECT_FLOAT_EQ(doc.GetLayer(2)->FontHeight(), 7.5f);

    // The name: Enter keeps the typed one, Escape the old one, an empty one is refused.
    struct Case {
        const char* typed;
        Qt::Key key;
        const char* name;
        bool error;
    };
    const Case cases[] = {{"Doors", Qt::Key_Return, "Doors", false},
                          {"Windows", Qt::Key_Escape, "Doors", false},
                          {"", Qt::Key_Return, "Doors", true}};
    for (const Case& c : cases) {
        services.Log.clear();
        form.SelectCell(2, TLayersModel::lcName);
        QLineEdit* editor = form.edName;
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, c.key);
        EXPECT_EQ(doc.GetLayer(2)->Name(), QString::fromLatin1(c.name)) << c.typed;
        EXPECT_EQ(form.sgLayers->item(1, 0)->text(), QString::fromLatin1(c.name)) << c.typed;
        EXPECT_EQ(services.Log.contains(QStringLiteral("Error The text cannot be empty")), c.error)
            << c.typed;
    }
    form.hide();
}

TEST_F(LayersTest, FontListFromTheApplicationsEvent) {
    Layers(1);
    QObject* sender = nullptr;
    doc.OnGetFontListEvent = [&](QObject* aSender, QStringList& aList) {
        sender = aSender;
        aList = {QStringLiteral("House Font")};
    };
    TfLayers form;
    form.Ini(doc);
    form.SelectCell(1, TLayersModel::lcFontName);
    EXPECT_EQ(sender, &form);
    // The application's families, with the layer's own one shown where the list lacks it.
    QStringList entries;
    for (int i = 0; i < form.cbData->count(); ++i)
        entries << form.cbData->itemText(i);
    EXPECT_TRUE(entries.contains(QStringLiteral("House Font")));
    EXPECT_EQ(form.cbData->currentText(), doc.GetLayer(1)->FontName());
    EXPECT_FALSE(services.Log.contains(QStringLiteral("Fonts")));
}

TEST_F(LayersTest, MenuItems) {
    struct Case {
        TVelloraOptions options;
        bool image, map, margins;
    };
    const Case cases[] = {{{}, false, false, false},
                          {{loBackImageLayer}, true, false, true},
                          {{loBackImageMap}, false, true, true}};
    for (const Case& c : cases) {
        doc.SetOptions(c.options);
        TfLayers form;
        form.Ini(doc);
        EXPECT_EQ(form.miBackImage->isVisible(), c.image);
        EXPECT_EQ(form.miBackMap->isVisible(), c.map);
        EXPECT_EQ(form.miBackMargins->isVisible(), c.margins);
    }
    Layers(1);
    TfLayers form;
    form.Ini(doc);
    form.SelectCell(1, 0);
    form.CheckMenu();
    EXPECT_FALSE(form.miPrintBack->isChecked());
    form.miPrintBack->trigger();
    EXPECT_TRUE(doc.GetLayer(1)->Options().Contains(lopPrintBack));
    form.CheckMenu();
    EXPECT_TRUE(form.miPrintBack->isChecked());
    EXPECT_FALSE(form.miExportBack->isChecked());

    // Margins come back as left, right, bottom, top.
    services.OnExec = [](QDialog& aDialog) {
        auto& margins = dynamic_cast<TfBackMargins&>(aDialog);
        for (const auto& [edit, value] : {std::pair{margins.seMarginLeft, 1},
                                          {margins.seMarginRight, 2},
                                          {margins.seMarginBottom, 3},
                                          {margins.seMarginTop, 4}})
            edit->SetValue(value);
        return int(QDialog::Accepted);
    };
    form.miBackMargins->trigger();
    EXPECT_FLOAT_EQ(doc.GetLayer(1)->ImgMarLeft(), 1);
    EXPECT_FLOAT_EQ(doc.GetLayer(1)->ImgMarTop(), 4);
}

TEST_F(LayersTest, ImageOnAMapLayerIsRefused) {
    Layers(1);
    doc.SetOptions({loBackImageLayer, loBackImageMap});
    TVLRLayer& layer = *doc.GetLayer(1);
    layer.SetOptions(layer.Options() + lopMap);
    const TKVLayerOpts before = layer.Options();
    TfLayers form;
    form.Ini(doc);
    form.SelectCell(1, 0);
    services.Files = {QStringLiteral("/tmp/picture.png")};
    form.miBackImage->trigger();
    EXPECT_TRUE(services.Log.last().startsWith(QStringLiteral("Error You cannot select lopImage")))
        << services.Log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(services.Log.first().startsWith(QStringLiteral("Open ")));
    EXPECT_EQ(layer.Options(), before);
    EXPECT_TRUE(layer.FileImg().isEmpty());
}

TEST_F(LayersTest, MapBackground) {
    Layers(1);
    doc.SetEditorMode(emDrawing);
    doc.SetOptions({loBackImageMap});
    doc.Measure()->SetBaseWidth(100000);
    doc.Measure()->SetBaseHeight(50800);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("map.png"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    services.MapOk = true;
    services.MapAssignScale = true;
    services.OnMap = [&](TVLRBaseLabel& aDoc) {
        TVLRMapping& m = *aDoc.Mapping();
        m.SetZoom(14);
        EXPECT_TRUE(m.LoadMap(QStringLiteral("41.5"), QStringLiteral("2.25"), 378, 192));
        m.SetShowCenter(true);
        m.SetFileName(picture);
    };
    TfLayers form;
    form.Ini(doc);
    form.SelectCell(1, 0);
    form.miBackMap->trigger();
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Map 378x192 layer")});
    const TVLRLayer& layer = *doc.GetLayer(1);
    EXPECT_TRUE(layer.Options().Contains(lopMap));
    EXPECT_FALSE(layer.FileImg().isEmpty());
    EXPECT_EQ(layer.MapZoom(), 14);
    EXPECT_DOUBLE_EQ(layer.MapLatitude(), 41.5);
    EXPECT_DOUBLE_EQ(layer.MapLongitude(), 2.25);
    EXPECT_TRUE(layer.ShowMapCenter());
    // The assign-scale box set the drawing scale from the map.
    EXPECT_EQ(doc.Mapping()->Scale(), 0.0);
    EXPECT_GT(doc.Measure()->DrawScale(), 1);

    // The next time the layer's settings go to the mapping first.
    services.Log.clear();
    doc.Mapping()->SetZoom(3);
    services.MapOk = false;
    services.OnMap = [](TVLRBaseLabel& aDoc) { EXPECT_EQ(aDoc.Mapping()->Zoom(), 14); };
    form.miBackMap->trigger();
    EXPECT_EQ(services.Log.size(), 1);
}

TEST_F(LayersTest, Screenshot) {
    Layers(3);
    doc.GetLayer(2)->SetBackColor(0xFFFFE0A0u);
    doc.GetLayer(2)->SetColor(0xFF0000C0u);
    doc.GetLayer(3)->SetBackColor(0x80FF0000u);
    doc.GetLayer(3)->SetOptions({lopVisible});
    doc.SetActiveLayer(2);
    TfLayers form;
    form.Ini(doc);
    form.resize(900, 220);
    form.show();
    QApplication::processEvents();
    const QImage shot = form.grab().toImage();
    // The second layer's opaque background swatch, 2 pixels into its cell.
    QTableWidget& grid = *form.sgLayers;
    const QRect cell = grid.visualItemRect(grid.item(1, TLayersModel::lcBackColor));
    const QPoint at = grid.viewport()->mapTo(&form, cell.topLeft() + QPoint(6, 6));
    EXPECT_EQ(shot.pixel(at * shot.devicePixelRatio()), 0xFFFFE0A0u);
    EXPECT_EQ(form.Swatch().width(), 56);
    EXPECT_EQ(form.Swatch().height(), grid.rowHeight(0) - 4);
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(shot.save(QStringLiteral(VELLORA_SCREENSHOTS "/layers-dialog.png")));
    form.hide();
}

} // namespace
} // namespace kvt::test
