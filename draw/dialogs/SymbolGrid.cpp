#include "draw/dialogs/SymbolGrid.h"

#include <algorithm>

namespace kvt {

namespace {

int32_t Columns(int32_t aWidth, const TSymbolGridInput& in) {
    const int32_t step = in.CellWidth + in.Gap;
    const int32_t across = step > 0 ? (aWidth - in.Gap) / step : 0;
    return std::clamp(across, 1, in.Count);
}

int32_t RowsFor(int32_t aCount, int32_t aCols) {
    return (aCount + aCols - 1) / aCols;
}

} // namespace

TSymbolGrid SymbolLayout(int32_t aCols, int32_t aRows, int32_t aWidth,
                         const TSymbolGridInput& aInput) {
    const TSymbolGridInput& in = aInput;
    TSymbolGrid g;
    g.Cols = aCols;
    g.Rows = aRows;
    if (aCols <= 0) return g;
    int64_t w =
        static_cast<int64_t>(aCols) * in.CellWidth + (static_cast<int64_t>(aCols) + 1) * in.Gap;
    if (aRows >= 5) w += in.BarWidth;
    g.MarginLeft = w < aWidth ? static_cast<int32_t>((aWidth - w) / 2) : in.Gap;
    g.MarginTop = in.Gap;
    g.ContentHeight = aRows * in.CellHeight + (aRows + 1) * in.Gap;
    return g;
}

TSymbolGrid SymbolGrid(const TSymbolGridInput& aInput) {
    const TSymbolGridInput& in = aInput;
    if (in.Count <= 0) return SymbolLayout(0, 0, in.ClientWidth, in);
    int32_t cols = Columns(in.ClientWidth, in);
    int32_t rows = RowsFor(in.Count, cols);
    if (static_cast<int64_t>(rows) * (in.CellHeight + in.Gap) + in.Gap > in.ClientHeight) {
        cols = Columns(in.ClientWidth - in.BarWidth, in);
        rows = RowsFor(in.Count, cols);
    }
    return SymbolLayout(cols, rows, in.ClientWidth, in);
}

std::optional<int32_t> SymbolHit(const TSymbolGrid& aGrid, const TSymbolGridInput& aInput,
                                 int32_t aScroll, int32_t x, int32_t y) {
    const TSymbolGridInput& in = aInput;
    if (aGrid.Cols <= 0 || x < aGrid.MarginLeft) return std::nullopt;
    const int64_t p = static_cast<int64_t>(aScroll) + y;
    int32_t row = aGrid.Rows + 1;
    int64_t top = in.Gap;
    for (int32_t r = 1; r <= aGrid.Rows; ++r, top += in.CellHeight + in.Gap)
        if (p >= top && p < top + in.CellHeight) {
            row = r;
            break;
        }
    const int32_t step = std::max(1, in.CellWidth + in.Gap);
    const int32_t column = (x - aGrid.MarginLeft) / step + 1;
    if (column > aGrid.Cols || row > aGrid.Rows) return 0;
    const int64_t index = static_cast<int64_t>(row - 1) * aGrid.Cols + column;
    return index >= 1 && index <= in.Count ? static_cast<int32_t>(index) : 0;
}

TSymbolFit SymbolFit(int64_t aWidth, int64_t aHeight, int32_t aTx, int32_t aTy, int32_t aCellWidth,
                     int32_t aCellHeight, double aBDpix, double aBDpiy) {
    TSymbolFit f;
    const double wpx = aWidth > 0 ? static_cast<double>(aWidth) * aBDpix : 0.0;
    const double hpx = aHeight > 0 ? static_cast<double>(aHeight) * aBDpiy : 0.0;
    const bool wide = wpx > 0.0;
    const bool tall = hpx > 0.0;
    const float sx = wide ? static_cast<float>((aCellWidth - 10) / wpx) : 0.0f;
    const float sy = tall ? static_cast<float>((aCellHeight - 10) / hpx) : 0.0f;
    if (!wide && !tall) {
        f.Scale = 1.0f;
        f.OffsetX = static_cast<float>(aCellWidth) / 2;
        f.OffsetY = static_cast<float>(aCellHeight) / 2;
    } else if (!wide || (tall && sx > sy)) {
        f.Scale = sy;
        f.OffsetY = 5.0f;
        f.OffsetX = static_cast<float>((aCellWidth - wpx * sy) / 2);
    } else {
        f.Scale = sx;
        f.OffsetX = 5.0f;
        f.OffsetY = static_cast<float>((aCellHeight - hpx * sx) / 2);
    }
    f.Tx = static_cast<float>(aTx * aBDpix * f.Scale);
    f.Ty = static_cast<float>(aTy * aBDpiy * f.Scale);
    return f;
}

std::vector<TSymbolCell> SymbolCellsIn(const TSymbolGrid& aGrid, const TSymbolGridInput& aInput,
                                       int32_t aTop, int32_t aBottom) {
    std::vector<TSymbolCell> cells;
    const int32_t step = aInput.CellHeight + aInput.Gap;
    const int32_t firstRow = std::max(0, (aTop - aGrid.MarginTop) / std::max(1, step));
    for (int32_t r = firstRow; r < aGrid.Rows; ++r) {
        const int32_t y = aGrid.MarginTop + r * step;
        if (y >= aBottom) break;
        if (y + aInput.CellHeight <= aTop) continue;
        for (int32_t c = 0; c < aGrid.Cols; ++c) {
            const int32_t i = r * aGrid.Cols + c + 1;
            if (i > aInput.Count) break;
            cells.push_back({i, aGrid.MarginLeft + c * (aInput.CellWidth + aInput.Gap), y});
        }
    }
    return cells;
}

} // namespace kvt
