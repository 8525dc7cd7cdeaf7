// List-level operations of the document: the selection list, stepping through the drawing,
// the drawing order, deleting items, points, layers and dimension styles, and clearing parts
// of the document.

#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/commands/OrderCmd.h"
#include "core/document/face/Document.h"
#include "core/document/face/DocumentHosts_p.h"
#include "core/document/items/KindServices.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"

#include <QSet>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kvt {

// Where each item of a deletion stood in the drawing order once the items deleted before it
// are gone: what undoing the deletions one by one in reverse needs to put them back.
class TDeletionPlaces {
public:
    // Few deletions: places are counted on demand. Many: the items' places are indexed once
    // and the deleted ones counted in a Fenwick tree.
    TDeletionPlaces(const std::vector<std::unique_ptr<TVLRBaseItem>>& aItems, bool aMany)
        : fItems(aItems), fMany(aMany) {
        if (!fMany) return;
        fTree.assign(aItems.size() + 1, 0);
        fAt.reserve(aItems.size());
        for (size_t i = 0; i < aItems.size(); ++i)
            fAt.emplace(aItems[i].get(), i);
    }

    // The connectors of the drawing with an end of that ID, in drawing order (the deleted ones
    // too: RecordDeletion skips them). Indexed once per deletion step.
    const std::vector<TVLRBaseItem*>& ConnectorsEndingOn(int32_t aID) {
        if (!fLinksIndexed) {
            fLinksIndexed = true;
            for (const auto& item : fItems)
                if (auto* ends = dynamic_cast<IVLRConnectorItem*>(item.get())) {
                    fByEnd[ends->FromID()].push_back(item.get());
                    if (ends->ToID() != ends->FromID()) fByEnd[ends->ToID()].push_back(item.get());
                }
        }
        static const std::vector<TVLRBaseItem*> none;
        const auto it = fByEnd.find(aID);
        return it == fByEnd.end() ? none : it->second;
    }

    // -1 when the item is not in the drawing or already deleted.
    int32_t PlaceOf(const TVLRBaseItem* aItem) const {
        const int64_t at = IndexOf(aItem);
        if (at < 0) return -1;
        return static_cast<int32_t>(at - GoneBefore(static_cast<size_t>(at)));
    }
    void Remove(const TVLRBaseItem* aItem) {
        const int64_t at = IndexOf(aItem);
        if (at < 0) return;
        if (fMany) {
            for (size_t i = static_cast<size_t>(at) + 1; i < fTree.size(); i += i & (~i + 1))
                ++fTree[i];
            fAt.erase(aItem);
        } else {
            fGone.push_back(static_cast<size_t>(at));
        }
    }

private:
    int64_t IndexOf(const TVLRBaseItem* aItem) const {
        if (fMany) {
            const auto it = fAt.find(aItem);
            return it == fAt.end() ? -1 : static_cast<int64_t>(it->second);
        }
        for (size_t i = fItems.size(); i-- > 0;)
            if (fItems[i].get() == aItem) {
                const bool gone = std::find(fGone.begin(), fGone.end(), i) != fGone.end();
                return gone ? -1 : static_cast<int64_t>(i);
            }
        return -1;
    }
    int64_t GoneBefore(size_t aAt) const {
        int64_t n = 0;
        if (fMany) {
            for (size_t i = aAt; i > 0; i -= i & (~i + 1))
                n += fTree[i];
        } else {
            for (size_t g : fGone)
                if (g < aAt) ++n;
        }
        return n;
    }

    const std::vector<std::unique_ptr<TVLRBaseItem>>& fItems;
    bool fMany;
    std::unordered_map<const TVLRBaseItem*, size_t> fAt;
    std::vector<int64_t> fTree;
    std::vector<size_t> fGone;
    bool fLinksIndexed = false;
    std::unordered_map<int32_t, std::vector<TVLRBaseItem*>> fByEnd;
};

// --- Selection -----------------------------------------------------------------------------

void TVLRBaseLabel::AddToSelection(TVLRBaseItem* aValue, bool aNotify) {
    if (!aValue) return;
    aValue->SetItemState(isSelected);
    fSelectionState.List().push_back(aValue);
    if (OnSelectItem) OnSelectItem(this, aValue);
    if (aNotify) ChangeValue(chSelect);
}

void TVLRBaseLabel::ClearSelection(bool aNotify) {
    ResetMultiDragState();
    for (TVLRBaseItem* item : fSelectionState.List())
        item->SetItemState(isNormal);
    for (TVLRBaseItem* item : fSelectionState.Links())
        item->SetItemState(isNormal);
    if (OnUnSelectItem) {
        const std::vector<TVLRBaseItem*> selected = fSelectionState.List();
        for (TVLRBaseItem* item : selected)
            OnUnSelectItem(this, item);
    }
    fSelectionState.List().clear();
    fSelectionState.Links().clear();
    fSelectionState.Grips().clear();
    if (aNotify) ChangeValue(chSelect);
}

void TVLRBaseLabel::SetSelection(TVLRBaseItem* aValue, TKVTItemState aState) {
    if (!aValue) return;
    ClearSelection(false);
    aValue->SetItemState(aState);
    fSelectionState.List().push_back(aValue);
    if (OnSelectItem) OnSelectItem(this, aValue);
    FillSelPoints();
    const TKVTItemType type = aValue->ItemType();
    ChangeValue(type == itText || type == itRichText ? chChText : chSelect);
}

void TVLRBaseLabel::FillLinkList() {
    for (TVLRBaseItem* link : fSelectionState.Links())
        link->SetItemState(isNormal);
    fSelectionState.Links().clear();
    if (fSelectionState.List().empty()) return;
    std::unordered_set<int32_t> ids;
    for (const TVLRBaseItem* item : fSelectionState.List())
        ids.insert(item->InID());
    for (const auto& item : fItems)
        if (auto* link = dynamic_cast<IVLRConnectorItem*>(item.get()))
            if (ids.count(link->FromID()) != 0 || ids.count(link->ToID()) != 0) {
                item->SetItemState(isSelected);
                fSelectionState.Links().push_back(item.get());
            }
}

// --- Stepping through the drawing ----------------------------------------------------------

bool TVLRBaseLabel::Eligible(const TVLRBaseItem* aItem) const {
    const TVLRLayer* layer = aItem->Layer();
    const TKVLayerOpts own = aItem->Options();
    return layer && layer->Options().Contains(lopVisible) &&
           layer->Options().Contains(lopSelectable) && own.Contains(lopVisible) &&
           own.Contains(lopSelectable);
}

bool TVLRBaseLabel::SelectStep(bool aForward) {
    if (fSelectionState.List().empty() || fItems.size() < 2) return false;
    TVLRBaseItem* first = fSelectionState.List().front();
    const int32_t at = ItemIndex(first);
    if (at < 0 || !Eligible(first)) return false;
    const int32_t step = aForward ? 1 : -1;
    for (int32_t i = at + step; i >= 0 && i < GetItemsCount(); i += step) {
        TVLRBaseItem* item = fItems[static_cast<size_t>(i)].get();
        if (!Eligible(item)) continue;
        SetSelection(item, isSelected);
        return true;
    }
    return false;
}

bool TVLRBaseLabel::SelectNext() {
    return SelectStep(true);
}

bool TVLRBaseLabel::SelectPrior() {
    return SelectStep(false);
}

// --- Drawing order -------------------------------------------------------------------------

int32_t TVLRBaseLabel::ItemIndex(const TVLRBaseItem* aItem) const {
    // From the end: the items just created or re-created stand there.
    for (size_t i = fItems.size(); i-- > 0;)
        if (fItems[i].get() == aItem) return static_cast<int32_t>(i);
    return -1;
}

void TVLRBaseLabel::MoveFirstSelected(bool aToFront) {
    if (fSelectionState.List().empty() || fItems.size() < 2) return;
    const int32_t at = ItemIndex(fSelectionState.List().front());
    if (at < 0 || at == (aToFront ? GetItemsCount() - 1 : 0)) return;
    BeginUpdate(true);
    // The order is part of the drawing: the move is one undo step.
    TVLROrderCmd::AddCommand(*fHosts);
    const auto it = fItems.begin() + at;
    if (aToFront)
        std::rotate(it, it + 1, fItems.end());
    else
        std::rotate(fItems.begin(), it, it + 1);
    EndUpdate();
}

void TVLRBaseLabel::SendToBack() {
    MoveFirstSelected(false);
}

void TVLRBaseLabel::BringToFront() {
    MoveFirstSelected(true);
}

// --- Deleting items ------------------------------------------------------------------------

namespace {

// Records the deletion of aItem at its place and marks it gone.
void RecordDeletion(TVLRBaseItem* aItem, TDeletionPlaces& aPlaces,
                    std::vector<TVLRBaseItem*>& aGoing) {
    const int32_t place = aPlaces.PlaceOf(aItem);
    if (place < 0) return;
    TVLRDeleteCmd::AddCommand(aItem, place);
    aPlaces.Remove(aItem);
    aGoing.push_back(aItem);
}

// The connectors that go with aItem: those ending on it and, where a connector can itself be
// an end, those ending on them, each before the item it ends on. Deleting is closed this way
// so that replaying the deletion of any one of them (redo) deletes exactly what the step did.
std::vector<TVLRBaseItem*> ConnectorsGoingWith(TVLRBaseItem* aItem, TDeletionPlaces& aPlaces) {
    struct TFrame {
        TVLRBaseItem* Item;
        const std::vector<TVLRBaseItem*>* Links;
        size_t Next;
    };
    const auto frame = [&](TVLRBaseItem* aEnd) {
        const std::vector<TVLRBaseItem*>* links =
            dynamic_cast<IKVTLink*>(aEnd) ? &aPlaces.ConnectorsEndingOn(aEnd->InID()) : nullptr;
        return TFrame{aEnd, links, links ? links->size() : 0};
    };
    std::vector<TVLRBaseItem*> out;
    std::unordered_set<const TVLRBaseItem*> seen{aItem};
    // Depth first without recursion: chains of connectors may be long.
    std::vector<TFrame> stack{frame(aItem)};
    while (!stack.empty()) {
        TFrame& top = stack.back();
        if (top.Next > 0) {
            TVLRBaseItem* link = (*top.Links)[--top.Next];
            if (aPlaces.PlaceOf(link) >= 0 && seen.insert(link).second)
                stack.push_back(frame(link));
            continue;
        }
        if (top.Item != aItem) out.push_back(top.Item);
        stack.pop_back();
    }
    return out;
}

} // namespace

void TVLRBaseLabel::FreeDeleted(const std::vector<TVLRBaseItem*>& aGoing) {
    if (aGoing.empty()) return;
    for (const TVLRBaseItem* item : aGoing)
        RemoveElementFromIntersections(item->InID());
    if (aGoing.size() == 1) {
        ForgetItem(aGoing.front());
        const int32_t at = ItemIndex(aGoing.front());
        if (at >= 0) fItems.erase(fItems.begin() + at);
    } else {
        FreeItems(aGoing);
    }
    fHistory.StoreModified(true);
}

void TVLRBaseLabel::DeleteItem(TVLRBaseItem* aItem, bool RemoveSelection) {
    if (!aItem) return;
    // Several deletions recorded outside an update batch, as the editing operations do with
    // their batch: one undo gives all of them back.
    const TUndoGroup group(*this);
    TDeletionPlaces places(fItems, false);
    std::vector<TVLRBaseItem*> going;
    DeleteWithLinks(aItem, RemoveSelection, places, going);
    FreeDeleted(going);
}

void TVLRBaseLabel::DeleteWithLinks(TVLRBaseItem* aItem, bool RemoveSelection,
                                    TDeletionPlaces& aPlaces, std::vector<TVLRBaseItem*>& aGoing) {
    // The connectors that end on the item go first and are recorded in the same step, so
    // that undoing the deletion gives them back too. Every connector of the drawing counts,
    // not only those listed for the selection: a connector left behind would end on nothing.
    for (TVLRBaseItem* link : ConnectorsGoingWith(aItem, aPlaces)) {
        RecordDeletion(link, aPlaces, aGoing);
        if (RemoveSelection) std::erase(fSelectionState.List(), link);
        std::erase(fSelectionState.Links(), link);
    }
    if (RemoveSelection && Selected(aItem)) {
        std::erase(fSelectionState.List(), aItem);
        ChangeValue(chSelect);
    }
    RecordDeletion(aItem, aPlaces, aGoing);
}

void TVLRBaseLabel::DeleteSelection() {
    {
        const TUndoGroup group(*this);
        const std::vector<TVLRBaseItem*> selected = fSelectionState.List();
        TDeletionPlaces places(fItems, selected.size() > 8);
        std::vector<TVLRBaseItem*> going;
        for (size_t i = selected.size(); i-- > 0;) {
            // A selected connector may have gone already with the shape it ends on.
            if (places.PlaceOf(selected[i]) < 0) continue;
            DeleteWithLinks(selected[i], false, places, going);
        }
        FreeDeleted(going);
    }
    ClearSelection(true);
}

bool TVLRBaseLabel::DeletePoint(int32_t aPos) {
    if (fSelectionState.List().empty()) return false;
    TVLRBaseItem* item = fSelectionState.List().front();
    const std::vector<TKVTPto> before = item->Points();
    if (!item->DeletePoint(aPos)) return false;
    // The whole outline is recorded first, so that undoing gives the point back.
    item->AssignPoints(before);
    TVLRElePosCmd::AddCommand(item, 0);
    item->DeletePoint(aPos);
    item->UpdateBounds();
    item->StateUpdate();
    StoreInfo(TAct::Reset());
    FillSelPoints();
    ChangeValue(chSelect);
    return true;
}

// --- Deleting layers and dimension styles --------------------------------------------------

bool TVLRBaseLabel::DeleteLayer(int16_t aIdx) {
    if (aIdx == 1) return false;
    if (aIdx < 1 || aIdx > GetLayersCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(aIdx));
    const int32_t at = aIdx - 1;
    RehomeItems(fLayerState.Layers()[static_cast<size_t>(at)].get());
    // The active layer stays active.
    fLayerState.RemoveLayerAt(at);
    SortItemsZLayer();
    CheckBackLayer();
    // No undo gives the layer back, whatever else the deletion recorded.
    fHistory.NoteChange();
    SetModified(true);
    return true;
}

bool TVLRBaseLabel::DeleteActiveDimStyle() {
    TVLRDimStyle* active = GetActiveDimStyle();
    if (!active) return false;
    if (active->ID() == 1) throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("DelDefStyle")));
    TVLRDimStyle* first = nullptr;
    for (const auto& style : fLayerState.Styles())
        if (style.get() != active) {
            first = style.get();
            break;
        }
    // A document read without a style of ID 1 keeps its last style: dimensions always have one.
    if (!first) return false;
    for (auto* list : {&fItems, &fPreview})
        for (const auto& item : *list)
            if (item->ItemType() == itDim)
                if (auto* dim = dynamic_cast<IVLRDimItem*>(item.get()))
                    if (dim->DimStyle() == active) dim->SetDimStyle(first);
    fLayerState.RemoveStyleAt(DimIdx(active));
    // No undo gives the style back.
    fHistory.NoteChange();
    SetModified(true);
    return true;
}

// --- New document and library clean-up -----------------------------------------------------

void TVLRBaseLabel::New() {
    Clear({cleAll}, true);
    fUnitState.Measure()->Reset();
}

void TVLRBaseLabel::CleanLibray() {
    for (const auto& symbol : fSymbols)
        symbol->fUsed = false;
    if (fCurrentLibSym) fCurrentLibSym->fUsed = true;
    for (auto* list : {&fItems, &fPreview})
        for (const auto& item : *list)
            if (auto* placed = dynamic_cast<IVLRSymbolItem*>(item.get()))
                if (TVLRBaseLibSymbol* shown = placed->Symbol()) shown->fUsed = true;
    // A deleted symbol item comes back through undo or redo and needs its definition then.
    QSet<QString> kept;
    fHistory.ForEachCommand([&kept](const TVLRCmd& cmd) {
        if (const auto* deletion = dynamic_cast<const TVLRDeleteCmd*>(&cmd))
            if (!deletion->SymbolGuid().isEmpty()) kept.insert(deletion->SymbolGuid().toLower());
    });
    for (size_t i = fSymbols.size(); i-- > 0;) {
        TVLRBaseLibSymbol* symbol = fSymbols[i].get();
        if (symbol->fUsed || kept.contains(symbol->Guid().toLower())) continue;
        fSymbols.erase(fSymbols.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- Clearing ------------------------------------------------------------------------------

void TVLRBaseLabel::Clear(TKVTClearOpts aValue, bool aPaint) {
    const bool all = aValue.Contains(cleAll);
    const auto has = [&](TKVTClear c) { return all || aValue.Contains(c); };
    bool hadSelection = false;
    bool hadItems = false;

    if (has(cleUndoRedo)) {
        fHistory.Clear();
        if (fHeldNotices)
            fHeldNotices->push_back([this] {
                if (OnUndoRedoEvent) OnUndoRedoEvent(this, true, true);
            });
        else if (!fDestroying && OnUndoRedoEvent)
            OnUndoRedoEvent(this, true, true);
    }
    if (has(cleItems) || has(cleSelection)) {
        hadSelection = !fSelectionState.List().empty();
        for (TVLRBaseItem* item : fSelectionState.List())
            item->SetItemState(isNormal);
        for (TVLRBaseItem* item : fSelectionState.Links())
            item->SetItemState(isNormal);
        fSelectionState.Grips().clear();
        fSelectionState.List().clear();
        fSelectionState.Links().clear();
        if (!fDestroying) ChangeValue(chClearSelect);
    }
    if (has(cleSymbols)) {
        fCurrentLibSym = nullptr;
        // A placed symbol never keeps a definition that is gone: it shows none until a
        // definition of its Guid is attached again.
        std::unordered_set<const TVLRBaseLibSymbol*> going;
        for (const auto& symbol : fSymbols)
            going.insert(symbol.get());
        for (auto* list : {&fItems, &fPreview})
            for (const auto& item : *list)
                if (auto* placed = dynamic_cast<IVLRSymbolItem*>(item.get()))
                    if (going.count(placed->Symbol()) != 0) placed->SetSymbol(nullptr);
        fSymbols.clear();
    }
    if (has(cleItems)) {
        EmptyIntersect();
        fMaxID = 1;
        fCalcs.clear();
        hadItems = !fItems.empty();
        // Every item of the list goes, and only those are not clones: told apart without a
        // set of them, since a clearing must not need memory (a document is freed this way,
        // also while an exception for want of memory unwinds).
        ForgetItems([](const TVLRBaseItem* item) { return !item->FromPreview(); });
        fItems.clear();
    }
    if (has(clePreview)) {
        ForgetItems([](const TVLRBaseItem* item) { return item->FromPreview(); });
        fPreview.clear();
        PreviewChanged();
    }
    if (all) {
        fMergeState.Data()->SetLinkData(false);
        fMergeState.Data()->ClearSource();
        fCalcs.clear();
    }
    if (has(cleLayers)) {
        while (fLayerState.Layers().size() > 1) {
            RehomeItems(fLayerState.Layers().back().get());
            fLayerState.Layers().pop_back();
        }
    }
    if (aValue.Contains(cleBaseLayer) && !fLayerState.Layers().empty()) {
        RehomeItems(fLayerState.Layers().front().get());
        fLayerState.Layers().erase(fLayerState.Layers().begin());
    }
    if (has(cleCounters)) {
        while (!fMergeState.Counters().empty())
            fMergeState.Counters().pop_back();
    }
    const auto freeStyle = [this](size_t aIndex) {
        const TVLRDimStyle* going = fLayerState.Styles()[aIndex].get();
        fLayerState.Styles().erase(fLayerState.Styles().begin() +
                                   static_cast<std::ptrdiff_t>(aIndex));
        // A dimension never keeps a style that is gone: it takes the first one left.
        for (const auto& item : fItems)
            if (auto* dim = dynamic_cast<IVLRDimItem*>(item.get()))
                if (dim->DimStyle() == going) dim->SetDimStyle(GetDimStyle(1));
    };
    if (has(cleDimStyles)) {
        while (fLayerState.Styles().size() > 1)
            freeStyle(fLayerState.Styles().size() - 1);
    }
    if (aValue.Contains(cleBaseStyle) && !fLayerState.Styles().empty()) freeStyle(0);
    if (aValue.Contains(cleValList)) fMergeState.Data()->ClearListVal();
    if (aValue.Contains(cleAskList)) fMergeState.Data()->ClearAskList();

    fHistory.StoreModified(false);
    if ((hadSelection || hadItems) && aPaint) ChangeValue(chSelect);
}

} // namespace kvt
