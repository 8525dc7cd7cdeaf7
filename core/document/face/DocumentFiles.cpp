// The document's own part of its file: a load that gives the open document back whole when it
// fails, the files themselves (LoadFromFile, SaveToFile), the item factory the readers create
// through and the paste of the internal clipboard. The records and the containers they call
// are the records base's (DocumentRecords.h).

#include "core/document/face/Document.h"
#include "core/document/face/DocumentHosts_p.h"
#include "core/document/files/DocumentFile.h"
#include "core/rtl/Exception.h"

#include <QFile>
#include <QSaveFile>

namespace kvt {

// --- Keeping the open document through a failed load -------------------------------------------

// Everything a load replaces. The lists and the settings objects are moved, not copied, so
// that the contents that come back are the very objects they were (items keep their layers,
// styles, symbols and undo targets; the data source keeps what it had opened).
struct TVLRBaseLabel::TLoadedContents {
    TVLRDocumentUnits Units;
    TVLRDocumentLayers Layers;
    TVLRMergeState Merge;
    TVLRDocumentSelection Selection;
    TVLRUndoHistory History;
    int32_t ReadedVer = 0;
    std::vector<std::unique_ptr<TVLRBaseItem>> Items;
    std::vector<std::unique_ptr<TVLRBaseItem>> Preview;
    std::vector<std::unique_ptr<TVLRBaseLibSymbol>> Symbols;
    TVLRBaseLibSymbol* CurrentLibSym = nullptr;
    std::vector<TIntSecPoint> Intersect;
    std::unique_ptr<TVLRBackSurf> BackSurf;
    std::unique_ptr<TVLRSettings> Settings;
    TVLRCalcQueue Calcs;
    TVLRGMLImportState GMLImport;
    int32_t MaxID = 1;
    QStringList ReadMessages;

    // Fresh settings objects of the document, as its constructor makes them.
    explicit TLoadedContents(TVLRDocumentHosts* aOwner)
        : BackSurf(std::make_unique<TVLRBackSurf>(aOwner)),
          Settings(std::make_unique<TVLRSettings>(aOwner)) {
        Units.Create(aOwner);
        Merge.Create(aOwner);
    }

    void SwapWith(TVLRBaseLabel& d) {
        using std::swap;
        Units.SwapContents(d.fUnitState);
        Layers.SwapContents(d.fLayerState);
        Merge.SwapContents(d.fMergeState);
        Selection.SwapContents(d.fSelectionState);
        History.SwapContents(d.fHistory);
        swap(ReadedVer, d.fReadedVer);
        swap(Items, d.fItems);
        swap(Preview, d.fPreview);
        d.PreviewChanged();
        swap(Symbols, d.fSymbols);
        swap(CurrentLibSym, d.fCurrentLibSym);
        {
            std::lock_guard<std::mutex> lock(d.fCriticalSection);
            swap(Intersect, d.fIntersect);
        }
        swap(BackSurf, d.fBackSurf);
        swap(Settings, d.fSettings);
        swap(Calcs, d.fCalcs);
        swap(GMLImport, d.fGMLImport);
        swap(MaxID, d.fMaxID);
        swap(ReadMessages, d.fReadMessages);
    }
};

void TVLRBaseLabel::LoadKeeping(const std::function<void()>& aRead) {
    std::vector<std::function<void()>> held;
    std::vector<std::function<void()>> dropped;
    // Frees the contents now in the lists the way clearing does (so that nothing keeps a
    // pointer into them), with its notices dropped.
    const auto freeContents = [this, &dropped] {
        fHeldNotices = &dropped;
        Clear({cleAll, cleBaseLayer, cleBaseStyle}, false);
    };
    TLoadedContents kept(fHosts.get());
    kept.SwapWith(*this);
    fHeldNotices = &held;
    CreateDefaults();
    try {
        aRead();
    } catch (...) {
        freeContents();
        kept.SwapWith(*this);
        fHeldNotices = nullptr;
        throw;
    }
    kept.SwapWith(*this);
    freeContents();
    kept.SwapWith(*this);
    fHeldNotices = nullptr;
    for (const auto& notice : held)
        notice();
}

void TVLRBaseLabel::ReadKeepingHistory(const std::function<void()>& aRead) {
    // Every item goes: its commands wait for an item of its ID.
    fHistory.ForgetTargets([](const TVLRBaseItem*) { return true; });
    TVLRUndoHistory held;
    held.SwapContents(fHistory);
    const auto giveBack = [this, &held] {
        held.SwapContents(fHistory);
        for (const auto& item : fItems)
            fHistory.Recreated(item.get(), item->InID());
    };
    try {
        aRead();
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

// --- Items -----------------------------------------------------------------------------------

TVLRBaseItem* TVLRBaseLabel::CreateItemOfKind(TKVTItemType aKind, bool aPreview) {
    return ItemFactory() ? ItemFactory()->CreateItem(*this, aKind, aPreview) : nullptr;
}

// --- Clipboard -------------------------------------------------------------------------------

void TVLRBaseLabel::PasteSelection() {
    PasteStream(fMemCopy);
}

// --- Files -----------------------------------------------------------------------------------

void TVLRBaseLabel::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    if (DocumentFormatOf(aFileName) == lfJSON)
        LoadJsonFromStream(&file);
    else
        LoadFromStream(&file);
    // The document is what its file holds: the save point.
    MarkSaved();
}

void TVLRBaseLabel::SaveToFile(const QString& aFileName, TKVTExt aExt) {
    // Written beside the target and renamed over it on success: a failed save keeps the old
    // file whole.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
    // Items changed outside an update batch wait for their layout until the batch ends; the
    // file gets their laid-out points, as a reader would compute them.
    CalcPending();
    if (aExt == lfJSON)
        SaveJsonToStream(&file);
    else
        SaveToStream(&file);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot write %1: %2").arg(aFileName, file.errorString()));
    // Only a file written whole holds the document's changes: the save point.
    MarkSaved();
}

} // namespace kvt
