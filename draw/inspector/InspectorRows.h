#pragma once

// The inspector's rows and their geometry without a window: the rows of the selection, the
// counts, the first row shown, the layout unit and gaps, the scroll steps, the cell lookup and
// the values that an edit links into other rows. The control drives it and paints from it.

#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QRect>
#include <QSize>
#include <cstdint>
#include <utility>
#include <vector>

namespace kvt {

class TVLRBaseLabel;

// The scroll-bar requests, in the platform's numbering.
enum TInspectorScroll : uint8_t {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_ENDSCROLL = 8
};

// A cell: row index (0-based) and cell number (1-based).
struct TInspectorCell {
    int32_t Row = -1;
    int32_t Cell = 0;
    bool operator==(const TInspectorCell&) const = default;
};

class TInspectorRows {
public:
    TInspectorRows();

    // The rows of every selected item: both sets narrowed by each item's CheckProp, then one
    // row per group that all of them share. No document or no selection: no rows.
    void Rebuild(TVLRBaseLabel* aDoc, TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps);
    // The point row of the first selected item, refreshed in place or appended.
    bool RefreshPoint(TVLRBaseLabel* aDoc, TKVTInpectorBaseTypes aPropsBase);
    void Clear() { fJsonA = TJson::array(); }

    // Counts and heights for a client height; with aReset from the first row.
    void Fill(bool aReset, int32_t aClientHeight);
    // Gaps and unit by whether the scroll bar is shown; hiding it returns to the first row.
    void UpdateScrollBars();
    bool GetVertScrollBarVisible() const { return fNumRows > fVisibleRows; }
    // The screen metrics: resolution (construction, scale change) and scroll-bar width.
    void SetDPI(int32_t aDPIX, int32_t aDPIY);
    void DisplayChange(int32_t aScrollBarSize);

    // One scroll-bar request; false when it ends without a move to show.
    bool Scroll(TInspectorScroll aCode, int32_t aThumb = 0);
    // One wheel turn of aLines rows: up for a positive delta.
    void Wheel(int32_t aDelta, int32_t aLines);

    // The first cell, from fTopIndex down, of the row kind and type whose "P" is aPos.
    bool LocatePos(int16_t aKind, int16_t aPos, int32_t aType);
    // Takes the linked values of an edit's result into the rows shown; answers the cells to
    // repaint, in the order of the "Link" entries.
    std::vector<TInspectorCell> UpdateLinkedProp(const TJson& aResult);
    // The first cell whose editor kind is aProp and whose "P" is aPos, from the first row.
    TInspectorCell FindCell(int32_t aProp, int64_t aPos) const;
    // What repainting cell aCell of row aRow covers on a client of aClient's size: the whole
    // row (aCell < 1), or the cell's editor box joined with its row, since editors with
    // buttons or boxes reach beyond their box. Empty for a row not shown.
    QRect CellRect(int32_t aRow, int32_t aCell, QSize aClient) const;

    const TJson& Rows() const { return fJsonA; }
    TJson& Rows() { return fJsonA; }
    int32_t RowCount() const { return static_cast<int32_t>(fJsonA.size()); }
    const TJson& Row(int32_t aIndex) const { return fJsonA.at(static_cast<size_t>(aIndex)); }

    int32_t fTopIndex = 0;
    int32_t fOldIndex = 0;
    int32_t fNumRows = 0;
    int32_t fVisibleRows = 0;
    int32_t fContentHeight = 0;
    int32_t fLeftGap = 2;
    int32_t fRightGap = 0;
    int32_t fScrollBarsize = 0;
    int32_t fLastTopIndex = -1;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    double fSize24 = 10;
    // The control's width in pixels at 96 dpi, which the layout unit divides: 240 unless the
    // control is laid out wider or narrower.
    int32_t fWidth = 240;
    int32_t aSPos = -1;
    int32_t aSNum = 0;
    // The in-place editor's flag, cleared when the first row shown moves.
    bool fEditing = false;

private:
    double BarUnit() const;

    TJson fJsonA;
};

// Cell keys: the key name followed by the cell number.
std::string CellKey(const char* aName, int32_t aCell);

} // namespace kvt
