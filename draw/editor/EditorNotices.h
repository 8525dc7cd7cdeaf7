#pragma once

// How an editor answers its document's notices: which cursor an editor action shows, whether
// it starts the input of a drawing action (both read from the action's tool entry), and what a
// notice asks of the editor. Without widgets, so both front ends' editors react alike and the
// answers are tested alone.

#include "core/editing/DrawingTools.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <optional>

namespace kvt {

// The cursor and start of the tracker's current action (chCursor, chSelCur), as its tool's
// entry gives them.
using TEditorCursorReaction = TVLRToolCursor;

// What one notice asks of the editor, before the cursor table.
enum class TEditorNoticeKind : uint8_t {
    Ignore,       // notices the editor does not use
    LabelDef,     // label size and background colour, then a resize
    BackSurf,     // background colour, repaint
    Measure,      // label size without the colour, then a resize
    PropItem,     // rulers changed, repaint
    Units,        // rulers and the units button
    Paint,        // begin (fInt1 = 0) or end an update batch
    Draw,         // by the current action (DrawReaction)
    Select,       // rulers when they show sizes, repaint
    ScrollSelect, // scroll to the current item, repaint
    ClearSelect,  // in-place text editing ends
    Cursor,       // the cursor table
    SelCur,       // repaint, then the cursor table
    Text,         // in-place text editing starts, rulers changed, repaint
    ChText,       // as Text without the ruler change, only with a text object
    SelSymbol     // the symbol picker
};

// The label at 100 % from its size in base units.
struct TEditorLabelSize {
    int32_t WidthPx = 0;
    int32_t HeightPx = 0;
    int64_t ScaledWidth = 0; // with the drawing scale
    int64_t ScaledHeight = 0;
    float WidthMM = 0;
    float HeightMM = 0;
};

class TEditorNotices {
public:
    static TEditorNoticeKind Kind(TKVChange aChange);
    static TEditorCursorReaction CursorFor(TKVTEdAction aAction, TKVTEdState aState);
    // chDraw: whether the action starts its input, and the cursor it sets, as its tool's entry
    // gives them.
    using TDrawReaction = TVLRToolDraw;
    static TDrawReaction DrawReaction(TKVTEdAction aAction, TKVTEdState aState);
    // Pixels rounded half up, as the label's first layout has always been.
    static TEditorLabelSize LabelSize(int64_t aWidth, int64_t aHeight, int32_t aDpiX, int32_t aDpiY,
                                      int64_t aDrawScale);
};

} // namespace kvt
