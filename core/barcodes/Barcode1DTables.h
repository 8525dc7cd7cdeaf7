#pragma once

// The character tables and classes of the linear symbologies, shared by validation, preparation
// and the bar patterns. Internal to core/barcodes.

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvt::barcode1d {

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

// In a prepared GS1-128 text, the FNC1 that ends a variable-length element string. It is the
// group separator, which readers transmit for that FNC1, so a GS typed into GS1 data means the
// same thing.
inline constexpr char kGs1Separator = 0x1D;

inline QByteArray WithoutParentheses(const QByteArray& s) {
    // Most texts have none: they are shared, not copied.
    if (!s.contains('(') && !s.contains(')')) return s;
    QByteArray r(s.size(), Qt::Uninitialized);
    char* at = r.data();
    for (char c : s)
        if (c != '(' && c != ')') *at++ = c;
    r.truncate(at - r.constData());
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

inline constexpr TCharPattern kCode39[] = {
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
inline constexpr int kCode39Data = 43; // rows 0..42 are data characters
inline constexpr int kCode39Star = 43;
inline constexpr auto kCode39Index = IndexOf(kCode39);

// Code 93. Rows 43..46 are the shift characters ($) (%) (/) (+), written "[", "]", "{", "}".
inline constexpr TCharPattern kCode93[] = {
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
inline constexpr int kCode93Data = 43;
inline constexpr auto kCode93Index = IndexOf(kCode93);

// Full-ASCII expansion shared by Code 39 and Code 93; they differ only in their four shift
// characters.
struct TShifts {
    char dollar, percent, slash, plus;
};
inline constexpr TShifts kCode39Shifts{'$', '%', '/', '+'};
inline constexpr TShifts kCode93Shifts{'[', ']', '{', '}'};

// Writes the one or two characters that stand for c (below 0x80); returns how many.
inline int FullAscii(int c, const TShifts& s, char out[2]) {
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
inline constexpr TCharPattern kCodabar[] = {
    {'0', "N1N1N6M"}, {'1', "N1N1M6N"}, {'2', "N1N6N1M"}, {'3', "M6N1N1N"}, {'4', "N1M1N6N"},
    {'5', "M1N1N6N"}, {'6', "N6N1N1M"}, {'7', "N6N1M1N"}, {'8', "N6M1N1N"}, {'9', "M1N6N1N"},
    {'-', "N1N6M1N"}, {'$', "N1M6N1N"}, {':', "M1N1M1M"}, {'/', "M1M1N1M"}, {'.', "M1M1M1N"},
    {'+', "N1M1M1M"}, {'A', "N1M6N6N"}, {'B', "N6N6N1M"}, {'C', "N1N6N6M"}, {'D', "N1N6M6N"},
};
inline constexpr int kCodabarData = 16;
inline constexpr auto kCodabarIndex = IndexOf(kCodabar);

// Code 128 (ISO/IEC 15417): the patterns of the values 0 to 105 and the stop pattern.
inline constexpr const char* kCode128[106] = {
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
inline constexpr const char* kCode128Stop = "D3T1N1D";
static_assert(
    [] {
        for (const char* p : kCode128)
            if (std::char_traits<char>::length(p) != 6) return false;
        return std::char_traits<char>::length(kCode128Stop) == 7;
    }(),
    "the Code 128 patterns are written as six characters a value and seven for the stop");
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
inline int Value128A(int c) {
    return c < 0x20 ? c + 64 : (c <= 0x5F ? c - 0x20 : 0);
}
inline int Value128B(int c) {
    return IsSetB(c) ? c - 0x20 : 0;
}
inline int Value128Ext(int c) {
    return c >= 0xA1 ? c - 0xA0 : 0;
}
inline int Value128C(int hi, int lo) {
    return IsDigit(hi) && IsDigit(lo) ? (hi - '0') * 10 + (lo - '0') : 0;
}

// EAN/UPC digit sets: A (odd parity, starts with a space), B (even parity, set C read
// backwards) and C (right half, starts with a bar).
inline constexpr const char* kEanA[10] = {"3D1N", "2D2N", "2N2D", "1W1N", "1N3D",
                                          "1D3N", "1N1W", "1T1D", "1D1T", "3N1D"};
inline constexpr const char* kEanB[10] = {"1N2T", "1D2D", "2D1D", "1N4N", "2T1N",
                                          "1T2N", "4N1N", "2N3N", "3N2N", "2N1T"};
inline constexpr const char* kEanC[10] = {"T2N1", "D2D1", "D1D2", "N4N1", "N1T2",
                                          "N2T1", "N1N4", "N3N2", "N2N3", "T1N2"};
inline constexpr std::size_t kEanDigit = 4;
static_assert(
    [] {
        for (const auto* set : {kEanA, kEanB, kEanC})
            for (int d = 0; d < 10; ++d)
                if (std::char_traits<char>::length(set[d]) != kEanDigit) return false;
        return true;
    }(),
    "every EAN and UPC digit pattern has four characters");
// Sets of digits 2 to 7 of an EAN-13 by its leading digit.
inline constexpr const char* kEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                 "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E number system 0: E (even, set B) or O (odd, set A) for the six digits by check digit.
inline constexpr const char* kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                                "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

// 2 of 5: the five elements of each digit, "1" for a wide one.
inline constexpr const char* k2of5[10] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};

// Code 11: bar, space, bar, space, bar; "1" for a wide element. Row 10 is "-", 11 start/stop.
inline constexpr const char* kCode11[12] = {"00001", "10001", "01001", "11000", "00101", "10100",
                                            "01100", "00011", "10010", "10000", "00100", "00110"};
inline constexpr int kCode11Dash = 10;
inline constexpr int kCode11StartStop = 11;

// POSTNET: the five bars of each digit, "1" for a full bar, "0" for a half bar.
inline constexpr const char* kPostnet[10] = {"11000", "00011", "00101", "00110", "01001",
                                             "01010", "01100", "10001", "10010", "10100"};

inline int Code11Value(int c) {
    return IsDigit(c) ? c - '0' : (c == '-' ? kCode11Dash : -1);
}

} // namespace kvt::barcode1d
