#pragma once

// A code's modules as few fill operations: touching rectangles joined into runs, and runs
// that lie on a grid written in whole cells of it.

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <vector>

namespace kvt {

// The rectangles with the touching ones of a row joined into one, then runs of equal extent
// in touching rows joined into one taller rectangle: a code's columns and blocks become one
// rectangle each.
std::vector<QRectF> KVTJoinedRuns(const std::vector<QRectF>& rects);

// The runs in whole cells of the grid they lie on, and the transform from cells to the runs'
// units; false when they lie on none.
bool KVTRunsInCells(const std::vector<QRectF>& runs, std::vector<QRectF>& cells,
                    QTransform& toRuns);

// The rectangles' runs as one winding path: a viewer fills the union, so no anti-aliased seam
// shows between neighbouring rows, and a code is one operation.
QPainterPath KVTJoinedRects(const std::vector<QRectF>& rects);

} // namespace kvt
