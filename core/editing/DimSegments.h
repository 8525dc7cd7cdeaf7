#pragma once

// The straight segment of a line, polyline or polygon nearest to a point: the legs of an
// angle dimension and the segment a trim or extension works on.

#include "core/document/items/Item.h"

#include <cstdint>
#include <optional>

namespace kvt::editing {

struct TSegment {
    int64_t X1 = 0;
    int64_t Y1 = 0;
    int64_t X2 = 0;
    int64_t Y2 = 0;
    // From 1; a polygon's closing segment is its point count.
    int32_t Index = -1;
};

// Lines and arrow lines give their one segment; polylines and polygons of two or more points
// the nearest (ties go to the lower index); every other kind, or nullptr, nothing.
std::optional<TSegment> ItemLineSegment(const TVLRBaseItem* aItem, int64_t X, int64_t Y);

} // namespace kvt::editing
