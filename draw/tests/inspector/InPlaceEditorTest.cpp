// The in-place editor as tables of event sequences over a fake inspector that records what
// is applied: caret and text rules, number typing and stepping, filters, Alt codes, paste,
// the keys it leaves idle, and that every change is applied at once.

#include "draw/inspector/InPlaceEditor.h"

#include "draw/inspector/InspectorController.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class TFakeApply : public IInspectorApply {
public:
    TJson ApplyEdit(const char* aKey, const TJson& aValue) override {
        Calls << QString::fromLatin1(aKey) + QLatin1Char('=') + JsonToString(aValue);
        if (Refuse) return TJson();
        return aValue;
    }
    void DrawEdit() override { ++DrawEdits; }
    void Draw(int32_t aRow, int32_t aCell) override { Draws.push_back({aRow, aCell}); }

    QStringList Calls;
    bool Refuse = false;
    int DrawEdits = 0;
    std::vector<std::pair<int32_t, int32_t>> Draws;
};

// A cell of an editor kind with its value and, for numbers, format, step and limits.
TJson Cell(TKVTInsProp aProp, TJson aValue, const char* aFE = "0.00", double aInc = 1,
           double aMin = -1000, double aMax = 1000) {
    return MakeRow(1, 3, 26,
                   {TJson{{"Prop", int(aProp)},
                          {"C", int(ic11)},
                          {"TV", 4},
                          {"P", 7},
                          {"Value", std::move(aValue)},
                          {"FE", aFE},
                          {"I", aInc},
                          {"M", aMin},
                          {"X", aMax}}});
}

// Runs a space-separated script: 'c types c, <Name> a key or step (see below).
void Play(TInPlaceEditor& aEditor, const QString& aScript) {
    for (const QString& t : aScript.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (t.startsWith(u'\'')) {
            for (QChar c : t.mid(1))
                aEditor.KeyPress(c);
        } else if (t == u"<Left>") {
            aEditor.KeyDown(Qt::Key_Left, Qt::NoModifier);
        } else if (t == u"<Right>") {
            aEditor.KeyDown(Qt::Key_Right, Qt::NoModifier);
        } else if (t == u"<Up>") {
            aEditor.KeyDown(Qt::Key_Up, Qt::NoModifier);
        } else if (t == u"<Down>") {
            aEditor.KeyDown(Qt::Key_Down, Qt::NoModifier);
        } else if (t == u"<BS>") {
            aEditor.KeyDown(Qt::Key_Backspace, Qt::NoModifier);
        } else if (t == u"<Del>") {
            aEditor.KeyDown(Qt::Key_Delete, Qt::NoModifier);
        } else if (t == u"<+Home>") {
            aEditor.KeyDown(Qt::Key_Home, Qt::ShiftModifier);
        } else if (t == u"<+End>") {
            aEditor.KeyDown(Qt::Key_End, Qt::ShiftModifier);
        } else if (t == u"<Home>") {
            aEditor.KeyDown(Qt::Key_Home, Qt::NoModifier);
        } else if (t == u"<End>") {
            aEditor.KeyDown(Qt::Key_End, Qt::NoModifier);
        } else if (t == u"<Esc>") {
            aEditor.KeyDown(Qt::Key_Escape, Qt::NoModifier);
        } else if (t == u"<CtrlA>") {
            aEditor.KeyDown(Qt::Key_A, Qt::ControlModifier);
        } else if (t == u"<Enter>") {
            aEditor.KeyDown(Qt::Key_Return, Qt::NoModifier);
        } else if (t == u"<Sel>") {
            aEditor.SelectAll();
        } else if (t.startsWith(u"<Paste:")) {
            aEditor.KeyDown(Qt::Key_V, Qt::ControlModifier, t.mid(7).chopped(1));
        } else if (t == u"<Alt>") {
            aEditor.KeyDown(Qt::Key_Alt, Qt::AltModifier);
        } else if (t.startsWith(u"<KP")) {
            aEditor.KeyDown(Qt::Key_0 + t.at(3).digitValue(), Qt::AltModifier | Qt::KeypadModifier);
        } else if (t == u"</Alt>") {
            aEditor.KeyUp(Qt::Key_Alt, Qt::NoModifier);
        } else {
            ADD_FAILURE() << "bad step " << t.toStdString();
        }
    }
}

struct TCase {
    const char* Name;
    TJson Row;
    int Caret; // -1: as the editor opens (numbers all selected), else the caret placed there
    QChar Separator;
    const char* Script;
    const char* Text;
    int Pos;
    const char* Applied; // the values the script applied, "|" between them
};

class InPlaceEditorTest : public ::testing::Test {
protected:
    void Start(const TJson& aRow, QChar aSeparator = u'.', int aCaret = -1) {
        TFormatSettings f;
        f.DecimalSeparator = aSeparator;
        f.ThousandSeparator = aSeparator == u'.' ? u',' : u'.';
        editor.SetFormatSettings(f);
        editor.Begin(aRow, 2, 1, QRect(10, 20, 100, 20));
        if (aCaret >= 0) {
            edit.fPos = aCaret;
            edit.Deselect();
        }
    }
    QString Applied() const { return apply.Calls.join(QLatin1Char('|')); }

    TDataEdit edit;
    TFakeApply apply;
    TInPlaceEditor editor{edit, apply};
};

TEST_F(InPlaceEditorTest, BeginSetsUpEachEditorKind) {
    Start(Cell(ipFloat, 2.5, "0.000", 0.1, 0.5, 9));
    EXPECT_TRUE(edit.fEditing);
    EXPECT_EQ(edit.fType, intFloat);
    EXPECT_EQ(edit.sVal, QStringLiteral("2.500"));
    // A number opens as a text does: nothing selected, the caret behind it.
    EXPECT_EQ(edit.fPos, 5);
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_FLOAT_EQ(edit.fInc, 0.1f);
    EXPECT_FLOAT_EQ(edit.fMin, 0.5f);
    EXPECT_FLOAT_EQ(edit.fMax, 9);
    EXPECT_EQ((std::tuple{edit.fX, edit.fY, edit.fW, edit.fH, edit.fApos, edit.fAnum}),
              (std::tuple{10, 20, 100, 20, 2, 1}));

    Start(Cell(ipInt, 12, "0.00", 5));
    EXPECT_EQ(edit.fType, intInt);
    EXPECT_EQ(edit.sVal, QStringLiteral("12"));
    EXPECT_EQ(edit.fPos, 2);
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_FLOAT_EQ(edit.fInc, 1);
    Start(Cell(ipAlpha, 128, "0 %"));
    EXPECT_EQ(edit.fType, intInt);
    EXPECT_EQ(edit.sVal, QStringLiteral("128 %"));
    Start(Cell(ipCode, "4006381333931"));
    EXPECT_EQ(edit.fType, intText);
    EXPECT_EQ(edit.sVal, QStringLiteral("4006381333931"));
    EXPECT_EQ(edit.fPos, 13);

    // Kinds without an in-place editor leave it closed.
    edit.Reset();
    editor.Begin(Cell(ipColor, 0), 0, 1, QRect(0, 0, 10, 10));
    EXPECT_FALSE(edit.fEditing);
    EXPECT_TRUE(apply.Calls.isEmpty());
}

TEST_F(InPlaceEditorTest, SequencesByTable) {
    const TCase cases[] = {
        // Spin steps: a step past the bound is not made, not even onto it.
        {"int up to the maximum", Cell(ipInt, 8, "0", 1, 0, 10), -1, u'.', "<Up> <Up> <Up>", "10",
         1, "int=9|int=10"},
        {"float does not step past 1", Cell(ipFloat, 0.95, "0.00", 0.1, 0, 1), -1, u'.', "<Up>",
         "0.95", 4, ""},
        {"float steps down", Cell(ipFloat, 0.75, "0.00", 0.25, 0, 1), -1, u'.', "<Down> <Down>",
         "0.25", 4, "ext=0.5|ext=0.25"},
        {"int does not step below the minimum", Cell(ipInt, 1, "0", 1, 1, 10), -1, u'.', "<Down>",
         "1", 1, ""},
        // Text editors.
        {"selected text replaced", Cell(ipText, "hello"), -1, u'.', "<Sel> 'a", "a", 1,
         R"(txt="a")"},
        {"typed at the caret", Cell(ipText, "ac"), 1, u'.', "'b", "abc", 2, R"(txt="abc")"},
        {"refused characters", Cell(ipText, "x"), -1, u'.', "'! '& '* '\"", "x", 1, ""},
        {"accepted punctuation", Cell(ipText, ""), -1, u'.', "'$%? '#-_.,+@/é", "$%?#-_.,+@/é", 12,
         R"(txt="$"|txt="$%"|txt="$%?"|txt="$%?#"|txt="$%?#-"|txt="$%?#-_"|txt="$%?#-_.")"
         R"(|txt="$%?#-_.,"|txt="$%?#-_.,+"|txt="$%?#-_.,+@"|txt="$%?#-_.,+@/")"
         R"(|txt="$%?#-_.,+@/é")"},
        {"paste bypasses the filter", Cell(ipText, "x"), 0, u'.', "<Paste:!&*>", "!&*x", 3,
         R"(txt="!&*x")"},
        {"Alt code é", Cell(ipText, "ab"), 1, u'.', "<Alt> <KP2> <KP3> <KP3> </Alt>", "aéb", 2,
         R"(txt="aéb")"},
        {"Alt code then typing", Cell(ipText, ""), -1, u'.', "<Alt> <KP6> <KP5> </Alt> 'A 'b", "Ab",
         2, R"(txt="A"|txt="Ab")"},
        {"Alt code above the first plane", Cell(ipText, ""), -1, u'.',
         "<Alt> <KP1> <KP2> <KP8> <KP5> <KP1> <KP2> </Alt>", "\U0001F600", 2, "txt=\"\U0001F600\""},
        {"Alt code of a surrogate half", Cell(ipText, "x"), -1, u'.',
         "<Alt> <KP5> <KP5> <KP2> <KP9> <KP6> </Alt>", "x", 1, ""},
        {"Alt code beyond the last plane", Cell(ipText, "x"), -1, u'.',
         "<Alt> <KP9> <KP9> <KP9> <KP9> <KP9> <KP9> <KP9> <KP9> <KP9> </Alt>", "x", 1, ""},
        {"Alt code 0", Cell(ipText, "x"), -1, u'.', "<Alt> <KP0> </Alt>", "x", 1, ""},
        {"Backspace in text", Cell(ipText, "abc"), 2, u'.', "<BS>", "ac", 1, R"(txt="ac")"},
        {"Backspace on selected text", Cell(ipText, "abc"), -1, u'.', "<Sel> <BS>", "", 0,
         R"(txt="")"},
        {"Backspace at 0", Cell(ipText, "abc"), 0, u'.', "<BS>", "abc", 0, ""},
        {"arrows move the caret", Cell(ipText, "abc"), -1, u'.', "<Left> <Left> <Right>", "abc", 2,
         ""},
        // Integers.
        {"insert after the first digit", Cell(ipInt, 123, "0", 1, 0, 9999), 1, u'.', "'5", "1523",
         2, "int=1523"},
        {"0 at caret 0", Cell(ipInt, 123, "0"), 0, u'.', "'0", "123", 0, ""},
        {"digit at 0 below 1 replaces", Cell(ipInt, 0, "0"), 0, u'.', "'7", "7", 1, "int=7"},
        {"typed integer limited to its bounds", Cell(ipInt, 5, "0", 1, 0, 10), 1, u'.', "'7", "10",
         2, "int=10"},
        {"comma under a point refused", Cell(ipInt, 12, "0"), -1, u'.', "',", "12", 2, ""},
        {"comma in an integer refused", Cell(ipInt, 12, "0"), 1, u',', "',", "12", 1, ""},
        {"selected integer replaced", Cell(ipInt, 456, "0"), -1, u'.', "<Sel> '9", "9", 1, "int=9"},
        {"Backspace empties an integer", Cell(ipInt, 7, "0"), 1, u'.', "<BS>", "0", 1, "int=0"},
        {"Backspace on a selected number", Cell(ipInt, 77, "0"), -1, u'.', "<Sel> <BS>", "0", 0,
         "int=0"},
        {"letters in a number ignored", Cell(ipInt, 1, "0"), -1, u'.', "'a '-", "1", 1, ""},
        // Floats.
        {"comma moves behind the separator", Cell(ipFloat, 12.5, "0.00"), 5, u',', "',", "12,50", 3,
         ""},
        {"separator key under a point", Cell(ipFloat, 12.5, "0.00"), 0, u'.', "'. ',", "12.50", 3,
         ""},
        {"comma without a separator goes to the start", Cell(ipFloat, 12, "0"), 2, u'.', "', '5",
         "512", 1, "ext=512"},
        {"number typed over the whole", Cell(ipFloat, 10, "0.00"), -1, u'.', "<Sel> '2 '. '7 '5",
         "2.75", 4, "ext=2|ext=2.7|ext=2.75"},
        {"digit inserted and formatted", Cell(ipFloat, 1.5, "0.00"), 1, u'.', "'2", "12.50", 2,
         "ext=12.5"},
        {"digit at 0 below 1 replaces", Cell(ipFloat, 0.5, "0.00"), 0, u'.', "'3", "3.50", 1,
         "ext=3.5"},
        {"digit at 0 from 1 goes in front", Cell(ipFloat, 2.5, "0.00"), 0, u'.', "'3", "32.50", 1,
         "ext=32.5"},
        {"0 at caret 0 changes nothing", Cell(ipFloat, 2.5, "0.00"), 0, u'.', "'0", "2.50", 0, ""},
        {"halves round to even", Cell(ipFloat, 0.062, "0.0000"), 5, u'.', "'5", "0.0620", 6,
         "ext=0.062"},
        {"selected float replaced", Cell(ipFloat, 8.25, "0.00"), -1, u'.', "<Sel> '4", "4.00", 1,
         "ext=4"},
        // The number typed is applied and shown in the cell's format.
        {"a number opens with the caret behind it", Cell(ipFloat, 10, "0.00"), -1, u'.', "'4",
         "10.00", 5, "ext=10.004"},
        {"an integer opens with the caret behind it", Cell(ipInt, 12, "0", 1, 0, 9999), -1, u'.',
         "'3", "123", 3, "int=123"},
        {"typing after End appends", Cell(ipFloat, 10, "0.00"), -1, u'.', "<End> '5", "10.01", 5,
         "ext=10.005"},
        {"selected float and the comma", Cell(ipFloat, 8.25, "0.00"), -1, u'.', "<Sel> ',", "8.25",
         4, ""},
        {"Backspace over the separator", Cell(ipFloat, 12.5, "0.00"), 3, u'.', "<BS>", "12.50", 2,
         ""},
        {"Backspace of a single leading digit", Cell(ipFloat, 5.25, "0.00"), 1, u'.', "<BS>",
         "0.25", 0, "ext=0.25"},
        {"Backspace at the end", Cell(ipFloat, 5.25, "0.00"), 4, u'.', "<BS>", "5.20", 3,
         "ext=5.2"},
        {"Backspace twice, each applied and shown in the format", Cell(ipFloat, 10, "0.00"), -1,
         u'.', "<End> <BS> <BS>", "10.00", 3, "ext=10|ext=10"},
        {"Backspace deletes before the separator", Cell(ipFloat, 10, "0.00"), -1, u'.',
         "<End> <Left> <Left> <Left> <BS>", "1.00", 1, "ext=1"},
        // Keys the editor does not take change nothing.
        {"Delete, Home, End and Ctrl+A do nothing", Cell(ipText, "abc"), 1, u'.',
         "<Del> <Home> <End> <CtrlA> <Esc> 'x", "axbc", 2, R"(txt="axbc")"},
        {"a step goes on from the number typed", Cell(ipInt, 5, "0", 1, 0, 100), -1, u'.',
         "<Sel> '4 '0 <Up>", "41", 2, "int=4|int=40|int=41"},
        // Code cells: an EAN-13 code accepts digits only.
        {"EAN-13 refuses letters", Cell(ipCode, "400"), -1, u'.', "'A '5", "4005", 4,
         R"(txt="4005")"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        edit = TDataEdit();
        apply.Calls.clear();
        editor.SetBarType(btEAN13);
        Start(c.Row, c.Separator, c.Caret);
        Play(editor, QString::fromUtf8(c.Script));
        EXPECT_EQ(edit.sVal, QString::fromUtf8(c.Text));
        EXPECT_EQ(edit.fPos, c.Pos);
        EXPECT_TRUE(edit.fEditing);
        // Every change was applied as it was made; Enter applies nothing more.
        EXPECT_EQ(Applied(), QString::fromUtf8(c.Applied));
        Play(editor, QStringLiteral("<Enter>"));
        EXPECT_EQ(Applied(), QString::fromUtf8(c.Applied));
        EXPECT_FALSE(edit.fEditing);
    }
}

TEST_F(InPlaceEditorTest, BarcodeFilterPerSymbology) {
    struct Case {
        TKVTBarType Type;
        const char16_t* Accepted;
        const char16_t* Refused;
    };
    const Case cases[] = {
        {btEAN13, u"0123456789", u"A a-"},
        {btPOSTNET, u"09", u"A"},
        {btCODE39, u"$%+-./ 09AZaz", u"*#_:"},
        {btCODE39EX, u"\x01#~\x7F", u"\x08\x80é"},
        {btCODE93, u" $%+-./09AZ", u"*az"},
        {btCODABAR, u"$+-./:09", u"A *"},
        {btCODE128A, u"\x01 AZ_", u"\x08`az"},
        {btEAN128B, u" az~\x7F", u"\x1F\x80"},
        {btCODE128C, u" 09", u"\x1F"},
        {btCODE11, u"-09", u"A+"},
        // The automatic sets take nothing typed.
        {btCODE128AUTO, u"", u"\x01 1Aa~\x7F\x08\x80é"},
        {btEAN128AUTO, u"", u"1( )é"},
    };
    for (const Case& c : cases) {
        for (QChar k : QString::fromUtf16(c.Accepted))
            EXPECT_TRUE(KeyBarcodeValid(c.Type, k)) << int(c.Type) << " " << int(k.unicode());
        for (QChar k : QString::fromUtf16(c.Refused))
            EXPECT_FALSE(KeyBarcodeValid(c.Type, k)) << int(c.Type) << " " << int(k.unicode());
    }
    // A code cell of an item that is no code accepts nothing typed; paste still works.
    editor.SetBarType(std::nullopt);
    Start(Cell(ipCode, "1"));
    Play(editor, QStringLiteral("'2 <Paste:AB>"));
    EXPECT_EQ(edit.sVal, QStringLiteral("1AB"));
    Play(editor, QStringLiteral("<Enter>"));
    EXPECT_EQ(Applied(), QStringLiteral(R"(txt="1AB")"));
    // So does the code cell of an automatic Code 128: its code comes in by paste alone.
    editor.SetBarType(btCODE128AUTO);
    Start(Cell(ipCode, "1"));
    Play(editor, QStringLiteral("'2 <Paste:A~>"));
    EXPECT_EQ(edit.sVal, QStringLiteral("1A~"));
}

TEST_F(InPlaceEditorTest, EnterEndsTheEditAndRepaintsTheCell) {
    Start(Cell(ipText, "abc"));
    Play(editor, QStringLiteral("<Enter>"));
    EXPECT_FALSE(edit.fEditing);
    EXPECT_TRUE(edit.sVal.isEmpty());
    EXPECT_EQ(apply.Draws, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
    // Once closed, keys do nothing.
    Play(editor, QStringLiteral("'x <BS> <Up>"));
    EXPECT_TRUE(apply.Calls.isEmpty());
}

// Left and Right move the caret one character from where it stands and drop the selection,
// wherever its other end is; Left at the start does nothing, and Right at the end only drops
// the selection of a text: a number keeps it.
TEST_F(InPlaceEditorTest, LeftAndRightStepFromTheCaretAndDropTheSelection) {
    const TJson words = Cell(ipText, "alpha beta gamma");
    const TJson number = Cell(ipFloat, 12.5, "0.00");
    const struct {
        const char* Name;
        TJson Row;
        int Caret;
        const char* Script;
        int Pos;
        int Anchor; // -1: no selection
    } cases[] = {
        {"Left with the whole text selected goes one back from the end", words, 3, "<Sel> <Left>",
         15, -1},
        {"Right at the end of a text drops the selection", words, 3, "<Sel> <Right>", 16, -1},
        {"Right at the end of a number keeps it", number, 2, "<Sel> <Right>", 5, 0},
        {"Left in a number all selected", number, -1, "<Sel> <Left>", 4, -1},
        {"Left at the start does nothing", words, 0, "<Left>", 0, -1},
        {"Right steps one on", words, 6, "<Right> <Right>", 8, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        edit = TDataEdit();
        Start(c.Row, u'.', c.Caret);
        Play(editor, QString::fromUtf8(c.Script));
        EXPECT_EQ(edit.fPos, c.Pos);
        EXPECT_EQ(edit.HasSelection() ? edit.fAnchor : -1, c.Anchor);
        EXPECT_TRUE(apply.Calls.isEmpty());
    }
}

// A document that applies nothing (not editable): a step or a typed change leaves the editor
// as it was; Enter still ends the edit, and the cell is repainted with the value it holds.
TEST_F(InPlaceEditorTest, NothingAppliedLeavesTheEditorAsItWas) {
    const std::pair<TJson, const char*> steps[] = {
        {Cell(ipInt, 5, "0"), "<Up>"},
        {Cell(ipFloat, 2.5, "0.00"), "<Down>"},
        {Cell(ipFloat, 2.5, "0.00"), "'3 <Up>"},
    };
    apply.Refuse = true;
    for (const auto& [row, script] : steps) {
        SCOPED_TRACE(script);
        Start(row);
        // Steps before the last only set the scene.
        const QStringList parts = QString::fromLatin1(script).split(u' ');
        Play(editor, parts.mid(0, parts.size() - 1).join(u' '));
        const TDataEdit before = edit;
        apply.Calls.clear();
        Play(editor, parts.last());
        EXPECT_FALSE(apply.Calls.isEmpty());
        EXPECT_EQ(edit.sVal, before.sVal);
        EXPECT_EQ(edit.fPos, before.fPos);
        EXPECT_EQ(edit.fVal, before.fVal);
        EXPECT_EQ(edit.fAnchor, before.fAnchor);
        EXPECT_TRUE(edit.fEditing);
    }
    const std::pair<TJson, const char*> typed[] = {
        {Cell(ipText, "abc"), "'x"},         {Cell(ipText, "abc"), "<BS>"},
        {Cell(ipText, "abc"), "<Paste:zz>"}, {Cell(ipText, "abc"), "<Alt> <KP6> <KP5> </Alt>"},
        {Cell(ipInt, 5, "0"), "'3"},         {Cell(ipFloat, 2.5, "0.00"), "'1"},
    };
    for (const auto& [row, script] : typed) {
        SCOPED_TRACE(script);
        Start(row);
        const TDataEdit before = edit;
        apply.Calls.clear();
        apply.Draws.clear();
        Play(editor, QString::fromLatin1(script));
        // The change was sent and refused: the editor shows what it showed.
        EXPECT_EQ(apply.Calls.size(), 1);
        EXPECT_EQ(edit.sVal, before.sVal);
        EXPECT_EQ(edit.fPos, before.fPos);
        Play(editor, QStringLiteral("<Enter>"));
        EXPECT_EQ(apply.Calls.size(), 1);
        EXPECT_FALSE(edit.fEditing);
        EXPECT_EQ(apply.Draws, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
    }
}

// Every change reaches the selection at once, with no step to confirm it: each typed
// character, Backspace, paste and Alt code is applied as it is made; Enter then only closes the
// editor, and a press elsewhere or leaving has nothing left to apply.
TEST_F(InPlaceEditorTest, EveryChangeIsAppliedAtOnce) {
    Start(Cell(ipText, "x"));
    Play(editor, QStringLiteral("'a 'b <BS> <Paste:yz> <Alt> <KP6> <KP5> </Alt>"));
    EXPECT_EQ(Applied(), QStringLiteral(R"(txt="xa"|txt="xab"|txt="xa"|txt="xayz"|txt="xayzA")"));
    apply.Calls.clear();
    Play(editor, QStringLiteral("<Enter>"));
    EXPECT_TRUE(apply.Calls.isEmpty());
    EXPECT_FALSE(edit.fEditing);

    Start(Cell(ipInt, 5, "0", 1, 0, 100));
    Play(editor, QStringLiteral("'3 <BS> <Sel> '7"));
    EXPECT_EQ(Applied(), QStringLiteral("int=53|int=5|int=7"));
    EXPECT_EQ(edit.sVal, QStringLiteral("7"));
}

// What the document stores is shown: a float the item clamps comes back clamped.
TEST_F(InPlaceEditorTest, NumberShowsTheStoredValue) {
    class TClamping : public TFakeApply {
    public:
        TJson ApplyEdit(const char* aKey, const TJson& aValue) override {
            TFakeApply::ApplyEdit(aKey, aValue);
            return TJson(std::min(JsonToDouble(aValue), 3.0));
        }
    } clamping;
    TDataEdit e;
    TInPlaceEditor ed(e, clamping);
    ed.Begin(Cell(ipFloat, 2.5, "0.00", 1, 0, 10), 0, 1, QRect(0, 0, 50, 20));
    ed.IncValue();
    EXPECT_EQ(e.sVal, QStringLiteral("3.00"));
    EXPECT_FLOAT_EQ(e.fVal, 3);
    ed.IncValue();
    EXPECT_EQ(clamping.Calls.join(u'|'), QStringLiteral("ext=3.5|ext=4"));
}

// The editor takes its own keys only, in both inspectors: Up, Down, Left, Right, Enter,
// Backspace, Ctrl+V alone, the Alt codes and typed characters act; Escape, Tab, Delete, Home,
// End and the line edit's Ctrl keys (Select All, Copy, Cut, Undo, Redo) do nothing, yet those
// a line edit takes stay with the open cell so that no shortcut of the window acts on them
// meanwhile.
TEST_F(InPlaceEditorTest, AnEditorOfItsOwnKeysOnlyLeavesTheOthersIdle) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const struct {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Mods;
    } idle[] = {
        {"Escape", Qt::Key_Escape, {}},
        {"Tab", Qt::Key_Tab, {}},
        {"Delete", Qt::Key_Delete, {}},
        {"Home", Qt::Key_Home, {}},
        {"End", Qt::Key_End, {}},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier},
        {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
        {"Ctrl+Shift+V", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& k : idle) {
        SCOPED_TRACE(k.Name);
        for (const TJson& row : {Cell(ipText, "alpha beta"), Cell(ipFloat, 12.5, "0.00")}) {
            edit = TDataEdit();
            apply.Calls.clear();
            apply.Draws.clear();
            clipboard->setText(QStringLiteral("7"));
            Start(row, u'.', 3);
            Play(editor, QStringLiteral("'1 <Sel>"));
            apply.Calls.clear();
            apply.Draws.clear();
            const TDataEdit before = edit;
            // A key no line edit takes is left to the window.
            EXPECT_EQ(InspectorEditorTakesKey(editor, edit, k.Key, k.Mods), k.Key != Qt::Key_V);
            EXPECT_TRUE(InspectorKeyDown(editor, edit, k.Key, k.Mods, QString()));
            EXPECT_TRUE(edit.fEditing);
            EXPECT_EQ(edit.sVal, before.sVal);
            EXPECT_EQ(edit.fPos, before.fPos);
            EXPECT_EQ(edit.fAnchor, before.fAnchor);
            EXPECT_EQ(clipboard->text(), QStringLiteral("7"));
            EXPECT_TRUE(apply.Calls.isEmpty());
            EXPECT_TRUE(apply.Draws.empty());
        }
    }
    // The editor's own keys act, whatever is held with the arrows.
    clipboard->setText(QStringLiteral("clip"));
    edit = TDataEdit();
    Start(Cell(ipText, "alpha"), u'.', 3);
    EXPECT_TRUE(InspectorKeyDown(editor, edit, Qt::Key_Left, Qt::ShiftModifier, QString()));
    EXPECT_EQ(edit.fPos, 2);
    EXPECT_TRUE(InspectorKeyDown(editor, edit, Qt::Key_Right, Qt::ControlModifier, QString()));
    EXPECT_EQ(edit.fPos, 3);
    EXPECT_TRUE(InspectorKeyDown(editor, edit, Qt::Key_V, Qt::ControlModifier, QString()));
    EXPECT_EQ(edit.sVal, QStringLiteral("alpclipha"));
    EXPECT_TRUE(InspectorKeyDown(editor, edit, Qt::Key_Backspace, Qt::NoModifier, QString()));
    EXPECT_EQ(edit.sVal, QStringLiteral("alpcliha"));
    EXPECT_TRUE(InspectorKeyDown(editor, edit, Qt::Key_Return, Qt::NoModifier, QString()));
    EXPECT_FALSE(edit.fEditing);
    EXPECT_EQ(Applied(), QStringLiteral(R"(txt="alpclipha"|txt="alpcliha")"));
}

} // namespace
} // namespace kvt::test
