// What the surface draws over the drawing, recorded: handles by grip kind, the action outlines,
// the snap marker and outline paths; ruler steps, numbers, selection bar and corner values;
// grid colours and extent; the guide lines.

#include "SurfaceTesting.h"
#include "core/document/Item.h"
#include "core/document/Layer.h"
#include "draw/tests/common/DrawTesting.h"

using namespace kvt;
using namespace kvt::test;

namespace {

// The recorded paths, as their path=[...] words.
QStringList Paths(const TVLROpLog& aLog) {
    QStringList out;
    for (const TVLROp* op : Named(aLog, QStringLiteral("DrawPath"))) {
        const qsizetype from = op->State.indexOf(QStringLiteral("path=["));
        out << op->State.mid(from, op->State.indexOf(u']', from) - from + 1);
    }
    return out;
}

QStringList Texts(const TVLROpLog& aLog) {
    QStringList out;
    for (const TVLROp* op : Named(aLog, QStringLiteral("DrawText")))
        out << op->Text;
    return out;
}

TEST(SurfaceOverlaysTest, HandlesShowTheDraggedPointInItsOwnColour) {
    TTestSurface s;
    s.Start(eaPolyline);
    const int64_t xs[] = {10000, 30000, 50000};
    for (int64_t x : xs)
        s.Click(s.Px(x, 20000));
    s.input.MouseDown(mbRight, {}, s.Px(50000, 20000).x(), s.Px(50000, 20000).y());
    s.doc.SetAction(eaSelection);
    TVLRBaseItem* poly = s.doc.GetItem(1);
    ASSERT_NE(poly, nullptr);
    s.doc.SetSelection(poly, isSelected);
    TAct::fPos1 = 2;
    TRecordingContext c;
    s.overlays.DrawSelPoints(c.canvas);
    int dragged = 0, others = 0;
    for (const TVLROp* op : Named(c.log, QStringLiteral("DrawOval"))) {
        const QRectF r = ArgsRect(*op);
        if (r.width() != 6) continue;
        const QPoint centre = r.center().toPoint();
        const bool second = centre.x() == s.geom.CoordDX(poly->GetPointX(2), true);
        if (second) {
            EXPECT_TRUE(OpMatches(*op, QStringLiteral("DrawOval color=#FF00FF00 style=fill aa=1")));
            ++dragged;
        } else {
            EXPECT_TRUE(OpMatches(*op, QStringLiteral("DrawOval color=#FFFF0000 style=fill")));
            ++others;
        }
    }
    EXPECT_EQ(dragged, 1);
    EXPECT_EQ(others, 2);
    // No handles while a text is edited, nor on a hidden layer.
    TAct::fCurAction = eaEdText;
    TRecordingContext editing;
    s.overlays.DrawSelPoints(editing.canvas);
    EXPECT_TRUE(editing.log.Ops.empty());
    TAct::fCurAction = eaSelection;
    TKVLayerOpts o = poly->Layer()->Options();
    o.Exclude(lopVisible);
    poly->Layer()->SetOptions(o);
    TRecordingContext hidden;
    s.overlays.DrawSelPoints(hidden.canvas);
    EXPECT_TRUE(hidden.log.Ops.empty());
}

struct TOutlineCase {
    TKVTDrawType Type;
    QPoint PO, LP;
    QStringList Ops; // expected operations in order; empty: nothing drawn
};

TEST(SurfaceOverlaysTest, OutlinesByDrawType) {
    const TOutlineCase cases[] = {
        {dtSelRect, {10, 10}, {50, 30}, {QStringLiteral("DrawRect 10 10 50 30 aa=0 dash=-")}},
        {dtSelRect, {50, 30}, {10, 40}, {QStringLiteral("DrawRect 10 30 50 40 aa=0")}},
        {dtSelRect, {10, 10}, {50, 10}, {}},
        {dtRect, {10, 10}, {10, 30}, {}},
        {dtCircle, {100, 100}, {130, 100}, {}}, // on the centre's row
        {dtCircle, {100, 100}, {100, 60}, {}},  // on its column
        {dtCircle, {100, 100}, {130, 140}, {QStringLiteral("DrawOval 50 50 150 150 aa=1")}},
        // Both radii |y2 - y1| = 30 on a 100 x 30 rectangle: scaled by half, a stadium.
        {dtTerminator, {10, 10}, {110, 40}, {QStringLiteral("DrawRoundRect 10 10 110 40 15 15")}},
        {dtLine, {10, 10}, {10, 10}, {}},
        {dtLine, {10, 10}, {40, 20}, {QStringLiteral("DrawLine 10 10 40 20 color=#FF008080")}},
        // A diamond dragged up and left stands on the rectangle between anchor and pointer.
        {dtDiamond,
         {100, 100},
         {60, 80},
         {QStringLiteral("DrawLine 80 80 100 90"), QStringLiteral("DrawLine 100 90 80 100"),
          QStringLiteral("DrawLine 80 100 60 90"), QStringLiteral("DrawLine 60 90 80 80")}},
        {dtLink, {10, 10}, {40, 20}, {}}, // first step, no anchor under the pointer
        {dtText, {10, 10}, {40, 20}, {}},
    };
    for (const TOutlineCase& c : cases) {
        TTestSurface s;
        TAct::fCurAction = eaNone;
        TAct::fDrawType = c.Type;
        s.input.PO = c.PO;
        s.input.LP = c.LP;
        TRecordingContext ctx;
        ASSERT_TRUE(s.overlays.ActionInProgress());
        s.overlays.DrawActionOutline(ctx.canvas, ctx.paint);
        EXPECT_TRUE(OpsMatch(ctx.log, c.Ops)) << int(c.Type) << " " << [&] {
            QStringList l;
            for (const TVLROp& op : ctx.log.Ops)
                l << op.Line();
            return l.join(u'|').toStdString();
        }();
    }
}

TEST(SurfaceOverlaysTest, PolylineOutlineAndCollinearCircles) {
    TTestSurface s;
    TAct::fCurAction = eaPolyline;
    TAct::fDrawType = dtLine;
    TAct::fPoints = {{10000, 10000}, {30000, 10000}, {30000, 30000}};
    s.input.PO = s.Px(30000, 30000);
    s.input.LP = s.input.PO + QPoint(20, 5);
    const QPoint p0 = s.Px(10000, 10000), p1 = s.Px(30000, 10000), p2 = s.Px(30000, 30000);
    TRecordingContext c;
    s.overlays.DrawActionOutline(c.canvas, c.paint);
    ASSERT_EQ(c.log.Ops.size(), 2u);
    EXPECT_EQ(Paths(c.log), QStringList{QStringLiteral("path=[M%1,%2 L%3,%4 L%5,%6]")
                                            .arg(p0.x())
                                            .arg(p0.y())
                                            .arg(p1.x())
                                            .arg(p1.y())
                                            .arg(p2.x())
                                            .arg(p2.y())});
    EXPECT_TRUE(OpMatches(c.log.Ops[1], QStringLiteral("DrawLine %1 %2 %3 %4")
                                            .arg(p2.x())
                                            .arg(p2.y())
                                            .arg(p2.x() + 20)
                                            .arg(p2.y() + 5)));
    // Three collinear picks define no circle: nothing drawn.
    TAct::fCurAction = eaCircle3P;
    TAct::fDrawType = dtCircle3P;
    TAct::fCurState = edPickThird;
    TAct::fPoints = {{10000, 10000}, {20000, 10000}};
    s.input.LP = s.Px(40000, 10000);
    TRecordingContext col;
    s.overlays.DrawActionOutline(col.canvas, col.paint);
    EXPECT_TRUE(col.log.Ops.empty());
    s.input.LP = s.Px(40000, 20000);
    TRecordingContext circle;
    s.overlays.DrawActionOutline(circle.canvas, circle.paint);
    EXPECT_EQ(Named(circle.log, QStringLiteral("DrawOval")).size(), 1u);
}

TEST(SurfaceOverlaysTest, OutlinePathsAndSnapMarker) {
    TTestSurface s;
    s.input.PO = QPoint(0, 0);
    s.input.LP = QPoint(80, 40);
    TRecordingContext c;
    c.canvas.DrawPath(s.overlays.GetPath(dtDocument), c.paint);
    c.canvas.DrawPath(s.overlays.GetPath(dtStart), c.paint);
    c.canvas.DrawPath(s.overlays.GetPath(dtEnd), c.paint);
    c.canvas.DrawPath(s.overlays.GetPath(dtRect), c.paint);
    EXPECT_EQ(
        Paths(c.log),
        (QStringList{QStringLiteral("path=[M0,40 C20,50 60,30 80,40 L80,0 L0,0 L0,40]"),
                     QStringLiteral("path=[M10,0 L70,0 L80,20 L70,40 L10,40 C0,30 0,10 10,0]"),
                     QStringLiteral("path=[M70,40 L0,40 L10,20 L0,0 L70,0 C80,10 80,30 70,40]"),
                     QStringLiteral("path=[]")}));
    // The cross marker: 11 pixels, its strokes one pixel apart.
    s.input.fRef.draw = true;
    s.input.fRef.pX = 100;
    s.input.fRef.pY = 50;
    s.input.fRef.fType = rtyCross;
    TRecordingContext m;
    ASSERT_TRUE(s.overlays.SnapMarkerShown());
    s.overlays.DrawSnapMarker(m.canvas, m.paint);
    EXPECT_TRUE(OpsMatch(m.log, {QStringLiteral("DrawLine 95 45 106 56 width=2 style=stroke"),
                                 QStringLiteral("DrawLine 105 45 94 56 width=2")}));
    EXPECT_EQ(m.paint.StrokeWidth(), 1.0f);
}

TEST(SurfaceOverlaysTest, RulerStepsFollowUnitScaleAndZoom) {
    struct TCase {
        TKVTUnits Units;
        int64_t Scale;
        float Zoom;
        float Tick;
        double Numbering;
    };
    const TCase cases[] = {
        {unMM, 1, 1.0f, 2, 10},       // 8 px ticks, numbers every 38 px
        {unINCH, 1, 1.0f, 0.1f, 0.5}, // 10 px ticks, numbers every 48 px
        {unCM, 1, 1.0f, 0.2f, 1},     {unM, 10000, 1.0f, 50, 100},
        {unM, 50000, 1.0f, 100, 0}, // no numbering step reaches 21 px
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.doc.SetEditorMode(emDrawing);
        s.doc.SetUnits(c.Units);
        s.SetLabel(100, 80, c.Scale);
        s.overlays.CheckTickPos(false);
        EXPECT_FLOAT_EQ(s.overlays.Ticks().fIncS, c.Tick) << int(c.Units) << " " << c.Scale;
        EXPECT_DOUBLE_EQ(s.overlays.Ticks().aPosT, c.Numbering) << int(c.Units) << " " << c.Scale;
    }
    // The numbering step survives a paint at which none qualifies; before any, none numbers.
    TRulerTicks t;
    t.Check([](float v) { return static_cast<int32_t>(v * 3.78f * 0.05f); }, unMM, 100);
    EXPECT_EQ(t.aPosT, 0);
    EXPECT_FALSE(t.Numbered(0));
    EXPECT_FALSE(t.Numbered(10));
    t.aPosT = 10;
    t.Check([](float v) { return static_cast<int32_t>(v * 0.01f); }, unMM, 100);
    EXPECT_EQ(t.aPosT, 10);
    EXPECT_EQ(t.fIncS, 1000.0f); // no tick step reaches 5 px
}

TEST(SurfaceOverlaysTest, RulerNumbersTicksAndCornerValues) {
    TTestSurface s;
    s.doc.SetUnits(unINCH);
    s.SetLabel(100, 80);
    s.overlays.SetLocale(QLocale::c());
    s.rulers.SetVisible({rvTop});
    TRecordingContext c;
    s.overlays.PaintRulers(c.canvas);
    const QStringList texts = Texts(c.log);
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts.mid(0, 4), (QStringList{QStringLiteral("0"), QStringLiteral("0.5"),
                                            QStringLiteral("1"), QStringLiteral("1.5")}))
        << texts.join(u' ').toStdString();
    // Tick lengths: 4 px between numbers, 8 px at whole units, 3 px under a number.
    TTestSurface m;
    TRecordingContext mc;
    m.overlays.PaintRulers(mc.canvas);
    QList<double> lengths;
    for (const TVLROp* op : Named(mc.log, QStringLiteral("DrawLine")))
        if (op->Args[0] == op->Args[2] && lengths.size() < 6) lengths << op->Args[1] - op->Args[3];
    EXPECT_EQ(lengths, (QList<double>{3, 8, 8, 8, 8, 3})); // 0, 2, 4, 6, 8, 10 mm
    // Corner values only with both the top and the left ruler.
    s.rulers.SetVisible({rvTop, rvLeft});
    s.Relayout();
    s.rulers.SetShowAlign(true);
    s.rulers.SetAlignLeft(12000);
    s.rulers.SetAlignTop(12500);
    TRecordingContext both;
    s.overlays.PaintRulers(both.canvas);
    EXPECT_TRUE(Texts(both.log).contains(QStringLiteral("12")));
    EXPECT_TRUE(Texts(both.log).contains(QStringLiteral("12.5")));
    s.rulers.SetVisible({rvTop});
    TRecordingContext top;
    s.overlays.PaintRulers(top.canvas);
    EXPECT_FALSE(Texts(top.log).contains(QStringLiteral("12.5")));
}

TEST(SurfaceOverlaysTest, SelectionBarStartsBelowTheLeftRulerWidth) {
    TTestSurface s;
    s.rulers.SetVisible({rvLeft, rvRight});
    s.rulers.SetShowSize(true);
    s.Relayout();
    TVLRBaseItem* line = s.Line(10, 0, 40, 30);
    s.doc.SetSelection(line, isSelected);
    ASSERT_EQ(s.geom.Scroll().tRuler, 0);
    TRecordingContext c;
    s.overlays.PaintRulers(c.canvas);
    QList<double> tops;
    for (const TVLROp* op : Named(c.log, QStringLiteral("DrawRect")))
        if (op->State.contains(QStringLiteral("color=#FF000080"))) tops << op->Args[1];
    // Top of the label at 15 px: the left bar from lRuler (18), the right bar from 15.
    EXPECT_EQ(tops, (QList<double>{18, 15}));
}

// A grid owner at a drawing scale.
struct TScaleOwner : IEditorSettingsOwner {
    int64_t Scale = 1;
    void UpdateRulers(bool) override {}
    void Invalidate() override {}
    void DrawLinkPointColor() override {}
    int64_t DrawScale() const override { return Scale; }
    TKVTUnits Units() const override { return unMM; }
};

TEST(SurfaceOverlaysTest, GridColoursExtentAndFineSteps) {
    struct TCase {
        int64_t Scale;
        float Step;        // display units
        int64_t FirstStep; // first line in the step colour, base units
        int64_t FirstUnit; // first line in the units colour
    };
    const TCase cases[] = {{1, 5, 5000, 10000}, {100, 500, 500000, 1000000}};
    for (const TCase& c : cases) {
        TTestSurface s;
        TScaleOwner owner;
        owner.Scale = c.Scale;
        s.grid = TVLREditorGrid(&owner);
        s.SetLabel(100, 80, c.Scale);
        s.grid.SetIncX(c.Step);
        s.grid.SetIncY(c.Step);
        s.grid.SetStyle(gdLines);
        TRecordingContext ctx;
        s.overlays.DrawGrid(ctx.canvas, ctx.paint);
        const auto lines = Named(ctx.log, QStringLiteral("DrawPoints"));
        ASSERT_EQ(lines.size(), 2u) << c.Scale;
        EXPECT_TRUE(lines[0]->State.contains(QStringLiteral("color=#FFC0C0C0")));
        EXPECT_TRUE(lines[1]->State.contains(QStringLiteral("color=#FF808080")));
        EXPECT_FLOAT_EQ(lines[0]->Args[1], s.geom.BaseToScreenY(c.FirstStep));
        EXPECT_FLOAT_EQ(lines[1]->Args[1], s.geom.BaseToScreenY(c.FirstUnit));
    }
    TTestSurface s;
    s.grid.SetIncX(10);
    s.grid.SetIncY(10);
    s.grid.SetStyle(gdPoints);
    TRecordingContext pts;
    s.overlays.DrawGrid(pts.canvas, pts.paint);
    const auto points = Named(pts.log, QStringLiteral("DrawPoints"));
    ASSERT_EQ(points.size(), 1u);
    // 9 x 7 points inside a 100 x 80 mm label: none on its left or top edge.
    EXPECT_EQ(points[0]->Args.size(), 9u * 7u * 2u);
    EXPECT_FLOAT_EQ(points[0]->Args[0], s.geom.BaseToScreenX(10000));
    EXPECT_TRUE(pts.paint.AntiAlias());
    // Half a millimetre is under 3 screen pixels at 100 %: no grid at all.
    s.grid.SetIncX(0.5f);
    s.grid.SetIncY(0.5f);
    TRecordingContext fine;
    s.overlays.DrawGrid(fine.canvas, fine.paint);
    EXPECT_TRUE(fine.log.Ops.empty());
}

TEST(SurfaceOverlaysTest, GuideLinesAreDashedBetweenTheRulers) {
    TTestSurface s;
    s.rulers.SetShowAlign(true);
    s.rulers.SetAlignLeft(20000);
    s.rulers.SetAlignTop(30000);
    TRecordingContext c;
    s.overlays.DrawAlignLines(c.canvas);
    const int32_t x = s.geom.CoordDX(20, true), y = s.geom.CoordDY(30, true);
    EXPECT_TRUE(OpsMatch(c.log, {QStringLiteral("DrawLine %1 18 %1 500 dash=4,4@0 aa=0").arg(x),
                                 QStringLiteral("DrawLine 18 %1 600 %1 dash=4,4@0").arg(y)}));
}

} // namespace

namespace {

TEST(SurfaceOverlaysTest, ReferenceLinesAreDashedOnTheSharedPaint) {
    TTestSurface s;
    std::array<TKVTRefLine, 4> lines{};
    lines[0].SetBase1(10000, 20000);
    lines[0].SetBase2(60000, 20000);
    lines[1].SetBase1(30000, 5000);
    lines[1].SetBase2(30000, 70000);
    s.doc.SetRefLines(lines, 2);
    TRecordingContext c;
    TEditorPaintState state;
    state.Document = &s.doc;
    state.Geometry = &s.geom;
    TEditorPaint::FillDraw(c.draw, c.canvas, c.paint, state);
    s.overlays.DrawRefLines(c.canvas, c.draw);
    // Millimetres at 96 dpi and 100 %, in the label's frame (the pass has translated to it).
    const double mm = 96.0 / 25.4;
    const QString colour = QStringLiteral("color=#FFE6E6FA");
    EXPECT_TRUE(OpsMatch(c.log, {QStringLiteral("DrawLine %1 %2 %3 %2 aa=0 %4")
                                     .arg(10 * mm)
                                     .arg(20 * mm)
                                     .arg(60 * mm)
                                     .arg(colour),
                                 QStringLiteral("DrawLine %1 %2 %1 %3 aa=0 %4")
                                     .arg(30 * mm)
                                     .arg(5 * mm)
                                     .arg(70 * mm)
                                     .arg(colour)}));
    // Half-millimetre dashes from phase 1, left on the paint the items share.
    ASSERT_EQ(c.paint.Dash().size(), 2u);
    EXPECT_FLOAT_EQ(c.paint.Dash()[0], c.draw.w05);
    EXPECT_FLOAT_EQ(c.paint.Dash()[1], c.draw.w05);
    EXPECT_FLOAT_EQ(c.paint.DashPhase(), 1.0f);
    EXPECT_GT(c.draw.w05, 1.8f);
    // No lines: nothing drawn, the paint untouched.
    s.doc.SetRefLines(lines, 0);
    TRecordingContext none;
    TEditorPaint::FillDraw(none.draw, none.canvas, none.paint, state);
    s.overlays.DrawRefLines(none.canvas, none.draw);
    EXPECT_TRUE(Named(none.log, QStringLiteral("DrawLine")).empty());
    EXPECT_TRUE(none.paint.Dash().empty());
}

} // namespace
