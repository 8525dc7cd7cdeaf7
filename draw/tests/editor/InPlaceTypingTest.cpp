// Typing into a text on the surface, as the editor's key events deliver it: Escape ends the edit
// and keeps what was typed, undo while typing gives the edited copy the item's text back (so
// the caret is drawn on the text and typing goes on from it), the arrows, Delete and the keys
// that do nothing in the text, and the view follows the caret along a line longer than the
// window.

#include "SurfaceTesting.h"
#include "core/document/items/Item.h"
#include "core/foundation/Capabilities.h"
#include "draw/factory/Factory.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <Qt>
#include <tuple>
#include <vector>

using namespace kvt;
using namespace kvt::test;

namespace {

class TTyping : public TTestSurface {
public:
    // The editor's resolution, as its window gives it: texts are measured with it.
    explicit TTyping(float aW = 100, float aH = 80) : TTestSurface(aW, aH) { core.SetDpi(96, 96); }

    // A new text at (aX, aY) mm taken into in-place editing, as the document's notice does.
    IKVTText* Edit(float aX = 20, float aY = 20) {
        TVLRBaseItem* item = TVLRFactory::AddText(doc, aX, aY);
        doc.SetSelection(item, isSelected);
        doc.EditSelText();
        core.Notice(chText, {});
        // The window shows the edit before the first key comes.
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        core.Paint(painter, QRectF(0, 0, width, height), 1.0f);
        return doc.GetTextObject();
    }
    void Type(const QString& aText) {
        for (const QChar c : aText) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            core.KeyEvent(e);
        }
    }
    // The window scrolls as asked, as the editors' scroll bars do.
    void ScrollTo(bool aHorizontal, int32_t aValue) override {
        TTestSurface::ScrollTo(aHorizontal, aValue);
        core.ScrollMoved(aHorizontal, aValue);
    }
    void Key(int aKey, Qt::KeyboardModifiers aMods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, aKey, aMods);
        core.KeyEvent(e);
    }
};

TEST(InPlaceTypingTest, EscapeEndsTheEditAndKeepsTheText) {
    TTyping s;
    IKVTText* text = s.Edit();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(TAct::fDrawType, dtText);
    const QString before = text->GetText();
    s.Type(QStringLiteral("street"));
    s.Key(Qt::Key_Escape);
    EXPECT_NE(TAct::fDrawType, dtText);
    EXPECT_EQ(TAct::fCurAction, eaSelection);
    EXPECT_EQ(s.doc.GetSelectionCount(), 0);
    ASSERT_EQ(s.doc.GetItemsCount(), 1);
    auto* kept = dynamic_cast<IKVTText*>(s.doc.GetItem(1));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetText(), before + QStringLiteral("street"));
    // Typing after the edit ended changes nothing.
    s.Type(QStringLiteral("x"));
    EXPECT_EQ(kept->GetText(), before + QStringLiteral("street"));
}

TEST(InPlaceTypingTest, UndoWhileTypingBringsTheEditedCopyBackToTheItem) {
    TTyping s;
    IKVTText* text = s.Edit();
    ASSERT_NE(text, nullptr);
    s.Type(QStringLiteral("one two"));
    const QString typed = text->GetText();
    s.doc.Undo();
    s.core.Notice(chPropItem, {});
    const QString back = text->GetText();
    ASSERT_NE(back, typed) << "undo changed nothing";
    // The caret is drawn within the item's text, not past its end.
    EXPECT_EQ(s.drw.aTxt, back);
    EXPECT_LE(s.drw.aPos, back.size());
    // Typing goes on from the text as it is now: the undone letters do not come back.
    s.Type(QStringLiteral("!"));
    EXPECT_EQ(text->GetText(), back + QStringLiteral("!"));
}

// Left and Right move the caret one character and drop a selection; with Shift they extend it
// from where the caret was. A selection does not collapse to one of its ends first.
TEST(InPlaceTypingTest, ArrowsMoveTheCaretAndDropASelection) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> Keys;
        int Pos;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> toStart(7, {Qt::Key_Left, none});
    const auto from = [](std::vector<std::pair<int, Qt::KeyboardModifiers>> aKeys,
                         std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> aMore) {
        aKeys.insert(aKeys.end(), aMore);
        return aKeys;
    };
    const TCase cases[] = {
        {"Left after Shift+Left",
         {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left, none}},
         4},
        {"Right after Shift+Left",
         {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Right, none}},
         6},
        {"Left after Shift+Right",
         from(toStart, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, none}}), 1},
        {"Right after Shift+Right",
         from(toStart, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, none}}), 3},
        {"Left and Right without a selection",
         {{Qt::Key_Left, none}, {Qt::Key_Left, none}, {Qt::Key_Right, none}},
         6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTyping s;
        IKVTText* text = s.Edit();
        ASSERT_NE(text, nullptr);
        text->SetText(QString());
        s.core.Notice(chPropItem, {});
        s.Type(QStringLiteral("one two"));
        ASSERT_EQ(s.drw.aTxt, QStringLiteral("one two"));
        for (const auto& [key, mods] : c.Keys)
            s.Key(key, mods);
        EXPECT_EQ(s.drw.aPos, c.Pos);
        EXPECT_EQ(s.drw.aSelStart, s.drw.aSelEnd) << "a selection is left";
    }
}

// Delete ends the edit by deleting the edited item, whether a part of its text is selected or
// not; one undo brings the item back with what was typed.
TEST(InPlaceTypingTest, DeleteDeletesTheEditedItemInOneUndoStep) {
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        TTyping s;
        IKVTText* text = s.Edit();
        ASSERT_NE(text, nullptr);
        s.Type(QStringLiteral("street"));
        const QString typed = text->GetText();
        if (selected) s.Key(Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_EQ(s.doc.GetItemsCount(), 1);
        s.Key(Qt::Key_Delete);
        EXPECT_EQ(s.doc.GetItemsCount(), 0);
        EXPECT_NE(TAct::fDrawType, dtText);
        EXPECT_EQ(TAct::fCurAction, eaSelection);
        s.doc.Undo();
        ASSERT_EQ(s.doc.GetItemsCount(), 1);
        auto* back = dynamic_cast<IKVTText*>(s.doc.GetItem(1));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetText(), typed);
    }
}

// While a text is edited, Ctrl+X, Ctrl+A, Home and End do nothing: the text, its caret and its
// selection stay, and no item goes. Ctrl+C copies the selected item, not the selected text.
TEST(InPlaceTypingTest, KeysWithoutAMeaningInTheTextDoNothing) {
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_X, Qt::ControlModifier},
                                                          {Qt::Key_A, Qt::ControlModifier},
                                                          {Qt::Key_Home, Qt::NoModifier},
                                                          {Qt::Key_End, Qt::NoModifier},
                                                          {Qt::Key_Home, Qt::ShiftModifier}};
    for (const auto& [key, mods] : keys) {
        SCOPED_TRACE(key);
        TTyping s;
        IKVTText* text = s.Edit();
        ASSERT_NE(text, nullptr);
        s.Type(QStringLiteral("street"));
        s.Key(Qt::Key_Left);
        s.Key(Qt::Key_Left, Qt::ShiftModifier);
        const auto state = [&] {
            return std::tuple{text->GetText(), s.drw.aPos, s.drw.aSelStart, s.drw.aSelEnd,
                              s.doc.GetItemsCount()};
        };
        const auto before = state();
        ASSERT_NE(s.drw.aSelStart, s.drw.aSelEnd);
        s.Key(key, mods);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(TAct::fDrawType, dtText);
    }
    // Ctrl+C with a part of the text selected: after the edit, Ctrl+V pastes a copy of the item.
    TTyping s;
    ASSERT_NE(s.Edit(), nullptr);
    s.Type(QStringLiteral("street"));
    s.Key(Qt::Key_Left, Qt::ShiftModifier);
    s.Key(Qt::Key_C, Qt::ControlModifier);
    s.Key(Qt::Key_Escape);
    s.doc.SetSelection(s.doc.GetItem(1), isSelected);
    s.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.doc.GetItemsCount(), 2);
}

TEST(InPlaceTypingTest, TheViewFollowsTheCaretAlongALongLine) {
    // A label much wider than the 600-pixel window.
    TTyping s(400, 80);
    IKVTText* text = s.Edit(10, 20);
    ASSERT_NE(text, nullptr);
    s.window.clear();
    s.Type(QStringLiteral("short"));
    EXPECT_TRUE(s.window.isEmpty()) << s.window.join(u' ').toStdString();
    s.Type(QString(200, u'w'));
    // The caret left the window: the view was scrolled sideways towards it.
    const QStringList horizontal = s.window.filter(QStringLiteral("h"));
    ASSERT_FALSE(horizontal.isEmpty());
    EXPECT_GT(horizontal.last().mid(1).toInt(), 0);
    // Moving the caret home brings the view back.
    s.window.clear();
    for (int i = 0; i < 205; ++i)
        s.Key(Qt::Key_Left);
    EXPECT_EQ(s.drw.aPos, 0);
    EXPECT_FALSE(s.window.filter(QStringLiteral("h")).isEmpty());
}

} // namespace
