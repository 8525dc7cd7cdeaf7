#pragma once

// The editing operations of a document that the editing engine installed on it carries out:
// the pointer entry points of the editor controls, snapping, hit tests, moving, sizing and
// arranging the selection, trimming, dimension placement, the inspector's edits, the grips,
// the crossing points and the dimension values. The document (TVLRBaseLabel) derives from this
// class, so they are the document's own operations; the engine owns the rules
// (IVLREditingEngine, core/document/face/EditingEngine.h). Without an engine each does nothing and
// answers false, -1 or nullptr.

#include "core/document/face/EditingEngine.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/Json.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

class TVLREditingOperations {
public:
    // The engine; installing replaces the earlier one, nullptr removes it. The engine is
    // attached to the parts it steps before it is stored.
    void SetEditingEngine(std::unique_ptr<IVLREditingEngine> aEngine) {
        if (aEngine) aEngine->Attach(fEditedParts);
        fEditingEngine = std::move(aEngine);
    }
    IVLREditingEngine* EditingEngine() const { return fEditingEngine.get(); }

    // The grips of the selection, computed anew.
    void FillSelPoints();
    // Restarts the computation of the crossing points.
    void CheckIntersetions();
    // Stops that computation and waits for it.
    void TerminarThread();
    // Recalculates the dimensions whose style changed.
    void CalcDimValues();

    // --- Pointer editing ------------------------------------------------------------------------
    // The entry points of the editor controls (press, typed radius, drag, release, right
    // button) and the snapping, hit tests, selection, moves and sizes they drive. Coordinates
    // and tolerances are base values. They forward to the installed editing engine; without
    // one they do nothing and answer false or nullptr.

    void PickEditor(int64_t bx, int64_t by, int32_t gap, TShiftState Shift, bool aRefLines);
    // A radius typed into the editor.
    void PickEditor(int32_t b, TShiftState Shift, bool aRefLines);
    void MoveEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines,
                    bool aFromKeyboard);
    bool MoveGridEditor(int64_t bx, int64_t by, int64_t grX, int64_t grY, bool aRefLines);
    void UpEditor(int64_t bx, int64_t by);
    void RightButton(int64_t bx, int64_t by, int64_t gap, TShiftState Shift);
    void FlowAction(TKVTFlowType aType);
    void LinkAction(TKVLinkType aType);
    void PaintEditor();
    bool SearchPoint(int64_t ax, int64_t ay, int32_t gap, TKVTSnap aSnap, TKVTRef& aRef,
                     bool aExcludeSelected);
    // The snap kinds in order, the first that snaps wins (aFound); see IVLREditingEngine.
    bool SearchSnap(int64_t ax, int64_t ay, int32_t gap, std::span<const TKVTSnap> aKinds,
                    TKVTRef& aRef, bool aExcludeSelected, TKVTSnap& aFound);
    bool SearchLink(int64_t ax, int64_t ay, TKVLink& aLink);
    bool SearchSelection(int64_t bx, int64_t by, int32_t gap, TShiftState Shift, bool aRefLines);
    bool SearchRef(int64_t bx, int64_t by, int32_t gap, TShiftState Shift, bool apply);
    bool SearchRectangle(const TKVTRect& aRect, bool aCross);
    bool SearchSelectedText(int64_t ax, int64_t ay, int32_t gap, TShiftState Shift);
    bool PickItem(TVLRBaseItem* aItem, int64_t bx, int64_t by, int32_t gap, bool aInt);
    TVLRBaseItem* SearchItem(int32_t aID, bool aScrollToView);
    TVLRBaseItem* SearchItem(const QString& aID, bool aScrollToView);
    TVLRBaseItem* ElementByID(const QString& aID, bool aSelect);
    void ScrollItem(TVLRBaseItem* aItem);
    void EditSelText();
    bool SearchCircleAt(int64_t X, int64_t Y, int32_t Tol);
    void FillRefPoints();
    void FillRefLines();
    bool MoveSelection(float ax, float ay, bool aRefLines, bool checkBounds);
    bool MoveSize(float aValue, TKVTMoveOpt moveOP, bool aRefLines, bool checkBounds);
    bool MoveBaseSelection(int64_t dx, int64_t dy, bool aRefLines, bool checkBounds);
    bool MoveBaseGridSelection(int64_t grX, int64_t grY, bool aRight, bool aDown, bool aRefLines);
    bool MoveBaseGridSelection(int64_t grX, int64_t grY, int32_t dx, int32_t dy, bool aRefLines,
                               bool checkBounds);
    bool MoveBaseSize(int64_t dx, int64_t dy, int64_t X, int64_t Y, TKVTMoveOpt moveOP,
                      bool aRefLines, bool checkBounds);
    bool MoveBasePoint(int64_t X, int64_t Y, int64_t grX, int64_t grY, bool aRefLines, bool aLimit);
    void SameWidth();
    void SameHeight();
    void RotateLeft();
    void RotateRight();
    // chPropItem, then (aRefresh) the grips again.
    void UpdateEditing(bool aRefresh);
    // Completes trim, extend, join or the offset copy on aItem at (X, Y).
    bool UpdateCurAction(TVLRBaseItem* aItem, int64_t X, int64_t Y);
    // Cuts aTarget where it meets aBoundary, dropping the part on the side of the click.
    bool TrimLines(TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X, int64_t Y);
    // Lengthens aTarget at the end nearer the click until it meets aBoundary.
    bool ExtendLines(TVLRBaseItem* aBoundary, TVLRBaseItem* aTarget, int64_t X, int64_t Y);
    // Makes two straight items meet at their crossing; the click on aFirst is the action's
    // first picked point, (X, Y) the click on aSecond.
    bool JoinLines(TVLRBaseItem* aFirst, TVLRBaseItem* aSecond, int64_t X, int64_t Y);

    // --- Arranging the selection ----------------------------------------------------------------
    // Sides: 1 Left, 2 Right, 3 Top, 4 Bottom. Gaps in Units; -1.0 distributes evenly.

    // The one selected item's bound on aSide in Units; -1.0 otherwise.
    float SizeSelection(int16_t aSide);
    // The outer edge of the whole selection in base values; -1 for none.
    int64_t SelectionBounds(int16_t aSide);
    void SpaceHorizontal(float aGap);
    void SpaceVertical(float aGap);
    void CenterHorizontal();
    void CenterVertical();
    // Aligns one edge of every selected item to the first selected item's.
    void AlignObjects(TKVTObjectAlign aAlign);

    // --- Dimension placement and segment lookup ---------------------------------------------

    // The linear dimension of P1-P2 placed on the side of P with the active style: its type
    // and three segments (X1, Y1, X2, Y2 each), which become points 3 to 8.
    void CalcDimPoints(int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t PX, int64_t PY,
                       TKVDimType& aDimType, std::array<int64_t, 12>& aSegments);
    // Recomputes points 3 to 8 of a dimension item from its measured and placement points with
    // its own style; records no undo. aFlag has no effect.
    void AsignDimPosition(TVLRBaseItem* aDim, bool aFlag);
    // The segment of a line, arrow line, polyline or polygon nearest to (X, Y), with its index
    // from 1 (a polygon's closing segment is its point count); False and -1 for other kinds.
    bool GetItemLineSegmentIndex(TVLRBaseItem* aItem, int64_t X, int64_t Y, int32_t& aIndex,
                                 int64_t& X1, int64_t& Y1, int64_t& X2, int64_t& Y2);
    bool GetItemLineSegment(TVLRBaseItem* aItem, int64_t X, int64_t Y, int64_t& X1, int64_t& Y1,
                            int64_t& X2, int64_t& Y2);

    // --- Inspector edits ------------------------------------------------------------------------
    // Applies the value of one inspector cell (editor kind, row kind, row type, property id) to
    // every selected item in one update batch and undo step; the result holds what was applied
    // and the "Link" updates of other rows. nullptr when the document is not editable (or has
    // no editing engine). An item's setter that raises: the batch is closed, the error passes.
    std::unique_ptr<TJson> UpdateProp(TKVTInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                                      const TJson& aValue);
    // Appends the inspector rows of every selected item, in selection order, of the row types
    // in the two sets (each row type once: the first item offering it builds it).
    void ReadSelection(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps, TJson& jA);

protected:
    TVLREditingOperations(TVLRBaseLabel& aDocument, const TVLREditedParts& aParts)
        : fDocument(aDocument), fEditedParts(aParts) {}
    ~TVLREditingOperations() = default;
    TVLREditingOperations(const TVLREditingOperations&) = delete;
    TVLREditingOperations& operator=(const TVLREditingOperations&) = delete;

private:
    // The engines act on the document they are handed.
    TVLRBaseLabel& Document() { return fDocument; }

    TVLRBaseLabel& fDocument;
    // What an installed engine gets to step (EditingEngine.h).
    const TVLREditedParts fEditedParts;
    std::unique_ptr<IVLREditingEngine> fEditingEngine;
};

} // namespace kvt
