#pragma once

// The inspector's own text and number editor without a window: key, character, paste and
// Alt-code events edit the text of the editor state (TDataEdit). Its own keys (ActionOf) mean
// the same in every front end; the others mean what they mean in the platform's line edit (a
// selected range that typing replaces, its own undo and redo of what was typed) or nothing, as
// the front end chooses (SetKeys). The text is applied to the whole selection once, on Enter
// or when the edit is left (Commit); Escape, where it has a meaning, leaves it without
// applying. A step of a number (arrow keys, spin arrows) is applied at once, as a spin box
// does. A keystroke that leaves no valid number changes nothing.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/Format.h"
#include "core/rtl/Json.h"

#include <QRect>
#include <QString>
#include <Qt>
#include <optional>
#include <vector>

namespace kvt {

// What the editor asks of the inspector it runs in.
class IInspectorApply {
public:
    virtual ~IInspectorApply() = default;
    // Applies aValue under aKey to the edited cell: the value object, UpdateProp, the stored
    // value written back into the cell's "Value" of the rebuilt rows, the linked cells. Answers
    // the stored value, or null when the document applied nothing.
    virtual TJson ApplyEdit(const char* aKey, const TJson& aValue) = 0;
    // Repaints the editor image.
    virtual void DrawEdit() = 0;
    // Repaints one cell without the editor.
    virtual void Draw(int32_t aRow, int32_t aCell) = 0;
};

// What a key does in a line edit: the platform's bindings of the standard keys (Ctrl+Left
// for a word on Linux and Windows, Shift+Delete for Cut, Ctrl+Shift+Z for Redo), Enter and
// Escape whatever else is held, Backspace and Delete also with Shift.
enum class TLineAction : uint8_t {
    None,
    Left,
    Right,
    WordLeft,
    WordRight,
    Start,
    End,
    SelectLeft,
    SelectRight,
    SelectWordLeft,
    SelectWordRight,
    SelectStart,
    SelectEnd,
    DeleteBack,
    DeleteForward,
    DeleteWordBack,
    DeleteWordForward,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    Commit,
    Cancel
};
TLineAction LineActionOf(int aKey, Qt::KeyboardModifiers aShift);

// The keys the open editor takes besides its own: Up and Down, Left and Right, Enter and
// Backspace whatever is held with them, Ctrl+V with Ctrl alone, the Alt codes and the typed
// characters.
enum class TInPlaceKeys : uint8_t {
    // Any other key means what it means in a line edit (LineActionOf).
    LineEdit,
    // No other key does anything: no Escape, Delete, Home, End, Select All, Copy, Cut, Undo.
    OwnOnly
};

// Whether a character may be typed into a code cell of that barcode type.
bool KeyBarcodeValid(TKVTBarType aType, QChar aKey);
// The signs a text cell takes besides letters and digits.
inline constexpr char16_t kWidgetsTextSigns[] = u"$%?#-_ .,+@/";
inline constexpr char16_t kQuickTextSigns[] = u"$%\u20AC#-_ .,+@/";
// Whether a character may be typed into a text cell.
bool KeyTextValid(QChar aKey, QStringView aSigns = kWidgetsTextSigns);

class TInPlaceEditor {
public:
    TInPlaceEditor(TDataEdit& aEdit, IInspectorApply& aApply) : fEdit(aEdit), fApply(aApply) {}

    // Starts editing cell aCell of aRow (row index aRowIndex) in the rectangle given. The
    // cell's "Prop" chooses the editor; kinds without an in-place editor leave it closed.
    void Begin(const TJson& aRow, int32_t aRowIndex, int32_t aCell, const QRect& aRect);

    // The decimal separator numbers are typed and shown with.
    void SetFormatSettings(const TFormatSettings& aValue) { fFormat = aValue; }
    const TFormatSettings& FormatSettings() const { return fFormat; }
    // The barcode type a code cell accepts characters for; none: no character.
    void SetBarType(std::optional<TKVTBarType> aValue) { fBarType = aValue; }
    TKVTInsProp Prop() const { return fProp; }
    // A code cell without one barcode type takes what a text cell takes (else nothing).
    void SetTextFilterWithoutCode(bool aValue) { fTextWithoutCode = aValue; }
    // The signs text cells take besides letters and digits.
    void SetTextSigns(QStringView aValue) { fTextSigns = aValue.toString(); }

    // Which keys beyond its own the editor takes; a line edit's by default.
    void SetKeys(TInPlaceKeys aValue) { fKeys = aValue; }
    TInPlaceKeys Keys() const { return fKeys; }
    // What a key does in the editor: its own keys, then the others as SetKeys says.
    TLineAction ActionOf(int aKey, Qt::KeyboardModifiers aShift) const;

    // A key going down with its modifiers: its action (ActionOf) but Copy and Cut,
    // Up and Down, Alt and keypad digits. aClipboard is read only for Paste. True when the key
    // was used: Undo or Redo with nothing to take back or bring back in the editor is not.
    bool KeyDown(int aKey, Qt::KeyboardModifiers aShift, const QString& aClipboard = QString());
    // A typed character.
    void KeyPress(QChar aKey);
    // A key going up: releasing Alt inserts the collected Alt code.
    void KeyUp(int aKey, Qt::KeyboardModifiers aShift);
    // Pasted text, inserted unfiltered.
    void PasteFromClipBoard(const QString& aText);
    // The whole text becomes selected.
    void SelectAll();
    // The caret goes to aPos; with aExtend the selection runs from where it started to there.
    void PlaceCaret(int32_t aPos, bool aExtend = false);
    // The word at aPos becomes selected as a line edit selects it on a double click; a
    // number is one word.
    void SelectWordAt(int32_t aPos);
    QString SelectedText() const;
    // Whether Undo has typing of the open editor to take back.
    bool CanUndo() const { return Editing() && !fUndo.empty(); }
    // Whether Redo has typing that Undo took back to bring back.
    bool CanRedo() const { return Editing() && !fRedo.empty(); }
    // The text before the last run of typing comes back; false when there is none.
    bool Undo();
    // The text the last Undo took back comes back; false when there is none.
    bool Redo();

    void IncValue();
    void DecValue();
    // One tick of the value repeat in the given direction.
    void Step(TTimerType aDirection) { aDirection == ttNumUp ? IncValue() : DecValue(); }
    // Applies fVal of a number editor and shows what the document stored.
    void UpdateNumberProp();
    // Whether the text differs from what was last applied (or shown on opening).
    bool Pending() const { return Editing() && fEdit.sVal != fApplied; }
    // Applies a pending text; a number text that does not convert applies nothing. The
    // editor stays open.
    void Commit();
    // Escape: the edit ends without applying and the cell shows its value again.
    void Cancel();
    // Applies the pending text of aOpen, the state of an edit that a press or a scroll has
    // just closed; the state stays as the closing left it.
    void CommitClosed(const TDataEdit& aOpen);

private:
    // The text with its caret and selection, before and after a run of typing.
    struct TUndoState {
        QString Text;
        int32_t Pos = 0;
        int32_t Anchor = -1;
        float Val = 0;
    };
    // A run of typing that Undo takes back at once, as a line edit does: characters typed,
    // Backspaces or Deletes one after the other with no caret move between them; an edit of
    // a selected range starts a run that the next keys of any kind continue.
    struct TUndoStep {
        TUndoState Before;
        TUndoState After;
    };
    enum class TEditKind : uint8_t { None, Typing, Backspace, Delete, Range };

    bool Editing() const { return fEdit.fEditing; }
    // KeyDown without the undo record.
    bool EditKey(int aKey, Qt::KeyboardModifiers aShift, const QString& aClipboard);
    // Runs aEdit, an edit of kind aKind, and records it for Undo when it changed the text
    // and applied nothing.
    template <class F> void Recorded(TEditKind aKind, F&& aEdit);
    TUndoState Snapshot() const { return {fEdit.sVal, fEdit.fPos, fEdit.fAnchor, fEdit.fVal}; }
    void Restore(const TUndoState& aState);
    // The undo and redo of what was typed are forgotten (on opening and on applying).
    void ForgetTyping();
    // Ctrl+Backspace and Ctrl+Delete: the selected range, else up to the word's start or
    // end, goes.
    void DeleteWord(bool aForward);
    bool IsNumber() const { return fEdit.fType == intFloat || fEdit.fType == intInt; }
    // Inserts at the caret, replacing a selected text.
    void InsertAtCaret(const QString& aText);
    // The selected characters go without a check of the number left; fVal follows a text
    // that is a number.
    void RemoveSelected();
    // Backspace and Delete on a selection of part of the text: a number text that is no
    // number afterwards stays as it was.
    void DeleteRange();
    // Applies the text of a text editor.
    bool ApplyText();
    // UpdateNumberProp's steps; false when the document applied nothing.
    bool ApplyNumber();
    void Backspace();
    void DeleteForward();
    // The whole text selected goes: a number editor keeps "0" with the caret before it.
    void DeleteSelected();
    // Caret and selection after a key that only moves the caret; with aExtend the selection
    // grows or shrinks to it instead.
    void MoveCaret(int32_t aPos, bool aExtend = false);
    // The number a text shows: a separator at either end and a percent sign are allowed.
    bool ParseNumber(const QString& aText, double& aValue) const;
    // The number of the text, when it is pending, becomes the value a step starts from.
    void TakeTypedNumber();
    // KeyPress without the undo record.
    void TypeKey(QChar aKey);
    void TypeFloat(QChar aKey);
    void TypeInt(QChar aKey);
    void InsertAltCode();
    bool ToNumber(const QString& aText, double& aValue) const;
    QString FormatValue(double aValue) const;

    TDataEdit& fEdit;
    IInspectorApply& fApply;
    TKVTInsProp fProp = ipText;
    QString fFormatE;
    TFormatSettings fFormat;
    std::optional<TKVTBarType> fBarType;
    QString fTextSigns = QString::fromUtf16(kWidgetsTextSigns);
    bool fTextWithoutCode = false;
    TInPlaceKeys fKeys = TInPlaceKeys::LineEdit;
    // The last character an Alt code inserted: the platform may send it once more as typed.
    QString fAltInserted;
    // The text last applied, or shown when the edit began.
    QString fApplied;
    // The runs of typing since the editor opened or last applied; the last is the newest.
    std::vector<TUndoStep> fUndo;
    // The runs Undo took back, the last taken back last.
    std::vector<TUndoStep> fRedo;
    // The kind of the last edit of the newest run; None once the caret moved after it.
    TEditKind fLastKind = TEditKind::None;
    // Counts what was applied, so that a recorded edit that applied is not kept for Undo.
    int32_t fApplies = 0;
    bool fRecording = false;
};

} // namespace kvt
