#include "draw/items/TextFrame.h"

#include "core/document/items/Item.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/FontFace.h"
#include "draw/items/ItemFrame.h"

#include <QFontMetricsF>
#include <cmath>

namespace kvt {

TVLRFont ScreenTextFont(const TVLRDraw& aDraw, const QString& aName, bool aBold, bool aItalic,
                        double aHeightMM, double aRatio, float aScaleX) {
    TVLRFont font;
    font.Family = aName;
    font.Bold = aBold;
    font.Italic = aItalic;
    font.Size = static_cast<float>(aHeightMM * double(aDraw.MMyToPto()) * aRatio);
    font.ScaleX = aScaleX;
    return font;
}

float UnderlinePosition(const TVLRFont& aFont) {
    const auto face = KVTFontFace(aFont.Family, aFont.Bold, aFont.Italic);
    const QFontMetricsF metrics(face->DesignFont());
    return static_cast<float>(std::abs(metrics.underlinePos()) * aFont.Size / face->UnitsPerEm());
}

float ScreenTurn(TKVTAngle aAngle) {
    switch (aAngle) {
    case ag90: return -90.0f;
    case ag180: return -180.0f;
    case ag270: return -270.0f;
    default: return 0.0f;
    }
}

int32_t PaperEscapement(TKVTAngle aAngle) {
    switch (aAngle) {
    case ag90: return 900;
    case ag180: return 1800;
    case ag270: return 2700;
    default: return 0;
    }
}

QPainterPath PaperRoundRect(const QRectF& aBox, double aDiameter) {
    // Arcs as the paper face's angles go (clockwise on the page); the path's go the other way.
    const double d = aDiameter, L = aBox.left(), T = aBox.top(), W = aBox.width(),
                 H = aBox.height();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.arcMoveTo(QRectF(L, T, d, d), -180);
    path.arcTo(QRectF(L, T, d, d), -180, -90);
    path.arcTo(QRectF(L + W - d, T, d, d), -270, -90);
    path.arcTo(QRectF(L + W - d, T + H - d, d, d), 0, -90);
    path.arcTo(QRectF(L, T + H - d, d, d), -90, -90);
    path.closeSubpath();
    return path;
}

void DrawParagraphBox(TVLRDraw& aDraw, TVLRBaseItem& aItem, bool aFilled, TAlphaColor aBackColor,
                      int32_t aBaseRadio) {
    TVLRPaint& p = *aDraw.kP;
    const QRectF box =
        QRectF(ScreenPoint(aItem.GetPoint(1), aDraw), ScreenPoint(aItem.GetPoint(2), aDraw))
            .normalized();
    const float rx = aBaseRadio != 0 ? aDraw.GetDrawX(aBaseRadio) : 0.0f;
    const float ry = aBaseRadio != 0 ? aDraw.GetDrawY(aBaseRadio) : 0.0f;
    auto shape = [&](const QRectF& r) {
        if (aBaseRadio != 0)
            aDraw.kC->DrawRoundRect(r, rx, ry, p);
        else
            aDraw.kC->DrawRect(r, p);
    };
    const bool pen = aItem.GetPenWidth() > 0;
    if (aFilled && (aBackColor >> 24) != 0) {
        p.ClearDash();
        p.SetStyle(psFill);
        p.SetAntiAlias(true);
        p.SetColor(aBackColor);
        shape(box);
        if (pen) {
            SetScreenStroke(aDraw, aItem.GetColor(), aItem.GetPenWidth());
            p.SetStyle(psStroke);
            shape(box);
        }
    } else if (pen) {
        SetScreenStroke(aDraw, aItem.GetColor(), aItem.GetPenWidth());
        p.ClearDash();
        p.SetAntiAlias(true);
        p.SetStyle(psStroke);
        const double half = p.StrokeWidth() / 2.0;
        shape(box.adjusted(half, half, -half, -half));
    }
}

void PrintTextBox(TVLRDraw& aDraw, const TVLRBaseItem& aItem, const QRectF& aBox, bool aFilled,
                  TAlphaColor aBackColor, float aRadioMM) {
    const bool pen = aItem.GetPenWidth() > 0;
    if (!pen && !aFilled) return;
    aDraw.aB->SetColor(AlphaColorToGPColor(aBackColor));
    if (pen) {
        aDraw.aP->SetDashStyle(gdsSolid);
        aDraw.aP->SetColor(AlphaColorToGPColor(aItem.GetColor()));
        aDraw.aP->SetWidth(aDraw.DrawBasePtoX(aItem.GetPenWidth()));
    }
    if (aRadioMM > 0) {
        const QPainterPath path =
            PaperRoundRect(aBox, double(aRadioMM) * 2.0 * double(aDraw.MMyToPto()));
        if (aFilled) aDraw.aG->FillPath(*aDraw.aB, path);
        if (pen) aDraw.aG->DrawPath(*aDraw.aP, path);
    } else {
        if (aFilled) aDraw.aG->FillRectangle(*aDraw.aB, aBox);
        if (pen) aDraw.aG->DrawRectangle(*aDraw.aP, aBox);
    }
}

QPointF ScreenTextOrigin(const TVLRDraw& aDraw, const TKVTPto& aP1, const TKVTPto& aP2,
                         TKVTAngle aAngle, float aPadXMM, float aPadYMM) {
    const double px = double(aPadXMM) * aDraw.Dpix() / 25.4;
    const double py = double(aPadYMM) * aDraw.Dpiy() / 25.4;
    const double x1 = ScreenX(aP1, aDraw), y1 = ScreenY(aP1, aDraw);
    const double x2 = ScreenX(aP2, aDraw), y2 = ScreenY(aP2, aDraw);
    switch (aAngle) {
    case ag90: return QPointF(x1 + px, y2 - py);
    case ag180: return QPointF(x2 - px, y2 - py);
    case ag270: return QPointF(x2 - px, y1 + py);
    default: return QPointF(x1 + px, y1 + py);
    }
}

TVLRGdiFont PaperTextFont(const TVLRDraw& aDraw, const QString& aName, bool aBold, bool aItalic,
                          bool aUnderline, double aHeightMM, double aRatio, TAlphaColor aColor) {
    TVLRGdiFont font;
    font.Name = aName;
    font.Height = -ClampInt32(
        static_cast<int64_t>(std::trunc(aHeightMM * double(aDraw.MMyToPto()) * aRatio)));
    font.Weight = aBold ? 700 : 400;
    font.Italic = aItalic;
    font.Underline = aUnderline;
    font.StrikeOut = false;
    font.Escapement = 0;
    font.Color = ColorToARGB(AlphaColorToRGB(aColor));
    return font;
}

} // namespace kvt
