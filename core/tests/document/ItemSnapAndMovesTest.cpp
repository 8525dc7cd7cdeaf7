// Snapping to an item's segments, the extents used for aligning, reference points, grid and
// point moves, and the label clamps at drawing scales beyond 32 bits.

#include "core/tests/document/TestCurveItems.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <climits>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace kvt;
using namespace kvt::test;

namespace {

class ItemSnapAndMovesTest : public ::testing::Test {
protected:
    TTrackerGuard tracker;
    TTestLabel doc; // labels of 60 x 35 mm
};

// A reference with a last snap point (lbX, lbY) and recognisable other fields.
TKVTRef RefWithLast(int64_t lbX, int64_t lbY) {
    TKVTRef r;
    r.Reset(true);
    r.lbX = lbX;
    r.lbY = lbY;
    r.bX = 7;
    r.bY = 8;
    r.fType = rtyCross;
    return r;
}

} // namespace

TEST_F(ItemSnapAndMovesTest, SnapsToEndsMiddlesAndFeet) {
    struct Case {
        const char* name;
        TKVTItemType kind;
        std::vector<int64_t> coords;
        TKVTSnap snap;
        int64_t x, y;
        int32_t tol;
        int64_t lbX, lbY;
        bool found;
        int64_t ex, ey;
    };
    // clang-format off
    const Case cases[] = {
        {"line middle truncates", itLine, {0, 0, 10001, 0}, snMiddle, 5000, 0, 10, -1, -1, true, 5000, 0},
        {"window edge included", itLine, {0, 0, 10001, 0}, snMiddle, 5010, -10, 10, -1, -1, true, 5000, 0},
        {"just outside the window", itLine, {0, 0, 10001, 0}, snMiddle, 5011, 0, 10, -1, -1, false, 0, 0},
        {"line end 2", itArrowLine, {0, 0, 10000, 0, 0, 0, 0, 0}, snEnd, 9995, 5, 10, -1, -1, true, 10000, 0},
        {"dimension middle", itDim, {0, 0, 2000, 2000}, snMiddle, 1000, 1000, 0, -1, -1, true, 1000, 1000},
        {"polyline first end in the window", itPolyLine, {0, 0, 50, 0, 9000, 0}, snEnd, 40, 0, 50, -1, -1, true, 0, 0},
        {"polyline middles in order", itPolyLine, {0, 0, 100, 0, 200, 0}, snMiddle, 100, 0, 50, -1, -1, true, 50, 0},
        {"polygon closing middle from point 1", itPolygon, {10, 0, 10, 100, 1, 0}, snMiddle, 6, 0, 0, -1, -1, true, 6, 0},
        {"not from the last point", itPolygon, {10, 0, 10, 100, 1, 0}, snMiddle, 5, 0, 0, -1, -1, false, 0, 0},
        {"polyline has no closing middle", itPolyLine, {10, 0, 10, 100, 1, 0}, snMiddle, 6, 0, 0, -1, -1, false, 0, 0},
        {"no last point: no foot", itLine, {0, 0, 10000, 10000}, snPerpendicular, 5000, 5000, 10, -1, -1, false, 0, 0},
        {"foot on a slanted line", itLine, {0, 0, 10000, 10000}, snPerpendicular, 5005, 4995, 10, 0, 10000, true, 5000, 5000},
        {"foot on a horizontal line", itLine, {0, 0, 10000, 0}, snPerpendicular, 3000, 5, 10, 3000, 7000, true, 3000, 0},
        {"foot outside the segment", itLine, {0, 0, 10000, 10000}, snPerpendicular, 12000, 12000, 10, 0, 24000, false, 0, 0},
        {"polygon closing foot", itPolygon, {0, 0, 10000, 0, 10000, 10000}, snPerpendicular, 5000, 5000, 10, 0, 10000, true, 5000, 5000},
        {"polyline has no closing foot", itPolyLine, {0, 0, 10000, 0, 10000, 10000}, snPerpendicular, 5000, 5000, 10, 0, 10000, false, 0, 0},
        {"bezier last end", itBezier, {0, 0, 10, 10, 20, 10, 3000, 0}, snEnd, 3000, 0, 0, -1, -1, true, 3000, 0},
        {"bezier has no middle", itBezier, {0, 0, 10, 10, 20, 10, 3000, 0}, snMiddle, 5, 5, 100, -1, -1, false, 0, 0},
        {"rectangle: not the base's", itRectangle, {0, 0, 1000, 1000}, snEnd, 0, 0, 100, -1, -1, false, 0, 0},
        {"line has no point snap", itLine, {0, 0, 1000, 0}, snPoint, 0, 0, 100, -1, -1, false, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVLRBaseItem* item = doc.Make(c.kind, c.coords);
        TKVTRef ref = RefWithLast(c.lbX, c.lbY);
        const TKVTRef before = ref;
        ASSERT_EQ(item->CheckPoint(c.x, c.y, c.tol, c.snap, ref), c.found);
        if (c.found) {
            EXPECT_EQ(ref.bX, c.ex);
            EXPECT_EQ(ref.bY, c.ey);
            // FindRef(rtyRect): the point becomes the reference's last point.
            EXPECT_EQ(ref.lbX, c.ex);
            EXPECT_EQ(ref.lbY, c.ey);
            EXPECT_EQ(ref.fType, rtyRect);
            EXPECT_TRUE(ref.link);
        } else {
            EXPECT_EQ(ref.bX, before.bX);
            EXPECT_EQ(ref.bY, before.bY);
            EXPECT_EQ(ref.lbX, before.lbX);
            EXPECT_EQ(ref.fType, before.fType);
            EXPECT_EQ(ref.link, before.link);
        }
    }
}

TEST_F(ItemSnapAndMovesTest, AlignTypesAndExtentsOfEveryKind) {
    enum Ext { Point1, Bounds, Points12, Unchanged };
    struct Case {
        TKVTItemType kind;
        TKVTAlignTypes types;
        Ext ext;
    };
    const TKVTAlignTypes both{anHorz, anVert}, none{};
    const Case cases[] = {
        {itUndefined, none, Unchanged}, {itPoint, both, Point1},
        {itLine, none, Points12},       {itArrowLine, none, Points12},
        {itPolyLine, none, Unchanged},  {itArc, none, Unchanged},
        {itRectangle, both, Points12},  {itPolygon, none, Unchanged},
        {itCircle, both, Points12},     {itEllipse, both, Points12},
        {itText, both, Bounds},         {itPara, both, Points12},
        {itBarcode, both, Bounds},      {itPDF417, both, Bounds},
        {itDataMatrix, both, Bounds},   {itQRCode, both, Bounds},
        {itImage, both, Points12},      {itFlow, both, Points12},
        {itLink, none, Unchanged},      {itTable, both, Points12},
        {itPolyText, both, Bounds},     {itRank, both, Points12},
        {itNutriScore, both, Points12}, {itLevel, both, Points12},
        {itSymbol, both, Unchanged},    {itBezier, none, Unchanged},
        {itDim, none, Points12},        {itSector, both, Points12},
        {itPackage, both, Points12},    {itRichText, both, Points12},
    };
    ASSERT_EQ(std::size(cases), 30u); // every kind, undefined included
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Points 1 and 2 out of order, a third point further out for the kinds that have one.
        TVLRBaseItem* item = doc.Make(c.kind, {30000, 20000, 10000, 25000, 50000, 1000});
        EXPECT_EQ(item->AlignTypes(), c.types);
        for (const TKVTAlignType axis : {anHorz, anVert}) {
            int64_t lo = -7, hi = -7;
            item->AlignPoints(axis, lo, hi);
            const bool h = axis == anHorz;
            const TKVTRect& r = item->BoundsRect();
            switch (c.ext) {
            case Point1:
                EXPECT_EQ(lo, h ? 30000 : 20000);
                EXPECT_EQ(hi, lo);
                break;
            case Bounds:
                EXPECT_EQ(lo, h ? r.Left : r.Top);
                EXPECT_EQ(hi, h ? r.Right : r.Bottom);
                break;
            case Points12:
                EXPECT_EQ(lo, h ? 10000 : 20000);
                EXPECT_EQ(hi, h ? 30000 : 25000);
                break;
            case Unchanged:
                EXPECT_EQ(lo, -7);
                EXPECT_EQ(hi, -7);
                break;
            }
        }
    }
    // Lines, arrow lines and dimensions align along the axis their ends share.
    EXPECT_EQ(doc.Make(itLine, {5, 0, 5, 100})->AlignTypes(), TKVTAlignTypes{anHorz});
    EXPECT_EQ(doc.Make(itArrowLine, {0, 7, 100, 7})->AlignTypes(), TKVTAlignTypes{anVert});
    EXPECT_EQ(doc.Make(itDim, {3, 3, 3, 3})->AlignTypes(), both);
}

TEST_F(ItemSnapAndMovesTest, ReferencePointsByKind) {
    struct Case {
        const char* name;
        TVLRBaseItem* item;
        int16_t count;
        std::vector<std::pair<int64_t, int64_t>> points; // Index 1, 2, ...
    };
    const TKVTPto unset{-5, -5};
    auto* arc = MakeArc(doc, 20000, 20000, 10000, 0, std::numbers::pi / 2, true);
    const Case cases[] = {
        {"point", doc.Make(itPoint, {100, 200}), 1, {{100, 200}, {-5, -5}}},
        {"symbol", doc.Make(itSymbol, {100, 200, 300, 400, 0, 0}), 1, {{100, 200}, {-5, -5}}},
        {"line", doc.Make(itLine, {1, 2, 3, 4}), 2, {{1, 2}, {3, 4}}},
        {"polygon", doc.Make(itPolygon, {1, 2, 3, 4, 5, 6}), 3, {{1, 2}, {3, 4}, {5, 6}}},
        {"arc: start and end point", arc, 2, {{30000, 20000}, {20000, 30000}, {-5, -5}}},
        {"rectangle: box corners",
         doc.Make(itRectangle, {9000, 8000, 1000, 2000}),
         2,
         {{1000, 2000}, {9000, 8000}, {-5, -5}}},
        {"circle: side midpoints",
         doc.Make(itCircle, {0, 0, 10001, 5001}),
         4,
         {{5000, 0}, {10001, 2500}, {5000, 5001}, {0, 2500}, {-5, -5}}},
        {"sector", doc.Make(itSector, {0, 0, 10, 20}), 4, {{5, 0}, {10, 10}, {5, 20}, {0, 10}}},
        {"bezier: none offered, points readable",
         doc.Make(itBezier, {1, 2, 3, 4}),
         0,
         {{1, 2}, {3, 4}}},
        {"link", doc.Make(itLink, {1, 2}), 0, {{-5, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item->GetNumRefPoints(), c.count);
        for (size_t i = 0; i < c.points.size(); ++i) {
            const TKVTPto p = c.item->GetRefPoint(static_cast<int32_t>(i + 1), unset);
            EXPECT_EQ(p.bX, c.points[i].first) << i + 1;
            EXPECT_EQ(p.bY, c.points[i].second) << i + 1;
        }
    }
}

namespace {

// An item whose label clamp lets everything through, to see the grid step on its own.
class TUnclampedItem : public TTestItem {
public:
    TUnclampedItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itLine, aPreview) {}
    void CheckBaseBoundsMove(int64_t&, int64_t&, TKVTMoveOpt) override {}
};

} // namespace

TEST_F(ItemSnapAndMovesTest, GridStepsInTheDirectionOfMotion) {
    struct Case {
        int64_t v;
        int32_t grid;
        bool up;
        int64_t expected;
    };
    const Case cases[] = {
        {12000, 5000, true, 3000},
        {12000, 5000, false, -2000},
        {15000, 5000, true, 5000},
        {15000, 5000, false, -5000},
        {0, 5000, true, 5000},
        {12000, 0, true, 0},
        {12000, -5, true, 0},
        // Negative coordinates step to the next line in the direction of motion as well.
        {-12000, 5000, true, 2000},
        {-12000, 5000, false, -3000},
        {-15000, 5000, false, -5000},
    };
    auto* item = doc.NewItem<TUnclampedItem>(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " grid " << c.grid << " up " << c.up);
        item->SetBase(1, c.v, c.v);
        item->MoveToGrid(c.grid, 0, c.up, c.up);
        EXPECT_EQ(item->Fmx(), c.expected);
        EXPECT_EQ(item->Fmy(), 0);
        item->MoveToGrid(0, c.grid, c.up, c.up);
        EXPECT_EQ(item->Fmx(), 0);
        EXPECT_EQ(item->Fmy(), c.expected);
    }
    // On an ordinary item the step is clamped point by point: point 2 stops at the edge.
    TVLRBaseItem* line = doc.Make(itLine, {56000, 1000, 59000, 1000});
    line->MoveToGrid(5000, 0, true, false);
    EXPECT_EQ(line->Fmx(), 1000);
}

TEST_F(ItemSnapAndMovesTest, MoveToPoint) {
    TVLRBaseItem* line = doc.Make(itLine, {10000, 10000, 20000, 10000});
    EXPECT_FALSE(line->MoveToPoint(10000, 10000));
    EXPECT_EQ(line->Fmx(), 0);
    EXPECT_TRUE(line->MoveToPoint(15000, 4000));
    EXPECT_EQ(line->Fmx(), 5000);
    EXPECT_EQ(line->Fmy(), -6000);
    // Clamped: the far end is on the right edge already, so nothing is left to move.
    TVLRBaseItem* edge = doc.Make(itLine, {50000, 10000, 60000, 10000});
    EXPECT_FALSE(edge->MoveToPoint(51000, 10000));
    EXPECT_EQ(edge->Fmx(), 0);
    EXPECT_EQ(line->GetPoint(1).bX, 10000); // the caller applies the offset
}

TEST_F(ItemSnapAndMovesTest, BoundsOfItemsAtNegativeCoordinates) {
    TVLRBaseItem* poly = doc.Make(itPolyLine, {-5000, -7000, -3000, -2000, -8000, -4000});
    EXPECT_EQ(poly->BoundsRect(), TKVTRect(-8000, -7000, -3000, -2000));
    TVLRBaseItem* mixed = doc.Make(itPolygon, {-1, 5, 7, -1});
    EXPECT_EQ(mixed->BoundsRect(), TKVTRect(-1, -1, 7, 5));
}

TEST_F(ItemSnapAndMovesTest, BoundingRectangleClamp) {
    struct Case {
        int64_t dx, dy, ex, ey;
    };
    const Case cases[] = {{20000, 0, 10000, 0},
                          {-20000, 0, -10000, 0},
                          {0, 10000, 0, 5000},
                          {0, -20000, 0, -10000},
                          {3000, -3000, 3000, -3000}};
    TVLRBaseItem* rect = doc.Make(itRectangle, {10000, 10000, 50000, 30000});
    TVLRBaseItem* sector = doc.Make(itSector, {10000, 10000, 50000, 30000});
    for (const Case& c : cases) {
        int64_t dx = c.dx, dy = c.dy;
        rect->CheckBaseBoundsMove(dx, dy);
        EXPECT_EQ(dx, c.ex);
        EXPECT_EQ(dy, c.ey);
        dx = c.dx;
        dy = c.dy;
        sector->CheckBaseBoundsMove(dx, dy);
        EXPECT_EQ(dx, c.dx); // a sector is not clamped
        EXPECT_EQ(dy, c.dy);
    }
}

TEST_F(ItemSnapAndMovesTest, LabelSizesBeyondThirtyTwoBits) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(50000);
    const int64_t w = doc.Measure()->GetScaledSize(mtLabelWidth);
    const int64_t h = doc.Measure()->GetScaledSize(mtLabelHeight);
    ASSERT_GT(w, INT32_MAX);
    TVLRBaseItem* line = doc.Make(itLine, {w - 1000, 1000, w - 3000, 2000});
    int64_t dx = 5000, dy = 0;
    line->CheckBaseBoundsMove(dx, dy, moAll);
    EXPECT_EQ(dx, 1000);
    auto* rect = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {1000, 1000, w - 2000, 3000}));
    dx = 5000;
    rect->CheckBaseBoundsMoveResize(dx, dy, moRight);
    EXPECT_EQ(dx, 2000);
    dx = 5000;
    rect->CheckBaseBoundsMove(dx, dy);
    EXPECT_EQ(dx, 2000);

    int64_t x = w - 1, y = h;
    line->BasePointMove(x, y, 0);
    EXPECT_EQ(x, w - 1);
    EXPECT_EQ(y, h);
    x = w + 1;
    y = -1000;
    line->BasePointMove(x, y, 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(ItemSnapAndMovesTest, MillimetresAlongAnAngleAtTheDrawingScale) {
    doc.SetEditorMode(emDrawing);
    doc.Measure()->SetDrawScale(5);
    TVLRBaseItem* line = doc.Make(itLine, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(line->XFromBaseAngle(10000, 5000, 0), 3.0f);
    EXPECT_NEAR(line->YFromBaseAngle(10000, 5000, std::numbers::pi_v<float> / 2), 3.0f, 1e-6);
    EXPECT_NEAR(line->XFromBaseAngle(10000, 5000, std::numbers::pi_v<float>), 1.0f, 1e-6);
}
