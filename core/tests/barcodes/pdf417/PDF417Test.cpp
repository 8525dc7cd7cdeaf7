#include "core/barcodes/PDF417.h"

#include "core/rtl/CodePage.h"
#include "core/tests/barcodes/common/ZXingDecode.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>

namespace kvt {
namespace {

std::vector<int> DataWords(const TCodeWords& words, int used) {
    return std::vector<int>(words.begin() + 1, words.begin() + used);
}

struct Encoded {
    bool ok = false;
    int used = 0;
    std::vector<int> data;
};

Encoded EncodeText(const QString& text) {
    TPDF417 enc;
    TCodeWords words;
    words.fill(900);
    Encoded e;
    e.ok = enc.Encode(words, text);
    e.used = enc.UsedCWords();
    e.data = DataWords(words, e.used);
    return e;
}

// One row of the symbol as module widths: start, left row indicator, data, right row
// indicator, stop. The row indicators carry rows, columns and level in turn by cluster.
std::vector<int> RowWidths(const TPDF417Symbol& s, int row) {
    const int q = row / 3, rows = s.YCount - 1, cols = s.XCount, level = s.ErrorLevel;
    const auto& table = row % 3 == 0   ? TPDF417::PDF417_A
                        : row % 3 == 1 ? TPDF417::PDF417_B
                                       : TPDF417::PDF417_C;
    int left = 0, right = 0;
    switch (row % 3) {
    case 0: left = 30 * q + rows / 3, right = 30 * q + cols - 1; break;
    case 1: left = 30 * q + rows % 3 + 3 * level, right = 30 * q + rows / 3; break;
    default: left = 30 * q + cols - 1, right = 30 * q + rows % 3 + 3 * level; break;
    }
    std::vector<int> w(TPDF417::StartPat.begin(), TPDF417::StartPat.end());
    auto add = [&](int codeword) {
        const uint32_t packed = table.at(static_cast<size_t>(codeword));
        for (int i = 7; i >= 0; --i)
            w.push_back(static_cast<int>((packed >> (4 * i)) & 0xF));
    };
    add(left);
    for (int c = 0; c < cols; ++c)
        add(s.CodeWords[static_cast<size_t>(row * cols + c)]);
    add(right);
    w.insert(w.end(), TPDF417::StopPat.begin(), TPDF417::StopPat.end());
    return w;
}

// Draws the symbol (modules 2 pixels wide, rows 3 modules high) and reads it with zxing-cpp.
ZXing::Result DecodePDF417(const TPDF417Symbol& s) {
    constexpr int module = 2, rowHeight = 3 * module, quiet = 4 * module;
    test::TRaster img = test::BlankRaster((17 * (s.XCount + 4) + 1) * module + 2 * quiet,
                                          s.YCount * rowHeight + 2 * quiet);
    for (int r = 0; r < s.YCount; ++r) {
        int x = quiet;
        bool bar = true;
        for (const int w : RowWidths(s, r)) {
            if (bar)
                for (int y = quiet + r * rowHeight; y < quiet + (r + 1) * rowHeight; ++y)
                    std::fill_n(&img.pixels[static_cast<size_t>(y) * img.width + x], w * module, 0);
            x += w * module;
            bar = !bar;
        }
        EXPECT_EQ(x, img.width - quiet);
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417).setTryRotate(false);
    return test::ReadRaster(img, hints);
}

void ExpectPDF417Decodes(const TPDF417Symbol& s, const QByteArray& expected) {
    const ZXing::Result r = DecodePDF417(s);
    ASSERT_TRUE(r.isValid()) << s.XCount << "x" << s.YCount << " level " << s.ErrorLevel << " "
                             << r.error().msg();
    EXPECT_EQ(test::BytesOf(r), expected);
    EXPECT_EQ(r.ecLevel(), std::to_string(s.ErrorLevel));
}

TKVTPdf417Result Make(const QString& text, TPDF417Symbol& s, TKVTPdf417CorrectionLevel level = Auto,
                      int cols = 0, int rows = 0) {
    TPDF417 enc;
    return enc.MakeSymbol(text, level, static_cast<int16_t>(cols), static_cast<int16_t>(rows), s);
}

// Encodes the text with the automatic level and size and reads the symbol back.
void ExpectPDF417RoundTrip(const QString& text, const QByteArray& expected) {
    TPDF417Symbol s;
    ASSERT_EQ(Make(text, s), prEncoded);
    ExpectPDF417Decodes(s, expected);
}

TEST(PDF417Encoder, CompactionOfTheReferenceExamples) {
    const QString d44 = "12345678901234567890123456789012345678901234";
    const std::vector<int> group44 = {491, 81,  137, 450, 302, 67, 15, 174,
                                      492, 862, 667, 475, 869, 12, 434};
    std::vector<int> with45 = {902};
    with45.insert(with45.end(), group44.begin(), group44.end());
    with45.push_back(15); // "1" followed by the 45th digit, 5
    std::vector<int> with44 = {902};
    with44.insert(with44.end(), group44.begin(), group44.end());

    const struct {
        QString text;
        std::vector<int> words;
    } cases[] = {
        {"A", {29}},
        {"AB", {1}},
        {"Ab", {27, 59}},
        {"12345678901234", {902, 171, 209, 269, 12, 434}},
        {"1234567890123", {841, 63, 125, 187, 249, 1, 63}}, // Mixed submode
        {d44, with44},
        {d44 + "5", with45},
        {"ABC01234567890123456789X", {1, 89, 902, 190, 441, 566, 613, 798, 85, 289, 900, 719}},
        {"\\\\", {875}},                            // one backslash: Punct shift 29, value 5
        {"\\065", {29}},                            // the letter A
        {"\\C900", {900}},                          // a raw codeword
        {"\\G000003", {927, 3}},                    // ECI 3
        {"A\\G000003C", {28, 927, 3, 28 * 30 + 2}}, // completed by a latch
        {"\\G001000", {926, 0, 100}},
        {"\\G810900", {925, 0}},
        {"\\x41", {29}},
        {"a\\", {810, 875}}, // a trailing backslash is an ordinary character
    };
    for (const auto& c : cases) {
        const Encoded e = EncodeText(c.text);
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(e.data, c.words) << c.text.toStdString();
        EXPECT_EQ(e.used, static_cast<int>(c.words.size()) + 1) << c.text.toStdString();
    }
    EXPECT_FALSE(EncodeText("").ok);
}

// Every switch between text submodes, as a latch (the character after it is not in the current
// submode) and as a shift (it is, or the character is the last). Values are listed before
// pairing: two to a codeword, an odd last one completed with 29.
TEST(PDF417Encoder, SubmodeSwitches) {
    auto pairs = [](std::vector<int> values) {
        if (values.size() % 2) values.push_back(29);
        std::vector<int> words;
        for (size_t i = 0; i < values.size(); i += 2)
            words.push_back(values[i] * 30 + values[i + 1]);
        return words;
    };
    const struct {
        QString text;
        std::vector<int> values;
    } cases[] = {
        {"Abc", {0, 27, 1, 2}},                 // Alpha to Lower: 27 either way
        {"A12", {0, 28, 1, 2}},                 // Alpha to Mixed: 28 either way
        {"A;;", {0, 28, 25, 0, 0}},             // Alpha to Punct, latch
        {"A;B", {0, 29, 0, 1}},                 // Alpha to Punct, shift
        {"aBC", {27, 0, 28, 28, 1, 2}},         // Lower to Alpha, latch
        {"aBc", {27, 0, 27, 1, 2}},             // Lower to Alpha, shift
        {"a12", {27, 0, 28, 1, 2}},             // Lower to Mixed
        {"a;;", {27, 0, 28, 25, 0, 0}},         // Lower to Punct, latch
        {"a;b", {27, 0, 29, 0, 1}},             // Lower to Punct, shift
        {"1AB", {28, 1, 28, 0, 1}},             // Mixed to Alpha
        {"1ab", {28, 1, 27, 0, 1}},             // Mixed to Lower
        {"1;;", {28, 1, 25, 0, 0}},             // Mixed to Punct, latch
        {"1;2", {28, 1, 29, 0, 2}},             // Mixed to Punct, shift
        {"A;;B", {0, 28, 25, 0, 0, 29, 1}},     // Punct to Alpha
        {"A;;b", {0, 28, 25, 0, 0, 29, 27, 1}}, // Punct to Lower
        {"A;;1", {0, 28, 25, 0, 0, 29, 28, 1}}, // Punct to Mixed
    };
    for (const auto& c : cases) {
        const Encoded e = EncodeText(c.text);
        EXPECT_EQ(e.data, pairs(c.values)) << c.text.toStdString();
        ExpectPDF417RoundTrip(c.text, ToWin1252(c.text));
    }
}

TEST(PDF417Encoder, ByteCompactionLatch) {
    // 924 only when the byte count is a multiple of six.
    const Encoded six = EncodeText(QString(6, QChar(0xE9)));
    ASSERT_EQ(six.data.size(), 6u);
    EXPECT_EQ(six.data[0], 924);
    const Encoded seven = EncodeText(QString(7, QChar(0xE9)));
    ASSERT_EQ(seven.data.size(), 7u);
    EXPECT_EQ(seven.data[0], 901);
    EXPECT_EQ(seven.data[6], 0xE9);

    uint16_t a[5];
    const uint8_t bytes[6] = {0, 0, 0, 0, 0, 1};
    TPDF417::BytesToBase900(bytes, a);
    EXPECT_EQ(std::vector<int>(a, a + 5), (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST(PDF417Encoder, LevelAndSize) {
    const struct {
        int letters; // two letters per codeword
        int level;
    } levels[] = {{78, 2}, {80, 3}, {318, 3}, {320, 4}, {638, 4}, {640, 5}};
    for (const auto& c : levels) {
        TPDF417 enc;
        TCodeWords words;
        ASSERT_TRUE(enc.Encode(words, QString(c.letters, 'A')));
        EXPECT_EQ(enc.GetCorrecLevel(Auto), c.level) << enc.UsedCWords();
        EXPECT_EQ(enc.GetCorrecLevel(Level7), 7);
    }

    const struct {
        int e, d, cols, rows, x, y;
    } sizes[] = {
        {8, 2, 3, 0, 3, 4},                       // 3 x 4 - 8 = 4 > 2
        {8, 10, 0, 0, 3, 6},                      // both automatic
        {8, 2, 0, 0, 2, 5},                       // the single letter A
        {8, 10, 0, 5, 4, 5}, {8, 10, 7, 9, 7, 9}, // both requested: as they are
    };
    for (const auto& c : sizes) {
        uint16_t x = 0, y = 0;
        TPDF417::AdjustSize(x, y, c.e, c.d, static_cast<int16_t>(c.cols),
                            static_cast<int16_t>(c.rows));
        EXPECT_EQ(x, c.x) << c.d << " " << c.cols << " " << c.rows;
        EXPECT_EQ(y, c.y) << c.d << " " << c.cols << " " << c.rows;
    }

    TPDF417Symbol s;
    ASSERT_EQ(Make("A", s), prEncoded);
    EXPECT_EQ(s.ErrorLevel, 2);
    EXPECT_EQ(s.NumErrorCWords, 8);
    EXPECT_EQ(s.XCount, 2);
    EXPECT_EQ(s.YCount, 5);
    EXPECT_EQ(s.CodeWords[0], 2); // 2 x 5 - 8: the descriptor and one data codeword
}

// The codewords of a symbol, read as a polynomial with the first the highest power, vanish at
// 3^1 .. 3^k: the error correction is that of the standard's generator.
TEST(PDF417Encoder, ErrorCorrectionVanishesAtTheGeneratorRoots) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> dist(0, 928);
    for (int level = 0; level <= 8; ++level) {
        const int k = 2 << level;
        const int n = 928 - k;
        TCodeWords words{};
        for (int i = 0; i < n; ++i)
            words[i] = static_cast<uint16_t>(dist(gen));
        ASSERT_TRUE(TPDF417::CalculateECC(words, n, k));
        int root = 1;
        for (int i = 1; i <= k; ++i) {
            root = root * 3 % 929;
            int v = 0;
            for (int j = 0; j < n + k; ++j)
                v = (v * root + words[j]) % 929;
            ASSERT_EQ(v, 0) << "level " << level << " root " << i;
        }
    }
    TCodeWords words{};
    EXPECT_FALSE(TPDF417::CalculateECC(words, 10, 3));
    EXPECT_FALSE(TPDF417::CalculateECC(words, 900, 64));
    EXPECT_FALSE(TPDF417::CalculateECC(words, 0, 2));
}

TEST(PDF417Encoder, PatternTablesAreWellFormed) {
    const std::array<const std::array<uint32_t, 929>*, 3> clusters = {
        &TPDF417::PDF417_A, &TPDF417::PDF417_B, &TPDF417::PDF417_C};
    for (int k = 0; k < 3; ++k) {
        std::set<uint32_t> seen;
        for (const uint32_t packed : *clusters[k]) {
            int w[8], sum = 0;
            for (int i = 0; i < 8; ++i)
                sum += w[i] = (packed >> (28 - 4 * i)) & 0xF;
            EXPECT_EQ(sum, 17);
            EXPECT_EQ((w[0] - w[2] + w[4] - w[6] + 9) % 9, 3 * k);
            seen.insert(packed);
        }
        EXPECT_EQ(seen.size(), 929u);
    }
    EXPECT_EQ(TPDF417::PDF417_A[0], 0x31111136u);
    // The start and stop patterns of ISO/IEC 15438, in modules.
    EXPECT_EQ(TPDF417::StartPat, (std::array<uint8_t, 8>{8, 1, 1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(TPDF417::StopPat, (std::array<uint8_t, 9>{7, 1, 1, 3, 1, 1, 1, 2, 1}));
}

// The decoder reads every codeword 0 to 899 in each of the three clusters as itself. The values
// go out in byte compaction (924) groups (0, v, v, v, v), six bytes each; a wrong pattern thus
// appears at least twice in a row, more than two error-correction codewords can mend unseen.
// Three passes, one row apart, put every value in every cluster.
TEST(PDF417Encoder, EveryCodewordPatternReadsBack) {
    constexpr int cols = 30, e = 2, valuesPerSymbol = 150;
    for (int pass = 0; pass < 3; ++pass)
        for (int first = 0; first < 900; first += valuesPerSymbol) {
            SCOPED_TRACE("pass " + std::to_string(pass) + " from " + std::to_string(first));
            std::vector<int> data = {924};
            QByteArray expected;
            auto group = [&](int v) {
                uint64_t x = 0;
                for (const int w : {0, v, v, v, v}) {
                    data.push_back(w);
                    x = x * 900 + static_cast<uint64_t>(w);
                }
                for (int i = 5; i >= 0; --i)
                    expected.append(static_cast<char>((x >> (8 * i)) & 0xFF));
            };
            for (int g = 0; g < 6 * pass; ++g) // six groups fill one row
                group(0);
            for (int v = first; v < first + valuesPerSymbol; ++v)
                group(v);

            TPDF417Symbol s;
            s.CodeWords.fill(900); // padding: a text latch with nothing after it
            s.XCount = cols;
            s.YCount = static_cast<uint16_t>((1 + data.size() + e + cols - 1) / cols);
            s.ErrorLevel = 0;
            s.NumErrorCWords = e;
            std::copy(data.begin(), data.end(), s.CodeWords.begin() + 1);
            const int n = cols * s.YCount - e;
            s.CodeWords[0] = static_cast<uint16_t>(n);
            ASSERT_TRUE(TPDF417::CalculateECC(s.CodeWords, n, e));
            ExpectPDF417Decodes(s, expected);
        }
}

// Every level and several column counts, read back by an independent decoder that also reports
// the level.
TEST(PDF417Encoder, EveryLevelAndColumnCountDecodes) {
    const QString text = "Vellora PDF417 0123456789012345 mixed Text; with (punctuation)!";
    const QByteArray bytes = ToWin1252(text);
    for (int level = Level0; level <= Level8; ++level)
        for (const int cols : {0, 2, 5, 12, 30}) {
            SCOPED_TRACE("level " + std::to_string(level) + " cols " + std::to_string(cols));
            TPDF417Symbol s;
            const TKVTPdf417Result r =
                Make(text, s, static_cast<TKVTPdf417CorrectionLevel>(level), cols);
            if (level <= 5 || cols == 0 || cols >= 12) {
                ASSERT_EQ(r, prEncoded);
            }
            if (r != prEncoded) continue;
            EXPECT_EQ(s.ErrorLevel, level);
            if (cols > 0) {
                EXPECT_EQ(s.XCount, cols);
            }
            ExpectPDF417Decodes(s, bytes);
        }

    // Requested rows, and both counts requested.
    TPDF417Symbol s;
    ASSERT_EQ(Make(text, s, Level3, 0, 20), prEncoded);
    EXPECT_EQ(s.YCount, 20);
    ExpectPDF417Decodes(s, bytes);
    ASSERT_EQ(Make(text, s, Level1, 6, 12), prEncoded);
    EXPECT_EQ(s.XCount, 6);
    EXPECT_EQ(s.YCount, 12);
    ExpectPDF417Decodes(s, bytes);
}

TEST(PDF417Encoder, ControlsAndAccentedLettersAreKept) {
    const struct {
        QString text;
    } cases[] = {
        {"Line 1\r\nLine 2\tend"},
        {QString::fromUtf8("Grüße aus Köln – 5 € für 2 Stück")},
        {QString::fromUtf8("éèêëàâäôöûüç")},                             // bytes only: 924
        {QString::fromUtf8("abc\x01\x02\x7F def 123456789012345678 ñ")}, // every mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ExpectPDF417RoundTrip(c.text, ToWin1252(c.text));
    }
    // CR, LF and HT stay in text compaction.
    const Encoded e = EncodeText("a\r\nb\tc");
    for (const int w : e.data)
        EXPECT_LT(w, 900);
}

TEST(PDF417Encoder, EscapesInsideTextDecode) {
    const struct {
        QString text;
        QByteArray decoded;
    } cases[] = {
        {"AB\\G000003CD", "ABCD"},
        {"A\\G000003CD", "ACD"}, // an odd count before the ECI
        {"ab\\G000003cd", "abcd"},
        {"a;\\G000003;b", "a;;b"}, // in the punctuation submode
        {"12\\G000003&3", "12&3"}, // in the mixed submode
        {"x\\065\\x42\\\\", "xAB\\"},
        // Between characters that only byte compaction holds an escape means the same.
        {QString::fromUtf8("ÄÖ\\\\Ü"), "\xC4\xD6\\\xDC"},
        {QString::fromUtf8("\x01\x02\\065\x03"), "\x01\x02"
                                                 "A\x03"},
        {QString::fromUtf8("éè\\G000003àç"), "\xE9\xE8\xE0\xE7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ExpectPDF417RoundTrip(c.text, c.decoded);
    }
}

TEST(PDF417Encoder, MalformedEscapesStandAsTyped) {
    const struct {
        QString text;
        QByteArray decoded;
    } cases[] = {
        {"\\Gabcdef", "\\Gabcdef"},
        {"A\\G", "A\\G"},
        {"\\G12x456", "\\G12x456"},
        {"\\G999999", "\\G999999"}, // beyond the ECI numbers
        {"\\C999", "\\C999"},       // not a codeword
        {"\\300", "\\300"},         // not a character code
        {"\\\\065", "\\065"},
        {"\\q", "\\q"},
        {"\\X4G", QByteArray(1, '\0')}, // a three-character form that is no number: code 0
        {"x\\233y", "x\xE9y"},          // a character without a text value: byte shift
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ExpectPDF417RoundTrip(c.text, c.decoded);
    }
}

TEST(PDF417Encoder, DataThatDoesNotFitGivesNoSymbol) {
    // Both counts requested and too small, more than 928 codewords, a fixed level that leaves
    // no room, more rows or columns than a symbol may have, fewer than three rows.
    const QString longText = QString(1900, 'A'); // 950 codewords
    const struct {
        QString text;
        TKVTPdf417CorrectionLevel level;
        int cols, rows;
    } cases[] = {
        {QString(200, 'A'), Auto, 2, 3},
        {longText, Auto, 0, 0},
        {QString(1840, 'A'), Level5, 0, 0},
        {QString(2000, QChar(0xE9)), Auto, 0, 0},
        {"ABC", Level2, 30, 90}, // 2700 codewords: beyond 928
        {QString(900, 'A'), Level8, 0, 0},
        {"ABC", Auto, 0, 2},
        {QString(300, '7'), Level8, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        TPDF417Symbol s;
        EXPECT_EQ(Make(c.text, s, c.level, c.cols, c.rows), prTooLarge);
        EXPECT_EQ(s.XCount, 0);
        EXPECT_EQ(s.YCount, 0);
        EXPECT_TRUE(std::all_of(s.CodeWords.begin(), s.CodeWords.end(),
                                [](uint16_t w) { return w == 900; }));
    }

    TPDF417Symbol empty;
    EXPECT_EQ(Make("", empty), prEmpty);
}

// Requests beyond what a symbol may have never give a symbol outside 1 to 30 columns and 3 to
// 90 rows: either a symbol inside those limits that reads back, or none at all.
TEST(PDF417Encoder, RequestedSizesBeyondTheLimits) {
    const QString text = "Limits 0123456789012345";
    const struct {
        int cols, rows;
    } cases[] = {{31, 0},  {0, 91},   {31, 5},   {4, 91},    {-1, 0}, {0, -1},
                 {-7, -7}, {1000, 0}, {0, 1000}, {100, 100}, {30, 2}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        TPDF417Symbol s;
        const TKVTPdf417Result r = Make(text, s, Auto, c.cols, c.rows);
        if (r == prEncoded) {
            EXPECT_GE(s.XCount, 1);
            EXPECT_LE(s.XCount, 30);
            EXPECT_GE(s.YCount, 3);
            EXPECT_LE(s.YCount, 90);
            EXPECT_LE(int{s.XCount} * s.YCount, 928);
            ExpectPDF417Decodes(s, ToWin1252(text));
        } else {
            EXPECT_EQ(r, prTooLarge);
            EXPECT_EQ(s.XCount, 0);
            EXPECT_EQ(s.YCount, 0);
        }
    }
}

TEST(PDF417Encoder, AutomaticLevelIsLoweredToFit) {
    // 920 data codewords: level 5 (64) is too much, level 1 (4) fits the 928.
    const QString text(1840, 'A');
    TPDF417Symbol s;
    ASSERT_EQ(Make(text, s), prEncoded);
    EXPECT_EQ(s.UsedCWords, 921);
    EXPECT_EQ(s.ErrorLevel, 1);
    EXPECT_LE(int{s.XCount} * s.YCount, 928);
    ExpectPDF417Decodes(s, ToWin1252(text));
}

// Texts mixing the four text submodes, digit runs around the numeric threshold of 14, controls
// and Latin-1 letters in runs of every length read back as written, at the automatic level
// and size and at a few fixed column counts.
TEST(PDF417Encoder, RandomMixturesReadBack) {
    std::mt19937 gen(20261214);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(gen);
    };
    const QString punct = QStringLiteral(";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'");
    const QString mixed = QStringLiteral("0123456789&\r\t,:#-.$/+%*=^");
    for (int round = 0; round < 150; ++round) {
        QString text;
        const int runs = pick(1, 7);
        for (int r = 0; r < runs; ++r) {
            const int kind = pick(0, 5);
            const int n = kind == 3 ? pick(10, 20) : pick(1, 8);
            for (int i = 0; i < n; ++i)
                switch (kind) {
                case 0: text += QChar(pick('A', 'Z')); break;
                case 1: text += QChar(pick('a', 'z')); break;
                case 2: text += mixed[pick(0, int(mixed.size()) - 1)]; break;
                case 3: text += QChar(pick('0', '9')); break;
                case 4: text += punct[pick(0, int(punct.size()) - 1)]; break;
                default: text += QChar(pick(0xC0, 0xFF)); break;
                }
        }
        // A backslash would start an escape: write it as its own escape.
        const QString plain = text;
        text.replace(u'\\', QStringLiteral("\\\\"));
        SCOPED_TRACE("round " + std::to_string(round) + " " + plain.toStdString());
        TPDF417Symbol s;
        const int cols = round % 3 == 0 ? 0 : pick(1, 12);
        if (Make(text, s, Auto, cols) != prEncoded) continue; // too tall for few columns
        ExpectPDF417Decodes(s, ToWin1252(plain));
    }
}

TEST(PDF417Encoder, EncodersDoNotShareState) {
    TPDF417 a, b;
    TCodeWords wa, wb;
    ASSERT_TRUE(a.Encode(wa, QString(700, 'A'))); // 351 codewords: level 5
    ASSERT_TRUE(b.Encode(wb, "A"));
    EXPECT_EQ(a.GetCorrecLevel(Auto), 5);
    EXPECT_EQ(b.GetCorrecLevel(Auto), 2);
    EXPECT_EQ(a.DCode().size(), 700);

    const QString t1 = "first text 1234567890123456 with bytes \xE9";
    const QString t2(500, 'z');
    TPDF417Symbol ref1, ref2;
    Make(t1, ref1);
    Make(t2, ref2);
    bool same1 = true, same2 = true;
    std::thread th1([&] {
        for (int i = 0; i < 100; ++i) {
            TPDF417Symbol s;
            Make(t1, s);
            same1 = same1 && s.CodeWords == ref1.CodeWords && s.XCount == ref1.XCount;
        }
    });
    std::thread th2([&] {
        for (int i = 0; i < 100; ++i) {
            TPDF417Symbol s;
            Make(t2, s);
            same2 = same2 && s.CodeWords == ref2.CodeWords && s.ErrorLevel == ref2.ErrorLevel;
        }
    });
    th1.join();
    th2.join();
    EXPECT_TRUE(same1);
    EXPECT_TRUE(same2);
}

} // namespace
} // namespace kvt
