#include "core/document/face/LayersAndStyles.h"

#include "core/document/face/LayersAndStylesHost.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"

#include <utility>

namespace kvt {

// --- Layers --------------------------------------------------------------------------------

TVLRLayer* TVLRLayersAndStyles::AddLayer() {
    TVLRLayer* layer = TVLRLayer::Create(fHost.ItemHost());
    layer->SetName(TVLRMsg::GetInfoValue(QStringLiteral("NewLayer")));
    return layer;
}

bool TVLRLayersAndStyles::ExchangeLayers(int32_t aIdx1, int32_t aIdx2) {
    const int32_t n = fLayerPart.Count();
    if (aIdx1 < 2 || aIdx2 < 2 || aIdx1 > n || aIdx2 > n) return false;
    fLayerPart.Exchange(aIdx1, aIdx2);
    fHost.SortItemsZLayer();
    fHost.CheckBackLayer();
    return true;
}

int16_t TVLRLayersAndStyles::LayerIdx(const TVLRLayer* aLayer) const {
    return fLayerPart.IndexOf(aLayer);
}

bool TVLRLayersAndStyles::SetActiveLayer(int16_t aIdx) {
    return fLayerPart.SetActive(aIdx);
}

TVLRLayer* TVLRLayersAndStyles::GetActiveLayer() const {
    return fLayerPart.Active();
}

int32_t TVLRLayersAndStyles::ActiveLayerIndex() const {
    return fLayerPart.ActiveIndex();
}

// --- Dimension styles ----------------------------------------------------------------------

TVLRDimStyle* TVLRLayersAndStyles::GetDimStyleById(int16_t aID) const {
    return fLayerPart.StyleById(aID);
}

int16_t TVLRLayersAndStyles::DimIdx(const TVLRDimStyle* aDimStyle) const {
    return fLayerPart.StyleIndexOf(aDimStyle);
}

bool TVLRLayersAndStyles::SetActiveDimStyle(int16_t aIdx) {
    return fLayerPart.SetActiveStyle(aIdx);
}

bool TVLRLayersAndStyles::SetActiveDimStyle(const QString& aName) {
    return fLayerPart.SetActiveStyle(aName);
}

TVLRDimStyle* TVLRLayersAndStyles::GetActiveDimStyle() const {
    return fLayerPart.ActiveStyle();
}

int32_t TVLRLayersAndStyles::ActiveDimStyleIndex() const {
    return fLayerPart.ActiveStyleIndex();
}

} // namespace kvt
