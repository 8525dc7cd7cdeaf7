#include "draw/items/Polygon.h"

#include "draw/canvas/LineStyles.h"
#include "draw/items/ItemFrame.h"

namespace kvt {

namespace {

template <class TPointOf> QPainterPath PolygonPath(int32_t aCount, TPointOf aPointOf) {
    QPainterPath path;
    for (int32_t i = 1; i <= aCount; ++i) {
        if (i == 1)
            path.moveTo(aPointOf(i));
        else
            path.lineTo(aPointOf(i));
    }
    if (aCount > 0) path.closeSubpath();
    return path;
}

} // namespace

QPainterPath TVLRPolygon::GetPath(const TVLRBaseDraw& aDraw) const {
    return PolygonPath(NumPoints(), [&](int32_t i) { return ScreenPoint(GetPoint(i), aDraw); });
}

QPainterPath TVLRPolygon::PrintPath(const TVLRBaseDraw& aDraw) const {
    return PolygonPath(NumPoints(), [&](int32_t i) { return PaperPointF(GetPoint(i), aDraw); });
}

void TVLRPolygon::Draw(TVLRBaseDraw& drw) {
    if (NumPoints() <= 1) return;
    TVLRDraw& d = DrawContext(drw);
    const QPainterPath path = GetPath(d);
    // The rule of a path that sets none: a region wound round twice is filled.
    d.kP->SetFillRule(frWinding);
    if (GetFilled()) {
        d.kP->SetColor(GetBackColor());
        d.kP->ClearDash();
        d.kP->SetStyle(psFill);
        d.kC->DrawPath(path, *d.kP);
    }
    d.kP->SetAntiAlias(true);
    d.kP->SetColor(GetColor());
    d.kP->SetStrokeWidth(BasePtoY(GetPenWidth(), d));
    AdjustLineType(d, GetLineType(), State());
    d.kP->SetStyle(psStroke);
    d.kC->DrawPath(path, *d.kP);
}

void TVLRPolygon::Print(TVLRBaseDraw& drw) {
    if (NumPoints() <= 0) return;
    TVLRDraw& d = DrawContext(drw);
    QPainterPath path = PrintPath(d);
    path.setFillRule(Qt::OddEvenFill);
    if (GetFilled()) {
        d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
        d.aG->FillPath(*d.aB, path);
    }
    if (GetPenWidth() > 0) {
        d.aP->SetColor(AlphaColorToGPColor(GetColor()));
        AdjustPrintLineType(d, GetPenWidth(), GetLineType());
        d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
        d.aG->DrawPath(*d.aP, path);
        // The next item must not inherit the dash.
        d.aP->SetDashStyle(gdsSolid);
    }
}

} // namespace kvt
