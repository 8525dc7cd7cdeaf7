#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/Barcode1DTables.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kvt {

using namespace barcode1d;

namespace {

// ---------------------------------------------------------------------------------------------
// Bar patterns.

void AppendBits(QByteArray& out, const char* bits, char narrowBar, char wideBar, char narrowSpace,
                char wideSpace) {
    for (int k = 0; bits[k]; ++k) {
        const bool wide = bits[k] == '1';
        if (k % 2 == 0)
            out += wide ? wideBar : narrowBar;
        else
            out += wide ? wideSpace : narrowSpace;
    }
}

inline int DigitAt(const QByteArray& s, qsizetype i) {
    if (i >= s.size()) return -1;
    const int c = Byte(s[i]);
    return IsDigit(c) ? c - '0' : -1;
}

// EAN and UPC patterns are short: they are composed in a fixed buffer and copied out once
// rather than grown by appends.
class TShortPattern {
public:
    void Add(std::string_view part) {
        const size_t n = std::min(part.size(), sizeof(fBuf) - fSize);
        std::memcpy(fBuf + fSize, part.data(), n);
        fSize += n;
    }
    // A digit's pattern: four characters in every EAN and UPC set.
    void AddDigit(const char* pattern) { Add(std::string_view(pattern, kEanDigit)); }
    QByteArray Take() const { return QByteArray(fBuf, static_cast<qsizetype>(fSize)); }

private:
    char fBuf[96];
    size_t fSize = 0;
};

// Digits [from, to) of s from the given set; characters that are no digits add nothing.
void AppendDigits(TShortPattern& out, const QByteArray& s, qsizetype from, qsizetype to,
                  const char* const set[10]) {
    for (qsizetype i = from; i < to; ++i) {
        const int d = DigitAt(s, i);
        if (d >= 0) out.AddDigit(set[d]);
    }
}

struct TGuards {
    std::string_view G; // side guard
    std::string_view C; // centre guard
    std::string_view E; // UPC-E end guard
};

QByteArray PatternEan13(const QByteArray& s, const TGuards& g) {
    TShortPattern out;
    out.Add(g.G);
    const int lead = DigitAt(s, 0);
    const char* parity = kEan13Parity[lead < 0 ? 0 : lead];
    for (qsizetype i = 1; i <= 6; ++i) {
        const int d = DigitAt(s, i);
        if (d >= 0) out.AddDigit(parity[i - 1] == 'A' ? kEanA[d] : kEanB[d]);
    }
    out.Add(g.C);
    AppendDigits(out, s, 7, 13, kEanC);
    out.Add(g.G);
    return out.Take();
}

QByteArray PatternEanUpc(const QByteArray& s, qsizetype half, const TGuards& g) {
    TShortPattern out;
    out.Add(g.G);
    AppendDigits(out, s, 0, half, kEanA);
    out.Add(g.C);
    AppendDigits(out, s, half, 2 * half, kEanC);
    out.Add(g.G);
    return out.Take();
}

QByteArray PatternUpcE(const QByteArray& s, const TGuards& g) {
    TShortPattern out;
    out.Add(g.G);
    const int check = DigitAt(s, 7);
    const char* parity = kUpcEParity[check < 0 ? 0 : check];
    for (qsizetype i = 1; i <= 6; ++i) {
        const int d = DigitAt(s, i);
        if (d >= 0) out.AddDigit(parity[i - 1] == 'O' ? kEanA[d] : kEanB[d]);
    }
    out.Add(g.E);
    return out.Take();
}

QByteArray PatternCode39(const QByteArray& s, bool fullAscii) {
    QByteArray out;
    out.reserve((s.size() * 2 + 2) * 10);
    auto symbol = [&](int row) {
        out += kCode39[row].pattern;
        out += '1';
    };
    auto dataChar = [&](int c) {
        const int row = kCode39Index[c];
        if (row >= 0 && row < kCode39Data) symbol(row); // "*" is no data character
    };
    symbol(kCode39Star);
    const qsizetype last = s.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        const int c = Byte(s[i]);
        if (!fullAscii) {
            dataChar(c);
        } else if (c < 0x80) {
            char chars[2];
            const int n = FullAscii(c, kCode39Shifts, chars);
            for (int k = 0; k < n; ++k)
                dataChar(Byte(chars[k]));
        } else if (i == last) {
            // The check character, marked with the high bit by PrepareBarcode: one symbol
            // character, not a full-ASCII entry. Other high bytes are not encodable.
            dataChar(c & 0x7F);
        }
    }
    out += kCode39[kCode39Star].pattern;
    return out;
}

QByteArray PatternCode93(const QByteArray& s, bool fullAscii) {
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(s.size()) * 2 + 2);
    for (char ch : s) {
        const int c = Byte(ch);
        if (!fullAscii) {
            const int row = kCode93Index[c];
            if (row >= 0 && row < kCode93Data) values.push_back(row);
        } else if (c < 0x80) {
            char chars[2];
            const int n = FullAscii(c, kCode93Shifts, chars);
            for (int k = 0; k < n; ++k)
                values.push_back(kCode93Index[Byte(chars[k])]);
        }
    }
    // C: weights 1..20 from the right; K: weights 1..15 from the right over the data and C.
    int sumC = 0;
    int sumK = 0;
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int v = values[n - 1 - i];
        sumC = (sumC + v * static_cast<int>(i % 20 + 1)) % 47;
        sumK = (sumK + v * static_cast<int>((i + 1) % 15 + 1)) % 47;
    }
    const int checkC = sumC;
    const int checkK = (sumK + checkC) % 47;
    values.push_back(checkC);
    values.push_back(checkK);

    QByteArray out = "N1N1W1";
    out.reserve(static_cast<qsizetype>(values.size()) * 6 + 13);
    for (int v : values)
        out += kCode93[v].pattern;
    out += "N1N1W1N";
    return out;
}

QByteArray PatternCodabar(const QByteArray& s) {
    QByteArray out = kCodabar[kCodabarIndex['A']].pattern;
    out.reserve((s.size() + 2) * 8);
    out += '1';
    for (char ch : s) {
        const int row = kCodabarIndex[Byte(ch)];
        if (row >= 0 && row < kCodabarData) {
            out += kCodabar[row].pattern;
            out += '1';
        }
    }
    out += kCodabar[kCodabarIndex['B']].pattern;
    return out;
}

// Code 128 symbol values, from the start character to the last data character.
class TCode128Values {
public:
    TCode128Values(int start, bool gs1, qsizetype reserve) : fGs1(gs1) {
        fValues.reserve(static_cast<std::size_t>(reserve) + 4);
        fValues.push_back(start);
        if (gs1) fValues.push_back(c128FNC1);
    }
    void Add(int v) { fValues.push_back(v); }
    // A GS1 separator is FNC1 in every code set; true when c was one.
    bool AddSeparator(char c) {
        if (!fGs1 || c != kGs1Separator) return false;
        fValues.push_back(c128FNC1);
        return true;
    }

    QByteArray Pattern() const {
        // Check: start value plus value x position (from 1 after the start), modulo 103.
        // Each term is below 103 x 106, so the sum is reduced once at the end.
        uint64_t sum = static_cast<uint64_t>(fValues[0]);
        uint64_t weight = 0;
        for (std::size_t i = 1; i < fValues.size(); ++i) {
            if (++weight == 103) weight = 0;
            sum += static_cast<uint64_t>(fValues[i]) * weight;
        }
        sum %= 103;
        // Every value's pattern has six characters and the stop seven: the pattern is written
        // into its final size at once.
        constexpr qsizetype kValue = 6, kStop = 7;
        QByteArray out(static_cast<qsizetype>(fValues.size() + 1) * kValue + kStop,
                       Qt::Uninitialized);
        char* at = out.data();
        for (int v : fValues) {
            std::memcpy(at, kCode128[v], kValue);
            at += kValue;
        }
        std::memcpy(at, kCode128[sum], kValue);
        std::memcpy(at + kValue, kCode128Stop, kStop);
        return out;
    }

private:
    bool fGs1;
    std::vector<int> fValues;
};

void AddSetA(TCode128Values& v, const QByteArray& s) {
    for (char c : s)
        if (!v.AddSeparator(c)) v.Add(Value128A(Byte(c)));
}

void AddSetB(TCode128Values& v, const QByteArray& s) {
    for (char c : s)
        if (!v.AddSeparator(c)) v.Add(Value128B(Byte(c)));
}

// Digit pairs in set C; an odd last character is dropped, or written in set A after CODE A.
// A digit left alone before a GS1 separator is written in set A as well, and the next pair
// returns to set C.
void AddSetC(TCode128Values& v, const QByteArray& s, bool lastInSetA) {
    const qsizetype n = s.size();
    bool inA = false;
    qsizetype i = 0;
    while (i < n) {
        if (v.AddSeparator(s[i])) {
            ++i;
        } else if (i + 1 < n && IsDigit(Byte(s[i + 1]))) {
            if (inA) v.Add(c128CodeC);
            inA = false;
            v.Add(Value128C(Byte(s[i]), Byte(s[i + 1])));
            i += 2;
        } else {
            if (i + 1 == n && !lastInSetA) break;
            if (!inA) v.Add(c128CodeA);
            inA = true;
            v.Add(Value128A(Byte(s[i])));
            ++i;
        }
    }
}

// Length of the digit run that starts at i.
qsizetype DigitRun(const QByteArray& s, qsizetype i) {
    qsizetype j = i;
    while (j < s.size() && IsDigit(Byte(s[j])))
        ++j;
    return j - i;
}

// Sets B and C mixed: digit runs worth it go to set C, everything else to set B.
void AddMixedBC(TCode128Values& v, const QByteArray& s, bool startInC) {
    bool modeC = startInC;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        if (v.AddSeparator(s[i])) {
            ++i;
        } else if (modeC) {
            if (n - i == 1) {
                v.Add(c128CodeB);
                v.Add(Value128B(Byte(s[i])));
                ++i;
            } else if (IsDigit(Byte(s[i])) && IsDigit(Byte(s[i + 1]))) {
                v.Add(Value128C(Byte(s[i]), Byte(s[i + 1])));
                i += 2;
            } else {
                v.Add(c128CodeB);
                v.Add(Value128B(Byte(s[i])));
                ++i;
                modeC = false;
            }
        } else {
            // Only the first digit of a run decides; the rest of a run kept in set B stays there.
            const bool runStart = i == 0 || !IsDigit(Byte(s[i - 1]));
            const qsizetype run = runStart ? DigitRun(s, i) : 0;
            const bool atEnd = n - (i + run) <= 1;
            if (run >= 6 || ((run == 2 || run >= 4) && atEnd)) {
                v.Add(c128CodeC);
                modeC = true;
            } else {
                v.Add(Value128B(Byte(s[i])));
                ++i;
            }
        }
    }
}

// Extended characters only: one FNC4 for a single character, else the double-FNC4 latch.
void AddExtended(TCode128Values& v, const QByteArray& s) {
    v.Add(c128FNC4);
    if (s.size() != 1) v.Add(c128FNC4);
    for (char c : s)
        v.Add(Value128Ext(Byte(c)));
}

// Set B mixed with extended characters, run by run. Short extended runs shift each character
// with one FNC4; runs of four or more latch with a double FNC4, undone before the next set B
// run.
void AddMixedBE(TCode128Values& v, const QByteArray& s) {
    bool latched = false;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const bool extended = !IsSetB(Byte(s[i]));
        qsizetype j = i;
        while (j < n && !IsSetB(Byte(s[j])) == extended)
            ++j;
        if (extended) {
            if (j - i >= 4) {
                v.Add(c128FNC4);
                v.Add(c128FNC4);
                latched = true;
            }
            for (qsizetype k = i; k < j; ++k) {
                if (!latched) v.Add(c128FNC4);
                v.Add(Value128Ext(Byte(s[k])));
            }
        } else {
            if (latched) {
                v.Add(c128FNC4);
                v.Add(c128FNC4);
                latched = false;
            }
            for (qsizetype k = i; k < j; ++k)
                v.Add(Value128B(Byte(s[k])));
        }
        i = j;
    }
}

QByteArray PatternCode128(const QByteArray& s, TKVTBarType type, TKVT128AutoType plan) {
    const bool gs1 = IsGs1Type(type);
    const qsizetype reserve = s.size() * 2;
    switch (type) {
    case btEAN128A:
    case btCODE128A: {
        TCode128Values v(c128StartA, gs1, reserve);
        AddSetA(v, s);
        return v.Pattern();
    }
    case btEAN128B:
    case btCODE128B: {
        TCode128Values v(c128StartB, gs1, reserve);
        AddSetB(v, s);
        return v.Pattern();
    }
    case btEAN128C:
    case btCODE128C: {
        TCode128Values v(c128StartC, gs1, reserve);
        // Separated element strings may end in an odd digit; the whole text never does.
        AddSetC(v, s, s.contains(kGs1Separator));
        return v.Pattern();
    }
    default: break;
    }
    // Automatic. Extended plans belong to Code 128 only: GS1-128 never carries FNC4 data.
    if (gs1 && (plan == at128e || plan == at128be)) plan = at128b;
    switch (plan) {
    case at128a: {
        TCode128Values v(c128StartA, gs1, reserve);
        AddSetA(v, s);
        return v.Pattern();
    }
    case at128c:
    case at128nac:
    case at128ac: {
        TCode128Values v(c128StartC, gs1, reserve);
        AddSetC(v, s, true);
        return v.Pattern();
    }
    case at128bc:
    case at128cb: {
        TCode128Values v(plan == at128cb ? c128StartC : c128StartB, gs1, reserve);
        AddMixedBC(v, s, plan == at128cb);
        return v.Pattern();
    }
    case at128e: {
        TCode128Values v(c128StartB, gs1, reserve);
        AddExtended(v, s);
        return v.Pattern();
    }
    case at128be: {
        TCode128Values v(c128StartB, gs1, reserve);
        AddMixedBE(v, s);
        return v.Pattern();
    }
    default: { // at128b, and a missing plan: set B
        TCode128Values v(c128StartB, gs1, reserve);
        AddSetB(v, s);
        return v.Pattern();
    }
    }
}

QByteArray PatternInterleaved25(const QByteArray& s) {
    QByteArray digits;
    for (char c : s)
        if (IsDigit(Byte(c))) digits += c;
    QByteArray out = "N1N1";
    out.reserve(digits.size() * 5 + 7);
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const char* bars = k2of5[digits[i] - '0'];
        const char* spaces = k2of5[digits[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            out += bars[k] == '1' ? 'M' : 'N';
            out += spaces[k] == '1' ? '6' : '1';
        }
    }
    out += "M1N";
    return out;
}

QByteArray PatternIndustrial25(const QByteArray& s) {
    QByteArray out = "M1M1N1";
    out.reserve(s.size() * 10 + 12);
    for (char c : s) {
        if (!IsDigit(Byte(c))) continue;
        for (const char* bit = k2of5[c - '0']; *bit; ++bit)
            out += *bit == '1' ? "M1" : "N1";
    }
    out += "M1N1M1";
    return out;
}

// Start and stop begin with a bar of four modules, as the symbology is published and other
// encoders draw it; readers look for that bar.
QByteArray PatternMatrix25(const QByteArray& s) {
    QByteArray out = "W1N1N1";
    out.reserve(s.size() * 6 + 11);
    for (char c : s) {
        if (!IsDigit(Byte(c))) continue;
        AppendBits(out, k2of5[c - '0'], 'N', 'M', '1', '6');
        out += '1';
    }
    out += "W1N1N";
    return out;
}

// Code 11: narrow elements are one module, wide ones the factor (the item's wide-to-narrow
// ratio), so the ratio is what the user sets.
QByteArray PatternCode11(const QByteArray& s) {
    QByteArray out;
    out.reserve((s.size() + 2) * 6);
    AppendBits(out, kCode11[kCode11StartStop], 'N', 'M', '1', '6');
    out += '1';
    for (char c : s) {
        const int v = Code11Value(Byte(c));
        if (v < 0) continue;
        AppendBits(out, kCode11[v], 'N', 'M', '1', '6');
        out += '1';
    }
    AppendBits(out, kCode11[kCode11StartStop], 'N', 'M', '1', '6');
    return out;
}

// MSI: each bit a bar and a space of three modules together, "1" a two-module bar and a
// one-module space, "0" the reverse (the standard's fixed 2:1 ratio).
QByteArray PatternMSI(const QByteArray& s) {
    QByteArray out = "D1";
    out.reserve(s.size() * 8 + 5);
    for (char c : s) {
        if (!IsDigit(Byte(c))) continue;
        const int d = c - '0';
        for (int bit = 3; bit >= 0; --bit)
            out += (d >> bit) & 1 ? "D1" : "N2";
    }
    out += "N2N";
    return out;
}

QByteArray PatternPostnet(const QByteArray& s) {
    QByteArray out = "N6";
    out.reserve(s.size() * 10 + 3);
    for (char c : s) {
        if (!IsDigit(Byte(c))) continue;
        for (const char* bit = kPostnet[c - '0']; *bit; ++bit)
            out += *bit == '1' ? "N6" : "A6";
    }
    out += 'N';
    return out;
}

} // namespace

QByteArray TBarcode::FillBarPattern(const QByteArray& fCalCode, TKVTBarType CodeType,
                                    TKVT128AutoType auto128, bool fShowN) {
    const TGuards guards =
        fShowN ? TGuards{"919", "19191", "191919"} : TGuards{"N1N", "1N1N1", "1N1N1N"};
    switch (CodeType) {
    case btEAN13: return PatternEan13(fCalCode, guards);
    case btEAN8: return PatternEanUpc(fCalCode, 4, guards);
    case btUPCA: return PatternEanUpc(fCalCode, 6, guards);
    case btUPCE0: return PatternUpcE(fCalCode, guards);
    case btCODE39: return PatternCode39(fCalCode, false);
    case btCODE39EX: return PatternCode39(fCalCode, true);
    case btCODE93: return PatternCode93(fCalCode, false);
    case btCODE93EX: return PatternCode93(fCalCode, true);
    case btCODABAR: return PatternCodabar(fCalCode);
    case btEAN128A:
    case btEAN128B:
    case btEAN128C:
    case btEAN128AUTO:
    case btCODE128A:
    case btCODE128B:
    case btCODE128C:
    case btCODE128AUTO: return PatternCode128(fCalCode, CodeType, auto128);
    case btINTER_25: return PatternInterleaved25(fCalCode);
    case btINDUS_25: return PatternIndustrial25(fCalCode);
    case btMATRIX_25: return PatternMatrix25(fCalCode);
    case btCODE11: return PatternCode11(fCalCode);
    case btMSI: return PatternMSI(fCalCode);
    case btPOSTNET: return PatternPostnet(fCalCode);
    }
    return {};
}

TBarSymbol TBarcode::Encode(const QByteArray& aCode, TKVTBarType aType, bool aCheckSum,
                            bool aIgnoreParentheses, bool aShowNumber) {
    TBarSymbol s;
    QByteArray check; // the check characters are part of the text already
    s.Text = PrepareBarcode(aCode, aType, aCheckSum, aIgnoreParentheses, false, check, s.Plan);
    s.Pattern = FillBarPattern(s.Text, aType, s.Plan, aShowNumber);
    return s;
}

} // namespace kvt
