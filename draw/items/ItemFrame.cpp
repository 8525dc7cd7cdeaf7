#include "draw/items/ItemFrame.h"

#include "core/document/items/Item.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/Terminators.h"

#include <QtMath>
#include <cmath>
#include <numbers>

namespace kvt {

TVLRDraw& DrawContext(TVLRBaseDraw& aDraw) {
    return static_cast<TVLRDraw&>(aDraw);
}

// --- Positions ----------------------------------------------------------------------------

float ScreenX(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return static_cast<float>(double(aDraw.DSX()) + double(aPoint.DrawX(aDraw)));
}

float ScreenY(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return static_cast<float>(double(aDraw.DSY()) + double(aPoint.DrawY(aDraw)));
}

QPointF ScreenPoint(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return QPointF(ScreenX(aPoint, aDraw), ScreenY(aPoint, aDraw));
}

void DrawDataMark(TVLRDraw& aDraw, TVLRBaseItem& aItem) {
    IVLRItemHost* doc = aItem.Host();
    const TKVTUnits units = doc ? doc->Units() : unMM;
    const auto pixels = [&](float aValue) {
        return GetBaseValue(SetValue(aValue, units)) * aDraw.MMyToPto();
    };
    DrawData(aDraw, aDraw.DSX() + pixels(aItem.GetRefX(1)), aDraw.DSY() + pixels(aItem.GetRefY(1)));
}

int32_t PaperX(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return ClampInt32(int64_t(aDraw.DX()) + aPoint.PrintX(aDraw));
}

int32_t PaperY(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return ClampInt32(int64_t(aDraw.DY()) + aPoint.PrintY(aDraw));
}

QPointF PaperPoint(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return QPointF(PaperX(aPoint, aDraw), PaperY(aPoint, aDraw));
}

QPointF PaperPointF(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw) {
    return QPointF(static_cast<float>(double(aDraw.DX()) + double(aPoint.DrawX(aDraw))),
                   static_cast<float>(double(aDraw.DY()) + double(aPoint.DrawY(aDraw))));
}

// --- Strokes ------------------------------------------------------------------------------

void SetScreenStroke(TVLRDraw& aDraw, TAlphaColor aColor, float aPenWidth) {
    aDraw.kP->SetColor(aColor);
    aDraw.kP->SetStrokeCap(scButt);
    aDraw.kP->SetStrokeWidth(BasePtoY(aPenWidth, aDraw));
}

void SetPaperStroke(TVLRDraw& aDraw, TAlphaColor aColor, float aPenWidth, TKVLineType aType) {
    AdjustPrintLineType(aDraw, aPenWidth, aType);
    aDraw.aP->SetStartCap(lcFlat);
    aDraw.aP->SetEndCap(lcFlat);
    aDraw.aP->SetColor(AlphaColorToGPColor(aColor));
    aDraw.aP->SetWidth(aDraw.DrawBasePtoX(aPenWidth));
}

// --- Markers ------------------------------------------------------------------------------

namespace {

TPointF PointF(QPointF aPoint) {
    return TPointF{float(aPoint.x()), float(aPoint.y())};
}

} // namespace

float ScreenHalfSize(float aSize, const TVLRBaseDraw& aDraw) {
    return aSize * aDraw.MMyToPto() / 2.0f;
}

int32_t PaperHalfSize(float aSize, const TVLRBaseDraw& aDraw) {
    return ClampInt32(Round(double(aSize * aDraw.MMyToPto()) / 2.0));
}

void ScreenMarker(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aLineColor,
                  TAlphaColor aFillColor, float aSize, QPointF aTip, QPointF aFrom,
                  int16_t aDivisor) {
    DrawTermType(aDraw, aType, aLineColor, aFillColor, ScreenHalfSize(aSize, aDraw),
                 float(aTip.x()), float(aTip.y()), float(aFrom.x()), float(aFrom.y()), aDivisor,
                 false);
}

void ScreenMarkerAt(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aLineColor,
                    TAlphaColor aFillColor, float aSize, QPointF aTip, double aDirection) {
    DrawTermType(aDraw, aType, aLineColor, aFillColor, ScreenHalfSize(aSize, aDraw),
                 float(aTip.x()), float(aTip.y()), float(aDirection), 0.0f, 8, true);
}

void PaperMarker(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aFillColor, float aSize,
                 QPointF aTip, QPointF aFrom, int16_t aDivisor) {
    if (aType == ttNone) return;
    aDraw.aB->SetColor(AlphaColorToGPColor(aFillColor));
    PrintTermType(aDraw, aType, PointF(aTip), PointF(aFrom), PaperHalfSize(aSize, aDraw), aDivisor,
                  false);
}

void PaperMarkerAt(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aFillColor, float aSize,
                   QPointF aTip, double aDirection) {
    if (aType == ttNone) return;
    aDraw.aB->SetColor(AlphaColorToGPColor(aFillColor));
    PrintTermType(aDraw, aType, PointF(aTip), TPointF{float(aDirection), 0.0f},
                  PaperHalfSize(aSize, aDraw), 8, true);
}

// --- Captions -----------------------------------------------------------------------------

namespace {

// Base units of the caption's anchor to device pixels: value x MMyToPto / (scale x 1000).
double AnchorPixels(int64_t aValue, const TVLRBaseDraw& aDraw, int64_t aScale) {
    const double scale = aScale == 0 ? 1.0 : double(aScale);
    return double(aValue) * double(aDraw.MMyToPto()) / (scale * 1000.0);
}

} // namespace

float DrawCaption(TVLRDraw& aDraw, const TVLRCaption& aCaption, int64_t aScale) {
    TVLRFont font;
    font.Family = aCaption.FontName;
    font.Bold = aCaption.Bold;
    font.Italic = aCaption.Italic;
    font.Size =
        static_cast<float>(double(aCaption.Height) * double(aDraw.MMyToPto()) * aCaption.Ratio);
    font.ScaleX = 1.0f;
    const float width = font.MeasureText(aCaption.Text);
    aDraw.kP->ClearDash();
    aDraw.kP->SetStyle(psStrokeAndFill);
    aDraw.kP->SetAntiAlias(true);
    aDraw.kP->SetColor(aCaption.Color);
    const auto x =
        static_cast<float>(double(aDraw.DSX()) + AnchorPixels(aCaption.X, aDraw, aScale));
    const auto y =
        static_cast<float>(double(aDraw.DSY()) + AnchorPixels(aCaption.Y, aDraw, aScale));
    aDraw.kC->Save();
    aDraw.kC->Translate(x, y);
    if (aCaption.Angle != 0)
        aDraw.kC->Rotate(static_cast<float>(qRadiansToDegrees(aCaption.Angle)));
    aDraw.kC->DrawText(aCaption.Text, 0, 0, font, *aDraw.kP);
    aDraw.kC->Restore();
    return width;
}

void PrintCaption(TVLRDraw& aDraw, const TVLRCaption& aCaption, int64_t aScale) {
    TVLRGdiFont font;
    font.Name = aCaption.FontName;
    font.Height = -ClampInt32(static_cast<int64_t>(
        std::trunc(double(aCaption.Height) * double(aDraw.MMyToPto()) * aCaption.Ratio)));
    font.Weight = aCaption.Bold ? 700 : 400;
    font.Italic = aCaption.Italic;
    font.Underline = aCaption.Underline;
    font.StrikeOut = false;
    font.Escapement = 0;
    font.Color = ColorToARGB(AlphaColorToRGB(aCaption.Color));
    aDraw.aC->Font = font;
    const int64_t x = int64_t(aDraw.DX()) + Round(AnchorPixels(aCaption.X, aDraw, aScale));
    const int64_t y = int64_t(aDraw.DY()) + Round(AnchorPixels(aCaption.Y, aDraw, aScale));
    // The turned font serves this caption only; the canvas keeps the upright one.
    if (aCaption.Angle != 0)
        aDraw.aC->Font.Escapement = ClampInt32(Round(qRadiansToDegrees(aCaption.Angle) * -10.0));
    aDraw.aC->TextOut(float(ClampInt32(x)), float(ClampInt32(y)), aCaption.Text);
    aDraw.aC->Font = font;
}

} // namespace kvt
