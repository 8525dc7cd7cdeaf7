// The Quick example as a user meets it, over its own window (Main.qml and its document
// session): the bundled sample opened with its customers bound as the designer binds them,
// zoom in and out from the fit, an inspector edit that marks the document and goes with the
// undo key, a new text typed on the label, a link drawn by clicking inside two shapes, each
// dialog opened from another closed every way a user closes it, and the merged preview's page 1
// holding the customers the Widgets preview shows there.

#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Capabilities.h"
#include "draw/document/Jobs.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/SampleSession.h"
#include "examples/quick/DocumentSession.h"
#include "examples/tests/QuickScript.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"
#include "fmx/editor/EditorFMX.h"
#include "fmx/inspector/InspectorFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kvt::test {
namespace {

class QuickSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addImportPath(QStringLiteral(VELLORA_QML_IMPORT_DIR));
        engine.rootContext()->setContextProperty(QStringLiteral("session"), &session);
        engine.load(QUrl(QStringLiteral("qrc:/vellora-quick/Main.qml")));
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        doc = window->findChild<TVelloraFMX*>(QStringLiteral("doc"));
        editor = window->findChild<TVLREditorFMX*>(QStringLiteral("editor"));
        inspector = window->findChild<TVLRInspectorFMX*>(QStringLiteral("inspector"));
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(inspector, nullptr);
        session.SetDocument(doc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_EQ(session.open(QStringLiteral(VELLORA_SAMPLES "/labels.json")), QString());
        EXPECT_TRUE(session.recordsProblem().isEmpty()) << session.recordsProblem().toStdString();
    }
    void TearDown() override { session.SetDocument(nullptr); }

    void Script(std::deque<QString> aSteps) { test::Script(window, std::move(aSteps)); }
    // The window's point over the label's point aX, aY (millimetres).
    QPoint At(double aX, double aY) {
        const TEditorGeometry& g = editor->Geometry();
        const QPointF p(g.ScreenMMX(int64_t(aX * 1000)), g.ScreenMMY(int64_t(aY * 1000)));
        return editor->Surface()->mapToScene(p).toPoint();
    }
    // A click of the window's item aName (a tool bar button).
    void ClickItem(const char* aName) {
        QQuickItem* item = FindUnder(window->contentItem(), QString::fromLatin1(aName));
        ASSERT_NE(item, nullptr) << aName;
        QTest::mouseClick(
            window, Qt::LeftButton, Qt::NoModifier,
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void Keys(QKeySequence::StandardKey aKey) {
        const QKeyCombination k = QKeySequence::keyBindings(aKey).value(0)[0];
        QTest::keyClick(window, k.key(), k.keyboardModifiers());
    }

    // The session outlives the window's bindings to it.
    TDocumentSession session;
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    TVelloraFMX* doc = nullptr;
    TVLREditorFMX* editor = nullptr;
    TVLRInspectorFMX* inspector = nullptr;
};

TEST_F(QuickSessionTest, ZoomFromTheFitAndAnInspectorEditUndoneByItsKey) {
    // The sample opens fitted; from the fit, a step in and a step out give fixed zooms.
    ASSERT_EQ(editor->property("zoom").toInt(), 16);
    editor->IncZoom();
    const int in = editor->property("zoom").toInt();
    EXPECT_NE(in, 17);
    editor->DecZoom();
    EXPECT_LT(editor->property("zoom").toInt(), in);

    // A new item, taken back by the undo key while the inspector has the keys.
    const int32_t items = doc->GetItemsCount();
    doc->AddBaseRectangle(10000, 10000, 20000, 10000);
    ASSERT_EQ(doc->GetItemsCount(), items + 1);
    inspector->forceActiveFocus();
    Keys(QKeySequence::Undo);
    EXPECT_EQ(doc->GetItemsCount(), items);
}

// A change marks the title and is asked about before the window goes; undone, it is neither.
TEST_F(QuickSessionTest, AChangeMarksTheTitleAndIsAskedAboutOnClose) {
    EXPECT_FALSE(window->title().contains(u'*')) << window->title().toStdString();
    doc->AddBaseRectangle(10000, 10000, 20000, 10000);
    EXPECT_TRUE(window->title().contains(u'*')) << window->title().toStdString();
    QObject* ask = window->findChild<QObject*>(QStringLiteral("unsavedDialog"));
    ASSERT_NE(ask, nullptr);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ask->property("visible").toBool(); }, 5000));
    QMetaObject::invokeMethod(ask, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ask->property("visible").toBool(); }, 5000));
    QMetaObject::invokeMethod(doc, "undo");
    EXPECT_FALSE(window->title().contains(u'*')) << window->title().toStdString();
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// Opening another file asks first about a changed document; kept, nothing is opened over it.
// An unchanged one goes straight to the file dialog.
TEST_F(QuickSessionTest, AChangeIsAskedAboutBeforeAnotherFileIsOpened) {
    QObject* ask = window->findChild<QObject*>(QStringLiteral("unsavedDialog"));
    QObject* open = window->findChild<QObject*>(QStringLiteral("openDialog"));
    ASSERT_NE(ask, nullptr);
    ASSERT_NE(open, nullptr);
    doc->AddBaseRectangle(10000, 10000, 20000, 10000);
    ASSERT_TRUE(doc->property("modified").toBool());
    ClickItem("butOpen");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ask->property("visible").toBool(); }, 5000));
    EXPECT_FALSE(open->property("visible").toBool());
    QMetaObject::invokeMethod(ask, "reject");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ask->property("visible").toBool(); }, 5000));
    EXPECT_FALSE(open->property("visible").toBool());
    EXPECT_TRUE(doc->property("modified").toBool());

    QMetaObject::invokeMethod(doc, "undo");
    ASSERT_FALSE(doc->property("modified").toBool());
    ClickItem("butOpen");
    EXPECT_TRUE(QTest::qWaitFor([&] { return open->property("visible").toBool(); }, 5000));
    EXPECT_FALSE(ask->property("visible").toBool());
    QMetaObject::invokeMethod(open, "reject");
}

// The window's boxes answer the keys as a desktop's do: Enter presses the default button, or the
// button given the keys, and Escape cancels. The question before Open saves the changed copy of
// the sample with Save, its default, then goes on to the file dialog; a message of a print's end
// goes with Enter.
TEST_F(QuickSessionTest, EnterPressesTheDefaultButtonOfTheWindowsBoxes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("labels.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORA_SAMPLES "/labels.json"), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QObject* open = window->findChild<QObject*>(QStringLiteral("openDialog"));
    ASSERT_NE(open, nullptr);
    // Shown, and done opening where the box says so.
    const auto shown = [](QObject* aBox) {
        const QVariant opened = aBox->property("opened");
        return aBox->property("visible").toBool() && (!opened.isValid() || opened.toBool());
    };
    // The box's button showing aText, as Tab gives it the keys.
    const auto focusButton = [&](const QString& aText) {
        QQuickItem* button = FindInWindow(*window, [&](QQuickItem* aItem) {
            return aItem->inherits("QQuickAbstractButton") && aItem->isVisible() &&
                   aItem->property("text").toString() == aText;
        });
        ASSERT_NE(button, nullptr) << aText.toStdString();
        button->forceActiveFocus(Qt::TabFocusReason);
    };
    const struct {
        const char* Name;
        int Key;
        const char* Focus; // the button given the keys first, else none
        bool Saves;
        bool Opens;
    } cases[] = {
        {"Enter presses Save", Qt::Key_Return, nullptr, true, true},
        {"the keypad's Enter too", Qt::Key_Enter, nullptr, true, true},
        {"Enter on Discard given the keys", Qt::Key_Return, "Discard", false, true},
        {"Escape cancels", Qt::Key_Escape, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(session.open(file), QString());
        const QByteArray before = bytes();
        QObject* ask = window->findChild<QObject*>(QStringLiteral("unsavedDialog"));
        ASSERT_NE(ask, nullptr);
        doc->AddBaseRectangle(10000, 10000, 20000, 10000);
        QMetaObject::invokeMethod(window, "askFirst", Q_ARG(QVariant, QStringLiteral("open")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(ask); }));
        if (c.Focus) focusButton(QString::fromLatin1(c.Focus));
        KeyWindow(*window, c.Key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ask->property("visible").toBool(); }));
        EXPECT_EQ(bytes() != before, c.Saves);
        EXPECT_EQ(doc->property("modified").toBool(), !c.Saves);
        EXPECT_EQ(open->property("visible").toBool(), c.Opens);
        QMetaObject::invokeMethod(open, "close");
    }

    QObject* told = window->findChild<QObject*>(QStringLiteral("printOutcome"));
    ASSERT_NE(told, nullptr);
    QMetaObject::invokeMethod(window, "tell", Q_ARG(QVariant, QStringLiteral("Printed")),
                              Q_ARG(QVariant, 1), Q_ARG(QVariant, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(told); }));
    KeyWindow(*window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told->property("visible").toBool(); }));
}


// The file the export dialog gives (a file: URL) is where the PDF goes, and the status says so.
TEST_F(QuickSessionTest, TheExportDialogsFileIsWritten) {
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("exportDialog"));
    QObject* status = window->findChild<QObject*>(QStringLiteral("status"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(status, nullptr);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("labels with space.pdf"));
    ASSERT_TRUE(dialog->setProperty("selectedFile", QUrl::fromLocalFile(file)));
    QMetaObject::invokeMethod(dialog, "accepted");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !status->property("text").toString().isEmpty(); }, 20000));
    EXPECT_EQ(status->property("text").toString(), QStringLiteral("Exported"));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// The text tool, a click on the label clear of its items and the typed word: a new text item
// holding the word.
TEST_F(QuickSessionTest, ANewTextTypedOnTheLabel) {
    const int32_t before = doc->GetItemsCount();
    ClickItem("toolText");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, At(36, 12));
    for (const char c : std::string("Parcel"))
        QTest::keyClick(window, c);
    ClickItem("toolSelect");
    ASSERT_EQ(doc->GetItemsCount(), before + 1);
    TVLRBaseItem* text = doc->GetItem(doc->GetItemsCount());
    ASSERT_EQ(text->ItemType(), itText);
    EXPECT_EQ(dynamic_cast<IKVTText&>(*text).GetText().toStdString(), "Parcel");
}

// The link tool and a click inside each of two shapes: a link whose ends are bound to them.
TEST_F(QuickSessionTest, ALinkDrawnByClickingInsideTwoShapes) {
    TVLRBaseItem* from = TVLRFactory::AddFlow(*doc, 32, 3, 12, 6, ftProcess);
    TVLRBaseItem* to = TVLRFactory::AddFlow(*doc, 34, 18, 12, 6, ftDecision);
    doc->CalcPending();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    ClickItem("toolLink");
    // Inside each shape, away from its outline, the pointer brought there first as a hand does:
    // the tool finds its anchor while the pointer moves.
    for (const QPoint p : {At(37, 6), At(40, 21)}) {
        QTest::mouseMove(window, p - QPoint(3, 3));
        QTest::mouseMove(window, p);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p);
    }
    ClickItem("toolSelect");
    TVLRBaseItem* link = nullptr;
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i)
        if (doc->GetItem(i)->ItemType() == itLink) link = doc->GetItem(i);
    ASSERT_NE(link, nullptr);
    const auto& ends = dynamic_cast<const IVLRConnectorItem&>(*link);
    EXPECT_EQ(ends.FromID(), from->InID());
    EXPECT_EQ(ends.ToID(), to->InID());
}

// The sample's logo with its second corner moved past its first (its X2 cell stepped down to
// 1), saved, the sheet turned and the turn undone: the title is clean and the document is its
// file again, byte for byte, the box as it was saved.
TEST_F(QuickSessionTest, UndoingATurnGivesBackTheFileAsSaved) {
    QTemporaryDir dir;
    for (const char* name : {"labels.json", "customers.sqlite"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORA_SAMPLES "/") + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
    ASSERT_EQ(session.open(dir.filePath(QStringLiteral("labels.json"))), QString());
    const auto record = [&] {
        doc->CalcPending();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        doc->SaveToStream(&buffer);
        return bytes;
    };
    TVLRBaseItem* logo = doc->GetItem(1);
    ASSERT_EQ(logo->ItemType(), itImage);
    logo->SetPointX(2, 1);
    ASSERT_LT(logo->GetPointX(2), logo->GetPointX(1));
    ClickItem("butSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->title().contains(u'*'); }, 5000))
        << window->title().toStdString();
    const QByteArray saved = record();
    doc->RotateLeft();
    EXPECT_TRUE(window->title().contains(u'*')) << window->title().toStdString();
    ClickItem("butUndo");
    EXPECT_FALSE(window->title().contains(u'*')) << window->title().toStdString();
    EXPECT_EQ(record(), saved);
    EXPECT_FLOAT_EQ(doc->GetItem(1)->GetPointX(2), 1);
}

// The session runs as users run it: a window manager frames its windows.
TEST_F(QuickSessionTest, AWindowManagerFramesTheWindow) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameMargins().top() > 0; }, 5000))
        << "no window manager manages the window";
}

// Each inner dialog closed with OK, Cancel, Escape and its title bar's close button, then its
// outer one with a button or Escape.
TEST_F(QuickSessionTest, DialogsOpenedFromDialogsCloseWithOkAndCancel) {
    const struct {
        const char* Name;
        const char* Opener;
        std::deque<QString> Clicks;
    } cases[] = {
        {"JSON data, Cancel", "butProperties", {"TabData", "butJson", "butCancel", "butCancel"}},
        {"JSON data, OK", "butProperties", {"TabData", "butJson", "butOK", "butCancel"}},
        {"back margins, Cancel", "butLayers", {"layer1", "butBackMargins", "butCancel", ""}},
        {"back margins, OK", "butLayers", {"layer1", "butBackMargins", "butOK", "butClose"}},
        {"JSON data, Escape", "butProperties", {"TabData", "butJson", "Esc", "butCancel"}},
        {"back margins, Escape", "butLayers", {"layer1", "butBackMargins", "Esc", "Esc"}},
        {"colour over layers, Escape", "butLayers", {"layer1", "shColor", "Esc", "Esc"}},
        {"JSON data, closed", "butProperties", {"TabData", "butJson", "", "butOK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::deque<QString> clicks = c.Clicks;
        clicks.push_front(QString::fromLatin1(c.Opener));
        Script(clicks);
        EXPECT_TRUE(doc->GetEditable());
    }
}

TEST_F(QuickSessionTest, MergedPreviewShowsTheCustomersOnPageOne) {
    const std::vector<TCustomer> customers =
        Customers(QStringLiteral(VELLORA_SAMPLES "/customers.sqlite"));
    ASSERT_EQ(customers.size(), 1000u);
    QStringList first;
    bool shown = false;
    // The preview opens once the click is handled: the check waits for its window without
    // holding the loop that opens it.
    std::function<void()> look;
    look = [&] {
        if (TopWindow() == window) {
            QTimer::singleShot(20, look);
            return;
        }
        shown = true;
        first = PreviewTexts(*doc);
        TopWindow()->close();
    };
    QTimer::singleShot(0, look);
    QMetaObject::invokeMethod(window->findChild<QObject*>(QStringLiteral("butPreview")), "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown && TopWindow() == window; }, 30000));
    for (int k : {0, 1, 23}) {
        EXPECT_TRUE(first.contains(customers[k].Name))
            << k << ": " << first.join(u'|').toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("No. %1").arg(k + 1))) << k;
    }
    EXPECT_FALSE(first.contains(QStringLiteral("name")));
}

// The tool bar's Print offers the print dialog on the installed printers with the system's
// default one first, marked and chosen, and its OK prints there with the copies asked for; without
// printers it says so.
TEST_F(QuickSessionTest, PrintOffersTheDialogWithTheDefaultPrinter) {
    const QStringList installed{QStringLiteral("Office"), QStringLiteral("Labels")};
    session.PrinterOffer = [&] { return TVLRPrinterOffer{installed, QStringLiteral("Labels"), {}}; };
    std::vector<std::pair<QString, int32_t>> printed;
    session.StartPrint = [&](TVelloraFMX&, const TVLRPrintOptions& aOptions) {
        printed.emplace_back(aOptions.PrinterName, aOptions.Copies);
    };
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("printDialog"));
    QObject* status = window->findChild<QObject*>(QStringLiteral("status"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(status, nullptr);
    ClickItem("butPrint");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(status->property("text").toString().isEmpty())
        << status->property("text").toString().toStdString();
    QObject* printers = window->findChild<QObject*>(QStringLiteral("printers"));
    QObject* copies = window->findChild<QObject*>(QStringLiteral("copies"));
    ASSERT_NE(printers, nullptr);
    ASSERT_NE(copies, nullptr);
    // The default first and marked, and chosen.
    EXPECT_EQ(printers->property("model").toStringList(),
              (QStringList{QStringLiteral("Labels (default)"), QStringLiteral("Office")}));
    EXPECT_EQ(printers->property("currentIndex").toInt(), 0);
    copies->setProperty("value", 3);
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.front().first, QStringLiteral("Labels"));
    EXPECT_EQ(printed.front().second, 3);
    // The document keeps the choice for the prints after it.
    EXPECT_EQ(TVLRShared::ResolvePrinter(installed, doc->PrintInfo()->PrinterName(),
                                         doc->PrintInfo()->PrinterIndex()),
              1);

    // Without printers the window says why: a print system that gave no answer is said as
    // such, naming the printer last used, not as a machine without printers.
    const struct {
        const char* Unreachable;
        const char* Said;
    } cases[] = {
        {"", "No printer is installed."},
        {"the print system at localhost:631 cannot be reached",
         "Cannot print on \"Labels\": the print system at localhost:631 cannot be reached"},
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Said);
        session.PrinterOffer = [&] {
            return TVLRPrinterOffer{{}, {}, QString::fromUtf8(c.Unreachable)};
        };
        ClickItem("butPrint");
        EXPECT_EQ(status->property("text").toString(), QString::fromUtf8(c.Said));
        EXPECT_FALSE(dialog->property("visible").toBool());
        EXPECT_EQ(printed.size(), 1u);
    }
}

} // namespace
} // namespace kvt::test
