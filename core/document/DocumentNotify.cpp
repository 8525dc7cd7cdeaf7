// Change notification: the observers, the routing of notices to their destinations, the
// payloads, the state flags, the update batch and the read bracket.

#include "core/document/ChangeCount.h"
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

// --- Observers -----------------------------------------------------------------------------

bool TVLRBaseLabel::IsObserverAttached(const IKVObserver* aObserver) const {
    return std::find(fObservers.begin(), fObservers.end(), aObserver) != fObservers.end();
}

void TVLRBaseLabel::Attach(IKVObserver* aObserver) {
    if (!aObserver || IsObserverAttached(aObserver)) return;
    if (auto* tracked = dynamic_cast<TVLRObserver*>(aObserver)) {
        // An observer that tracks its document watches one document at a time.
        if (tracked->fDocument && tracked->fDocument != this) tracked->fDocument->Detach(tracked);
        tracked->fDocument = this;
    }
    fObservers.push_back(aObserver);
    if (aObserver->TypeDest() == duEditor) {
        TKVChangeValue value = GetChangedValue(chLabelDef);
        aObserver->UpdateCtrl(chLabelDef, value);
        fConEditors = true;
    }
}

void TVLRBaseLabel::Detach(IKVObserver* aObserver) {
    const auto it = std::find(fObservers.begin(), fObservers.end(), aObserver);
    if (it != fObservers.end()) {
        fObservers.erase(it);
        if (auto* tracked = dynamic_cast<TVLRObserver*>(aObserver))
            if (tracked->fDocument == this) tracked->fDocument = nullptr;
    }
    fConEditors = std::any_of(fObservers.begin(), fObservers.end(),
                              [](IKVObserver* o) { return o->TypeDest() == duEditor; });
}

// --- Delivery ------------------------------------------------------------------------------

TKVChangeValue TVLRBaseLabel::GetChangedValue(TKVChange ch) const {
    TKVChangeValue v;
    switch (ch) {
    case chLabelDef:
    case chMeasure:
        v.fInt1 = fUnitState.fMeasure->GetSize(mtLabelWidth, false);
        v.fInt2 = fUnitState.fMeasure->GetSize(mtLabelHeight, false);
        break;
    case chBackSurf:
    case chAligns: v.fInt1 = -1; break;
    case chUnits: v.fInt1 = fUnitState.fUnits; break;
    case chPaint: v.fInt1 = fUpdate ? 1 : 0; break;
    case chDraw:
    case chCursor:
        v.fInt1 = TAct::fCurAction;
        v.fInt2 = TAct::fCurState;
        break;
    default: break;
    }
    return v;
}

void TVLRBaseLabel::ChangeValue(TKVChange ch) {
    // Counted before the batch or the hold decides when the watchers hear of it: a picture of
    // the document is stale from now on.
    NoteDocumentChange();
    if (fStates.Contains(lsUpdating) && ch == chMeasure) {
        fStates.Include(lsUpdateMeasure);
        return;
    }
    if (fHeldNotices) {
        fHeldNotices->push_back([this, ch] { ChangeValue(ch); });
        return;
    }
    // Observers may attach or detach others while they handle a notice: walk a copy and skip
    // those that have left meanwhile.
    const std::vector<IKVObserver*> observers = fObservers;
    for (IKVObserver* o : observers) {
        if (!IsObserverAttached(o)) continue;
        bool receives = false;
        switch (o->TypeDest()) {
        case duEditor: receives = ReachesEditor(ch); break;
        case duInspector:
            receives = ReachesInspector(ch);
            if (ch == chPropItem && fSelectionState.fItems.size() > 1 &&
                TAct::fCurAction == eaMove && TAct::fMoveType == mtObjects)
                receives = false; // a multi-item drag
            if (ch == chScrollSelect && fUnitState.fEditorMode == emInteractive) receives = false;
            break;
        case duPreview: receives = ReachesPreview(ch); break;
        case duSymbol: receives = false; break;
        }
        if (!receives) continue;
        TKVChangeValue value = ch == chEditInspect ? fChangeVal : GetChangedValue(ch);
        o->UpdateCtrl(ch, value);
    }
}

// --- States --------------------------------------------------------------------------------

void TVLRBaseLabel::ChangeState(TVelloraState aState, TVLRBaseItem* aItem) {
    NoteDocumentChange();
    fStates.Include(lsModified);
    switch (aState) {
    case lsUpdate:
        if (fUpdate)
            ChangeValue(chPaint);
        else
            fStates.Include(lsUpdate);
        break;
    case lsUpdateMeasure:
        if (fUpdate)
            ChangeValue(chMeasure);
        else
            fStates.Include(lsUpdateMeasure);
        break;
    case lsCalc:
        fStates.Include(lsUpdate);
        if (fUpdate) {
            if (aItem) aItem->CalcValues(2);
            ChangeValue(chPaint);
        } else if (aItem && fCalcs.Add(aItem)) {
            fStates.Include(lsCalc);
        }
        break;
    case lsCalcNoUpdate:
        if (aItem) aItem->CalcValues(2);
        break;
    default: break;
    }
}

void TVLRBaseLabel::CalcPending() {
    // By index: a recalculation may queue or drop items meanwhile.
    for (size_t i = 0; i < fCalcs.size(); ++i)
        fCalcs[i]->CalcValues(2);
    fCalcs.clear();
}

// --- Update batch --------------------------------------------------------------------------

void TVLRBaseLabel::BeginUpdate(bool aPaintOnEnd) {
    fUpdate = false;
    fStates.Include(lsUpdating);
    if (!aPaintOnEnd) fStates.Include(lsNoPaint);
    fHistory.HoldGroup();
}

void TVLRBaseLabel::EndUpdate() {
    fHistory.CloseGroup();
    CalcPending();
    fUpdate = true;
    FillSelPoints();
    fStates.Exclude(lsUpdating);
    if (fStates.Contains(lsUpdateMeasure))
        ChangeValue(chMeasure);
    else if (fStates.Contains(lsUpdate) && !fStates.Contains(lsNoPaint))
        ChangeValue(chPaint);
    fUpdate = false;
    fStates -= TVelloraStateOptions{lsNoPaint, lsUpdate, lsUpdateMeasure, lsCalc};
}

void TVLRBaseLabel::EndUpdateSelection() {
    fUpdate = true;
    fHistory.StoreModified(false);
    FillSelPoints();
    if (fSelectionState.fItems.size() == 1 &&
        (fSelectionState.fItems.front()->ItemType() == itText ||
         fSelectionState.fItems.front()->ItemType() == itRichText)) {
        ChangeValue(chChText);
        return;
    }
    ChangeValue(chSelect);
    ChangeValue(chPaint);
}

void TVLRBaseLabel::Refresh() {
    fUpdate = true;
    ChangeValue(chPaint);
    fUpdate = false;
}

// --- Read bracket --------------------------------------------------------------------------

void TVLRBaseLabel::BeginRead(bool aAppend) {
    if (!aAppend) {
        fMaxID = 1;
        ResetRefLines();
        Clear({cleAll}, true);
    }
    fPasted.clear();
    fPasteIDs.clear();
    fUndoOpt = fOptions.Contains(loUndoRedo);
    if (aAppend) fStates.Include(lsPaste);
    fStates += TVelloraStateOptions{lsUpdating, lsReading, lsUpdateMeasure};
    if (fUndoOpt) fOptions.Exclude(loUndoRedo);
    BeginUpdate(true);
}

void TVLRBaseLabel::EndRead(bool aNotifyUnits) {
    fHistory.ReleaseGroup();
    // Pasted connectors re-attach to the pasted copies of their ends; an end that was not
    // pasted keeps its ID and so the item it was attached to.
    for (TVLRBaseItem* item : fPasted)
        if (auto* link = dynamic_cast<IVLRConnectorItem*>(item)) {
            if (auto it = fPasteIDs.find(link->FromID()); it != fPasteIDs.end())
                link->SetFromID(it->second);
            if (auto it = fPasteIDs.find(link->ToID()); it != fPasteIDs.end())
                link->SetToID(it->second);
        }
    fPasteIDs.clear();
    if (!fStates.Contains(lsPaste) && fMaxID < INT32_MAX) ++fMaxID;
    fStates -= TVelloraStateOptions{lsPaste, lsUpdating, lsReading};
    fPasted.clear();

    // The document leaves the bracket with its options and flags restored even when linking
    // or recalculating what was read fails.
    struct TFinish {
        TVLRBaseLabel* doc;
        ~TFinish() {
            if (doc->fUndoOpt) doc->fOptions.Include(loUndoRedo);
            doc->fUpdate = false;
            doc->fStates -= TVelloraStateOptions{lsNoPaint, lsUpdate, lsUpdateMeasure, lsCalc};
        }
    } finish{this};

    AssignSymbolAndFlowLinks();
    CalcPending();
    SortItemsZLayer();
    CheckBackLayer();
    CheckIntersetions();
    fHistory.StoreModified(false);
    if (fMergeState.fData->SaveJson() && !fMergeState.fData->Json().isEmpty())
        fMergeState.fData->CheckJsonAfterRead();
    if (fUndoOpt) fOptions.Include(loUndoRedo);
    if (aNotifyUnits) ChangeValue(chUnits);
    if (fStates.Contains(lsUpdateMeasure))
        ChangeValue(chMeasure);
    else if (fStates.Contains(lsUpdate) && !fStates.Contains(lsNoPaint))
        ChangeValue(chPaint);
}

void TVLRBaseLabel::AbortRead() {
    if (!fStates.Contains(lsReading)) return;
    if (fStates.Contains(lsPaste)) {
        // The items this paste added go again, wherever they stand in the list by now.
        FreeItems(fPasted);
    } else {
        // A document read part way is not kept: an empty document with its base layer and
        // default style takes its place.
        Clear({cleItems, cleLayers, cleBaseLayer, cleCounters, cleSymbols, cleDimStyles,
               cleBaseStyle, clePreview, cleSelection},
              false);
        CreateDefaults();
        fLayerState.fActiveLayer = 0;
        fLayerState.fActiveDimStyle = 0;
    }
    EndRead(false);
}

// --- Double click --------------------------------------------------------------------------

bool TVLRBaseLabel::DoDblClick() {
    if (!GetEditable() || fSelectionState.fItems.size() != 1) return false;
    TKVTInsProp prop = ipMemo;
    int64_t number = 0;
    switch (fSelectionState.fItems.front()->ItemType()) {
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
    EditInspect(prop, number);
    return true;
}

} // namespace kvt
