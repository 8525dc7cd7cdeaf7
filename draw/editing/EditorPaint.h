#pragma once

// One paint of the drawing surface: margin fill, the label and its background picture, grid
// and reference lines, the visible items under zoom and scroll, then the overlays in device
// pixels. Shared by both front ends' surfaces; the overlay steps (rulers, handles, outlines)
// come from the editor through IEditorOverlays.

#include "core/foundation/Colors.h"
#include "draw/canvas/Draw.h"
#include "draw/editing/EditorSettings.h"

#include <QRectF>
#include <QString>

namespace kvt {

class TVLRShared;
class TEditorGeometry;

// The steps of the pass that other parts of the editor draw. Each defaults to nothing.
class IEditorOverlays {
public:
    virtual ~IEditorOverlays() = default;
    virtual void DrawGrid(TVLRCanvas&, TVLRPaint&) {}
    virtual void DrawRefLines(TVLRCanvas&, TVLRDraw&) {}
    virtual void DrawRichTextToolbar(TVLRCanvas&) {}
    virtual void PaintRulers(TVLRCanvas&) {}
    virtual void DrawAlignLines(TVLRCanvas&) {}
    virtual void DrawSelPoints(TVLRCanvas&) {}
    // The outline of the action in progress, when there is one, and the snap marker.
    virtual bool ActionInProgress() const { return false; }
    virtual void DrawActionOutline(TVLRCanvas&, TVLRPaint&) {}
    virtual bool SnapMarkerShown() const { return false; }
    virtual void DrawSnapMarker(TVLRCanvas&, TVLRPaint&) {}
};

// The in-place input box of typed coordinates.
struct TEditorInputBox {
    bool Open = false;
    QString Text;
    int32_t Pos = 0;  // caret, 0 before the first character
    QRectF Box;       // rText
    float Height = 0; // si.cy
    TVLRFont Font;
};

struct TEditorPaintState {
    TVLRShared* Document = nullptr;
    const TEditorGeometry* Geometry = nullptr;
    TColor MarginColor = 0xC0C0C0;
    TColor BackColor = 0xFFFFFF;
    float Zoom = 1.0f;
    // The factor by which the canvas is already scaled (the device-pixel ratio).
    float DeviceScale = 1.0f;
    bool Focused = false;
    bool ShowDispWidthHandle = false;
    TKVTGridDraw GridStyle = gdNone;
    TEditorInputBox Input;
};

class TEditorPaint {
public:
    // Paints into aCanvas, whose dest rectangle is the whole surface. aDraw is the surface's
    // renderer state, refilled here; aPaint the pass's shared paint, reset here. An item whose
    // renderer raises is skipped and named in aDraw's warnings; the rest are drawn.
    static void Paint(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw, TVLRPaint& aPaint,
                      const TEditorPaintState& aState, IEditorOverlays* aOverlays = nullptr);
    // The renderer state of a pass at the geometry's zoom (steps of the pass that set it).
    static void FillDraw(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                         const TEditorPaintState& aState);
};

} // namespace kvt
