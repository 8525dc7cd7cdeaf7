#include "draw/items/Text.h"

#include "core/document/items/ItemHost.h"
#include "core/foundation/Act.h"
#include "core/foundation/Placement.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/TextFrame.h"

#include <cmath>

namespace kvt {

void TVLRText::CalcValues(int16_t aScope) {
    TVLRBaseText::CalcValues(aScope);
    TVLRCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent, fPosUnderline,
                           fHeight, fRatio);
    fWidth = TVLRCalc::CalcTxtSize(dText);
    if (fScaleX != 1.0f) fWidth = ClampInt32(Round(double(fWidth) * double(fScaleX)));
    UpdateBounds();
}

namespace {

// The box of the item's bounds on screen: filled, then the frame inset by half its width.
void DrawTextBox(TVLRDraw& d, TVLRBaseText& aItem, bool aFilled, TAlphaColor aBackColor,
                 float aRadioMM) {
    const TKVTRect& b = aItem.BoundsRect();
    const QRectF box(
        QPointF(d.DSX() + DrawFromBaseX(b.Left, d), d.DSY() + DrawFromBaseY(b.Top, d)),
        QPointF(d.DSX() + DrawFromBaseX(b.Right, d), d.DSY() + DrawFromBaseY(b.Bottom, d)));
    const float rx = static_cast<float>(double(aRadioMM) * d.Dpix() / 25.4);
    const float ry = static_cast<float>(double(aRadioMM) * d.Dpiy() / 25.4);
    TVLRPaint& p = *d.kP;
    auto shape = [&](const QRectF& r) {
        if (aRadioMM != 0)
            d.kC->DrawRoundRect(r, rx, ry, p);
        else
            d.kC->DrawRect(r, p);
    };
    if (aFilled) {
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetAntiAlias(true);
        p.SetColor(aBackColor);
        shape(box);
    }
    if (aItem.GetPenWidth() > 0) {
        SetScreenStroke(d, aItem.GetColor(), aItem.GetPenWidth());
        p.ClearDash();
        p.SetAntiAlias(true);
        p.SetStyle(psStroke);
        const double half = p.StrokeWidth() / 2.0;
        shape(box.adjusted(half, half, -half, -half));
    }
}

void SetTextPaint(TVLRPaint& p, TAlphaColor aColor) {
    p.ClearDash();
    p.SetStyle(psStrokeAndFill);
    p.SetAntiAlias(true);
    p.SetStrokeWidth(1.0f);
    p.SetColor(aColor);
}

} // namespace

void TVLRText::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    p.ClearDash();
    p.SetStyle(psFill);
    p.SetAntiAlias(true);
    p.SetStrokeWidth(1.0f);
    const TVLRFont font =
        ScreenTextFont(d, fFontName, fBold, fItalic, GetFontHeight(), fRatio, fScaleX);
    const float asc = font.Ascent(), desc = font.Descent();
    fAscent = d.BaseValueY(asc);
    fDescent = d.BaseValueY(desc);
    const float h = asc + desc;
    SetTextPaint(p, fFontColor);

    const bool inPlace = (TAct::fCurAction == eaText || TAct::fCurAction == eaEdText) &&
                         fState == isSelected && fHost->GetEditable();
    const float padX = static_cast<float>(double(GetPaddingX()) * d.Dpix() / 25.4);
    const float padY = static_cast<float>(double(GetPaddingY()) * d.Dpiy() / 25.4);
    const QPointF anchor = ScreenPoint(GetPoint(1), d);
    const float w = font.MeasureText(dText);
    if (inPlace) {
        // The box follows the text being typed, measured as it is drawn.
        fChanged = true;
        si.setHeight(int(std::abs(Round(-double(asc))) + std::abs(Round(double(desc)))));
        si.setWidth(d.aTxt.isEmpty() || d.aPos < 1
                        ? 0
                        : int(Round(double(font.MeasureText(d.aTxt.left(d.aPos))))));
        fWidth = d.BaseValueX(w);
        if (fHeight == 0)
            TVLRCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent,
                                   fPosUnderline, fHeight, fRatio);
        UpdateBounds();
        fChanged = false;
    }
    float tx = 0, ty = 0;
    DrawTxtPos(tx, ty, float(anchor.x()), float(anchor.y()), padX, padY, w, h, fHorzAlign,
               fVertAlign, fAngle);
    DrawTextBox(d, *this, fFill, fBackColor, GetDrawRadio());
    if (!inPlace && aIsData && d.State() == dsLabel) DrawDataMark(d, *this);

    SetTextPaint(p, fFontColor);
    d.kC->Save();
    d.kC->Translate(tx, ty);
    if (fAngle != ag0) d.kC->Rotate(ScreenTurn(fAngle));
    const bool shown = !dText.isEmpty();
    if (fUnderline && shown) {
        p.SetStrokeCap(scButt);
        p.SetStrokeWidth(1.0f);
        p.SetStyle(psStroke);
        p.SetAntiAlias(false);
        const float und = UnderlinePosition(font);
        d.kC->DrawLine(0, h - und, w, h - und, p);
        // The text itself stays smooth.
        SetTextPaint(p, fFontColor);
    }
    const bool clip =
        shown && !inPlace && d.State() == dsLabel && fDispWidth > 0 && fDispWidth < fWidth;
    if (clip) {
        const float dw = fHost->GetDrawValue(int64_t(fDispWidth), d.Dpix());
        float left = 0;
        if (fHorzAlign == haRight)
            left = w - dw;
        else if (fHorzAlign == haCenter || fHorzAlign == haJustify)
            left = (w - dw) / 2;
        d.kC->Save();
        d.kC->ClipRect(QRectF(QPointF(left, -2 * asc), QPointF(left + dw, 2 * asc + desc)), false);
        d.kC->DrawText(dText, 0, asc, font, p);
        d.kC->Restore();
    } else if (shown) {
        if (inPlace && d.aSelStart != d.aSelEnd) DrawTypedSelection(d, font, h);
        d.kC->DrawText(dText, 0, asc, font, p);
    }
    if (inPlace && d.aFocused) {
        p.SetColor(0xFFFF0000u);
        p.ClearDash();
        p.SetStyle(psStroke);
        p.SetStrokeWidth(1.0f);
        d.kC->DrawLine(float(si.width()), 0, float(si.width()), float(si.height()), p);
    }
    d.kC->Restore();
}

void TVLRText::DrawTypedSelection(TVLRDraw& d, const TVLRFont& aFont, float aHeight) {
    const int32_t length = int32_t(d.aTxt.size());
    const int32_t lo = std::clamp(std::min(d.aSelStart, d.aSelEnd), 0, length);
    const int32_t hi = std::clamp(std::max(d.aSelStart, d.aSelEnd), 0, length);
    if (lo == hi) return;
    const float x0 = aFont.MeasureText(d.aTxt.left(lo));
    const float x1 = aFont.MeasureText(d.aTxt.left(hi));
    TVLRPaint& p = *d.kP;
    // The colour the rich text's selection is drawn in.
    p.SetColor(0x400078D7u);
    p.SetStyle(psFill);
    p.ClearDash();
    d.kC->DrawRect(QRectF(QPointF(x0, 0), QPointF(x1, aHeight)), p);
    SetTextPaint(p, fFontColor);
}

void TVLRText::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TKVTFillType fill = FillType();
    const QString text = fill == ftNone ? fText : fHost->DataValue(fField, fFormat, fill);
    TVLRTextCanvas& c = *d.aC;
    c.Font = PaperTextFont(d, fFontName, fBold, fItalic, fUnderline, GetFontHeight(), fRatio,
                           fFontColor);
    c.Font.Escapement = PaperEscapement(fAngle);
    d.ResetMatrix(d.State());
    c.SetWorldTransform(d.xM);

    const TKVTPto p1 = GetPoint(1);
    const int32_t x0 = ClampInt32(p1.PrintX(d)), y0 = ClampInt32(p1.PrintY(d));
    const int32_t w = ClampInt32(Round(double(c.TextWidth(text)) * double(fScaleX)));
    const int32_t h = c.TextHeight(QStringLiteral("?g"));
    const int32_t padX = ClampInt32(Round(double(GetPaddingX()) * d.Dpix() / 25.4));
    const int32_t padY = ClampInt32(Round(double(GetPaddingY()) * d.Dpiy() / 25.4));
    if (GetPenWidth() > 0 || fFill) {
        // Sums in double: every term is clamped to 32 bits, their sum need not be.
        TRectF r{float(x0), float(y0), float(double(x0) + w + 2.0 * padX),
                 float(double(y0) + h + 2.0 * padY)};
        AdjustRect(r, fHorzAlign, fVertAlign, fAngle);
        PrintTextBox(d, *this, QRectF(d.DX() + r.Left, d.DY() + r.Top, r.Width(), r.Height()),
                     fFill, fBackColor, GetDrawRadio());
    }
    int32_t x = 0, y = 0;
    PrintTxtPos(x, y, x0, y0, padX, padY, w, h, fHorzAlign, fVertAlign, fAngle);
    if (text.isEmpty()) {
        // An empty value prints its box only.
    } else if (fScaleX == 1.0f) {
        c.TextOut(float(double(d.DX()) + x), float(double(d.DY()) + y), text);
    } else {
        d.ResetMatrix(d.State());
        d.xM.eM11 = fScaleX;
        d.xM.eDx = float(double(d.DX()) + x);
        d.xM.eDy = float(double(d.DY()) + y);
        c.SetWorldTransform(d.xM);
        c.TextOut(0, 0, text);
        d.ResetMatrix(d.State());
        c.SetWorldTransform(d.xM);
    }
    c.Font.Escapement = 0;
}

} // namespace kvt
