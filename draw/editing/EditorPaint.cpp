#include "draw/editing/EditorPaint.h"

#include "core/document/Item.h"
#include "core/document/Layer.h"
#include "core/document/Measure.h"
#include "core/rtl/Exception.h"
#include "draw/document/Shared.h"
#include "draw/editing/EditorGeometry.h"

namespace kvt {

namespace {

TAlphaColor Opaque(TColor aColour) {
    return ColorToARGB(aColour);
}

bool Visible(const TVLRBaseItem& aItem) {
    const TVLRLayer* layer = aItem.Layer();
    return aItem.Options().Contains(lopVisible) &&
           (layer == nullptr || layer->Options().Contains(lopVisible));
}

} // namespace

void TEditorPaint::FillDraw(TVLRDraw& aDraw, TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                            const TEditorPaintState& aState) {
    const TEditorGeometry& g = *aState.Geometry;
    const int64_t d = g.DrawScale();
    aDraw.aFocused = aState.Focused;
    aDraw.SetState(dsLabel);
    aDraw.kC = &aCanvas;
    aDraw.kP = &aPaint;
    aDraw.SetFX(g.FX());
    aDraw.SetFY(g.FY());
    aDraw.SetDX(0);
    aDraw.SetDY(0);
    aDraw.SetDSX(0.0f);
    aDraw.SetDSY(0.0f);
    aDraw.SetDpix(g.DpiX());
    aDraw.SetDpiy(g.DpiY());
    aDraw.SetBDpix(static_cast<double>(g.DpiX()) / (static_cast<double>(d) * 25400));
    aDraw.SetBDpiy(static_cast<double>(g.DpiY()) / (static_cast<double>(d) * 25400));
    aDraw.SetSC(aState.Zoom);
    aDraw.SetDrawScale(d);
    aDraw.SetShowDispWidthHandle(aState.ShowDispWidthHandle);
    aDraw.SetMMyToPto(static_cast<float>(g.DpiY()) / 25.4f);
    aDraw.SetDashUnits();
}

void TEditorPaint::Paint(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw,
                         TVLRPaint& aPaint, const TEditorPaintState& aState,
                         IEditorOverlays* aOverlays) {
    // 1-2: the margin colour everywhere; nothing more without a document.
    aPaint = TVLRPaint();
    aPaint.SetColor(Opaque(aState.MarginColor));
    aPaint.SetAntiAlias(true);
    aCanvas.DrawRect(aDest, aPaint);
    TVLRShared* doc = aState.Document;
    if (doc == nullptr || aState.Geometry == nullptr) return;
    const TEditorGeometry& g = *aState.Geometry;

    // 3-5
    aPaint.SetStrokeCap(scRound);
    aPaint.SetStrokeJoin(sjRound);
    FillDraw(aDraw, aCanvas, aPaint, aState);
    aPaint.SetColor(Opaque(aState.BackColor));

    // 6: zoom and scroll, less what the canvas already scales by.
    const float s = aState.DeviceScale;
    aCanvas.Save();
    if (s == 1.0f) {
        aCanvas.Translate(g.TranslateX(), g.TranslateY());
        aCanvas.Scale(aState.Zoom, aState.Zoom);
    } else {
        aCanvas.Translate(g.TranslateX() / s, g.TranslateY() / s);
        aCanvas.Scale(aState.Zoom / s, aState.Zoom / s);
    }
    try {
        // 7-8: the label rectangle at 100 %.
        const TVLRMeasure& m = *doc->Measure();
        const double e = static_cast<double>(g.DrawScale());
        const QRectF label(0, 0, m.GetSize(mtLabelWidth, false) * aDraw.BDpix() * e,
                           m.GetSize(mtLabelHeight, false) * aDraw.BDpiy() * e);
        if (doc->HasBackMargins()) aCanvas.DrawRect(label, aPaint);
        if (!doc->DrawBackImage(aDraw)) aCanvas.DrawRect(label, aPaint);
        // 9-10
        if (aState.GridStyle != gdNone && aOverlays) aOverlays->DrawGrid(aCanvas, aPaint);
        if (aOverlays) aOverlays->DrawRefLines(aCanvas, aDraw);
        // 11: the items in stacking order. A renderer that raises costs its item only: the
        // canvas is restored to the pass's state and the item named among the warnings.
        const int32_t count = doc->GetItemsCount();
        for (int32_t i = 1; i <= count; ++i) {
            TVLRBaseItem* item = doc->GetItem(i);
            if (item == nullptr || !Visible(*item)) continue;
            aCanvas.Save();
            try {
                item->DrawElement(aDraw);
            } catch (...) {
                aDraw.AddWarning(item->GetID(), ExceptionText(std::current_exception()));
            }
            aCanvas.Restore();
        }
    } catch (...) {
        aCanvas.Restore();
        throw;
    }
    // 12
    aCanvas.Restore();
    if (s != 1.0f) aCanvas.Scale(1.0f / s, 1.0f / s);

    // 13-16: overlays in device pixels.
    if (aOverlays) {
        aOverlays->DrawRichTextToolbar(aCanvas);
        aOverlays->PaintRulers(aCanvas);
        aOverlays->DrawAlignLines(aCanvas);
        aOverlays->DrawSelPoints(aCanvas);
    }

    // 17: the input box, its text centred, the caret one pixel right of the text before it.
    const TEditorInputBox& in = aState.Input;
    if (in.Open) {
        aPaint.SetColor(0xFFFFFFFF);
        aPaint.SetStyle(psFill);
        aCanvas.DrawRect(in.Box, aPaint);
        const float width = in.Font.MeasureText(in.Text);
        const float px = static_cast<float>(in.Box.left() + in.Box.width() / 2) - width / 2;
        aPaint.SetColor(0xFF000000);
        aCanvas.DrawText(in.Text, px, in.Font.Ascent() + in.Font.Descent(), in.Font, aPaint);
        const float caret = in.Pos == 0 ? 0.0f : in.Font.MeasureText(in.Text.left(in.Pos));
        aPaint.SetColor(0xFFFF0000);
        aPaint.SetStyle(psStroke);
        aPaint.SetStrokeWidth(1.0f);
        aCanvas.DrawLine(px + caret + 1, 2, px + caret + 1, in.Height - 2, aPaint);
    }

    // 18-19
    if (aOverlays && aOverlays->ActionInProgress()) aOverlays->DrawActionOutline(aCanvas, aPaint);
    if (aOverlays && aOverlays->SnapMarkerShown()) aOverlays->DrawSnapMarker(aCanvas, aPaint);
}

} // namespace kvt
