#include "core/document/LayersAndStyles.h"

#include "core/document/Document.h"
#include "core/foundation/Msg.h"

#include <utility>

namespace kvt {

// The document is the one class deriving from this one.
TVLRBaseLabel& TVLRLayersAndStyles::Document() {
    return static_cast<TVLRBaseLabel&>(*this);
}

const TVLRBaseLabel& TVLRLayersAndStyles::Document() const {
    return static_cast<const TVLRBaseLabel&>(*this);
}

// --- Layers --------------------------------------------------------------------------------

TVLRLayer* TVLRLayersAndStyles::AddLayer() {
    TVLRLayer* layer = TVLRLayer::Create(&Document());
    layer->SetName(TVLRMsg::GetInfoValue(QStringLiteral("NewLayer")));
    return layer;
}

bool TVLRLayersAndStyles::ExchangeLayers(int32_t aIdx1, int32_t aIdx2) {
    auto& d = Document();
    const int32_t n = d.GetLayersCount();
    if (aIdx1 < 2 || aIdx2 < 2 || aIdx1 > n || aIdx2 > n) return false;
    std::swap(d.fLayerState.fLayers[static_cast<size_t>(aIdx1 - 1)],
              d.fLayerState.fLayers[static_cast<size_t>(aIdx2 - 1)]);
    d.SortItemsZLayer();
    d.CheckBackLayer();
    return true;
}

int16_t TVLRLayersAndStyles::LayerIdx(const TVLRLayer* aLayer) const {
    return Document().fLayerState.IndexOf(aLayer);
}

bool TVLRLayersAndStyles::SetActiveLayer(int16_t aIdx) {
    return Document().fLayerState.SetActive(aIdx);
}

TVLRLayer* TVLRLayersAndStyles::GetActiveLayer() const {
    return Document().fLayerState.Active();
}

int32_t TVLRLayersAndStyles::ActiveLayerIndex() const {
    return Document().fLayerState.ActiveIndex();
}

// --- Dimension styles ----------------------------------------------------------------------

TVLRDimStyle* TVLRLayersAndStyles::GetDimStyleById(int16_t aID) const {
    return Document().fLayerState.StyleById(aID);
}

int16_t TVLRLayersAndStyles::DimIdx(const TVLRDimStyle* aDimStyle) const {
    return Document().fLayerState.StyleIndexOf(aDimStyle);
}

bool TVLRLayersAndStyles::SetActiveDimStyle(int16_t aIdx) {
    return Document().fLayerState.SetActiveStyle(aIdx);
}

bool TVLRLayersAndStyles::SetActiveDimStyle(const QString& aName) {
    return Document().fLayerState.SetActiveStyle(aName);
}

TVLRDimStyle* TVLRLayersAndStyles::GetActiveDimStyle() const {
    return Document().fLayerState.ActiveStyle();
}

int32_t TVLRLayersAndStyles::ActiveDimStyleIndex() const {
    return Document().fLayerState.ActiveStyleIndex();
}

} // namespace kvt
