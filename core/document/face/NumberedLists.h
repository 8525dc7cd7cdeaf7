#pragma once

// The document's lists as the published face numbers them, from 1: items, preview clones,
// layers, dimension styles, counters, library symbols, the selection, its grips and the
// reference lines, with their counts. The document (TVLRBaseLabel) derives from this class, so
// these are its own operations. The class holds the item list, the preview clones and the
// library symbols with the items' IDs; the other lists it reads from the parts that hold them.

#include "core/document/items/Item.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/merge/MergeState.h"
#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentSelection.h"
#include "core/foundation/Types.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRBaseLibSymbol;
class TVLRCounter;
class TVLRDimStyle;
class TVLRLayer;

class TVLRNumberedLists {
public:
    // nullptr for 0 and for an index above the count; EListError for a negative index.
    TVLRBaseItem* GetItem(int32_t Index) const;
    TVLRDimStyle* GetDimStyle(int32_t Index) const;
    TVLRCounter* GetCounter(int32_t Index) const;
    TVLRBaseLibSymbol* GetSymbol(int32_t Index) const;
    TVLRLayer* GetLayer(int32_t Index) const;
    TVLRBaseItem* GetSelection(int32_t Index) const;
    TVLRSelectionGrip GetSelPoint(int32_t Index) const;
    TKVTRefLine GetRefLine(int32_t Index) const;

    TVLRBaseItem* Item(int32_t Index) const { return GetItem(Index); }
    TVLRDimStyle* DimStyle(int32_t Index) const { return GetDimStyle(Index); }
    TVLRCounter* Counter(int32_t Index) const { return GetCounter(Index); }
    TVLRBaseLibSymbol* Symbol(int32_t Index) const { return GetSymbol(Index); }
    TVLRLayer* Layer(int32_t Index) const { return GetLayer(Index); }
    TVLRBaseItem* Selection(int32_t Index) const { return GetSelection(Index); }
    TVLRSelectionGrip SelPoint(int32_t Index) const { return GetSelPoint(Index); }
    TKVTRefLine RefLine(int32_t Index) const { return GetRefLine(Index); }

    int32_t GetItemsCount() const;
    int32_t GetLayersCount() const;
    int32_t GetDimStylesCount() const;
    int32_t GetCounterCount() const;
    int32_t GetSymbolCount() const;
    int32_t GetSelectionCount() const;
    int32_t GetSelPointCount() const;
    int32_t GetPreviewCount() const;
    int32_t ItemsCount() const { return GetItemsCount(); }
    int32_t LayersCount() const { return GetLayersCount(); }
    int32_t DimStylesCount() const { return GetDimStylesCount(); }
    int32_t CounterCount() const { return GetCounterCount(); }
    int32_t SymbolCount() const { return GetSymbolCount(); }
    int32_t SelectionCount() const { return GetSelectionCount(); }
    int32_t SelPointCount() const { return GetSelPointCount(); }

    // Preview clone Index (from 1), nullptr outside.
    TVLRBaseItem* GetPreview(int32_t Index) const;
    // The clone of item aInID drawn in cell (aRow, aCol) of the sheet filled last: the cell's
    // own, else the one that stands in every cell or in each (KEveryCell, KEachCell); nullptr
    // when there is none. Found in a hash: one look-up a label and item.
    TVLRBaseItem* PreviewClone(int32_t aInID, int16_t aRow, int16_t aCol) const;
    // Told whenever the preview clones or their cells change: the look-up is made anew.
    void PreviewChanged() { fPreviewIndexed = false; }

    void GetLayersNames(QStringList& List) const;
    void GetDimStylesNames(QStringList& List) const;

    // The lists this class holds, whole and in their order.
    const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const { return fItems; }
    const std::vector<std::unique_ptr<TVLRBaseItem>>& PreviewList() const { return fPreview; }
    const std::vector<std::unique_ptr<TVLRBaseLibSymbol>>& SymbolList() const { return fSymbols; }

    // --- IDs ----------------------------------------------------------------------------------

    // The next numeric item ID.
    int32_t NextID();
    // True when an item other than aItem has the text ID aID (case ignored).
    bool RepeatID(const QString& aID, const TVLRBaseItem* aItem) const;
    // The item list's text IDs are counted in a hash, so RepeatID costs the same for ten or
    // ten thousand items: an item of the list tells of its new ID, and of its end.
    void NoteItemID(const TVLRBaseItem* aItem);
    void ForgetItemID(const TVLRBaseItem* aItem);
    int32_t MaxID() const { return fMaxID; }
    // An item that keeps its stored numeric ID raises the largest ID to it.
    void RaiseMaxID(int32_t aID) {
        if (fMaxID < aID) fMaxID = aID;
    }
    // The read bracket starts the IDs anew (1) and, after a whole read, steps past the last.
    void SetMaxID(int32_t aID) { fMaxID = aID; }
    // An undo or redo that re-created aItem puts it back at 0-based aPosition of the drawing
    // order (held to the list); nothing for an item outside the list or a negative position.
    void MoveToPosition(const TVLRBaseItem* aItem, int32_t aPosition);

protected:
    TVLRNumberedLists(const TVLRDocumentLayers& aLayers, const TVLRMergeState& aMerge,
                      const TVLRDocumentSelection& aSelection)
        : fLayerPart(aLayers), fMergePart(aMerge), fSelectionPart(aSelection) {}
    ~TVLRNumberedLists() = default;
    TVLRNumberedLists(const TVLRNumberedLists&) = delete;
    TVLRNumberedLists& operator=(const TVLRNumberedLists&) = delete;

    // Declared before the item list, so that they outlive the items that leave them.
    QHash<QString, int32_t> fIDCount;           // case-folded ID -> items holding it
    QHash<const TVLRBaseItem*, QString> fIDKey; // item of the list -> its folded ID
    int32_t fMaxID = 1;
    std::vector<std::unique_ptr<TVLRBaseItem>> fItems;
    std::vector<std::unique_ptr<TVLRBaseItem>> fPreview;
    std::vector<std::unique_ptr<TVLRBaseLibSymbol>> fSymbols;

private:
    // The clones by item and cell, made on the first look-up after a change.
    mutable std::unordered_map<uint64_t, TVLRBaseItem*> fPreviewIndex;
    mutable bool fPreviewIndexed = false;

    const TVLRDocumentLayers& fLayerPart;
    const TVLRMergeState& fMergePart;
    const TVLRDocumentSelection& fSelectionPart;
};

} // namespace kvt
