// The editing operations of the document that its own operations call. The pointer-driven
// editing (grips, the intersection worker, dimension recalculation) is the
// editing engine installed from above; without one these do nothing, and the bodies here keep
// the document's lists consistent.

#include "core/document/Document.h"
#include "core/foundation/Act.h"

#include <algorithm>

namespace kvt {

void TVLRBaseLabel::FillSelPoints() {
    if (fEditingEngine) fEditingEngine->FillSelPoints(*this);
}

void TVLRBaseLabel::SortItemsZLayer() {
    // Stable: items of one layer keep the order they were drawn in.
    if (!fLayerState.fLayerZOrder || fLayerState.fLayers.size() < 2) return;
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

void TVLRBaseLabel::CalcDimValues() {
    if (fEditingEngine) fEditingEngine->CalcDimValues(*this);
}

} // namespace kvt

// --- Pointer editing: forwards to the engine -------------------------------------------------

namespace kvt {

#define KVT_FORWARD(call, none)                                                                    \
    if (!fEditingEngine) return none;                                                              \
    return fEditingEngine->call

void TVLRBaseLabel::PickEditor(int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                               bool aRefLines) {
    KVT_FORWARD(PickEditor(*this, bx, by, gap, Shift, aRefLines), );
}
void TVLRBaseLabel::PickEditor(int32_t b, TShiftState Shift, bool aRefLines) {
    KVT_FORWARD(PickEditor(*this, b, Shift, aRefLines), );
}
void TVLRBaseLabel::MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines,
                               bool aFromKeyboard) {
    KVT_FORWARD(MoveEditor(*this, bx, by, grX, grY, aRefLines, aFromKeyboard), );
}
bool TVLRBaseLabel::MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                   bool aRefLines) {
    KVT_FORWARD(MoveGridEditor(*this, bx, by, grX, grY, aRefLines), false);
}
void TVLRBaseLabel::UpEditor(int64_t bx, int64_t by) {
    KVT_FORWARD(UpEditor(*this, bx, by), );
}
void TVLRBaseLabel::RightButton(int64_t bx, int64_t by, int64_t gap, TShiftState Shift) {
    KVT_FORWARD(RightButton(*this, bx, by, gap, Shift), );
}
void TVLRBaseLabel::FlowAction(TKVTFlowType aType) {
    KVT_FORWARD(FlowAction(*this, aType), );
}
void TVLRBaseLabel::LinkAction(TKVLinkType aType) {
    KVT_FORWARD(LinkAction(*this, aType), );
}
void TVLRBaseLabel::PaintEditor() {
    KVT_FORWARD(PaintEditor(*this), );
}
bool TVLRBaseLabel::SearchPoint(int64_t ax, int64_t ay, int32_t gap, TKVTSnap aSnap, TKVTRef& aRef,
                                bool aExcludeSelected) {
    KVT_FORWARD(SearchPoint(*this, ax, ay, gap, aSnap, aRef, aExcludeSelected), false);
}
bool TVLRBaseLabel::SearchSnap(int64_t ax, int64_t ay, int32_t gap,
                               std::span<const TKVTSnap> aKinds, TKVTRef& aRef,
                               bool aExcludeSelected, TKVTSnap& aFound) {
    KVT_FORWARD(SearchSnap(*this, ax, ay, gap, aKinds, aRef, aExcludeSelected, aFound), false);
}
bool TVLRBaseLabel::SearchLink(int64_t ax, int64_t ay, TKVLink& aLink) {
    KVT_FORWARD(SearchLink(*this, ax, ay, aLink), false);
}
bool TVLRBaseLabel::SearchSelection(int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                                    bool aRefLines) {
    KVT_FORWARD(SearchSelection(*this, bx, by, gap, Shift, aRefLines), false);
}
bool TVLRBaseLabel::SearchRef(int64_t bx, int64_t by, int32_t gap, TShiftState Shift, bool apply) {
    KVT_FORWARD(SearchRef(*this, bx, by, gap, Shift, apply), false);
}
bool TVLRBaseLabel::SearchRectangle(const TKVTRect& aRect, bool aCross) {
    KVT_FORWARD(SearchRectangle(*this, aRect, aCross), false);
}
bool TVLRBaseLabel::SearchSelectedText(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift) {
    KVT_FORWARD(SearchSelectedText(*this, ax, ay, gap, Shift), false);
}
bool TVLRBaseLabel::PickItem(TVLRBaseItem* aItem, int64_t bx, int64_t by, int32_t gap, bool aInt) {
    return aItem && aItem->Pick(bx, by, gap, aInt);
}
TVLRBaseItem* TVLRBaseLabel::SearchItem(int32_t aID, bool aScrollToView) {
    KVT_FORWARD(SearchItem(*this, aID, aScrollToView), nullptr);
}
TVLRBaseItem* TVLRBaseLabel::SearchItem(const QString& aID, bool aScrollToView) {
    KVT_FORWARD(SearchItem(*this, aID, aScrollToView), nullptr);
}
TVLRBaseItem* TVLRBaseLabel::ElementByID(const QString& aID, bool aSelect) {
    KVT_FORWARD(ElementByID(*this, aID, aSelect), nullptr);
}
void TVLRBaseLabel::ScrollItem(TVLRBaseItem* aItem) {
    KVT_FORWARD(ScrollItem(*this, aItem), );
}
void TVLRBaseLabel::EditSelText() {
    KVT_FORWARD(EditSelText(*this), );
}
bool TVLRBaseLabel::SearchCircleAt(int64_t X, int64_t Y, int32_t Tol) {
    KVT_FORWARD(SearchCircleAt(*this, X, Y, Tol), false);
}
void TVLRBaseLabel::FillRefPoints() {
    KVT_FORWARD(FillRefPoints(*this), );
}
void TVLRBaseLabel::FillRefLines() {
    KVT_FORWARD(FillRefLines(*this), );
}
bool TVLRBaseLabel::MoveSelection(float ax, float ay, bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveSelection(*this, ax, ay, aRefLines, checkBounds), false);
}
bool TVLRBaseLabel::MoveSize(float aValue, TKVTMoveOpt moveOP, bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveSize(*this, aValue, moveOP, aRefLines, checkBounds), false);
}
bool TVLRBaseLabel::MoveBaseSelection(int64_t dx, int64_t dy, bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveBaseSelection(*this, dx, dy, aRefLines, checkBounds), false);
}
bool TVLRBaseLabel::MoveBaseGridSelection(int64_t grX, int64_t grY, bool aRight, bool aDown,
                                          bool aRefLines) {
    KVT_FORWARD(MoveBaseGridSelection(*this, grX, grY, aRight, aDown, aRefLines), false);
}
bool TVLRBaseLabel::MoveBaseGridSelection(int64_t grX, int64_t grY, int32_t dx, int32_t dy,
                                          bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveBaseGridSelection(*this, grX, grY, dx, dy, aRefLines, checkBounds), false);
}
bool TVLRBaseLabel::MoveBaseSize(int64_t dx, int64_t dy, int64_t X, int64_t Y, TKVTMoveOpt moveOP,
                                 bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveBaseSize(*this, dx, dy, X, Y, moveOP, aRefLines, checkBounds), false);
}
bool TVLRBaseLabel::MoveBasePoint(int64_t X, int64_t Y, int64_t grX, int64_t grY, bool aRefLines,
                                  bool aLimit) {
    KVT_FORWARD(MoveBasePoint(*this, X, Y, grX, grY, aRefLines, aLimit), false);
}
void TVLRBaseLabel::SameWidth() {
    KVT_FORWARD(SameWidth(*this), );
}
void TVLRBaseLabel::SameHeight() {
    KVT_FORWARD(SameHeight(*this), );
}
void TVLRBaseLabel::RotateLeft() {
    KVT_FORWARD(RotateLeft(*this), );
}
void TVLRBaseLabel::RotateRight() {
    KVT_FORWARD(RotateRight(*this), );
}
void TVLRBaseLabel::UpdateEditing(bool aRefresh) {
    KVT_FORWARD(UpdateEditing(*this, aRefresh), );
}
bool TVLRBaseLabel::UpdateCurAction(TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    KVT_FORWARD(UpdateCurAction(*this, aItem, X, Y), false);
}
bool TVLRBaseLabel::TrimLines(TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                              int64_t Y) {
    KVT_FORWARD(TrimLines(*this, aBoundary, aTarget, X, Y), false);
}
bool TVLRBaseLabel::ExtendLines(TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                                int64_t Y) {
    KVT_FORWARD(ExtendLines(*this, aBoundary, aTarget, X, Y), false);
}
bool TVLRBaseLabel::JoinLines(TVLRBaseItem* aFirst, TVLRBaseItem* aSecond, int64_t X, int64_t Y) {
    KVT_FORWARD(JoinLines(*this, aFirst, aSecond, X, Y), false);
}
float TVLRBaseLabel::SizeSelection(int16_t aSide) {
    KVT_FORWARD(SizeSelection(*this, aSide), -1.0f);
}
int64_t TVLRBaseLabel::SelectionBounds(int16_t aSide) {
    KVT_FORWARD(SelectionBounds(*this, aSide), -1);
}
void TVLRBaseLabel::SpaceHorizontal(float aGap) {
    KVT_FORWARD(SpaceHorizontal(*this, aGap), );
}
void TVLRBaseLabel::SpaceVertical(float aGap) {
    KVT_FORWARD(SpaceVertical(*this, aGap), );
}
void TVLRBaseLabel::CenterHorizontal() {
    KVT_FORWARD(CenterHorizontal(*this), );
}
void TVLRBaseLabel::CenterVertical() {
    KVT_FORWARD(CenterVertical(*this), );
}
void TVLRBaseLabel::AlignObjects(TKVTObjectAlign aAlign) {
    KVT_FORWARD(AlignObjects(*this, aAlign), );
}
void TVLRBaseLabel::CalcDimPoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX,
                                  int64_t PY, TKVDimType& aDimType,
                                  std::array<int64_t, 12>& aSegments) {
    KVT_FORWARD(CalcDimPoints(*this, X1, Y1, X2, Y2, PX, PY, aDimType, aSegments), );
}
void TVLRBaseLabel::AsignDimPosition(TVLRBaseItem* aDim, bool aFlag) {
    KVT_FORWARD(AsignDimPosition(*this, aDim, aFlag), );
}
bool TVLRBaseLabel::GetItemLineSegmentIndex(TVLRBaseItem* aItem, int64_t X, int64_t Y,
                                            int32_t& aIndex, int64_t& X1, int64_t& Y1, int64_t& X2,
                                            int64_t& Y2) {
    aIndex = -1;
    KVT_FORWARD(GetItemLineSegmentIndex(*this, aItem, X, Y, aIndex, X1, Y1, X2, Y2), false);
}
bool TVLRBaseLabel::GetItemLineSegment(TVLRBaseItem* aItem, int64_t X, int64_t Y, int64_t& X1,
                                       int64_t& Y1, int64_t& X2, int64_t& Y2) {
    int32_t index = -1;
    return GetItemLineSegmentIndex(aItem, X, Y, index, X1, Y1, X2, Y2);
}

std::unique_ptr<TJson> TVLRBaseLabel::UpdateProp(TKVTInsProp aProp, int32_t aKind, int32_t aType,
                                                 int32_t aPos, const TJson& aValue) {
    KVT_FORWARD(UpdateProp(*this, aProp, aKind, aType, aPos, aValue), nullptr);
}
void TVLRBaseLabel::ReadSelection(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                  TJson& jA) {
    KVT_FORWARD(ReadSelection(*this, aPropsBase, aProps, jA), );
}

#undef KVT_FORWARD

// --- Internal API of the editing engine ------------------------------------------------------

void TVLRBaseLabel::EditInspect(int64_t aProp, int64_t aNumber) {
    fChangeVal = TKVChangeValue();
    fChangeVal.fInt1 = aProp;
    fChangeVal.fInt2 = aNumber;
    fChangeVal.fBool = true;
    ChangeValue(chEditInspect);
}

void TVLRBaseLabel::RemoveFromSelection(TVLRBaseItem* aItem) {
    const auto it = std::find(fSelectionState.fItems.begin(), fSelectionState.fItems.end(), aItem);
    if (it == fSelectionState.fItems.end()) return;
    aItem->SetItemState(isNormal);
    fSelectionState.fItems.erase(it);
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
