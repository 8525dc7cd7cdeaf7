// The inspector's open cells driven by the keyboard: typing into the selection at once, the
// editor's own keys and no others, the window's shortcuts kept out, undo and redo as one step of
// the document, and the rows and list box that go when the document or the view moves.

#include "vcl/tests/inspector/InspectorEditTesting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST_F(InspectorEditTest, KeysTypeIntoTheSelectionAtOnce) {
    TVLRBaseItem* a = doc.AddBaseBarcode(10000, 10000, "400638133393", btEAN13);
    TVLRBaseItem* b = doc.AddBaseBarcode(10000, 40000, "123", btEAN13);
    Show({a, b});
    const TInspectorCell c = Find(ipCode);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    const QString start = insp->Edit().sVal;
    QTest::keyClicks(insp.get(), QStringLiteral("A1"));
    EXPECT_EQ(insp->Edit().sVal, start + QStringLiteral("1"));
    QTest::keyClick(insp.get(), Qt::Key_Backspace);
    QTest::keyClick(insp.get(), Qt::Key_Left);
    EXPECT_EQ(insp->Edit().fPos, start.size() - 1);
    EXPECT_EQ(insp->Edit().sVal, start);
    // The double click selects the whole text; typing replaces it and reaches every selected
    // item at once; Enter only closes the editor.
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {},
                       QPoint(insp->Edit().fX + 5, insp->Edit().fY + 5));
    EXPECT_TRUE(insp->Edit().HasSelection());
    QTest::keyClicks(insp.get(), QStringLiteral("9"));
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("9"));
    EXPECT_EQ(JsonString(insp->JsonV(), "txt"), QStringLiteral("9"));
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("9"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(insp->Edit().fEditing);
    for (TVLRBaseItem* item : {a, b}) {
        Show({item});
        EXPECT_EQ(JsonToQString(Value(Find(ipCode))), QStringLiteral("9"));
    }

    // An Alt code in a text cell.
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell t = Find(ipText);
    ASSERT_GE(t.Row, 0);
    Click(At(t));
    ASSERT_TRUE(insp->Edit().fEditing);
    const QString text = insp->Edit().sVal;
    // Alt stays down while the keypad digits go down and up, as a user types the code.
    const auto key = [&](QEvent::Type aType, int aKey, Qt::KeyboardModifiers aMods,
                         const QString& aText) {
        QKeyEvent e(aType, aKey, aMods, aText);
        QApplication::sendEvent(insp.get(), &e);
    };
    key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString());
    for (const char* d : {"2", "3", "3"}) {
        const int k = Qt::Key_0 + (d[0] - '0');
        key(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier, QString::fromLatin1(d));
        key(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier, QString::fromLatin1(d));
    }
    key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString());
    EXPECT_EQ(insp->Edit().sVal, text + QStringLiteral("é"));
    EXPECT_EQ(JsonToQString(Value(t)), text + QStringLiteral("é"));
}

// The sample's QR code padding set from 2 to 5 in the inspector: the document is modified and
// says so to its undo watcher (the window's title and Quit road), the edit survives a save and
// a new read, and one undo gives back exactly the record, shown in the rows at once.
TEST_F(InspectorEditTest, InspectorEditIsOneUndoStepOfTheDocument) {
    TVLRBaseItem* qr = OpenSample(QStringLiteral("QRCode006"));
    ASSERT_NE(qr, nullptr);
    int events = 0;
    doc.OnUndoRedoEvent = [&](QObject*, bool, bool) { ++events; };
    const std::string before = Record(qr);
    const int32_t undo = doc.UndoCount();
    ASSERT_FALSE(doc.Modified());
    Show({qr});
    const TInspectorCell c = CellAt(1, iyPadding, 1);
    ASSERT_GE(c.Row, 0);
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("2.00"));
    // Each key reaches the item at once (5, then 53, then 5 again); the repeated edits of the
    // cell are one undo step.
    QTest::keyClicks(insp.get(), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(JsonDouble(qr->WriteJson(), "PaddingX"), 5);
    QTest::keyClicks(insp.get(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(JsonDouble(qr->WriteJson(), "PaddingX"), 53);
    QTest::keyClick(insp.get(), Qt::Key_Backspace);
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(JsonDouble(qr->WriteJson(), "PaddingX"), 5);
    EXPECT_EQ(doc.UndoCount(), undo + 1);
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.IsUndoEmpty());
    EXPECT_GT(events, 0);
    const std::string after = Record(qr);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edited.json"));
    doc.SaveToFile(file, lfJSON);
    TVLRShared again;
    again.LoadFromFile(file);
    TVLRBaseItem* read = ItemByID(again, QStringLiteral("QRCode006"));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(JsonDouble(read->WriteJson(), "PaddingX"), 5);

    doc.Undo();
    EXPECT_EQ(Record(qr), before);
    EXPECT_EQ(doc.UndoCount(), undo);
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 2);
    doc.Redo();
    EXPECT_EQ(Record(qr), after);
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 5);
    doc.OnUndoRedoEvent = nullptr;
}

// Keys in a number cell holding 10.00 through the widget's events: each change reaches the item
// at once and the changes of one opening are one undo step; Delete, Home, End, Ctrl+A, Ctrl+X,
// Ctrl+Z and Escape do nothing in the cell.
TEST_F(InspectorEditTest, NumberCellKeysFollowTheKeyTable) {
    struct TKeyCase {
        const char* Name;
        QStringList Keys;
        double Value;
        bool Changed;
    };
    const TKeyCase cases[] = {
        {"a digit typed on opening goes behind the number", {"4"}, 10.004, true},
        {"Backspace deletes before the caret", {"<Left>", "<Left>", "<Left>", "<BS>"}, 1, true},
        {"several keys are one step", {"<Left>", "<Left>", "<Left>", "<BS>", "5"}, 15, true},
        {"the same value changes nothing", {"<BS>", "<BS>"}, 10, false},
        {"keys outside the table do nothing",
         {"<Del>", "<Home>", "<End>", "<CtrlA>", "<CtrlX>", "<CtrlZ>", "<Esc>"},
         10,
         false},
    };
    for (const TKeyCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TVLRBaseItem* item = doc.AddBaseRectangle(10000, 10000, 30000, 20000);
        Show({item});
        const TInspectorCell c = FindNumber(10);
        ASSERT_GE(c.Row, 0);
        const int32_t undo = doc.UndoCount();
        const std::string before = Record(item);
        Click(At(c));
        ASSERT_TRUE(insp->Edit().fEditing);
        ASSERT_EQ((std::tuple{insp->Edit().sVal, insp->Edit().fPos, insp->Edit().HasSelection()}),
                  (std::tuple{QStringLiteral("10.00"), 5, false}));
        for (const QString& key : k.Keys) {
            if (key == u"<Esc>")
                QTest::keyClick(insp.get(), Qt::Key_Escape);
            else if (key == u"<End>")
                QTest::keyClick(insp.get(), Qt::Key_End);
            else if (key == u"<Home>")
                QTest::keyClick(insp.get(), Qt::Key_Home);
            else if (key == u"<Left>")
                QTest::keyClick(insp.get(), Qt::Key_Left);
            else if (key == u"<BS>")
                QTest::keyClick(insp.get(), Qt::Key_Backspace);
            else if (key == u"<Del>")
                QTest::keyClick(insp.get(), Qt::Key_Delete);
            else if (key == u"<CtrlA>")
                QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
            else if (key == u"<CtrlX>")
                QTest::keyClick(insp.get(), Qt::Key_X, Qt::ControlModifier);
            else if (key == u"<CtrlZ>")
                QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClicks(insp.get(), key);
        }
        // Applied before the editor closes, which it does only on Enter.
        EXPECT_TRUE(insp->Edit().fEditing);
        EXPECT_NEAR(item->GetPointX(1), k.Value, 1e-4);
        if (!k.Changed) EXPECT_EQ(insp->Edit().sVal, QStringLiteral("10.00"));
        QTest::keyClick(insp.get(), Qt::Key_Return);
        EXPECT_FALSE(insp->Edit().fEditing);
        Rebuild();
        EXPECT_NEAR(JsonToDouble(Value(c)), k.Value, 1e-4);
        if (!k.Changed) {
            EXPECT_EQ(Record(item), before);
            EXPECT_EQ(doc.UndoCount(), undo);
            continue;
        }
        // One undo gives back the value the cell opened on: the repeated edits are one step.
        doc.Undo();
        EXPECT_EQ(Record(item), before);
        EXPECT_EQ(doc.UndoCount(), undo);
    }
}

// While a cell is open, the keys a line edit would take stay with it, doing nothing, and do not
// run the window's shortcuts for them.
TEST_F(InspectorEditTest, CellKeysDoNotReachTheWindowShortcuts) {
    QAction selectAll(insp.get()), remove(insp.get());
    selectAll.setShortcut(QKeySequence::SelectAll);
    remove.setShortcut(QKeySequence::Delete);
    insp->addAction(&selectAll);
    insp->addAction(&remove);
    QSignalSpy selected(&selectAll, &QAction::triggered), removed(&remove, &QAction::triggered);
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    // No cell open: the keys are the window's.
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(insp.get(), Qt::Key_Delete);
    ASSERT_EQ(selected.count(), 1);
    ASSERT_EQ(removed.count(), 1);
    Click(At(FindNumber(10)));
    ASSERT_TRUE(insp->Edit().fEditing);
    QTest::keyClick(insp.get(), Qt::Key_End);
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(insp->Edit().HasSelection());
    QTest::keyClick(insp.get(), Qt::Key_Delete);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("10.00"));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    QTest::keyClick(insp.get(), Qt::Key_Escape);
    EXPECT_TRUE(insp->Edit().fEditing);
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(insp->Edit().fEditing);
}

// Undo and redo of any change show the selection's values again without a new selection,
// and one undo gives back every item an inspector edit changed.
TEST_F(InspectorEditTest, UndoAndRedoShowTheValuesAgain) {
    TVLRBaseItem* a = doc.AddBaseRectangle(10000, 10000, 30000, 20000);
    TVLRBaseItem* b = doc.AddBaseRectangle(10000, 40000, 30000, 50000);
    Show({a});
    const TInspectorCell c = FindNumber(10);
    ASSERT_GE(c.Row, 0);
    a->SetPointX(1, 25);
    Rebuild();
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 25);
    doc.Undo();
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 10);
    doc.Redo();
    EXPECT_DOUBLE_EQ(JsonToDouble(Value(c)), 25);

    doc.Undo();
    Show({a, b});
    const TInspectorCell both = FindNumber(10);
    ASSERT_GE(both.Row, 0);
    const std::string beforeA = Record(a), beforeB = Record(b);
    const int32_t undo = doc.UndoCount();
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, At(both));
    QTest::keyClicks(insp.get(), QStringLiteral("4"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FLOAT_EQ(a->GetPointX(1), 4);
    EXPECT_FLOAT_EQ(b->GetPointX(1), 4);
    doc.Undo();
    EXPECT_EQ(Record(a), beforeA);
    EXPECT_EQ(Record(b), beforeB);
    EXPECT_EQ(doc.UndoCount(), undo);
}

// Rows stand for the selection of the document they were built from: once the inspector
// watches another document, neither a press where a cell was nor typing into an editor left
// open may reach that document's items.
TEST_F(InspectorEditTest, AnotherDocumentTakesNoEditsOfTheRowsShown) {
    TVLRShared other;
    TVLRBaseItem* theirs = other.AddBaseRectangle(10000, 10000, 30000, 20000);
    other.AddToSelection(theirs, false);
    const TJson before = theirs->WriteJson();
    Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
    const TInspectorCell toggle = Find(ipBool);
    const TInspectorCell number = Find(ipFloat);
    ASSERT_GE(toggle.Row, 0);
    ASSERT_GE(number.Row, 0);
    const QPoint at = At(toggle);
    Click(At(number));
    ASSERT_TRUE(insp->Edit().fEditing);
    insp->SetVellora(&other);
    EXPECT_EQ(insp->Rows().RowCount(), 0);
    EXPECT_FALSE(insp->Edit().fEditing);
    QTest::keyClicks(insp.get(), QStringLiteral("5"));
    Click(at);
    EXPECT_EQ(theirs->WriteJson(), before);
    // Its own notices show its rows again.
    other.ChangeValue(chSelect);
    EXPECT_GT(insp->Rows().RowCount(), 0);
    insp->SetVellora(nullptr);
}

// The list box belongs to the cell it was opened on: when the rows move under it, it closes
// as the in-place editor does, and the rows shown take the next press.
TEST_F(InspectorEditTest, ScrollingClosesTheListBox) {
    const auto wheel = [&] {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(insp->viewport(), &e);
    };
    const auto step = [&] {
        insp->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    };
    for (const std::function<void()>& scroll : {std::function<void()>(wheel), {step}}) {
        insp->resize(240, 1600);
        Show({doc.AddBaseRectangle(10000, 10000, 30000, 20000)});
        const TInspectorCell c = FindOptions();
        ASSERT_GE(c.Row, 0);
        ASSERT_LT(c.Row + 1, insp->Rows().RowCount());
        // Tall enough for the list cell's row, too short for the next one: the bar shows.
        insp->resize(240, RowTop(c.Row) + JsonInt32(insp->Rows().Row(c.Row), "H") + 1);
        ASSERT_TRUE(insp->Rows().GetVertScrollBarVisible());
        Click(At(c));
        ASSERT_TRUE(insp->ComboList()->isVisible());
        const int32_t top = insp->Rows().fTopIndex;
        scroll();
        ASSERT_NE(insp->Rows().fTopIndex, top);
        EXPECT_FALSE(insp->ComboList()->isVisible());
    }
}

// The mouse does not move the open text editor's caret: a click and a drag inside it leave
// caret and selection; a double click selects the whole text. Ctrl+C copies nothing, and
// Ctrl+Z waits until the cell closes, then it is the window's undo.
TEST_F(InspectorEditTest, TextCellIgnoresPressesAndUndoWaitsUntilItCloses) {
    QAction undo(insp.get());
    undo.setShortcut(QKeySequence::Undo);
    insp->addAction(&undo);
    QSignalSpy undone(&undo, &QAction::triggered);
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell c = Find(ipText);
    ASSERT_GE(c.Row, 0);
    insp->Edit(c.Row, c.Cell);
    insp->InPlaceEditor().SelectAll();
    QTest::keyClicks(insp.get(), QStringLiteral("alpha beta"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    Click(At(c));
    ASSERT_EQ(insp->Edit().sVal, QStringLiteral("alpha beta"));
    const TDataEdit& e = insp->Edit();
    const QFontMetricsF metrics(insp->EditFont());
    const auto boundary = [&](int aPos, int aShift) {
        return QPoint(e.fX + 2 + qRound(metrics.horizontalAdvance(e.sVal.left(aPos))) + aShift,
                      e.fY + e.fH / 2);
    };
    // The caret where the editor opened it, at the end, with nothing selected.
    const auto caret = [&] { return std::tuple{e.fPos, e.SelStart(), e.SelEnd()}; };
    const auto opened = caret();
    ASSERT_EQ(opened, (std::tuple{10, 10, 10}));
    Click(boundary(3, 1));
    EXPECT_EQ(caret(), opened);
    QTest::mousePress(insp->viewport(), Qt::LeftButton, {}, boundary(1, -1));
    QMouseEvent move(QEvent::MouseMove, QPointF(boundary(4, 1)),
                     insp->viewport()->mapToGlobal(QPointF(boundary(4, 1))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(insp->viewport(), &move);
    QTest::mouseRelease(insp->viewport(), Qt::LeftButton, {}, boundary(4, 1));
    EXPECT_EQ(caret(), opened);
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, boundary(8, 0));
    EXPECT_EQ((std::pair{e.SelStart(), e.SelEnd()}), (std::pair{0, 10}));
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    QTest::keyClick(insp.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
    QTest::keyClicks(insp.get(), QStringLiteral("X"));
    EXPECT_EQ(e.sVal, QStringLiteral("X"));
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("X"));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.sVal, QStringLiteral("X"));
    EXPECT_EQ(undone.count(), 0);
    EXPECT_TRUE(e.fEditing);
    QTest::keyClick(insp.get(), Qt::Key_Return);
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 1);
}

// Keys reach the open text cell through the widget's events and follow the key table: Left and
// Right (Shift or Ctrl held too) step one character, Backspace (Ctrl held too) deletes the one
// before the caret, Ctrl+V pastes; Delete, Home, End, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z and Escape
// do nothing. Every change is in the item at once, and one undo gives back the text the cell
// opened on.
TEST_F(InspectorEditTest, TextCellKeysFollowTheKeyTable) {
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    TVLRBaseItem* item = doc.AddBaseText(10000, 10000);
    Show({item});
    // The item's name, the first text cell.
    const TInspectorCell c = Find(ipText);
    ASSERT_GE(c.Row, 0);
    const int32_t undo = doc.UndoCount();
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    const TDataEdit& e = insp->Edit();
    const auto state = [&] {
        return std::tuple{e.sVal, e.fPos, e.HasSelection() ? e.SelStart() : -1,
                          e.HasSelection() ? e.SelEnd() : -1};
    };
    ASSERT_EQ(state(), std::tuple(QStringLiteral("Text001"), 7, -1, -1));
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
    } idle[] = {{Qt::Key_Delete, {}},
                {Qt::Key_Home, {}},
                {Qt::Key_End, {}},
                {Qt::Key_Home, Qt::ShiftModifier},
                {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Escape, {}}};
    QTest::keyClick(insp.get(), Qt::Key_Left);
    QTest::keyClick(insp.get(), Qt::Key_Left, Qt::ShiftModifier);
    for (const auto& k : idle) {
        QTest::keyClick(insp.get(), k.Key, k.Mods);
        EXPECT_EQ(state(), std::tuple(QStringLiteral("Text001"), 5, -1, -1)) << int(k.Key);
        EXPECT_TRUE(e.fEditing);
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
    EXPECT_EQ(item->ID(), QStringLiteral("Text001"));
    QTest::keyClicks(insp.get(), QStringLiteral("X"));
    EXPECT_EQ(item->ID(), QStringLiteral("Text0X01"));
    QTest::keyClick(insp.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(insp.get(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Text0X1"), 6, -1, -1));
    EXPECT_EQ(item->ID(), QStringLiteral("Text0X1"));
    QTest::keyClick(insp.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Text0Xclip1"), 10, -1, -1));
    EXPECT_EQ(item->ID(), QStringLiteral("Text0Xclip1"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(e.fEditing);
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("Text0Xclip1"));
    // One undo gives back the name the cell opened on.
    doc.Undo();
    EXPECT_EQ(item->ID(), QStringLiteral("Text001"));
    EXPECT_EQ(doc.UndoCount(), undo);
}

} // namespace
} // namespace kvt::test
