#pragma once

// What every item class of the drawing package shares when it draws: the drawing context of
// the pass, screen and paper positions of base points, the stroke set-up of a line, line-end
// markers on both faces and the captions of the arrow line and the dimension. Screen and paper
// stay two explicit paths; each renderer picks the paper position form its kind prints with
// (rounded printer dots or unrounded device pixels).

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"

#include <QPointF>
#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseItem;

// The context of a pass: every pass of this package hands a TVLRDraw (the renderer state the
// core declares is not polymorphic, so this is not checked).
TVLRDraw& DrawContext(TVLRBaseDraw& aDraw);

// --- Positions ----------------------------------------------------------------------------

// Millimetres of the label (not of the drawing) to device pixels at aDpi.
inline double MMToPx(double aMM, int32_t aDpi) {
    return aMM * aDpi / 25.4;
}

// Screen: DSX + DrawX (DSY + DrawY), summed in double, kept as float.
float ScreenX(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);
float ScreenY(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);
QPointF ScreenPoint(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);
// Paper, rounded: DX + PrintX (DY + PrintY).
int32_t PaperX(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);
int32_t PaperY(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);
QPointF PaperPoint(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);
// Paper, unrounded: DX + DrawX (DY + DrawY) at the printer's resolution, kept as float.
QPointF PaperPointF(const TKVTPto& aPoint, const TVLRBaseDraw& aDraw);

// The data mark a bound item shows in design, at the item's reference point. The item gives
// that point in the document's display unit: it is turned back to millimetres here, so that the
// mark stays on its item whatever unit the document shows.
void DrawDataMark(TVLRDraw& aDraw, TVLRBaseItem& aItem);

// --- Strokes ------------------------------------------------------------------------------

// Screen stroke of an outline: colour, butt cap and the pen width in pixels by the vertical
// resolution (at least one). The line type and anti-aliasing are the caller's.
void SetScreenStroke(TVLRDraw& aDraw, TAlphaColor aColor, float aPenWidth);
// Paper stroke of an outline: the line type for the pen width, flat caps, colour and the pen
// width in device pixels by the horizontal resolution (at least one).
void SetPaperStroke(TVLRDraw& aDraw, TAlphaColor aColor, float aPenWidth, TKVLineType aType);

// --- Markers ------------------------------------------------------------------------------

// Half a marker of aSize millimetres: in screen pixels, and in whole printer dots.
float ScreenHalfSize(float aSize, const TVLRBaseDraw& aDraw);
int32_t PaperHalfSize(float aSize, const TVLRBaseDraw& aDraw);

// A screen marker at aTip pointing away from aFrom (called for every end; none draws nothing).
void ScreenMarker(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aLineColor,
                  TAlphaColor aFillColor, float aSize, QPointF aTip, QPointF aFrom,
                  int16_t aDivisor = 8);
// The same along a direction in radians.
void ScreenMarkerAt(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aLineColor,
                    TAlphaColor aFillColor, float aSize, QPointF aTip, double aDirection);
// A paper marker: nothing for ttNone; else the brush takes the end's colour (the pen keeps
// the item's) and the marker is printed with its half size in whole dots.
void PaperMarker(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aFillColor, float aSize,
                 QPointF aTip, QPointF aFrom, int16_t aDivisor = 8);
void PaperMarkerAt(TVLRDraw& aDraw, TKVTTermType aType, TAlphaColor aFillColor, float aSize,
                   QPointF aTip, double aDirection);

// --- Captions -----------------------------------------------------------------------------

// The font and place of a caption: height in millimetres, the metric ratio of its font, the
// anchor in base units and the angle in radians (0 is horizontal).
struct TVLRCaption {
    QString Text;
    QString FontName;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TAlphaColor Color = 0xFF000000u;
    float Height = 0;
    double Ratio = 1.0;
    int64_t X = 0;
    int64_t Y = 0;
    float Angle = 0;
};

// Screen: stroke-and-fill text whose baseline starts at the anchor (DSX + X x MMyToPto /
// (scale x 1000)), on a canvas turned by the angle. Returns the text's width in pixels.
float DrawCaption(TVLRDraw& aDraw, const TVLRCaption& aCaption, int64_t aScale);
// Paper: GDI text whose cell's top left is the anchor (DX + Round(X x MMyToPto / (scale x
// 1000))), em height Trunc(height x MMyToPto x ratio), escapement Round(degrees x -10).
void PrintCaption(TVLRDraw& aDraw, const TVLRCaption& aCaption, int64_t aScale);

} // namespace kvt
