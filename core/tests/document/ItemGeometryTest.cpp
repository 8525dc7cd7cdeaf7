// The geometry bodies of the item base that the document and the point and 2D bases rely on:
// bounds, ordering, hit tests, extents, clamps, moves and rotation with the label.

#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class ItemGeometryTest : public ::testing::Test {
protected:
    TTrackerGuard tracker; // first: set before and reset after everything else
    TTestLabel doc;        // labels of 60 x 35 mm
};

} // namespace

TEST_F(ItemGeometryTest, BoundsOfTwoPointsAndOfOutlines) {
    TVLRBaseItem* rect = doc.Make(itRectangle, {50000, 30000, 10000, 70000});
    EXPECT_EQ(rect->BoundsRect(), TKVTRect(10000, 30000, 50000, 70000));
    rect->CheckPosition();
    EXPECT_EQ(CoordsOf(*rect),
              (std::vector<std::pair<int64_t, int64_t>>{{10000, 30000}, {50000, 70000}}));
    TVLRBaseItem* poly = doc.Make(itPolyLine, {5000, 7000, 3000, 2000, 8000, 4000});
    EXPECT_EQ(poly->BoundsRect(), TKVTRect(3000, 2000, 8000, 7000));
    // An arrow line is bounded by its first two points only.
    TVLRBaseItem* arrow = doc.Make(itArrowLine, {1000, 1000, 2000, 3000, 9000, 9000, 0, 0});
    EXPECT_EQ(arrow->BoundsRect(), TKVTRect(1000, 1000, 2000, 3000));
}

TEST_F(ItemGeometryTest, PickAndSearchRect) {
    TVLRBaseItem* rect = doc.Make(itRectangle, {10000, 10000, 20000, 20000});
    for (int32_t tol : {0, 50, 500}) {
        EXPECT_TRUE(rect->Pick(10000, 15000, tol, false));
        EXPECT_FALSE(rect->Pick(20000, 15000, tol, false));
    }
    TVLRBaseItem* line = doc.Make(itLine, {10000, 15000, 20000, 15000});
    const int32_t tol = 200;
    EXPECT_TRUE(line->Pick(20000 + tol - 1, 15000 + tol - 1, tol, false));
    EXPECT_FALSE(line->Pick(20000 + tol, 15000, tol, false));

    EXPECT_TRUE(rect->SearchRect(TKVTRect(10000, 10000, 20000, 20000), false));
    EXPECT_FALSE(rect->SearchRect(TKVTRect(10001, 10000, 20000, 20000), false));
    EXPECT_FALSE(rect->SearchRect(TKVTRect(20000, 10000, 30000, 20000), true));
    EXPECT_TRUE(rect->SearchRect(TKVTRect(19999, 10000, 30000, 20000), true));
}

TEST_F(ItemGeometryTest, FitBoxWidensByHalfThePen) {
    TVLRBaseItem* line = doc.Make(itLine, {1000, 2000, 5000, 3000});
    line->SetPenWidth(0.101f); // 101: half is 50
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    line->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 950);
    EXPECT_EQ(maxX, 5050);
    EXPECT_EQ(minY, 1950);
    EXPECT_EQ(maxY, 3050);
}

TEST_F(ItemGeometryTest, ClampsKeepItemsOnTheLabel) {
    struct Case {
        int64_t x, dx, expected;
    };
    const Case cases[] = {
        {59000, 5000, 1000}, {60000, 5000, 0}, {3000, -5000, -3000}, {3000, 2000, 2000}};
    for (const Case& c : cases) {
        TVLRBaseItem* p = doc.Make(itPoint, {c.x, 1000});
        int64_t dx = c.dx, dy = 0;
        p->CheckBaseBoundsMove(dx, dy, moAll);
        EXPECT_EQ(dx, c.expected) << c.x << " " << c.dx;
        float fx = static_cast<float>(c.dx) / 1000, fy = 0;
        p->BoundsMove(fx, fy);
        EXPECT_FLOAT_EQ(fx, static_cast<float>(c.expected) / 1000) << c.x << " " << c.dx;
    }
    // By handles only the coordinates the handle moves are clamped.
    auto* rect = static_cast<TVLR2DItem*>(doc.Make(itRectangle, {1000, 1000, 58000, 34000}));
    int64_t dx = 5000, dy = 5000;
    rect->CheckBaseBoundsMove(dx, dy, moLeft);
    EXPECT_EQ(dx, 5000);
    rect->CheckBaseBoundsMove(dx, dy, moBotRight);
    EXPECT_EQ(dx, 2000);
    EXPECT_EQ(dy, 1000);
}

TEST_F(ItemGeometryTest, BaseMoveByHandleAndOnTheGrid) {
    TVLRBaseItem* rect = doc.Make(itRectangle, {10000, 10000, 20000, 20000});
    const int32_t before = doc.UndoCount();
    rect->BaseMove(0, 500, 1000, -1, moTopLeft, true);
    EXPECT_EQ(rect->GetPoint(1).bX, 1000);
    EXPECT_EQ(rect->GetPoint(1).bY, 10500);
    EXPECT_EQ(rect->BoundsRect(), TKVTRect(1000, 10500, 20000, 20000));
    EXPECT_EQ(doc.UndoCount(), before); // handle moves are recorded by their callers

    rect->BaseMove(1200, 0, 5000, 0, moAll, true);
    // Point 1 goes to the next grid line, point 2 follows it by the same distance.
    EXPECT_EQ(rect->GetPoint(1).bX, 5000);
    EXPECT_EQ(rect->GetPoint(2).bX, 24000);
    ASSERT_EQ(doc.UndoCount(), before + 1);
    EXPECT_EQ(doc.UndoCommand(before + 1)->Kind(), TCmdKind::Points);
    const auto* all = dynamic_cast<TVLRElePosCmd*>(doc.UndoCommand(before + 1));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Points()[0].bX, 1000);
}

TEST_F(ItemGeometryTest, MoveInTheDocumentUnit) {
    auto* rect = static_cast<TTest2DItem*>(doc.Make(itRectangle, {1000, 1000, 5000, 5000}));
    rect->Move(1.0f, 2.0f, moAll);
    EXPECT_EQ(CoordsOf(*rect),
              (std::vector<std::pair<int64_t, int64_t>>{{2000, 3000}, {6000, 7000}}));
    rect->Move(1.0f, 0, moLeft);
    EXPECT_EQ(rect->GetPoint(2).bX, 5000);
    rect->Move(0, 1.5f, moBottom);
    EXPECT_EQ(rect->GetPoint(2).bY, 8500);
    EXPECT_EQ(rect->BoundsRect(), TKVTRect(2000, 3000, 5000, 8500));
}

TEST_F(ItemGeometryTest, RotationWithTheLabel) {
    // The label is 60 x 35 mm after the document has exchanged its sides.
    TVLRBaseItem* p = doc.Make(itPoint, {10000, 20000});
    p->RotateRight();
    EXPECT_EQ(p->GetPoint(1).bX, 40000);
    EXPECT_EQ(p->GetPoint(1).bY, 10000);
    EXPECT_EQ(p->GetAngle(), ag270);
    TVLRBaseItem* q = doc.Make(itPoint, {10000, 20000});
    q->RotateLeft();
    EXPECT_EQ(q->GetPoint(1).bX, 20000);
    EXPECT_EQ(q->GetPoint(1).bY, 25000);
    EXPECT_EQ(q->GetAngle(), ag90);
    EXPECT_EQ(q->BoundsRect(), TKVTRect(19500, 24500, 20500, 25500));

    // A rectangle keeps its corners ordered; a line keeps its direction.
    TVLRBaseItem* rect = doc.Make(itRectangle, {1000, 2000, 5000, 4000});
    rect->RotateLeft();
    EXPECT_EQ(CoordsOf(*rect),
              (std::vector<std::pair<int64_t, int64_t>>{{2000, 30000}, {4000, 34000}}));
    TVLRBaseItem* line = doc.Make(itLine, {1000, 2000, 5000, 4000});
    line->RotateLeft();
    EXPECT_EQ(CoordsOf(*line),
              (std::vector<std::pair<int64_t, int64_t>>{{2000, 34000}, {4000, 30000}}));
}
