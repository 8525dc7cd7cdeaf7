#pragma once

// The Bezier curve item of this package: cubic segments from point 1, filled and closed or
// open with markers. Only complete segments are drawn: a chain not of 3k + 1 points leaves its
// surplus points out on both surfaces.

#include "core/items/Bezier.h"

#include <QPainterPath>

namespace kvt {

class TVLRBezier : public TVLRBaseBezier {
public:
    TVLRBezier(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseBezier(aOwner, aPreview) {}
    TVLRBezier(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
        : TVLRBaseBezier(aOwner, aCount, aPreview) {}
    TVLRBezier(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount, bool aPreview)
        : TVLRBaseBezier(aOwner, aLayer, aCount, aPreview) {}

    // The curve in screen pixels; closed when filled.
    QPainterPath GetPath(const TVLRBaseDraw& drw) const;
    // The curve in unrounded device pixels, even-odd fill; closed when filled.
    QPainterPath PrintBezierPath(const TVLRBaseDraw& drw) const;

    // A selected curve keeps its own dash; round caps; markers only when open.
    void Draw(TVLRBaseDraw& drw) override;
    // Flat caps and a solid pen after the stroke; markers whether filled or not.
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
