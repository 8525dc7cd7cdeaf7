// Points, lines, angles, rotations, arrow heads, parallels, level segments, elbows, slots and
// polygon offsets of the geometry toolkit.

#include "core/geometry/Draw2D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace kvt {
namespace {

using std::numbers::pi;
using D2 = TDraw2D;

TEST(Draw2DVectors, DistancesAndProducts) {
    struct Case {
        int64_t x1, y1, x2, y2, distance;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0, 5, 5},           // vertical: exact
        {3, 0, 0, 0, 3},           // horizontal: exact
        {0, 0, 3, 4, 5},           //
        {7, 7, 7, 7, 0},           // coincident
        {0, 0, 1, 1, 1},           // 1.414 rounds down
        {0, 0, 2, 3, 4},           // 3.606 rounds up
        {-5, -5, -5, -100000000, 99999995},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(D2::Distance(c.x1, c.y1, c.x2, c.y2), c.distance)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;

    EXPECT_DOUBLE_EQ(D2::Magnitude(3, -4), 5.0);
    EXPECT_EQ(D2::Int64Sqrt(10), 3);
    EXPECT_EQ(D2::Int64Sqrt(16), 4);
    EXPECT_EQ(D2::DotProduct(1, 2, 3, 4), 11);
    EXPECT_GT(D2::CrossProduct(0, 0, 10, 0, 10, 10), 0); // turns with increasing angle
    EXPECT_LT(D2::CrossProduct(0, 0, 10, 0, 10, -10), 0);

    const TKVTBase n = D2::VectorPerpendicular(int64_t(1), 2, 4, 6);
    EXPECT_EQ(n.X, -4);
    EXPECT_EQ(n.Y, 3);
    const TPointF nf = D2::VectorPerpendicular(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_FLOAT_EQ(nf.X, -4.0f);
    EXPECT_FLOAT_EQ(nf.Y, 3.0f);
}

TEST(Draw2DVectors, SideAndDistanceToLine) {
    // Line (0,0)-(100,0): the normal (0, 100) points down the screen.
    EXPECT_GT(D2::PointSide(0, 0, 100, 0, 50, 20), 0);
    EXPECT_LT(D2::PointSide(0, 0, 100, 0, 50, -20), 0);
    EXPECT_EQ(D2::PointSide(0, 0, 100, 0, 500, 0), 0);

    struct Case {
        int64_t x, y, x1, y1, x2, y2, d;
    };
    // clang-format off
    const Case cases[] = {
        {0, 10, 0, 0, 10, 0, 10},
        {50, -7, 0, 0, 10, 0, 7},     // beyond the points: the infinite line counts
        {1, 1, 0, 0, 3, 4, 0},        // |n| = 1, L = 5: integer division truncates
        {9, 9, 4, 4, 4, 4, 0},        // both line points equal
        {3, 4, 0, 0, 0, 10, 3},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(D2::DistancePointToLine(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.d)
            << c.x << "," << c.y;
}

TEST(Draw2DVectors, AngleAtVertex) {
    struct Case {
        int64_t x, y, x1, y1, x2, y2;
        double degrees;
    };
    // clang-format off
    const Case cases[] = {
        {0, 10, 0, 0, 10, 0, 90},
        {20, 0, 0, 0, 10, 0, 0},    // same direction (no NaN from rounding above 1)
        {-20, 0, 0, 0, 10, 0, 180},
        {10, 10, 0, 0, 10, 0, 45},
        {5, 5, 0, 0, 0, 0, 0},      // no line: no angle
        {0, 0, 0, 0, 10, 0, 0},     // point on the vertex
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_NEAR(D2::AnglePointToLine(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.degrees, 1e-9)
            << c.x << "," << c.y;
}

TEST(Draw2DVectors, PointAboveLine) {
    struct Case {
        int32_t x1, y1, x2, y2, x, y;
        bool above;
    };
    // clang-format off
    const Case cases[] = {
        {0, 10, 100, 10, 50, 5, true},  // horizontal: Y < Y1
        {0, 10, 100, 10, 50, 15, false},
        {0, 10, 100, 10, 50, 10, false},
        {10, 0, 10, 100, 15, 50, true}, // vertical: X > X1
        {10, 0, 10, 100, 5, 50, false},
        {0, 0, 100, 100, 50, 40, true}, // m X + b > Y
        {0, 0, 100, 100, 50, 60, false},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(D2::PosPoint(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.above) << c.x << "," << c.y;
}

TEST(Draw2DVectors, FootOfPerpendicular) {
    struct Case {
        const char* name;
        int64_t x1, y1, x2, y2, x, y;
        bool inSegment, ok;
        int32_t fx, fy;
    };
    // clang-format off
    const Case cases[] = {
        {"oblique", 0, 0, 10, 10, 0, 10, false, true, 5, 5},
        {"point on oblique line", 0, 0, 10, 20, 5, 10, false, true, 5, 10},
        {"oblique, foot outside", 0, 0, 10, 10, 30, 30, true, false, 0, 0},
        {"oblique, foot outside, unrestricted", 0, 0, 10, 10, 30, 30, false, true, 30, 30},
        {"oblique, FY from the rounded FX", 0, 0, 2, 6, 7, 0, false, true, 1, 3},
        {"horizontal", 0, 5, 10, 5, 3, 9, true, true, 3, 5},
        {"point on horizontal line", 0, 5, 10, 5, 3, 5, false, false, 0, 0},
        {"horizontal, outside", 0, 5, 10, 5, 11, 9, true, false, 0, 0},
        {"vertical", 5, 0, 5, 10, 9, 3, true, true, 5, 3},
        {"point on vertical line", 5, 0, 5, 10, 5, 3, false, false, 0, 0},
        {"vertical, outside", 5, 0, 5, 10, 9, -1, true, false, 0, 0},
        {"coincident line points", 5, 5, 5, 5, 9, 3, false, false, 0, 0},
        {"foot beyond 32 bits", 0, 0, 1, 1, 3000000000, 3000000000, false, false, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        int32_t fx = -77, fy = -77;
        const bool ok =
            D2::LinePerpenFromPoint(c.x1, c.y1, c.x2, c.y2, c.x, c.y, c.inSegment, fx, fy);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(fx, c.fx) << c.name;
            EXPECT_EQ(fy, c.fy) << c.name;
        } else {
            EXPECT_EQ(fx, -77) << c.name;
            EXPECT_EQ(fy, -77) << c.name;
        }
    }
}

TEST(Draw2DAngles, Operations) {
    EXPECT_EQ(D2::NormalizeAngle(2 * pi), 2 * pi);
    EXPECT_EQ(D2::NormalizeAngle(0), 0);
    EXPECT_DOUBLE_EQ(D2::NormalizeAngle(-pi / 2), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(D2::NormalizeAngle(7), 7 - 2 * pi);
    EXPECT_DOUBLE_EQ(D2::NormalizeAngle(-7 * pi), pi);

    EXPECT_NEAR(D2::AngleDiff(0.1, 2 * pi - 0.1), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(D2::AngleDiff(1, 3), 2);
    EXPECT_DOUBLE_EQ(D2::AngleDiff(3, -1), 2 * pi - 4);

    EXPECT_DOUBLE_EQ(D2::SweepCCW(1, 3), 2);
    EXPECT_DOUBLE_EQ(D2::SweepCCW(3, 1), 2 * pi - 2);

    EXPECT_EQ(D2::ArcSweep(1, 1, true), 0);
    EXPECT_EQ(D2::ArcSweep(1, 1, false), 0);
    EXPECT_DOUBLE_EQ(D2::ArcSweep(1, 3, true), 2);
    EXPECT_DOUBLE_EQ(D2::ArcSweep(3, 1, true), 2 * pi - 2);
    EXPECT_DOUBLE_EQ(D2::ArcSweep(3, 1, false), 2);
    EXPECT_DOUBLE_EQ(D2::ArcSweep(1, 3, false), 2 * pi - 2);

    // ArcParam ignores End and measures from the normalised start.
    EXPECT_DOUBLE_EQ(D2::ArcParam(1, 99, true, 2), 1);
    EXPECT_DOUBLE_EQ(D2::ArcParam(1 + 2 * pi, 0, true, 0.5), 2 * pi - 0.5);
    EXPECT_DOUBLE_EQ(D2::ArcParam(1, 0, false, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(D2::ArcParam(1, 0, false, 2), 2 * pi - 1);
}

TEST(Draw2DRotations, QuarterTurns) {
    // (x, y) -> (Cx + y - Cy, Cy - x + Cx) for ag90: a point right of the centre goes up.
    struct Case {
        TKVTAngle angle;
        TPoint out;
    };
    const TPoint c{100, 200};
    // clang-format off
    const Case cases[] = {
        {ag0, {110, 203}}, {ag90, {103, 190}}, {ag180, {90, 197}}, {ag270, {97, 210}}};
    for (const auto& k : cases) {
        TPoint p{110, 203};
        D2::RotatePoint(p, c, k.angle);
        EXPECT_EQ(p, k.out) << int(k.angle);
    }

    TRectF r{10, 20, 30, 25};
    D2::Rotate(r, TPointF{10, 20}, ag90);
    EXPECT_EQ(r, (TRectF{10, 0, 15, 20}));
    TRectF q{30, 25, 10, 20}; // reversed corners come back normalised even without turning
    D2::Rotate(q, TPointF{0, 0}, ag0);
    EXPECT_EQ(q, (TRectF{10, 20, 30, 25}));
    TRectF h{10, 20, 30, 25};
    D2::Rotate(h, TPointF{0, 0}, ag180);
    EXPECT_EQ(h, (TRectF{-30, -25, -10, -20}));
}

TEST(Draw2DRotations, ByDegrees) {
    // A positive angle turns clockwise on the screen: right goes down.
    EXPECT_EQ(D2::RotatePoint(110, 50, 100, 50, 90.0f), (TPoint{100, 60}));
    EXPECT_EQ(D2::RotatePoint(110, 50, 100, 50, -90.0f), (TPoint{100, 40}));
    EXPECT_EQ(D2::RotatePoint(110, 50, 100, 50, 45.0f), (TPoint{107, 57}));
    const TPointF f = D2::RotatePoint(110.0f, 50.0f, 100.0f, 50.0f, 45.0f);
    EXPECT_NEAR(f.X, 100 + 10 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(f.Y, 50 + 10 / std::sqrt(2.0), 1e-4);
}

TEST(Draw2DRotations, CenteredRect) {
    struct Case {
        const char* name;
        float w, h;
        TKVTRect in, out;
    };
    // clang-format on
    // clang-format off
    const Case cases[] = {
        {"wide", 2, 1, {0, 0, 100, 100}, {0, 25, 100, 75}},
        {"odd rest halves by div", 1, 1, {0, 0, 101, 50}, {25, 0, 75, 50}},
        {"offset", 1, 2, {1000, 1000, 1100, 1100}, {1025, 1000, 1075, 1100}},
        {"zero width: a vertical line in the middle", 0, 1, {0, 0, 100, 50}, {50, 0, 50, 50}},
        {"zero height", 1, 0, {0, 0, 100, 50}, {0, 25, 100, 25}},
        {"no size: the centre", 0, 0, {0, 0, 100, 50}, {50, 25, 50, 25}},
        {"empty rectangle", 3, 2, {10, 10, 10, 10}, {10, 10, 10, 10}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const TKVTRect r = D2::CenteredRect(c.w, c.h, c.in);
        EXPECT_EQ(r.Left, c.out.Left) << c.name;
        EXPECT_EQ(r.Top, c.out.Top) << c.name;
        EXPECT_EQ(r.Right, c.out.Right) << c.name;
        EXPECT_EQ(r.Bottom, c.out.Bottom) << c.name;
    }
    EXPECT_EQ(D2::CenteredRect(2.0f, 1.0f, TRectF{0, 0, 101, 100}),
              (TRectF{0, 24.75f, 101, 75.25f}));
    EXPECT_EQ(D2::CenteredRect(0.0f, 0.0f, TRectF{0, 0, 10, 20}), (TRectF{5, 10, 5, 10}));
}

TEST(Draw2DRotations, OrderPointsAndCursor) {
    std::vector<TPoint> p{{5, 0}, {1, 1}, {3, 2}, {0, 9}};
    D2::OrderPoints(p, 4);
    EXPECT_EQ(p, (std::vector<TPoint>{{1, 1}, {3, 2}, {5, 0}, {0, 9}})); // only the first three
    std::vector<TPoint> same{{2, 0}, {2, 1}, {1, 2}};
    D2::OrderPoints(same, 3);
    EXPECT_EQ(same, (std::vector<TPoint>{{1, 2}, {2, 1}, {2, 0}}));
    std::vector<TPoint> two{{9, 0}, {1, 0}};
    D2::OrderPoints(two, 3); // fewer points than the steps: nothing read past them
    EXPECT_EQ(two, (std::vector<TPoint>{{1, 0}, {9, 0}}));

    EXPECT_TRUE(D2::CursorOnPos(100, 100, 104, 96, 5));
    EXPECT_FALSE(D2::CursorOnPos(100, 100, 105, 100, 5));
    EXPECT_FALSE(D2::CursorOnPos(100, 100, 100, 95, 5));
    EXPECT_TRUE(D2::CursorOnPosS(100, 100, 5, 104.9f, 95.1f));
    EXPECT_FALSE(D2::CursorOnPosS(100, 100, 5, 95.0f, 100.0f));
}

TEST(Draw2DArrows, HeadsAndStrokes) {
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    // Shaft along +X, tip (100, 0), barbs at +-30 degrees: products rounded, then added.
    EXPECT_TRUE(D2::DrawArrow(0, 0, 100, 0, 10, ax, ay, bx, by, 6.0f));
    EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), (std::vector<int64_t>{91, 5, 91, -5}));
    EXPECT_FALSE(D2::DrawArrow(0, 0, 100, 0, 0, ax, ay, bx, by, 6.0f));

    struct Case {
        TKVTAngle dir;
        std::vector<int64_t> out;
    };
    const Case dirs[] = {{ag0, {91, 5, 91, -5}},
                         {ag90, {105, 9, 95, 9}}, // pointing up the screen
                         {ag180, {109, -5, 109, 5}},
                         {ag270, {95, -9, 105, -9}}};
    for (const auto& c : dirs) {
        EXPECT_TRUE(D2::DrawArrow(100, 0, 10, c.dir, ax, ay, bx, by, 6.0f));
        EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), c.out) << int(c.dir);
    }

    float fx = 0, fy = 0, gx = 0, gy = 0;
    EXPECT_TRUE(D2::DrawArrow(0.0f, 0.0f, 100.0f, 0.0f, 10, fx, fy, gx, gy, 6.0f));
    EXPECT_NEAR(fx, 100 - 10 * std::cos(pi / 6), 1e-4);
    EXPECT_NEAR(fy, 5, 1e-4);
    EXPECT_NEAR(gy, -5, 1e-4);
    EXPECT_TRUE(D2::DrawArrow(100.0f, 0.0f, float(pi), 10, fx, fy, gx, gy, 6.0f));
    EXPECT_NEAR(fx, 100 + 10 * std::cos(pi / 6), 1e-4);
    EXPECT_FALSE(D2::DrawArrow(100.0f, 0.0f, 0.0f, -1, fx, fy, gx, gy, 6.0f));

    // Oblique terminator strokes through the end point.
    EXPECT_TRUE(D2::DrawLeft(0, 0, 100, 0, 10, ax, ay, bx, by));
    EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), (std::vector<int64_t>{93, -7, 107, 7}));
    EXPECT_TRUE(D2::DrawRight(0, 0, 100, 0, 10, ax, ay, bx, by));
    EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), (std::vector<int64_t>{93, 7, 107, -7}));
    EXPECT_FALSE(D2::DrawLeft(0, 0, 100, 0, 0, ax, ay, bx, by));
    EXPECT_TRUE(D2::DrawLeft(0.0f, 0.0f, 100.0f, 0.0f, 10, fx, fy, gx, gy));
    EXPECT_NEAR(fx, 100 - 10 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(gy, 10 / std::sqrt(2.0), 1e-4);
    EXPECT_TRUE(D2::DrawRight(0.0f, 0.0f, 100.0f, 0.0f, 10, fx, fy, gx, gy));
    EXPECT_NEAR(fy, 10 / std::sqrt(2.0), 1e-4);
}

TEST(Draw2DArrows, ArcHeads) {
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    // At (100, 0) on an arc about the origin: Flag adds pi/2 (heading down the screen).
    EXPECT_TRUE(D2::DrawArrowArc(0, 0, 100, 0, 10, ax, ay, bx, by, true, 6.0f));
    EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), (std::vector<int64_t>{95, -9, 105, -9}));
    EXPECT_TRUE(D2::DrawArrowArc(0, 0, 100, 0, 10, ax, ay, bx, by, false, 6.0f));
    EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), (std::vector<int64_t>{105, 9, 95, 9}));

    // A direction within 0.0001 of 0 snaps to 0: a large head shows it.
    int64_t sx = 0, sy = 0, tx = 0, ty = 0;
    EXPECT_TRUE(D2::DrawArrowArc(0, 0, 1, -100000, 1000000, ax, ay, bx, by, true, 6.0f));
    D2::DrawArrow(1, -100000, 1000000, ag0, sx, sy, tx, ty, 6.0f);
    EXPECT_EQ((std::vector<int64_t>{ax, ay, bx, by}), (std::vector<int64_t>{sx, sy, tx, ty}));
}

TEST(Draw2DParallels, MovedSegments) {
    int64_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    EXPECT_TRUE(D2::DrawParallelLine(0, 0, 100, 0, 10, x1, y1, x2, y2));
    EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}), (std::vector<int64_t>{0, 10, 100, 10}));
    EXPECT_TRUE(D2::DrawParallelLine(0, 0, 0, 100, 10, x1, y1, x2, y2));
    EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}), (std::vector<int64_t>{-10, 0, -10, 100}));
    EXPECT_TRUE(D2::DrawParallelLine(0, 0, 30, 40, 5, x1, y1, x2, y2));
    EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}), (std::vector<int64_t>{-4, 3, 26, 43}));

    // Dist 0 and a segment without length: false, outputs as they were.
    x1 = y1 = x2 = y2 = -1;
    EXPECT_FALSE(D2::DrawParallelLine(0, 0, 100, 0, 0, x1, y1, x2, y2));
    EXPECT_FALSE(D2::DrawParallelLine(7, 7, 7, 7, 10, x1, y1, x2, y2));
    EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}), (std::vector<int64_t>{-1, -1, -1, -1}));

    float f1 = -1, g1 = -1, f2 = -1, g2 = -1;
    EXPECT_TRUE(D2::DrawParallelLine(0.0f, 0.0f, 30.0f, 40.0f, 5.0f, f1, g1, f2, g2));
    EXPECT_FLOAT_EQ(f1, -4.0f);
    EXPECT_FLOAT_EQ(g2, 43.0f);
    f1 = -1;
    EXPECT_FALSE(D2::DrawParallelLine(0.0f, 0.0f, 30.0f, 40.0f, 0.0f, f1, g1, f2, g2));
    EXPECT_FALSE(D2::DrawParallelLine(3.0f, 3.0f, 3.0f, 3.0f, 5.0f, f1, g1, f2, g2));
    EXPECT_EQ(f1, -1);
}

TEST(Draw2DParallels, ParallelOnThePointsSide) {
    struct Case {
        const char* name;
        int64_t x1, y1, x2, y2, px, py, dist;
        std::vector<int64_t> out;
    };
    // clang-format off
    const Case cases[] = {
        {"below", 0, 0, 100, 0, 50, 20, 10, {0, 10, 100, 10}},
        {"above", 0, 0, 100, 0, 50, -20, 10, {0, -10, 100, -10}},
        {"on the line counts as the positive side", 0, 0, 100, 0, 500, 0, 10, {0, 10, 100, 10}},
        {"components rounded", 0, 0, 30, 40, 0, 100, 7, {-6, 4, 24, 44}},
        {"no length: unmoved", 5, 5, 5, 5, 50, 20, 10, {5, 5, 5, 5}},
    };
    // clang-format on
    for (const auto& c : cases) {
        int64_t x1, y1, x2, y2;
        D2::DrawParalLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.dist, x1, y1, x2, y2);
        EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}), c.out) << c.name;
    }

    int64_t mx = 0, my = 0;
    D2::PosMidParal(0, 0, 100, 0, 10, mx, my);
    EXPECT_EQ(mx, 50);
    EXPECT_EQ(my, 10);
    D2::PosMidParal(0, 0, -101, 0, 10, mx, my); // div truncates toward zero
    EXPECT_EQ(mx, -50);
    EXPECT_EQ(my, -10);
    D2::PosMidParal(3, 4, 3, 4, 10, mx, my);
    EXPECT_EQ(mx, 3);
    EXPECT_EQ(my, 4);
    float fx = 0, fy = 0;
    D2::PosMidParal(0.0f, 0.0f, -101.0f, 0.0f, 10.0f, fx, fy);
    EXPECT_FLOAT_EQ(fx, -50.5f);
    EXPECT_FLOAT_EQ(fy, -10.0f);
    D2::PosMidParal(1.0f, 1.0f, 1.0f, 1.0f, 10.0f, fx, fy);
    EXPECT_FLOAT_EQ(fx, 1.0f);
    EXPECT_FLOAT_EQ(fy, 1.0f);
}

TEST(Draw2DLevels, SegmentsOfAFilledCircle) {
    struct Case {
        float level;
        bool radians, turn;
        double start, sweep;
    };
    // clang-format off
    const Case cases[] = {
        {0.5f, true, false, pi, -pi},
        {1.0f, true, false, -pi / 2, 2 * pi},
        {0.0f, true, false, pi / 2, 0},
        {0.75f, true, false, -pi / 6, pi + pi / 3},
        {0.25f, true, false, pi / 6, pi - pi / 3},
        {0.75f, true, true, -pi / 6 - pi / 2, pi + pi / 3},
        {0.5f, false, false, 180, -180},
        {0.75f, false, true, -120, 240},
        {1.5f, true, false, -pi / 2, 2 * pi}, // beyond full stays full
        {-0.5f, true, false, pi / 2, 0},      // below empty stays empty
    };
    // clang-format on
    for (const auto& c : cases) {
        float start = 0, sweep = 0;
        D2::AngleSegment(c.level, c.radians, c.turn, start, sweep);
        const double tol = c.radians ? 1e-6 : 1e-4;
        EXPECT_NEAR(start, c.start, tol) << c.level << " " << c.radians << c.turn;
        EXPECT_NEAR(sweep, c.sweep, tol) << c.level << " " << c.radians << c.turn;
    }

    struct Chord {
        float level;
        bool turn;
        double a1, a2;
    };
    // clang-format off
    const Chord chords[] = {
        {0.5f, false, -pi, 0},
        {0.75f, false, pi / 6 - pi, -pi / 6},
        {0.25f, false, 5 * pi / 6, pi / 6},
        {0.25f, true, 5 * pi / 6 - pi / 2, pi / 6 - pi / 2},
    };
    // clang-format on
    for (const auto& c : chords) {
        float a1 = 0, a2 = 0;
        D2::ArcSegment(c.level, c.turn, a1, a2);
        EXPECT_NEAR(a1, c.a1, 1e-6) << c.level;
        EXPECT_NEAR(a2, c.a2, 1e-6) << c.level;
    }
}

TEST(Draw2DElbows, CurvePointsRules) {
    const TKVTBase from{0, 0}, to{101, 51};
    const TKVTBase vertical1{50, 0}, vertical2{50, 51};
    const TKVTBase horizontal1{0, 25}, horizontal2{101, 25};
    const TKVTBase unset{-9, -9};
    struct Case {
        uint16_t fromAnchor, toAnchor;
        TKVTBase p1, p2;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, vertical1, vertical2},    {9, 16, vertical1, vertical2},
        {13, 5, vertical1, vertical2},   {1, 9, vertical1, vertical2},
        {51, 2, vertical1, vertical2},   {2, 60, vertical1, vertical2},
        {5, 13, vertical1, vertical2},   // rule 1 comes before rule 4
        {2, 10, horizontal1, horizontal2}, {0, 9, horizontal1, horizontal2},
        {12, 3, horizontal1, horizontal2}, {9, 0, vertical1, vertical2},
        {2, 2, unset, unset},            {50, 50, unset, unset},
        {14, 14, unset, unset},
    };
    // clang-format on
    for (const auto& c : cases) {
        TKVTBase p1 = unset, p2 = unset;
        D2::CurvePoints(from, to, c.fromAnchor, c.toAnchor, p1, p2);
        EXPECT_EQ(p1.X, c.p1.X) << c.fromAnchor << "->" << c.toAnchor;
        EXPECT_EQ(p1.Y, c.p1.Y) << c.fromAnchor << "->" << c.toAnchor;
        EXPECT_EQ(p2.X, c.p2.X) << c.fromAnchor << "->" << c.toAnchor;
        EXPECT_EQ(p2.Y, c.p2.Y) << c.fromAnchor << "->" << c.toAnchor;
    }
    // Halves truncate toward zero.
    TKVTBase p1, p2;
    D2::CurvePoints({0, 0}, {-101, -51}, 0, 1, p1, p2);
    EXPECT_EQ(p1.X, -50);
    D2::CurvePoints({0, 0}, {-101, -51}, 2, 10, p1, p2);
    EXPECT_EQ(p1.Y, -25);
}

TEST(Draw2DOutlines, SlotPolygon) {
    const TSlotPolygon square = D2::CalculateSlotPolygon(10, 20, 10, 20, 4);
    const double sq[4][2] = {{8, 18}, {12, 18}, {12, 22}, {8, 22}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(square[i].X, sq[i][0]);
        EXPECT_DOUBLE_EQ(square[i].Y, sq[i][1]);
    }
    const TSlotPolygon slot = D2::CalculateSlotPolygon(0, 0, 10, 0, 4);
    const double sl[4][2] = {{0, 2}, {10, 2}, {10, -2}, {0, -2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(slot[i].X, sl[i][0]);
        EXPECT_DOUBLE_EQ(slot[i].Y, sl[i][1]);
    }
}

TEST(Draw2DOutlines, PolygonOffsetAlongOutgoingEdge) {
    const std::vector<TKVTPto> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const auto xy = [](const std::vector<TKVTPto>& v) {
        std::vector<int64_t> out;
        for (const auto& p : v)
            out.insert(out.end(), {p.bX, p.bY});
        return out;
    };
    // No mitre: each vertex moves only along the normal of the edge that leaves it.
    EXPECT_EQ(xy(D2::PoligonParalel(square, 10, false)),
              (std::vector<int64_t>{0, 10, 90, 0, 100, 90, 10, 100}));
    EXPECT_EQ(xy(D2::PoligonParalel(square, 10, true)),
              (std::vector<int64_t>{0, -10, 110, 0, 100, 110, -10, 100}));
    EXPECT_TRUE(D2::PoligonParalel({}, 10, false).empty());
    const std::vector<TKVTPto> triangle{{0, 0}, {30, 40}, {0, 40}};
    EXPECT_EQ(xy(D2::PoligonParalel(triangle, 5, false)),
              (std::vector<int64_t>{-4, 3, 30, 35, 5, 40}));

    // A repeated vertex moves with its twin; a polygon of one point stays.
    const std::vector<TKVTPto> repeated{{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(xy(D2::PoligonParalel(repeated, 10, false)),
              (std::vector<int64_t>{0, 10, 90, 0, 90, 0, 100, 90, 10, 100}));
    const std::vector<TKVTPto> dot{{5, 5}, {5, 5}};
    EXPECT_EQ(xy(D2::PoligonParalel(dot, 10, false)), (std::vector<int64_t>{5, 5, 5, 5}));
    // Repeated vertices across the closing edge: the last ones move with the first vertex.
    const std::vector<TKVTPto> closedTwice{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {0, 0}};
    EXPECT_EQ(xy(D2::PoligonParalel(closedTwice, 10, false)),
              (std::vector<int64_t>{0, 10, 90, 0, 100, 90, 10, 100, 0, 10, 0, 10}));
    const std::vector<TKVTPto> startsRepeated{{0, 0}, {0, 0}, {0, 0}, {100, 0}, {100, 100}};
    EXPECT_EQ(xy(D2::PoligonParalel(startsRepeated, 10, true)),
              (std::vector<int64_t>{0, -10, 0, -10, 0, -10, 110, 0, 93, 107}));
}

} // namespace
} // namespace kvt
