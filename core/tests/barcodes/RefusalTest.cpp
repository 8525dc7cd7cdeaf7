// Every encoder's refusal says what to change: which character at which position, which length,
// which capacity. The encoders' answers (return values, exception messages) stay as they were.
#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/DataMatrix.h"
#include "core/barcodes/EncoderRefusal.h"
#include "core/barcodes/PDF417.h"
#include "core/barcodes/QRCode.h"

#include <gtest/gtest.h>
#include <vector>

namespace kvt {
namespace {

// All the parts must appear in the reason.
void ExpectMentions(const QString& reason, const QStringList& parts) {
    EXPECT_FALSE(reason.isEmpty());
    for (const QString& p : parts)
        EXPECT_TRUE(reason.contains(p)) << reason.toStdString() << " lacks " << p.toStdString();
}

TEST(EncoderRefusal, LinearSymbologiesNameTheCharacterOrTheLength) {
    const struct {
        QByteArray text;
        TKVTBarType type;
        bool check;
        QStringList parts;
    } cases[] = {
        {"59012A412345", btEAN13, true, {"\"A\"", "position 6", "EAN-13"}},
        {"59012341234567", btEAN13, true, {"at most 13", "has 14"}},
        {"590123412345", btEAN13, false, {"exactly 13", "has 12"}},
        {"1234567", btUPCE0, true, {"number system 0"}},
        {"AB_C", btCODE39, false, {"\"_\"", "position 3", "Code 39"}},
        {"12\x01"
         "3",
         btINTER_25,
         false,
         {"code 1", "position 3"}},
        {"Gr\xfc\xdf", btCODE39EX, false, {"\"\u00fc\" (code 252)", "position 3"}},
        {"\x80"
         "1",
         btMSI,
         false,
         {"\"\u20ac\" (code 128)", "position 1"}},
        {"(01)12a", btEAN128C, false, {"\"a\"", "position 7"}},
        {"", btCODE39, false, {"empty", "Code 39"}},
        {"", btCODE128B, false, {"empty", "Code 128 set B"}},
        {"", btCODE128B, true, {"empty"}},
        {"", btEAN128AUTO, false, {"empty", "GS1-128"}},
        {"", btMSI, true, {"empty", "MSI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_FALSE(TBarcode::IsValidCode(c.text, c.type, c.check, true));
        ExpectMentions(TBarcode::InvalidCodeReason(c.text, c.type, c.check, true), c.parts);
    }
    EXPECT_TRUE(TBarcode::InvalidCodeReason("590123412345", btEAN13, true, true).isEmpty());
}

TEST(EncoderRefusal, QRCodeNamesTheCapacityAndTheArguments) {
    const TErrorCorrectionLevel levelL(1), levelH(2), noLevel(7);
    const struct {
        QString text;
        const TErrorCorrectionLevel& level;
        int32_t version;
        QStringList parts;
    } cases[] = {
        {QString(3000, u'x'), levelL, 0, {"version 40", "level L", "23648"}},
        {QString(100, u'x'), levelH, 3, {"version 3", "level H"}},
        {QStringLiteral("1"), noLevel, 0, {"level code 7"}},
        {QStringLiteral("1"), levelL, 41, {"Version 41"}},
        {QString(7090, u'1'), levelL, 0, {"7090 characters", "7089"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        TQRCode qr;
        EXPECT_FALSE(qr::EncodeSymbol(c.text, Automatic, c.level, c.version, -1, qr));
        EXPECT_TRUE(qr.QRCodeError());
        ExpectMentions(qr.ErrorReason(), c.parts);
    }
    // A mode that keeps none of the characters would give a symbol without data.
    const struct {
        QString text;
        int32_t option;
        QStringList parts;
    } nothingKept[] = {
        {QStringLiteral("abc"), Alphanumeric, {"alphanumeric mode", "capital letters"}},
        {QStringLiteral("ABC"), Numeric, {"numeric mode"}},
        {QStringLiteral("x"), 6, {"option 6"}},
    };
    for (const auto& c : nothingKept) {
        SCOPED_TRACE(c.text.toStdString());
        TQRCode qr;
        EXPECT_FALSE(qr::EncodeSymbol(c.text, c.option, levelL, 0, -1, qr));
        EXPECT_EQ(qr.Matrix(), nullptr);
        ExpectMentions(qr.ErrorReason(), c.parts);
    }
    // The encoder's own call, and a later good symbol in the same result clears the reason.
    TEncoder encoder;
    TQRCode qr;
    EXPECT_FALSE(encoder.Encode(QString(3000, u'x'), Automatic, levelL, qr));
    EXPECT_FALSE(qr.ErrorReason().isEmpty());
    EXPECT_TRUE(encoder.Encode(QStringLiteral("fits"), Automatic, levelL, qr));
    EXPECT_TRUE(qr.ErrorReason().isEmpty());
}

TEST(EncoderRefusal, DataMatrixKeepsItsMessagesAndAddsTheCapacity) {
    const auto refusal = [](const std::vector<uint8_t>& data, TECC200Size size) {
        std::vector<uint8_t> matrix;
        int16_t cols = 0, rows = 0;
        try {
            CalcECC200(data, size, ecc200_Square, matrix, cols, rows);
        } catch (const EEncoderRefusal& e) {
            return std::make_pair(e.Message(), e.Reason());
        }
        return std::make_pair(QString(), QString());
    };
    const struct {
        std::vector<uint8_t> data;
        TECC200Size size;
        QString message;
        QStringList parts;
    } cases[] = {
        {std::vector<uint8_t>(10, 'A'),
         ecc200_10x10,
         "MakeCodeword Error",
         {"10 codewords", "requested 10x10", "holds 3"}},
        {std::vector<uint8_t>(1600, 'A'),
         ecc200_Autosize,
         "MakeCodeword Error",
         {"1600 codewords", "largest 144x144", "holds 1558"}},
        {std::vector<uint8_t>(1556, 0xE9),
         ecc200_Autosize,
         "Base256_Encode Error",
         {"from byte 1", "1555"}},
        {std::vector<uint8_t>(10001, '1'),
         ecc200_Autosize,
         "MakeCodeword Error",
         {"10001 bytes", "1558"}},
    };
    for (const auto& c : cases) {
        const auto [message, reason] = refusal(c.data, c.size);
        EXPECT_EQ(message, c.message);
        ExpectMentions(reason, c.parts);
    }
}

TEST(EncoderRefusal, PDF417NamesTheCodewordsAndTheSize) {
    TPDF417 pdf;
    TPDF417Symbol symbol;
    EXPECT_EQ(pdf.MakeSymbol(QString(), Auto, 0, 0, symbol), prEmpty);
    ExpectMentions(pdf.RefusalReason(), {"empty"});
    EXPECT_EQ(pdf.MakeSymbol(QString(200, u'a'), Level5, 2, 5, symbol), prTooLarge);
    ExpectMentions(pdf.RefusalReason(),
                   {"64 for error correction", "level 5", "2 columns x 5 rows hold 10"});
    EXPECT_EQ(pdf.MakeSymbol(QString(3000, QChar(0xE9)), Auto, 0, 0, symbol), prTooLarge);
    ExpectMentions(pdf.RefusalReason(), {"more than 928"});
    EXPECT_EQ(pdf.MakeSymbol(QStringLiteral("fits"), Auto, 0, 0, symbol), prEncoded);
    EXPECT_TRUE(pdf.RefusalReason().isEmpty());
}

} // namespace
} // namespace kvt
