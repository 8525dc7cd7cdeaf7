#include "core/foundation/JSONUtils.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kvt;

namespace {

std::vector<std::string> Keys(const TJson& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// ---- Colour objects ---------------------------------------------------------------------------

TEST(RowColors, SetAlphaColorWritesFourMembersInOrder) {
    EXPECT_EQ(JsonToUtf8(TJSONUtils::SetAlphaColor(0x80FF8001)),
              QByteArray(R"({"R":255,"G":128,"B":1,"A":128})"));
    EXPECT_EQ(JsonToUtf8(TJSONUtils::SetAlphaColor(0)), QByteArray(R"({"R":0,"G":0,"B":0,"A":0})"));
}

TEST(RowColors, GetAlphaColorReadsMissingMembersAsZero) {
    const struct {
        const char* Json;
        TAlphaColor Color;
    } cases[] = {
        {R"({"R":255,"G":0,"B":0})", 0x00FF0000},
        {R"({"R":255,"G":0,"B":0,"A":255})", 0xFFFF0000},
        {R"({"R":511,"G":256,"B":-1,"A":384})", 0x80FF00FF},
        {R"({})", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TJSONUtils::GetAlphaColor(ParseJson(QByteArray(c.Json))), c.Color) << c.Json;
    for (TAlphaColor c : {0u, 0x80FF8001u, 0xFFFFFFFFu})
        EXPECT_EQ(TJSONUtils::GetAlphaColor(TJSONUtils::SetAlphaColor(c)), c);
}

TEST(RowColors, PlatformColourObjects) {
    EXPECT_EQ(JsonToUtf8(TJSONUtils::SetColor(0x000000FF)),
              QByteArray(R"({"R":255,"G":0,"B":0,"A":255})"));
    EXPECT_EQ(TJSONUtils::GetColor(ParseJson(QByteArray(R"({"R":1,"G":2,"B":3,"A":4})"))),
              0x00030201);
}

// ---- Lookups ----------------------------------------------------------------------------------

TEST(RowLookups, FirstMatchOfKindAndType) {
    TJson rows = TJson::array();
    EXPECT_TRUE(TJSONUtils::NotPropExists(rows, 1, 8));
    EXPECT_EQ(TJSONUtils::PosProp(rows, 1, 8), -1);

    rows =
        ParseJson(QByteArray(R"([{"Kind":2,"Type":8},{"Kind":1,"Type":9},{"Kind":1,"Type":8,"N":1},
                                    {"Kind":1,"Type":8,"N":2}])"));
    EXPECT_EQ(TJSONUtils::PosProp(rows, 1, 8), 2);
    EXPECT_EQ(TJSONUtils::PosProp(rows, 2, 8), 0);
    EXPECT_EQ(TJSONUtils::PosProp(rows, 2, 9), -1);
    EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 1, 9));
    EXPECT_TRUE(TJSONUtils::NotPropExists(rows, 1, 0));
    EXPECT_EQ(TJSONUtils::PosProp(TJson(), 1, 8), -1);
}

// ---- Number settings of length cells ---------------------------------------------------------

struct FloatCase {
    TKVTUnits Unit;
    int64_t Scale;
    int64_t Min;
    int64_t Max;
    const char* F;
    double M;
    double X;
    double I;
};

TEST(InspectorFloat, StepsPerUnitAndScale) {
    const FloatCase cases[] = {
        {unMM, 1, 0, 15000, "0.00 mm", 0, 15, 0.1},
        {unMM, 1000, -2500, 100000, "0.00 mm", -2.5, 100, 0.1},
        {unINCH, 1, 0, 254000, "0.00 inch", 0, 10, 0.05},
        {unINCH, 5000, 0, 254000, "0.00 inch", 0, 10, 0.05},
        {unCM, 100, 0, 1000000, "0.00 cm", 0, 100, 0.1},
        {unDM, 9, 0, 100000, "0.00 dm", 0, 1, 0.1},
        {unDM, 10, 0, 100000, "0.00 dm", 0, 1, 0.2},
        {unDM, 19, 0, 100000, "0.00 dm", 0, 1, 0.2},
        {unDM, 20, 0, 100000, "0.00 dm", 0, 1, 0.5},
        {unDM, 49, 0, 100000, "0.00 dm", 0, 1, 0.5},
        {unDM, 50, 0, 100000, "0.00 dm", 0, 1, 1.0},
        {unM, 49, 0, 5000000, "0.00 m", 0, 5, 0.1},
        {unM, 50, 0, 5000000, "0.00 m", 0, 5, 0.2},
        {unM, 99, 0, 5000000, "0.00 m", 0, 5, 0.2},
        {unM, 100, 0, 5000000, "0.00 m", 0, 5, 0.5},
        {unM, 499, 0, 5000000, "0.00 m", 0, 5, 0.5},
        {unM, 500, 0, 5000000, "0.00 m", 0, 5, 1.0},
        {unFt, 100, 0, 3048000, "0.00 ft", 0, 10, 0.5},
        {unYd, 500, 0, 914400, "0.00 yd", 0, 1, 1.0},
        // A scale of 0 or less compares as the smallest.
        {unM, 0, 0, 5000000, "0.00 m", 0, 5, 0.1},
        {unDM, -100, 0, 100000, "0.00 dm", 0, 1, 0.1},
    };
    for (const FloatCase& c : cases) {
        TJson row = TJson::object();
        InspectorFloat(row, 2, c.Unit, c.Min, c.Max, c.Scale);
        const std::string at = std::string(c.F) + " scale " + std::to_string(c.Scale);
        EXPECT_EQ(Keys(row), (std::vector<std::string>{"F2", "FE2", "M2", "X2", "I2"})) << at;
        EXPECT_EQ(row["F2"], c.F) << at;
        EXPECT_EQ(row["FE2"], "0.00") << at;
        EXPECT_EQ(row["M2"].get<double>(), c.M) << at;
        EXPECT_EQ(row["X2"].get<double>(), c.X) << at;
        EXPECT_EQ(row["I2"].get<double>(), c.I) << at;
    }
}

TEST(InspectorFloat, LimitsAreSingles) {
    TJson row = TJson::object();
    InspectorFloat(row, 1, unINCH, 0, 1000, 1); // 1000 / 25400 inch
    EXPECT_EQ(row["X1"].get<float>(), static_cast<float>(1000.0 / 25400.0));
}

TEST(InspectorFloat, UnitOutsideTheEnumerationWritesOnlyThePatterns) {
    TJson row = ParseJson(QByteArray(R"({"F3":"x","M3":7})"));
    InspectorFloat(row, 3, static_cast<TKVTUnits>(9), 0, 1000, 1);
    EXPECT_EQ(JsonToUtf8(row), QByteArray(R"({"F3":"0.00 mm","M3":7,"FE3":"0.00"})"));
}

// ---- Resolution -------------------------------------------------------------------------------

class DpiTest : public ::testing::Test {
protected:
    void TearDown() override { TJSONUtils::DPI = 0; }
};

TEST_F(DpiTest, StartsAtZeroSoScaledQuantitiesAreZero) {
    EXPECT_EQ(TJSONUtils::DPI, 0);
    TJson rows = TJson::array();
    TJSONUtils::AddPropPoint(rows, 1, 2, 1, 2, 1, 0, 0, 1000, 1000, "X", "Y", iyPoint, unMM, false);
    TJSONUtils::AddPropMemo(rows, "Memo", "text", 1);
    const TJson& point = rows[0];
    for (const char* key : {"H", "TV1", "TV2", "W1", "H1", "L2", "W2", "H2"})
        EXPECT_EQ(point[key], 0) << key;
    EXPECT_EQ(point["L1"], 2); // plain, not scaled
    EXPECT_EQ(rows[1]["T1"], -1);
    EXPECT_EQ(rows[1]["H"], 0);
}

TEST_F(DpiTest, ScalesPixelQuantitiesButNotMarkers) {
    TJSONUtils::DPI = 144;
    TJson rows = TJson::array();
    TJSONUtils::AddPropCenter(rows, 1, 2, 1000, 1000, 1, 2, 1, unMM);
    TJSONUtils::AddPropFont(rows, "Arial", 3, 0, 0, false, false, false, 1, 2, 0, 3, 4, 5, 6);
    TJSONUtils::AddPropAlignHV(rows, haLeft, vaTop, 1);
    EXPECT_EQ(rows[0]["TV1"], 18);
    EXPECT_EQ(rows[0]["L1"], 2);
    EXPECT_EQ(rows[2]["H"], 105);
    EXPECT_EQ(rows[2]["T2"], 54);
    EXPECT_EQ(rows[3]["T1"], -1);
    EXPECT_EQ(rows[3]["TV1"], 0);

    // An odd resolution rounds each quantity on its own, half to even.
    TJSONUtils::DPI = 120;
    rows = TJson::array();
    TJSONUtils::AddPropMemo(rows, "Memo", "text", 1);
    EXPECT_EQ(rows[0]["H"], 32);  // 26 * 1.25 = 32.5
    EXPECT_EQ(rows[0]["TV1"], 5); // 4 * 1.25
}

// ---- Column layout ----------------------------------------------------------------------------

TEST(ColumnLayout, Captions) {
    const struct {
        TKVTInsCol Col;
        int X, W;
    } cases[] = {
        {ic11, 1, 22}, {ic12, 1, 10}, {ic22, 12, 10}, {ic13, 1, 6},   {ic23, 9, 6}, {ic33, 17, 6},
        {ic14, 1, 4},  {ic24, 6, 4},  {ic34, 12, 4},  {ic44, 18, 4},  {ic15, 1, 3}, {ic25, 6, 3},
        {ic35, 11, 3}, {ic45, 16, 3}, {ic55, 21, 3},  {ic223, 9, 12},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(XPosTitle(c.Col, 10), c.X * 10.0f) << int(c.Col);
        EXPECT_FLOAT_EQ(WidthTitle(c.Col, 10), c.W * 10.0f) << int(c.Col);
    }
    EXPECT_FLOAT_EQ(XPosTitle(ic22, 7.5), 90.0f);
    EXPECT_EQ(XPosTitle(static_cast<TKVTInsCol>(16), 10), 0.0f);
}

TEST(ColumnLayout, Editors) {
    const struct {
        TKVTInsCol Col;
        TKVTInsProp Prop;
        int X, W;
    } cases[] = {
        {ic11, ipFloat, 1, 22}, {ic11, ipColor, 1, 22},
        {ic12, ipFloat, 2, 8},  {ic12, ipInt, 3, 6},
        {ic12, ipColor, 4, 4},  {ic12, ipAlpha, 4, 6},
        {ic12, ipBool, 5, 2},   {ic12, ipText, 1, 10},
        {ic12, ipList, 1, 10},  {ic12, ipAlignHorzVert, 1, 10},
        {ic12, ipRank, 1, 10},  {ic22, ipFloat, 14, 8},
        {ic22, ipInt, 15, 6},   {ic22, ipColor, 16, 4},
        {ic22, ipAlpha, 16, 6}, {ic22, ipBool, 17, 2},
        {ic22, ipMemo, 13, 10}, {ic13, ipColor, 2, 4},
        {ic13, ipBool, 3, 2},   {ic13, ipList, 1, 7},
        {ic13, ipFloat, 1, 6},  {ic13, ipAlpha, 1, 6},
        {ic23, ipColor, 10, 4}, {ic23, ipBool, 11, 2},
        {ic23, ipList, 9, 7},   {ic23, ipText, 9, 6},
        {ic33, ipColor, 18, 4}, {ic33, ipBool, 19, 2},
        {ic33, ipList, 17, 7},  {ic33, ipInt, 17, 6},
        {ic14, ipColor, 3, 3},  {ic24, ipColor, 9, 3},
        {ic34, ipText, 15, 3},  {ic44, ipBool, 21, 3},
        {ic15, ipColor, 1, 3},  {ic25, ipColor, 6, 3},
        {ic35, ipColor, 11, 3}, {ic45, ipColor, 16, 3},
        {ic55, ipColor, 21, 3}, {ic223, ipText, 9, 12},
        {ic223, ipBool, 9, 12},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(XPosCtrl(c.Col, c.Prop, 10), c.X * 10.0f)
            << int(c.Col) << "/" << int(c.Prop);
        EXPECT_FLOAT_EQ(WidthCtrl(c.Col, c.Prop, 10), c.W * 10.0f)
            << int(c.Col) << "/" << int(c.Prop);
    }
}

TEST(ColumnLayout, HeightCtrl) {
    EXPECT_EQ(HeightCtrl(ipBool, 144), 27.0f);
    EXPECT_EQ(HeightCtrl(ipColor, 144), 27.0f);
    EXPECT_EQ(HeightCtrl(ipText, 96), 20.0f);
    EXPECT_EQ(HeightCtrl(ipColor, 96), 18.0f);
    EXPECT_EQ(HeightCtrl(ipList, 144), 30.0f);
    EXPECT_EQ(HeightCtrl(ipFloat, 120), 25.0f);
    EXPECT_EQ(HeightCtrl(ipBool, 0), 0.0f);
}

struct ReachCase {
    int X; // pixels from the content edge, with u = 10 pixels
    TKVTInsCol Col;
    TKVTInsProp Prop;
    bool ClickOnly;
    bool Sel;
    bool Expected;
};

TEST(ColumnLayout, CheckXPos) {
    const ReachCase cases[] = {
        // Closed intervals of the three-column lists, open ones of text.
        {10, ic13, ipList, false, false, true},
        {70, ic13, ipList, false, false, true},
        {9, ic13, ipList, false, false, false},
        {71, ic13, ipList, false, false, false},
        {10, ic13, ipText, false, false, false},
        {70, ic13, ipText, false, false, false},
        {11, ic13, ipText, false, false, true},
        {90, ic23, ipList, false, false, true},
        {150, ic23, ipList, false, false, true},
        {230, ic33, ipList, false, false, true},
        {231, ic33, ipList, false, false, false},
        // Starred entries do not react to a single click.
        {40, ic13, ipList, true, false, false},
        {50, ic12, ipText, true, false, false},
        {50, ic12, ipFloat, false, false, true},
        {50, ic12, ipFloat, true, false, false},
        {100, ic12, ipFloat, false, false, false},
        {20, ic12, ipFloat, false, false, false},
        {21, ic12, ipFloat, false, false, true},
        {150, ic11, ipFloat, false, false, false},
        {150, ic11, ipInt, false, false, false},
        {150, ic223, ipFloat, false, false, false},
        // Colour and check boxes react to a click too.
        {50, ic12, ipColor, true, false, true},
        {40, ic12, ipColor, true, false, false},
        {170, ic22, ipColor, true, false, true},
        {60, ic12, ipBool, true, false, true},
        {50, ic12, ipBool, true, false, false},
        {120, ic23, ipBool, true, false, true},
        {200, ic33, ipBool, true, false, true},
        {150, ic223, ipBool, false, false, true},
        {230, ic223, ipColor, false, false, false},
        // Image button: wider when map images are selected.
        {195, ic11, ipImage, false, false, false},
        {195, ic11, ipImage, false, true, true},
        {210, ic11, ipImage, true, false, true},
        {50, ic12, ipImage, false, false, false},
        {0, ic22, ipImage, true, false, true},
        {100, ic223, ipImage, true, false, false},
        {100, ic223, ipImage, false, false, true},
        // Alpha in the full-width and two-thirds columns.
        {50, ic11, ipAlpha, true, false, true},
        {50, ic223, ipAlpha, true, false, true},
        {90, ic223, ipAlpha, false, false, false},
        {30, ic12, ipAlpha, true, false, false},
        // Dialog buttons.
        {210, ic11, ipMemo, true, false, true},
        {200, ic11, ipTable, false, false, false},
        {220, ic22, ipPolyText, true, false, true},
        {230, ic22, ipPolyText, false, false, false},
        // Alignment buttons.
        {229, ic11, ipAlignHorz, true, false, true},
        {230, ic11, ipAlignHorz, true, false, false},
        {110, ic12, ipAlignHorz, false, false, false},
        {111, ic22, ipAlignHorz, false, false, true},
        {110, ic22, ipAlignHorz, false, false, false},
        {0, ic13, ipAlignHorz, false, false, true},
        {0, ic11, ipAlignHorzVert, true, false, true},
        {110, ic12, ipAlignHorzVert, false, false, false},
        {105, ic12, ipAlignHorzVert, false, false, true},
        {-50, ic22, ipRank, true, true, true},
        // Four columns never react; five react on their closed range, the last half-open.
        {100, ic24, ipColor, false, false, false},
        {100, ic14, ipRank, false, false, false},
        {10, ic15, ipColor, true, false, true},
        {40, ic15, ipText, true, false, true},
        {41, ic15, ipText, true, false, false},
        {60, ic25, ipColor, false, false, true},
        {140, ic35, ipColor, false, false, true},
        {190, ic45, ipColor, false, false, true},
        {210, ic55, ipColor, false, false, true},
        {239, ic55, ipColor, false, false, true},
        {240, ic55, ipColor, false, false, false},
        // Outside the enumerations.
        {100, static_cast<TKVTInsCol>(20), ipText, false, false, false},
        {100, ic12, static_cast<TKVTInsProp>(20), false, false, false},
    };
    for (const ReachCase& c : cases)
        EXPECT_EQ(CheckXPos(c.X, c.Col, c.Prop, c.ClickOnly, 10.0, c.Sel), c.Expected)
            << "x " << c.X << " col " << int(c.Col) << " prop " << int(c.Prop) << " click "
            << c.ClickOnly << " sel " << c.Sel;
}

} // namespace
