// The pieces of the SVG output: numbers under each export mode, attributes with their exact
// blanks, and text escaping. Numbers are checked under the default locale and under a German
// one, whose decimal comma must never reach the SVG.
#include "core/foundation/ExSVG.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace kvt {
namespace {

// Sets a German default locale (Qt's, and the C library's where installed) for one test.
class GermanLocale {
public:
    GermanLocale() : fQt(QLocale()) {
        if (const char* old = std::setlocale(LC_ALL, nullptr)) fC = old;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "de_DE");
    }
    ~GermanLocale() {
        QLocale::setDefault(fQt);
        std::setlocale(LC_ALL, fC.c_str());
    }

private:
    QLocale fQt;
    std::string fC = "C";
};

struct ValCase {
    float value;
    float factor;
    TKVTExportSVG mode;
    const char* expected;
};

const ValCase kValCases[] = {
    {3.0f, 2.0f, svCurrentUnit, "3"},        // factor ignored, whole
    {2.5f, 2.0f, svFactor, "5"},             // whole product
    {1.25f, 1.0f, svCurUnitNoMed, "1.25"},
    {0.333f, 3.0f, svFactorPx, "1.00"},      // product not whole, its rounding is
    {0.1f, 1.0f, svCurrentUnit, "0.10"},
    {1.5f, 2.0f, svCurUnitNoMed, "1.50"},    // factor ignored
    {1.5f, 2.0f, svFactorPx, "3"},
    {-2.5f, 1.0f, svCurrentUnit, "-2.50"},
    {-0.001f, 1.0f, svCurrentUnit, "0.00"},  // no negative zero
    {1234567.0f, 1.0f, svCurrentUnit, "1234567"}, // no thousands separator
    {1234.5f, 1.0f, svFactor, "1234.50"},
};

struct UnitValCase {
    float value;
    TKVTUnits units;
    const char* expected;
};

const UnitValCase kUnitValCases[] = {
    {1.5f, unMM, "1.50"},  {1.5f, unINCH, "1.500"}, {2.0f, unINCH, "2"},
    {1.5f, unCM, "1.500"}, {0.25f, unYd, "0.250"},  {-3.0f, unM, "-3"},
};

struct ValUnitCase {
    float value;
    float factor;
    TKVTUnits units;
    TKVTExportSVG mode;
    const char* expected;
};

const ValUnitCase kValUnitCases[] = {
    {0.26f, 1.0f, unMM, svCurUnitNoMed, "0.3"},
    {0.26f, 2.0f, unMM, svCurUnitNoMed, "0.3"}, // what every caller passes: unscaled
    {0.26f, 1.0f, unMM, svCurrentUnit, "0.3mm"},
    {2.0f, 1.0f, unMM, svCurrentUnit, "2mm"},
    {1.5f, 2.0f, unMM, svFactor, "3mm"},
    {1.5f, 2.0f, unCM, svFactor, "3cm"},
    {1.25f, 1.0f, unCM, svCurrentUnit, "1.25cm"},
    {1.25f, 1.0f, unCM, svCurUnitNoMed, "1.25"},
    {1.5f, 1.0f, unINCH, svCurrentUnit, "1.50in"},
    {2.0f, 1.0f, unINCH, svFactor, "2in"},
    {1.0f, 1.0f, unM, svCurrentUnit, ""},
    {1.0f, 1.0f, unDM, svCurUnitNoMed, ""},
    {1.0f, 1.0f, unFt, svFactor, ""},
    {1.0f, 1.0f, unYd, svCurrentUnit, ""},
    {1.0f, 1.5f, unM, svFactorPx, "1.50"},
    {1.0f, 1.5f, unMM, svFactorPx, "1.50"}, // two decimals in pixels whatever the unit
    {2.0f, 1.0f, unMM, svFactorPx, "2"},
};

void ExpectNumbers() {
    for (const ValCase& c : kValCases)
        EXPECT_EQ(TExSVG::GetVal(c.value, c.factor, c.mode), QString::fromLatin1(c.expected))
            << c.value << " x " << c.factor << " mode " << int(c.mode);
    for (const UnitValCase& c : kUnitValCases)
        EXPECT_EQ(TExSVG::GetVal(c.value, c.units), QString::fromLatin1(c.expected))
            << c.value << " unit " << int(c.units);
    for (const ValUnitCase& c : kValUnitCases)
        EXPECT_EQ(TExSVG::GetValUnit(c.value, c.factor, c.units, c.mode),
                  QString::fromLatin1(c.expected))
            << c.value << " x " << c.factor << " unit " << int(c.units) << " mode "
            << int(c.mode);
    EXPECT_EQ(TExSVG::GetDegAngle(static_cast<float>(std::numbers::pi / 2)), "90.0");
    EXPECT_EQ(TExSVG::GetLineColor(0x80FF0000u), " stroke=\"#FF0000\" stroke-opacity=\"0.5\"");
}

TEST(ExSVGNumbers, FollowTheModesAndTheWholeNumberRule) {
    ExpectNumbers();
}

TEST(ExSVGNumbers, UseAPointUnderAGermanLocale) {
    GermanLocale german;
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    ExpectNumbers();
}

TEST(ExSVGNumbers, AnglesAlwaysKeepOneDecimal) {
    const struct {
        double radians;
        const char* expected;
    } cases[] = {
        {std::numbers::pi / 2, "90.0"},  {-std::numbers::pi / 4, "-45.0"}, {0.0, "0.0"},
        {std::numbers::pi, "180.0"},     {1.0, "57.3"},                     {-1e-9, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExSVG::GetDegAngle(static_cast<float>(c.radians)), c.expected) << c.radians;
}

TEST(ExSVGAttributes, ColoursWriteUpperCaseHexAndOpacityWithOneDecimal) {
    const struct {
        TAlphaColor color;
        const char* stroke;
        const char* fill;
    } cases[] = {
        {0xFF00FF00u, " stroke=\"#00FF00\"", " fill=\"#00FF00\""},
        {0x80FF0000u, " stroke=\"#FF0000\" stroke-opacity=\"0.5\"",
         " fill=\"#FF0000\" fill-opacity=\"0.5\""},
        {0x00000000u, " stroke=\"#000000\" stroke-opacity=\"0.0\"",
         " fill=\"#000000\" fill-opacity=\"0.0\""},
        {0x01ABCDEFu, " stroke=\"#ABCDEF\" stroke-opacity=\"0.0\"",
         " fill=\"#ABCDEF\" fill-opacity=\"0.0\""},
        {0xFE0a0b0cu, " stroke=\"#0A0B0C\" stroke-opacity=\"1.0\"",
         " fill=\"#0A0B0C\" fill-opacity=\"1.0\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TExSVG::GetLineColor(c.color), c.stroke) << std::hex << c.color;
        EXPECT_EQ(TExSVG::GetFillColor(c.color, true), c.fill) << std::hex << c.color;
        EXPECT_EQ(TExSVG::GetFillColor(c.color, false), " fill=\"none\"") << std::hex << c.color;
    }
}

TEST(ExSVGAttributes, DashListsAreUnscaledAndFramedByBlanks) {
    const struct {
        TKVLineType type;
        const char* expected;
    } cases[] = {
        {iiSolid, ""},
        {ii0505, " stroke-dasharray=\"0.5 0.5\" "},
        {ii11, " stroke-dasharray=\"1\" "},
        {ii21, " stroke-dasharray=\"2 1\" "},
        {ii12, " stroke-dasharray=\"1 2\" "},
        {ii22, " stroke-dasharray=\"2 2\" "},
        {ii31, " stroke-dasharray=\"3 1\" "},
        {ii33, " stroke-dasharray=\"3 3\" "},
        {ii41, " stroke-dasharray=\"4 1\" "},
        {ii42, " stroke-dasharray=\"4 2\" "},
        {ii44, " stroke-dasharray=\"4 4\" "},
        {ii411, " stroke-dasharray=\"4 1 1 1\" "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExSVG::GetLineStyle(c.type), c.expected) << int(c.type);
    EXPECT_EQ(TExSVG::GetCap(true), " stroke-linecap=\"round\" ");
    EXPECT_EQ(TExSVG::GetCap(false), " stroke-linecap=\"butt\" ");
}

TEST(ExSVGAttributes, TextStyleClosesThePrecedingValueAndLeavesItsLastOpen) {
    const struct {
        bool bold, italic, underline;
        const char* expected;
    } cases[] = {
        {false, false, false, ""},
        {true, false, false, "\" font-weight=\"bold"},
        {false, true, false, "\" font-style=\"italic"},
        {false, false, true, "\" text-decoration=\"underline"},
        {true, true, false, "\" font-weight=\"bold\" font-style=\"italic"},
        {true, false, true, "\" font-weight=\"bold\" text-decoration=\"underline"},
        {false, true, true, "\" font-style=\"italic\" text-decoration=\"underline"},
        {true, true, true, "\" font-weight=\"bold\" font-style=\"italic\" text-decoration=\"underline"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExSVG::GetTextStyle(c.bold, c.italic, c.underline), c.expected)
            << c.bold << c.italic << c.underline;
}

TEST(ExSVGUnits, SuffixesBothWays) {
    const char* suffixes[] = {"mm", "in", "cm", "dm", "m", "ft", "yd"};
    for (int u = unMM; u <= unYd; ++u) {
        EXPECT_EQ(TExSVG::GetUnit(static_cast<TKVTUnits>(u)), suffixes[u]);
        EXPECT_EQ(TExSVG::GetUnit(QString::fromLatin1(suffixes[u])), u);
        EXPECT_EQ(TExSVG::GetUnit(QString::fromLatin1(suffixes[u]).toUpper()), u);
    }
    const struct {
        const char* text;
        TKVTUnits expected;
    } cases[] = {{"MM", unMM}, {"Yd", unYd}, {"pt", unMM}, {"inch", unMM}, {"", unMM},
                 {" cm", unMM}};
    for (const auto& c : cases)
        EXPECT_EQ(TExSVG::GetUnit(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ExSVGScapeText, EscapesMarkupAndDropsWhatXmlForbids) {
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"", u""},
        {u"\"a<b & c\"", u"&quot;a&lt;b &amp; c&quot;"},
        {u"it's", u"it's"},
        {u"a>b", u"a&gt;b"},
        {u"&amp;", u"&amp;amp;"},
        {u"tab\tLF\nCR\r", u"tab\tLF\nCR\r"},
        {u"a\u0001b\u001Fc\u007Fd", u"abc\u007Fd" /* DEL is allowed */},
        {u"x\uFFFEy\uFFFFz\uFFFD", u"xyz\uFFFD"},
        {u"\u00E9\u20AC", u"\u00E9\u20AC"},
        {u"pair \U0001F600 ok", u"pair \U0001F600 ok"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text, std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(TExSVG::ScapeText(text), QString::fromUtf16(c.expected)) << text.toStdString();
    }
    // NUL inside and unpaired surrogates, which string literals cannot hold reliably.
    QString nul = QStringLiteral("a");
    nul += QChar(u'\0');
    nul += u'b';
    EXPECT_EQ(TExSVG::ScapeText(nul), "ab");
    QString lone;
    lone += QChar(0xD83D); // high half alone
    lone += u'x';
    lone += QChar(0xDE00); // low half alone
    lone += QChar(0xDE00);
    lone += QChar(0xD83D); // high half at the end
    EXPECT_EQ(TExSVG::ScapeText(lone), "x");
}

} // namespace
} // namespace kvt
