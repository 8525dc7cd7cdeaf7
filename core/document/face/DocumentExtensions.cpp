#include "core/document/face/DocumentExtensions.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/ReplaceCmd.h"
#include "core/document/face/DocumentExtensionsHost.h"
#include "core/document/parts/UndoHistory.h"
#include "core/document/settings/Mapping.h"

namespace kvt {

TVLRBaseLabel& TVLRDocumentExtensions::Document() {
    return *fHost.Face();
}

namespace {

// The map image of an import arrives after the import's step: what it changes (the map layer's
// picture, the units and scale, an image item) belongs to that step, whose undo gives back the
// whole document as it was before the import. While the history does not stand at the save
// point (the import's step, or later edits, are still unsaved), the map's changes and any
// command they recorded go into it; at the save point (saved while the map was on its way) they
// are a change of their own, which the document reads as unsaved.
// aRecording: the document records undo commands.
template <typename TBody>
void JoinImportStep(TVLRUndoHistory& history, bool aRecording, TBody&& aBody) {
    if (!aRecording || history.Undoing() || history.Redoing() ||
        !history.ChangedSinceSave(aRecording)) {
        aBody();
        return;
    }
    const size_t undo = history.UndoSize();
    const size_t redo = history.RedoSize();
    const bool unrecorded = history.UnrecordedChange();
    const auto joined = [&] {
        history.TruncateTo(undo, redo);
        history.RecordedAfterwards(unrecorded);
    };
    try {
        aBody();
    } catch (...) {
        joined();
        throw;
    }
    joined();
}

} // namespace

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
    // One undo step: the sheet, units, scale, layers and items it changes come back together.
    return TVLRReplaceCmd::Replace(fHost.Commands(), [&] {
        return fGeoImporter->LoadFromGML(Document(), aFilename, aZoom, aProvider, aMapTarget);
    });
}

bool TVLRDocumentExtensions::LoadFromGPX(const QString& aFilename, int32_t aZoom,
                                         TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) {
    if (!fGeoImporter)
        throw ENotSupportedException(
            QStringLiteral("Geodata import is not installed on this Vellora document"));
    return TVLRReplaceCmd::Replace(fHost.Commands(), [&] {
        return fGeoImporter->LoadFromGPX(Document(), aFilename, aZoom, aProvider, aMapTarget);
    });
}

void TVLRDocumentExtensions::GMLMapImageReady() {
    if (!fGeoImporter) return;
    if (!fHost.GMLImport().MapPending) {
        fGeoImporter->GMLMapImageReady(Document());
        return;
    }
    JoinImportStep(fHistoryPart, fHost.Options().Contains(loUndoRedo),
                   [&] { fGeoImporter->GMLMapImageReady(Document()); });
}

void TVLRDocumentExtensions::GMLMapImageFailed() {
    if (!fGeoImporter) {
        fHost.Mapping()->SetLoading(false);
        return;
    }
    if (!fHost.GMLImport().MapPending) {
        fGeoImporter->GMLMapImageFailed(Document());
        return;
    }
    JoinImportStep(fHistoryPart, fHost.Options().Contains(loUndoRedo),
                   [&] { fGeoImporter->GMLMapImageFailed(Document()); });
}

} // namespace kvt
