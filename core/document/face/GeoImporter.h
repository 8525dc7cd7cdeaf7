#pragma once

// Geodata import (cadastral GML, GPS tracks) lives in a layer above the document. The document
// declares what it calls; the importer installed on it reads the file, builds the layers and
// items and asks for the map image through the document's ComposeImage.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;
class TVLRLayer;

// What the document keeps of a geodata import: the pending state and the two layer references
// (cleared when the import ends, and a reference when its layer is deleted), and the choices
// the map image is applied with.
struct TVLRGMLImportState {
    bool MapPending = false;
    TKVTGMLMapTarget MapTarget = gmtLayerBackground;
    TVLRLayer* MapLayer = nullptr;
    TVLRLayer* ParcelLayer = nullptr;
    // The drawing scale chosen (1:n); 0 when none.
    int64_t DrawScale = 0;
    // Kept after the import ends.
    TKVTUnits Units = unMM;
    // The drawing area in base units: the paper times the scale.
    int64_t MapWidth = 0;
    int64_t MapHeight = 0;
};

class IVLRGeoImporter {
public:
    virtual ~IVLRGeoImporter() = default;
    // True when the import was started; the map image follows through GMLMapImageReady.
    virtual bool LoadFromGML(TVLRBaseLabel& aDocument, const QString& aFilename, int32_t aZoom,
                             TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) = 0;
    virtual bool LoadFromGPX(TVLRBaseLabel& aDocument, const QString& aFilename, int32_t aZoom,
                             TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) = 0;
    // The front end reports the pending map image: ready in the file of the document's
    // Mapping, or failed.
    virtual void GMLMapImageReady(TVLRBaseLabel& aDocument) = 0;
    virtual void GMLMapImageFailed(TVLRBaseLabel& aDocument) = 0;
};

} // namespace kvt
