// The screen face keeps a save's transform, pen, brush and hints itself and saves the painter
// only before a clip; it builds a stroke's pen once per paint. Frames drawn so must equal, pixel
// for pixel, frames drawn with the painter saved and restored around every item and a pen
// built for every stroke.

#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editing/EditorGeometry.h"
#include "draw/editing/EditorPaint.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/DrawTesting.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kvt;

namespace {

// The face as it was: the painter's own save and restore at every level.
class TSavingCanvas : public TVLRPainterCanvas {
public:
    explicit TSavingCanvas(QPainter* aPainter) : TVLRPainterCanvas(aPainter), fPainter(aPainter) {}
    void Save() override { fPainter->save(); }
    void Restore() override { fPainter->restore(); }

private:
    QPainter* fPainter;
};

QImage Blank() {
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TVLRPaint Stroke(TAlphaColor aColour, float aWidth) {
    TVLRPaint p;
    p.SetStyle(psStroke);
    p.SetColor(aColour);
    p.SetStrokeWidth(aWidth);
    p.SetAntiAlias(true);
    return p;
}

TVLRPaint Fill(TAlphaColor aColour) {
    TVLRPaint p;
    p.SetStyle(psFill);
    p.SetColor(aColour);
    p.SetAntiAlias(true);
    return p;
}

// Draws on the canvas, and on the painter under it where the case checks what a restore
// left on the painter.
using TSteps = std::function<void(TVLRCanvas&, QPainter&)>;

QImage Draw(const TSteps& aSteps, bool aSavingPainter) {
    QImage image = Blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::darkGreen, 2));
    p.setBrush(Qt::yellow);
    if (aSavingPainter) {
        TSavingCanvas canvas(&p);
        aSteps(canvas, p);
    } else {
        TVLRPainterCanvas canvas(&p);
        aSteps(canvas, p);
    }
    return image;
}

TEST(EditorPaintStateTest, KeptStatesRestoreWhatThePainterWould) {
    const std::vector<std::pair<const char*, TSteps>> cases = {
        {"transform of an item",
         [](TVLRCanvas& c, QPainter&) {
             c.Save();
             c.Translate(40, 30);
             c.Rotate(30);
             c.Scale(1.5f, 0.8f);
             c.DrawRect(QRectF(0, 0, 40, 20), Stroke(0xFF2040C0, 2.5f));
             c.Restore();
             c.DrawRect(QRectF(5, 5, 40, 20), Stroke(0xFFC02040, 1.5f));
         }},
        {"nested levels",
         [](TVLRCanvas& c, QPainter&) {
             c.Save();
             c.Translate(20, 20);
             c.Save();
             c.Scale(2, 2);
             c.DrawOval(QRectF(0, 0, 20, 10), Fill(0xFF30A030));
             c.Restore();
             c.DrawOval(QRectF(0, 0, 20, 10), Stroke(0xFF000000, 1));
             c.Restore();
             c.DrawLine(0, 0, 150, 110, Stroke(0xFF0000FF, 3));
         }},
        {"clip ends with its level",
         [](TVLRCanvas& c, QPainter&) {
             c.Save();
             c.Translate(10, 10);
             c.ClipRect(QRectF(0, 0, 50, 30));
             c.DrawRect(QRectF(-5, -5, 100, 100), Fill(0xFFFF8000));
             c.Restore();
             c.DrawRect(QRectF(30, 30, 100, 60), Fill(0x800000FF));
         }},
        {"clip set after an inner level",
         [](TVLRCanvas& c, QPainter&) {
             c.Save();
             c.Save();
             c.Rotate(10);
             c.DrawRect(QRectF(20, 20, 60, 30), Stroke(0xFF800080, 2));
             c.Restore();
             QPainterPath round;
             round.addEllipse(QRectF(30, 20, 80, 60));
             c.ClipPath(round, true);
             c.DrawRect(QRectF(0, 0, 160, 120), Fill(0xFF008080));
             c.Save();
             c.ClipRect(QRectF(60, 40, 20, 20));
             c.DrawRect(QRectF(0, 0, 160, 120), Fill(0xFFFFFF00));
             c.Restore();
             c.DrawLine(0, 60, 160, 60, Stroke(0xFF000000, 4));
             c.Restore();
             c.DrawLine(0, 100, 160, 100, Stroke(0xFF000000, 4));
         }},
        {"pen, brush and smoothing after a restore",
         [](TVLRCanvas& c, QPainter& p) {
             c.Save();
             c.DrawRect(QRectF(10, 10, 30, 30), Stroke(0xFFFF0000, 5));
             TVLRFont font;
             font.Family = QStringLiteral("DejaVu Sans");
             font.Size = 14;
             c.DrawText(QStringLiteral("Ag"), 50, 40, font, Fill(0xFF0000FF));
             c.Restore();
             // The painter's own pen, brush and hints are back.
             p.drawEllipse(QRectF(20, 50, 90, 50));
             p.drawLine(QPointF(0, 119), QPointF(159, 70));
         }},
        {"transform of the painter kept",
         [](TVLRCanvas& c, QPainter& p) {
             c.Save();
             c.SetMatrix(QTransform().rotate(20));
             c.DrawRect(QRectF(40, 0, 40, 40), Fill(0xFF00C000));
             c.ResetMatrix();
             c.Translate(5, 5);
             c.Restore();
             p.drawRect(QRectF(60, 60, 30, 30));
         }},
        {"a level left by a failing item",
         [](TVLRCanvas& c, QPainter&) {
             c.Save();
             try {
                 c.Translate(30, 30);
                 c.ClipRect(QRectF(0, 0, 10, 10));
                 throw std::runtime_error("renderer failed");
             } catch (...) {
             }
             c.Restore();
             c.DrawRect(QRectF(20, 20, 100, 80), Fill(0xFF4080FF));
         }},
    };
    for (const auto& [name, steps] : cases) {
        const QImage kept = Draw(steps, false);
        const QImage saved = Draw(steps, true);
        EXPECT_EQ(Differing(kept, saved), 0) << name;
        EXPECT_NE(Differing(kept, Blank()), 0) << name << " drew nothing";
    }
}

// Strokes whose paints differ in one thing each, one after another on one canvas: the kept pen
// must never serve a paint it was not built from.
TEST(EditorPaintStateTest, EveryChangeOfThePaintBuildsItsPen) {
    const TVLRPaint base = Stroke(0xFF202020, 3);
    std::vector<std::pair<const char*, TVLRPaint>> paints;
    paints.push_back({"base", base});
    TVLRPaint p = base;
    p.SetColor(0xFFE02020);
    paints.push_back({"colour", p});
    p = base;
    p.SetStrokeWidth(6);
    paints.push_back({"width", p});
    p = base;
    p.SetStrokeCap(scRound);
    paints.push_back({"cap", p});
    p = base;
    p.SetStrokeJoin(sjBevel);
    paints.push_back({"join", p});
    p = base;
    p.SetStrokeMiter(1.1f);
    paints.push_back({"miter", p});
    p = base;
    p.SetDash({6, 3});
    paints.push_back({"dash", p});
    p.SetDash({6, 3}, 4);
    paints.push_back({"dash phase", p});
    p.SetDash({2, 5});
    paints.push_back({"other dash", p});
    paints.push_back({"base again", base});

    // A zigzag shows caps, joins and the miter.
    const auto zigzag = [](TVLRCanvas& c, const TVLRPaint& aPaint, float y) {
        QPainterPath path(QPointF(10, y));
        path.lineTo(40, y + 8);
        path.lineTo(70, y);
        path.lineTo(75, y + 10);
        c.DrawPath(path, aPaint);
    };
    QImage shared = Blank();
    {
        QPainter painter(&shared);
        TVLRPainterCanvas canvas(&painter);
        float y = 2;
        for (const auto& [name, paint] : paints) {
            zigzag(canvas, paint, y);
            y += 11.5f;
        }
    }
    // Each stroke on a canvas of its own, whose pen is built afresh.
    QImage fresh = Blank();
    {
        QPainter painter(&fresh);
        float y = 2;
        for (const auto& [name, paint] : paints) {
            TVLRPainterCanvas canvas(&painter);
            zigzag(canvas, paint, y);
            y += 11.5f;
        }
    }
    EXPECT_EQ(Differing(shared, fresh), 0);
    // Fills between strokes change colour as often.
    QImage fills = Blank(), freshFills = Blank();
    const std::array<TAlphaColor, 4> colours = {0xFFFF0000, 0xFFFF0000, 0x8000FF00, 0xFF0000FF};
    {
        QPainter painter(&fills);
        TVLRPainterCanvas canvas(&painter);
        for (size_t i = 0; i < colours.size(); ++i) {
            canvas.DrawRect(QRectF(10 + 30.0 * i, 10, 40, 40), Fill(colours[i]));
            canvas.DrawLine(10, 60 + 10.0f * i, 150, 60 + 10.0f * i, Stroke(colours[i], 2));
        }
    }
    {
        QPainter painter(&freshFills);
        for (size_t i = 0; i < colours.size(); ++i) {
            TVLRPainterCanvas canvas(&painter);
            canvas.DrawRect(QRectF(10 + 30.0 * i, 10, 40, 40), Fill(colours[i]));
            canvas.DrawLine(10, 60 + 10.0f * i, 150, 60 + 10.0f * i, Stroke(colours[i], 2));
        }
    }
    EXPECT_EQ(Differing(fills, freshFills), 0);
}

// Smooth fills of rectangles, on pixel edges or not, under the transforms of a pass and on a
// high-density image: the face's fill equals the painter's smooth fill.
TEST(EditorPaintStateTest, SmoothRectangleFillsEqualThePainters) {
    struct TCase {
        const char* Name;
        QRectF Rect;
        QTransform World;
        qreal PixelRatio;
        QColor Colour;
    };
    const TCase cases[] = {
        {"whole surface", QRectF(0, 0, 160, 120), {}, 1, QColor(192, 192, 192)},
        {"on pixel edges", QRectF(10, 20, 50, 30), {}, 1, QColor(255, 255, 255)},
        {"reversed corners", QRectF(60, 50, -50, -30), {}, 1, QColor(0, 128, 255)},
        {"see-through", QRectF(10, 20, 50, 30), {}, 1, QColor(255, 0, 0, 100)},
        {"moved by whole pixels", QRectF(10, 20, 50, 30), QTransform::fromTranslate(7, -3), 1,
         QColor(20, 200, 20)},
        {"moved by half a pixel", QRectF(10, 20, 50, 30), QTransform::fromTranslate(0.5, 0), 1,
         QColor(20, 200, 20)},
        {"halves made whole by zoom", QRectF(10.5, 20.5, 30, 20), QTransform::fromScale(2, 2), 1,
         QColor(200, 20, 200)},
        {"zoomed off the pixels", QRectF(10, 20, 50, 30), QTransform::fromScale(0.919, 0.919), 1,
         QColor(255, 255, 255)},
        {"turned", QRectF(40, 20, 50, 30), QTransform().rotate(90, Qt::ZAxis).translate(0, -150), 1,
         QColor(0, 0, 0)},
        {"high density, halves", QRectF(10.5, 20.5, 30, 20), {}, 2, QColor(255, 128, 0)},
        {"high density, quarters", QRectF(10.25, 20.75, 30, 20), {}, 2, QColor(255, 128, 0)},
        {"large, off the pixels", QRectF(3.3, 4.7, 150.2, 111.45), {}, 1, QColor(255, 255, 255)},
        {"large, zoomed", QRectF(0, 0, 160, 120),
         QTransform::fromTranslate(7.61, 5.13).scale(0.9191, 0.9191), 1, QColor(250, 250, 250)},
        {"large, see-through", QRectF(3.3, 4.7, 150.2, 111.45), QTransform::fromTranslate(0.37, 0),
         1, QColor(0, 0, 255, 90)},
        {"large, half a pixel high", QRectF(3.3, 4.7, 150.2, 0.5), {}, 1, QColor(0, 0, 0)},
        {"large, one edge on pixels", QRectF(3, 4, 150.2, 111.45), {}, 1, QColor(0, 0, 0)},
        {"large, high density", QRectF(3.3, 4.7, 150.2, 111.45), {}, 2, QColor(0, 0, 0)},
        {"large, mirrored", QRectF(3.3, 4.7, 150.2, 111.45),
         QTransform::fromScale(-1, 1).translate(-160, 0), 1, QColor(0, 128, 0)},
    };
    for (const TCase& c : cases) {
        const auto frame = [&](bool aFace) {
            QImage image(int(160 * c.PixelRatio), int(120 * c.PixelRatio),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.PixelRatio);
            image.fill(QColor(30, 60, 90));
            QPainter p(&image);
            p.setWorldTransform(c.World);
            if (aFace) {
                TVLRPainterCanvas canvas(&p);
                canvas.DrawRect(c.Rect, Fill(c.Colour.rgba()));
                // What follows is still smooth.
                canvas.DrawLine(0, 0, 150, 37, Stroke(0xFF000000, 1.5f));
            } else {
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(Qt::NoPen);
                p.setBrush(c.Colour);
                p.drawRect(c.Rect.normalized());
                QPen pen(Qt::black, 1.5);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::SvgMiterJoin);
                pen.setMiterLimit(2);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawLine(QLineF(0, 0, 150, 37));
            }
            return image;
        };
        EXPECT_EQ(Differing(frame(true), frame(false)), 0) << c.Name;
    }
}

// A whole pass over items of many kinds, turned and not, thin and thick: equal frames.
TEST(EditorPaintStateTest, PassEqualsThePassWithThePainterSaved) {
    TVLRShared doc;
    const std::vector<std::function<TVLRBaseItem*(float, float)>> kinds = {
        [&](float x, float y) { return TVLRFactory::AddLine(doc, x, y, x + 12, y + 5); },
        [&](float x, float y) { return TVLRFactory::AddArrowLine(doc, x, y, x + 10, y - 4); },
        [&](float x, float y) { return TVLRFactory::AddRectangle(doc, x, y, 10, 7); },
        [&](float x, float y) { return TVLRFactory::AddCircle(doc, x + 4, y + 4, 4); },
        [&](float x, float y) { return TVLRFactory::AddEllipse(doc, x + 5, y + 3, 5, 2.5f); },
        [&](float x, float y) {
            const std::array<float, 8> c = {x, y, x + 8, y + 1, x + 6, y + 7, x + 1, y + 5};
            return TVLRFactory::AddPolygon(doc, c);
        },
        [&](float x, float y) {
            const std::array<float, 8> c = {x, y, x + 3, y + 5, x + 6, y, x + 9, y + 5};
            return TVLRFactory::AddPolyLine(doc, c);
        },
        [&](float x, float y) { return TVLRFactory::AddText(doc, x, y); },
        [&](float x, float y) { return TVLRFactory::AddParagraph(doc, x, y, 14, 8); },
        [&](float x, float y) { return TVLRFactory::AddFlow(doc, x, y, 12, 7, ftProcess); },
        [&](float x, float y) { return TVLRFactory::AddQRCode(doc, x, y, "Vellora"); },
        [&](float x, float y) { return TVLRFactory::AddDim(doc, x, y, x + 12, y, x + 6, y + 5); },
    };
    int i = 0;
    for (float y = 4; y < 70; y += 16)
        for (const auto& make : kinds) {
            const float x = 3 + float(i % 12) * 17;
            TVLRBaseItem* item = make(x, y);
            if (item == nullptr) continue;
            if (i % 3 == 1) item->SetPenWidth(0.8f);
            if (i % 4 == 2) item->SetAngle(ag90);
            ++i;
        }
    TEditorGeometry geometry;
    geometry.SetDpi(96, 96);
    auto& s = geometry.Scroll();
    s.marginLeft = s.marginTop = 15;
    s.lRuler = s.tRuler = 18;
    TEditorPaintState state;
    state.Document = &doc;
    state.Geometry = &geometry;
    for (float zoom : {0.9f, 1.0f, 2.0f}) {
        geometry.SetZoom(zoom);
        state.Zoom = zoom;
        const auto frame = [&](bool aSavingPainter) {
            QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter p(&image);
            TVLRDraw drw;
            TVLRPaint paint;
            const QRectF dest(0, 0, 800, 300);
            if (aSavingPainter) {
                TSavingCanvas canvas(&p);
                TEditorPaint::Paint(canvas, dest, drw, paint, state);
            } else {
                TVLRPainterCanvas canvas(&p);
                TEditorPaint::Paint(canvas, dest, drw, paint, state);
            }
            return image;
        };
        EXPECT_EQ(Differing(frame(false), frame(true)), 0) << "zoom " << zoom;
    }
}

} // namespace
