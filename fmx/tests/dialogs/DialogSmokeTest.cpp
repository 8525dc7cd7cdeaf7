// Every dialog of the module made over its model without a warning, shown, and its picture
// saved for a person to look at; and the document's dialogs installed through the start-up.

#include "core/document/items/Layer.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/BackMarginsQuick.h"
#include "fmx/dialogs/DrawingQuick.h"
#include "fmx/dialogs/JsonDataQuick.h"
#include "fmx/dialogs/LabellingQuick.h"
#include "fmx/dialogs/LayersQuick.h"
#include "fmx/dialogs/MemQuick.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/dialogs/SelColorQuick.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/common/QmlTesting.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kvt::test {
namespace {

using DialogSmokeTest = DialogTest;

TEST_F(DialogSmokeTest, EveryDialogLoadsOverItsModel) {
    TVLRShared doc;
    doc.AddLayer()->SetName(QStringLiteral("Walls"));
    TJsonDataQuick json;
    json.IniDialog(QStringLiteral("{\"Customers\":[{\"Name\":\"Ann\",\"Qty\":2}]}"));
    TSelColorQuick color;
    color.Ini(0xFF3366CC);
    TMemQuick memo;
    memo.Ini(QStringLiteral("First line\nSecond line"), true);
    TScriptedDialogs asked;
    TLayersQuick layers(doc, asked, {QStringLiteral("Arial"), QStringLiteral("Courier New")});
    TBackMarginsQuick margins(*doc.GetLayer(2));
    doc.SetEditorMode(emDrawing);
    TDrawingQuick drawing(doc);
    doc.SetEditorMode(emLabelling);
    TLabellingQuick sheet(doc);
    const struct {
        const char* Type;
        QObject* Model;
        QVariantMap Properties;
    } dialogs[] = {
        {"JsonDataDialog", &json, {}},
        {"SelColorDialog", &color, {}},
        {"MemDialog", &memo, {}},
        {"LayersDialog", &layers, {}},
        {"BackMarginsDialog", &margins, {}},
        {"DrawingDialog", &drawing, {}},
        {"LabellingDialog", &sheet, {}},
        {"VelloraMessageBox", nullptr, {{QStringLiteral("text"), QStringLiteral("Error text")}}},
    };
    for (const auto& d : dialogs) {
        const QString type = QString::fromLatin1(d.Type);
        TQuickDialogHost host(fEngine.Engine(), type, d.Model, d.Properties);
        Show(host);
        const QImage picture = SaveWindowPicture(host.Window(), QStringLiteral("smoke-") + type);
        EXPECT_FALSE(picture.isNull()) << d.Type;
        EXPECT_TRUE(Warnings().isEmpty()) << d.Type << Warnings().toStdString();
    }
}

// The file pickers of the JSON and label-sheet dialogs and of the preview are Qt Quick's own
// file dialog: it opens over its window with its folder listing, without a warning.
TEST_F(DialogSmokeTest, TheFilePickerOpens) {
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(
        QmlSmoke(fEngine,
                 QStringLiteral("import QtQuick\nimport QtQuick.Dialogs\n"
                                "Window { width: 640; height: 480; visible: true\n"
                                "  property alias picker: picker\n"
                                "  FileDialog { id: picker; nameFilters: [\"JSON (*.json)\"] } }"),
                 root));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QObject* picker = root->property("picker").value<QObject*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(picker, "open"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->property("visible").toBool(); }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
    QMetaObject::invokeMethod(picker, "close");
}

TEST_F(DialogSmokeTest, AnUnknownDialogIsAnError) {
    EXPECT_THROW(TQuickDialogHost(fEngine.Engine(), QStringLiteral("NoSuchDialog"), nullptr),
                 EQuickDialogError);
}

// Answers the next dialog window that opens (the one titled aTitle when given): aAnswer runs
// on its host's window.
void WhenShown(std::function<void(QQuickWindow&)> aAnswer, const QString& aTitle = {},
               int aTries = 200) {
    QTimer::singleShot(aTries == 200 ? 0 : 10, [aAnswer, aTitle, aTries] {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(w);
                quick && quick->isVisible() && (aTitle.isEmpty() || quick->title() == aTitle)) {
                aAnswer(*quick);
                return;
            }
        // A dialog opened from another one comes once the click that asked for it is done.
        if (!aTitle.isEmpty() && aTries > 1)
            WhenShown(aAnswer, aTitle, aTries - 1);
        else
            ADD_FAILURE() << "no dialog window";
    });
}

QQuickItem* Find(QQuickItem* aItem, const QString& aName) {
    if (aItem->objectName() == aName && aItem->isVisible()) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = Find(child, aName)) return found;
    return nullptr;
}

void Click(QQuickWindow& aWindow, const char* aName) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&aWindow));
    // The dialog's items appear once its popup has opened.
    QQuickItem* item = nullptr;
    (void)QTest::qWaitFor([&] {
        item = Find(aWindow.contentItem(), QString::fromLatin1(aName));
        return item != nullptr;
    });
    ASSERT_NE(item, nullptr) << aName;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    ClickAt(aWindow, centre.toPoint());
}

TEST_F(DialogSmokeTest, DocumentDialogsWaitForTheAnswer) {
    TVelloraFMX doc;
    TVLRQuickDialogs dialogs(doc, fEngine.Engine());
    WhenShown([](QQuickWindow& aWindow) { Click(aWindow, "butOK"); });
    EXPECT_EQ(dialogs.JsonText(QStringLiteral("{\"a\" : 1}")), QStringLiteral("{\"a\":1}"));
    WhenShown([](QQuickWindow& aWindow) { Click(aWindow, "butCancel"); });
    EXPECT_EQ(dialogs.JsonText(QStringLiteral("{\"a\":1}")), std::nullopt);
    // Closing the window is a cancel; the document is editable again afterwards.
    WhenShown([](QQuickWindow& aWindow) { aWindow.close(); });
    EXPECT_EQ(QuickPickColor(fEngine.Engine(), 0xFF00FF00), std::nullopt);
    WhenShown([](QQuickWindow& aWindow) { Click(aWindow, "butOK"); });
    EXPECT_EQ(QuickPickColor(fEngine.Engine(), 0xFF00FF00), 0xFF00FF00u);
    WhenShown([](QQuickWindow& aWindow) { Click(aWindow, "butOK"); });
    dialogs.ErrorMessage(QStringLiteral("Something went wrong"));
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(DialogSmokeTest, LayerColourAndMarginDialogsOpenOverTheLayerDialog) {
    TVelloraFMX doc;
    doc.AddLayer();
    TVLRQuickDialogs dialogs(doc, fEngine.Engine());
    bool colourAnswered = false, marginsAnswered = false;
    WhenShown([&](QQuickWindow& aLayers) {
        Click(aLayers, "layer2");
        // The colour dialog opens once the click has been handled; it is answered from the
        // timer while the layer dialog waits.
        WhenShown(
            [&](QQuickWindow& aColor) {
                Click(aColor, "seRed");
                KeyClick(aColor, Qt::Key_A, Qt::ControlModifier);
                TypeText(aColor, QStringLiteral("255\r"));
                Click(aColor, "butOK");
                colourAnswered = true;
            },
            QStringLiteral("Color"));
        Click(aLayers, "shFontColor");
        EXPECT_TRUE(QTest::qWaitFor([&] { return colourAnswered; }));
        WhenShown(
            [&](QQuickWindow& aMargins) {
                Click(aMargins, "butCancel");
                marginsAnswered = true;
            },
            QStringLiteral("Back Margins"));
        Click(aLayers, "butBackMargins");
        EXPECT_TRUE(QTest::qWaitFor([&] { return marginsAnswered; }));
        aLayers.close();
    });
    const TAlphaColor before = doc.GetLayer(2)->FontColor();
    EXPECT_TRUE(dialogs.Layers(doc));
    EXPECT_EQ(doc.GetLayer(2)->FontColor(), before | 0x00FF0000u);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(DialogSmokeTest, StartupInstallsTheQuickDialogs) {
    QQmlComponent component(&fEngine.Engine());
    component.setData("import Vellora\nVelloraDocument {}\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* doc = qobject_cast<TVelloraFMX*>(root.get());
    ASSERT_NE(doc, nullptr);
    // The document wraps the set it is given (it asks no print-time questions).
    EXPECT_NE(doc->Dialogs(), nullptr);
    // A document made in C++ lives in no engine: no dialogs.
    TVelloraFMX plain;
    EXPECT_EQ(plain.Dialogs(), nullptr);
}

} // namespace
} // namespace kvt::test
