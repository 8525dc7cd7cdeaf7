#include "draw/items/ArrowLine.h"

#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Placement.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"

#include <cmath>

namespace kvt {

namespace {

// Widens a bound by v; -1 is a bound not yet set.
void Below(int64_t v, int64_t& aBound) {
    if (v < aBound || aBound == -1) aBound = v;
}
void Above(int64_t v, int64_t& aBound) {
    if (v > aBound || aBound == -1) aBound = v;
}

} // namespace

int64_t TVLRArrowLine::Scale() const {
    const int64_t s = Host()->Measure()->DrawScale();
    return s == 0 ? 1 : s;
}

bool TVLRArrowLine::Cuts(const QString& aText) const {
    return !aText.isEmpty() &&
           (fTextPos == tpMiddleRemove || fTextPos == tpHorz || fTextPos == tpVert);
}

TVLRArrowLine::TLayout TVLRArrowLine::LayCaption(const QString& aText) const {
    TLayout l;
    TVLRCalc::FontSettings(aText, fFontName, fFontHeight, fBold, fItalic, l.Ascent, l.Descent,
                           l.Width, l.Ratio);
    const int64_t s = Scale();
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    PosBaseLinesText(a.bX, a.bY, b.bX, b.bY, i64::Mul(fFontHeight, s), i64::Mul(l.Width, s),
                     i64::Mul(l.Ascent, s), i64::Mul(l.Descent, s), fTextPos, l.Gap1.bX, l.Gap1.bY,
                     l.Gap2.bX, l.Gap2.bY, l.TxtX, l.TxtY, l.PTxtX, l.PTxtY, l.Angle);
    return l;
}

void TVLRArrowLine::CalcValues(int16_t aScope) {
    TVLRBaseArrowLine::CalcValues(aScope);
    if (fDText.isEmpty()) return;
    const TLayout l = LayCaption(fDText);
    fAscent = l.Ascent;
    fDescent = l.Descent;
    fTxtWidth = l.Width;
    fRatio = l.Ratio;
    fTxtX = l.TxtX;
    fTxtY = l.TxtY;
    fPTxtX = l.PTxtX;
    fPTxtY = l.PTxtY;
    fAngleText = l.Angle;
    SetBase(3, l.Gap1.bX, l.Gap1.bY);
    SetBase(4, l.Gap2.bX, l.Gap2.bY);
}

void TVLRArrowLine::CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    const int64_t h = BasePenWidth() / 2;
    const auto widen = [&](const TKVTPto& p) {
        Below(i64::Sub(p.bX, h), aMinX);
        Above(i64::Add(p.bX, h), aMaxX);
        Below(i64::Sub(p.bY, h), aMinY);
        Above(i64::Add(p.bY, h), aMaxY);
    };
    widen(GetPoint(1));
    widen(GetPoint(2));
    if (Cuts(fDText)) {
        widen(GetPoint(3));
        widen(GetPoint(4));
    }
}

void TVLRArrowLine::DrawText(TVLRDraw& aDraw) {
    const TVLRCaption caption{fDText,          fFontName, fBold, fItalic, fUnderline, fFontColor,
                              GetFontHeight(), fRatio,    fTxtX, fTxtY,   fAngleText};
    const float width = DrawCaption(aDraw, caption, Scale());
    fTxtWidth = ClampInt32(std::abs(Round(double(width) * 25400.0 / aDraw.Dpiy())));
}

void TVLRArrowLine::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    if (d.State() == dsPreview && FillType() != ftNone && fDText.isEmpty()) return;
    if (!fDText.isEmpty()) DrawText(d);
    SetScreenStroke(d, GetColor(), GetPenWidth());
    AdjustLineType(d, fLineType, State());
    d.kP->SetAntiAlias(true);
    const QPointF p1 = ScreenPoint(GetPoint(1), d), p2 = ScreenPoint(GetPoint(2), d);
    if (Cuts(fDText)) {
        const QPointF p3 = ScreenPoint(GetPoint(3), d), p4 = ScreenPoint(GetPoint(4), d);
        d.kC->DrawLine(p1.x(), p1.y(), p3.x(), p3.y(), *d.kP);
        d.kC->DrawLine(p4.x(), p4.y(), p2.x(), p2.y(), *d.kP);
    } else {
        d.kC->DrawLine(p1.x(), p1.y(), p2.x(), p2.y(), *d.kP);
    }
    ScreenMarker(d, GetFromType(), GetColor(), GetFromColor(), GetSizeFrom(), p1, p2);
    ScreenMarker(d, GetToType(), GetColor(), GetToColor(), GetSizeTo(), p2, p1);
}

void TVLRArrowLine::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    QString text = fDText;
    TLayout l;
    l.Ratio = fRatio;
    l.Gap1 = GetPoint(3);
    l.Gap2 = GetPoint(4);
    l.PTxtX = fPTxtX;
    l.PTxtY = fPTxtY;
    l.Angle = fAngleText;
    if (FillType() != ftNone) {
        text = Host()->DataValue(FillName(), GetFormat(), FillType());
        if (text.isEmpty()) return;
        l = LayCaption(text);
    }
    SetPaperStroke(d, GetColor(), GetPenWidth(), fLineType);
    const QPointF p1 = PaperPoint(GetPoint(1), d), p2 = PaperPoint(GetPoint(2), d);
    if (Cuts(text)) {
        const QPointF p3 = PaperPoint(l.Gap1, d), p4 = PaperPoint(l.Gap2, d);
        d.aG->DrawLine(*d.aP, p1.x(), p1.y(), p3.x(), p3.y());
        d.aG->DrawLine(*d.aP, p4.x(), p4.y(), p2.x(), p2.y());
    } else {
        d.aG->DrawLine(*d.aP, p1.x(), p1.y(), p2.x(), p2.y());
    }
    d.aP->SetDashStyle(gdsSolid);
    PaperMarker(d, GetFromType(), GetFromColor(), GetSizeFrom(), p1, p2);
    PaperMarker(d, GetToType(), GetToColor(), GetSizeTo(), p2, p1);
    d.aP->SetDashStyle(gdsSolid);
    if (text.isEmpty()) return;
    PrintCaption(d,
                 {text, fFontName, fBold, fItalic, fUnderline, fFontColor, GetFontHeight(), l.Ratio,
                  l.PTxtX, l.PTxtY, l.Angle},
                 Scale());
}

} // namespace kvt
