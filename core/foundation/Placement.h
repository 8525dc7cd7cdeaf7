#pragma once

// Where texts and codes go: the rectangle an anchored text or code occupies, the point where a
// front end starts drawing it, texts placed on a line (arrow-line and dimension texts), and the
// squares and title of a Nutri-Score label. Each routine exists in the number types its callers
// use: Single pixels for the screen, Int32 pixels for printing, Int64 base values for bounds,
// TRectF for the front ends' layout. In the integer forms a half is the division by 2 truncated
// toward zero; in the Single forms it is exact.
//
// Outputs passed by reference that a case does not set keep the caller's value: the callers
// pre-set them and rely on that.

#include "core/foundation/Coords.h"
#include "core/foundation/DeviceTypes.h"
#include "core/foundation/Types.h"

#include <cstdint>

namespace kvt {

// Rectangle placement. On entry Left and Top are the anchor and the width and height the
// unturned extent; the rectangle is normalised, then moved (and, at 90 and 270 degrees, turned)
// by the alignments. With haJustify only ag0 moves it, vertically.
void AdjustRect(TKVTRect& rect, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle);
void AdjustRect(TRectF& rect, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle);

// AdjustRect, and the offset from the anchor where the text starts (paddings below 0 count 0).
// With haJustify the rectangle is only normalised and both offsets are 0.
void AdjustRectPos(TRectF& rect, float padX, float padY, TKVTHorzAlign horz, TKVTVertAlign vert,
                   TKVTAngle angle, float& offX, float& offY);

// The padding offset, mirrored by the alignment and turned by the angle.
void AdjustPos(float p, float q, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle,
               float& offX, float& offY);

// The start of a text of extent W x H anchored at (X, Y): screen (Single) and print (Int32).
void DrawTxtPos(float& outX, float& outY, float X, float Y, float padX, float padY, float W,
                float H, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle);
void PrintTxtPos(int32_t& outX, int32_t& outY, int32_t X, int32_t Y, int32_t padX, int32_t padY,
                 int32_t W, int32_t H, TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle);

// The start of a code whose drawn extent (already turned) is W x H; the padding is not
// mirrored by the alignment.
void DrawPos(float& outX, float& outY, float X, float Y, float padX, float padY, float W, float H,
             TKVTHorzAlign horz, TKVTVertAlign vert, TKVTAngle angle);

// Moves (x, y) to the start of a poly-text line of width W.
void DrawPolyPos(float& x, float& y, float padX, float padY, float W, TKVTHorzAlign horz,
                 TKVTAngle angle);

// Text on the line (x1, y1)-(x2, y2); pos is a TKVTTextPos ordinal. (g1, g2) are the ends of
// the gap cut into the line (g1 nearer (x1, y1)), (tx, ty) the text origin, (bx, by) the
// top-left corner of the text box and angle the text's rotation in radians.
void PosBaseLinesText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t fontHeight,
                      int64_t textWidth, int64_t ascent, int64_t descent, int16_t pos,
                      int64_t& g1x, int64_t& g1y, int64_t& g2x, int64_t& g2y, int64_t& tx,
                      int64_t& ty, int64_t& bx, int64_t& by, float& angle);

// The box of a text on a horizontal or vertical line; nothing is set for an oblique line.
void PosBaseText(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t fontHeight,
                 int32_t textWidth, int16_t pos, int64_t& left, int64_t& right, int64_t& top,
                 int64_t& bottom);

// Screen form of the text on a line.
void PosText(float x1, float y1, float x2, float y2, float ascent, float descent, float textWidth,
             int16_t pos, float& tx, float& ty, float& g1x, float& g1y, float& g2x, float& g2y,
             float& angle);

// Print form of the text origin on a line.
void PosPrintText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t textWidth,
                  int32_t textHeight, int16_t pos, int32_t& tx, int32_t& ty);

// Nutri-Score: the corner of (X, Y, W, H) the turned text is drawn from.
void NutriTxtPos(float& outX, float& outY, float X, float Y, float W, float H, TKVTAngle angle,
                 TKVTNutriType style);
void NutriPrintTxtPos(int32_t& outX, int32_t& outY, int32_t X, int32_t Y, int32_t W, int32_t H,
                      TKVTAngle angle, TKVTNutriType style);

// The length left for the five squares after four gaps.
float SizeScore(const TRectF& box, float gap, TKVTAngle angle, TKVTNutriType style);

// The first square of side size; size shrinks to the box's extent across the row when that is
// not strictly greater, and the row is then centred along the box.
void ScoreRect(const TRectF& box, TRectF& square, float& size, TKVTAngle angle,
               TKVTNutriType style);

// Moves the square one step along the row (backwards with reverse).
void OffsetScoreRect(TRectF& square, float step, TKVTAngle angle, TKVTNutriType style,
                     bool reverse);

// Keeps two thirds of the box for the title.
void AdjustNutriTitle(TRectF& box, TKVTAngle angle, TKVTNutriType style);

} // namespace kvt
