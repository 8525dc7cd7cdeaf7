#pragma once

// The geodata import a document forwards LoadFromGML, LoadFromGPX and the map-image answers
// to: reads the file, scales the drawing so the data fill the paper, adds a hidden map layer
// and a data layer with the parcels or tracks, and asks the front end for the map image
// through the document's ComposeImage. Every check runs before the document changes, so a
// refused file leaves it as it was.

#include "core/document/face/GeoImporter.h"

namespace kvt {

class TVLRGeoImporter : public IVLRGeoImporter {
public:
    bool LoadFromGML(TVLRBaseLabel& aDocument, const QString& aFilename, int32_t aZoom,
                     TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) override;
    bool LoadFromGPX(TVLRBaseLabel& aDocument, const QString& aFilename, int32_t aZoom,
                     TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) override;
    void GMLMapImageReady(TVLRBaseLabel& aDocument) override;
    void GMLMapImageFailed(TVLRBaseLabel& aDocument) override;
};

// Installs the importer on a document (replacing any other).
void InstallGeoImporter(TVLRBaseLabel& aDocument);

} // namespace kvt
