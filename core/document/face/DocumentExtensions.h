#pragma once

// What layers above a document install on it: the geodata importer, the map composer, the item
// factory and the text metrics, with the document's operations that go through them (composing
// a map image, importing GML and GPX onto map layers). The document (TVLRBaseLabel) derives
// from this class, so these are its own operations. It owns what is installed; installing
// replaces the earlier one, nullptr removes it. The diagram loader is process-wide
// (KVTSetDiagramLoader) and the editing engine has its own operations (EditingOperations.h).
// An import is one step of the undo history; the importer and the composer are handed the
// document itself (IVLRDocumentExtensionsHost).

#include "core/document/face/GeoImporter.h"
#include "core/document/face/ItemFactory.h"
#include "core/document/face/MapComposer.h"
#include "core/document/face/TextMetrics.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kvt {

class IVLRDocumentExtensionsHost;

class TVLRBaseLabel;
class TVLRUndoHistory;

class TVLRDocumentExtensions {
public:
    void SetGeoImporter(std::unique_ptr<IVLRGeoImporter> aImporter) {
        fGeoImporter = std::move(aImporter);
    }
    IVLRGeoImporter* GeoImporter() const { return fGeoImporter.get(); }
    void SetMapComposer(std::unique_ptr<IVLRMapComposer> aComposer) {
        fMapComposer = std::move(aComposer);
    }
    IVLRMapComposer* MapComposer() const { return fMapComposer.get(); }
    void SetItemFactory(std::unique_ptr<IVLRItemFactory> aFactory) {
        fItemFactory = std::move(aFactory);
    }
    IVLRItemFactory* ItemFactory() const { return fItemFactory.get(); }
    void SetTextMetrics(std::unique_ptr<IVLRTextMetrics> aMetrics) {
        fTextMetrics = std::move(aMetrics);
    }
    const IVLRTextMetrics* TextMetrics() const { return fTextMetrics.get(); }

    // Composes a map image through the map composer; without one raises
    // ENotSupportedException.
    virtual void ComposeImage(const QString& aLatitude, const QString& aLongitude, int32_t aZoom,
                              int32_t aWidth, int32_t aHeight);
    // Geodata import onto map layers through the importer. Without one, LoadFromGML and
    // LoadFromGPX raise ENotSupportedException and GMLMapImageFailed only clears
    // Mapping.Loading.
    bool LoadFromGML(const QString& aFilename, int32_t aZoom, TKVTMapProvider aProvider,
                     TKVTGMLMapTarget aMapTarget);
    bool LoadFromGPX(const QString& aFilename, int32_t aZoom, TKVTMapProvider aProvider,
                     TKVTGMLMapTarget aMapTarget);
    void GMLMapImageReady();
    void GMLMapImageFailed();

protected:
    TVLRDocumentExtensions(IVLRDocumentExtensionsHost& aHost, TVLRUndoHistory& aHistory)
        : fHost(aHost), fHistoryPart(aHistory) {}
    virtual ~TVLRDocumentExtensions() = default;
    TVLRDocumentExtensions(const TVLRDocumentExtensions&) = delete;
    TVLRDocumentExtensions& operator=(const TVLRDocumentExtensions&) = delete;

private:
    // The document the importer and the composer act on.
    TVLRBaseLabel& Document();

    IVLRDocumentExtensionsHost& fHost;
    TVLRUndoHistory& fHistoryPart;
    std::unique_ptr<IVLRGeoImporter> fGeoImporter;
    std::unique_ptr<IVLRMapComposer> fMapComposer;
    std::unique_ptr<IVLRItemFactory> fItemFactory;
    std::unique_ptr<IVLRTextMetrics> fTextMetrics;
};

} // namespace kvt
