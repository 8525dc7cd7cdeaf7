#include "draw/editor/EditorLayoutGrid.h"

#include <algorithm>

namespace kvt {

namespace {

template <size_t N>
double TotalOf(const std::array<TGridDimension, N>& aTracks, TGridMeasureType aType) {
    double total = 0;
    for (const TGridDimension& t : aTracks)
        if (t.MeasureType == aType) total += t.Size;
    return total;
}

template <size_t N>
float TrackSize(const std::array<TGridDimension, N>& aTracks, int32_t aIndex, float aExtent) {
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(N)) return 0;
    const TGridDimension& t = aTracks[static_cast<size_t>(aIndex)];
    if (t.MeasureType == mtAbsolute) return t.Size;
    const double percent = TotalOf(aTracks, mtPercentage);
    if (percent <= 0) return 0;
    const double available = std::max(0.0, aExtent - TotalOf(aTracks, mtAbsolute));
    return static_cast<float>(available * (t.Size / percent));
}

} // namespace

TEditorLayoutGrid::TEditorLayoutGrid() {
    fRows = {{{22, mtAbsolute}, {22, mtAbsolute}, {100, mtPercentage}, {22, mtAbsolute}}};
    fColumns = {{{70, mtAbsolute},
                 {30, mtAbsolute},
                 {22, mtAbsolute},
                 {100, mtPercentage},
                 {22, mtAbsolute}}};
}

bool TEditorLayoutGrid::AddCell(void* aControl, int32_t aRow, int32_t aColumn, int32_t aRowSpan,
                                int32_t aColSpan) {
    if (fCellCount >= kMaxCells) return false;
    fCells[static_cast<size_t>(fCellCount++)] = {aControl, aRow, aColumn, aRowSpan, aColSpan};
    return true;
}

int32_t TEditorLayoutGrid::IndexOf(const void* aControl) const {
    for (int32_t i = 0; i < fCellCount; ++i)
        if (fCells[static_cast<size_t>(i)].Control == aControl) return i;
    return -1;
}

void TEditorLayoutGrid::SetColumnSize(int32_t aIndex, float aSize) {
    if (aIndex >= 0 && aIndex < kColumns) fColumns[static_cast<size_t>(aIndex)].Size = aSize;
}

void TEditorLayoutGrid::SetRowSize(int32_t aIndex, float aSize) {
    if (aIndex >= 0 && aIndex < kRows) fRows[static_cast<size_t>(aIndex)].Size = aSize;
}

void TEditorLayoutGrid::ShowOptions(TKVTEditorOptions aOptions) {
    SetColumnSize(0, aOptions.Contains(eoZoom) ? 70 : 0);
    SetColumnSize(1, aOptions.Contains(eoUnits) ? 30 : 0);
    SetColumnSize(2, aOptions.Contains(eoShowOrto) ? 22 : 0);
    SetRowSize(0, aOptions.Contains(eoSettings) ? 22 : 0);
    SetRowSize(1, aOptions.Contains(eoRotate) ? 22 : 0);
}

float TEditorLayoutGrid::ColumnWidth(int32_t aIndex, float aWidth) const {
    return TrackSize(fColumns, aIndex, aWidth);
}

float TEditorLayoutGrid::RowHeight(int32_t aIndex, float aHeight) const {
    return TrackSize(fRows, aIndex, aHeight);
}

float TEditorLayoutGrid::TotalPercentageColumns() const {
    return static_cast<float>(TotalOf(fColumns, mtPercentage));
}

float TEditorLayoutGrid::TotalPercentageRows() const {
    return static_cast<float>(TotalOf(fRows, mtPercentage));
}

float TEditorLayoutGrid::AvailableWidth(float aWidth) const {
    return static_cast<float>(std::max(0.0, aWidth - TotalOf(fColumns, mtAbsolute)));
}

float TEditorLayoutGrid::AvailableHeight(float aHeight) const {
    return static_cast<float>(std::max(0.0, aHeight - TotalOf(fRows, mtAbsolute)));
}

QRectF TEditorLayoutGrid::CellRect(int32_t aIndex, float aWidth, float aHeight) const {
    const TGridCell& c = Cell(aIndex);
    double x = 0, y = 0, w = 0, h = 0;
    for (int32_t i = 0; i < c.Column; ++i)
        x += ColumnWidth(i, aWidth);
    for (int32_t i = 0; i < c.Row; ++i)
        y += RowHeight(i, aHeight);
    for (int32_t i = c.Column; i < c.Column + c.ColSpan; ++i)
        w += ColumnWidth(i, aWidth);
    for (int32_t i = c.Row; i < c.Row + c.RowSpan; ++i)
        h += RowHeight(i, aHeight);
    return {x, y, w, h};
}

} // namespace kvt
