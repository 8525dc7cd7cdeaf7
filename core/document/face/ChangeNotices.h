#pragma once

// The document's observers and change notices: attaching observers, routing a change to the
// destinations that receive it, the update batch, the state flags items report, and the read
// bracket around reading a document or pasted items. The document (TVLRBaseLabel) derives from
// this class, so these are its own operations; the class holds the observers, the state flags,
// the recalculation queue and what a read or a load keeps meanwhile. It steps the parts it
// serves (units, selection, layers, history, merge) and asks the rest of a read or a batch of
// the document through IVLRChangeNoticesHost.

#include "core/document/base/CalcQueue.h"
#include "core/document/face/DocumentObserver.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvt {

class IVLRChangeNoticesHost;

class TVLRBaseItem;
class TVLRDocumentLayers;
class TVLRDocumentSelection;
class TVLRDocumentUnits;
class TVLRMergeState;
class TVLRUndoHistory;

class TVLRChangeNotices {
public:
    // Ignores nullptr and an observer already attached. An editor (duEditor) receives
    // chLabelDef at once. Observers are not owned; an observer detaches itself before it goes
    // (TVLRObserver does so), and a document that goes first forgets them.
    void Attach(IKVObserver* aObserver);
    void Detach(IKVObserver* aObserver);
    bool ConEditors() const;
    int32_t ObserverCount() const;

    // Delivers ch to the observers whose destination receives it.
    void ChangeValue(TKVChange ch);
    TKVChangeValue GetChangedValue(TKVChange ch) const;
    // Opens an update batch; changes reported meanwhile end in one notice at EndUpdate
    // (none with aPaintOnEnd False, unless the measure changed). Batches do not nest.
    void BeginUpdate(bool aPaintOnEnd);
    void EndUpdate();
    // Closes a selection change (after a paste): leaves Update set.
    void EndUpdateSelection();
    // A forced paint notice.
    void Refresh();
    // Brackets the reading of a document (or of pasted items with aAppend). Undo recording is
    // off meanwhile and items keep the IDs of the stream.
    void BeginRead(bool aAppend);
    void EndRead(bool aNotifyUnits);
    // Closes a read that failed: a failed load leaves an empty document (one layer, one
    // dimension style), a failed paste removes the items it had added; then the bracket ends
    // as EndRead does.
    void AbortRead();
    // Runs aRead inside BeginRead ... EndRead; when it raises, AbortRead and pass the error on.
    template <class F> void ReadBracket(bool aAppend, bool aNotifyUnits, F&& aRead) {
        BeginRead(aAppend);
        try {
            std::forward<F>(aRead)();
        } catch (...) {
            AbortRead();
            throw;
        }
        EndRead(aNotifyUnits);
    }
    // Records a change reported by an item.
    void ChangeState(TVelloraState aState, TVLRBaseItem* aItem);
    void AddState(TVelloraState aState);
    void RemoveState(TVelloraState aState);
    // Recalculates the queued items, then empties the queue.
    void CalcPending();
    // Asks the inspectors to open the editor of the single selected item's main text property.
    bool DoDblClick();

    bool Update() const { return fUpdate; }
    void SetUpdate(bool aValue) { fUpdate = aValue; }
    TVelloraStateOptions States() const { return fStates; }
    // A pasted item that was stored with aStoredID reads as aNewID: pasted connectors follow
    // the map to the pasted copies of their ends.
    void NotePastedID(int32_t aStoredID, int32_t aNewID) { fPasteIDs[aStoredID] = aNewID; }

protected:
    TVLRChangeNotices(IVLRChangeNoticesHost& aHost, const TVLRDocumentUnits& aUnits,
                      TVLRDocumentSelection& aSelection, TVLRDocumentLayers& aLayers,
                      TVLRUndoHistory& aHistory, const TVLRMergeState& aMerge)
        : fHost(aHost), fUnitPart(aUnits), fSelectionPart(aSelection), fLayerPart(aLayers),
          fHistoryPart(aHistory), fMergePart(aMerge) {}
    ~TVLRChangeNotices() = default;
    TVLRChangeNotices(const TVLRChangeNotices&) = delete;
    TVLRChangeNotices& operator=(const TVLRChangeNotices&) = delete;

    std::vector<IKVObserver*> fObservers;
    bool fConEditors = false;
    bool fUpdate = false;
    TVelloraStateOptions fStates;
    // The payload of the next chEditInspect notice.
    TKVChangeValue fChangeVal;
    TVLRCalcQueue fCalcs;
    // The queued items are being laid out again: what they tell follows from changes made.
    bool fCalculating = false;
    // Whether undo recording was on when the read bracket opened.
    bool fUndoOpt = false;
    // The items the paste being read has added so far, and their stored -> new IDs.
    std::vector<TVLRBaseItem*> fPasted;
    std::unordered_map<int32_t, int32_t> fPasteIDs;
    // While a load runs, the notices it raises wait here (LoadKeeping).
    std::vector<std::function<void()>>* fHeldNotices = nullptr;

private:
    bool IsObserverAttached(const IKVObserver* aObserver) const;
    // Lays every item out again when the drawing scale or the display unit is no longer the
    // one they were laid out at.
    void FollowScaleAndUnits();

    // The drawing scale and the unit the items are laid out at: their sizes on paper (a text's
    // box, pen widths) are lengths of the drawing at that scale, a dimension shows its measure
    // in that unit, as a read lays them out.
    // A new document's (TVLRDocumentUnits).
    int64_t fItemsScale = 1;
    int32_t fItemsUnits = unMM;

    IVLRChangeNoticesHost& fHost;
    const TVLRDocumentUnits& fUnitPart;
    TVLRDocumentSelection& fSelectionPart;
    TVLRDocumentLayers& fLayerPart;
    TVLRUndoHistory& fHistoryPart;
    const TVLRMergeState& fMergePart;
};

} // namespace kvt
