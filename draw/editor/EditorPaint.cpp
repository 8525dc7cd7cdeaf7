#include "draw/editor/EditorPaint.h"

#include "core/document/base/ChangeCount.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/Bands.h"
#include "draw/canvas/CommandCanvas.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorGeometry.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <cmath>
#include <cstring>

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

// What a pen, a caption or a line end may draw beyond an item's bounds, in millimetres on the
// label at 100 %: line ends and the names of data fields stay well inside it.
constexpr double kOverhangMM = 10.0;

// Fewer items than this are drawn in one pass: sharing them out costs more than it saves.
constexpr int32_t kBandedItems = 200;

// A running hash of 64-bit words (the mixer of splitmix64).
struct THash {
    uint64_t Value = 0x9E3779B97F4A7C15ull;
    void Add(uint64_t aWord) {
        uint64_t z = (Value ^ aWord) + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        Value = z ^ (z >> 31);
    }
    void Add(const void* aPointer) {
        Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(aPointer)));
    }
};

// What the items draw from that may change without the document telling its watchers: an
// item's visibility, selection, bounds, colour and pen, a layer's options, the reference
// lines and the merge record the data fields show.
// The items' part of the fingerprint, of items [aFirst, aLast].
uint64_t ItemsFingerprint(const TVLRShared& aDoc, int32_t aFirst, int32_t aLast) {
    THash h;
    for (int32_t i = aFirst; i <= aLast; ++i) {
        const TVLRBaseItem* item = aDoc.GetItem(i);
        h.Add(item);
        if (item == nullptr) continue;
        const TKVTRect& b = item->BoundsRect();
        h.Add(uint64_t(item->Options().Mask()) | uint64_t(item->State()) << 16 |
              uint64_t(item->GetAngle()) << 24 | uint64_t(uint32_t(item->BasePenWidth())) << 32);
        h.Add(item->Layer());
        h.Add(uint64_t(b.Left) ^ uint64_t(b.Right) << 1);
        h.Add(uint64_t(b.Top) ^ uint64_t(b.Bottom) << 1);
        h.Add(uint64_t(item->Color()));
    }
    return h.Value;
}

uint64_t Fingerprint(const TVLRShared& aDoc) {
    THash h;
    const int32_t count = aDoc.GetItemsCount();
    h.Add(static_cast<uint64_t>(count));
    h.Add(ItemsFingerprint(aDoc, 1, count));
    const int32_t layers = aDoc.GetLayersCount();
    for (int32_t i = 1; i <= layers; ++i)
        if (const TVLRLayer* layer = aDoc.GetLayer(i)) {
            h.Add(layer);
            h.Add(uint64_t(layer->Options().Mask()));
        }
    const int32_t refs = aDoc.NumRefLines();
    h.Add(uint64_t(refs));
    for (int32_t i = 1; i <= refs; ++i) {
        const TKVTRefLine r = aDoc.GetRefLine(i);
        h.Add(uint64_t(r.bX1));
        h.Add(uint64_t(r.bY1));
        h.Add(uint64_t(r.bX2));
        h.Add(uint64_t(r.bY2));
    }
    if (const TVLRData* data = aDoc.Data()) {
        h.Add(uint64_t(uint32_t(data->Pos())) | uint64_t(uint32_t(data->PosRepeat())) << 32);
        if (TDataSet* set = data->CurrentDataset()) h.Add(uint64_t(uint32_t(set->RecNo())));
    }
    return h.Value;
}

// The squares of 64 pixels of a picture with anything not clear in them, those side by side in
// a row joined.
std::vector<QRect> PaintedParts(const QImage& aPicture) {
    constexpr int kSide = 64;
    std::vector<QRect> parts;
    for (int top = 0; top < aPicture.height(); top += kSide) {
        const int bottom = std::min(aPicture.height(), top + kSide);
        QRect run;
        for (int left = 0; left < aPicture.width(); left += kSide) {
            const int right = std::min(aPicture.width(), left + kSide);
            bool painted = false;
            for (int y = top; y < bottom && !painted; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(aPicture.constScanLine(y));
                for (int x = left; x < right && !painted; ++x)
                    painted = qAlpha(line[x]) != 0;
            }
            const QRect square(left, top, right - left, bottom - top);
            if (painted) {
                run = run.isNull() ? square : run.united(square);
            } else if (!run.isNull()) {
                parts.push_back(run);
                run = QRect();
            }
        }
        if (!run.isNull()) parts.push_back(run);
    }
    return parts;
}

} // namespace

QRectF TEditorPaint::VisibleLabelRect(const QRectF& aDest, const TEditorPaintState& aState) {
    // The pass maps a label pixel p to (T + Z p) / S in the canvas: the inverse of the
    // destination's corners.
    const TEditorGeometry& g = *aState.Geometry;
    const double s = aState.DeviceScale;
    const double z = aState.Zoom;
    if (!(z > 0) || !(s > 0)) return {};
    const double tx = g.TranslateX();
    const double ty = g.TranslateY();
    return QRectF(QPointF((s * aDest.left() - tx) / z, (s * aDest.top() - ty) / z),
                  QPointF((s * aDest.right() - tx) / z, (s * aDest.bottom() - ty) / z));
}

QRectF TEditorPaint::GrownBounds(const TVLRBaseItem& aItem, const TVLRDraw& aDraw, float aZoom) {
    const TKVTRect& b = aItem.BoundsRect();
    // Bounds never computed: nothing tells where the item draws.
    if (b.Left == 0 && b.Top == 0 && b.Right == 0 && b.Bottom == 0) return {};
    const double x1 = aDraw.DrawFromBase(b.Left, aDraw.Dpix());
    const double x2 = aDraw.DrawFromBase(b.Right, aDraw.Dpix());
    const double y1 = aDraw.DrawFromBase(b.Top, aDraw.Dpiy());
    const double y2 = aDraw.DrawFromBase(b.Bottom, aDraw.Dpiy());
    if (!std::isfinite(x1 + x2 + y1 + y2)) return {};
    // The pen on both sides (a mitred corner reaches past half its width), the overhang of
    // captions and line ends, and two device pixels of smoothing.
    const double pen = 2.0 * std::abs(double(aItem.BasePenWidth())) * aDraw.Dpix() / 25400.0;
    const double over = kOverhangMM * aDraw.Dpix() / 25.4;
    const double smooth = aZoom > 0 ? 2.0 / aZoom : 2.0;
    const double grow = pen + over + smooth;
    return QRectF(QPointF(std::min(x1, x2) - grow, std::min(y1, y2) - grow),
                  QPointF(std::max(x1, x2) + grow, std::max(y1, y2) + grow));
}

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
    if (!PaintLayer(aCanvas, aDest, aDraw, aPaint, aState, aOverlays)) return;
    PaintOverlays(aCanvas, aPaint, aState, aOverlays);
}

bool TEditorPaint::PaintLayer(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw,
                              TVLRPaint& aPaint, const TEditorPaintState& aState,
                              IEditorOverlays* aOverlays) {
    auto* painted = dynamic_cast<TVLRPainterCanvas*>(&aCanvas);
    if (painted == nullptr || aState.Document == nullptr || aState.Geometry == nullptr)
        return PaintLayerOn(aCanvas, aDest, aDraw, aPaint, aState, aOverlays, {});
    QPainter& painter = *painted->Painter();
    const int32_t count = aState.Document->GetItemsCount();
    const bool share = aState.Bands > 1 || (aState.Bands == 0 && count >= kBandedItems);
    const TVLRBands bands(painter, share ? aState.Bands : 1);
    if (bands.Count() < 2) {
        // Clipped as a band would be, so that a picture has the same pixels however it is drawn.
        const TVLRPictureClip clip(&painter);
        return PaintLayerOn(aCanvas, aDest, aDraw, aPaint, aState, aOverlays, {});
    }

    // The pass is drawn once, on this thread, into a record; the bands of the picture replay
    // it at once: each the steps before and after the items, and the items that reach its rows.
    static thread_local TVLRCommandCanvas kept;
    // This thread's record, kept for its memory; the bands' threads reach it by reference.
    TVLRCommandCanvas& record = kept;
    struct TDrawn {
        size_t From;
        size_t To;
        QRectF Reach; // device pixels
        bool Bare;    // between its save and restore, the transform and clip stay
    };
    std::vector<TDrawn> drawn;
    record.Reset(painter.worldTransform(), painted->Base(),
                 painter.worldTransform().inverted() * painter.deviceTransform());
    const auto done = qScopeGuard([&] {
        aDraw.kC = &aCanvas;
        record.Reset();
    });
    size_t before = 0, from = 0;
    TItemHooks hooks;
    hooks.Begin = [&] {
        before = from = record.Size();
        record.TakeReach();
    };
    hooks.Drawn = [&] {
        // Where the item's drawing reaches, from what it drew: bounds an item keeps may lag
        // behind what it draws.
        const size_t to = record.Size();
        drawn.push_back({from, to, record.TakeReach(), record.KeepsState(from + 1, to - 1)});
        from = to;
    };
    const bool layer = PaintLayerOn(record, aDest, aDraw, aPaint, aState, aOverlays, hooks);
    const size_t after = from;
    if (!record.ClipExact()) {
        const TVLRPictureClip clip(&painter);
        record.Replay(aCanvas, 0, record.Size());
        return layer;
    }
    bands.Run(painted->Base(), [&](TVLRCanvas& aBand, const QRect& aRows) {
        record.Replay(aBand, 0, before, true);
        const QRectF rows(aRows.left(), aRows.top() - 1, aRows.width(), aRows.height() + 2);
        for (const TDrawn& d : drawn)
            if (d.Reach.intersects(rows)) {
                // An item that only draws needs no save and restore of the painter around it:
                // each drawing call sets the pen and brush it draws with.
                if (d.Bare)
                    record.Replay(aBand, d.From + 1, d.To - 1, true);
                else
                    record.Replay(aBand, d.From, d.To, true);
            }
        record.Replay(aBand, after, record.Size(), true);
    });
    return layer;
}

bool TEditorPaint::PaintLayerOn(TVLRCanvas& aCanvas, const QRectF& aDest, TVLRDraw& aDraw,
                                TVLRPaint& aPaint, const TEditorPaintState& aState,
                                IEditorOverlays* aOverlays, const TItemHooks& aHooks) {
    // 1-2: the margin colour everywhere; nothing more without a document.
    aPaint = TVLRPaint();
    aPaint.SetColor(Opaque(aState.MarginColor));
    aPaint.SetAntiAlias(true);
    aCanvas.DrawRect(aDest, aPaint);
    TVLRShared* doc = aState.Document;
    if (doc == nullptr || aState.Geometry == nullptr) return false;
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
        // 11: the items in stacking order, those that would draw only outside the view left
        // out. A renderer that raises costs its item only: the canvas is restored to the
        // pass's state and the item named among the warnings.
        if (aHooks.Begin) aHooks.Begin();
        const QRectF visible = aState.Cull ? VisibleLabelRect(aDest, aState) : QRectF();
        const int32_t count = doc->GetItemsCount();
        for (int32_t i = 1; i <= count; ++i) {
            TVLRBaseItem* item = doc->GetItem(i);
            if (item == nullptr || !Visible(*item)) continue;
            if (aState.Cull) {
                const QRectF bounds = GrownBounds(*item, aDraw, aState.Zoom);
                if (!bounds.isNull() && !bounds.intersects(visible)) continue;
            }
            aCanvas.Save();
            try {
                item->DrawElement(aDraw);
            } catch (...) {
                aDraw.AddWarning(item->GetID(), ExceptionText(std::current_exception()));
            }
            aCanvas.Restore();
            if (aHooks.Drawn) aHooks.Drawn();
        }
    } catch (...) {
        aCanvas.Restore();
        throw;
    }
    // 12
    aCanvas.Restore();
    return true;
}

void TEditorPaint::PaintOverlays(TVLRCanvas& aCanvas, TVLRPaint& aPaint,
                                 const TEditorPaintState& aState, IEditorOverlays* aOverlays,
                                 const std::function<void()>& aRulers) {
    const float s = aState.DeviceScale;
    if (s != 1.0f) aCanvas.Scale(1.0f / s, 1.0f / s);

    // 13-16: overlays in device pixels.
    if (aOverlays) {
        aOverlays->DrawRichTextToolbar(aCanvas);
        if (aRulers)
            aRulers();
        else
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

TEditorLayerCache::TKey TEditorPaint::LayerKey(const QRectF& aDest, qreal aPixelRatio,
                                               const TVLRDraw& aDraw,
                                               const TEditorPaintState& aState) {
    TEditorLayerCache::TKey k;
    const TEditorGeometry& g = *aState.Geometry;
    k.Changes = DocumentChanges();
    k.Fingerprint = Fingerprint(*aState.Document);
    k.Document = aState.Document;
    k.Dest = aDest;
    k.PixelRatio = aPixelRatio;
    k.TranslateX = g.TranslateX();
    k.TranslateY = g.TranslateY();
    k.Zoom = aState.Zoom;
    k.DeviceScale = aState.DeviceScale;
    k.FX = g.FX();
    k.FY = g.FY();
    k.DrawScale = g.DrawScale();
    k.DpiX = g.DpiX();
    k.DpiY = g.DpiY();
    k.LabelWidth = g.Scroll().wLab;
    k.LabelHeight = g.Scroll().hLab;
    k.Margin = aState.MarginColor;
    k.Back = aState.BackColor;
    k.GridStyle = aState.GridStyle;
    k.GridStep = aState.GridStepColor;
    k.GridUnits = aState.GridUnitsColor;
    k.GridIncX = aState.GridIncX;
    k.GridIncY = aState.GridIncY;
    k.RefLine = aState.RefLineColor;
    k.Focused = aState.Focused;
    k.DispWidthHandle = aState.ShowDispWidthHandle;
    k.DrawLinkPoints = aDraw.aDrawLinkPto;
    k.Cull = aState.Cull;
    k.LinkPoint = aDraw.aLinkPoint;
    // In-place editing draws the edited text, its caret and its selection with the item.
    k.Text = aDraw.aTxt;
    k.Pos = aDraw.aPos;
    k.SelStart = aDraw.aSelStart;
    k.SelEnd = aDraw.aSelEnd;
    k.Action = TAct::fCurAction;
    k.ActionState = TAct::fCurState;
    k.DrawType = TAct::fDrawType;
    return k;
}

void TEditorPaint::PaintCached(QPainter& aPainter, const QRectF& aDest, TVLRDraw& aDraw,
                               TVLRPaint& aPaint, const TEditorPaintState& aState,
                               IEditorOverlays* aOverlays, TEditorLayerCache& aCache) {
    TVLRPainterCanvas target(&aPainter);
    if (aState.Document == nullptr || aState.Geometry == nullptr) {
        aCache.Invalidate();
        Paint(target, aDest, aDraw, aPaint, aState, aOverlays);
        return;
    }
    QPaintDevice* device = aPainter.device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    // A background picture still to be read is read by the layer's drawing.
    const bool stale = !aCache.fValid || aState.Document->NeedReadImg() ||
                       !(LayerKey(aDest, ratio, aDraw, aState) == aCache.fKey);
    if (stale) {
        const QSize pixels(static_cast<int>(std::ceil(aDest.width() * ratio)),
                           static_cast<int>(std::ceil(aDest.height() * ratio)));
        if (aCache.fImage.size() != pixels || aCache.fImage.devicePixelRatio() != ratio)
            aCache.fImage = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        aCache.fImage.setDevicePixelRatio(ratio);
        if (device) {
            aCache.fImage.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
            aCache.fImage.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
        }
        aCache.fValid = false;
        {
            QPainter layer(&aCache.fImage);
            layer.setRenderHints(aPainter.renderHints());
            layer.translate(-aDest.topLeft());
            TVLRPainterCanvas canvas(&layer);
            PaintLayer(canvas, aDest, aDraw, aPaint, aState, aOverlays);
        }
        // The key after drawing: what the drawing itself settled (a picture read, an edited
        // text's bounds) belongs to the picture.
        aCache.fKey = LayerKey(aDest, ratio, aDraw, aState);
        // The margin colour, always opaque, first fills the whole picture when its edges lie
        // on its pixels.
        aCache.fOpaque =
            pixels.width() == aDest.width() * ratio && pixels.height() == aDest.height() * ratio;
        aCache.fPaint = aPaint;
        aCache.fWarnings = aDraw.aWarnings;
        aCache.fValid = true;
        ++aCache.fBuilds;
    } else {
        FillDraw(aDraw, target, aPaint, aState);
        aPaint = aCache.fPaint;
        aDraw.aWarnings = aCache.fWarnings;
        ++aCache.fReuses;
    }
    LayLayer(aPainter, aDest, aCache, stale);
    // The rulers are kept too where their strips lie on the device's own pixels.
    const bool keepRulers = aOverlays != nullptr && aState.RulersLook != 0 &&
                            aState.DeviceScale == 1.0f && aDest.topLeft() == QPointF() &&
                            aPainter.worldTransform().isIdentity();
    if (!keepRulers) {
        aCache.fRulersValid = false;
        PaintOverlays(target, aPaint, aState, aOverlays);
        return;
    }
    PaintOverlays(target, aPaint, aState, aOverlays,
                  [&] { PaintKeptRulers(aPainter, target, aDest, aState, *aOverlays, aCache); });
}

void TEditorPaint::LayLayer(QPainter& aPainter, const QRectF& aDest,
                            const TEditorLayerCache& aCache, bool aDrawn) {
    // An opaque picture landing pixel on pixel lays the same pixels copied as blended, and a
    // copy of its rows is a fraction of the work.
    const QTransform m = aPainter.deviceTransform();
    const QPointF at = m.map(aDest.topLeft());
    const bool copy = aCache.fOpaque && aCache.fImage.devicePixelRatio() == 1.0 &&
                      m.type() <= QTransform::TxTranslate && at.x() == std::round(at.x()) &&
                      at.y() == std::round(at.y()) && aPainter.opacity() == 1.0 &&
                      aPainter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                      aPainter.paintEngine() != nullptr &&
                      aPainter.paintEngine()->type() == QPaintEngine::Raster;
    if (!copy) {
        aPainter.drawImage(aDest.topLeft(), aCache.fImage);
        return;
    }
    // A picture of a million pixels or more just drawn in bands is copied in bands at once.
    // While only the overlays change, one thread copies it sooner than sleeping ones wake.
    const TVLRBands bands(aPainter);
    if (aDrawn && bands.Count() > 1 && aCache.fImage.width() * aCache.fImage.height() >= 1000000) {
        bands.Run(aPainter.worldTransform(), [&](TVLRCanvas& aBand, const QRect&) {
            QPainter& band = *static_cast<TVLRPainterCanvas&>(aBand).Painter();
            band.setCompositionMode(QPainter::CompositionMode_Source);
            band.drawImage(aDest.topLeft(), aCache.fImage);
        });
        return;
    }
    aPainter.setCompositionMode(QPainter::CompositionMode_Source);
    aPainter.drawImage(aDest.topLeft(), aCache.fImage);
    aPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TEditorPaint::PaintKeptRulers(QPainter& aPainter, TVLRCanvas& aCanvas, const QRectF& aDest,
                                   const TEditorPaintState& aState, IEditorOverlays& aOverlays,
                                   TEditorLayerCache& aCache) {
    // The strips are filled opaque before their ticks and numbers are drawn, so the picture
    // over a transparent ground lays the same pixels as drawing them in place.
    const bool stale = !aCache.fRulersValid || aCache.fRulersLook != aState.RulersLook ||
                       !(aCache.fRulersKey == aCache.fKey) ||
                       aCache.fRulers.size() != aCache.fImage.size();
    // Rulers that show something new are drawn in place: while every frame changes them (items
    // dragged, the view scrolled) a picture would be cleared, drawn and laid over the whole
    // surface for one use. The picture is made when a frame shows the same rulers again.
    const bool seen = aCache.fRulersSeen && aCache.fRulersSeenLook == aState.RulersLook &&
                      aCache.fRulersSeenKey == aCache.fKey;
    if (stale && !seen) {
        aCache.fRulersValid = false;
        aCache.fRulersSeen = true;
        aCache.fRulersSeenKey = aCache.fKey;
        aCache.fRulersSeenLook = aState.RulersLook;
        ++aCache.fRulerBuilds;
        aOverlays.PaintRulers(aCanvas);
        return;
    }
    if (stale) {
        aCache.fRulers = QImage(aCache.fImage.size(), QImage::Format_ARGB32_Premultiplied);
        aCache.fRulers.setDevicePixelRatio(aCache.fImage.devicePixelRatio());
        aCache.fRulers.setDotsPerMeterX(aCache.fImage.dotsPerMeterX());
        aCache.fRulers.setDotsPerMeterY(aCache.fImage.dotsPerMeterY());
        aCache.fRulers.fill(Qt::transparent);
        {
            QPainter rulers(&aCache.fRulers);
            rulers.setRenderHints(aPainter.renderHints());
            TVLRPainterCanvas canvas(&rulers);
            aOverlays.PaintRulers(canvas);
        }
        aCache.fRulerParts = PaintedParts(aCache.fRulers);
        aCache.fRulersKey = aCache.fKey;
        aCache.fRulersLook = aState.RulersLook;
        aCache.fRulersValid = true;
        ++aCache.fRulerPictures;
    }
    // Only the parts with rulers in them: the rest of the picture is clear.
    const double ratio = aCache.fRulers.devicePixelRatio();
    for (const QRect& part : aCache.fRulerParts)
        aPainter.drawImage(
            QRectF(aDest.topLeft() + QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio),
            aCache.fRulers, QRectF(part));
}

uint64_t RulersLook(const TVLRRulers& aRulers, const TVLRSelColors& aColors, TVLRShared* aDocument,
                    TKVTUnits aUnits) {
    THash h;
    const TEditorFont& f = aRulers.Font();
    h.Add(qHash(f.Name));
    h.Add(uint64_t(uint32_t(f.Height)) | uint64_t(f.Style.Mask()) << 32);
    h.Add(uint64_t(f.Color) | uint64_t(aRulers.Color()) << 32);
    h.Add(uint64_t(aRulers.ToColor()) | uint64_t(aRulers.SizeColor()) << 32);
    h.Add(uint64_t(aRulers.TickColor()) | uint64_t(aRulers.MarkColor()) << 32);
    h.Add(uint64_t(aRulers.Visible().Mask()) | uint64_t(aRulers.Size()) << 8 |
          uint64_t(aRulers.Style()) << 24 | uint64_t(aRulers.ShowSize()) << 32 |
          uint64_t(aRulers.ShowAlign()) << 33 | uint64_t(aUnits) << 40 |
          uint64_t(uint32_t(aRulers.DraggingAlign())) << 48);
    h.Add(uint64_t(aRulers.AlignLeft()));
    h.Add(uint64_t(aRulers.AlignTop()));
    h.Add(uint64_t(aColors.Align) | uint64_t(aColors.AlignText) << 32);
    if (aRulers.ShowSize() && aDocument != nullptr)
        for (int16_t side = 1; side <= 4; ++side) {
            const float v = aDocument->SizeSelection(side);
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            h.Add(bits);
        }
    return h.Value | 1; // never 0: 0 draws the rulers at every pass
}

} // namespace kvt
