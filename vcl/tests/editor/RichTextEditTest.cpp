// Editing texts in place through Qt events on a real document: rich texts laid out with the
// Liberation fonts are clicked, double-clicked, typed into, moved through by keys, pasted into
// and formatted from the toolbar, whose size menu, font list and colour dialog run through
// the dialog services' fake; a one-line text is typed into and ended with Enter.
// Screenshots: a rich text with a selection and the toolbar, and the open font list.

#include "core/document/items/Item.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/items/RichText.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "draw/tests/document/SharedFixture.h"
#include "vcl/editor/Editor.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kvt;
using namespace kvt::test;

namespace {

const QString kFont = QStringLiteral("Liberation Sans");

// The notices an inspector would get: the toolbar's "..." opens the item's text editor there.
class TInspectorLog : public TVLRObserver {
public:
    TKVDestUpdate TypeDest() const override { return duInspector; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue&) override {
        if (aChange == chEditInspect) ++EditInspects;
    }
    int EditInspects = 0;
};

class RichTextEditTest : public ::testing::Test {
protected:
    RichTextEditTest() {
        doc.Measure()->SetLabelSizeMM(100, 80);
        ed.resize(800, 600);
        ed.SetLabel(&doc);
        TKVTEditorOptions options = ed.Options();
        options.Include(eoRichToolbar);
        options.Include(eoEditOnDblClick);
        ed.SetEditorOptions(options);
        ed.show();
        doc.SetAction(eaSelection);
    }
    ~RichTextEditTest() override {
        ed.SetLabel(nullptr);
        TAct::ClearState();
    }
    TVLRBackEditor* Surface() { return ed.Surface(); }
    // Acts, once it shows, on the toolbar's picker named aName (the font list's window, the size
    // menu) while the press that opened it waits for it; the picker is closed afterwards.
    void WhenPicker(const char* aName, std::function<void(QWidget&)> aAct) {
        auto poll = std::make_shared<std::function<void(int)>>();
        *poll = [name = QString::fromLatin1(aName), aAct, weak = std::weak_ptr(poll)](int aLeft) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) {
                    aAct(*w);
                    w->hide();
                    return;
                }
            if (aLeft == 0) {
                ADD_FAILURE() << "no " << name.toStdString();
                return;
            }
            if (const auto next = weak.lock())
                QTimer::singleShot(10, [next, aLeft] { (*next)(aLeft - 1); });
        };
        fPolls.push_back(poll);
        QTimer::singleShot(0, [poll] { (*poll)(500); });
    }
    std::vector<std::shared_ptr<std::function<void(int)>>> fPolls;
    TVLRDraw& Drw() { return ed.Drw(); }

    // A rich text in the Liberation font, being edited; painted once so that the surface's
    // draw record holds the screen's values.
    TVLRBaseRichText* Edit(const QString& aRich, float aX = 20, float aY = 30, float aW = 60,
                           float aH = 45) {
        auto* item = dynamic_cast<TVLRBaseRichText*>(TVLRFactory::AddRichText(doc, aX, aY, aW, aH));
        EXPECT_NE(item, nullptr);
        // Items are laid out when an update batch ends, as every edit of the editor does.
        doc.BeginUpdate(true);
        item->SetRichFontName(kFont);
        item->SetRichTextValue(aRich);
        doc.EndUpdate();
        doc.SetSelection(item, isSelected);
        doc.EditSelText();
        Render();
        return item;
    }
    void Select(int32_t aStart, int32_t aEnd) {
        Drw().aSelStart = aStart;
        Drw().aSelEnd = aEnd;
        Drw().aPos = aEnd;
    }
    // The client pixel in the text of piece aSeg after aPrefix of it and aDx more pixels, at
    // aDy of the line's height (all at 100 %): the text's origin is the item's first corner
    // plus its padding.
    QPoint At(TVLRBaseRichText* aItem, int aSeg, const QString& aPrefix, double aDx = 0,
              double aDy = 0.5) {
        const TEditorGeometry& g = ed.Geometry();
        const double z = g.Zoom();
        const double dpi = Surface()->logicalDpiX();
        const auto& s = aItem->GetDrawSegments()[size_t(aSeg)];
        const TRichTextFormat& f = aItem->GetFormats()[size_t(s.FormatIdx)];
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 1;
        TVLRCalc::FontSettings(f.FontName, f.FontSize, f.Bold, f.Italic, asc, des, und, lh, ratio);
        const double px = double(s.bX + TVLRCalc::CalcTxtSize(aPrefix)) / 1000 * dpi / 25.4 + aDx;
        const double py = (double(s.bY) + aDy * f.FontSize) / 1000 * dpi / 25.4;
        const double ox = g.ScreenMMX(aItem->GetPoint(1).bX + int64_t(aItem->GetPaddingX() * 1000));
        const double oy = g.ScreenMMY(aItem->GetPoint(1).bY + int64_t(aItem->GetPaddingY() * 1000));
        return QPoint(int(std::lround(ox + px * z)), int(std::lround(oy + py * z)));
    }
    // The width in pixels at 100 % of one character of piece aSeg.
    double CharWidth(TVLRBaseRichText* aItem, int aSeg, const QString& aChar) {
        const auto& s = aItem->GetDrawSegments()[size_t(aSeg)];
        const TRichTextFormat& f = aItem->GetFormats()[size_t(s.FormatIdx)];
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 1;
        TVLRCalc::FontSettings(f.FontName, f.FontSize, f.Bold, f.Italic, asc, des, und, lh, ratio);
        return double(TVLRCalc::CalcTxtSize(aChar)) / 1000 * Surface()->logicalDpiX() / 25.4;
    }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(Surface(), Qt::LeftButton, m, p);
    }
    void DoubleClick(QPoint p) {
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, p);
        QMouseEvent e(QEvent::MouseButtonDblClick, p, Surface()->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, {});
        QApplication::sendEvent(Surface(), &e);
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, p);
    }
    void Key(int aKey, Qt::KeyboardModifiers m = {}, int aTimes = 1) {
        for (int i = 0; i < aTimes; ++i)
            QTest::keyClick(Surface(), Qt::Key(aKey), m);
    }
    void Type(const QString& aText) { QTest::keyClicks(Surface(), aText); }
    QPoint Button(int aIndex) {
        return ed.TextEditor().Toolbar().Rects()[size_t(aIndex)].center().toPoint();
    }
    QImage Render() {
        QImage image(Surface()->size(), QImage::Format_ARGB32);
        Surface()->Render(image);
        return image;
    }
    void Save(const QImage& aImage, const QString& aName) {
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
        aImage.save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName);
    }

    TVLRShared doc;
    TVLREditor ed;
};

TEST_F(RichTextEditTest, ClicksPutTheCaretOnTheLaidOutCharacters) {
    ed.SetZoom(zm200);
    TVLRBaseRichText* item = Edit(QStringLiteral("ab<BR>cd<BR><C>xyz</C>"));
    ASSERT_EQ(item->GetDrawSegments().size(), 3u);
    struct TCase {
        const char* Name;
        QPoint Pixel;
        int Caret;
    } const cases[] = {
        {"left half of 'b'", At(item, 0, QStringLiteral("a"), CharWidth(item, 0, "b") / 4), 1},
        {"right half of 'b'", At(item, 0, QStringLiteral("a"), CharWidth(item, 0, "b") * 3 / 4), 2},
        {"just before 'd'", At(item, 1, QStringLiteral("c"), CharWidth(item, 1, "d") / 4), 4},
        {"right of a line ending in a break", At(item, 0, QStringLiteral("ab"), 40), 2},
        {"left of the centred line", At(item, 2, QString(), 0) - QPoint(60, 0), 6},
        // Still inside the item's box, which ends about two lines further down.
        {"below the last line", At(item, 2, QStringLiteral("xy"), 0, 1.6), 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Click(c.Pixel);
        EXPECT_EQ(TAct::fCurAction, eaEdText);
        EXPECT_EQ(Drw().aPos, c.Caret);
        EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    }
    // Typing just before "d" puts the character there, not after it.
    Click(At(item, 1, QStringLiteral("c"), CharWidth(item, 1, "d") / 4));
    Type(QStringLiteral("X"));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("ab<BR>cXd<BR><C>xyz</C>"));
    EXPECT_EQ(Drw().aPos, 5);
    EXPECT_EQ(Drw().aTxt, item->GetPlainText());
}

TEST_F(RichTextEditTest, UpAndDownKeepTheColumnAndStopAtTheEnds) {
    TVLRBaseRichText* item = Edit(QStringLiteral("abcdef<BR>ab<BR>abcdefgh"));
    ASSERT_EQ(item->GetDrawSegments().size(), 3u);
    struct TCase {
        int From;
        int Key;
        int Expected;
    } const cases[] = {
        {4, Qt::Key_Down, 9}, // beyond "ab": that line's end, before its break
        {1, Qt::Key_Down, 8}, // the column is kept
        {8, Qt::Key_Down, 11},  {2, Qt::Key_Up, 2}, // the first line: unchanged
        {14, Qt::Key_Down, 14},                     // the last line: unchanged
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.From);
        Drw().aPos = c.From;
        Drw().aSelStart = Drw().aSelEnd = 0;
        Key(c.Key);
        EXPECT_EQ(Drw().aPos, c.Expected);
    }
}

TEST_F(RichTextEditTest, DoubleClickSelectsTheWordOfItsLine) {
    TVLRBaseRichText* item = Edit(QStringLiteral("one two-way  three"), 20, 30, 150, 25);
    // One line of pieces "one", " ", "two-way", " ", "three": the layout lays out a run of
    // blanks as one.
    ASSERT_EQ(item->GetDrawSegments().size(), 5u);
    struct TCase {
        const char* Name;
        QPoint Pixel;
        int Start, End;
    } const cases[] = {
        {"on a word", At(item, 0, QStringLiteral("o")), 0, 3},
        {"a hyphenated word is one piece", At(item, 2, QStringLiteral("tw")), 4, 11},
        {"a space takes the word on its left", At(item, 3, QString(), 1), 4, 11},
        // Selections count the laid-out text, where the two blanks are one.
        {"the last word", At(item, 4, QStringLiteral("th")), 12, 17},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Select(0, 0);
        DoubleClick(c.Pixel);
        EXPECT_EQ(Drw().aSelStart, c.Start);
        EXPECT_EQ(Drw().aSelEnd, c.End);
        EXPECT_EQ(Drw().aPos, c.End);
        EXPECT_EQ(TAct::fCurAction, eaEdText);
    }
    // A text of blanks lays out nothing: a double click in it selects nothing.
    TVLRBaseRichText* spaces = Edit(QStringLiteral("   "), 20, 60, 60, 15);
    ASSERT_TRUE(spaces->GetDrawSegments().empty());
    Select(0, 0);
    const TEditorGeometry& g = ed.Geometry();
    DoubleClick(QPoint(int(g.ScreenMMX(spaces->GetPoint(1).bX + 5000)),
                       int(g.ScreenMMY(spaces->GetPoint(1).bY + 5000))));
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
}

TEST_F(RichTextEditTest, KeysMoveSelectCutAndBreak) {
    TVLRBaseRichText* item = Edit(QStringLiteral("ab<B>cd</B>ef gh"));
    Drw().aPos = 2;
    Drw().aSelStart = Drw().aSelEnd = 0;
    Key(Qt::Key_Right, Qt::ShiftModifier, 3);
    EXPECT_EQ(Drw().aSelStart, 2);
    EXPECT_EQ(Drw().aSelEnd, 5);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(item->GetRichText(), QStringLiteral("abf gh"));
    EXPECT_EQ(Drw().aPos, 2);
    EXPECT_EQ(Drw().aSelStart, Drw().aSelEnd);
    // Word moves, then a plain move that clears the selection.
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Drw().aPos, 4);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Drw().aPos, 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(Drw().aPos, 0);
    // Typing over a selection replaces it; Enter breaks the line at the caret.
    Select(4, 6);
    Type(QStringLiteral("Z"));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("abf Z"));
    Key(Qt::Key_Return);
    EXPECT_EQ(item->GetRichText(), QStringLiteral("abf Z<BR>"));
    EXPECT_EQ(Drw().aPos, 6);
    EXPECT_EQ(TAct::fCurAction, eaEdText);
    // Backspace at 0 does nothing.
    Drw().aPos = 0;
    Key(Qt::Key_Backspace);
    EXPECT_EQ(item->GetRichText(), QStringLiteral("abf Z<BR>"));
    // Delete ends the edit by deleting the edited item.
    const int32_t count = doc.GetItemsCount();
    Key(Qt::Key_Delete);
    EXPECT_EQ(doc.GetItemsCount(), count - 1);
    EXPECT_NE(TAct::fCurAction, eaEdText);
}

// The editing keys on a one-line text and on a rich text edited in place, with the window's
// own shortcuts for the same keys present: the surface takes them, and Home, End, Ctrl+A and
// Ctrl+X do nothing, Ctrl+C copies the item and leaves the clipboard's text, Delete deletes
// the edited item.
TEST_F(RichTextEditTest, TextsTakeTheirKeysBeforeTheWindow) {
    int windowShortcuts = 0;
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Copy),
          QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::SelectAll),
          QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Home)}) {
        auto* action = new QAction(&ed);
        action->setShortcut(keys);
        QObject::connect(action, &QAction::triggered, [&] { ++windowShortcuts; });
        ed.addAction(action);
    }
    // Shortcuts are offered to the active window's focus widget first.
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    Surface()->setFocus();
    struct TStep {
        int Key;
        Qt::KeyboardModifiers Mods;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct TCase {
        const char* Name;
        bool Rich;
        int Caret;
        std::vector<TStep> Steps;
        QString Typed;
        QString Expected;
        int ExpectedCaret;
        QString Clipboard;
        bool Deletes = false;
    } const cases[] = {
        {"Home, Shift+End, Backspace",
         false,
         5,
         {{Qt::Key_Home, {}}, {Qt::Key_End, shift}, {Qt::Key_Backspace, {}}},
         {},
         QStringLiteral("Hell world"),
         4,
         {}},
        {"Delete deletes the item",
         false,
         5,
         {{Qt::Key_Delete, {}}},
         {},
         QStringLiteral("Hello world"),
         5,
         {},
         true},
        // A one-line text has no selection to type over or remove: the keys act at the caret.
        {"typing goes to the caret of a one-line text, not over its selection",
         false,
         0,
         {{Qt::Key_Right, shift},
          {Qt::Key_Right, shift},
          {Qt::Key_Right, shift},
          {Qt::Key_Right, shift},
          {Qt::Key_Right, shift}},
         QStringLiteral("J"),
         QStringLiteral("HelloJ world"),
         6,
         {}},
        {"Backspace takes the character before the caret of a one-line text",
         false,
         11,
         {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Backspace, {}}},
         {},
         QStringLiteral("Hello wold"),
         8,
         {}},
        {"a plain arrow moves on from the caret and drops the selection",
         false,
         11,
         {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left, {}}},
         QStringLiteral("-"),
         QStringLiteral("Hello wo-rld"),
         9,
         {}},
        {"Ctrl+A, Ctrl+X",
         false,
         3,
         {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}},
         {},
         QStringLiteral("Hello world"),
         3,
         QStringLiteral("there")},
        {"Ctrl+Shift+Left, Ctrl+C",
         false,
         11,
         {{Qt::Key_Left, ctrl | shift}, {Qt::Key_C, ctrl}},
         {},
         QStringLiteral("Hello world"),
         6,
         QStringLiteral("there")},
        {"Ctrl+V at the caret of a one-line text with a selection",
         false,
         11,
         {{Qt::Key_Left, ctrl | shift}, {Qt::Key_V, ctrl}},
         {},
         QStringLiteral("Hello thereworld"),
         11,
         QStringLiteral("there")},
        {"rich: Delete deletes the item",
         true,
         1,
         {{Qt::Key_Delete, {}}},
         {},
         QStringLiteral("ab<B>cd</B>ef"),
         1,
         {},
         true},
        {"rich: End, Shift+Home, Backspace",
         true,
         2,
         {{Qt::Key_End, {}}, {Qt::Key_Home, shift}, {Qt::Key_Backspace, {}}},
         {},
         QStringLiteral("a<B>cd</B>ef"),
         1,
         {}},
        {"rich: Ctrl+A, Ctrl+X",
         true,
         2,
         {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}},
         {},
         QStringLiteral("ab<B>cd</B>ef"),
         2,
         QStringLiteral("there")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QGuiApplication::clipboard()->setText(QStringLiteral("there"));
        std::function<QString()> stored;
        if (c.Rich) {
            TVLRBaseRichText* item = Edit(QStringLiteral("ab<B>cd</B>ef"));
            stored = [item] { return item->GetRichText(); };
        } else {
            TVLRBaseItem* text = TVLRFactory::AddText(doc, 10, 20);
            dynamic_cast<IKVTText*>(text)->SetText(QStringLiteral("Hello world"));
            doc.SetSelection(text, isSelected);
            doc.EditSelText();
            stored = [text] { return dynamic_cast<IKVTText*>(text)->GetText(); };
        }
        Drw().aPos = c.Caret;
        Drw().aSelStart = Drw().aSelEnd = 0;
        const int32_t count = doc.GetItemsCount();
        for (const TStep& step : c.Steps)
            Key(step.Key, step.Mods);
        if (!c.Typed.isEmpty()) Type(c.Typed);
        if (c.Deletes) {
            EXPECT_EQ(doc.GetItemsCount(), count - 1);
            EXPECT_NE(TAct::fCurAction, eaEdText);
            continue;
        }
        EXPECT_EQ(stored(), c.Expected);
        EXPECT_EQ(Drw().aPos, c.ExpectedCaret);
        EXPECT_EQ(doc.GetItemsCount(), count);
        EXPECT_EQ(TAct::fCurAction, eaEdText);
        if (!c.Clipboard.isEmpty()) EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Clipboard);
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(windowShortcuts, 0);
}

TEST_F(RichTextEditTest, CtrlArrowsGoToTheCommandsWithTwoItemsSelected) {
    TVLRBaseRichText* item = Edit(QStringLiteral("one two"));
    TVLRBaseItem* other = TVLRFactory::AddRectangle(doc, 10, 60, 20, 10);
    doc.AddToSelection(other, false);
    ASSERT_EQ(doc.GetSelectionCount(), 2);
    const int64_t x = item->GetPoint(1).bX;
    Drw().aPos = 0;
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Drw().aPos, 0);
    EXPECT_EQ(item->GetPoint(1).bX, x + 1000); // moved by the 1 mm key step
}

TEST_F(RichTextEditTest, TypedAndPastedTextGoesToTheCaret) {
    TScriptedServices services;
    TDialogServicesScope scope(services);
    struct TCase {
        bool Rich;
        int Caret;
        QString Paste;
        QString Expected;
        int ExpectedCaret;
    } const cases[] = {
        {false, 2, QStringLiteral("xy"), QStringLiteral("abxycd"), 4},
        // With the caret before the first character the pasted text replaces the edited one.
        {false, 0, QStringLiteral("xy"), QStringLiteral("xy"), 2},
        {false, 4, QStringLiteral("<B>"), QStringLiteral("abcd<B>"), 7},
        {true, 2, QStringLiteral("xy"), QStringLiteral("abxycd"), 4},
        {true, 0, QStringLiteral("xy"), QStringLiteral("xy"), 2},
        // The pasted text goes in unchanged, tags included; the caret goes past what it shows.
        {true, 3, QStringLiteral("x<B>y</B>"), QStringLiteral("abcx<B>y</B>d"), 5},
        {true, 1, QStringLiteral("<I>z</I><BR>"), QStringLiteral("a<I>z</I><BR>bcd"), 3},
        {true, 0, QStringLiteral("<U>uv</U>"), QStringLiteral("<U>uv</U>"), 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString() + (c.Rich ? " rich" : " text"));
        QString stored;
        if (c.Rich) {
            TVLRBaseRichText* item = Edit(QStringLiteral("abcd"));
            Drw().aPos = c.Caret;
            QGuiApplication::clipboard()->setText(c.Paste);
            Key(Qt::Key_V, Qt::ControlModifier);
            stored = item->GetRichText();
        } else {
            TVLRBaseItem* text = TVLRFactory::AddText(doc, 10, 20);
            dynamic_cast<IKVTText*>(text)->SetText(QStringLiteral("abcd"));
            doc.SetSelection(text, isSelected);
            doc.EditSelText();
            ASSERT_EQ(Drw().aTxt, QStringLiteral("abcd"));
            Drw().aPos = c.Caret;
            QGuiApplication::clipboard()->setText(c.Paste);
            Key(Qt::Key_V, Qt::ControlModifier);
            stored = dynamic_cast<IKVTText*>(text)->GetText();
        }
        EXPECT_EQ(stored, c.Expected);
        EXPECT_EQ(Drw().aPos, c.ExpectedCaret);
    }
    // A typed "<" is refused in a rich text (a beep) and kept in a one-line text.
    TVLRBaseRichText* rich = Edit(QStringLiteral("<B>ab</B>"));
    Drw().aPos = 1;
    services.Log.clear();
    Type(QStringLiteral("<"));
    EXPECT_EQ(rich->GetRichText(), QStringLiteral("<B>ab</B>"));
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Beep")});
    TVLRBaseItem* text = TVLRFactory::AddText(doc, 10, 50);
    dynamic_cast<IKVTText*>(text)->SetText(QStringLiteral("a"));
    doc.SetSelection(text, isSelected);
    doc.EditSelText();
    Type(QStringLiteral("<2"));
    EXPECT_EQ(dynamic_cast<IKVTText*>(text)->GetText(), QStringLiteral("a<2"));
    // Control characters and Ctrl with a letter are not typed.
    Key(Qt::Key_Escape);
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(dynamic_cast<IKVTText*>(text)->GetText(), QStringLiteral("a<2"));
}

TEST_F(RichTextEditTest, EnterEndsAOneLineEdit) {
    TVLRBaseItem* text = TVLRFactory::AddText(doc, 10, 20);
    dynamic_cast<IKVTText*>(text)->SetText(QStringLiteral("abc"));
    doc.SetSelection(text, isSelected);
    doc.EditSelText();
    ASSERT_EQ(TAct::fCurAction, eaEdText);
    ed.SetCursor(8);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Drw().aPos, 1);
    EXPECT_EQ(Drw().aSelStart, 2);
    EXPECT_EQ(Drw().aSelEnd, 1);
    Key(Qt::Key_Up); // one-line texts have no lines to move to
    EXPECT_EQ(Drw().aPos, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(doc.GetSelectionCount(), 0);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(ed.CursorNumber(), 0);
    EXPECT_EQ(dynamic_cast<IKVTText*>(text)->GetText(), QStringLiteral("abc"));
}

TEST_F(RichTextEditTest, ToolbarSitsBesideTheItemInsideTheClientArea) {
    struct TCase {
        const char* Name;
        float X, Y;
        bool Below, FlushRight;
    } const cases[] = {
        {"above the item", 20, 30, false, false},
        {"at the top edge: below the item", 20, 0, true, false},
        {"at the right edge: flush right", 85, 30, false, true},
    };
    ed.resize(560, 600);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRBaseRichText* item = Edit(QStringLiteral("abc"), c.X, c.Y, 15, 10);
        const TRichToolbarModel& bar = ed.TextEditor().Toolbar();
        ASSERT_TRUE(bar.Visible());
        const TEditorGeometry& g = ed.Geometry();
        const QRectF panel = bar.Panel();
        EXPECT_EQ(panel.size(), QSizeF(304, 30));
        const double top = c.Below ? g.ScreenMMY(item->GetPoint(2).bY) + 4
                                   : g.ScreenMMY(item->GetPoint(1).bY) - 34;
        EXPECT_EQ(panel.top(), top);
        EXPECT_EQ(panel.left(),
                  c.FlushRight ? Surface()->width() - 304 : g.ScreenMMX(item->GetPoint(1).bX));
        EXPECT_LE(panel.right(), Surface()->width());
        EXPECT_EQ(bar.Rects()[3], QRectF(panel.left() + 94, panel.top() + 4, 26, 22));
    }
}

TEST_F(RichTextEditTest, ToolbarPressesFormatAndNeverReachTheDocument) {
    TVLRBaseRichText* item = Edit(QStringLiteral("one <B>two</B> three"));
    // The caret inside the bold run lights "B"; outside it does not.
    const auto bFill = [&] {
        const QImage image = Render();
        const QRectF r = ed.TextEditor().Toolbar().Rects()[1];
        return image.pixelColor(QPoint(int(r.left()) + 4, int(r.top()) + 3));
    };
    Drw().aPos = 5;
    EXPECT_EQ(bFill(), QColor(0xD8, 0xE8, 0xFF));
    Drw().aPos = 1;
    EXPECT_EQ(bFill(), QColor(Qt::white));
    // Exactly the bold run selected: active too; a press takes the bold away.
    Select(4, 7);
    EXPECT_EQ(bFill(), QColor(0xD8, 0xE8, 0xFF));
    Click(Button(1));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("one two three"));
    EXPECT_EQ(doc.Select(), item);
    EXPECT_EQ(TAct::fCurAction, eaEdText);
    EXPECT_EQ(Drw().aSelStart, 4); // the press moved no caret
    EXPECT_EQ(Drw().aSelEnd, 7);
    Render();
    Click(Button(2));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("one <I>two</I> three"));
    Render();
    Click(Button(8)); // centred: the whole text, it has no break
    EXPECT_EQ(item->GetRichText(), QStringLiteral("<C>one <I>two</I> three</C>"));
    // "aBc" without a selection opens the item's text editor, as "..." does.
    TInspectorLog inspector;
    inspector.Watch(&doc);
    Select(0, 0);
    Render();
    Click(Button(4));
    Click(Button(0));
    EXPECT_EQ(inspector.EditInspects, 2);
    inspector.Watch(nullptr);
    // Without the option there is no toolbar, and a press there reaches the document.
    TKVTEditorOptions options = ed.Options();
    options.Exclude(eoRichToolbar);
    ed.SetEditorOptions(options);
    const QPoint former = Button(1);
    Render();
    EXPECT_FALSE(ed.TextEditor().Toolbar().Visible());
    Click(former);
    EXPECT_TRUE(doc.Select() != item || TAct::fCurAction != eaEdText);
    // With the option on but another kind of item selected there is none either.
    options.Include(eoRichToolbar);
    ed.SetEditorOptions(options);
    doc.SetSelection(TVLRFactory::AddRectangle(doc, 10, 60, 20, 10), isSelected);
    Render();
    EXPECT_FALSE(ed.TextEditor().Toolbar().Visible());
}

TEST_F(RichTextEditTest, PopupsActOnTheItemTheyWereOpenedFor) {
    TScriptedServices services;
    TDialogServicesScope scope(services);
    // A name the font tag cannot hold ("<", ">") is not offered.
    services.Fonts = {QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Odd>Font")};
    TVLRBaseRichText* item = Edit(QStringLiteral("abcdef"));
    Select(1, 3);
    // The size menu: twelve sizes; 15 mm is written in thousandths.
    bool shown = false;
    WhenPicker("ToolbarSizeMenu", [&](QWidget& aMenu) {
        shown = true;
        auto& menu = static_cast<QMenu&>(aMenu);
        EXPECT_TRUE(menu.isVisible());
        ASSERT_EQ(menu.actions().size(), 12);
        EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("4 mm"));
        menu.actions()[11]->trigger();
        menu.hide();
    });
    Click(Button(5));
    EXPECT_TRUE(shown);
    EXPECT_EQ(item->GetRichText(), QStringLiteral("a<FS:15000>bc</FS>def"));
    // The font list: the names of the services, a choice, the same again.
    for (const QString& expected :
         {QStringLiteral("a<FS:15000><FN:Liberation Mono>bc</FN></FS>def"),
          QStringLiteral("a<FS:15000>bc</FS>def")}) {
        Render();
        WhenPicker("ToolbarFontList", [&](QWidget& aList) {
            auto* combo = aList.findChild<QComboBox*>();
            ASSERT_NE(combo, nullptr);
            EXPECT_TRUE(aList.isVisible());
            EXPECT_EQ(combo->width(), 200);
            ASSERT_EQ(combo->count(), 2);
            EXPECT_EQ(combo->itemText(1), QStringLiteral("Liberation Mono"));
            combo->hidePopup();
            combo->setCurrentIndex(1);
            emit combo->activated(1);
            EXPECT_FALSE(aList.isVisible());
        });
        Click(Button(4));
        EXPECT_EQ(item->GetRichText(), expected);
    }
    // Escape closes the list without a choice.
    Render();
    WhenPicker("ToolbarFontList", [&](QWidget& aList) {
        auto* combo = aList.findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        combo->hidePopup();
        QTest::keyClick(combo, Qt::Key_Escape);
        EXPECT_FALSE(aList.isVisible());
    });
    Click(Button(4));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("a<FS:15000>bc</FS>def"));
    // The colour dialog opens on the run's colour and writes the choice without alpha.
    item->SetRichTextValue(QStringLiteral("abcdef"));
    Render();
    services.Log.clear();
    services.Color = QColor(0x12, 0xAB, 0xEF);
    Click(Button(6));
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Color #000000")});
    EXPECT_EQ(item->GetRichText(), QStringLiteral("a<FC:12ABEF>bc</FC>def"));
    // Cancelled: nothing changes.
    services.Color.reset();
    Render();
    Click(Button(6));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("a<FC:12ABEF>bc</FC>def"));
    // Another item selected while the menu is open: the choice does nothing.
    Render();
    TVLRBaseRichText* other = nullptr;
    WhenPicker("ToolbarSizeMenu", [&](QWidget& aMenu) {
        other = Edit(QStringLiteral("zzzz"), 20, 60, 40, 10);
        Select(0, 2);
        auto& menu = static_cast<QMenu&>(aMenu);
        menu.actions()[0]->trigger();
        menu.hide();
    });
    Click(Button(5));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetRichText(), QStringLiteral("zzzz"));
    EXPECT_EQ(item->GetRichText(), QStringLiteral("a<FC:12ABEF>bc</FC>def"));
    // Without a selection the size and colour buttons do nothing.
    Select(0, 0);
    Render();
    services.Log.clear();
    Click(Button(6));
    EXPECT_TRUE(services.Log.isEmpty());
}

TEST_F(RichTextEditTest, Screenshots) {
    ed.resize(760, 460);
    ed.SetZoom(zm150);
    TVLRBaseRichText* item =
        Edit(QStringLiteral("<C><FS:8000>Spring <B>sale</B></FS></C><BR>All <I>garden</I> tools "
                            "<FC:C02020>half price</FC><BR><U>until Sunday</U>"),
             15, 20, 70, 35);
    ASSERT_FALSE(item->GetDrawSegments().empty());
    Surface()->setFocus();
    Select(4, 17);
    QImage shot = Render();
    EXPECT_TRUE(ed.TextEditor().Toolbar().Visible());
    Save(shot, QStringLiteral("richtext-selection-toolbar.png"));

    TScriptedServices services;
    TDialogServicesScope scope(services);
    services.Fonts = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans")};
    WhenPicker("ToolbarFontList", [&](QWidget& aForm) {
        QWidget* form = &aForm;
        auto* combo = form->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(form->isVisible());
        // The open list over the surface where it would show, the drop-down under the box.
        QPainter p(&shot);
        const QPoint at = Surface()->mapFromGlobal(form->pos());
        const QPoint place(std::clamp(at.x(), 0, shot.width() - form->width()),
                           std::clamp(at.y(), 0, shot.height() - 120));
        p.drawPixmap(place, form->grab());
        QWidget* list = combo->view()->window();
        if (list->isVisible()) p.drawPixmap(place + QPoint(4, form->height()), list->grab());
        p.end();
        combo->hidePopup();
        form->hide();
    });
    Click(Button(4));
    Save(shot, QStringLiteral("richtext-font-list.png"));
}

// Each picker of the toolbar is asked through the document's dialogs, the font list and the
// size menu under their buttons, and the answer is written to the selected characters; a
// cancel writes nothing.
TEST_F(RichTextEditTest, ToolbarPickersAskThroughTheDocumentsDialogs) {
    TScriptedDialogs& dialogs = InstallScripted(doc);
    dialogs.FontAnswer = QStringLiteral("Liberation Mono");
    dialogs.SizeAnswer = 15;
    dialogs.ColorAnswer = 0xFF12ABEFu;
    const struct {
        int Button;
        const char* Asked;
        const char* Written;
    } cases[] = {
        {4, "Font", "a<FN:Liberation Mono>bc</FN>def"},
        {5, "Size", "a<FS:15000>bc</FS>def"},
        {6, "Color ff000000", "a<FC:12ABEF>bc</FC>def"},
    };
    for (const auto& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.Asked) + (ok ? " OK" : " cancelled"));
            TVLRBaseRichText* item = Edit(QStringLiteral("abcdef"));
            Select(1, 3);
            Render();
            dialogs.Ok = ok;
            dialogs.Log.clear();
            dialogs.Buttons.clear();
            Click(Button(c.Button));
            EXPECT_EQ(dialogs.Log, QStringList{QString::fromLatin1(c.Asked)});
            if (c.Button != 6) {
                EXPECT_EQ(dialogs.Buttons,
                          QList<QRectF>{ed.TextEditor().Toolbar().Rects()[size_t(c.Button)]});
            }
            EXPECT_EQ(item->GetRichText(),
                      ok ? QString::fromLatin1(c.Written) : QStringLiteral("abcdef"));
        }
    }
}

} // namespace
