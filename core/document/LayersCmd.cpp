#include "core/document/LayersCmd.h"

#include "core/document/Document.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace kvt {

TVLRLayersSnapshot::TVLRLayersSnapshot(TVLRBaseLabel& aDocument)
    : TVLRSnapshot(aDocument), fActive(aDocument.LayerState().ActiveIndex()),
      fZOrder(aDocument.LayerZOrder()), fItems(Places(aDocument)) {
    for (const auto& layer : aDocument.fLayerState.fLayers)
        fLayers.push_back(TVLRLayer::Copy(*layer));
}

std::vector<TVLRLayersSnapshot::TPlace> TVLRLayersSnapshot::Places(const TVLRBaseLabel& aDocument) {
    std::vector<TPlace> places;
    places.reserve(aDocument.fItems.size());
    for (const auto& item : aDocument.fItems)
        places.push_back({item->InID(), aDocument.LayerIdx(item->Layer())});
    return places;
}

bool TVLRLayersSnapshot::Holds(const TVLRBaseLabel& aDocument) const {
    const auto& layers = aDocument.fLayerState.fLayers;
    if (layers.size() != fLayers.size() || aDocument.LayerState().ActiveIndex() != fActive ||
        aDocument.LayerZOrder() != fZOrder)
        return false;
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i]->Same(*fLayers[i])) return false;
    return Places(aDocument) == fItems;
}

void TVLRLayersSnapshot::Restore(TVLRBaseLabel& aDocument) const {
    auto& layers = aDocument.fLayerState.fLayers;
    // Layers past the taken ones go; their items move to layer 1 until their own layer is
    // known below.
    while (layers.size() > fLayers.size()) {
        aDocument.RehomeItems(layers.back().get());
        layers.pop_back();
    }
    for (size_t i = 0; i < fLayers.size(); ++i) {
        if (i < layers.size())
            layers[i]->Restore(*fLayers[i]);
        else
            aDocument.fLayerState.Adopt(TVLRLayer::Copy(*fLayers[i]));
    }
    aDocument.fLayerState.fActiveLayer = fActive;
    aDocument.fLayerState.fLayerZOrder = fZOrder;

    // Each item takes the place of the first taken item of its ID not yet placed; an item not
    // taken (none should be) keeps its layer and goes after them.
    std::unordered_map<int32_t, std::deque<size_t>> taken;
    for (size_t k = 0; k < fItems.size(); ++k)
        taken[fItems[k].ID].push_back(k);
    std::unordered_map<const TVLRBaseItem*, size_t> rank;
    for (const auto& item : aDocument.fItems) {
        size_t k = fItems.size();
        const auto it = taken.find(item->InID());
        if (it != taken.end() && !it->second.empty()) {
            k = it->second.front();
            it->second.pop_front();
            const int32_t layer = fItems[k].Layer;
            if (layer >= 0 && static_cast<size_t>(layer) < layers.size())
                item->RehomeLayer(layers[static_cast<size_t>(layer)].get());
        }
        rank[item.get()] = k;
    }
    std::stable_sort(
        aDocument.fItems.begin(), aDocument.fItems.end(),
        [&rank](const auto& a, const auto& b) { return rank.at(a.get()) < rank.at(b.get()); });
    aDocument.CheckBackLayer();
    aDocument.SetModified(true);
    aDocument.ChangeValue(chPaint);
}

} // namespace kvt
