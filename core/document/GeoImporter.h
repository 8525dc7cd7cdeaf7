#pragma once

// Geodata import (cadastral GML, GPS tracks) lives in a layer above the document. The document
// declares what it calls; the importer installed on it reads the file, builds the layers and
// items and asks for the map image through the document's ComposeImage.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;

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
