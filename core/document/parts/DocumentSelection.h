#pragma once

// What a document keeps of its selection: the selected items in the order they were picked,
// the connectors that end on them (selected along with them), the grips the editing engine
// computed for them, the reference lines of the current action, the rubber-band box and where
// the last drag of several items stood. The lists do not own their items: the document takes
// an item out of them before it frees it.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

// A grip of the selection: its box in screen coordinates, what it does and the item and point
// it belongs to.
struct TVLRSelectionGrip {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    TKVTSelType SelType = stNone;
    TVLRBaseItem* Item = nullptr;
    int16_t Pos = 0;

    void Reset() { *this = TVLRSelectionGrip(); }
};

class TVLRDocumentSelection {
public:
    // The selected items, the first picked first.
    const std::vector<TVLRBaseItem*>& List() const { return fItems; }
    // The document changes the lists as it selects, deletes and reads items.
    std::vector<TVLRBaseItem*>& List() { return fItems; }
    // The connectors selected with them (FillLinkList).
    const std::vector<TVLRBaseItem*>& Links() const { return fLinks; }
    std::vector<TVLRBaseItem*>& Links() { return fLinks; }
    TVLRBaseItem* First() const { return fItems.empty() ? nullptr : fItems.front(); }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    bool Contains(const TVLRBaseItem* aItem) const;
    // A selected item has that numeric ID.
    bool ContainsID(int32_t aInID) const;
    // Item Index (from 1); EListError outside 1..Count.
    TVLRBaseItem* At(int32_t Index) const;
    // Puts the selection in a new order; anything but a reordering of it is ignored.
    void SetOrder(const std::vector<TVLRBaseItem*>& aOrder);

    // The grips; a reset grip outside 1..GripCount.
    const std::vector<TVLRSelectionGrip>& Grips() const { return fGrips; }
    std::vector<TVLRSelectionGrip>& Grips() { return fGrips; }
    int32_t GripCount() const { return static_cast<int32_t>(fGrips.size()); }
    TVLRSelectionGrip Grip(int32_t Index) const;

    // Reference line 1..4; a reset line for another index.
    TKVTRefLine RefLine(int32_t Index) const;
    int32_t RefLineCount() const { return fNumRefLines; }
    // The count is held to 0..4.
    void SetRefLines(const std::array<TKVTRefLine, 4>& aLines, int32_t aCount);
    void ResetRefLines();

    // The rubber-band box of the last area selection.
    const TKVTRect& Rect() const { return fRect; }
    void SetRect(const TKVTRect& aRect) { fRect = aRect; }

    // Where the pointer stood at the last step of a drag of several items.
    bool MultiDragHasLast() const { return fMultiDragHasLast; }
    int64_t MultiDragLastX() const { return fMultiDragLastX; }
    int64_t MultiDragLastY() const { return fMultiDragLastY; }
    void SetMultiDragLast(int64_t aX, int64_t aY) {
        fMultiDragLastX = aX;
        fMultiDragLastY = aY;
        fMultiDragHasLast = true;
    }
    void ResetMultiDrag() {
        fMultiDragLastX = 0;
        fMultiDragLastY = 0;
        fMultiDragHasLast = false;
    }

    // What a document load replaces: everything but the drag state.
    void SwapContents(TVLRDocumentSelection& aOther);

private:
    std::vector<TVLRBaseItem*> fItems;
    std::vector<TVLRBaseItem*> fLinks;
    std::vector<TVLRSelectionGrip> fGrips;
    TKVTRect fRect;
    std::array<TKVTRefLine, 4> fRefLines{};
    int32_t fNumRefLines = 0;
    int64_t fMultiDragLastX = 0;
    int64_t fMultiDragLastY = 0;
    bool fMultiDragHasLast = false;
};

} // namespace kvt
