#include "draw/items/Circle.h"

#include "draw/canvas/LineStyles.h"
#include "draw/items/ItemFrame.h"

#include <cmath>
#include <numbers>

namespace kvt {

namespace {

template <class TItem> TVLROvalStyle StyleOf(const TItem& aItem) {
    TVLROvalStyle s;
    s.Color = aItem.GetColor();
    s.BackColor = aItem.GetBackColor();
    s.PenWidth = aItem.GetPenWidth();
    s.LineType = aItem.GetLineType();
    s.Filled = aItem.GetFilled();
    s.State = aItem.State();
    return s;
}

} // namespace

QRectF ScreenBox(const TVLRBaseItem& aItem, const TVLRBaseDraw& aDraw) {
    const QPointF a = ScreenPoint(aItem.GetPoint(1), aDraw);
    const QPointF b = ScreenPoint(aItem.GetPoint(2), aDraw);
    return QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

QRectF PaperBox(const TVLRBaseItem& aItem, const TVLRBaseDraw& aDraw) {
    const TKVTPto a = aItem.GetPoint(1), b = aItem.GetPoint(2);
    const QPointF corner = PaperPointF(a, aDraw);
    return QRectF(corner.x(), corner.y(), double(b.DrawX(aDraw)) - double(a.DrawX(aDraw)),
                  double(b.DrawY(aDraw)) - double(a.DrawY(aDraw)));
}

void DrawOvalShape(TVLRDraw& aDraw, const QRectF& aBox, const TVLROvalStyle& aStyle,
                   const QPainterPath* aPath) {
    TVLRDraw& d = aDraw;
    d.kP->ClearDash();
    d.kP->SetAntiAlias(true);
    const auto shape = [&] {
        if (aPath)
            d.kC->DrawPath(*aPath, *d.kP);
        else
            d.kC->DrawOval(aBox, *d.kP);
    };
    const auto outline = [&] {
        d.kP->SetColor(aStyle.Color);
        AdjustLineType(d, aStyle.LineType, aStyle.State);
        d.kP->SetStrokeWidth(BasePtoY(aStyle.PenWidth, d));
        shape();
    };
    if (aStyle.Filled && (aStyle.BackColor >> 24) > 0) {
        d.kP->SetColor(aStyle.BackColor);
        d.kP->SetStyle(psFill);
        shape();
        if (aStyle.PenWidth > 0) outline();
    } else if (aStyle.PenWidth > 0) {
        outline();
    }
}

void PrintOvalShape(TVLRDraw& aDraw, const QRectF& aBox, const TVLROvalStyle& aStyle,
                    const QPainterPath* aPath) {
    TVLRDraw& d = aDraw;
    if (aStyle.Filled) {
        d.aB->SetColor(AlphaColorToGPColor(aStyle.BackColor));
        if (aPath)
            d.aG->FillPath(*d.aB, *aPath);
        else
            d.aG->FillEllipse(*d.aB, aBox);
    }
    if (aStyle.PenWidth > 0) {
        d.aP->SetColor(AlphaColorToGPColor(aStyle.Color));
        AdjustPrintLineType(d, aStyle.PenWidth, aStyle.LineType);
        d.aP->SetWidth(d.DrawBasePtoX(aStyle.PenWidth));
        if (aPath)
            d.aG->DrawPath(*d.aP, *aPath);
        else
            d.aG->DrawEllipse(*d.aP, aBox);
        // The next item must not inherit the dash.
        d.aP->SetDashStyle(gdsSolid);
    }
}

void TVLRCircle::Draw(TVLRBaseDraw& drw) {
    DrawOvalShape(DrawContext(drw), ScreenBox(*this, drw), StyleOf(*this));
}

void TVLRCircle::Print(TVLRBaseDraw& drw) {
    PrintOvalShape(DrawContext(drw), PaperBox(*this, drw), StyleOf(*this));
}

void TVLREllipse::Draw(TVLRBaseDraw& drw) {
    DrawOvalShape(DrawContext(drw), ScreenBox(*this, drw), StyleOf(*this));
}

void TVLREllipse::Print(TVLRBaseDraw& drw) {
    PrintOvalShape(DrawContext(drw), PaperBox(*this, drw), StyleOf(*this));
}

// --- Sector ------------------------------------------------------------------------------

QPainterPath TVLRSector::GetPath(const TVLRBaseDraw& aDraw) const {
    const double cx = double(aDraw.DSX()) + aDraw.GetDrawX(GetBaseCenterX());
    const double cy = double(aDraw.DSY()) + aDraw.GetDrawY(GetBaseCenterY());
    const double rx = aDraw.GetDrawX(BaseRadio()), ry = aDraw.GetDrawY(BaseRadio());
    QPainterPath path;
    path.moveTo(cx, cy);
    // Page angles turn clockwise, the path's the other way; the arc is joined to the centre.
    path.arcTo(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), -EffectiveStart(), -AngleGap());
    path.closeSubpath();
    return path;
}

QPainterPath TVLRSector::PrintPath(const TVLRBaseDraw& aDraw) const {
    const double px = double(aDraw.DX()) + aDraw.GetDrawX(GetBaseCenterX());
    const double py = double(aDraw.DY()) + aDraw.GetDrawY(GetBaseCenterY());
    const double r = aDraw.GetDrawY(BaseRadio());
    const double a = double(EffectiveStart()) * std::numbers::pi / 180.0;
    QPainterPath path;
    path.moveTo(px, py);
    path.lineTo(px + r * std::cos(a), py + r * std::sin(a));
    path.arcTo(QRectF(px - r, py - r, 2 * r, 2 * r), -EffectiveStart(), -AngleGap());
    path.closeSubpath();
    return path;
}

void TVLRSector::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    if (FullTurn()) {
        DrawOvalShape(d, ScreenBox(*this, d), StyleOf(*this));
        return;
    }
    const QPainterPath path = GetPath(d);
    DrawOvalShape(d, ScreenBox(*this, d), StyleOf(*this), &path);
}

void TVLRSector::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    if (FullTurn()) {
        PrintOvalShape(d, PaperBox(*this, d), StyleOf(*this));
        return;
    }
    const QPainterPath path = PrintPath(d);
    PrintOvalShape(d, PaperBox(*this, d), StyleOf(*this), &path);
}

} // namespace kvt
