#pragma once

// The settings dialog's model filled from an editor control and written back to it, for both
// front ends' editors (each offers the same accessors: Rulers, Grid, SelectionColors, Vellora,
// ShowRefLines, OrtoLines, Gap, Snap, MoveX/MoveY and their setters, the move bounds).

#include "core/document/settings/Settings.h"
#include "core/foundation/Colors.h"
#include "draw/canvas/Draw.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorSettingsModel.h"

namespace kvt {

template <typename TEditor> TEditorSettingsModel ReadEditorSettings(TEditor& aEditor) {
    TEditorSettingsModel m;
    TVLRRulers& rulers = aEditor.Rulers();
    TVLREditorGrid& grid = aEditor.Grid();
    const TVLRSelColors& colors = aEditor.SelectionColors();
    const TKVTShowRulers visible = rulers.Visible();
    m.RightRuler = visible.Contains(rvRight);
    m.LeftRuler = visible.Contains(rvLeft);
    m.TopRuler = visible.Contains(rvTop);
    m.BottomRuler = visible.Contains(rvBottom);
    m.ShowSizes = rulers.ShowSize();
    m.SizeColor = rulers.SizeColor();
    m.ShowRefLines = aEditor.ShowRefLines();
    m.RefLinesColor = colors.RefLine;
    m.ShowAlignLines = rulers.ShowAlign();
    m.AlignLinesColor = colors.Align;
    m.AlignTextColor = colors.AlignText;
    m.OrtoLines = aEditor.OrtoLines();
    m.Gap = aEditor.Gap();
    const TKVTSnapOptions snap = aEditor.Snap();
    m.SnapGrid = snap.Contains(snGrid);
    m.SnapEnd = snap.Contains(snEnd);
    m.SnapMiddle = snap.Contains(snMiddle);
    m.SnapCenter = snap.Contains(snCenter);
    m.SnapTangent = snap.Contains(snTangent);
    m.SnapPerpendicular = snap.Contains(snPerpendicular);
    m.SnapPoint = snap.Contains(snPoint);
    m.SnapRefSymbol = snap.Contains(snRefSymbol);
    m.SnapCross = snap.Contains(snCross);
    m.MoveX = aEditor.MoveX();
    m.MoveY = aEditor.MoveY();
    m.GridColor = grid.StepColor();
    m.UnitColor = grid.UnitsColor();
    m.GridX = grid.IncX();
    m.GridY = grid.IncY();
    m.GridStyle = grid.Style();
    if (const TVLRShared* doc = aEditor.Vellora()) {
        m.TermColor = AlphaColorToColor(doc->Settings()->TermColor());
        m.FillTermColor = AlphaColorToColor(doc->Settings()->FillTermColor());
        m.TermSize = doc->Settings()->TermSize();
    }
    m.GridMin = grid.MinInc();
    m.GridMax = grid.MaxInc();
    m.MoveMin = aEditor.MinMoveValue();
    m.MoveMax = aEditor.MaxMoveValue();
    return m;
}

// Writes the model back in the dialog's order: rulers first, the document's line terminators
// last; every value through the editor's setter, so its clamps and status cells apply.
template <typename TEditor>
void WriteEditorSettings(TEditor& aEditor, const TEditorSettingsModel& m) {
    TVLRRulers& rulers = aEditor.Rulers();
    TVLREditorGrid& grid = aEditor.Grid();
    TVLRSelColors& colors = aEditor.SelectionColors();
    const auto ruler = [&rulers](TKVTRulerSide aSide, bool aOn) {
        TKVTShowRulers v = rulers.Visible();
        if (aOn)
            v.Include(aSide);
        else
            v.Exclude(aSide);
        rulers.SetVisible(v);
    };
    ruler(rvRight, m.RightRuler);
    ruler(rvLeft, m.LeftRuler);
    ruler(rvTop, m.TopRuler);
    ruler(rvBottom, m.BottomRuler);
    rulers.SetShowSize(m.ShowSizes);
    rulers.SetSizeColor(m.SizeColor);
    aEditor.SetShowRefLines(m.ShowRefLines);
    colors.RefLine = m.RefLinesColor;
    colors.Align = m.AlignLinesColor;
    rulers.SetShowAlign(m.ShowAlignLines);
    colors.AlignText = m.AlignTextColor;
    grid.SetStyle(m.GridStyle);
    aEditor.SetOrtoLines(m.OrtoLines);
    aEditor.SetGap(m.Gap);
    const auto snap = [&aEditor](TKVTSnap aSnap, bool aOn) {
        TKVTSnapOptions v = aEditor.Snap();
        if (aOn)
            v.Include(aSnap);
        else
            v.Exclude(aSnap);
        aEditor.SetSnap(v);
    };
    snap(snGrid, m.SnapGrid);
    snap(snEnd, m.SnapEnd);
    snap(snMiddle, m.SnapMiddle);
    snap(snCenter, m.SnapCenter);
    snap(snTangent, m.SnapTangent);
    snap(snPerpendicular, m.SnapPerpendicular);
    snap(snPoint, m.SnapPoint);
    snap(snRefSymbol, m.SnapRefSymbol);
    snap(snCross, m.SnapCross);
    aEditor.SetMoveX(m.MoveX);
    aEditor.SetMoveY(m.MoveY);
    grid.SetStepColor(m.GridColor);
    grid.SetUnitsColor(m.UnitColor);
    grid.SetIncX(m.GridX);
    grid.SetIncY(m.GridY);
    grid.SetStyle(m.GridStyle);
    if (TVLRShared* doc = aEditor.Vellora()) {
        doc->Settings()->SetTermColor(ColorToARGB(m.TermColor));
        doc->Settings()->SetFillTermColor(ColorToARGB(m.FillTermColor));
        doc->Settings()->SetTermSize(m.TermSize);
    }
}

} // namespace kvt
