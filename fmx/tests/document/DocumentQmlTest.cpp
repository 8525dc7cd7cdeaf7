// The document as QML declares it: every property and handler loads, each property tells of
// a change once and only of a real one, the declaration ends in one Loaded, the six parts read
// the live document, failures reach JavaScript as errors and dialogs open after the event that
// asked for them.

#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/tests/rtl/Deadline.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/document/DeletionHoldFMX.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace kvt::test {
namespace {

// Every published value set and every signal handled.
const char* const kEverything = R"(
import QtQuick
import Vellora
VelloraDocument {
    units: 2
    layerZOrder: true
    languageFileName: ""
    editable: false
    imageFolder: "/tmp/images"
    openImgFolder: "/tmp/open"
    libraryFolder: "/tmp/library"
    editorMode: 1
    property int infos: 0
    property real labelWidth: measure.width
    property string labelName: measure.labelName
    property real zoom: mapping.zoom
    property color surface: backSurf.color
    property real termSize: settings.termSize
    property bool undoRedoOption: options.undoRedo
    property bool linked: data.linkData
    onAfterPrint: {}
    onBeforePrint: {}
    onInfoMsg: (action, state) => infos++
    onUndoRedo: (emptyUndo, emptyRedo) => {}
    onSelectItem: (item) => {}
    onUnSelectItem: (item) => {}
    onLabelRotate: {}
    onComposeImage: {}
    onProgress: (done, total) => {}
    onPrintFinished: (ok, message) => {}
    onExportFinished: (ok, message) => {}
}
)";

TEST(DocumentQmlTest, EveryPropertyAndSignalLoadsAndLoadedRunsOnce) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine, QString::fromLatin1(kEverything), root));
    auto* doc = qobject_cast<TVelloraFMX*>(root.get());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Units(), unCM);
    EXPECT_TRUE(doc->LayerZOrder());
    EXPECT_EQ(doc->EditorMode(), emFlowChart);
    EXPECT_EQ(doc->ImageFolder(), QStringLiteral("/tmp/images"));
    EXPECT_EQ(doc->OpenImgFolder(), QStringLiteral("/tmp/open"));
    EXPECT_EQ(doc->LibraryFolder(), QStringLiteral("/tmp/library"));
    // Loaded reports the reset action texts once, after the properties were set.
    EXPECT_FALSE(doc->Loading());
    EXPECT_EQ(root->property("infos").toInt(), 1);
    // The parts read the document in its units (millimetres here, by mode).
    EXPECT_DOUBLE_EQ(root->property("labelWidth").toDouble(), doc->Measure()->Width());
    EXPECT_EQ(root->property("labelName").toString(), doc->Measure()->LabelName());
    EXPECT_EQ(root->property("zoom").toInt(), doc->Mapping()->Zoom());
    EXPECT_EQ(root->property("surface").value<QColor>(), QColor(Qt::white));
    EXPECT_TRUE(root->property("undoRedoOption").toBool());
    EXPECT_FALSE(root->property("linked").toBool());
}

TEST(DocumentQmlTest, DefaultsAndASecondCompletionLoadsNothing) {
    struct TCounting : TVelloraFMX {
        int Loads = 0;
        void Loaded() override {
            ++Loads;
            TVelloraFMX::Loaded();
        }
    } doc;
    EXPECT_EQ(doc.property("units").toInt(), int(unMM));
    EXPECT_FALSE(doc.property("layerZOrder").toBool());
    EXPECT_TRUE(doc.property("editable").toBool());
    EXPECT_EQ(doc.property("editorMode").toInt(), int(emLabelling));
    doc.classBegin();
    EXPECT_TRUE(doc.Loading());
    doc.componentComplete();
    doc.componentComplete();
    EXPECT_EQ(doc.Loads, 1);
    EXPECT_FALSE(doc.Loading());
    // Outside a QML engine no dialogs are installed.
    EXPECT_EQ(doc.Dialogs(), nullptr);
}

// Each setter notifies once per real change; an equal value or one outside the enumeration
// changes nothing and says nothing.
TEST(DocumentQmlTest, EachPropertyNotifiesOncePerChange) {
    struct TCase {
        const char* Name;
        QVariant First;
        QVariant Second;
        QVariant Refused; // invalid: none
    } cases[] = {
        {"units", int(unINCH), int(unCM), 99},
        {"layerZOrder", true, false, {}},
        {"languageFileName", "a.lng", "b.lng", {}},
        {"editable", false, true, {}},
        {"imageFolder", "/a", "/b", {}},
        {"openImgFolder", "/a", "/b", {}},
        {"libraryFolder", "/a", "/b", {}},
        {"editorMode", int(emDrawing), int(emInteractive), -1},
    };
    TVelloraFMX doc;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QMetaProperty p =
            doc.metaObject()->property(doc.metaObject()->indexOfProperty(c.Name));
        ASSERT_TRUE(p.isValid());
        ASSERT_TRUE(p.hasNotifySignal());
        QSignalSpy spy(&doc, p.notifySignal());
        ASSERT_TRUE(doc.setProperty(c.Name, c.First));
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(doc.property(c.Name), c.First);
        doc.setProperty(c.Name, c.First);
        EXPECT_EQ(spy.count(), 1);
        doc.setProperty(c.Name, c.Second);
        EXPECT_EQ(spy.count(), 2);
        if (c.Refused.isValid()) {
            doc.setProperty(c.Name, c.Refused);
            EXPECT_EQ(spy.count(), 2);
            EXPECT_EQ(doc.property(c.Name), c.Second);
        }
    }
}

// A value the document does not take as given says only what QML then reads: a sheet of labels
// keeps millimetres for feet, the interactive mode is never editable.
TEST(DocumentQmlTest, NoticesFollowWhatTheDocumentKept) {
    TVelloraFMX doc;
    QSignalSpy units(&doc, &TVelloraFMX::unitsChanged);
    QSignalSpy editable(&doc, &TVelloraFMX::editableChanged);
    doc.setProperty("units", int(unFt));
    EXPECT_EQ(doc.property("units").toInt(), int(unMM));
    EXPECT_EQ(units.count(), 0);

    doc.setProperty("editorMode", int(emInteractive));
    EXPECT_FALSE(doc.property("editable").toBool());
    EXPECT_EQ(editable.count(), 1);
    doc.setProperty("editable", false);
    doc.setProperty("editable", true);
    EXPECT_EQ(editable.count(), 1);
    doc.setProperty("editorMode", int(emDrawing));
    EXPECT_TRUE(doc.property("editable").toBool());
    EXPECT_EQ(editable.count(), 2);
}

// Values the document changes itself reach QML bindings too: a drawing read from a file brings
// its mode and units, and a dialog's or a tool's change in C++ is told once it is handed back.
TEST(DocumentQmlTest, ValuesTheDocumentChangesItselfReachBindings) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import QtQuick\n"
                                        "import Vellora\n"
                                        "VelloraDocument {\n"
                                        "  property int shownMode: editorMode\n"
                                        "  property int shownUnits: units\n"
                                        "  property bool shownEditable: editable\n"
                                        "}\n"),
                         root));
    auto* doc = qobject_cast<TVelloraFMX*>(root.get());
    ASSERT_NE(doc, nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drawing.json"));
    {
        TVelloraFMX drawing;
        drawing.SetEditorMode(emDrawing);
        drawing.SetUnits(unCM);
        drawing.SaveToFile(file, lfJSON);
    }
    QSignalSpy mode(doc, &TVelloraFMX::editorModeChanged);
    QSignalSpy units(doc, &TVelloraFMX::unitsChanged);
    QMetaObject::invokeMethod(doc, "loadFromFile", Q_ARG(QString, file));
    ASSERT_EQ(doc->EditorMode(), emDrawing);
    EXPECT_EQ(root->property("shownMode").toInt(), int(emDrawing));
    EXPECT_EQ(root->property("shownUnits").toInt(), int(unCM));
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(units.count(), 1);

    // Changed in C++ behind QML's back, told when handed back.
    doc->SetUnits(unINCH);
    doc->SetEditorMode(emInteractive);
    doc->ValuesChanged();
    EXPECT_EQ(root->property("shownUnits").toInt(), int(doc->Units()));
    EXPECT_EQ(root->property("shownMode").toInt(), int(emInteractive));
    EXPECT_FALSE(root->property("shownEditable").toBool());
    doc->ValuesChanged();
    EXPECT_EQ(mode.count(), 2);
    EXPECT_EQ(units.count(), 2);
}

// The parts are the document's, not copies: a QML binding follows a change made in C++, and
// lengths follow the document's units.
TEST(DocumentQmlTest, PartsFollowTheLiveDocument) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import Vellora\n"
                                        "VelloraDocument {\n"
                                        "  property real w: measure.width\n"
                                        "  property int rows: measure.rows\n"
                                        "}\n"),
                         root));
    auto* doc = qobject_cast<TVelloraFMX*>(root.get());
    ASSERT_NE(doc, nullptr);
    doc->Measure()->SetBaseWidth(80000);
    EXPECT_DOUBLE_EQ(root->property("w").toDouble(), 80.0);
    doc->setProperty("units", int(unCM));
    EXPECT_DOUBLE_EQ(root->property("w").toDouble(), 8.0);
    // A document read from a file brings its own parts.
    QTemporaryDir dir;
    TVLRShared other;
    other.Measure()->SetRows(5);
    const QString file = dir.filePath(QStringLiteral("other.json"));
    other.SaveToFile(file, lfJSON);
    QMetaObject::invokeMethod(doc, "loadFromFile", Q_ARG(QString, file));
    EXPECT_EQ(root->property("rows").toInt(), 5);
}

// A file that cannot be read is a JavaScript error at the call; the document stays.
TEST(DocumentQmlTest, FailuresBecomeJavaScriptErrors) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(
        QmlSmoke(engine,
                 QStringLiteral("import Vellora\n"
                                "VelloraDocument {\n"
                                "  property string error\n"
                                "  function load(name) {\n"
                                "    try { loadFromFile(name) } catch (e) { error = e.message }\n"
                                "  }\n"
                                "  function save(name) {\n"
                                "    try { saveToFile(name) } catch (e) { error = e.message }\n"
                                "  }\n"
                                "}\n"),
                 root));
    auto* doc = qobject_cast<TVelloraFMX*>(root.get());
    ASSERT_NE(doc, nullptr);
    const int32_t rows = doc->Measure()->Rows();
    QMetaObject::invokeMethod(root.get(), "load", Q_ARG(QVariant, "/no/such/file.json"));
    EXPECT_FALSE(root->property("error").toString().isEmpty());
    EXPECT_EQ(doc->Measure()->Rows(), rows);
    root->setProperty("error", QString());
    QMetaObject::invokeMethod(root.get(), "save", Q_ARG(QVariant, "/no/such/folder/out.json"));
    EXPECT_FALSE(root->property("error").toString().isEmpty());
    // An unknown export kind is reported, not started.
    QSignalSpy finished(doc, &TVelloraFMX::exportFinished);
    doc->exportDoc(42, QStringLiteral("/tmp/x.png"), 0, 1.0, 90, false, false, false);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
}

// A dialog asked for from QML opens once the asking event is handled; a failure inside it is
// shown in the dialogs' way instead of escaping the event loop.
TEST(DocumentQmlTest, DialogCallsArePostedAndTheirFailuresShown) {
    TVelloraFMX doc;
    TScriptedDialogs& dialogs = InstallScripted(doc);
    doc.editLayers();
    doc.editProperties();
    EXPECT_TRUE(dialogs.Log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Log, QStringList({"Layers", "Labelling"}));

    dialogs.Log.clear();
    dialogs.EditedJson = QStringLiteral("{\"Version\":");
    doc.addSymbolDef();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Log, QStringList({"Json", "Error"}));
    EXPECT_EQ(doc.SymbolCount(), 0);

    // A document gone before its turn came opens nothing.
    dialogs.Log.clear();
    auto gone = std::make_unique<TVelloraFMX>();
    TScriptedDialogs& goneDialogs = InstallScripted(*gone);
    gone->preview();
    goneDialogs.Log << QStringLiteral("sentinel");
    gone.reset();
    QCoreApplication::processEvents();
}

// What a test that gives up waiting leaves open goes, as a user closes it.
void CloseShownWindows() {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible()) w->close();
}

// The shown window whose title holds aTitle; null when none.
QQuickWindow* ShownDialog(const QString& aTitle) {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->title().contains(aTitle)) return qobject_cast<QQuickWindow*>(w);
    return nullptr;
}

// The item named aName at or under aItem; null when none.
QQuickItem* NamedItem(QQuickItem* aItem, const QString& aName) {
    if (aItem->objectName() == aName) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = NamedItem(child, aName)) return found;
    return nullptr;
}

// A document that a Loader lets go (or destroy() frees) while windows of it are open (the
// label-sheet dialog and the JSON dialog opened from it, the preview, a colour picked for the
// inspector): they close as cancelled, and the document goes only once the code that opened
// them has returned, not under its feet.
TEST(DocumentQmlTest, ADocumentLetGoDuringItsDialogsClosesThemAndGoesAfter) {
    const struct {
        const char* Name;
        std::function<void(TVelloraFMX&)> Open;
        // The windows that open in turn, each with the button that opens the next.
        QList<QPair<QString, QString>> Windows;
    } cases[] = {
        {"label sheet and JSON",
         [](TVelloraFMX& aDoc) { aDoc.editProperties(); },
         {{QStringLiteral("Label properties"), QStringLiteral("butJson")},
          {QStringLiteral("JSON Data"), QString()}}},
        {"preview",
         [](TVelloraFMX& aDoc) { aDoc.preview(); },
         {{QStringLiteral("My label"), QString()}}},
        {"colour, as the inspector picks it",
         [](TVelloraFMX& aDoc) {
             const QPointer<TVelloraFMX> doc(&aDoc);
             EXPECT_FALSE(aDoc.Dialogs()->PickColor(0xFF00FF00u).has_value());
             EXPECT_FALSE(doc.isNull()) << "gone while its caller still held it";
         },
         {{QStringLiteral("Color"), QString()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TQmlEngine engine;
        std::unique_ptr<QObject> root;
        ASSERT_TRUE(QmlSmoke(engine,
                             QStringLiteral("import QtQuick\n"
                                            "import Vellora\n"
                                            "Loader {\n"
                                            "  sourceComponent: Component { VelloraDocument {} }\n"
                                            "}\n"),
                             root));
        QPointer<TVelloraFMX> doc =
            qobject_cast<TVelloraFMX*>(root->property("item").value<QObject*>());
        ASSERT_FALSE(doc.isNull());

        // The steps run from a timer, inside the windows' own event loops: each window is
        // waited for and its button clicked; then the document is let go.
        qsizetype shown = 0;
        bool letGo = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (letGo) return;
            if (shown == c.Windows.size()) {
                letGo = true;
                root->setProperty("active", false);
                return;
            }
            const auto& [title, button] = c.Windows[shown];
            QQuickWindow* window = ShownDialog(title);
            if (!window) return;
            ++shown;
            if (button.isEmpty()) return;
            QQuickItem* next = NamedItem(window->contentItem(), button);
            ASSERT_NE(next, nullptr);
            QMetaObject::invokeMethod(next, "clicked");
        });
        driver.start(10);
        {
            // The windows open from Open or from the calls it posted: either returns once they
            // have closed as the document went.
            const TDeadline deadline(std::string("the windows of \"") + c.Name +
                                         "\" to close as their document goes",
                                     kDeadlineMs, CloseShownWindows);
            c.Open(*doc);
            WaitUntil([&] { return doc.isNull(); },
                      std::string("the document of \"") + c.Name + "\" to go after its windows",
                      kDeadlineMs, CloseShownWindows);
        }
        driver.stop();
        EXPECT_EQ(shown, c.Windows.size());
        EXPECT_TRUE(letGo);
        for (const auto& window : c.Windows)
            EXPECT_EQ(ShownDialog(window.first), nullptr) << window.first.toStdString();
    }
}

// An item that runs aClicked when a press on it is released.
class TClickItem : public QQuickItem {
public:
    TClickItem(QQuickItem* aParent, std::function<void()> aClicked)
        : QQuickItem(aParent), fClicked(std::move(aClicked)) {
        setAcceptedMouseButtons(Qt::LeftButton);
    }

protected:
    void mousePressEvent(QMouseEvent* aEvent) override { aEvent->accept(); }
    void mouseReleaseEvent(QMouseEvent* aEvent) override {
        aEvent->accept();
        fClicked();
    }

private:
    std::function<void()> fClicked;
};

// A dialog's window let go inside the delivery of a click on it (its own button, or a click
// whose handler ran the dialog and now frees what it made) is hidden at once and freed only
// once the delivery is over: freed at once, the rest of the delivery would use freed memory.
TEST(DocumentQmlTest, ADialogWindowLetGoInsideItsOwnClickGoesAfterTheClick) {
    auto* window = new QQuickWindow;
    const QPointer<QQuickWindow> alive(window);
    bool released = false;
    bool keptThroughTheClick = false;
    auto* button = new TClickItem(window->contentItem(), [&] {
        ReleaseDialogWindow(window);
        released = true;
        keptThroughTheClick = !alive.isNull() && !alive->isVisible();
    });
    button->setSize(QSizeF(200, 120));
    window->resize(200, 120);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ClickWindow(*window, QPoint(100, 60));
    EXPECT_TRUE(released);
    EXPECT_TRUE(keptThroughTheClick) << "the window went inside the delivery of its click";
    WaitUntil([&] { return alive.isNull(); }, "the released window to be freed");
    if (!released) delete window;
}

} // namespace
} // namespace kvt::test
