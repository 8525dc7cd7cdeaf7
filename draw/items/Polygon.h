#pragma once

// The polygon item of this package: the closed outline through its vertices. The screen fills
// by the winding rule and always strokes (at least one pixel); paper fills even-odd and
// strokes only a pen above 0.

#include "core/items/Polygon.h"

#include <QPainterPath>

namespace kvt {

class TVLRDraw;

class TVLRPolygon : public TVLRBasePolygon {
public:
    TVLRPolygon(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBasePolygon(aOwner, aPreview) {}
    TVLRPolygon(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
        : TVLRBasePolygon(aOwner, aCount, aPreview) {}
    TVLRPolygon(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, int32_t aCount, bool aPreview)
        : TVLRBasePolygon(aOwner, aLayer, aCount, aPreview) {}

    // The closed outline in screen pixels, and in unrounded device pixels.
    QPainterPath GetPath(const TVLRBaseDraw& aDraw) const;
    QPainterPath PrintPath(const TVLRBaseDraw& aDraw) const;

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
