#include "draw/canvas/Terminators.h"

#include "core/foundation/Units.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"

#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace kvt {

namespace {

bool Filled(TKVTTermType k) {
    return k == ttFillCircle || k == ttFillArrow || k == ttFillSquare || k == ttFillRhombus;
}

// A factor of 0 would open the barbs by pi / 0; an unusable factor draws the common head.
float ArrowFactor(int16_t aFactor) {
    return aFactor < 1 ? 8.0f : float(aFactor);
}

// The barb ends of a head of barb length L at tip (X, Y).
void Barbs(float X, float Y, float X2, float Y2, int32_t L, int16_t aFactor, bool aAngleMode,
           QPointF& A1, QPointF& A2) {
    float ax = 0, ay = 0, bx = 0, by = 0;
    if (aAngleMode)
        TDraw2D::DrawArrow(X, Y, X2, L, ax, ay, bx, by, ArrowFactor(aFactor));
    else
        TDraw2D::DrawArrow(X2, Y2, X, Y, L, ax, ay, bx, by, ArrowFactor(aFactor));
    A1 = QPointF(ax, ay);
    A2 = QPointF(bx, by);
}

QPainterPath Closed(const std::vector<QPointF>& points, Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

// The shape of a kind on the screen face in the paint's current colour and style.
void ScreenShape(TVLRDraw& aDrw, TKVTTermType aKind, float S, float X, float Y, float X2, float Y2,
                 int16_t aFactor, bool aAngleMode) {
    TVLRCanvas& c = *aDrw.kC;
    const TVLRPaint& p = *aDrw.kP;
    const QRectF box(X - S, Y - S, 2 * S, 2 * S);
    switch (aKind) {
    case ttCircle:
    case ttFillCircle: c.DrawOval(box, p); break;
    case ttSquare:
    case ttFillSquare: c.DrawRect(box, p); break;
    case ttArrow:
    case ttFillArrow: {
        QPointF a1, a2;
        Barbs(X, Y, X2, Y2, ClampInt32(Round(2.0 * S)), aFactor, aAngleMode, a1, a2);
        if (aKind == ttArrow) {
            c.DrawLine(X, Y, a1.x(), a1.y(), p);
            c.DrawLine(X, Y, a2.x(), a2.y(), p);
        } else {
            c.DrawPath(Closed({QPointF(X, Y), a1, a2}, Qt::WindingFill), p);
        }
        break;
    }
    case ttRhombus:
        c.DrawLine(X, Y - S, X + S, Y, p);
        c.DrawLine(X + S, Y, X, Y + S, p);
        c.DrawLine(X, Y + S, X - S, Y, p);
        c.DrawLine(X - S, Y, X, Y - S, p);
        break;
    case ttFillRhombus:
        c.DrawPath(
            Closed({QPointF(X, Y - S), QPointF(X + S, Y), QPointF(X, Y + S), QPointF(X - S, Y)},
                   Qt::WindingFill),
            p);
        break;
    case ttLeftDia: c.DrawLine(X - S, Y - S, X + S, Y + S, p); break;
    case ttRightDia: c.DrawLine(X + S, Y - S, X - S, Y + S, p); break;
    case ttCross:
        c.DrawLine(X - S, Y - S, X + S, Y + S, p);
        c.DrawLine(X + S, Y - S, X - S, Y + S, p);
        break;
    case ttNone: break;
    }
}

} // namespace

void DrawTermType(TVLRDraw& aDrw, TKVTTermType aKind, TAlphaColor aLineColor,
                  TAlphaColor aFillColor, float S, float X, float Y, float X2, float Y2,
                  int16_t aFactor, bool aAngleMode) {
    TVLRPaint& paint = *aDrw.kP;
    paint.ClearDash();
    if (aKind == ttNone || aKind > ttCross) return;
    if (Filled(aKind)) {
        paint.SetColor(aFillColor);
        paint.SetStyle(psFill);
        ScreenShape(aDrw, aKind, S, X, Y, X2, Y2, aFactor, aAngleMode);
    }
    paint.SetColor(aLineColor);
    paint.SetStyle(psStroke);
    ScreenShape(aDrw, aKind, S, X, Y, X2, Y2, aFactor, aAngleMode);
}

void PrintTermType(TVLRDraw& aDrw, TKVTTermType aKind, TPointF P, TPointF Q, int32_t S,
                   int16_t aFactor, bool aAngleMode) {
    TVLRPen& pen = *aDrw.aP;
    pen.SetAlignment(paInset);
    pen.SetDashStyle(gdsSolid);
    if (aKind == ttNone || aKind > ttCross) return;
    TVLRGraphics& g = *aDrw.aG;
    const TVLRBrush& brush = *aDrw.aB;
    const float X = P.X, Y = P.Y, s = float(S);
    const QRectF box(X - s, Y - s, 2 * s, 2 * s);
    const bool fill = Filled(aKind);
    switch (aKind) {
    case ttCircle:
    case ttFillCircle:
        if (fill) g.FillEllipse(brush, box);
        g.DrawEllipse(pen, box);
        break;
    case ttSquare:
    case ttFillSquare:
        if (fill) g.FillRectangle(brush, box);
        g.DrawRectangle(pen, box);
        break;
    case ttArrow:
    case ttFillArrow: {
        QPointF a1, a2;
        const int32_t L = ClampInt32(int64_t(S) * 2);
        Barbs(X, Y, Q.X, Q.Y, L, aFactor, aAngleMode, a1, a2);
        if (aKind == ttArrow) {
            g.DrawLine(pen, X, Y, a1.x(), a1.y());
            g.DrawLine(pen, X, Y, a2.x(), a2.y());
        } else {
            const QPainterPath path = Closed({QPointF(X, Y), a1, a2}, Qt::OddEvenFill);
            g.FillPath(brush, path);
            g.DrawPath(pen, path);
        }
        break;
    }
    case ttRhombus:
        g.DrawLine(pen, X, Y - s, X + s, Y);
        g.DrawLine(pen, X + s, Y, X, Y + s);
        g.DrawLine(pen, X, Y + s, X - s, Y);
        g.DrawLine(pen, X - s, Y, X, Y - s);
        break;
    case ttFillRhombus: {
        const QPainterPath path =
            Closed({QPointF(X, Y - s), QPointF(X + s, Y), QPointF(X, Y + s), QPointF(X - s, Y)},
                   Qt::OddEvenFill);
        g.FillPath(brush, path);
        g.DrawPath(pen, path);
        break;
    }
    case ttLeftDia: g.DrawLine(pen, X - s, Y - s, X + s, Y + s); break;
    case ttRightDia: g.DrawLine(pen, X + s, Y - s, X - s, Y + s); break;
    case ttCross:
        g.DrawLine(pen, X - s, Y - s, X + s, Y + s);
        g.DrawLine(pen, X + s, Y - s, X - s, Y + s);
        break;
    case ttNone: break;
    }
}

void DrawTerm(TVLRCanvas& aCanvas, TVLRPaint& aPaint, const QRectF& aRect, TKVTTermType aKind,
              TAlphaColor aStroke, TAlphaColor aFill) {
    const double W = aRect.width(), H = aRect.height();
    const double S = std::max(1.0, std::min(W - 8, H - 8));
    const QRectF R(aRect.left() + (W - S) / 2, aRect.top() + (H - S) / 2, S, S);
    const QPointF top(R.left() + S / 2, R.top());
    const std::vector<QPointF> arrow{top, R.bottomRight(), R.bottomLeft()};
    const std::vector<QPointF> rhombus{top, QPointF(R.right(), R.top() + S / 2),
                                       QPointF(R.left() + S / 2, R.bottom()),
                                       QPointF(R.left(), R.top() + S / 2)};
    const auto fill = [&] {
        aPaint.SetColor(aFill);
        aPaint.SetStyle(psFill);
    };
    const auto stroke = [&] {
        aPaint.SetColor(aStroke);
        aPaint.SetStyle(psStroke);
    };
    switch (aKind) {
    case ttCircle:
    case ttFillCircle:
        if (aKind == ttFillCircle) {
            fill();
            aCanvas.DrawOval(R, aPaint);
        }
        stroke();
        aCanvas.DrawOval(R, aPaint);
        break;
    case ttSquare:
    case ttFillSquare:
        if (aKind == ttFillSquare) {
            fill();
            aCanvas.DrawRect(R, aPaint);
        }
        stroke();
        aCanvas.DrawRect(R, aPaint);
        break;
    // The open arrow and rhombus are outlined over their whole square in the fill colour.
    case ttArrow:
    case ttRhombus:
        fill();
        aCanvas.DrawRect(R, aPaint);
        stroke();
        aCanvas.DrawPath(Closed(aKind == ttArrow ? arrow : rhombus, Qt::WindingFill), aPaint);
        break;
    case ttFillArrow:
    case ttFillRhombus: {
        const QPainterPath path = Closed(aKind == ttFillArrow ? arrow : rhombus, Qt::WindingFill);
        fill();
        aCanvas.DrawPath(path, aPaint);
        stroke();
        aCanvas.DrawPath(path, aPaint);
        break;
    }
    case ttLeftDia:
    case ttRightDia:
    case ttCross:
        stroke();
        if (aKind != ttRightDia) aCanvas.DrawLine(R.left(), R.top(), R.right(), R.bottom(), aPaint);
        if (aKind != ttLeftDia) aCanvas.DrawLine(R.right(), R.top(), R.left(), R.bottom(), aPaint);
        break;
    case ttNone: break;
    }
}

} // namespace kvt
