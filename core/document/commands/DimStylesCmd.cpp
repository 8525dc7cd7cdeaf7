#include "core/document/commands/DimStylesCmd.h"

#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/DocumentLayers.h"

namespace kvt {

namespace {

IVLRDimItem* AsDim(TVLRBaseItem* aItem) {
    return aItem->ItemType() == itDim ? dynamic_cast<IVLRDimItem*>(aItem) : nullptr;
}

} // namespace

TVLRDimStylesSnapshot::TVLRDimStylesSnapshot(IVLRCommandHost& aDocument)
    : TVLRSnapshot(aDocument), fActive(aDocument.LayerState().ActiveStyleIndex()),
      fDims(Uses(aDocument)) {
    const TVLRDocumentLayers& styles = aDocument.LayerState();
    for (int32_t i = 1; i <= styles.StyleCount(); ++i)
        fStyles.push_back(TVLRDimStyle::Copy(*styles.StyleAt(i)));
}

std::vector<TVLRDimStylesSnapshot::TUse>
TVLRDimStylesSnapshot::Uses(const IVLRCommandHost& aDocument) {
    std::vector<TUse> uses;
    for (const auto& item : aDocument.ItemList())
        if (const IVLRDimItem* dim = AsDim(item.get()))
            uses.push_back({item->InID(), dim->DimStyleID()});
    return uses;
}

bool TVLRDimStylesSnapshot::Holds(const IVLRCommandHost& aDocument) const {
    const TVLRDocumentLayers& styles = aDocument.LayerState();
    if (static_cast<size_t>(styles.StyleCount()) != fStyles.size() ||
        styles.ActiveStyleIndex() != fActive)
        return false;
    for (size_t i = 0; i < fStyles.size(); ++i)
        if (!styles.StyleAt(static_cast<int32_t>(i) + 1)->Same(*fStyles[i])) return false;
    // Dimensions drawn or deleted meanwhile have steps of their own: only those taken count.
    std::unordered_map<int32_t, std::deque<int16_t>> taken = Taken();
    for (const TUse& use : Uses(aDocument)) {
        const auto it = taken.find(use.ID);
        if (it == taken.end() || it->second.empty()) continue;
        if (it->second.front() != use.Style) return false;
        it->second.pop_front();
    }
    return true;
}

std::unordered_map<int32_t, std::deque<int16_t>> TVLRDimStylesSnapshot::Taken() const {
    std::unordered_map<int32_t, std::deque<int16_t>> taken;
    for (const TUse& use : fDims)
        taken[use.ID].push_back(use.Style);
    return taken;
}

void TVLRDimStylesSnapshot::Restore(IVLRCommandHost& aDocument) const {
    // A dimension keeps its style by ID: those of a style that goes find theirs again below.
    aDocument.LayerState().RestoreStyles(fStyles, fActive);

    // Each dimension takes the style of the first taken dimension of its ID not yet matched.
    std::unordered_map<int32_t, std::deque<int16_t>> taken = Taken();
    // By place, as a style setter may report to the document meanwhile.
    const auto& items = aDocument.ItemList();
    for (size_t i = 0; i < items.size(); ++i) {
        TVLRBaseItem* item = items[i].get();
        IVLRDimItem* dim = AsDim(item);
        if (!dim) continue;
        const auto it = taken.find(item->InID());
        if (it == taken.end() || it->second.empty()) continue;
        const int16_t style = it->second.front();
        it->second.pop_front();
        if (dim->DimStyleID() != style) dim->SetDimStyle(aDocument.LayerState().StyleById(style));
    }
    aDocument.CalcDimValues();
    aDocument.SetModified(true);
    aDocument.ChangeValue(chPaint);
}

} // namespace kvt
