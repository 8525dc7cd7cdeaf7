#include "draw/items/PolyLine.h"

#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/items/ItemFrame.h"

#include <vector>

namespace kvt {

QPainterPath TVLRPolyLine::GetPath(const TVLRBaseDraw& drw) const {
    QPainterPath path;
    const int32_t n = NumPoints();
    if (n < 1) return path;
    path.moveTo(ScreenPoint(GetPoint(1), drw));
    for (int32_t i = 2; i <= n; ++i)
        path.lineTo(ScreenPoint(GetPoint(i), drw));
    return path;
}

void TVLRPolyLine::Draw(TVLRBaseDraw& drw) {
    const int32_t n = NumPoints();
    if (n < 2) return;
    TVLRDraw& d = DrawContext(drw);
    d.kP->SetAntiAlias(true);
    SetScreenStroke(d, GetColor(), GetPenWidth());
    AdjustLineType(d, GetLineType(), State());
    d.kC->DrawPath(GetPath(d), *d.kP);
    ScreenMarker(d, GetFromType(), GetColor(), GetFromColor(), GetSizeFrom(),
                 ScreenPoint(GetPoint(1), d), ScreenPoint(GetPoint(2), d));
    ScreenMarker(d, GetToType(), GetColor(), GetToColor(), GetSizeTo(), ScreenPoint(GetPoint(n), d),
                 ScreenPoint(GetPoint(n - 1), d));
}

void TVLRPolyLine::Print(TVLRBaseDraw& drw) {
    const int32_t n = NumPoints();
    if (n < 2) return;
    TVLRDraw& d = DrawContext(drw);
    SetPaperStroke(d, GetColor(), GetPenWidth(), GetLineType());
    d.aP->SetLineJoin(ljMiter);
    std::vector<QPointF> points;
    points.reserve(size_t(n));
    for (int32_t i = 1; i <= n; ++i)
        points.push_back(PaperPointF(GetPoint(i), d));
    d.aG->DrawLines(*d.aP, points);
    d.aP->SetDashStyle(gdsSolid);
    PaperMarker(d, GetFromType(), GetFromColor(), GetSizeFrom(), points[0], points[1]);
    PaperMarker(d, GetToType(), GetToColor(), GetSizeTo(), points[size_t(n - 1)],
                points[size_t(n - 2)]);
}

} // namespace kvt
