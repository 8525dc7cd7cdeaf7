#pragma once

// The rating item of this package: the core's row or column of symbols, the score filled in
// the back colour, the rest in the empty colour or left out.

#include "core/items/Rank.h"
#include "draw/canvas/Draw.h"

#include <QPainterPath>
#include <QRectF>

namespace kvt {

class TVLRRank : public TVLRBaseRank {
public:
    TVLRRank(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseRank(aOwner, aPreview) {}
    TVLRRank(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseRank(aOwner, aLayer, aPreview) {}

    // The stored Position: a bound item shows its data through its preview clones.
    void Draw(TVLRBaseDraw& drw) override;
    // The score from the current record when bound (a text that is no integer fills none).
    void Print(TVLRBaseDraw& drw) override;

    // The closed star and rhombus of a cell.
    static QPainterPath GetPathStar(const QRectF& aRect);
    static QPainterPath GetPathRhombus(const QRectF& aRect);

    // The score printing uses: bound, the current record's integer (0 when it is none).
    int32_t PrintedScore();
};

} // namespace kvt
