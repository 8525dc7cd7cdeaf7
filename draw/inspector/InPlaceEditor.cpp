#include "draw/inspector/InPlaceEditor.h"

#include "core/foundation/RichText.h"
#include "core/rtl/Rounding.h"
#include "draw/inspector/InspectorRows.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QTextBoundaryFinder>
#include <QTextLayout>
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

// The word boundaries of a text, from 0 to its length.
std::vector<int32_t> WordBounds(const QString& aText) {
    std::vector<int32_t> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, aText);
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
        bounds.push_back(static_cast<int32_t>(b));
    if (bounds.back() != aText.size()) bounds.push_back(static_cast<int32_t>(aText.size()));
    return bounds;
}

// Word moves follow the platform's line edit: Qt's text layout skips a word or a run of
// signs, then the spaces after it.
int32_t NextWord(const QString& aText, int32_t aPos) {
    const QTextLayout layout(aText);
    return layout.nextCursorPosition(aPos, QTextLayout::SkipWords);
}

int32_t PreviousWord(const QString& aText, int32_t aPos) {
    const QTextLayout layout(aText);
    return layout.previousCursorPosition(aPos, QTextLayout::SkipWords);
}

} // namespace

TLineAction LineActionOf(int aKey, Qt::KeyboardModifiers aShift) {
    using A = TLineAction;
    // As a key event matches a standard key: without the keypad's and the group switch's flag.
    const Qt::KeyboardModifiers mods = aShift & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Enter ends the edit, and Escape cancels it, whatever else is held.
    switch (aKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return A::Commit;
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

TLineAction TInPlaceEditor::ActionOf(int aKey, Qt::KeyboardModifiers aShift) const {
    // The editor's own keys mean the same whatever else is held with them.
    switch (aKey) {
    case Qt::Key_Left: return TLineAction::Left;
    case Qt::Key_Right: return TLineAction::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TLineAction::Commit;
    case Qt::Key_Backspace: return TLineAction::DeleteBack;
    default: break;
    }
    const Qt::KeyboardModifiers mods = aShift & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (aKey == Qt::Key_V && mods == Qt::ControlModifier) return TLineAction::Paste;
    return fKeys == TInPlaceKeys::LineEdit ? LineActionOf(aKey, aShift) : TLineAction::None;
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
    case btCODE128AUTO: return c <= 127 && c != 8;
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
    fApplied = fEdit.sVal;
    ForgetTyping();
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

void TInPlaceEditor::RemoveSelected() {
    InsertAtCaret(QString());
    double v = 0;
    if (IsNumber() && ParseNumber(fEdit.sVal, v)) fEdit.fVal = static_cast<float>(v);
}

bool TInPlaceEditor::ApplyText() {
    if (fApply.ApplyEdit("txt", JsonFromQString(fEdit.sVal)).is_null()) return false;
    fApplied = fEdit.sVal;
    ForgetTyping();
    ++fApplies;
    return true;
}

void TInPlaceEditor::ForgetTyping() {
    fUndo.clear();
    fRedo.clear();
    fLastKind = TEditKind::None;
}

void TInPlaceEditor::SelectAll() {
    if (!Editing()) return;
    fEdit.SelectAll();
    fLastKind = TEditKind::None;
    fApply.DrawEdit();
}

void TInPlaceEditor::PlaceCaret(int32_t aPos, bool aExtend) {
    if (Editing()) MoveCaret(aPos, aExtend);
}

void TInPlaceEditor::SelectWordAt(int32_t aPos) {
    if (!Editing()) return;
    const int32_t size = static_cast<int32_t>(fEdit.sVal.size());
    const int32_t pos = std::clamp(aPos, 0, size);
    fLastKind = TEditKind::None;
    if (IsNumber()) {
        // A number is one word with its separator: it is selected whole.
        const std::vector<int32_t> b = WordBounds(fEdit.sVal);
        // At the end the word before is meant.
        auto it = std::upper_bound(b.begin(), b.end(), pos);
        if (it == b.end()) --it;
        fEdit.fAnchor = it == b.begin() ? 0 : *(it - 1);
        fEdit.fPos = *it;
    } else {
        // A line edit's word: the one the character after the position belongs to (the one
        // before at the end), without the spaces that follow it.
        const int32_t start = PreviousWord(fEdit.sVal, std::min(pos + 1, size));
        int32_t end = NextWord(fEdit.sVal, start);
        while (end > pos && fEdit.sVal.at(end - 1).isSpace())
            --end;
        fEdit.fAnchor = start;
        fEdit.fPos = end;
    }
    fApply.DrawEdit();
}

QString TInPlaceEditor::SelectedText() const {
    if (!Editing() || !fEdit.HasSelection()) return QString();
    return fEdit.sVal.mid(fEdit.SelStart(), fEdit.SelEnd() - fEdit.SelStart());
}

void TInPlaceEditor::MoveCaret(int32_t aPos, bool aExtend) {
    const int32_t pos = std::clamp(aPos, 0, static_cast<int32_t>(fEdit.sVal.size()));
    // Typing after a caret move is a new run for Undo.
    if (pos != fEdit.fPos) fLastKind = TEditKind::None;
    if (!aExtend)
        fEdit.Deselect();
    else if (!fEdit.HasSelection())
        fEdit.fAnchor = fEdit.fPos;
    fEdit.fPos = pos;
    if (fEdit.fAnchor == fEdit.fPos) fEdit.Deselect();
    fApply.DrawEdit();
}

void TInPlaceEditor::Restore(const TUndoState& aState) {
    fEdit.sVal = aState.Text;
    fEdit.fPos = aState.Pos;
    fEdit.fAnchor = aState.Anchor;
    fEdit.fVal = aState.Val;
    fLastKind = TEditKind::None;
    fApply.DrawEdit();
}

bool TInPlaceEditor::Undo() {
    if (!CanUndo()) return false;
    fRedo.push_back(fUndo.back());
    fUndo.pop_back();
    Restore(fRedo.back().Before);
    return true;
}

bool TInPlaceEditor::Redo() {
    if (!CanRedo()) return false;
    fUndo.push_back(fRedo.back());
    fRedo.pop_back();
    Restore(fUndo.back().After);
    return true;
}

template <class F> void TInPlaceEditor::Recorded(TEditKind aKind, F&& aEdit) {
    // A paste from a key is recorded once, by the key.
    if (fRecording) return aEdit();
    const TUndoState before = Snapshot();
    const bool onRange = fEdit.HasSelection();
    const int32_t applies = fApplies;
    fRecording = true;
    aEdit();
    fRecording = false;
    if (!Editing() || applies != fApplies || fEdit.sVal == before.Text) return;
    const bool continues = !onRange && aKind != TEditKind::Range && !fUndo.empty() &&
                           (fLastKind == aKind || fLastKind == TEditKind::Range);
    if (!continues) {
        // Redo of the run before brings the caret back to where this one starts.
        if (!fUndo.empty() && fUndo.back().After.Text == before.Text) fUndo.back().After = before;
        fUndo.push_back({before, {}});
    }
    fUndo.back().After = Snapshot();
    fLastKind = onRange ? TEditKind::Range : aKind;
    fRedo.clear();
}

bool TInPlaceEditor::KeyDown(int aKey, Qt::KeyboardModifiers aShift, const QString& aClipboard) {
    if (!Editing()) return false;
    TEditKind kind = TEditKind::Typing;
    switch (ActionOf(aKey, aShift)) {
    case TLineAction::Undo: return Undo();
    case TLineAction::Redo: return Redo();
    case TLineAction::DeleteBack: kind = TEditKind::Backspace; break;
    case TLineAction::DeleteForward: kind = TEditKind::Delete; break;
    case TLineAction::DeleteWordBack:
    case TLineAction::DeleteWordForward: kind = TEditKind::Range; break;
    default: break;
    }
    bool used = false;
    Recorded(kind, [&] { used = EditKey(aKey, aShift, aClipboard); });
    return used;
}

bool TInPlaceEditor::EditKey(int aKey, Qt::KeyboardModifiers aShift, const QString& aClipboard) {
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
    case TLineAction::WordLeft: MoveCaret(PreviousWord(fEdit.sVal, fEdit.fPos)); return true;
    case TLineAction::WordRight: MoveCaret(NextWord(fEdit.sVal, fEdit.fPos)); return true;
    case TLineAction::Start: MoveCaret(0); return true;
    case TLineAction::End: MoveCaret(size); return true;
    case TLineAction::SelectLeft: MoveCaret(fEdit.fPos - 1, true); return true;
    case TLineAction::SelectRight: MoveCaret(fEdit.fPos + 1, true); return true;
    case TLineAction::SelectWordLeft:
        MoveCaret(PreviousWord(fEdit.sVal, fEdit.fPos), true);
        return true;
    case TLineAction::SelectWordRight:
        MoveCaret(NextWord(fEdit.sVal, fEdit.fPos), true);
        return true;
    case TLineAction::SelectStart: MoveCaret(0, true); return true;
    case TLineAction::SelectEnd: MoveCaret(size, true); return true;
    case TLineAction::DeleteBack: Backspace(); return true;
    case TLineAction::DeleteForward: DeleteForward(); return true;
    case TLineAction::DeleteWordBack: DeleteWord(false); return true;
    case TLineAction::DeleteWordForward: DeleteWord(true); return true;
    case TLineAction::SelectAll: SelectAll(); return true;
    case TLineAction::Paste:
        if (fEdit.fType == intText) PasteFromClipBoard(aClipboard);
        return true;
    case TLineAction::Commit:
        Commit();
        fEdit.Reset();
        fApply.Draw(fEdit.fApos, fEdit.fAnum);
        return true;
    case TLineAction::Cancel: Cancel(); return true;
    // Copying needs the clipboard: the inspector's. Undo and Redo are KeyDown's.
    case TLineAction::Copy:
    case TLineAction::Cut:
    case TLineAction::Undo:
    case TLineAction::Redo:
    case TLineAction::None: return false;
    }
    return false;
}

void TInPlaceEditor::DeleteWord(bool aForward) {
    if (fEdit.HasSelection()) return aForward ? DeleteForward() : Backspace();
    const TDataEdit saved = fEdit;
    const int32_t to =
        aForward ? NextWord(fEdit.sVal, fEdit.fPos) : PreviousWord(fEdit.sVal, fEdit.fPos);
    if (to == fEdit.fPos) return;
    fEdit.fAnchor = fEdit.fPos;
    fEdit.fPos = to;
    aForward ? DeleteForward() : Backspace();
    // A number that would be none afterwards stays as it was, without the range.
    if (fEdit.sVal == saved.sVal) fEdit = saved;
}

void TInPlaceEditor::Cancel() {
    if (!Editing()) return;
    fEdit.Reset();
    ForgetTyping();
    fApply.Draw(fEdit.fApos, fEdit.fAnum);
}

void TInPlaceEditor::Commit() {
    if (!Pending()) return;
    const TDataEdit saved = fEdit;
    if (fEdit.fType == intText) {
        if (!ApplyText()) fEdit = saved;
        return;
    }
    double v = 0;
    if (!ParseNumber(fEdit.sVal, v)) return;
    if (fEdit.fType == intFloat)
        fEdit.fVal = static_cast<float>(RoundTo3(v));
    else
        fEdit.fVal = static_cast<float>(std::clamp(static_cast<double>(Round(v)),
                                                   static_cast<double>(fEdit.fMin),
                                                   static_cast<double>(fEdit.fMax)));
    if (!ApplyNumber()) fEdit = saved;
}

void TInPlaceEditor::CommitClosed(const TDataEdit& aOpen) {
    if (!aOpen.fEditing || Editing()) return;
    const TDataEdit closed = fEdit;
    fEdit = aOpen;
    Commit();
    fEdit = closed;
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

void TInPlaceEditor::DeleteRange() {
    const TDataEdit saved = fEdit;
    RemoveSelected();
    double v = 0;
    if (IsNumber() && !ParseNumber(fEdit.sVal, v)) {
        fEdit = saved;
        return;
    }
    fApply.DrawEdit();
}

void TInPlaceEditor::Backspace() {
    if (fEdit.sVal.isEmpty()) return;
    if (fEdit.AllSelected()) return DeleteSelected();
    if (fEdit.HasSelection()) return DeleteRange();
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

void TInPlaceEditor::DeleteForward() {
    if (fEdit.sVal.isEmpty()) return;
    if (fEdit.AllSelected()) return DeleteSelected();
    if (fEdit.HasSelection()) return DeleteRange();
    if (fEdit.fPos < 0 || fEdit.fPos >= fEdit.sVal.size()) return;
    // As Backspace does, the separator of a number stays: the caret steps over it.
    if (fEdit.fType == intFloat && fEdit.sVal.at(fEdit.fPos) == fFormat.DecimalSeparator)
        return MoveCaret(fEdit.fPos + 1);
    const TDataEdit saved = fEdit;
    fEdit.sVal.remove(fEdit.fPos, 1);
    if (IsNumber()) {
        double v = 0;
        if (fEdit.sVal.isEmpty()) {
            fEdit.sVal = QStringLiteral("0");
            fEdit.fVal = 0;
        } else if (ParseNumber(fEdit.sVal, v)) {
            fEdit.fVal = static_cast<float>(v);
        } else {
            fEdit = saved;
            return;
        }
    }
    fApply.DrawEdit();
}

void TInPlaceEditor::KeyPress(QChar aKey) {
    if (!Editing()) return;
    Recorded(TEditKind::Typing, [&] { TypeKey(aKey); });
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
    } else if (fEdit.HasSelection()) {
        // The key replaces the selected characters; a separator kept outside them is the
        // number's one separator.
        if (separatorKey && at >= 0 && (at < fEdit.SelStart() || at >= fEdit.SelEnd()))
            return MoveCaret(static_cast<int32_t>(at + 1));
        InsertAtCaret(QString(separatorKey ? separator : aKey));
    } else if (aKey == u'0' && fEdit.fPos == 0) {
        if (fEdit.sVal.isEmpty()) fEdit.sVal = QStringLiteral("0");
    } else if (separatorKey) {
        // A number has one separator: where it is, the key moves the caret behind it.
        if (at >= 0) return MoveCaret(static_cast<int32_t>(at + 1));
        InsertAtCaret(QString(separator));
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
    // No leading zero, also in place of selected leading digits.
    const bool partial = fEdit.HasSelection() && !fEdit.AllSelected();
    if (aKey == u'0' && (partial ? fEdit.SelStart() : fEdit.fPos) == 0) return;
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
    fEdit.fVal = static_cast<float>(v);
    fApply.DrawEdit();
}

void TInPlaceEditor::KeyUp(int aKey, Qt::KeyboardModifiers aShift) {
    if (!fEdit.fIsAltPress) return;
    if (aKey != Qt::Key_Alt && aShift.testFlag(Qt::AltModifier)) return;
    fEdit.fIsAltPress = false;
    if (!Editing() || fEdit.sCode.isEmpty()) return;
    Recorded(TEditKind::Typing, [&] { InsertAltCode(); });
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
    Recorded(TEditKind::Typing, [&] {
        InsertAtCaret(aText);
        fApply.DrawEdit();
    });
}

void TInPlaceEditor::TakeTypedNumber() {
    double v = 0;
    if (!Pending() || !ParseNumber(fEdit.sVal, v)) return;
    fEdit.fVal = static_cast<float>(fEdit.fType == intFloat ? RoundTo3(v) : Round(v));
}

void TInPlaceEditor::IncValue() {
    TakeTypedNumber();
    if (static_cast<double>(fEdit.fVal) + static_cast<double>(fEdit.fInc) >
        static_cast<double>(fEdit.fMax))
        return;
    const TDataEdit saved = fEdit;
    fEdit.fVal = static_cast<float>(static_cast<double>(fEdit.fVal) + fEdit.fInc);
    if (!ApplyNumber()) fEdit = saved;
}

void TInPlaceEditor::DecValue() {
    TakeTypedNumber();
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
    fApplied = fEdit.sVal;
    ForgetTyping();
    ++fApplies;
    fApply.DrawEdit();
    return true;
}

} // namespace kvt
