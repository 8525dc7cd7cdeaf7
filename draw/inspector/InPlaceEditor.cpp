#include "draw/inspector/InPlaceEditor.h"

#include "core/foundation/RichText.h"
#include "core/rtl/Rounding.h"
#include "draw/inspector/InspectorRows.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kvt {

namespace {

bool InSet(QChar aKey, QStringView aSet) {
    return aSet.contains(aKey);
}

bool IsDigit(QChar aKey) {
    return aKey >= u'0' && aKey <= u'9';
}
bool IsUpper(QChar aKey) {
    return aKey >= u'A' && aKey <= u'Z';
}
bool IsLower(QChar aKey) {
    return aKey >= u'a' && aKey <= u'z';
}

// The digit of a keypad key, also with Num Lock off (the keys then report their second use).
int KeypadDigit(int aKey) {
    if (aKey >= Qt::Key_0 && aKey <= Qt::Key_9) return aKey - Qt::Key_0;
    switch (aKey) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_End: return 1;
    case Qt::Key_Down: return 2;
    case Qt::Key_PageDown: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Clear: return 5;
    case Qt::Key_Right: return 6;
    case Qt::Key_Home: return 7;
    case Qt::Key_Up: return 8;
    case Qt::Key_PageUp: return 9;
    default: return -1;
    }
}

QString ValueText(const TJson& aValue) {
    if (aValue.is_string()) return JsonToQString(aValue);
    if (aValue.is_null()) return QString();
    return JsonToString(aValue);
}

double RoundTo3(double aValue) {
    return std::nearbyint(aValue * 1000.0) / 1000.0;
}

} // namespace

TLineAction LineActionOf(int aKey, Qt::KeyboardModifiers aShift) {
    using A = TLineAction;
    // As a key event matches a standard key: without the keypad's and the group switch's flag.
    const Qt::KeyboardModifiers mods = aShift & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Enter ends the edit, and Escape cancels it, whatever else is held.
    switch (aKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return A::Close;
    case Qt::Key_Escape: return A::Cancel;
    default: break;
    }
    static const std::pair<QKeySequence::StandardKey, TLineAction> standard[] = {
        {QKeySequence::Undo, A::Undo},
        {QKeySequence::Redo, A::Redo},
        {QKeySequence::SelectAll, A::SelectAll},
        {QKeySequence::Copy, A::Copy},
        {QKeySequence::Cut, A::Cut},
        {QKeySequence::Paste, A::Paste},
        {QKeySequence::MoveToPreviousChar, A::Left},
        {QKeySequence::MoveToNextChar, A::Right},
        {QKeySequence::MoveToPreviousWord, A::WordLeft},
        {QKeySequence::MoveToNextWord, A::WordRight},
        // The one line is the whole text: Ctrl+Home and Ctrl+End go to its ends too.
        {QKeySequence::MoveToStartOfLine, A::Start},
        {QKeySequence::MoveToStartOfBlock, A::Start},
        {QKeySequence::MoveToStartOfDocument, A::Start},
        {QKeySequence::MoveToEndOfLine, A::End},
        {QKeySequence::MoveToEndOfBlock, A::End},
        {QKeySequence::MoveToEndOfDocument, A::End},
        {QKeySequence::SelectPreviousChar, A::SelectLeft},
        {QKeySequence::SelectNextChar, A::SelectRight},
        {QKeySequence::SelectPreviousWord, A::SelectWordLeft},
        {QKeySequence::SelectNextWord, A::SelectWordRight},
        {QKeySequence::SelectStartOfLine, A::SelectStart},
        {QKeySequence::SelectStartOfBlock, A::SelectStart},
        {QKeySequence::SelectStartOfDocument, A::SelectStart},
        {QKeySequence::SelectEndOfLine, A::SelectEnd},
        {QKeySequence::SelectEndOfBlock, A::SelectEnd},
        {QKeySequence::SelectEndOfDocument, A::SelectEnd},
        {QKeySequence::Delete, A::DeleteForward},
        {QKeySequence::Backspace, A::DeleteBack},
        {QKeySequence::DeleteStartOfWord, A::DeleteWordBack},
        {QKeySequence::DeleteEndOfWord, A::DeleteWordForward},
    };
    // The bindings are the platform theme's: none before the application is.
    if (qGuiApp != nullptr) {
        const QKeySequence pressed(QKeyCombination(mods, static_cast<Qt::Key>(aKey)));
        for (const auto& [key, action] : standard)
            if (QKeySequence::keyBindings(key).contains(pressed)) return action;
    }
    // Backspace and Delete edit whatever else is held with them but Ctrl and Alt.
    if (!mods.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        if (aKey == Qt::Key_Backspace) return A::DeleteBack;
        if (aKey == Qt::Key_Delete) return A::DeleteForward;
    }
    return A::None;
}

TLineAction TInPlaceEditor::ActionOf(int aKey, Qt::KeyboardModifiers aShift) {
    // The editor's own keys mean the same whatever else is held with them; no other key does
    // anything in it.
    switch (aKey) {
    case Qt::Key_Left: return TLineAction::Left;
    case Qt::Key_Right: return TLineAction::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TLineAction::Close;
    case Qt::Key_Backspace: return TLineAction::DeleteBack;
    default: break;
    }
    const Qt::KeyboardModifiers mods = aShift & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (aKey == Qt::Key_V && mods == Qt::ControlModifier) return TLineAction::Paste;
    return TLineAction::None;
}

bool KeyBarcodeValid(TKVTBarType aType, QChar aKey) {
    const char16_t c = aKey.unicode();
    switch (aType) {
    case btEAN13:
    case btEAN8:
    case btUPCA:
    case btUPCE0:
    case btINTER_25:
    case btINDUS_25:
    case btMATRIX_25:
    case btMSI:
    case btPOSTNET: return IsDigit(aKey);
    case btCODE39:
        // "*" is the start and stop character: inside the data it would end the code.
        return IsDigit(aKey) || IsUpper(aKey) || IsLower(aKey) || InSet(aKey, u" $%+-./");
    case btCODE39EX:
    case btCODE93EX: return c <= 127 && c != 8;
    case btCODE93: return IsDigit(aKey) || IsUpper(aKey) || InSet(aKey, u" $%+-./");
    case btCODABAR: return IsDigit(aKey) || InSet(aKey, u"$+-./:");
    case btEAN128A:
    case btCODE128A: return c <= 95 && c != 8;
    case btEAN128B:
    case btCODE128B:
    case btEAN128C:
    case btCODE128C: return c >= 32 && c <= 127;
    case btCODE11: return IsDigit(aKey) || aKey == u'-';
    case btEAN128AUTO:
    case btCODE128AUTO:
        // The automatic sets take no typed character: their code comes in by paste.
        return false;
    }
    return false;
}

bool KeyTextValid(QChar aKey, QStringView aSigns) {
    return aKey.isLetterOrNumber() || InSet(aKey, aSigns);
}

void TInPlaceEditor::Begin(const TJson& aRow, int32_t aRowIndex, int32_t aCell,
                           const QRect& aRect) {
    const auto prop = static_cast<TKVTInsProp>(JsonInt32(aRow, CellKey("Prop", aCell)));
    TKVTInputType type = intNone;
    switch (prop) {
    case ipText:
    case ipCode: type = intText; break;
    case ipFloat: type = intFloat; break;
    case ipInt:
    case ipAlpha: type = intInt; break;
    default: return;
    }
    fProp = prop;
    fFormatE = JsonString(aRow, CellKey("FE", aCell));
    fAltInserted.clear();
    const TJson* value = JsonFind(aRow, CellKey("Value", aCell));
    const TJson none;
    const TJson& v = value ? *value : none;
    fEdit.fW = aRect.width();
    fEdit.fH = aRect.height();
    fEdit.fX = aRect.x();
    fEdit.fY = aRect.y();
    fEdit.fApos = aRowIndex;
    fEdit.fAnum = aCell;
    fEdit.fType = type;
    if (type == intText) {
        fEdit.fVal = 0;
        fEdit.sVal = ValueText(v);
    } else {
        // Cells without limits do not limit.
        fEdit.fMin = JsonSingle(aRow, CellKey("M", aCell), -FLT_MAX);
        fEdit.fMax = JsonSingle(aRow, CellKey("X", aCell), FLT_MAX);
        if (type == intFloat) {
            fEdit.fVal = JsonToSingle(v);
            fEdit.sVal = FormatValue(fEdit.fVal);
            fEdit.fInc = JsonSingle(aRow, CellKey("I", aCell));
        } else {
            const int32_t i = JsonToInt32(v);
            fEdit.fVal = static_cast<float>(i);
            fEdit.sVal = prop == ipAlpha ? FormatValue(i) : QString::number(i);
            fEdit.fInc = 1;
        }
    }
    // Texts and numbers open alike: nothing selected, the caret behind the last character.
    fEdit.fPos = static_cast<int32_t>(fEdit.sVal.size());
    fEdit.Deselect();
    fEdit.fEditing = true;
}

QString TInPlaceEditor::FormatValue(double aValue) const {
    return FormatFloat(fFormatE, aValue, fFormat);
}

bool TInPlaceEditor::ToNumber(const QString& aText, double& aValue) const {
    return TryStrToFloat(aText, aValue, fFormat) && std::isfinite(aValue);
}

bool TInPlaceEditor::ParseNumber(const QString& aText, double& aValue) const {
    QString t = aText.trimmed();
    if (t.endsWith(u'%')) t = t.chopped(1).trimmed();
    if (t.isEmpty()) return false;
    // A number being typed: "12." and ".5" are 12 and 0.5.
    if (t.endsWith(fFormat.DecimalSeparator)) t.append(u'0');
    if (t.startsWith(fFormat.DecimalSeparator)) t.prepend(u'0');
    return ToNumber(t, aValue);
}

void TInPlaceEditor::InsertAtCaret(const QString& aText) {
    const int32_t size = static_cast<int32_t>(fEdit.sVal.size());
    const int32_t start = std::clamp(fEdit.SelStart(), 0, size);
    const int32_t end = std::clamp(fEdit.SelEnd(), start, size);
    fEdit.sVal.replace(start, end - start, aText);
    fEdit.fPos = start + static_cast<int32_t>(aText.size());
    fEdit.Deselect();
}

bool TInPlaceEditor::ApplyText() {
    return !fApply.ApplyEdit("txt", JsonFromQString(fEdit.sVal)).is_null();
}

template <class F> void TInPlaceEditor::Applied(F&& aEdit) {
    const TDataEdit before = fEdit;
    aEdit();
    if (!Editing() || (fEdit.sVal == before.sVal && fEdit.fVal == before.fVal)) return;
    // Every change reaches the selection at once; one the document refuses is taken back.
    const bool applied = fEdit.fType == intText ? ApplyText() : ApplyNumber();
    if (applied) return;
    fEdit = before;
    fApply.DrawEdit();
}

void TInPlaceEditor::SelectAll() {
    if (!Editing()) return;
    fEdit.SelectAll();
    fApply.DrawEdit();
}

void TInPlaceEditor::MoveCaret(int32_t aPos) {
    fEdit.Deselect();
    fEdit.fPos = std::clamp(aPos, 0, static_cast<int32_t>(fEdit.sVal.size()));
    fApply.DrawEdit();
}

bool TInPlaceEditor::KeyDown(int aKey, Qt::KeyboardModifiers aShift, const QString& aClipboard) {
    if (!Editing()) return false;
    const Qt::KeyboardModifiers mods = aShift & ~Qt::KeypadModifier;
    if (fEdit.fType == intText && (mods.testFlag(Qt::AltModifier) || aKey == Qt::Key_Alt)) {
        if (!fEdit.fIsAltPress) {
            fEdit.fIsAltPress = true;
            fEdit.sCode.clear();
        }
        const int digit = aShift.testFlag(Qt::KeypadModifier) ? KeypadDigit(aKey) : -1;
        // Longer codes name nothing; they are not collected without end.
        if (digit >= 0 && fEdit.sCode.size() < 8) fEdit.sCode.append(QChar(u'0' + digit));
        return true;
    }
    // Up and Down step a number, as in a spin box; a text has no line to go to.
    if (aKey == Qt::Key_Up || aKey == Qt::Key_Down) {
        if (IsNumber()) aKey == Qt::Key_Up ? IncValue() : DecValue();
        return true;
    }
    const int32_t size = static_cast<int32_t>(fEdit.sVal.size());
    switch (ActionOf(aKey, aShift)) {
    // Left and Right move the caret one character from where it stands and drop the
    // selection; at the start Left does nothing, and at the end Right only drops the
    // selection of a text (a number keeps it).
    case TLineAction::Left:
        if (fEdit.fPos > 0) MoveCaret(fEdit.fPos - 1);
        return true;
    case TLineAction::Right:
        if (fEdit.fPos < size)
            MoveCaret(fEdit.fPos + 1);
        else if (!IsNumber())
            MoveCaret(size);
        return true;
    case TLineAction::DeleteBack: Applied([&] { Backspace(); }); return true;
    case TLineAction::Paste:
        if (fEdit.fType == intText) PasteFromClipBoard(aClipboard);
        return true;
    case TLineAction::Close:
        // Every change is applied already: Enter only closes the editor.
        fEdit.Reset();
        fApply.Draw(fEdit.fApos, fEdit.fAnum);
        return true;
    default: return false;
    }
}

void TInPlaceEditor::DeleteSelected() {
    fEdit.Deselect();
    fEdit.fPos = 0;
    if (IsNumber()) {
        fEdit.sVal = QStringLiteral("0");
        fEdit.fVal = 0;
    } else {
        fEdit.sVal.clear();
    }
    fApply.DrawEdit();
}

void TInPlaceEditor::Backspace() {
    if (fEdit.sVal.isEmpty()) return;
    if (fEdit.AllSelected()) return DeleteSelected();
    const TDataEdit saved = fEdit;
    if (!TXTUtils::DeleteCharPos(fEdit.sVal, fEdit.fPos, fEdit.fType, fFormat)) return;
    fEdit.Deselect();
    if (IsNumber() && fEdit.sVal.isEmpty()) {
        fEdit.sVal = QStringLiteral("0");
        fEdit.fPos = 1;
        fEdit.fVal = 0;
    } else {
        if (IsNumber()) {
            double v = 0;
            // A text that is no number any more leaves everything as it was.
            if (!ParseNumber(fEdit.sVal, v)) {
                fEdit = saved;
                return;
            }
            fEdit.fVal = static_cast<float>(v);
        }
        fEdit.fPos = std::clamp(fEdit.fPos - 1, 0, static_cast<int32_t>(fEdit.sVal.size()));
    }
    fApply.DrawEdit();
}

void TInPlaceEditor::KeyPress(QChar aKey) {
    if (!Editing()) return;
    Applied([&] { TypeKey(aKey); });
}

void TInPlaceEditor::TypeKey(QChar aKey) {
    switch (fEdit.fType) {
    case intText: {
        if (fEdit.fAddedUnicode) {
            // The platform may report the character of an Alt code as typed: it is in already.
            fEdit.fAddedUnicode = false;
            if (fAltInserted == QString(aKey)) return;
        }
        const bool accepted =
            fProp == ipCode && fBarType.has_value() ? KeyBarcodeValid(*fBarType, aKey)
            : fProp == ipCode && !fTextWithoutCode  ? false
                                                    : KeyTextValid(aKey, fTextSigns);
        if (!accepted) return;
        InsertAtCaret(QString(aKey));
        fApply.DrawEdit();
        break;
    }
    case intFloat: TypeFloat(aKey); break;
    case intInt: TypeInt(aKey); break;
    default: break;
    }
}

void TInPlaceEditor::TypeFloat(QChar aKey) {
    const QChar separator = fFormat.DecimalSeparator;
    const bool separatorKey = aKey == u',' || aKey == separator;
    if (!separatorKey && !IsDigit(aKey)) return;
    const TDataEdit saved = fEdit;
    const qsizetype at = fEdit.sVal.indexOf(separator);
    if (fEdit.AllSelected()) {
        // A lone separator is no number.
        if (separatorKey) return;
        fEdit.sVal = QString(aKey);
        fEdit.fPos = 1;
    } else if (aKey == u'0' && fEdit.fPos == 0) {
        if (fEdit.sVal.isEmpty()) fEdit.sVal = QStringLiteral("0");
    } else if (separatorKey) {
        // The key types no separator: it moves the caret behind the one the number shows, or
        // to its start when it shows none.
        return MoveCaret(at >= 0 ? static_cast<int32_t>(at + 1) : 0);
    } else if (fEdit.fPos == 0 && fEdit.fVal < 1 && !fEdit.sVal.isEmpty()) {
        fEdit.sVal[0] = aKey;
        fEdit.fPos = 1;
    } else {
        InsertAtCaret(QString(aKey));
    }
    fEdit.Deselect();
    double v = 0;
    if (!ParseNumber(fEdit.sVal, v)) {
        fEdit = saved;
        return;
    }
    fEdit.fVal = static_cast<float>(RoundTo3(v));
    fApply.DrawEdit();
}

void TInPlaceEditor::TypeInt(QChar aKey) {
    // A separator makes no whole number.
    if (!IsDigit(aKey)) return;
    // No leading zero.
    if (aKey == u'0' && !fEdit.AllSelected() && fEdit.fPos == 0) return;
    const TDataEdit saved = fEdit;
    if (!fEdit.HasSelection() && fEdit.fPos == 0 && fEdit.fVal < 1 && !fEdit.sVal.isEmpty()) {
        fEdit.sVal[0] = aKey;
        fEdit.fPos = 1;
    } else {
        InsertAtCaret(QString(aKey));
    }
    fEdit.Deselect();
    double v = 0;
    if (!ParseNumber(fEdit.sVal, v)) {
        fEdit = saved;
        return;
    }
    // A typed whole number stays within the cell's bounds.
    fEdit.fVal = static_cast<float>(std::clamp(static_cast<double>(Round(v)),
                                               static_cast<double>(fEdit.fMin),
                                               static_cast<double>(fEdit.fMax)));
    fApply.DrawEdit();
}

void TInPlaceEditor::KeyUp(int aKey, Qt::KeyboardModifiers aShift) {
    if (!fEdit.fIsAltPress) return;
    if (aKey != Qt::Key_Alt && aShift.testFlag(Qt::AltModifier)) return;
    fEdit.fIsAltPress = false;
    if (!Editing() || fEdit.sCode.isEmpty()) return;
    Applied([&] { InsertAltCode(); });
    fEdit.sCode.clear();
}

void TInPlaceEditor::InsertAltCode() {
    bool ok = false;
    const qulonglong code = fEdit.sCode.toULongLong(&ok);
    // Only code points: no 0, no surrogate halves, nothing above the last plane.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    const char32_t cp = static_cast<char32_t>(code);
    const QString text = QString::fromUcs4(&cp, 1);
    InsertAtCaret(text);
    fApply.DrawEdit();
    fEdit.fAddedUnicode = true;
    fAltInserted = text;
}

void TInPlaceEditor::PasteFromClipBoard(const QString& aText) {
    if (!Editing() || fEdit.fType != intText || aText.isEmpty()) return;
    Applied([&] {
        InsertAtCaret(aText);
        fApply.DrawEdit();
    });
}

void TInPlaceEditor::IncValue() {
    if (static_cast<double>(fEdit.fVal) + static_cast<double>(fEdit.fInc) >
        static_cast<double>(fEdit.fMax))
        return;
    const TDataEdit saved = fEdit;
    fEdit.fVal = static_cast<float>(static_cast<double>(fEdit.fVal) + fEdit.fInc);
    if (!ApplyNumber()) fEdit = saved;
}

void TInPlaceEditor::DecValue() {
    if (static_cast<double>(fEdit.fVal) - static_cast<double>(fEdit.fInc) <
        static_cast<double>(fEdit.fMin))
        return;
    const TDataEdit saved = fEdit;
    fEdit.fVal = static_cast<float>(static_cast<double>(fEdit.fVal) - fEdit.fInc);
    if (!ApplyNumber()) fEdit = saved;
}

void TInPlaceEditor::UpdateNumberProp() {
    const TDataEdit saved = fEdit;
    if (!ApplyNumber()) fEdit = saved;
}

bool TInPlaceEditor::ApplyNumber() {
    // A number all selected stays so with what the document stored.
    const bool all = fEdit.AllSelected();
    if (fEdit.fType == intFloat) {
        const TJson stored = fApply.ApplyEdit("ext", JsonFromSingle(fEdit.fVal));
        if (stored.is_null()) return false;
        fEdit.fVal = JsonToSingle(stored);
        fEdit.sVal = FormatValue(fEdit.fVal);
    } else if (fEdit.fType == intInt) {
        const TJson stored = fApply.ApplyEdit("int", TJson(Round(fEdit.fVal)));
        if (stored.is_null()) return false;
        fEdit.fVal = static_cast<float>(JsonToInt64(stored));
        fEdit.sVal = FormatValue(fEdit.fVal);
    }
    fEdit.fPos = std::min(fEdit.fPos, static_cast<int32_t>(fEdit.sVal.size()));
    if (all)
        fEdit.SelectAll();
    else
        fEdit.Deselect();
    fApply.DrawEdit();
    return true;
}

} // namespace kvt
