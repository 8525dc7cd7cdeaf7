#pragma once

// The dimension item of this package: measures and places its text, draws extension and
// dimension lines, heads and text with the values of its dimension style.

#include "core/items/Dim.h"

#include <QPointF>

namespace kvt {

class TVLRDraw;

class TVLRDim : public TVLRBaseDim {
public:
    TVLRDim(TVLRBaseLabel* aOwner, TKVDimType aType, bool aPreview)
        : TVLRBaseDim(aOwner, aType, aPreview) {}
    TVLRDim(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, TKVDimType aType, bool aPreview)
        : TVLRBaseDim(aOwner, aLayer, aType, aPreview) {}

    // Not re-entered; scope 3 keeps the text and only re-places points, metrics and anchors.
    void CalcValues(int16_t aScope) override;
    void Draw(TVLRBaseDraw& drw) override;
    // Text last; radius and diameter lines print solid in the head colour.
    void Print(TVLRBaseDraw& drw) override;

    // The direction (radians, y down) from the tip of an angle dimension's head at point
    // aTip (5 or 6) towards its second point: the tangent that looks towards point 7.
    double AngleHeadDirection(int32_t aTip, int64_t aCX, int64_t aCY, bool aClockWise) const;

private:
    int64_t Scale() const;
};

} // namespace kvt
