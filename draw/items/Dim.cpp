#include "draw/items/Dim.h"

#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Placement.h"
#include "core/geometry/Draw2D.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"

#include <QtMath>
#include <cmath>
#include <functional>
#include <numbers>

namespace kvt {

namespace {

// The distance of two directions, folded to 0..pi.
double AngleDistance(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
    return d > std::numbers::pi ? 2 * std::numbers::pi - d : d;
}

bool Linear(TKVDimType t) {
    return t == dmtHorz || t == dmtVert || t == dmtAligned;
}

// Clears the re-entry flag on every way out.
class TBusyGuard {
public:
    explicit TBusyGuard(std::function<void()> aClear) : fClear(std::move(aClear)) {}
    ~TBusyGuard() { fClear(); }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    std::function<void()> fClear;
};

// The arc of an angle dimension through points 5, 7 and 6.
struct TDimArc {
    bool Valid = false;
    int64_t CX = 0, CY = 0, R = 0;
    double Start = 0, End = 0, Sweep = 0;
    bool ClockWise = false;
};

TDimArc ArcOf(const TVLRBaseItem& aItem) {
    TDimArc a;
    const TKVTPto p5 = aItem.GetPoint(5), p7 = aItem.GetPoint(7), p6 = aItem.GetPoint(6);
    a.Valid = TDraw2D::ArcThreePoints(p5.bX, p5.bY, p7.bX, p7.bY, p6.bX, p6.bY, a.CX, a.CY, a.R,
                                      a.Start, a.End, a.Sweep, a.ClockWise);
    return a;
}

} // namespace

int64_t TVLRDim::Scale() const {
    const int64_t s = Host()->Measure()->DrawScale();
    return s == 0 ? 1 : s;
}

void TVLRDim::CalcValues(int16_t aScope) {
    if (CalcBusy()) return;
    SetCalcBusy(true);
    const TBusyGuard guard([this] { SetCalcBusy(false); });
    if (aScope != 3) TVLRBaseDim::CalcValues(aScope);
    Host()->AsignDimPosition(this, false);
    if (!DText().isEmpty()) {
        const TVLRDimStyle& style = Style();
        int32_t ascent = 0, descent = 0, width = 0;
        double ratio = 1.0;
        TVLRCalc::FontSettings(DText(), style.FontName(), style.GetBaseFontHeight(), style.Bold(),
                               style.Italic(), ascent, descent, width, ratio);
        SetTxtWidth(width);
        SetRatio(ratio);
        const int64_t s = Scale();
        if (DimType() != dmtAngle) {
            const TKVTPto a = GetPoint(5), b = GetPoint(6);
            int64_t g1x = 0, g1y = 0, g2x = 0, g2y = 0, tx = 0, ty = 0, px = 0, py = 0;
            float angle = 0;
            PosBaseLinesText(a.bX, a.bY, b.bX, b.bY, i64::Mul(style.GetBaseFontHeight(), s),
                             i64::Mul(width, s), i64::Mul(ascent, s), i64::Mul(descent, s),
                             style.TextPos(), g1x, g1y, g2x, g2y, tx, ty, px, py, angle);
            SetBase(9, g1x, g1y);
            SetBase(10, g2x, g2y);
            SetTxtPos(tx, ty);
            SetPTxtPos(px, py);
            SetTextAngle(angle);
        } else {
            TDimArc arc = ArcOf(*this);
            const TKVTPto p7 = GetPoint(7);
            if (!arc.Valid) {
                const TKVTPto p8 = GetPoint(8);
                arc.CX = p8.bX;
                arc.CY = p8.bY;
                arc.R =
                    Round(std::hypot(double(p7.bX) - double(p8.bX), double(p7.bY) - double(p8.bY)));
            }
            const int64_t g = Round(double(i64::Mul(int64_t(ascent) + descent, s)) * 0.6);
            const double phi =
                std::atan2(double(p7.bY) - double(arc.CY), double(p7.bX) - double(arc.CX));
            const double reach = double(arc.R) + double(g);
            const int64_t x = i64::Add(arc.CX, Round(std::cos(phi) * reach));
            const int64_t y = i64::Add(arc.CY, Round(std::sin(phi) * reach));
            SetTxtPos(x, y);
            SetPTxtPos(x, y);
            SetTextAngle(0);
            SetBase(9, x, y);
            SetBase(10, x, y);
        }
    }
    UpdateBounds();
}

double TVLRDim::AngleHeadDirection(int32_t aTip, int64_t aCX, int64_t aCY, bool aClockWise) const {
    const TKVTPto t = GetPoint(aTip), p7 = GetPoint(7);
    const double phi = std::atan2(double(t.bY) - double(aCY), double(t.bX) - double(aCX));
    const double delta = std::atan2(double(p7.bY) - double(t.bY), double(p7.bX) - double(t.bX));
    const double plus = phi + std::numbers::pi / 2, minus = phi - std::numbers::pi / 2;
    const double dPlus = AngleDistance(plus, delta), dMinus = AngleDistance(minus, delta);
    if (dPlus < dMinus) return plus;
    if (dMinus < dPlus) return minus;
    return aClockWise ? minus : plus;
}

void TVLRDim::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TVLRDimStyle& style = Style();
    const TKVDimType type = DimType();
    if (!DText().isEmpty())
        DrawCaption(d,
                    {DText(), style.FontName(), style.Bold(), style.Italic(), style.Underline(),
                     style.FontColor(), style.FontHeight(), Ratio(), TxtX(), TxtY(), TextAngle()},
                    Scale());
    d.kP->SetStrokeCap(scButt);
    const TKVTPto p1 = GetPoint(1), p2 = GetPoint(2);
    d.kP->SetAntiAlias(d.State() == dsPreview || !(p1.bX == p2.bX || p1.bY == p2.bY));
    const auto sp = [&](int32_t i) { return ScreenPoint(GetPoint(i), d); };
    const auto line = [&](int32_t i, int32_t j) {
        const QPointF a = sp(i), b = sp(j);
        d.kC->DrawLine(a.x(), a.y(), b.x(), b.y(), *d.kP);
    };
    if (Linear(type)) {
        AdjustLineType(d, style.ExtLineType(), State());
        d.kP->SetColor(style.ExtColor());
        d.kP->SetStrokeWidth(BasePtoY(style.ExtPenWidth(), d));
        line(3, 7);
        line(4, 8);
    }
    AdjustLineType(d, style.DimLineType(), State());
    d.kP->SetColor(style.DimColor());
    d.kP->SetStrokeWidth(BasePtoY(style.DimPenWidth(), d));
    const auto head = [&](QPointF tip, QPointF from) {
        ScreenMarker(d, style.HeadType(), style.HeadColor(), style.FillColor(), style.HeadSize(),
                     tip, from, style.ArrowOpen());
    };
    switch (type) {
    case dmtHorz:
    case dmtVert:
    case dmtAligned:
        if (!DText().isEmpty() && (style.TextPos() == tpMiddleRemove || style.TextPos() == tpHorz ||
                                   style.TextPos() == tpVert)) {
            line(5, 9);
            line(10, 6);
        } else {
            line(5, 6);
        }
        head(sp(5), sp(6));
        head(sp(6), sp(5));
        break;
    case dmtRadial1:
        line(1, 2);
        line(3, 4);
        head(sp(2), sp(1));
        break;
    case dmtDiameter1:
        line(1, 2);
        line(3, 4);
        head(sp(1), sp(2));
        head(sp(2), sp(1));
        break;
    case dmtRadial2:
    case dmtDiameter2:
        line(3, 2);
        line(3, 4);
        head(sp(2), sp(3));
        break;
    case dmtAngle: {
        const TDimArc arc = ArcOf(*this);
        if (!arc.Valid) break;
        const auto sx = [&](int64_t v) { return float(double(d.DSX()) + double(d.GetDrawX(v))); };
        const auto sy = [&](int64_t v) { return float(double(d.DSY()) + double(d.GetDrawY(v))); };
        const QRectF oval(QPointF(sx(arc.CX - arc.R), sy(arc.CY - arc.R)),
                          QPointF(sx(arc.CX + arc.R), sy(arc.CY + arc.R)));
        d.kC->DrawArc(oval, float(qRadiansToDegrees(arc.Start)),
                      float(qRadiansToDegrees(arc.Sweep)), false, *d.kP);
        const double length = double(style.HeadSize()) * double(d.MMyToPto());
        for (int32_t tip : {5, 6}) {
            const double dir = AngleHeadDirection(tip, arc.CX, arc.CY, arc.ClockWise);
            const QPointF t = sp(tip);
            head(t, QPointF(float(t.x() + length * std::cos(dir)),
                            float(t.y() + length * std::sin(dir))));
        }
        break;
    }
    }
}

void TVLRDim::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TVLRDimStyle& style = Style();
    const TKVDimType type = DimType();
    const auto pp = [&](int32_t i) { return PaperPoint(GetPoint(i), d); };
    const auto line = [&](int32_t i, int32_t j) {
        const QPointF a = pp(i), b = pp(j);
        d.aG->DrawLine(*d.aP, a.x(), a.y(), b.x(), b.y());
    };
    const auto headColours = [&](bool aSolid) {
        d.aP->SetColor(AlphaColorToGPColor(style.HeadColor()));
        d.aB->SetColor(AlphaColorToGPColor(style.FillColor()));
        if (aSolid) d.aP->SetDashStyle(gdsSolid);
    };
    const int32_t half = PaperHalfSize(style.HeadSize(), d);
    const auto head = [&](QPointF tip, QPointF from) {
        PrintTermType(d, style.HeadType(), TPointF{float(tip.x()), float(tip.y())},
                      TPointF{float(from.x()), float(from.y())}, half, style.ArrowOpen(), false);
    };
    if (Linear(type)) {
        SetPaperStroke(d, style.ExtColor(), style.ExtPenWidth(), style.ExtLineType());
        line(3, 7);
        line(4, 8);
    }
    SetPaperStroke(d, style.DimColor(), style.DimPenWidth(), style.DimLineType());
    switch (type) {
    case dmtHorz:
    case dmtVert:
    case dmtAligned:
        if (!DText().isEmpty() && (style.TextPos() == tpMiddleRemove || style.TextPos() == tpHorz ||
                                   style.TextPos() == tpVert)) {
            line(5, 9);
            line(10, 6);
        } else {
            line(5, 6);
        }
        headColours(true);
        head(pp(5), pp(6));
        head(pp(6), pp(5));
        break;
    case dmtRadial1:
        headColours(true);
        line(1, 2);
        line(3, 4);
        head(pp(2), pp(1));
        break;
    case dmtDiameter1:
        headColours(true);
        line(1, 2);
        line(3, 4);
        head(pp(1), pp(2));
        head(pp(2), pp(1));
        break;
    case dmtRadial2:
    case dmtDiameter2:
        headColours(true);
        line(3, 2);
        line(3, 4);
        head(pp(2), pp(3));
        break;
    case dmtAngle: {
        const TDimArc arc = ArcOf(*this);
        if (arc.Valid) {
            const QRectF rect(double(d.DX()) + double(d.GetDrawX(arc.CX - arc.R)),
                              double(d.DY()) + double(d.GetDrawY(arc.CY - arc.R)),
                              d.GetDrawX(2 * arc.R), d.GetDrawY(2 * arc.R));
            d.aG->DrawArc(*d.aP, rect, float(qRadiansToDegrees(arc.Start)),
                          float(qRadiansToDegrees(arc.Sweep)));
            headColours(false);
            const double length = double(style.HeadSize()) * double(d.MMyToPto());
            for (int32_t tip : {5, 6}) {
                const double dir = AngleHeadDirection(tip, arc.CX, arc.CY, arc.ClockWise);
                const QPointF t = pp(tip);
                head(t, QPointF(float(t.x() + length * std::cos(dir)),
                                float(t.y() + length * std::sin(dir))));
            }
        }
        // A dashed arc without heads must not leave its dash to the next item.
        d.aP->SetDashStyle(gdsSolid);
        break;
    }
    }
    if (DText().isEmpty()) return;
    PrintCaption(d,
                 {DText(), style.FontName(), style.Bold(), style.Italic(), style.Underline(),
                  style.FontColor(), style.FontHeight(), Ratio(), PTxtX(), PTxtY(), TextAngle()},
                 Scale());
}

} // namespace kvt
