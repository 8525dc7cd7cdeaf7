#pragma once

// A text drawn into a rectangle of a QPainter with the painter's font and pen, the way the
// layers dialog and the preview show names: word break at blanks, end ellipsis on a line too
// wide for the rectangle.

#include "core/foundation/Types.h"

#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

namespace kvt {

// Lays text out in aRect (centred for haCenter and haJustify, right-aligned for haRight),
// moves a block shorter than the rectangle down for vaCenter (half the difference) and
// vaBottom, and cuts a taller one at the rectangle's bottom unless aExtend. Draws only when
// aDraw, clipped to the laid rectangle. The laid rectangle's height.
int32_t DrawTextRect(QPainter& aCanvas, const QRect& aRect, const QString& aText,
                     TKVTHorzAlign hAlign, TKVTVertAlign vAlign, bool aDraw, bool aExtend);
// One line centred both ways in aRect, without clipping, shortened with an end ellipsis when
// too wide.
void DrawCenteredTextWithEllipsis(QPainter& aCanvas, const QString& aText, const QRect& aRect);

} // namespace kvt
