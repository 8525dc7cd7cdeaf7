#include "core/rtl/Json.h"

#include "core/rtl/Exception.h"
#include "core/rtl/NumberText.h"
#include "core/tests/rtl/QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kvt {
namespace {

TEST(Json, KeyOrderSurvivesARoundTrip) {
    const QByteArray text = R"({"Zeta":1,"Alpha":{"b":2,"a":[3,{"y":1,"x":2}]},"Mid":"m"})";
    const TJson doc = ParseJson(text);
    EXPECT_EQ(JsonToUtf8(doc), text);

    TJson built;
    built["Name"] = JsonFromQString(QStringLiteral("Layer"));
    built["Color"] = TJson::object();
    built["Color"]["R"] = 255;
    built["Color"]["A"] = 0;
    built["Fill"] = true;
    EXPECT_EQ(JsonToUtf8(built), R"({"Name":"Layer","Color":{"R":255,"A":0},"Fill":true})");
    EXPECT_EQ(JsonToUtf8(ParseJson(JsonToString(built, 2))), JsonToUtf8(built));
}

TEST(Json, ValuesAreClassifiedAsTheRecordsNeedThem) {
    const struct {
        const char* text;
        TJsonKind kind;
    } cases[] = {
        {"1", jkInt32},
        {"-2147483648", jkInt32},
        {"2147483648", jkInt64},
        {"3000000000", jkInt64},
        {"-3000000000", jkInt64},
        {"9223372036854775807", jkInt64},
        {"18446744073709551615", jkUInt64},
        {"1.5", jkFloat},
        {"1.0", jkFloat},
        {"1e3", jkFloat},
        {"true", jkBool},
        {"\"x\"", jkString},
        {"null", jkNull},
        {"[]", jkArray},
        {"{}", jkObject},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonKind(ParseJson(QByteArray(c.text))), c.kind) << c.text;
}

TEST(Json, MissingKeysReadAsDefaultsAndAreNotCreated) {
    const TJson doc = ParseJson(QByteArray(R"({"n":null})"));
    EXPECT_EQ(JsonInt32(doc, "W"), 0);
    EXPECT_EQ(JsonInt64(doc, "W"), 0);
    EXPECT_EQ(JsonDouble(doc, "W"), 0.0);
    EXPECT_FALSE(JsonBool(doc, "W"));
    EXPECT_EQ(JsonString(doc, "W"), QString());
    EXPECT_EQ(JsonInt32(doc, "n", 7), 7);
    EXPECT_EQ(JsonString(doc, "n", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(JsonObject(doc, "W"), nullptr);
    EXPECT_EQ(JsonArray(doc, "n"), nullptr);
    EXPECT_EQ(JsonToUtf8(doc), QByteArray(R"({"n":null})"));
    // Asking a non-object for a key is no error either.
    EXPECT_EQ(JsonInt32(TJson::array(), "W", 3), 3);
}

TEST(Json, TypedGettersConvertWhatFitsAndRefuseTheRest) {
    const TJson doc = ParseJson(QByteArray(R"({
        "i": 42, "neg": -5, "big": 3000000000, "huge": 18446744073709551615,
        "f": 2.75, "nf": -2.75, "b": true, "s": "12", "sf": " 1.5 ", "word": "abc",
        "bt": "True", "arr": [1], "obj": {"k": 1}, "text": "Grüße"})"));
    EXPECT_EQ(JsonInt32(doc, "i"), 42);
    EXPECT_EQ(JsonInt32(doc, "neg"), -5);
    EXPECT_EQ(JsonInt64(doc, "big"), 3000000000);
    EXPECT_EQ(JsonUInt64(doc, "huge"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(JsonInt32(doc, "f"), 2); // fractions truncate
    EXPECT_EQ(JsonInt32(doc, "nf"), -2);
    EXPECT_EQ(JsonInt32(doc, "b"), 1);
    EXPECT_EQ(JsonInt32(doc, "s"), 12);
    EXPECT_EQ(JsonDouble(doc, "sf"), 1.5);
    EXPECT_EQ(JsonDouble(doc, "i"), 42.0);
    EXPECT_EQ(JsonSingle(doc, "f"), 2.75f);
    EXPECT_TRUE(JsonBool(doc, "b"));
    EXPECT_TRUE(JsonBool(doc, "i"));
    EXPECT_TRUE(JsonBool(doc, "bt"));
    EXPECT_EQ(JsonString(doc, "text"), QStringLiteral("Grüße"));
    EXPECT_EQ(JsonString(doc, "i"), QStringLiteral("42"));
    EXPECT_EQ(JsonString(doc, "f"), QStringLiteral("2.75"));
    EXPECT_EQ(JsonString(doc, "b"), QStringLiteral("true"));
    ASSERT_NE(JsonObject(doc, "obj"), nullptr);
    EXPECT_EQ(JsonInt32(*JsonObject(doc, "obj"), "k"), 1);
    ASSERT_NE(JsonArray(doc, "arr"), nullptr);
    EXPECT_EQ(JsonArray(doc, "arr")->size(), 1u);

    const struct {
        const char* name;
        std::function<void()> read;
    } refused[] = {
        {"Int32 overflow", [&] { JsonInt32(doc, "big"); }},
        {"UInt64 into Int64", [&] { JsonInt64(doc, "huge"); }},
        {"negative into UInt64", [&] { JsonUInt64(doc, "neg"); }},
        {"word as Int32", [&] { JsonInt32(doc, "word"); }},
        {"two signs as Int32", [] { JsonToInt32(TJson("+-5")); }},
        {"two signs as Double", [] { JsonToDouble(TJson("+-1.5")); }},
        {"word as Double", [&] { JsonDouble(doc, "word"); }},
        {"word as Boolean", [&] { JsonBool(doc, "word"); }},
        {"array as Int32", [&] { JsonInt32(doc, "arr"); }},
        {"object as string", [&] { JsonString(doc, "obj"); }},
        {"array as object", [&] { JsonObject(doc, "arr"); }},
        {"object as array", [&] { JsonArray(doc, "obj"); }},
    };
    for (const auto& c : refused)
        EXPECT_THROW(c.read(), EReadError) << c.name;

    try {
        JsonInt32(doc, "big");
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"big\""))) << e.what();
    }
}

TEST(Json, FloatRangeEdgesNeverWrap) {
    const struct {
        double value;
        bool fitsInt32;
    } cases[] = {{2147483647.9, true},
                 {2147483648.0, false},
                 {-2147483648.9, true},
                 {-2147483649.0, false},
                 {1e300, false}};
    for (const auto& c : cases) {
        const TJson v(c.value);
        if (c.fitsInt32)
            EXPECT_NO_THROW(JsonToInt32(v)) << c.value;
        else
            EXPECT_THROW(JsonToInt32(v), EReadError) << c.value;
    }
    EXPECT_THROW(JsonToSingle(TJson(1e300)), EReadError);
    EXPECT_THROW(JsonToInt64(TJson(9.3e18)), EReadError);
}

TEST(Json, NumbersWriteShortestWithAPoint) {
    QLocale::setDefault(QLocale(QLocale::German)); // must not matter
    TJson doc;
    doc["a"] = 0.1;
    doc["b"] = JsonFromSingle(0.1f);
    doc["c"] = JsonFromSingle(1.0f / 3.0f);
    doc["d"] = 1234.5;
    doc["e"] = 3000000000LL;
    EXPECT_EQ(JsonToUtf8(doc), R"({"a":0.1,"b":0.1,"c":0.33333334,"d":1234.5,"e":3000000000})");
    EXPECT_EQ(JsonSingle(ParseJson(JsonToUtf8(doc)), "c"), 1.0f / 3.0f);
    QLocale::setDefault(QLocale::c());
}

TEST(Json, ShortestTextReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {3, "3"},
                 {1.5, "1.5"},
                 {-0.25, "-0.25"},
                 {0.0001, "0.0001"},
                 {1e-7, "1e-07"},
                 {1e20, "1e+20"},
                 {123456789012.5, "123456789012.5"},
                 {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShortestText(c.value), c.text) << c.value;
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(16777216.0f), "16777216");
}

TEST(Json, ParseErrorsAreReadErrors) {
    const char* bad[] = {"", "{", R"({"a":})", "[1,2", "\xff", R"({"a":"\ud800"})", "1 2"};
    for (const char* text : bad)
        EXPECT_THROW(ParseJson(QByteArray(text)), EReadError) << text;
    EXPECT_EQ(JsonInt32(ParseJson(QByteArray("\xEF\xBB\xBF{\"a\":1}")), "a"), 1);

    // Nesting deeper than any record needs is refused before a tree that deep exists: copying,
    // printing or reading it would exhaust the stack.
    const auto nested = [](int depth, const char* open, const char* close) {
        return QByteArray(R"({"a":)") + QByteArray(open).repeated(depth) + "1" +
               QByteArray(close).repeated(depth) + "}";
    };
    EXPECT_NO_THROW(JsonToUtf8(ParseJson(nested(1023, "[", "]"))));
    EXPECT_NO_THROW(ParseJson(nested(1023, R"({"k":)", "}")));
    EXPECT_THROW(ParseJson(nested(1024, "[", "]")), EReadError);
    EXPECT_THROW(ParseJson(nested(1000000, "[", "]")), EReadError);
    EXPECT_THROW(ParseJson(nested(1000000, R"({"k":)", "}")), EReadError);
    // Brackets inside strings are text.
    const QByteArray inString = R"({"a":")" + QByteArray(5000, '[') + R"(\"[{"})";
    EXPECT_EQ(JsonString(ParseJson(inString), "a"), QString(5000, u'[') + QStringLiteral("\"[{"));
}

} // namespace
} // namespace kvt

namespace kvt {
namespace {

TEST(JsonText, NumbersAreWrittenAsTheRecordsWriteThem) {
    TJson row = TJson::object();
    row["M1"] = 0.0;
    row["X1"] = 15.0;
    row["I1"] = JsonFromSingle(0.1f);
    row["Big"] = 1e20;
    row["Neg"] = -0.0;
    row["Int"] = 3000000000LL;
    row["Bad"] = std::nan("");
    EXPECT_EQ(JsonToUtf8(row),
              QByteArray(R"({"M1":0,"X1":15,"I1":0.1,"Big":1e+20,"Neg":0,"Int":3000000000,"Bad":null})"));
}

TEST(JsonText, IndentedLayoutKeepsKeyOrderAndEscapes) {
    TJson doc = TJson::object();
    doc["b"] = TJson::array({1, 2.5});
    doc["a"] = "q\"\n";
    doc["e"] = TJson::object();
    EXPECT_EQ(JsonToUtf8(doc, 2),
              QByteArray("{\n  \"b\": [\n    1,\n    2.5\n  ],\n  \"a\": \"q\\\"\\n\",\n  \"e\": {}\n}"));
    EXPECT_EQ(ParseJson(JsonToUtf8(doc, 2)), doc);
}

// Strings and keys are escaped exactly as the library escapes them: every control character,
// quote and backslash, DEL, UTF-8 and invalid UTF-8 (replaced), alone and inside longer text.
TEST(JsonText, StringsAreEscapedAsTheLibraryEscapesThem) {
    std::vector<std::string> texts = {"", "plain", "q\"uote", "back\\slash", "tab\tnew\nline",
                                      std::string("nul\0in", 6), "\x7f del", "caf\xc3\xa9 \"x\"",
                                      "bad \xff\xfe utf-8\n", "\xe2\x82\xac", "end\\"};
    std::string controls;
    for (int c = 0; c < 0x20; ++c)
        controls += static_cast<char>(c);
    texts.push_back(controls);
    texts.push_back("a" + controls + "\"\\z");
    for (const std::string& text : texts) {
        TJson doc = TJson::object();
        doc[text] = text;
        doc["list"] = TJson::array({text, 1});
        const std::string library = doc.dump(-1, ' ', false, TJson::error_handler_t::replace);
        const QByteArray ours = JsonToUtf8(doc);
        EXPECT_EQ(std::string(ours.constData(), static_cast<size_t>(ours.size())), library)
            << "text: " << TJson(text).dump(-1, ' ', true, TJson::error_handler_t::replace);
        // Written piece by piece, after text already there.
        std::string pieces = "[1,";
        AppendJsonString(text, pieces);
        EXPECT_EQ(pieces + "]", TJson::array({1, text}).dump(-1, ' ', false,
                                                             TJson::error_handler_t::replace))
            << "text: " << TJson(text).dump(-1, ' ', true, TJson::error_handler_t::replace);
    }
}

} // namespace
} // namespace kvt
