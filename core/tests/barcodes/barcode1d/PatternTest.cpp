// Bar patterns, the pattern alphabet, symbol widths and the EAN/UPC text positions.
#include "core/barcodes/Barcode1D.h"
#include "core/rtl/CodePage.h"
#include "core/tests/barcodes/common/Win1252Text.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvt {
namespace {

using test::Cp;

// The module widths of the Code 128 symbol characters 0 to 105 as ISO/IEC 15417 lists them
// (bar, space, bar, space, bar, space), to read patterns back into symbol values.
const char* const kCode128Widths[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};

// Module widths of a pattern of one- to four-module elements, as digits.
std::string Widths(const QByteArray& pattern) {
    std::string w;
    for (char c : pattern) {
        switch (c) {
        case 'N':
        case '1': w += '1'; break;
        case 'D':
        case '2': w += '2'; break;
        case 'T':
        case '3': w += '3'; break;
        case 'W':
        case '4': w += '4'; break;
        default: w += '?'; break;
        }
    }
    return w;
}

// The symbol values of a Code 128 pattern, check character included; empty when it does not
// end with the stop pattern.
std::vector<int> Code128Values(const QByteArray& pattern) {
    std::string w = Widths(pattern);
    if (w.size() < 7 || w.substr(w.size() - 7) != "2331112") return {};
    w.resize(w.size() - 7);
    std::vector<int> values;
    for (std::size_t i = 0; i + 6 <= w.size(); i += 6) {
        int value = -1;
        for (int v = 0; v < 106; ++v)
            if (w.compare(i, 6, kCode128Widths[v]) == 0) value = v;
        values.push_back(value);
    }
    return values;
}

int Check128(const std::vector<int>& v) {
    int sum = v[0];
    for (std::size_t i = 1; i < v.size(); ++i)
        sum += v[i] * static_cast<int>(i);
    return sum % 103;
}

struct Code128Case {
    QByteArray text;
    TKVTBarType type;
    std::vector<int> values; // without the check character
};

TEST(BarcodeCode128, SymbolValuesFollowTheCodeSetPlan) {
    enum { FNC1 = 102, FNC4 = 100, CodeA = 101, CodeB = 100, CodeC = 99 };
    enum { StartA = 103, StartB = 104, StartC = 105 };
    const Code128Case cases[] = {
        {"Hi", btCODE128B, {StartB, 40, 73}},
        {"A\t_", btCODE128A, {StartA, 33, 73, 63}},
        {"123456", btCODE128C, {StartC, 12, 34, 56}},
        {"123456", btEAN128C, {StartC, FNC1, 12, 34, 56}},
        {"0109501101530003", btEAN128AUTO, {StartC, FNC1, 1, 9, 50, 11, 1, 53, 0, 3}},
        {"12345", btCODE128AUTO, {StartC, 12, 34, CodeA, 21}},
        {"123", btCODE128AUTO, {StartA, 17, 18, 19}},
        {"abc", btCODE128AUTO, {StartB, 65, 66, 67}},
        {"1234abc", btCODE128AUTO, {StartC, 12, 34, CodeB, 65, 66, 67}},
        {"12345abc", btCODE128AUTO, {StartC, 12, 34, CodeB, 21, 65, 66, 67}},
        // Mode B switches to C for runs of 6 or more digits, and for runs of 2 or 4 or more at
        // the end of the text.
        {"ab123456cd", btCODE128AUTO, {StartB, 65, 66, CodeC, 12, 34, 56, CodeB, 67, 68}},
        {"ab12", btCODE128AUTO, {StartB, 65, 66, CodeC, 12}},
        {"ab12345", btCODE128AUTO, {StartB, 65, 66, CodeC, 12, 34, CodeB, 21}},
        {"ab1234cd", btCODE128AUTO, {StartB, 65, 66, 17, 18, 19, 20, 67, 68}},
        {"a1", btCODE128AUTO, {StartB, 65, 17}},
        // Only the first digit of a run decides: a run of 3 stays in set B even though its last
        // two digits would form a pair at the end.
        {"a123", btCODE128AUTO, {StartB, 65, 17, 18, 19}},
        {"a123b", btCODE128AUTO, {StartB, 65, 17, 18, 19, 66}},
        // Extended characters: one FNC4 for a single one, the double-FNC4 latch for more.
        {Cp("é"), btCODE128AUTO, {StartB, FNC4, 73}},
        {Cp("éè"), btCODE128AUTO, {StartB, FNC4, FNC4, 73, 72}},
        {Cp("aé"), btCODE128AUTO, {StartB, 65, FNC4, 73}},
        {Cp("é é"), btCODE128AUTO, {StartB, FNC4, 73, 0, FNC4, 73}},
        {Cp("abcdééééxyéééé"), btCODE128AUTO, {StartB, 65,   66,   67, 68,   FNC4, FNC4,
                                               73,     73,   73,   73, FNC4, FNC4, 88,
                                               89,     FNC4, FNC4, 73, 73,   73,   73}},
        {Cp("xéèy"), btCODE128AUTO, {StartB, 88, FNC4, 73, FNC4, 72, 89}},
    };
    for (const auto& c : cases) {
        QByteArray dc;
        TKVT128AutoType plan = at128None;
        const QByteArray prepared =
            TBarcode::PrepareBarcode(c.text, c.type, false, false, false, dc, plan);
        const std::vector<int> values =
            Code128Values(TBarcode::FillBarPattern(prepared, c.type, plan, true));
        ASSERT_FALSE(values.empty()) << c.text.toStdString();
        std::vector<int> expected = c.values;
        expected.push_back(Check128(c.values));
        EXPECT_EQ(values, expected) << c.text.toStdString() << " plan " << plan;
    }
}

TEST(BarcodeCode128, CheckCharacterCountsFnc1AtPositionOne) {
    // (104 + 40 + 73 x 2) mod 103 = 84.
    const std::vector<int> hi =
        Code128Values(TBarcode::FillBarPattern("Hi", btCODE128B, at128None, false));
    ASSERT_EQ(hi.size(), 4u);
    EXPECT_EQ(hi[3], 84);
    // 16 digits in GS1-128: start C, FNC1 weight 1, the first pair weight 2.
    const std::vector<int> gs1 =
        Code128Values(TBarcode::FillBarPattern("0109501101530003", btEAN128AUTO, at128c, false));
    ASSERT_EQ(gs1.size(), 11u);
    EXPECT_EQ(gs1[10],
              (105 + 102 * 1 + 1 * 2 + 9 * 3 + 50 * 4 + 11 * 5 + 1 * 6 + 53 * 7 + 0 * 8 + 3 * 9) %
                  103);
    // The stop pattern closes every Code 128 symbol.
    EXPECT_TRUE(TBarcode::FillBarPattern("Hi", btCODE128B, at128None, false).endsWith("D3T1N1D"));
}

TEST(BarcodeCode128, PlansNotProducedStillEncode) {
    // at128b is never chosen but encodes every character in set B; at128ac and a missing plan
    // fall back to sensible sets.
    EXPECT_EQ(Code128Values(TBarcode::FillBarPattern("a1", btCODE128AUTO, at128b, false)),
              (std::vector<int>{104, 65, 17, (104 + 65 + 34) % 103}));
    EXPECT_EQ(Code128Values(TBarcode::FillBarPattern("123", btCODE128AUTO, at128ac, false)),
              Code128Values(TBarcode::FillBarPattern("123", btCODE128AUTO, at128nac, false)));
    EXPECT_EQ(Code128Values(TBarcode::FillBarPattern("ab", btCODE128AUTO, at128None, false)),
              Code128Values(TBarcode::FillBarPattern("ab", btCODE128AUTO, at128b, false)));
}

TEST(BarcodeEanUpc, GuardsParityAndElementCounts) {
    const QByteArray ean13 = TBarcode::FillBarPattern("5901234123457", btEAN13, at128None, true);
    EXPECT_TRUE(ean13.startsWith("9193N1D")); // 9 in set A: the parity row of 5 is ABBAAB
    EXPECT_EQ(ean13.size(), 59);
    EXPECT_EQ(ean13.mid(27, 5), QByteArray("19191"));
    EXPECT_TRUE(ean13.endsWith("919"));

    const QByteArray plain = TBarcode::FillBarPattern("5901234123457", btEAN13, at128None, false);
    EXPECT_TRUE(plain.startsWith("N1N3N1D"));
    EXPECT_EQ(plain.mid(27, 5), QByteArray("1N1N1"));
    EXPECT_TRUE(plain.endsWith("N1N"));

    EXPECT_EQ(TBarcode::FillBarPattern("96385074", btEAN8, at128None, true).size(), 43);
    EXPECT_EQ(TBarcode::FillBarPattern("036000291452", btUPCA, at128None, true).size(), 59);

    // UPC-E 0 123456 5: parity row of check digit 5 is EOOEEO; E is set C read backwards.
    EXPECT_EQ(TBarcode::FillBarPattern("01234565", btUPCE0, at128None, true),
              QByteArray("919") + "1D2D" + "2N2D" + "1W1N" + "2T1N" + "1T2N" + "1N1W" + "191919");
    EXPECT_TRUE(TBarcode::FillBarPattern("01234565", btUPCE0, at128None, false).endsWith("1N1N1N"));
}

TEST(BarcodeEanUpc, TextPositionsFollowTheDigitGroups) {
    const QByteArray ean13 = TBarcode::FillBarPattern("5901234123457", btEAN13, at128None, true);
    float t1 = -1, t2 = -1, t3 = -1;
    TBarcode::Ean13Pos(ean13, 1.0f, 3.0f, t1, t2);
    EXPECT_FLOAT_EQ(t1, 24); // guard and three digits
    EXPECT_FLOAT_EQ(t2, 71); // guard, six digits, centre guard, three digits
    TBarcode::Ean8Pos(TBarcode::FillBarPattern("96385074", btEAN8, at128None, true), 0.5f, 3.0f, t1,
                      t2);
    EXPECT_FLOAT_EQ(t1, 8.5f);
    EXPECT_FLOAT_EQ(t2, 25.0f);
    TBarcode::UPCAPos(TBarcode::FillBarPattern("036000291452", btUPCA, at128None, true), 1.0f, 3.0f,
                      t1, t2, t3);
    EXPECT_FLOAT_EQ(t1, 24);
    EXPECT_FLOAT_EQ(t2, 71);
    EXPECT_FLOAT_EQ(t3, 95);
    TBarcode::UPCEPos(TBarcode::FillBarPattern("01234565", btUPCE0, at128None, true), 1.0f, 3.0f,
                      t1, t2);
    EXPECT_FLOAT_EQ(t1, 24);
    EXPECT_FLOAT_EQ(t2, 51);

    // Wide elements count module x factor; unknown characters add nothing but are counted;
    // counts the pattern does not reach leave the outputs alone.
    t1 = t2 = -1;
    TBarcode::Ean13Pos(QByteArray("M?") + QByteArray(13, 'N'), 2.0f, 2.5f, t1, t2);
    EXPECT_FLOAT_EQ(t1, 5.0f + 13 * 2.0f);
    EXPECT_FLOAT_EQ(t2, -1);
}

TEST(BarcodePatterns, SymbologyFramesAndCharacters) {
    const struct {
        QByteArray text;
        TKVTBarType type;
        QByteArray pattern;
    } cases[] = {
        // "*", gap, "A", gap, "*": 29 elements.
        {"A", btCODE39, "N6N1M1M1N1M1N1N6N1M1N6N1M1M1N"},
        {"1", btCODABAR, "N1M6N6N1N1N1M6N1N6N6N1M"},
        {"12", btINTER_25, "N1N1M1N6N1N1M6M1N"},
        {"1", btINDUS_25, "M1M1N1M1N1N1N1M1M1N1M1"},
        {"1", btMATRIX_25, "W1N1N1M1N1M1W1N1N"},
        // Code 11 and MSI: narrow elements are one module.
        {"1", btCODE11, "N1M6N1M1N1M1N1M6N"},
        {"1", btMSI, "D1N2N2N2D1N2N"},
        {"1", btPOSTNET, "N6A6A6A6N6N6N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBarcode::FillBarPattern(c.text, c.type, at128None, true), c.pattern) << c.type;
}

TEST(BarcodePatterns, Code93CheckCharactersAndFrame) {
    const QByteArray p = TBarcode::FillBarPattern("TEST93", btCODE93, at128None, false);
    EXPECT_TRUE(p.startsWith("N1N1W1"));
    // C = 41 ("+", widths 113121) and K = 6 (widths 121311), then the stop and end bar.
    EXPECT_TRUE(p.endsWith(QByteArray("N1T1D1") + "N2N3N1" + "N1N1W1N")) << p.toStdString();
    EXPECT_EQ(p.size(), 6 + 8 * 6 + 7);
}

TEST(BarcodePatterns, CharactersOutsideTheTablesAreLeftOut) {
    // The start/stop characters are no data: "*" in Code 39 and A to D in Codabar.
    EXPECT_EQ(TBarcode::FillBarPattern("A*B", btCODE39, at128None, false),
              TBarcode::FillBarPattern("AB", btCODE39, at128None, false));
    EXPECT_EQ(TBarcode::FillBarPattern("1A2", btCODABAR, at128None, false),
              TBarcode::FillBarPattern("12", btCODABAR, at128None, false));
    // Full-ASCII Code 39 drops bytes from 0x80; only the last one is the marked check character.
    EXPECT_EQ(TBarcode::FillBarPattern(QByteArray(1, '\xc1') + "B", btCODE39EX, at128None, false),
              TBarcode::FillBarPattern("B", btCODE39EX, at128None, false));
    EXPECT_EQ(TBarcode::FillBarPattern("B\xc1", btCODE39EX, at128None, false),
              TBarcode::FillBarPattern("BA", btCODE39, at128None, false));
    // An odd last digit of Interleaved 2 of 5 is not encoded.
    EXPECT_EQ(TBarcode::FillBarPattern("123", btINTER_25, at128None, false),
              TBarcode::FillBarPattern("12", btINTER_25, at128None, false));
}

TEST(BarcodePatterns, Code11AndMsiWidthsStayLegibleForEveryFactor) {
    // Narrow one module, wide the factor for Code 11; MSI keeps its fixed 2:1.
    const QByteArray code11 = TBarcode::FillBarPattern("0123456789-", btCODE11, at128None, false);
    const QByteArray msi = TBarcode::FillBarPattern("0123456789", btMSI, at128None, false);
    for (char c : code11)
        EXPECT_NE(QByteArray("NM16").indexOf(c), -1) << c;
    for (char c : msi)
        EXPECT_NE(QByteArray("ND12").indexOf(c), -1) << c;
    for (float factor : {1.5f, 2.0f, 3.0f, 6.0f}) {
        EXPECT_EQ(TBarcode::BarCodeWidth(msi, 100, factor, true),
                  TBarcode::BarCodeWidth(msi, 100, 3.0f, true));
        EXPECT_GT(TBarcode::BarCodeWidth("M", 100, factor, true),
                  TBarcode::BarCodeWidth("N", 100, factor, true));
    }
}

TEST(BarcodeAlphabet, FillBarDataMapsEveryCharacter) {
    const struct {
        char c;
        TKVTDrawWidth width;
        TKVTDrawBar kind;
    } cases[] = {
        {'N', dw1, dbB},  {'M', dw1F, dbB}, {'D', dw2, dbB},   {'T', dw3, dbB},  {'W', dw4, dbB},
        {'F', dw32, dbB}, {'A', dw1, dbB2}, {'B', dw1F, dbB2}, {'C', dw2, dbB2}, {'9', dw1, dbEB},
        {'1', dw1, dbW},  {'5', dw1, dbW},  {'6', dw1F, dbW},  {'2', dw2, dbW},  {'3', dw3, dbW},
        {'8', dw3, dbW},  {'7', dw32, dbW}, {'4', dw4, dbEW},  {'e', dw1, dbEW},
    };
    for (const auto& c : cases) {
        TKVTDrawWidth w = c.width == dw1 ? dw2 : dw1;
        TKVTDrawBar k = c.kind == dbB ? dbW : dbB;
        TBarcode::FillBarData(c.c, w, k);
        EXPECT_EQ(w, c.width) << c.c;
        EXPECT_EQ(k, c.kind) << c.c;
    }
    for (char c : {'X', '0', 'n', '\0', '\xff'}) {
        TKVTDrawWidth w = dw32;
        TKVTDrawBar k = dbB2;
        TBarcode::FillBarData(c, w, k);
        EXPECT_EQ(w, dw32);
        EXPECT_EQ(k, dbB2);
    }
}

TEST(BarcodeAlphabet, BarCodeWidthSumsTheElements) {
    EXPECT_EQ(TBarcode::BarCodeWidth("N6", 300, 2.5f, false), 18000); // invalid: 60 modules
    EXPECT_EQ(TBarcode::BarCodeWidth("N6", 300, 2.5f, true), 300 + 750);
    EXPECT_EQ(TBarcode::BarCodeWidth("", 300, 2.5f, true), 0);
    // Every class of the alphabet once or more; "?" adds nothing.
    EXPECT_EQ(TBarcode::BarCodeWidth("NMDTWFABC9?15623874e", 100, 3.0f, true), 4100);
    // The wide element is rounded half to even: 301 x 2.5 = 752.5.
    EXPECT_EQ(TBarcode::BarCodeWidth("M", 301, 2.5f, true), 752);
    EXPECT_EQ(TBarcode::BarCodeWidth("F", 301, 2.5f, true), 451); // (3 x 301) div 2
    // Saturates instead of overflowing.
    EXPECT_EQ(TBarcode::BarCodeWidth(QByteArray(1000, 'W'), INT32_MAX, 3.0f, true), INT32_MAX);
    EXPECT_EQ(TBarcode::BarCodeWidth("N", INT32_MAX, 3.0f, false), INT32_MAX);
    EXPECT_EQ(TBarcode::BarCodeWidth("MM", 100, 1e30f, true), INT32_MAX);
    EXPECT_EQ(TBarcode::BarCodeWidth("M", 100, std::nanf(""), true), 0);
}

} // namespace
} // namespace kvt
