// Point-on and point-in tests of the geometry toolkit, and the angle-on-arc tests.

#include "core/geometry/Draw2D.h"

#include <gtest/gtest.h>
#include <numbers>

namespace kvt {
namespace {

using std::numbers::pi;
using D2 = TDraw2D;

TEST(Draw2DPointTests, NearSegments) {
    struct Case {
        const char* name;
        int64_t x1, y1, x2, y2;
        int32_t x, y, tol;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {"zero length: a circle around the first point", 10, 10, 10, 10, 13, 14, 5, true},
        {"zero length, just outside", 10, 10, 10, 10, 13, 14, 4, false},
        {"beside, at the tolerance", 0, 0, 100, 0, 50, 5, 5, true},
        {"beside, beyond", 0, 0, 100, 0, 50, 6, 5, false},
        {"past the end, clamped", 0, 0, 100, 0, 105, 0, 5, true},
        {"past the end, beyond", 0, 0, 100, 0, 106, 0, 5, false},
        {"before the start", 0, 0, 100, 0, -3, 4, 5, true},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(D2::PointInLine(c.x1, c.y1, c.x2, c.y2, c.x, c.y, c.tol), c.hit) << c.name;

    struct Seg {
        const char* name;
        int64_t x, y, x1, y1, x2, y2;
        double tol;
        bool hit;
    };
    // clang-format off
    const Seg segs[] = {
        {"beside", 50, 2, 0, 0, 100, 0, 2.0, true},
        {"outside the box", 50, 3, 0, 0, 100, 0, 2.0, false},
        {"past the end within the box", 102, 0, 0, 0, 100, 0, 2.0, true},
        {"past the box", 103, 0, 0, 0, 100, 0, 2.0, false},
        {"box uses the rounded tolerance", 104, 0, 0, 0, 100, 0, 3.5, true},
        {"oblique at the tolerance", -4, 3, 0, 0, 30, 40, 5.0, true},
        {"oblique beyond", -4, 3, 0, 0, 30, 40, 4.9, false},
        {"zero length", 7, 3, 5, 5, 5, 5, 2.0, true},
        {"zero length, outside", 8, 5, 5, 5, 5, 5, 2.0, false},
    };
    // clang-format on
    for (const auto& c : segs)
        EXPECT_EQ(D2::PointOnSegment(c.x, c.y, c.x1, c.y1, c.x2, c.y2, c.tol), c.hit) << c.name;
}

TEST(Draw2DPointTests, NearBezier) {
    struct Case {
        const char* name;
        int64_t p[8];
        int32_t x, y, tol;
        bool hit;
    };
    // clang-format off
    const Case cases[] = {
        {"on a sample", {0, 0, 0, 0, 100, 0, 100, 0}, 50, 0, 1, true},
        {"tolerance 0 is never met", {0, 0, 0, 0, 100, 0, 100, 0}, 0, 0, 0, false},
        {"beside", {0, 0, 0, 0, 100, 0, 100, 0}, 50, 10, 5, false},
        {"beside, wide tolerance", {0, 0, 0, 0, 100, 0, 100, 0}, 50, 10, 11, true},
        {"at exactly the tolerance (strict)", {0, 0, 0, 0, 100, 0, 100, 0}, 0, 5, 5, false},
        {"top of an arch", {0, 0, 0, 100, 100, 100, 100, 0}, 50, 75, 1, true},
        {"under an arch", {0, 0, 0, 100, 100, 100, 100, 0}, 50, 0, 10, false},
        {"far away", {0, 0, 0, 100, 100, 100, 100, 0}, 1000, 1000, 10, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        const int64_t* p = c.p;
        EXPECT_EQ(
            D2::PointInBezier(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], c.x, c.y, c.tol),
            c.hit)
            << c.name;
    }
}

TEST(Draw2DPointTests, CirclesAndEllipses) {
    struct Circle {
        int64_t x, y;
        bool on, in;
    };
    // Centre (0, 0), radius 100, tolerance 5.
    // clang-format off
    const Circle circle[] = {
        {105, 0, true, true}, {95, 0, true, true},   {63, 84, true, true}, // 105 away
        {106, 0, false, false}, {94, 0, false, true}, {0, 0, false, true},
    };
    // clang-format on
    for (const auto& c : circle) {
        EXPECT_EQ(D2::PointOnCircle(0, 0, 100, c.x, c.y, 5), c.on) << c.x << "," << c.y;
        EXPECT_EQ(D2::PointInCircle(0, 0, 100, c.x, c.y, 5), c.in) << c.x << "," << c.y;
    }

    struct Ellipse {
        const char* name;
        int64_t rx, ry, x, y;
        int32_t tol;
        bool on;
    };
    // clang-format off
    const Ellipse onEllipse[] = {
        {"on it, tolerance 1 (h = 0)", 100, 50, 100, 0, 1, false},
        {"on it, tolerance 2", 100, 50, 100, 0, 2, true},
        {"centre", 100, 50, 0, 0, 10, false},
        {"outer border", 100, 50, 0, 52, 4, true},
        {"beyond the outer border", 100, 50, 0, 53, 4, false},
        {"odd tolerance halves down", 100, 50, 0, 52, 5, true},
        {"tiny ellipse, wide band: beside", 2, 2, 3, 0, 10, true},
        {"tiny ellipse, wide band: centre", 2, 2, 0, 0, 10, true},
        {"tiny ellipse, wide band: outside", 2, 2, 8, 0, 10, false},
    };
    // clang-format on
    for (const auto& c : onEllipse)
        EXPECT_EQ(D2::PointOnEllipse(0, 0, c.rx, c.ry, c.x, c.y, c.tol), c.on) << c.name;

    struct Inside {
        int64_t rx, ry, x, y;
        bool in;
    };
    // clang-format off
    const Inside inside[] = {
        {100, 50, 100, 0, true}, {100, 50, 101, 0, false}, {100, 50, 0, 0, true},
        {100, 50, 60, 30, true}, {100, 50, 80, 40, false},
        {0, 50, 0, 10, true},    {0, 50, 1, 10, false}, // flat: a segment
        {0, 0, 0, 0, true},      {0, 0, 0, 1, false},
    };
    // clang-format on
    for (const auto& c : inside)
        EXPECT_EQ(D2::PointInEllipse(0, 0, c.rx, c.ry, c.x, c.y), c.in)
            << c.rx << "," << c.ry << " " << c.x << "," << c.y;
}

TEST(Draw2DPointTests, OnArcs) {
    struct Case {
        const char* name;
        int64_t x, y;
        double start, sweep;
        bool hit;
    };
    // Centre (0, 0), radius 1000, tolerance 2; (732, 682) lies at angle 0.75.
    // clang-format off
    const Case cases[] = {
        {"positive sweep is never met", 732, 682, 1.0, 0.5, false},
        {"within a negative sweep", 732, 682, 1.0, -0.5, true},
        {"off the radius", 1500, 1397, 1.0, -0.5, false},
        {"other side", 732, -682, 1.0, -0.5, false},
        {"no wrap-around at 0", 995, -100, 0.25, -0.5, false},
        {"just above 0", 995, 100, 0.25, -0.5, true},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(D2::PointInArc(0, 0, 1000, c.x, c.y, 2, c.start, c.sweep), c.hit) << c.name;
}

TEST(Draw2DPointTests, AnglesOnArcs) {
    struct Contains {
        double start, end, angle;
        bool ccw, in;
    };
    // clang-format off
    const Contains contains[] = {
        {5, 1, 0, false, false}, // exchanged to (1, 5) with CCW
        {1, 5, 0.5, false, true}, {1, 5, 3, false, false}, {1, 5, 5, false, true},
        {1, 5, 3, true, true},    {1, 5, 0.5, true, false}, {1, 5, 1, true, true},
        {5, 1, 3, false, true},   {5, 1, 3, true, false},
    };
    // clang-format on
    for (const auto& c : contains)
        EXPECT_EQ(D2::ArcContainsAngle(c.start, c.end, c.angle, c.ccw), c.in)
            << c.start << " " << c.end << " " << c.angle << " " << c.ccw;

    struct Within {
        double angle, start, end;
        bool in;
    };
    // clang-format off
    const Within within[] = {
        {3.0, 2.5, -2.5, true},   {0, 2.5, -2.5, false}, {-3, 2.5, -2.5, true},
        {1, 0, 2, true},          {3, 0, 2, false},      {2 * pi + 1, 0, 2, true},
        {pi, 3, -3, true},        {2, 2, 2, true},       {-pi, 3, -3, true},
    };
    // clang-format on
    for (const auto& c : within)
        EXPECT_EQ(D2::IsAngleWithinArc(c.angle, c.start, c.end), c.in)
            << c.angle << " " << c.start << " " << c.end;
}

} // namespace
} // namespace kvt
