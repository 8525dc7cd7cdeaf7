// The path animator: timing, easing, segment weights, curves, waypoints and its messages.

#include "core/symbols/PathAnimator.h"

#include "core/document/base/DocumentErrors.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace kvt {
namespace {

TPathSegment LineSeg(double x1, double y1, double x2, double y2, double speed = 1) {
    TPathSegment s;
    s.StartPoint = {x1, y1};
    s.EndPoint = {x2, y2};
    s.SpeedFactor = speed;
    return s;
}

TEST(PathAnimator, NewAnimator) {
    TPathAnimator a;
    double x = 7, y = 8, r = 9;
    EXPECT_EQ(a.GetProgress(), 0.0);
    EXPECT_EQ(a.GetTimeScale(), 1.0);
    EXPECT_EQ(a.GetEasing(), peLinear);
    EXPECT_FALSE(a.IsReverse());
    EXPECT_FALSE(a.Update(0.1, x, y, r));
    EXPECT_FALSE(a.Seek(0.5, x, y, r));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(r, 9.0);
    // Timing without a path answers False too.
    a.SetTiming(2, 1);
    EXPECT_FALSE(a.Update(0.1, x, y, r));
    EXPECT_EQ(y, 8.0);
}

// Line (0,0)-(10,0), total time 2: the steps of one pass forward, reversed and at scale 2.
TEST(PathAnimator, LinePasses) {
    struct Step {
        double delta;
        bool result;
        double x, remaining;
    };
    struct Case {
        const char* what;
        bool reverse;
        double scale;
        std::vector<Step> steps;
    } cases[] = {
        {"forward", false, 1, {{0.5, true, 2.5, 0}, {2, false, 10, 0.5}}},
        {"reverse", true, 1, {{0.5, true, 7.5, 0}, {1.0, true, 2.5, 0}, {1, false, 0, 0.5}}},
        {"scale 2", false, 2, {{0.25, true, 2.5, 0}, {1.0, false, 10, 0.25}}},
        {"scale 2 exact", false, 2, {{1, false, 10, 0}}},
    };
    for (const Case& c : cases) {
        TPathAnimator a;
        a.SetPath(ptLine, {LineSeg(0, 0, 10, 0)});
        a.SetTiming(2, c.scale);
        a.SetReverse(c.reverse);
        a.Reset();
        for (const Step& s : c.steps) {
            double x = -1, y = -1, r = -1, rem = -1;
            EXPECT_EQ(a.Update(s.delta, x, y, r, rem), s.result) << c.what;
            EXPECT_DOUBLE_EQ(x, s.x) << c.what;
            EXPECT_DOUBLE_EQ(rem, s.remaining) << c.what;
            EXPECT_EQ(r, 0.0) << c.what; // the heading of the segment, also in reverse
        }
    }
    TPathAnimator a;
    a.SetPath(ptLine, {LineSeg(0, 0, 10, 0)});
    a.SetTiming(2, 1);
    double x, y, r;
    a.Update(1, x, y, r);
    a.SetTiming(4, 1); // keeps progress 0.5
    EXPECT_EQ(a.GetProgress(), 0.5);
    a.Update(0, x, y, r);
    EXPECT_DOUBLE_EQ(x, 5);
    a.UpdateTimeScale(4);
    EXPECT_EQ(a.GetProgress(), 0.5);
    EXPECT_EQ(a.GetTimeScale(), 4.0);
}

TEST(PathAnimator, Easing) {
    struct Case {
        TPathEasing easing;
        double t, p;
    } cases[] = {
        {peLinear, 0.3, 0.3},       {peEaseIn, 0.5, 0.25},      {peEaseOut, 0.5, 0.75},
        {peEaseInOut, 0.25, 0.125}, {peEaseInOut, 0.75, 0.875}, {peSmoothStep, 0.25, 0.15625},
        {peEaseIn, -1, 0},          {peEaseOut, 2, 1},
    };
    for (const Case& c : cases) {
        TPathAnimator a;
        a.SetEasing(c.easing);
        EXPECT_DOUBLE_EQ(a.ApplyEasing(c.t), c.p) << c.easing << " " << c.t;
        if (c.t >= 0 && c.t <= 1) {
            EXPECT_NEAR(a.InverseEasing(c.p), c.t, 1e-12) << c.easing;
        }
    }
    TPathAnimator linear;
    EXPECT_EQ(linear.InverseEasing(0.3), 0.3); // exact, no bisection
    // Changing the easing keeps the point's place on the path.
    TPathAnimator a;
    a.SetPath(ptLine, {LineSeg(0, 0, 10, 0)});
    a.SetTiming(1, 1);
    double x, y, r;
    a.Update(0.25, x, y, r);
    a.SetEasing(peEaseInOut);
    EXPECT_NEAR(a.GetPathProgress(), 0.25, 1e-12);
    a.Update(0, x, y, r);
    EXPECT_NEAR(x, 2.5, 1e-9);
}

TEST(PathAnimator, SegmentWeights) {
    struct Case {
        double speed2;
        double time; // of total 1
        double x;    // the path runs along X: 0..10, then 10..40
    } cases[] = {
        {1, 0.5, 20},  // half of 40 units of weight: 10 into the second segment
        {3, 0.5, 10},  // both segments take equal time: the boundary, in the first
        {3, 0.75, 25}, // half of the second
        {0, 0.5, 20},  // a factor of 0 counts as 1
        {1, 0.25, 10}, // a boundary weight belongs to the earlier segment
    };
    for (const Case& c : cases) {
        TPathAnimator a;
        a.SetPath(ptPolyline, {LineSeg(0, 0, 10, 0), LineSeg(10, 0, 40, 0, c.speed2)});
        a.SetTiming(1, 1);
        EXPECT_DOUBLE_EQ(a.GetPathLength(), 40);
        double x, y, r;
        ASSERT_TRUE(a.CalculatePosition(c.time, x, y, r));
        EXPECT_NEAR(x, c.x, 1e-9) << c.speed2 << " " << c.time;
    }
    TPathAnimator a;
    a.SetPath(ptPolyline, {LineSeg(0, 0, 10, 0), LineSeg(10, 0, 10, 30)});
    a.SetTiming(1, 1);
    double x, y, r;
    a.CalculatePosition(0.25, x, y, r);
    EXPECT_EQ(r, 0.0); // still the first segment
    a.CalculatePosition(0.2500001, x, y, r);
    EXPECT_NEAR(r, std::numbers::pi / 2, 1e-12);
    EXPECT_FALSE(a.CalculatePosition(1.5, x, y, r));
    EXPECT_FALSE(a.CalculatePosition(-0.1, x, y, r));
}

TEST(PathAnimator, Waypoints) {
    TPathAnimator a;
    a.SetPath(ptPolyline, {LineSeg(0, 0, 10, 0), LineSeg(10, 0, 20, 0), LineSeg(20, 0, 40, 0)});
    using V = std::vector<int32_t>;
    EXPECT_EQ(a.GetCrossedWaypoints(0, 1), (V{1, 2, 3}));
    EXPECT_EQ(a.GetCrossedWaypoints(1, 0), (V{2, 1, 0}));
    EXPECT_EQ(a.GetCrossedWaypoints(0.25, 0.5), (V{2})); // f < w <= t
    EXPECT_EQ(a.GetCrossedWaypoints(0.5, 0.25), (V{1})); // t <= w < f
    EXPECT_EQ(a.GetCrossedWaypoints(0.5, 0.5), V{});
    EXPECT_EQ(TPathAnimator().GetCrossedWaypoints(0, 1), V{});

    // The progresses given are eased before the comparison: with ease-in, time progress 0.6 is
    // path progress 0.36, short of the waypoint at 0.5 between two equal segments.
    TPathAnimator eased;
    eased.SetPath(ptPolyline, {LineSeg(0, 0, 10, 0), LineSeg(10, 0, 20, 0)});
    eased.SetEasing(peEaseIn);
    EXPECT_EQ(eased.GetCrossedWaypoints(0, 0.6), V{});
    EXPECT_EQ(eased.GetCrossedWaypoints(0, 0.75), (V{1})); // 0.5625
    EXPECT_EQ(eased.GetCrossedWaypoints(1, 0.75), V{});    // 0.5625 down to ... not below 0.5
    EXPECT_EQ(eased.GetCrossedWaypoints(1, 0.7), (V{1}));  // 0.49
}

TEST(PathAnimator, Curves) {
    double x, y, r;
    TPathSegment circle;
    circle.StartPoint = {5, 5};
    circle.Radius = 2;
    TPathAnimator a;
    a.SetPath(ptCircle, {circle});
    a.SetTiming(4, 1);
    ASSERT_TRUE(a.CalculatePosition(0, x, y, r));
    EXPECT_DOUBLE_EQ(x, 7);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(r, std::numbers::pi / 2);
    a.CalculatePosition(1, x, y, r);
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(y, 7, 1e-12);
    EXPECT_NEAR(a.GetPathLength(), 4 * std::numbers::pi, 1e-12);

    // An ellipse with equal angles makes a full turn; its length is the 48-chord polygon.
    TPathSegment ellipse = circle;
    ellipse.StartPoint = {0, 0};
    ellipse.RadiusY = 2;
    ellipse.StartAngle = ellipse.EndAngle = 90;
    a.SetPath(ptEllipse, {ellipse});
    EXPECT_NEAR(a.GetPathLength(), 48 * 2 * 2 * std::sin(std::numbers::pi / 48), 1e-9);
    a.CalculatePosition(2, x, y, r); // half way: the opposite side
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, -2, 1e-9);

    // An arc from 0 to -90 degrees runs against increasing angle; the heading follows it.
    TPathSegment arc = circle;
    arc.StartPoint = {0, 0};
    arc.StartAngle = 0;
    arc.EndAngle = -90;
    a.SetPath(ptArc, {arc});
    a.CalculatePosition(0, x, y, r);
    EXPECT_NEAR(r, -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(a.GetPathLength(), std::numbers::pi, 1e-12);

    // Two Bezier segments meeting at a right angle: even speed, and the heading turns over the
    // last hundredth of the first.
    TPathSegment b1, b2;
    b1.StartPoint = {0, 0};
    b1.ControlPoint1 = {1, 0};
    b1.ControlPoint2 = {2, 0};
    b1.EndPoint = {3, 0};
    b2.StartPoint = {3, 0};
    b2.ControlPoint1 = {3, 1};
    b2.ControlPoint2 = {3, 2};
    b2.EndPoint = {3, 3};
    a.SetPath(ptBezier, {b1, b2});
    a.SetTiming(1, 1);
    a.CalculatePosition(0.125, x, y, r);
    EXPECT_NEAR(x, 0.75, 1e-9);
    EXPECT_NEAR(r, 0, 1e-12);
    a.CalculatePosition(0.5 * 0.995, x, y, r);
    EXPECT_NEAR(r, std::numbers::pi / 4, 1e-6);
    a.CalculatePosition(0.75, x, y, r);
    EXPECT_NEAR(y, 1.5, 1e-9);
    EXPECT_NEAR(r, std::numbers::pi / 2, 1e-12);
}

TEST(PathAnimator, Messages) {
    TPathAnimator a;
    double x, y, r;
    const std::vector<std::pair<std::function<void()>, const char*>> cases = {
        {[&] { a.SetTiming(0, 1); }, "TotalTime must be greater than zero"},
        {[&] { a.SetTiming(1, -1); }, "TimeScale must be greater than zero"},
        {[&] { a.UpdateTimeScale(0); }, "TimeScale must be greater than zero"},
        {[&] { a.Update(-0.1, x, y, r); }, "DeltaTime must be zero or greater"},
        {[&] { a.Seek(1.5, x, y, r); }, "Progress must be between zero and one"},
        {[&] { a.GetCrossedWaypoints(0, -0.5); }, "Progress must be between zero and one"},
        {[&] { a.SetTiming(std::nan(""), 1); }, "TotalTime must be greater than zero"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const EArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(message));
        }
    }
    EXPECT_EQ(a.GetTimeScale(), 1.0);
}

} // namespace
} // namespace kvt
