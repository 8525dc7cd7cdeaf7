#pragma once

// What the trims, extensions and joins do to the items they change: move one point with its
// undo entry, give a new piece the look of the item it came from, and replace an arc by a new
// one about the same circle.

#include "core/document/face/Document.h"
#include "core/foundation/Coords.h"

#include <cstdint>
#include <vector>

namespace kvt::editing {

// The kinds whose first two points are a straight segment.
inline bool IsLineKind(TKVTItemType t) {
    return t == itLine || t == itArrowLine || t == itDim;
}

// Point n (from 1) of the item becomes (x, y). Its position is recorded for undo first when it
// changes (always, with aAlways); the bounds follow.
void MovePoint(TVLRBaseItem& aItem, int32_t n, int64_t x, int64_t y, bool aAlways = false);
// Points 1 and 2 become the segment (x1, y1)-(x2, y2), each recorded when it changes.
void MoveEnds(TVLRBaseItem& aItem, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// Layer, colour and pen width of S go to the piece C; its line type too with aLineType.
void CopyStroke(const TVLRBaseItem& S, TVLRBaseItem* C, bool aLineType);
// An arc piece: the stroke, the line type and both terminators (types, colours, sizes).
void CopyArcLook(const TVLRBaseItem& S, TVLRBaseItem* C);
// An arrow-line piece: the stroke, line type, terminators, font, text and its placing.
void CopyArrowLineLook(const TVLRBaseItem& S, TVLRBaseItem* C);

// Appends the crossings of the infinite line through A and B with a circle or an ellipse item
// (none for another kind).
void CurveCrossings(const TVLRBaseItem& K, const TKVTPto& A, const TKVTPto& B,
                    std::vector<TKVTPto>& aOut);

// The point of the circle (cx, cy, r) at angle a; each product rounded before it is added.
TKVTPto OnCircle(int64_t cx, int64_t cy, double r, double a);

// Creates the arc from angle s over the sweep sw (increasing angle with aCCW) about the circle
// (cx, cy, r) through its start, middle and end, gives it R's look and deletes R. aStart and
// aEnd, when given, are taken as the ends exactly.
TVLRBaseItem* ReplaceArc(TVLRBaseLabel& d, TVLRBaseItem& R, int64_t cx, int64_t cy, double r,
                         double s, double sw, bool aCCW, const TKVTPto* aStart = nullptr,
                         const TKVTPto* aEnd = nullptr);

} // namespace kvt::editing
