#include "core/document/NumberedLists.h"

#include "core/document/Document.h"
#include "core/document/ListIndex.h"

namespace kvt {

namespace {

template <class L> int32_t Count(const L& list) {
    return static_cast<int32_t>(list.size());
}

} // namespace

// The document is the one class deriving from this one.
const TVLRBaseLabel& TVLRNumberedLists::Document() const {
    return static_cast<const TVLRBaseLabel&>(*this);
}

TVLRBaseItem* TVLRNumberedLists::GetItem(int32_t Index) const {
    return ListAt(Document().fItems, Index);
}

TVLRDimStyle* TVLRNumberedLists::GetDimStyle(int32_t Index) const {
    return Document().fLayerState.StyleAt(Index);
}

TVLRCounter* TVLRNumberedLists::GetCounter(int32_t Index) const {
    return Document().fMergeState.CounterAt(Index);
}

TVLRBaseLibSymbol* TVLRNumberedLists::GetSymbol(int32_t Index) const {
    return ListAt(Document().fSymbols, Index);
}

TVLRLayer* TVLRNumberedLists::GetLayer(int32_t Index) const {
    return Document().fLayerState.At(Index);
}

TVLRBaseItem* TVLRNumberedLists::GetSelection(int32_t Index) const {
    return Document().fSelectionState.At(Index);
}

TVLRSelectionGrip TVLRNumberedLists::GetSelPoint(int32_t Index) const {
    return Document().fSelectionState.Grip(Index);
}

TKVTRefLine TVLRNumberedLists::GetRefLine(int32_t Index) const {
    return Document().fSelectionState.RefLine(Index);
}

int32_t TVLRNumberedLists::GetItemsCount() const {
    return Count(Document().fItems);
}

int32_t TVLRNumberedLists::GetLayersCount() const {
    return Document().fLayerState.Count();
}

int32_t TVLRNumberedLists::GetDimStylesCount() const {
    return Document().fLayerState.StyleCount();
}

int32_t TVLRNumberedLists::GetCounterCount() const {
    return Document().fMergeState.CounterCount();
}

int32_t TVLRNumberedLists::GetSymbolCount() const {
    return Count(Document().fSymbols);
}

int32_t TVLRNumberedLists::GetSelectionCount() const {
    return Document().fSelectionState.Count();
}

int32_t TVLRNumberedLists::GetSelPointCount() const {
    return Document().fSelectionState.GripCount();
}

int32_t TVLRNumberedLists::GetPreviewCount() const {
    return Count(Document().fPreview);
}

TVLRBaseItem* TVLRNumberedLists::GetPreview(int32_t Index) const {
    return ListAtIndex(Document().fPreview, Index);
}

void TVLRNumberedLists::GetLayersNames(QStringList& List) const {
    Document().fLayerState.Names(List);
}

void TVLRNumberedLists::GetDimStylesNames(QStringList& List) const {
    Document().fLayerState.StyleNames(List);
}

} // namespace kvt
