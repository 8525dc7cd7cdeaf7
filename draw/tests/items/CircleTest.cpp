// Circle, ellipse and sector: one oval procedure, its fill and outline rules on both surfaces,
// and the sector's pie, full turn and quarter-turn rotation.

#include "draw/items/Circle.h"

#include "draw/tests/items/ShapesFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class CircleTest : public ItemsTest {
protected:
    // The box 10 x 10 mm to 50 x 50 mm: at 254 dpi (100, 100) to (500, 500) pixels.
    template <class T> T* Shape(TKVTItemType aKind) {
        T* s = Add<T>(aKind, {10000, 10000, 50000, 50000});
        s->SetColor(0xFF112233u);
        return s;
    }
    TVLRSector* Pie(float aStart, float aSweep) {
        auto* s = Shape<TVLRSector>(itSector);
        s->SetAngleStart(aStart);
        s->SetAngleGap(aSweep);
        s->SetFilled(true);
        s->SetBackColor(0xFF0000FFu);
        s->SetPenWidth(0);
        return s;
    }
};

TEST_F(CircleTest, CircleAndEllipseDrawAndPrintTheSameOperations) {
    auto* c = Shape<TVLRCircle>(itCircle);
    auto* e = Shape<TVLREllipse>(itEllipse);
    for (TVLR2DItem* s : {static_cast<TVLR2DItem*>(c), static_cast<TVLR2DItem*>(e)}) {
        s->SetFilled(true);
        s->SetBackColor(0x80FF0000u);
        s->SetPenWidth(0.5f);
    }
    c->SetLineType(ii42);
    e->SetLineType(ii42);
    TRecordingContext cs(254), es(254);
    cs.draw.SetState(dsPreview);
    es.draw.SetState(dsPreview);
    c->Draw(cs.draw);
    c->Print(cs.draw);
    e->Draw(es.draw);
    e->Print(es.draw);
    EXPECT_EQ(cs.log.Lines(), es.log.Lines());
    EXPECT_TRUE(OpsMatch(cs.log, {"DrawOval 100 100 500 500 style=fill color=#80FF0000",
                                  "DrawOval 100 100 500 500 style=stroke width=5 color=#FF112233",
                                  "FillEllipse 100 100 500 500 brush=#80FF0000",
                                  "DrawEllipse 100 100 500 500 pen=#FF112233 width=5"}));
    EXPECT_FALSE(OpMatches(cs.log.Ops[1], QStringLiteral("DrawOval dash=-"))) << "the line type";
    EXPECT_FALSE(OpMatches(cs.log.Ops[3], QStringLiteral("DrawEllipse dash=-")));
    EXPECT_EQ(cs.pen.DashStyle(), gdsSolid) << "the dash ends with the outline";
}

TEST_F(CircleTest, FillAndOutlineRules) {
    const struct {
        bool Filled;
        TAlphaColor Back;
        float Pen;
        const char* Screen;
        const char* Paper;
    } cases[] = {
        {true, 0xFF00FF00u, 0.5f, "DrawOval:fill DrawOval:stroke", "FillEllipse DrawEllipse"},
        {true, 0xFF00FF00u, 0.0f, "DrawOval:fill", "FillEllipse"},
        {false, 0xFF00FF00u, 0.0f, "", ""},
        // Transparent fill and a pen: the screen outline alone, not inset.
        {true, 0x0000FF00u, 0.5f, "DrawOval:stroke", "FillEllipse DrawEllipse"},
        {false, 0xFF00FF00u, 0.5f, "DrawOval:stroke", "DrawEllipse"},
        // A pen under a pixel is drawn one pixel wide.
        {false, 0xFF00FF00u, 0.01f, "DrawOval:stroke", "DrawEllipse"},
    };
    for (const auto& c : cases) {
        auto* s = Shape<TVLRCircle>(itCircle);
        s->SetFilled(c.Filled);
        s->SetBackColor(c.Back);
        s->SetPenWidth(c.Pen);
        TRecordingContext scr(254), pap(254);
        s->Draw(scr.draw);
        s->Print(pap.draw);
        QStringList screen;
        for (const TVLROp& op : scr.log.Ops) {
            screen << op.Name + (op.State.contains("style=fill") ? ":fill" : ":stroke");
            EXPECT_EQ(op.Args, (std::vector<double>{100, 100, 500, 500})) << c.Screen;
        }
        EXPECT_EQ(screen.join(' '), c.Screen);
        EXPECT_EQ(OpNames(pap.log).join(' '), c.Paper);
        const double width = c.Pen == 0.5f ? 5 : 1;
        for (const TVLROp& op : scr.log.Ops) {
            if (op.State.contains("style=stroke")) {
                EXPECT_TRUE(OpMatches(op, QStringLiteral("DrawOval width=%1").arg(width)));
            }
        }
        for (const TVLROp& op : pap.log.Ops) {
            if (op.Name == "DrawEllipse") {
                EXPECT_TRUE(OpMatches(op, QStringLiteral("DrawEllipse width=%1").arg(width)));
            }
        }
    }
}

// --- Sector ----------------------------------------------------------------------------------

TEST_F(CircleTest, QuarterFromThreeToSixOClockOnBothSurfaces) {
    TVLRSector* s = Pie(0, 90);
    const double k = 96 / 25.4;
    for (bool paper : {false, true}) {
        TImageContext ctx(int(60 * k), int(60 * k), 96);
        paper ? s->Print(ctx.draw) : s->Draw(ctx.draw);
        const QImage grey = ctx.Grey();
        const auto at = [&](double deg) {
            const double a = deg * std::numbers::pi / 180;
            return Painted(grey, int(std::lround((30 + 12 * std::cos(a)) * k)),
                           int(std::lround((30 + 12 * std::sin(a)) * k)));
        };
        EXPECT_TRUE(at(45)) << paper;
        EXPECT_TRUE(at(10)) << paper;
        EXPECT_TRUE(at(80)) << paper;
        EXPECT_FALSE(at(-45)) << paper;
        EXPECT_FALSE(at(135)) << paper;
        EXPECT_FALSE(at(225)) << paper;
    }
}

TEST_F(CircleTest, TurnedSectorStartsAtTwelveOClock) {
    TVLRSector* s = Pie(0, 90);
    s->SetAngle(ag90);
    ASSERT_EQ(s->EffectiveStart(), -90.0f);
    TRecordingContext ctx(254);
    s->Draw(ctx.draw);
    s->Print(ctx.draw);
    const auto fills = OpsNamed(ctx.log, QStringLiteral("DrawPath"));
    const auto prints = OpsNamed(ctx.log, QStringLiteral("FillPath"));
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(prints.size(), 1u);
    for (const TVLROp* op : {fills[0], prints[0]}) {
        const std::vector<QPointF> pts = PathPoints(*op);
        ASSERT_GE(pts.size(), 3u);
        EXPECT_EQ(pts[0], QPointF(300, 300)) << "the centre";
        EXPECT_NEAR(pts[1].x(), 300, 1e-3) << "the radius up to 12 o'clock";
        EXPECT_NEAR(pts[1].y(), 100, 1e-3);
        EXPECT_TRUE(HasPointNear(pts, QPointF(500, 300), 1e-3)) << "the arc ends at 3 o'clock";
        EXPECT_LE(PointsBounds(pts).bottom(), 300 + 1e-3);
        EXPECT_GE(PointsBounds(pts).left(), 300 - 1e-3);
    }
}

TEST_F(CircleTest, ExactFullTurnIsTheOvalAndAnyLessIsAPie) {
    const struct {
        float Sweep;
        const char* Screen;
        const char* Paper;
    } cases[] = {
        {360.0f, "DrawOval DrawOval", "FillEllipse DrawEllipse"},
        {359.9f, "DrawPath DrawPath", "FillPath DrawPath"},
    };
    for (const auto& c : cases) {
        TVLRSector* s = Pie(0, c.Sweep);
        s->SetPenWidth(0.5f);
        ASSERT_EQ(s->AngleGap(), c.Sweep);
        TRecordingContext scr(254), pap(254);
        s->Draw(scr.draw);
        s->Print(pap.draw);
        EXPECT_EQ(OpNames(scr.log).join(' '), c.Screen);
        EXPECT_EQ(OpNames(pap.log).join(' '), c.Paper);
        for (const TVLROpLog* log : {&scr.log, &pap.log}) {
            for (const TVLROp& op : log->Ops) {
                if (op.Name.endsWith("Path"))
                    EXPECT_EQ(PathPoints(op).front(), QPointF(300, 300)) << "from the centre";
                else
                    EXPECT_EQ(op.Args, (std::vector<double>{100, 100, 500, 500}));
            }
        }
    }
}

TEST_F(CircleTest, PrintedPieIsRoundInDevicePixels) {
    TVLRSector* s = Pie(0, 90);
    TRecordingContext ctx(600);
    ctx.draw.SetDpiy(300);
    s->Draw(ctx.draw);
    s->Print(ctx.draw);
    const auto screen = OpsNamed(ctx.log, QStringLiteral("DrawPath"));
    const auto paper = OpsNamed(ctx.log, QStringLiteral("FillPath"));
    ASSERT_EQ(screen.size(), 1u);
    ASSERT_EQ(paper.size(), 1u);
    const double cx = 30000 * 600.0 / 25400, cy = 30000 * 300.0 / 25400;
    const double rx = 20000 * 600.0 / 25400, ry = 20000 * 300.0 / 25400;
    // Screen: along each axis by its own resolution.
    EXPECT_TRUE(HasPointNear(PathPoints(*screen[0]), QPointF(cx + rx, cy), 1e-3));
    EXPECT_TRUE(HasPointNear(PathPoints(*screen[0]), QPointF(cx, cy + ry), 1e-3));
    // Paper: the vertical radius on both axes.
    EXPECT_TRUE(HasPointNear(PathPoints(*paper[0]), QPointF(cx + ry, cy), 1e-3));
    EXPECT_TRUE(HasPointNear(PathPoints(*paper[0]), QPointF(cx, cy + ry), 1e-3));
}

TEST_F(CircleTest, TransparentPieOnScreenIsItsOutlineAlone) {
    TVLRSector* s = Pie(0, 90);
    s->SetBackColor(0x000000FFu);
    s->SetPenWidth(0.5f);
    TRecordingContext scr(254), pap(254);
    s->Draw(scr.draw);
    s->Print(pap.draw);
    EXPECT_TRUE(OpsMatch(scr.log, {"DrawPath style=stroke width=5"}));
    EXPECT_TRUE(OpsMatch(pap.log, {"FillPath brush=#000000FF", "DrawPath width=5"}));
    s->SetFilled(false);
    s->SetPenWidth(0);
    scr.log.Clear();
    pap.log.Clear();
    s->Draw(scr.draw);
    s->Print(pap.draw);
    EXPECT_TRUE(scr.log.Ops.empty());
    EXPECT_TRUE(pap.log.Ops.empty());
}

} // namespace
} // namespace kvt::test
