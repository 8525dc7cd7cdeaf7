// List-level operations of the document: the selection list and clearing parts of the
// document.

#include "core/document/Cmd.h"
#include "core/document/Document.h"
#include "core/document/KindServices.h"

#include <unordered_set>

namespace kvt {

// --- Selection -----------------------------------------------------------------------------

void TVLRBaseLabel::AddToSelection(TVLRBaseItem* aValue, bool aNotify) {
    if (!aValue) return;
    aValue->SetItemState(isSelected);
    fSelection.push_back(aValue);
    if (OnSelectItem) OnSelectItem(this, aValue);
    if (aNotify) ChangeValue(chSelect);
}

bool TVLRBaseLabel::Selected(const TVLRBaseItem* aItem) const {
    return std::find(fSelection.begin(), fSelection.end(), aItem) != fSelection.end();
}

void TVLRBaseLabel::ClearSelection(bool aNotify) {
    for (TVLRBaseItem* item : fSelection)
        item->SetItemState(isNormal);
    for (TVLRBaseItem* item : fLinks)
        item->SetItemState(isNormal);
    if (OnUnSelectItem) {
        const std::vector<TVLRBaseItem*> selected = fSelection;
        for (TVLRBaseItem* item : selected)
            OnUnSelectItem(this, item);
    }
    fSelection.clear();
    fLinks.clear();
    fSelPoint.clear();
    if (aNotify) ChangeValue(chSelect);
}

void TVLRBaseLabel::ResetRefLines() {
    fNumRefLines = 0;
    for (TKVTRefLine& line : fRefLines)
        line.Reset();
}

// --- Clearing ------------------------------------------------------------------------------

void TVLRBaseLabel::Clear(TKVTClearOpts aValue, bool aPaint) {
    const bool all = aValue.Contains(cleAll);
    const auto has = [&](TKVTClear c) { return all || aValue.Contains(c); };
    bool hadSelection = false;
    bool hadItems = false;

    if (has(cleUndoRedo)) {
        fUnReID = 0;
        while (!fUndo.empty())
            fUndo.pop_back();
        while (!fRedo.empty())
            fRedo.pop_back();
        if (!fDestroying && OnUndoRedoEvent) OnUndoRedoEvent(this, true, true);
    }
    if (has(cleItems) || has(cleSelection)) {
        hadSelection = !fSelection.empty();
        for (TVLRBaseItem* item : fSelection)
            item->SetItemState(isNormal);
        for (TVLRBaseItem* item : fLinks)
            item->SetItemState(isNormal);
        fSelPoint.clear();
        fSelection.clear();
        fLinks.clear();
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
        std::unordered_set<const TVLRBaseItem*> going;
        for (const auto& item : fItems)
            going.insert(item.get());
        ForgetItems([&going](const TVLRBaseItem* item) { return going.count(item) != 0; });
        fItems.clear();
    }
    if (has(clePreview)) {
        std::unordered_set<const TVLRBaseItem*> going;
        for (const auto& item : fPreview)
            going.insert(item.get());
        ForgetItems([&going](const TVLRBaseItem* item) { return going.count(item) != 0; });
        fPreview.clear();
    }
    if (all) {
        fData->SetLinkData(false);
        fData->ClearSource();
        fCalcs.clear();
    }
    if (has(cleLayers)) {
        while (fLayers.size() > 1) {
            RehomeItems(fLayers.back().get());
            fLayers.pop_back();
        }
    }
    if (aValue.Contains(cleBaseLayer) && !fLayers.empty()) {
        RehomeItems(fLayers.front().get());
        fLayers.erase(fLayers.begin());
    }
    if (has(cleCounters)) {
        while (!fCounters.empty())
            fCounters.pop_back();
    }
    const auto freeStyle = [this](size_t aIndex) {
        const TVLRDimStyle* going = fDimStyles[aIndex].get();
        fDimStyles.erase(fDimStyles.begin() + static_cast<std::ptrdiff_t>(aIndex));
        // A dimension never keeps a style that is gone: it takes the first one left.
        for (const auto& item : fItems)
            if (auto* dim = dynamic_cast<IVLRDimItem*>(item.get()))
                if (dim->DimStyle() == going) dim->SetDimStyle(GetDimStyle(1));
    };
    if (has(cleDimStyles)) {
        while (fDimStyles.size() > 1)
            freeStyle(fDimStyles.size() - 1);
    }
    if (aValue.Contains(cleBaseStyle) && !fDimStyles.empty()) freeStyle(0);
    if (aValue.Contains(cleValList)) fData->ClearListVal();
    if (aValue.Contains(cleAskList)) fData->ClearAskList();

    fModified = false;
    if ((hadSelection || hadItems) && aPaint) ChangeValue(chSelect);
}

} // namespace kvt
