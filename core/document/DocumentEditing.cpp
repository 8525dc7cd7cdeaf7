// The editing operations of the document that its own operations call. The pointer-driven
// editing (grips, the intersection worker, dimension recalculation) is the
// editing engine installed from above; without one these do nothing, and the bodies here keep
// the document's lists consistent.

#include "core/document/Document.h"

#include <algorithm>

namespace kvt {

void TVLRBaseLabel::FillSelPoints() {
    if (fEditingEngine) fEditingEngine->FillSelPoints(*this);
}

void TVLRBaseLabel::SortItemsZLayer() {
    if (!fLayerZOrder) return;
    std::stable_sort(fItems.begin(), fItems.end(), [this](const auto& a, const auto& b) {
        return LayerIdx(a->Layer()) < LayerIdx(b->Layer());
    });
}

void TVLRBaseLabel::CheckIntersetions() {
    if (fEditingEngine) fEditingEngine->CheckIntersetions(*this);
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

void TVLRBaseLabel::TerminarThread() {
    if (fEditingEngine) fEditingEngine->TerminarThread(*this);
}

void TVLRBaseLabel::FireInfoEvent(bool checkEditors) {
    (void)checkEditors;
    if (OnInfoMsg) OnInfoMsg(this, fInfo.aAction, fInfo.sState);
}

void TVLRBaseLabel::ResetMultiDragState() {
    fMultiDragLastX = 0;
    fMultiDragLastY = 0;
    fMultiDragHasLast = false;
}

void TVLRBaseLabel::CalcDimValues() {
    if (fEditingEngine) fEditingEngine->CalcDimValues(*this);
}

} // namespace kvt
