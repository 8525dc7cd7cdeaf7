#include "core/document/DocumentExtensions.h"

#include "core/document/Document.h"
#include "core/document/DocumentErrors.h"

namespace kvt {

TVLRBaseLabel& TVLRDocumentExtensions::Document() {
    // The document is the one class deriving from this one.
    return static_cast<TVLRBaseLabel&>(*this);
}

void TVLRDocumentExtensions::ComposeImage(const QString& aLatitude, const QString& aLongitude,
                                          int32_t aZoom, int32_t aWidth, int32_t aHeight) {
    if (fMapComposer) {
        fMapComposer->ComposeImage(Document(), aLatitude, aLongitude, aZoom, aWidth, aHeight);
        return;
    }
    throw ENotSupportedException(
        QStringLiteral("Map composition is not implemented by this Vellora class"));
}

bool TVLRDocumentExtensions::LoadFromGML(const QString& aFilename, int32_t aZoom,
                                         TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) {
    if (!fGeoImporter)
        throw ENotSupportedException(
            QStringLiteral("Geodata import is not installed on this Vellora document"));
    return fGeoImporter->LoadFromGML(Document(), aFilename, aZoom, aProvider, aMapTarget);
}

bool TVLRDocumentExtensions::LoadFromGPX(const QString& aFilename, int32_t aZoom,
                                         TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) {
    if (!fGeoImporter)
        throw ENotSupportedException(
            QStringLiteral("Geodata import is not installed on this Vellora document"));
    return fGeoImporter->LoadFromGPX(Document(), aFilename, aZoom, aProvider, aMapTarget);
}

void TVLRDocumentExtensions::GMLMapImageReady() {
    if (fGeoImporter) fGeoImporter->GMLMapImageReady(Document());
}

void TVLRDocumentExtensions::GMLMapImageFailed() {
    if (fGeoImporter)
        fGeoImporter->GMLMapImageFailed(Document());
    else
        Document().Mapping()->SetLoading(false);
}

} // namespace kvt
