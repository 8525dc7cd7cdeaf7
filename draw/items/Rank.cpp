#include "draw/items/Rank.h"

#include "core/document/items/ItemHost.h"
#include "core/foundation/StarPoints.h"
#include "draw/items/ItemFrame.h"

namespace kvt {

namespace {

// A cell of the core's layout (millimetres of the drawing at its scale) in device pixels.
QRectF Cell(const TVLRBaseRank::TSymbol& s, double ox, double oy, const TVLRBaseDraw& d) {
    const double kx = d.Dpix() / 25.4, ky = d.Dpiy() / 25.4;
    const double side = float(s.Size * kx);
    return QRectF(float(ox + s.X * kx), float(oy + s.Y * ky), side, side);
}

QPainterPath ShapeOf(TKVTRankType aType, const QRectF& r) {
    return aType == rtStar ? TVLRRank::GetPathStar(r) : TVLRRank::GetPathRhombus(r);
}

} // namespace

QPainterPath TVLRRank::GetPathStar(const QRectF& aRect) {
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        const QPointF p(float(aRect.left() + aRect.width() * StarPoints[k][0] / 100.0),
                        float(aRect.top() + aRect.height() * StarPoints[k][1] / 100.0));
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath TVLRRank::GetPathRhombus(const QRectF& aRect) {
    QPainterPath path;
    const double cx = aRect.left() + aRect.width() / 2, cy = aRect.top() + aRect.height() / 2;
    path.moveTo(cx, aRect.top());
    path.lineTo(aRect.right(), cy);
    path.lineTo(cx, aRect.bottom());
    path.lineTo(aRect.left(), cy);
    path.closeSubpath();
    return path;
}

void TVLRRank::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    p.ClearDash();
    p.SetAntiAlias(true);
    const bool pen = GetPenWidth() > 0;
    if (pen)
        p.SetStrokeWidth(d.DrawBasePtoY(GetPenWidth()));
    else
        p.SetStyle(psFill);
    for (const TSymbol& s : Layout()) {
        const QRectF r = Cell(s, d.DSX(), d.DSY(), d);
        const auto shape = [&] {
            switch (RankType()) {
            case rtSquare: d.kC->DrawRect(r, p); break;
            case rtCircle: d.kC->DrawOval(r, p); break;
            default:
                p.SetFillRule(frWinding);
                d.kC->DrawPath(ShapeOf(RankType(), r), p);
                break;
            }
        };
        // Layout lists the empty symbols only when they are drawn.
        if (s.Score ? GetFilled() : true) {
            p.SetColor(s.Score ? GetBackColor() : EmptyColor());
            p.SetStyle(psFill);
            shape();
        }
        if (pen) {
            p.SetColor(GetColor());
            p.SetStyle(psStroke);
            shape();
        }
    }
}

int32_t TVLRRank::PrintedScore() {
    if (FillType() == ftNone) return Position();
    bool ok = false;
    const int32_t v = fHost->DataValue(FillName(), GetFormat(), FillType()).toInt(&ok);
    return ok ? v : 0;
}

void TVLRRank::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const std::vector<TSymbol> cells = Layout(PrintedScore());
    d.aP->SetColor(AlphaColorToGPColor(GetColor()));
    d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
    for (const TSymbol& s : cells) {
        const QRectF r = Cell(s, d.DX(), d.DY(), d);
        QPainterPath path;
        if (RankType() == rtStar || RankType() == rtRhombus) {
            path = ShapeOf(RankType(), r);
            path.setFillRule(Qt::OddEvenFill);
        }
        if (s.Score ? GetFilled() : true) {
            d.aB->SetColor(AlphaColorToGPColor(s.Score ? GetBackColor() : EmptyColor()));
            switch (RankType()) {
            case rtSquare: d.aG->FillRectangle(*d.aB, r); break;
            case rtCircle: d.aG->FillEllipse(*d.aB, r); break;
            default: d.aG->FillPath(*d.aB, path); break;
            }
        }
        if (GetPenWidth() > 0) {
            switch (RankType()) {
            case rtSquare: d.aG->DrawRectangle(*d.aP, r); break;
            case rtCircle: d.aG->DrawEllipse(*d.aP, r); break;
            default: d.aG->DrawPath(*d.aP, path); break;
            }
        }
    }
}

} // namespace kvt
