#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/Barcode1DTables.h"

#include <algorithm>
#include <cstdint>

namespace kvt {

using namespace barcode1d;

namespace {

// ---------------------------------------------------------------------------------------------
// Check characters.

// Weighted 3, 1, 3, ... from the rightmost digit.
char Mod10Digit(const QByteArray& s) {
    int64_t sum = 0; // at most 27 per character
    int weight = 3;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const int c = Byte(s[i]);
        if (IsDigit(c)) sum += (c - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The UPC-A number that a UPC-E number (number system and six digits) stands for under the
// zero-suppression rules; empty when the text is not seven digits.
QByteArray ExpandUpcE(const QByteArray& s) {
    if (s.size() != 7 || !Every(s, IsDigit)) return {};
    const char ns = s[0];
    const QByteArray d = s.mid(1, 6);
    QByteArray r(1, ns);
    switch (d[5]) {
    case '0':
    case '1':
    case '2': r += d.left(2) + d[5] + "0000" + d.mid(2, 3); break;
    case '3': r += d.left(3) + "00000" + d.mid(3, 2); break;
    case '4': r += d.left(4) + "00000" + d[4]; break;
    default: r += d.left(5) + "0000" + d[5]; break;
    }
    return r;
}

// Luhn: every second digit from the rightmost one doubled, digits of the products summed.
char MsiDigit(const QByteArray& s) {
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const int c = Byte(s[i]);
        if (IsDigit(c)) {
            int v = c - '0';
            if (doubled) {
                v *= 2;
                v = v / 10 + v % 10;
            }
            sum = (sum + v) % 10;
        }
        doubled = !doubled;
    }
    return static_cast<char>('0' + (10 - sum) % 10);
}

// Code 11 check value of s with weights 1..cycle from the rightmost character.
int Code11Check(const QByteArray& s, int cycle) {
    int sum = 0;
    int weight = 1;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const int v = Code11Value(Byte(s[i]));
        if (v > 0) sum = (sum + v * weight) % 11;
        weight = weight % cycle + 1;
    }
    return sum;
}

char Code11Char(int value) {
    return value == kCode11Dash ? '-' : static_cast<char>('0' + value);
}

// Modulo 43 over Code 39 symbol characters; characters without a value add nothing.
int Code39Sum(const char* chars, qsizetype n, int sum) {
    for (qsizetype i = 0; i < n; ++i) {
        const int row = kCode39Index[Byte(chars[i])];
        if (row >= 0 && row < kCode39Data) sum = (sum + row) % 43;
    }
    return sum;
}

// ---------------------------------------------------------------------------------------------
// GS1 element strings.

// Application identifiers whose element strings have a predefined length, by their first two
// digits (the table of the GS1 General Specifications): a reader knows where they end, so no
// FNC1 has to follow them.
bool PredefinedLength(const QByteArray& ai) {
    static constexpr const char* kPrefixes[] = {"00", "01", "02", "03", "04", "11", "12", "13",
                                                "14", "15", "16", "17", "18", "19", "20", "31",
                                                "32", "33", "34", "35", "36", "41"};
    for (const char* prefix : kPrefixes)
        if (ai.startsWith(prefix)) return true;
    return false;
}

// The end of an application identifier in brackets, "(" and two to four digits and ")", that
// begins at p; 0 when none begins there.
qsizetype BracketedAiEnd(const QByteArray& s, qsizetype p) {
    if (p >= s.size() || s[p] != '(') return 0;
    qsizetype q = p + 1;
    while (q < s.size() && IsDigit(Byte(s[q])))
        ++q;
    const qsizetype digits = q - p - 1;
    if (q >= s.size() || s[q] != ')' || digits < 2 || digits > 4) return 0;
    return q + 1;
}

// "(AI)data(AI)data": the element strings without the brackets, with an FNC1 after every one of
// variable length that another follows; without it a reader takes the next identifier as data.
// A text that is not such a sequence from its first character, or whose data hold a bracket,
// only loses its parentheses.
QByteArray Gs1ElementStrings(const QByteArray& T) {
    qsizetype i = BracketedAiEnd(T, 0);
    if (i == 0) return WithoutParentheses(T);
    QByteArray out;
    out.reserve(T.size());
    QByteArray ai = T.mid(1, i - 2);
    while (true) {
        qsizetype next = i;
        qsizetype end = 0;
        while (next < T.size() && (end = BracketedAiEnd(T, next)) == 0)
            ++next;
        const QByteArray data = T.mid(i, next - i);
        if (data.contains('(') || data.contains(')')) return WithoutParentheses(T);
        out += ai;
        out += data;
        if (next >= T.size()) break;
        if (!PredefinedLength(ai)) out += kGs1Separator;
        ai = T.mid(next + 1, end - next - 2);
        i = end;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Code 128 code-set plan.

TKVT128AutoType Plan128(const QByteArray& s, bool gs1) {
    if (Every(s, IsDigit)) {
        const qsizetype n = s.size();
        if (n == 2 || n >= 4) return n % 2 == 0 ? at128c : at128nac;
        return at128a;
    }
    // GS1 digits between separators stay in set C; a digit left over before a separator is
    // written in set A.
    const auto separator = [gs1](int c) { return gs1 && c == kGs1Separator; };
    if (Every(s, [&](int c) { return IsDigit(c) || separator(c); })) return at128c;
    if (Every(s, IsSetA)) return at128a;
    if (Every(s, [&](int c) { return IsSetB(c) || separator(c); })) {
        qsizetype lead = 0;
        while (lead < s.size() && IsDigit(Byte(s[lead])))
            ++lead;
        return lead >= 4 ? at128cb : at128bc;
    }
    if (gs1) return at128None;
    if (Every(s, IsExtended)) return at128e;
    if (Every(s, [](int c) { return IsSetB(c) || IsExtended(c); })) return at128be;
    return at128None;
}

// EAN and UPC: with the check option the first `body` digits (or the text padded with zeros)
// followed by the computed check digit; without it the text as given.
QByteArray PrepareEanUpc(const QByteArray& T, qsizetype body, bool check, TKVTCheckType method,
                         QByteArray& fDigitCtrl) {
    if (!check) {
        fDigitCtrl.clear();
        return T;
    }
    const QByteArray digits = T.size() == body + 1 ? T.left(body) : AdjustZero(T, int(body));
    const TDigitControl d = TBarcode::CheckSumMod(digits, method);
    fDigitCtrl = d.DC;
    return d.Code;
}

QByteArray PrepareWithDigit(const QByteArray& T, bool check, TKVTCheckType method,
                            QByteArray& fDigitCtrl) {
    if (!check) {
        fDigitCtrl.clear();
        return T;
    }
    const TDigitControl d = TBarcode::CheckSumMod(T, method);
    fDigitCtrl = d.DC;
    return d.Code;
}

} // namespace

TDigitControl TBarcode::CheckSumMod(const QByteArray& s, TKVTCheckType CkT) {
    TDigitControl r;
    switch (CkT) {
    case ctNone: r.Code = s; return r;
    case ctMod10:
    case ctMod10Right: r.DC = QByteArray(1, Mod10Digit(s)); break;
    case ctMod10UPCE: {
        // The check digit of the UPC-A number the UPC-E number stands for.
        const QByteArray upcA = ExpandUpcE(s);
        r.DC = QByteArray(1, Mod10Digit(upcA.isEmpty() ? s : upcA));
        break;
    }
    case ctMSI:
    case ctMSI10: r.DC = QByteArray(1, MsiDigit(s)); break;
    case ctMod11: {
        const char c = Code11Char(Code11Check(s, 10));
        if (s.size() < 10) {
            r.DC = QByteArray(1, c);
            r.Code = s + c;
            return r;
        }
        const QByteArray withC = s + c;
        const char k = Code11Char(Code11Check(withC, 9));
        r.DC = QByteArray(1, k);
        r.Code = withC + k;
        return r;
    }
    }
    r.Code = QByteArray(s.size() + r.DC.size(), Qt::Uninitialized);
    std::copy(s.cbegin(), s.cend(), r.Code.data());
    std::copy(r.DC.cbegin(), r.DC.cend(), r.Code.data() + s.size());
    return r;
}

QByteArray TBarcode::PrepareBarcode(const QByteArray& fOrgCode, TKVTBarType CodeType, bool fChekSum,
                                    bool fIgnoreParentheses, bool IsPolyText,
                                    QByteArray& fDigitCtrl, TKVT128AutoType& auto128) {
    (void)IsPolyText;
    auto128 = at128None;
    const QByteArray& T = fOrgCode;
    switch (CodeType) {
    case btEAN13: return PrepareEanUpc(T, 12, fChekSum, ctMod10, fDigitCtrl);
    case btEAN8: return PrepareEanUpc(T, 7, fChekSum, ctMod10, fDigitCtrl);
    case btUPCA: return PrepareEanUpc(T, 11, fChekSum, ctMod10, fDigitCtrl);
    case btUPCE0: return PrepareEanUpc(T, 7, fChekSum, ctMod10UPCE, fDigitCtrl);
    case btCODE39: {
        QByteArray s = T;
        UpperCase(s);
        if (!fChekSum) {
            fDigitCtrl.clear();
            return s;
        }
        const char check = kCode39[Code39Sum(s.constData(), s.size(), 0)].ch;
        fDigitCtrl = QByteArray(1, check);
        return s + check;
    }
    case btCODE39EX: {
        if (!fChekSum) {
            fDigitCtrl.clear();
            return T;
        }
        int sum = 0;
        for (char ch : T) {
            const int c = Byte(ch);
            if (c >= 0x80) continue;
            char chars[2];
            sum = Code39Sum(chars, FullAscii(c, kCode39Shifts, chars), sum);
        }
        const char check = kCode39[sum].ch;
        fDigitCtrl = QByteArray(1, check);
        // The high bit tells FillBarPattern to write the check as one symbol character rather
        // than through the full-ASCII table; valid data never has it (check & 0x7F restores it).
        return T + static_cast<char>(Byte(check) | 0x80);
    }
    case btCODE93:
    case btCODE93EX:
    case btCODABAR:
    case btPOSTNET: fDigitCtrl.clear(); return T;
    case btEAN128A:
    case btEAN128B:
    case btEAN128C:
    case btCODE128A:
    case btCODE128B:
    case btCODE128C: {
        QByteArray s = !fIgnoreParentheses   ? T
                       : IsGs1Type(CodeType) ? Gs1ElementStrings(T)
                                             : WithoutParentheses(T);
        if (fChekSum && OnlyNumber(s)) {
            if (s.size() % 2 == 0) s.prepend('0');
            const TDigitControl d = CheckSumMod(s, ctMod10);
            fDigitCtrl = d.DC;
            return d.Code;
        }
        if (CodeType == btEAN128C || CodeType == btCODE128C) {
            // Element strings parted by separators keep their digits: an odd one ends in set A.
            if (s.size() % 2 == 1 && !s.contains(kGs1Separator)) s.prepend('0');
            fDigitCtrl.clear();
        }
        return s;
    }
    case btEAN128AUTO:
    case btCODE128AUTO: {
        QByteArray s = !fIgnoreParentheses        ? T
                       : CodeType == btEAN128AUTO ? Gs1ElementStrings(T)
                                                  : WithoutParentheses(T);
        auto128 = Plan128(s, CodeType == btEAN128AUTO);
        return s;
    }
    case btINTER_25: {
        QByteArray s = PrepareWithDigit(T, fChekSum, ctMod10Right, fDigitCtrl);
        if (s.size() % 2 == 1) s.prepend('0');
        return s;
    }
    case btINDUS_25:
    case btMATRIX_25: return PrepareWithDigit(T, fChekSum, ctMod10Right, fDigitCtrl);
    case btCODE11: return PrepareWithDigit(T, fChekSum, ctMod11, fDigitCtrl);
    case btMSI: return PrepareWithDigit(T, fChekSum, ctMSI10, fDigitCtrl);
    }
    fDigitCtrl.clear();
    return T;
}

} // namespace kvt
