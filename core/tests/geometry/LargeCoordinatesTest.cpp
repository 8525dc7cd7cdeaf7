// Drawings far from the origin and of building size: the toolkit must give the same answers
// wherever a shape lies (10^8 base units is 100 m; a 1:100 drawing on A3 spans 42 m by 29.7 m)
// and must stay free of overflow on any Int64 input.

#include "core/geometry/Draw2D.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

namespace kvt {
namespace {

using D2 = TDraw2D;
using V = std::vector<int64_t>;

constexpr int64_t R = 10000000; // shapes of 10 m

struct Offset {
    const char* name;
    int64_t x, y;
};
// clang-format off
const Offset kOffsets[] = {
    {"origin", 0, 0},
    {"100 m away", 100000000, 100000000},
    {"far corner of A3 at 1:100", 42000000, 29700000},
    {"mixed signs", -100000000, 100000000},
};
// clang-format on

// Adds the offset to x,y pairs.
V Shift(V v, const Offset& o) {
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        v[i] += o.x;
        v[i + 1] += o.y;
    }
    return v;
}

TEST(Draw2DLarge, MeasuresDoNotDependOnWhereTheShapeLies) {
    for (const auto& o : kOffsets) {
        SCOPED_TRACE(o.name);
        const V p = Shift({0, 0, 30000000, 40000000, 0, R, R, R, 3 * R, -R}, o);
        EXPECT_EQ(D2::Distance(p[0], p[1], p[2], p[3]), 50000000);
        EXPECT_EQ(D2::DistancePointToLine(p[4], p[5], p[0], p[1], p[6], p[7]), 7071068);
        EXPECT_GT(D2::PointSide(p[0], p[1], p[6], p[7], p[4], p[5]), 0);
        EXPECT_NEAR(D2::AnglePointToLine(p[4], p[5], p[0], p[1], p[6], p[7]), 45, 1e-9);

        int32_t fx = 0, fy = 0;
        ASSERT_TRUE(D2::LinePerpenFromPoint(p[0], p[1], p[6], p[7], p[4], p[5], true, fx, fy));
        EXPECT_EQ(V({fx, fy}), Shift({R / 2, R / 2}, o));
        // A steep line: the slope form keeps its precision about the first point.
        ASSERT_TRUE(
            D2::LinePerpenFromPoint(p[0], p[1], o.x + 1, o.y + 3 * R, o.x + 7, o.y, false, fx, fy));
        EXPECT_EQ(V({fx, fy}), Shift({0, 0}, o));

        int64_t x1, y1, x2, y2;
        D2::DrawParalLine(p[0], p[1], p[2], p[3], p[8], p[9], 5000000, x1, y1, x2, y2);
        EXPECT_EQ(V({x1, y1, x2, y2}), Shift({4000000, -3000000, 34000000, 37000000}, o));
        ASSERT_TRUE(D2::DrawParallelLine(p[0], p[1], p[2], p[3], -5000000, x1, y1, x2, y2));
        EXPECT_EQ(V({x1, y1, x2, y2}), Shift({4000000, -3000000, 34000000, 37000000}, o));

        const TKVTRect c = D2::CenteredRect(2, 1, TKVTRect{o.x, o.y, o.x + 4 * R, o.y + 4 * R});
        EXPECT_EQ(V({c.Left, c.Top, c.Right, c.Bottom}), Shift({0, R, 4 * R, 3 * R}, o));

        const std::vector<TKVTPto> square{{o.x, o.y}, {o.x + R, o.y}, {o.x + R, o.y + R}};
        const auto moved = D2::PoligonParalel(square, 1000, false);
        ASSERT_EQ(moved.size(), 3u);
        EXPECT_EQ(V({moved[1].bX, moved[1].bY}), Shift({R - 1000, 0}, o));
    }
}

TEST(Draw2DLarge, CirclesAndCrossingsDoNotDependOnWhereTheShapeLies) {
    for (const auto& o : kOffsets) {
        SCOPED_TRACE(o.name);
        int64_t x, y, cx, cy, r;
        ASSERT_TRUE(D2::IntersectLines(o.x, o.y, o.x + 2 * R, o.y + 2 * R, o.x, o.y + 2 * R,
                                       o.x + 2 * R, o.y, true, false, x, y));
        EXPECT_EQ(V({x, y}), Shift({R, R}, o));

        V a(4, -1);
        EXPECT_EQ(D2::LineCrossCircle(o.x - 2 * R, o.y, o.x + 2 * R, o.y, o.x, o.y, R, a[0], a[1],
                                      a[2], a[3]),
                  2);
        EXPECT_EQ(a, Shift({R, 0, -R, 0}, o));
        a.assign(4, -1);
        EXPECT_EQ(D2::LineCrossCircle(o.x - 2 * R, o.y + R, o.x + 2 * R, o.y + R, o.x, o.y, R, a[0],
                                      a[1], a[2], a[3]),
                  1); // tangent
        EXPECT_EQ(V({a[0], a[1]}), Shift({0, R}, o));
        a.assign(4, -1);
        EXPECT_EQ(D2::LineCrossEllipse(o.x - 4 * R, o.y, o.x + 4 * R, o.y, o.x, o.y, 2 * R, R, a[0],
                                       a[1], a[2], a[3]),
                  2);
        EXPECT_EQ(a, Shift({2 * R, 0, -2 * R, 0}, o));
        a.assign(4, -1);
        EXPECT_EQ(D2::LineCrossRect(o.x - R, o.y + R / 2, o.x + 3 * R, o.y + R / 2, o.x, o.y,
                                    o.x + 2 * R, o.y + 2 * R, a[0], a[1], a[2], a[3]),
                  2);
        EXPECT_EQ(a, Shift({0, R / 2, 2 * R, R / 2}, o));
        a.assign(4, -1);
        EXPECT_EQ(D2::CircleCrossCircle(o.x, o.y, R, o.x + 2 * R, o.y, R, a[0], a[1], a[2], a[3]),
                  1);
        EXPECT_EQ(a, Shift({R, 0, R, 0}, o));

        ASSERT_TRUE(D2::CircleThreePoints(double(o.x - R), double(o.y), double(o.x),
                                          double(o.y - R), double(o.x + R), double(o.y), cx, cy,
                                          r));
        EXPECT_EQ(V({cx, cy, r}), V({o.x, o.y, R}));
        double s, e, sw;
        bool ccw;
        ASSERT_TRUE(
            D2::ArcThreePoints(o.x - R, o.y, o.x, o.y - R, o.x + R, o.y, cx, cy, r, s, e, sw, ccw));
        EXPECT_EQ(V({cx, cy, r}), V({o.x, o.y, R}));
        EXPECT_DOUBLE_EQ(s, std::numbers::pi);
        EXPECT_DOUBLE_EQ(sw, std::numbers::pi);
        EXPECT_TRUE(ccw);

        V q(6);
        D2::EquidistArc(o.x - R, o.y, o.x, o.y - R, o.x + R, o.y, o.x, o.y, 1000, q[0], q[1], q[2],
                        q[3], q[4], q[5]);
        EXPECT_EQ(q, Shift({-R + 1000, 0, 0, -R + 1000, R - 1000, 0}, o));

        const TKVTRect box{o.x + R / 2, o.y + R / 2, o.x + 2 * R, o.y + 2 * R};
        EXPECT_TRUE(D2::EllipseIntersectsRect(o.x, o.y, R, R, box));
        EXPECT_FALSE(D2::EllipseIntersectsRect(o.x, o.y, R / 2, R / 2, box)); // corner contact
        EXPECT_TRUE(D2::ArcIntersectsRect(o.x, o.y, R, 0, std::numbers::pi / 2, box));
        EXPECT_TRUE(D2::RectangleIntersectLine(o.x, o.y, o.x + 3 * R, o.y + R, box));
    }
}

TEST(Draw2DLarge, PointTestsDoNotDependOnWhereTheShapeLies) {
    for (const auto& o : kOffsets) {
        SCOPED_TRACE(o.name);
        const int32_t px = int32_t(o.x + R), py = int32_t(o.y + 5);
        EXPECT_TRUE(D2::PointInLine(o.x, o.y, o.x + 2 * R, o.y, px, py, 5));
        EXPECT_FALSE(D2::PointInLine(o.x, o.y, o.x + 2 * R, o.y, px, py + 1, 5));
        EXPECT_TRUE(D2::PointOnSegment(px, py, o.x, o.y, o.x + 2 * R, o.y, 5.0));
        EXPECT_FALSE(D2::PointOnSegment(px, py + 1, o.x, o.y, o.x + 2 * R, o.y, 5.0));
        EXPECT_TRUE(
            D2::PointInBezier(o.x, o.y, o.x, o.y, o.x + 2 * R, o.y, o.x + 2 * R, o.y, px, py, 6));
        EXPECT_FALSE(
            D2::PointInBezier(o.x, o.y, o.x, o.y, o.x + 2 * R, o.y, o.x + 2 * R, o.y, px, py, 5));
        EXPECT_TRUE(D2::PointOnCircle(o.x, o.y, R, o.x + R + 5, o.y, 5));
        EXPECT_FALSE(D2::PointOnCircle(o.x, o.y, R, o.x + R + 6, o.y, 5));
        EXPECT_TRUE(D2::PointOnEllipse(o.x, o.y, 2 * R, R, o.x, o.y - R - 2, 4));
        EXPECT_FALSE(D2::PointOnEllipse(o.x, o.y, 2 * R, R, o.x, o.y - R - 3, 4));
        EXPECT_TRUE(D2::PointInEllipse(o.x, o.y, 2 * R, R, o.x + 2 * R, o.y));
        EXPECT_FALSE(D2::PointInEllipse(o.x, o.y, 2 * R, R, o.x + 2 * R + 1, o.y));
        EXPECT_TRUE(
            D2::PointInArc(o.x, o.y, R, o.x, o.y - R, 2, 3 * std::numbers::pi / 2 + 0.1, -0.2));
    }
}

TEST(Draw2DLarge, ExtendTrimJoinDoNotDependOnWhereTheShapeLies) {
    for (const auto& o : kOffsets) {
        SCOPED_TRACE(o.name);
        V s(4);
        const int32_t nearE2x = int32_t(o.x), nearE2y = int32_t(o.y - 6 * R / 10);

        ASSERT_TRUE(D2::ExtendLines(o.x + R, o.y, o.x + R, o.y + R, o.x, o.y + R / 2, o.x + R / 2,
                                    o.y + R / 2, 0, 0, s[0], s[1], s[2], s[3]));
        EXPECT_EQ(s, Shift({0, R / 2, R, R / 2}, o));

        ASSERT_TRUE(D2::ExtendLineToCircle(o.x, o.y, R, o.x, o.y - R / 5, o.x, o.y - R / 2, nearE2x,
                                           nearE2y, s[0], s[1], s[2], s[3]));
        EXPECT_EQ(s, Shift({0, -R / 5, 0, -R}, o));

        ASSERT_TRUE(D2::ExtendLineToEllipse(o.x, o.y, 2 * R, R, o.x, o.y - R / 5, o.x, o.y - R / 2,
                                            nearE2x, nearE2y, s[0], s[1], s[2], s[3]));
        EXPECT_EQ(s, Shift({0, -R / 5, 0, -R}, o));

        ASSERT_TRUE(D2::ExtendLineToRectangle(o.x - R, o.y - R, o.x + R, o.y + R, o.x, o.y - R / 5,
                                              o.x, o.y - R / 2, nearE2x, nearE2y, s[0], s[1], s[2],
                                              s[3]));
        EXPECT_EQ(s, Shift({0, -R / 5, 0, -R}, o));

        const std::vector<TKVTPto> ceiling{{o.x - R, o.y - R}, {o.x + R, o.y - R}};
        const bool positive = o.y - R >= 1 && o.x >= 1;
        EXPECT_EQ(D2::ExtendLineToPolyline(ceiling, o.x, o.y - R / 5, o.x, o.y - R / 2, nearE2x,
                                           nearE2y, false, s[0], s[1], s[2], s[3]),
                  positive);
        EXPECT_EQ(s, Shift({0, -R / 5, 0, -R}, o));

        // The arc's circle needs about 2^70 for its numerators here: far past Int64.
        ASSERT_TRUE(D2::ExtendLineToArc(o.x - R, o.y, o.x, o.y - R, o.x + R, o.y, o.x, o.y - R / 5,
                                        o.x, o.y - R / 2, nearE2x, nearE2y, s[0], s[1], s[2],
                                        s[3]));
        EXPECT_EQ(s, Shift({0, -R / 5, 0, -R}, o));
        // Along a radius towards (0.8R, -0.6R).
        ASSERT_TRUE(D2::ExtendLineToArc(o.x - R, o.y, o.x, o.y - R, o.x + R, o.y, o.x + 4 * R / 10,
                                        o.y - 3 * R / 10, o.x + 6 * R / 10, o.y - 45 * R / 100,
                                        int32_t(o.x + 7 * R / 10), int32_t(o.y - 5 * R / 10), s[0],
                                        s[1], s[2], s[3]));
        EXPECT_EQ(s, Shift({4 * R / 10, -3 * R / 10, 8 * R / 10, -6 * R / 10}, o));

        ASSERT_TRUE(D2::TrimLineAtArc(o.x - R, o.y, o.x, o.y - R, o.x + R, o.y, o.x - 2 * R,
                                      o.y - 6 * R / 10, o.x + 2 * R, o.y - 6 * R / 10,
                                      int32_t(o.x + 15 * R / 10), int32_t(o.y - 6 * R / 10), s[0],
                                      s[1], s[2], s[3]));
        EXPECT_EQ(s, Shift({-2 * R, -6 * R / 10, 8 * R / 10, -6 * R / 10}, o));

        V t(4);
        ASSERT_TRUE(D2::JoinLines(o.x, o.y, o.x + R / 2, o.y, o.x + R, o.y + R / 5, o.x + R,
                                  o.y + 4 * R / 5, int32_t(o.x + R / 10), int32_t(o.y),
                                  int32_t(o.x + R), int32_t(o.y + R / 2), s[0], s[1], s[2], s[3],
                                  t[0], t[1], t[2], t[3]));
        EXPECT_EQ(s, Shift({0, 0, R, 0}, o));
        EXPECT_EQ(t, Shift({R, 4 * R / 5, R, 0}, o));
    }
}

// The Int64 heads, strokes and side parallels round each product and then add it to the
// coordinate in Int64, so an odd coordinate beyond 2^53 (which no double holds) is kept exactly.
TEST(Draw2DLarge, ProductsAreRoundedBeforeTheyAreAdded) {
    constexpr int64_t x = (int64_t(1) << 53) + 1, y = 1001;
    int64_t ax, ay, bx, by;
    ASSERT_TRUE(D2::DrawArrow(x - 100, y, x, y, 10, ax, ay, bx, by, 6.0f));
    EXPECT_EQ(V({ax, ay, bx, by}), V({x - 9, y + 5, x - 9, y - 5}));
    ASSERT_TRUE(D2::DrawArrow(x, y, 10, ag0, ax, ay, bx, by, 6.0f));
    EXPECT_EQ(V({ax, ay, bx, by}), V({x - 9, y + 5, x - 9, y - 5}));
    ASSERT_TRUE(D2::DrawArrowArc(x - 100, y, x, y, 10, ax, ay, bx, by, false, 6.0f));
    EXPECT_EQ(V({ax, ay, bx, by}), V({x + 5, y + 9, x - 5, y + 9}));
    ASSERT_TRUE(D2::DrawLeft(x - 100, y, x, y, 10, ax, ay, bx, by));
    EXPECT_EQ(V({ax, ay, bx, by}), V({x - 7, y - 7, x + 7, y + 7}));
    ASSERT_TRUE(D2::DrawRight(x - 100, y, x, y, 10, ax, ay, bx, by));
    EXPECT_EQ(V({ax, ay, bx, by}), V({x - 7, y + 7, x + 7, y - 7}));
    D2::DrawParalLine(x, y, x + 30, y + 40, x, y + 100, 7, ax, ay, bx, by);
    EXPECT_EQ(V({ax, ay, bx, by}), V({x - 6, y + 4, x + 24, y + 44}));
}

// Any Int64 input, however absurd, is answered without overflow (the sanitizer build turns
// every signed overflow into a failure). The answers themselves are not checked here.
TEST(Draw2DLarge, ExtremeInputsStayDefined) {
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    const V values[] = {{lo, lo, hi, hi, lo, hi, hi, lo},
                        {hi, lo, lo, hi, 0, 0, hi, hi},
                        {lo, 0, hi, 0, 0, lo, 0, hi},
                        {hi, hi, hi - 1, hi, hi, hi - 2, lo, lo}};
    for (const auto& v : values) {
        int64_t a, b, c, d, e, f, g, h;
        int32_t i, j;
        double s, en, sw;
        bool ccw;
        float fa, fb;
        D2::Distance(v[0], v[1], v[2], v[3]);
        D2::DotProduct(v[0], v[1], v[2], v[3]);
        D2::PointSide(v[0], v[1], v[2], v[3], v[4], v[5]);
        D2::DistancePointToLine(v[0], v[1], v[2], v[3], v[4], v[5]);
        D2::AnglePointToLine(v[0], v[1], v[2], v[3], v[4], v[5]);
        D2::LinePerpenFromPoint(v[0], v[1], v[2], v[3], v[4], v[5], true, i, j);
        D2::DrawArrow(v[0], v[1], v[2], v[3], v[4], a, b, c, d, 6.0f);
        D2::DrawArrowArc(v[0], v[1], v[2], v[3], v[4], a, b, c, d, true, 6.0f);
        D2::DrawLeft(v[0], v[1], v[2], v[3], v[4], a, b, c, d);
        D2::DrawParallelLine(v[0], v[1], v[2], v[3], v[4], a, b, c, d);
        D2::DrawParalLine(v[0], v[1], v[2], v[3], v[4], v[5], v[6], a, b, c, d);
        D2::PosMidParal(v[0], v[1], v[2], v[3], v[4], a, b);
        D2::CenteredRect(3, 2, TKVTRect{v[0], v[1], v[2], v[3]});
        TKVTBase p1, p2;
        D2::CurvePoints({v[0], v[1]}, {v[2], v[3]}, 0, 1, p1, p2);
        D2::CurvePoints({v[0], v[1]}, {v[2], v[3]}, 2, 10, p1, p2);
        const std::vector<TKVTPto> pts{{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
        D2::PoligonParalel(pts, v[4], false);
        D2::ArcThreePoints(v[0], v[1], v[2], v[3], v[4], v[5], a, b, c, s, en, sw, ccw);
        D2::EquidistArc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], INT32_MIN, a, b, c, d, e,
                        f);
        D2::EquidistArc(v[0], v[1], v[2], v[3], v[4], v[5], INT32_MIN, true, a, b, c, d, e, f);
        D2::EquidistArc(v[0], v[1], v[2], 1.0f, 1.0f, INT32_MIN, v[3], v[4], a, b, c, fa, fb);
        D2::IntersectLines(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], true, false, a, b);
        D2::LineCrossCircle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], a, b, c, d);
        D2::LineCrossEllipse(v[0], v[1], v[2], v[3], v[4], v[5], INT32_MAX, INT32_MIN, a, b, c, d);
        D2::LineCrossRect(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], a, b, c, d);
        D2::CircleCrossCircle(v[0], v[1], v[2], v[3], v[4], v[5], a, b, c, d);
        D2::RectangleIntersectLine(v[0], v[1], v[2], v[3], TKVTRect{v[4], v[5], v[6], v[7]});
        D2::ArcIntersectsRect(v[0], v[1], v[2], 0, 1, TKVTRect{v[4], v[5], v[6], v[7]});
        D2::EllipseIntersectsRect(v[0], v[1], v[2], v[3], TKVTRect{v[4], v[5], v[6], v[7]});
        D2::PointInLine(v[0], v[1], v[2], v[3], INT32_MIN, INT32_MAX, INT32_MAX);
        D2::PointOnSegment(v[0], v[1], v[2], v[3], v[4], v[5], 1e300);
        D2::PointInBezier(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 0, 0, INT32_MAX);
        D2::PointOnCircle(v[0], v[1], v[2], v[3], v[4], INT32_MIN);
        D2::PointOnEllipse(v[0], v[1], v[2], v[3], v[4], v[5], INT32_MAX);
        D2::PointInEllipse(v[0], v[1], v[2], v[3], v[4], v[5]);
        D2::PointInArc(v[0], v[1], v[2], v[3], v[4], INT32_MAX, 1, -1);
        D2::ExtendLines(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 0, 0, a, b, c, d);
        D2::ExtendLineToCircle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0, 0, a, b, c, d);
        D2::ExtendLineToEllipse(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[0], v[1], a, b, c,
                                d);
        D2::ExtendLineToRectangle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 0, 0, a, b, c, d);
        D2::ExtendLineToPolyline(pts, v[4], v[5], v[6], v[7], 0, 0, true, a, b, c, d);
        D2::ExtendLineToArc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[0], v[1], 0, 0, a, b,
                            c, d);
        D2::TrimLineAtArc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[0], v[1], 0, 0, a, b, c,
                          d);
        D2::JoinLines(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 0, 0, 0, 0, a, b, c, d, e, f,
                      g, h);
    }
    SUCCEED();
}

// Tangents at 10^8 to 10^10 units: lines along (3, 4) touching circles of radius 5m at
// centre + m (4, -3), and the same lines against radii one unit more (two crossings) and one unit
// less (a near miss, which counts as touching). Expected points from exact rational arithmetic
// (Python's fractions, the roots with 80-digit decimals), rounded half to even.
TEST(Draw2DLarge, LineTouchingACircleFarOutCrossesOnce) {
    struct Case {
        const char* name;
        int64_t x1, y1, x2, y2, cx, cy, r;
        int16_t count;
        int64_t xa, ya, xb, yb;
    };
    // clang-format off
    const Case cases[] = {
        {"tangent, 1e8", 170999980, -372000047, 194999752, -340000351, 100000007, -300000011, 100000000, 1, 180000007, -360000011, 180000007, -360000011},
        {"radius one more, 1e8", 170999980, -372000047, 194999752, -340000351, 100000007, -300000011, 100000001, 2, 180008492, -359988697, 179991522, -360011325},
        {"radius one less: near miss, 1e8", 170999980, -372000047, 194999752, -340000351, 100000007, -300000011, 99999999, 1, 180000007, -360000011, 180000007, -360000011},
        {"tangent, 1e9", -2221000082, 3371999923, -2194000121, 3407999871, -3000000019, 4000000007, 1000000000, 1, -2200000019, 3400000007, -2200000019, 3400000007},
        {"radius one more, 1e9", -2221000082, 3371999923, -2194000121, 3407999871, -3000000019, 4000000007, 1000000001, 2, -2199973186, 3400035784, -2200026852, 3399964230},
        {"radius one less: near miss, 1e9", -2221000082, 3371999923, -2194000121, 3407999871, -3000000019, 4000000007, 999999999, 1, -2200000019, 3400000007, -2200000019, 3400000007},
        {"tangent, 1e10", 14987999965, 2983999965, 15026999542, 3035999401, 7000000001, 9000000013, 10000000000, 1, 15000000001, 3000000013, 15000000001, 3000000013},
        {"radius one more, 1e10", 14987999965, 2983999965, 15026999542, 3035999401, 7000000001, 9000000013, 10000000001, 2, 15000084854, 3000113150, 14999915148, 2999886876},
        {"radius one less: near miss, 1e10", 14987999965, 2983999965, 15026999542, 3035999401, 7000000001, 9000000013, 9999999999, 1, 15000000001, 3000000013, 15000000001, 3000000013},
        {"horizontal tangent, 1e10", -22222222111, 15308643096, 13580245802, 15308643096, -9876543210, 8765432109, 6543210987, 1, -9876543210, 15308643096, -9876543210, 15308643096},
    };
    // clang-format on
    for (const Case& c : cases) {
        int64_t xa = 0, ya = 0, xb = 0, yb = 0;
        const int16_t n =
            D2::LineCrossCircle(c.x1, c.y1, c.x2, c.y2, c.cx, c.cy, c.r, xa, ya, xb, yb);
        ASSERT_EQ(n, c.count) << c.name;
        EXPECT_EQ(V({xa, ya}), V({c.xa, c.ya})) << c.name;
        if (n == 2) {
            EXPECT_EQ(V({xb, yb}), V({c.xb, c.yb})) << c.name;
        }
        // Reversed, the line meets the circle at the same points.
        EXPECT_EQ(D2::LineCrossCircle(c.x2, c.y2, c.x1, c.y1, c.cx, c.cy, c.r, xa, ya, xb, yb),
                  c.count)
            << c.name;
    }
}

// A distance of -2^63 (and 2^63 - 1) moves the line as far as Int64 reaches, on the side the
// sign and the point ask for, without a negation that overflows.
TEST(Draw2DLarge, ParallelAtTheLargestDistancesIsClamped) {
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* name;
        int64_t x1, y1, x2, y2, px, py, dist;
        V out;
    };
    // clang-format off
    const Case cases[] = {
        {"-2^63, point below: away from it", 0, 0, 100, 0, 50, 20, lo, {0, -hi, 100, -hi}},
        {"-2^63, point above: away from it", 0, 0, 100, 0, 50, -20, lo, {0, hi, 100, hi}},
        {"2^63 - 1, point below", 0, 0, 100, 0, 50, 20, hi, {0, hi, 100, hi}},
        {"2^63 - 1, point above", 0, 0, 100, 0, 50, -20, hi, {0, -hi, 100, -hi}},
        {"-2^63, vertical, point right", 0, 0, 0, 100, 20, 50, lo, {-hi, 0, -hi, 100}},
        {"-2^63, vertical, point left", 0, 0, 0, 100, -20, 50, lo, {hi, 0, hi, 100}},
    };
    // clang-format on
    for (const Case& c : cases) {
        int64_t x1, y1, x2, y2;
        D2::DrawParalLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py, c.dist, x1, y1, x2, y2);
        EXPECT_EQ(V({x1, y1, x2, y2}), c.out) << c.name;
    }
    // Slanted: the far side of the point, both components at their limits' signs.
    int64_t x1, y1, x2, y2;
    D2::DrawParalLine(0, 0, 30, 40, 0, 100, lo, x1, y1, x2, y2);
    EXPECT_GT(x1, 0);
    EXPECT_LT(y1, 0);
    EXPECT_EQ(D2::PointSide(0, 0, 30, 40, x1, y1) < 0, D2::PointSide(0, 0, 30, 40, 0, 100) >= 0);
}

} // namespace
} // namespace kvt
