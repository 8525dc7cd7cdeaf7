#pragma once

// The document's layers and dimension styles as the published face handles them: adding and
// swapping layers, and finding and activating a layer or a style. The document (TVLRBaseLabel)
// derives from this class, so these are its own operations; they step the layers part
// (DocumentLayers.h) and ask the rest of the document through IVLRLayersAndStylesHost. Deleting
// a layer or a style is with the clearing operations.

#include "core/document/parts/DocumentLayers.h"

#include <QString>
#include <cstdint>

namespace kvt {

class IVLRLayersAndStylesHost;

class TVLRLayersAndStyles {
public:
    // --- Layers -----------------------------------------------------------------------------

    // A new layer named with the catalogue's "infNewLayer" text.
    TVLRLayer* AddLayer();
    // Swaps two layers other than layer 1 (1-based); False for an index below 2 or above the
    // count.
    bool ExchangeLayers(int32_t aIdx1, int32_t aIdx2);
    int16_t LayerIdx(const TVLRLayer* aLayer) const;
    bool SetActiveLayer(int16_t aIdx);
    TVLRLayer* GetActiveLayer() const;
    TVLRLayer* ActiveLayer() const { return GetActiveLayer(); }
    int32_t ActiveLayerIndex() const;

    // --- Dimension styles -------------------------------------------------------------------

    TVLRDimStyle* GetDimStyleById(int16_t aID) const;
    int16_t DimIdx(const TVLRDimStyle* aDimStyle) const;
    bool SetActiveDimStyle(int16_t aIdx);
    bool SetActiveDimStyle(const QString& aName);
    TVLRDimStyle* GetActiveDimStyle() const;
    TVLRDimStyle* ActiveDimStyle() const { return GetActiveDimStyle(); }
    int32_t ActiveDimStyleIndex() const;

protected:
    TVLRLayersAndStyles(IVLRLayersAndStylesHost& aHost, TVLRDocumentLayers& aLayers)
        : fHost(aHost), fLayerPart(aLayers) {}
    ~TVLRLayersAndStyles() = default;
    TVLRLayersAndStyles(const TVLRLayersAndStyles&) = delete;
    TVLRLayersAndStyles& operator=(const TVLRLayersAndStyles&) = delete;

private:
    IVLRLayersAndStylesHost& fHost;
    TVLRDocumentLayers& fLayerPart;
};

} // namespace kvt
