#include "draw/items/Paragraph.h"

#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/TextLayout.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/TextFrame.h"

#include <algorithm>

namespace kvt {

void TVLRParagraph::IniPara() {
    fFontHeight = 6000;
    fInterline = 1.0f;
}

void TVLRParagraph::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    IniPara();
    TVLRBasePara::ReadData(aVersion, bR, aReadType);
}

void ParagraphTextArea(TVLRBasePara& aItem, int64_t& aWidth, int64_t& aHeight) {
    const int64_t across = aItem.BaseScaleWidth() - 2 * int64_t(aItem.GetBasePadX());
    const int64_t down = aItem.BaseScaleHeight() - 2 * int64_t(aItem.GetBasePadY());
    const bool turned = aItem.GetAngle() == ag90 || aItem.GetAngle() == ag270;
    aWidth = turned ? down : across;
    aHeight = turned ? across : down;
}

void TVLRParagraph::CalcValues(int16_t aScope) {
    TVLRBasePara::CalcValues(aScope);
    TVLRCalc::FontSettings(fFontName, fFontHeight, fBold, fItalic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    int64_t w = 0, h = 0;
    ParagraphTextArea(*this, w, h);
    aTxtPoints.clear();
    TVLRCalc::CalcTxtPts(fText, nullptr, aTxtPoints, ClampInt32(w), ClampInt32(h), 0, 0, fHorzAlign,
                         fVertAlign, fInterline);
}

namespace {

QString LineWithoutBreaks(const QString& aText, const TKVTTxtInf& aLine) {
    QString line = aText.mid(aLine.txF - 1, aLine.txT);
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

} // namespace

void TVLRParagraph::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    TVLRPaint& p = *d.kP;
    p.ClearDash();
    p.SetStyle(psFill);
    p.SetAntiAlias(true);
    p.SetStrokeWidth(1.0f);
    DrawParagraphBox(d, *this, Filled(), BackColor(), fRadio);
    if (aIsData && d.State() == dsLabel) DrawDataMark(d, *this);
    if (fText.isEmpty()) return;
    const TVLRFont font = ScreenTextFont(d, fFontName, fBold, fItalic, GetFontHeight(), fRatio);
    p.ClearDash();
    p.SetStyle(psStrokeAndFill);
    p.SetAntiAlias(true);
    p.SetColor(fFontColor);
    p.SetStrokeWidth(1.0f);
    const QPointF origin =
        ScreenTextOrigin(d, GetPoint(1), GetPoint(2), fAngle, GetPaddingX(), GetPaddingY());
    d.kC->Save();
    d.kC->Translate(float(origin.x()), float(origin.y()));
    if (fAngle != ag0) d.kC->Rotate(ScreenTurn(fAngle));
    const float asc = d.DrawValueY(fAscent);
    const float und = d.DrawValueY(fPosUnderline);
    for (const TKVTTxtInf& l : aTxtPoints) {
        const QString line = LineWithoutBreaks(fText, l);
        const float X = fHost->GetDrawValue(l.bX, d.Dpix());
        const float Y = fHost->GetDrawValue(l.bY, d.Dpiy());
        if (fUnderline) {
            p.SetStrokeCap(scButt);
            p.SetStrokeWidth(1.0f);
            p.SetStyle(psStroke);
            d.kC->DrawLine(X, Y + und + asc, X + font.MeasureText(line), Y + und + asc, p);
            p.SetStyle(psStrokeAndFill);
        }
        d.kC->DrawText(line, X, Y + asc, font, p);
    }
    d.kC->Restore();
}

void TVLRParagraph::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const TKVTFillType fill = FillType();
    const bool bound = fill != ftNone;
    const QString text = bound ? fHost->DataValue(fField, fFormat, fill) : fText;
    TVLRTextCanvas& c = *d.aC;
    c.Font = PaperTextFont(d, fFontName, fBold, fItalic, fUnderline, GetFontHeight(), fRatio,
                           fFontColor);
    const int32_t X1 = ClampInt32(GetPoint(1).PrintX(d)), Y1 = ClampInt32(GetPoint(1).PrintY(d));
    const int32_t X2 = ClampInt32(GetPoint(2).PrintX(d)), Y2 = ClampInt32(GetPoint(2).PrintY(d));
    const int32_t padX = d.PrintBasePtoX(GetPaddingX()), padY = d.PrintBasePtoY(GetPaddingY());
    const TVLRMeasure* m = fHost->Measure();
    const int32_t LH = m ? fHost->GetPrintValue(m->Height(), d.Dpiy()) : Y2;
    const int32_t LW = m ? fHost->GetPrintValue(m->Width(), d.Dpix()) : X2;
    int32_t w = 0, h = 0;
    switch (fAngle) {
    case ag90:
        w = Y2 - Y1 - 2 * padY;
        h = fIncHeight ? LW - X1 - 2 * padX : X2 - X1 - 2 * padX;
        break;
    case ag180:
        w = X2 - X1 - 2 * padX;
        h = fIncHeight ? Y2 - 2 * padY : Y2 - Y1 - 2 * padY;
        break;
    case ag270:
        w = Y2 - Y1 - 2 * padY;
        h = fIncHeight ? X2 - 2 * padX : X2 - X1 - 2 * padX;
        break;
    default:
        w = X2 - X1 - 2 * padX;
        h = fIncHeight ? LH - Y1 - 2 * padY : Y2 - Y1 - 2 * padY;
        break;
    }
    c.Font.Escapement = PaperEscapement(fAngle);
    d.ResetMatrix(d.State());
    c.SetWorldTransform(d.xM);
    const float pitch =
        static_cast<float>(double(fLineSize) * d.Dpiy() / 25400.0 * double(fInterline));
    TxtLines lines;
    const bool turned = fAngle == ag90 || fAngle == ag270;
    const int32_t used = PrintTxtPoints(text, d, lines, h, w, pitch, fHorzAlign, fVertAlign,
                                        fIncHeight, fDecHeight) +
                         (turned ? 2 * padX : 2 * padY);
    if (GetPenWidth() > 0 || Filled()) {
        int32_t L = std::min(X1, X2), T = std::min(Y1, Y2), R = std::max(X1, X2),
                B = std::max(Y1, Y2);
        if (bound) {
            const int32_t extent = turned ? R - L : B - T;
            if ((fIncHeight && used > extent) || (fDecHeight && used < extent)) {
                switch (fAngle) {
                case ag90: R = L + used; break;
                case ag180: T = B - used; break;
                case ag270: L = R - used; break;
                default: B = T + used; break;
                }
            }
        }
        PrintTextBox(d, *this, QRectF(d.DX() + L, d.DY() + T, R - L, B - T), Filled(), BackColor(),
                     fRadio > 0 ? GetDrawRadio() : 0.0f);
    }
    for (const TKVTTxtInf& l : lines) {
        const QString line = LineWithoutBreaks(text, l);
        const int64_t bX = l.bX, bY = l.bY;
        int64_t x = 0, y = 0;
        switch (fAngle) {
        case ag90:
            x = X1 + padX + bY;
            y = Y2 - padY - bX;
            break;
        case ag180:
            x = X2 - padX - bX;
            y = Y2 - padY - bY;
            break;
        case ag270:
            x = X2 - padX - bY;
            y = Y1 + padY + bX;
            break;
        default:
            x = X1 + padX + bX;
            y = Y1 + padY + bY;
            break;
        }
        c.TextOut(float(d.DX() + x), float(d.DY() + y), line);
    }
    c.Font.Escapement = 0;
}

} // namespace kvt
