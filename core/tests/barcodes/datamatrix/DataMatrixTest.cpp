#include "core/barcodes/DataMatrix.h"

#include "core/rtl/Exception.h"
#include "core/tests/barcodes/common/ZXingDecode.h"
#include "core/tests/barcodes/common/ZintDump.h"

#include <QTemporaryFile>
#include <ZXing/ZXVersion.h>
#include <gtest/gtest.h>
#include <random>
#include <string_view>
#include <thread>

namespace kvt {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed, int lo = 0, int hi = 255) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(lo, hi);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(dist(gen));
    return v;
}

// Renders the module matrix with a quiet zone and reads it back with zxing-cpp.
ZXing::Result ReadDataMatrix(const std::vector<uint8_t>& m, int cols, int rows) {
    const test::TRaster raster = test::RasteriseModules(
        cols, rows, 4, 2, [&](int x, int y) { return m[static_cast<size_t>(y) * cols + x] != 0; });
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix).setTryRotate(false);
    return test::ReadRaster(raster, hints);
}

struct Symbol {
    std::vector<uint8_t> Matrix;
    int16_t Cols = -1;
    int16_t Rows = -1;
};

Symbol MakeDataMatrix(const std::vector<uint8_t>& data, TECC200Size size = ecc200_Autosize,
                      TECC200Shape shape = ecc200_Square) {
    Symbol s;
    CalcECC200(data, size, shape, s.Matrix, s.Cols, s.Rows);
    return s;
}

void ExpectRoundTrip(const std::vector<uint8_t>& data, TECC200Size size, TECC200Shape shape) {
    const Symbol s = MakeDataMatrix(data, size, shape);
    ASSERT_EQ(s.Matrix.size(), static_cast<size_t>(s.Cols) * s.Rows);
    const ZXing::Result r = ReadDataMatrix(s.Matrix, s.Cols, s.Rows);
    ASSERT_TRUE(r.isValid()) << s.Rows << "x" << s.Cols << " " << r.error().msg();
    EXPECT_EQ(std::vector<uint8_t>(r.bytes().begin(), r.bytes().end()), data);
}

std::string ErrorOf(const std::vector<uint8_t>& data, TECC200Size size, TECC200Shape shape) {
    try {
        MakeDataMatrix(data, size, shape);
    } catch (const Exception& e) {
        return e.Message().toStdString();
    }
    return "no error";
}

// The data codewords (padding included) and the size chosen for them.
TEST(DataMatrixEncoder, CodewordsOfTheReferenceExamples) {
    const struct {
        std::vector<uint8_t> data;
        TECC200Shape shape;
        TECC200Size size;
        std::vector<uint8_t> words;
    } cases[] = {
        {{}, ecc200_Square, ecc200_10x10, {129, 175, 70}},
        {Bytes("A"), ecc200_Square, ecc200_10x10, {66, 129, 70}},
        {Bytes("123456"), ecc200_Square, ecc200_10x10, {142, 164, 186}},
        {Bytes("Hello World"),
         ecc200_Square,
         ecc200_16x16,
         {73, 102, 109, 109, 112, 33, 88, 112, 115, 109, 101, 129}},
        {{233}, ecc200_Square, ecc200_10x10, {235, 106, 129}},
        {{233, 233}, ecc200_Square, ecc200_12x12, {235, 106, 235, 106, 129}},
        {{233, 233, 233}, ecc200_Square, ecc200_12x12, {231, 47, 170, 64, 213}},
        {Bytes("ABCD"), ecc200_Square, ecc200_12x12, {66, 67, 68, 69, 129}},
        {Bytes("ABCD"), ecc200_Rectangle, ecc200_8x18, {66, 67, 68, 69, 129}},
        {Bytes("1A2"), ecc200_Square, ecc200_10x10, {50, 66, 51}},
        {Bytes("12345"), ecc200_Square, ecc200_10x10, {142, 164, 54}},
    };
    for (const auto& c : cases) {
        TECC200Size chosen = ecc200_Autosize;
        const auto words = ECC200Codewords(c.data, ecc200_Autosize, c.shape, chosen);
        EXPECT_EQ(chosen, c.size) << c.words.size();
        const size_t dataCount = static_cast<size_t>(ECC200SizeTable[chosen].DataCW);
        ASSERT_EQ(words.size(), dataCount + ECC200SizeTable[chosen].ErrorCW);
        EXPECT_EQ(std::vector<uint8_t>(words.begin(), words.begin() + dataCount), c.words);
        ExpectRoundTrip(c.data, ecc200_Autosize, c.shape);
    }
}

// The look-ahead's verdicts, decided within the data or by the whole-number counts at its end.
TEST(DataMatrixEncoder, LookAheadVerdicts) {
    const struct {
        std::vector<uint8_t> data;
        size_t pos;
        TKVTEncodeMode mode, expected;
    } cases[] = {
        {Bytes("12345678"), 0, emASCII, emASCII},
        {Bytes("ABCDEFGH"), 0, emASCII, emC40}, // at the end: C40 7 against X12 and EDIFACT 7
        {Bytes("abcdefgh"), 0, emASCII, emText},
        {Bytes("ABC>*ABC>*"), 0, emASCII, emX12},
        {Bytes(".,;:!?.,;:"), 0, emASCII, emEDIFACT},
        {{233, 233}, 0, emASCII, emASCII},        // at the end: Base 256 4 against ASCII 4
        {{233, 233, 233}, 0, emASCII, emBase256}, // at the end: Base 256 5 below ASCII 6
        {{233, 233, 233, 233, 233}, 0, emASCII, emBase256},
        {Bytes("Hello"), 0, emASCII, emASCII},
        {Bytes("AB"), 0, emBase256, emBase256}, // staying costs nothing yet
        {{233, 233, 'A', 'B'}, 0, emASCII, emASCII},
        {{233, 'a', 'b', 'c', 'd', 'e', 'f'}, 1, emBase256, emBase256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ECC200LookAhead(c.data, c.pos, c.mode), c.expected)
            << std::string(c.data.begin(), c.data.end()) << " from " << c.pos;
}

TEST(DataMatrixEncoder, ReedSolomonOfTheWorkedExample) {
    const std::vector<uint8_t> block = {142, 164, 186};
    EXPECT_EQ(ECC200ErrorCodewords(block, 5), (std::vector<uint8_t>{114, 25, 5, 88, 102}));

    TECC200Size chosen;
    EXPECT_EQ(ECC200Codewords(Bytes("123456"), ecc200_Autosize, ecc200_Square, chosen),
              (std::vector<uint8_t>{142, 164, 186, 114, 25, 5, 88, 102}));
}

// Every size at full capacity and with padding, read back by an independent decoder.
TEST(DataMatrixEncoder, EverySizeDecodes) {
    for (int size = ecc200_10x10; size <= ecc200_16x48; ++size) {
        const TECC200SizeInfo& info = ECC200SizeTable[size];
        SCOPED_TRACE(std::to_string(info.Rows) + "x" + std::to_string(info.Cols));
        // Capital letters are one codeword each; the digits add pairs.
        std::vector<uint8_t> full;
        for (int i = 0; i < info.DataCW; ++i)
            full.push_back(static_cast<uint8_t>('A' + i % 26));
        const Symbol s = MakeDataMatrix(full, static_cast<TECC200Size>(size));
        EXPECT_EQ(s.Rows, info.Rows);
        EXPECT_EQ(s.Cols, info.Cols);
        ExpectRoundTrip(full, static_cast<TECC200Size>(size), ecc200_Square);

        std::vector<uint8_t> half = Bytes("0123456789");
        half.resize(std::min<size_t>(half.size(), info.DataCW)); // digit pairs, so padded
        ExpectRoundTrip(half, static_cast<TECC200Size>(size), ecc200_Square);
    }
}

TEST(DataMatrixEncoder, FinderPatternOfTheSmallestSymbol) {
    const Symbol s = MakeDataMatrix({});
    ASSERT_EQ(s.Rows, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.Matrix[i * 10 + 0], 1) << "left column, row " << i;
        EXPECT_EQ(s.Matrix[9 * 10 + i], 1) << "bottom row, column " << i;
        EXPECT_EQ(s.Matrix[0 * 10 + i], i % 2 == 0 ? 1 : 0) << "top row, column " << i;
        EXPECT_EQ(s.Matrix[i * 10 + 9], i % 2 == 1 ? 1 : 0) << "right column, row " << i;
    }
}

TEST(DataMatrixEncoder, LowerRightCornerFillOfTheMappingMatrix) {
    // 12x12 has a 10x10 mapping matrix whose placement leaves the lower right 2x2 corner empty.
    const Symbol s = MakeDataMatrix(Bytes("ABCD"));
    ASSERT_EQ(s.Rows, 12);
    auto at = [&](int y, int x) { return s.Matrix[y * 12 + x]; };
    EXPECT_EQ(at(10, 10), 1);
    EXPECT_EQ(at(9, 9), 1);
    EXPECT_EQ(at(9, 10), 0);
    EXPECT_EQ(at(10, 9), 0);
}

TEST(DataMatrixEncoder, InterleavesTheLargestSymbol) {
    const std::vector<uint8_t> data = RandomBytes(1500, 7, 'A', 'Z');
    TECC200Size chosen;
    const auto words = ECC200Codewords(data, ecc200_144x144, ecc200_Square, chosen);
    ASSERT_EQ(words.size(), 1558u + 620u);
    for (size_t b = 0; b < 10; ++b) {
        std::vector<uint8_t> block;
        for (size_t i = b; i < 1558; i += 10)
            block.push_back(words[i]);
        EXPECT_EQ(block.size(), b < 8 ? 156u : 155u);
        const auto ecc = ECC200ErrorCodewords(block, 62);
        // Block b's error codewords stand in slot b + 2, as every reader in the field expects.
        for (size_t k = 0; k < 62; ++k)
            ASSERT_EQ(words[1558 + k * 10 + (b + 2) % 10], ecc[k])
                << "block " << b << " codeword " << k;
    }
    ExpectRoundTrip(data, ecc200_144x144, ecc200_Square);
}

// zint writes the largest symbol in the same order: the whole module matrix agrees, for a
// payload that fills the symbol and one that is padded. Digit pairs are the one encodation
// both encoders choose for digits, so the codewords agree before the error correction.
TEST(DataMatrixEncoder, LargestSymbolEqualsZints) {
    std::mt19937 gen(144);
    std::uniform_int_distribution<int> digit('0', '9');
    for (const size_t digits : {size_t{3116}, size_t{2500}}) {
        std::vector<uint8_t> data(digits);
        for (auto& d : data)
            d = static_cast<uint8_t>(digit(gen));
        const Symbol s = MakeDataMatrix(data, ecc200_144x144);
        ASSERT_EQ(s.Rows, 144);
        QTemporaryFile input;
        ASSERT_TRUE(input.open());
        input.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
        input.close();
        const auto rows =
            test::ZintRows({"-b", "DATAMATRIX", "--vers=24", "--binary", "-i", input.fileName()});
        ASSERT_TRUE(rows) << "zint could not be run (scripts/test-deps installs it)";
        ASSERT_EQ(rows->size(), 144u);
        int differing = 0;
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 144; ++x)
                differing += (*rows)[y][x] != (s.Matrix[static_cast<size_t>(y) * 144 + x] != 0);
        EXPECT_EQ(differing, 0) << digits << " digits";
        ExpectRoundTrip(data, ecc200_144x144, ecc200_Square);
    }
}

TEST(DataMatrixEncoder, Base256Fields) {
    // 300 bytes: two length codewords, 300 div 250 + 249 and 300 mod 250, randomised at their
    // stream positions 2 and 3.
    const std::vector<uint8_t> data = RandomBytes(300, 1, 128, 255);
    TECC200Size chosen;
    const auto words = ECC200Codewords(data, ecc200_Autosize, ecc200_Square, chosen);
    auto derandomise = [](int v, int p) { return (v - (149 * p) % 255 - 1 + 512) % 256; };
    EXPECT_EQ(words[0], 231);
    EXPECT_EQ(derandomise(words[1], 2), 250);
    EXPECT_EQ(derandomise(words[2], 3), 50);
    EXPECT_EQ(derandomise(words[3], 4), data[0]);
    ExpectRoundTrip(data, ecc200_Autosize, ecc200_Square);

    // Text around a binary run switches in and out of Base 256.
    std::vector<uint8_t> mixed = Bytes("Price list 2024: ");
    const auto bin = RandomBytes(40, 2, 128, 255);
    mixed.insert(mixed.end(), bin.begin(), bin.end());
    const auto tail = Bytes(" end of data 0123456789");
    mixed.insert(mixed.end(), tail.begin(), tail.end());
    ExpectRoundTrip(mixed, ecc200_Autosize, ecc200_Square);

    // Every byte value, controls and NUL included.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    ExpectRoundTrip(all, ecc200_Autosize, ecc200_Square);
}

// Texts mixing digit pairs, letters, controls and extended bytes in runs of every length, so
// that the look-ahead switches into and out of Base 256 at awkward places; square and
// rectangular symbols read back as the bytes given.
TEST(DataMatrixEncoder, RandomMixturesReadBack) {
    std::mt19937 gen(20261214);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(gen);
    };
    int rectangles = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> data;
        const int runs = pick(0, 6);
        for (int r = 0; r < runs; ++r) {
            const int n = pick(1, 9);
            const int kind = pick(0, 4);
            for (int i = 0; i < n; ++i)
                switch (kind) {
                case 0: data.push_back(static_cast<uint8_t>(pick('0', '9'))); break;
                case 1: data.push_back(static_cast<uint8_t>(pick('A', 'Z'))); break;
                case 2: data.push_back(static_cast<uint8_t>(pick(0x20, 0x7F))); break;
                case 3: data.push_back(static_cast<uint8_t>(pick(0, 31))); break;
                default: data.push_back(static_cast<uint8_t>(pick(128, 255))); break;
                }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectRoundTrip(data, ecc200_Autosize, ecc200_Square);
        if (ErrorOf(data, ecc200_Autosize, ecc200_Rectangle) == "no error") {
            ExpectRoundTrip(data, ecc200_Autosize, ecc200_Rectangle);
            ++rectangles;
        }
    }
    EXPECT_GT(rectangles, 100);
}

TEST(DataMatrixEncoder, CapacityLimits) {
    // 1555 bytes of Base 256 are the latch, two length codewords and the bytes: 1558 exactly.
    const std::vector<uint8_t> longest = RandomBytes(1555, 3, 128, 255);
    ExpectRoundTrip(longest, ecc200_Autosize, ecc200_Square);
    EXPECT_EQ(ErrorOf(RandomBytes(1556, 3, 128, 255), ecc200_Autosize, ecc200_Square),
              "Base256_Encode Error");

    const std::vector<uint8_t> letters49(49, 'Q');
    EXPECT_EQ(MakeDataMatrix(letters49, ecc200_Autosize, ecc200_Rectangle).Cols, 48);
    const struct {
        std::vector<uint8_t> data;
        TECC200Size size;
        TECC200Shape shape;
    } failing[] = {
        {Bytes("ABCD"), ecc200_10x10, ecc200_Square},
        {std::vector<uint8_t>(50, 'Q'), ecc200_Autosize, ecc200_Rectangle},
        {std::vector<uint8_t>(1559, 'Q'), ecc200_Autosize, ecc200_Square},
        {std::vector<uint8_t>(50, 'Q'), ecc200_16x48, ecc200_Square},
        {std::vector<uint8_t>(20000, 'Q'), ecc200_Autosize, ecc200_Square},
    };
    for (const auto& f : failing)
        EXPECT_EQ(ErrorOf(f.data, f.size, f.shape), "MakeCodeword Error") << f.data.size();
}

// More than 10000 bytes always need more than the 5000 codewords of the working buffer (a
// codeword holds at most two bytes): refused as too many codewords whatever the data holds,
// and without running the look-ahead over the whole text from every position.
TEST(DataMatrixEncoder, DataBeyondTheWorkingBufferIsRefusedAsTooManyCodewords) {
    std::vector<uint8_t> binaryFirst = RandomBytes(2000, 4, 128, 255); // an overlong Base 256 run
    const std::vector<uint8_t> text(8001, 'Q');
    binaryFirst.insert(binaryFirst.end(), text.begin(), text.end());

    std::vector<uint8_t> undecided; // the look-ahead reaches the end of the data from each byte
    while (undecided.size() < 1000000)
        undecided.insert(undecided.end(), {' ', '_', ' '});

    const struct {
        std::vector<uint8_t> data;
        std::string error;
    } cases[] = {
        {binaryFirst, "MakeCodeword Error"},
        {undecided, "MakeCodeword Error"},
        {std::vector<uint8_t>(binaryFirst.begin(), binaryFirst.begin() + 10000),
         "Base256_Encode Error"}, // within the buffer the overlong run is what fails
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.data, ecc200_Autosize, ecc200_Square), c.error) << c.data.size();
}

TEST(DataMatrixEncoder, FailureLeavesNoSymbol) {
    Symbol s = MakeDataMatrix(Bytes("first symbol"));
    ASSERT_FALSE(s.Matrix.empty());
    EXPECT_THROW(CalcECC200(Bytes("ABCD"), ecc200_10x10, ecc200_Square, s.Matrix, s.Cols, s.Rows),
                 Exception);
    EXPECT_TRUE(s.Matrix.empty());
    EXPECT_EQ(s.Cols, 0);
    EXPECT_EQ(s.Rows, 0);
}

TEST(DataMatrixEncoder, ConcurrentEncodingsDoNotInterfere) {
    const std::vector<uint8_t> a = Bytes("first text 12345678");
    const std::vector<uint8_t> b = RandomBytes(200, 5);
    const Symbol refA = MakeDataMatrix(a), refB = MakeDataMatrix(b);
    bool sameA = true, sameB = true;
    std::thread ta([&] {
        for (int i = 0; i < 50; ++i)
            sameA = sameA && MakeDataMatrix(a).Matrix == refA.Matrix;
    });
    std::thread tb([&] {
        for (int i = 0; i < 50; ++i)
            sameB = sameB && MakeDataMatrix(b).Matrix == refB.Matrix;
    });
    ta.join();
    tb.join();
    EXPECT_TRUE(sameA);
    EXPECT_TRUE(sameB);
}

} // namespace
} // namespace kvt
