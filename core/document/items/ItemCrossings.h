#pragma once

// The points where two items cross. The intersection worker runs while the user edits, so it
// never reads a live item: the user-interface thread takes each item's shape
// (TVLRBaseItem::CrossShape) and the worker pairs the shapes with IntersectsWith.

#include "core/foundation/Coords.h"

#include <cstdint>
#include <vector>

namespace kvt {

// A point where two items cross, with the numeric IDs of the two items.
struct TIntSecPoint {
    TKVTPto fPoint;
    int32_t fID1 = 0;
    int32_t fID2 = 0;
};

// A straight piece of an item's outline.
struct TVLRCrossSegment {
    TKVTPto A;
    TKVTPto B;
};

// What crossings read of one item: its numeric ID and either its segments (line, arrow line,
// polyline, polygon, rectangle, dimension) or its curve (circle, arc, ellipse; an ellipse is
// met as 72 chords). Kinds without crossings have the shape csNone.
struct TVLRCrossShape {
    enum TShape : uint8_t { csNone, csSegments, csCircle, csArc, csEllipse };

    TShape Shape = csNone;
    int32_t InID = 0;
    // The segments of a segment kind; the chords of an ellipse.
    std::vector<TVLRCrossSegment> Segments;
    // Centre and radius of a circle or of an arc's circle; centre and radii of an ellipse.
    int64_t CX = 0;
    int64_t CY = 0;
    int64_t R = 0;
    int32_t RX = 0;
    int32_t RY = 0;
    // The arc's extent (radians) and direction.
    double StartAngle = 0;
    double EndAngle = 0;
    bool ClockWise = false;
    // Every crossing with the shape lies in this box.
    TKVTRect Box;
};

// Shapes from their geometry, with their boxes. A segment shape's segments are given in order.
TVLRCrossShape SegmentShape(int32_t aInID, std::vector<TVLRCrossSegment> aSegments);
TVLRCrossShape CircleShape(int32_t aInID, int64_t aCX, int64_t aCY, int64_t aR);
TVLRCrossShape ArcShape(int32_t aInID, int64_t aCX, int64_t aCY, int64_t aR, double aStartAngle,
                        double aEndAngle, bool aClockWise);
TVLRCrossShape EllipseShape(int32_t aInID, int64_t aCX, int64_t aCY, int32_t aRX, int32_t aRY);

// The chord ends of an ellipse: P(k x 5 degrees) for k from 0 to 72.
std::vector<TVLRCrossSegment> EllipseChords(int64_t aCX, int64_t aCY, int32_t aRX, int32_t aRY);

// Appends to aList, in the order found, every point where aFirst (the earlier item in the
// document's order) and aSecond cross, with both numeric IDs. Points that the underlying line
// crossings report beyond a segment's or chord's ends (more than 1 base unit) or off a circle
// (more than 1 base unit) are not crossings and are left out.
void IntersectsWith(const TVLRCrossShape& aFirst, const TVLRCrossShape& aSecond,
                    std::vector<TIntSecPoint>& aList);

} // namespace kvt
