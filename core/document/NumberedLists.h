#pragma once

// The document's lists as the published face numbers them, from 1: items, preview clones,
// layers, dimension styles, counters, library symbols, the selection, its grips and the
// reference lines, with their counts. The document (TVLRBaseLabel) derives from this class, so
// these are its own operations; they read the lists and the parts that hold them.

#include "core/document/DocumentSelection.h"
#include "core/foundation/Types.h"

#include <QStringList>
#include <cstdint>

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

    void GetLayersNames(QStringList& List) const;
    void GetDimStylesNames(QStringList& List) const;

protected:
    TVLRNumberedLists() = default;
    ~TVLRNumberedLists() = default;
    TVLRNumberedLists(const TVLRNumberedLists&) = delete;
    TVLRNumberedLists& operator=(const TVLRNumberedLists&) = delete;

private:
    const TVLRBaseLabel& Document() const;
};

} // namespace kvt
