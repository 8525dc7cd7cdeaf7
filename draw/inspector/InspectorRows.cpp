#include "draw/inspector/InspectorRows.h"

#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"

#include <algorithm>

namespace kvt {

std::string CellKey(const char* aName, int32_t aCell) {
    return std::string(aName) + std::to_string(aCell);
}

TInspectorRows::TInspectorRows() : fJsonA(TJson::array()) {}

void TInspectorRows::Rebuild(TVLRBaseLabel* aDoc, TKVTInpectorBaseTypes aPropsBase,
                             TKVTInpectorTypes aProps) {
    fJsonA = TJson::array();
    if (!aDoc) return;
    const int32_t count = aDoc->GetSelectionCount();
    if (count == 0) return;
    for (int32_t i = 1; i <= count; ++i)
        aDoc->GetSelection(i)->CheckProp(aPropsBase, aProps);
    aDoc->ReadSelection(aPropsBase, aProps, fJsonA);
}

bool TInspectorRows::RefreshPoint(TVLRBaseLabel* aDoc, TKVTInpectorBaseTypes aPropsBase) {
    if (!aDoc || aDoc->GetSelectionCount() == 0) return false;
    aDoc->GetSelection(1)->PointInspector(aPropsBase, fJsonA);
    return true;
}

void TInspectorRows::Fill(bool aReset, int32_t aClientHeight) {
    if (aReset) {
        fEditing = false;
        fTopIndex = 0;
        fLastTopIndex = -1;
        fNumRows = fVisibleRows = fContentHeight = 0;
    }
    fNumRows = RowCount();
    fContentHeight = 0;
    fVisibleRows = 0;
    // Counted from row 0 whatever the first row shown: a row fits while it ends strictly
    // above the bottom.
    for (int32_t i = 0; i < fNumRows; ++i) {
        fContentHeight += JsonInt32(Row(i), "H");
        if (fContentHeight < aClientHeight) ++fVisibleRows;
    }
    // A bar that is hidden because everything fits keeps the first row.
    if (fNumRows == 0) fVisibleRows = 0;
}

double TInspectorRows::BarUnit() const {
    return ScalePos(static_cast<float>(fWidth - fScrollBarsize) / 24.0f, fDPIX);
}

void TInspectorRows::UpdateScrollBars() {
    if (GetVertScrollBarVisible()) {
        fLeftGap = 2;
        fRightGap = fScrollBarsize;
        fSize24 = BarUnit();
    } else {
        fTopIndex = 0;
        fRightGap = 4;
        fLeftGap = 11;
        fSize24 = ScalePos(static_cast<float>(fWidth) / 24.0f, fDPIX);
    }
}

void TInspectorRows::SetDPI(int32_t aDPIX, int32_t aDPIY) {
    fDPIX = aDPIX;
    fDPIY = aDPIY;
    fSize24 = BarUnit();
}

void TInspectorRows::DisplayChange(int32_t aScrollBarSize) {
    fScrollBarsize = aScrollBarSize;
    // The gaps follow the bar as it was last shown or hidden.
    if (fRightGap > 4) {
        fRightGap = fScrollBarsize;
        fSize24 = BarUnit();
    } else {
        fRightGap = 4;
        fSize24 = ScalePos(static_cast<float>(fWidth) / 24.0f, fDPIX);
    }
}

bool TInspectorRows::Scroll(TInspectorScroll aCode, int32_t aThumb) {
    fOldIndex = fTopIndex;
    switch (aCode) {
    case SB_LINEUP:
        if (fTopIndex == 0) return false;
        --fTopIndex;
        break;
    case SB_LINEDOWN:
        if (fTopIndex + fVisibleRows > fNumRows) return false;
        ++fTopIndex;
        break;
    case SB_PAGEUP: fTopIndex = std::max(0, fTopIndex - fVisibleRows); break;
    case SB_PAGEDOWN:
        fTopIndex += fVisibleRows;
        if (fTopIndex + fVisibleRows > fNumRows) fTopIndex = fNumRows - fVisibleRows;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: fTopIndex = aThumb; break;
    case SB_ENDSCROLL: return false;
    }
    if (fTopIndex != fOldIndex) fEditing = false;
    return true;
}

void TInspectorRows::Wheel(int32_t aDelta, int32_t aLines) {
    fOldIndex = fTopIndex;
    if (aDelta > 0) {
        fTopIndex = std::max(0, fTopIndex - aLines);
    } else {
        fTopIndex += aLines;
        if (fTopIndex + fVisibleRows > fNumRows) fTopIndex = fNumRows - fVisibleRows;
    }
    if (fTopIndex != fOldIndex) fEditing = false;
}

bool TInspectorRows::LocatePos(int16_t aKind, int16_t aPos, int32_t aType) {
    for (int32_t i = std::max(0, fTopIndex); i < RowCount(); ++i) {
        const TJson& row = Row(i);
        if (JsonInt32(row, "Kind") != aKind || JsonInt32(row, "Type") != aType) continue;
        const int32_t n = JsonInt32(row, "N");
        for (int32_t k = 1; k <= n; ++k) {
            if (JsonInt32(row, CellKey("P", k)) == aPos) {
                aSPos = i;
                aSNum = k;
                return true;
            }
        }
    }
    return false;
}

std::vector<TInspectorCell> TInspectorRows::UpdateLinkedProp(const TJson& aResult) {
    std::vector<TInspectorCell> cells;
    const TJson* links = aResult.is_object() ? JsonFind(aResult, "Link") : nullptr;
    if (!links || !links->is_array()) return cells;
    for (const TJson& link : *links) {
        if (!link.is_object()) continue;
        const auto kind = static_cast<int16_t>(JsonInt32(link, "Kind"));
        const auto pos = static_cast<int16_t>(JsonInt32(link, "Pos"));
        if (!LocatePos(kind, pos, JsonInt32(link, "Type"))) continue;
        if (JsonInt32(link, "Prop") == ipFloat) {
            const TJson* ext = JsonFind(link, "ext");
            fJsonA.at(static_cast<size_t>(aSPos))[CellKey("Value", aSNum)] = ext ? *ext : TJson(0);
        }
        cells.push_back({aSPos, aSNum});
    }
    return cells;
}

TInspectorCell TInspectorRows::FindCell(int32_t aProp, int64_t aPos) const {
    for (int32_t i = 0; i < RowCount(); ++i) {
        const TJson& row = Row(i);
        const int32_t n = JsonInt32(row, "N");
        for (int32_t k = 1; k <= n; ++k)
            if (JsonInt32(row, CellKey("Prop", k)) == aProp &&
                JsonInt64(row, CellKey("P", k)) == aPos)
                return {i, k};
    }
    return {};
}

QRect TInspectorRows::CellRect(int32_t aRow, int32_t aCell, QSize aClient) const {
    float posy = 0;
    for (int32_t i = std::max(0, fTopIndex); i < RowCount(); ++i) {
        const TJson& row = Row(i);
        const int32_t H = JsonInt32(row, "H");
        if (posy + static_cast<float>(H) > static_cast<float>(aClient.height())) break;
        if (i == aRow) {
            const QRect whole(0, static_cast<int>(posy), aClient.width(), H);
            if (aCell < 1) return whole;
            const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", aCell)));
            const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
            const QRectF box(XPosCtrl(col, kind, fSize24),
                             posy + static_cast<float>(JsonInt32(row, CellKey("TV", aCell))),
                             WidthCtrl(col, kind, fSize24), HeightCtrl(kind, fDPIY));
            return box.toAlignedRect().united(whole);
        }
        posy += static_cast<float>(H);
    }
    return QRect();
}

} // namespace kvt
