// The pieces of the encoder against the standard's own numbers: Reed-Solomon codewords, format
// and version information, mask conditions, penalty rules, block tables and bit packing.
#include "core/barcodes/QRCode.h"
#include "core/rtl/Exception.h"

#include <gtest/gtest.h>
#include <numeric>

namespace kvt::qr {
namespace {

TEST(QRCodeBlocks, ReedSolomonMatchesTheStandardsExample) {
    // "01234567" in version 1-M: 16 data codewords and their 10 error-correction codewords.
    std::vector<int32_t> codewords = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                      0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    codewords.resize(26, 0);
    TReedSolomonEncoder encoder(TGenericGF::CreateQRCodeField256());
    encoder.Encode(codewords, 10);
    const std::vector<int32_t> ec(codewords.begin() + 16, codewords.end());
    EXPECT_EQ(ec,
              (std::vector<int32_t>{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));

    // Error correction that begins with zero coefficients keeps its length.
    std::vector<int32_t> zeros(10, 0);
    encoder.Encode(zeros, 5);
    EXPECT_EQ(zeros, std::vector<int32_t>(10, 0));

    std::vector<int32_t> tooShort = {1, 2};
    EXPECT_THROW(encoder.Encode(tooShort, 2), Exception);
}

TEST(QRCodeBlocks, FieldAndPolynomials) {
    const TGenericGF& field = TGenericGF::CreateQRCodeField256();
    EXPECT_EQ(field.Exp(8), 0x1D); // x^8 = x^4 + x^3 + x^2 + 1
    EXPECT_EQ(field.Exp(255 - 1), 0x8E);
    for (int a = 1; a < 256; ++a)
        ASSERT_EQ(field.Multiply(a, field.Inverse(a)), 1) << a;
    EXPECT_EQ(field.Multiply(0, 77), 0);
    EXPECT_THROW(field.Inverse(0), Exception);

    // a = q * b + r with the degree of r below that of b.
    const TGenericGFPoly a(field, {0, 0, 7, 200, 13, 0, 99, 1, 45});
    const TGenericGFPoly b(field, {3, 0, 250, 17});
    EXPECT_EQ(a.GetDegree(), 6); // leading zeros dropped
    const auto [q, r] = a.Divide(b);
    EXPECT_LT(r.GetDegree(), b.GetDegree());
    EXPECT_EQ(q.Multiply(b).AddOrSubtract(r).Coefficients(), a.Coefficients());
    EXPECT_TRUE(a.AddOrSubtract(a).IsZero());
    EXPECT_EQ(b.MultiplyByMonomial(2, 1).Coefficients(),
              (std::vector<int32_t>{3, 0, 250, 17, 0, 0}));
    EXPECT_THROW(a.Divide(field.Zero()), Exception);
}

TEST(QRCodeBlocks, FormatAndVersionInformation) {
    const struct {
        int bits, mask, expected;
    } formats[] = {
        {1, 0, 0b111011111000100}, {1, 1, 0b111001011110011}, {1, 7, 0b110100101110110},
        {0, 0, 0b101010000010010}, {3, 0, 0b011010101011111}, {2, 0, 0b001011010001001},
        {2, 7, 0b000100000111011},
    };
    for (const auto& f : formats)
        EXPECT_EQ(TMatrixUtil::MakeTypeInfoBits(TErrorCorrectionLevel(f.bits), f.mask), f.expected)
            << f.bits << "/" << f.mask;
    EXPECT_EQ(TMatrixUtil::MakeVersionInfoBits(7), 0x07C94);
    EXPECT_EQ(TMatrixUtil::MakeVersionInfoBits(21), 0x15683);
    EXPECT_EQ(TMatrixUtil::MakeVersionInfoBits(40), 0x28C69);
}

TEST(QRCodeBlocks, MaskConditionsUseRowAndColumn) {
    // GetDataMaskBit(mask, X = column j, Y = row i); masks 1, 2 and 4 tell the two apart.
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(1, 1, 0)); // i mod 2 = 0
    EXPECT_FALSE(TMaskUtil::GetDataMaskBit(1, 0, 1));
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(2, 3, 1)); // j mod 3 = 0
    EXPECT_FALSE(TMaskUtil::GetDataMaskBit(2, 1, 3));
    EXPECT_TRUE(TMaskUtil::GetDataMaskBit(4, 2, 1)); // (i div 2 + j div 3) mod 2 = 0
    EXPECT_FALSE(TMaskUtil::GetDataMaskBit(4, 1, 2));
    EXPECT_THROW(TMaskUtil::GetDataMaskBit(8, 0, 0), Exception);
}

TByteMatrix FromRows(const std::vector<const char*>& rows) {
    TByteMatrix m(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows.size()));
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            m.SetBoolean(x, y, rows[y][x] == '#');
    return m;
}

TEST(QRCodeBlocks, PenaltyRules) {
    const TByteMatrix light(6, 6);
    // Rule 1: a run of six scores 3 + 1, in each of 6 rows and 6 columns.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(light), 48);
    // Rule 2: every 2 x 2 square, overlapping ones too.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule2(light), 75);
    // Rule 4: 0 % dark is ten full steps of 5 % away from 50 %.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(light), 100);
    EXPECT_EQ(TMaskUtil::CalculateMaskPenalty(light), 48 + 75 + 0 + 100);

    // Runs stop at the end of a row; runs of four do not count.
    const TByteMatrix runs = FromRows({
        "#####.",
        ".#####",
        "####.#",
        "#.#.#.",
        ".#.#.#",
        "#.#.#.",
    });
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(runs), 3 + 3);

    // Rule 3: dark-light-dark-dark-dark-light-dark with four light modules after it, or before
    // it, inside the symbol; light on both sides counts once.
    const struct {
        const char* row;
        int penalty;
    } rule3[] = {
        {"#.###.#....", 40}, // light after
        {"....#.###.#", 40}, // light before
        {"..#.###.#..", 0},  // neither side has four light modules inside the symbol
        {"....#.###.#....", 40}, {"#.###.#...#", 0}, // only three light after
    };
    for (const auto& c : rule3) {
        const int n = static_cast<int>(strlen(c.row));
        std::vector<std::string> rows(n, std::string(n, '.'));
        rows[0] = c.row;
        std::vector<const char*> ptrs;
        for (const auto& r : rows)
            ptrs.push_back(r.c_str());
        EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(FromRows(ptrs)), c.penalty) << c.row;
    }
    // The same along a column.
    {
        std::vector<std::string> rows(11, std::string(11, '.'));
        const std::string pattern = "#.###.#....";
        for (int y = 0; y < 11; ++y)
            rows[y][3] = pattern[y];
        std::vector<const char*> ptrs;
        for (const auto& r : rows)
            ptrs.push_back(r.c_str());
        EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(FromRows(ptrs)), 40);
    }

    // Rule 4 at the steps: 45 % dark is one full step away, 45.25 % none.
    TByteMatrix m(20, 20);
    for (int i = 0; i < 180; ++i)
        m.SetBoolean(i % 20, i / 20, true);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(m), 10);
    m.SetBoolean(0, 9, true);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(m), 0);
}

TEST(QRCodeBlocks, VersionTablesAgreeWithTheSymbolLayout) {
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE(v);
        const TVersion* version = TVersion::GetVersionForNumber(v);
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->VersionNumber, v);
        EXPECT_EQ(version->GetDimensionForVersion(), 17 + 4 * v);
        EXPECT_EQ(version->ECCodewords, version->ECBlocks[0].ECCodewordsPerBlock);

        // The data modules left by the function patterns hold the total codewords (the rest are
        // remainder bits, fewer than 8).
        TMatrixUtil util;
        TByteMatrix m(17 + 4 * v, 17 + 4 * v);
        TMatrixUtil::ClearMatrix(m);
        util.EmbedBasicPatterns(v, m);
        util.EmbedTypeInfo(TErrorCorrectionLevel(), 0, m);
        util.MaybeEmbedVersionInfo(v, m);
        EXPECT_FALSE(util.MatrixUtilError());
        EXPECT_EQ(m.Get(8, m.Height() - 8), 1); // the dark module
        const auto unset = std::count(m.GetArray().begin(), m.GetArray().end(), uint8_t{255});
        EXPECT_EQ(unset / 8, version->GetTotalCodewords());
        EXPECT_LT(unset % 8, 8);

        // Every level's blocks add up to the total, and the short blocks come first with one
        // data codeword less, as the interleaver splits them.
        for (int level = 0; level < 4; ++level) {
            const TECBlocks& blocks = version->ECBlocks[level];
            int total = 0;
            for (const TECB& ecb : blocks.ECBlocks)
                total += ecb.Count * (ecb.DataCodewords + blocks.ECCodewordsPerBlock);
            EXPECT_EQ(total, version->GetTotalCodewords()) << "level row " << level;
            const int b = blocks.GetNumBlocks();
            const int t = version->GetTotalCodewords();
            EXPECT_EQ(blocks.ECBlocks[0].Count, b - t % b);
            EXPECT_EQ(blocks.ECBlocks[0].DataCodewords + blocks.ECCodewordsPerBlock, t / b);
            if (blocks.ECBlocks.size() == 2) {
                EXPECT_EQ(blocks.ECBlocks[1].DataCodewords, blocks.ECBlocks[0].DataCodewords + 1);
            }
        }
    }
    EXPECT_EQ(TVersion::GetVersionForNumber(0), nullptr);
    EXPECT_EQ(TVersion::GetVersionForNumber(41), nullptr);
    EXPECT_EQ(TVersion::GetVersionForNumber(40)->GetDataCodewords(TErrorCorrectionLevel()), 2956);

    const TErrorCorrectionLevel l;
    EXPECT_EQ(TVersion::ChooseVersion(19 * 8, l)->VersionNumber, 1);
    EXPECT_EQ(TVersion::ChooseVersion(19 * 8 + 1, l)->VersionNumber, 2);
    EXPECT_EQ(TVersion::ChooseVersion(2956 * 8, l)->VersionNumber, 40);
    EXPECT_EQ(TVersion::ChooseVersion(2956 * 8 + 1, l), nullptr);
}

TEST(QRCodeBlocks, ModesAndTheirCountWidths) {
    const struct {
        TMode mode;
        int indicator, w1, w10, w27;
    } modes[] = {
        {qmNumeric, 1, 10, 12, 14}, {qmAlphanumeric, 2, 9, 11, 13},
        {qmByte, 4, 8, 16, 16},     {qmKanji, 8, 8, 10, 12},
        {qmECI, 7, 0, 0, 0},        {qmHanzi, 13, 8, 10, 12},
    };
    for (const auto& m : modes) {
        EXPECT_EQ(GetModeBits(m.mode), m.indicator);
        EXPECT_EQ(GetCharacterCountBits(m.mode, 9), m.w1);
        EXPECT_EQ(GetCharacterCountBits(m.mode, 10), m.w10);
        EXPECT_EQ(GetCharacterCountBits(m.mode, 26), m.w10);
        EXPECT_EQ(GetCharacterCountBits(m.mode, 27), m.w27);
    }
}

TEST(QRCodeBlocks, ModeChoiceAndFilter) {
    const struct {
        QString text;
        int option, optionAfter;
        TMode mode;
        QString filtered;
    } cases[] = {
        {"007", Automatic, Automatic, qmNumeric, "007"},
        {"A-1 $", Automatic, Automatic, qmAlphanumeric, "A-1 $"},
        {"a", Automatic, ISO88591, qmByte, "a"},
        {u"\u00FF"_qs, Automatic, ISO88591, qmByte, u"\u00FF"_qs},
        {u"\u0100"_qs, Automatic, UTF8NoBOM, qmByte, u"\u0100"_qs},
        {"", Automatic, UTF8NoBOM, qmByte, ""},
        {"x1y2", Numeric, Numeric, qmNumeric, "12"},
        {"a:B", Alphanumeric, Alphanumeric, qmAlphanumeric, ":B"},
        {u"a\u0100b"_qs, ISO88591, ISO88591, qmByte, "ab"},
        {u"a\u0100b"_qs, UTF8BOM, UTF8BOM, qmByte, u"a\u0100b"_qs},
        {"ab", 42, 42, qmByte, ""},
    };
    for (const auto& c : cases) {
        int option = c.option;
        EXPECT_EQ(ChooseMode(c.text, option), c.mode) << c.text.toStdString();
        EXPECT_EQ(option, c.optionAfter) << c.text.toStdString();
        EXPECT_EQ(FilterContent(c.text, c.mode, option), c.filtered) << c.text.toStdString();
    }
    EXPECT_EQ(GetAlphanumericCode(u'0'), 0);
    EXPECT_EQ(GetAlphanumericCode(u'Z'), 35);
    EXPECT_EQ(GetAlphanumericCode(u':'), 44);
    EXPECT_EQ(GetAlphanumericCode(u'a'), -1);
    EXPECT_EQ(GetAlphanumericCode(u'#'), -1);
    EXPECT_EQ(ByteModeBytes(u"é"_qs, ISO88591), QByteArray("\xE9"));
    EXPECT_EQ(ByteModeBytes(u"é"_qs, UTF8NoBOM), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
    EXPECT_EQ(ByteModeBytes(u"é"_qs, UTF8BOM), QByteArray("\xC3\xA9"));
}

TEST(QRCodeBlocks, BitArray) {
    TBitArray bits;
    bits.AppendBits(0b101, 3);
    bits.AppendBit(true);
    bits.AppendBits(0xEC, 8);
    bits.AppendBits(0, 0);
    EXPECT_EQ(bits.GetSize(), 12);
    EXPECT_EQ(bits.GetSizeInBytes(), 2);
    EXPECT_TRUE(bits.Get(0));
    EXPECT_FALSE(bits.Get(1));
    std::vector<uint8_t> bytes;
    bits.ToBytes(4, bytes, 1, 1);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0xEC}));

    TBitArray other;
    other.AppendBitArray(bits);
    other.XorOperation(bits);
    for (int i = 0; i < other.GetSize(); ++i)
        EXPECT_FALSE(other.Get(i));
    TBitArray longer(40);
    longer.SetBit(39);
    bits.XorOperation(longer); // different storage: nothing happens
    EXPECT_EQ(bits.GetSize(), 12);
    EXPECT_TRUE(bits.Get(0));
    EXPECT_TRUE(longer.Get(39));

    EXPECT_THROW(bits.Get(12), Exception);
    EXPECT_THROW(bits.AppendBits(0, 33), Exception);
    std::vector<uint8_t> out;
    EXPECT_THROW(bits.ToBytes(8, out, 0, 1), Exception); // reads past the end
}

TEST(QRCodeBlocks, ByteMatrixAndLevel) {
    TByteMatrix m(3, 2);
    EXPECT_EQ(m.Get(2, 1), 0); // a new matrix is light
    m.Clear(255);
    EXPECT_EQ(m.Get(0, 0), -1);
    m.SetInteger(0, 0, 1);
    m.SetBoolean(1, 0, true);
    EXPECT_EQ(m.Hash(), QString("XL")); // (1 + 1 + 255) mod 26 = 23, 765 mod 26 = 11
    TByteMatrix copy;
    copy.Assign(m);
    EXPECT_EQ(copy, m);
    EXPECT_THROW(m.Get(3, 0), Exception);
    EXPECT_THROW(m.SetBoolean(0, -1, true), Exception);
    EXPECT_THROW(TByteMatrix(-1, 2), Exception);

    EXPECT_EQ(TErrorCorrectionLevel().Bits, 1);
    EXPECT_EQ(TErrorCorrectionLevel(1).Ordinal(), 0);
    EXPECT_EQ(TErrorCorrectionLevel(0).Ordinal(), 1);
    EXPECT_EQ(TErrorCorrectionLevel(3).Ordinal(), 2);
    EXPECT_EQ(TErrorCorrectionLevel(2).Ordinal(), 3);
    EXPECT_EQ(TErrorCorrectionLevel(4).Ordinal(), -1);
    TErrorCorrectionLevel level(2);
    level.Assign(TErrorCorrectionLevel(1));
    EXPECT_EQ(level.Bits, 1);
}

TEST(QRCodeBlocks, BuildMatrixAgreesWithTheEncoder) {
    // The standard's "01234567" in version 1-M: its 26 codewords placed with each mask in one
    // go must give what the encoder makes (which lays the data out once and masks copies).
    const uint8_t codewords[26] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC,
                                   0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xA5, 0x24,
                                   0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    TBitArray stream;
    for (uint8_t c : codewords)
        stream.AppendBits(c, 8);
    const TErrorCorrectionLevel m(0);
    for (int mask = 0; mask < 8; ++mask) {
        TMatrixUtil util;
        TByteMatrix built;
        util.BuildMatrix(stream, m, 1, mask, built);
        EXPECT_FALSE(util.MatrixUtilError());
        TQRCode qr;
        ASSERT_TRUE(EncodeSymbol("01234567", Numeric, m, 1, mask, qr));
        EXPECT_EQ(built, *qr.Matrix()) << "mask " << mask;
    }

    // More bits than the symbol has room for is an error of the builder.
    TBitArray tooLong = stream;
    tooLong.AppendBits(0, 9);
    TMatrixUtil util;
    TByteMatrix built;
    util.BuildMatrix(tooLong, m, 1, 0, built);
    EXPECT_TRUE(util.MatrixUtilError());
}

} // namespace
} // namespace kvt::qr
