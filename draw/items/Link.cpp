#include "draw/items/Link.h"

#include "core/document/items/ItemHost.h"
#include "core/document/settings/Settings.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/items/ItemFrame.h"

#include <QtMath>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

TKVTBase Base(const TKVTPto& p) {
    return TKVTBase{p.bX, p.bY};
}

// Base values to device pixels with the pass's factors, in double, kept as float.
struct TMap {
    double ox, oy, fx, fy;
    QPointF operator()(int64_t x, int64_t y) const {
        return QPointF(float(ox + double(x) * fx), float(oy + double(y) * fy));
    }
    QPointF operator()(const TKVTBase& b) const { return (*this)(b.X, b.Y); }
};

} // namespace

double TVLRLink::ArcStartMarkerAngle(const TKVTPto& aFrom, const TKVTPto& aTo) const {
    const double t1 = std::atan2(double(Cx()) - double(aFrom.bX), double(aFrom.bY) - double(Cy()));
    // The arc runs from the left anchor; seen from the start anchor its sense turns when the
    // start lies right of the end.
    const bool cw = aFrom.bX <= aTo.bX ? ClockWise() : !ClockWise();
    return cw ? t1 : t1 + std::numbers::pi;
}

double TVLRLink::ArcEndMarkerAngle(const TKVTPto& aFrom, const TKVTPto& aTo) const {
    const double t2 = std::atan2(double(Cx()) - double(aTo.bX), double(aTo.bY) - double(Cy()));
    const bool cw = aFrom.bX <= aTo.bX ? ClockWise() : !ClockWise();
    return cw ? t2 + std::numbers::pi : t2;
}

void TVLRLink::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TKVTPto a1, a2;
    if (!Anchors(a1, a2)) return;
    TVLRPaint& p = *d.kP;
    p.SetColor(GetColor());
    p.SetStrokeWidth(BasePtoY(GetPenWidth(), d));
    AdjustLineType(d, GetLineType(), State());
    p1 = Base(a1);
    p2 = Base(a2);
    const TMap map{double(d.DSX()), double(d.DSY()), d.BDpix(), d.BDpiy()};
    const QPointF s1 = map(p1), s2 = map(p2);
    const auto route = [&](int32_t i) { return ScreenPoint(GetLinkPoint(i), d); };
    const int32_t n = NumLinkPoints();
    p.SetAntiAlias(true);

    QPointF fromRef = s2, toRef = s1;
    switch (LinkType()) {
    case ltDirLine:
        d.kC->DrawLine(float(s1.x()), float(s1.y()), float(s2.x()), float(s2.y()), p);
        break;
    case ltLeftRightTopBottom:
    case ltTopBottomLeftRight:
    case ltStepLineTwoPto:
    case ltPolyline:
        if (n == 0) {
            d.kC->DrawLine(float(s1.x()), float(s1.y()), float(s2.x()), float(s2.y()), p);
        } else {
            QPainterPath path(s1);
            for (int32_t i = 1; i <= n; ++i)
                path.lineTo(route(i));
            path.lineTo(s2);
            d.kC->DrawPath(path, p);
            fromRef = route(1);
            toRef = route(n);
        }
        break;
    case ltArc: {
        const QRectF oval(map(Cx() - Radio(), Cy() - Radio()), map(Cx() + Radio(), Cy() + Radio()));
        d.kC->DrawArc(oval, float(qRadiansToDegrees(StartAngle())),
                      float(qRadiansToDegrees(Sweep())), false, p);
        break;
    }
    case ltCurve:
    case ltRoundCorner: {
        CurveControls(a1, a2, pa, pb);
        QPainterPath path(s1);
        if (LinkType() == ltCurve) {
            path.cubicTo(map(pa), map(pb), s2);
        } else {
            for (int32_t i = 1; i <= 13; i += 3)
                path.cubicTo(route(i), route(i + 1), i < 13 ? route(i + 2) : s2);
        }
        d.kC->DrawPath(path, p);
        fromRef = map(pa);
        toRef = map(pb);
        break;
    }
    default: return;
    }

    p.ClearDash();
    const float half = fHost->Settings()->TermSize() * d.MMyToPto() / 2.0f;
    if (LinkType() == ltArc) {
        DrawTermType(d, FromType(), GetColor(), FromColor(), half, float(s1.x()), float(s1.y()),
                     float(ArcStartMarkerAngle(a1, a2)), 0.0f, 8, true);
        DrawTermType(d, ToType(), GetColor(), ToColor(), half, float(s2.x()), float(s2.y()),
                     float(ArcEndMarkerAngle(a1, a2)), 0.0f, 8, true);
        return;
    }
    DrawTermType(d, FromType(), GetColor(), FromColor(), half, float(s1.x()), float(s1.y()),
                 float(fromRef.x()), float(fromRef.y()), 8, false);
    DrawTermType(d, ToType(), GetColor(), ToColor(), half, float(s2.x()), float(s2.y()),
                 float(toRef.x()), float(toRef.y()), 8, false);
}

void TVLRLink::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TKVTPto a1, a2;
    if (!Anchors(a1, a2)) return;
    TVLRPen& pen = *d.aP;
    pen.SetColor(AlphaColorToGPColor(GetColor()));
    pen.SetWidth(d.DrawBasePtoX(GetPenWidth()));
    AdjustPrintLineType(d, GetPenWidth(), GetLineType());
    pen.SetStartCap(lcFlat);
    pen.SetEndCap(lcFlat);
    const TMap map{double(d.DX()), double(d.DY()), d.BDpix(), d.BDpiy()};
    const QPointF q1 = map(Base(a1)), q2 = map(Base(a2));
    const auto route = [&](int32_t i) { return PaperPointF(GetLinkPoint(i), d); };
    const int32_t n = NumLinkPoints();

    switch (LinkType()) {
    case ltDirLine:
        d.aG->DrawLine(pen, float(q1.x()), float(q1.y()), float(q2.x()), float(q2.y()));
        break;
    case ltLeftRightTopBottom:
    case ltTopBottomLeftRight:
    case ltStepLineTwoPto:
    case ltPolyline: {
        pen.SetLineJoin(ljMiter);
        std::vector<QPointF> points{q1};
        for (int32_t i = 1; i <= n; ++i)
            points.push_back(route(i));
        points.push_back(q2);
        d.aG->DrawLines(pen, points);
        break;
    }
    case ltArc: {
        const QRectF square(map(Cx() - Radio(), Cy() - Radio()),
                            map(Cx() + Radio(), Cy() + Radio()));
        d.aG->DrawArc(pen, square, float(qRadiansToDegrees(StartAngle())),
                      float(qRadiansToDegrees(Sweep())));
        break;
    }
    case ltCurve: {
        TKVTBase c1, c2;
        CurveControls(a1, a2, c1, c2);
        QPainterPath path(q1);
        path.cubicTo(map(c1), map(c2), q2);
        d.aG->DrawPath(pen, path);
        break;
    }
    case ltRoundCorner: {
        QPainterPath path(q1);
        for (int32_t i = 1; i <= 13; i += 3)
            path.cubicTo(route(i), route(i + 1), i < 13 ? route(i + 2) : q2);
        d.aG->DrawPath(pen, path);
        break;
    }
    default: return;
    }

    pen.SetDashStyle(gdsSolid);
    pen.SetColor(AlphaColorToGPColor(fHost->Settings()->TermColor()));
    const int32_t s = ClampInt32(Round(double(fHost->Settings()->TermSize()) * d.MMyToPto()));
    const bool routed =
        n > 0 && (LinkType() == ltLeftRightTopBottom || LinkType() == ltTopBottomLeftRight ||
                  LinkType() == ltPolyline || LinkType() == ltRoundCorner);
    const auto whole = [](QPointF q) { return TKVTBase{Round(q.x()), Round(q.y())}; };
    const auto marker = [&](TKVTTermType aType, TAlphaColor aFill, QPointF aTip, QPointF aRef,
                            uint16_t aIndex, double aArcAngle) {
        if (aType == ttNone) return;
        d.aB->SetColor(AlphaColorToGPColor(aFill));
        const TKVTBase tip = whole(aTip), ref = whole(aRef);
        const auto x = float(tip.X), y = float(tip.Y), fs = float(s);
        const QRectF box(x - fs, y - fs, 2 * fs, 2 * fs);
        const auto wings = [&](QPointF& w1, QPointF& w2) {
            if (LinkType() == ltArc) {
                // Along the tangent, away from the arc, as on screen.
                float ax, ay, bx, by;
                TDraw2D::DrawArrow(x, y, float(aArcAngle), s, ax, ay, bx, by, 8);
                w1 = QPointF(ax, ay);
                w2 = QPointF(bx, by);
                return;
            }
            int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            Arrow(tip, ref, aIndex, uint16_t(FromIndex()), uint16_t(ToIndex()), s, x1, y1, x2, y2);
            w1 = QPointF(double(x1), double(y1));
            w2 = QPointF(double(x2), double(y2));
        };
        const auto closed = [](std::initializer_list<QPointF> pts) {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            const auto* it = pts.begin();
            path.moveTo(*it);
            for (++it; it != pts.end(); ++it)
                path.lineTo(*it);
            path.closeSubpath();
            return path;
        };
        switch (aType) {
        case ttCircle: d.aG->DrawEllipse(pen, box); break;
        case ttFillCircle:
            d.aG->FillEllipse(*d.aB, box);
            d.aG->DrawEllipse(pen, box);
            break;
        case ttArrow:
        case ttFillArrow: {
            QPointF w1, w2;
            wings(w1, w2);
            if (aType == ttArrow) {
                d.aG->DrawLine(pen, x, y, float(w1.x()), float(w1.y()));
                d.aG->DrawLine(pen, x, y, float(w2.x()), float(w2.y()));
            } else {
                const QPainterPath path = closed({QPointF(x, y), w1, w2});
                d.aG->FillPath(*d.aB, path);
                d.aG->DrawPath(pen, path);
            }
            break;
        }
        case ttSquare: d.aG->DrawRectangle(pen, box); break;
        case ttFillSquare:
            d.aG->FillRectangle(*d.aB, box);
            d.aG->DrawRectangle(pen, box);
            break;
        case ttRhombus:
            d.aG->DrawLine(pen, x, y - fs, x + fs, y);
            d.aG->DrawLine(pen, x + fs, y, x, y + fs);
            d.aG->DrawLine(pen, x, y + fs, x - fs, y);
            d.aG->DrawLine(pen, x - fs, y, x, y - fs);
            break;
        case ttFillRhombus: {
            const QPainterPath path = closed(
                {QPointF(x, y - fs), QPointF(x + fs, y), QPointF(x, y + fs), QPointF(x - fs, y)});
            d.aG->FillPath(*d.aB, path);
            d.aG->DrawPath(pen, path);
            break;
        }
        default: break; // the diagonals and the cross have no printed form
        }
    };
    marker(FromType(), FromColor(), q1, routed ? route(1) : q2, uint16_t(FromIndex()),
           LinkType() == ltArc ? ArcStartMarkerAngle(a1, a2) : 0);
    marker(ToType(), ToColor(), q2, routed ? route(n) : q1, uint16_t(ToIndex()),
           LinkType() == ltArc ? ArcEndMarkerAngle(a1, a2) : 0);
}

} // namespace kvt
