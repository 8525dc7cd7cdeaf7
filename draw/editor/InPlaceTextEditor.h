#pragma once

// Editing a text in place on the drawing surface: the caret under a click, caret moves and
// selections by key, typed characters, line breaks, pasted text, the end of a one-line edit,
// the double-click word selection, and the rich-text toolbar with its formatting commands.
// The caret and the selection live in the surface's draw record (aPos, aSelStart, aSelEnd,
// aTxt). A rich text is rewritten as one update batch of its tagged text; a one-line text goes
// through the document's text object. What needs a window (menus, the font list, the colour
// dialog, the clipboard, the beep) is the front end's: the toolbar press answers what to show.

#include "core/foundation/Types.h"
#include "draw/editor/InPlaceText.h"
#include "draw/editor/RichToolbar.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kvt {

class IEditorScreen;
class TEditorState;
class TVLRBaseRichText;
class TVLRCanvas;
class TVLRShared;

class TInPlaceTextEditor {
public:
    TInPlaceTextEditor(TEditorState& aState, IEditorScreen& aScreen)
        : fState(aState), fScreen(aScreen) {}

    // The rich text being edited: the document's first selected item when it is one.
    TVLRBaseRichText* RichItem() const;

    // --- Caret ---
    // The caret under a client pixel of the edited rich text; nothing without a laid-out one.
    std::optional<TCaretHit> CalcRichTextHitTestFromClick(int32_t aX, int32_t aY);
    int32_t CalcRichTextCursorPosFromClick(int32_t aX, int32_t aY);
    // The caret under a client x in the edited one-line text (its y from the press that
    // started the edit).
    int32_t CalcCursorPosFromClick(int32_t aX);
    int32_t CalcRichTextLineMove(int32_t aPos, bool aUp);
    // The caret of the edited text as a client pixel (its middle for a one-line text, its
    // line's top for a rich text); nothing when no text is edited.
    std::optional<QPointF> CaretPixel();
    // Scrolls the caret into view when it has left it.
    void FollowCaret();
    // Both ends of a selection from caret positions onto the plain text (unordered).
    void NormalizeRichTextSelectionPositions(TVLRBaseRichText& aItem, int32_t& aA, int32_t& aB);

    // --- Formatting (true when the tagged text changed; written as one batch) ---
    bool ApplyRichTextFormat(TVLRBaseRichText& aItem, int32_t aSelStart, int32_t aSelEnd,
                             const QString& aOpenTag);
    bool ApplyRichTextColorFormat(TVLRBaseRichText& aItem, int32_t aSelStart, int32_t aSelEnd,
                                  const QString& aTagName, TAlphaColor aColor);
    bool ApplyRichTextAlignment(TVLRBaseRichText& aItem, int32_t aPos, TKVTHorzAlign aAlign);
    // The toolbar's choices on the edited rich text's selection.
    void ApplyFontNameToSelection(const QString& aName);
    void ApplySizeToSelection(int aMillimetres);
    void ApplyColorToSelection(TAlphaColor aColor);
    // The colour the colour dialog opens on: the run's at the selection's start, else the
    // item's font colour.
    TAlphaColor SelectionColor();

    // --- Typing ---
    enum class TTyped : uint8_t { Ignored, Inserted, Refused };
    // A typed character into the edited text. A "<" is refused in a rich text: it would open a
    // tag that hides the rest of the text.
    TTyped KeyPress(QChar aChar);
    // Whether a character may be typed: letters, digits, punctuation, symbols and the space.
    static bool Typable(QChar aChar);
    // The keys of in-place editing: Left and Right move the caret by character or, with Ctrl,
    // by word, Up and Down by line in a rich text, Shift extending the selection from the
    // caret; Backspace removes a rich text's selection or else the character before the caret
    // (a one-line text's selection is no range to remove); Enter breaks
    // a rich text's line or ends a one-line edit; Escape ends the edit keeping the text;
    // Delete ends it by deleting the edited item. Every other key does nothing.
    void TextKey(int aKey, TShiftState aShift);
    void InsertLineBreak();
    // Text inserted at the caret (a selection in a rich text replaced), or with the caret
    // before the first character in place of the edited text; a "<" in it is dropped from a
    // rich text.
    void Paste(const QString& aText);
    // Ends a one-line edit; with aReset the selection is cleared and the action reset.
    void ValidateImputText(bool aReset);
    // The double-click: the word under the pointer in the edited rich text.
    void SelectWordAt(int32_t aX, int32_t aY);

    // --- Toolbar ---
    enum class TToolbarRequest : uint8_t { None, FontList, SizeMenu, Color };
    // Paints the toolbar over the first selected rich text when the option is on; otherwise it
    // is hidden and presses pass through.
    void DrawRichTextToolbar(TVLRCanvas& aCanvas);
    // A press on the toolbar of the last paint: nothing when it missed (the press goes on),
    // else what the front end is to show next.
    std::optional<TToolbarRequest> HandleToolbarClick(int32_t aX, int32_t aY);
    const TRichToolbarModel& Toolbar() const { return fToolbar; }

private:
    TCaretLayout Layout(TVLRBaseRichText& aItem) const;
    // A client pixel in the rich text's unzoomed, unturned text frame.
    QPointF ToTextFrame(TVLRBaseRichText& aItem, int32_t aX, int32_t aY) const;
    // Writes a new tagged text as one batch.
    void Write(TVLRBaseRichText& aItem, const QString& aRich);
    // After a change the user made: the plain copy refreshed and the editor told.
    void Changed(TVLRBaseRichText& aItem);
    // A caret position onto the plain text (typing's conversion).
    int32_t ToPlain(TVLRBaseRichText& aItem, int32_t aPos) const;
    // The rich text with the selection cut out and aText at the caret.
    void InsertRich(TVLRBaseRichText& aItem, const QString& aText);
    void InsertPlain(const QString& aText);
    std::pair<int32_t, int32_t> OrderedSelection() const;
    // The text caret positions count: the laid-out text of a rich text, else the typed text.
    QString CaretText() const;
    void MoveCaret(int aKey, TShiftState aShift);
    // Removes the selection, else the character before the caret.
    bool RemoveBeforeCaret();

    TEditorState& fState;
    IEditorScreen& fScreen;
    TRichToolbarModel fToolbar;
};

} // namespace kvt
