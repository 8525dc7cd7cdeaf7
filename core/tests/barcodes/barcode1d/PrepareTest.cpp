// Validation, preparation and check characters of the linear barcode encoder.
#include "core/barcodes/Barcode1D.h"
#include "core/rtl/CodePage.h"
#include "core/tests/barcodes/common/Win1252Text.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::Cp;

struct ValidCase {
    QByteArray text;
    TKVTBarType type;
    bool check;
    bool parentheses;
    bool valid;
};

TEST(BarcodeValidation, AcceptsExactlyWhatEachSymbologyEncodes) {
    const ValidCase cases[] = {
        // EAN and UPC: the full length without the check option, up to it with the option.
        {"5901234123457", btEAN13, false, false, true},
        {"590123412345", btEAN13, false, false, false},
        {"590123412345", btEAN13, true, false, true},
        {"", btEAN13, true, false, true},
        {"59012341234570", btEAN13, true, false, false},
        {"59012341234a", btEAN13, true, false, false},
        {"96385074", btEAN8, false, false, true},
        {"9638507", btEAN8, false, false, false},
        {"9638507", btEAN8, true, false, true},
        {"036000291452", btUPCA, false, false, true},
        {"03600029145", btUPCA, false, false, false},
        {"03600029145", btUPCA, true, false, true},
        // UPC-E has a parity table for number system 0 only.
        {"01234565", btUPCE0, false, false, true},
        {"11234565", btUPCE0, false, false, false},
        {"0123456", btUPCE0, true, false, true},
        {"1123456", btUPCE0, true, false, false},
        {"11234565", btUPCE0, true, false, false},
        {"123456", btUPCE0, true, false, true},
        {"", btUPCE0, true, false, true},
        // Code 39: lower case is upper-cased; "*" is the start/stop character, not data.
        {"abc-. $/+%XYZ09", btCODE39, false, false, true},
        {"A*B", btCODE39, false, false, false},
        {"*", btCODE39, true, false, false},
        {"A#B", btCODE39, false, false, false},
        {"a*~\x01\x7f", btCODE39EX, false, false, true},
        {Cp("é"), btCODE39EX, false, false, false},
        {"TEST93 $%+-./", btCODE93, false, false, true},
        {"abc", btCODE93, false, false, false},
        {"*", btCODE93, false, false, false},
        {"abc*\x01", btCODE93EX, false, false, true},
        {Cp("é"), btCODE93EX, false, false, false},
        {"0123456789-$:/.+", btCODABAR, false, false, true},
        {"A123B", btCODABAR, false, false, false},
        // Code 128 sets.
        {"ABC\x01\x1f_", btCODE128A, false, false, true},
        {"abc", btEAN128A, false, false, false},
        {"abc~\x7f ", btCODE128B, false, false, true},
        {"\x01", btEAN128B, false, false, false},
        {"(01)123", btEAN128C, false, true, true},
        {"(01)123", btCODE128C, false, false, false},
        {"12a", btCODE128C, false, false, false},
        {"abc (01)", btEAN128AUTO, false, true, true},
        {Cp("é"), btEAN128AUTO, false, false, false},
        {Cp("aé é"), btCODE128AUTO, false, false, true},
        {Cp("€"), btCODE128AUTO, false, false, false},
        {"\xa0", btCODE128AUTO, false, false, false},
        {"\xad", btCODE128AUTO, false, false, false},
        {"\x01", btCODE128AUTO, false, false, false},
        // Numeric symbologies.
        {"0123456789", btINTER_25, false, false, true},
        {"12a", btINTER_25, true, false, false},
        {"123", btINDUS_25, false, false, true},
        {"123", btMATRIX_25, false, false, true},
        {"123", btMSI, false, false, true},
        {"12-3", btMSI, false, false, false},
        {"12345", btPOSTNET, false, false, true},
        {"123-45", btCODE11, false, false, true},
        {"12A", btCODE11, false, false, false},
        // The empty text passes every character filter, but a symbol of it would carry no
        // data: only EAN and UPC with the check option (zeros) take it.
        {"", btCODE39, false, false, false},
        {"", btCODE128B, false, false, false},
        {"", btCODE128AUTO, false, false, false},
        {"", btEAN128C, true, true, false},
        {"", btINTER_25, true, false, false},
        {"", btEAN8, true, false, true},
    };
    for (auto filter : {TBarcode::OnlyNumber, TBarcode::OnlyCode39, TBarcode::OnlyCode93,
                        TBarcode::OnlyEan128B, TBarcode::ValidCode128Auto})
        EXPECT_TRUE(filter(QByteArray()));
    for (const auto& c : cases) {
        EXPECT_EQ(TBarcode::IsValidCode(c.text, c.type, c.check, c.parentheses), c.valid)
            << "type " << c.type << " text \"" << c.text.toStdString() << "\" check " << c.check;
    }
}

constexpr const char* kUnchanged = "<as passed>";

struct PrepareCase {
    QByteArray text;
    TKVTBarType type;
    bool check;
    bool parentheses;
    QByteArray prepared;
    QByteArray digitCtrl; // kUnchanged: the caller's value is kept
    TKVT128AutoType plan = at128None;
};

TEST(BarcodePreparation, PadsAndAppendsCheckCharacters) {
    const PrepareCase cases[] = {
        // EAN/UPC: published check digits; a full-length text has its last digit replaced;
        // shorter texts are filled with leading zeros.
        {"590123412345", btEAN13, true, false, "5901234123457", "7"},
        {"5901234123450", btEAN13, true, false, "5901234123457", "7"},
        {"950110153000", btEAN13, true, false, "9501101530003", "3"},
        {"978030640615", btEAN13, true, false, "9780306406157", "7"},
        {"", btEAN13, true, false, "0000000000000", "0"},
        {"5901234123457", btEAN13, false, false, "5901234123457", ""},
        {"9638507", btEAN8, true, false, "96385074", "4"},
        {"03600029145", btUPCA, true, false, "036000291452", "2"},
        // UPC-E: the check digit of the UPC-A number it expands to.
        {"0123450", btUPCE0, true, false, "01234505", "5"},
        {"0123456", btUPCE0, true, false, "01234565", "5"},
        {"123450", btUPCE0, true, false, "01234505", "5"},
        {"0654321", btUPCE0, true, false, "06543217", "7"},
        {"01234565", btUPCE0, false, false, "01234565", ""},
        // Code 39 modulo 43 over the upper-cased text.
        {"abc", btCODE39, true, false, "ABCX", "X"},
        {"abc", btCODE39, false, false, "ABC", ""},
        {"Z4", btCODE39, true, false, "Z4$", "$"},
        {"CODE 39", btCODE39, true, false, "CODE 39R", "R"},
        // Full ASCII: "a" expands to "+A" (41 + 10 = 51, mod 43 = 8); the check is marked with
        // the high bit so that it is written as one symbol character.
        {"a", btCODE39EX, true, false, QByteArray("a") + char('8' | 0x80), "8"},
        {"a", btCODE39EX, false, false, "a", ""},
        // Check characters of Code 93 come with the pattern.
        {"TEST93", btCODE93, true, false, "TEST93", ""},
        {"1-2", btCODABAR, true, false, "1-2", ""},
        {"12345", btPOSTNET, true, false, "12345", ""},
        // Code 11: one check character below 10 characters, two from 10 on, "-" for 10.
        {"123456789", btCODE11, true, false, "1234567890", "0"},
        {"1234567890", btCODE11, true, false, "123456789019", "9"},
        {"123", btCODE11, true, false, "123-", "-"},
        {"123", btCODE11, false, false, "123", ""},
        // 2 of 5: check digit weighted 3, 1 from the right; Interleaved pads to an even count.
        {"123", btINTER_25, false, false, "0123", ""},
        {"123", btINTER_25, true, false, "1236", "6"},
        {"1234", btINTER_25, true, false, "012348", "8"},
        {"123", btINDUS_25, true, false, "1236", "6"},
        {"123", btMATRIX_25, false, false, "123", ""},
        // MSI: Luhn.
        {"1234567", btMSI, true, false, "12345674", "4"},
        {"80523", btMSI, true, false, "805234", "4"},
        // Fixed Code 128 sets.
        {"(01)12345", btEAN128C, false, true, "00112345", ""},
        {"12345", btEAN128C, true, false, "123457", "7"},
        {"1234", btCODE128C, true, false, "012348", "8"},
        {"123", btCODE128C, false, false, "0123", ""},
        {"ABC", btCODE128A, false, false, "ABC", kUnchanged},
        {"abc", btCODE128B, true, false, "abc", kUnchanged},
        {"1234", btEAN128B, true, false, "012348", "8"},
        // Automatic plans; the check character comes with the pattern.
        {"1234", btCODE128AUTO, true, false, "1234", kUnchanged, at128c},
        {"12345", btCODE128AUTO, false, false, "12345", kUnchanged, at128nac},
        {"123", btCODE128AUTO, false, false, "123", kUnchanged, at128a},
        {"12", btCODE128AUTO, false, false, "12", kUnchanged, at128c},
        {"", btCODE128AUTO, false, false, "", kUnchanged, at128a},
        {"ABC", btCODE128AUTO, false, false, "ABC", kUnchanged, at128a},
        {"abc", btCODE128AUTO, false, false, "abc", kUnchanged, at128bc},
        {"123abc", btCODE128AUTO, false, false, "123abc", kUnchanged, at128bc},
        {"1234abc", btCODE128AUTO, false, false, "1234abc", kUnchanged, at128cb},
        {Cp("é"), btCODE128AUTO, false, false, Cp("é"), kUnchanged, at128e},
        {Cp("aé"), btCODE128AUTO, false, false, Cp("aé"), kUnchanged, at128be},
        // A space between extended characters is a set B character.
        {Cp("é é"), btCODE128AUTO, false, false, Cp("é é"), kUnchanged, at128be},
        {"(01)09501101530003", btEAN128AUTO, false, true, "0109501101530003", kUnchanged, at128c},
        {"(10)abc", btEAN128AUTO, false, false, "(10)abc", kUnchanged, at128bc},
    };
    for (const auto& c : cases) {
        QByteArray dc = "junk";
        TKVT128AutoType plan = at128be;
        const QByteArray prepared =
            TBarcode::PrepareBarcode(c.text, c.type, c.check, c.parentheses, false, dc, plan);
        const std::string what = "type " + std::to_string(c.type) + " text \"" +
                                 c.text.toStdString() + "\" check " + std::to_string(c.check);
        EXPECT_EQ(prepared, c.prepared) << what;
        EXPECT_EQ(dc, c.digitCtrl == kUnchanged ? QByteArray("junk") : c.digitCtrl) << what;
        EXPECT_EQ(plan, c.plan) << what;
    }
}

TEST(BarcodePreparation, PolyTextFlagChangesNothing) {
    for (int t = btEAN13; t <= btPOSTNET; ++t) {
        QByteArray dc1, dc2;
        TKVT128AutoType p1 = at128None, p2 = at128None;
        const auto type = static_cast<TKVTBarType>(t);
        EXPECT_EQ(TBarcode::PrepareBarcode("0123456", type, true, true, false, dc1, p1),
                  TBarcode::PrepareBarcode("0123456", type, true, true, true, dc2, p2));
        EXPECT_EQ(dc1, dc2);
        EXPECT_EQ(p1, p2);
    }
}

struct CheckCase {
    QByteArray text;
    TKVTCheckType method;
    QByteArray code;
    QByteArray dc;
};

TEST(BarcodeCheckCharacters, MethodsGivePublishedDigits) {
    const CheckCase cases[] = {
        {"950110153000", ctMod10, "9501101530003", "3"}, // GS1 example
        {"978030640615", ctMod10, "9780306406157", "7"}, // ISBN-13
        {"03600029145", ctMod10, "036000291452", "2"},   // UPC-A
        {"1234567", ctMod10Right, "12345670", "0"},
        {"", ctMod10, "0", "0"},
        // Through zero suppression 0 123450 stands for 01200000345: 5, not the plain 3.
        {"0123450", ctMod10UPCE, "01234505", "5"},
        {"0123450", ctMod10, "01234503", "3"},
        {"0123453", ctMod10UPCE, "01234531", "1"}, // 01230000045
        {"0123454", ctMod10UPCE, "01234543", "3"}, // 01234000005
        {"1234567", ctMSI10, "12345674", "4"},
        {"1234567", ctMSI, "12345674", "4"},
        {"123456789", ctMod11, "1234567890", "0"},
        {"1234567890", ctMod11, "123456789019", "9"},
        {"12345678901", ctMod11, "123456789014-", "-"},
        {"abc", ctNone, "abc", ""},
    };
    for (const auto& c : cases) {
        const TDigitControl d = TBarcode::CheckSumMod(c.text, c.method);
        EXPECT_EQ(d.Code, c.code) << c.text.toStdString() << " method " << c.method;
        EXPECT_EQ(d.DC, c.dc) << c.text.toStdString() << " method " << c.method;
    }
}

TEST(BarcodeTextRoutines, AdjustZeroUpperCaseRemoveAccented) {
    EXPECT_EQ(AdjustZero("123", 6), QByteArray("000123"));
    EXPECT_EQ(AdjustZero("1234567", 6), QByteArray("1234567"));
    EXPECT_EQ(AdjustZero("", 2), QByteArray("00"));
    EXPECT_EQ(AdjustZero("12", -3), QByteArray("12"));

    QByteArray s = Cp("abz AZ09é{");
    TBarcode::UpperCase(s);
    EXPECT_EQ(s, Cp("ABZ AZ09é{"));

    EXPECT_EQ(TBarcode::RemoveAccented(QString::fromUtf8("Ñandú")), QString::fromUtf8("Ñandu"));
    EXPECT_EQ(TBarcode::RemoveAccented(QString::fromUtf8("áéíóúÁÉÍÓÚ")), QString("aeiouAEIOU"));
    EXPECT_EQ(TBarcode::RemoveAccented(QString::fromUtf8("àüç")), QString::fromUtf8("àüç"));
}

} // namespace
} // namespace kvt
