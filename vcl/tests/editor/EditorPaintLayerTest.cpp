// The Widgets surface's paints on a real document: the item layer is kept while only what is
// drawn over it changes, drawn again after every change it shows (with or without a notice
// from the document), and a change of the rulers alone repaints their strips only.

#include "core/document/items/Item2D.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Act.h"
#include "core/foundation/Capabilities.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "vcl/editor/Editor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

constexpr TAlphaColor kRed = 0xFFFF0000;

class EditorPaintLayerTest : public ::testing::Test {
protected:
    EditorPaintLayerTest() {
        doc.Measure()->SetLabelSizeMM(100, 60);
        box = dynamic_cast<TVLR2DItem*>(TVLRFactory::AddRectangle(doc, 20, 20, 30, 20));
        box->SetFilled(true);
        box->SetBackColor(kRed);
        ed.resize(800, 600);
        ed.show();
        ed.SetLabel(&doc);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ed));
        Settle();
    }
    ~EditorPaintLayerTest() override {
        ed.SetLabel(nullptr);
        TAct::Reset();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    TVLRBackEditor& Surface() { return *ed.Surface(); }
    // The surface's picture, painted as a paint event paints it.
    QImage Picture() {
        QImage image(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        Surface().Render(image);
        return image;
    }
    // The surface pixel at the centre of the box (label millimetres 35, 30).
    QColor BoxCentre(const QImage& aImage) {
        const TEditorGeometry& g = ed.Geometry();
        return aImage.pixelColor(g.ScreenMMX(35000), g.ScreenMMY(30000));
    }

    TVLRShared doc;
    TVLR2DItem* box = nullptr;
    TVLREditor ed;
};

TEST_F(EditorPaintLayerTest, OverlayRepaintsKeepTheLayerAndChangesDrawItAgain) {
    Picture();
    const int32_t builds = ed.LayerCache().Builds();
    const int32_t reuses = ed.LayerCache().Reuses();
    // The outline of an action moved: the items are copied.
    ed.DrawShape();
    Picture();
    EXPECT_EQ(ed.LayerCache().Builds(), builds);
    EXPECT_EQ(ed.LayerCache().Reuses(), reuses + 1);
    // A repaint after a change: drawn again.
    ed.DrawEditor();
    Picture();
    EXPECT_EQ(ed.LayerCache().Builds(), builds + 1);
}

// Changes that reach the picture without a repaint of the items being asked for: the next
// frame, painted as an overlay-only frame would be, must show them.
TEST_F(EditorPaintLayerTest, NoStaleItemsAfterChangesWithoutNotices) {
    ASSERT_EQ(BoxCentre(Picture()), QColor::fromRgba(kRed));
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<void()> Undo;
    };
    const Case cases[] = {
        {"layer hidden", [&] { box->Layer()->SetOptions({lopPrint}); },
         [&] {
             box->Layer()->SetOptions({lopVisible, lopPrint});
         }},
        {"item hidden", [&] { box->SetOptions({lopPrint}); },
         [&] {
             box->SetOptions({lopVisible, lopPrint});
         }},
        {"item moved away",
         [&] {
             box->SetBase(1, 60000, 20000);
             box->SetBase(2, 90000, 40000);
             box->UpdateBounds();
         },
         [&] {
             box->SetBase(1, 20000, 20000);
             box->SetBase(2, 50000, 40000);
             box->UpdateBounds();
         }},
    };
    for (const Case& c : cases) {
        c.Change();
        ed.DrawShape();
        EXPECT_NE(BoxCentre(Picture()), QColor::fromRgba(kRed)) << c.Name;
        c.Undo();
        ed.DrawShape();
        EXPECT_EQ(BoxCentre(Picture()), QColor::fromRgba(kRed)) << c.Name;
    }
}

TEST_F(EditorPaintLayerTest, ARulerChangeRepaintsTheRulerStripsOnly) {
    Surface().update();
    Settle();
    const int32_t builds = ed.LayerCache().Builds();
    const QRegion strips = ed.RulerRegion();
    ASSERT_FALSE(strips.isEmpty());
    struct Case {
        const char* Name;
        std::function<void()> Change;
    };
    const Case cases[] = {
        {"colour", [&] { ed.Rulers().SetColor(0x00FFFF); }},
        {"tick colour", [&] { ed.Rulers().SetTickColor(0x0000FF); }},
        {"size colour", [&] { ed.Rulers().SetSizeColor(0x00FF00); }},
    };
    for (const Case& c : cases) {
        c.Change();
        Settle();
        EXPECT_EQ(Surface().LastPaintRegion(), strips) << c.Name;
    }
    // The items were not drawn again for any of them.
    EXPECT_EQ(ed.LayerCache().Builds(), builds);
    // The left strip shows the new colour between its ticks and numbers.
    const QImage image = Picture();
    const QRect left = strips.boundingRect() & QRect(0, 0, ed.DScroll().lRuler, image.height());
    int yellow = 0;
    for (int y = left.top(); y <= left.bottom(); ++y)
        for (int x = left.left(); x <= left.right(); ++x)
            yellow += image.pixelColor(x, y) == QColor(Qt::yellow);
    EXPECT_GT(yellow, left.width() * left.height() / 2);
    // A change under the rulers repaints everything.
    box->SetColor(0xFF00FF00);
    doc.Refresh();
    Settle();
    EXPECT_EQ(Surface().LastPaintRegion(), QRegion(Surface().rect()));
}

// With the real rulers, grid, guides and selection marks, a frame from the kept pictures is
// the frame the pass draws straight onto the image.
TEST_F(EditorPaintLayerTest, KeptFramesEqualDirectFrames) {
    ed.Grid().SetStyle(gdLines);
    ed.Rulers().SetShowSize(true);
    ed.Rulers().SetShowAlign(true);
    ed.Rulers().SetVisible({rvLeft, rvTop, rvRight, rvBottom});
    doc.SetSelection(box, isSelected);
    Settle();
    const auto direct = [&] {
        QImage image(Surface().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRDraw drw = ed.Drw();
        TVLRPaint paint;
        TEditorPaint::Paint(canvas, QRectF(Surface().rect()), drw, paint, ed.PaintState(),
                            &ed.Overlays());
        return image;
    };
    for (TKVTZoom zoom : {zm100, zm200}) {
        ed.SetZoom(zoom);
        Settle();
        Picture();                     // draws the layer and the rulers
        const QImage kept = Picture(); // copies them
        EXPECT_GT(ed.LayerCache().Reuses(), 0);
        EXPECT_TRUE(kept == direct()) << zoom;
    }
}

// Between BeginUpdate and EndUpdate a layout repaint waits (its changes kept for the end),
// while a repaint during an action still happens.
TEST_F(EditorPaintLayerTest, RepaintRequestsWhileABatchIsOpen) {
    ed.BeginUpdate();
    const int32_t requests = ed.RepaintRequests();
    ed.SetChanges({ceLeftRightRuler});
    ed.DrawEditor();
    EXPECT_EQ(ed.RepaintRequests(), requests);
    EXPECT_TRUE(ed.Changes().Contains(ceLeftRightRuler));
    Settle();
    const int32_t paints = ed.Paints();
    ed.DrawShape();
    Settle();
    EXPECT_EQ(ed.Paints(), paints + 1);
    ed.EndUpdate();
    EXPECT_EQ(ed.RepaintRequests(), requests + 1);
    EXPECT_EQ(ed.Changes(), TKVTChanges{});
}

} // namespace

namespace {

// The 2 x 2 squares of a picture at twice the resolution, one per pixel of the drawing in
// aBox, whose four pixels differ: a drawing painted at the device's pixels has its edges in
// them; one painted at half and scaled up has none.
int FinerSquares(const QImage& aImage, const QRect& aBox) {
    int n = 0;
    for (int y = aBox.top(); y < aBox.bottom(); ++y)
        for (int x = aBox.left(); x < aBox.right(); ++x) {
            const QRgb p = aImage.pixel(2 * x, 2 * y);
            if (aImage.pixel(2 * x + 1, 2 * y) != p || aImage.pixel(2 * x, 2 * y + 1) != p ||
                aImage.pixel(2 * x + 1, 2 * y + 1) != p)
                ++n;
        }
    return n;
}

} // namespace

// On a screen at twice the resolution the surface paints on a device of that ratio: the items
// are drawn at its pixels, as sharp as the text of the window around them.
TEST_F(EditorPaintLayerTest, AtAScaleFactorTheDrawingHasTheDevicesPixels) {
    auto& text = dynamic_cast<IKVTText&>(*TVLRFactory::AddText(doc, 10, 10));
    text.SetText(QStringLiteral("Sharp 42"));
    Settle();
    QImage image(Surface().size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    Surface().Render(image);
    image.setDevicePixelRatio(1);
    const TEditorGeometry& g = ed.Geometry();
    const QRect box(QPoint(g.ScreenMMX(10000), g.ScreenMMY(10000)),
                    QPoint(g.ScreenMMX(50000), g.ScreenMMY(25000)));
    EXPECT_GT(FinerSquares(image, box), 40);
}
