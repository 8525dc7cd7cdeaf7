// What the surface draws over the drawing, recorded: handles by grip kind, the action outlines,
// the snap marker and outline paths; ruler steps, numbers, selection bar and corner values;
// grid colours and extent; the guide lines.

#include "SurfaceTesting.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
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

// Every grip kind's mark, relative to the grip's pixel (x, y); the second corner or end of
// the rectangle and reference-line grips is (x2, y2).
TEST(SurfaceOverlaysTest, HandlesByGripKind) {
    struct TCase {
        TKVTSelType Type;
        int16_t Pos;     // the grip's point; the dragged point is 2
        QStringList Ops; // "Name dx1 dy1 dx2 dy2 state"; x2/y2 mark the second point
    };
    const QString red = QStringLiteral("color=#FFFF0000"), lime = QStringLiteral("color=#FF00FF00");
    const QString dot = QStringLiteral("DrawOval -3 -3 3 3 style=fill ");
    const QString cross1 = QStringLiteral("DrawLine -6 0 6 0 style=stroke width=1 ");
    const QString cross2 = QStringLiteral("DrawLine 0 -6 0 6 ");
    const TCase cases[] = {
        {stData, 0, {QStringLiteral("DrawRect -3 -2 3 0 style=fill color=#FF000000")}},
        {stPoint, 0, {dot + QStringLiteral("color=#FFC0C0C0")}},
        {stSizePoint, 1, {dot + red}},
        {stSizePoint, 2, {dot + lime}},
        {stPolyPoint, 1, {dot + red}},
        {stPolyPoint, 2, {dot + lime}},
        {stFixedPoint, 0, {dot + QStringLiteral("color=#FF808080")}},
        {stFixedRect, 0, {dot + QStringLiteral("color=#FF808080")}},
        {stBezier, 0, {dot + QStringLiteral("color=#FFDC143C")}},
        {stBezierCtrl, 0, {dot + lime}},
        {stRadio, 0, {dot + lime}},
        {stRadioX, 0, {dot + lime}},
        {stRadioY, 0, {dot + lime}},
        {stArcLink, 0, {dot + lime}},
        {stArc, 0, {dot + lime}},
        {stCenter,
         0,
         {cross1 + QStringLiteral("color=#FFF0FFFF"), cross2 + QStringLiteral("color=#FFF0FFFF")}},
        {stAlign, 0, {cross1 + QStringLiteral("color=#FFF0FFFF"), cross2}},
        {stCenterCircle,
         0,
         {cross1 + QStringLiteral("color=#FF0000FF"), cross2 + QStringLiteral("color=#FF0000FF")}},
        {stRefLine,
         0,
         {QStringLiteral("DrawLine -6 -6 6 6 style=stroke width=1 color=#FFFF0000"),
          QStringLiteral("DrawLine -6 6 6 -6"), QStringLiteral("DrawLine x2-6 y2-6 x2+6 y2+6"),
          QStringLiteral("DrawLine x2-6 y2+6 x2+6 y2-6")}},
        {stRect,
         0,
         {QStringLiteral("DrawRect -1 -1 x2+1 y2+1 style=stroke width=1 color=#FFC0C0C0")}},
        {stDispWidth,
         0,
         {QStringLiteral("DrawRect -4 -6 4 6 style=fill color=#FFFFA500"),
          QStringLiteral("DrawRect -4 -6 4 6 style=stroke width=1 color=#FF000000")}},
        {stNone, 0, {QStringLiteral("DrawRect -3 -3 3 3 style=fill ") + red}},
        {stSizeRectNW, 0, {QStringLiteral("DrawRect -3 -3 3 3 style=fill ") + red}},
        {stSizeRectSE, 0, {QStringLiteral("DrawRect -3 -3 3 3 style=fill ") + red}},
    };
    TTestSurface s;
    TVLRBaseItem* item = s.Line(10, 10, 60, 40);
    const int32_t x = s.geom.CoordDX(30, true), y = s.geom.CoordDY(20, true);
    const int32_t x2 = s.geom.CoordDX(50, true), y2 = s.geom.CoordDY(40, true);
    // Offsets become pixels: "x2+6" is x2 + 6, a plain number is relative to (x, y).
    const auto place = [&](const QString& aLine) {
        QStringList words = aLine.split(u' ');
        for (int i = 1; i < words.size() && i <= 4; ++i) {
            QString w = words[i];
            const bool horizontal = i % 2 == 1;
            int32_t base = horizontal ? x : y;
            if (w.startsWith(u'x') || w.startsWith(u'y')) {
                base = horizontal ? x2 : y2;
                w = w.mid(2);
            }
            words[i] = QString::number(base + (w.isEmpty() ? 0 : w.toInt()));
        }
        return words.join(u' ');
    };
    for (const TCase& c : cases) {
        TVLRBaseLabel::TKVSelectionValue v;
        v.X1 = 30;
        v.Y1 = 20;
        v.X2 = 50;
        v.Y2 = 40;
        v.SelType = c.Type;
        v.Item = item;
        v.Pos = c.Pos;
        s.doc.SetSelPoints({v});
        TAct::fCurAction = eaSelection;
        TAct::fPos1 = 2;
        TRecordingContext ctx;
        s.overlays.DrawSelPoints(ctx.canvas);
        QStringList want;
        for (const QString& op : c.Ops)
            want << place(op);
        EXPECT_TRUE(OpsMatch(ctx.log, want)) << int(c.Type) << " pos " << c.Pos;
    }
    // None while a text is edited or moved, on an empty record, on an item hidden itself.
    TVLRBaseLabel::TKVSelectionValue v;
    v.X1 = 30;
    v.Y1 = 20;
    v.SelType = stPoint;
    v.Item = item;
    TVLRBaseLabel::TKVSelectionValue empty;
    empty.SelType = stPoint;
    s.doc.SetSelPoints({v, empty});
    for (TKVTEdAction a : {eaEdText, eaMoveText}) {
        TAct::fCurAction = a;
        TRecordingContext ctx;
        s.overlays.DrawSelPoints(ctx.canvas);
        EXPECT_TRUE(ctx.log.Ops.empty()) << int(a);
    }
    TAct::fCurAction = eaSelection;
    TRecordingContext shown;
    s.overlays.DrawSelPoints(shown.canvas);
    EXPECT_EQ(shown.log.Ops.size(), 1u);
    TKVLayerOpts o = item->Options();
    o.Exclude(lopVisible);
    item->SetOptions(o);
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

// The outlines that depend on the step, a shown anchor or the ellipse's centre, and the flow
// shapes in both drag directions.
TEST(SurfaceOverlaysTest, OutlinesByStepAndDirection) {
    struct TCase {
        TKVTDrawType Type;
        TKVTEdState State;
        QPoint PO, LP;
        bool Anchor; // a connection point under the pointer
        QStringList Ops;
    };
    const QStringList data{
        QStringLiteral("DrawLine 20 10 90 10 aa=1"), QStringLiteral("DrawLine 90 10 80 50"),
        QStringLiteral("DrawLine 80 50 10 50"), QStringLiteral("DrawLine 10 50 20 10")};
    const QStringList hexagon{
        QStringLiteral("DrawLine 30 10 70 10"), QStringLiteral("DrawLine 70 10 90 30"),
        QStringLiteral("DrawLine 90 30 70 50"), QStringLiteral("DrawLine 70 50 30 50"),
        QStringLiteral("DrawLine 30 50 10 30"), QStringLiteral("DrawLine 10 30 30 10")};
    const QStringList step{
        QStringLiteral("DrawLine 10 10 80 10"), QStringLiteral("DrawLine 80 10 90 30"),
        QStringLiteral("DrawLine 90 30 80 50"), QStringLiteral("DrawLine 80 50 10 50"),
        QStringLiteral("DrawLine 10 50 20 30"), QStringLiteral("DrawLine 20 30 10 10")};
    const QString anchor = QStringLiteral("DrawRect 35 15 46 26 width=2");
    const TCase cases[] = {
        {dtData, edPickFirst, {10, 10}, {90, 50}, false, data},
        {dtData, edPickFirst, {90, 50}, {10, 10}, false, data}, // up and left: same rectangle
        {dtHexagon, edPickFirst, {10, 10}, {90, 50}, false, hexagon},
        {dtStep, edPickFirst, {10, 50}, {90, 10}, false, step},
        {dtFlowEllipse,
         edPickFirst,
         {90, 50},
         {10, 10},
         false,
         {QStringLiteral("DrawOval 10 10 90 50 aa=1")}},
        {dtFlowEllipse, edPickFirst, {10, 10}, {90, 10}, false, {}},
        // The circle on the diameter from the anchor to the pointer.
        {dtCircle2P,
         edPickSecond,
         {10, 10},
         {50, 40},
         false,
         {QStringLiteral("DrawOval 5 0 55 50 aa=1")}},
        {dtCircle2P, edPickSecond, {10, 10}, {50, 10}, false, {}},
        {dtRect,
         edPickSecond,
         {50, 40},
         {10, 10},
         false,
         {QStringLiteral("DrawRect 10 10 50 40 aa=0 dash=-")}},
        {dtLink, edPickFirst, {10, 10}, {40, 20}, true, {anchor}},
        {dtLink,
         edPickSecond,
         {10, 10},
         {40, 20},
         false,
         {QStringLiteral("DrawLine 10 10 40 20 aa=1")}},
        {dtLink,
         edPickSecond,
         {10, 10},
         {40, 20},
         true,
         {QStringLiteral("DrawLine 10 10 40 20 width=1"), anchor}},
        {dtPolyLink, edPickNext, {40, 20}, {40, 20}, true, {anchor}},
        {dtPolyLink,
         edPickNext,
         {10, 10},
         {40, 20},
         false,
         {QStringLiteral("DrawLine 10 10 40 20")}},
        {dtPolyLink, edPickFirst, {10, 10}, {40, 20}, false, {}},
        // The ellipse: the first radius from the centre, then both radii through the centre
        // (60, 50), the first ending at (90, 50).
        {dtEllipse,
         edPickRadioX,
         {60, 50},
         {90, 50},
         false,
         {QStringLiteral("DrawLine 60 50 90 50 aa=1")}},
        {dtEllipse,
         edPickRadioY,
         {60, 50},
         {75, 20},
         false,
         {QStringLiteral("DrawLine 90 50 60 50"), QStringLiteral("DrawLine 60 50 60 20")}},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        TAct::fCurAction = eaNone;
        TAct::fCurState = c.State;
        TAct::fDrawType = c.Type;
        s.input.PO = c.PO;
        s.input.LP = c.LP;
        s.input.CO = QPoint(60, 50);
        s.input.PO2 = QPoint(90, 50);
        s.input.fLink.draw = c.Anchor;
        TRecordingContext ctx;
        s.overlays.DrawActionOutline(ctx.canvas, ctx.paint);
        EXPECT_TRUE(OpsMatch(ctx.log, c.Ops)) << int(c.Type) << " state " << int(c.State);
        EXPECT_EQ(ctx.paint.StrokeWidth(), 1.0f);
    }
    // A band dragged up or left is dashed in half-millimetre dashes, down and right solid.
    TTestSurface s;
    TAct::fDrawType = dtSelRect;
    s.input.PO = QPoint(50, 40);
    s.input.LP = QPoint(10, 60);
    TRecordingContext up;
    s.overlays.DrawActionOutline(up.canvas, up.paint);
    ASSERT_EQ(up.log.Ops.size(), 1u);
    EXPECT_EQ(up.paint.Dash().size(), 2u);
    EXPECT_FLOAT_EQ(up.paint.Dash()[0], up.paint.Dash()[1]);
    s.input.LP = QPoint(80, 60);
    TRecordingContext down;
    s.overlays.DrawActionOutline(down.canvas, down.paint);
    EXPECT_TRUE(down.paint.Dash().empty());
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
    // Nor an arc; three points off a line give one.
    TAct::fCurAction = eaArc;
    TAct::fDrawType = dtArc3P;
    s.input.LP = s.Px(40000, 10000);
    TRecordingContext straight;
    s.overlays.DrawActionOutline(straight.canvas, straight.paint);
    EXPECT_TRUE(straight.log.Ops.empty());
    s.input.LP = s.Px(30000, 20000);
    TRecordingContext arc;
    s.overlays.DrawActionOutline(arc.canvas, arc.paint);
    EXPECT_EQ(Named(arc.log, QStringLiteral("DrawArc")).size(), 1u);
    EXPECT_EQ(arc.log.Ops.size(), 1u);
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
    // The square and the circle on the same 11-pixel square.
    s.input.fRef.fType = rtyRect;
    TRecordingContext r;
    s.overlays.DrawSnapMarker(r.canvas, r.paint);
    EXPECT_TRUE(OpsMatch(r.log, {QStringLiteral("DrawRect 95 45 106 56 width=2 style=stroke")}));
    s.input.fRef.fType = rtyCircle;
    TRecordingContext o;
    s.overlays.DrawSnapMarker(o.canvas, o.paint);
    EXPECT_TRUE(OpsMatch(o.log, {QStringLiteral("DrawOval 95 45 106 56 width=2 style=stroke")}));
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
        {unCM, 1, 1.0f, 0.2f, 1},
        {unM, 10000, 1.0f, 50, 100},
        // Past the numbering list (100 m is 8 px) the series goes on: 200 m, 500 m.
        {unM, 50000, 1.0f, 100, 500},
        // Metres at 1:1000 zoomed out to 10 %: 10 m are 4 px, 50 m 19 px, 100 m 38 px.
        {unM, 1000, 0.1f, 50, 100},
        // At 115 % 5 mm is 22 px but passed over after the 2 mm tick (9 px), and 0.5 cm after
        // the 0.2 cm tick.
        {unMM, 1, 1.15f, 2, 10},
        {unCM, 1, 1.15f, 0.2f, 1},
        // Lengths are rounded to whole pixels: 0.5 mm at 245 % is 4.63 px, so 5.
        {unMM, 1, 2.45f, 0.5f, 5},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.doc.SetEditorMode(emDrawing);
        s.doc.SetUnits(c.Units);
        s.SetLabel(100, 80, c.Scale);
        s.geom.SetZoom(c.Zoom);
        s.overlays.CheckTickPos(false);
        EXPECT_FLOAT_EQ(s.overlays.Ticks().fIncS, c.Tick) << int(c.Units) << " " << c.Scale;
        EXPECT_DOUBLE_EQ(s.overlays.Ticks().aPosT, c.Numbering) << int(c.Units) << " " << c.Scale;
    }
    // The numbering step survives a paint at which none qualifies (a surface of no extent);
    // before any qualified, no tick is numbered.
    const auto none = [](float) { return 0; };
    TRulerTicks t;
    t.Check(none, unMM, 100);
    EXPECT_EQ(t.aPosT, 0);
    EXPECT_FALSE(t.Numbered(0));
    EXPECT_FALSE(t.Numbered(10));
    EXPECT_EQ(t.fIncS, 1000.0f); // no tick step reaches 5 px
    t.aPosT = 10;
    t.Check(none, unMM, 100);
    EXPECT_EQ(t.aPosT, 10);
}

namespace {

// The top ruler as painted (beside a left ruler, so that the label's left edge shows): every
// tick's x, the x of the numbered (3 px) ticks, the numbers.
struct TTopRuler {
    QList<double> Ticks;
    QList<double> Numbered;
    QStringList Texts;
};

TTopRuler PaintTopRuler(TTestSurface& aS) {
    aS.overlays.SetLocale(QLocale::c());
    TRecordingContext c;
    aS.overlays.PaintRulers(c.canvas);
    TTopRuler out;
    for (const TVLROp* op : Named(c.log, QStringLiteral("DrawLine"))) {
        if (op->Args[0] != op->Args[2]) continue;
        out.Ticks << op->Args[0];
        if (op->Args[1] - op->Args[3] == 3) out.Numbered << op->Args[0];
    }
    // The top ruler's numbers stand on one baseline above its lower edge.
    for (const TVLROp* op : Named(c.log, QStringLiteral("DrawText")))
        if (op->Args[1] < aS.geom.Scroll().tRuler) out.Texts << op->Text;
    return out;
}

} // namespace

TEST(SurfaceOverlaysTest, RulerNumbersAtEveryDrawingScale) {
    // A4 landscape on the 600 px surface, top ruler only. Each row: the tick step and the
    // first numbers; numbered ticks stand at the numbers' values.
    struct TCase {
        TKVTUnits Units;
        int64_t Scale;
        float Zoom;
        double Tick;
        QStringList Numbers;
    };
    const auto L = [](std::initializer_list<const char*> a) {
        QStringList out;
        for (const char* s : a)
            out << QString::fromLatin1(s);
        return out;
    };
    const TCase cases[] = {
        {unMM, 1, 1.0f, 2, L({"0", "10", "20", "30"})},
        // 10 mm at 1:50 is under a pixel: ticks every 100 mm (8 px), numbers every 500 mm
        // (38 px), the look of a 1:1 drawing.
        {unMM, 50, 1.0f, 100, L({"0", "500", "1000", "1500"})},
        // 500 mm would not fall on the 200 mm ticks.
        {unMM, 100, 1.0f, 200, L({"0", "1000", "2000", "3000"})},
        {unMM, 1000, 1.0f, 2000, L({"0", "10000", "20000", "30000"})},
        // Zoomed in at 1:50: 20 mm ticks; 50 mm passed over, numbers every 100 mm.
        {unMM, 50, 5.0f, 20, L({"0", "100", "200", "300"})},
        {unCM, 50, 2.0f, 5, L({"0", "50", "100", "150"})},
        {unINCH, 1, 1.0f, 0.1, L({"0", "0.5", "1", "1.5"})},
        {unINCH, 100, 1.0f, 5, L({"0", "50", "100", "150"})},
        {unM, 50, 1.0f, 0.1, L({"0", "0.5", "1", "1.5"})},
        {unM, 1000, 1.0f, 2, L({"0", "10", "20", "30"})},
        {unM, 1000, 0.1f, 50, L({"0", "100", "200"})},
    };
    for (const TCase& c : cases) {
        const std::string row = std::to_string(int(c.Units)) + " 1:" + std::to_string(c.Scale) +
                                " at " + std::to_string(c.Zoom);
        TTestSurface s;
        s.doc.SetEditorMode(emDrawing);
        s.doc.SetUnits(c.Units);
        s.rulers.SetVisible({rvTop, rvLeft});
        s.SetLabel(297, 210, c.Scale);
        s.geom.SetZoom(c.Zoom);
        s.Relayout();
        const TTopRuler r = PaintTopRuler(s);
        EXPECT_NEAR(s.overlays.Ticks().fIncS, c.Tick, 1e-6) << row;
        ASSERT_GE(r.Texts.size(), c.Numbers.size()) << row;
        EXPECT_EQ(r.Texts.mid(0, c.Numbers.size()), c.Numbers)
            << row << ": " << r.Texts.join(u' ').toStdString();
        // One number per numbered tick, each at its value's pixel.
        ASSERT_EQ(r.Numbered.size(), r.Texts.size()) << row;
        for (qsizetype i = 0; i < c.Numbers.size(); ++i)
            EXPECT_EQ(r.Numbered[i], s.geom.CoordDX(c.Numbers[i].toFloat(), true)) << row;
        // Between two numbers the ruler keeps its unnumbered ticks.
        EXPECT_GT(r.Ticks.size(), r.Numbered.size()) << row;
    }
}

TEST(SurfaceOverlaysTest, LongTicksStayClearOfThreeDigitNumbers) {
    // A4 landscape in millimetres at the zooms where the numbers from 100 on are about as wide
    // as the room between their ticks: no whole-unit (8 px) tick stands under a number; the
    // ticks there are drawn short, and every tick is still drawn.
    for (const float zoom : {0.6f, 1.25f}) {
        TTestSurface s;
        s.rulers.SetVisible({rvTop, rvLeft});
        s.SetLabel(297, 210);
        s.geom.SetZoom(zoom);
        s.Relayout();
        s.overlays.SetLocale(QLocale::c());
        TRecordingContext c;
        s.overlays.PaintRulers(c.canvas);
        const int32_t tRuler = s.geom.Scroll().tRuler;
        QList<double> numbered, longTicks;
        int ticks = 0;
        for (const TVLROp* op : Named(c.log, QStringLiteral("DrawLine"))) {
            if (op->Args[0] != op->Args[2] || op->Args[1] != tRuler) continue;
            ++ticks;
            const double len = op->Args[1] - op->Args[3];
            if (len == 3) numbered << op->Args[0];
            if (len == 8) longTicks << op->Args[0];
        }
        int threeDigits = 0;
        for (const TVLROp* op : Named(c.log, QStringLiteral("DrawText"))) {
            if (op->Args[1] >= tRuler || op->Args[0] < s.geom.Scroll().lRuler) continue;
            // The number is centred on its tick, the first numbered tick right of its left
            // edge: its half width is the tick's x less that edge.
            double tick = -1;
            for (double n : numbered)
                if (n > op->Args[0] && (tick < 0 || n < tick)) tick = n;
            const double half = tick - op->Args[0];
            ASSERT_GT(half, 0) << op->Text.toStdString();
            threeDigits += op->Text.size() >= 3 ? 1 : 0;
            for (double x : longTicks)
                EXPECT_GE(std::abs(x - tick), half) << "at " << zoom << ": a long tick at " << x
                                                    << " under " << op->Text.toStdString();
        }
        EXPECT_GT(threeDigits, 0) << zoom;
        EXPECT_FALSE(longTicks.isEmpty()) << zoom;
        EXPECT_GT(ticks, numbered.size() + longTicks.size()) << zoom;
    }
}

TEST(SurfaceOverlaysTest, LongRulerTicksStayOnTheirValues) {
    // A0 at 500 %, scrolled to its far end: every tick still stands on the pixel of its exact
    // decimal value and reads it, also after hundreds of single-precision steps.
    struct TCase {
        TKVTUnits Units;
        int Tenths;       // the tick step in tenths of a unit
        double PxPerUnit; // at 96 dpi and 500 %
        const char* Last; // the last number before the label's right edge
    };
    const TCase cases[] = {
        {unINCH, 1, 480.0, "46.8"},
        {unCM, 2, 480.0 / 2.54, "118.8"},
        {unMM, 5, 480.0 / 25.4, "1188"},
    };
    for (const TCase& c : cases) {
        TTestSurface s;
        s.doc.SetUnits(c.Units);
        s.rulers.SetVisible({rvTop, rvLeft});
        s.SetLabel(1189, 841);
        s.geom.SetZoom(5.0f);
        s.Relayout();
        s.geom.Scroll().sPosX = s.geom.Scroll().wScaleLab - s.width / 2;
        const TTopRuler r = PaintTopRuler(s);
        ASSERT_NEAR(s.overlays.Ticks().fIncS, c.Tenths / 10.0, 1e-6);
        ASSERT_FALSE(r.Ticks.isEmpty());
        const double aPosT = s.overlays.Ticks().aPosT;
        const int32_t offset = s.geom.CoordDX(0, true);
        const int32_t w = s.geom.Scroll().tRuler;
        ASSERT_GT(w, 0);
        QList<double> ticks;
        QStringList numbers;
        const double maxUnit = s.overlays.Ticks().maxUnit;
        for (int64_t i = 0; i * c.Tenths / 10.0 <= maxUnit; ++i) {
            const int64_t tenths = i * c.Tenths;
            const double x = offset + std::lround(tenths / 10.0 * c.PxPerUnit);
            if (x < w) continue;
            ticks << x;
            const auto steps = static_cast<int64_t>(std::lround(aPosT * 10));
            if (tenths % steps != 0) continue;
            numbers << (aPosT < 1 && tenths % 10 != 0 ? QString::number(tenths / 10.0, 'f', 1)
                                                      : QString::number(tenths / 10));
        }
        EXPECT_EQ(r.Ticks, ticks) << int(c.Units);
        EXPECT_EQ(r.Texts, numbers) << int(c.Units);
        ASSERT_FALSE(r.Texts.isEmpty());
        EXPECT_EQ(r.Texts.last(), QLatin1String(c.Last)); // the far end is on screen
    }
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
    // Tenths of an inch between the numbers: 4 px ticks.
    QList<double> inchTicks;
    for (const TVLROp* op : Named(c.log, QStringLiteral("DrawLine")))
        if (op->Args[0] == op->Args[2] && inchTicks.size() < 7)
            inchTicks << op->Args[1] - op->Args[3];
    EXPECT_EQ(inchTicks, (QList<double>{3, 4, 4, 4, 4, 3, 4})); // 0, 0.1 .. 0.6 inch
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
    // In the user's locale: a German user reads decimal commas on the ruler and in the corner.
    s.overlays.SetLocale(QLocale(QLocale::German, QLocale::Germany));
    s.rulers.SetVisible({rvTop, rvLeft});
    TRecordingContext german;
    s.overlays.PaintRulers(german.canvas);
    EXPECT_TRUE(Texts(german.log).contains(QStringLiteral("0,5")));
    EXPECT_TRUE(Texts(german.log).contains(QStringLiteral("12,5")));
    EXPECT_FALSE(Texts(german.log).contains(QStringLiteral("12.5")));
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
