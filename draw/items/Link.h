#pragma once

// The connector of this package: the route of its routing type between the anchors of its two
// end items, with a marker at each end. The screen keeps the anchors (and the curve's controls)
// it drew last; printing keeps everything in the call. Recalculation is the core's.

#include "core/items/Link.h"

namespace kvt {

class TVLRLink : public TVLRBaseLink {
public:
    TVLRLink(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseLink(aOwner, aPreview) {}
    TVLRLink(TVLRBaseLabel* aOwner, int32_t aCount, bool aPreview)
        : TVLRBaseLink(aOwner, aCount, aPreview) {}
    TVLRLink(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseLink(aOwner, aLayer, aPreview) {}

    // Nothing without both end items.
    void Draw(TVLRBaseDraw& drw) override;
    // Markers reach their size on each side of the end and are outlined in the settings'
    // marker colour; the diagonals and the cross have no printed form.
    void Print(TVLRBaseDraw& drw) override;

    // Directions (radians, y down) of the markers of an arc: along the tangent at each end,
    // away from the arc, whichever anchor lies left.
    double ArcStartMarkerAngle(const TKVTPto& aFrom, const TKVTPto& aTo) const;
    double ArcEndMarkerAngle(const TKVTPto& aFrom, const TKVTPto& aTo) const;

    // What the last screen drawing used: the anchors, and the curve's controls.
    TKVTBase DrawnFrom() const { return p1; }
    TKVTBase DrawnTo() const { return p2; }
    TKVTBase DrawnControl1() const { return pa; }
    TKVTBase DrawnControl2() const { return pb; }

private:
    TKVTBase p1;
    TKVTBase p2;
    TKVTBase pa;
    TKVTBase pb;
};

} // namespace kvt
