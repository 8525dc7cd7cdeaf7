#include "core/document/DimStylesCmd.h"

#include "core/document/Document.h"
#include "core/document/KindServices.h"

namespace kvt {

namespace {

IVLRDimItem* AsDim(TVLRBaseItem* aItem) {
    return aItem->ItemType() == itDim ? dynamic_cast<IVLRDimItem*>(aItem) : nullptr;
}

} // namespace

TVLRDimStylesSnapshot::TVLRDimStylesSnapshot(TVLRBaseLabel& aDocument)
    : TVLRSnapshot(aDocument), fActive(aDocument.ActiveDimStyleIndex()), fDims(Uses(aDocument)) {
    for (const auto& style : aDocument.fLayerState.fDimStyles)
        fStyles.push_back(TVLRDimStyle::Copy(*style));
}

std::vector<TVLRDimStylesSnapshot::TUse>
TVLRDimStylesSnapshot::Uses(const TVLRBaseLabel& aDocument) {
    std::vector<TUse> uses;
    for (const auto& item : aDocument.fItems)
        if (const IVLRDimItem* dim = AsDim(item.get()))
            uses.push_back({item->InID(), dim->DimStyleID()});
    return uses;
}

bool TVLRDimStylesSnapshot::Holds(const TVLRBaseLabel& aDocument) const {
    const auto& styles = aDocument.fLayerState.fDimStyles;
    if (styles.size() != fStyles.size() || aDocument.ActiveDimStyleIndex() != fActive) return false;
    for (size_t i = 0; i < styles.size(); ++i)
        if (!styles[i]->Same(*fStyles[i])) return false;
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
    auto& styles = aDocument.fLayerState.fDimStyles;
    // A dimension keeps its style by ID: those of a style that goes find theirs again below.
    if (styles.size() > fStyles.size()) styles.resize(fStyles.size());
    for (size_t i = 0; i < fStyles.size(); ++i) {
        if (i < styles.size())
            styles[i]->Restore(*fStyles[i]);
        else
            aDocument.fLayerState.AdoptStyle(TVLRDimStyle::Copy(*fStyles[i]));
    }
    aDocument.fLayerState.fActiveDimStyle = fActive;

    // Each dimension takes the style of the first taken dimension of its ID not yet matched.
    std::unordered_map<int32_t, std::deque<int16_t>> taken = Taken();
    for (const auto& item : aDocument.fItems) {
        IVLRDimItem* dim = AsDim(item.get());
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
