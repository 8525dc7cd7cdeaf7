#pragma once

// What the editor settings dialog shows and gives back: the 32 values in the order the editor
// writes them back, and the bounds of the grid and move spin edits. Plain data: the editor
// fills and applies it, the dialog (of either front end) only edits it.

#include "core/foundation/Colors.h"
#include "draw/editor/EditorSettings.h"
#include "draw/dialogs/FieldTable.h"

#include <cstdint>

namespace kvt {

struct TEditorSettingsModel {
    // Rulers and their marks.
    bool RightRuler = false;
    bool LeftRuler = true;
    bool TopRuler = true;
    bool BottomRuler = false;
    bool ShowSizes = false;
    TColor SizeColor = 0x800000;
    bool ShowRefLines = false;
    TColor RefLinesColor = 0xFAE6E6;
    bool ShowAlignLines = false;
    TColor AlignLinesColor = 0xFFFFF0;
    TColor AlignTextColor = 0;
    // Input.
    bool OrtoLines = false;
    int32_t Gap = 8; // 0 .. 30
    bool SnapGrid = false;
    bool SnapEnd = false;
    bool SnapMiddle = false;
    bool SnapCenter = false;
    bool SnapTangent = false;
    bool SnapPerpendicular = false;
    bool SnapPoint = false;
    bool SnapRefSymbol = false;
    bool SnapCross = false;
    float MoveX = 1.0f; // display units
    float MoveY = 1.0f;
    // Grid.
    TColor GridColor = 0xC0C0C0;
    TColor UnitColor = 0x808080;
    float GridX = 10.0f;
    float GridY = 10.0f;
    TKVTGridDraw GridStyle = gdNone;
    // The document's line terminators, as the platform colours the swatches show.
    TColor TermColor = 0;
    TColor FillTermColor = 0;
    float TermSize = 3.0f; // mm, 0.5 .. 10
    // Bounds of the spin edits.
    float GridMin = 0.1f;
    float GridMax = 1000.0f;
    float MoveMin = 0.1f;
    float MoveMax = 1000.0f;

    bool operator==(const TEditorSettingsModel&) const = default;
};

// The dialog's numbers over aModel, which must outlive the table: gridX, gridY (GridMin to
// GridMax), moveX, moveY (MoveMin to MoveMax), gap (0 to 30 pixels) and termSize (0.5 to
// 10 mm).
TFieldTable EditorSettingsFields(TEditorSettingsModel& aModel);

} // namespace kvt
