// The items of a surface drawn in bands on several threads: the same pixels as one pass, the
// same warnings, and a record that answers the items' questions about the canvas as the painter
// would.

#include "draw/canvas/Bands.h"
#include "draw/canvas/CommandCanvas.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorPaint.h"
#include "draw/factory/Factory.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/editor/PaintTesting.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace kvt;
using namespace kvt::test;

namespace {

// A rectangle whose renderer draws half of it, then fails.
class THalfDrawnRectangle : public TVLRRectangle {
public:
    using TVLRRectangle::TVLRRectangle;
    void Draw(TVLRBaseDraw& aDraw) override {
        TVLRDraw& d = static_cast<TVLRDraw&>(aDraw);
        d.kC->Translate(40, 30);
        d.kP->SetStyle(psFill);
        d.kC->DrawRect(QRectF(0, 0, 150, 90), *d.kP);
        throw std::runtime_error("renderer failed");
    }
};

// A rectangle that shows a picture turned by 30 degrees.
class TTurnedPicture : public TVLRRectangle {
public:
    using TVLRRectangle::TVLRRectangle;
    void Draw(TVLRBaseDraw& aDraw) override {
        TVLRDraw& d = static_cast<TVLRDraw&>(aDraw);
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(0xFF2080C0);
        picture.setPixel(2, 2, 0xFFFFFF00);
        d.kC->Translate(60, 50);
        d.kC->Rotate(30);
        d.kP->SetAntiAlias(true);
        d.kC->DrawImageRect(picture, QRectF(0, 0, 8, 6), QRectF(0, 0, 160, 120), *d.kP);
    }
};

class EditorPaintBandsTest : public test::TPaintFixture {
protected:
    EditorPaintBandsTest() {
        geometry.SetZoom(1.5f);
        state.Zoom = 1.5f;
    }

    // Items of every common kind on a grid over the whole view, rotated ones among them, so
    // that many cross the edges of the bands.
    void FillView() {
        using TMake = std::function<TVLRBaseItem*(float aX, float aY)>;
        const std::vector<TMake> kinds = {
            [&](float x, float y) {
                TVLRBaseItem* i = TVLRFactory::AddLine(doc, x, y, x + 7, y + 9);
                i->SetPenWidth(1.2f);
                return i;
            },
            [&](float x, float y) { return TVLRFactory::AddArrowLine(doc, x, y + 8, x + 9, y); },
            [&](float x, float y) {
                const std::array<float, 8> c = {x, y, x + 3, y + 5, x + 6, y, x + 9, y + 5};
                return TVLRFactory::AddPolyLine(doc, c);
            },
            [&](float x, float y) {
                TVLRBaseItem* i = TVLRFactory::AddRectangle(doc, x, y, 9, 6);
                i->SetPenWidth(0.5f);
                return i;
            },
            [&](float x, float y) { return TVLRFactory::AddCircle(doc, x + 4, y + 4, 4); },
            [&](float x, float y) { return TVLRFactory::AddEllipse(doc, x + 4, y + 3, 4, 2.5f); },
            [&](float x, float y) {
                const std::array<float, 8> c = {x, y, x + 8, y + 1, x + 6, y + 7, x + 1, y + 5};
                return TVLRFactory::AddPolygon(doc, c);
            },
            [&](float x, float y) {
                auto* text = dynamic_cast<TVLRText*>(TVLRFactory::AddText(doc, x, y));
                text->SetText(QStringLiteral("Band %1").arg(x));
                return text;
            },
            [&](float x, float y) {
                // Thin pens: one device pixel or less, drawn by other means than wide ones.
                TVLRBaseItem* i = TVLRFactory::AddLine(doc, x, y + 9, x + 9, y + 2);
                i->SetPenWidth(0.1f);
                return i;
            },
            [&](float x, float y) { return TVLRFactory::AddParagraph(doc, x, y, 10, 8); },
            [&](float x, float y) {
                return TVLRFactory::AddBarcode(doc, x, y, "12345", btCODE128B);
            },
            [&](float x, float y) { return TVLRFactory::AddQRCode(doc, x, y, "Vellora"); },
            [&](float x, float y) { return TVLRFactory::AddFlow(doc, x, y, 9, 6, ftDecision); },
            [&](float x, float y) {
                return TVLRFactory::AddDim(doc, x, y, x + 9, y, x + 4, y + 4);
            },
        };
        int n = 0;
        for (float y = -4; y < 80; y += 5.3f)
            for (float x = -4; x < 100; x += 7.1f) {
                TVLRBaseItem* item = kinds[size_t(n) % kinds.size()](x, y);
                // Turned as the inspector turns items, which settles their bounds.
                if (auto* turn = dynamic_cast<IKVTAngle*>(item); turn && n % 5 == 0)
                    turn->SetAngle(ag90);
                ++n;
            }
    }

    // The pass on an image of aScale device pixels per pixel, in aBands bands.
    QImage Frame(float aScale, int aBands) {
        QImage image(int(400 * aScale), int(300 * aScale), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(aScale);
        image.fill(Qt::black);
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TEditorPaintState s = state;
        s.Bands = aBands;
        drw.aWarnings.clear();
        TEditorPaint::Paint(canvas, QRectF(0, 0, 400, 300), drw, paint, s);
        return image;
    }
};

TEST_F(EditorPaintBandsTest, BandsDrawThePixelsOfOnePass) {
    FillView();
    ASSERT_GT(doc.GetItemsCount(), 200);
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        const QImage one = Frame(scale, 1);
        for (int bands : {2, 7, 16}) {
            const QImage banded = Frame(scale, bands);
            EXPECT_EQ(DifferingPixels(one, banded), 0)
                << "scale " << scale << ", " << bands << " bands";
        }
    }
}

// A failing renderer costs its own item in every band it reaches, is named once, and the items
// above it are drawn.
TEST_F(EditorPaintBandsTest, AFailingItemIsNamedOnceAndTheRestDrawn) {
    FillView();
    TVLRBaseItem* failing = doc.NewItem<THalfDrawnRectangle>(doc.GetLayer(1), false);
    TVLRFactory::AddCircle(doc, 30, 30, 12); // above it
    const QImage one = Frame(1.0f, 1);
    const std::vector<TVLRDrawWarning> warnings = drw.aWarnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].ItemID, failing->GetID());
    const QImage banded = Frame(1.0f, 6);
    EXPECT_EQ(drw.aWarnings, warnings);
    EXPECT_EQ(DifferingPixels(one, banded), 0);
}

// A picture drawn turned has pixels that depend on the clip's reach: such a frame is drawn in
// one pass, from the record.
TEST_F(EditorPaintBandsTest, ATurnedPictureIsDrawnInOnePass) {
    FillView();
    doc.NewItem<TTurnedPicture>(doc.GetLayer(1), false);
    for (float scale : {1.0f, 1.5f})
        EXPECT_EQ(DifferingPixels(Frame(scale, 1), Frame(scale, 5)), 0) << "scale " << scale;
}

// A change without a notice anywhere in a large drawing draws the kept layer again.
TEST_F(EditorPaintBandsTest, AChangeWithoutANoticeInALargeDrawingDrawsTheLayerAgain) {
    for (int i = 0; i < 9000; ++i)
        TVLRFactory::AddLine(doc, float(i % 90), float(i / 90 % 70), float(i % 90 + 3), 5);
    TEditorLayerCache cache;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    const auto frame = [&] {
        QPainter p(&image);
        TVLRPaint paint;
        TEditorPaint::PaintCached(p, QRectF(0, 0, 400, 300), drw, paint, state, nullptr, cache);
    };
    frame();
    frame();
    ASSERT_EQ(cache.Builds(), 1);
    for (int32_t i : {1, 4500, 9000}) {
        doc.GetItem(i)->SetOptions({lopPrint}); // hidden, without a notice
        frame();
        frame();
    }
    EXPECT_EQ(cache.Builds(), 4);
}

} // namespace
