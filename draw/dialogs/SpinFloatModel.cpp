#include "draw/dialogs/SpinFloatModel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kvt {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

TSpinEditState Insert(TSpinEditState s, QChar key) {
    s.Text = s.Text.left(s.SelStart) + key + s.Text.mid(s.SelStart + s.SelLength);
    s.SelStart += 1;
    s.SelLength = 0;
    return s;
}

} // namespace

TSpinFloatModel::TSpinFloatModel() {
    SetLocale(QLocale());
}

void TSpinFloatModel::SetLocale(const QLocale& aLocale) {
    fSettings = TFormatSettings::FromLocale(aLocale);
    fCurrency = aLocale.currencySymbol(QLocale::CurrencySymbol);
}

bool TSpinFloatModel::SetDigits(int32_t aValue) {
    if (aValue == fDigits) return false;
    fDigits = std::clamp(aValue, 0, 12);
    if (fDigits == 0 && Increment < 1.0) Increment = 1.0;
    return true;
}

bool TSpinFloatModel::SetPrecision(int32_t aValue) {
    if (aValue == fPrecision) return false;
    fPrecision = aValue;
    return true;
}

QString TSpinFloatModel::EmptyText() const {
    if (fDigits == 0) return QStringLiteral("0");
    return QStringLiteral("0") + fSettings.DecimalSeparator + QStringLiteral("00");
}

double TSpinFloatModel::GetValue(const QString& aText) const {
    QString t = aText;
    if (!fCurrency.isEmpty()) t.remove(fCurrency);
    t.removeIf(IsBlank);
    t.remove(fSettings.ThousandSeparator);
    double v = 0;
    bool ok = false;
    const qsizetype open = t.indexOf(u'(');
    if (open >= 0) {
        t.remove(open, 1);
        const qsizetype close = t.indexOf(u')');
        if (close >= 0) t.remove(close, 1);
        ok = TryStrToFloat(t, v, fSettings);
        v = -v;
    } else {
        ok = TryStrToFloat(t, v, fSettings);
    }
    if (!ok || !std::isfinite(v)) return MinValue;
    return v;
}

int64_t TSpinFloatModel::GetValInt64(const QString& aText) const {
    if (fDigits > 0) return 0;
    bool ok = false;
    const qlonglong v = aText.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

double TSpinFloatModel::CheckValue(double aValue) const {
    double r = aValue < MinValue ? MinValue : aValue;
    if (MaxValue != MinValue && aValue > MaxValue) r = MaxValue;
    return r;
}

int64_t TSpinFloatModel::CheckValue(int64_t aValue) const {
    const auto trunc64 = [](double v) {
        if (!(v > -9.2e18)) return std::numeric_limits<int64_t>::min();
        if (!(v < 9.2e18)) return std::numeric_limits<int64_t>::max();
        return static_cast<int64_t>(std::trunc(v));
    };
    const int64_t lo = trunc64(MinValue);
    const int64_t hi = trunc64(MaxValue);
    int64_t r = aValue < lo ? lo : aValue;
    if (hi != lo && aValue > hi) r = hi;
    return r;
}

QString TSpinFloatModel::FormatNumber(double aValue) const {
    // Precision counts significant digits; digits beyond it show as zeros, and an integer part
    // longer than it switches to the exponent form.
    const int32_t precision = std::clamp(fPrecision, 1, 18);
    const double magnitude = std::fabs(aValue);
    if (magnitude >= 1 && std::floor(std::log10(magnitude)) + 1 > precision) {
        QString pattern = QStringLiteral("0.");
        pattern += QString(precision - 1, u'#');
        pattern += QStringLiteral("E+00");
        return FormatFloat(pattern, aValue, fSettings);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, aValue);
    const double rounded = std::strtod(buf, nullptr);
    QString pattern = QStringLiteral("#,##0");
    if (fDigits > 0) pattern += u'.' + QString(fDigits, u'0');
    return FormatFloat(pattern, rounded, fSettings);
}

QString TSpinFloatModel::ValueText(double aValue) const {
    if (fDigits == 0) return FormatFloat(u"0", aValue, fSettings);
    return FormatNumber(CheckValue(aValue));
}

QString TSpinFloatModel::IntText(int64_t aValue) const {
    if (fDigits > 0) return QStringLiteral("0");
    return QString::number(CheckValue(aValue));
}

QString TSpinFloatModel::ShowValue(const QString& aText) const {
    if (fDigits == 0) return IntText(GetValInt64(aText));
    return ValueText(GetValue(aText));
}

QString TSpinFloatModel::Step(const QString& aText, bool aUp) const {
    if (fDigits > 0) return ValueText(GetValue(aText) + (aUp ? Increment : -Increment));
    const auto inc = static_cast<int64_t>(std::trunc(Increment));
    return IntText(GetValInt64(aText) + (aUp ? inc : -inc));
}

bool TSpinFloatModel::IsValidChar(QChar aKey) const {
    const char16_t c = aKey.unicode();
    bool valid = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
                 aKey == fSettings.DecimalSeparator || (c < 32 && c != 13);
    if (valid && !EditorEnabled && (c >= 32 || c == 8 || c == 46)) valid = false;
    return valid;
}

bool TSpinFloatModel::DeleteSelection(TSpinEditState& aState) const {
    if (aState.SelLength == 0) return false;
    const QString selected = aState.Text.mid(aState.SelStart, aState.SelLength);
    if (selected.compare(aState.Text, Qt::CaseInsensitive) == 0) {
        aState = TSpinEditState{EmptyText(), 0, 0};
        return true;
    }
    aState.SelStart += aState.SelLength;
    aState.SelLength = 0;
    return false;
}

TSpinKeyResult TSpinFloatModel::KeyPress(const TSpinEditState& aState, QChar aKey) const {
    TSpinKeyResult r;
    r.State = aState;
    r.Key = aKey;
    if (aKey == u'.') r.Key = fSettings.DecimalSeparator;
    const char16_t c = r.Key.unicode();
    if (c == 3 || c == 22 || c == 24) {
        r.Action = skPass;
        return r;
    }
    if (c == u'-') {
        r.State = Insert(r.State, r.Key);
        return r;
    }
    if (!IsValidChar(r.Key)) {
        r.Beep = true;
        return r;
    }
    // Control characters (Backspace, Tab, ...) keep the edit box's own meaning.
    if (c < 32) {
        r.Action = skPass;
        return r;
    }
    TSpinEditState& s = r.State;
    if (r.Key == fSettings.DecimalSeparator)
        s.SelLength = 0;
    else
        r.Reset = DeleteSelection(s);
    const int32_t p = static_cast<int32_t>(s.Text.indexOf(fSettings.DecimalSeparator)) + 1;
    if (r.Key == fSettings.DecimalSeparator) {
        if (p > 0)
            s.SelStart = p;
        else
            s = Insert(s, r.Key);
        return r;
    }
    if (s.SelStart <= 1 && s.Text.startsWith(u'0')) {
        s.SelStart = 0;
        s.SelLength = 1;
        s = Insert(s, r.Key);
        return r;
    }
    // Without a separator there is no decimal part to guard.
    if (fDigits > 0 && p > 0) {
        const int32_t caret = s.SelStart;
        if (caret == p + fDigits) {
            r.Beep = true;
            return r;
        }
        if (caret >= p)
            s.SelLength = std::min<int32_t>(1, static_cast<int32_t>(s.Text.size()) - caret);
        else if (caret < p - 1)
            s.SelLength = 0;
    }
    s = Insert(s, r.Key);
    return r;
}

TSpinKeyResult TSpinFloatModel::KeyDown(const TSpinEditState& aState, int32_t aVirtualKey) const {
    TSpinKeyResult r;
    r.State = aState;
    r.VirtualKey = aVirtualKey;
    r.Action = skPass;
    const QString& t = aState.Text;
    const int32_t caret = aState.SelStart;
    const QChar sep = fSettings.DecimalSeparator;
    switch (aVirtualKey) {
    case VK_UP: r.Action = skUp; break;
    case VK_DOWN: r.Action = skDown; break;
    case VK_DELETE:
        if (caret < t.size() && t.at(caret) == sep) r.VirtualKey = VK_RIGHT;
        break;
    case VK_BACK: {
        if (caret <= 0) break;
        const int32_t p = static_cast<int32_t>(t.indexOf(sep)) + 1;
        if (p > 0 && caret == p - 1) {
            if (p == 2 || (p == 3 && t.startsWith(u'-'))) {
                const int32_t at = p - 2;
                r.State.Text = t.left(at) + u'0' + t.mid(at + 1);
                r.State.SelStart = caret;
                r.State.SelLength = 0;
                r.Action = skNone;
            } else {
                r.VirtualKey = VK_LEFT;
            }
        } else if (t.at(caret - 1) == sep) {
            r.VirtualKey = VK_LEFT;
        }
        break;
    }
    default: break;
    }
    return r;
}

} // namespace kvt
