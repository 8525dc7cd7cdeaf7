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

    // Lays the title, header, rows and footer out: the design layout, or with aScope 5 the
    // data rows that fit.
    void CalcValues(int16_t aScope) override;
    // The layout the context's state selects.
    void Draw(TVLRBaseDraw& drw) override;
    // Loads and lays out the current record's rows, prints them and returns to the design
    // layout; rows that do not fit are reported on the pass's warnings.
    void Print(TVLRBaseDraw& drw) override;

    // The line that ends data row r (from 1).
    int32_t RowLine(int32_t r) const;
};

} // namespace kvt
