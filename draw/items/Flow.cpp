#include "draw/items/Flow.h"

#include "core/rtl/Rounding.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/FlowFigures.h"
#include "draw/items/ItemFrame.h"

#include <cmath>
#include <utility>

namespace kvt {

namespace {

void DrawHiddenTextHint(const TVLRFlow& f, TVLRDraw& d, const QRectF& aBox) {
    // Words too large for the shape lay out no line and would leave it empty: on screen an
    // ellipsis in the text's colour, small enough for the shape, says they are there. Paper
    // shows nothing, as before.
    TVLRPaint& p = *d.kP;
    TVLRFont font;
    font.Family = f.FontName();
    font.Bold = f.Bold();
    font.Italic = f.Italic();
    font.Size = static_cast<float>(std::min(
        double(f.GetFontHeight()) * double(d.MMyToPto()) * f.Ratio(), aBox.height() * 0.6));
    font.ScaleX = 1.0f;
    const QString hint = QStringLiteral("\u2026");
    p.ClearDash();
    p.SetStyle(psStrokeAndFill);
    p.SetStrokeWidth(0);
    p.SetAntiAlias(true);
    p.SetColor(f.FontColor());
    const float w = font.MeasureText(hint);
    d.kC->DrawText(hint, float(aBox.center().x()) - w / 2, float(aBox.center().y() + font.Size / 3),
                   font, p);
}

// Draws a screen figure with the paint as it is set.
void DrawFigure(TVLRDraw& d, const TVLRFlowCmds& aCmds) {
    if (aCmds.empty()) return;
    const TVLRFlowCmd& first = aCmds.front();
    const auto& a = first.A;
    switch (first.Kind) {
    case TVLRFlowCmd::fcRoundRect:
        d.kC->DrawRoundRect(QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])), float(a[4]),
                            float(a[5]), *d.kP);
        return;
    case TVLRFlowCmd::fcRect:
        d.kC->DrawRect(QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])), *d.kP);
        return;
    case TVLRFlowCmd::fcOval:
        d.kC->DrawOval(QRectF(QPointF(a[0], a[1]), QPointF(a[2], a[3])), *d.kP);
        return;
    default: d.kC->DrawPath(FlowScreenPath(aCmds), *d.kP); return;
    }
}

} // namespace

int64_t FlowGetDraw(int64_t aValue, int32_t aDpi) {
    if (aValue == 0) return 0;
    return Round(static_cast<double>(i64::Mul(aValue, aDpi)) / 25400.0);
}

QString TVLRFlow::DrawnLineText(const TKVTTxtInf& aLine) const {
    QString s = LineText(aLine);
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

void TVLRFlow::CalcValues(int16_t aScope) {
    TVLR2DItem::CalcValues(aScope);
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 1.0;
    TVLRCalc::FontSettings(FontName(), BaseFontHeight(), Bold(), Italic(), asc, des, und, lh,
                           ratio);
    SetMetrics(asc, des, und, lh, ratio);
    TxtLines lines;
    const int64_t w = BaseScaleWidth() - 2 * int64_t(GetBasePadX());
    const int64_t h = BaseScaleHeight() - 2 * int64_t(GetBasePadY());
    TVLRCalc::CalcFlowTxtPoints(Text(), nullptr, lines, ClampInt32(w), ClampInt32(h), GetBasePadX(),
                                GetBasePadY(), FlowType(), GetScaleX());
    SetTxtPoints(std::move(lines));
}

void TVLRFlow::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    QPointF p1 = ScreenPoint(GetPoint(1), d);
    QPointF p2 = ScreenPoint(GetPoint(2), d);
    const double L = std::min(p1.x(), p2.x()), R = std::max(p1.x(), p2.x());
    const double T = std::min(p1.y(), p2.y()), B = std::max(p1.y(), p2.y());
    const double W = R - L;

    p.ClearDash();
    p.SetAntiAlias(true);
    AdjustLineType(d, GetLineType(), State());
    const TVLRFlowCmds figure = FlowScreenFigure(FlowType(), L, T, R, B);
    if (GetFilled() && Alpha() != 0) {
        p.SetColor(GetBackColor());
        p.SetStyle(psFill);
        DrawFigure(d, figure);
    }
    if (GetPenWidth() > 0) {
        p.SetColor(GetColor());
        p.SetStyle(psStroke);
        p.SetStrokeWidth(BasePtoY(GetPenWidth(), d));
        DrawFigure(d, figure);
        if (FlowType() == ftPredefined) {
            d.kC->DrawLine(float(L + W / 15), float(T), float(L + W / 15), float(B), p);
            d.kC->DrawLine(float(R - W / 15), float(T), float(R - W / 15), float(B), p);
        }
    }

    if (Text().isEmpty()) return;
    if (TxtPoints().empty()) {
        DrawHiddenTextHint(*this, d, QRectF(QPointF(L, T), QPointF(R, B)));
        return;
    }
    // The caption starts at point 1 as given, inside the padding.
    p1 = ScreenPoint(GetPoint(1), d);
    p1 += QPointF(double(GetPaddingX()) * d.Dpix() / 25.4, double(GetPaddingY()) * d.Dpiy() / 25.4);
    TVLRFont font;
    font.Family = FontName();
    font.Bold = Bold();
    font.Italic = Italic();
    font.Size = static_cast<float>(double(GetFontHeight()) * double(d.MMyToPto()) * Ratio());
    font.ScaleX = 1.0f;
    d.kC->Save();
    d.kC->Translate(float(p1.x()), float(p1.y()));
    const float asc = d.DrawValueY(Ascent());
    const float ul = d.DrawValueY(PosUnderline());
    // The text's weight does not follow the outline's pen.
    p.ClearDash();
    p.SetStyle(psStrokeAndFill);
    p.SetStrokeWidth(0);
    p.SetAntiAlias(true);
    p.SetColor(FontColor());
    for (const TKVTTxtInf& line : TxtPoints()) {
        const QString s = DrawnLineText(line);
        const auto x = float(double(line.bX) * d.Dpix() / 25400.0);
        const auto y = float(double(line.bY) * d.Dpiy() / 25400.0);
        if (Underline()) {
            p.SetStrokeCap(scButt);
            p.SetStrokeWidth(d.OnePixel());
            p.SetStyle(psStroke);
            const float w = font.MeasureText(s);
            d.kC->DrawLine(x, y + ul + asc, x + w, y + ul + asc, p);
            p.SetStrokeWidth(0);
            p.SetStyle(psStrokeAndFill);
        }
        d.kC->DrawText(s, x, y + asc, font, p);
    }
    d.kC->Restore();
}

void TVLRFlow::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const QPointF a = PaperPointF(GetPoint(1), d), b = PaperPointF(GetPoint(2), d);
    const double X1 = a.x(), Y1 = a.y();
    const double L = std::min(a.x(), b.x()), R = std::max(a.x(), b.x());
    const double T = std::min(a.y(), b.y()), B = std::max(a.y(), b.y());
    const double W = std::abs(double(GetPoint(2).DrawX(d)) - double(GetPoint(1).DrawX(d)));

    const bool asScreen = d.PaperProfile.FlowPrintAsScreen;
    const QPainterPath path = FlowPaperPath(FlowPaperFigure(FlowType(), L, T, R, B, asScreen));
    if (GetFilled()) {
        d.aB->SetColor(AlphaColorToGPColor(GetBackColor()));
        d.aG->FillPath(*d.aB, path);
    }
    if (GetPenWidth() > 0) {
        // Unless the profile prints what the editor shows, the line type stays off paper;
        // neither may the previous item's dash or caps reach it.
        if (asScreen)
            AdjustPrintLineType(d, GetPenWidth(), GetLineType());
        else
            d.aP->SetDashStyle(gdsSolid);
        d.aP->SetStartCap(lcFlat);
        d.aP->SetEndCap(lcFlat);
        d.aP->SetColor(AlphaColorToGPColor(GetColor()));
        d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
        d.aG->DrawPath(*d.aP, path);
        if (FlowType() == ftPredefined) {
            d.aG->DrawLine(*d.aP, float(L + W / 15), float(T), float(L + W / 15), float(B));
            d.aG->DrawLine(*d.aP, float(R - W / 15), float(T), float(R - W / 15), float(B));
        }
    }

    if (Text().isEmpty()) return;
    TVLRGdiFont font;
    font.Name = FontName();
    font.Height = -ClampInt32(
        static_cast<int64_t>(std::trunc(double(GetFontHeight()) * double(d.MMyToPto()) * Ratio())));
    font.Weight = Bold() ? 700 : 400;
    font.Italic = Italic();
    font.Underline = Underline();
    font.StrikeOut = false;
    font.Escapement = 0;
    font.Color = ColorToARGB(AlphaColorToRGB(FontColor()));
    d.aC->Font = font;
    d.ResetMatrix(d.State());
    d.aC->SetWorldTransform(d.xM);
    // The block starts inside the padding, where the screen's does: the layout centred the
    // lines in the padded area.
    const int64_t ox = Round(X1 + double(GetPaddingX()) * d.Dpix() / 25.4);
    const int64_t oy = Round(Y1 + double(GetPaddingY()) * d.Dpiy() / 25.4);
    for (const TKVTTxtInf& line : TxtPoints()) {
        const int64_t x = ox + FlowGetDraw(line.bX, d.Dpix());
        const int64_t y = oy + FlowGetDraw(line.bY, d.Dpiy());
        d.aC->TextOut(float(ClampInt32(x)), float(ClampInt32(y)), DrawnLineText(line));
    }
}

} // namespace kvt
