#include "core/barcodes/Barcode1D.h"

#include "core/rtl/Rounding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <cstddef>
#include <limits>
#include <vector>

namespace kvt {

namespace {

// ---------------------------------------------------------------------------------------------
// Character classes (byte values).

inline int Byte(char c) {
    return static_cast<unsigned char>(c);
}
inline bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
inline bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
inline bool IsSetA(int c) {
    return c <= 0x5F;
}
inline bool IsSetB(int c) {
    return c >= 0x20 && c <= 0x7F;
}
// Characters that Code 128 writes through FNC4. The space is a set B character and stays out of
// this class: counted here it would be encoded as 0xA0 inside an FNC4 run.
inline bool IsExtended(int c) {
    return (c >= 0xA1 && c <= 0xAC) || c >= 0xAE;
}

template <typename Pred> bool Every(const QByteArray& s, Pred pred) {
    for (char c : s)
        if (!pred(Byte(c))) return false;
    return true;
}

QByteArray WithoutParentheses(const QByteArray& s) {
    QByteArray r;
    r.reserve(s.size());
    for (char c : s)
        if (c != '(' && c != ')') r.append(c);
    return r;
}

// Character tables: each lookup array maps a byte to its table row, -1 when absent.
struct TCharPattern {
    char ch;
    const char* pattern;
};

template <std::size_t N> constexpr std::array<int8_t, 256> IndexOf(const TCharPattern (&table)[N]) {
    std::array<int8_t, 256> index{};
    for (auto& i : index)
        i = -1;
    for (std::size_t i = 0; i < N; ++i)
        index[static_cast<unsigned char>(table[i].ch)] = int8_t(i);
    return index;
}

// ---------------------------------------------------------------------------------------------
// Code 39 (ISO/IEC 16388). Row = character value; the last row is the start/stop character.

constexpr TCharPattern kCode39[] = {
    {'0', "N1N6M1M1N"}, {'1', "M1N6N1N1M"}, {'2', "N1M6N1N1M"}, {'3', "M1M6N1N1N"},
    {'4', "N1N6M1N1M"}, {'5', "M1N6M1N1N"}, {'6', "N1M6M1N1N"}, {'7', "N1N6N1M1M"},
    {'8', "M1N6N1M1N"}, {'9', "N1M6N1M1N"}, {'A', "M1N1N6N1M"}, {'B', "N1M1N6N1M"},
    {'C', "M1M1N6N1N"}, {'D', "N1N1M6N1M"}, {'E', "M1N1M6N1N"}, {'F', "N1M1M6N1N"},
    {'G', "N1N1N6M1M"}, {'H', "M1N1N6M1N"}, {'I', "N1M1N6M1N"}, {'J', "N1N1M6M1N"},
    {'K', "M1N1N1N6M"}, {'L', "N1M1N1N6M"}, {'M', "M1M1N1N6N"}, {'N', "N1N1M1N6M"},
    {'O', "M1N1M1N6N"}, {'P', "N1M1M1N6N"}, {'Q', "N1N1N1M6M"}, {'R', "M1N1N1M6N"},
    {'S', "N1M1N1M6N"}, {'T', "N1N1M1M6N"}, {'U', "M6N1N1N1M"}, {'V', "N6M1N1N1M"},
    {'W', "M6M1N1N1N"}, {'X', "N6N1M1N1M"}, {'Y', "M6N1M1N1N"}, {'Z', "N6M1M1N1N"},
    {'-', "N6N1N1M1M"}, {'.', "M6N1N1M1N"}, {' ', "N6M1N1M1N"}, {'$', "N6N6N6N1N"},
    {'/', "N6N6N1N6N"}, {'+', "N6N1N6N6N"}, {'%', "N1N6N6N6N"}, {'*', "N6N1M1M1N"},
};
constexpr int kCode39Data = 43; // rows 0..42 are data characters
constexpr int kCode39Star = 43;
constexpr auto kCode39Index = IndexOf(kCode39);

// Code 93. Rows 43..46 are the shift characters ($) (%) (/) (+), written "[", "]", "{", "}".
constexpr TCharPattern kCode93[] = {
    {'0', "N3N1N2"}, {'1', "N1N2N3"}, {'2', "N1N3N2"}, {'3', "N1N4N1"}, {'4', "N2N1N3"},
    {'5', "N2N2N2"}, {'6', "N2N3N1"}, {'7', "N1N1N4"}, {'8', "N3N2N1"}, {'9', "N4N1N1"},
    {'A', "D1N1N3"}, {'B', "D1N2N2"}, {'C', "D1N3N1"}, {'D', "D2N1N2"}, {'E', "D2N2N1"},
    {'F', "D3N1N1"}, {'G', "N1D1N3"}, {'H', "N1D2N2"}, {'I', "N1D3N1"}, {'J', "N2D1N2"},
    {'K', "N3D1N1"}, {'L', "N1N1D3"}, {'M', "N1N2D2"}, {'N', "N1N3D1"}, {'O', "N2N1D2"},
    {'P', "N3N1D1"}, {'Q', "D1D1N2"}, {'R', "D1D2N1"}, {'S', "D1N1D2"}, {'T', "D1N2D1"},
    {'U', "D2N1D1"}, {'V', "D2D1N1"}, {'W', "N1D1D2"}, {'X', "N1D2D1"}, {'Y', "N2D1D1"},
    {'Z', "N2T1N1"}, {'-', "N2N1T1"}, {'.', "T1N1N2"}, {' ', "T1N2N1"}, {'$', "T2N1N1"},
    {'/', "N1D1T1"}, {'+', "N1T1D1"}, {'%', "D1N1T1"}, {'[', "N2N2D1"}, {']', "T1D1N1"},
    {'{', "T1N1D1"}, {'}', "N2D2N1"},
};
constexpr int kCode93Data = 43;
constexpr auto kCode93Index = IndexOf(kCode93);

// Full-ASCII expansion shared by Code 39 and Code 93; they differ only in their four shift
// characters.
struct TShifts {
    char dollar, percent, slash, plus;
};
constexpr TShifts kCode39Shifts{'$', '%', '/', '+'};
constexpr TShifts kCode93Shifts{'[', ']', '{', '}'};

// Writes the one or two characters that stand for c (below 0x80); returns how many.
int FullAscii(int c, const TShifts& s, char out[2]) {
    auto pair = [&](char shift, int letter) {
        out[0] = shift;
        out[1] = static_cast<char>(letter);
        return 2;
    };
    if (c == 0) return pair(s.percent, 'U');
    if (c <= 0x1A) return pair(s.dollar, 'A' + c - 0x01);
    if (c <= 0x1F) return pair(s.percent, 'A' + c - 0x1B);
    if (c == ' ' || c == '-' || c == '.' || IsDigit(c) || IsUpper(c)) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c <= 0x2C) return pair(s.slash, 'A' + c - 0x21); // ! " # $ % & ' ( ) * + ,
    if (c == '/') return pair(s.slash, 'O');
    if (c == ':') return pair(s.slash, 'Z');
    if (c <= 0x3F) return pair(s.percent, 'F' + c - 0x3B); // ; < = > ?
    if (c == '@') return pair(s.percent, 'V');
    if (c <= 0x5F) return pair(s.percent, 'K' + c - 0x5B); // [ \ ] ^ _
    if (c == '`') return pair(s.percent, 'W');
    if (c <= 0x7A) return pair(s.plus, 'A' + c - 0x61);
    return pair(s.percent, 'P' + c - 0x7B); // { | } ~ DEL
}

// Codabar. Rows 0..15 are data characters, 16..19 the start/stop characters A to D.
constexpr TCharPattern kCodabar[] = {
    {'0', "N1N1N6M"}, {'1', "N1N1M6N"}, {'2', "N1N6N1M"}, {'3', "M6N1N1N"}, {'4', "N1M1N6N"},
    {'5', "M1N1N6N"}, {'6', "N6N1N1M"}, {'7', "N6N1M1N"}, {'8', "N6M1N1N"}, {'9', "M1N6N1N"},
    {'-', "N1N6M1N"}, {'$', "N1M6N1N"}, {':', "M1N1M1M"}, {'/', "M1M1N1M"}, {'.', "M1M1M1N"},
    {'+', "N1M1M1M"}, {'A', "N1M6N6N"}, {'B', "N6N6N1M"}, {'C', "N1N6N6M"}, {'D', "N1N6M6N"},
};
constexpr int kCodabarData = 16;
constexpr auto kCodabarIndex = IndexOf(kCodabar);

// Code 128 (ISO/IEC 15417): the patterns of the values 0 to 105 and the stop pattern.
constexpr const char* kCode128[106] = {
    "D1D2D2", "D2D1D2", "D2D2D1", "N2N2D3", "N2N3D2", "N3N2D2", "N2D2N3", "N2D3N2", "N3D2N2",
    "D2N2N3", "D2N3N2", "D3N2N2", "N1D2T2", "N2D1T2", "N2D2T1", "N1T2D2", "N2T1D2", "N2T2D1",
    "D2T2N1", "D2N1T2", "D2N2T1", "D1T2N2", "D2T1N2", "T1D1T1", "T1N2D2", "T2N1D2", "T2N2D1",
    "T1D2N2", "T2D1N2", "T2D2N1", "D1D1D3", "D1D3D1", "D3D1D1", "N1N3D3", "N3N1D3", "N3N3D1",
    "N1D3N3", "N3D1N3", "N3D3N1", "D1N3N3", "D3N1N3", "D3N3N1", "N1D1T3", "N1D3T1", "N3D1T1",
    "N1T1D3", "N1T3D1", "N3T1D1", "T1T1D1", "D1N3T1", "D3N1T1", "D1T1N3", "D1T3N1", "D1T1T1",
    "T1N1D3", "T1N3D1", "T3N1D1", "T1D1N3", "T1D3N1", "T3D1N1", "T1W1N1", "D2N4N1", "W3N1N1",
    "N1N2D4", "N1N4D2", "N2N1D4", "N2N4D1", "N4N1D2", "N4N2D1", "N1D2N4", "N1D4N2", "N2D1N4",
    "N2D4N1", "N4D1N2", "N4D2N1", "D4N2N1", "D2N1N4", "W1T1N1", "D4N1N2", "N3W1N1", "N1N2W2",
    "N2N1W2", "N2N2W1", "N1W2N2", "N2W1N2", "N2W2N1", "W1N2N2", "W2N1N2", "W2N2N1", "D1D1W1",
    "D1W1D1", "W1D1D1", "N1N1W3", "N1N3W1", "N3N1W1", "N1W1N3", "N1W3N1", "W1N1N3", "W1N3N1",
    "N1T1W1", "N1W1T1", "T1N1W1", "W1N1T1", "D1N4N2", "D1N2N4", "D1N2T2",
};
constexpr const char* kCode128Stop = "D3T1N1D";
enum : int {
    c128CodeC = 99,
    c128CodeB = 100,
    c128FNC4 = 100, // in set B
    c128CodeA = 101,
    c128FNC1 = 102,
    c128StartA = 103,
    c128StartB = 104,
    c128StartC = 105
};

// Value of a character in set A / set B, of an extended character (through FNC4) and of a
// digit pair in set C; 0 (a space, or "00") for what the set does not hold.
int Value128A(int c) {
    return c < 0x20 ? c + 64 : (c <= 0x5F ? c - 0x20 : 0);
}
int Value128B(int c) {
    return IsSetB(c) ? c - 0x20 : 0;
}
int Value128Ext(int c) {
    return c >= 0xA1 ? c - 0xA0 : 0;
}
int Value128C(int hi, int lo) {
    return IsDigit(hi) && IsDigit(lo) ? (hi - '0') * 10 + (lo - '0') : 0;
}

// EAN/UPC digit sets: A (odd parity, starts with a space), B (even parity, set C read
// backwards) and C (right half, starts with a bar).
constexpr const char* kEanA[10] = {"3D1N", "2D2N", "2N2D", "1W1N", "1N3D",
                                   "1D3N", "1N1W", "1T1D", "1D1T", "3N1D"};
constexpr const char* kEanB[10] = {"1N2T", "1D2D", "2D1D", "1N4N", "2T1N",
                                   "1T2N", "4N1N", "2N3N", "3N2N", "2N1T"};
constexpr const char* kEanC[10] = {"T2N1", "D2D1", "D1D2", "N4N1", "N1T2",
                                   "N2T1", "N1N4", "N3N2", "N2N3", "T1N2"};
// Sets of digits 2 to 7 of an EAN-13 by its leading digit.
constexpr const char* kEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                          "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E number system 0: E (even, set B) or O (odd, set A) for the six digits by check digit.
constexpr const char* kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                         "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

// 2 of 5: the five elements of each digit, "1" for a wide one.
constexpr const char* k2of5[10] = {"00110", "10001", "01001", "11000", "00101",
                                   "10100", "01100", "00011", "10010", "01010"};

// Code 11: bar, space, bar, space, bar; "1" for a wide element. Row 10 is "-", 11 start/stop.
constexpr const char* kCode11[12] = {"00001", "10001", "01001", "11000", "00101", "10100",
                                     "01100", "00011", "10010", "10000", "00100", "00110"};
constexpr int kCode11Dash = 10;
constexpr int kCode11StartStop = 11;

// POSTNET: the five bars of each digit, "1" for a full bar, "0" for a half bar.
constexpr const char* kPostnet[10] = {"11000", "00011", "00101", "00110", "01001",
                                      "01010", "01100", "10001", "10010", "10100"};

int Code11Value(int c) {
    return IsDigit(c) ? c - '0' : (c == '-' ? kCode11Dash : -1);
}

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
// Code 128 code-set plan.

TKVT128AutoType Plan128(const QByteArray& s, bool gs1) {
    if (Every(s, IsDigit)) {
        const qsizetype n = s.size();
        if (n == 2 || n >= 4) return n % 2 == 0 ? at128c : at128nac;
        return at128a;
    }
    if (Every(s, IsSetA)) return at128a;
    if (Every(s, IsSetB)) {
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
        if (d >= 0) out.Add(set[d]);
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
        if (d >= 0) out.Add(parity[i - 1] == 'A' ? kEanA[d] : kEanB[d]);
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
        if (d >= 0) out.Add(parity[i - 1] == 'O' ? kEanA[d] : kEanB[d]);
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
    TCode128Values(int start, bool gs1, qsizetype reserve) {
        fValues.reserve(static_cast<std::size_t>(reserve) + 4);
        fValues.push_back(start);
        if (gs1) fValues.push_back(c128FNC1);
    }
    void Add(int v) { fValues.push_back(v); }

    QByteArray Pattern() const {
        // Check: start value plus value x position (from 1 after the start), modulo 103.
        uint64_t sum = static_cast<uint64_t>(fValues[0]);
        for (std::size_t i = 1; i < fValues.size(); ++i)
            sum = (sum + static_cast<uint64_t>(fValues[i]) * (i % 103)) % 103;
        QByteArray out;
        out.reserve(static_cast<qsizetype>(fValues.size()) * 6 + 13);
        for (int v : fValues)
            out += kCode128[v];
        out += kCode128[sum];
        out += kCode128Stop;
        return out;
    }

private:
    std::vector<int> fValues;
};

void AddSetA(TCode128Values& v, const QByteArray& s) {
    for (char c : s)
        v.Add(Value128A(Byte(c)));
}

void AddSetB(TCode128Values& v, const QByteArray& s) {
    for (char c : s)
        v.Add(Value128B(Byte(c)));
}

// Digit pairs in set C; an odd last character is dropped, or written in set A after CODE A.
void AddSetC(TCode128Values& v, const QByteArray& s, bool lastInSetA) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i + 1 < n; i += 2)
        v.Add(Value128C(Byte(s[i]), Byte(s[i + 1])));
    if (lastInSetA && n % 2 == 1) {
        v.Add(c128CodeA);
        v.Add(Value128A(Byte(s[n - 1])));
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
        if (modeC) {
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
    const bool gs1 = type >= btEAN128A && type <= btEAN128AUTO;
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
        AddSetC(v, s, false);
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

// The pattern alphabet: width class and kind of each character.
struct TElement {
    bool known = false;
    TKVTDrawWidth width = dw1;
    TKVTDrawBar kind = dbW;
};

constexpr std::array<TElement, 256> MakeAlphabet() {
    std::array<TElement, 256> a{};
    auto set = [&a](char c, TKVTDrawWidth w, TKVTDrawBar k) {
        a[static_cast<unsigned char>(c)] = TElement{true, w, k};
    };
    set('N', dw1, dbB);
    set('M', dw1F, dbB);
    set('D', dw2, dbB);
    set('T', dw3, dbB);
    set('W', dw4, dbB);
    set('F', dw32, dbB);
    set('A', dw1, dbB2);
    set('B', dw1F, dbB2);
    set('C', dw2, dbB2);
    set('9', dw1, dbEB);
    set('1', dw1, dbW);
    set('5', dw1, dbW);
    set('6', dw1F, dbW);
    set('2', dw2, dbW);
    set('3', dw3, dbW);
    set('8', dw3, dbW);
    set('7', dw32, dbW);
    set('4', dw4, dbEW);
    set('e', dw1, dbEW);
    return a;
}
constexpr auto kAlphabet = MakeAlphabet();

// Walks the pattern and stores the running width after each requested element count (given in
// increasing order). Characters outside the alphabet add nothing but are counted; counts the
// pattern does not reach leave their output unchanged.
template <std::size_t N>
void TextPositions(const QByteArray& Cod, float BWi, float FA, const std::array<int, N>& after,
                   const std::array<float*, N>& out) {
    float x = 0;
    std::size_t next = 0;
    for (qsizetype i = 0; i < Cod.size() && next < N; ++i) {
        const TElement& e = kAlphabet[Byte(Cod[i])];
        if (e.known) {
            switch (e.width) {
            case dw1: x += BWi; break;
            case dw1F: x += BWi * FA; break;
            case dw2: x += 2 * BWi; break;
            case dw3: x += 3 * BWi; break;
            case dw4: x += 4 * BWi; break;
            case dw32: x += 1.5f * BWi; break;
            }
        }
        if (i + 1 == after[next]) *out[next++] = x;
    }
}

} // namespace

// -------------------------------------------------------------------------------------------------

QByteArray AdjustZero(const QByteArray& text, int N) {
    if (text.size() >= N) return text;
    return QByteArray(N - text.size(), '0') + text;
}

bool TBarcode::OnlyNumber(const QByteArray& fCode) {
    return Every(fCode, IsDigit);
}

bool TBarcode::OnlyCode39(const QByteArray& fCode) {
    // "*" is the start/stop character, never data.
    return Every(fCode, [](int c) {
        return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z') || c == ' ' || c == '$' ||
               c == '%' || c == '+' || c == '-' || c == '.' || c == '/';
    });
}

bool TBarcode::OnlyCode39Ex(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return c < 0x80; });
}

bool TBarcode::OnlyCode93(const QByteArray& fCode) {
    return Every(fCode, [](int c) {
        return IsDigit(c) || IsUpper(c) || c == ' ' || c == '$' || c == '%' || c == '+' ||
               c == '-' || c == '.' || c == '/';
    });
}

bool TBarcode::OnlyCode93Ex(const QByteArray& fCode) {
    return OnlyCode39Ex(fCode);
}

bool TBarcode::OnlyCodabar(const QByteArray& fCode) {
    return Every(fCode, [](int c) {
        return IsDigit(c) || c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':';
    });
}

bool TBarcode::OnlyEan128A(const QByteArray& fCode) {
    return Every(fCode, IsSetA);
}

bool TBarcode::OnlyEan128B(const QByteArray& fCode) {
    return Every(fCode, IsSetB);
}

bool TBarcode::OnlyNumberParentheses(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return IsDigit(c) || c == '(' || c == ')'; });
}

bool TBarcode::OnlyCode11(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return IsDigit(c) || c == '-'; });
}

bool TBarcode::ValidCode128Auto(const QByteArray& fCode) {
    return Every(fCode, [](int c) { return IsSetB(c) || IsExtended(c); });
}

bool TBarcode::IsValidCode(const QByteArray& Cod, TKVTBarType CodeType, bool fCheckSum,
                           bool fIgnoreParentheses) {
    const qsizetype n = Cod.size();
    switch (CodeType) {
    case btEAN13: return OnlyNumber(Cod) && (fCheckSum ? n <= 13 : n == 13);
    case btEAN8: return OnlyNumber(Cod) && (fCheckSum ? n <= 8 : n == 8);
    case btUPCA: return OnlyNumber(Cod) && (fCheckSum ? n <= 12 : n == 12);
    case btUPCE0:
        // Only number system 0 has a parity table. Shorter texts are padded with zeros.
        if (!OnlyNumber(Cod) || !(fCheckSum ? n <= 8 : n == 8)) return false;
        return n < 7 || Cod[0] == '0';
    case btCODE39: return OnlyCode39(Cod);
    case btCODE39EX: return OnlyCode39Ex(Cod);
    case btCODE93: return OnlyCode93(Cod);
    case btCODE93EX: return OnlyCode93Ex(Cod);
    case btCODABAR: return OnlyCodabar(Cod);
    case btEAN128A:
    case btCODE128A: return OnlyEan128A(Cod);
    case btEAN128B:
    case btCODE128B: return OnlyEan128B(Cod);
    case btEAN128C:
    case btCODE128C: return fIgnoreParentheses ? OnlyNumberParentheses(Cod) : OnlyNumber(Cod);
    case btEAN128AUTO: return OnlyEan128B(Cod);
    case btCODE128AUTO: return ValidCode128Auto(Cod);
    case btINTER_25:
    case btINDUS_25:
    case btMATRIX_25:
    case btMSI:
    case btPOSTNET: return OnlyNumber(Cod);
    case btCODE11: return OnlyCode11(Cod);
    }
    return false;
}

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
    r.Code.reserve(s.size() + r.DC.size());
    r.Code.append(s).append(r.DC);
    return r;
}

void TBarcode::UpperCase(QByteArray& fCode) {
    for (char& c : fCode)
        if (IsLowCaseLetter(c)) c = static_cast<char>(c - 'a' + 'A');
}

QString TBarcode::RemoveAccented(const QString& fCode) {
    QString r = fCode;
    for (QChar& ch : r) {
        switch (ch.unicode()) {
        case 0x00E1: ch = u'a'; break;
        case 0x00E9: ch = u'e'; break;
        case 0x00ED: ch = u'i'; break;
        case 0x00F3: ch = u'o'; break;
        case 0x00FA: ch = u'u'; break;
        case 0x00C1: ch = u'A'; break;
        case 0x00C9: ch = u'E'; break;
        case 0x00CD: ch = u'I'; break;
        case 0x00D3: ch = u'O'; break;
        case 0x00DA: ch = u'U'; break;
        default: break;
        }
    }
    return r;
}

namespace {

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
        QByteArray s = fIgnoreParentheses ? WithoutParentheses(T) : T;
        if (fChekSum && OnlyNumber(s)) {
            if (s.size() % 2 == 0) s.prepend('0');
            const TDigitControl d = CheckSumMod(s, ctMod10);
            fDigitCtrl = d.DC;
            return d.Code;
        }
        if (CodeType == btEAN128C || CodeType == btCODE128C) {
            if (s.size() % 2 == 1) s.prepend('0');
            fDigitCtrl.clear();
        }
        return s;
    }
    case btEAN128AUTO:
    case btCODE128AUTO: {
        QByteArray s = fIgnoreParentheses ? WithoutParentheses(T) : T;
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

void TBarcode::FillBarData(char cde, TKVTDrawWidth& width, TKVTDrawBar& lt) {
    const TElement& e = kAlphabet[Byte(cde)];
    if (!e.known) return;
    width = e.width;
    lt = e.kind;
}

int32_t TBarcode::BarCodeWidth(const QByteArray& aDCod, int32_t aBarWidth, float aFactor,
                               bool aIsValid) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    auto clamp = [](int64_t v) { return v < lo ? lo : (v > hi ? hi : v); };
    const int64_t module = aBarWidth;
    if (!aIsValid) return static_cast<int32_t>(clamp(60 * module));
    // A term is at most 4 x 2^31 in size; holding the running sum within +-2^62 keeps every
    // addition in range whatever the pattern's length.
    constexpr int64_t bound = int64_t{1} << 62;
    const int64_t wide =
        clamp(Round(static_cast<double>(aBarWidth) * static_cast<double>(aFactor)));
    int64_t sum = 0;
    for (char c : aDCod) {
        const TElement& e = kAlphabet[Byte(c)];
        if (!e.known) continue;
        switch (e.width) {
        case dw1: sum += module; break;
        case dw1F: sum += wide; break;
        case dw2: sum += 2 * module; break;
        case dw3: sum += 3 * module; break;
        case dw4: sum += 4 * module; break;
        case dw32: sum += (3 * module) / 2; break;
        }
        sum = sum > bound ? bound : (sum < -bound ? -bound : sum);
    }
    return static_cast<int32_t>(clamp(sum));
}

void TBarcode::Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    TextPositions<2>(Cod, BWi, FA, {15, 44}, {&Text1, &Text2});
}

void TBarcode::Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    TextPositions<2>(Cod, BWi, FA, {11, 32}, {&Text1, &Text2});
}

void TBarcode::UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                       float& Text3) {
    TextPositions<3>(Cod, BWi, FA, {15, 44, 59}, {&Text1, &Text2, &Text3});
}

void TBarcode::UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2) {
    TextPositions<2>(Cod, BWi, FA, {15, 33}, {&Text1, &Text2});
}

} // namespace kvt
