#pragma once

// One editing tool's entry: its steps (how it starts, its name and the step a picked point
// leads to), what its press does and the item it makes, its right button, the cursor and input
// reaction the editor shows at each step, the traits its pointer input has and its place in the
// tool menus. The entries are listed in DrawingTools.cpp.

#include "core/foundation/ToolSteps.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <optional>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

// How the editor's cursor answers the tool at a step (chCursor, chSelCur).
struct TVLRToolCursor {
    std::optional<TKVTCursor> Cursor; // nothing: unchanged
    bool Start = false;               // the drawing input starts
    bool EndInput = false;            // the drawing input ends (and the snap reference is reset)
    bool ResetRef = false;
    bool ClearBitText = false;       // the text being typed is cleared as well
    bool EmptyText = false;          // the renderer's edit text emptied, caret 0
    bool EditText = false;           // in-place text set up as for chText, without the changes
    std::optional<bool> ResetPoints; // the connector feedback reset (with the link type or not)
};

// What the editor does when the tool asks for a repaint of its band (chDraw).
struct TVLRToolDraw {
    bool Start = false;
    bool EndInput = false;
    bool StartText = false; // the in-place text input starts without its caret reset
    std::optional<TKVTCursor> Cursor;
};

struct TVLRDrawingTool;

// A press of the tool at a base point, as the editing engine hands it on, with the entry
// pressed.
struct TVLRToolPress {
    TVLRBaseLabel& Doc;
    int64_t X = 0;
    int64_t Y = 0;
    int32_t Gap = 0;
    TShiftState Shift;
    const TVLRDrawingTool* Tool = nullptr;
};

// The creation step around a tool's factory: one batch, the new item selected, then the
// tracker reset (Text: the text tool hands over to text entry).
struct TVLRToolCreation {
    bool Paint = true;
    bool Crossings = false;   // the intersections are searched again
    int64_t InspectProp = -1; // the inspector opens this property of the new item
    int64_t InspectNumber = 0;
    bool Text = false;
    bool Package = false; // the new item computes its state at once
};

// What the surface's pointer input does for the tool beyond picking points.
struct TVLRToolInput {
    // The steps (bits by TKVTEdState) whose snapping also tries tangents and perpendiculars
    // from the last picked point.
    uint32_t TangentSteps = 0;
    // A typed first point starts the band from it.
    bool TypedStart = false;
    // The band is repainted before the third pick (it is drawn through three points).
    bool RepaintThird = false;
    // The centre and the first radius' pixels are kept for the band (an ellipse's axes).
    bool Axes = false;
    // A typed value at the first distance step is the distance (two picks that far apart).
    bool TypedDistance = false;
    // Points, or connector anchors (the press picks the anchor found under the pointer), with
    // free route points between them or not.
    enum TPicks : uint8_t { Points, Anchors, AnchorsAndRoute } Picks = Points;
};

constexpr uint32_t StepBit(TKVTEdState aState) {
    return uint32_t{1} << aState;
}

// Where the examples' tool menus show a tool: the group (a submenu) it is listed in, in the
// list's order; the editor's own actions are in none.
enum class TVLRToolGroup : uint8_t {
    None,
    Text,
    Codes,
    Lines,
    Shapes,
    Dimensions,
    Diagrams,
    Pictures,
    LineTools,
};

// Which toolbars give a tool a button: none, every one, or only a wide one (a narrow bar shows
// the first kind alone).
enum class TVLRToolButton : uint8_t { None, Every, Wide };

struct TVLRToolMenu {
    TVLRToolGroup Group = TVLRToolGroup::None;
    // The word that tells two tools of one name apart in a menu ("polyline").
    const char16_t* Variant = nullptr;
    TVLRToolButton Bar = TVLRToolButton::None;
    // The button shows this many words of the name after the verb every tool's name starts
    // with (0: all of them).
    uint8_t BarWords = 0;
};

struct TVLRDrawingTool {
    TKVTEdAction Action = eaNone;
    TKVTToolSteps Steps = {};
    // The press at a base point; nullptr where the press does nothing or the engine answers it
    // itself (selection, text editing).
    void (*Press)(const TVLRToolPress&) = nullptr;
    // The tool's item from the picked points (TAct), made by the creation step.
    TVLRBaseItem* (*Make)(const TVLRToolPress&) = nullptr;
    TVLRToolCreation How = {};
    // A typed value is the radius from the picked centre.
    bool TypedRadius = false;
    // The right button; nullptr: a polyline's point is inserted, else the last action returns.
    void (*Right)(const TVLRToolPress&) = nullptr;
    // The cursor and the drawing input's reactions at a step; nullptr: none.
    TVLRToolCursor (*Cursor)(TKVTEdState) = nullptr;
    TVLRToolDraw (*Draw)(TKVTEdState) = nullptr;
    TVLRToolInput Input = {};
    // A reference tool: what it does with the item picked once its references are chosen
    // (true when done), and which items serve as its references.
    bool (*Apply)(TVLRBaseLabel&, TVLRBaseItem* aItem, int64_t aX, int64_t aY) = nullptr;
    struct TReferences {
        // The references are cut or extended first, and a selected item is no target.
        bool CutFirst = false;
        // A Bezier curve is a reference too.
        bool Beziers = false;
        // One polyline or polygon gives both references (two of its sides).
        bool TwoSidesOfOne = false;
    } References = {};
    // Its place in the tool menus and on the toolbars.
    TVLRToolMenu Menu = {};
};

} // namespace kvt
