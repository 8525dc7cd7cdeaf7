#pragma once

// The editing engine: what the editor controls' press, drag, release and right button do to a
// document, with the grips, snapping, hit tests, selection, moves and sizes they rely on. The
// document forwards its editing members here (core/document/face/EditingEngine.h); the concrete
// document installs one engine per document (InstallEditingEngine).

#include "core/document/face/Document.h"
#include "core/editing/IntersectionWorker.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace kvt {

class TVLREditingEngine : public IVLREditingEngine {
public:
    ~TVLREditingEngine() override;
    // Keeps the parts of the document it is installed on: the engine steps its selection and
    // undo history there; everything else it asks of the document it is handed.
    void Attach(const TVLREditedParts& aParts) override;
    // A pass has been started and has neither ended nor been stopped.
    bool ComputActive() const { return fComputActive; }

    // The intersection pass is started by the worker of this layer; CheckIntersetions, the
    // worker stop and the dimension recalculation are overridable so that a front end (or a
    // test) can observe or replace them.
    void FillSelPoints(D& d) override;
    void CheckIntersetions(D& d) override;
    void TerminarThread(D& d) override;
    void CalcDimValues(D& d) override;

    // Press, typed radius and the creation step (EditPress.cpp).
    void PickEditor(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                    bool aRefLines) override;
    void PickEditor(D& d, int32_t b, TShiftState Shift, bool aRefLines) override;
    void FlowAction(D& d, TKVTFlowType aType) override;
    void LinkAction(D& d, TKVLinkType aType) override;
    void PaintEditor(D& d) override;

    // Drag, release and right button (EditDrag.cpp).
    void MoveEditor(D& d, int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines,
                    bool aFromKeyboard) override;
    bool MoveGridEditor(D& d, int64_t bx, int64_t by, int64_t grX, int64_t grY,
                        bool aRefLines) override;
    void UpEditor(D& d, int64_t bx, int64_t by) override;
    void RightButton(D& d, int64_t bx, int64_t by, int64_t gap, TShiftState Shift) override;

    // Snapping, hit tests and selection (EditSearch.cpp).
    bool SearchPoint(D& d, int64_t ax, int64_t ay, int32_t gap, TKVTSnap aSnap, TKVTRef& aRef,
                     bool aExcludeSelected) override;
    bool SearchSnap(D& d, int64_t ax, int64_t ay, int32_t gap, std::span<const TKVTSnap> aKinds,
                    TKVTRef& aRef, bool aExcludeSelected, TKVTSnap& aFound) override;
    // Where an item's snap answers can lie, by its class (EditSnap.cpp).
    enum class TSnapReach : uint8_t;
    bool SearchLink(D& d, int64_t ax, int64_t ay, TKVLink& aLink) override;
    bool SearchSelection(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                         bool aRefLines) override;
    bool SearchRef(D& d, int64_t bx, int64_t by, int32_t gap, TShiftState Shift,
                   bool apply) override;
    bool SearchRectangle(D& d, const TKVTRect& aRect, bool aCross) override;
    bool SearchSelectedText(D& d, int64_t ax, int64_t ay, int32_t gap, TShiftState Shift) override;
    TVLRBaseItem* SearchItem(D& d, int32_t aID, bool aScrollToView) override;
    TVLRBaseItem* SearchItem(D& d, const QString& aID, bool aScrollToView) override;
    TVLRBaseItem* ElementByID(D& d, const QString& aID, bool aSelect) override;
    void ScrollItem(D& d, TVLRBaseItem* aItem) override;
    void EditSelText(D& d) override;
    bool SearchCircleAt(D& d, int64_t X, int64_t Y, int32_t Tol) override;

    // Grips, reference handles and guides (EditGrips.cpp).
    void FillRefPoints(D& d) override;
    void FillRefLines(D& d) override;

    // Moves, sizes and the label's rotation (EditMoves.cpp).
    bool MoveSelection(D& d, float ax, float ay, bool aRefLines, bool checkBounds) override;
    bool MoveSize(D& d, float aValue, TKVTMoveOpt moveOP, bool aRefLines,
                  bool checkBounds) override;
    bool MoveBaseSelection(D& d, int64_t dx, int64_t dy, bool aRefLines, bool checkBounds) override;
    bool MoveBaseGridSelection(D& d, int64_t grX, int64_t grY, bool aRight, bool aDown,
                               bool aRefLines) override;
    bool MoveBaseGridSelection(D& d, int64_t grX, int64_t grY, int32_t dx, int32_t dy,
                               bool aRefLines, bool checkBounds) override;
    bool MoveBaseSize(D& d, int64_t dx, int64_t dy, int64_t X, int64_t Y, TKVTMoveOpt moveOP,
                      bool aRefLines, bool checkBounds) override;
    bool MoveBasePoint(D& d, int64_t X, int64_t Y, int64_t grX, int64_t grY, bool aRefLines,
                       bool aLimit) override;
    void SameWidth(D& d) override;
    void SameHeight(D& d) override;
    void RotateLeft(D& d) override;
    void RotateRight(D& d) override;

    void UpdateEditing(D& d, bool aRefresh) override;
    bool UpdateCurAction(D& d, TVLRBaseItem* aItem, int64_t X, int64_t Y) override;

    // Inspector edits through the address tables (PropEdit.cpp).
    std::unique_ptr<TJson> UpdateProp(D& d, TKVTInsProp aProp, int32_t aKind, int32_t aType,
                                      int32_t aPos, const TJson& aValue) override;
    void ReadSelection(D& d, TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                       TJson& jA) override;
    // Trim, extend and join on the drawing (TrimExtendJoin.cpp).
    bool TrimLines(D& d, TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                   int64_t Y) override;
    bool ExtendLines(D& d, TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X,
                     int64_t Y) override;
    bool JoinLines(D& d, TVLRBaseItem* aFirst, TVLRBaseItem* aSecond, int64_t X,
                   int64_t Y) override;

    // Arranging the selection (Arranging.cpp).
    float SizeSelection(D& d, int16_t aSide) override;
    int64_t SelectionBounds(D& d, int16_t aSide) override;
    void SpaceHorizontal(D& d, float aGap) override;
    void SpaceVertical(D& d, float aGap) override;
    void CenterHorizontal(D& d) override;
    void CenterVertical(D& d) override;
    void AlignObjects(D& d, TKVTObjectAlign aAlign) override;

    // Dimension placement and segment lookup (DimPlacement.cpp).
    void CalcDimPoints(D& d, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX,
                       int64_t PY, TKVDimType& aDimType,
                       std::array<int64_t, 12>& aSegments) override;
    void AsignDimPosition(D& d, TVLRBaseItem* aDim, bool aFlag) override;
    bool GetItemLineSegmentIndex(D& d, TVLRBaseItem* aItem, int64_t X, int64_t Y,
                                 int32_t& aIndex, int64_t& X1, int64_t& Y1, int64_t& X2,
                                 int64_t& Y2) override;

private:
    // The parts Attach kept.
    TVLRDocumentSelection& SelectionPart() { return *fSelection; }
    TVLRUndoHistory& HistoryPart() { return *fHistory; }
    TVLRDocumentSelection* fSelection = nullptr;
    TVLRUndoHistory* fHistory = nullptr;

    // Dependent kinds of the selection and the attached links recompute after a move.
    void CalcMoved();
    void AfterMove(D& d, bool aRefLines);
    bool DragRadius(D& d, TVLRBaseItem* aItem, int64_t bx, int64_t by, int64_t grX, int64_t grY);
    bool DragEllipseRadius(D& d, TVLRBaseItem* aItem, bool aAlongX, int64_t aPointer);
    void Rotate(D& d, bool aLeft);
    void SameSize(D& d, bool aWidth);

    // Spacing and centring along x (aHorz) or y.
    void Space(D& d, float aGap, bool aHorz);
    void Center(D& d, bool aHorz);

    // The intersection pass: at most one runs; a request made meanwhile runs one more pass
    // when it ends.
    void StartPass(D& d);

protected:
    // The completion of a pass, on the user-interface thread; overridable so that a test can
    // count the completions that reach the document.
    virtual void PassFinished(D& d, std::vector<TIntSecPoint> aFound);

private:
    std::unique_ptr<TIntersectionPass> fPass;
    bool fComputActive = false;
    bool fNeedsComput = false;
    bool fTerminando = false;

    // The snap search (EditSnap.cpp). Where an item's snap answers can lie, by its class:
    // learnt once per class and kept by its type.
    struct TSnapClass {
        const std::type_info* Type;
        TSnapReach Reach;
        // The points its snap test reads by number (a missing one reads as (0, 0)).
        uint8_t Needed;
    };
    const TSnapClass& SnapClass(const TVLRBaseItem* aItem);
    // False only when no snap answer of aItem can lie within gap of (ax, ay).
    bool MaySnapNear(const TVLRBaseItem* aItem, int64_t ax, int64_t ay, int32_t gap);
    std::vector<TSnapClass> fSnapClasses;
    // SearchPoint within SearchSnap.
    bool ScopedSearch(D& d, TKVTSnap aSnap, TKVTRef& aRef);
    // While SearchSnap runs: the items, top first, that may snap near its pointer, sorted out
    // down to item Next + 1.
    struct TSnapScope {
        const D* Doc = nullptr;
        int64_t X = 0;
        int64_t Y = 0;
        int32_t Gap = 0;
        bool ExcludeSelected = false;
        int32_t Next = 0;
        std::vector<TVLRBaseItem*> Items;
    };
    TSnapScope fSnapScope;
};

// Installs a new engine on aDocument (replacing the one it had).
void InstallEditingEngine(TVLRBaseLabel& aDocument);

} // namespace kvt
