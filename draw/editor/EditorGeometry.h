#pragma once

// The drawing surface's page geometry and every conversion between base values (micrometres
// of the drawing), display values (the document's unit), pixels at 100 % and screen pixels.
// A plain class without widgets, so both front ends' editors share it and the arithmetic is
// tested without a window. Mouse moves and painted items call the conversions, so they only
// read cached fields.

#include "core/foundation/Set.h"
#include "core/foundation/Types.h"

#include <cstdint>
#include <optional>

namespace kvt {

// Where the label sits in the view.
enum TMLVelloraPos : uint8_t { lbTopLeft, lbCenter };

// The four rulers.
enum TKVTRulerSide : uint8_t { rvLeft, rvTop, rvRight, rvBottom };
using TKVTShowRulers = TSet<TKVTRulerSide, 1>;

// One scroll bar as the geometry sets it: range 0 and disabled when the page fits.
struct TEditorScrollBar {
    bool Enabled = false;
    int32_t Minimum = 0;
    int32_t Maximum = 0; // sMax + PageStep - 1 while enabled
    int32_t PageStep = 0;
    int32_t Position = 0;
};

// What the layout reads from the editor and its surface.
struct TEditorLayoutInput {
    int32_t ClientWidth = 0; // the editor's client area
    int32_t ClientHeight = 0;
    int32_t SurfaceWidth = 0; // the surface's own size
    int32_t SurfaceHeight = 0;
    int32_t Margin = 15; // fMargin
    TMLVelloraPos LabelPos = lbTopLeft;
    TKVTShowRulers Rulers = {rvLeft, rvTop};
    int32_t RulerSize = 18; // pixels at 96 dpi
    // The platform's scroll-bar thickness and smallest thumb.
    int32_t BarExtent = 17;
    int32_t ThumbMin = 8;
};

class TEditorGeometry {
public:
    TEditorGeometry();

    // --- Settings the conversions read ---
    void SetDpi(int32_t aX, int32_t aY);
    int32_t DpiX() const { return fDPIX; }
    int32_t DpiY() const { return fDPIY; }
    void SetZoom(float aZ) { fZ = aZ; }
    float Zoom() const { return fZ; }
    // The document's drawing scale; 1 without a document. Never below 1.
    void SetDrawScale(int64_t aD);
    int64_t DrawScale() const { return fD; }
    void SetUnits(TKVTUnits aUnits) { fUnits = aUnits; }
    TKVTUnits Units() const { return fUnits; }

    TKVTDimScroll& Scroll() { return fDScroll; }
    const TKVTDimScroll& Scroll() const { return fDScroll; }
    // The label at 100 %: pixels and base values without and with the drawing scale.
    void SetLabel(int32_t aWidthPx, int32_t aHeightPx, int64_t aWidthBase, int64_t aHeightBase);

    // --- Conversions (X; the Y twins below) ---
    int64_t BaseMM(float aValue) const;
    int64_t BaseMMX(int32_t aX) const;
    float BaseToScreenX(int64_t aValue) const;
    int32_t ScreenMMX(int64_t aValue) const;
    int32_t DrawDMMX(float aValue, bool aOffset) const;
    int32_t CoordDX(float aValue, bool aOffset) const;
    float FX() const;
    float CoordX(int32_t aI) const;
    float WorldX(int32_t aX, bool aOffset) const;
    int32_t BX() const { return fDScroll.lRuler; }
    int32_t CMX() const;
    int32_t MaxX() const { return CMX() + fDScroll.wScaleLab; }
    float TranslateX() const;
    // The grid point nearest aValue for the grid step aStep (base units with the drawing
    // scale, the grid settings' BaseIncX), or -1 while grid snapping is off. The step is read
    // from the settings at each call, so it never goes stale.
    int64_t GridX(int64_t aValue, int64_t aStep, bool aSnapOn);

    int64_t BaseMMY(int32_t aY) const;
    float BaseToScreenY(int64_t aValue) const;
    int32_t ScreenMMY(int64_t aValue) const;
    int32_t DrawDMMY(float aValue, bool aOffset) const;
    int32_t CoordDY(float aValue, bool aOffset) const;
    float FY() const;
    float CoordY(int32_t aI) const;
    float WorldY(int32_t aY, bool aOffset) const;
    int32_t BY() const { return fDScroll.tRuler; }
    int32_t CMY() const;
    int32_t MaxY() const { return CMY() + fDScroll.hScaleLab; }
    float TranslateY() const;
    int64_t GridY(int64_t aValue, int64_t aStep, bool aSnapOn);

    // The quotient of the last grid snap.
    int64_t LastDiv() const { return fDiv; }
    // The pick tolerance: aGapPx screen pixels in base units at the current zoom.
    void SetGap(int32_t aGapPx);
    int32_t Gap() const { return fGap; }

    // --- Layout ---
    // Rulers, scaled label, margins and totals for aIn (the geometry part of a resize);
    // false, with nothing changed, when the client area is empty.
    bool Layout(const TEditorLayoutInput& aIn);
    // A scroll bar for a page of aTotal pixels shown in aVisible, keeping aCurrent where it can.
    // aLead is the ruler plus margin on the bar's side; sets sMax through aMax.
    static TEditorScrollBar ScrollBarFor(int32_t aTotal, int32_t aVisible, int32_t aClient,
                                         int32_t aLead, int32_t aBarExtent, int32_t aThumbMin,
                                         int32_t aCurrent, int32_t aMinimum, int32_t& aMax);
    // Resize: layout, both bars, sPosX/Y, the gap; the geometry is ready afterwards. False
    // when the client area is empty (nothing changes).
    bool Resize(const TEditorLayoutInput& aIn, TEditorScrollBar& aHorz, TEditorScrollBar& aVert,
                int32_t aGapPx);

    // --- Scrolling to a point (an item's centre), in base units ---
    // The bar positions that put aCentre in the middle of the view, or nothing for a bar that
    // should not move (already visible, bar disabled).
    struct TScrollTarget {
        std::optional<int32_t> X;
        std::optional<int32_t> Y;
    };
    TScrollTarget EnsureVisibleTarget(int64_t aCentreX, int64_t aCentreY, int32_t aClientW,
                                      int32_t aClientH, const TEditorScrollBar& aHorz,
                                      const TEditorScrollBar& aVert) const;
    // Half the offset of the centre from the middle; scrolls even when visible.
    TScrollTarget ScrollItemTarget(int64_t aCentreX, int64_t aCentreY, int32_t aClientW,
                                   int32_t aClientH, const TEditorScrollBar& aHorz,
                                   const TEditorScrollBar& aVert) const;

    // Display units per inch of aUnits: the constants the conversions use.
    static float UnitsPerInch(TKVTUnits aUnits);

private:
    int32_t OffsetX() const;
    int32_t OffsetY() const;
    int64_t Snap(int64_t aValue, int64_t aStep);

    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    float fZ = 1.0f;
    int64_t fD = 1;
    TKVTUnits fUnits = unMM;
    int64_t fDiv = 0;
    int32_t fGap = 0;
    TKVTDimScroll fDScroll;
};

} // namespace kvt
