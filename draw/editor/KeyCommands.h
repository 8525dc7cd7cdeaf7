#pragma once

// The editor's keyboard: select next or previous, orthogonal mode and grid snapping, cancel,
// copy, paste, delete, moving and sizing the selection, the input box's keys, and aligning the
// selection to the ruler guides. Keys are Qt key codes; modifiers the shift state compared as
// a whole set (the keypad flag left out by the caller).

#include "core/foundation/Types.h"

#include <cstdint>

namespace kvt {

class IEditorScreen;
class IEditorCommands;
class TEditorState;
class TInPlaceTextEditor;
class TSurfaceInput;

class TKeyCommands {
public:
    TKeyCommands(TEditorState& aState, IEditorScreen& aScreen, IEditorCommands& aEditor,
                 TSurfaceInput& aInput, TInPlaceTextEditor& aText)
        : fState(aState), fScreen(aScreen), fEditor(aEditor), fInput(aInput), fText(aText) {}

    // One key press (InputKeyDown). Tab and Backtab select; Return and Enter are one key.
    void KeyDown(int aKey, TShiftState aShift);
    // A typed character: into the input box while an action takes typed values.
    bool KeyPress(QChar aChar);
    // Whether a key is the surface's own while a text is edited in place rather than the
    // window's shortcut (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Home, End, Delete, Backspace): a front
    // end hands such a key to KeyDown before its menus see it, so the editing keys act as the
    // surface gives them (Delete removes the edited item, Ctrl+X and Ctrl+A do nothing).
    bool OwnsShortcut(int aKey, TShiftState aShift) const;

    // The selection's edge onto the guide: left and right edges to the vertical guide, top
    // and bottom to the horizontal one. Nothing without a selection, with a negative edge or
    // an edge already there.
    void AlignSelectedLeft() { Align(1); }
    void AlignSelectedRight() { Align(2); }
    void AlignSelectedTop() { Align(3); }
    void AlignSelectedBottom() { Align(4); }

private:
    void Align(int16_t aSide);
    void InputBoxKey(int aKey);
    void Command(int aKey, TShiftState aShift);

    TEditorState& fState;
    IEditorScreen& fScreen;
    IEditorCommands& fEditor;
    TSurfaceInput& fInput;
    TInPlaceTextEditor& fText;
};

} // namespace kvt
