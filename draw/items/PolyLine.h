#pragma once

// The polyline item of this package: an open chain with a marker at each end; printed at
// unrounded device positions with mitred corners.

#include "core/items/PolyLine.h"

#include <QPainterPath>

namespace kvt {

class TVLRPolyLine : public TVLRBasePolyLine {
public:
    TVLRPolyLine(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePolyLine(aOwner, aPreview) {}
    TVLRPolyLine(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
        : TVLRBasePolyLine(aOwner, aCount, aPreview) {}
    TVLRPolyLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount, bool aPreview)
        : TVLRBasePolyLine(aOwner, aLayer, aCount, aPreview) {}

    // The chain in screen pixels, not closed.
    QPainterPath GetPath(const TVLRBaseDraw& drw) const;
    // Under two points nothing is drawn or printed.
    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
