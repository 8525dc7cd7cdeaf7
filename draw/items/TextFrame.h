#pragma once

// What the single-line text, the paragraph and the rich text share when they draw: the screen
// font of an item font, the box of a paragraph on both faces, the four-arc path of a printed
// rounded box, the turned frame of a box's text and the printed font of a run.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseItem;

// A screen font of a cell height in millimetres at the context's MMyToPto and the font ratio.
TVLRFont ScreenTextFont(const TVLRDraw& aDraw, const QString& aName, bool aBold, bool aItalic,
                        double aHeightMM, double aRatio, float aScaleX = 1.0f);
// Distance of the underline below the baseline in pixels (positive).
float UnderlinePosition(const TVLRFont& aFont);

// Rotation of the screen canvas for an angle: 0, -90, -180 or -270 degrees.
float ScreenTurn(TKVTAngle aAngle);
// Escapement of a printed font for an angle in tenths of a degree.
int32_t PaperEscapement(TKVTAngle aAngle);

// The four 90 degree arcs of diameter d in the corners of (L, T, W, H), closed.
QPainterPath PaperRoundRect(const QRectF& aBox, double aDiameter);

// The box of a paragraph on screen between points 1 and 2: filled (alpha not 0) with the frame
// centred on the edge, or only the frame inset by half its width.
void DrawParagraphBox(TVLRDraw& aDraw, TVLRBaseItem& aItem, bool aFilled, TAlphaColor aBackColor,
                      int32_t aBaseRadio);
// The printed box at device (L, T, W, H), offsets included: plain or four arcs of the radius
// in millimetres, filled and/or outlined; the pen ends solid.
void PrintTextBox(TVLRDraw& aDraw, const TVLRBaseItem& aItem, const QRectF& aBox, bool aFilled,
                  TAlphaColor aBackColor, float aRadioMM);

// The origin of a box's turned text frame on screen: the padding across the page is PaddingX
// and down the page PaddingY at every angle, as printing places the lines.
QPointF ScreenTextOrigin(const TVLRDraw& aDraw, const TKVTPto& aP1, const TKVTPto& aP2,
                         TKVTAngle aAngle, float aPadXMM, float aPadYMM);

// A printed font: em height -Trunc(height x MMyToPto x ratio), styles and the colour.
TVLRGdiFont PaperTextFont(const TVLRDraw& aDraw, const QString& aName, bool aBold, bool aItalic,
                          bool aUnderline, double aHeightMM, double aRatio, TAlphaColor aColor);

} // namespace kvt
