#pragma once

// The trims of the trim tool that cut one item at every crossing with the selected items and
// remove the stretch between two neighbouring cuts in which the click lies: of a line, of a
// polyline's first or last segment, of a circle between two lines, and of an arc. Each
// answers whether it changed something; the caller holds the update batch.

#include "core/document/face/Document.h"

#include <cstdint>

namespace kvt::editing {

bool TrimLineAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& L, int64_t X, int64_t Y);
bool TrimPolyLineAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& S, int64_t X, int64_t Y);
bool TrimCircleAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& C, int64_t X, int64_t Y);
bool TrimArcAtCrossings(TVLRBaseLabel& d, TVLRBaseItem& R, int64_t X, int64_t Y);

} // namespace kvt::editing
