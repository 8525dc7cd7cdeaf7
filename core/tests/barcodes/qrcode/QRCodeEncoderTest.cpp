// TEncoder as its callers use it: mode and option choice, the content filter, version choice at
// the edges, failure without a matrix, reuse of one result, and independent encoders.
#include "core/tests/barcodes/qrcode/QRTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace kvt {
namespace {

const TErrorCorrectionLevel kLevelL;

TQRCode EncodeOk(const QString& text, int option) {
    TEncoder encoder;
    TQRCode qr;
    EXPECT_TRUE(encoder.Encode(text, option, kLevelL, qr)) << text.toStdString();
    EXPECT_FALSE(encoder.EncoderError());
    return qr;
}

TEST(QRCodeEncoder, ChoosesTheModeAndWritesTheBytesOfTheOption) {
    const struct {
        QString text;
        int option;
        TMode mode;
        QByteArray payload; // what a reader finds, byte-order mark included
    } cases[] = {
        {"0123456789", Automatic, qmNumeric, "0123456789"},
        {"HELLO WORLD", Automatic, qmAlphanumeric, "HELLO WORLD"},
        {"Hello", Automatic, qmByte, "Hello"},                           // Latin-1, no mark
        {u"Grüße"_qs, Automatic, qmByte, "Gr\xFC\xDF\x65"},              // Latin-1 bytes
        {u"5 €"_qs, Automatic, qmByte, "\xEF\xBB\xBF\x35 \xE2\x82\xAC"}, // beyond: mark
        {"", Automatic, qmByte, "\xEF\xBB\xBF"},                         // count 3: the mark only
        {"", UTF8BOM, qmByte, ""},                                       // count 0
        // The stored names are the wrong way round: UTF8NoBOM (4) writes the mark.
        {u"€"_qs, UTF8NoBOM, qmByte, "\xEF\xBB\xBF\xE2\x82\xAC"},
        {u"€"_qs, UTF8BOM, qmByte, "\xE2\x82\xAC"},
        // Stored documents hold the numbers: 4 writes the mark, 5 does not.
        {u"€"_qs, 4, qmByte, "\xEF\xBB\xBF\xE2\x82\xAC"},
        {u"€"_qs, 5, qmByte, "\xE2\x82\xAC"},
        {"", 5, qmByte, ""},
        {u"é"_qs, 3, qmByte, "\xE9"},
        {"12a34", 1, qmNumeric, "1234"},
        {"A0B", 2, qmAlphanumeric, "A0B"},
        {"7", 0, qmNumeric, "7"},
        {"abc", UTF8BOM, qmByte, "abc"},
        {"A0B", Automatic, qmAlphanumeric, "A0B"}, // the digit 0 (value 0) is kept
        {"A0B", Alphanumeric, qmAlphanumeric, "A0B"},
        {"12a34", Numeric, qmNumeric, "1234"},
        {"hello world", Alphanumeric, qmAlphanumeric, " "}, // what is left of it
        {u"ab€c"_qs, ISO88591, qmByte, "abc"},
        {"123", Alphanumeric, qmAlphanumeric, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.toStdString() << " / option " << c.option);
        const TQRCode qr = EncodeOk(c.text, c.option);
        EXPECT_EQ(qr.Mode(), c.mode);
        const qrtest::Decoded decoded = qrtest::Decode(*qr.Matrix());
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.bytes, c.payload);
        EXPECT_EQ(decoded.ecLevel, "L");
    }
}

TEST(QRCodeEncoder, TakesTheSmallestVersionThatHoldsTheData) {
    const struct {
        QString text;
        int version;
    } cases[] = {
        {"0123456789", 1},
        {QString(41, u'7'), 1},
        {QString(42, u'7'), 2},
        {QString(25, u'A'), 1},
        {QString(26, u'A'), 2},
        {QString(17, u'a'), 1},
        {QString(18, u'a'), 2},
        {QString(7089, u'1'), 40},
        {QString(4296, u'Z'), 40},
        {QString(2953, u'z'), 40},
        // The count field widens at version 10: 552 digits fill version 9 with a 10-bit count.
        {QString(552, u'5'), 9},
        {QString(553, u'5'), 10},
    };
    for (const auto& c : cases) {
        const TQRCode qr = EncodeOk(c.text, Automatic);
        EXPECT_EQ(qr.Version(), c.version) << c.text.size() << " x " << c.text[0].toLatin1();
        EXPECT_EQ(qr.Matrix()->Width(), 17 + 4 * c.version);
    }
}

TEST(QRCodeEncoder, ContentBeyondVersion40FailsWithoutAMatrix) {
    const struct {
        const char* name;
        QString text;
        int option;
    } cases[] = {
        {"7090 digits", QString(7090, u'1'), Automatic},
        {"4297 alphanumerics", QString(4297, u'Z'), Automatic},
        {"2954 Latin-1 bytes", QString(2954, u'z'), Automatic},
        {"2954 UTF-8 bytes without mark", QString(2954, u'z'), UTF8BOM},
        // 2951 bytes of text and the 3 of the mark.
        {"2954 UTF-8 bytes with mark", QString(2948, u'z') + u"€"_qs, Automatic},
        {"a very long text", QString(200000, u'9'), Numeric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEncoder encoder;
        TQRCode qr;
        EXPECT_FALSE(encoder.Encode(c.text, c.option, kLevelL, qr));
        EXPECT_TRUE(encoder.EncoderError());
        EXPECT_EQ(qr.Matrix(), nullptr);
        EXPECT_EQ(qr.Version(), -1);
        EXPECT_FALSE(qr.IsValid());
        EXPECT_TRUE(qr.QRCodeError()); // the result itself tells of the failure
    }
    // One byte less fits.
    EXPECT_EQ(EncodeOk(QString(2947, u'z') + u"€"_qs, Automatic).Version(), 40);
    EXPECT_EQ(EncodeOk(QString(2953, u'z'), UTF8BOM).Version(), 40);
}

// In a print merge one result serves every record: a record too long to encode must not show
// the previous record's symbol.
TEST(QRCodeEncoder, AFailedEncodingLeavesNoPreviousMatrix) {
    TEncoder encoder;
    TQRCode qr;
    ASSERT_TRUE(encoder.Encode("RECORD 1", Automatic, kLevelL, qr));
    ASSERT_NE(qr.Matrix(), nullptr);

    EXPECT_FALSE(encoder.Encode(QString(8000, u'2'), Automatic, kLevelL, qr));
    EXPECT_TRUE(encoder.EncoderError());
    EXPECT_EQ(qr.Matrix(), nullptr);
    EXPECT_EQ(qr.ECLevel(), nullptr);
    EXPECT_EQ(qr.MaskPattern(), -1);
    EXPECT_TRUE(qr.QRCodeError());

    // The same encoder and result go on with the next record, and neither flag lingers.
    ASSERT_TRUE(encoder.Encode("RECORD 3", Automatic, kLevelL, qr));
    EXPECT_FALSE(encoder.EncoderError());
    EXPECT_FALSE(qr.QRCodeError());
    EXPECT_EQ(qrtest::Decode(*qr.Matrix()).text, "RECORD 3");
}

TEST(QRCodeEncoder, AReusedResultHoldsOnlyTheNewSymbol) {
    TEncoder encoder;
    TQRCode qr;
    ASSERT_TRUE(encoder.Encode(QString(300, u'a'), Automatic, kLevelL, qr));
    const TByteMatrix first = *qr.Matrix();
    ASSERT_TRUE(encoder.Encode("QR", Automatic, kLevelL, qr));
    EXPECT_EQ(qr.Version(), 1);
    EXPECT_EQ(qr.Matrix()->Width(), 21);
    EXPECT_NE(*qr.Matrix(), first);
    EXPECT_EQ(qrtest::Decode(*qr.Matrix()).text, "QR");
}

TEST(QRCodeEncoder, TheResultDescribesTheSymbol) {
    TQRCode qr = EncodeOk("QR", Automatic);
    EXPECT_EQ(qr.Mode(), qmAlphanumeric);
    ASSERT_NE(qr.ECLevel(), nullptr);
    EXPECT_EQ(qr.ECLevel()->Bits, 1);
    EXPECT_EQ(qr.Version(), 1);
    EXPECT_TRUE(TQRCode::IsValidMaskPattern(qr.MaskPattern()));
    EXPECT_EQ(qr.NumTotalBytes(), 26);
    EXPECT_EQ(qr.NumDataBytes(), 19);
    EXPECT_EQ(qr.NumECBytes(), 7);
    EXPECT_EQ(qr.NumRSBlocks(), 1);
    EXPECT_EQ(qr.MatrixWidth(), 21);
    EXPECT_TRUE(qr.IsValid());

    // Every module is set; the corners are finder patterns, the dark module sits at (8, 13).
    const TByteMatrix& m = *qr.Matrix();
    EXPECT_EQ(m.Height(), 21);
    EXPECT_TRUE(
        std::all_of(m.GetArray().begin(), m.GetArray().end(), [](uint8_t b) { return b <= 1; }));
    EXPECT_EQ(qr.At(0, 0), 1);
    EXPECT_EQ(qr.At(7, 7), 0);
    EXPECT_EQ(qr.At(8, 13), 1);
    EXPECT_FALSE(qr.QRCodeError());
    EXPECT_EQ(qr.At(21, 0), -1);
    EXPECT_TRUE(qr.QRCodeError());

    const TQRCode fresh;
    EXPECT_EQ(fresh.Matrix(), nullptr);
    EXPECT_EQ(fresh.Version(), -1);
    EXPECT_EQ(fresh.NumTotalBytes(), -1);
    EXPECT_FALSE(fresh.IsValid());
}

TEST(QRCodeEncoder, EncodesAtTheLevelOfTheLevelObject) {
    const struct {
        int bits;
        const char* name;
    } levels[] = {{1, "L"}, {0, "M"}, {3, "Q"}, {2, "H"}};
    for (const auto& level : levels) {
        TEncoder encoder;
        TQRCode qr;
        ASSERT_TRUE(
            encoder.Encode("LEVEL TEST 123", Automatic, TErrorCorrectionLevel(level.bits), qr));
        const qrtest::Decoded decoded = qrtest::Decode(*qr.Matrix());
        EXPECT_EQ(decoded.ecLevel, level.name);
        EXPECT_EQ(decoded.text, "LEVEL TEST 123");
    }
    // A code that is no level's fails rather than writing a format the data does not have.
    for (int bits : {4, -1, 257}) {
        TEncoder encoder;
        TQRCode qr;
        EXPECT_FALSE(encoder.Encode("X", Automatic, TErrorCorrectionLevel(bits), qr));
        EXPECT_EQ(qr.Matrix(), nullptr);
    }
}

TEST(QRCodeEncoder, EqualPenaltiesGoToTheLowestMask) {
    // Texts whose lowest penalty is shared by two or more masks.
    for (const QString text : {"2819177", "3112180", "2874610"}) {
        SCOPED_TRACE(text.toStdString());
        std::vector<int> penalties;
        for (int mask = 0; mask < 8; ++mask) {
            TQRCode qr;
            ASSERT_TRUE(qr::EncodeSymbol(text, Automatic, kLevelL, 0, mask, qr));
            penalties.push_back(qr::TMaskUtil::CalculateMaskPenalty(*qr.Matrix()));
        }
        const auto lowest = std::min_element(penalties.begin(), penalties.end());
        EXPECT_GT(std::count(penalties.begin(), penalties.end(), *lowest), 1);
        EXPECT_EQ(EncodeOk(text, Automatic).MaskPattern(), lowest - penalties.begin());
    }
}

TEST(QRCodeEncoder, ForcedVersionAndMask) {
    TQRCode qr;
    ASSERT_TRUE(qr::EncodeSymbol("HELLO", Automatic, kLevelL, 12, 5, qr));
    EXPECT_EQ(qr.Version(), 12);
    EXPECT_EQ(qr.MaskPattern(), 5);
    EXPECT_EQ(qrtest::Decode(*qr.Matrix()).text, "HELLO");
    // A version too small for the data, and arguments out of range, encode nothing.
    EXPECT_FALSE(qr::EncodeSymbol(QString(42, u'1'), Automatic, kLevelL, 1, 0, qr));
    EXPECT_EQ(qr.Matrix(), nullptr);
    EXPECT_FALSE(qr::EncodeSymbol("1", Automatic, kLevelL, 41, 0, qr));
    EXPECT_FALSE(qr::EncodeSymbol("1", Automatic, kLevelL, 1, 8, qr));
    EXPECT_FALSE(qr::EncodeSymbol("1", Automatic, kLevelL, -1, 0, qr));
}

// Encoders share nothing but constant tables: encoding in parallel gives what encoding one after
// the other gives.
TEST(QRCodeEncoder, SeparateEncodersRunInParallel) {
    const std::vector<QString> texts = {QString(900, u'4'), "PARALLEL 1", QString(500, u'q'),
                                        u"€ parallèle"_qs};
    std::vector<TByteMatrix> expected;
    for (const QString& text : texts)
        expected.push_back(*EncodeOk(text, Automatic).Matrix());

    std::vector<int> mismatches(texts.size(), 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < texts.size(); ++t)
        threads.emplace_back([&, t] {
            TEncoder encoder;
            TErrorCorrectionLevel level;
            TQRCode qr;
            for (int round = 0; round < 10; ++round)
                if (!encoder.Encode(texts[t], Automatic, level, qr) || *qr.Matrix() != expected[t])
                    ++mismatches[t];
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(texts.size(), 0));
}

} // namespace
} // namespace kvt
