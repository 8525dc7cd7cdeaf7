// The connector between two shapes on both faces: the route of each routing type, the markers'
// sizes, colours and directions (arcs whichever anchor lies left), missing ends, and printing
// that leaves the item as it was.

#include "draw/items/Link.h"

#include "core/document/settings/Settings.h"
#include "core/rtl/Json.h"
#include "draw/items/Flow.h"
#include "draw/tests/items/ItemsFixture.h"

#include <cmath>
#include <numbers>

using namespace kvt;
using namespace kvt::test;

namespace {

struct TContext : TRecordingContext {
    explicit TContext(TKVTDrawState aState = dsPreview) : TRecordingContext(kDpi) {
        draw.SetBDpix(kDpi / 25400.0);
        draw.SetBDpiy(kDpi / 25400.0);
        draw.SetState(aState);
    }
};

class LinkTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        doc->Settings()->SetTermSize(4); // 40 px
        doc->Settings()->SetTermColor(0xFF0000FFu);
    }
    TVLRFlow* Shape(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        auto* f = Add<TVLRFlow>(
            itFlow, {x1 * kUnitsPerPx, y1 * kUnitsPerPx, x2 * kUnitsPerPx, y2 * kUnitsPerPx});
        f->SetFlowType(ftProcess);
        return f;
    }
    TVLRLink* Connect(TVLRBaseItem* a, int16_t from, TVLRBaseItem* b, int16_t to, TKVLinkType t) {
        auto* l = dynamic_cast<TVLRLink*>(doc->Make(itLink, {}));
        EXPECT_NE(l, nullptr);
        l->SetFromID(a->InID());
        l->SetToID(b->InID());
        l->SetFromIndex(from);
        l->SetToIndex(to);
        l->SetLinkType(t);
        l->SetColor(0xFFFF0000u);
        l->SetPenWidth(0.2f);
        l->CalcValues(0);
        return l;
    }
};

// A straight link: one anti-aliased segment and arrow heads one marker size long pointing away
// from it; on paper in the settings' marker colour.
TEST_F(LinkTest, StraightLinkAndItsArrows) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 40, 130, 60);
    TVLRLink* l = Connect(a, 7, b, 15, ltDirLine);
    l->SetFromType(ttArrow);
    l->SetToType(ttArrow);
    const double dx = 40 * std::cos(std::numbers::pi / 8), dy = 40 * std::sin(std::numbers::pi / 8);
    TContext rc;
    l->Draw(rc.draw);
    EXPECT_TRUE(OpsMatch(rc.log,
                         {QStringLiteral("DrawLine 30 50 110 50 aa=1 color=#FFFF0000 width=2"),
                          QStringLiteral("DrawLine 30 50 %1 %2").arg(30 + dx).arg(50 - dy),
                          QStringLiteral("DrawLine 30 50 %1 %2").arg(30 + dx).arg(50 + dy),
                          QStringLiteral("DrawLine 110 50 %1 %2").arg(110 - dx).arg(50 + dy),
                          QStringLiteral("DrawLine 110 50 %1 %2").arg(110 - dx).arg(50 - dy)},
                         0.02));
    rc.log.Clear();
    l->Print(rc.draw);
    const auto lines = Named(rc.log, "DrawLine");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(OpMatches(*lines[0], "DrawLine 30 50 110 50 pen=#FFFF0000"));
    for (size_t i = 1; i < 5; ++i) {
        const TVLROp& op = *lines[i];
        EXPECT_TRUE(OpMatches(op, "DrawLine pen=#FF0000FF dash=-")) << op.Line().toStdString();
        EXPECT_NEAR(std::hypot(op.Args[2] - op.Args[0], op.Args[3] - op.Args[1]), 40, 1.0);
        EXPECT_EQ(op.Args[2] > op.Args[0], i <= 2) << "barbs behind the tip";
    }
}

// Without route points a polyline link, and a corner link whose anchors share a y, are the
// straight link on both faces.
TEST_F(LinkTest, UnroutedLinksDrawLikeStraightOnes) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 40, 130, 60);
    const auto faces = [&](TVLRLink* l, QStringList& screen, QImage& paper) {
        l->SetFromType(ttFillArrow);
        l->SetToType(ttCircle);
        TContext rc;
        l->Draw(rc.draw);
        screen = rc.log.Lines();
        TImageContext img(160, 100, kDpi);
        img.draw.SetBDpix(kDpi / 25400.0);
        img.draw.SetBDpiy(kDpi / 25400.0);
        img.draw.SetState(dsPrint);
        l->Print(img.draw);
        paper = img.Grey();
    };
    QStringList straightScreen;
    QImage straightPaper;
    faces(Connect(a, 7, b, 15, ltDirLine), straightScreen, straightPaper);
    for (TKVLinkType t : {ltPolyline, ltLeftRightTopBottom, ltStepLineTwoPto}) {
        TVLRLink* l = Connect(a, 7, b, 15, t);
        ASSERT_EQ(l->NumLinkPoints(), 0) << int(t);
        QStringList screen;
        QImage paper;
        faces(l, screen, paper);
        EXPECT_EQ(screen, straightScreen) << int(t);
        EXPECT_EQ(paper, straightPaper) << int(t);
    }
}

// Every routing type's route on both faces.
TEST_F(LinkTest, RouteOfEachType) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 100, 130, 120);
    const struct {
        TKVLinkType Type;
        int16_t From, To;
        QString Screen;
        QString Paper;
    } cases[] = {
        {ltDirLine, 7, 15, "DrawLine 30 50 110 110", "DrawLine 30 50 110 110"},
        {ltLeftRightTopBottom, 7, 3, "DrawPath path=[M30,50 L120,50 L120,100]",
         "DrawLines 30 50 120 50 120 100 pen"},
        {ltTopBottomLeftRight, 11, 15, "DrawPath path=[M20,60 L20,110 L110,110]",
         "DrawLines 20 60 20 110 110 110 pen"},
        {ltStepLineTwoPto, 7, 15, "DrawPath", "DrawLines"},
        {ltCurve, 7, 15, "DrawPath path=[M30,50 C70,50 70,110 110,110]",
         "DrawPath path=[M30,50 C70,50 70,110 110,110]"},
        {ltArc, 7, 15, "DrawArc", "DrawArc"},
        {ltRoundCorner, 7, 15, "DrawPath", "DrawPath"},
    };
    for (const auto& c : cases) {
        TVLRLink* l = Connect(a, c.From, b, c.To, c.Type);
        if (c.Type == ltArc) {
            l->SetBasePoint(1, 70 * kUnitsPerPx, 40 * kUnitsPerPx, false);
            l->CalcValues(0);
        }
        TContext rc;
        l->Draw(rc.draw);
        ASSERT_EQ(rc.log.Ops.size(), 1u) << int(c.Type);
        EXPECT_TRUE(rc.log.Ops[0].Line().startsWith(c.Screen))
            << rc.log.Ops[0].Line().toStdString();
        EXPECT_TRUE(rc.log.Ops[0].State.contains("aa=1")) << int(c.Type);
        rc.log.Clear();
        l->Print(rc.draw);
        ASSERT_EQ(rc.log.Ops.size(), 1u) << int(c.Type);
        if (rc.log.Ops[0].Name == "DrawLines") {
            EXPECT_TRUE(rc.log.Ops[0].State.contains("join=miter"));
        }
        EXPECT_TRUE(rc.log.Ops[0].Line().startsWith(c.Paper)) << rc.log.Ops[0].Line().toStdString();
        if (c.Type == ltRoundCorner) {
            ASSERT_EQ(l->NumLinkPoints(), 14);
            for (const TVLROp& op : {rc.log.Ops[0]})
                EXPECT_EQ(op.State.count(" C"), 5) << op.Line().toStdString();
        }
        if (c.Type == ltArc) {
            // The circle's square on both faces.
            TContext s;
            l->Draw(s.draw);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(s.log.Ops[0].Args[i], rc.log.Ops[0].Args[i], 1e-3);
        }
    }
}

// The curve's controls: halfway on x between left and right anchors, halfway on y between top
// and bottom ones.
TEST_F(LinkTest, CurveControls) {
    const struct {
        int64_t A[4], B[4];
        int16_t From, To;
        TKVTBase C1, C2;
    } cases[] = {
        {{10, 40, 30, 60},
         {110, 60, 130, 100},
         7,
         14,
         {70 * kUnitsPerPx, 50 * kUnitsPerPx},
         {70 * kUnitsPerPx, 90 * kUnitsPerPx}},
        {{10, 100, 30, 120},
         {110, 10, 130, 30},
         2,
         11,
         {15 * kUnitsPerPx, 65 * kUnitsPerPx},
         {120 * kUnitsPerPx, 65 * kUnitsPerPx}},
    };
    for (const auto& c : cases) {
        TVLRLink* l = Connect(Shape(c.A[0], c.A[1], c.A[2], c.A[3]), c.From,
                              Shape(c.B[0], c.B[1], c.B[2], c.B[3]), c.To, ltCurve);
        TContext rc;
        l->Draw(rc.draw);
        EXPECT_EQ(l->DrawnControl1().X, c.C1.X) << c.From;
        EXPECT_EQ(l->DrawnControl1().Y, c.C1.Y) << c.From;
        EXPECT_EQ(l->DrawnControl2().X, c.C2.X) << c.From;
        EXPECT_EQ(l->DrawnControl2().Y, c.C2.Y) << c.From;
    }
}

// Marker sizes and colours: a 4 mm filled square is 4 mm on screen outlined in the item colour,
// 8 mm on paper outlined in the marker colour; the diagonals and the cross print nothing.
TEST_F(LinkTest, MarkersOnBothFaces) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(210, 40, 230, 60);
    const struct {
        TKVTTermType Type;
        QStringList Screen; // after the route, start marker only
        QStringList Paper;
    } cases[] = {
        {ttFillSquare,
         {"DrawRect 10 30 50 70 style=fill color=#FF00FF00",
          "DrawRect 10 30 50 70 color=#FFFF0000"},
         {"FillRectangle -10 10 70 90 brush=#FF00FF00",
          "DrawRectangle -10 10 70 90 pen=#FF0000FF"}},
        {ttCircle, {"DrawOval 10 30 50 70"}, {"DrawEllipse -10 10 70 90"}},
        {ttFillCircle,
         {"DrawOval", "DrawOval"},
         {"FillEllipse -10 10 70 90", "DrawEllipse -10 10 70 90"}},
        {ttRhombus,
         {"DrawLine", "DrawLine", "DrawLine", "DrawLine"},
         {"DrawLine 30 10 70 50", "DrawLine 70 50 30 90", "DrawLine 30 90 -10 50",
          "DrawLine -10 50 30 10"}},
        {ttFillRhombus, {"DrawPath style=fill", "DrawPath style=stroke"}, {"FillPath", "DrawPath"}},
        {ttLeftDia, {"DrawLine"}, {}},
        {ttRightDia, {"DrawLine"}, {}},
        {ttCross, {"DrawLine", "DrawLine"}, {}},
    };
    for (const auto& c : cases) {
        TVLRLink* l = Connect(a, 7, b, 15, ltDirLine);
        l->SetFromType(c.Type);
        l->SetFromColor(0xFF00FF00u);
        TContext rc;
        l->Draw(rc.draw);
        TVLROpLog markers;
        for (size_t i = 1; i < rc.log.Ops.size(); ++i)
            markers.Add(rc.log.Ops[i]);
        EXPECT_TRUE(OpsMatch(markers, c.Screen)) << int(c.Type);
        rc.log.Clear();
        l->Print(rc.draw);
        TVLROpLog printed;
        for (size_t i = 1; i < rc.log.Ops.size(); ++i)
            printed.Add(rc.log.Ops[i]);
        EXPECT_TRUE(OpsMatch(printed, c.Paper)) << int(c.Type);
    }
}

// Arc markers look away from the arc along its tangent, whichever anchor lies left: here the
// arc is the upper half circle, so both heads point down.
TEST_F(LinkTest, ArcMarkersPointAwayFromTheArc) {
    TVLRFlow* left = Shape(0, 40, 20, 60);     // anchor 7 at (20, 50)
    TVLRFlow* right = Shape(100, 40, 120, 60); // anchor 15 at (100, 50)
    for (bool startRight : {false, true}) {
        TVLRLink* l =
            startRight ? Connect(right, 15, left, 7, ltArc) : Connect(left, 7, right, 15, ltArc);
        l->SetBasePoint(1, 60 * kUnitsPerPx, 10 * kUnitsPerPx, false);
        l->CalcValues(0);
        ASSERT_EQ(l->Radio(), 40 * kUnitsPerPx);
        l->SetFromType(ttArrow);
        l->SetToType(ttArrow);
        TContext rc;
        l->Draw(rc.draw);
        auto barbs = Named(rc.log, "DrawLine");
        ASSERT_EQ(barbs.size(), 4u);
        for (const TVLROp* op : barbs) {
            EXPECT_LT(op->Args[3], op->Args[1] - 10)
                << startRight << " " << op->Line().toStdString();
            EXPECT_NEAR(std::abs(op->Args[2] - op->Args[0]), 40 * std::sin(std::numbers::pi / 8),
                        0.5);
        }
        rc.log.Clear();
        l->Print(rc.draw);
        barbs = Named(rc.log, "DrawLine");
        ASSERT_EQ(barbs.size(), 4u);
        for (const TVLROp* op : barbs)
            EXPECT_LT(op->Args[3], op->Args[1] - 10)
                << startRight << " " << op->Line().toStdString();
    }
}

// A rounded-corner link's markers look away from the curve controls on screen and from the
// first and last route points on paper.
TEST_F(LinkTest, RoundCornerMarkerReferences) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 100, 130, 120);
    TVLRLink* l = Connect(a, 7, b, 15, ltRoundCorner);
    ASSERT_EQ(l->NumLinkPoints(), 14);
    l->SetFromType(ttArrow);
    TContext rc;
    l->Draw(rc.draw);
    const auto screen = Named(rc.log, "DrawLine");
    ASSERT_EQ(screen.size(), 2u);
    // pa is straight right of the start: the barbs lie right of it, symmetric about y = 50.
    EXPECT_NEAR(screen[0]->Args[3] + screen[1]->Args[3], 100, 1e-3);
    EXPECT_GT(screen[0]->Args[2], 30);
    rc.log.Clear();
    l->Print(rc.draw);
    const auto paper = Named(rc.log, "DrawLine");
    ASSERT_EQ(paper.size(), 2u);
    EXPECT_GT(paper[0]->Args[2], 30);
}

// A missing end: nothing at all; printing changes nothing on the item.
TEST_F(LinkTest, MissingEndAndPrintLeavesTheItem) {
    TVLRFlow* a = Shape(10, 40, 30, 60);
    TVLRFlow* b = Shape(110, 40, 130, 60);
    TVLRLink* l = Connect(a, 7, b, 15, ltCurve);
    l->SetFromType(ttFillArrow);
    l->SetToType(ttCross);
    TContext rc;
    l->Draw(rc.draw);
    const TKVTBase from = l->DrawnFrom(), c1 = l->DrawnControl1();
    const QByteArray before = JsonToUtf8(l->WriteJson());
    a->SetBase(1, 0, 0);
    a->SetBase(2, 5 * kUnitsPerPx, 5 * kUnitsPerPx);
    rc.log.Clear();
    l->Print(rc.draw);
    EXPECT_FALSE(rc.log.Ops.empty());
    EXPECT_EQ(l->DrawnFrom().X, from.X);
    EXPECT_EQ(l->DrawnControl1().X, c1.X);
    EXPECT_EQ(JsonToUtf8(l->WriteJson()), before);

    l->SetToID(9999);
    rc.log.Clear();
    l->Draw(rc.draw);
    l->Print(rc.draw);
    EXPECT_TRUE(rc.log.Ops.empty());
}

} // namespace
