#include "core/document/commands/LayersCmd.h"

#include "core/document/items/Item.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/DocumentLayers.h"

#include <deque>
#include <unordered_map>

namespace kvt {

TVLRLayersSnapshot::TVLRLayersSnapshot(IVLRCommandHost& aDocument)
    : TVLRSnapshot(aDocument), fActive(aDocument.LayerState().ActiveIndex()),
      fZOrder(aDocument.LayerState().ZOrder()), fItems(Places(aDocument)) {
    const TVLRDocumentLayers& layers = aDocument.LayerState();
    for (int32_t i = 1; i <= layers.Count(); ++i)
        fLayers.push_back(TVLRLayer::Copy(*layers.At(i)));
}

std::vector<TVLRLayersSnapshot::TPlace>
TVLRLayersSnapshot::Places(const IVLRCommandHost& aDocument) {
    std::vector<TPlace> places;
    const TVLRDocumentLayers& layers = aDocument.LayerState();
    places.reserve(aDocument.ItemList().size());
    for (const auto& item : aDocument.ItemList())
        places.push_back({item->InID(), layers.IndexOf(item->Layer())});
    return places;
}

bool TVLRLayersSnapshot::Holds(const IVLRCommandHost& aDocument) const {
    const TVLRDocumentLayers& layers = aDocument.LayerState();
    if (static_cast<size_t>(layers.Count()) != fLayers.size() || layers.ActiveIndex() != fActive ||
        layers.ZOrder() != fZOrder)
        return false;
    for (size_t i = 0; i < fLayers.size(); ++i)
        if (!layers.At(static_cast<int32_t>(i) + 1)->Same(*fLayers[i])) return false;
    return Places(aDocument) == fItems;
}

void TVLRLayersSnapshot::Restore(IVLRCommandHost& aDocument) const {
    TVLRDocumentLayers& layers = aDocument.LayerState();
    // Layers past the taken ones go; their items move to layer 1 until their own layer is
    // known below.
    layers.RestoreLayers(fLayers, fActive, fZOrder,
                         [&aDocument](const TVLRLayer* aGoing) { aDocument.RehomeItems(aGoing); });

    // Each item takes the place of the first taken item of its ID not yet placed; an item not
    // taken (none should be) keeps its layer and goes after them.
    std::unordered_map<int32_t, std::deque<size_t>> taken;
    for (size_t k = 0; k < fItems.size(); ++k)
        taken[fItems[k].ID].push_back(k);
    std::vector<size_t> ranks;
    ranks.reserve(aDocument.ItemList().size());
    for (const auto& item : aDocument.ItemList()) {
        size_t k = fItems.size();
        const auto it = taken.find(item->InID());
        if (it != taken.end() && !it->second.empty()) {
            k = it->second.front();
            it->second.pop_front();
            const int32_t layer = fItems[k].Layer;
            if (layer >= 0 && layer < layers.Count()) item->RehomeLayer(layers.At(layer + 1));
        }
        ranks.push_back(k);
    }
    aDocument.ReorderItems(ranks);
    aDocument.CheckBackLayer();
    aDocument.SetModified(true);
    aDocument.ChangeValue(chPaint);
}

} // namespace kvt
