// Change notification: the observers, the routing of notices to their destinations, the
// payloads, the state flags, the update batch and the read bracket.

#include "core/document/ChangeCount.h"
#include "core/document/ChangeNotices.h"
#include "core/document/Cmd.h"
#include "core/document/Document.h"
#include "core/document/KindServices.h"
#include "core/foundation/Act.h"

#include <algorithm>
#include <atomic>

namespace kvt {

namespace {

// Which destinations a notice reaches (before the inspector's two exceptions).
bool ReachesEditor(TKVChange ch) {
    switch (ch) {
    case chInspect:
    case chEditInspect:
    case chEndInspect:
    case chInspectPoint: return false;
    default: return true;
    }
}

bool ReachesInspector(TKVChange ch) {
    switch (ch) {
    case chPropItem:
    case chSelect:
    case chScrollSelect:
    case chInspect:
    case chEditInspect:
    case chInspectPoint:
    case chText:
    case chChText: return true;
    default: return false;
    }
}

bool ReachesPreview(TKVChange ch) {
    return ch == chMeasure || ch == chPaint || ch == chDraw;
}

std::atomic<uint64_t> gDocumentChanges{0};

} // namespace

uint64_t DocumentChanges() {
    return gDocumentChanges.load(std::memory_order_relaxed);
}

void NoteDocumentChange() {
    gDocumentChanges.fetch_add(1, std::memory_order_relaxed);
}

// The document is the one class deriving from this one.
TVLRBaseLabel& TVLRChangeNotices::Document() {
    return static_cast<TVLRBaseLabel&>(*this);
}

const TVLRBaseLabel& TVLRChangeNotices::Document() const {
    return static_cast<const TVLRBaseLabel&>(*this);
}

// --- Observers -----------------------------------------------------------------------------

bool TVLRChangeNotices::IsObserverAttached(const IKVObserver* aObserver) const {
    auto& d = Document();
    return std::find(d.fObservers.begin(), d.fObservers.end(), aObserver) != d.fObservers.end();
}

void TVLRChangeNotices::Attach(IKVObserver* aObserver) {
    auto& d = Document();
    if (!aObserver || IsObserverAttached(aObserver)) return;
    if (auto* tracked = dynamic_cast<TVLRObserver*>(aObserver)) {
        // An observer that tracks its document watches one document at a time.
        if (tracked->fDocument && tracked->fDocument != &d) tracked->fDocument->Detach(tracked);
        tracked->fDocument = &d;
    }
    d.fObservers.push_back(aObserver);
    if (aObserver->TypeDest() == duEditor) {
        TKVChangeValue value = GetChangedValue(chLabelDef);
        aObserver->UpdateCtrl(chLabelDef, value);
        d.fConEditors = true;
    }
}

void TVLRChangeNotices::Detach(IKVObserver* aObserver) {
    auto& d = Document();
    const auto it = std::find(d.fObservers.begin(), d.fObservers.end(), aObserver);
    if (it != d.fObservers.end()) {
        d.fObservers.erase(it);
        if (auto* tracked = dynamic_cast<TVLRObserver*>(aObserver))
            if (tracked->fDocument == this) tracked->fDocument = nullptr;
    }
    d.fConEditors = std::any_of(d.fObservers.begin(), d.fObservers.end(),
                                [](IKVObserver* o) { return o->TypeDest() == duEditor; });
}

// --- Delivery ------------------------------------------------------------------------------

bool TVLRChangeNotices::ConEditors() const {
    return Document().fConEditors;
}

int32_t TVLRChangeNotices::ObserverCount() const {
    return static_cast<int32_t>(Document().fObservers.size());
}

TKVChangeValue TVLRChangeNotices::GetChangedValue(TKVChange ch) const {
    auto& d = Document();
    TKVChangeValue v;
    switch (ch) {
    case chLabelDef:
    case chMeasure:
        v.fInt1 = d.fUnitState.Measure()->GetSize(mtLabelWidth, false);
        v.fInt2 = d.fUnitState.Measure()->GetSize(mtLabelHeight, false);
        break;
    case chBackSurf:
    case chAligns: v.fInt1 = -1; break;
    case chUnits: v.fInt1 = d.fUnitState.Units(); break;
    case chPaint: v.fInt1 = d.fUpdate ? 1 : 0; break;
    case chDraw:
    case chCursor:
        v.fInt1 = TAct::fCurAction;
        v.fInt2 = TAct::fCurState;
        break;
    default: break;
    }
    return v;
}

void TVLRChangeNotices::ChangeValue(TKVChange ch) {
    auto& d = Document();
    // Counted before the batch or the hold decides when the watchers hear of it: a picture of
    // the document is stale from now on.
    NoteDocumentChange();
    if (d.fStates.Contains(lsUpdating) && ch == chMeasure) {
        d.fStates.Include(lsUpdateMeasure);
        return;
    }
    if (d.fHeldNotices) {
        d.fHeldNotices->push_back([this, ch] { ChangeValue(ch); });
        return;
    }
    // Observers may attach or detach others while they handle a notice: walk a copy and skip
    // those that have left meanwhile.
    const std::vector<IKVObserver*> observers = d.fObservers;
    for (IKVObserver* o : observers) {
        if (!IsObserverAttached(o)) continue;
        bool receives = false;
        switch (o->TypeDest()) {
        case duEditor: receives = ReachesEditor(ch); break;
        case duInspector:
            receives = ReachesInspector(ch);
            if (ch == chPropItem && d.fSelectionState.List().size() > 1 &&
                TAct::fCurAction == eaMove && TAct::fMoveType == mtObjects)
                receives = false; // a multi-item drag
            if (ch == chScrollSelect && d.fUnitState.EditorMode() == emInteractive)
                receives = false;
            break;
        case duPreview: receives = ReachesPreview(ch); break;
        case duSymbol: receives = false; break;
        }
        if (!receives) continue;
        TKVChangeValue value = ch == chEditInspect ? d.fChangeVal : GetChangedValue(ch);
        o->UpdateCtrl(ch, value);
    }
}

// --- States --------------------------------------------------------------------------------

void TVLRChangeNotices::ChangeState(TVelloraState aState, TVLRBaseItem* aItem) {
    auto& d = Document();
    NoteDocumentChange();
    d.fStates.Include(lsModified);
    switch (aState) {
    case lsUpdate:
        if (d.fUpdate)
            ChangeValue(chPaint);
        else
            d.fStates.Include(lsUpdate);
        break;
    case lsUpdateMeasure:
        if (d.fUpdate)
            ChangeValue(chMeasure);
        else
            d.fStates.Include(lsUpdateMeasure);
        break;
    case lsCalc:
        d.fStates.Include(lsUpdate);
        if (d.fUpdate) {
            if (aItem) aItem->CalcValues(2);
            ChangeValue(chPaint);
        } else if (aItem && d.fCalcs.Add(aItem)) {
            d.fStates.Include(lsCalc);
        }
        break;
    case lsCalcNoUpdate:
        if (aItem) aItem->CalcValues(2);
        break;
    default: break;
    }
}

void TVLRChangeNotices::AddState(TVelloraState aState) {
    Document().fStates.Include(aState);
}

void TVLRChangeNotices::RemoveState(TVelloraState aState) {
    Document().fStates.Exclude(aState);
}

void TVLRChangeNotices::CalcPending() {
    auto& d = Document();
    // By index: a recalculation may queue or drop items meanwhile.
    for (size_t i = 0; i < d.fCalcs.size(); ++i)
        d.fCalcs[i]->CalcValues(2);
    d.fCalcs.clear();
}

// --- Update batch --------------------------------------------------------------------------

void TVLRChangeNotices::BeginUpdate(bool aPaintOnEnd) {
    auto& d = Document();
    d.fUpdate = false;
    d.fStates.Include(lsUpdating);
    if (!aPaintOnEnd) d.fStates.Include(lsNoPaint);
    d.fHistory.HoldGroup();
}

void TVLRChangeNotices::EndUpdate() {
    auto& d = Document();
    d.fHistory.CloseGroup();
    CalcPending();
    d.fUpdate = true;
    d.FillSelPoints();
    d.fStates.Exclude(lsUpdating);
    if (d.fStates.Contains(lsUpdateMeasure))
        ChangeValue(chMeasure);
    else if (d.fStates.Contains(lsUpdate) && !d.fStates.Contains(lsNoPaint))
        ChangeValue(chPaint);
    d.fUpdate = false;
    d.fStates -= TVelloraStateOptions{lsNoPaint, lsUpdate, lsUpdateMeasure, lsCalc};
}

void TVLRChangeNotices::EndUpdateSelection() {
    auto& d = Document();
    d.fUpdate = true;
    d.fHistory.StoreModified(false);
    d.FillSelPoints();
    if (d.fSelectionState.List().size() == 1 &&
        (d.fSelectionState.List().front()->ItemType() == itText ||
         d.fSelectionState.List().front()->ItemType() == itRichText)) {
        ChangeValue(chChText);
        return;
    }
    ChangeValue(chSelect);
    ChangeValue(chPaint);
}

void TVLRChangeNotices::Refresh() {
    auto& d = Document();
    d.fUpdate = true;
    ChangeValue(chPaint);
    d.fUpdate = false;
}

// --- Read bracket --------------------------------------------------------------------------

void TVLRChangeNotices::BeginRead(bool aAppend) {
    auto& d = Document();
    if (!aAppend) {
        d.fMaxID = 1;
        d.ResetRefLines();
        d.Clear({cleAll}, true);
    }
    d.fPasted.clear();
    d.fPasteIDs.clear();
    d.fUndoOpt = d.fOptions.Contains(loUndoRedo);
    if (aAppend) d.fStates.Include(lsPaste);
    d.fStates += TVelloraStateOptions{lsUpdating, lsReading, lsUpdateMeasure};
    if (d.fUndoOpt) d.fOptions.Exclude(loUndoRedo);
    BeginUpdate(true);
}

void TVLRChangeNotices::EndRead(bool aNotifyUnits) {
    auto& d = Document();
    d.fHistory.ReleaseGroup();
    // Pasted connectors re-attach to the pasted copies of their ends; an end that was not
    // pasted keeps its ID and so the item it was attached to.
    for (TVLRBaseItem* item : d.fPasted)
        if (auto* link = dynamic_cast<IVLRConnectorItem*>(item)) {
            if (auto it = d.fPasteIDs.find(link->FromID()); it != d.fPasteIDs.end())
                link->SetFromID(it->second);
            if (auto it = d.fPasteIDs.find(link->ToID()); it != d.fPasteIDs.end())
                link->SetToID(it->second);
        }
    d.fPasteIDs.clear();
    if (!d.fStates.Contains(lsPaste) && d.fMaxID < INT32_MAX) ++d.fMaxID;
    d.fStates -= TVelloraStateOptions{lsPaste, lsUpdating, lsReading};
    d.fPasted.clear();

    // The document leaves the bracket with its options and flags restored even when linking
    // or recalculating what was read fails.
    struct TFinish {
        TVLRBaseLabel* doc;
        ~TFinish() {
            if (doc->fUndoOpt) doc->fOptions.Include(loUndoRedo);
            doc->fUpdate = false;
            doc->fStates -= TVelloraStateOptions{lsNoPaint, lsUpdate, lsUpdateMeasure, lsCalc};
        }
    } finish{&d};

    d.AssignSymbolAndFlowLinks();
    CalcPending();
    d.SortItemsZLayer();
    d.CheckBackLayer();
    d.CheckIntersetions();
    d.fHistory.StoreModified(false);
    if (d.fMergeState.Data()->SaveJson() && !d.fMergeState.Data()->Json().isEmpty())
        d.fMergeState.Data()->CheckJsonAfterRead();
    if (d.fUndoOpt) d.fOptions.Include(loUndoRedo);
    if (aNotifyUnits) ChangeValue(chUnits);
    if (d.fStates.Contains(lsUpdateMeasure))
        ChangeValue(chMeasure);
    else if (d.fStates.Contains(lsUpdate) && !d.fStates.Contains(lsNoPaint))
        ChangeValue(chPaint);
}

void TVLRChangeNotices::AbortRead() {
    auto& d = Document();
    if (!d.fStates.Contains(lsReading)) return;
    if (d.fStates.Contains(lsPaste)) {
        // The items this paste added go again, wherever they stand in the list by now.
        d.FreeItems(d.fPasted);
    } else {
        // A document read part way is not kept: an empty document with its base layer and
        // default style takes its place.
        d.Clear({cleItems, cleLayers, cleBaseLayer, cleCounters, cleSymbols, cleDimStyles,
                 cleBaseStyle, clePreview, cleSelection},
                false);
        d.CreateDefaults();
        d.fLayerState.ResetActive();
    }
    EndRead(false);
}

// --- Double click --------------------------------------------------------------------------

bool TVLRChangeNotices::DoDblClick() {
    auto& d = Document();
    if (!d.GetEditable() || d.fSelectionState.List().size() != 1) return false;
    TKVTInsProp prop = ipMemo;
    int64_t number = 0;
    switch (d.fSelectionState.List().front()->ItemType()) {
    case itPara: number = 1; break;
    case itRichText: number = 1; break;
    case itPDF417: number = 10; break;
    case itDataMatrix: number = 11; break;
    case itQRCode: number = 12; break;
    case itFlow: number = 2; break;
    case itPackage: number = 14; break;
    case itImage:
        prop = ipImage;
        number = 1;
        break;
    case itTable:
        prop = ipTable;
        number = 2;
        break;
    case itPolyText:
        prop = ipPolyText;
        number = 2;
        break;
    default: return false;
    }
    d.EditInspect(prop, number);
    return true;
}

} // namespace kvt
