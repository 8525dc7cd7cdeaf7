// A Quick page that goes while its document's dialog or preview is open, as a Loader lets a
// page go: the page holds the document, its editor, its inspector and the buttons that open
// the dialogs. The open windows close as cancelled, the page goes once they have returned, and
// a click or key meant for a dialog that is no longer there changes nothing.

#include "examples/tests/QuickScript.h"
#include "fmx/document/VelloraFMX.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const char* const kPage = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vellora

ApplicationWindow {
    id: win
    width: 1000; height: 700; visible: true
    required property string sample
    property alias pageActive: page.active
    // The call that opened the symbol picker has returned.
    property bool symbolReturned: false
    Loader {
        id: page
        anchors.fill: parent
        sourceComponent: ColumnLayout {
            VelloraDocument {
                id: doc
                objectName: "doc"
                Component.onCompleted: loadFromFile(win.sample)
            }
            RowLayout {
                Button { objectName: "butProperties"; text: "Properties"; onClicked: doc.editProperties() }
                Button { objectName: "butLayers"; text: "Layers"; onClicked: doc.editLayers() }
                Button { objectName: "butPreview"; text: "Preview"; onClicked: doc.preview() }
                Button {
                    objectName: "butSymbol"; text: "Symbol"
                    onClicked: {
                        doc.setAction(VelloraDocument.EaSymbol)
                        win.symbolReturned = true
                    }
                }
            }
            SplitView {
                Layout.fillWidth: true; Layout.fillHeight: true
                VelloraEditor { objectName: "editor"; vellora: doc; SplitView.fillWidth: true }
                VelloraInspector { objectName: "inspector"; vellora: doc; SplitView.preferredWidth: 240 }
            }
        }
    }
}
)";

TEST(QuickPageTest, APageThatGoesWhileItsDialogIsOpenClosesItAndGoesAfterwards) {
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(VELLORA_QML_IMPORT_DIR));
    engine.setInitialProperties(
        {{QStringLiteral("sample"), QStringLiteral(VELLORA_SAMPLES "/labels.json")}});
    engine.loadData(kPage);
    ASSERT_FALSE(engine.rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Each: the dialogs opened, the page let go ("!") while they are open, then the click,
    // key or close meant for the dialog on top, had it stayed.
    const struct {
        const char* Name;
        std::deque<QString> Steps;
    } cases[] = {
        {"label properties, OK", {"butProperties", "!", "?butOK"}},
        {"label properties, Cancel", {"butProperties", "!", "?butCancel"}},
        {"label properties, closed", {"butProperties", "!", "?"}},
        {"JSON data over label properties",
         {"butProperties", "TabData", "butJson", "!", "?butOK", "?butCancel"}},
        {"back margins over layers", {"butLayers", "layer1", "butBackMargins", "!", "?Esc", "?"}},
        {"preview", {"butPreview", "!", "?"}},
        // Nothing closes the picker but the page going.
        {"symbol picker", {"butSymbol", "!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        window->setProperty("pageActive", true);
        QPointer<TVelloraFMX> doc = window->findChild<TVelloraFMX*>(QStringLiteral("doc"));
        ASSERT_NE(doc, nullptr);
        ASSERT_GT(doc->GetItemsCount(), 0);
        QPointer<QObject> editor = window->findChild<QObject*>(QStringLiteral("editor"));
        QPointer<QObject> inspector = window->findChild<QObject*>(QStringLiteral("inspector"));
        window->setProperty("symbolReturned", false);
        Script(window, c.Steps, [&] { window->setProperty("pageActive", false); });
        EXPECT_EQ(TopWindow(), window);
        if (c.Steps.front() == QLatin1String("butSymbol"))
            WaitUntil([&] { return window->property("symbolReturned").toBool(); },
                      "the call that opened the symbol picker to return");
        WaitUntil([&] { return !doc && !editor && !inspector; },
                  "the page's document, editor and inspector to go");
    }
}

} // namespace
} // namespace kvt::test
