#include "draw/items/Arc.h"

#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/items/ItemFrame.h"

#include <QtMath>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

// The angle of the radius at E minus a quarter turn.
double TangentAt(const TKVTPto& E, int64_t cx, int64_t cy) {
    return std::atan2(double(cx) - double(E.bX), double(E.bY) - double(cy));
}

} // namespace

double TVLRArc::StartMarkerAngle() const {
    const double a = TangentAt(GetPto(1), BaseCenterX(), BaseCenterY());
    return ClockWise() ? a : a + std::numbers::pi;
}

double TVLRArc::EndMarkerAngle() const {
    const double a = TangentAt(GetPto(3), BaseCenterX(), BaseCenterY());
    return ClockWise() ? a + std::numbers::pi : a;
}

void TVLRArc::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    SetScreenStroke(d, GetColor(), GetPenWidth());
    d.kP->SetAntiAlias(true);
    AdjustLineType(d, GetLineType(), State());
    const int64_t cx = BaseCenterX(), cy = BaseCenterY(), r = BaseRadio();
    const auto sx = [&](int64_t v) { return float(double(d.DSX()) + double(d.GetDrawX(v))); };
    const auto sy = [&](int64_t v) { return float(double(d.DSY()) + double(d.GetDrawY(v))); };
    const QRectF oval(QPointF(sx(cx - r), sy(cy - r)), QPointF(sx(cx + r), sy(cy + r)));
    d.kC->DrawArc(oval, float(qRadiansToDegrees(StartAngle())),
                  float(qRadiansToDegrees(SweepAngle())), false, *d.kP);
    ScreenMarkerAt(d, GetFromType(), GetColor(), GetFromColor(), GetSizeFrom(),
                   ScreenPoint(GetPto(1), d), StartMarkerAngle());
    ScreenMarkerAt(d, GetToType(), GetColor(), GetToColor(), GetSizeTo(), ScreenPoint(GetPto(3), d),
                   EndMarkerAngle());
}

void TVLRArc::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    SetPaperStroke(d, GetColor(), GetPenWidth(), GetLineType());
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const QPointF corner = PaperPointF(a, d);
    const QRectF rect(corner.x(), corner.y(), double(b.DrawX(d)) - double(a.DrawX(d)),
                      double(b.DrawY(d)) - double(a.DrawY(d)));
    d.aG->DrawArc(*d.aP, rect, float(qRadiansToDegrees(StartAngle())),
                  float(qRadiansToDegrees(SweepAngle())));
    // Without markers nothing else would end the dash, and the next item must not inherit it.
    d.aP->SetDashStyle(gdsSolid);
    PaperMarkerAt(d, GetFromType(), GetFromColor(), GetSizeFrom(), PaperPoint(GetPto(1), d),
                  StartMarkerAngle());
    PaperMarkerAt(d, GetToType(), GetToColor(), GetSizeTo(), PaperPoint(GetPto(3), d),
                  EndMarkerAngle());
}

} // namespace kvt
