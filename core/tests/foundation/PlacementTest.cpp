// Placement of texts and codes: one table per routine, run through every number form the
// routine has. Outputs a case does not set are pre-set to a sentinel, which must survive.
#include "core/foundation/Placement.h"

#include <gtest/gtest.h>
#include <numbers>

namespace kvt {
namespace {

constexpr int64_t kS = 777777; // sentinel for outputs that must stay the caller's
constexpr float kSf = 777777.0f;
constexpr float kMinusHalfPi = static_cast<float>(-std::numbers::pi / 2);

// ---------------------------------------------------------------------------------------------
// Rectangles.

struct RectCase {
    double left, top, right, bottom; // on entry: anchor and extent
    TKVTHorzAlign h;
    TKVTVertAlign v;
    TKVTAngle a;
    double fLeft, fTop, fWidth, fHeight; // Single form
    int64_t iLeft, iTop;                 // integer form where the half differs; else as Single
    bool intDiffers = false;
};

const RectCase kRectCases[] = {
    {1000, 2000, 1060, 2020, haCenter, vaCenter, ag0, 970, 1990, 60, 20, 0, 0},
    {1000, 2000, 1060, 2020, haLeft, vaTop, ag90, 1000, 1940, 20, 60, 0, 0},
    {1000, 2000, 1060, 2020, haRight, vaBottom, ag180, 1000, 2000, 60, 20, 0, 0},
    {1000, 2000, 1060, 2020, haJustify, vaBottom, ag0, 1000, 1980, 60, 20, 0, 0},
    {1000, 2000, 1060, 2020, haJustify, vaTop, ag90, 1000, 2000, 60, 20, 0, 0},
    {1000, 2000, 1060, 2020, haJustify, vaBottom, ag270, 1000, 2000, 60, 20, 0, 0},
    {1000, 2000, 1060, 2020, haRight, vaCenter, ag270, 990, 1940, 20, 60, 0, 0},
    {1000, 2000, 1060, 2020, haLeft, vaBottom, ag180, 940, 2000, 60, 20, 0, 0},
    {1000, 2000, 1060, 2020, haCenter, vaTop, ag180, 970, 1980, 60, 20, 0, 0},
    // W = 61: the integer forms halve with div.
    {1000, 2000, 1061, 2020, haCenter, vaCenter, ag0, 969.5, 1990, 61, 20, 970, 1990, true},
    {1000, 2000, 1061, 2020, haCenter, vaTop, ag90, 1000, 1969.5, 20, 61, 1000, 1970, true},
    {1000, 2000, 1061, 2021, haLeft, vaCenter, ag270, 989.5, 2000, 21, 61, 990, 2000, true},
    // Normalised first.
    {1060, 2020, 1000, 2000, haLeft, vaTop, ag0, 1000, 2000, 60, 20, 0, 0},
    {1060, 2020, 1000, 2000, haJustify, vaTop, ag90, 1000, 2000, 60, 20, 0, 0},
    // An angle outside the enumeration only normalises.
    {1060, 2020, 1000, 2000, haCenter, vaCenter, static_cast<TKVTAngle>(4), 1000, 2000, 60, 20,
     0, 0},
};

TEST(Placement, AdjustRectInEveryForm) {
    for (const RectCase& c : kRectCases) {
        TRectF f{float(c.left), float(c.top), float(c.right), float(c.bottom)};
        AdjustRect(f, c.h, c.v, c.a);
        EXPECT_EQ(f, (TRectF{float(c.fLeft), float(c.fTop), float(c.fLeft + c.fWidth),
                             float(c.fTop + c.fHeight)}))
            << "Single " << int(c.h) << int(c.v) << int(c.a) << " " << f.Left << "," << f.Top;

        TKVTRect r{int64_t(c.left), int64_t(c.top), int64_t(c.right), int64_t(c.bottom)};
        AdjustRect(r, c.h, c.v, c.a);
        const int64_t l = c.intDiffers ? c.iLeft : int64_t(c.fLeft);
        const int64_t t = c.intDiffers ? c.iTop : int64_t(c.fTop);
        EXPECT_EQ(r.Left, l) << "Int64 " << int(c.h) << int(c.v) << int(c.a);
        EXPECT_EQ(r.Top, t) << "Int64 " << int(c.h) << int(c.v) << int(c.a);
        EXPECT_EQ(r.Width(), int64_t(c.fWidth));
        EXPECT_EQ(r.Height(), int64_t(c.fHeight));
    }
}

TEST(Placement, AdjustRectPosOffsets) {
    const struct {
        float padX, padY;
        TKVTHorzAlign h;
        TKVTVertAlign v;
        TKVTAngle a;
        TRectF rect;
        float offX, offY;
    } cases[] = {
        {-3, 5, haLeft, vaTop, ag0, {1000, 2000, 1060, 2020}, 0, 5}, // negative padding is 0
        {4, 2, haCenter, vaBottom, ag90, {980, 1970, 1000, 2030}, -2, 26},
        {3, -1, haRight, vaCenter, ag180, {1000, 1990, 1060, 2010}, 57, 0},
        {2, 3, haLeft, vaTop, ag270, {980, 2000, 1000, 2060}, -3, 2},
        {2, 3, haJustify, vaBottom, ag0, {1000, 2000, 1060, 2020}, 0, 0},
        {2, 3, haJustify, vaBottom, ag90, {1000, 2000, 1060, 2020}, 0, 0},
        {2, 3, haJustify, vaTop, ag180, {1000, 2000, 1060, 2020}, 0, 0},
        {2, 3, haJustify, vaCenter, ag270, {1000, 2000, 1060, 2020}, 0, 0},
        {2, 3, haLeft, vaTop, static_cast<TKVTAngle>(4), {1000, 2000, 1060, 2020}, kSf, kSf},
    };
    for (const auto& c : cases) {
        // Entered upside down: the rectangle is normalised in every case.
        TRectF r{1060, 2020, 1000, 2000};
        float ox = kSf, oy = kSf;
        AdjustRectPos(r, c.padX, c.padY, c.h, c.v, c.a, ox, oy);
        EXPECT_EQ(r, c.rect) << int(c.h) << int(c.v) << int(c.a);
        EXPECT_FLOAT_EQ(ox, c.offX) << int(c.h) << int(c.v) << int(c.a);
        EXPECT_FLOAT_EQ(oy, c.offY) << int(c.h) << int(c.v) << int(c.a);
    }
}

// ---------------------------------------------------------------------------------------------
// Points.

TEST(Placement, AdjustPos) {
    const struct {
        float p, q;
        TKVTHorzAlign h;
        TKVTVertAlign v;
        TKVTAngle a;
        float x, y;
    } cases[] = {
        {3, 5, haLeft, vaTop, ag0, 3, 5},       {3, 5, haCenter, vaCenter, ag0, 0, 0},
        {3, 5, haRight, vaBottom, ag0, -3, -5}, {3, 5, haJustify, vaTop, ag0, 0, 5},
        {3, 5, haJustify, vaTop, ag90, 0, 0},   {3, 5, haJustify, vaBottom, ag270, 0, 0},
        {3, 5, haJustify, vaBottom, ag180, 0, 5}, {3, 5, haLeft, vaBottom, ag90, -5, -3},
        {3, 5, haRight, vaTop, ag270, -5, -3},  {-2, -1, haLeft, vaTop, ag0, -2, -1},
    };
    for (const auto& c : cases) {
        float x = kSf, y = kSf;
        AdjustPos(c.p, c.q, c.h, c.v, c.a, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << int(c.h) << int(c.v) << int(c.a);
        EXPECT_FLOAT_EQ(y, c.y) << int(c.h) << int(c.v) << int(c.a);
    }
}

struct TxtCase {
    double X, Y, padX, padY, W, H;
    TKVTHorzAlign h;
    TKVTVertAlign v;
    TKVTAngle a;
    double fx, fy; // Single form; kSf: untouched
    double ix, iy; // Int32 form
};

const TxtCase kTxtCases[] = {
    {0, 0, 3, 5, 64, 16, haRight, vaBottom, ag270, 21, -67, 21, -67},
    {100, 200, 3, 5, 65, 17, haCenter, vaCenter, ag0, 67.5, 191.5, 68, 192},
    {100, 200, 3, 5, 64, 16, haLeft, vaTop, ag90, 105, 197, 105, 197},
    {100, 200, 3, 5, 64, 16, haRight, vaCenter, ag180, 167, 208, 167, 208},
    {100, 200, 3, 5, 64, 16, haJustify, vaBottom, ag0, kSf, 179, kSf, 179},
    {100, 200, 3, 5, 64, 16, haJustify, vaTop, ag90, kSf, kSf, kSf, kSf},
    {100, 200, 3, 5, 64, 16, haJustify, vaCenter, ag270, kSf, kSf, kSf, kSf},
};

TEST(Placement, DrawTxtPosAndPrintTxtPos) {
    for (const TxtCase& c : kTxtCases) {
        float fx = kSf, fy = kSf;
        DrawTxtPos(fx, fy, c.X, c.Y, c.padX, c.padY, c.W, c.H, c.h, c.v, c.a);
        EXPECT_FLOAT_EQ(fx, c.fx) << "Single " << int(c.h) << int(c.v) << int(c.a);
        EXPECT_FLOAT_EQ(fy, c.fy) << "Single " << int(c.h) << int(c.v) << int(c.a);
        int32_t ix = kS, iy = kS;
        PrintTxtPos(ix, iy, c.X, c.Y, c.padX, c.padY, c.W, c.H, c.h, c.v, c.a);
        EXPECT_EQ(ix, c.ix == kSf ? kS : int32_t(c.ix)) << "Int32 " << int(c.h) << int(c.a);
        EXPECT_EQ(iy, c.iy == kSf ? kS : int32_t(c.iy)) << "Int32 " << int(c.h) << int(c.a);
    }
}

TEST(Placement, DrawPos) {
    const struct {
        TKVTHorzAlign h;
        TKVTVertAlign v;
        TKVTAngle a;
        float x, y;
    } cases[] = {
        {haLeft, vaTop, ag0, 103, 205},       {haCenter, vaCenter, ag0, 83, 195},
        {haRight, vaBottom, ag90, 65, 217},   {haCenter, vaTop, ag180, 117, 195},
        {haLeft, vaCenter, ag270, 115, 203},  {haJustify, vaBottom, ag0, kSf, 185},
        {haJustify, vaCenter, ag90, 85, kSf}, {haJustify, vaBottom, ag180, kSf, 215},
        {haJustify, vaTop, ag270, 95, kSf},
    };
    for (const auto& c : cases) {
        float x = kSf, y = kSf;
        DrawPos(x, y, 100, 200, 3, 5, 40, 20, c.h, c.v, c.a);
        EXPECT_FLOAT_EQ(x, c.x) << int(c.h) << int(c.v) << int(c.a);
        EXPECT_FLOAT_EQ(y, c.y) << int(c.h) << int(c.v) << int(c.a);
    }
}

TEST(Placement, DrawPolyPos) {
    const struct {
        float padX, padY;
        TKVTHorzAlign h;
        TKVTAngle a;
        float x, y;
    } cases[] = {
        {-3, 5, haRight, ag0, 60, 205}, // exactly W subtracted
        {3, -2, haLeft, ag90, 100, 197},
        {3, 5, haCenter, ag180, 120, 195},
        {3, 5, haRight, ag270, 95, 157},
        {3, 5, haJustify, ag0, 100, 200},
    };
    for (const auto& c : cases) {
        float x = 100, y = 200;
        DrawPolyPos(x, y, c.padX, c.padY, 40, c.h, c.a);
        EXPECT_FLOAT_EQ(x, c.x) << int(c.h) << int(c.a);
        EXPECT_FLOAT_EQ(y, c.y) << int(c.h) << int(c.a);
    }
}

// ---------------------------------------------------------------------------------------------
// Text on a line.

struct LinesCase {
    int64_t x1, y1, x2, y2;
    int16_t pos;
    int64_t g1x, g1y, g2x, g2y, tx, ty, bx, by;
    float angle;
};

TEST(Placement, PosBaseLinesText) {
    // fontHeight 1000, textWidth 4000, ascent 800, descent 200.
    const LinesCase cases[] = {
        {0, 0, 10000, 0, 2, 3000, 0, 7000, 0, 3000, 200, 3000, -500, 0},
        {0, 0, 10000, 0, 0, 0, 0, 0, 0, 3000, -200, 3000, -1000, 0},
        {0, 0, 10000, 0, 1, 0, 0, 0, 0, 3000, 800, 3000, 0, 0},
        {0, 0, 10000, 0, 5, 4500, 0, 5500, 0, 5100, 2000, 4500, 2000, kMinusHalfPi},
        {10000, 0, 0, 0, 2, 7000, 0, 3000, 0, 3000, 200, 3000, -500, 0},
        {0, 0, 0, 10000, 0, 0, 0, 0, 0, -200, 7000, -1000, 7000, kMinusHalfPi},
        {0, 0, 0, 10000, 2, 0, 3000, 0, 7000, 200, 7000, -500, 7000, kMinusHalfPi},
        {0, 0, 0, 10000, 4, 0, 4500, 0, 5500, -2000, 5100, -2000, 4500, 0},
        {0, 10000, 0, 0, 3, 0, 7000, 0, 3000, 200, 7000, -500, 7000, kMinusHalfPi},
        // Oblique: the gap along the text, or where the line crosses a level or upright box.
        {0, 0, 10000, 5000, 4, 4000, 2000, 6000, 3000, 3000, 2600, 3000, 2000, 0},
        {0, 0, 10000, 5000, 5, 4500, 2250, 5500, 2750, 5100, 4500, 4500, 4500, kMinusHalfPi},
        {0, 0, 10000, 5000, 0, 3211, 1606, 6789, 3394, 3301, 1427, 3658, 712, 0.4636476f},
        {0, 0, 10000, 5000, 1, 3211, 1606, 6789, 3394, 2853, 2321, 3211, 1606, 0.4636476f},
        {0, 0, 10000, 5000, 2, 3211, 1606, 6789, 3394, 3077, 1874, 3435, 1159, 0.4636476f},
        {10000, 5000, 0, 0, 1, 6789, 3394, 3211, 1606, 2853, 2321, 3211, 1606, 0.4636476f},
        // Positions beyond tpVert set nothing.
        {0, 0, 10000, 5000, 6, kS, kS, kS, kS, kS, kS, kS, kS, kSf},
        {0, 0, 10000, 0, 6, kS, kS, kS, kS, kS, kS, kS, kS, kSf},
    };
    for (const LinesCase& c : cases) {
        int64_t g1x = kS, g1y = kS, g2x = kS, g2y = kS, tx = kS, ty = kS, bx = kS, by = kS;
        float angle = kSf;
        PosBaseLinesText(c.x1, c.y1, c.x2, c.y2, 1000, 4000, 800, 200, c.pos, g1x, g1y, g2x, g2y,
                         tx, ty, bx, by, angle);
        const auto at = testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
                                           << c.y2 << ") pos " << c.pos;
        EXPECT_EQ((std::array{g1x, g1y, g2x, g2y}), (std::array{c.g1x, c.g1y, c.g2x, c.g2y}))
            << at;
        EXPECT_EQ((std::array{tx, ty, bx, by}), (std::array{c.tx, c.ty, c.bx, c.by})) << at;
        EXPECT_FLOAT_EQ(angle, c.angle) << at;
    }
}

TEST(Placement, PosBaseText) {
    const struct {
        int64_t x1, y1, x2, y2;
        int16_t pos;
        int64_t left, right, top, bottom;
    } cases[] = {
        {0, 0, 10000, 0, 0, 3000, 7000, -1000, 0},
        {0, 0, 10000, 0, 4, 3000, 7000, -1000, 0},
        {0, 0, 10000, 0, 1, 3000, 7000, 0, 1000},
        {0, 0, 10000, 0, 2, 3000, 7000, -500, 500},
        {0, 0, 10000, 0, 5, 4500, 5500, -2000, 2000},
        {0, 0, 10001, 0, 3, 3000, 7000, -500, 500}, // halves round to even
        {0, 0, 0, 10000, 0, -1000, 0, 3000, 7000},
        {0, 0, 0, 10000, 1, 0, 1000, 3000, 7000},
        {0, 0, 0, 10000, 5, -500, 500, 3000, 7000},
        {0, 0, 0, 10000, 4, -2000, 2000, 4500, 5500},
        {0, 0, 10000, 5000, 0, kS, kS, kS, kS}, // oblique: nothing
    };
    for (const auto& c : cases) {
        int64_t l = kS, r = kS, t = kS, b = kS;
        PosBaseText(c.x1, c.y1, c.x2, c.y2, 1000, 4000, c.pos, l, r, t, b);
        EXPECT_EQ((std::array{l, r, t, b}), (std::array{c.left, c.right, c.top, c.bottom}))
            << c.x2 << "," << c.y2 << " pos " << c.pos;
    }
}

TEST(Placement, PosText) {
    // ascent 8, descent 2, textWidth 40.
    const struct {
        float x1, y1, x2, y2;
        int16_t pos;
        float tx, ty, g1x, g1y, g2x, g2y, angle;
    } cases[] = {
        {0, 0, 100, 0, 0, 30, -2, 30, 0, 70, 0, 0},
        {0, 0, 100, 0, 1, 30, 8, 30, 0, 70, 0, 0},
        {0, 0, 100, 0, 2, 30, 3, 30, 0, 70, 0, 0},
        {0, 0, 100, 0, 4, 30, kSf, 30, 0, 70, 0, 0},
        {100, 0, 0, 0, 1, 30, 8, 70, 0, 30, 0, 0},
        {0, 0, 0, 100, 0, -2, 70, 0, 30, 0, 70, kMinusHalfPi},
        {0, 0, 0, 100, 1, 8, 70, 0, 30, 0, 70, kMinusHalfPi},
        {0, 0, 0, 100, 3, 3, 70, 0, 30, 0, 70, kMinusHalfPi},
        {0, 0, 0, 100, 5, kSf, 70, 0, 30, 0, 70, kMinusHalfPi},
        {0, 100, 0, 0, 0, -2, 70, 0, 70, 0, 30, kMinusHalfPi},
        {0, 0, 100, 50, 0, 33.0059f, 14.2669f, 32.1115f, 16.0557f, 67.8885f, 33.9443f,
         0.4636476f},
        {0, 0, 100, 50, 1, 28.5338f, 23.2111f, 32.1115f, 16.0557f, 67.8885f, 33.9443f,
         0.4636476f},
        {0, 0, 100, 50, 2, 30.7699f, 18.7390f, 32.1115f, 16.0557f, 67.8885f, 33.9443f,
         0.4636476f},
        {0, 0, 100, 50, 4, 32.1115f, 16.0557f, 32.1115f, 16.0557f, 67.8885f, 33.9443f,
         0.4636476f},
        {0, 50, 100, 0, 0, 31.2171f, 32.1554f, 32.1115f, 33.9443f, 67.8885f, 16.0557f,
         -0.4636476f},
        {0, 50, 100, 0, 1, 35.6892f, 41.0997f, 32.1115f, 33.9443f, 67.8885f, 16.0557f,
         -0.4636476f},
    };
    for (const auto& c : cases) {
        float tx = kSf, ty = kSf, g1x = kSf, g1y = kSf, g2x = kSf, g2y = kSf, angle = kSf;
        PosText(c.x1, c.y1, c.x2, c.y2, 8, 2, 40, c.pos, tx, ty, g1x, g1y, g2x, g2y, angle);
        const auto at = testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << ","
                                           << c.y2 << ") pos " << c.pos;
        EXPECT_NEAR(tx, c.tx, 1e-3) << at;
        EXPECT_NEAR(ty, c.ty, 1e-3) << at;
        EXPECT_NEAR(g1x, c.g1x, 1e-3) << at;
        EXPECT_NEAR(g1y, c.g1y, 1e-3) << at;
        EXPECT_NEAR(g2x, c.g2x, 1e-3) << at;
        EXPECT_NEAR(g2y, c.g2y, 1e-3) << at;
        EXPECT_FLOAT_EQ(angle, c.angle) << at;
    }
}

TEST(Placement, PosPrintText) {
    const struct {
        int32_t x1, y1, x2, y2, tw, th;
        int16_t pos;
        int32_t tx, ty;
    } cases[] = {
        {0, 0, 100, 0, 41, 11, 0, 30, -11},
        {0, 0, 100, 0, 41, 11, 1, 30, 0},
        {0, 0, 100, 0, 41, 11, 2, 30, -5},
        {0, 0, 100, 0, 41, 11, 4, 30, kS},
        {0, 0, 0, 100, 41, 11, 0, -11, 70},
        {0, 0, 0, 100, 41, 11, 1, 0, 70},
        {0, 0, 0, 100, 41, 11, 3, -5, 70},
        {0, 0, 0, 100, 41, 11, 5, kS, 70},
        {0, 0, 100, 50, 40, 10, 0, 36, 7},
        {0, 0, 100, 50, 40, 10, 1, 32, 16},
        {0, 0, 100, 50, 40, 10, 2, 34, 12},
        {0, 50, 100, 0, 40, 10, 0, 28, 25},
        {0, 50, 100, 0, 40, 10, 5, 32, 34},
    };
    for (const auto& c : cases) {
        int32_t tx = kS, ty = kS;
        PosPrintText(c.x1, c.y1, c.x2, c.y2, c.tw, c.th, c.pos, tx, ty);
        EXPECT_EQ(tx, c.tx) << c.x2 << "," << c.y2 << " pos " << c.pos;
        EXPECT_EQ(ty, c.ty) << c.x2 << "," << c.y2 << " pos " << c.pos;
    }
}

// ---------------------------------------------------------------------------------------------
// Nutri-Score.

TEST(Placement, NutriCornersInBothForms) {
    const struct {
        TKVTNutriType style;
        TKVTAngle a;
        int x, y;
    } cases[] = {
        {ntStyle1, ag0, 10, 20},  {ntStyle1, ag90, 10, 60}, {ntStyle1, ag180, 40, 60},
        {ntStyle1, ag270, 40, 20}, {ntStyle2, ag0, 10, 60}, {ntStyle2, ag90, 40, 60},
        {ntStyle2, ag180, 40, 20}, {ntStyle2, ag270, 10, 20},
    };
    for (const auto& c : cases) {
        float fx = kSf, fy = kSf;
        NutriTxtPos(fx, fy, 10, 20, 30, 40, c.a, c.style);
        EXPECT_EQ(fx, c.x) << int(c.style) << int(c.a);
        EXPECT_EQ(fy, c.y) << int(c.style) << int(c.a);
        int32_t ix = kS, iy = kS;
        NutriPrintTxtPos(ix, iy, 10, 20, 30, 40, c.a, c.style);
        EXPECT_EQ(ix, c.x) << int(c.style) << int(c.a);
        EXPECT_EQ(iy, c.y) << int(c.style) << int(c.a);
    }
}

TEST(Placement, SizeScore) {
    const TRectF box{100, 200, 420, 360}; // 320 x 160
    const struct {
        TKVTNutriType style;
        TKVTAngle a;
        float expected;
    } cases[] = {
        {ntStyle1, ag0, 288},   {ntStyle1, ag90, 128}, {ntStyle1, ag180, 288},
        {ntStyle1, ag270, 128}, {ntStyle2, ag0, 128},  {ntStyle2, ag90, 288},
        {ntStyle2, ag180, 128}, {ntStyle2, ag270, 288},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeScore(box, 8, c.a, c.style), c.expected) << int(c.style) << int(c.a);
}

TEST(Placement, ScoreRect) {
    const TRectF big{100, 200, 420, 360};  // 320 x 160
    const TRectF small{100, 200, 132, 216}; // 32 x 16
    const struct {
        TRectF box;
        float size;
        TKVTNutriType style;
        TKVTAngle a;
        float newSize, left, top;
    } cases[] = {
        {big, 8, ntStyle1, ag0, 8, 100, 276},
        {small, 64, ntStyle1, ag0, 16, 76, 200},
        {small, 16, ntStyle1, ag0, 16, 76, 200}, // equal extent: not greater
        {big, 8, ntStyle2, ag90, 8, 100, 276},
        {big, 8, ntStyle1, ag90, 8, 256, 352},
        {small, 64, ntStyle1, ag90, 32, 100, 256},
        {small, 64, ntStyle2, ag180, 32, 100, 256},
        {big, 8, ntStyle1, ag180, 8, 412, 276},
        {small, 64, ntStyle1, ag180, 16, 140, 200},
        {big, 8, ntStyle1, ag270, 8, 256, 200},
        {small, 64, ntStyle1, ag270, 32, 100, 128},
        {small, 64, ntStyle2, ag0, 32, 100, 128},
    };
    for (const auto& c : cases) {
        TRectF square{kSf, kSf, kSf, kSf};
        float size = c.size;
        ScoreRect(c.box, square, size, c.a, c.style);
        EXPECT_EQ(size, c.newSize) << int(c.style) << int(c.a) << " size " << c.size;
        EXPECT_EQ(square, (TRectF{c.left, c.top, c.left + c.newSize, c.top + c.newSize}))
            << int(c.style) << int(c.a) << " size " << c.size << ": " << square.Left << ","
            << square.Top;
    }
}

TEST(Placement, OffsetScoreRectAndTitle) {
    const struct {
        TKVTNutriType style;
        TKVTAngle a;
        float dx, dy;
        TRectF title; // of the box 0,0 - 30,60
    } cases[] = {
        {ntStyle1, ag0, 5, 0, {0, 20, 30, 60}},   {ntStyle1, ag90, 0, -5, {10, 0, 30, 60}},
        {ntStyle1, ag180, -5, 0, {0, 0, 30, 40}}, {ntStyle1, ag270, 0, 5, {0, 0, 20, 60}},
        {ntStyle2, ag0, 0, 5, {10, 0, 30, 60}},   {ntStyle2, ag90, 5, 0, {0, 0, 30, 40}},
        {ntStyle2, ag180, 0, -5, {0, 0, 20, 60}}, {ntStyle2, ag270, -5, 0, {0, 20, 30, 60}},
    };
    for (const auto& c : cases) {
        for (bool reverse : {false, true}) {
            TRectF square{10, 20, 18, 28};
            OffsetScoreRect(square, 5, c.a, c.style, reverse);
            const float s = reverse ? -1.0f : 1.0f;
            EXPECT_EQ(square, (TRectF{10 + s * c.dx, 20 + s * c.dy, 18 + s * c.dx, 28 + s * c.dy}))
                << int(c.style) << int(c.a) << reverse;
        }
        TRectF box{0, 0, 30, 60};
        AdjustNutriTitle(box, c.a, c.style);
        EXPECT_EQ(box, c.title) << int(c.style) << int(c.a);
    }
}

} // namespace
} // namespace kvt
