// Circles and arcs from points, offset arcs, and crossings of lines, circles, ellipses and
// rectangles.

#include "core/geometry/Draw2D.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace kvt {
namespace {

using std::numbers::pi;
using D2 = TDraw2D;
using V = std::vector<int64_t>;

TEST(Draw2DCircles, FromTwoPoints) {
    int64_t cx = 0, cy = 0, r = 0;
    EXPECT_TRUE(D2::CircleTwoPoints(0, 0, 3, 4, cx, cy, r));
    EXPECT_EQ((V{cx, cy, r}), (V{2, 2, 2})); // (1.5, 2) and 2.5: halves to even
    EXPECT_TRUE(D2::CircleTwoPoints(-100, 0, 100, 0, cx, cy, r));
    EXPECT_EQ((V{cx, cy, r}), (V{0, 0, 100}));

    float fx = 0, fy = 0, fr = 0;
    EXPECT_TRUE(D2::CircleTwoPoints(0, 0, 3, 4, fx, fy, fr));
    EXPECT_FLOAT_EQ(fx, 1.5f);
    EXPECT_FLOAT_EQ(fy, 2.0f);
    EXPECT_FLOAT_EQ(fr, 2.0f);
    EXPECT_TRUE(D2::CircleTwoPoints(0, 0, 1, 1, fx, fy, fr));
    EXPECT_FLOAT_EQ(fr, 1.0f); // 0.707 becomes a whole radius
}

TEST(Draw2DCircles, FromThreePoints) {
    int64_t cx = -1, cy = -1, r = -1;
    EXPECT_TRUE(D2::CircleThreePoints(0, 0, 2000, 0, 1000, 1000, cx, cy, r));
    EXPECT_EQ((V{cx, cy, r}), (V{1000, 0, 1000}));
    float fx = -1, fy = -1, fr = -1;
    EXPECT_TRUE(D2::CircleThreePoints(0, 0, 2000, 0, 1000, 1000, fx, fy, fr));
    EXPECT_FLOAT_EQ(fx, 1000.0f);
    EXPECT_FLOAT_EQ(fy, 0.0f);
    EXPECT_FLOAT_EQ(fr, 1000.0f);

    // The single form measures the radius from the first point to the centre as stored: the
    // centre x 33554433 is kept as 33554432 (Singles step by 4 there), which lies 33554432 from
    // P1 but 33554434 from P2.
    ASSERT_TRUE(D2::CircleThreePoints(0, 0, 67108866, 0, 33554433, 33554433, fx, fy, fr));
    EXPECT_EQ(fx, 33554432.0f);
    EXPECT_EQ(fr, 33554432.0f);

    // No circle through collinear or coincident points, and none whose centre leaves the
    // Int64 range: false, and the outputs keep their values.
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3;
    };
    // clang-format off
    const Case none[] = {
        {"collinear", 0, 0, 1, 1, 2, 2},
        {"coincident", 5, 5, 5, 5, 5, 5},
        {"two coincident", 0, 0, 0, 0, 9, 3},
        {"centre beyond Int64", 0, 0, 2e10, 1, 4e10, 0},
    };
    // clang-format on
    for (const auto& c : none) {
        cx = cy = r = -1;
        EXPECT_FALSE(D2::CircleThreePoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r))
            << c.name;
        EXPECT_EQ((V{cx, cy, r}), (V{-1, -1, -1})) << c.name;
        fx = fy = fr = -1;
        EXPECT_FALSE(D2::CircleThreePoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, fx, fy, fr))
            << c.name;
        EXPECT_EQ(fr, -1) << c.name;
    }
}

TEST(Draw2DCircles, ArcFromThreePoints) {
    struct Case {
        const char* name;
        int64_t x1, y1, x2, y2, x3, y3;
        int64_t cx, cy, r;
        double start, end, sweep;
        bool ccw;
    };
    // clang-format off
    const Case cases[] = {
        {"upper half, against increasing angle", 0, 0, 1000, 1000, 2000, 0, 1000, 0, 1000, pi, 0,
         -pi, false},
        {"reversed", 2000, 0, 1000, 1000, 0, 0, 1000, 0, 1000, 0, pi, pi, true},
        // The centre (0.5, 0.5) rounds to (0, 0); the angles are seen from there.
        {"angles from the rounded centre", 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, pi / 2, pi / 2, true},
        {"three quarters", 100, 0, 0, -100, 0, 100, 0, 0, 100, 0, pi / 2, -3 * pi / 2, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        int64_t cx, cy, r;
        double s, e, sw;
        bool ccw;
        ASSERT_TRUE(
            D2::ArcThreePoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, cx, cy, r, s, e, sw, ccw))
            << c.name;
        EXPECT_EQ((V{cx, cy, r}), (V{c.cx, c.cy, c.r})) << c.name;
        EXPECT_NEAR(s, c.start, 1e-12) << c.name;
        EXPECT_NEAR(e, c.end, 1e-12) << c.name;
        EXPECT_NEAR(sw, c.sweep, 1e-12) << c.name;
        EXPECT_EQ(ccw, c.ccw) << c.name;
    }

    // Single form: the centre stays (0.5, 0.5).
    float fx, fy, fr;
    double s, e, sw;
    bool ccw;
    ASSERT_TRUE(D2::ArcThreePoints(0, 0, 1, 0, 0, 1, fx, fy, fr, s, e, sw, ccw));
    EXPECT_FLOAT_EQ(fx, 0.5f);
    EXPECT_FLOAT_EQ(fy, 0.5f);
    EXPECT_NEAR(fr, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(s, 5 * pi / 4, 1e-12);
    EXPECT_NEAR(e, 3 * pi / 4, 1e-12);
    EXPECT_NEAR(sw, 3 * pi / 2, 1e-12);
    EXPECT_TRUE(ccw);

    // Collinear points: false, outputs untouched.
    int64_t cx = -1, cy = -1, r = -1;
    s = e = sw = -1;
    ccw = true;
    EXPECT_FALSE(D2::ArcThreePoints(0, 0, 10, 10, 20, 20, cx, cy, r, s, e, sw, ccw));
    EXPECT_EQ((V{cx, cy, r}), (V{-1, -1, -1}));
    EXPECT_EQ(s, -1);
    EXPECT_EQ(sw, -1);
    EXPECT_TRUE(ccw);
    fx = fy = fr = -1;
    EXPECT_FALSE(D2::ArcThreePoints(0, 0, 10, 10, 20, 20, fx, fy, fr, s, e, sw, ccw));
    EXPECT_EQ(fr, -1);
}

TEST(Draw2DCircles, OffsetArcs) {
    // Centre form: inside the circle the radius shrinks, outside it grows, by |Dist|.
    struct Centre {
        int64_t px, py;
        int32_t dist;
        int64_t r;
    };
    const Centre centre[] = {{50, 0, 10, 90},
                             {50, 0, -10, 90},
                             {500, 0, 10, 110},
                             {500, 0, -10, 110},
                             {100, 0, 10, 110}, // on the circle: outward
                             {500, 0, INT32_MIN, 100 + 2147483648LL}};
    for (const auto& c : centre) {
        int64_t cx, cy, r;
        float s, sw;
        D2::EquidistArc(7, -3, 100, 1.5f, -2.0f, c.dist, c.px + 7, c.py - 3, cx, cy, r, s, sw);
        EXPECT_EQ((V{cx, cy, r}), (V{7, -3, c.r})) << c.px << " " << c.dist;
        EXPECT_EQ(s, 1.5f);
        EXPECT_EQ(sw, -2.0f);
    }

    // Side-point form on the arc (-100,0) (0,-100) (100,0) about the origin.
    struct Side {
        int64_t px, py;
        int32_t dist;
        V out;
    };
    // clang-format off
    const Side side[] = {
        {0, 0, 10, {-90, 0, 0, -90, 90, 0}},
        {0, 0, -10, {-90, 0, 0, -90, 90, 0}},
        {0, -500, 10, {-110, 0, 0, -110, 110, 0}},
    };
    // clang-format on
    for (const auto& c : side) {
        int64_t o[6];
        D2::EquidistArc(-100, 0, 0, -100, 100, 0, c.px, c.py, c.dist, o[0], o[1], o[2], o[3], o[4],
                        o[5]);
        EXPECT_EQ(V(o, o + 6), c.out) << c.py << " " << c.dist;
    }
    int64_t o[6];
    D2::EquidistArc(0, 0, 10, 10, 20, 20, 0, 100, 10, o[0], o[1], o[2], o[3], o[4], o[5]);
    EXPECT_EQ(V(o, o + 6), (V{0, 0, 10, 10, 20, 20})); // collinear: copied

    // Centroid form: the ends keep the directions of P1 and P3 from the centroid and lie at
    // the mean distance plus Dist.
    D2::EquidistArc(-100, 0, 0, -100, 100, 0, 10, false, o[0], o[1], o[2], o[3], o[4], o[5]);
    const double gx = 0, gy = -100.0 / 3;
    const double mean = (2 * std::hypot(100.0, 100.0 / 3) + 200.0 / 3) / 3;
    EXPECT_NEAR(std::hypot(o[0] - gx, o[1] - gy), mean + 10, 1);
    EXPECT_NEAR(std::hypot(o[4] - gx, o[5] - gy), mean + 10, 1);
    EXPECT_NEAR(std::atan2(o[1] - gy, o[0] - gx), std::atan2(-gy, -100 - gx), 0.02);
    EXPECT_NEAR(std::atan2(o[5] - gy, o[4] - gx), std::atan2(-gy, 100 - gx), 0.02);
    D2::EquidistArc(-100, 0, 0, -100, 100, 0, 10, true, o[0], o[1], o[2], o[3], o[4], o[5]);
    EXPECT_NEAR(std::hypot(o[0] - gx, o[1] - gy), mean - 10, 1);
}

TEST(Draw2DCrossings, Lines) {
    struct Case {
        const char* name;
        V line; // X1 Y1 X2 Y2 X3 Y3 X4 Y4
        bool segments, allowEnds, ok;
        int64_t x, y;
    };
    // clang-format off
    const Case cases[] = {
        {"cross", {0, 0, 10, 10, 0, 10, 10, 0}, true, false, true, 5, 5},
        {"crossing rounded", {0, 0, 3, 1, 0, 1, 3, 0}, true, false, true, 2, 0},
        {"parallel", {0, 0, 10, 0, 0, 5, 10, 5}, false, false, false, -1, -1},
        {"coincident", {0, 0, 10, 0, 20, 0, 30, 0}, false, false, false, -1, -1},
        {"infinite lines meet", {0, 0, 10, 0, 20, 5, 20, 10}, false, false, true, 20, 0},
        {"segments do not", {0, 0, 10, 0, 20, 5, 20, 10}, true, true, false, 20, 0},
        {"shared end refused", {0, 0, 10, 0, 10, 0, 10, 10}, true, false, false, 10, 0},
        {"shared end allowed", {0, 0, 10, 0, 10, 0, 10, 10}, true, true, true, 10, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        int64_t x = -1, y = -1;
        const auto& l = c.line;
        EXPECT_EQ(D2::IntersectLines(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], c.segments,
                                     c.allowEnds, x, y),
                  c.ok)
            << c.name;
        EXPECT_EQ((V{x, y}), (V{c.x, c.y})) << c.name;
    }
}

TEST(Draw2DCrossings, LineAndCircle) {
    struct Case {
        const char* name;
        V line;
        int64_t r;
        int16_t count;
        V out; // XA YA XB YB, -1 where untouched
    };
    // clang-format off
    const Case cases[] = {
        {"through the centre", {-200, 0, 200, 0}, 100, 2, {100, 0, -100, 0}},
        {"tangent: first point only", {-200, 100, 200, 100}, 100, 1, {0, 100, -1, -1}},
        {"near miss: nearest point twice", {-2000, 1004, 2000, 1004}, 1000, 1, {0, 1004, 0, 1004}},
        {"miss", {-2000, 1006, 2000, 1006}, 1000, 0, {-1, -1, -1, -1}},
        {"P1 = P2", {5, 5, 5, 5}, 100, 0, {-1, -1, -1, -1}},
        {"radius 0, missed", {-10, 3, 10, 3}, 0, 0, {-1, -1, -1, -1}},
        {"beyond the points", {-200, 0, -150, 0}, 100, 2, {100, 0, -100, 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        V o{-1, -1, -1, -1};
        EXPECT_EQ(D2::LineCrossCircle(c.line[0], c.line[1], c.line[2], c.line[3], 0, 0, c.r, o[0],
                                      o[1], o[2], o[3]),
                  c.count)
            << c.name;
        EXPECT_EQ(o, c.out) << c.name;
    }
}

TEST(Draw2DCrossings, LineAndEllipse) {
    struct Case {
        const char* name;
        V line;
        int32_t rx, ry;
        int16_t count;
        V out;
    };
    // clang-format off
    const Case cases[] = {
        {"through the centre", {-400, 0, 400, 0}, 200, 100, 2, {200, 0, -200, 0}},
        {"tangent", {-400, 100, 400, 100}, 200, 100, 1, {0, 100, -1, -1}},
        {"miss", {-400, 101, 400, 101}, 200, 100, 0, {-1, -1, -1, -1}},
        {"RX 0", {-400, 0, 400, 0}, 0, 100, 0, {-1, -1, -1, -1}},
        {"RY 0", {-400, 0, 400, 0}, 200, 0, 0, {-1, -1, -1, -1}},
        {"P1 = P2", {3, 3, 3, 3}, 200, 100, 0, {-1, -1, -1, -1}},
    };
    // clang-format on
    for (const auto& c : cases) {
        V o{-1, -1, -1, -1};
        EXPECT_EQ(D2::LineCrossEllipse(c.line[0], c.line[1], c.line[2], c.line[3], 0, 0, c.rx, c.ry,
                                       o[0], o[1], o[2], o[3]),
                  c.count)
            << c.name;
        EXPECT_EQ(o, c.out) << c.name;
    }
}

TEST(Draw2DCrossings, SegmentAndRectangleBorder) {
    struct Case {
        const char* name;
        V seg, rect;
        int16_t count;
        V out;
    };
    // clang-format off
    const Case cases[] = {
        {"through a corner: once", {-10, -10, 10, 10}, {0, 0, 100, 100}, 1, {0, 0, -1, -1}},
        {"corners given reversed", {-10, -10, 10, 10}, {100, 100, 0, 0}, 1, {0, 0, -1, -1}},
        {"across", {-50, 50, 150, 50}, {0, 0, 100, 100}, 2, {0, 50, 100, 50}},
        {"two corners", {-10, -10, 110, 110}, {0, 0, 100, 100}, 2, {0, 0, 100, 100}},
        {"inside", {10, 10, 20, 20}, {0, 0, 100, 100}, 0, {-1, -1, -1, -1}},
        {"half rounds to even", {0, 0, 100, 33}, {50, -100, 200, 100}, 1, {50, 16, -1, -1}},
        {"rectangle of no size", {0, 0, 100, 100}, {50, 50, 50, 50}, 1, {50, 50, -1, -1}},
        {"segment of no length", {50, 0, 50, 0}, {0, 0, 100, 100}, 0, {-1, -1, -1, -1}},
    };
    // clang-format on
    for (const auto& c : cases) {
        V o{-1, -1, -1, -1};
        EXPECT_EQ(D2::LineCrossRect(c.seg[0], c.seg[1], c.seg[2], c.seg[3], c.rect[0], c.rect[1],
                                    c.rect[2], c.rect[3], o[0], o[1], o[2], o[3]),
                  c.count)
            << c.name;
        EXPECT_EQ(o, c.out) << c.name;
    }
}

TEST(Draw2DCrossings, TwoCircles) {
    struct Case {
        const char* name;
        V c; // X1 Y1 R1 X2 Y2 R2
        int16_t count;
        V out;
    };
    // clang-format off
    const Case cases[] = {
        {"two points", {0, 0, 100, 100, 0, 100}, 2, {50, 87, 50, -87}},
        {"touching outside", {0, 0, 100, 200, 0, 100}, 1, {100, 0, 100, 0}},
        {"within the tolerance of 1", {0, 0, 100, 201, 0, 100}, 1, {100, 0, 100, 0}},
        {"apart", {0, 0, 100, 202, 0, 100}, 0, {-1, -1, -1, -1}},
        {"touching inside", {0, 0, 100, 50, 0, 50}, 1, {100, 0, 100, 0}},
        {"one inside the other", {0, 0, 100, 10, 0, 50}, 0, {-1, -1, -1, -1}},
        {"concentric", {0, 0, 100, 0, 0, 50}, 0, {-1, -1, -1, -1}},
        {"same circle", {0, 0, 100, 0, 0, 100}, 0, {-1, -1, -1, -1}},
    };
    // clang-format on
    for (const auto& c : cases) {
        V o{-1, -1, -1, -1};
        EXPECT_EQ(D2::CircleCrossCircle(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], o[0], o[1],
                                        o[2], o[3]),
                  c.count)
            << c.name;
        EXPECT_EQ(o, c.out) << c.name;
    }

    // The double form allows 5 units and does not round.
    double xa = 0, ya = 0, xb = 0, yb = 0;
    EXPECT_EQ(D2::CircleCircleIntersections(0, 0, 100, 203, 0, 100, xa, ya, xb, yb), 1);
    EXPECT_DOUBLE_EQ(xa, 101.5);
    EXPECT_DOUBLE_EQ(ya, 0);
    EXPECT_EQ(D2::CircleCircleIntersections(0, 0, 100, 206, 0, 100, xa, ya, xb, yb), 0);
    EXPECT_EQ(D2::CircleCircleIntersections(0, 0, 100, 100, 0, 100, xa, ya, xb, yb), 2);
    EXPECT_DOUBLE_EQ(xa, 50);
    EXPECT_NEAR(ya, 50 * std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(yb, -50 * std::sqrt(3.0), 1e-9);
}

TEST(Draw2DCrossings, RegionsTouchedBySegmentArcAndEllipse) {
    const TKVTRect r{0, 0, 100, 100};
    struct Seg {
        const char* name;
        V s;
        bool hit;
    };
    // clang-format off
    const Seg segs[] = {
        {"end inside", {50, 50, 500, 500}, true},
        {"end on an edge", {100, 50, 200, 50}, true},
        {"vertical across", {50, -10, 50, 200}, true},
        {"vertical beside", {150, -10, 150, 200}, false},
        {"vertical above", {50, -100, 50, -10}, false},
        {"horizontal across", {-10, 50, 200, 50}, true},
        {"horizontal below", {-10, 150, 200, 150}, false},
        {"oblique across two edges", {-10, 50, 50, 110}, true},
        {"oblique past a corner", {-20, 10, 10, -20}, false},
        {"oblique touching a corner", {-10, 10, 10, -10}, true},
    };
    // clang-format on
    for (const auto& c : segs)
        EXPECT_EQ(D2::RectangleIntersectLine(c.s[0], c.s[1], c.s[2], c.s[3], r), c.hit) << c.name;

    struct Arc {
        const char* name;
        double start, end;
        TKVTRect rect;
        bool hit;
    };
    // clang-format off
    const Arc arcs[] = {
        {"crossing an edge", 0, pi / 2, {65, 65, 75, 75}, true},
        {"crossing on the other side of the circle", 0, pi / 2, {-75, -75, -65, -65}, false},
        {"end point inside", 0, pi / 2, {95, -5, 105, 5}, true},
        {"corners reversed", 0, pi / 2, {75, 75, 65, 65}, true},
        {"arc through angle 0", 3 * pi / 2, pi / 2, {95, -5, 105, 5}, true},
        {"left half misses", pi / 2, 3 * pi / 2, {95, -5, 105, 5}, false},
        {"rectangle inside the circle", 0, 2 * pi, {-10, -10, 10, 10}, false},
        {"rectangle of no size", 0, pi / 2, {0, 0, 0, 0}, false},
        {"point rectangle on an end", 0, pi / 2, {100, 0, 100, 0}, true},
    };
    // clang-format on
    for (const auto& c : arcs)
        EXPECT_EQ(D2::ArcIntersectsRect(0, 0, 100, c.start, c.end, c.rect), c.hit) << c.name;

    struct Ell {
        const char* name;
        int64_t rx, ry;
        TKVTRect rect;
        bool hit;
    };
    // clang-format off
    const Ell ells[] = {
        {"touching the bounding box", 100, 50, {100, -10, 200, 10}, false},
        {"overlapping the box only", 100, 50, {80, 40, 120, 60}, false},
        {"nearest point inside", 100, 50, {60, 30, 120, 60}, true},
        {"around the centre", 100, 50, {-5, -5, 5, 5}, true},
        {"corners reversed", 100, 50, {5, 5, -5, -5}, true},
        {"point ellipse inside", 0, 0, {-5, -5, 5, 5}, true},
        {"point ellipse on the right edge", 0, 0, {-5, -5, 0, 5}, false},
        {"point ellipse on the left edge", 0, 0, {0, -5, 5, 5}, true},
        {"vertical segment", 0, 50, {-10, 20, 10, 30}, true},
        {"beside a vertical segment", 0, 50, {1, 20, 10, 30}, false},
        {"horizontal segment", 50, 0, {20, -10, 30, 10}, true},
        {"negative radius", -1, 50, {-10, -10, 10, 10}, false},
    };
    // clang-format on
    for (const auto& c : ells)
        EXPECT_EQ(D2::EllipseIntersectsRect(0, 0, c.rx, c.ry, c.rect), c.hit) << c.name;
}

} // namespace
} // namespace kvt
