// The arc: the circle from three points and from centre and angles, the midpoint, bounds and
// extent, hit tests and snaps, moves and rotations, records and JSON.

#include "core/document/items/ItemCrossings.h"
#include "core/rtl/Json.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

std::pair<int64_t, int64_t> P(const TKVTPto& aPoint) {
    return {aPoint.bX, aPoint.bY};
}

TArc* ThreePoints(TItemsTestLabel& d, std::array<int64_t, 6> p) {
    return static_cast<TArc*>(d.AddBaseArc(p[0], p[1], p[2], p[3], p[4], p[5]));
}

TEST_F(ItemsTest, ArcFromThreePoints) {
    struct TCase {
        const char* name;
        std::array<int64_t, 6> points;
        int64_t cx, cy, r;
        double start, end, sweep;
        bool clockWise;
        TKVTPto mid;
        TKVTRect bounds;
    };
    const TCase cases[] = {
        {"upper half, decreasing",
         {0, 0, 10000, 10000, 20000, 0},
         10000,
         0,
         10000,
         std::numbers::pi,
         0,
         -std::numbers::pi,
         false,
         {10000, 10000},
         {0, 0, 20000, 10000}},
        // The midpoint lies on the arc, not at (start + end) / 2 (which is (-10000, 0)).
        {"right half across angle 0",
         {0, -10000, 10000, 0, 0, 10000},
         0,
         0,
         10000,
         3 * std::numbers::pi / 2,
         std::numbers::pi / 2,
         std::numbers::pi,
         true,
         {10000, 0},
         {0, -10000, 10000, 10000}},
        {"same half, reversed",
         {0, 10000, 10000, 0, 0, -10000},
         0,
         0,
         10000,
         std::numbers::pi / 2,
         3 * std::numbers::pi / 2,
         -std::numbers::pi,
         false,
         {10000, 0},
         {0, -10000, 10000, 10000}},
        {"three quarters",
         {10000, 0, -10000, 0, 0, -10000},
         0,
         0,
         10000,
         0,
         3 * std::numbers::pi / 2,
         3 * std::numbers::pi / 2,
         true,
         {-7071, 7071},
         {-10000, -10000, 10000, 10000}},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        TArc* arc = ThreePoints(d, c.points);
        EXPECT_EQ(arc->BaseCenterX(), c.cx) << c.name;
        EXPECT_EQ(arc->BaseCenterY(), c.cy) << c.name;
        EXPECT_EQ(arc->BaseRadio(), c.r) << c.name;
        EXPECT_NEAR(arc->StartAngle(), c.start, 1e-9) << c.name;
        EXPECT_NEAR(arc->EndAngle(), c.end, 1e-9) << c.name;
        EXPECT_NEAR(arc->SweepAngle(), c.sweep, 1e-9) << c.name;
        EXPECT_EQ(arc->ClockWise(), c.clockWise) << c.name;
        EXPECT_EQ(P(arc->GetPoint(1)), P({c.cx - c.r, c.cy - c.r})) << c.name;
        EXPECT_EQ(P(arc->GetPoint(2)), P({c.cx + c.r, c.cy + c.r})) << c.name;
        EXPECT_EQ(arc->CenterPoint().X, c.mid.bX) << c.name;
        EXPECT_EQ(arc->CenterPoint().Y, c.mid.bY) << c.name;
        EXPECT_EQ(arc->BoundsRect(), c.bounds) << c.name;
        // The defining points stay as given.
        EXPECT_EQ(P(arc->GetPto(2)), P({c.points[2], c.points[3]})) << c.name;
        EXPECT_EQ(P(arc->GetPto(4)), P({0, 0})) << c.name;
    }
}

TEST_F(ItemsTest, ArcCollinearPointsKeepTheCircle) {
    TArc* arc = ThreePoints(*doc, {0, 0, 10000, 10000, 20000, 0});
    arc->MoveBasePoint(2, 10000, 0); // on the chord: no circle
    EXPECT_EQ(arc->BaseCenterX(), 10000);
    EXPECT_EQ(arc->BaseRadio(), 10000);
    EXPECT_NEAR(arc->StartAngle(), std::numbers::pi, 1e-9);
    EXPECT_FALSE(arc->ClockWise());
    TArc* fresh = ThreePoints(*doc, {0, 0, 1000, 0, 2000, 0});
    EXPECT_EQ(fresh->BaseRadio(), 0);
}

TEST_F(ItemsTest, ArcFromCentreAndAnglesRunsWithDecreasingAngle) {
    auto* arc =
        static_cast<TArc*>(doc->AddBaseArc(20000, 20000, 10000, 0, float(std::numbers::pi / 2)));
    EXPECT_FALSE(arc->ClockWise());
    EXPECT_NEAR(arc->SweepAngle(), -3 * std::numbers::pi / 2, 1e-6); // three quarters, not 0
    EXPECT_EQ(P(arc->GetPto(1)), P({30000, 20000}));
    EXPECT_EQ(P(arc->GetPto(3)), P({20000, 30000}));
    // Through 5pi/4: the upper left.
    EXPECT_EQ(arc->CenterPoint().X, 20000 - 7071);
    EXPECT_EQ(arc->CenterPoint().Y, 20000 - 7071);
    EXPECT_EQ(arc->BoundsRect(), (TKVTRect{10000, 10000, 30000, 30000}));
    arc->BaseMove(1000, 2000, 0, 0, moAll, true);
    EXPECT_EQ(arc->BaseCenterX(), 21000);
    EXPECT_EQ(arc->BaseCenterY(), 22000);
    EXPECT_EQ(arc->BaseRadio(), 10000);
    EXPECT_EQ(P(arc->GetPto(1)), P({31000, 22000}));
}

TEST_F(ItemsTest, ArcPickNearItsEnds) {
    // Centre (10000, 0), r 10000, from pi to 0 through the bottom (y > 0).
    struct TCase {
        const char* name;
        double angleDeg;
        int32_t tol;
        bool hit;
    };
    const TCase cases[] = {
        {"on the arc", 60, 2, true},
        {"5 degrees past the end, q below 5 degrees", -5, 500, false},
        {"5 degrees past the end, q above 5 degrees", -5, 1000, true},
        {"5 degrees past the start", 185, 1000, true},
        {"opposite side", -90, 1000, false},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        TArc* arc = ThreePoints(d, {0, 0, 10000, 10000, 20000, 0});
        const double a = c.angleDeg * std::numbers::pi / 180;
        const auto x = static_cast<int64_t>(std::nearbyint(10000 + 10000 * std::cos(a)));
        const auto y = static_cast<int64_t>(std::nearbyint(10000 * std::sin(a)));
        EXPECT_EQ(arc->Pick(x, y, c.tol, true), c.hit) << c.name;
    }
    TArc* arc = ThreePoints(*doc, {0, 0, 10000, 10000, 20000, 0});
    EXPECT_FALSE(arc->Pick(10000, 0, 500, true)); // the centre
    EXPECT_TRUE(arc->Pick(10000, 10400, 500, true));
    EXPECT_FALSE(arc->Pick(10000, 10600, 500, true));
}

TEST_F(ItemsTest, ArcSearchRectFollowsTheArcsDirection) {
    // From pi to 0 through the bottom: a rectangle over the bottom crosses it, one over the
    // top (the rest of the circle) does not.
    TArc* down = ThreePoints(*doc, {0, 0, 10000, 10000, 20000, 0});
    EXPECT_TRUE(down->SearchRect({8000, 9000, 12000, 11000}, true));
    EXPECT_FALSE(down->SearchRect({8000, -11000, 12000, -9000}, true));
    TArc* up = ThreePoints(*doc, {0, 0, 10000, -10000, 20000, 0});
    EXPECT_TRUE(up->ClockWise());
    EXPECT_TRUE(up->SearchRect({8000, -11000, 12000, -9000}, true));
    EXPECT_FALSE(up->SearchRect({8000, 9000, 12000, 11000}, true));
    EXPECT_TRUE(down->SearchRect({-1, -1, 20001, 10001}, false));
    EXPECT_FALSE(down->SearchRect({-1, -1, 20001, 9000}, false));
    EXPECT_EQ(down->CrossShape().Shape, TVLRCrossShape::csArc);
}

TEST_F(ItemsTest, ArcSnaps) {
    TArc* arc = ThreePoints(*doc, {0, 0, 10000, 10000, 20000, 0});
    TKVTRef ref;
    ref.Reset(true);
    ASSERT_TRUE(arc->CheckPoint(10200, 9900, 500, snMiddle, ref));
    EXPECT_EQ(ref.bX, 10000);
    EXPECT_EQ(ref.bY, 10000);
    ASSERT_TRUE(arc->CheckPoint(19800, 100, 500, snEnd, ref));
    EXPECT_EQ(ref.bX, 20000);
    EXPECT_FALSE(arc->CheckPoint(10000, 0, 500, snCenter, ref));
    // Tangents from (30000, 0): at +-60 degrees about the centre; only the lower one (y > 0)
    // lies on the arc, even with the cursor nearer the upper one.
    ref.Reset(true);
    ref.lbX = 30000;
    ref.lbY = 0;
    ASSERT_TRUE(arc->CheckPoint(15000, -8700, 500, snTangent, ref));
    EXPECT_EQ(ref.bX, 15000);
    EXPECT_EQ(ref.bY, 8660);
    ref.Reset(true);
    ref.lbX = 12000;
    ref.lbY = 1000;
    EXPECT_FALSE(arc->CheckPoint(15000, 8700, 500, snTangent, ref)); // from inside
    ref.Reset(true);
    EXPECT_FALSE(arc->CheckPoint(10000, -10000, 500, snTangent, ref)); // projection off the arc
}

TEST_F(ItemsTest, ArcExtentAndBoundsTakeContainedExtremePoints) {
    TArc* arc = ThreePoints(*doc, {0, 0, 10000, 10000, 20000, 0});
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    arc->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ((std::array<int64_t, 4>{minX, maxX, minY, maxY}),
              (std::array<int64_t, 4>{0, 20000, 0, 10000}));
    arc->SetFromType(ttArrow);
    arc->SetBaseSizeFrom(2000);
    minX = maxX = minY = maxY = -1;
    arc->CheckFit(minX, maxX, minY, maxY);
    EXPECT_EQ((std::array<int64_t, 4>{minX, maxX, minY, maxY}),
              (std::array<int64_t, 4>{-2000, 20000, -2000, 10000}));
}

TEST_F(ItemsTest, ArcMoveClampFollowsTheArcsDirection) {
    struct TCase {
        const char* name;
        std::array<int64_t, 6> points;
        int64_t dY, expected;
    };
    const TCase cases[] = {
        // Through the top of its circle (y 10000): stops when the top reaches 0.
        {"through the top", {10000, 20000, 15000, 11340, 30000, 20000}, -15000, -10000},
        // Through the bottom: the top of the circle is not drawn and does not block.
        {"through the bottom", {10000, 20000, 20000, 30000, 30000, 20000}, -15000, -15000},
        {"down to the label's bottom", {10000, 20000, 20000, 30000, 30000, 20000}, 9000, 5000},
    };
    for (const TCase& c : cases) {
        TItemsTestLabel d;
        TArc* arc = ThreePoints(d, c.points);
        int64_t dx = 0, dy = c.dY;
        arc->CheckBaseBoundsMove(dx, dy, moAll);
        EXPECT_EQ(dy, c.expected) << c.name;
        EXPECT_EQ(dx, 0) << c.name;
    }
}

TEST_F(ItemsTest, ArcRotationTurnsTheAngles) {
    TArc* arc = ThreePoints(*doc, {10000, 20000, 20000, 30000, 30000, 20000});
    const int64_t h = doc->Measure()->GetSize(mtLabelHeight, true);
    arc->RotateLeft();
    EXPECT_EQ(arc->BaseCenterX(), 20000);
    EXPECT_EQ(arc->BaseCenterY(), h - 20000);
    EXPECT_NEAR(arc->StartAngle(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(arc->EndAngle(), 3 * std::numbers::pi / 2, 1e-9);
    // The bottom point (angle pi/2) turned to the right (angle 0).
    EXPECT_EQ(arc->CenterPoint().X, 30000);
    EXPECT_EQ(arc->CenterPoint().Y, h - 20000);
    // Back (the label's own turn is not part of this test: its width stays 60 mm).
    const int64_t w = doc->Measure()->GetSize(mtLabelWidth, true);
    arc->RotateRight();
    EXPECT_EQ(arc->BaseCenterX(), w - h + 20000);
    EXPECT_EQ(arc->CenterPoint().Y, 30000);
}

TEST_F(ItemsTest, ArcGoldenRecordAndJson) {
    auto* arc = doc->NewItem<TArc>(false);
    arc->SetCoords({0, 0, 20000, 20000});
    arc->SetID(QStringLiteral("A"));
    arc->SetToType(ttArrow);
    arc->SetLineType(ii11);
    const QByteArray golden = Hex(R"(
      05000000                                                 # itArc
      01000000 01 41 0000 000000FF 64000000 00000000 0F000000  # InID 1, "A", pen 100
      0200 0000000000000000 0000000000000000 204E000000000000 204E000000000000
      0000 0300                        # FromType, ToType ttArrow as Int16
      FFFFFFFF FFFFFFFF                # colours
      C4090000 C4090000                # sizes 2500
      0000000000000000                 # StartAngle 0
      0000000000000000                 # EndAngle 0
      0000000000000000                 # SweepAngle 0
      00                               # ClockWise
      02000000                         # LineType ii11 as Int32
    )");
    EXPECT_EQ(RecordOf(*arc), golden);

    TArc* src = ThreePoints(*doc, {0, 0, 10000, 10000, 20000, 0});
    const TJson obj = src->WriteJson();
    const TJson common = src->TVLRBaseItem::WriteJson();
    std::vector<std::string> keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!common.contains(it.key())) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"FromType", "SizeFrom", "FromColor", "ToType",
                                              "SizeTo", "ToColor", "StartAngle", "EndAngle",
                                              "SweepAngle", "ClockWise", "LineType"}));
    // The angles in full, so that a JSON read gives back the same Doubles (three decimals
    // moved the end of a long arc).
    EXPECT_EQ(obj["StartAngle"].get<double>(), std::numbers::pi);
    EXPECT_EQ(obj["SweepAngle"].get<double>(), -std::numbers::pi);
}

TEST_F(ItemsTest, ArcReadBackRebuildsTheDefiningPoints) {
    // The middle point at 120 degrees, not on the angular midpoint (90 degrees).
    TArc* arc = ThreePoints(*doc, {0, 0, 5000, 8660, 20000, 0});
    ASSERT_EQ(arc->BaseCenterX(), 10000);
    arc->SetFromType(ttCircle);
    TItemsTestLabel bin;
    auto* fromRecord = static_cast<TArc*>(RoundTrip(bin));
    EXPECT_EQ(P(fromRecord->GetPto(1)), P({0, 0}));
    EXPECT_EQ(P(fromRecord->GetPto(2)), P({10000, 10000}));
    EXPECT_EQ(P(fromRecord->GetPto(3)), P({20000, 0}));
    EXPECT_EQ(fromRecord->BoundsRect(), arc->BoundsRect());
    EXPECT_EQ(fromRecord->FromType(), ttCircle);
    // JSON keeps the angles in full: the points come back as they were.
    TItemsTestLabel js;
    auto* fromJson = static_cast<TArc*>(js.ReadItemJson(itArc, arc->WriteJson()));
    EXPECT_EQ(P(fromJson->GetPto(1)), P({0, 0}));
    EXPECT_EQ(P(fromJson->GetPto(2)), P({10000, 10000}));
    EXPECT_EQ(P(fromJson->GetPto(3)), P({20000, 0}));
    EXPECT_EQ(fromJson->BaseRadio(), 10000);
    EXPECT_EQ(fromJson->FromType(), ttCircle);
    // A paste moves the arc with its circle.
    doc->Clipboard = Written([&](TBinaryWriter& w) {
        w.WriteInt32(1);
        arc->Write(w);
    });
    doc->PasteSelection();
    auto* pasted = static_cast<TArc*>(doc->GetItem(doc->GetItemsCount()));
    EXPECT_EQ(P(pasted->GetPto(1)), P({2000, 2000}));
    EXPECT_EQ(pasted->BaseCenterX(), 12000);
    EXPECT_EQ(pasted->State(), isSelected);
}

} // namespace
} // namespace kvt::test
