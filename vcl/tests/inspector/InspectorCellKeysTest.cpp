// The inspector's open cells driven by the keyboard: typing into the selection, the keys of
// the in-place editor as a line edit's, the window's shortcuts kept out, undo and redo as one
// step of the document, and the rows and list box that go when the document or the view moves.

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

TEST_F(InspectorEditTest, KeysTypeIntoTheSelectionOnEnter) {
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
    // The double click selects the whole text; typing replaces it, and Enter applies it to
    // every selected item.
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {},
                       QPoint(insp->Edit().fX + 5, insp->Edit().fY + 5));
    EXPECT_TRUE(insp->Edit().HasSelection());
    QTest::keyClicks(insp.get(), QStringLiteral("9"));
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("9"));
    EXPECT_NE(JsonString(insp->JsonV(), "txt"), QStringLiteral("9"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(insp->Edit().fEditing);
    EXPECT_EQ(JsonString(insp->JsonV(), "txt"), QStringLiteral("9"));
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("9"));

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
    // Leaving the inspector applies it.
    insp->ExitControl();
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
    QTest::keyClicks(insp.get(), QStringLiteral("5"));
    // Typing alone changes nothing yet.
    EXPECT_EQ(Record(qr), before);
    EXPECT_EQ(doc.UndoCount(), undo);
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(JsonDouble(qr->WriteJson(), "PaddingX"), 5);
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

// Keys in a number cell holding 10.00, as a line edit takes them: nothing is applied before
// Enter (or leaving the cell), and what is applied is one undo step.
TEST_F(InspectorEditTest, NumberCellKeysEditLikeALineEdit) {
    struct TKeyCase {
        const char* Name;
        QStringList Keys;
        double Value;
        bool Changed;
    };
    const TKeyCase cases[] = {
        {"a digit typed on opening goes behind the number", {"4", "<Enter>"}, 10.004, true},
        {"Backspace deletes", {"<End>", "<Left>", "<Left>", "<Left>", "<BS>", "<Enter>"}, 1, true},
        {"Delete deletes", {"<Home>", "<Right>", "<Del>", "5", "<Enter>"}, 15, true},
        {"End then typing appends", {"<End>", "5", "<Enter>"}, 10.005, true},
        {"the same value changes nothing", {"<End>", "<BS>", "<BS>", "<Enter>"}, 10, false},
        {"Escape restores", {"4", "2", "<Esc>"}, 10, false},
        {"Ctrl+A selects the cell's text", {"<End>", "<CtrlA>", "7", "<Enter>"}, 7, true},
        {"leaving the cell applies", {"<CtrlA>", "3", "<Leave>"}, 3, true},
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
            if (key == u"<Enter>" || key == u"<Leave>") {
                // Up to here nothing has reached the document.
                EXPECT_EQ(Record(item), before);
                EXPECT_EQ(doc.UndoCount(), undo);
            }
            if (key == u"<Enter>")
                QTest::keyClick(insp.get(), Qt::Key_Return);
            else if (key == u"<Leave>")
                insp->ExitControl();
            else if (key == u"<Esc>")
                QTest::keyClick(insp.get(), Qt::Key_Escape);
            else if (key == u"<End>")
                QTest::keyClick(insp.get(), Qt::Key_End);
            else if (key == u"<Home>")
                QTest::keyClick(insp.get(), Qt::Key_Home);
            else if (key == u"<Left>")
                QTest::keyClick(insp.get(), Qt::Key_Left);
            else if (key == u"<Right>")
                QTest::keyClick(insp.get(), Qt::Key_Right);
            else if (key == u"<BS>")
                QTest::keyClick(insp.get(), Qt::Key_Backspace);
            else if (key == u"<Del>")
                QTest::keyClick(insp.get(), Qt::Key_Delete);
            else if (key == u"<CtrlA>")
                QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
            else
                QTest::keyClicks(insp.get(), key);
        }
        EXPECT_FALSE(insp->Edit().fEditing);
        Rebuild();
        EXPECT_NEAR(JsonToDouble(Value(c)), k.Value, 1e-4);
        if (!k.Changed) {
            EXPECT_EQ(Record(item), before);
            EXPECT_EQ(doc.UndoCount(), undo);
            continue;
        }
        doc.Undo();
        EXPECT_EQ(Record(item), before);
        EXPECT_EQ(doc.UndoCount(), undo);
    }
}

// While a cell is open, its keys edit it and do not run the window's shortcuts for them.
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
    EXPECT_TRUE(insp->Edit().HasSelection());
    QTest::keyClick(insp.get(), Qt::Key_Delete);
    EXPECT_EQ(insp->Edit().sVal, QStringLiteral("0"));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    QTest::keyClick(insp.get(), Qt::Key_Escape);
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
// caret and selection; a double click selects the whole text. Ctrl+Z takes back the cell's
// typing and, with none left, is the window's undo.
TEST_F(InspectorEditTest, TextCellIgnoresPressesAndTakesUndo) {
    QAction undo(insp.get());
    undo.setShortcut(QKeySequence::Undo);
    insp->addAction(&undo);
    QSignalSpy undone(&undo, &QAction::triggered);
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell c = Find(ipText);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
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
    QTest::keyClick(insp.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha beta"));
    QTest::keyClicks(insp.get(), QStringLiteral("X"));
    EXPECT_EQ(e.sVal, QStringLiteral("X"));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.sVal, QStringLiteral("alpha beta"));
    EXPECT_EQ(undone.count(), 0);
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 1);
    EXPECT_TRUE(e.fEditing);
}

// Keys reach the open text cell through the widget's events: Shift+Home selects, typing replaces
// it, Left (Shift held too) goes one back from the caret dropping a selection, Ctrl+Backspace is
// Backspace; the cell's own Undo and Redo. A press inside the open cell, with Shift or as a drag,
// moves no caret and selects nothing; a double click selects all. Enter applies what it shows.
TEST_F(InspectorEditTest, TextCellKeysReachTheEditorAsALineEditsDo) {
    insp->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(insp.get()));
    Show({doc.AddBaseText(10000, 10000)});
    const TInspectorCell c = Find(ipText);
    ASSERT_GE(c.Row, 0);
    Click(At(c));
    ASSERT_TRUE(insp->Edit().fEditing);
    const TDataEdit& e = insp->Edit();
    const auto state = [&] {
        return std::tuple{e.sVal, e.fPos, e.HasSelection() ? e.SelStart() : -1,
                          e.HasSelection() ? e.SelEnd() : -1};
    };
    QTest::keyClick(insp.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(insp.get(), QStringLiteral("alpha beta"));
    QTest::keyClick(insp.get(), Qt::Key_Left);
    QTest::keyClick(insp.get(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("alpha beta"), 0, 0, 9));
    QTest::keyClicks(insp.get(), QStringLiteral("X"));
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa"), 1, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_End);
    QTest::keyClicks(insp.get(), QStringLiteral(" gamma"));
    QTest::keyClick(insp.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(insp.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(insp.get(), Qt::Key_Left);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gamma"), 5, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gmma"), 4, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gamma"), 5, -1, -1));
    QTest::keyClick(insp.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gmma"), 4, -1, -1));

    const QFontMetricsF metrics(insp->EditFont());
    const auto boundary = [&](int aPos) {
        return QPoint(e.fX + 2 + qRound(metrics.horizontalAdvance(e.sVal.left(aPos))),
                      e.fY + e.fH / 2);
    };
    const auto unmoved = std::tuple(QStringLiteral("Xa gmma"), 4, -1, -1);
    Click(boundary(1));
    EXPECT_EQ(state(), unmoved);
    QTest::mouseClick(insp->viewport(), Qt::LeftButton, Qt::ShiftModifier, boundary(4));
    EXPECT_EQ(state(), unmoved);
    QTest::mousePress(insp->viewport(), Qt::LeftButton, {}, boundary(0));
    QMouseEvent move(QEvent::MouseMove, QPointF(boundary(5)),
                     insp->viewport()->mapToGlobal(QPointF(boundary(5))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(insp->viewport(), &move);
    QTest::mouseRelease(insp->viewport(), Qt::LeftButton, {}, boundary(5));
    EXPECT_EQ(state(), unmoved);
    QTest::mouseDClick(insp->viewport(), Qt::LeftButton, {}, boundary(4));
    EXPECT_EQ(state(), std::tuple(QStringLiteral("Xa gmma"), 7, 0, 7));
    QTest::keyClicks(insp.get(), QStringLiteral("Y"));
    QTest::keyClick(insp.get(), Qt::Key_Return);
    EXPECT_FALSE(e.fEditing);
    EXPECT_EQ(JsonToQString(Value(c)), QStringLiteral("Y"));
}

} // namespace
} // namespace kvt::test
