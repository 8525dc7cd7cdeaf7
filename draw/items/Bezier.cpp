#include "draw/items/Bezier.h"

#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/items/ItemFrame.h"

namespace kvt {

namespace {

template <class F> QPainterPath CurvePath(const TVLRBaseBezier& aItem, F&& aPoint) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const int32_t n = aItem.NumPoints();
    path.moveTo(aPoint(aItem.GetPoint(1)));
    for (int32_t i = 2; i + 2 <= n; i += 3)
        path.cubicTo(aPoint(aItem.GetPoint(i)), aPoint(aItem.GetPoint(i + 1)),
                     aPoint(aItem.GetPoint(i + 2)));
    if (aItem.GetFilled()) path.closeSubpath();
    return path;
}

} // namespace

QPainterPath TVLRBezier::GetPath(const TVLRBaseDraw& drw) const {
    return CurvePath(*this, [&](const TKVTPto& p) { return ScreenPoint(p, drw); });
}

QPainterPath TVLRBezier::PrintBezierPath(const TVLRBaseDraw& drw) const {
    return CurvePath(*this, [&](const TKVTPto& p) { return PaperPointF(p, drw); });
}

void TVLRBezier::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    d.kP->SetAntiAlias(true);
    if (GetFilled()) {
        d.kP->SetColor(GetBackColor());
        d.kP->ClearDash();
        d.kP->SetStyle(psFill);
        d.kC->DrawPath(GetPath(d), *d.kP);
    }
    if (GetPenWidth() > 0) {
        d.kP->SetStrokeCap(scRound);
        d.kP->SetStrokeWidth(BasePtoY(GetPenWidth(), d));
        d.kP->SetStyle(psStroke);
        d.kP->SetColor(GetColor());
        AdjustLineType(d, GetLineType(), isNormal);
        d.kC->DrawPath(GetPath(d), *d.kP);
    }
    if (GetFilled()) return;
    const int32_t n = NumPoints();
    ScreenMarker(d, GetFromType(), GetColor(), GetFromColor(), GetSizeFrom(),
                 ScreenPoint(GetPoint(1), d), ScreenPoint(GetPoint(2), d));
    ScreenMarker(d, GetToType(), GetColor(), GetToColor(), GetSizeTo(), ScreenPoint(GetPoint(n), d),
                 ScreenPoint(GetPoint(n - 1), d));
}

void TVLRBezier::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const QPainterPath path = PrintBezierPath(d);
    if (GetFilled()) {
        d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
        d.aG->FillPath(*d.aB, path);
    }
    if (GetPenWidth() > 0) {
        SetPaperStroke(d, GetColor(), GetPenWidth(), GetLineType());
        d.aG->DrawPath(*d.aP, path);
        d.aP->SetDashStyle(gdsSolid);
    }
    const int32_t n = NumPoints();
    PaperMarker(d, GetFromType(), GetFromColor(), GetSizeFrom(), PaperPointF(GetPoint(1), d),
                PaperPointF(GetPoint(2), d));
    PaperMarker(d, GetToType(), GetToColor(), GetSizeTo(), PaperPointF(GetPoint(n), d),
                PaperPointF(GetPoint(n - 1), d));
}

} // namespace kvt
