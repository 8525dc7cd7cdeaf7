#include "core/foundation/Colors.h"

#include "core/rtl/Exception.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

struct ParseCase {
    const char* Text;
    bool Ok;
    TAlphaColor Value;
};

TEST(Colors, TryParseColorReadsHexAndNames) {
    const ParseCase cases[] = {
        {"#ff8000", true, 0xFFFF8000},
        {"#FF8000", true, 0xFFFF8000},
        {"  #FF800080 ", true, 0x80FF8000}, // alpha pair last
        {"\t#00000000\r\n", true, 0x00000000},
        {"#FFF", false, 0},
        {"#FF80008", false, 0},
        {"#FF8000800", false, 0},
        {"#GG0000", false, 0},
        {"#12345G", false, 0},
        {"#FF 000", false, 0},
        {"#+F0000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"Red", true, 0xFFFF0000},
        {"claRed", true, 0xFFFF0000},
        {"RED", true, 0xFFFF0000},
        {"CLAred", true, 0xFFFF0000},
        {" cornflowerblue ", true, 0xFF6495ED},
        {"Grey", true, 0xFF808080},
        {"Gray", true, 0xFF808080},
        {"RebeccaPurple", true, 0xFF663399},
        {"LightGoldenrodYellow", true, 0xFFFAFAD2},
        {"AliceBlue", true, 0xFFF0F8FF},
        {"YellowGreen", true, 0xFF9ACD32},
        {"claclaRed", false, 0},
        {"Reddish", false, 0},
        {"cla", false, 0},
        {"FF0000", false, 0}, // hex without "#" is no name
        {"Light Gray", false, 0},
    };
    for (const ParseCase& c : cases) {
        TAlphaColor value = 0x12345678;
        EXPECT_EQ(TryParseColor(QString::fromUtf8(c.Text), value), c.Ok) << c.Text;
        EXPECT_EQ(value, c.Value) << c.Text;
        EXPECT_EQ(ParseColor(QString::fromUtf8(c.Text)), c.Ok ? c.Value : 0xFFFFFFFFu) << c.Text;
    }
}

// Our table must agree with the public SVG/CSS colour keywords that Qt also knows.
TEST(Colors, ColorNamesMatchTheCommonNamedColourList) {
    int checked = 0;
    for (const QString& name : QColor::colorNames()) {
        if (name == QLatin1String("transparent")) continue;
        const QColor q = QColor::fromString(name);
        ASSERT_TRUE(q.isValid()) << name.toStdString();
        TAlphaColor value = 0;
        ASSERT_TRUE(TryParseColor(name, value)) << name.toStdString();
        EXPECT_EQ(value, 0xFF000000u | (q.rgb() & 0xFFFFFF)) << name.toStdString();
        ASSERT_TRUE(TryParseColor(name.toUpper(), value)) << name.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 147);
}

TEST(Colors, ColorNameToAlphaColorWantsThePrefix) {
    TAlphaColor value = 7;
    EXPECT_FALSE(ColorNameToAlphaColor(QStringLiteral("Red"), value));
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(ColorNameToAlphaColor(QStringLiteral("claNavy"), value));
    EXPECT_EQ(value, 0xFF000080u);
}

TEST(Colors, HexToTAlphaColorReadsAlphaFirst) {
    EXPECT_EQ(HexToTAlphaColor(QStringLiteral("80FF8000")), 0x80FF8000u);
    EXPECT_EQ(HexToTAlphaColor(QStringLiteral("#80FF8000")), 0x80FF8000u);
    // The same text TryParseColor reads with the alpha last.
    EXPECT_EQ(HexToTAlphaColor(QStringLiteral("#FF800080")), 0xFF800080u);
    TAlphaColor parsed = 0;
    ASSERT_TRUE(TryParseColor(QStringLiteral("#FF800080"), parsed));
    EXPECT_EQ(parsed, 0x80FF8000u);

    EXPECT_EQ(HexToTAlphaColor(QStringLiteral("ff8000")), 0xFFFF8000u);
    EXPECT_EQ(HexToTAlphaColor(QStringLiteral("#ff#80#00")), 0xFFFF8000u); // every "#" goes
}

TEST(Colors, HexToTAlphaColorRejectsBadText) {
    for (const char* text : {"12345", "", "#", "1234567", "#123456789"}) {
        try {
            HexToTAlphaColor(QString::fromLatin1(text));
            ADD_FAILURE() << "no exception for " << text;
        } catch (const EConvertError&) {
            ADD_FAILURE() << "wrong exception for " << text;
        } catch (const Exception& e) {
            EXPECT_EQ(
                e.Message(),
                QString::fromUtf8("Formato de color inv\xC3\xA1lido. Use #RRGGBB o #AARRGGBB"));
        }
    }
    // A length that fits but digits that do not: the integer conversion's error.
    EXPECT_THROW(HexToTAlphaColor(QStringLiteral("GG0000")), EConvertError);
    EXPECT_THROW(HexToTAlphaColor(QStringLiteral("#FFGG0000")), EConvertError);
}

TEST(Colors, AlphaColorToHexIsTheLongForm) {
    EXPECT_EQ(AlphaColorToHex(0x80FF8000), QStringLiteral("#FF800080"));
    EXPECT_EQ(AlphaColorToHex(0), QStringLiteral("#00000000"));
    EXPECT_EQ(AlphaColorToHex(0xFFABCDEF), QStringLiteral("#ABCDEFFF"));
    for (TAlphaColor c : {0x00000000u, 0x80FF8000u, 0xFFFFFFFFu, 0x01020304u}) {
        EXPECT_EQ(ParseColor(AlphaColorToHex(c)), c);
        // Not a round trip: HexToTAlphaColor reads the alpha pair at the front.
        if (c == 0x01020304u) {
            EXPECT_EQ(HexToTAlphaColor(AlphaColorToHex(c)), 0x02030401u);
        }
    }
}

TEST(Colors, PlatformColours) {
    EXPECT_EQ(AlphaColor(0x12, 0x34, 0x56, 0x78), 0x78123456u);
    EXPECT_EQ(ColorToAlphaColor(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(ColorToAlphaColor(0x00563412), 0xFF123456u);
    // The top byte is ignored: system colour 13 is not resolved.
    EXPECT_EQ(ColorToAlphaColor(static_cast<TColor>(0xFF00000Du)), 0xFF0D0000u);
    EXPECT_EQ(AlphaColorToColor(0x80FF0000), 0x000000FF);
    EXPECT_EQ(AlphaColorToColor(0xFF123456), 0x00563412);
    for (TColor c : {0x00000000, 0x00FFFFFF, 0x00102030})
        EXPECT_EQ(AlphaColorToColor(ColorToAlphaColor(c)), c);
}

TEST(Colors, ColorToTAlphaColorResolvesSystemColours) {
    const auto sys = [](uint32_t n) { return static_cast<TColor>(0xFF000000u + n); };
    EXPECT_EQ(ColorToTAlphaColor(sys(13), 128), 0x80FF0000u);
    EXPECT_EQ(ColorToTAlphaColor(sys(25), 128), 0x80000000u);
    EXPECT_EQ(ColorToTAlphaColor(sys(0), 255), 0xFFD3D3D3u);
    EXPECT_EQ(ColorToTAlphaColor(sys(12), 0), 0x00C0C0C0u);
    EXPECT_EQ(ColorToTAlphaColor(sys(20), 1), 0x01FFFFFFu);
    EXPECT_EQ(ColorToTAlphaColor(sys(21), 255), 0xFF000000u);
    EXPECT_EQ(ColorToTAlphaColor(static_cast<TColor>(0x80000005u), 255), 0xFF000000u);
    // Non-negative colours keep their low 24 bits as they stand.
    EXPECT_EQ(ColorToTAlphaColor(0x00123456, 0x40), 0x40123456u);
}

TEST(Colors, JsonForms) {
    TJson rgba = TJson::object();
    ColorRGBA(rgba, 0x80FF8001);
    EXPECT_EQ(JsonToUtf8(rgba), QByteArray(R"({"R":255,"G":128,"B":1,"A":128})"));
    EXPECT_EQ(ParseJsColor(rgba), 0x80FF8001u);
    EXPECT_EQ(ParseJsonColor(rgba), 0x80FF8001u);

    TJson hex = TJson::object();
    ColorHex(hex, 0x80FF8001);
    EXPECT_EQ(JsonToUtf8(hex), QByteArray(R"({"Color":"#FF800180"})"));
    EXPECT_EQ(ParseJsonColor(hex), 0x80FF8001u);

    // ColorRGBA keeps the other members of the object.
    TJson mixed = ParseJson(QByteArray(R"({"Name":"x","A":3})"));
    ColorRGBA(mixed, 0xFF010203);
    EXPECT_EQ(JsonToUtf8(mixed), QByteArray(R"({"Name":"x","A":255,"R":1,"G":2,"B":3})"));
}

TEST(Colors, ParseJsColorDefaults) {
    const struct {
        const char* Json;
        TAlphaColor Js;
        TAlphaColor Json_;
    } cases[] = {
        {R"({"R":255,"G":0,"B":0})", 0xFFFF0000, 0xFFFF0000},
        {R"({"R":256,"G":0,"B":0,"A":0})", 0x00000000, 0x00000000},
        {R"({"R":1,"G":2})", 0xFF010200, 0xFFFFFFFF},
        {R"({})", 0xFF000000, 0xFFFFFFFF},
        {R"({"R":-1,"G":2,"B":3,"A":null})", 0xFFFF0203, 0xFFFF0203},
        {R"({"Color":"#00FF00"})", 0xFF000000, 0xFF00FF00},
        {R"({"Color":"nonsense","R":1,"G":2,"B":3})", 0xFF010203, 0xFFFFFFFF},
        {R"({"Color":12,"R":1,"G":2,"B":3})", 0xFF010203, 0xFFFFFFFF},
        {R"({"Color":" teal "})", 0xFF000000, 0xFF008080},
    };
    for (const auto& c : cases) {
        const TJson object = ParseJson(QByteArray(c.Json));
        EXPECT_EQ(ParseJsColor(object), c.Js) << c.Json;
        EXPECT_EQ(ParseJsonColor(object), c.Json_) << c.Json;
    }
    EXPECT_EQ(ParseJsonColor(TJson()), 0xFFFFFFFFu);
    EXPECT_THROW(ParseJsColor(ParseJson(QByteArray(R"({"R":"red"})"))), EReadError);
}

} // namespace
