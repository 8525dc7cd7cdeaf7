#pragma once

// The Quick editor's layout: four rows and five columns whose tracks are absolute sizes or
// shares of the room the absolute ones leave, and up to nine cells placed on them. Pure
// arithmetic, so the placement is tested without a window.

#include "core/foundation/EditorEnums.h"

#include <QRectF>
#include <array>
#include <cstdint>

namespace kvt {

enum TGridMeasureType : uint8_t { mtPercentage, mtAbsolute };

struct TGridDimension {
    float Size = 0;
    TGridMeasureType MeasureType = mtAbsolute;
};

struct TGridCell {
    void* Control = nullptr;
    int32_t Row = 0;
    int32_t Column = 0;
    int32_t RowSpan = 1;
    int32_t ColSpan = 1;
};

class TEditorLayoutGrid {
public:
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kColumns = 5;
    static constexpr int32_t kMaxCells = 9;

    // The editor's tracks: rows 22, 22, 100 %, 22; columns 70, 30, 22, 100 %, 22.
    TEditorLayoutGrid();

    // Appends a cell; false (nothing recorded) when nine are held already.
    bool AddCell(void* aControl, int32_t aRow, int32_t aColumn, int32_t aRowSpan, int32_t aColSpan);
    void Clear() { fCellCount = 0; }
    int32_t CellCount() const { return fCellCount; }
    const TGridCell& Cell(int32_t aIndex) const { return fCells[static_cast<size_t>(aIndex)]; }
    // The cell of a control, or -1.
    int32_t IndexOf(const void* aControl) const;

    void SetColumnSize(int32_t aIndex, float aSize);
    void SetRowSize(int32_t aIndex, float aSize);
    // The tracks of the optional controls for aOptions: the zoom (70), units (30) and
    // orthogonal-cell (22) columns, the settings and rotate rows (22), 0 while hidden.
    void ShowOptions(TKVTEditorOptions aOptions);
    const TGridDimension& Column(int32_t aIndex) const {
        return fColumns[static_cast<size_t>(aIndex)];
    }
    const TGridDimension& Row(int32_t aIndex) const { return fRows[static_cast<size_t>(aIndex)]; }

    // Track sizes for a control of aWidth × aHeight; 0 for an index outside the tracks.
    float ColumnWidth(int32_t aIndex, float aWidth) const;
    float RowHeight(int32_t aIndex, float aHeight) const;
    float TotalPercentageColumns() const;
    float TotalPercentageRows() const;
    float AvailableWidth(float aWidth) const;
    float AvailableHeight(float aHeight) const;
    // The rectangle of a cell.
    QRectF CellRect(int32_t aIndex, float aWidth, float aHeight) const;

private:
    std::array<TGridDimension, kRows> fRows;
    std::array<TGridDimension, kColumns> fColumns;
    std::array<TGridCell, kMaxCells> fCells{};
    int32_t fCellCount = 0;
};

} // namespace kvt
