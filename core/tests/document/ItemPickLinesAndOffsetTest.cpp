// The segment hit test and the parallel outline of the offset action.

#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace kvt;
using namespace kvt::test;

namespace {

using Pts = std::vector<std::pair<int64_t, int64_t>>;

class ItemPickLinesAndOffsetTest : public ::testing::Test {
protected:
    TTrackerGuard tracker;
    TTestLabel doc;
};

Pts CoordsOfPoints(const TKVTPtoA& aPoints) {
    Pts out;
    for (const TKVTPto& p : aPoints)
        out.emplace_back(p.bX, p.bY);
    return out;
}

} // namespace

TEST_F(ItemPickLinesAndOffsetTest, PickLines) {
    struct Case {
        const char* name;
        TKVTItemType kind;
        std::vector<int64_t> coords;
        int64_t x, y;
        int32_t tol;
        int32_t expected;
    };
    const std::vector<int64_t> tri{0, 0, 10000, 0, 10000, 10000};
    const Case cases[] = {
        {"first segment, tolerance included", itPolyLine, tri, 5000, 200, 200, 1},
        {"just beyond the tolerance", itPolyLine, {0, 0, 10000, 0}, 5000, 201, 200, -1},
        {"the first segment within wins", itPolyLine, tri, 10000, 0, 10, 1},
        {"the infinite line counts", itPolyLine, tri, 10000, 20000, 0, 2},
        {"polygon closing segment", itPolygon, tri, 5000, 5000, 10, 3},
        {"polyline has none", itPolyLine, tri, 5000, 5000, 10, -1},
        {"distance is rounded", itPolyLine, {0, 0, 2, 1}, 0, 1, 0, -1}, // 2 / sqrt 5 = 0.89 -> 1
        // Equal consecutive points make no line (and no division by zero).
        {"zero-length segment skipped", itPolyLine, {0, 0, 0, 0, 10000, 0}, 5000, 5000, 10, -1},
        {"and the next one still found", itPolyLine, {0, 0, 0, 0, 10000, 0}, 5000, 5, 10, 2},
        {"closing segment of equal ends", itPolygon, {7, 7, 10000, 7, 7, 7}, 5000, 5000, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.Make(c.kind, c.coords)->PickLines(c.x, c.y, c.tol, false), c.expected);
    }
}

TEST_F(ItemPickLinesAndOffsetTest, OffsetOutlines) {
    struct Case {
        const char* name;
        TKVTItemType kind;
        std::vector<int64_t> coords;
        int64_t dist, x, y;
        bool closed;
        Pts expected;
    };
    const Case cases[] = {
        {"open, on the pointer's side, mitred",
         itPolyLine,
         {0, 0, 10000, 0, 10000, 10000},
         1000,
         5000,
         -3000,
         false,
         {{0, -1000}, {11000, -1000}, {11000, 10000}}},
        {"the other side",
         itPolyLine,
         {0, 0, 10000, 0, 10000, 10000},
         1000,
         5000,
         3000,
         false,
         {{0, 1000}, {9000, 1000}, {9000, 10000}}},
        {"nearest point's incoming segment decides",
         itPolyLine,
         {0, 0, 10000, 0, 10000, 10000},
         1000,
         13000,
         9000,
         false,
         {{0, -1000}, {11000, -1000}, {11000, 10000}}},
        {"closed: every vertex from its two edges",
         itPolygon,
         {0, 0, 10000, 0, 10000, 10000, 0, 10000},
         1000,
         5000,
         -3000,
         true,
         {{-1000, -1000}, {11000, -1000}, {11000, 11000}, {-1000, 11000}}},
        {"closed, inwards",
         itPolygon,
         {0, 0, 10000, 0, 10000, 10000, 0, 10000},
         1000,
         5000,
         2000,
         true,
         {{1000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}}},
        // Collinear points: the outline goes straight on through the shared end.
        {"collinear vertex on the outline",
         itPolyLine,
         {0, 0, 5000, 0, 10000, 0, 10000, 10000},
         1000,
         5000,
         -3000,
         false,
         {{0, -1000}, {5000, -1000}, {11000, -1000}, {11000, 10000}}},
        {"collinear closing vertex",
         itPolygon,
         {0, 0, 10000, 0, 10000, 10000, 0, 10000, 0, 5000},
         1000,
         5000,
         -3000,
         true,
         {{-1000, -1000}, {11000, -1000}, {11000, 11000}, {-1000, 11000}, {-1000, 5000}}},
        // Equal consecutive points have no parallel: they join the segments around them.
        {"zero-length segment skipped",
         itPolyLine,
         {0, 0, 10000, 0, 10000, 0, 10000, 10000},
         1000,
         5000,
         -3000,
         false,
         {{0, -1000}, {11000, -1000}, {11000, -1000}, {11000, 10000}}},
        {"zero-length closing segment",
         itPolygon,
         {0, 0, 10000, 0, 10000, 10000, 0, 0},
         1000,
         5000,
         -3000,
         true,
         {{-2414, -1000}, {11000, -1000}, {11000, 12414}, {-2414, -1000}}},
        {"distance 0 keeps the points",
         itPolyLine,
         {0, 0, 10000, 0, 10000, 10000},
         0,
         5000,
         -3000,
         false,
         {{0, 0}, {10000, 0}, {10000, 10000}}},
        {"one point has no outline", itPolyLine, {5, 5}, 1000, 0, 0, false, {{5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVLRBaseItem* item = doc.Make(c.kind, c.coords);
        const Pts before = CoordsOf(*item);
        TKVTPtoA out{TKVTPto{1, 1}};
        item->Offset(c.dist, c.x, c.y, c.closed, out);
        EXPECT_EQ(CoordsOfPoints(out), c.expected);
        EXPECT_EQ(CoordsOf(*item), before); // the item itself is not changed
    }
}
