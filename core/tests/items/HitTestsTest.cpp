// Hit tests, selection rectangles, snap points, point insertion and centres of the item kinds.

#include "core/tests/items/ItemsFixture.h"

namespace kvt::test {
namespace {

struct THit {
    int64_t x, y;
    int32_t tol;
    bool flag;
    bool hit;
};

void ExpectHits(TVLRBaseItem* aItem, std::initializer_list<THit> aCases, const char* aName) {
    for (const THit& c : aCases)
        EXPECT_EQ(aItem->Pick(c.x, c.y, c.tol, c.flag), c.hit)
            << aName << " at (" << c.x << ", " << c.y << ") tol " << c.tol;
}

TEST_F(ItemsTest, LineHitsNearItsSegmentOnly) {
    auto* line = doc->AddBaseLine(10000, 10000, 30000, 10000);
    ExpectHits(line,
               {{20000, 10150, 200, false, true},
                {20000, 10250, 200, false, false},
                {30150, 10000, 200, false, true},  // within the tolerance of the end
                {30500, 10000, 200, false, false}, // on the extension, beyond it
                {9850, 9850, 200, false, false}},
               "line");
    auto* dot = doc->AddBaseLine(5000, 5000, 5000, 5000);
    ExpectHits(dot,
               {{5100, 5100, 200, false, true},
                {5000, 5300, 200, false, false},
                {4800, 5000, 200, false, true}},
               "coincident points");
    EXPECT_EQ(line->CenterPoint().X, 20000);
    auto* slant = doc->AddBaseLine(10000, 50000, 30000, 10000);
    EXPECT_EQ(slant->CenterPoint().X, 20000);
    EXPECT_EQ(slant->CenterPoint().Y, 30000);
    // Crossing the middle with both ends outside.
    const TKVTRect band{15000, 5000, 25000, 15000};
    EXPECT_TRUE(line->SearchRect(band, true));
    EXPECT_FALSE(line->SearchRect(band, false));
}

TEST_F(ItemsTest, PolyLineHitsAndInsertion) {
    const int64_t c[] = {0, 0, 10000, 0, 10000, 10000, 20000, 10000};
    auto* poly = static_cast<TPolyLine*>(doc->AddBasePolyLine(c));
    ExpectHits(poly,
               {{5000, 100, 200, false, true},
                {10100, 5000, 200, false, true},
                {5000, 5000, 200, false, false},
                {20100, 10000, 200, false, false}}, // beyond Right of a rectangle with extent
               "polyline");
    EXPECT_TRUE(poly->InsertPoint(10050, 4000, 200)); // near segment 2
    ASSERT_EQ(poly->Points().size(), 5u);
    EXPECT_EQ(poly->GetPoint(3).bX, 10050);
    EXPECT_EQ(poly->GetPoint(4).bY, 10000);
    EXPECT_FALSE(poly->InsertPoint(5000, 5000, 200));
    EXPECT_EQ(poly->Points().size(), 5u);
}

TEST_F(ItemsTest, InsertionLandsOnTheSegmentClickedNotOnAnExtension) {
    // Segment 3 lies on the extension of segment 1: (0,0)-(10000,0), up, then (20000,..)
    const int64_t c[] = {0, 0, 10000, 0, 10000, 5000, 20000, 0, 30000, 0};
    auto* poly = static_cast<TPolyLine*>(doc->AddBasePolyLine(c));
    EXPECT_TRUE(poly->InsertPoint(25000, 0, 100));
    EXPECT_EQ(CoordsOf(*poly), (std::vector<std::pair<int64_t, int64_t>>{
                                   {0, 0}, {10000, 0}, {10000, 5000}, {20000, 0}, {25000, 0},
                                   {30000, 0}}));
    // A zero-length segment is a point: no division by zero, and the search goes on.
    const int64_t z[] = {0, 0, 0, 0, 10000, 0};
    auto* zero = static_cast<TPolyLine*>(doc->AddBasePolyLine(z));
    EXPECT_TRUE(zero->Pick(5000, 50, 100, false));
    EXPECT_TRUE(zero->InsertPoint(5000, 50, 100));
    EXPECT_EQ(zero->GetPoint(3).bX, 5000);
}

TEST_F(ItemsTest, PolyLineFitHoldsTheMarkerSquares) {
    const int64_t c[] = {10000, 10000, 20000, 10000};
    auto* poly = static_cast<TPolyLine*>(doc->AddBasePolyLine(c));
    poly->SetFromType(ttArrow);
    poly->SetBaseSizeFrom(3000);
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    poly->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 7000);
    EXPECT_EQ(maxX, 20050); // no end marker: only half the pen width
    EXPECT_EQ(minY, 7000);
    EXPECT_EQ(maxY, 13000);
    EXPECT_EQ(poly->CenterPoint().X, 15000);
}

TEST_F(ItemsTest, RectangleOutlineBandAndFill) {
    auto* rect = static_cast<TRectangle*>(doc->AddBaseRectangle(0, 0, 100000, 50000));
    rect->SetFilled(false);
    ExpectHits(rect,
               {{50000, 300, 500, false, true},
                {50000, 25000, 500, false, false},
                {100200, 25000, 500, false, false},
                {99500, 25000, 500, false, true},
                {50000, 50000, 500, false, false}}, // the bottom edge is outside
               "unfilled rectangle");
    rect->SetFilled(true);
    ExpectHits(rect, {{50000, 25000, 500, false, true}}, "filled rectangle");
    EXPECT_EQ(rect->CenterPoint().X, 50000);
    EXPECT_EQ(rect->CenterPoint().Y, 25000);
}

TEST_F(ItemsTest, RectangleSnapPoints) {
    auto* rect = static_cast<TRectangle*>(doc->AddBaseRectangle(0, 0, 100000, 50000));
    struct TCase {
        const char* name;
        TKVTSnap snap;
        int64_t x, y;
        int32_t radio;
        bool found;
        int64_t sx, sy;
        TKVRefType type;
    };
    const TCase cases[] = {
        {"bottom-left corner", snEnd, 300, 49800, 0, true, 0, 50000, rtyRect},
        {"corner with a radius", snEnd, 300, 49800, 2000, false, 0, 0, rtyRect},
        {"middle of the left edge", snMiddle, 200, 25100, 0, true, 0, 25000, rtyRect},
        {"middle of the bottom edge", snMiddle, 50100, 49900, 0, true, 50000, 50000, rtyRect},
        {"centre", snCenter, 50300, 24800, 0, true, 50000, 25000, rtyCircle},
        {"far from the centre", snCenter, 30000, 24800, 0, false, 0, 0, rtyRect},
        {"no such kind", snPoint, 0, 0, 0, false, 0, 0, rtyRect},
    };
    for (const TCase& c : cases) {
        rect->SetBaseRadio(c.radio);
        TKVTRef ref;
        ref.Reset(true);
        EXPECT_EQ(rect->CheckPoint(c.x, c.y, 500, c.snap, ref), c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(ref.bX, c.sx) << c.name;
        EXPECT_EQ(ref.bY, c.sy) << c.name;
        EXPECT_EQ(ref.fType, c.type) << c.name;
    }
    // The perpendicular from the last point onto the top edge.
    rect->SetBaseRadio(0);
    TKVTRef ref;
    ref.Reset(true);
    ref.lbX = 30000;
    ref.lbY = -20000;
    EXPECT_TRUE(rect->CheckPoint(30100, 100, 500, snPerpendicular, ref));
    EXPECT_EQ(ref.bX, 30000);
    EXPECT_EQ(ref.bY, 0);
    ref.Reset(true);
    EXPECT_FALSE(rect->CheckPoint(30100, 100, 500, snPerpendicular, ref));
}

TEST_F(ItemsTest, PolygonEdgesInteriorAndInsertion) {
    const int64_t c[] = {0, 0, 10000, 0, 10000, 10000, 0, 10000};
    auto* polygon = static_cast<TPolygon*>(doc->AddBasePolygon(c));
    polygon->SetFilled(false);
    ExpectHits(polygon,
               {{5000, 100, 200, true, true},
                {5000, 5000, 200, true, false},
                {100, 5000, 200, false, true}}, // the closing edge
               "unfilled polygon");
    polygon->SetFilled(true);
    ExpectHits(polygon, {{5000, 5000, 200, true, true}, {5000, 5000, 200, false, false}},
               "filled polygon");

    TPolygon* closing = static_cast<TPolygon*>(doc->AddBasePolygon(c));
    EXPECT_TRUE(closing->InsertPoint(50, 5000, 200));
    ASSERT_EQ(closing->Points().size(), 5u);
    EXPECT_EQ(closing->GetPoint(5).bX, 50);
    TPolygon* second = static_cast<TPolygon*>(doc->AddBasePolygon(c));
    EXPECT_TRUE(second->InsertPoint(9950, 5000, 200));
    EXPECT_EQ(second->GetPoint(3).bX, 9950);
    EXPECT_EQ(second->GetPoint(4).bY, 10000);
    EXPECT_EQ(second->GetPoint(5).bX, 0);
}

TEST_F(ItemsTest, CentresBeyondInt32AndWithoutPoints) {
    const int64_t big = int64_t{1} << 40;
    const int64_t c[] = {big, big, big + 4000, big, big + 4000, big + 2000};
    auto* polygon = static_cast<TPolygon*>(doc->AddBasePolygon(c));
    EXPECT_EQ(polygon->CenterPoint().X, big + 2666);
    EXPECT_EQ(polygon->CenterPoint().Y, big + 666);
    const int64_t huge = INT64_MAX - 10;
    const int64_t h[] = {huge, huge, huge, huge};
    auto* poly = doc->AddBasePolyLine(h);
    EXPECT_EQ(poly->CenterPoint().X, huge);
    auto* empty = doc->NewItem<TPolygon>(0, false);
    EXPECT_EQ(empty->CenterPoint().X, 0);
    EXPECT_EQ(empty->CenterPoint().Y, 0);
    // Picks beyond 2^31 base units keep their precision.
    const int64_t far = int64_t{3} << 31;
    auto* line = doc->AddBaseLine(far, far, far + 100000, far);
    EXPECT_TRUE(line->Pick(far + 50000, far + 100, 200, false));
    EXPECT_FALSE(line->Pick(far + 50000, far + 300, 200, false));
    const int64_t b[] = {far, far, far + 30000, far, far + 60000, far, far + 90000, far};
    auto* bezier = doc->AddBaseBezier(b);
    EXPECT_TRUE(bezier->Pick(far + 45000, far + 100, 200, false));
}

TEST_F(ItemsTest, BezierSegmentsChordAndSurplusPoints) {
    // Two segments bulging up from y = 20000; the control points lie far above the curve.
    const int64_t c[] = {0,     20000, 0,     0, 20000, 0, 20000, 20000,
                         20000, 40000, 40000, 40000, 40000, 20000};
    auto* bezier = static_cast<TBezier*>(doc->AddBaseBezier(c));
    EXPECT_EQ(bezier->SegmentCount(), 2);
    bezier->SetFilled(false);
    ExpectHits(bezier,
               {{10000, 5000, 300, false, true},   // top of segment 1
                {30000, 35000, 300, false, true},  // bottom of segment 2
                {0, 300, 300, false, false},       // near control point 2
                {20000, 20000, 300, false, true},  // the joint
                {10000, 20000, 300, false, false}}, // the chord, unfilled
               "unfilled curve");
    bezier->SetFilled(true);
    ExpectHits(bezier, {{10000, 20000, 300, true, true}, {10000, 15000, 300, true, false}},
               "filled curve");
    // A surplus point is kept but not tested as a segment.
    const int64_t s[] = {0, 0, 0, 10000, 10000, 10000, 10000, 0, 20000, 0};
    auto* surplus = static_cast<TBezier*>(doc->AddBaseBezier(s));
    surplus->SetFilled(false);
    EXPECT_EQ(surplus->Points().size(), 5u);
    EXPECT_EQ(surplus->SegmentCount(), 1);
    EXPECT_FALSE(surplus->Pick(15000, 0, 300, false));
    EXPECT_TRUE(surplus->InsertPoint(15000, 0, 300)); // the straight line 4-5
    EXPECT_EQ(surplus->GetPoint(5).bX, 15000);
}

} // namespace
} // namespace kvt::test
