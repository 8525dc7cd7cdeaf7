#pragma once

// The line item of this package: one segment; printed at rounded printer dots.

#include "core/items/Line.h"

namespace kvt {

class TVLRLine : public TVLRBaseLine {
public:
    TVLRLine(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseLine(aOwner, aPreview) {}
    TVLRLine(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseLine(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    // Leaves the pen solid.
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
