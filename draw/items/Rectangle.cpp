#include "draw/items/Rectangle.h"

#include "draw/canvas/LineStyles.h"
#include "draw/items/ItemFrame.h"

namespace kvt {

namespace {

QRectF Corners(const QPointF& a, const QPointF& b) {
    return QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

void ScreenOutline(TVLRDraw& d, const TVLRFrameStyle& s) {
    d.kP->SetColor(s.Color);
    d.kP->SetStyle(psStroke);
    AdjustLineType(d, s.LineType, s.State);
    d.kP->SetStrokeWidth(BasePtoY(s.PenWidth, d));
}

} // namespace

void DrawFrameShape(TVLRDraw& aDraw, const QRectF& aRect, const TVLRFrameStyle& aStyle) {
    TVLRDraw& d = aDraw;
    d.kP->ClearDash();
    d.kP->SetAntiAlias(true);
    const float rx = d.GetDrawX(aStyle.BaseRadio), ry = d.GetDrawY(aStyle.BaseRadio);
    const auto shape = [&](const QRectF& r) {
        if (aStyle.Radio == 0)
            d.kC->DrawRect(r, *d.kP);
        else
            d.kC->DrawRoundRect(r, rx, ry, *d.kP);
    };
    const bool fill = aStyle.Filled && (aStyle.BackColor >> 24) > 0;
    if (fill) {
        d.kP->SetColor(aStyle.BackColor);
        d.kP->SetStyle(psFill);
        shape(aRect);
        if (aStyle.PenWidth > 0) {
            ScreenOutline(d, aStyle);
            shape(aRect);
        }
    } else if (aStyle.PenWidth > 0) {
        // Without a visible fill the whole stroke stays inside the item.
        ScreenOutline(d, aStyle);
        const double h = d.kP->StrokeWidth() / 2.0;
        shape(QRectF(QPointF(aRect.left() + h, aRect.top() + h),
                     QPointF(aRect.right() - h, aRect.bottom() - h)));
    }
}

QPainterPath RoundedFramePath(const QRectF& aRect, float aCorner) {
    const double x1 = aRect.left(), y1 = aRect.top(), x2 = aRect.right(), y2 = aRect.bottom();
    const double c = aCorner;
    // Page angles turn clockwise; the path's turn the other way.
    const struct {
        double X, Y, Start;
    } arcs[] = {{x1, y1, 180}, {x2 - c, y1, 270}, {x2 - c, y2 - c, 0}, {x1, y2 - c, 90}};
    QPainterPath path;
    path.arcMoveTo(QRectF(arcs[0].X, arcs[0].Y, c, c), -arcs[0].Start);
    for (const auto& a : arcs)
        path.arcTo(QRectF(a.X, a.Y, c, c), -a.Start, -90.0);
    path.closeSubpath();
    return path;
}

void PrintFrameShape(TVLRDraw& aDraw, const QRectF& aRect, const TVLRFrameStyle& aStyle) {
    TVLRDraw& d = aDraw;
    const auto pen = [&] {
        d.aP->SetColor(AlphaColorToGPColor(aStyle.Color));
        AdjustPrintLineType(d, aStyle.PenWidth, aStyle.LineType);
        d.aP->SetWidth(d.DrawBasePtoX(aStyle.PenWidth));
    };
    if (aStyle.Radio > 0) {
        // The vertical factor sizes both sides: the corners are square on the device.
        const QPainterPath path = RoundedFramePath(aRect, aStyle.MMRadio * d.MMyToPto() * 2.0f);
        if (aStyle.Filled) {
            d.aB->SetColor(AlphaColorToGPColor(aStyle.BackColor));
            d.aG->FillPath(*d.aB, path);
        }
        if (aStyle.PenWidth > 0) {
            pen();
            d.aG->DrawPath(*d.aP, path);
            d.aP->SetDashStyle(gdsSolid);
        }
        return;
    }
    if (aStyle.Filled) {
        d.aB->SetColor(AlphaColorToGPColor(aStyle.BackColor));
        d.aG->FillRectangle(*d.aB, aRect);
    }
    if (aStyle.PenWidth > 0) {
        pen();
        d.aG->DrawRectangle(*d.aP, aRect);
        // The next item must not inherit the dash.
        d.aP->SetDashStyle(gdsSolid);
    }
}

TVLRFrameStyle TVLRRectangle::FrameStyle() const {
    TVLRFrameStyle s;
    s.Color = GetColor();
    s.BackColor = GetBackColor();
    s.PenWidth = GetPenWidth();
    s.LineType = GetLineType();
    s.Filled = GetFilled();
    s.Radio = GetRadio();
    s.BaseRadio = GetBaseRadio();
    s.MMRadio = GetMMRadio();
    s.State = State();
    return s;
}

void TVLRRectangle::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    DrawFrameShape(d, Corners(ScreenPoint(GetPoint(1), d), ScreenPoint(GetPoint(2), d)),
                   FrameStyle());
}

void TVLRRectangle::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    PrintFrameShape(d, Corners(PaperPointF(GetPoint(1), d), PaperPointF(GetPoint(2), d)),
                    FrameStyle());
}

} // namespace kvt
