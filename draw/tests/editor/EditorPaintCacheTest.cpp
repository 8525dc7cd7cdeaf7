// The surface's paint on real pixels: items that would draw only outside the view are left
// out without changing a pixel, and the kept item layer is drawn again whenever anything it
// shows changes (notices or not), while changes of the overlays alone reuse it.

#include "core/document/items/Layer.h"
#include "core/foundation/Act.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorPaint.h"
#include "draw/factory/Factory.h"
#include "draw/items/Rectangle.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/editor/PaintTesting.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr double kPxPerMM = 96.0 / 25.4;

// Overlays that draw something of their own, so that a copied layer is checked under them.
struct TMarkOverlays : IEditorOverlays {
    bool Action = false;
    void DrawSelPoints(TVLRCanvas& aCanvas) override {
        TVLRPaint p;
        p.SetColor(0xFF0000FF);
        p.SetStyle(psFill);
        aCanvas.DrawRect(QRectF(5, 5, 6, 6), p);
    }
    bool ActionInProgress() const override { return Action; }
    void DrawActionOutline(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override {
        // The rubber band keeps what the items left on the shared paint but its colour.
        aPaint.SetColor(0xFF00A000);
        aPaint.SetStyle(psStroke);
        aCanvas.DrawRect(QRectF(50, 40, 120, 80), aPaint);
    }
};

// Rulers as the editor draws them: opaque strips, then ticks and numbers over them.
struct TRulerOverlays : IEditorOverlays {
    TColor Colour = 0xC0C0C0;
    int32_t Paints = 0;
    void PaintRulers(TVLRCanvas& aCanvas) override {
        ++Paints;
        TVLRPaint back;
        back.SetAntiAlias(true);
        back.SetStyle(psFill);
        back.SetColor(ColorToARGB(Colour));
        aCanvas.DrawRect(QRectF(0, 0, 400, 18), back);
        aCanvas.DrawRect(QRectF(0, 0, 18, 300), back);
        TVLRPaint ink;
        ink.SetAntiAlias(true);
        ink.SetStyle(psStroke);
        ink.SetColor(0xFF000000);
        TVLRFont font;
        font.Family = QStringLiteral("DejaVu Sans");
        font.Size = 9;
        for (int x = 30; x < 400; x += 37) {
            aCanvas.DrawLine(x + 0.5f, 12, x + 0.5f, 18, ink);
            aCanvas.DrawText(QString::number(x), x + 2.3f, 10, font, ink);
        }
    }
    bool ActionInProgress() const override { return true; }
    void DrawActionOutline(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override {
        aPaint.SetColor(0xFF00A000);
        aPaint.SetStyle(psStroke);
        aCanvas.DrawRect(QRectF(10, 5, 120, 80), aPaint); // across the rulers
    }
};

class EditorPaintCacheTest : public TPaintFixture {
protected:
    ~EditorPaintCacheTest() override { TAct::Reset(); }

    void Zoom(float aZoom, int32_t aScrollX, int32_t aScrollY) {
        geometry.SetZoom(aZoom);
        state.Zoom = aZoom;
        geometry.Scroll().sPosX = aScrollX;
        geometry.Scroll().sPosY = aScrollY;
    }
    static QImage Blank() {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        return image;
    }
    // The pass drawn straight onto the image.
    // On a canvas already scaled by the state's device scale, as a high-density screen's is.
    QImage Direct(const TEditorPaintState& aState, IEditorOverlays* aOverlays = nullptr) {
        QImage image = Blank();
        QPainter p(&image);
        const double s = aState.DeviceScale;
        p.scale(s, s);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        const QRectF logical(0, 0, dest.width() / s, dest.height() / s);
        TEditorPaint::Paint(canvas, logical, drw, paint, aState, aOverlays);
        return image;
    }
    QImage Cached(IEditorOverlays* aOverlays = nullptr) {
        QImage image = Blank();
        QPainter p(&image);
        TVLRPaint paint;
        TEditorPaint::PaintCached(p, dest, drw, paint, state, aOverlays, cache);
        return image;
    }
    // How many item drawings a recorded pass makes.
    size_t RecordedOps(const TEditorPaintState& aState) {
        TRecordingContext ctx;
        ctx.draw.aTxt = drw.aTxt;
        const double s = aState.DeviceScale;
        TEditorPaint::Paint(ctx.canvas, QRectF(0, 0, dest.width() / s, dest.height() / s), ctx.draw,
                            ctx.paint, aState);
        return ctx.log.Ops.size();
    }

    TEditorLayerCache cache;
    const QRectF dest{0, 0, 400, 300};
};

// Items of many kinds in a band around each edge of the view, from just inside to well
// outside, with thick pens, line ends, captions and codes: whatever reaches into the view
// must still be drawn.
TEST_F(EditorPaintCacheTest, CullingLeavesEveryPixelAsItWas) {
    using TMake = std::function<TVLRBaseItem*(float aX, float aY)>;
    const std::vector<std::pair<const char*, TMake>> kinds = {
        {"thick line",
         [&](float x, float y) {
             TVLRBaseItem* i = TVLRFactory::AddLine(doc, x, y, x + 0.01f, y + 6);
             i->SetPenWidth(2.5f);
             return i;
         }},
        {"arrow line",
         [&](float x, float y) { return TVLRFactory::AddArrowLine(doc, x - 6, y, x, y + 0.5f); }},
        {"rectangle",
         [&](float x, float y) {
             TVLRBaseItem* i = TVLRFactory::AddRectangle(doc, x - 4, y - 2, 4, 4);
             i->SetPenWidth(1.5f);
             return i;
         }},
        {"circle", [&](float x, float y) { return TVLRFactory::AddCircle(doc, x - 2, y, 2); }},
        {"ellipse",
         [&](float x, float y) { return TVLRFactory::AddEllipse(doc, x - 3, y, 3, 1.5f); }},
        {"text", [&](float x, float y) { return TVLRFactory::AddText(doc, x - 5, y); }},
        {"paragraph",
         [&](float x, float y) { return TVLRFactory::AddParagraph(doc, x - 8, y - 2, 8, 5); }},
        {"barcode",
         [&](float x, float y) {
             return TVLRFactory::AddBarcode(doc, x - 20, y, "12345", btCODE128B);
         }},
        {"qr code",
         [&](float x, float y) { return TVLRFactory::AddQRCode(doc, x - 10, y, "Vellora"); }},
        {"flow",
         [&](float x, float y) { return TVLRFactory::AddFlow(doc, x - 8, y, 8, 5, ftProcess); }},
        {"dimension",
         [&](float x, float y) { return TVLRFactory::AddDim(doc, x - 8, y, x, y, x - 4, y + 4); }},
    };
    // Offsets of the item's anchor from the edge, outward, in millimetres.
    const double offsets[] = {-1.0, 0.2, 0.8, 1.6, 3.0, 6.0, 40.0};
    struct View {
        float Zoom;
        int32_t ScrollX, ScrollY;
        float DeviceScale; // a screen of 1.5 device pixels per pixel scales the canvas first
    };
    const View views[] = {{4.0f, 400, 300, 1.0f}, {4.0f, 400, 300, 1.5f}, {1.0f, 0, 0, 1.5f}};
    for (const View& v : views) {
        doc.Clear(TKVTClearOpts{cleItems}, false);
        Zoom(v.Zoom, v.ScrollX, v.ScrollY);
        state.DeviceScale = v.DeviceScale;
        const QRectF logical(0, 0, dest.width() / v.DeviceScale, dest.height() / v.DeviceScale);
        const QRectF view = TEditorPaint::VisibleLabelRect(logical, state);
        const double left = view.left() / kPxPerMM, right = view.right() / kPxPerMM;
        const double top = view.top() / kPxPerMM, bottom = view.bottom() / kPxPerMM;
        const double midX = (left + right) / 2, midY = (top + bottom) / 2;
        for (const auto& [name, make] : kinds)
            for (double d : offsets) {
                // The item's anchor at the offset beyond each edge.
                make(float(left - d), float(midY));
                make(float(right + d + 8), float(midY + 3));
                make(float(midX), float(top - d));
                make(float(midX - 6), float(bottom + d + 6));
            }
        TEditorPaintState unculled = state;
        unculled.Cull = false;
        const QImage culledImage = Direct(state);
        const QImage fullImage = Direct(unculled);
        ASSERT_EQ(culledImage.size(), fullImage.size());
        EXPECT_EQ(DifferingPixels(culledImage, fullImage), 0)
            << "zoom " << v.Zoom << " scale " << v.DeviceScale;
        // The far ones were really left out.
        EXPECT_LT(RecordedOps(state), RecordedOps(unculled));
    }
}

TEST_F(EditorPaintCacheTest, GrownBoundsCoverPenAndOverhang) {
    TVLRBaseItem* line = TVLRFactory::AddLine(doc, 10, 10, 30, 10);
    drw.SetDpix(96);
    drw.SetDpiy(96);
    line->SetPenWidth(0.1f);
    const QRectF thin = TEditorPaint::GrownBounds(*line, drw, 1.0f);
    line->SetPenWidth(4.0f);
    const QRectF thick = TEditorPaint::GrownBounds(*line, drw, 1.0f);
    EXPECT_TRUE(thin.contains(QPointF(10 * kPxPerMM, 10 * kPxPerMM)));
    EXPECT_TRUE(thin.contains(QPointF(30 * kPxPerMM, 10 * kPxPerMM)));
    // The thick pen grows the bounds by its width on every side.
    EXPECT_NEAR(thin.left() - thick.left(), 2 * 3.9 * kPxPerMM, 0.5);
    EXPECT_NEAR(thick.bottom() - thin.bottom(), 2 * 3.9 * kPxPerMM, 0.5);
}

TEST_F(EditorPaintCacheTest, CachedFramesMatchDirectFrames) {
    TVLRFactory::AddRectangle(doc, 10, 10, 20, 10)->SetPenWidth(1.0f);
    TVLRFactory::AddText(doc, 12, 30);
    TVLRFactory::AddArrowLine(doc, 5, 40, 60, 45);
    TMarkOverlays overlays;
    overlays.Action = true;
    for (float zoom : {1.0f, 2.5f}) {
        Zoom(zoom, 0, 0);
        cache.Invalidate();
        const QImage built = Cached(&overlays);
        const QImage copied = Cached(&overlays);
        const QImage direct = Direct(state, &overlays);
        EXPECT_TRUE(built == direct) << "zoom " << zoom;
        EXPECT_TRUE(copied == direct) << "zoom " << zoom;
    }
    EXPECT_EQ(cache.Builds(), 2);
    EXPECT_EQ(cache.Reuses(), 2);
}

// The kept picture laid at many places: copied where it lands pixel on pixel and is opaque,
// blended elsewhere, always as blending it over a busy ground would lay it.
TEST_F(EditorPaintCacheTest, LaidLayerEqualsTheBlendedPicture) {
    TVLRFactory::AddRectangle(doc, 10, 10, 20, 10)->SetPenWidth(1.0f);
    TVLRFactory::AddCircle(doc, 40, 30, 8);
    struct TPlace {
        const char* Name;
        QRectF Dest;
        QTransform World;
        qreal PixelRatio;
    };
    const TPlace places[] = {
        {"whole surface", QRectF(0, 0, 400, 300), {}, 1},
        {"moved by whole pixels", QRectF(0, 0, 390, 290), QTransform::fromTranslate(3, 2), 1},
        {"inner corner", QRectF(10, 5, 380, 290), {}, 1},
        {"moved by half a pixel", QRectF(0, 0, 390, 290), QTransform::fromTranslate(0.5, 0), 1},
        {"part of a pixel wide", QRectF(0, 0, 399.5, 299.25), {}, 1},
        {"zoomed painter", QRectF(0, 0, 200, 150), QTransform::fromScale(1.5, 1.5), 1},
        {"high density", QRectF(0, 0, 200, 150), {}, 2},
    };
    for (const TPlace& place : places) {
        // A ground that differs under every edge pixel.
        QImage ground(400, 300, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < ground.height(); ++y)
            for (int x = 0; x < ground.width(); ++x)
                ground.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
        ground.setDevicePixelRatio(place.PixelRatio);
        TEditorLayerCache layers;
        QImage laid = ground;
        {
            QPainter p(&laid);
            p.setWorldTransform(place.World);
            TVLRPaint paint;
            TEditorPaint::PaintCached(p, place.Dest, drw, paint, state, nullptr, layers);
        }
        QImage blended = ground;
        {
            QPainter p(&blended);
            p.setWorldTransform(place.World);
            p.drawImage(place.Dest.topLeft(), layers.Image());
        }
        EXPECT_EQ(layers.Builds(), 1) << place.Name;
        EXPECT_TRUE(laid == blended) << place.Name;
    }
}

// Each change is made after a frame that kept the layer; the next frame must draw the layer
// again exactly when the change is one the layer shows, and must equal a direct frame.
TEST_F(EditorPaintCacheTest, EveryChangeTheLayerShowsDrawsItAgain) {
    TVLRBaseItem* box = TVLRFactory::AddRectangle(doc, 10, 10, 20, 10);
    TVLRBaseItem* text = TVLRFactory::AddText(doc, 12, 30);
    TVLRFactory::AddRectangle(doc, 40, 30, 15, 15);
    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Redraw;
    };
    TMarkOverlays overlays;
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"rubber band", [&] { overlays.Action = true; }, false},
        {"input box",
         [&] {
             state.Input.Open = true;
             state.Input.Text = QStringLiteral("12");
             state.Input.Box = QRectF(100, 0, 80, 20);
             state.Input.Height = 20;
             state.Input.Font.Family = QStringLiteral("DejaVu Sans");
             state.Input.Font.Size = 12;
         },
         false},
        {"item moved", [&] { box->SetPointX(1, 15); }, true},
        {"item hidden (no notice)", [&] { text->SetOptions({lopPrint}); }, true},
        {"item shown again",
         [&] {
             text->SetOptions({lopVisible, lopPrint});
         },
         true},
        {"layer hidden (no notice)", [&] { doc.GetLayer(1)->SetOptions({lopPrint}); }, true},
        {"layer shown",
         [&] {
             doc.GetLayer(1)->SetOptions({lopVisible, lopPrint});
         },
         true},
        {"selected (no notice)", [&] { doc.SetSelection(box, isSelected); }, true},
        {"in-place text", [&] { drw.aTxt = QStringLiteral("typed"); }, true},
        {"caret moved", [&] { drw.aPos = 3; }, true},
        {"action started", [&] { TAct::SetCurAction(eaEdText); }, true},
        {"animation tick", [&] { doc.Refresh(); }, true},
        {"grid colour", [&] { state.GridStepColor = 0x00FF00; }, true},
        {"label colour", [&] { state.BackColor = 0xE0FFFF; }, true},
        {"scrolled", [&] { geometry.Scroll().sPosX = 12; }, true},
        {"zoomed", [&] { Zoom(1.5f, 12, 0); }, true},
        {"dropped by the editor", [&] { cache.Invalidate(); }, true},
    };
    Cached(&overlays);
    for (const Case& c : cases) {
        Cached(&overlays); // the layer kept
        const int32_t builds = cache.Builds();
        c.Change();
        const QImage frame = Cached(&overlays);
        EXPECT_EQ(cache.Builds() - builds, c.Redraw ? 1 : 0) << c.Name;
        EXPECT_TRUE(frame == Direct(state, &overlays)) << c.Name;
    }
}

TEST_F(EditorPaintCacheTest, KeptRulersMatchDrawnRulers) {
    TVLRFactory::AddRectangle(doc, 2, 2, 30, 20); // under the strips
    TRulerOverlays rulers;
    state.RulersLook = 7;
    struct Case {
        const char* Name;
        std::function<void()> Change;
        bool Redraw;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"ruler colour",
         [&] {
             rulers.Colour = 0x00FFFF;
             state.RulersLook = 8;
         },
         true},
        {"scrolled", [&] { geometry.Scroll().sPosX = 7; }, true},
        {"document changed", [&] { doc.Refresh(); }, true},
        {"outline moved", [] {}, false},
    };
    Cached(&rulers);
    for (const Case& c : cases) {
        const int32_t builds = cache.RulerBuilds();
        c.Change();
        const QImage frame = Cached(&rulers);
        EXPECT_EQ(cache.RulerBuilds() - builds, c.Redraw ? 1 : 0) << c.Name;
        EXPECT_TRUE(frame == Direct(state, &rulers)) << c.Name;
    }
    // Rulers that change at every frame are drawn in place, never into a picture used once;
    // the picture is made when a frame shows them again, and then copied.
    const int32_t pictures = cache.RulerPictures();
    for (int32_t x = 1; x <= 3; ++x) {
        geometry.Scroll().sPosX = 7 + x;
        EXPECT_TRUE(Cached(&rulers) == Direct(state, &rulers)) << "scrolled by " << x;
    }
    EXPECT_EQ(cache.RulerPictures(), pictures);
    const int32_t paintsBefore = rulers.Paints;
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Cached(&rulers) == Direct(state, &rulers)) << "still, frame " << i;
    EXPECT_EQ(cache.RulerPictures(), pictures + 1);
    // The picture once, and the three direct frames of the comparison.
    EXPECT_EQ(rulers.Paints, paintsBefore + 1 + 3);
    // Without a look the rulers are drawn at every pass.
    state.RulersLook = 0;
    const int32_t paints = rulers.Paints;
    Cached(&rulers);
    Cached(&rulers);
    EXPECT_EQ(rulers.Paints, paints + 2);
}

TEST_F(EditorPaintCacheTest, WarningsOfAKeptLayerStay) {
    TVLRFactory::AddRectangle(doc, 10, 10, 20, 10);
    TVLRBaseItem* bad = doc.NewItem<TFailingRectangle>(doc.GetLayer(1), false);
    // The surface clears its warnings before each pass; the pass that copies the layer names
    // the same items as the one that drew it.
    Cached();
    ASSERT_EQ(drw.aWarnings.size(), 1u);
    EXPECT_EQ(drw.aWarnings[0].ItemID, bad->GetID());
    drw.aWarnings.clear();
    Cached();
    EXPECT_EQ(cache.Reuses(), 1);
    ASSERT_EQ(drw.aWarnings.size(), 1u);
    EXPECT_EQ(drw.aWarnings[0].ItemID, bad->GetID());
}

TEST_F(EditorPaintCacheTest, NoDocumentKeepsNothing) {
    state.Document = nullptr;
    const QImage frame = Cached();
    EXPECT_FALSE(cache.Valid());
    EXPECT_EQ(frame.pixel(200, 150), qRgb(0xC0, 0xC0, 0xC0));
}

} // namespace
