#pragma once

// The arc item of this package: a circular arc with a marker at each end along its tangent.
// The printed curve lies on the unrounded square of the circle; its markers' tips are rounded.

#include "core/items/Arc.h"

namespace kvt {

class TVLRArc : public TVLRBaseArc {
public:
    TVLRArc(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseArc(aOwner, aPreview) {}
    TVLRArc(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseArc(aOwner, aLayer, aPreview) {}
    TVLRArc(TVLRBaseLabel* aOwner, int64_t aCX, int64_t aCY, int64_t aR, float aStart, float aEnd,
            bool aPreview)
        : TVLRBaseArc(aOwner, aCX, aCY, aR, aStart, aEnd, aPreview) {}
    TVLRArc(TVLRBaseLabel* aOwner, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t X3,
            int64_t Y3, bool aPreview)
        : TVLRBaseArc(aOwner, X1, Y1, X2, Y2, X3, Y3, aPreview) {}

    // Directions (radians, y down) the start and end markers point in: along the tangent,
    // away from the arc.
    double StartMarkerAngle() const;
    double EndMarkerAngle() const;

    void Draw(TVLRBaseDraw& drw) override;
    // Flat caps; the pen is solid afterwards, markers or not.
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
