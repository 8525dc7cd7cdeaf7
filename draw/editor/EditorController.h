#pragma once

// How an editor reacts to its document's notices, and the cursor and action start that the
// tracker's current action asks for: written once for both front ends' editors. It changes the
// editor's state and pointer input and reaches the screen through the editor's surface.

#include "core/foundation/Colors.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "draw/editor/EditorNotices.h"

#include <cstdint>

namespace kvt {

class IEditorScreen;
class IEditorCommands;
class TEditorState;
class TSurfaceInput;

class TEditorController {
public:
    TEditorController(TEditorState& aState, IEditorScreen& aScreen, IEditorCommands& aEditor,
                      TSurfaceInput& aInput)
        : fState(aState), fScreen(aScreen), fEditor(aEditor), fInput(aInput) {}

    // The reaction to one notice of the document.
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue);
    // The cursor table's answer for the current action applied to the surface.
    void ApplyCursor(const TEditorCursorReaction& aReaction);
    // An update batch: repaint requests are dropped until its end, which repaints once.
    void BeginUpdate();
    void EndUpdate();
    // aLayout: the page geometry is recomputed; else only the rulers are repainted.
    void UpdateRulers(bool aLayout);
    // The start (aInserting) or end of a drawing action's input: snap reference and input
    // box reset, the focus on the surface.
    void IniEdition(bool aInserting);
    // In-place text editing starts on the selected text, the caret at its end; without a
    // text object an empty text is edited. aSetChanges: the rulers are repainted as well.
    void StartText(bool aSetChanges);

private:
    void ApplyBackColor();
    void ApplyLabelSize(const TKVChangeValue& aValue);
    void ApplyDraw();
    void ScrollToSelection();
    void ClearText();
    // A text edited in place that changed under the editor (undo, redo, the inspector): the
    // edited copy takes its text and the caret and selection stay within it.
    void FollowEditedText();

    TEditorState& fState;
    IEditorScreen& fScreen;
    IEditorCommands& fEditor;
    TSurfaceInput& fInput;
};

} // namespace kvt
