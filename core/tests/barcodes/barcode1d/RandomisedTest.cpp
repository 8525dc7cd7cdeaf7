// Randomised texts: the encoder ends and stays inside its tables for every byte string and plan,
// and decoders read back what the automatic Code 128 plans write.
#include "core/tests/barcodes/barcode1d/SymbolReaders.h"
#include "core/barcodes/Barcode1D.h"

#include <gtest/gtest.h>
#include <random>

namespace kvt {
namespace {

// Texts of several flavours: any bytes, digit runs mixed with letters, set B, Latin-1.
class TextSource {
public:
    explicit TextSource(uint32_t seed) : fRandom(seed) {}

    QByteArray Any(int maxLength) {
        QByteArray s;
        const int n = Pick(0, maxLength);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(Pick(0, 255));
        return s;
    }

    // Set B and the extended characters Code 128 writes through FNC4, with digit runs.
    QByteArray Code128Text(int maxLength, bool extended) {
        static const QByteArray kExtended = [] {
            QByteArray e;
            for (int c = 0xA1; c <= 0xFF; ++c)
                if (c != 0xAD) e += static_cast<char>(c);
            return e;
        }();
        QByteArray s;
        const int n = Pick(1, maxLength);
        while (s.size() < n) {
            switch (Pick(0, extended ? 3 : 1)) {
            case 0: { // a digit run
                const int run = Pick(1, 8);
                for (int i = 0; i < run; ++i)
                    s += static_cast<char>('0' + Pick(0, 9));
                break;
            }
            case 1: s += static_cast<char>(Pick(0x20, 0x7F)); break;
            case 2: s += ' '; break;
            default: { // a run of extended characters, long enough at times for the latch
                const int run = Pick(1, 6);
                for (int i = 0; i < run; ++i)
                    s += kExtended[Pick(0, int(kExtended.size()) - 1)];
                break;
            }
            }
        }
        return s;
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(fRandom); }

private:
    std::mt19937 fRandom;
};

constexpr uint32_t kSeed = 20240601;

bool InAlphabet(char c) {
    TKVTDrawWidth w = dw32;
    TKVTDrawBar k = dbB2;
    TBarcode::FillBarData(c, w, k);
    TKVTDrawWidth w2 = dw1;
    TKVTDrawBar k2 = dbB;
    TBarcode::FillBarData(c, w2, k2);
    return w == w2 && k == k2;
}

TEST(BarcodeRandomised, FillBarPatternEndsInsideItsTablesForAnyText) {
    TextSource source(kSeed);
    for (int round = 0; round < 120; ++round) {
        const QByteArray text = round % 3 == 0 ? source.Code128Text(40, true) : source.Any(48);
        for (int t = btEAN13; t <= btPOSTNET; ++t) {
            for (int p = at128None; p <= at128be; ++p) {
                for (bool showN : {false, true}) {
                    const QByteArray pattern = TBarcode::FillBarPattern(
                        text, static_cast<TKVTBarType>(t), static_cast<TKVT128AutoType>(p), showN);
                    // No symbology writes more than 20 elements per character (a full-ASCII
                    // Code 39 pair) plus its frame.
                    ASSERT_LE(pattern.size(), 20 * text.size() + 64)
                        << "seed " << kSeed << " round " << round << " type " << t;
                    for (char c : pattern)
                        ASSERT_TRUE(InAlphabet(c)) << "type " << t << " plan " << p << " '" << c
                                                   << "' seed " << kSeed << " round " << round;
                    EXPECT_GE(TBarcode::BarCodeWidth(pattern, 300, 3.0f, true), 0);
                    float a = 0, b = 0, c3 = 0;
                    TBarcode::UPCAPos(pattern, 0.3f, 3.0f, a, b, c3);
                }
            }
        }
    }
}

TEST(BarcodeRandomised, WholeChainAcceptsAnyTextSafely) {
    TextSource source(kSeed + 1);
    for (int round = 0; round < 300; ++round) {
        const QByteArray text =
            round % 2 ? source.Any(30) : QByteArray::number(source.Pick(0, 1 << 30));
        for (int t = btEAN13; t <= btPOSTNET; ++t) {
            for (int flags = 0; flags < 4; ++flags) {
                const test::TEncoded e =
                    test::Encode(text, static_cast<TKVTBarType>(t), flags & 1, flags & 2);
                if (!e.valid) continue;
                // At least the frame of the symbology.
                EXPECT_GE(test::PatternElements(e.pattern).size(), 3u) << "type " << t;
            }
        }
    }
}

TEST(BarcodeRandomised, Code128AutomaticPlansDecodeToTheirText) {
    TextSource source(kSeed + 2);
    for (int round = 0; round < 250; ++round) {
        const bool gs1 = round % 4 == 0;
        const QByteArray text = source.Code128Text(24, !gs1);
        const TKVTBarType type = gs1 ? btEAN128AUTO : btCODE128AUTO;
        const test::TEncoded e = test::Encode(text, type, false);
        ASSERT_TRUE(e.valid) << text.toHex().toStdString();
        const test::TDecoded d = test::Decode(e.pattern, ZXing::BarcodeFormat::Code128);
        ASSERT_TRUE(d.valid) << d.error << " text " << text.toHex().toStdString() << " plan "
                             << e.plan;
        EXPECT_EQ(d.bytes, text) << "plan " << e.plan << " hex " << text.toHex().toStdString();
        EXPECT_EQ(d.symbologyIdentifier, gs1 ? "]C1" : "]C0");
    }
}

// Random texts of each symbology's own characters, with and without check characters, read
// back by zxing-cpp as the prepared text (Code 39 upper-cased, padded and check digits added).
TEST(BarcodeRandomised, OtherSymbologiesDecodeToTheirText) {
    TextSource source(kSeed + 3);
    const QByteArray code39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    const QByteArray codabar = "0123456789-$:/.+";
    const QByteArray digits = "0123456789";
    QByteArray ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    const struct {
        TKVTBarType type;
        ZXing::BarcodeFormat format;
        const QByteArray* chars;
        int minLength, maxLength; // zxing-cpp reads no shorter Codabar or ITF symbols
    } kinds[] = {
        {btCODE39, ZXing::BarcodeFormat::Code39, &code39, 1, 20},
        {btCODE39EX, ZXing::BarcodeFormat::Code39, &ascii, 1, 12},
        {btCODE93, ZXing::BarcodeFormat::Code93, &code39, 1, 20},
        {btCODE93EX, ZXing::BarcodeFormat::Code93, &ascii, 1, 16},
        {btCODABAR, ZXing::BarcodeFormat::Codabar, &codabar, 2, 20},
        {btINTER_25, ZXing::BarcodeFormat::ITF, &digits, 6, 24},
        {btEAN13, ZXing::BarcodeFormat::EAN13, &digits, 0, 12},
        {btEAN8, ZXing::BarcodeFormat::EAN8, &digits, 0, 7},
        {btUPCA, ZXing::BarcodeFormat::UPCA, &digits, 0, 11},
    };
    for (const auto& k : kinds)
        for (int round = 0; round < 60; ++round) {
            QByteArray text;
            const int n = source.Pick(k.minLength, k.maxLength);
            for (int i = 0; i < n; ++i)
                text += (*k.chars)[source.Pick(0, int(k.chars->size()) - 1)];
            const bool check = round % 2 == 1 || k.type == btEAN13 || k.type == btEAN8 ||
                               k.type == btUPCA;
            const test::TEncoded e = test::Encode(text, k.type, check);
            ASSERT_TRUE(e.valid) << "type " << int(k.type) << " " << text.toHex().toStdString();
            ZXing::DecodeHints hints;
            hints.setTryCode39ExtendedMode(k.type == btCODE39EX);
            hints.setValidateCode39CheckSum(check && (k.type == btCODE39 || k.type == btCODE39EX));
            hints.setValidateITFCheckSum(check && k.type == btINTER_25);
            const test::TDecoded d = test::Decode(e.pattern, k.format, hints);
            EXPECT_TRUE(d.valid) << "type " << int(k.type) << " check " << check << " "
                                 << text.toHex().toStdString() << ": " << d.error;
            QByteArray expected = e.prepared;
            if (k.type == btCODE39EX && check) expected = text; // the check is not data
            if (k.type == btCODE39 && check) expected.chop(1);
            EXPECT_EQ(d.bytes, expected) << "type " << int(k.type) << " check " << check << " "
                                         << text.toHex().toStdString();
        }
}

} // namespace
} // namespace kvt
