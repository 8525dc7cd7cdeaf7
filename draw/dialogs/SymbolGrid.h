#pragma once

// The grid of a symbol-library view: how many cells go across and down, where the first one
// sits, which symbol the pointer is over and how a definition is fitted into its cell. Both
// front ends' views only paint what this computes.

#include <cstdint>
#include <optional>
#include <vector>

namespace kvt {

// The smallest cell side and gap a view keeps: a cell narrower than its 5-pixel fit margins
// would turn the symbol over.
constexpr int32_t kMinSymbolCell = 16;

struct TSymbolGridInput {
    int32_t ClientWidth = 0; // the view without a scroll bar
    int32_t ClientHeight = 0;
    int32_t Count = 0; // symbols shown
    int32_t CellWidth = 80;
    int32_t CellHeight = 80;
    int32_t Gap = 10;
    int32_t BarWidth = 0; // the vertical scroll bar's thickness
};

struct TSymbolGrid {
    int32_t Cols = 0;
    int32_t Rows = 0;
    int32_t MarginLeft = 0;
    int32_t MarginTop = 0;
    int32_t ContentHeight = 0;
    bool operator==(const TSymbolGrid&) const = default;
};

// Columns and rows for the symbols, counted again without the bar's width when the rows
// overflow the height, then laid out as SymbolLayout does. At least one column whenever
// there are symbols, even when not one cell fits across.
TSymbolGrid SymbolGrid(const TSymbolGridInput& aInput);
// Margins and content height of a grid whose columns and rows are already counted (a resize
// keeps the column count and only centres again); aWidth is the client width now.
TSymbolGrid SymbolLayout(int32_t aCols, int32_t aRows, int32_t aWidth,
                         const TSymbolGridInput& aInput);

// The symbol (from 1) under the point (x, y) of the client area scrolled down by aScroll;
// 0 over no symbol; nothing where the hover is left as it was (no columns, or left of the
// grid). The gap right of a cell belongs to that cell, the gap below it to no symbol.
std::optional<int32_t> SymbolHit(const TSymbolGrid& aGrid, const TSymbolGridInput& aInput,
                                 int32_t aScroll, int32_t x, int32_t y);

struct TSymbolCell {
    int32_t Index = 0; // the symbol, from 1
    int32_t x = 0;     // the cell's corner in the content (not scrolled)
    int32_t y = 0;
    bool operator==(const TSymbolCell&) const = default;
};

// The cells of the grid's aInput.Count symbols whose rows cross the content from aTop to
// aBottom (the view scrolled down by aTop), in drawing order: a view paints only these.
std::vector<TSymbolCell> SymbolCellsIn(const TSymbolGrid& aGrid, const TSymbolGridInput& aInput,
                                       int32_t aTop, int32_t aBottom);

struct TSymbolFit {
    float Scale = 1.0f;
    float OffsetX = 0.0f; // the definition's box in the cell, in pixels
    float OffsetY = 0.0f;
    float Tx = 0.0f; // the definition's translation, in pixels at Scale
    float Ty = 0.0f;
};

// Fits a definition's bounds (base units) into a cell, 5 pixels from the edges on the
// limiting axis and centred on the other. A definition without width fits by its height
// alone and one without height by its width; with neither (a point, an empty definition) it
// is drawn at scale 1 in the middle of the cell.
TSymbolFit SymbolFit(int64_t aWidth, int64_t aHeight, int32_t aTx, int32_t aTy, int32_t aCellWidth,
                     int32_t aCellHeight, double aBDpix, double aBDpiy);

} // namespace kvt
