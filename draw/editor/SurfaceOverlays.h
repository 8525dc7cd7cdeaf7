#pragma once

// What the drawing surface paints over the drawing: grid and reference lines under the zoom,
// then in device pixels the rulers with their ticks, selection bar, guide markers and corner
// values, the guide lines, the selection handles, the outline of the action in progress and
// the snap marker. Read from the surface's input state and the editor's settings.

#include "draw/editor/EditorPaint.h"
#include "draw/editor/EditorState.h"
#include "draw/editor/InPlaceTextEditor.h"
#include "draw/editor/SurfaceInput.h"

#include <QLocale>
#include <QPainterPath>
#include <array>
#include <functional>

namespace kvt {

// The tick and numbering steps of one ruler pair. The unit's tables come first; past their
// last entry the steps go on in the 1-2-5 series, so a drawing scale still gets ticks and
// numbers. The numbering step survives from paint to paint and changes only when a candidate
// qualifies.
struct TRulerTicks {
    double maxUnit = 0;
    double aPosT = 0;
    float fIncS = 1000.0f;
    // pos01, pos02, pos05, pos1, pos2, pos5, pos10, pos50, pos100: the pixel length of the
    // chosen tick step in its field, -1 in the others.
    std::array<int32_t, 9> pos{};

    // aPixels: a display length in whole pixels at the current zoom and scale.
    void Check(const std::function<int32_t(float)>& aPixels, TKVTUnits aUnits, double aMaxUnit);
    // Whether the tick at aValue carries a number; never before a numbering step qualified.
    bool Numbered(double aValue) const;
    static constexpr std::array<float, 9> kSteps{0.1f, 0.2f, 0.5f, 1, 2, 5, 10, 50, 100};
};

class TSurfaceOverlays : public IEditorOverlays {
public:
    TSurfaceOverlays(TEditorState& aState, IEditorScreen& aScreen, TSurfaceInput& aInput)
        : fState(aState), fScreen(aScreen), fInput(aInput) {}

    void DrawGrid(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override;
    void DrawRefLines(TVLRCanvas& aCanvas, TVLRDraw& aDraw) override;
    void PaintRulers(TVLRCanvas& aCanvas) override;
    void DrawAlignLines(TVLRCanvas& aCanvas) override;
    void DrawSelPoints(TVLRCanvas& aCanvas) override;
    bool ActionInProgress() const override;
    void DrawActionOutline(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override;
    bool SnapMarkerShown() const override { return fInput.fRef.draw; }
    void DrawSnapMarker(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override;
    void DrawRichTextToolbar(TVLRCanvas& aCanvas) override {
        if (fText != nullptr) fText->DrawRichTextToolbar(aCanvas);
    }
    // The in-place editor whose toolbar is painted; none: no toolbar.
    void SetTextEditor(TInPlaceTextEditor* aEditor) { fText = aEditor; }

    // The outline path of a polyline's picked points, a document, start or end shape; empty
    // for another draw type.
    QPainterPath GetPath(TKVTDrawType aType);
    // CheckTickPos: the steps of the vertical (true) or horizontal rulers.
    void CheckTickPos(bool aVertical);
    const TRulerTicks& Ticks() const { return fTicks; }
    // The ruler numbers' locale; the user's by default.
    void SetLocale(const QLocale& aLocale);

private:
    void PaintLeftRightRuler(TVLRCanvas& aCanvas, TVLRPaint& aBack, TVLRPaint& aText,
                             const TVLRFont& aFont, float aH);
    void PaintTopBottomRuler(TVLRCanvas& aCanvas, TVLRPaint& aBack, TVLRPaint& aText,
                             const TVLRFont& aFont, float aH);
    QString Number(QStringView aFormat, double aValue) const;
    // The number a numbered tick at aValue carries.
    QString TickText(double aValue) const;
    // The length of an unnumbered tick at aValue, aAt pixels along the ruler: 4 pixels below
    // a tenth, 8 on a whole unit, and 4 again where a long tick would run into the number of
    // the numbered tick nearest to it (centred on that tick, aPixel of its value). Along a
    // horizontal ruler a number reaches half its width either side; along a vertical one,
    // where it stands across, half of aTextHeight.
    float TickLength(double aValue, int32_t aAt, const TVLRFont& aFont, float aTextHeight,
                     const std::function<int32_t(float)>& aPixel) const;
    // The current tool picks points until it is finished (a polyline).
    static bool OpenEndedTool();

    TEditorState& fState;
    IEditorScreen& fScreen;
    TSurfaceInput& fInput;
    TRulerTicks fTicks;
    QLocale fLocale;
    TInPlaceTextEditor* fText = nullptr;
};

} // namespace kvt
