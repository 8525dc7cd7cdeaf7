#include "core/document/commands/DimStylesCmd.h"

#include "core/document/face/Document.h"
#include "core/document/items/KindServices.h"

namespace kvt {

namespace {

IVLRDimItem* AsDim(TVLRBaseItem* aItem) {
    return aItem->ItemType() == itDim ? dynamic_cast<IVLRDimItem*>(aItem) : nullptr;
}

} // namespace

TVLRDimStylesSnapshot::TVLRDimStylesSnapshot(TVLRBaseLabel& aDocument)
    : TVLRSnapshot(aDocument), fActive(aDocument.ActiveDimStyleIndex()), fDims(Uses(aDocument)) {
    const TVLRDocumentLayers& styles = aDocument.LayerState();
    for (int32_t i = 1; i <= styles.StyleCount(); ++i)
        fStyles.push_back(TVLRDimStyle::Copy(*styles.StyleAt(i)));
}

std::vector<TVLRDimStylesSnapshot::TUse>
TVLRDimStylesSnapshot::Uses(const TVLRBaseLabel& aDocument) {
    std::vector<TUse> uses;
    for (int32_t i = 1; i <= aDocument.ItemsCount(); ++i) {
        TVLRBaseItem* item = aDocument.Item(i);
        if (const IVLRDimItem* dim = AsDim(item)) uses.push_back({item->InID(), dim->DimStyleID()});
    }
    return uses;
}

bool TVLRDimStylesSnapshot::Holds(const TVLRBaseLabel& aDocument) const {
    const TVLRDocumentLayers& styles = aDocument.LayerState();
    if (static_cast<size_t>(styles.StyleCount()) != fStyles.size() ||
        aDocument.ActiveDimStyleIndex() != fActive)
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

void TVLRDimStylesSnapshot::Restore(TVLRBaseLabel& aDocument) const {
    // A dimension keeps its style by ID: those of a style that goes find theirs again below.
    aDocument.LayerState().RestoreStyles(fStyles, fActive);

    // Each dimension takes the style of the first taken dimension of its ID not yet matched.
    std::unordered_map<int32_t, std::deque<int16_t>> taken = Taken();
    for (int32_t i = 1; i <= aDocument.ItemsCount(); ++i) {
        TVLRBaseItem* item = aDocument.Item(i);
        IVLRDimItem* dim = AsDim(item);
        if (!dim) continue;
        const auto it = taken.find(item->InID());
        if (it == taken.end() || it->second.empty()) continue;
        const int16_t style = it->second.front();
        it->second.pop_front();
        if (dim->DimStyleID() != style) dim->SetDimStyle(aDocument.GetDimStyleById(style));
    }
    aDocument.CalcDimValues();
    aDocument.SetModified(true);
    aDocument.ChangeValue(chPaint);
}

} // namespace kvt
