#pragma once

// The surface's input and overlays bound to the editor widget: what the plain input classes
// ask of their owner (document, geometry, settings, repaints, cursor, scroll bars, events)
// answered by the editor control and its surface.

#include "draw/editing/KeyCommands.h"
#include "draw/editing/SurfaceInput.h"
#include "draw/editing/SurfaceOverlays.h"

namespace kvt {

class TVLRBaseEditor;
class TVLRBackEditor;

class TEditorSurfaceOwner : public ISurfaceOwner {
public:
    TEditorSurfaceOwner(TVLRBaseEditor* aEditor, TVLRBackEditor* aSurface)
        : fEditor(aEditor), fSurface(aSurface) {}

    TVLRShared* Document() const override;
    TEditorGeometry& Geometry() override;
    TVLRRulers& Rulers() override;
    TVLREditorGrid& Grid() override;
    const TVLRSelColors& SelColors() const override;
    TVLRDraw& Drw() override;
    TKVTSnapOptions Snap() const override;
    void SetSnap(TKVTSnapOptions aValue) override;
    bool OrtoLines() const override;
    void SetOrtoLines(bool aValue) override;
    TKVTEditorOptions Options() const override;
    bool ShowRefLines() const override;
    int32_t SizeRef() const override;
    int32_t SizePoint() const override;
    float MoveX() override;
    float MoveY() override;
    int32_t SurfaceWidth() const override;
    int32_t SurfaceHeight() const override;
    void DrawShape() override;
    void DrawEditor() override;
    void Invalidate() override;
    void TakeFocus() override;
    void SetCursor(int32_t aNumber) override;
    void MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                    float aY) override;
    void ScrollBy(bool aHorizontal, int32_t aDelta) override;
    void IncZoom() override;
    void DecZoom() override;
    int32_t WheelLines() const override;
    bool HandleToolbarClick(int32_t aX, int32_t aY) override;
    int32_t CalcRichTextCursorPosFromClick(int32_t aX, int32_t aY) override;
    int32_t CalcCursorPosFromClick(int32_t aX) override;
    void PasteFromClipBoard() override;
    void ValidateImputText(bool aReset) override;
    void TextKey(int aKey, TShiftState aShift) override;
    void SelectWordAt(int32_t aX, int32_t aY) override;

private:
    TVLRBaseEditor* fEditor;
    TVLRBackEditor* fSurface;
};

} // namespace kvt
