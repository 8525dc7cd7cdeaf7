#pragma once

// The table item of this package: the core's bands, rows and grid on screen and paper.

#include "core/items/Table.h"
#include "draw/canvas/Draw.h"

namespace kvt {

class TVLRTable : public TVLRBaseTable {
public:
    TVLRTable(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseTable(aOwner, aPreview) {}
    TVLRTable(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseTable(aOwner, aLayer, aPreview) {}

    void Draw(TVLRBaseDraw& drw) override;
    void Print(TVLRBaseDraw& drw) override;
};

} // namespace kvt
