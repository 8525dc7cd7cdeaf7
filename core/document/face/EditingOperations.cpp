#include "core/document/face/EditingOperations.h"

#include "core/document/face/Document.h"

namespace kvt {

void TVLREditingOperations::FillSelPoints() {
    if (fEditingEngine) fEditingEngine->FillSelPoints(Document());
}

void TVLREditingOperations::CheckIntersetions() {
    if (fEditingEngine) fEditingEngine->CheckIntersetions(Document());
}

void TVLREditingOperations::TerminarThread() {
    if (fEditingEngine) fEditingEngine->TerminarThread(Document());
}

void TVLREditingOperations::CalcDimValues() {
    if (fEditingEngine) fEditingEngine->CalcDimValues(Document());
}

// --- Pointer editing: forwards to the engine -------------------------------------------------

#define KVT_FORWARD(call, none)                                                                    \
    if (!fEditingEngine) return none;                                                              \
    return fEditingEngine->call

void TVLREditingOperations::PickEditor(int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                                       bool aRefLines) {
    KVT_FORWARD(PickEditor(Document(), bx, by, gap, Shift, aRefLines), );
}
void TVLREditingOperations::PickEditor(int32_t b, TShiftState Shift, bool aRefLines) {
    KVT_FORWARD(PickEditor(Document(), b, Shift, aRefLines), );
}
void TVLREditingOperations::MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                       bool aRefLines, bool aFromKeyboard) {
    KVT_FORWARD(MoveEditor(Document(), bx, by, grX, grY, aRefLines, aFromKeyboard), );
}
bool TVLREditingOperations::MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY,
                                           bool aRefLines) {
    KVT_FORWARD(MoveGridEditor(Document(), bx, by, grX, grY, aRefLines), false);
}
void TVLREditingOperations::UpEditor(int64_t bx, int64_t by) {
    KVT_FORWARD(UpEditor(Document(), bx, by), );
}
void TVLREditingOperations::RightButton(int64_t bx, int64_t by, int64_t gap, TShiftState Shift) {
    KVT_FORWARD(RightButton(Document(), bx, by, gap, Shift), );
}
void TVLREditingOperations::FlowAction(TKVTFlowType aType) {
    KVT_FORWARD(FlowAction(Document(), aType), );
}
void TVLREditingOperations::LinkAction(TKVLinkType aType) {
    KVT_FORWARD(LinkAction(Document(), aType), );
}
void TVLREditingOperations::PaintEditor() {
    KVT_FORWARD(PaintEditor(Document()), );
}
bool TVLREditingOperations::SearchPoint(int64_t ax, int64_t ay, int32_t gap, TKVTSnap aSnap,
                                        TKVTRef& aRef, bool aExcludeSelected) {
    KVT_FORWARD(SearchPoint(Document(), ax, ay, gap, aSnap, aRef, aExcludeSelected), false);
}
bool TVLREditingOperations::SearchSnap(int64_t ax, int64_t ay, int32_t gap,
                                       std::span<const TKVTSnap> aKinds, TKVTRef& aRef,
                                       bool aExcludeSelected, TKVTSnap& aFound) {
    KVT_FORWARD(SearchSnap(Document(), ax, ay, gap, aKinds, aRef, aExcludeSelected, aFound), false);
}
bool TVLREditingOperations::SearchLink(int64_t ax, int64_t ay, TKVLink& aLink) {
    KVT_FORWARD(SearchLink(Document(), ax, ay, aLink), false);
}
bool TVLREditingOperations::SearchSelection(int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                                            bool aRefLines) {
    KVT_FORWARD(SearchSelection(Document(), bx, by, gap, Shift, aRefLines), false);
}
bool TVLREditingOperations::SearchRef(int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                                      bool apply) {
    KVT_FORWARD(SearchRef(Document(), bx, by, gap, Shift, apply), false);
}
bool TVLREditingOperations::SearchRectangle(const TKVTRect& aRect, bool aCross) {
    KVT_FORWARD(SearchRectangle(Document(), aRect, aCross), false);
}
bool TVLREditingOperations::SearchSelectedText(int64_t ax, int64_t ay, int32_t gap,
                                               TShiftState Shift) {
    KVT_FORWARD(SearchSelectedText(Document(), ax, ay, gap, Shift), false);
}
bool TVLREditingOperations::PickItem(TVLRBaseItem* aItem, int64_t bx, int64_t by, int32_t gap,
                                     bool aInt) {
    return aItem && aItem->Pick(bx, by, gap, aInt);
}
TVLRBaseItem* TVLREditingOperations::SearchItem(int32_t aID, bool aScrollToView) {
    KVT_FORWARD(SearchItem(Document(), aID, aScrollToView), nullptr);
}
TVLRBaseItem* TVLREditingOperations::SearchItem(const QString& aID, bool aScrollToView) {
    KVT_FORWARD(SearchItem(Document(), aID, aScrollToView), nullptr);
}
TVLRBaseItem* TVLREditingOperations::ElementByID(const QString& aID, bool aSelect) {
    KVT_FORWARD(ElementByID(Document(), aID, aSelect), nullptr);
}
void TVLREditingOperations::ScrollItem(TVLRBaseItem* aItem) {
    KVT_FORWARD(ScrollItem(Document(), aItem), );
}
void TVLREditingOperations::EditSelText() {
    KVT_FORWARD(EditSelText(Document()), );
}
bool TVLREditingOperations::SearchCircleAt(int64_t X, int64_t Y, int32_t Tol) {
    KVT_FORWARD(SearchCircleAt(Document(), X, Y, Tol), false);
}
void TVLREditingOperations::FillRefPoints() {
    KVT_FORWARD(FillRefPoints(Document()), );
}
void TVLREditingOperations::FillRefLines() {
    KVT_FORWARD(FillRefLines(Document()), );
}
bool TVLREditingOperations::MoveSelection(float ax, float ay, bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveSelection(Document(), ax, ay, aRefLines, checkBounds), false);
}
bool TVLREditingOperations::MoveSize(float aValue, TKVTMoveOpt moveOP, bool aRefLines,
                                     bool checkBounds) {
    KVT_FORWARD(MoveSize(Document(), aValue, moveOP, aRefLines, checkBounds), false);
}
bool TVLREditingOperations::MoveBaseSelection(int64_t dx, int64_t dy, bool aRefLines,
                                              bool checkBounds) {
    KVT_FORWARD(MoveBaseSelection(Document(), dx, dy, aRefLines, checkBounds), false);
}
bool TVLREditingOperations::MoveBaseGridSelection(int64_t grX, int64_t grY, bool aRight, bool aDown,
                                                  bool aRefLines) {
    KVT_FORWARD(MoveBaseGridSelection(Document(), grX, grY, aRight, aDown, aRefLines), false);
}
bool TVLREditingOperations::MoveBaseGridSelection(int64_t grX, int64_t grY, int32_t dx, int32_t dy,
                                                  bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveBaseGridSelection(Document(), grX, grY, dx, dy, aRefLines, checkBounds), false);
}
bool TVLREditingOperations::MoveBaseSize(int64_t dx, int64_t dy, int64_t X, int64_t Y,
                                         TKVTMoveOpt moveOP, bool aRefLines, bool checkBounds) {
    KVT_FORWARD(MoveBaseSize(Document(), dx, dy, X, Y, moveOP, aRefLines, checkBounds), false);
}
bool TVLREditingOperations::MoveBasePoint(int64_t X, int64_t Y, int64_t grX, int64_t grY,
                                          bool aRefLines, bool aLimit) {
    KVT_FORWARD(MoveBasePoint(Document(), X, Y, grX, grY, aRefLines, aLimit), false);
}
void TVLREditingOperations::SameWidth() {
    KVT_FORWARD(SameWidth(Document()), );
}
void TVLREditingOperations::SameHeight() {
    KVT_FORWARD(SameHeight(Document()), );
}
void TVLREditingOperations::RotateLeft() {
    KVT_FORWARD(RotateLeft(Document()), );
}
void TVLREditingOperations::RotateRight() {
    KVT_FORWARD(RotateRight(Document()), );
}
void TVLREditingOperations::UpdateEditing(bool aRefresh) {
    KVT_FORWARD(UpdateEditing(Document(), aRefresh), );
}
bool TVLREditingOperations::UpdateCurAction(TVLRBaseItem* aItem, int64_t X, int64_t Y) {
    KVT_FORWARD(UpdateCurAction(Document(), aItem, X, Y), false);
}
bool TVLREditingOperations::TrimLines(TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                                      int64_t Y) {
    KVT_FORWARD(TrimLines(Document(), aBoundary, aTarget, X, Y), false);
}
bool TVLREditingOperations::ExtendLines(TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                                        int64_t Y) {
    KVT_FORWARD(ExtendLines(Document(), aBoundary, aTarget, X, Y), false);
}
bool TVLREditingOperations::JoinLines(TVLRBaseItem* aFirst, TVLRBaseItem* aSecond, int64_t X,
                                      int64_t Y) {
    KVT_FORWARD(JoinLines(Document(), aFirst, aSecond, X, Y), false);
}
float TVLREditingOperations::SizeSelection(int16_t aSide) {
    KVT_FORWARD(SizeSelection(Document(), aSide), -1.0f);
}
int64_t TVLREditingOperations::SelectionBounds(int16_t aSide) {
    KVT_FORWARD(SelectionBounds(Document(), aSide), -1);
}
void TVLREditingOperations::SpaceHorizontal(float aGap) {
    KVT_FORWARD(SpaceHorizontal(Document(), aGap), );
}
void TVLREditingOperations::SpaceVertical(float aGap) {
    KVT_FORWARD(SpaceVertical(Document(), aGap), );
}
void TVLREditingOperations::CenterHorizontal() {
    KVT_FORWARD(CenterHorizontal(Document()), );
}
void TVLREditingOperations::CenterVertical() {
    KVT_FORWARD(CenterVertical(Document()), );
}
void TVLREditingOperations::AlignObjects(TKVTObjectAlign aAlign) {
    KVT_FORWARD(AlignObjects(Document(), aAlign), );
}
void TVLREditingOperations::CalcDimPoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2,
                                          int64_t PX, int64_t PY, TKVDimType& aDimType,
                                          std::array<int64_t, 12>& aSegments) {
    KVT_FORWARD(CalcDimPoints(Document(), X1, Y1, X2, Y2, PX, PY, aDimType, aSegments), );
}
void TVLREditingOperations::AsignDimPosition(TVLRBaseItem* aDim, bool aFlag) {
    KVT_FORWARD(AsignDimPosition(Document(), aDim, aFlag), );
}
bool TVLREditingOperations::GetItemLineSegmentIndex(TVLRBaseItem* aItem, int64_t X, int64_t Y,
                                                    int32_t& aIndex, int64_t& X1, int64_t& Y1,
                                                    int64_t& X2, int64_t& Y2) {
    aIndex = -1;
    KVT_FORWARD(GetItemLineSegmentIndex(Document(), aItem, X, Y, aIndex, X1, Y1, X2, Y2), false);
}
bool TVLREditingOperations::GetItemLineSegment(TVLRBaseItem* aItem, int64_t X, int64_t Y,
                                               int64_t& X1, int64_t& Y1, int64_t& X2, int64_t& Y2) {
    int32_t index = -1;
    return GetItemLineSegmentIndex(aItem, X, Y, index, X1, Y1, X2, Y2);
}

std::unique_ptr<TJson> TVLREditingOperations::UpdateProp(TKVTInsProp aProp, int32_t aKind,
                                                         int32_t aType, int32_t aPos,
                                                         const TJson& aValue) {
    KVT_FORWARD(UpdateProp(Document(), aProp, aKind, aType, aPos, aValue), nullptr);
}
void TVLREditingOperations::ReadSelection(TKVTInpectorBaseTypes aPropsBase,
                                          TKVTInpectorTypes aProps, TJson& jA) {
    KVT_FORWARD(ReadSelection(Document(), aPropsBase, aProps, jA), );
}

#undef KVT_FORWARD

} // namespace kvt
