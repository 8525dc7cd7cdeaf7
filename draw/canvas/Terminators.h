#pragma once

// The marker at a line's end (circle, arrow, square, rhombus, diagonals, cross), centred on the
// end point. Only the arrows follow the line's direction; the other shapes stay axis-aligned.

#include "core/foundation/DeviceTypes.h"
#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"

#include <QRectF>
#include <cstdint>

namespace kvt {

// On the screen face (kC, kP). S is the half size in pixels; (X, Y) the end point; (X2, Y2) the
// other point of the last segment, or in angle mode X2 the direction in radians. aFactor is the
// arrow factor F (each barb pi / F off the line); below 1 it is taken as 8. Clears the paint's
// dash for every kind; filled kinds fill in aFillColor, then outline in aLineColor.
void DrawTermType(TVLRDraw& aDrw, TKVTTermType aKind, TAlphaColor aLineColor,
                  TAlphaColor aFillColor, float S, float X, float Y, float X2, float Y2,
                  int16_t aFactor, bool aAngleMode);

// On the paper face (aG with aP and aB as the caller set their colours). P is the end point, Q
// the other point, or in angle mode Q.X the direction in radians; S the half size in printer
// pixels. Sets the pen to inset alignment and solid dash for every kind.
void PrintTermType(TVLRDraw& aDrw, TKVTTermType aKind, TPointF P, TPointF Q, int32_t S,
                   int16_t aFactor, bool aAngleMode);

// A sample of a marker in aRect of a screen canvas, for lists of marker choices: the shape in
// the centred square whose side is 8 pixels less than the rectangle's smaller side (at least
// one). Outlines in aStroke and fills in aFill, leaving the paint in the colour and style last
// used; the stroke width and dash stay the caller's.
void DrawTerm(TVLRCanvas& aCanvas, TVLRPaint& aPaint, const QRectF& aRect, TKVTTermType aKind,
              TAlphaColor aStroke, TAlphaColor aFill);

} // namespace kvt
