// Crossing points of two items, pair by pair of the shapes the worker meets: segments, circles,
// arcs and ellipses (as 72 chords), with the points that lie beyond a segment's ends or off a
// circle left out.

#include "core/document/items/ItemCrossings.h"

#include "core/tests/document/TestCurveItems.h"
#include "core/tests/document/TestGuards.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>
#include <vector>

using namespace kvt;
using namespace kvt::test;

namespace {

using Pts = std::vector<std::pair<int64_t, int64_t>>;

class ItemCrossingsTest : public ::testing::Test {
protected:
    TTrackerGuard tracker;
    TTestLabel doc;

    // The crossings of a and b in the order found; both IDs are checked on the way.
    Pts Cross(const TVLRBaseItem* a, const TVLRBaseItem* b) {
        std::vector<TIntSecPoint> list;
        a->IntersectsWith(*b, list);
        Pts out;
        for (const TIntSecPoint& p : list) {
            EXPECT_EQ(p.fID1, a->InID());
            EXPECT_EQ(p.fID2, b->InID());
            out.emplace_back(p.fPoint.bX, p.fPoint.bY);
        }
        return out;
    }
};

Pts Sorted(Pts p) {
    std::sort(p.begin(), p.end());
    return p;
}

} // namespace

// One row per row of the pair table (and the pairs it does not list).
TEST_F(ItemCrossingsTest, PairTable) {
    using Make = std::function<TVLRBaseItem*(TTestLabel&)>;
    const auto line = [](int64_t x1, int64_t y1, int64_t x2, int64_t y2) -> Make {
        return [=](TTestLabel& d) { return d.Make(itLine, {x1, y1, x2, y2}); };
    };
    const auto circle = [](int64_t cx, int64_t cy, int64_t r) -> Make {
        return [=](TTestLabel& d) { return MakeCircle(d, cx, cy, r); };
    };
    // The half below the centre on the screen (angles 0 to pi, Y growing downwards).
    const auto lowerArc = [](int64_t cx, int64_t cy, int64_t r) -> Make {
        return [=](TTestLabel& d) { return MakeArc(d, cx, cy, r, 0, std::numbers::pi, true); };
    };
    const auto ellipse = [](int64_t cx, int64_t cy, int64_t rx, int64_t ry) -> Make {
        return [=](TTestLabel& d) { return MakeEllipse(d, cx, cy, rx, ry); };
    };
    // Chord crossings are approximate: a point counts as on an ellipse within 1 % of its
    // equation, on a circle within one unit.
    using Near = std::function<bool(double dx, double dy)>; // offsets from (50000, 50000)
    const Near onCircle15 = [](double dx, double dy) {
        return std::fabs(std::hypot(dx, dy) - 15000) <= 1;
    };
    const Near onWide = [](double dx, double dy) {
        return std::fabs(std::pow(dx / 20000, 2) + std::pow(dy / 10000, 2) - 1) < 0.01;
    };
    const Near onTall = [](double dx, double dy) {
        return std::fabs(std::pow(dx / 10000, 2) + std::pow(dy / 20000, 2) - 1) < 0.01;
    };
    const Near circleAndWide = [=](double dx, double dy) {
        return onCircle15(dx, dy) && onWide(dx, dy);
    };
    const Near lowerCircleAndWide = [=](double dx, double dy) {
        return dy > 0 && circleAndWide(dx, dy);
    };
    const Near bothEllipses = [=](double dx, double dy) {
        return onWide(dx, dy) && onTall(dx, dy);
    };
    struct Case {
        const char* name;
        Make a, b;
        Pts expected;   // sorted; unused for approximate rows
        int count = -1; // approximate rows: how many points, each near both curves
        Near near = nullptr;
    };
    const Case cases[] = {
        {"segment x segment", line(0, 0, 10000, 10000), line(0, 10000, 10000, 0), {{5000, 5000}}},
        {"segment x circle",
         line(0, 50000, 100000, 50000),
         circle(50000, 50000, 10000),
         {{40000, 50000}, {60000, 50000}}},
        {"circle x segment",
         circle(50000, 50000, 10000),
         line(50000, 0, 50000, 55000),
         {{50000, 40000}}},
        {"segment x arc",
         line(50000, 0, 50000, 100000),
         lowerArc(50000, 50000, 10000),
         {{50000, 60000}}},
        {"arc x segment",
         lowerArc(50000, 50000, 10000),
         line(0, 50000, 45000, 50000),
         {{40000, 50000}}},
        {"segment x ellipse",
         line(0, 50000, 100000, 50000),
         ellipse(50000, 50000, 20000, 10000),
         {{30000, 50000}, {70000, 50000}}},
        {"ellipse x segment",
         ellipse(50000, 50000, 20000, 10000),
         line(50000, 50000, 50000, 0),
         {{50000, 40000}}},
        {"circle x circle",
         circle(40000, 50000, 10000),
         circle(60000, 50000, 10000),
         {{50000, 50000}}},
        {"circle x arc",
         circle(50000, 50000, 10000),
         lowerArc(60000, 50000, 10000),
         {{55000, 58660}}},
        {"arc x circle",
         lowerArc(60000, 50000, 10000),
         circle(50000, 50000, 10000),
         {{55000, 58660}}},
        {"arc x arc",
         lowerArc(50000, 50000, 10000),
         lowerArc(60000, 50000, 10000),
         {{55000, 58660}}},
        {"circle x ellipse",
         circle(50000, 50000, 15000),
         ellipse(50000, 50000, 20000, 10000),
         {},
         4,
         circleAndWide},
        {"ellipse x circle",
         ellipse(50000, 50000, 20000, 10000),
         circle(50000, 50000, 15000),
         {},
         4,
         circleAndWide},
        {"arc x ellipse",
         lowerArc(50000, 50000, 15000),
         ellipse(50000, 50000, 20000, 10000),
         {},
         2,
         lowerCircleAndWide},
        {"ellipse x arc",
         ellipse(50000, 50000, 20000, 10000),
         lowerArc(50000, 50000, 15000),
         {},
         2,
         lowerCircleAndWide},
        {"ellipse x ellipse",
         ellipse(50000, 50000, 20000, 10000),
         ellipse(50000, 50000, 10000, 20000),
         {},
         4,
         bothEllipses},
        {"point x line: not listed",
         [](TTestLabel& d) {
             return d.Make(itPoint, {5000, 5000});
         },
         line(0, 0, 10000, 10000),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel d;
        TVLRBaseItem* a = c.a(d);
        TVLRBaseItem* b = c.b(d);
        const Pts got = Cross(a, b);
        if (c.count < 0) {
            EXPECT_EQ(Sorted(got), c.expected);
            continue;
        }
        ASSERT_EQ(got.size(), static_cast<size_t>(c.count));
        for (const auto& [x, y] : got)
            EXPECT_TRUE(c.near(x - 50000.0, y - 50000.0)) << x << ", " << y;
    }
}

TEST_F(ItemCrossingsTest, SegmentsOfEachKind) {
    // Lines meeting only at their ends give that end; parallel lines none.
    EXPECT_EQ(Cross(doc.Make(itLine, {0, 0, 10000, 0}), doc.Make(itLine, {10000, 0, 10000, 9000})),
              (Pts{{10000, 0}}));
    EXPECT_EQ(Cross(doc.Make(itLine, {0, 0, 10000, 0}), doc.Make(itLine, {0, 10, 10000, 10})),
              Pts{});
    // The rectangle's edges in order: top, right, bottom, left.
    EXPECT_EQ(Cross(doc.Make(itRectangle, {10000, 10000, 30000, 30000}),
                    doc.Make(itLine, {0, 20000, 40000, 20000})),
              (Pts{{30000, 20000}, {10000, 20000}}));
    // A polygon's closing edge comes last; a polyline has none.
    const std::vector<int64_t> tri{0, 0, 10000, 0, 10000, 10000};
    TVLRBaseItem* cut = doc.Make(itLine, {0, 6000, 4000, 2000});
    EXPECT_EQ(Cross(doc.Make(itPolygon, tri), cut), (Pts{{3000, 3000}}));
    EXPECT_EQ(Cross(doc.Make(itPolyLine, tri), cut), Pts{});
    // A dimension crosses with its dimension line, points 5 and 6.
    TVLRBaseItem* dim = doc.Make(itDim, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 10000, 5000});
    EXPECT_EQ(Cross(dim, doc.Make(itLine, {3000, 0, 3000, 9000})), (Pts{{3000, 5000}}));
}

TEST_F(ItemCrossingsTest, CirclesTouchingAndNested) {
    EXPECT_EQ(Cross(MakeCircle(doc, 50000, 50000, 20000), MakeCircle(doc, 52000, 50000, 5000)),
              Pts{});
    EXPECT_EQ(Cross(MakeCircle(doc, 30000, 50000, 10000), MakeCircle(doc, 50000, 50000, 10000)),
              (Pts{{40000, 50000}}));
    // A tangent line touches once.
    EXPECT_EQ(
        Cross(doc.Make(itLine, {0, 60000, 100000, 60000}), MakeCircle(doc, 50000, 50000, 10000)),
        (Pts{{50000, 60000}}));
    // Two circles across each other: both points.
    EXPECT_EQ(
        Sorted(Cross(MakeCircle(doc, 40000, 50000, 10000), MakeCircle(doc, 50000, 50000, 10000))),
        (Pts{{45000, 41340}, {45000, 58660}}));
}

// The half arc crossed by the line through its centre perpendicular to its chord.
TEST_F(ItemCrossingsTest, HalfArcCrossedOnce) {
    TVLRBaseItem* arc = MakeArc(doc, 50000, 50000, 10000, 0, std::numbers::pi, true);
    EXPECT_EQ(Cross(doc.Make(itLine, {50000, 30000, 50000, 70000}), arc), (Pts{{50000, 60000}}));
    // The same arc run the other way round covers the other half.
    TVLRBaseItem* other = MakeArc(doc, 50000, 50000, 10000, 0, std::numbers::pi, false);
    EXPECT_EQ(Cross(doc.Make(itLine, {50000, 30000, 50000, 70000}), other), (Pts{{50000, 40000}}));
}

// The routines cross infinite lines; what lies beyond a segment's ends or off the circle is
// no crossing.
TEST_F(ItemCrossingsTest, NoPhantomCrossings) {
    TVLRBaseItem* c = MakeCircle(doc, 50000, 50000, 10000);
    // A segment that stops short of the circle.
    EXPECT_EQ(Cross(doc.Make(itLine, {0, 50000, 30000, 50000}), c), Pts{});
    // A near miss, three units outside: the routine's nearest point is no crossing.
    EXPECT_EQ(Cross(doc.Make(itLine, {0, 60003, 100000, 60003}), c), Pts{});
    // Ellipse: the segment ends inside.
    TVLRBaseItem* e = MakeEllipse(doc, 50000, 50000, 20000, 10000);
    EXPECT_EQ(Cross(doc.Make(itLine, {0, 50000, 50000, 50000}), e), (Pts{{30000, 50000}}));
    // A circle just inside another, within the routine's tolerance: its point lies far off
    // both circles.
    EXPECT_EQ(Cross(MakeCircle(doc, 50000, 50000, 20000), MakeCircle(doc, 50000, 50001, 19998)),
              Pts{});
    // Items apart.
    EXPECT_EQ(Cross(doc.Make(itLine, {0, 0, 100, 100}), c), Pts{});
}

TEST_F(ItemCrossingsTest, ChordsOfAnEllipse) {
    const std::vector<TVLRCrossSegment> chords = EllipseChords(50000, 50000, 20000, 10000);
    ASSERT_EQ(chords.size(), 72u);
    EXPECT_EQ(chords[0].A.bX, 70000);
    EXPECT_EQ(chords[0].A.bY, 50000);
    // 5 degrees: 20000 cos = 19923.89, 10000 sin = 871.56.
    EXPECT_EQ(chords[0].B.bX, 69924);
    EXPECT_EQ(chords[0].B.bY, 50872);
    EXPECT_EQ(chords[17].B.bX, 50000); // 90 degrees
    EXPECT_EQ(chords[17].B.bY, 60000);
    EXPECT_EQ(chords[71].B.bX, 70000); // closed
    EXPECT_EQ(chords[71].B.bY, 50000);
    for (size_t k = 1; k < chords.size(); ++k) {
        EXPECT_EQ(chords[k].A.bX, chords[k - 1].B.bX);
        EXPECT_EQ(chords[k].A.bY, chords[k - 1].B.bY);
    }
}

// The worker pairs shapes taken beforehand: changing an item afterwards changes nothing.
TEST_F(ItemCrossingsTest, ShapesAreSnapshots) {
    TVLRBaseItem* a = doc.Make(itLine, {0, 0, 10000, 10000});
    TVLRBaseItem* b = doc.Make(itLine, {0, 10000, 10000, 0});
    const TVLRCrossShape sa = a->CrossShape(), sb = b->CrossShape();
    b->SetBase(1, 20000, 20000);
    std::vector<TIntSecPoint> list;
    IntersectsWith(sa, sb, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].fPoint.bX, 5000);
    // A circle without its geometry service has no shape.
    EXPECT_EQ(doc.Make(itCircle, {0, 0, 10, 10})->CrossShape().Shape, TVLRCrossShape::csNone);
}
