#pragma once

// The fifteen flowchart outlines as drawing elements: rectangles, polygons, paths of straight,
// quadratic and cubic pieces, an ellipse and plain lines, in double precision from the shape's
// left, top, width and height in whatever unit the caller draws in. The SVG writer formats them
// and the front ends draw them, so the three agree on every shape.

#include "core/foundation/Types.h"

#include <vector>

namespace kvt {

struct TFlowPointD {
    double X = 0;
    double Y = 0;
};

// One piece of a path after its start: a straight line to P, a quadratic curve over C1 to P or
// a cubic curve over C1 and C2 to P.
struct TFlowPathPiece {
    enum TKind : uint8_t { fpLine, fpQuad, fpCubic };
    TKind Kind = fpLine;
    TFlowPointD C1;
    TFlowPointD C2;
    TFlowPointD P;
};

struct TFlowElement {
    enum TKind : uint8_t { feRect, fePolygon, fePath, feEllipse, feLine };
    TKind Kind = feRect;
    // feRect: X, Y, W, H and the corner radius Rx (both directions; 0 for square corners).
    // feEllipse: the centre X, Y and the radii W, H.
    double X = 0, Y = 0, W = 0, H = 0, Rx = 0;
    // fePolygon: the vertices (a closing vertex is listed when the outline repeats it);
    // fePath: the start; feLine: the two ends.
    std::vector<TFlowPointD> Points;
    // fePath: the pieces after the start; the path is closed.
    std::vector<TFlowPathPiece> Pieces;
    // The element is the shape's main outline (it carries the item's identifier); the back
    // pages of a multi-document and the inner lines of a predefined process do not.
    bool Main = true;
};

// The elements of a shape from (X1, Y1) with width W and height H (signed), in drawing order.
std::vector<TFlowElement> FlowOutline(TKVTFlowType aType, double X1, double Y1, double W, double H);

} // namespace kvt
