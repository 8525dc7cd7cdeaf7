#include "core/barcodes/PDF417.h"

#include "core/barcodes/Barcode1DTables.h"
#include "core/rtl/CodePage.h"

#include <algorithm>
#include <vector>

namespace kvt {

namespace {

constexpr int kPrime = 929;
constexpr int kTextLatch = 900;
constexpr int kByteLatch = 901;
constexpr int kNumericLatch = 902;
constexpr int kByteShift = 913;
constexpr int kByteLatch6 = 924;
constexpr int kLastIndex = 2700;

// Text compaction: the characters of each submode in value order. Mixed holds space as 26 too.
struct TextTable {
    std::array<int8_t, 128> Value{};
    std::array<uint8_t, 128> Modes{};
};

constexpr TextTable MakeTextTable() {
    TextTable t;
    for (auto& v : t.Value)
        v = -1;
    const char* const sets[4] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ ",
        "abcdefghijklmnopqrstuvwxyz ",
        "0123456789&\r\t,:#-.$/+%*=^",
        ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'",
    };
    for (int m = 0; m < 4; ++m)
        for (int i = 0; sets[m][i] != 0; ++i) {
            const int c = static_cast<unsigned char>(sets[m][i]);
            t.Value[c] = static_cast<int8_t>(i);
            t.Modes[c] = static_cast<uint8_t>(t.Modes[c] | (1u << m));
        }
    t.Modes[' '] = static_cast<uint8_t>(t.Modes[' '] | (1u << tmMixed));
    return t;
}

constexpr TextTable kText = MakeTextTable();

// Codewords written to switch between submodes, and the submode that holds afterwards.
struct Switch {
    int Count;
    int Codes[2];
    TKVTPdf417TextMode After;
};

// [from][to]; the diagonal is never used.
constexpr Switch kLatch[4][4] = {
    {{0, {}, tmAlpha}, {1, {27}, tmLower}, {1, {28}, tmMixed}, {2, {28, 25}, tmPunct}},
    {{2, {28, 28}, tmAlpha}, {0, {}, tmLower}, {1, {28}, tmMixed}, {2, {28, 25}, tmPunct}},
    {{1, {28}, tmAlpha}, {1, {27}, tmLower}, {0, {}, tmMixed}, {1, {25}, tmPunct}},
    {{1, {29}, tmAlpha}, {2, {29, 27}, tmLower}, {2, {29, 28}, tmMixed}, {0, {}, tmPunct}},
};

constexpr Switch kShift[4][4] = {
    {{0, {}, tmAlpha}, {1, {27}, tmLower}, {1, {28}, tmMixed}, {1, {29}, tmAlpha}},
    {{1, {27}, tmLower}, {0, {}, tmLower}, {1, {28}, tmMixed}, {1, {29}, tmLower}},
    {{1, {28}, tmAlpha}, {1, {27}, tmLower}, {0, {}, tmMixed}, {1, {29}, tmMixed}},
    {{1, {29}, tmAlpha}, {2, {29, 27}, tmLower}, {2, {29, 28}, tmMixed}, {0, {}, tmPunct}},
};

// One value that completes a pair in the middle of the text without shifting what follows.
constexpr Switch kPadLatch[4] = {
    {1, {28}, tmMixed}, {1, {28}, tmMixed}, {1, {28}, tmAlpha}, {1, {29}, tmAlpha}};

// Reed-Solomon generators over GF(929): for k = 2, 4, ..., 512 codewords the coefficients of
// the product of (x - 3^i), i = 1..k, lowest degree first without the leading 1. Level l
// starts at 2^(l+1) - 2.
struct GeneratorTable {
    std::array<uint16_t, 1022> Coef{};
};

constexpr GeneratorTable MakeGenerators() {
    GeneratorTable t;
    std::array<int, 513> p{};
    for (int k = 2, start = 0; k <= 512; start += k, k *= 2) {
        p.fill(0);
        p[0] = 1;
        int root = 1;
        for (int i = 1; i <= k; ++i) {
            root = root * 3 % kPrime;
            for (int j = i; j >= 0; --j) {
                const int lower = j > 0 ? p[j - 1] : 0;
                p[j] = ((lower - root * p[j]) % kPrime + kPrime) % kPrime;
            }
        }
        for (int j = 0; j < k; ++j)
            t.Coef[start + j] = static_cast<uint16_t>(p[j]);
    }
    return t;
}

constexpr GeneratorTable kGenerators = MakeGenerators();

int DigitValue(uint8_t c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

TKVTPdf417TextData TPDF417::TextValue(int Code) {
    if (Code < 0 || Code > 127) return {-1, {}};
    return {kText.Value[Code], TKVTPdf417TextModes::FromMask(kText.Modes[Code])};
}

QByteArray TPDF417::GetValid(const QString& fCode) {
    return ToWin1252(fCode, '?');
}

void TPDF417::Put(TCodeWords& aWords, int Value) {
    if (fUsedCWords >= 0 && fUsedCWords <= kLastIndex)
        aWords[fUsedCWords] = static_cast<uint16_t>(Value);
    ++fUsedCWords;
}

bool TPDF417::ValidNumeric(int Pos, int Len, int& Count) const {
    Count = 0;
    for (int p = Pos; p >= 1 && p <= Len && barcode1d::IsDigit(static_cast<uint8_t>(fDCode[p - 1]));
         ++p)
        ++Count;
    return Count >= 14;
}

bool TPDF417::ValidText(int Pos, int Len, int& Count) const {
    Count = 0;
    int p = Pos;
    for (; p >= 1 && p <= Len && Count < 6; ++p) {
        if (TextValue(static_cast<uint8_t>(fDCode[p - 1])).Value < 0) break;
        ++Count;
    }
    return Count == 6 || (Count >= 1 && p > Len);
}

TKVTPdf417EncodeType TPDF417::ModeAt(int Pos, int Len) const {
    int count = 0;
    if (ValidNumeric(Pos, Len, count)) return etNumeric;
    // Escapes are read in text compaction only: a backslash always starts a text segment, so
    // that an escape means the same wherever it stands.
    if (fDCode[Pos - 1] == '\\' || ValidText(Pos, Len, count)) return etText;
    return etBinary;
}

bool TPDF417::Encode(TCodeWords& aWords, const QString& aCode) {
    fDCode = GetValid(aCode);
    fUsedCWords = 1;
    const int len = static_cast<int>(std::min<qsizetype>(fDCode.size(), INT32_MAX - 16));
    if (len == 0) return false;

    int pos = 1;
    bool first = true;
    while (pos <= len && !Full()) {
        switch (ModeAt(pos, len)) {
        case etText:
            // The data starts in text compaction; later text segments latch back to it.
            if (!first) Put(aWords, kTextLatch);
            EncodeText(aWords, pos, len);
            break;
        case etNumeric: EncodeNumeric(aWords, pos, len); break;
        case etBinary: EncodeBinary(aWords, pos, len); break;
        }
        first = false;
    }
    return true;
}

TPDF417TextUnit TPDF417::GetNextCharacter(int& Pos, int Len) const {
    TPDF417TextUnit u;
    auto at = [&](int p) { return static_cast<uint8_t>(fDCode[p - 1]); };
    const uint8_t c = at(Pos);
    auto literal = [&] {
        u.Value = c;
        ++Pos;
        return u;
    };
    if (c != '\\' || Pos >= Len) return literal();

    // The number in the up to Width characters from Start: false when there are none or one
    // is not a digit of Base. A form cut short by the end of the text takes what is there.
    auto number = [&](int start, int width, int base, int& value) {
        value = 0;
        const int last = std::min(start + width - 1, Len);
        if (start > last) return false;
        for (int p = start; p <= last; ++p) {
            const int d = DigitValue(at(p), base);
            if (d < 0) return false;
            value = value * base + d;
        }
        return true;
    };
    auto advance = [&](int width) { Pos = std::min(Pos + width, Len + 1); };

    const uint8_t n = at(Pos + 1);
    int v = 0;
    if (n == '\\') {
        u.Value = '\\';
        advance(2);
        return u;
    }
    if (barcode1d::IsDigit(n)) {
        if (!number(Pos + 1, 3, 10, v)) v = 0;
        if (v > 255) return literal(); // not a character code: the text stands as typed
        u.Value = v;
        advance(4);
        return u;
    }
    switch (n) {
    case 'C':
    case 'c':
        if (!number(Pos + 2, 3, 10, v)) v = 0;
        if (v >= kPrime) return literal(); // no such codeword
        u.IsCodewords = true;
        u.Count = 1;
        u.Words[0] = static_cast<uint16_t>(v);
        advance(5);
        return u;
    case 'G':
    case 'g':
        // An ECI number that is not one stays literal text rather than failing the encoding.
        if (!number(Pos + 2, 6, 10, v) || v > 811799) return literal();
        u.IsCodewords = true;
        if (v < 900) {
            u.Count = 2;
            u.Words = {927, static_cast<uint16_t>(v), 0};
        } else if (v < 810900) {
            u.Count = 3;
            u.Words = {926, static_cast<uint16_t>(v / 900 - 1), static_cast<uint16_t>(v % 900)};
        } else {
            u.Count = 2;
            u.Words = {925, static_cast<uint16_t>(v - 810900), 0};
        }
        advance(8);
        return u;
    case 'X':
    case 'x':
        if (!number(Pos + 2, 2, 16, v)) v = 0;
        u.Value = v;
        advance(4);
        return u;
    default: return literal();
    }
}

void TPDF417::EncodeText(TCodeWords& aWords, int& Pos, int Len) {
    TKVTPdf417TextMode mode = tmAlpha;
    int pending = -1; // first value of an incomplete pair
    auto value = [&](int v) {
        if (pending < 0) {
            pending = v;
        } else {
            Put(aWords, pending * 30 + v);
            pending = -1;
        }
    };
    auto complete = [&] {
        if (pending >= 0) value(29);
    };

    while (Pos <= Len && !Full()) {
        const TPDF417TextUnit u = GetNextCharacter(Pos, Len);
        if (u.IsCodewords) {
            // The pair is completed with a latch rather than the shift 29, which would shift
            // the first character after the codewords; the latched submode then holds.
            if (pending >= 0) {
                const Switch& pad = kPadLatch[mode];
                value(pad.Codes[0]);
                mode = pad.After;
            }
            for (int i = 0; i < u.Count; ++i)
                Put(aWords, u.Words[i]);
        } else {
            const TKVTPdf417TextData t = TextValue(u.Value);
            if (t.Value < 0) {
                // Only an escape yields such a character: it goes out as one byte through the
                // byte shift, and the segment ends.
                complete();
                Put(aWords, kByteShift);
                Put(aWords, u.Value);
                break;
            }
            if (!t.Mode.Contains(mode)) {
                TKVTPdf417TextMode target = tmAlpha;
                for (const auto m : {tmAlpha, tmLower, tmMixed, tmPunct})
                    if (t.Mode.Contains(m)) {
                        target = m;
                        break;
                    }
                bool shift = Pos > Len;
                if (!shift) {
                    const TKVTPdf417TextData next =
                        TextValue(static_cast<uint8_t>(fDCode[Pos - 1]));
                    shift = next.Value >= 0 && next.Mode.Contains(mode);
                }
                const Switch& s = shift ? kShift[mode][target] : kLatch[mode][target];
                for (int i = 0; i < s.Count; ++i)
                    value(s.Codes[i]);
                mode = s.After;
            }
            value(t.Value);
        }
        int count = 0;
        if (Pos > Len || ValidNumeric(Pos, Len, count) ||
            TextValue(static_cast<uint8_t>(fDCode[Pos - 1])).Value < 0)
            break;
    }
    complete();
}

void TPDF417::EncodeNumeric(TCodeWords& aWords, int& Pos, int Len) {
    Put(aWords, kNumericLatch);
    int run = 0;
    ValidNumeric(Pos, Len, run);
    uint16_t words[16];
    while (run > 0 && !Full()) {
        const int group = std::min(run, 44);
        const QByteArray digits = '1' + fDCode.mid(Pos - 1, group);
        int count = 0;
        NumToBase900(digits, words, 16, count);
        for (int i = 0; i < count; ++i)
            Put(aWords, words[i]);
        Pos += group;
        run -= group;
    }
    Pos += run; // only when stopped early: the data is too long anyway
}

void TPDF417::EncodeBinary(TCodeWords& aWords, int& Pos, int Len) {
    int end = Pos + 1;
    int count = 0;
    while (end <= Len && fDCode[end - 1] != '\\' && !ValidNumeric(end, Len, count) &&
           !ValidText(end, Len, count))
        ++end;
    const int n = end - Pos;
    Put(aWords, n % 6 == 0 ? kByteLatch6 : kByteLatch);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(fDCode.constData()) + (Pos - 1);
    int i = 0;
    uint16_t words[5];
    for (; i + 6 <= n && !Full(); i += 6) {
        BytesToBase900(bytes + i, words);
        for (const uint16_t w : words)
            Put(aWords, w);
    }
    for (; i < n && !Full(); ++i)
        Put(aWords, bytes[i]);
    Pos = end;
}

bool TPDF417::NumToBase900(const QByteArray& Digits, uint16_t* Result, int Capacity, int& Count) {
    Count = 0;
    std::vector<uint8_t> num;
    num.reserve(static_cast<size_t>(Digits.size()));
    for (const char ch : Digits) {
        if (!barcode1d::IsDigit(static_cast<uint8_t>(ch))) return false;
        if (num.empty() && ch == '0') continue; // leading zeros
        num.push_back(static_cast<uint8_t>(ch - '0'));
    }
    // Long division by 900; remainders come least significant first.
    uint16_t rev[64];
    int n = 0;
    while (!num.empty()) {
        if (n == 64) return false;
        int rem = 0;
        size_t out = 0;
        for (const uint8_t d : num) {
            const int cur = rem * 10 + d;
            const int q = cur / 900;
            rem = cur % 900;
            if (out > 0 || q > 0) num[out++] = static_cast<uint8_t>(q);
        }
        num.resize(out);
        rev[n++] = static_cast<uint16_t>(rem);
    }
    if (n == 0) rev[n++] = 0;
    if (n > Capacity) return false;
    for (int i = 0; i < n; ++i)
        Result[i] = rev[n - 1 - i];
    Count = n;
    return true;
}

void TPDF417::BytesToBase900(const uint8_t* S, uint16_t* A) {
    uint64_t v = 0;
    for (int i = 0; i < 6; ++i)
        v = (v << 8) | S[i];
    for (int i = 4; i >= 0; --i) {
        A[i] = static_cast<uint16_t>(v % 900);
        v /= 900;
    }
}

int32_t TPDF417::GetCorrecLevel(TKVTPdf417CorrectionLevel aCorrecL) const {
    if (aCorrecL >= Level0 && aCorrecL <= Level8) return static_cast<int32_t>(aCorrecL);
    if (fUsedCWords < 41) return 2;
    if (fUsedCWords < 161) return 3;
    if (fUsedCWords < 321) return 4;
    return 5;
}

void TPDF417::AdjustSize(uint16_t& fXCount, uint16_t& fYCount, int32_t fNumErrorCWords,
                         int32_t fUsedCWords, int16_t fCols, int16_t fRows) {
    const int64_t e = fNumErrorCWords, d = fUsedCWords;
    const int cols = std::clamp<int>(fCols, 0, 30);
    const int rows = std::clamp<int>(fRows, 0, 90);
    int c = cols, r = rows;
    if (cols > 0 && rows > 0) {
        // Both requested: taken as they are.
    } else if (cols == 0 && rows == 0) {
        c = 1;
        r = 3;
        do {
            if (r < 90) ++r;
            if (c < 30 && int64_t{c} * r - e < d) ++c;
        } while (int64_t{c} * r - e < d && !(c == 30 && r == 90));
    } else if (cols > 0) {
        for (r = 3; r < 90 && int64_t{c} * r - e <= d; ++r) {
        }
    } else {
        for (c = 1; c < 30 && int64_t{c} * r - e <= d; ++c) {
        }
    }
    fXCount = static_cast<uint16_t>(c);
    fYCount = static_cast<uint16_t>(r);
}

bool TPDF417::FitsSize(uint16_t XCount, uint16_t YCount, int32_t NumErrorCWords,
                       int32_t UsedCWords) {
    if (XCount < 1 || XCount > 30 || YCount < 3 || YCount > 90) return false;
    const int64_t cells = int64_t{XCount} * YCount;
    return NumErrorCWords >= 2 && UsedCWords >= 1 &&
           int64_t{UsedCWords} + NumErrorCWords <= cells && cells <= MaxCodeWords;
}

bool TPDF417::CalculateECC(TCodeWords& aWords, int32_t NumCodewords, int32_t ECCLen) {
    int level = -1;
    for (int l = 0; l <= 8; ++l)
        if (ECCLen == (2 << l)) level = l;
    if (level < 0 || NumCodewords < 1 || int64_t{NumCodewords} + ECCLen > MaxCodeWords)
        return false;
    const uint16_t* a = &kGenerators.Coef[static_cast<size_t>((2 << level) - 2)];
    const int k = ECCLen;

    // The remainder's terms are kept as sums not yet reduced: each step adds 929² - t x a[j],
    // never negative, to the term it shifts up, so the term at j stays below (j + 1) x 929²
    // (under 2^32 for the 512 terms of the highest level) and is reduced once at the end. The
    // step is then a multiply and an add per term, without a division, over two buffers that
    // the compiler works through several terms at a time.
    constexpr uint32_t kSquare = uint32_t{kPrime} * kPrime;
    std::array<uint32_t, 512> bufA{}, bufB{};
    uint32_t* ecc = bufA.data();
    uint32_t* next = bufB.data();
    for (int i = 0; i < NumCodewords; ++i) {
        const uint32_t t = (aWords[static_cast<size_t>(i)] + ecc[k - 1]) % kPrime;
        next[0] = kSquare - t * a[0];
        for (int j = 1; j < k; ++j)
            next[j] = ecc[j - 1] + (kSquare - t * a[j]);
        std::swap(ecc, next);
    }
    for (int j = 0; j < k; ++j) {
        const uint32_t r = ecc[j] % kPrime;
        const uint32_t v = r != 0 ? kPrime - r : 0;
        aWords[static_cast<size_t>(NumCodewords + k - 1 - j)] = static_cast<uint16_t>(v);
    }
    return true;
}

TKVTPdf417Result TPDF417::MakeSymbol(const QString& aCode, TKVTPdf417CorrectionLevel aCorrecL,
                                     int16_t fCols, int16_t fRows, TPDF417Symbol& Symbol) {
    Symbol = TPDF417Symbol{};
    Symbol.CodeWords.fill(900);
    fRefusalReason.clear();
    if (!Encode(Symbol.CodeWords, aCode)) {
        fRefusalReason = QStringLiteral("The text is empty");
        return prEmpty;
    }

    const int32_t d = fUsedCWords;
    const bool automatic = !(aCorrecL >= Level0 && aCorrecL <= Level8);
    const int32_t chosen = GetCorrecLevel(aCorrecL);
    Symbol.UsedCWords = d;
    Symbol.ErrorLevel = chosen;
    Symbol.NumErrorCWords = 2 << chosen;

    uint16_t x = 0, y = 0;
    int32_t e = 0;
    for (int32_t level = chosen; level >= 0; --level) {
        e = 2 << level;
        AdjustSize(x, y, e, d, fCols, fRows);
        if (FitsSize(x, y, e, d)) {
            const int32_t n = int32_t{x} * y - e; // data and padding, the descriptor included
            Symbol.CodeWords[0] = static_cast<uint16_t>(n);
            CalculateECC(Symbol.CodeWords, n, e);
            Symbol.ErrorLevel = level;
            Symbol.NumErrorCWords = e;
            Symbol.XCount = x;
            Symbol.YCount = y;
            return prEncoded;
        }
        if (!automatic) break;
    }
    Symbol.CodeWords.fill(900);
    const int64_t cells = std::min<int64_t>(int64_t{x} * y, MaxCodeWords);
    if (Full())
        fRefusalReason = QStringLiteral("The data needs more than %1 codewords; a symbol holds "
                                        "at most %1")
                             .arg(MaxCodeWords);
    else
        fRefusalReason = QStringLiteral("The data needs %1 codewords and %2 for error correction "
                                        "(level %3); %4 columns x %5 rows hold %6")
                             .arg(d)
                             .arg(e)
                             .arg(automatic ? 0 : chosen)
                             .arg(x)
                             .arg(y)
                             .arg(cells);
    return prTooLarge;
}

} // namespace kvt
