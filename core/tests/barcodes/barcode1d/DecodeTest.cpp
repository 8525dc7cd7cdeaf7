// Real decoders read what the encoder writes: every symbology zxing-cpp knows, rasterised and
// decoded.
#include "core/barcodes/Barcode1D.h"
#include "core/rtl/CodePage.h"
#include "core/tests/barcodes/barcode1d/SymbolReaders.h"
#include "core/tests/barcodes/common/Win1252Text.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::Cp;
using test::Decode;
using test::Encode;
using test::hCode39Check;
using test::hCode39Ext;
using test::HintsFor;
using test::hItfCheck;
using test::hNone;
using ZXing::BarcodeFormat;

struct DecodeCase {
    const char* name;
    QByteArray text;
    TKVTBarType type;
    bool check;
    BarcodeFormat format;
    QByteArray expected; // what the decoder returns
    int hints = hNone;
    const char* symbologyId = nullptr;
    bool parentheses = false;
};

void ExpectDecodes(const DecodeCase& c, double factor = 3.0, bool showNumber = true) {
    const test::TEncoded e = Encode(c.text, c.type, c.check, c.parentheses, showNumber);
    ASSERT_TRUE(e.valid) << c.name;
    const test::TDecoded d = Decode(e.pattern, c.format, HintsFor(c.hints), factor);
    EXPECT_TRUE(d.valid) << c.name << ": " << d.error << " pattern " << e.pattern.toStdString();
    EXPECT_EQ(d.bytes, c.expected) << c.name << " factor " << factor;
    if (c.symbologyId) {
        EXPECT_EQ(d.symbologyIdentifier, c.symbologyId) << c.name;
    }
}

const QByteArray kAscii = [] {
    QByteArray all;
    for (int c = 0; c < 0x80; ++c)
        all += char(c);
    return all;
}();

const DecodeCase kCases[] = {
    // EAN and UPC, check digits computed and given.
    {"EAN-13", "590123412345", btEAN13, true, BarcodeFormat::EAN13, "5901234123457"},
    {"EAN-13 GS1", "950110153000", btEAN13, true, BarcodeFormat::EAN13, "9501101530003"},
    {"EAN-13 ISBN", "978030640615", btEAN13, true, BarcodeFormat::EAN13, "9780306406157"},
    {"EAN-13 every lead", "0123456789012", btEAN13, false, BarcodeFormat::EAN13, "0123456789012"},
    {"EAN-8", "9638507", btEAN8, true, BarcodeFormat::EAN8, "96385074"},
    {"UPC-A", "03600029145", btUPCA, true, BarcodeFormat::UPCA, "036000291452"},
    {"UPC-E 0", "0123450", btUPCE0, true, BarcodeFormat::UPCE, "01234505"},
    {"UPC-E 3", "0123453", btUPCE0, true, BarcodeFormat::UPCE, "01234531"},
    {"UPC-E 4", "0123454", btUPCE0, true, BarcodeFormat::UPCE, "01234543"},
    {"UPC-E 6", "0654326", btUPCE0, true, BarcodeFormat::UPCE, "06543266"},
    // Code 39: every data character; lower case is upper-cased; the check character is
    // verified by the decoder.
    {"Code 39", "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%", btCODE39, false,
     BarcodeFormat::Code39, "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%"},
    {"Code 39 check", "abc", btCODE39, true, BarcodeFormat::Code39, "ABC", hCode39Check},
    {"Code 39 check $", "Z4", btCODE39, true, BarcodeFormat::Code39, "Z4", hCode39Check},
    {"Code 39 full ASCII", kAscii.mid(1), btCODE39EX, false, BarcodeFormat::Code39, kAscii.mid(1),
     hCode39Ext},
    {"Code 39 full ASCII check", "Hello, World! *~", btCODE39EX, true, BarcodeFormat::Code39,
     "Hello, World! *~", hCode39Ext | hCode39Check},
    // Code 93 and its full-ASCII form; the decoder checks C and K.
    {"Code 93", "TEST93", btCODE93, false, BarcodeFormat::Code93, "TEST93"},
    {"Code 93 characters", "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%", btCODE93, false,
     BarcodeFormat::Code93, "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%"},
    {"Code 93 full ASCII", kAscii.mid(1), btCODE93EX, false, BarcodeFormat::Code93, kAscii.mid(1)},
    {"Codabar", "0123456789-$:/.+", btCODABAR, false, BarcodeFormat::Codabar, "0123456789-$:/.+"},
    // Code 128 sets.
    {"Code 128 A", "HELLO\tWORLD\x01_", btCODE128A, false, BarcodeFormat::Code128,
     "HELLO\tWORLD\x01_"},
    {"Code 128 B", "Hi there ~{}", btCODE128B, false, BarcodeFormat::Code128, "Hi there ~{}"},
    {"Code 128 C", "0123456789", btCODE128C, false, BarcodeFormat::Code128, "0123456789"},
    {"Code 128 C padded", "123", btCODE128C, false, BarcodeFormat::Code128, "0123"},
    {"Code 128 C check", "1234", btCODE128C, true, BarcodeFormat::Code128, "012348"},
    {"Code 128 auto C", "12345678", btCODE128AUTO, false, BarcodeFormat::Code128, "12345678"},
    {"Code 128 auto NAC", "12345", btCODE128AUTO, false, BarcodeFormat::Code128, "12345"},
    {"Code 128 auto A", "ABC 123", btCODE128AUTO, false, BarcodeFormat::Code128, "ABC 123"},
    {"Code 128 auto BC", "ab123456cd12", btCODE128AUTO, false, BarcodeFormat::Code128,
     "ab123456cd12"},
    {"Code 128 auto CB", "12345abc", btCODE128AUTO, false, BarcodeFormat::Code128, "12345abc"},
    // Latin-1 through FNC4: single shifts, the latch, and a space between extended characters.
    {"Code 128 auto E", Cp("é"), btCODE128AUTO, false, BarcodeFormat::Code128, Cp("é")},
    {"Code 128 auto E latch", Cp("éàüß"), btCODE128AUTO, false, BarcodeFormat::Code128, Cp("éàüß")},
    {"Code 128 auto BE", Cp("aé"), btCODE128AUTO, false, BarcodeFormat::Code128, Cp("aé")},
    {"Code 128 auto BE space", Cp("é é"), btCODE128AUTO, false, BarcodeFormat::Code128, Cp("é é")},
    {"Code 128 auto BE latch", Cp("abcdééééxyéééé"), btCODE128AUTO, false, BarcodeFormat::Code128,
     Cp("abcdééééxyéééé")},
    {"Code 128 auto BE runs", Cp("Straße  Ñandú ÿ"), btCODE128AUTO, false, BarcodeFormat::Code128,
     Cp("Straße  Ñandú ÿ")},
    // GS1-128: FNC1 right after the start shows in the symbology identifier.
    {"GS1-128 C", "(01)09501101530003", btEAN128C, false, BarcodeFormat::Code128,
     "0109501101530003", hNone, "]C1", true},
    {"GS1-128 auto", "(01)09501101530003", btEAN128AUTO, false, BarcodeFormat::Code128,
     "0109501101530003", hNone, "]C1", true},
    {"GS1-128 auto BC", "(10)ABC123456", btEAN128AUTO, false, BarcodeFormat::Code128, "10ABC123456",
     hNone, "]C1", true},
    {"GS1-128 A", "10ABC", btEAN128A, false, BarcodeFormat::Code128, "10ABC", hNone, "]C1"},
    {"GS1-128 B", "10abc", btEAN128B, false, BarcodeFormat::Code128, "10abc", hNone, "]C1"},
    {"Code 128 plain", "10abc", btCODE128B, false, BarcodeFormat::Code128, "10abc", hNone, "]C0"},
    // Interleaved 2 of 5, padded; the decoder verifies the check digit.
    {"ITF", "12345670", btINTER_25, false, BarcodeFormat::ITF, "12345670"},
    {"ITF padded", "1234567", btINTER_25, false, BarcodeFormat::ITF, "01234567"},
    {"ITF check", "1234567", btINTER_25, true, BarcodeFormat::ITF, "12345670", hItfCheck},
    {"ITF check padded", "123456", btINTER_25, true, BarcodeFormat::ITF, "01234565", hItfCheck},
};

TEST(BarcodeDecoding, ZxingReadsEverySymbology) {
    for (const auto& c : kCases)
        ExpectDecodes(c);
}

TEST(BarcodeDecoding, ReadableAtOtherRatiosAndWithoutDigits) {
    // Wide elements at 2.5 modules (the items allow 2 to 3 for these symbologies), and the short
    // EAN guards of a symbol drawn without its digits.
    for (const auto& c : kCases)
        ExpectDecodes(c, 2.5, false);
}

// GS1-128: a reader parts the element strings by the GS1 table of predefined lengths, so every
// element string of variable length that another follows must end with FNC1, which zxing-cpp
// returns as the group separator (GS, 0x1D). Each mix is encoded in every GS1 code set that
// holds its characters.
TEST(BarcodeDecoding, Gs1VariableLengthElementsEndWithFnc1) {
    enum Sets { A = 1, B = 2, C = 4, Auto = 8 };
    const struct {
        QByteArray text;
        int sets;
        QByteArray read;
    } cases[] = {
        {"(10)ABC123(21)XYZ", A | B | Auto,
         "10ABC123\x1D"
         "21XYZ"},
        {"(10)abc(21)xyz", B | Auto,
         "10abc\x1D"
         "21xyz"},
        // Predefined lengths (01, 17, 3103) need no separator; the last element none either.
        {"(01)09501101530003(10)ABC123(21)XYZ", A | B | Auto,
         "0109501101530003"
         "10ABC123\x1D"
         "21XYZ"},
        {"(17)261231(10)ABC", A | B | Auto, "1726123110ABC"},
        {"(3103)000450(21)123456", A | B | Auto,
         "3103000450"
         "21123456"},
        {"(21)A1B2(240)X(400)PO-9(01)09501101530003", A | B | Auto,
         "21A1B2\x1D"
         "240X\x1D"
         "400PO-9\x1D"
         "0109501101530003"},
        // Digits only: set C writes an odd element string's last digit in set A.
        {"(10)123(17)261231", A | B | C | Auto,
         "10123\x1D"
         "17261231"},
        {"(10)1234(21)5678", A | B | C | Auto,
         "101234\x1D"
         "215678"},
        {"(10)12(21)345(30)6", A | B | C | Auto,
         "1012\x1D"
         "21345\x1D"
         "306"},
    };
    const struct {
        int set;
        TKVTBarType type;
    } types[] = {{A, btEAN128A}, {B, btEAN128B}, {C, btEAN128C}, {Auto, btEAN128AUTO}};
    for (const auto& c : cases)
        for (const auto& t : types) {
            if (!(c.sets & t.set)) continue;
            const std::string what = c.text.toStdString() + " type " + std::to_string(t.type);
            const test::TEncoded e = Encode(c.text, t.type, false, true);
            ASSERT_TRUE(e.valid) << what;
            const test::TDecoded d = Decode(e.pattern, BarcodeFormat::Code128);
            EXPECT_TRUE(d.valid) << what << ": " << d.error;
            EXPECT_EQ(d.symbologyIdentifier, "]C1") << what;
            EXPECT_EQ(d.bytes, c.read) << what;
        }
}

// Brackets that are not identifiers from the first character on are only dropped, as before;
// plain Code 128 never gets a separator.
TEST(BarcodeDecoding, NoSeparatorWithoutBracketedIdentifiers) {
    const struct {
        QByteArray text;
        TKVTBarType type;
        QByteArray read;
    } cases[] = {
        {"10ABC(21)XYZ", btEAN128AUTO, "10ABC21XYZ"},
        {"(10)A(B)C", btEAN128AUTO, "10ABC"},
        {"(1)ABC(21)XYZ", btEAN128B, "1ABC21XYZ"},
        {"(10)ABC(21)XYZ", btCODE128AUTO, "10ABC21XYZ"},
        {"(10)ABC(21)XYZ", btCODE128B, "10ABC21XYZ"},
    };
    for (const auto& c : cases) {
        const test::TEncoded e = Encode(c.text, c.type, false, true);
        ASSERT_TRUE(e.valid) << c.text.toStdString();
        const test::TDecoded d = Decode(e.pattern, BarcodeFormat::Code128);
        EXPECT_TRUE(d.valid) << c.text.toStdString() << ": " << d.error;
        EXPECT_EQ(d.bytes, c.read) << c.text.toStdString() << " type " << c.type;
    }
}

// The parity tables: EAN-13 carries its leading digit only in the sets of digits 2 to 7, and
// UPC-E its check digit only in the sets of its six digits. The decoder reads every row back.
TEST(BarcodeDecoding, EveryParityRowReadsBack) {
    for (char lead = '0'; lead <= '9'; ++lead) {
        const QByteArray text = lead + QByteArray("12345678901");
        const test::TEncoded e = Encode(text, btEAN13, true);
        ASSERT_TRUE(e.valid);
        const test::TDecoded d = Decode(e.pattern, BarcodeFormat::EAN13);
        EXPECT_TRUE(d.valid) << "lead " << lead << ": " << d.error;
        EXPECT_EQ(d.bytes, e.prepared) << "lead " << lead;
    }
    bool seen[10] = {};
    int rows = 0;
    for (int n = 0; n < 1000000 && rows < 10; n += 7919) {
        const QByteArray text = "0" + QByteArray::number(n).rightJustified(6, '0');
        const test::TEncoded e = Encode(text, btUPCE0, true);
        ASSERT_TRUE(e.valid);
        const int check = e.prepared.back() - '0';
        if (seen[check]) continue;
        seen[check] = true;
        ++rows;
        const test::TDecoded d = Decode(e.pattern, BarcodeFormat::UPCE);
        EXPECT_TRUE(d.valid) << text.toStdString() << ": " << d.error;
        EXPECT_EQ(d.bytes, e.prepared) << text.toStdString();
    }
    EXPECT_EQ(rows, 10);
}

} // namespace
} // namespace kvt
