#include "draw/editing/InPlaceEditor.h"

#include "core/foundation/RichText.h"
#include "core/rtl/Rounding.h"
#include "draw/editing/InspectorRows.h"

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
    fEdit.fSel = false;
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
    fEdit.fPos = static_cast<int32_t>(fEdit.sVal.size());
    fEdit.fEditing = true;
}

QString TInPlaceEditor::FormatValue(double aValue) const {
    return FormatFloat(fFormatE, aValue, fFormat);
}

bool TInPlaceEditor::ToNumber(const QString& aText, double& aValue) const {
    return TryStrToFloat(aText, aValue, fFormat) && std::isfinite(aValue);
}

void TInPlaceEditor::InsertAtCaret(const QString& aText) {
    if (fEdit.fSel) {
        fEdit.sVal = aText;
        fEdit.fPos = static_cast<int32_t>(aText.size());
    } else {
        const int32_t pos = std::clamp(fEdit.fPos, 0, static_cast<int32_t>(fEdit.sVal.size()));
        fEdit.sVal.insert(pos, aText);
        fEdit.fPos = pos + static_cast<int32_t>(aText.size());
    }
    fEdit.fSel = false;
}

bool TInPlaceEditor::ApplyText() {
    return !fApply.ApplyEdit("txt", JsonFromQString(fEdit.sVal)).is_null();
}

void TInPlaceEditor::SelectAll() {
    if (!Editing()) return;
    fEdit.fSel = true;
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
    switch (aKey) {
    case Qt::Key_Up:
        if (IsNumber()) IncValue();
        return true;
    case Qt::Key_Down:
        if (IsNumber()) DecValue();
        return true;
    case Qt::Key_Left:
        if (fEdit.fPos > 0) {
            --fEdit.fPos;
            fEdit.fSel = false;
            fApply.DrawEdit();
        }
        return true;
    case Qt::Key_Right:
        if (fEdit.fPos < fEdit.sVal.size()) {
            ++fEdit.fPos;
            fEdit.fSel = false;
            fApply.DrawEdit();
        } else if (fEdit.fType == intText) {
            fEdit.fSel = false;
            fApply.DrawEdit();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        fEdit.Reset();
        fApply.Draw(fEdit.fApos, fEdit.fAnum);
        return true;
    }
    case Qt::Key_Backspace: Backspace(); return true;
    case Qt::Key_V:
        if (mods == Qt::ControlModifier) {
            if (fEdit.fType == intText) PasteFromClipBoard(aClipboard);
            return true;
        }
        return false;
    default: break;
    }
    return false;
}

void TInPlaceEditor::Backspace() {
    if (fEdit.sVal.isEmpty()) return;
    const TDataEdit saved = fEdit;
    const auto refuse = [&] { fEdit = saved; };
    if (fEdit.fSel) {
        fEdit.fSel = false;
        if (IsNumber()) {
            fEdit.sVal = QStringLiteral("0");
            fEdit.fPos = 0;
            fEdit.fVal = 0;
            fApply.DrawEdit();
            if (!ApplyNumber()) return refuse();
        } else {
            fEdit.sVal.clear();
            fEdit.fPos = 0;
            if (!ApplyText()) return refuse();
            fApply.DrawEdit();
        }
        return;
    }
    if (!TXTUtils::DeleteCharPos(fEdit.sVal, fEdit.fPos, fEdit.fType, fFormat)) return;
    if (!IsNumber()) {
        fEdit.fPos = std::max(0, fEdit.fPos - 1);
        fEdit.fPos = std::min(fEdit.fPos, static_cast<int32_t>(fEdit.sVal.size()));
        fEdit.fSel = false;
        if (!ApplyText()) return refuse();
        fApply.DrawEdit();
        return;
    }
    if (fEdit.sVal.isEmpty()) {
        fEdit.sVal = QStringLiteral("0");
        fEdit.fPos = 1;
        fEdit.fVal = 0;
        fEdit.fSel = false;
        if (!ApplyNumber()) return refuse();
        return;
    }
    double v = 0;
    // A text that is no number any more leaves everything as it was.
    if (!ToNumber(fEdit.sVal, v)) return refuse();
    fEdit.fVal = static_cast<float>(v);
    fEdit.fPos = std::max(0, fEdit.fPos - 1);
    fEdit.fSel = false;
    if (!ApplyNumber()) refuse();
}

void TInPlaceEditor::KeyPress(QChar aKey) {
    if (!Editing()) return;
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
        const TDataEdit saved = fEdit;
        InsertAtCaret(QString(aKey));
        if (!ApplyText()) {
            fEdit = saved;
            return;
        }
        fApply.DrawEdit();
        break;
    }
    case intFloat: TypeFloat(aKey); break;
    case intInt: TypeInt(aKey); break;
    default: break;
    }
}

void TInPlaceEditor::TypeFloat(QChar aKey) {
    const bool separatorKey = aKey == u',' || aKey == fFormat.DecimalSeparator;
    if (!separatorKey && !IsDigit(aKey)) return;
    const TDataEdit saved = fEdit;
    if (fEdit.fSel) {
        fEdit.sVal = QString(aKey);
        fEdit.fPos = 1;
    } else if (aKey == u'0' && fEdit.fPos == 0) {
        if (fEdit.sVal.isEmpty()) fEdit.sVal = QStringLiteral("0");
    } else if (separatorKey) {
        const qsizetype at = fEdit.sVal.indexOf(fFormat.DecimalSeparator);
        fEdit.fPos = at < 0 ? 0 : static_cast<int32_t>(at + 1);
        fEdit.fSel = false;
        fApply.DrawEdit();
        return;
    } else if (fEdit.fPos == 0 && fEdit.fVal < 1 && !fEdit.sVal.isEmpty()) {
        fEdit.sVal[0] = aKey;
        fEdit.fPos = 1;
    } else {
        InsertAtCaret(QString(aKey));
    }
    fEdit.fSel = false;
    double v = 0;
    if (!ToNumber(fEdit.sVal, v)) {
        fEdit = saved;
        return;
    }
    fEdit.fVal = static_cast<float>(RoundTo3(v));
    fEdit.sVal = FormatValue(fEdit.fVal);
    fEdit.fPos = std::min(fEdit.fPos, static_cast<int32_t>(fEdit.sVal.size()));
    if (fApply.ApplyEdit("ext", JsonFromSingle(fEdit.fVal)).is_null()) {
        fEdit = saved;
        return;
    }
    fApply.DrawEdit();
}

void TInPlaceEditor::TypeInt(QChar aKey) {
    if (aKey != u',' && !IsDigit(aKey)) return;
    if (aKey == u'0' && fEdit.fPos == 0) return;
    const TDataEdit saved = fEdit;
    if (!fEdit.fSel && fEdit.fPos == 0 && fEdit.fVal < 1 && !fEdit.sVal.isEmpty()) {
        fEdit.sVal[0] = aKey;
        fEdit.fPos = 1;
    } else {
        InsertAtCaret(QString(aKey));
    }
    fEdit.fSel = false;
    double v = 0;
    if (!ToNumber(fEdit.sVal, v)) {
        fEdit = saved;
        return;
    }
    const double limited =
        std::clamp(static_cast<double>(Round(v)), static_cast<double>(fEdit.fMin),
                   static_cast<double>(fEdit.fMax));
    fEdit.fVal = static_cast<float>(limited);
    const TJson stored = fApply.ApplyEdit("int", TJson(Round(limited)));
    if (stored.is_null()) {
        fEdit = saved;
        return;
    }
    fEdit.sVal = FormatFloat(u"0", static_cast<double>(JsonToInt64(stored)), fFormat);
    fEdit.fPos = std::min(fEdit.fPos, static_cast<int32_t>(fEdit.sVal.size()));
    fApply.DrawEdit();
}

void TInPlaceEditor::KeyUp(int aKey, Qt::KeyboardModifiers aShift) {
    if (!fEdit.fIsAltPress) return;
    if (aKey != Qt::Key_Alt && aShift.testFlag(Qt::AltModifier)) return;
    fEdit.fIsAltPress = false;
    if (!Editing() || fEdit.sCode.isEmpty()) return;
    InsertAltCode();
    fEdit.sCode.clear();
}

void TInPlaceEditor::InsertAltCode() {
    bool ok = false;
    const qulonglong code = fEdit.sCode.toULongLong(&ok);
    // Only code points: no 0, no surrogate halves, nothing above the last plane.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    const char32_t cp = static_cast<char32_t>(code);
    const QString text = QString::fromUcs4(&cp, 1);
    const TDataEdit saved = fEdit;
    InsertAtCaret(text);
    if (!ApplyText()) {
        fEdit = saved;
        return;
    }
    fApply.DrawEdit();
    fEdit.fAddedUnicode = true;
    fAltInserted = text;
}

void TInPlaceEditor::PasteFromClipBoard(const QString& aText) {
    if (!Editing() || fEdit.fType != intText || aText.isEmpty()) return;
    const TDataEdit saved = fEdit;
    InsertAtCaret(aText);
    if (!ApplyText()) {
        fEdit = saved;
        return;
    }
    fApply.DrawEdit();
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
    fApply.DrawEdit();
    return true;
}

} // namespace kvt
