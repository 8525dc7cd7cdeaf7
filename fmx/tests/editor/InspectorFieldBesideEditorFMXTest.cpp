// A field cell of the Quick inspector picked in the drop-down beside the editor of the same
// document: the cell names the binding as the rows do and the editor keeps its selection.

#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/Capabilities.h"
#include "core/foundation/Msg.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "fmx/editor/BackEditorFMX.h"
#include "fmx/editor/EditorFMX.h"
#include "fmx/inspector/InspectorFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const char* const kEditorAndInspector =
    "import QtQuick\n"
    "import QtQuick.Window\n"
    "import Vellora\n"
    "Window {\n"
    "  width: 840; height: 600; visible: true\n"
    "  property alias doc: d\n"
    "  VelloraDocument { id: d }\n"
    "  VelloraEditor { objectName: \"editor\"; x: 0; width: 600; height: 600; vellora: d }\n"
    "  VelloraInspector { objectName: \"i\"; x: 600; vellora: d; height: 600 }\n"
    "}\n";

class InspectorFieldFMXTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        ASSERT_TRUE(QmlSmoke(engine, QString::fromLatin1(kEditorAndInspector), root));
        window = qobject_cast<QQuickWindow*>(root.get());
        doc = qobject_cast<TVelloraFMX*>(root->property("doc").value<QObject*>());
        insp = root->findChild<TVLRInspectorFMX*>(QStringLiteral("i"));
        editor = root->findChild<TVLREditorFMX*>(QStringLiteral("editor"));
        ASSERT_TRUE(window && doc && insp && editor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void Mouse(QEvent::Type aType, QPointF aAt) {
        const Qt::MouseButtons held =
            aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(aType, aAt, aAt, window->mapToGlobal(aAt), Qt::LeftButton, held, {});
        QGuiApplication::sendEvent(window, &e);
    }
    // A press and a release as the platform sends them, apart from the click before.
    void Click(QPointF aAt) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        Mouse(QEvent::MouseMove, aAt);
        Mouse(QEvent::MouseButtonPress, aAt);
        Mouse(QEvent::MouseButtonRelease, aAt);
        QCoreApplication::processEvents();
    }
    // The middle of the part of a cell a press reaches, in the window.
    QPointF At(TInspectorCell c) const {
        const TInspectorRows& r = insp->Rows();
        int32_t y = 0;
        for (int32_t i = r.fTopIndex; i < c.Row; ++i)
            y += JsonInt32(r.Row(i), "H");
        y += JsonInt32(r.Row(c.Row), CellKey("TV", c.Cell)) + 4;
        for (int x = 0; x < insp->width(); ++x) {
            const TInspectorHit h =
                HitCell(r, x, y, static_cast<int32_t>(insp->height()), false, false, true);
            if (h.Row == c.Row && h.Cell == c.Cell) return insp->mapToScene(QPointF(x + 8, y));
        }
        ADD_FAILURE() << "cell " << c.Row << "/" << c.Cell << " cannot be pressed";
        return {};
    }
    // The drop-down's entry of that index, in the window; null when it is not shown.
    QPointF Entry(int aIndex) const {
        QQuickItem* entry = FindInWindow(*window, [&](QQuickItem* aItem) {
            auto* e = qobject_cast<TVLRInspectorEntryFMX*>(aItem);
            return e && e->isVisible() && e->property("index").toInt() == aIndex;
        });

        if (entry == nullptr) return {};
        return entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
    }

    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    TVelloraFMX* doc = nullptr;
    TVLRInspectorFMX* insp = nullptr;
    TVLREditorFMX* editor = nullptr;
};

// The field list opens on the bound field; an entry picked with the pointer binds it and the
// cell names it as the rows do, the editor keeps the item's selection, and the next press on
// the editor reaches it.
TEST_F(InspectorFieldFMXTest, APickedFieldShowsAsTheRowsNameItAndTheNextPressReachesTheEditor) {
    doc->Measure()->SetLabelSizeMM(100, 60);
    AddFieldSource(*doc);
    TVLRBaseItem* text = doc->AddBaseText(10000, 10000);
    auto& bound = dynamic_cast<IKVTData&>(*text);
    bound.SetData(ftField, QStringLiteral("url"), QString());
    doc->AddToSelection(text, false);
    doc->ChangeValue(chSelect);
    const TInspectorCell field = ListCell(insp->Rows(), lpField);
    ASSERT_GE(field.Row, 0);
    Click(At(field));
    QQuickItem* list = insp->ComboList();
    ASSERT_TRUE(list->isVisible());
    const QStringList entries = insp->ComboEntries().Items;
    EXPECT_EQ(entries.value(list->property("currentIndex").toInt()), QStringLiteral("~url"));
    auto* popup = list->property("popup").value<QObject*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
    const int name = static_cast<int>(entries.indexOf(QStringLiteral("~name")));
    ASSERT_GE(name, 0);
    QPointF entry;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(entry = Entry(name)).isNull(); }));
    Click(entry);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    EXPECT_EQ(bound.SymFillName(), QStringLiteral("~name"));
    EXPECT_EQ(JsonToQString(insp->Rows().Row(field.Row)[CellKey("Value", field.Cell)]),
              QStringLiteral("name"));
    EXPECT_EQ(doc->GetSelectionCount(), 1);
    EXPECT_EQ(doc->Select(), text);
    // Selected afresh, the cell still shows it so.
    doc->ChangeValue(chSelect);
    EXPECT_EQ(JsonToQString(insp->Rows().Row(field.Row)[CellKey("Value", field.Cell)]),
              QStringLiteral("name"));

    // A press on the empty label in the editor clears the selection.
    const TEditorGeometry& g = editor->Geometry();
    const QPointF paper =
        editor->Surface()->mapToScene(QPointF(g.ScreenMMX(80000), g.ScreenMMY(50000)));
    Click(paper);
    EXPECT_EQ(doc->GetSelectionCount(), 0);
}

// The QR code's field list of the sample open, the user clicks the barcode in the editor, the
// barcode is selected by code (as a tool or Tab does) or the focus goes to the editor: each
// closes the list (the click selecting the barcode at once), and an entry chosen in it
// afterwards reaches neither item. The list opens
// on the field the QR code is bound to, also once its drop-down has settled.
TEST_F(InspectorFieldFMXTest, TheOpenListBelongsToTheItemAndCellItWasOpenedOn) {
    doc->LoadFromFile(QStringLiteral(VELLORA_DESIGNER_SAMPLES "/labels.json"));
    doc->SetAction(eaSelection);
    TVLRBaseItem* qr = nullptr;
    TVLRBaseItem* barcode = nullptr;
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
        if (doc->GetItem(i)->ID() == QStringLiteral("QRCode006")) qr = doc->GetItem(i);
        if (doc->GetItem(i)->ID() == QStringLiteral("Barcode005")) barcode = doc->GetItem(i);
    }
    ASSERT_TRUE(qr && barcode);
    // The sample's fields come from a database beside it; here two fields stand for them, the
    // QR code bound to one.
    AddFieldSource(*doc);
    dynamic_cast<IKVTData&>(*qr).SetData(ftField, QStringLiteral("url"), QString());
    const auto record = [](TVLRBaseItem* aItem) {
        return JsonToString(aItem->WriteJson()).toStdString();
    };
    const auto editorAt = [&](double aX, double aY) {
        const TEditorGeometry& g = editor->Geometry();
        return editor->Surface()->mapToScene(QPointF(g.ScreenMMX(static_cast<int64_t>(aX * 1000)),
                                                     g.ScreenMMY(static_cast<int64_t>(aY * 1000))));
    };
    const struct {
        const char* Name;
        std::function<void()> Leave;
        // The one click both closes the list and selects the barcode, as in the designer.
        bool SelectsTheBarcode = false;
    } cases[] = {
        {"a click on the barcode in the editor", [&] { Click(editorAt(10, 25)); }, true},
        {"the barcode selected elsewhere",
         [&] {
             doc->ClearSelection(false);
             doc->AddToSelection(barcode, false);
             doc->ChangeValue(chSelect);
         }},
        {"the focus on the editor",
         [&] {
             editor->Surface()->forceActiveFocus(Qt::TabFocusReason);
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string qrBefore = record(qr);
        const std::string barcodeBefore = record(barcode);
        Click(editorAt(59, 25));
        ASSERT_EQ(doc->Select(), qr);
        const TInspectorCell field = ListCell(insp->Rows(), lpField);
        ASSERT_GE(field.Row, 0);
        const QString bound =
            JsonToQString(insp->Rows().Row(field.Row)[CellKey("Value", field.Cell)]);
        ASSERT_FALSE(bound.isEmpty());
        Click(At(field));
        QQuickItem* list = insp->ComboList();
        ASSERT_TRUE(list->isVisible());
        auto* popup = list->property("popup").value<QObject*>();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
        // The pointer rests where it pressed, now over the drop-down.
        Mouse(QEvent::MouseMove, At(field));
        QTest::qWait(50);
        const QStringList entries = insp->ComboEntries().Items;
        const int shown = list->property("currentIndex").toInt();
        EXPECT_TRUE(entries.value(shown).endsWith(bound)) << entries.value(shown).toStdString();
        EXPECT_EQ(list->property("highlightedIndex").toInt(), shown);
        // The bound entry lies under the pointer that opened the list, so that resting there
        // keeps it shown rather than the entry of another field.
        QPointF under;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(under = Entry(shown)).isNull(); }));
        EXPECT_NEAR(under.y(), At(field).y(), list->height() / 2);
        const int other = static_cast<int>(entries.indexOf(QStringLiteral("~name")));
        ASSERT_GE(other, 0);
        c.Leave();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 500));
        if (c.SelectsTheBarcode) EXPECT_EQ(doc->Select(), barcode);
        // Whatever the list box still reports as chosen is sent nowhere.
        QMetaObject::invokeMethod(list, "activated", Q_ARG(int, other));
        QCoreApplication::processEvents();
        EXPECT_EQ(record(barcode), barcodeBefore);
        EXPECT_EQ(record(qr), qrBefore);
        doc->ClearSelection(false);
        doc->ChangeValue(chSelect);
    }
}

// A text of the sample clicked is typed into; a click on the barcode then ends the typing and
// selects the barcode at once, with its grips, whether or not the text's field list was open:
// the click after it selects the QR code, and the text keeps what it held.
TEST_F(InspectorFieldFMXTest, AClickOnAnotherItemEndsTheTypingAndSelectsThatItemAtOnce) {
    doc->LoadFromFile(QStringLiteral(VELLORA_DESIGNER_SAMPLES "/labels.json"));
    AddFieldSource(*doc);
    TVLRBaseItem* text = nullptr;
    TVLRBaseItem* barcode = nullptr;
    TVLRBaseItem* qr = nullptr;
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
        const QString id = doc->GetItem(i)->ID();
        if (id == QStringLiteral("Text002")) text = doc->GetItem(i);
        if (id == QStringLiteral("Barcode005")) barcode = doc->GetItem(i);
        if (id == QStringLiteral("QRCode006")) qr = doc->GetItem(i);
    }
    ASSERT_TRUE(text && barcode && qr);
    const std::string textBefore = JsonToString(text->WriteJson()).toStdString();
    const auto editorAt = [&](double aX, double aY) {
        const TEditorGeometry& g = editor->Geometry();
        return editor->Surface()->mapToScene(QPointF(g.ScreenMMX(static_cast<int64_t>(aX * 1000)),
                                                     g.ScreenMMY(static_cast<int64_t>(aY * 1000))));
    };
    for (const bool listOpen : {true, false}) {
        SCOPED_TRACE(listOpen ? "the text's field list open" : "the text typed into");
        doc->SetAction(eaSelection);
        doc->ClearSelection(false);
        doc->ChangeValue(chSelect);
        Click(editorAt(16, 6));
        ASSERT_EQ(doc->Select(), text);
        ASSERT_EQ(TAct::fCurAction, eaEdText);
        QQuickItem* list = insp->ComboList();
        if (listOpen) {
            const TInspectorCell field = ListCell(insp->Rows(), lpField);
            ASSERT_GE(field.Row, 0);
            Click(At(field));
            ASSERT_TRUE(list->isVisible());
            auto* popup = list->property("popup").value<QObject*>();
            ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
        }
        Click(editorAt(10, 25));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 500));
        EXPECT_EQ(doc->Select(), barcode);
        EXPECT_EQ(doc->GetSelectionCount(), 1);
        // The barcode's grips show: the editor is no longer typing.
        EXPECT_EQ(TAct::fCurAction, eaSelection);
        Click(editorAt(59, 25));
        EXPECT_EQ(doc->Select(), qr);
        EXPECT_EQ(JsonToString(text->WriteJson()).toStdString(), textBefore);
    }
}

} // namespace
} // namespace kvt::test
