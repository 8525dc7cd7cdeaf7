#pragma once

// The inspector's own text and number editor without a window: key, character, paste and
// Alt-code events edit the text of the editor state (TDataEdit). It takes its own keys only
// (ActionOf), the same in every front end: Up and Down step a number, Left and Right move the
// caret, Enter closes the editor, Backspace deletes, Ctrl+V pastes into a text, Alt with keypad
// digits types a character; no other key does anything in it. Every change is applied to the
// whole selection at once, so there is nothing to confirm or to cancel; a change the document
// refuses, or a keystroke that leaves no valid number, changes nothing.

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

// What a key does in an editor: the editor's own keys, and the others a line edit would take
// (by the platform's bindings of the standard keys, Enter and Escape whatever else is held), so
// that they can stay idle with an open cell instead of reaching a shortcut of the window.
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
    Close,
    Cancel
};
TLineAction LineActionOf(int aKey, Qt::KeyboardModifiers aShift);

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

    // What a key does in the editor: Left, Right, Enter (Close) and Backspace (DeleteBack)
    // whatever else is held, Ctrl+V (Paste) with Ctrl alone; None for every other key.
    static TLineAction ActionOf(int aKey, Qt::KeyboardModifiers aShift);

    // A key going down with its modifiers: its action (ActionOf), Up and Down, Alt and keypad
    // digits. aClipboard is read only for Paste. True when the key was the editor's.
    bool KeyDown(int aKey, Qt::KeyboardModifiers aShift, const QString& aClipboard = QString());
    // A typed character.
    void KeyPress(QChar aKey);
    // A key going up: releasing Alt inserts the collected Alt code.
    void KeyUp(int aKey, Qt::KeyboardModifiers aShift);
    // Pasted text, inserted unfiltered.
    void PasteFromClipBoard(const QString& aText);
    // The whole text becomes selected.
    void SelectAll();

    void IncValue();
    void DecValue();
    // One tick of the value repeat in the given direction.
    void Step(TTimerType aDirection) { aDirection == ttNumUp ? IncValue() : DecValue(); }
    // Applies fVal of a number editor and shows what the document stored.
    void UpdateNumberProp();

private:
    bool Editing() const { return fEdit.fEditing; }
    // Runs aEdit and applies what it changed; a change the document refuses is taken back.
    template <class F> void Applied(F&& aEdit);
    bool IsNumber() const { return fEdit.fType == intFloat || fEdit.fType == intInt; }
    // Inserts at the caret, replacing a selected text.
    void InsertAtCaret(const QString& aText);
    // Applies the text of a text editor.
    bool ApplyText();
    // UpdateNumberProp's steps; false when the document applied nothing.
    bool ApplyNumber();
    void Backspace();
    // The whole text selected goes: a number editor keeps "0" with the caret before it.
    void DeleteSelected();
    // The caret goes to aPos and the selection is dropped.
    void MoveCaret(int32_t aPos);
    // The number a text shows: a separator at either end and a percent sign are allowed.
    bool ParseNumber(const QString& aText, double& aValue) const;
    // A typed character, not yet applied.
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
    // The last character an Alt code inserted: the platform may send it once more as typed.
    QString fAltInserted;
};

} // namespace kvt
