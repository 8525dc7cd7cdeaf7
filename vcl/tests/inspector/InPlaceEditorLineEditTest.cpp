// The Widgets inspector's in-place editor against a real QLineEdit: the same keys, clicks, drags
// and double clicks go to both, and text, caret, selection and clipboard must agree after every
// step; Enter then applies exactly the line edit's text. Not compared: the editor's own keys
// with modifiers (Left, Right and Backspace mean the same whatever is held with them, so
// Shift+Left selects nothing and Ctrl+Left moves no word), Left at the start with a selection
// (which it keeps), Ctrl+Delete on a selected range, which takes the range alone (as later Qt
// line edits do; this Qt's takes a word more), and the rules number cells keep of their own
// (see the last test).

#include "draw/inspector/InPlaceEditor.h"
#include "draw/inspector/InspectorController.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class TRecordingApply : public IInspectorApply {
public:
    TJson ApplyEdit(const char* aKey, const TJson& aValue) override {
        Calls << QString::fromLatin1(aKey) + QLatin1Char('=') + JsonToString(aValue);
        return aValue;
    }
    void DrawEdit() override {}
    void Draw(int32_t, int32_t) override {}

    QStringList Calls;
};

// A cell of an editor kind with its value; numbers show it with format aFE.
TJson Cell(TKVTInsProp aProp, TJson aValue, const char* aFE = "0.00") {
    return MakeRow(1, 3, 26,
                   {TJson{{"Prop", int(aProp)},
                          {"C", int(ic11)},
                          {"TV", 4},
                          {"P", 7},
                          {"Value", std::move(aValue)},
                          {"FE", aFE},
                          {"I", 1},
                          {"M", -100000},
                          {"X", 100000}}});
}

TJson TextCell(const QString& aValue) {
    return Cell(ipText, JsonFromQString(aValue));
}

// What a field shows: text, caret and the selected range (-1, -1 for none).
struct TFieldState {
    QString Text;
    int Caret = 0;
    int SelStart = -1;
    int SelEnd = -1;
    bool operator==(const TFieldState&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const TFieldState& aState) {
    return aOut << '"' << aState.Text.toStdString() << "\" caret " << aState.Caret << " selected "
                << aState.SelStart << ".." << aState.SelEnd;
}

// One step of a script: a key with its modifiers, typed text, or the pointer at a character
// position.
struct TStep {
    enum TKind { skKey, skType, skClick, skShiftClick, skDoubleClick, skDrag };
    TKind Kind = skKey;
    int Key = 0;
    Qt::KeyboardModifiers Mods;
    QString Text;
    int From = 0;
    int To = 0;
    // The step as the script writes it.
    QString Token;
};

// Scripts are space-separated: <Left> a key, with ^ for Ctrl and + for Shift before its name
// (<^+Left>); 'abc types; @3 clicks at character 3, @+3 clicks there with Shift, @@3 double
// clicks there, @1-4 drags from character 1 to 4.
std::vector<TStep> ParseScript(const QString& aScript) {
    static const std::pair<const char16_t*, int> keys[] = {
        {u"Left", Qt::Key_Left},    {u"Right", Qt::Key_Right},  {u"Home", Qt::Key_Home},
        {u"End", Qt::Key_End},      {u"BS", Qt::Key_Backspace}, {u"Del", Qt::Key_Delete},
        {u"Ins", Qt::Key_Insert},   {u"A", Qt::Key_A},          {u"C", Qt::Key_C},
        {u"X", Qt::Key_X},          {u"V", Qt::Key_V},          {u"Z", Qt::Key_Z},
        {u"Y", Qt::Key_Y},          {u"Up", Qt::Key_Up},        {u"Down", Qt::Key_Down},
        {u"Enter", Qt::Key_Return}, {u"Esc", Qt::Key_Escape}};
    std::vector<TStep> steps;
    for (const QString& t : aScript.split(u' ', Qt::SkipEmptyParts)) {
        TStep s;
        s.Token = t;
        if (t.startsWith(u'\'')) {
            s.Kind = TStep::skType;
            s.Text = t.mid(1);
        } else if (t.startsWith(u'@')) {
            QString at = t.mid(1);
            s.Kind = TStep::skClick;
            if (at.startsWith(u'@')) {
                s.Kind = TStep::skDoubleClick;
                at.remove(0, 1);
            } else if (at.startsWith(u'+')) {
                s.Kind = TStep::skShiftClick;
                at.remove(0, 1);
            }
            const QStringList ends = at.split(u'-');
            s.From = s.To = ends.first().toInt();
            if (ends.size() == 2) {
                s.Kind = TStep::skDrag;
                s.To = ends.last().toInt();
            }
        } else {
            QString name = t.mid(1).chopped(1);
            if (name.contains(u'^')) s.Mods |= Qt::ControlModifier;
            if (name.contains(u'+')) s.Mods |= Qt::ShiftModifier;
            name.remove(u'^').remove(u'+');
            const auto key = std::find_if(std::begin(keys), std::end(keys),
                                          [&](const auto& k) { return name == k.first; });
            if (key == std::end(keys)) {
                ADD_FAILURE() << "bad step " << t.toStdString();
                continue;
            }
            s.Key = key->second;
        }
        steps.push_back(s);
    }
    return steps;
}

class InPlaceEditorLineEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A line edit without inline completion moves Left and Right with a selection one
        // character from the caret, dropping the selection, as the editor does.
        line.resize(600, 30);
        line.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    }

    // Both fields open on the cell's text as the editor opens on it: the caret at the end,
    // nothing selected.
    void Open(const TJson& aRow) {
        edit = TDataEdit();
        apply.Calls.clear();
        TFormatSettings format;
        format.DecimalSeparator = u'.';
        format.ThousandSeparator = u',';
        editor.SetFormatSettings(format);
        editor.Begin(aRow, 0, 1, QRect(0, 0, 300, 20));
        line.setText(edit.sVal);
        line.setFocus();
        if (edit.HasSelection()) line.selectAll();
    }

    // The line edit's x of the boundary before character aPos of its text.
    int LineX(int aPos) const {
        const QFontMetricsF metrics(line.font());
        return fTextX + qRound(metrics.horizontalAdvance(line.text().left(aPos)));
    }

    void PlayLine(const TStep& aStep) {
        switch (aStep.Kind) {
        case TStep::skKey: QTest::keyClick(&line, Qt::Key(aStep.Key), aStep.Mods); break;
        case TStep::skType: QTest::keyClicks(&line, aStep.Text); break;
        case TStep::skClick:
        case TStep::skShiftClick:
            QTest::mouseClick(&line, Qt::LeftButton,
                              aStep.Kind == TStep::skShiftClick ? Qt::ShiftModifier
                                                                : Qt::NoModifier,
                              QPoint(LineX(aStep.From), line.height() / 2));
            break;
        case TStep::skDoubleClick:
            QTest::mouseDClick(&line, Qt::LeftButton, {},
                               QPoint(LineX(aStep.From), line.height() / 2));
            // A third press at once would be a triple click.
            QTest::qWait(QApplication::doubleClickInterval() + 20);
            break;
        case TStep::skDrag: {
            const QPoint from(LineX(aStep.From), line.height() / 2);
            const QPoint to(LineX(aStep.To), line.height() / 2);
            QTest::mousePress(&line, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), line.mapToGlobal(QPointF(to)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&line, &move);
            QTest::mouseRelease(&line, Qt::LeftButton, {}, to);
            break;
        }
        }
    }

    // The editor gets the step as the inspectors pass it on: keys through InspectorKeyDown;
    // the pointer steps go straight to the editor's caret calls (the inspectors' own presses
    // inside the open editor make none).
    void PlayEditor(const TStep& aStep) {
        switch (aStep.Kind) {
        case TStep::skKey: InspectorKeyDown(editor, edit, aStep.Key, aStep.Mods, QString()); break;
        case TStep::skType:
            for (const QChar c : aStep.Text)
                InspectorKeyDown(editor, edit, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            break;
        case TStep::skClick: editor.PlaceCaret(aStep.From); break;
        case TStep::skShiftClick: editor.PlaceCaret(aStep.From, true); break;
        case TStep::skDoubleClick:
            editor.PlaceCaret(aStep.From);
            editor.SelectWordAt(edit.fPos);
            break;
        case TStep::skDrag:
            editor.PlaceCaret(aStep.From);
            editor.PlaceCaret(aStep.To, true);
            break;
        }
    }

    TFieldState LineState() const {
        TFieldState s{line.text(), line.cursorPosition()};
        if (line.hasSelectedText()) {
            s.SelStart = line.selectionStart();
            s.SelEnd = line.selectionEnd();
        }
        return s;
    }
    TFieldState EditorState() const {
        TFieldState s{edit.sVal, edit.fPos};
        if (edit.HasSelection()) {
            s.SelStart = edit.SelStart();
            s.SelEnd = edit.SelEnd();
        }
        return s;
    }

    // Plays aScript on both fields opened on aRow, comparing them after every step.
    void Compare(const TJson& aRow, const QString& aScript) {
        Open(aRow);
        const bool all = line.hasSelectedText();
        line.setCursorPosition(0);
        fTextX = qRound(line.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x());
        line.setCursorPosition(static_cast<int>(line.text().size()));
        if (all) line.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        ASSERT_EQ(LineState(), EditorState());
        QString played;
        QClipboard& clipboard = *QApplication::clipboard();
        for (const TStep& step : ParseScript(aScript)) {
            // Both fields find the same clipboard.
            const QString before = clipboard.text();
            PlayLine(step);
            const QString lineClip = clipboard.text();
            clipboard.setText(before);
            PlayEditor(step);
            played += u' ' + step.Token;
            EXPECT_EQ(LineState(), EditorState()) << "after" << played.toStdString();
            EXPECT_EQ(clipboard.text().toStdString(), lineClip.toStdString())
                << "after" << played.toStdString();
        }
    }

    QLineEdit line;
    TDataEdit edit;
    TRecordingApply apply;
    TInPlaceEditor editor{edit, apply};
    int fTextX = 0;
};

TEST_F(InPlaceEditorLineEditTest, KeysAndPointerAsInALineEdit) {
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Script;
    };
    const char* words = "alpha beta-gamma 12.5 x";
    const TCase cases[] = {
        // Plain caret moves, and the selection with Shift+Home and Shift+End.
        {"Left and Right", words, "<Left> <Left> <Right> <Home> <Right> <Left> <Left>"},
        {"Shift+End then Left goes one back from the caret", words, "<Home> <Right> <+End> <Left>"},
        {"Shift+Home then Right goes one on from the caret", words,
         "<Left> <Left> <+Home> <Right>"},
        {"Right at the end drops the range", words, "<Home> <+End> <Left> <Home> <+End> <Right>"},
        {"Shift over the anchor", words, "<Home> <Right> <Right> <+End> <+Home> <+End>"},
        {"Ctrl+A then Left and Right", words, "<^A> <Left> <^A> <Right> <^A> <+Home>"},
        {"Home and End with Shift", words,
         "<Left> <Left> <+Home> <+End> <Home> <Right> <+End> <End> <+Home> <Home>"},
        {"Home and End drop the range", words, "<+Home> <End> <Home> <+End> <Home>"},
        // Deleting.
        {"Backspace and Delete", words, "<BS> <Home> <Del> <Right> <BS> <Del>"},
        {"Backspace on a range", words, "<Left> <Left> <+Home> <BS>"},
        {"Delete on a range", words, "<Left> <Left> <+End> <Del>"},
        {"Backspace at the start, Delete at the end", words, "<Del> <Home> <BS>"},
        {"Ctrl+Delete by words", words, "<Home> <^Del> <^Del> <Right> <Right> <^Del>"},
        // Typing.
        {"typing at the caret", words, "<Home> 'ab <End> 'cd"},
        {"typing over a range", words, "<Left> <Left> <+End> 'zz <^A> 'q"},
        {"typing over a range made backwards", words, "<Left> <+Home> '7"},
        // The clipboard.
        {"copy and paste", words, "<Left> <Left> <+End> <^C> <Home> <^V> <^V>"},
        {"cut and paste", words, "<Left> <Left> <+Home> <^X> <End> <^V>"},
        {"paste over a range", words, "<Left> <+Home> <^V>"},
        {"copy and cut without a range", words, "<^C> <^X>"},
        {"Shift+Delete cuts, Shift+Insert pastes", words,
         "<Left> <+End> <+Del> <Home> <+Ins> <+End> <^Ins> <End> <+Ins>"},
        // The field's own undo and redo.
        {"undo of typing", words, "'ab 'cd <^Z>"},
        {"undo after a caret move", words, "'ab <Home> 'cd <^Z> <^Z>"},
        {"undo of Backspace", words, "<BS> <BS> <BS> <^Z>"},
        {"undo of a cut", words, "<Left> <+End> <^X> <^Z>"},
        {"undo of a paste", words, "<Home> <^V> <^Z>"},
        {"undo of typing over a range", words, "<Left> <Left> <+End> 'q <^Z>"},
        {"redo", words, "'ab <Home> <Del> <^Z> <^Z> <^+Z> <^+Z>"},
        {"redo is gone after typing", words, "'ab <^Z> 'c <^+Z>"},
        // The pointer.
        {"click places the caret", words, "@3 'x @0 'y @24"},
        {"click drops the range", words, "<^A> @6"},
        {"Shift+click selects to the click", words, "@2 @+7 @+1 <BS>"},
        {"drag selects", words, "@2-9 @9-2 'k"},
        {"double click selects a word", words, "@@8 @@2 @@14"},
        {"double click then typing", words, "@@13 'delta"},
        {"double click on a sign", "a-b c.d", "@@1 @@5"},
        {"double click between spaces", "a  b   c", "@@2 @@6 @@3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Compare(TextCell(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Script));
        // Enter applies what the line edit shows, once, and only when it changed.
        const QString shown = line.text();
        InspectorKeyDown(editor, edit, Qt::Key_Return, Qt::NoModifier, QString());
        EXPECT_FALSE(edit.fEditing);
        EXPECT_EQ(apply.Calls,
                  shown == QString::fromUtf8(c.Text)
                      ? QStringList()
                      : QStringList{QStringLiteral("txt=") + JsonToString(JsonFromQString(shown))});
    }
}

// Escape ends the edit and leaves the value as it was, whatever was typed, undone or cut.
TEST_F(InPlaceEditorLineEditTest, EscapeAppliesNothing) {
    for (const char* script : {"'ab <^Z> <BS>", "<^A> <^X>", "<Home> <^Del> @2 'z"}) {
        SCOPED_TRACE(script);
        Compare(TextCell(QStringLiteral("alpha beta")), QString::fromUtf8(script));
        EXPECT_TRUE(InspectorKeyDown(editor, edit, Qt::Key_Escape, Qt::NoModifier, QString()));
        EXPECT_FALSE(edit.fEditing);
        EXPECT_TRUE(apply.Calls.isEmpty()) << apply.Calls.join(u' ').toStdString();
    }
}

// Number cells edit their digits as a line edit does. They keep rules of their own where a number
// asks for them, and those are not compared: they take digits and one decimal separator only (a
// second separator moves the caret behind the first), take no paste, step over the separator on
// Backspace and Delete, refuse a key that would leave no number, keep a selection on Right at the
// end, step the value on Up and Down (applied at once, as a spin box does), and select the whole
// number on a double click.
TEST_F(InPlaceEditorLineEditTest, NumberDigitsAsInALineEdit) {
    const TJson real = Cell(ipFloat, 12.5);
    const TJson whole = Cell(ipInt, 1234, "0");
    const std::pair<TJson, const char*> cases[] = {
        {real, "'4 '2"},
        {real, "<Left> <Left> <+End> <Left>"},
        {real, "<End> <Left> <Left> <+Home> <Right> <+End> <Left>"},
        {real, "<End> <+Home> <Right> <+End> <Home>"},
        {real, "<End> <Left> '7 <BS> <Home> <Del> <^A> '9"},
        {real, "<End> '1 '2 <^Z> <^+Z>"},
        {real, "@1 @+4 '3 @@1"},
        {whole, "<End> <Left> <+Home> <BS> <End> <+Home> '5 <^Z>"},
        {whole, "<Home> <Right> <^C> <+End> <^X> <End> <+Home> <^C>"},
    };
    for (const auto& [row, script] : cases) {
        SCOPED_TRACE(script);
        Compare(row, QString::fromUtf8(script));
    }
}

} // namespace
} // namespace kvt::test
