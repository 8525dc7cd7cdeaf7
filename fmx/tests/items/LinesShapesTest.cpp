// Lines, curves and closed shapes printed from a Quick document: stroke widths at a printer's
// resolution, label offsets, markers, and which of fill and outline each choice prints.

#include "draw/items/Bezier.h"
#include "draw/items/Circle.h"
#include "draw/items/Polygon.h"
#include "draw/items/Rectangle.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <cmath>
#include <numbers>

namespace kvt::test {
namespace {

class FmxLinesTest : public FmxItemsTest {};

TEST_F(FmxLinesTest, StrokeWidthsAndLabelOffset) {
    auto* line = As<TVLRLine>(doc->AddBaseLine(10 * kMM, 20 * kMM, 50 * kMM, 20 * kMM));
    line->SetPenWidth(0.1f);
    const struct {
        int32_t Dpi;
        double Width;
    } cases[] = {{1200, 0.1 * 1200 / 25.4}, {96, 1.0}};
    for (const auto& c : cases) {
        const TVLROpLog one = Printed(*line, c.Dpi), two = Printed(*line, c.Dpi, 2400, 0);
        ASSERT_EQ(OpNames(one), QStringList{"DrawLine"}) << c.Dpi;
        EXPECT_TRUE(OpMatches(one.Ops[0], QStringLiteral("DrawLine width=%1").arg(c.Width)))
            << one.Ops[0].Line().toStdString();
        // The second label's line: the first one moved by exactly DX.
        ASSERT_EQ(OpNames(two), QStringList{"DrawLine"});
        EXPECT_EQ(two.Ops[0].Args[0] - one.Ops[0].Args[0], 2400);
        EXPECT_EQ(two.Ops[0].Args[2] - one.Ops[0].Args[2], 2400);
        EXPECT_EQ(two.Ops[0].Args[1], one.Ops[0].Args[1]);
    }
}

// A 3 mm arrow at 1200 dpi: half size Round(3 x 47.244 / 2) = 71, legs of 142 px at 22.5
// degrees; the polyline dashed, its markers solid.
TEST_F(FmxLinesTest, DashedPolylineWithSolidArrowMarkers) {
    const int64_t coords[] = {10 * kMM, 10 * kMM, 40 * kMM, 10 * kMM, 40 * kMM, 30 * kMM};
    auto* poly = As<TVLRPolyLine>(doc->AddBasePolyLine(coords));
    poly->SetLineType(ii42);
    poly->SetPenWidth(0.3f);
    poly->SetFromType(ttNone);
    poly->SetToType(ttArrow);
    poly->SetSizeTo(3);
    const TVLROpLog log = Printed(*poly, 1200);
    const auto runs = OpsNamed(log, QStringLiteral("DrawLines"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(OpMatches(*runs[0], QStringLiteral("DrawLines dash=-")));
    const auto legs = OpsNamed(log, QStringLiteral("DrawLine"));
    ASSERT_EQ(legs.size(), 2u);
    const QPointF tip(Px(40, 1200), Px(30, 1200));
    for (const TVLROp* leg : legs) {
        EXPECT_TRUE(OpMatches(*leg, QStringLiteral("DrawLine dash=-")));
        EXPECT_NEAR(leg->Args[0], tip.x(), 1e-2);
        EXPECT_NEAR(leg->Args[1], tip.y(), 1e-2);
        const double dx = leg->Args[2] - leg->Args[0], dy = leg->Args[3] - leg->Args[1];
        EXPECT_NEAR(std::hypot(dx, dy), 142, 1e-2);
        // Back up the last segment (upwards), 22.5 degrees off it.
        EXPECT_LT(dy, 0);
        EXPECT_NEAR(std::atan2(std::abs(dx), -dy) * 180 / std::numbers::pi, 22.5, 1e-2);
    }
}

// Clockwise and counter-clockwise arcs from the same start to the same end: their start heads
// point opposite ways.
TEST_F(FmxLinesTest, ArcDirectionTurnsTheStartHead) {
    const auto startLegs = [&](int64_t aMidY) {
        auto* arc = As<TVLRArc>(
            doc->AddBaseArc(40 * kMM, 20 * kMM, 30 * kMM, aMidY * kMM, 20 * kMM, 20 * kMM));
        arc->SetFromType(ttArrow);
        arc->SetToType(ttNone);
        arc->SetSizeFrom(3);
        std::vector<double> dy;
        for (const TVLROp* leg : OpsNamed(Printed(*arc, 1200), QStringLiteral("DrawLine")))
            dy.push_back(leg->Args[3] - leg->Args[1]);
        return dy;
    };
    const std::vector<double> below = startLegs(30), above = startLegs(10);
    ASSERT_EQ(below.size(), 2u);
    ASSERT_EQ(above.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LT(below[i] * above[i], 0) << i;
}

TEST_F(FmxLinesTest, BezierPointsAndFill) {
    auto* few = doc->NewItem<TVLRBezier>(3, false);
    few->AssignPoints({{0, 0}, {10 * kMM, 10 * kMM}, {20 * kMM, 0}});
    few->SetFilled(true);
    // Fill and outline of a path without a segment: nothing on paper.
    for (const TVLROp& op : Printed(*few, 600).Ops)
        EXPECT_LE(PathPoints(op).size(), 1u) << op.Line().toStdString();
    const int64_t four[] = {0, 0, 10 * kMM, 10 * kMM, 20 * kMM, 10 * kMM, 30 * kMM, 0};
    auto* curve = As<TVLRBezier>(doc->AddBaseBezier(four));
    curve->SetFilled(true);
    curve->SetPenWidth(0);
    EXPECT_EQ(OpNames(Printed(*curve, 600)), QStringList{"FillPath"});
}

// --- Closed shapes ---------------------------------------------------------------------------

TEST_F(FmxLinesTest, FillAndOutlineOfEachClosedShape) {
    const int64_t tri[] = {10 * kMM, 30 * kMM, 20 * kMM, 10 * kMM, 30 * kMM, 30 * kMM};
    std::vector<std::pair<const char*, TVLR2DItem*>> shapes = {
        {"rectangle", As<TVLR2DItem>(doc->AddBaseRectangle(kMM, kMM, 30 * kMM, 20 * kMM))},
        {"polygon", As<TVLR2DItem>(doc->AddBasePolygon(tri))},
        {"circle", As<TVLR2DItem>(doc->AddBaseCircle(20 * kMM, 20 * kMM, 10 * kMM))},
        {"ellipse", As<TVLR2DItem>(doc->AddBaseEllipse(20 * kMM, 20 * kMM, 15 * kMM, 5 * kMM))},
    };
    const struct {
        bool Filled;
        float Pen;
        int Fills;
        int Strokes;
    } cases[] = {{true, 0, 1, 0}, {false, 0, 0, 0}, {true, 0.3f, 1, 1}, {false, 0.3f, 0, 1}};
    for (const auto& [name, shape] : shapes)
        for (const auto& c : cases) {
            shape->SetFilled(c.Filled);
            shape->SetPenWidth(c.Pen);
            // The previous item's stroke must not outline a filled shape.
            TFmxPaper paper(*doc, 600);
            paper.pen.SetWidth(7);
            shape->Print(paper.draw);
            int fills = 0, strokes = 0;
            for (const TVLROp& op : paper.log.Ops)
                (op.Name.startsWith("Fill") ? fills : strokes) += 1;
            EXPECT_EQ(fills, c.Fills) << name << " " << c.Filled << " " << c.Pen;
            EXPECT_EQ(strokes, c.Strokes) << name << " " << c.Filled << " " << c.Pen;
        }
}

// A 5 mm corner radius prints 236.2 px at 1200 dpi whatever the document's unit.
TEST_F(FmxLinesTest, CornerRadiusInEveryUnit) {
    for (TKVTUnits unit : {unMM, unCM, unINCH}) {
        doc->SetUnits(unit);
        auto* r = As<TVLRRectangle>(doc->AddBaseRectangle(0, 0, 40 * kMM, 20 * kMM));
        r->SetBaseRadio(5 * kMM);
        r->SetFilled(false);
        r->SetPenWidth(0.2f);
        const auto paths = OpsNamed(Printed(*r, 1200), QStringLiteral("DrawPath"));
        ASSERT_EQ(paths.size(), 1u) << int(unit);
        const std::vector<QPointF> points = PathPoints(*paths[0]);
        EXPECT_TRUE(HasPointNear(points, {Px(5, 1200), 0}, 0.05)) << int(unit);
        EXPECT_TRUE(HasPointNear(points, {0, Px(5, 1200)}, 0.05)) << int(unit);
    }
}

// A triangle closes; a 20 x 20 mm circle and a 30 x 10 mm ellipse sit at the label offset.
TEST_F(FmxLinesTest, ShapesAtTheLabelOffset) {
    const int64_t tri[] = {10 * kMM, 30 * kMM, 20 * kMM, 10 * kMM, 30 * kMM, 30 * kMM};
    auto* triangle = As<TVLRPolygon>(doc->AddBasePolygon(tri));
    triangle->SetFilled(false);
    triangle->SetPenWidth(0.3f);
    const auto outline = OpsNamed(Printed(*triangle, 254), QStringLiteral("DrawPath"));
    ASSERT_EQ(outline.size(), 1u);
    const std::vector<QPointF> corners = PathPoints(*outline[0]);
    ASSERT_EQ(corners.size(), 4u) << outline[0]->Line().toStdString();
    EXPECT_EQ(corners.front(), corners.back());

    auto* circle = As<TVLRCircle>(doc->AddBaseCircle(20 * kMM, 20 * kMM, 10 * kMM));
    auto* ellipse = As<TVLREllipse>(doc->AddBaseEllipse(40 * kMM, 20 * kMM, 15 * kMM, 5 * kMM));
    const struct {
        TVLR2DItem* Item;
        QRectF Box; // pixels at 254 dpi, label offset (500, 300)
    } cases[] = {{circle, QRectF(600, 400, 200, 200)}, {ellipse, QRectF(750, 450, 300, 100)}};
    for (const auto& c : cases) {
        c.Item->SetFilled(true);
        c.Item->SetPenWidth(0.3f);
        const TVLROpLog log = Printed(*c.Item, 254, 500, 300);
        ASSERT_EQ(OpNames(log), (QStringList{"FillEllipse", "DrawEllipse"}));
        for (const TVLROp& op : log.Ops) {
            const QRectF got = ArgsRect(op);
            EXPECT_NEAR(got.left(), c.Box.left(), 1e-3) << op.Line().toStdString();
            EXPECT_NEAR(got.top(), c.Box.top(), 1e-3) << op.Line().toStdString();
            EXPECT_NEAR(got.width(), c.Box.width(), 1e-3) << op.Line().toStdString();
            EXPECT_NEAR(got.height(), c.Box.height(), 1e-3) << op.Line().toStdString();
        }
    }
}

// The sector prints on paper as on screen (it does not vanish from the printout).
TEST_F(FmxLinesTest, SectorPrints) {
    auto* sector = As<TVLRSector>(doc->AddBaseSector(20 * kMM, 20 * kMM, 10 * kMM, 0, 90));
    sector->SetFilled(true);
    sector->SetPenWidth(0.3f);
    EXPECT_EQ(OpNames(Printed(*sector, 600)), (QStringList{"FillPath", "DrawPath"}));
}

} // namespace
} // namespace kvt::test
