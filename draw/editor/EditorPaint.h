#pragma once

// One paint of the drawing surface: margin fill, the label and its background picture, grid
// and reference lines, the visible items under zoom and scroll, then the overlays in device
// pixels. Shared by both front ends' surfaces; the overlay steps (rulers, handles, outlines)
// come from the editor through IEditorOverlays.

#include "core/foundation/Colors.h"
#include "draw/canvas/Draw.h"
#include "draw/editor/EditorSettings.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace kvt {

class TVLRShared;
class TVLRBaseItem;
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
    // What the grid and the reference lines are drawn with: a kept item layer is drawn again
    // when one of them changes.
    TColor GridStepColor = 0xC0C0C0;
    TColor GridUnitsColor = 0x808080;
    int64_t GridIncX = 0;
    int64_t GridIncY = 0;
    TColor RefLineColor = 0;
    // Items whose bounds, grown by what their pen, texts and line ends draw beyond them, miss
    // the view are skipped: the canvas would clip all they draw.
    bool Cull = true;
    // The items are drawn on a picture in this many horizontal bands at once, each on a thread
    // (0: one band per core; 1: in one pass on this thread).
    int Bands = 0;
    // What the rulers show besides the page geometry and the items (RulersLook below); 0 has
    // them drawn at every pass.
    uint64_t RulersLook = 0;
    TEditorInputBox Input;
};

// The rulers' settings, the guide colours, the display unit and the selection's extent the
// rulers mark: with the item layer's key, what the ruler strips show.
uint64_t RulersLook(const TVLRRulers& aRulers, const TVLRSelColors& aColors, TVLRShared* aDocument,
                    TKVTUnits aUnits);

// The margin, label, grid, reference lines and items of the last pass (its steps 1 to 11) as a
// picture, with everything they were drawn from. While only what is drawn over them changes
// (the outline of an action, the snap marker, the input box, handles, rulers), a pass copies
// the picture instead of drawing every item again.
class TEditorLayerCache {
public:
    // What the layer is drawn from besides the items' own data.
    struct TKey {
        uint64_t Changes = 0;     // the process-wide count of document changes
        uint64_t Fingerprint = 0; // items, layers, reference lines, merge position
        const void* Document = nullptr;
        QRectF Dest;
        qreal PixelRatio = 1;
        double TranslateX = 0, TranslateY = 0;
        float Zoom = 1, DeviceScale = 1, FX = 0, FY = 0;
        int64_t DrawScale = 1;
        int32_t DpiX = 0, DpiY = 0;
        int32_t LabelWidth = 0, LabelHeight = 0;
        TColor Margin = 0, Back = 0;
        TKVTGridDraw GridStyle = gdNone;
        TColor GridStep = 0, GridUnits = 0, RefLine = 0;
        int64_t GridIncX = 0, GridIncY = 0;
        bool Focused = false, DispWidthHandle = false, DrawLinkPoints = false, Cull = true;
        TAlphaColor LinkPoint = 0;
        QString Text;
        int32_t Pos = 0, SelStart = 0, SelEnd = 0;
        int32_t Action = 0, ActionState = 0, DrawType = 0;
        bool operator==(const TKey&) const = default;
    };

    // The next pass draws the layer again. The rulers' picture stays while the layer's key and
    // what the rulers show are the same: nothing of the items' shows on them.
    void Invalidate() { fValid = false; }
    bool Valid() const { return fValid; }
    // How many passes drew the layer and how many copied it.
    int32_t Builds() const { return fBuilds; }
    int32_t Reuses() const { return fReuses; }
    // How many passes drew rulers that show something new (in place), and how many drew the
    // rulers into their picture (at the second pass that shows them).
    int32_t RulerBuilds() const { return fRulerBuilds; }
    int32_t RulerPictures() const { return fRulerPictures; }
    const QImage& Image() const { return fImage; }

private:
    friend class TEditorPaint;
    QImage fImage;
    TKey fKey;
    // The shared paint and the warnings as the items left them: the steps after the layer
    // start from them as they would after drawing it.
    TVLRPaint fPaint;
    std::vector<TVLRDrawWarning> fWarnings;
    bool fValid = false;
    // Every pixel of the picture opaque (its edges on whole pixels).
    bool fOpaque = false;
    int32_t fBuilds = 0;
    int32_t fReuses = 0;
    // The rulers over a transparent ground, with the key and look they were drawn at.
    QImage fRulers;
    // The parts of the rulers' picture with something in them, in its pixels.
    std::vector<QRect> fRulerParts;
    TKey fRulersKey;
    uint64_t fRulersLook = 0;
    bool fRulersValid = false;
    int32_t fRulerBuilds = 0;
    int32_t fRulerPictures = 0;
    // The key and look of the rulers last drawn in place.
    TKey fRulersSeenKey;
    uint64_t fRulersSeenLook = 0;
    bool fRulersSeen = false;
};

class TEditorPaint {
public:
    // Paints into aCanvas, whose dest rectangle is the whole surface. aDraw is the surface's
    // renderer state, refilled here; aPaint the pass's shared paint, reset here. An item whose
    // renderer raises is skipped and named in aDraw's warnings; the rest are drawn.
    static void Paint(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw, TVLRPaint& aPaint,
                      const TEditorPaintState& aState, IEditorOverlays* aOverlays = nullptr);
    // The same pass on a painter, the layer under the overlays copied from aCache while its
    // key holds and drawn into it anew otherwise. Pixel for pixel the frame Paint draws.
    static void PaintCached(QPainter& aPainter, const QRectF& aDest, TVLRDraw& aDraw,
                            TVLRPaint& aPaint, const TEditorPaintState& aState,
                            IEditorOverlays* aOverlays, TEditorLayerCache& aCache);
    // The view in the unzoomed label pixels the items draw in.
    static QRectF VisibleLabelRect(const QRectF& aDest, const TEditorPaintState& aState);
    // The item's bounds in label pixels, grown by what its pen, texts and line ends may draw
    // beyond them; empty when the item's bounds cannot be trusted (it is then always drawn).
    static QRectF GrownBounds(const TVLRBaseItem& aItem, const TVLRDraw& aDraw, float aZoom);
    // The renderer state of a pass at the geometry's zoom (steps of the pass that set it).
    static void FillDraw(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                         const TEditorPaintState& aState);

private:
    // Steps 1 to 11 and the restore of step 12; false without a document (steps 1-2 only).
    // On a picture with enough items, drawn in bands on several threads.
    static bool PaintLayer(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw,
                           TVLRPaint& aPaint, const TEditorPaintState& aState,
                           IEditorOverlays* aOverlays);
    // What PaintLayerOn calls as it goes: before the first item, and after each item drawn.
    struct TItemHooks {
        std::function<void()> Begin;
        std::function<void()> Drawn;
    };
    // The same steps drawn on aCanvas as they come.
    static bool PaintLayerOn(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw,
                             TVLRPaint& aPaint, const TEditorPaintState& aState,
                             IEditorOverlays* aOverlays, const TItemHooks& aHooks);
    // The rest of step 12 and steps 13 to 19, in device pixels.
    // aRulers, when given, draws step 14 in place of the overlays' rulers.
    static void PaintOverlays(TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                              const TEditorPaintState& aState, IEditorOverlays* aOverlays,
                              const std::function<void()>& aRulers = {});
    // The layer's picture onto the painter at the destination's corner.
    // aDrawn: the picture was drawn for this frame.
    static void LayLayer(QPainter& aPainter, const QRectF& aDest, const TEditorLayerCache& aCache,
                         bool aDrawn);
    static void PaintKeptRulers(QPainter& aPainter, TVLRCanvas& aCanvas, const QRectF& aDest,
                                const TEditorPaintState& aState, IEditorOverlays& aOverlays,
                                TEditorLayerCache& aCache);
    static TEditorLayerCache::TKey LayerKey(const QRectF& aDest, qreal aPixelRatio,
                                            const TVLRDraw& aDraw, const TEditorPaintState& aState);
};

} // namespace kvt
