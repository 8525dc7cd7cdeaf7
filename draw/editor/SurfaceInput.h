#pragma once

// The drawing surface's pointer input: presses, drags, releases, double-clicks and the wheel
// turned into the document's editing calls (pick, move, release, right button), with the grip
// hit tests, grid, orthogonal constraints and object snapping made here. It reads and changes
// the editor's state, asks the in-place text editor for carets and reaches the screen through
// the editor's surface. Pixels are the surface's client coordinates.

#include "core/foundation/Coords.h"
#include "core/foundation/MouseFilter.h"
#include "core/foundation/Types.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorPaint.h"
#include "draw/editor/EditorSettings.h"
#include "draw/editor/EditorState.h"
#include "draw/editor/InputBox.h"

#include <QPoint>
#include <cstdint>

namespace kvt {

class TInPlaceTextEditor;

class TSurfaceInput {
public:
    TSurfaceInput(TEditorState& aState, IEditorScreen& aScreen, IEditorCommands& aEditor,
                  TInPlaceTextEditor& aText, TMouseFilterClock aClock = {});

    void MouseDown(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY);
    void MouseMove(TShiftState aShift, int32_t aX, int32_t aY);
    void MouseUp(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY);
    void DblClick(int32_t aX, int32_t aY);
    // One wheel message: aDelta the turn (positive away from the user); Shift and Ctrl count
    // only alone, with no button held.
    void Wheel(int32_t aDelta, TShiftState aShift);

    // Grip hit test of a press; true when the press was consumed.
    bool CheckDown(int32_t aX, int32_t aY);
    // Hover cursor over the grips.
    void CheckMove(int32_t aX, int32_t aY);
    void ResetPoints(bool aSetLinkType);
    // Keeps a drag anchored when the view scrolls by (aDX, aDY).
    void MoveScrollPoint(int32_t aDX, int32_t aDY);
    // The pick tolerance the document gets: the gap at the drawing scale, at most the largest
    // 32-bit tolerance; FullTolerance without that limit, for the right button.
    int32_t Tolerance();
    int64_t FullTolerance();

    // --- Typed input ---
    TInputBox& Box() { return fBox; }
    // SetBasePoint: the typed-input base point and the last picked base point.
    void SetBasePoint(int32_t aX, int32_t aY);
    // AdjustGrid: fBaseX, fBaseY to the grid, LP to their pixel.
    void AdjustGrid();
    // Enter in the box: evaluates and sends the point or value. Nothing for unparsable text.
    void EvaluateInput();
    void InputText();
    void InputValue();
    // Empties the box; with aRedraw, repaints.
    void ResetInputText(bool aRedraw);
    // Opens the box, or repaints it when open.
    void DrawInput();
    // The box as the paint pass draws it: centred at the top of the surface, as wide as the
    // widest input the box is made for.
    TEditorInputBox PaintBox();

    // --- State (read by the painters and the editor) ---
    bool Inserting() const { return fInserting; }
    void SetInserting(bool aValue) { fInserting = aValue; }
    TMouseFilterT<int32_t>& MouseFilter() { return fMouseFilter; }
    bool EnabledMouseFilter() const { return fMouseFilter.Enabled(); }
    void SetEnabledMouseFilter(bool aValue) { fMouseFilter.SetEnabled(aValue); }
    QPoint PO, LP, CO, PO2;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int64_t fLBaseX = 0;
    int64_t fLBaseY = 0;
    TKVTRef fRef;
    TKVLink fLink;
    bool fDraggingRichTextSel = false;
    bool fDrawLast = true;

private:
    bool InLabel(int64_t aX, int64_t aY) const;
    bool InDrawnLabel(int32_t aX, int32_t aY);
    // The snap search: the first enabled kind that finds a point; aTangent allows the tangent
    // and perpendicular kinds. Sets the current point aPoint to the snapped pixel.
    bool SnapSearch(bool aEditing, bool aTangent, bool aPerpendicular, QPoint& aPoint);
    void MoveDrag(TShiftState aShift, int32_t aX, int32_t aY);
    void MoveDraw(int32_t aX, int32_t aY);

    TEditorState& fState;
    IEditorScreen& fScreen;
    IEditorCommands& fEditor;
    TInPlaceTextEditor& fText;
    TInputBox fBox;
    bool fInserting = false;
    TMouseFilterT<int32_t> fMouseFilter;
};

} // namespace kvt
