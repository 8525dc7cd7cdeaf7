// The editing operations of the document that keep its own lists consistent: the drawing order
// by layer, the crossing points, the action texts and the engine's access to the selection.
// What the editing engine carries out is forwarded in EditingOperations.cpp.

#include "core/document/face/Document.h"
#include "core/foundation/Act.h"

#include <algorithm>

namespace kvt {

void TVLRBaseLabel::SortItemsZLayer() {
    // Stable: items of one layer keep the order they were drawn in.
    if (!fLayerState.ZOrder() || fLayerState.Layers().size() < 2) return;
    std::stable_sort(fItems.begin(), fItems.end(), [this](const auto& a, const auto& b) {
        return LayerIdx(a->Layer()) < LayerIdx(b->Layer());
    });
}

void TVLRBaseLabel::EmptyIntersect() {
    std::lock_guard<std::mutex> lock(fCriticalSection);
    fIntersect.clear();
}

void TVLRBaseLabel::RemoveElementFromIntersections(int32_t aInID) {
    std::lock_guard<std::mutex> lock(fCriticalSection);
    std::erase_if(fIntersect,
                  [aInID](const TIntSecPoint& p) { return p.fID1 == aInID || p.fID2 == aInID; });
}

void TVLRBaseLabel::SetIntersections(std::vector<TIntSecPoint> aPoints) {
    std::lock_guard<std::mutex> lock(fCriticalSection);
    fIntersect = std::move(aPoints);
}

std::vector<TIntSecPoint> TVLRBaseLabel::Intersections() const {
    std::lock_guard<std::mutex> lock(fCriticalSection);
    return fIntersect;
}

void TVLRBaseLabel::FireInfoEvent(bool checkEditors) {
    // The inspector shows the point a point edit is moving.
    if (TAct::fCurAction == eaMove &&
        (TAct::fMoveType == mtBezier || TAct::fMoveType == mtBezierCtrl ||
         TAct::fMoveType == mtPolyPoint))
        ChangeValue(chInspectPoint);
    if (checkEditors && !fConEditors) return;
    if (OnInfoMsg) OnInfoMsg(this, fInfo.aAction, fInfo.sState);
}

void TVLRBaseLabel::ResetMultiDragState() {
    fSelectionState.ResetMultiDrag();
}

// --- Internal API of the editing engine ------------------------------------------------------

void TVLRBaseLabel::EditInspect(int64_t aProp, int64_t aNumber) {
    fChangeVal = TKVChangeValue();
    fChangeVal.fInt1 = aProp;
    fChangeVal.fInt2 = aNumber;
    fChangeVal.fBool = true;
    ChangeValue(chEditInspect);
}

void TVLRBaseLabel::RemoveFromSelection(TVLRBaseItem* aItem) {
    const auto it = std::find(fSelectionState.List().begin(), fSelectionState.List().end(), aItem);
    if (it == fSelectionState.List().end()) return;
    aItem->SetItemState(isNormal);
    fSelectionState.List().erase(it);
    if (OnUnSelectItem) OnUnSelectItem(this, aItem);
}

bool TVLRBaseLabel::FindIntersection(const std::function<bool(const TIntSecPoint&)>& aHit,
                                     TIntSecPoint& aFound) const {
    std::lock_guard<std::mutex> lock(fCriticalSection);
    for (auto it = fIntersect.rbegin(); it != fIntersect.rend(); ++it)
        if (aHit(*it)) {
            aFound = *it;
            return true;
        }
    return false;
}

} // namespace kvt
