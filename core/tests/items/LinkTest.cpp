// The connector: its routings between flowchart shapes and points, its hit test and
// arrowheads, following moved ends, ends that are missing or freed, and its records.

#include "core/document/settings/Settings.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

#include <QBuffer>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>

namespace kvt::test {
namespace {

using TXY = std::pair<int64_t, int64_t>;
using TRoute = std::vector<TXY>;

TRoute RouteOf(const TVLRBaseLink* l) {
    TRoute r;
    for (const TKVTPto& p : l->LinkPoints())
        r.emplace_back(p.bX, p.bY);
    return r;
}

class LinkTest : public ItemsTest {
protected:
    TFlow* Shape(int64_t x1, int64_t y1, int64_t x2, int64_t y2, TKVTFlowType t = ftProcess) {
        return static_cast<TFlow*>(doc->AddBaseFlow(x1, y1, x2 - x1, y2 - y1, t));
    }
    TVLRBaseItem* Point(int64_t x, int64_t y) {
        TVLRBaseItem* p = doc->AddBasePoint(x, y);
        p->SetBase(1, x, y);
        p->UpdateBounds();
        return p;
    }
    TLink* Link(TVLRBaseItem* a, TVLRBaseItem* b, int16_t from, int16_t to, TKVLinkType t) {
        return static_cast<TLink*>(doc->AddBaseLink(a->InID(), b->InID(), from, to, t));
    }
    // Undo re-creates a deleted item as a new object under its old ID.
    TVLRBaseItem* ItemWithID(int32_t aID) const {
        for (int32_t i = 1; i <= doc->GetItemsCount(); ++i)
            if (doc->GetItem(i)->InID() == aID) return doc->GetItem(i);
        return nullptr;
    }
};

TEST_F(LinkTest, LinkTypeResizesTheRouteAndAsksForRecalculation) {
    TVLRBaseItem* a = Point(10 * mm, 20 * mm);
    TVLRBaseItem* b = Point(50 * mm, 40 * mm);
    const int64_t c[] = {1, 2, 3, 4, 5, 6};
    struct TCase {
        TKVLinkType type;
        size_t count;
    };
    for (const TCase& k : {TCase{ltDirLine, 0},
                           {ltCurve, 0},
                           {ltLeftRightTopBottom, 1},
                           {ltTopBottomLeftRight, 1},
                           {ltStepLineTwoPto, 1},
                           {ltArc, 1},
                           {ltPolyline, 3},
                           {ltRoundCorner, 14}}) {
        auto* l =
            static_cast<TLink*>(doc->AddBasePolyLink(a->InID(), b->InID(), 0, 0, ltPolyline, c));
        doc->CalcPending();
        int calcs = 0;
        l->OnCalcValues = [&](int16_t) { ++calcs; };
        l->SetLinkType(k.type);
        EXPECT_EQ(l->NumLinkPoints(), static_cast<int32_t>(k.count)) << int(k.type);
        if (k.count > 0) {
            EXPECT_EQ(RouteOf(l).front(), (TXY{1, 2})) << int(k.type);
        }
        if (k.count == 14) {
            EXPECT_EQ(RouteOf(l)[13], (TXY{0, 0}));
        }
        doc->CalcPending();
        EXPECT_EQ(calcs > 0, k.type != ltPolyline) << int(k.type);
        calcs = 0;
        l->SetLinkType(k.type); // the same: nothing
        doc->CalcPending();
        EXPECT_EQ(calcs, 0) << int(k.type);
    }

    // Round corner to arc keeps route point 1, to polyline all fourteen.
    auto* rc = Link(a, b, 0, 0, ltRoundCorner);
    const TRoute fourteen = RouteOf(rc);
    ASSERT_EQ(fourteen.size(), 14u);
    rc->SetLinkType(ltPolyline);
    EXPECT_EQ(RouteOf(rc), fourteen);
    rc->SetLinkType(ltRoundCorner);
    rc->SetLinkType(ltArc);
    EXPECT_EQ(RouteOf(rc), TRoute{fourteen.front()});

    rc->SetFromIndex(-3);
    EXPECT_EQ(rc->FromIndex(), 0);
    EXPECT_EQ(Pt(rc->LinkPoint(2)), (TXY{0, 0}));
    EXPECT_EQ(rc->LinkPointMMX(0), 0.0f);
    EXPECT_FALSE(rc->SetBasePoint(2, int64_t{1}, int64_t{1}, false));
}

TEST_F(LinkTest, StepRoutingBySidePair) {
    // Points answer every anchor index with their own position, so each side pair can be
    // routed between the same two positions. Gap 5 mm.
    const TXY p1{10 * mm, 20 * mm}, p2{50 * mm, 40 * mm};
    const TRoute kept{{7, 7}};
    struct TCase {
        int16_t from, to;
        TRoute route;
    };
    const std::vector<TCase> cases = {
        {0, 0, {{30 * mm, 20 * mm}, {30 * mm, 40 * mm}}},   // rule 1
        {50, 51, {{30 * mm, 20 * mm}, {30 * mm, 40 * mm}}}, // symbol anchors
        {0, 50, kept},                                      // 50 counts for the start only
        {3, 3, {{10 * mm, 15 * mm}, {50 * mm, 15 * mm}}},   // top to top: above the higher
        {7, 15, {{30 * mm, 20 * mm}, {30 * mm, 40 * mm}}},  // right to left
        {5, 13, {{30 * mm, 20 * mm}, {30 * mm, 40 * mm}}},  // corners: right and left
        {11, 11, {{10 * mm, 45 * mm}, {50 * mm, 45 * mm}}}, // bottom to bottom
        {3, 15, {{10 * mm, 40 * mm}}},                      // top to left
        {3, 11, {{10 * mm, 30 * mm}, {50 * mm, 30 * mm}}},  // top to bottom
        {7, 3, {{50 * mm, 20 * mm}}},                       // right to top
        {11, 3, {{10 * mm, 30 * mm}, {50 * mm, 30 * mm}}},  // bottom to top
        {3, 7, {{10 * mm, 40 * mm}}},                       // top to right
        {7, 11, kept},                                      // right to bottom: as it was
        {15, 7, kept},                                      // left to right: as it was
    };
    TVLRBaseItem* a = Point(p1.first, p1.second);
    TVLRBaseItem* b = Point(p2.first, p2.second);
    for (const TCase& c : cases) {
        auto* l = Link(a, b, c.from, c.to, ltDirLine);
        l->SetLinkType(ltStepLineTwoPto);
        l->SetBasePoint(1, int64_t{7}, int64_t{7}, false);
        l->CalcLinkPoints(true);
        EXPECT_EQ(RouteOf(l), c.route) << c.from << " to " << c.to;
    }
    // Equal heights (or equal x for rule 1) give a straight connector.
    TVLRBaseItem* level = Point(50 * mm, 20 * mm);
    for (int16_t from : {0, 7}) {
        auto* l = Link(a, level, from, from == 0 ? 0 : 15, ltStepLineTwoPto);
        EXPECT_TRUE(RouteOf(l).empty()) << from;
    }
}

TEST_F(LinkTest, RoutesOfTheOtherKinds) {
    TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);              // right anchor 7 at (16, 4)
    TFlow* b = Shape(40 * mm, 30 * mm, 56 * mm, 38 * mm); // left anchor 15 at (40, 34)
    EXPECT_EQ(RouteOf(Link(a, b, 7, 15, ltLeftRightTopBottom)), (TRoute{{40 * mm, 4 * mm}}));
    EXPECT_EQ(RouteOf(Link(a, b, 7, 15, ltTopBottomLeftRight)), (TRoute{{16 * mm, 34 * mm}}));
    EXPECT_EQ(RouteOf(Link(a, b, 7, 15, ltArc)), (TRoute{{28 * mm, 29 * mm}}));
    EXPECT_TRUE(RouteOf(Link(a, b, 7, 15, ltDirLine)).empty());

    // The curve takes its controls from the curve rules: right to left is a horizontal pair.
    auto* curve = Link(a, b, 7, 15, ltCurve);
    TKVTBase pa, pb;
    curve->CurveControls(a->LinkPoint(7), b->LinkPoint(15), pa, pb);
    EXPECT_EQ((TXY{pa.X, pa.Y}), (TXY{28 * mm, 4 * mm}));
    EXPECT_EQ((TXY{pb.X, pb.Y}), (TXY{28 * mm, 34 * mm}));

    // Round corner from lower right to upper left: the four middle points on x = mx, from
    // near the start's height to near the end's.
    auto* rc = Link(b, a, 15, 7, ltRoundCorner);
    const TRoute r = RouteOf(rc);
    ASSERT_EQ(r.size(), 14u);
    for (size_t i = 5; i <= 8; ++i)
        EXPECT_EQ(r[i].first, 28 * mm) << i;
    EXPECT_EQ(r[5].second, 19 * mm + 3 * mm);
    EXPECT_GT(r[5].second, r[6].second);
    EXPECT_GT(r[6].second, r[7].second);
    EXPECT_GT(r[7].second, r[8].second);
    EXPECT_EQ(r[0], (TXY{40 * mm - 24 * mm / 20, 34 * mm}));
    EXPECT_EQ(r[13], (TXY{16 * mm + 24 * mm / 20, 4 * mm}));

    // Level anchors: the L-route empties and the connector is the straight segment.
    TFlow* c = Shape(40 * mm, 0, 56 * mm, 8 * mm);
    auto* level = Link(a, c, 7, 15, ltLeftRightTopBottom);
    EXPECT_TRUE(RouteOf(level).empty());
    QStringList defs, body;
    level->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
    ASSERT_EQ(body.size(), 1);
    EXPECT_TRUE(body[0].startsWith("<line x1=")) << body[0].toStdString();
    EXPECT_TRUE(level->Pick(30 * mm, 4 * mm, 100, false));
    EXPECT_FALSE(level->Pick(30 * mm, 5 * mm, 100, false));
}

TEST_F(LinkTest, PickPerKind) {
    TVLRBaseItem* a = Point(10 * mm, 40 * mm);
    TVLRBaseItem* b = Point(50 * mm, 40 * mm);
    TVLRBaseItem* c = Point(50 * mm, 10 * mm);
    const int32_t tol = 300;

    auto* dir = Link(a, c, 0, 0, ltDirLine);
    EXPECT_TRUE(dir->Pick(30 * mm, 25 * mm, tol, false));
    EXPECT_FALSE(dir->Pick(30 * mm, 27 * mm, tol, false));

    auto* lr = Link(a, c, 0, 0, ltLeftRightTopBottom); // route (50, 40)
    EXPECT_TRUE(lr->Pick(30 * mm, 40 * mm, tol, false));
    EXPECT_TRUE(lr->Pick(50 * mm, 25 * mm, tol, false));
    EXPECT_FALSE(lr->Pick(30 * mm, 25 * mm, tol, false));

    // A segment without length is tested by the distance to its point.
    TVLRBaseItem* same = Point(10 * mm, 40 * mm);
    auto* stub = Link(a, same, 0, 0, ltPolyline);
    EXPECT_TRUE(stub->Pick(10 * mm + 100, 40 * mm, tol, false));
    EXPECT_FALSE(stub->Pick(10 * mm + 100, 40 * mm + 2 * tol, tol, false));

    // Arcs in both directions, and across angle 0, are picked on their middle point and not
    // on the rest of their circle.
    struct TArc {
        const char* name;
        TVLRBaseItem *from, *to;
        TXY middle, opposite;
    };
    TVLRBaseItem* top = Point(40 * mm, 10 * mm);
    TVLRBaseItem* bottom = Point(40 * mm, 50 * mm);
    const std::vector<TArc> arcs = {
        {"bulging up", a, b, {30 * mm, 20 * mm}, {30 * mm, 60 * mm + 5 * mm}},
        {"bulging down", a, b, {30 * mm, 60 * mm}, {30 * mm, 20 * mm - 5 * mm}},
        {"across angle 0", top, bottom, {60 * mm, 30 * mm}, {20 * mm - 10 * mm, 30 * mm}},
        {"across angle 0, back", bottom, top, {60 * mm, 30 * mm}, {10 * mm, 30 * mm}},
    };
    for (const TArc& k : arcs) {
        auto* arc = Link(k.from, k.to, 0, 0, ltArc);
        arc->SetBasePoint(1, k.middle.first, k.middle.second, true);
        EXPECT_GT(arc->Radio(), 0) << k.name;
        EXPECT_TRUE(arc->Pick(k.middle.first, k.middle.second, tol, false)) << k.name;
        // The opposite side of the circle lies outside the arc (and maybe its bounds).
        const double ox = static_cast<double>(2 * arc->Cx() - k.middle.first);
        const double oy = static_cast<double>(2 * arc->Cy() - k.middle.second);
        EXPECT_FALSE(arc->Pick(static_cast<int64_t>(ox), static_cast<int64_t>(oy), tol, false))
            << k.name;
    }

    auto* curve = Link(a, c, 7, 15, ltCurve);
    TKVTBase pa, pb;
    curve->CurveControls(a->GetPoint(1), c->GetPoint(1), pa, pb);
    const int64_t mx = (a->GetPoint(1).bX + 3 * pa.X + 3 * pb.X + c->GetPoint(1).bX) / 8;
    const int64_t my = (a->GetPoint(1).bY + 3 * pa.Y + 3 * pb.Y + c->GetPoint(1).bY) / 8;
    EXPECT_TRUE(curve->Pick(mx, my, tol, false));
    EXPECT_FALSE(curve->Pick(mx - 5 * mm, my - 5 * mm, tol, false));

    auto* rc = Link(a, c, 0, 0, ltRoundCorner);
    EXPECT_TRUE(rc->Pick(10 * mm, 40 * mm, tol, false));
    const TKVTPto p4 = rc->LinkPoint(4);
    EXPECT_TRUE(rc->Pick(p4.bX, p4.bY, tol, false));
    EXPECT_FALSE(rc->Pick(15 * mm, 15 * mm, tol, false));
}

TEST_F(LinkTest, ArrowheadDirections) {
    TVLRBaseItem* a = Point(10 * mm, 40 * mm);
    TVLRBaseItem* b = Point(50 * mm, 10 * mm);
    const TKVTBase tip = TKVTBase::Create(50 * mm, 10 * mm);
    const TKVTBase tail = TKVTBase::Create(10 * mm, 40 * mm);
    struct TCase {
        uint16_t index, index2, index3;
        TKVTAngle dir;
    };
    const std::vector<TCase> fixed = {{3, 0, 0, ag270}, {7, 0, 0, ag180}, {11, 0, 0, ag90},
                                      {15, 0, 0, ag0},  {1, 3, 0, ag270}, {5, 1, 0, ag270},
                                      {9, 6, 13, ag0},  {1, 7, 0, ag0},   {0, 0, 0, ag0}};
    for (TKVLinkType t : {ltLeftRightTopBottom, ltTopBottomLeftRight, ltStepLineTwoPto, ltCurve}) {
        auto* l = Link(a, b, 0, 0, t);
        for (const TCase& c : fixed) {
            int64_t x1, y1, x2, y2, ex1, ey1, ex2, ey2;
            EXPECT_TRUE(l->Arrow(tip, tail, c.index, c.index2, c.index3, 2000, x1, y1, x2, y2));
            TDraw2D::DrawArrow(tip.X, tip.Y, 2000, c.dir, ex1, ey1, ex2, ey2, 8);
            EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}),
                      (std::vector<int64_t>{ex1, ey1, ex2, ey2}))
                << int(t) << " index " << c.index;
        }
    }
    for (TKVLinkType t : {ltDirLine, ltPolyline, ltRoundCorner}) {
        auto* l = Link(a, b, 0, 0, t);
        int64_t x1, y1, x2, y2, ex1, ey1, ex2, ey2;
        EXPECT_TRUE(l->Arrow(tip, tail, 3, 0, 0, 2000, x1, y1, x2, y2));
        TDraw2D::DrawArrow(tail.X, tail.Y, tip.X, tip.Y, 2000, ex1, ey1, ex2, ey2, 8);
        EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}),
                  (std::vector<int64_t>{ex1, ey1, ex2, ey2}))
            << int(t);
        EXPECT_FALSE(l->Arrow(tip, tail, 3, 0, 0, 0, x1, y1, x2, y2)) << int(t);
    }
    auto* arc = Link(a, b, 0, 0, ltArc);
    int64_t x1, y1, x2, y2, ex1, ey1, ex2, ey2;
    EXPECT_TRUE(arc->Arrow(tip, tail, 3, 0, 0, 2000, x1, y1, x2, y2));
    TDraw2D::DrawArrowArc(arc->Cx(), arc->Cy(), tip.X, tip.Y, 2000, ex1, ey1, ex2, ey2,
                          arc->ClockWise(), 8);
    EXPECT_EQ((std::vector<int64_t>{x1, y1, x2, y2}), (std::vector<int64_t>{ex1, ey1, ex2, ey2}));
}

TEST_F(LinkTest, FollowsMovedEnds) {
    TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);
    TFlow* b = Shape(40 * mm, 30 * mm, 56 * mm, 38 * mm);
    auto* lr = Link(a, b, 7, 15, ltLeftRightTopBottom);
    auto* arc = Link(a, b, 7, 15, ltArc);
    const int64_t c[] = {20 * mm, 20 * mm, 30 * mm, 25 * mm};
    auto* poly =
        static_cast<TLink*>(doc->AddBasePolyLink(a->InID(), b->InID(), 7, 15, ltPolyline, c));
    auto* dir = Link(a, b, 7, 15, ltDirLine);
    const TRoute arcBefore = RouteOf(arc), polyBefore = RouteOf(poly);

    b->BaseMove(10 * mm, 10 * mm, 0, 0, moAll, true);
    for (TLink* l : {lr, arc, poly, dir})
        l->CalcValues(2);
    EXPECT_EQ(RouteOf(lr), (TRoute{{50 * mm, 4 * mm}}));
    EXPECT_EQ(RouteOf(arc), arcBefore); // the arc keeps its middle point ...
    EXPECT_TRUE(arc->Pick(arcBefore[0].first, arcBefore[0].second, 200, false));
    TKVTPto p1, p2;
    ASSERT_TRUE(arc->Anchors(p1, p2)); // ... and runs to the moved anchor
    EXPECT_EQ(Pt(p2), (TXY{50 * mm, 44 * mm}));
    EXPECT_TRUE(arc->Pick(p2.bX, p2.bY, 200, false));
    EXPECT_EQ(RouteOf(poly), polyBefore);
    EXPECT_TRUE(dir->Pick(50 * mm, 44 * mm, 200, false));
    EXPECT_EQ(dir->BoundsRect().Right, 50 * mm);
    EXPECT_EQ(dir->CenterPoint().X, 16 * mm + (50 - 16) * mm / 2);
}

TEST_F(LinkTest, UnresolvedEndsLeaveTheConnectorInert) {
    TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);
    TVLRBaseItem* line = doc->AddBaseLine(0, 20 * mm, 10 * mm, 20 * mm); // no anchors
    for (TKVLinkType t : {ltDirLine, ltLeftRightTopBottom, ltTopBottomLeftRight, ltStepLineTwoPto,
                          ltArc, ltCurve, ltPolyline, ltRoundCorner}) {
        for (int32_t other : {999, line->InID()}) {
            auto* l = static_cast<TLink*>(doc->AddBaseLink(a->InID(), other, 7, 15, t));
            l->SetBase(1, 3 * mm, 4 * mm);
            l->CalcValues(2);
            l->UpdateBounds();
            EXPECT_EQ(l->ToItem(), nullptr);
            EXPECT_FALSE(l->Pick(3 * mm, 4 * mm, 5000, false));
            EXPECT_EQ(l->BoundsRect().Left, 3 * mm);
            EXPECT_EQ(l->CenterPoint().Y, 4 * mm);
            QStringList defs, body;
            l->WriteSVG(defs, body, svCurrentUnit, 1.0f, true);
            EXPECT_TRUE(body.isEmpty()) << int(t);
        }
    }
    // The re-link after a read never raises either.
    TItemsTestLabel copy;
    EXPECT_NO_THROW(copy.LoadKinds(doc->SaveItems()));
    EXPECT_EQ(copy.GetItemsCount(), doc->GetItemsCount());
}

TEST_F(LinkTest, FreedEndsTakeTheirConnectorsWithThem) {
    // Deleting a selected shape deletes its listed connectors, in one undo step.
    TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);
    TFlow* b = Shape(40 * mm, 30 * mm, 56 * mm, 38 * mm);
    TFlow* c = Shape(80 * mm, 30 * mm, 96 * mm, 38 * mm);
    Link(a, b, 7, 15, ltStepLineTwoPto);
    Link(b, a, 15, 7, ltCurve);
    auto* bc = Link(b, c, 7, 15, ltDirLine);
    const int32_t before = doc->GetItemsCount();
    doc->SetSelection(a, isSelected);
    doc->FillLinkList();
    doc->DeleteItem(a, true);
    EXPECT_EQ(doc->GetItemsCount(), before - 3);
    EXPECT_EQ(doc->GetItem(doc->GetItemsCount()), bc);
    doc->Undo();
    ASSERT_EQ(doc->GetItemsCount(), before);

    // A shape that is not selected takes its connectors (not listed) with it too; undo
    // re-creates both under their old IDs and the connector ends on the shape again.
    doc->ClearSelection(false);
    const int32_t cID = c->InID(), bcID = bc->InID();
    doc->DeleteItem(c, true);
    EXPECT_EQ(doc->GetItemsCount(), before - 2);
    EXPECT_EQ(ItemWithID(bcID), nullptr);
    doc->Undo();
    ASSERT_EQ(doc->GetItemsCount(), before);
    c = static_cast<TFlow*>(ItemWithID(cID));
    bc = static_cast<TLink*>(ItemWithID(bcID));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(bc, nullptr);
    EXPECT_EQ(bc->ToItem(), dynamic_cast<IKVTLink*>(c));
    EXPECT_TRUE(bc->Pick(64 * mm, 34 * mm, 500, false));

    // Undoing the creation of a shape frees it and its connectors; a connector never touches
    // its freed end (run under AddressSanitizer).
    TFlow* d = Shape(0, 50 * mm, 16 * mm, 58 * mm);
    auto* cd = Link(c, d, 11, 3, ltRoundCorner);
    (void)cd;
    doc->Undo();
    doc->Undo();
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
        TVLRBaseItem* item = doc->GetItem(i);
        item->CalcValues(2);
        item->Pick(0, 0, 100, false);
        QStringList defs, body;
        item->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
    }
    doc->Clear(TKVTClearOpts{cleItems}, false);
    EXPECT_EQ(doc->GetItemsCount(), 0);
}

// Every road that deletes shapes takes the connectors ending on them along, each connector
// once, in one undo step: undo gives back the drawing record for record (order included) and
// redo deletes the same again.
TEST_F(LinkTest, DeletedShapesTakeTheirConnectorsInOneUndoStep) {
    enum TRoad { rdSelectedListed, rdUnselected, rdBothEndsSelected, rdUnselectedOnUndo };
    for (TRoad road : {rdSelectedListed, rdUnselected, rdBothEndsSelected, rdUnselectedOnUndo}) {
        SCOPED_TRACE(static_cast<int>(road));
        doc = std::make_unique<TItemsTestLabel>();
        TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);
        TFlow* b = Shape(40 * mm, 30 * mm, 56 * mm, 38 * mm);
        TVLRBaseItem* spare = Point(70 * mm, 70 * mm);
        Link(a, b, 7, 15, ltStepLineTwoPto);
        Link(b, spare, 7, 0, ltArc);
        Link(b, a, 15, 7, ltCurve);
        Link(spare, a, 0, 3, ltRoundCorner);
        Link(spare, spare, 0, 0, ltDirLine); // stays: neither end goes
        const TVelloraOptions options = doc->Options();
        if (road == rdUnselectedOnUndo) {
            // The shape's creation is undone after connectors were attached to it with no
            // undo record of their own.
            doc->SetOptions({});
            Link(a, b, 3, 11, ltPolyline);
            doc->SetOptions(options);
        }
        doc->CalcPending();
        doc->ClearSelection(false);
        doc->Clear({cleUndoRedo}, false);
        const QByteArray first = doc->SaveItems();
        int32_t left = 0;
        switch (road) {
        case rdSelectedListed:
            doc->SetSelection(a, isSelected);
            doc->FillLinkList();
            doc->DeleteItem(a, true);
            left = 4; // b, spare, b-spare, spare-spare
            break;
        case rdUnselected:
            doc->DeleteItem(b, true);
            left = 4; // a, spare, spare-a, spare-spare
            break;
        case rdBothEndsSelected:
            doc->SetSelection(a, isSelected);
            doc->AddToSelection(b, false);
            doc->DeleteSelection();
            left = 2; // spare, spare-spare
            break;
        case rdUnselectedOnUndo: {
            TFlow* c = Shape(80 * mm, 0, 96 * mm, 8 * mm);
            doc->SetOptions({});
            Link(c, a, 7, 15, ltDirLine);
            Link(b, c, 7, 15, ltCurve);
            doc->SetOptions(options);
            const QByteArray withC = doc->SaveItems();
            doc->Undo(); // the creation of c, with both connectors
            EXPECT_EQ(doc->SaveItems(), first);
            doc->Redo();
            EXPECT_EQ(doc->SaveItems(), withC);
            continue;
        }
        }
        EXPECT_EQ(doc->GetItemsCount(), left);
        const QByteArray after = doc->SaveItems();
        doc->Undo();
        EXPECT_TRUE(doc->IsUndoEmpty());
        EXPECT_EQ(doc->SaveItems(), first);
        for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
            auto* l = dynamic_cast<TLink*>(doc->GetItem(i));
            if (l) {
                EXPECT_NE(l->ToItem(), nullptr);
            }
        }
        doc->Redo();
        EXPECT_EQ(doc->SaveItems(), after);
    }
}

// Shapes pasted with their connectors: the pasted connectors end on the pasted shapes and
// follow them; an end that was not pasted keeps its item; the originals are untouched.
TEST_F(LinkTest, PastedConnectorsEndOnThePastedShapes) {
    TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);
    TFlow* b = Shape(40 * mm, 30 * mm, 56 * mm, 38 * mm);
    TFlow* c = Shape(80 * mm, 30 * mm, 96 * mm, 38 * mm);
    TLink* ab = Link(a, b, 7, 15, ltStepLineTwoPto);
    TLink* bc = Link(b, c, 7, 15, ltCurve);
    // The connector is copied first, so it is read before the shapes it ends on.
    doc->SetSelection(ab, isSelected);
    for (TVLRBaseItem* item : std::initializer_list<TVLRBaseItem*>{a, b, bc})
        doc->AddToSelection(item, false);
    doc->CopySelection();
    std::set<const TVLRBaseItem*> originals;
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i)
        originals.insert(doc->GetItem(i));
    doc->PasteSelection();
    ASSERT_EQ(doc->GetItemsCount(), 9);

    std::vector<TFlow*> shapes;
    std::vector<TLink*> links;
    for (int32_t i = 1; i <= doc->GetItemsCount(); ++i) {
        TVLRBaseItem* item = doc->GetItem(i);
        if (originals.count(item)) continue;
        if (auto* l = dynamic_cast<TLink*>(item)) links.push_back(l);
        if (auto* f = dynamic_cast<TFlow*>(item)) shapes.push_back(f);
    }
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(links.size(), 2u);
    // The copies keep the originals' layout: a above and left of b.
    TFlow* a2 = shapes[0]->BoundsRect().Left < shapes[1]->BoundsRect().Left ? shapes[0] : shapes[1];
    TFlow* b2 = a2 == shapes[0] ? shapes[1] : shapes[0];
    TLink* ab2 = links[0]->LinkType() == ltStepLineTwoPto ? links[0] : links[1];
    TLink* bc2 = ab2 == links[0] ? links[1] : links[0];
    EXPECT_NE(a2->InID(), a->InID());
    EXPECT_EQ(ab2->FromID(), a2->InID());
    EXPECT_EQ(ab2->ToID(), b2->InID());
    EXPECT_EQ(ab2->FromItem(), dynamic_cast<IKVTLink*>(a2));
    EXPECT_EQ(ab2->ToItem(), dynamic_cast<IKVTLink*>(b2));
    EXPECT_EQ(bc2->FromItem(), dynamic_cast<IKVTLink*>(b2));
    EXPECT_EQ(bc2->ToItem(), dynamic_cast<IKVTLink*>(c)); // c was not pasted
    EXPECT_EQ(ab->FromItem(), dynamic_cast<IKVTLink*>(a));
    EXPECT_EQ(bc->FromItem(), dynamic_cast<IKVTLink*>(b));

    // Moving the pasted shape moves the pasted connector's start, not the original's; its end
    // stays on the pasted b (wherever the paste put the copies).
    const int64_t dx = a2->BoundsRect().Left - a->BoundsRect().Left;
    const int64_t dy = a2->BoundsRect().Top - a->BoundsRect().Top;
    a2->BaseMove(0, 20 * mm, 0, 0, moAll, true);
    TKVTPto p1, p2, q1, q2;
    ASSERT_TRUE(ab->Anchors(p1, p2));
    ASSERT_TRUE(ab2->Anchors(q1, q2));
    EXPECT_EQ(Pt(q1), (TXY{p1.bX + dx, p1.bY + dy + 20 * mm}));
    EXPECT_EQ(Pt(q2), (TXY{p2.bX + dx, p2.bY + dy}));
}

TEST_F(LinkTest, EndsResolveAfterALoadEvenWhenReadFirst) {
    TFlow* a = Shape(0, 0, 16 * mm, 8 * mm);
    TFlow* b = Shape(40 * mm, 30 * mm, 56 * mm, 38 * mm);
    auto* l = Link(a, b, 7, 15, ltLeftRightTopBottom);
    doc->SendToBack(); // nothing selected: nothing moves
    doc->SetSelection(l, isSelected);
    doc->SendToBack(); // the connector is read before its ends
    doc->ClearSelection(false);
    ASSERT_EQ(doc->GetItem(1), l);

    TItemsTestLabel copy;
    copy.LoadKinds(doc->SaveItems());
    auto* read = dynamic_cast<TVLRBaseLink*>(copy.GetItem(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FromItem(), dynamic_cast<IKVTLink*>(copy.GetItem(2)));
    EXPECT_EQ(read->ToItem(), dynamic_cast<IKVTLink*>(copy.GetItem(3)));
    EXPECT_EQ(read->BoundsRect().Right, 40 * mm);
    EXPECT_EQ(RecordOf(*read), RecordOf(*l));
}

} // namespace
} // namespace kvt::test
