#pragma once

// How an editor answers its document's notices: which cursor an editor action shows, whether
// it starts the input of a drawing action, and what a notice asks of the editor. Tables only,
// without widgets, so both front ends' editors react alike and the tables are tested alone.

#include "core/foundation/Types.h"

#include <cstdint>
#include <optional>

namespace kvt {

// The cursor and start of the tracker's current action (chCursor, chSelCur).
struct TEditorCursorReaction {
    std::optional<int32_t> Cursor; // nothing: unchanged; 0 the default arrow
    bool Start = false;            // IniEdition(True)
    bool EndInput = false;         // fInserting cleared (and the snap reference reset)
    bool ResetRef = false;
    bool ClearBitText = false;       // fBitText cleared as well
    bool EmptyText = false;          // the renderer's edit text emptied, caret 0
    bool EditText = false;           // in-place text set up as for chText, without fChanges
    std::optional<bool> ResetPoints; // ResetPoints(value) of the connector feedback
};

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
    // chDraw: whether the action starts its input, and the cursor it sets (eaEquidist picking
    // the first distance sets 47); eaSelection ends the input instead.
    struct TDrawReaction {
        bool Start = false;
        bool EndInput = false;
        bool StartText = false; // eaText: IniEdition(False)
        std::optional<int32_t> Cursor;
    };
    static TDrawReaction DrawReaction(TKVTEdAction aAction, TKVTEdState aState);
    // Pixels rounded half up, as the label's first layout has always been.
    static TEditorLabelSize LabelSize(int64_t aWidth, int64_t aHeight, int32_t aDpiX, int32_t aDpiY,
                                      int64_t aDrawScale);
};

} // namespace kvt
