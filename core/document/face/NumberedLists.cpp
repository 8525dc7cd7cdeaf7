#include "core/document/face/NumberedLists.h"

#include "core/document/base/ListIndex.h"

#include <algorithm>

namespace kvt {

namespace {

template <class L> int32_t Count(const L& list) {
    return static_cast<int32_t>(list.size());
}

} // namespace

TVLRBaseItem* TVLRNumberedLists::GetItem(int32_t Index) const {
    return ListAt(fItems, Index);
}

TVLRDimStyle* TVLRNumberedLists::GetDimStyle(int32_t Index) const {
    return fLayerPart.StyleAt(Index);
}

TVLRCounter* TVLRNumberedLists::GetCounter(int32_t Index) const {
    return fMergePart.CounterAt(Index);
}

TVLRBaseLibSymbol* TVLRNumberedLists::GetSymbol(int32_t Index) const {
    return ListAt(fSymbols, Index);
}

TVLRLayer* TVLRNumberedLists::GetLayer(int32_t Index) const {
    return fLayerPart.At(Index);
}

TVLRBaseItem* TVLRNumberedLists::GetSelection(int32_t Index) const {
    return fSelectionPart.At(Index);
}

TVLRSelectionGrip TVLRNumberedLists::GetSelPoint(int32_t Index) const {
    return fSelectionPart.Grip(Index);
}

TKVTRefLine TVLRNumberedLists::GetRefLine(int32_t Index) const {
    return fSelectionPart.RefLine(Index);
}

int32_t TVLRNumberedLists::GetItemsCount() const {
    return Count(fItems);
}

int32_t TVLRNumberedLists::GetLayersCount() const {
    return fLayerPart.Count();
}

int32_t TVLRNumberedLists::GetDimStylesCount() const {
    return fLayerPart.StyleCount();
}

int32_t TVLRNumberedLists::GetCounterCount() const {
    return fMergePart.CounterCount();
}

int32_t TVLRNumberedLists::GetSymbolCount() const {
    return Count(fSymbols);
}

int32_t TVLRNumberedLists::GetSelectionCount() const {
    return fSelectionPart.Count();
}

int32_t TVLRNumberedLists::GetSelPointCount() const {
    return fSelectionPart.GripCount();
}

int32_t TVLRNumberedLists::GetPreviewCount() const {
    return Count(fPreview);
}

TVLRBaseItem* TVLRNumberedLists::GetPreview(int32_t Index) const {
    return ListAtIndex(fPreview, Index);
}

namespace {

uint64_t CellKey(int32_t aInID, int16_t aRow, int16_t aCol) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(aInID)) << 32) |
           (static_cast<uint64_t>(static_cast<uint16_t>(aRow)) << 16) | static_cast<uint16_t>(aCol);
}

} // namespace

TVLRBaseItem* TVLRNumberedLists::PreviewClone(int32_t aInID, int16_t aRow, int16_t aCol) const {
    if (fPreview.empty()) return nullptr;
    if (!fPreviewIndexed) {
        fPreviewIndex.clear();
        fPreviewIndex.reserve(fPreview.size());
        for (const auto& clone : fPreview)
            fPreviewIndex.emplace(CellKey(clone->InID(), clone->aRow(), clone->aCol()),
                                  clone.get());
        fPreviewIndexed = true;
    }
    if (const auto it = fPreviewIndex.find(CellKey(aInID, aRow, aCol)); it != fPreviewIndex.end())
        return it->second;
    for (const int16_t shared : {KEveryCell, KEachCell})
        if (const auto it = fPreviewIndex.find(CellKey(aInID, shared, shared));
            it != fPreviewIndex.end())
            return it->second;
    return nullptr;
}

void TVLRNumberedLists::GetLayersNames(QStringList& List) const {
    fLayerPart.Names(List);
}

void TVLRNumberedLists::GetDimStylesNames(QStringList& List) const {
    fLayerPart.StyleNames(List);
}

// --- IDs -------------------------------------------------------------------------------------

int32_t TVLRNumberedLists::NextID() {
    const int32_t id = fMaxID;
    // IDs stop at the largest Int32 rather than wrap into negative numbers.
    if (fMaxID < INT32_MAX) ++fMaxID;
    return id;
}

bool TVLRNumberedLists::RepeatID(const QString& aID, const TVLRBaseItem* aItem) const {
    const QString key = aID.toCaseFolded();
    int32_t count = fIDCount.value(key, 0);
    if (const auto own = fIDKey.constFind(aItem); own != fIDKey.constEnd() && *own == key) --count;
    return count > 0;
}

void TVLRNumberedLists::NoteItemID(const TVLRBaseItem* aItem) {
    ForgetItemID(aItem);
    const QString key = aItem->ID().toCaseFolded();
    fIDKey.insert(aItem, key);
    ++fIDCount[key];
}

void TVLRNumberedLists::ForgetItemID(const TVLRBaseItem* aItem) {
    const auto it = fIDKey.find(aItem);
    if (it == fIDKey.end()) return;
    const auto count = fIDCount.find(*it);
    if (count != fIDCount.end() && --*count <= 0) fIDCount.erase(count);
    fIDKey.erase(it);
}

void TVLRNumberedLists::MoveToPosition(const TVLRBaseItem* aItem, int32_t aPosition) {
    const auto found = std::find_if(fItems.begin(), fItems.end(),
                                    [aItem](const auto& item) { return item.get() == aItem; });
    if (found == fItems.end() || aPosition < 0) return;
    const auto to = static_cast<size_t>(std::min(aPosition, GetItemsCount() - 1));
    const auto from = static_cast<size_t>(found - fItems.begin());
    if (from > to)
        std::rotate(fItems.begin() + to, fItems.begin() + from, fItems.begin() + from + 1);
    else if (from < to)
        std::rotate(fItems.begin() + from, fItems.begin() + from + 1, fItems.begin() + to + 1);
}

} // namespace kvt
