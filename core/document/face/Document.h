#pragma once

// The document: one drawing, label or diagram with everything in it. It keeps its state by
// concern in owned parts (DocumentParts.h): the selection, the layers and dimension styles, the
// undo history with the save point, the merge and data state and the units and measure; the
// item list with the IDs, the observers and the records' state are held by the operation bases
// that serve them. It owns the settings objects and the crossing points itself. Its published
// operations are grouped by concern in the base classes it derives from, which forward to the
// parts where those hold the rule (DESIGN.md, "The document and its parts").
//
// TVLRBaseLabel is abstract: it draws nothing, creates no item of a concrete kind and does no
// input or output. The item factories and every operation that needs a user-interface
// framework are pure virtual operations that the front-end documents implement; the compiler
// refuses to create the base class itself (the constructor is protected as well).

#include "core/document/base/CalcQueue.h"
#include "core/document/face/ChangeNotices.h"
#include "core/document/face/DocumentExtensions.h"
#include "core/document/face/DocumentObserver.h"
#include "core/document/face/DocumentParts.h"
#include "core/document/face/DocumentRecords.h"
#include "core/document/face/EditingOperations.h"
#include "core/document/face/FrontEndOperations.h"
#include "core/document/face/LayersAndStyles.h"
#include "core/document/face/ModalEditGuard.h"
#include "core/document/face/NumberedLists.h"
#include "core/document/face/UndoOperations.h"
#include "core/document/face/UnitsAndBackground.h"
#include "core/document/items/Item.h"
#include "core/document/items/ItemCrossings.h"
#include "core/document/items/LibSymbol.h"
#include "core/document/merge/MergeOperations.h"
#include "core/document/merge/MergeState.h"
#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentSelection.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/document/parts/UndoHistory.h"
#include "core/document/settings/BackSurf.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class QIODevice;

namespace kvt {

class IVLRCommandHost;
class TVLRBaseLabel;
class TVLRCmd;
struct TCmdTarget;
class TDeletionPlaces;

// Events of the document besides those of the shared types.
using TNotifyEvent = std::function<void(QObject* Sender)>;
using TKVTSelectItem = std::function<void(QObject* Sender, TVLRBaseItem* aItem)>;

// The process-wide loader of diagram text (Mermaid, PlantUML) into a document: set by the
// front end that provides the layouts; True when the text was loaded.
using TKVTDiagramLoader =
    std::function<bool(TVLRBaseLabel* aDocument, const QString& aText, TKVTDiagramFormat aFormat)>;
// Stores the loader; a later call replaces the earlier one, an empty function removes it.
void KVTSetDiagramLoader(TKVTDiagramLoader aLoader);

class TVLRBaseLabel : public QObject,
                      private TVLRDocumentParts,
                      public TVLRDocumentExtensions,
                      public TVLREditingOperations,
                      public TVLRUnitsAndBackground,
                      public TVLRUndoOperations,
                      public TVLRNumberedLists,
                      public TVLRMergeOperations,
                      public TVLRChangeNotices,
                      public TVLRDocumentRecords,
                      public TVLRLayersAndStyles,
                      public IVLRFrontEndOperations {
public:
    // A grip of the selection (DocumentSelection.h).
    using TKVSelectionValue = TVLRSelectionGrip;

    ~TVLRBaseLabel();

    TVLRBaseLabel(const TVLRBaseLabel&) = delete;
    TVLRBaseLabel& operator=(const TVLRBaseLabel&) = delete;

    // --- Component life-cycle ----------------------------------------------------------------
    // A front end sets Loading while it applies stored properties and then calls Loaded once;
    // the Designer plugin sets Designing. Setters that would notify or check while properties
    // are applied only store their value meanwhile.

    bool Loading() const { return fLoading; }
    // Ending the loading stretch checks the sheet it left, as Loaded does, for a host that
    // does not call Loaded: one that does not fit is put back as it was before loading, and
    // EInvalidOperation is raised with the reason.
    void SetLoading(bool aValue);
    bool Designing() const { return fDesigning; }
    void SetDesigning(bool aValue) { fDesigning = aValue; }
    bool Destroying() const { return fDestroying; }
    // Ends the loading stretch. Outside the designer: reloads the message texts from
    // LanguageFileName, resets the action tracker and raises OnInfoMsg, and lets the data
    // source check its JSON text. A sheet loading left that does not fit is put back as it was
    // before loading, and Loaded raises EInvalidOperation with the reason once all of that is
    // done.
    virtual void Loaded();

    // Copies the options, the data source, the background surface, the measure and the three
    // folders of another document; no items, layers, styles or counters. A sheet this
    // document does not take (TVLRMeasure::Assign) is refused before anything is copied.
    void Assign(const TVLRBaseLabel& Source);

    // --- Properties ---------------------------------------------------------------------------

    bool Modified() const { return fHistory.Modified(); }
    // See TVLRUndoHistory::SetModified.
    void SetModified(bool aValue);
    int32_t IdxLayerBack() const { return fLayerState.BackIndex(); }
    int32_t NumRefLines() const { return fSelectionState.RefLineCount(); }
    TKVTAngle Angle() const { return fUnitState.Angle(); }

    TVelloraOptions Options() const { return fOptions; }
    void SetOptions(TVelloraOptions aValue) { fOptions = aValue; }
    TKVTUnits Units() const { return fUnitState.Units(); }
    // Outside the drawing modes dm, m, ft and yd fall back to mm; sends chUnits.
    void SetUnits(TKVTUnits aValue);
    // Arrow lines that show their measured length recalculate it; True when any did.
    bool CheckNeedDrawUnits();
    TKVTEditorMode EditorMode() const { return fUnitState.EditorMode(); }
    void SetEditorMode(TKVTEditorMode aValue);
    bool LayerZOrder() const { return fLayerState.ZOrder(); }
    void SetLayerZOrder(bool aValue);
    QString LanguageFileName() const { return fLngFileName; }
    void SetLngFileName(const QString& aValue);
    void SetLanguageFileName(const QString& aValue) { SetLngFileName(aValue); }
    // True when editing is allowed and the mode is not interactive.
    bool GetEditable() const;
    bool Editable() const { return GetEditable(); }
    void SetEditable(bool aValue) { fEditable = aValue; }
    bool ShowDispWidthHandle() const { return fShowDispWidthHandle; }
    void SetShowDispWidthHandle(bool aValue) { fShowDispWidthHandle = aValue; }
    QString ImageFolder() const { return fImageFolder; }
    void SetImageFolder(const QString& aValue) { fImageFolder = aValue; }
    QString OpenImgFolder() const { return fOpenImgFolder; }
    // The count of open modal editors (ModalEditGuard.h).
    void BeginModalEdit() { ++fModalEdits; }
    void EndModalEdit() {
        if (fModalEdits > 0) --fModalEdits;
    }
    int32_t ModalEditCount() const { return fModalEdits; }
    void SetOpenImgFolder(const QString& aValue) { fOpenImgFolder = aValue; }
    QString LibraryFolder() const { return fLibraryFolder; }
    void SetLibraryFolder(const QString& aValue) { fLibraryFolder = aValue; }

    // The owned settings objects; a const document hands out const ones. Writing copies the
    // given object into the owned one; nullptr is ignored.
    TVLRMeasure* Measure() { return fUnitState.Measure(); }
    const TVLRMeasure* Measure() const { return fUnitState.Measure(); }
    void SetMeasure(const TVLRMeasure* aValue);
    TVLRMapping* Mapping() { return fMapping.get(); }
    const TVLRMapping* Mapping() const { return fMapping.get(); }
    void SetMapping(const TVLRMapping* aValue);
    TVLRBackSurf* BackSurf() { return fBackSurf.get(); }
    const TVLRBackSurf* BackSurf() const { return fBackSurf.get(); }
    void SetBackSurf(const TVLRBackSurf* aValue);
    TVLRSettings* Settings() { return fSettings.get(); }
    const TVLRSettings* Settings() const { return fSettings.get(); }
    void SetSettings(const TVLRSettings* aValue);
    TVLRData* Data() { return fMergeState.Data(); }
    const TVLRData* Data() const { return fMergeState.Data(); }
    void SetData(const TVLRData* aData);
    TVLRBasePrintInfo* PrintInfo() { return fMergeState.PrintInfo(); }
    const TVLRBasePrintInfo* PrintInfo() const { return fMergeState.PrintInfo(); }

    // --- Owned parts --------------------------------------------------------------------------
    // The document's state by concern, read only; each part's header says what it holds. The
    // editing engine steps the selection and the undo history through the parts it is handed
    // when it is installed (EditingEngine.h); the document's own classes through the interfaces
    // it implements for them.

    const TVLRDocumentSelection& SelectionState() const { return fSelectionState; }
    const TVLRDocumentLayers& LayerState() const { return fLayerState; }
    const TVLRUndoHistory& History() const { return fHistory; }
    const TVLRMergeState& MergeState() const { return fMergeState; }
    const TVLRDocumentUnits& UnitState() const { return fUnitState; }

    // --- Items --------------------------------------------------------------------------------

    // The lists of NumberedLists.h, as the merge and the records walk them (MergeHost.h,
    // RecordsHost.h; ItemList is below with what the other bases ask).
    const std::vector<std::unique_ptr<TVLRBaseItem>>& PreviewList() const {
        return TVLRNumberedLists::PreviewList();
    }
    const std::vector<std::unique_ptr<TVLRBaseLibSymbol>>& SymbolList() const {
        return TVLRNumberedLists::SymbolList();
    }

    // Creates an item of class T on this document (T's constructor takes the document first)
    // and enters it into the item list, or the preview list for a preview clone. The creation
    // of a list item is recorded for undo; that of a preview clone is not (undoing it would
    // act on an item outside the item list). The item is entered only once it is fully
    // constructed: a constructor that fails leaves nothing reachable behind (no list entry, no
    // undo command, no queued recalculation).
    template <class T, class... Args> T* NewItem(Args&&... args) {
        const TBirthMark mark = MarkBirth();
        std::unique_ptr<T> item;
        try {
            item = std::make_unique<T>(this, std::forward<Args>(args)...);
        } catch (...) {
            UndoBirth(mark);
            throw;
        }
        T* raw = item.get();
        EnterItem(std::move(item));
        return raw;
    }

    // --- Library symbols ----------------------------------------------------------------------

    // Takes aSymbol into the document and makes it current, unless a symbol of its Guid is
    // present: then that one becomes current and aSymbol is freed with aDeleteIfExists, or
    // handed back to the caller without it. Returns what the caller keeps (else nullptr).
    std::unique_ptr<TVLRBaseLibSymbol> AddSymbol(std::unique_ptr<TVLRBaseLibSymbol> aSymbol,
                                                 bool aDeleteIfExists);
    // Every symbol whose Guid matches (case ignored) becomes current in turn: the last wins.
    bool SymbolByGuid(const QString& aGuid);
    // The first matching symbol becomes current.
    bool FindSymbolByGuid(const QString& aGuid);
    TVLRBaseLibSymbol* CurrentLibSym() const { return fCurrentLibSym; }
    void SetCurrentLibSym(TVLRBaseLibSymbol* aSym);
    // False when the file does not exist or the front end offers no library reader.
    bool LoadSymbolByGuid(const QString& aFile, const QString& aGuid);
    bool LoadSymbolByName(const QString& aFile, const QString& aName);
    // Re-attaches connectors, symbol items and dimension items after a read.
    void AssignSymbolAndFlowLinks();

    // --- Counters -----------------------------------------------------------------------------

    TVLRCounter* FindCounter(const QString& coName) const {
        return fMergeState.FindCounter(coName);
    }
    bool CounterName(const QString& coName, const TVLRCounter* aCounter) const {
        return fMergeState.CounterNameTaken(coName, aCounter);
    }
    QString CounterValue(const QString& coName) const { return fMergeState.CounterValue(coName); }
    // Unbinds the items bound to that counter by exact name, then frees it.
    bool RemoveCounter(TVLRCounter* aCounter);

    // --- Editing action -----------------------------------------------------------------------

    TKVTEdAction GetAction() const;
    TKVTEdAction Action() const { return GetAction(); }
    TKVTEdState GetState() const;
    TKVTEdState EditorState() const { return GetState(); }
    void SetAction(TKVTEdAction a);
    void ResetAction();
    void LastAction();
    // The text capability of the first selected item when it is a text or a rich text.
    IKVTText* GetTextObject() const;
    const TKVTSInfo& Info() const { return fInfo; }

    // --- Diagram text -------------------------------------------------------------------------

    bool LoadFromDiagramText(const QString& aText, TKVTDiagramFormat aFormat);
    // Reads the file as UTF-8 (Windows-1252 when it is not valid UTF-8); dgAuto takes the
    // language from the file extension.
    bool LoadFromDiagram(const QString& aFilename, TKVTDiagramFormat aFormat);

    // --- Selection and clearing ----------------------------------------------------------------

    void AddToSelection(TVLRBaseItem* aValue, bool aNotify);
    bool Selected(const TVLRBaseItem* aItem) const { return fSelectionState.Contains(aItem); }
    // Empties the parts named in aValue; see the clear options.
    void Clear(TKVTClearOpts aValue, bool aPaint);
    void ResetRefLines() { fSelectionState.ResetRefLines(); }
    void ResetDimStyles() { fLayerState.ResetStyles(); }
    // Makes aValue the only selected item, in state aState; nullptr changes nothing.
    void SetSelection(TVLRBaseItem* aValue, TKVTItemState aState);
    bool IsInSelection(int32_t aInID) const { return fSelectionState.ContainsID(aInID); }
    // Selects the next (previous) visible and selectable item after the first selected one;
    // False at the end, without wrapping round.
    bool SelectNext();
    bool SelectPrior();
    // Moves the first selected item to the start (end) of the drawing order.
    void SendToBack();
    void BringToFront();
    // 0-based place of the item in the drawing order, -1 when absent.
    int32_t ItemIndex(const TVLRBaseItem* aItem) const;
    // Deletes the item and every connector that ends on it (listed or not); the
    // deletions are recorded as one undo step.
    void DeleteItem(TVLRBaseItem* aItem, bool RemoveSelection);
    // Deletes every selected item (from the last selected) as one undo step, then clears the
    // selection.
    void DeleteSelection();
    // Deletes point aPos of the first selected item (a polyline, polygon or Bezier curve).
    bool DeletePoint(int32_t aPos);
    // Deletes layer aIdx (1-based) and moves its items to layer 1; False for layer 1,
    // EListError outside 2..LayersCount. The active layer stays active.
    bool DeleteLayer(int16_t aIdx);
    // Raises "Default style cannot be removed" for the style of ID 1; False for the only style.
    bool DeleteActiveDimStyle();
    // An empty document with the measure reset.
    void New();
    // Frees the library symbols that neither the drawing nor the undo history uses.
    void CleanLibray();

    // --- Units and background -----------------------------------------------------------------

    // The conversions and the background queries are in UnitsAndBackground.h.

    // ImageFolder when rooted, else below the folder of the running program.
    QString GetAbsoluteImagePath() const;
    // Builds (aReset) or refreshes the texts of the title block on the box layer of a
    // flowchart or technical drawing; creates the box layer when there is none.
    void FillBoxLayer(bool aReset);

    // --- Editing operations the document calls ------------------------------------------------
    // Those the editing engine carries out are in EditingOperations.h; these keep the lists
    // consistent.

    void ClearSelection(bool aNotify);
    // The connector list of the selection: every connector whose either end is a selected item.
    void FillLinkList();
    // Re-sorts the items by the position of their layers when LayerZOrder is set.
    void SortItemsZLayer();
    void EmptyIntersect();
    void RemoveElementFromIntersections(int32_t aInID);
    // Raises OnInfoMsg with the action and state texts kept in the document.
    void FireInfoEvent(bool checkEditors);
    void ResetMultiDragState();
    // The first selected item, or nullptr.
    TVLRBaseItem* Select() const { return fSelectionState.First(); }
    // A copy of the crossing points, taken under the lock.
    std::vector<TIntSecPoint> Intersections() const;

    // --- Front-end operations ---------------------------------------------------------------
    // The rest of what the front end implements is in FrontEndOperations.h.

    // Prepares the data merge; front ends extend it with the preview clones.
    virtual void CheckPrintData();
    // Pastes the internal clipboard (PasteStream of MemCopy); front ends may extend it.
    virtual void PasteSelection();
    virtual void ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                           int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) = 0;
    // The document file: JSON for a ".json" name, the binary form for any other; see
    // DocumentFile.h. A failed load raises and leaves the document as the load bracket leaves
    // it (untouched for a refused version); a failed save leaves the old file whole.
    virtual void LoadFromFile(const QString& aFileName);
    virtual void SaveToFile(const QString& aFileName, TKVTExt aExt);
    // The import's state, for the importer.
    TVLRGMLImportState& GMLImport() { return fGMLImport; }
    const TVLRGMLImportState& GMLImport() const { return fGMLImport; }

    // --- Extension points (DocumentExtensions.h, EditingOperations.h) ------------------------
    // What the editing engine hands back: the grips of the selection and the crossing points
    // (stored under the lock).
    void SetSelPoints(std::vector<TKVSelectionValue> aGrips) {
        fSelectionState.Grips() = std::move(aGrips);
    }
    void SetIntersections(std::vector<TIntSecPoint> aPoints);

    // --- Events -------------------------------------------------------------------------------

    TKVTInfoMsgEvent OnInfoMsg;
    TKVTGetFontListEvent OnGetFontListEvent;
    TKVTUndoRedoEvent OnUndoRedoEvent;
    TKVTReadSymEvent OnReadSymEvent;
    TKVTSelectItem OnSelectItem;
    TKVTSelectItem OnUnSelectItem;
    TNotifyEvent OnLabelRotate;
    TKVTGMLCoordinateTransformEvent OnGMLCoordinateTransform;
    TNotifyEvent OnBeforePrint;
    TNotifyEvent OnAfterPrint;

    // --- Undo history (UndoHistory.h) -----------------------------------------------------------

    // The undo and redo operations are in UndoOperations.h.

protected:
    // The descendant's constructor; AOwner is the Qt parent.
    explicit TVLRBaseLabel(QObject* AOwner = nullptr);

public:
    // --- Internal API of the document's own classes ----------------------------------------------
    // The document's own classes ask it through a private adapter (DocumentHosts_p.h), which
    // forwards to these and to the operations above; applications use the operations above.

    // The document as an undo step records on it, for the steps and records of the commands
    // (commands/*.h). Outside core/document the host is a name without a body.
    operator IVLRCommandHost&();
    // Items on layers that are being freed move to layer 1.
    void RehomeItems(const TVLRLayer* aLayer);
    // Orders the items by aRanks, one an item in the present order (an item past its end ranks
    // last); items of equal rank keep their order. The undo steps of the order use it.
    void ReorderItems(const std::vector<size_t>& aRanks);
    // The front end's class of a kind, created on this document (NewItem) with its default
    // points; nullptr for a kind it does not make. The base asks the installed item factory.
    virtual TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview);
    // A document with one layer and one dimension style, both named "Default", where it had none.
    void CreateDefaults();
    // Takes the items out of the item list and every other list, and frees them.
    void FreeItems(const std::vector<TVLRBaseItem*>& aItems);
    // Runs a whole-document read on an emptied document: on success the old contents go and
    // the notices the read raised are delivered; on failure the old contents come back and
    // nothing is notified.
    void LoadKeeping(const std::function<void()>& aRead);
    // Reads aSource (a document read elsewhere, on any thread) in place of what this document
    // holds, as reading aSource's binary record would, but the items change documents instead
    // of being written and read again: the record of everything else (settings, layers,
    // styles, counters, symbols) is read, then aSource's items join the list as they stand.
    // aSource is left without items.
    void LoadMovingItems(TVLRBaseLabel& aSource);
    void PushCommand(std::unique_ptr<TVLRCmd> aCmd);
    // --- Internal API of the editing engine ---------------------------------------------------
    // The engine steps the selection and the undo history through the parts it was handed.

    // Item and layer both visible and selectable.
    bool ItemEligible(const TVLRBaseItem* aItem) const { return Eligible(aItem); }
    void SetInfo(const TKVTSInfo& aInfo) { fInfo = aInfo; }
    // Asks the inspectors to open editor aProp on property aNumber (chEditInspect).
    void EditInspect(int64_t aProp, int64_t aNumber);
    // Takes aItem out of the selection (isNormal, OnUnSelectItem); grips are the caller's.
    void RemoveFromSelection(TVLRBaseItem* aItem);
    void SetRefLines(const std::array<TKVTRefLine, 4>& aLines, int32_t aCount) {
        fSelectionState.SetRefLines(aLines, aCount);
    }
    void SetLabelAngle(TKVTAngle aAngle) { fUnitState.SetAngle(aAngle); }
    // Walks the crossing points from the last under the lock and copies out only the first
    // for which aHit answers true.
    bool FindIntersection(const std::function<bool(const TIntSecPoint&)>& aHit,
                          TIntSecPoint& aFound) const;

    // Runs aRead, a read of the whole document (LoadFromStream), keeping the undo history that
    // a load would empty: the commands of the items it frees reach the items read in their
    // place by their IDs, as after an undo re-creates an item. Also when the read fails and
    // the old items come back.
    void ReadKeepingHistory(const std::function<void()>& aRead);

    // The one guarded way to read a single item (CreateElementFromStream, undo, redo, paste):
    // aRead creates the item with NewItem and reads its record. When it raises, the items it
    // added go again with what their creation recorded, and the error passes on, so a half-read
    // item never stays in the lists.
    // The recalculation the record asked for runs inside the guard too: an item that cannot
    // be laid out (even for want of memory) goes like one that cannot be read.
    template <class F> TVLRBaseItem* ReadOneItem(F&& aRead) {
        const TReadMark mark = MarkRead();
        try {
            TVLRBaseItem* item = std::forward<F>(aRead)();
            CalcReadSince(mark);
            return item;
        } catch (...) {
            DropReadSince(mark);
            throw;
        }
    }

private:
    // What a constructor may have added to the document's lists before it failed.
    struct TBirthMark {
        size_t Undo = 0;
        size_t Redo = 0;
        size_t Calcs = 0;
        size_t Selection = 0;
    };
    TBirthMark MarkBirth() const;
    void UndoBirth(const TBirthMark& aMark);
    // What a single-item read may have added to the item and preview lists besides.
    struct TReadMark {
        TBirthMark Birth;
        size_t Items = 0;
        size_t Preview = 0;
    };
    TReadMark MarkRead() const;
    void DropReadSince(const TReadMark& aMark);
    // Recalculates the items queued since aMark and takes them off the queue.
    void CalcReadSince(const TReadMark& aMark);
    void EnterItem(std::unique_ptr<TVLRBaseItem> aItem);
    // Takes items out of the non-owning lists (selection, connectors, recalculation queue,
    // grips) and out of the undo commands before they are freed.
    void ForgetItem(const TVLRBaseItem* aItem);
    void ForgetItems(const std::function<bool(const TVLRBaseItem*)>& aGoing);
    // Deleting: records the deletions of aItem and its connectors at their places, adds them
    // to aGoing and takes them out of the selection as DeleteItem does; FreeDeleted frees them.
    void DeleteWithLinks(TVLRBaseItem* aItem, bool RemoveSelection, TDeletionPlaces& aPlaces,
                         std::vector<TVLRBaseItem*>& aGoing);
    void FreeDeleted(const std::vector<TVLRBaseItem*>& aGoing);
    bool Eligible(const TVLRBaseItem* aItem) const;
    bool SelectStep(bool aForward);
    void MoveFirstSelected(bool aToFront);
    void DropFromLists(const std::function<bool(const TVLRBaseItem*)>& aGoing);
    // What a document load replaces (DocumentFiles.cpp): a failed load puts it back whole.
    struct TLoadedContents;

public:
    // Holds one undo group open for its lifetime, so that an operation over several items is
    // undone in one step; inside a group already open (or a replay) it adds nothing.
    class TUndoGroup {
    public:
        explicit TUndoGroup(TVLRBaseLabel& aDocument)
            : fHistory(aDocument.fHistory), fOpened(fHistory.OpenGroup()) {}
        ~TUndoGroup() {
            if (fOpened) fHistory.CloseGroup();
        }
        TUndoGroup(const TUndoGroup&) = delete;
        TUndoGroup& operator=(const TUndoGroup&) = delete;

    private:
        TVLRUndoHistory& fHistory;
        const bool fOpened;
    };

private:
    void StoreInfo(const TKVTSInfo& aInfo) { fInfo = aInfo; }

    friend class TVLRDocumentHosts;
    friend TVLRDocumentHosts& HostsOf(TVLRBaseLabel& aDocument);
    friend const TVLRDocumentHosts& HostsOf(const TVLRBaseLabel& aDocument);

    bool fLoading = false;
    bool fDesigning = false;
    bool fDestroying = false;

    bool fEditable = true;
    bool fShowDispWidthHandle = false;
    std::vector<TIntSecPoint> fIntersect;
    std::vector<TIntSecPoint> newIntersectList;
    mutable std::mutex fCriticalSection;
    bool fComputActive = false;
    bool fNeedsComput = false;
    bool fTerminando = false;
    std::unique_ptr<TVLRBackSurf> fBackSurf;
    std::unique_ptr<TVLRSettings> fSettings;
    std::unique_ptr<TVLRMapping> fMapping;
    TVelloraOptions fOptions;
    QString fLngFileName;
    TKVTSInfo fInfo;
    QString fImageFolder;
    QString fOpenImgFolder;
    int32_t fModalEdits = 0;
    QString fLibraryFolder;
    TKVTPtoA aPoints;
    TVLRBaseLibSymbol* fCurrentLibSym = nullptr;
    TVLRGMLImportState fGMLImport;
};

} // namespace kvt
