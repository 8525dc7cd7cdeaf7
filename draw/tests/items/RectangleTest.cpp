// Rectangle and polygon: which fill and outline each surface issues, the screen inset, the
// printed corner boxes and the fill rules.

#include "draw/items/Rectangle.h"

#include "draw/items/Polygon.h"
#include "draw/tests/items/ShapesFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class RectangleTest : public ItemsTest {
protected:
    // 10 x 20 mm to 60 x 50 mm: at 254 dpi (100, 200) to (600, 500) pixels.
    TVLRRectangle* Rect() {
        auto* r = Add<TVLRRectangle>(itRectangle, {10000, 20000, 60000, 50000});
        r->SetColor(0xFF112233u);
        return r;
    }
};

TEST_F(RectangleTest, FillAndOutlineRulesOfBothSurfaces) {
    // Screen: "fill" and "stroke" on the rectangle, "inset" an outline inset by half its width.
    const struct {
        bool Filled;
        bool Alpha;
        bool Pen;
        const char* Screen;
        const char* Paper;
    } cases[] = {
        {true, true, true, "fill stroke", "fill stroke"}, {true, true, false, "fill", "fill"},
        {true, false, true, "inset", "fill stroke"},      {true, false, false, "", "fill"},
        {false, true, true, "inset", "stroke"},           {false, true, false, "", ""},
        {false, false, true, "inset", "stroke"},          {false, false, false, "", ""},
    };
    const QString box = QStringLiteral("100 200 600 500");
    const QString inset = QStringLiteral("102.5 202.5 597.5 497.5");
    for (bool round : {false, true}) {
        for (const auto& c : cases) {
            TVLRRectangle* r = Rect();
            r->SetFilled(c.Filled);
            r->SetBackColor(c.Alpha ? 0x8000FF00u : 0x0000FF00u);
            r->SetPenWidth(c.Pen ? 0.5f : 0.0f);
            r->SetBaseRadio(round ? 5000 : 0);
            ASSERT_EQ(r->GetRadio() != 0, round);
            const QString back =
                c.Alpha ? QStringLiteral("#8000FF00") : QStringLiteral("#0000FF00");
            const QString shape =
                round ? QStringLiteral("DrawRoundRect") : QStringLiteral("DrawRect");
            const QString radii = round ? QStringLiteral(" 50 50") : QString();

            QStringList screen;
            for (const QString& step :
                 QString::fromLatin1(c.Screen).split(' ', Qt::SkipEmptyParts)) {
                if (step == "fill")
                    screen << shape + ' ' + box + radii + " style=fill color=" + back + " aa=1";
                else
                    screen << shape + ' ' + (step == "inset" ? inset : box) + radii +
                                  " style=stroke width=5 color=#FF112233 dash=- aa=1";
            }
            QStringList paper;
            for (const QString& step :
                 QString::fromLatin1(c.Paper).split(' ', Qt::SkipEmptyParts)) {
                if (step == "fill")
                    paper << (round ? QStringLiteral("FillPath brush=") + back
                                    : QStringLiteral("FillRectangle ") + box + " brush=" + back);
                else
                    paper << (round ? QStringLiteral("DrawPath pen=#FF112233 width=5 dash=-")
                                    : QStringLiteral("DrawRectangle ") + box +
                                          " pen=#FF112233 width=5 dash=-");
            }
            const std::string what = std::string(round ? "round " : "square ") +
                                     (c.Filled ? "filled " : "") + (c.Alpha ? "alpha " : "") +
                                     (c.Pen ? "pen" : "");
            TRecordingContext s(254);
            s.draw.SetState(dsPreview);
            r->Draw(s.draw);
            EXPECT_TRUE(OpsMatch(s.log, screen)) << what;
            TRecordingContext p(254);
            r->Print(p.draw);
            EXPECT_TRUE(OpsMatch(p.log, paper)) << what;
            // The printed rounded outline spans the rectangle and starts half a corner box
            // below its left-top corner (corner diameter 5 mm x 10 px/mm x 2).
            for (const TVLROp& op : p.log.Ops) {
                if (!op.Name.endsWith("Path")) continue;
                const std::vector<QPointF> pts = PathPoints(op);
                ASSERT_FALSE(pts.empty());
                EXPECT_EQ(pts.front(), QPointF(100, 250)) << what;
                EXPECT_EQ(PointsBounds(pts), QRectF(QPointF(100, 200), QPointF(600, 500))) << what;
            }
        }
    }
}

TEST_F(RectangleTest, PrintedCornerBoxesAreSquareInDevicePixels) {
    TVLRRectangle* r = Rect();
    r->SetBaseRadio(5000);
    r->SetFilled(true);
    r->SetBackColor(0xFF00FF00u);
    r->SetLineType(ii42);
    TRecordingContext ctx(600);
    ctx.draw.SetDpiy(300);
    ctx.draw.SetMMyToPto(float(300 / 25.4));
    r->Print(ctx.draw);
    r->Draw(ctx.draw);
    const auto fills = OpsNamed(ctx.log, QStringLiteral("FillPath"));
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(OpsNamed(ctx.log, QStringLiteral("DrawPath")).size(), 1u);
    EXPECT_FALSE(OpMatches(*OpsNamed(ctx.log, QStringLiteral("DrawPath"))[0], "DrawPath dash=-"));
    EXPECT_EQ(ctx.pen.DashStyle(), gdsSolid) << "the dash ends with the outline";
    const std::vector<QPointF> pts = PathPoints(*fills[0]);
    const double x1 = 10000 * 600.0 / 25400, y1 = 20000 * 300.0 / 25400;
    const double d = 5 * 300 / 25.4 * 2;
    ASSERT_FALSE(pts.empty());
    EXPECT_NEAR(pts.front().x(), x1, 1e-3);
    EXPECT_NEAR(pts.front().y(), y1 + d / 2, 1e-3);
    EXPECT_TRUE(HasPointNear(pts, QPointF(x1 + d / 2, y1), 1e-3)) << "the first quarter ends";
    // The screen radii follow each axis.
    const auto rounds = OpsNamed(ctx.log, QStringLiteral("DrawRoundRect"));
    ASSERT_FALSE(rounds.empty());
    EXPECT_NEAR(rounds[0]->Args[4], 5000 * 600.0 / 25400, 1e-3);
    EXPECT_NEAR(rounds[0]->Args[5], 5000 * 300.0 / 25400, 1e-3);
}

TEST_F(RectangleTest, RoundedCornerLeavesItsOuterPixelUnpainted) {
    TVLRRectangle* r = Rect();
    r->SetBaseRadio(5000);
    r->SetFilled(true);
    r->SetBackColor(0xFF0000FFu);
    r->SetPenWidth(0.3f);
    const double k = 96 / 25.4;
    for (bool paper : {false, true}) {
        TImageContext ctx(int(70 * k), int(60 * k), 96);
        paper ? r->Print(ctx.draw) : r->Draw(ctx.draw);
        const QImage grey = ctx.Grey();
        EXPECT_FALSE(Painted(grey, int(10 * k) + 1, int(20 * k) + 1)) << paper;
        EXPECT_FALSE(Painted(grey, int(60 * k) - 2, int(50 * k) - 2)) << paper;
        EXPECT_TRUE(Painted(grey, int(35 * k), int(20 * k) + 1)) << paper;
        EXPECT_TRUE(Painted(grey, int(35 * k), int(35 * k))) << paper;
    }
}

// --- Polygon -------------------------------------------------------------------------------

class PolygonTest : public ItemsTest {
protected:
    TVLRPolygon* Poly(std::vector<TKVTPto> aPoints) {
        auto* p = doc->NewItem<TVLRPolygon>(int32_t(aPoints.size()), false);
        p->AssignPoints(aPoints);
        p->SetColor(0xFF112233u);
        p->Update();
        return p;
    }
};

TEST_F(PolygonTest, TriangleClosesBackToItsFirstVertexOnBothSurfaces) {
    TVLRPolygon* t = Poly({{10000, 10000}, {50000, 10000}, {30000, 40000}});
    t->SetPenWidth(0.5f);
    t->SetFilled(false);
    TRecordingContext ctx(254);
    ctx.draw.SetDX(5);
    t->Draw(ctx.draw);
    t->Print(ctx.draw);
    const auto paths = OpsNamed(ctx.log, QStringLiteral("DrawPath"));
    ASSERT_EQ(paths.size(), 2u);
    const std::vector<QPointF> screen = {{100, 100}, {500, 100}, {300, 400}, {100, 100}};
    const std::vector<QPointF> paper = {{105, 100}, {505, 100}, {305, 400}, {105, 100}};
    EXPECT_EQ(PathPoints(*paths[0]), screen);
    EXPECT_EQ(PathPoints(*paths[1]), paper);
    EXPECT_TRUE(OpMatches(*paths[0], QStringLiteral("DrawPath style=stroke width=5 aa=1")));
    EXPECT_TRUE(OpMatches(*paths[1], QStringLiteral("DrawPath pen=#FF112233 width=5")));
}

TEST_F(PolygonTest, PenZeroAndTransparentFills) {
    const struct {
        bool Filled;
        TAlphaColor Back;
        const char* Screen;
        const char* Paper;
    } cases[] = {
        {false, 0xFF00FF00u, "DrawPath", ""},
        {true, 0xFF00FF00u, "DrawPath DrawPath", "FillPath"},
        {true, 0x0000FF00u, "DrawPath DrawPath", "FillPath"},
    };
    for (const auto& c : cases) {
        TVLRPolygon* t = Poly({{10000, 10000}, {50000, 10000}, {30000, 40000}});
        t->SetPenWidth(0);
        t->SetFilled(c.Filled);
        t->SetBackColor(c.Back);
        TRecordingContext s(254), p(254);
        t->Draw(s.draw);
        t->Print(p.draw);
        EXPECT_EQ(OpNames(s.log).join(' '), c.Screen);
        EXPECT_EQ(OpNames(p.log).join(' '), c.Paper);
        // The screen outline is one pixel wide even without a pen.
        EXPECT_TRUE(OpMatches(s.log.Ops.back(), QStringLiteral("DrawPath style=stroke width=1")));
        if (c.Filled) {
            EXPECT_TRUE(
                OpMatches(s.log.Ops.front(), QStringLiteral("DrawPath style=fill color=#%1")
                                                 .arg(QString::number(c.Back, 16)
                                                          .rightJustified(8, QLatin1Char('0'))
                                                          .toUpper())));
        }
    }
}

TEST_F(PolygonTest, OneVertexDrawsNothing) {
    TVLRPolygon* t = Poly({{10000, 10000}});
    t->SetFilled(true);
    TRecordingContext ctx(96);
    t->Draw(ctx.draw);
    EXPECT_TRUE(ctx.log.Ops.empty());
}

TEST_F(PolygonTest, PentagramCentreIsFilledOnScreenAndEmptyOnPaper) {
    // A five-pointed star drawn in one stroke winds round its centre twice.
    std::vector<TKVTPto> star;
    for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        star.push_back(
            {int64_t(30000 + 25000 * std::cos(a)), int64_t(30000 + 25000 * std::sin(a))});
    }
    TVLRPolygon* t = Poly(star);
    t->SetFilled(true);
    t->SetBackColor(0xFF000000u);
    t->SetPenWidth(0);
    const double k = 96 / 25.4;
    TImageContext screen(int(60 * k), int(60 * k), 96), paper(int(60 * k), int(60 * k), 96);
    t->Draw(screen.draw);
    t->Print(paper.draw);
    const QImage s = screen.Grey(), p = paper.Grey();
    EXPECT_TRUE(Painted(s, int(30 * k), int(30 * k)));
    EXPECT_FALSE(Painted(p, int(30 * k), int(30 * k)));
    // A point of the star is filled on both.
    EXPECT_TRUE(Painted(s, int(30 * k), int(10 * k)));
    EXPECT_TRUE(Painted(p, int(30 * k), int(10 * k)));
}

} // namespace
} // namespace kvt::test
