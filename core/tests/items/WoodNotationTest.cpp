// The wood-notation parser: sizes, drill points and slots from a description, and every
// message it raises, byte for byte.

#include "core/items/WoodNotation.h"

#include "core/tests/document/TestGuards.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using namespace Qt::StringLiterals;

struct TParseCase {
    const char* name;
    QString text;
    bool drillStyle;
    // The message raised, or empty when the text reads; then check looks at the result.
    QString error;
    std::function<void(const TWoodNotation&)> check;
};

void NoCheck(const TWoodNotation&) {}

TEST(WoodNotationTest, ParserTable) {
    const QString wl = u"w: 600\nl: 400"_s;
    const std::vector<TParseCase> cases = {
        {"drill style sizes",
         wl,
         true,
         {},
         [](const TWoodNotation& r) {
             EXPECT_EQ(r.Width, 600);
             EXPECT_EQ(r.Length, 400);
             EXPECT_EQ(r.Height, 0);
             EXPECT_TRUE(r.DrillPoints.empty());
         }},
        {"height outside drill styles",
         wl + u"\nh: 18"_s,
         false,
         {},
         [](const TWoodNotation& r) { EXPECT_EQ(r.Height, 18); }},
        {"height ignored in drill styles",
         wl + u"\nh: 18"_s,
         true,
         {},
         [](const TWoodNotation& r) { EXPECT_EQ(r.Height, 0); }},
        {"height not even read in drill styles",
         wl + u"\nh: abc"_s,
         true,
         {},
         [](const TWoodNotation& r) { EXPECT_EQ(r.Height, 0); }},
        {"decimal comma",
         u"w: 12,5\r\nl: 1e1"_s,
         false,
         {},
         [](const TWoodNotation& r) {
             EXPECT_EQ(r.Width, 12.5f);
             EXPECT_EQ(r.Length, 10);
         }},
        {"CR alone ends a line",
         u"w: 1\rl: 2\r\n\r\nh: -3"_s,
         false,
         {},
         [](const TWoodNotation& r) { EXPECT_EQ(r.Height, -3); }},
        {"drill before the width",
         u"d: \"a\", 10, 20, 5, 8\nw: 600\nl: 400"_s,
         true,
         {},
         [](const TWoodNotation& r) {
             ASSERT_EQ(r.DrillPoints.size(), 1u);
             EXPECT_EQ(r.DrillPoints[0].Name, "a");
             EXPECT_EQ(r.DrillPoints[0].X, -10);
             EXPECT_EQ(r.DrillPoints[0].Y, 20);
             EXPECT_EQ(r.DrillPoints[0].Diameter, 5);
             EXPECT_EQ(r.DrillPoints[0].Depth, 8);
         }},
        {"drill from the right; f1 from the top",
         wl + u"\nd: \"a\",100,30,8,10\nf: 1\nd: \"b\" , \"100\",30,8,10"_s,
         true,
         {},
         [](const TWoodNotation& r) {
             ASSERT_EQ(r.DrillPoints.size(), 2u);
             EXPECT_EQ(r.DrillPoints[0].X, 500);
             EXPECT_EQ(r.DrillPoints[0].Y, 30);
             EXPECT_EQ(r.DrillPoints[1].X, 500);
             EXPECT_EQ(r.DrillPoints[1].Y, 370);
             EXPECT_TRUE(r.IsF1);
         }},
        {"slots limited to the part; f1 does not turn them",
         wl + u"\nf: 1\ns: \"s\", -5, 500, 100, 30, 8, 10\nf: 0"_s,
         true,
         {},
         [](const TWoodNotation& r) {
             ASSERT_EQ(r.Slots.size(), 1u);
             EXPECT_EQ(r.Slots[0].X1, 600); // 600 - (-5) limited to the width
             EXPECT_EQ(r.Slots[0].Y1, 400); // limited to the length
             EXPECT_EQ(r.Slots[0].X2, 500);
             EXPECT_EQ(r.Slots[0].Y2, 30);
             EXPECT_EQ(r.Slots[0].Diameter, 8);
             EXPECT_FALSE(r.IsF1);
         }},
        // The messages, M1 to M22 in order.
        {"M1", u"w 600"_s, false, u"Error on line 1: missing separator \":\" in \"w 600\""_s,
         NoCheck},
        {"M2", u"  : 600"_s, false, u"Error on line 1: empty variable name"_s, NoCheck},
        {"M3", u"w:  "_s, false, u"Error at line 1: empty value for variable \"w\""_s, NoCheck},
        {"M4", u"width: 600"_s, false, u"Error at line 1: invalid width variable \"width\""_s,
         NoCheck},
        {"M5", u"len: 1"_s, false, u"Error at line 1: invalid length variable \"len\""_s, NoCheck},
        {"M6", u"hh: 1"_s, false, u"Error at line 1: invalid height variable \"hh\""_s, NoCheck},
        {"M7", u"drill: 1"_s, true, u"Error on line 1: invalid drill variable \"drill\""_s,
         NoCheck},
        {"M8", wl + u"\nd: \"a\",1,2,3,4"_s, false,
         u"Error on line 3: drill variable \"d\" only allowed in drill styles"_s, NoCheck},
        {"M9", u"slot: 1"_s, true, u"Error at line 1: invalid slot variable \"slot\""_s, NoCheck},
        {"M10", u"s: \"a\""_s, false,
         u"Error on line 1: slot variable \"s\" only allowed in drill styles"_s, NoCheck},
        {"M11", u"f1: 1"_s, false, u"Error on line 1: invalid f1 variable \"f1\""_s, NoCheck},
        {"M12", u"W: 600"_s, false, u"Error at line 1: unknown variable \"W\""_s, NoCheck},
        {"M13", u"l: 400\nw: 0"_s, false, u"The width needs to be defined (w)"_s, NoCheck},
        {"M14", u"w: 400"_s, false, u"The length has yet to be defined (l)"_s, NoCheck},
        {"M15", u"w: abc"_s, false, u"Error converting \"abc\" to number in variable width"_s,
         NoCheck},
        {"M16", u"d: x\"abc,1,2,3,4"_s, true, u"Missing closing quote on drill point"_s, NoCheck},
        {"M17", u"d: \"abc,1,2,3,4"_s, true,
         u"Error in drill point format: closing quote missing"_s, NoCheck},
        {"M18", u"d: \"abc\" 1,2,3,4"_s, true,
         u"Error in drill point format: comma missing after name"_s, NoCheck},
        {"M19", u"d: \"abc\",1,2,3"_s, true,
         u"Drill point error: 4 numeric values \u200B\u200Bexpected, 3 found"_s, NoCheck},
        {"M20", u"s: \"abc"_s, true, u"Error in slot format: closing quotation mark missing"_s,
         NoCheck},
        {"M21", u"s: \"abc\""_s, true, u"Error in slot format: comma missing after name"_s,
         NoCheck},
        {"M22", u"s: \"abc\",1,2,3,4"_s, true, u"Slot error: 6 numeric values expected 4 found"_s,
         NoCheck},
        {"M16 for slots", u"s: x\"abc,1"_s, true, u"Missing closing quote on slot"_s, NoCheck},
        {"blank first line counts", u"  \nW: 1"_s, false,
         u"Error at line 2: unknown variable \"W\""_s, NoCheck},
        {"drill number label", u"w:1\nl:1\nd: \"a\",1,x,3,4"_s, true,
         u"Error converting \"x\" to number in variable drill Y"_s, NoCheck},
        {"slot number label", u"w:1\nl:1\ns: \"a\",1,2,3,4,5,1e999"_s, true,
         u"Error converting \"1e999\" to number in variable slot depth"_s, NoCheck},
    };
    for (const TParseCase& c : cases) {
        TWoodNotation r;
        if (c.error.isEmpty()) {
            EXPECT_NO_THROW(r.Parse(c.text, c.drillStyle)) << c.name;
            c.check(r);
        } else {
            try {
                r.Parse(c.text, c.drillStyle);
                ADD_FAILURE() << c.name << ": no error";
            } catch (const EWoodNotationError& e) {
                EXPECT_EQ(e.Message(), c.error) << c.name;
                EXPECT_EQ(e.Message().toUtf8(), c.error.toUtf8()) << c.name;
            }
        }
    }
}

TEST(WoodNotationTest, NumbersReadTheSameInEveryLocale) {
    struct TCase {
        const char* text;
        bool ok;
        double value;
    };
    const std::vector<TCase> cases = {
        {" 12.5 ", true, 12.5}, {"12,5", true, 12.5}, {"-3", true, -3},  {"+2e3", true, 2000},
        {"1.5E-1", true, 0.15}, {"inf", false, 0},    {"nan", false, 0}, {"0x10", false, 0},
        {"1,000.5", false, 0},  {"1e400", false, 0},  {"", false, 0},    {"1 2", false, 0},
    };
    const test::TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    for (const TCase& c : cases) {
        if (c.ok) {
            EXPECT_DOUBLE_EQ(WoodNumber(QString::fromUtf8(c.text), u"x"_s), c.value) << c.text;
        } else {
            EXPECT_THROW(WoodNumber(QString::fromUtf8(c.text), u"x"_s), EWoodNotationError)
                << c.text;
        }
    }
}

TEST(WoodNotationTest, BlanksEmptyTheArraysAndKeepTheSizes) {
    TWoodNotation r;
    r.Parse(u"w: 10\nl: 20\nd: \"a\",1,2,3,4"_s, true);
    ASSERT_EQ(r.DrillPoints.size(), 1u);
    r.Parse(u" \r\n\t "_s, true);
    EXPECT_TRUE(r.DrillPoints.empty());
    EXPECT_EQ(r.Width, 10);
    EXPECT_EQ(r.Length, 20);

    // An error leaves the arrays empty and the sizes as the lines above set them.
    r.Parse(u"w: 10\nl: 20\nd: \"a\",1,2,3,4"_s, true);
    EXPECT_THROW(r.Parse(u"w: 7\nd: \"a\",1,2,3,4\nq: 1"_s, true), EWoodNotationError);
    EXPECT_TRUE(r.DrillPoints.empty());
    EXPECT_EQ(r.Width, 7);
    EXPECT_EQ(r.Length, 0);
}

} // namespace
} // namespace kvt
