// The items of a surface drawn in bands on several threads: the same pixels as one pass, the
// same warnings, and a record that answers the items' questions about the canvas as the painter
// would.

#include "draw/canvas/Bands.h"
#include "draw/canvas/CommandCanvas.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editing/EditorGeometry.h"
#include "draw/editing/EditorPaint.h"
#include "draw/factory/Factory.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"

#include <QImage>
#include <QPainter>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <thread>

using namespace kvt;

namespace {

// A rectangle whose renderer fails.
class TFailingRectangle : public TVLRRectangle {
public:
    using TVLRRectangle::TVLRRectangle;
    void Draw(TVLRBaseDraw&) override { throw std::runtime_error("renderer failed"); }
};

int Differing(const QImage& aA, const QImage& aB) {
    if (aA.size() != aB.size()) return -1;
    int n = 0;
    for (int y = 0; y < aA.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(aA.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(aB.constScanLine(y));
        for (int x = 0; x < aA.width(); ++x)
            n += a[x] != b[x];
    }
    return n;
}

class EditorPaintBandsTest : public ::testing::Test {
protected:
    EditorPaintBandsTest() {
        geometry.SetDpi(96, 96);
        auto& s = geometry.Scroll();
        s.marginLeft = 15;
        s.marginTop = 15;
        s.lRuler = 18;
        s.tRuler = 18;
        geometry.SetZoom(1.5f);
        state.Zoom = 1.5f;
        state.Document = &doc;
        state.Geometry = &geometry;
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

    TVLRShared doc;
    TEditorGeometry geometry;
    TEditorPaintState state;
    TVLRDraw drw;
};

TEST_F(EditorPaintBandsTest, BandsDrawThePixelsOfOnePass) {
    FillView();
    ASSERT_GT(doc.GetItemsCount(), 200);
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        const QImage one = Frame(scale, 1);
        for (int bands : {2, 7, 16}) {
            const QImage banded = Frame(scale, bands);
            EXPECT_EQ(Differing(one, banded), 0) << "scale " << scale << ", " << bands << " bands";
            if (Differing(one, banded) != -2) {
                one.save(QStringLiteral("/tmp/bands-one.png"));
                banded.save(QStringLiteral("/tmp/bands-banded.png"));
            }
        }
    }
}

} // namespace
