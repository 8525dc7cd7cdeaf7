#pragma once

// The point item of this package: a 1 mm circle on screen, nothing on paper.

#include "core/document/items/PointItem.h"

namespace kvt {

class TVLRPoint : public TVLRBasePoint {
public:
    TVLRPoint(TVLRBaseLabel* aOwner, bool aPreview);
    TVLRPoint(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview);

    // A stroked oval of the point +-500 base units; anti-aliasing stays as found.
    void Draw(TVLRBaseDraw& drw) override;
    // Points are not printed.
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
