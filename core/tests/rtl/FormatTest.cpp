#include "core/rtl/Format.h"

#include "core/rtl/Exception.h"
#include "core/tests/rtl/QtPrinters.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kvt {
namespace {

struct FloatCase {
    const char* format;
    double value;
    const char* text;
};

void CheckFloat(const FloatCase* cases, size_t n, const TFormatSettings& fs) {
    for (size_t k = 0; k < n; ++k) {
        const FloatCase& c = cases[k];
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, fs), QString::fromUtf8(c.text))
            << "FormatFloat(\"" << c.format << "\", " << c.value << ")";
    }
}

TEST(FormatFloat, DigitPlaceholdersAndLiterals) {
    const FloatCase cases[] = {
        {"000", 7, "007"},
        {"0.00 mm", 1.5, "1.50 mm"},
        {"0 mm", 50, "50 mm"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0", 1234567, "1,234,567"},
        {",0.00", 129809.5, "129,809.50"},
        {"#,##0.00", 999.999, "1,000.00"},
        {"#,##0", 12, "12"},
        {"0", 12345.6789, "12346"},
        {"0.0", 0.04, "0.0"},
        {"#.##", 0.5, ".5"},
        {"0.##", 1, "1"},
        {"0.##", 1.2, "1.2"},
        {"0.0#", 1.256, "1.26"},
        {"#.###", 123.4567, "123.457"},
        {"#", 0, ""},
        {"#0", 0, "0"},
        {"00.000", 3.14159, "03.142"},
        {"0", 12345678901234.0, "12345678901234"},
        {".00", 12.5, "12.50"},
        {"(000) 000-0000", 5551234567.0, "(555) 123-4567"},
        {"00-00", 1234, "12-34"},
        {"0 'mm'", 3, "3 mm"},
        {"0 \"#.0\"", 3, "3 #.0"},
        {"'Total: '0.00", 2, "Total: 2.00"},
        {"0 metres", 2, "2 metres"},
        {"0.0", -2.25, "-2.3"},
        {"0", -0.4, "0"},
        {"Value: 0.00", -1.5, "-Value: 1.50"},
        {"", 1.5, "1.5"},
        {"0.0", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0.0", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    CheckFloat(cases, std::size(cases), DefaultFormatSettings());
}

TEST(FormatFloat, DigitsRoundHalfAwayFromZero) {
    const FloatCase cases[] = {
        {"0", 0.5, "1"},         {"0", 1.5, "2"},           {"0", 2.5, "3"},
        {"0", -2.5, "-3"},       {"0.00", 0.125, "0.13"},   {"0.00", 1.005, "1.01"},
        {"0.0", 0.15, "0.2"},    {"0.0", 0.95, "1.0"},      {"0", 0.49, "0"},
        {"0.00", 2.675, "2.68"}, {"0.00", -0.005, "-0.01"},
    };
    CheckFloat(cases, std::size(cases), DefaultFormatSettings());
}

TEST(FormatFloat, SectionsPickNegativeAndZeroForms) {
    const FloatCase cases[] = {
        {"0.00;(0.00);zero", 1.5, "1.50"},
        {"0.00;(0.00);zero", -1.5, "(1.50)"},
        {"0.00;(0.00);zero", 0, "zero"},
        {"0.00;(0.00);zero", 0.001, "zero"}, // rounds to zero
        {"0.00;(0.00);zero", -0.004, "zero"},
        {"0.00;(0.00)", 0, "0.00"},       // two sections: zero takes the first
        {"0;;'none'", -3, "-3"},          // empty negative section: first with a sign
        {"0;-0;", 0, "0"},                // empty zero section: first
        {"'a;b' 0;'neg' 0", -2, "neg 2"}, // ';' inside quotes is literal
        {"0;'neg' 0;'zero';'fourth'", 0, "zero"},
        {";(0)", 5, "5"}, // empty first section: general form
    };
    CheckFloat(cases, std::size(cases), DefaultFormatSettings());
}

TEST(FormatFloat, ExponentForms) {
    const FloatCase cases[] = {
        {"0.00E+00", 12345.6789, "1.23E+04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E-00", 12345.6789, "1.23E04"},
        {"0.00e-0", 0.000123, "1.23e-4"},
        {"0.###E+0", 1500, "1.5E+3"},
        {"00.0E+000", 12345, "12.3E+003"},
        {"0.0E+00", 0, "0.0E+00"},
        {"0.0E+00", 9.96, "1.0E+01"},
        {"0.0E+00 'u'", -250, "-2.5E+02 u"},
        {"0E+0000", 1e100, "1E+0100"},
    };
    CheckFloat(cases, std::size(cases), DefaultFormatSettings());
}

TEST(FormatFloat, SeparatorsComeFromTheSettings) {
    TFormatSettings german;
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    const FloatCase cases[] = {
        {"#,##0.00", 1234.5, "1.234,50"},
        {"0.0 mm", 2.25, "2,3 mm"},
        {"'1.5' 0.0", 1, "1.5 1,0"},
    };
    CheckFloat(cases, std::size(cases), german);
    EXPECT_EQ(FloatToStr(1.5, german), QStringLiteral("1,5"));
}

TEST(FloatToStr, GeneralFormWith15Digits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.000442615029219009, "0.000442615029219009"},
        {0.00001, "1E-5"}, // below 0.0001 the exponent form takes over
        {0.0000442615029219009, "4.42615029219009E-5"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {999999999999999.9, "1E15"},
        {3.0f, "3"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.text)) << c.value;
}

// Expected texts from an independent reference: Python's decimal module over '%.14e' % value
// (the exact binary rounded once to 15 digits), then rounded half up to the pattern's decimals.
// A fixed pattern beyond 18 integer digits takes the general form.
TEST(FormatFloat, DigitsAgreeWithTheDecimalReference) {
    const struct {
        double value;
        const char* general; // FloatToStr
        const char* twoPlaces; // FormatFloat("0.00")
        const char* integer;   // FormatFloat("0")
    } cases[] = {
        {-70551327589900.55, "-70551327589900.5", "-70551327589900.50", "-70551327589901"},
        {5e-324, "4.94065645841247E-324", "0.00", "0"},
        {1.005, "1.005", "1.01", "1"},
        {0.30000000000000004, "0.3", "0.30", "0"},
        {0.3333333333333333, "0.333333333333333", "0.33", "0"},
        {-6666666666.666666, "-6666666666.66667", "-6666666666.67", "-6666666667"},
        {123456789012345.67, "123456789012346", "123456789012346.00", "123456789012346"},
        {999999999999999.5, "1E15", "1000000000000000.00", "1000000000000000"},
        {0.000123456789012345, "0.000123456789012345", "0.00", "0"},
        {1e-05, "1E-5", "0.00", "0"},
        {2.5, "2.5", "2.50", "3"},
        {0.125, "0.125", "0.13", "0"},
        {2.675, "2.675", "2.68", "3"},
        {1.0000000000000002, "1", "1.00", "1"},
        {9007199254740992.0, "9.00719925474099E15", "9007199254740990.00", "9007199254740990"},
        {1000000000000000.0, "1E15", "1000000000000000.00", "1000000000000000"},
        {1e+16, "1E16", "10000000000000000.00", "10000000000000000"},
        {9.999999999999999e-05, "0.0001", "0.00", "0"},
        {4.35, "4.35", "4.35", "4"},
        {-0.005, "-0.005", "-0.01", "0"},
        {0.015, "0.015", "0.02", "0"},
        {1.45e-07, "1.45E-7", "0.00", "0"},
        {1.7976931348623157e+308, "1.79769313486232E308", "1.79769313486232E308", "1.79769313486232E308"},
        {2.2250738585072014e-308, "2.2250738585072E-308", "0.00", "0"},
        {123.456, "123.456", "123.46", "123"},
        {1e+18, "1E18", "1E18", "1E18"},
        {1e+20, "1E20", "1E20", "1E20"},
        {0.2640042524406224, "0.264004252440622", "0.26", "0"},
        {-7.580120255988786e-07, "-7.58012025598879E-7", "0.00", "0"},
        {63669968521.36612, "63669968521.3661", "63669968521.37", "63669968521"},
        {0.0885333827352328, "0.0885333827352328", "0.09", "0"},
        {-1.4518526006046297e-06, "-1.45185260060463E-6", "0.00", "0"},
        {-4.359850780877928e-07, "-4.35985078087793E-7", "0.00", "0"},
        {2.9797606372639423e-05, "2.97976063726394E-5", "0.00", "0"},
        {-8393220.910876222, "-8393220.91087622", "-8393220.91", "-8393221"},
        {-7.863968319580789e-07, "-7.86396831958079E-7", "0.00", "0"},
        {0.00038329104836486573, "0.000383291048364866", "0.00", "0"},
        {0.0001625586043164257, "0.000162558604316426", "0.00", "0"},
        {4.438357122360652e-07, "4.43835712236065E-7", "0.00", "0"},
        {-13211743623.682333, "-13211743623.6823", "-13211743623.68", "-13211743624"},
        {-293637372.08131474, "-293637372.081315", "-293637372.08", "-293637372"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.general)) << c.value;
        EXPECT_EQ(FormatFloat(u"0.00", c.value), QString::fromUtf8(c.twoPlaces)) << c.value;
        EXPECT_EQ(FormatFloat(u"0", c.value), QString::fromUtf8(c.integer)) << c.value;
    }
}

TEST(FormatFloat, BeyondEighteenIntegerDigitsTakesTheGeneralForm) {
    const FloatCase cases[] = {
        {"0", 1e20, "1E20"},
        {"#,##0.00", -1e20, "-1E20"},
        {"0", 123456789012345678.0, "123456789012346000"}, // 18 digits: still the pattern
        {"0", 1e18, "1E18"},
        {"0.00E+00", 1e20, "1.00E+20"}, // an exponent pattern needs no fallback
    };
    CheckFloat(cases, std::size(cases), DefaultFormatSettings());
}

TEST(FormatFloat, RoundingToZeroWithTheFirstSectionTakesTheZeroSection) {
    const FloatCase cases[] = {
        {"0;-0;zero", 0.4, "zero"},
        {"0;-0;zero", -0.4, "zero"},
        {"0;-0;0.000", 0.4, "0.000"}, // not 0.400: the zero section shows zero
        {"0.0;-0.0;zero", 0.04, "zero"},
        {"0.0;-0.0;zero", 0.05, "0.1"},
        {"0E+0;-0E+0;zero", 0.4, "4E-1"}, // an exponent keeps every value above zero
    };
    CheckFloat(cases, std::size(cases), DefaultFormatSettings());
}

TEST(StrToFloat, ReadsWithTheSettingsSeparator) {
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    const struct {
        const char* text;
        const TFormatSettings* fs;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", &DefaultFormatSettings(), true, 1.5},
        {"  -2.25 ", &DefaultFormatSettings(), true, -2.25},
        {"+3", &DefaultFormatSettings(), true, 3},
        {"1e3", &DefaultFormatSettings(), true, 1000},
        {"2.5E-1", &DefaultFormatSettings(), true, 0.25},
        {".5", &DefaultFormatSettings(), true, 0.5},
        {"5.", &DefaultFormatSettings(), true, 5},
        {"1,5", &comma, true, 1.5},
        {"1.5", &comma, false, 0},
        {"1,5", &DefaultFormatSettings(), false, 0},
        {"", &DefaultFormatSettings(), false, 0},
        {"abc", &DefaultFormatSettings(), false, 0},
        {"1e", &DefaultFormatSettings(), false, 0},
        {"1e999", &DefaultFormatSettings(), false, 0},
        {"- 1", &DefaultFormatSettings(), false, 0},
        {".", &DefaultFormatSettings(), false, 0},
        {"nan", &DefaultFormatSettings(), false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), v, *c.fs), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99) << c.text;
    }
    EXPECT_THROW(StrToFloat(u"x1"), EConvertError);
    EXPECT_EQ(StrToFloat(u"7.25"), 7.25);
}

// 2024-03-05 14:07:09.045, a Tuesday.
const TDateTime kSample = EncodeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

TEST(FormatDateTime, PatternLetters) {
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"dd-mm-yyyy HH:nn", "05-03-2024 14:07"},
        {"d/m/yy", "5/3/24"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"hh:mm", "14:07"}, // mm right after hh: minutes
        {"h:mm:ss.zzz", "14:07:09.045"},
        {"h:m:s.z", "14:7:9.45"},
        {"hh:mm dd.mm", "14:07 05.03"}, // after dd, mm is the month again
        {"n s z", "7 9 45"},
        {"HH:NN:SS", "14:07:09"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"hh a/p", "02 p"},
        {"h ampm", "2 PM"},
        {"yyyy'y' \"at\" hh", "2024y at 14"},
        {"'dd' dd", "dd 05"},
        {"ddddd", "3/5/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        {"c", "3/5/2024 2:07:09 PM"},
        {"", "3/5/2024 2:07:09 PM"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
        {"[d]", "[5]"},
        {"hh:mmm", "14:07"},      // after the hour any run of m is minutes
        {"h x mm", "14 x 03"},    // any other letter ends that
        {"h ampm mm", "2 PM 03"}, // am/pm too
        {"h 'x' mm", "14 x 07"},  // quoted text does not
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), kSample), QString::fromUtf8(c.text))
            << c.format;
}

TEST(FormatDateTime, ClockEdgesAndSeparators) {
    const TDateTime midnight = EncodeDateTime(QDate(2000, 1, 1));
    EXPECT_EQ(FormatDateTime(u"c", midnight), QStringLiteral("1/1/2000")); // no time at midnight
    EXPECT_EQ(FormatDateTime(u"h am/pm", midnight), QStringLiteral("12 am"));
    EXPECT_EQ(FormatDateTime(u"h am/pm", midnight + 0.5), QStringLiteral("12 pm"));
    EXPECT_EQ(FormatDateTime(u"hh:nn:ss.zzz", midnight + 0.999999999999),
              QStringLiteral("00:00:00.000")); // rounds into the next day
    EXPECT_EQ(FormatDateTime(u"yyyy-mm-dd", midnight + 0.999999999999),
              QStringLiteral("2000-01-02"));

    TFormatSettings fs;
    fs.DateSeparator = u'.';
    fs.TimeSeparator = u'h';
    EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy hh:nn", kSample, fs), QStringLiteral("05.03.2024 14h07"));

    EXPECT_THROW(FormatDateTime(u"yyyy", std::nan("")), EConvertError);
    EXPECT_THROW(FormatDateTime(u"yyyy", 1e9), EConvertError);
    EXPECT_EQ(FormatDateTime(u"yyyy-mm-dd", -693593), QStringLiteral("0001-01-01"));
    EXPECT_EQ(FormatDateTime(u"yyyy-mm-dd", 2958465), QStringLiteral("9999-12-31"));

    // Long runs of literal characters and of pattern letters, as a document may carry them.
    const QString dashes(200000, u'-');
    EXPECT_EQ(FormatDateTime(dashes, kSample), dashes);
    EXPECT_EQ(FormatDateTime(QString(200000, u'x'), kSample), QString(200000, u'x'));
    EXPECT_EQ(FormatDateTime(QString(100000, u'y'), kSample), QStringLiteral("2024"));
}

TEST(DateTime, DaysSince18991230) {
    const struct {
        QDate date;
        QTime time;
        double value;
    } cases[] = {
        {QDate(1899, 12, 30), QTime(0, 0), 0},      {QDate(1899, 12, 31), QTime(0, 0), 1},
        {QDate(1900, 1, 1), QTime(18, 0), 2.75},    {QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {QDate(2024, 3, 5), QTime(12, 0), 45356.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeDateTime(c.date, c.time), c.value)
            << c.date.toString().toStdString();
        EXPECT_EQ(DateOf(c.value), c.date) << c.value;
        EXPECT_EQ(TimeOf(c.value), c.time) << c.value;
        EXPECT_EQ(DateTimeToQDateTime(c.value), QDateTime(c.date, c.time));
        EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(QDateTime(c.date, c.time)), c.value);
    }
    EXPECT_EQ(TimeOf(kSample), QTime(14, 7, 9, 45));
    EXPECT_FALSE(DateOf(std::nan("")).isValid());
    EXPECT_FALSE(DateTimeToQDateTime(-1e7).isValid());
}

TEST(FormatSettings, FromLocale) {
    const TFormatSettings de =
        TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DecimalSeparator, u',');
    EXPECT_EQ(de.ThousandSeparator, u'.');
    EXPECT_EQ(de.DateSeparator, u'.');
    EXPECT_EQ(de.LongMonthNames[2], QStringLiteral("März"));
    EXPECT_EQ(de.LongDayNames[0], QStringLiteral("Sonntag"));
    EXPECT_EQ(FormatFloat(u"#,##0.00", 1234.5, de), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatDateTime(u"ddddd", kSample, de), QStringLiteral("05.03.24"));
    EXPECT_EQ(FormatDateTime(u"t", kSample, de), QStringLiteral("14:07"));

    const TFormatSettings us =
        TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatDateTime(u"ddddd t", kSample, us), QStringLiteral("3/5/24 2:07 PM"));
    EXPECT_EQ(FormatDateTime(u"dddddd", kSample, us), QStringLiteral("Tuesday, March 5, 2024"));
}

} // namespace
} // namespace kvt
