// Polyline, arc and Bezier curve: their paths, markers and pens on both surfaces.

#include "draw/tests/items/ItemsFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class CurvesTest : public ItemsTest {
protected:
    TVLRPolyLine* Poly(std::vector<TKVTPto> aPoints) {
        auto* p = doc->NewItem<TVLRPolyLine>(int32_t(aPoints.size()), false);
        p->AssignPoints(aPoints);
        return p;
    }
    TVLRBezier* Curve(std::vector<TKVTPto> aPoints) {
        auto* b = doc->NewItem<TVLRBezier>(int32_t(aPoints.size()), false);
        b->AssignPoints(aPoints);
        b->SetFilled(false);
        return b;
    }
};

// --- Polyline ------------------------------------------------------------------------------

TEST_F(CurvesTest, PolylineUnderTwoPointsDrawsAndPrintsNothing) {
    for (size_t n : {0u, 1u}) {
        TVLRPolyLine* p = Poly(std::vector<TKVTPto>(n, TKVTPto{1000, 1000}));
        p->SetFromType(ttCircle);
        TRecordingContext ctx(96);
        p->Draw(ctx.draw);
        p->Print(ctx.draw);
        EXPECT_TRUE(ctx.log.Ops.empty()) << n;
    }
}

TEST_F(CurvesTest, TwoPointPolylineDrawsLikeALineWithMarkers) {
    TVLRPolyLine* p = Poly({{1000, 2000}, {20000, 9000}});
    p->SetToType(ttArrow);
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    const QPainterPath path = p->GetPath(ctx.draw);
    ASSERT_EQ(path.elementCount(), 2);
    EXPECT_EQ(QPointF(path.elementAt(0)), ScreenPoint(p->GetPoint(1), ctx.draw));
    EXPECT_EQ(QPointF(path.elementAt(1)), ScreenPoint(p->GetPoint(2), ctx.draw));
    EXPECT_TRUE(path.elementAt(1).isLineTo());
    ASSERT_FALSE(ctx.log.Ops.empty());
    EXPECT_TRUE(OpMatches(ctx.log.Ops[0], QStringLiteral("DrawPath style=stroke cap=butt aa=1")));
    EXPECT_GT(ctx.log.Ops.size(), 1u) << "the end marker";
}

TEST_F(CurvesTest, LastMarkerPointsAwayFromTheNextToLastPoint) {
    // The chain starts leftwards and ends rightwards.
    TVLRPolyLine* p = Poly({{30000, 5000}, {10000, 5000}, {10000, 20000}, {40000, 20000}});
    p->SetToType(ttArrow);
    p->SetSizeTo(4.0f);
    TRecordingContext ctx(96);
    p->Draw(ctx.draw);
    const QPointF tip = ScreenPoint(p->GetPoint(4), ctx.draw);
    const auto barbs = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(barbs.size(), 2u);
    for (const TVLROp* b : barbs) {
        EXPECT_NEAR(b->Args[0], tip.x(), 1e-3);
        EXPECT_LT(b->Args[2], tip.x()) << "the barbs open back along the last segment";
        EXPECT_TRUE(OpMatches(*b, QStringLiteral("DrawLine dash=-")));
    }
}

TEST_F(CurvesTest, PrintedPolylineIsOneMitredRunAtUnroundedPositions) {
    TVLRPolyLine* p = Poly({{1000, 1000}, {2000, 3000}, {5000, 1000}});
    p->SetLineType(ii11);
    p->SetFromType(ttFillCircle);
    p->SetFromColor(0xFF00FF00u);
    TRecordingContext ctx(600);
    ctx.draw.SetDX(7);
    ctx.draw.SetDY(9);
    ctx.pen.SetLineJoin(ljRound);
    p->Print(ctx.draw);
    const auto runs = Named(ctx.log, QStringLiteral("DrawLines"));
    ASSERT_EQ(runs.size(), 1u);
    const double k = 600.0 / 25400;
    const std::vector<double> want = {7 + 1000 * k, 9 + 1000 * k, 7 + 2000 * k,
                                      9 + 3000 * k, 7 + 5000 * k, 9 + 1000 * k};
    ASSERT_EQ(runs[0]->Args.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(runs[0]->Args[i], want[i], 1e-4) << i;
    EXPECT_TRUE(OpMatches(*runs[0], QStringLiteral("DrawLines join=miter caps=flat,flat")));
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid);
    EXPECT_EQ(ctx.brush.Color(), 0xFF00FF00u);
}

// --- Arc -----------------------------------------------------------------------------------

TEST_F(CurvesTest, ArcMarkersPointAlongTheTangentAwayFromTheArc) {
    // Clockwise from the point right of the centre round to the point below it.
    auto* arc = doc->NewItem<TVLRArc>(30000, 20000, 27071, 27071, 20000, 30000, false);
    ASSERT_TRUE(arc->ClockWise());
    EXPECT_NEAR(arc->StartAngle(), 0, 1e-3);
    EXPECT_NEAR(arc->SweepAngle(), std::numbers::pi / 2, 1e-3);
    EXPECT_NEAR(arc->StartMarkerAngle(), -std::numbers::pi / 2, 1e-3) << "up";
    EXPECT_NEAR(std::remainder(arc->EndMarkerAngle(), 2 * std::numbers::pi), std::numbers::pi, 1e-3)
        << "left";

    arc->SetFromType(ttArrow);
    arc->SetToType(ttArrow);
    arc->SetLineType(ii42);
    TRecordingContext ctx(254);
    ctx.draw.SetState(dsPreview);
    arc->Draw(ctx.draw);
    ASSERT_FALSE(ctx.log.Ops.empty());
    EXPECT_TRUE(OpMatches(
        ctx.log.Ops[0], QStringLiteral("DrawArc 100 100 300 300 0 90 0 style=stroke cap=butt aa=1 "
                                       "dash=40,20@1")));
    const auto barbs = Named(ctx.log, QStringLiteral("DrawLine"));
    ASSERT_EQ(barbs.size(), 4u);
    // Start marker at (300, 200) pointing up: its barbs lie below the tip.
    EXPECT_GT(barbs[0]->Args[3], 200);
    EXPECT_GT(barbs[1]->Args[3], 200);
    // End marker at (200, 300) pointing left: its barbs lie right of the tip.
    EXPECT_GT(barbs[2]->Args[2], 200);
    EXPECT_GT(barbs[3]->Args[2], 200);
    for (const TVLROp* b : barbs)
        EXPECT_TRUE(OpMatches(*b, QStringLiteral("DrawLine dash=-")));
}

TEST_F(CurvesTest, PrintedArcIsFlatUnroundedAndLeavesThePenSolid) {
    auto* arc = doc->NewItem<TVLRArc>(10000, 10000, 3333, 0.0f, 1.0f, false);
    arc->SetLineType(ii22);
    TRecordingContext ctx(600);
    ctx.draw.SetDX(3);
    ctx.pen.SetStartCap(lcRound);
    ctx.pen.SetEndCap(lcRound);
    arc->Print(ctx.draw); // no markers
    const auto arcs = Named(ctx.log, QStringLiteral("DrawArc"));
    ASSERT_EQ(arcs.size(), 1u);
    const double k = 600.0 / 25400;
    const TKVTPto a = arc->GetPoint(1), b = arc->GetPoint(2);
    EXPECT_NEAR(arcs[0]->Args[0], 3 + a.bX * k, 1e-3);
    EXPECT_NEAR(arcs[0]->Args[1], a.bY * k, 1e-3);
    EXPECT_NEAR(arcs[0]->Args[2] - arcs[0]->Args[0], (b.bX - a.bX) * k, 1e-3);
    EXPECT_NEAR(arcs[0]->Args[3] - arcs[0]->Args[1], (b.bY - a.bY) * k, 1e-3);
    EXPECT_NE(arcs[0]->Args[0], std::nearbyint(arcs[0]->Args[0])) << "not rounded";
    EXPECT_TRUE(OpMatches(*arcs[0], QStringLiteral("DrawArc caps=flat,flat dash=20,20@0")));
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid);
    EXPECT_TRUE(ctx.log.Lines(QStringLiteral("DrawRectangle")).isEmpty());
}

TEST_F(CurvesTest, ArcOfTheFirstQuadrantInksTheLowerRight) {
    for (int32_t dpi : {96, 300}) {
        TDrawTestLabel d;
        // Start at 0 degrees, sweep to +90 (clockwise on screen): right, through lower right,
        // to the bottom.
        auto* cw = d.NewItem<TVLRArc>(30000, 20000, 27071, 27071, 20000, 30000, false);
        cw->SetPenWidth(0.5f);
        TImageContext ctx(int(40 * dpi / 25.4), int(40 * dpi / 25.4), dpi);
        cw->Draw(ctx.draw);
        const QImage grey = ctx.Grey();
        const double px = dpi / 25.4;
        const auto at = [&](double deg) {
            const double a = deg * std::numbers::pi / 180;
            return Painted(grey, int(std::lround((20 + 10 * std::cos(a)) * px)),
                           int(std::lround((20 + 10 * std::sin(a)) * px)));
        };
        EXPECT_TRUE(at(45)) << dpi;
        EXPECT_TRUE(at(20)) << dpi;
        EXPECT_TRUE(at(70)) << dpi;
        EXPECT_FALSE(at(-45)) << dpi;
        EXPECT_FALSE(at(135)) << dpi;
        EXPECT_FALSE(at(225)) << dpi;
    }
}

// --- Bezier ----------------------------------------------------------------------------------

TEST_F(CurvesTest, BezierSegmentsAreCompleteCubicsOnly) {
    TRecordingContext ctx(96);
    for (int32_t n = 1; n <= 8; ++n) {
        std::vector<TKVTPto> points;
        for (int32_t i = 0; i < n; ++i)
            points.push_back({1000 + 2000 * i, 1000 + 700 * (i % 3)});
        TVLRBezier* b = Curve(points);
        b->SetFromType(ttArrow);
        b->SetToType(ttCircle);
        const int32_t cubics = (n - 1) / 3;
        for (const QPainterPath& path : {b->GetPath(ctx.draw), b->PrintBezierPath(ctx.draw)}) {
            ASSERT_EQ(path.elementCount(), 1 + 3 * cubics) << n;
            for (int32_t i = 1; i < path.elementCount(); ++i)
                EXPECT_EQ(path.elementAt(i).type, i % 3 == 1 ? QPainterPath::CurveToElement
                                                             : QPainterPath::CurveToDataElement);
        }
        b->Draw(ctx.draw);
        b->Print(ctx.draw);
    }
    // 7 points: two segments joined at point 4.
    TVLRBezier* two = Curve(
        {{0, 0}, {1000, 3000}, {2000, 3000}, {3000, 0}, {4000, 3000}, {5000, 3000}, {6000, 0}});
    const QPainterPath path = two->GetPath(ctx.draw);
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_EQ(QPointF(path.elementAt(3)), ScreenPoint(two->GetPoint(4), ctx.draw));
}

TEST_F(CurvesTest, FilledBezierIsClosedFilledEvenTransparentAndMarkedOnPaperOnly) {
    TVLRBezier* b = Curve({{0, 0}, {1000, 3000}, {2000, 3000}, {3000, 0}});
    b->SetFilled(true);
    b->SetBackColor(0x00FFFFFFu);
    b->SetFromType(ttSquare);
    b->SetToType(ttSquare);
    TRecordingContext ctx(600);
    const QPainterPath path = b->GetPath(ctx.draw);
    ASSERT_EQ(path.elementCount(), 5);
    EXPECT_TRUE(path.elementAt(4).isLineTo());
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(path.elementAt(0)));
    b->Draw(ctx.draw);
    const auto paths = Named(ctx.log, QStringLiteral("DrawPath"));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(OpMatches(*paths[0], QStringLiteral("DrawPath style=fill color=#00FFFFFF dash=-")));
    EXPECT_TRUE(OpMatches(*paths[1], QStringLiteral("DrawPath style=stroke cap=round")));
    EXPECT_EQ(ctx.log.Ops.size(), 2u) << "no markers on a filled curve on screen";

    ctx.log.Clear();
    b->Print(ctx.draw);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("FillPath")).size(), 1u);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawPath")).size(), 1u);
    EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawRectangle")).size(), 2u) << "markers on paper";
}

TEST_F(CurvesTest, OpenBezierWithoutPenDrawsItsMarkersOnly) {
    TVLRBezier* b = Curve({{0, 0}, {1000, 3000}, {2000, 3000}, {3000, 0}});
    b->SetPenWidth(0);
    b->SetFromType(ttCircle);
    b->SetToType(ttCircle);
    TRecordingContext ctx(96);
    b->Draw(ctx.draw);
    EXPECT_TRUE(Named(ctx.log, QStringLiteral("DrawPath")).empty());
    EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawOval")).size(), 2u);
}

TEST_F(CurvesTest, SelectedBezierKeepsItsOwnDash) {
    TVLRBezier* b = Curve({{0, 0}, {1000, 3000}, {2000, 3000}, {3000, 0}});
    b->SetLineType(ii42);
    b->SetItemState(isSelected);
    TRecordingContext ctx(96);
    ctx.draw.SetState(dsEdit);
    b->Draw(ctx.draw);
    const auto strokes = Named(ctx.log, QStringLiteral("DrawPath"));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(OpMatches(
        *strokes[0], QStringLiteral("DrawPath dash=%1,%2@1").arg(ctx.draw.w4).arg(ctx.draw.w2)));
}

TEST_F(CurvesTest, PrintedBezierTerminatorsAndPen) {
    TVLRBezier* b = Curve({{2000, 2000}, {3000, 5000}, {4000, 5000}, {5000, 2000}});
    b->SetLineType(ii42);
    b->SetToType(ttSquare);
    b->SetSizeTo(3.0f);
    TRecordingContext ctx(600);
    ctx.pen.SetStartCap(lcRound);
    ctx.pen.SetEndCap(lcRound);
    b->Print(ctx.draw);
    const auto strokes = Named(ctx.log, QStringLiteral("DrawPath"));
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(OpMatches(*strokes[0], QStringLiteral("DrawPath caps=flat,flat dash=40,20@0")));
    EXPECT_EQ(PaperHalfSize(3.0f, ctx.draw), 35);
    const auto boxes = Named(ctx.log, QStringLiteral("DrawRectangle"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0]->Args[2] - boxes[0]->Args[0], 70, 1e-6);
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid);
}

TEST_F(CurvesTest, FilledArrowHeadIsInkedInside) {
    for (int32_t dpi : {96, 300}) {
        TDrawTestLabel d;
        auto* line = dynamic_cast<TVLRPolyLine*>(d.Make(itPolyLine, {2000, 5000, 20000, 5000}));
        line->SetToType(ttFillArrow);
        line->SetSizeTo(5.0f);
        line->SetToColor(0xFF000000u);
        TImageContext ctx(int(25 * dpi / 25.4), int(10 * dpi / 25.4), dpi);
        ctx.draw.SetState(dsPreview);
        line->Draw(ctx.draw);
        const QImage grey = ctx.Grey();
        const double px = dpi / 25.4;
        // Inside the head, above the line's own stroke.
        EXPECT_TRUE(Painted(grey, int((20 - 3) * px), int((5 - 0.5) * px))) << dpi;
        EXPECT_FALSE(Painted(grey, int((20 - 3) * px), int((5 - 3) * px))) << dpi;
    }
}

} // namespace
} // namespace kvt::test
