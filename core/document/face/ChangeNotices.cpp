// Change notification: the observers, the routing of notices to their destinations, the
// payloads, the state flags, the update batch and the read bracket.

#include "core/document/face/ChangeNotices.h"

#include "core/document/base/ChangeCount.h"
#include "core/document/commands/Cmd.h"
#include "core/document/face/ChangeNoticesHost.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/MergeState.h"
#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentSelection.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/document/parts/UndoHistory.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/ItemKindList.h"

#include <algorithm>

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

} // namespace

// --- Observers -----------------------------------------------------------------------------

bool TVLRChangeNotices::IsObserverAttached(const IKVObserver* aObserver) const {
    return std::find(fObservers.begin(), fObservers.end(), aObserver) != fObservers.end();
}

void TVLRChangeNotices::Attach(IKVObserver* aObserver) {
    if (!aObserver || IsObserverAttached(aObserver)) return;
    if (auto* tracked = dynamic_cast<TVLRObserver*>(aObserver)) {
        // An observer that tracks its document watches one document at a time: it leaves the
        // one it watched and comes back here through Watch.
        if (tracked->Document() != fHost.Face()) {
            tracked->Watch(fHost.Face());
            return;
        }
    }
    fObservers.push_back(aObserver);
    if (aObserver->TypeDest() == duEditor) {
        TKVChangeValue value = GetChangedValue(chLabelDef);
        aObserver->UpdateCtrl(chLabelDef, value);
        fConEditors = true;
    }
}

void TVLRChangeNotices::Detach(IKVObserver* aObserver) {
    const auto it = std::find(fObservers.begin(), fObservers.end(), aObserver);
    if (it != fObservers.end()) {
        fObservers.erase(it);
        if (auto* tracked = dynamic_cast<TVLRObserver*>(aObserver))
            if (tracked->Document() == fHost.Face()) tracked->Watch(nullptr);
    }
    fConEditors = std::any_of(fObservers.begin(), fObservers.end(),
                              [](IKVObserver* o) { return o->TypeDest() == duEditor; });
}

// --- Delivery ------------------------------------------------------------------------------

bool TVLRChangeNotices::ConEditors() const {
    return fConEditors;
}

int32_t TVLRChangeNotices::ObserverCount() const {
    return static_cast<int32_t>(fObservers.size());
}

TKVChangeValue TVLRChangeNotices::GetChangedValue(TKVChange ch) const {
    TKVChangeValue v;
    switch (ch) {
    case chLabelDef:
    case chMeasure:
        v.fInt1 = fUnitPart.Measure()->GetSize(mtLabelWidth, false);
        v.fInt2 = fUnitPart.Measure()->GetSize(mtLabelHeight, false);
        break;
    case chBackSurf:
    case chAligns: v.fInt1 = -1; break;
    case chUnits: v.fInt1 = fUnitPart.Units(); break;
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

void TVLRChangeNotices::ChangeValue(TKVChange ch) {
    // Counted before the batch or the hold decides when the watchers hear of it: a picture of
    // the document is stale from now on.
    NoteDocumentChange();
    if (fStates.Contains(lsUpdating) && ch == chMeasure) {
        fStates.Include(lsUpdateMeasure);
        return;
    }
    if (ch == chMeasure || ch == chUnits) FollowScaleAndUnits();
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
            if (ch == chPropItem && fSelectionPart.List().size() > 1 &&
                TAct::fCurAction == eaMove && TAct::fMoveType == mtObjects)
                receives = false; // a multi-item drag
            if (ch == chScrollSelect && fUnitPart.EditorMode() == emInteractive) receives = false;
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

void TVLRChangeNotices::ChangeState(TVelloraState aState, TVLRBaseItem* aItem) {
    NoteDocumentChange();
    // An item's change the history did not record keeps later changes out of the step before.
    if (aItem != nullptr && !fCalculating && !aItem->FromPreview() &&
        !fStates.Contains(lsReading))
        fHistoryPart.NoteItemChanged(aItem);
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
        } else if (aItem && !aItem->FromPreview() && fCalcs.Add(aItem)) {
            // A preview clone is calculated when the sheet fills it, not again later.
            fStates.Include(lsCalc);
        }
        break;
    case lsCalcNoUpdate:
        if (aItem) aItem->CalcValues(2);
        break;
    default: break;
    }
}

void TVLRChangeNotices::AddState(TVelloraState aState) {
    fStates.Include(aState);
}

void TVLRChangeNotices::RemoveState(TVelloraState aState) {
    fStates.Exclude(aState);
}

void TVLRChangeNotices::FollowScaleAndUnits() {
    const int64_t scale = fUnitPart.Measure()->DrawScale();
    const int32_t units = fUnitPart.Units();
    if ((scale == fItemsScale && units == fItemsUnits) || fStates.Contains(lsReading)) return;
    fItemsScale = scale;
    fItemsUnits = units;
    // What the document saves is then what opening it again lays out.
    for (const auto& item : fHost.ItemList()) {
        item->CalcValues(2);
        item->UpdateBounds();
    }
}

void TVLRChangeNotices::CalcPending() {
    // By index: a recalculation may queue or drop items meanwhile.
    const bool calculating = fCalculating;
    fCalculating = true;
    try {
        for (size_t i = 0; i < fCalcs.size(); ++i)
            fCalcs[i]->CalcValues(2);
    } catch (...) {
        fCalculating = calculating;
        throw;
    }
    fCalculating = calculating;
    fCalcs.clear();
}

// --- Update batch --------------------------------------------------------------------------

void TVLRChangeNotices::BeginUpdate(bool aPaintOnEnd) {
    fUpdate = false;
    fStates.Include(lsUpdating);
    if (!aPaintOnEnd) fStates.Include(lsNoPaint);
    fHistoryPart.HoldGroup();
}

void TVLRChangeNotices::EndUpdate() {
    fHistoryPart.CloseGroup();
    CalcPending();
    TVLRCmd::TakeRecordsLeft(fHistoryPart);
    fUpdate = true;
    fHost.FillSelPoints();
    fStates.Exclude(lsUpdating);
    if (fStates.Contains(lsUpdateMeasure))
        ChangeValue(chMeasure);
    else if (fStates.Contains(lsUpdate) && !fStates.Contains(lsNoPaint))
        ChangeValue(chPaint);
    fUpdate = false;
    fStates -= TVelloraStateOptions{lsNoPaint, lsUpdate, lsUpdateMeasure, lsCalc};
}

void TVLRChangeNotices::EndUpdateSelection() {
    fUpdate = true;
    fHistoryPart.StoreModified(false);
    fHost.FillSelPoints();
    const std::vector<TVLRBaseItem*>& selected = fSelectionPart.List();
    if (selected.size() == 1 &&
        (selected.front()->ItemType() == itText || selected.front()->ItemType() == itRichText)) {
        ChangeValue(chChText);
        return;
    }
    ChangeValue(chSelect);
    ChangeValue(chPaint);
}

void TVLRChangeNotices::Refresh() {
    fUpdate = true;
    ChangeValue(chPaint);
    fUpdate = false;
}

// --- Read bracket --------------------------------------------------------------------------

void TVLRChangeNotices::BeginRead(bool aAppend) {
    if (!aAppend) {
        fHost.SetMaxID(1);
        fSelectionPart.ResetRefLines();
        fHost.Clear({cleAll}, true);
    }
    fPasted.clear();
    fPasteIDs.clear();
    fUndoOpt = fHost.Options().Contains(loUndoRedo);
    if (aAppend) fStates.Include(lsPaste);
    fStates += TVelloraStateOptions{lsUpdating, lsReading, lsUpdateMeasure};
    if (fUndoOpt) fHost.SetOptions(fHost.Options() - loUndoRedo);
    BeginUpdate(true);
}

void TVLRChangeNotices::EndRead(bool aNotifyUnits) {
    IVLRChangeNoticesHost& d = fHost;
    fHistoryPart.ReleaseGroup();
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
    if (!fStates.Contains(lsPaste) && d.MaxID() < INT32_MAX) d.SetMaxID(d.MaxID() + 1);
    fStates -= TVelloraStateOptions{lsPaste, lsUpdating, lsReading};
    fPasted.clear();

    // The document leaves the bracket with its options and flags restored even when linking
    // or recalculating what was read fails.
    struct TFinish {
        TVLRChangeNotices* notices;
        ~TFinish() {
            IVLRChangeNoticesHost& doc = notices->fHost;
            if (notices->fUndoOpt) doc.SetOptions(doc.Options() + loUndoRedo);
            notices->fUpdate = false;
            notices->fStates -= TVelloraStateOptions{lsNoPaint, lsUpdate, lsUpdateMeasure, lsCalc};
        }
    } finish{this};

    d.AssignSymbolAndFlowLinks();
    CalcPending();
    // What was read is laid out at the scale and in the unit read with it.
    fItemsScale = fUnitPart.Measure()->DrawScale();
    fItemsUnits = fUnitPart.Units();
    d.SortItemsZLayer();
    d.CheckBackLayer();
    d.CheckIntersetions();
    fHistoryPart.StoreModified(false);
    if (fMergePart.Data()->SaveJson() && !fMergePart.Data()->Json().isEmpty())
        fMergePart.Data()->CheckJsonAfterRead();
    if (fUndoOpt) d.SetOptions(d.Options() + loUndoRedo);
    if (aNotifyUnits) ChangeValue(chUnits);
    if (fStates.Contains(lsUpdateMeasure))
        ChangeValue(chMeasure);
    else if (fStates.Contains(lsUpdate) && !fStates.Contains(lsNoPaint))
        ChangeValue(chPaint);
}

void TVLRChangeNotices::AbortRead() {
    IVLRChangeNoticesHost& d = fHost;
    if (!fStates.Contains(lsReading)) return;
    if (fStates.Contains(lsPaste)) {
        // The items this paste added go again, wherever they stand in the list by now.
        d.FreeItems(fPasted);
    } else {
        // A document read part way is not kept: an empty document with its base layer and
        // default style takes its place.
        d.Clear({cleItems, cleLayers, cleBaseLayer, cleCounters, cleSymbols, cleDimStyles,
                 cleBaseStyle, clePreview, cleSelection},
                false);
        d.CreateDefaults();
        fLayerPart.ResetActive();
    }
    EndRead(false);
}

// --- Double click --------------------------------------------------------------------------

bool TVLRChangeNotices::DoDblClick() {
    if (!fHost.GetEditable() || fSelectionPart.List().size() != 1) return false;
    const TVLRItemKind* kind = ItemKindEntry(fSelectionPart.List().front()->ItemType());
    if (!kind || kind->Opens.Id == 0) return false;
    fHost.EditInspect(kind->Opens.Prop, kind->Opens.Id);
    return true;
}

} // namespace kvt
