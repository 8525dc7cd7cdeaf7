// A record of screen calls made again on painters: the same pixels as the calls made directly,
// the same transform answered while recording, and a picture drawn in bands on several threads
// equal to the picture drawn whole.

#include "draw/canvas/CommandCanvas.h"

#include "draw/canvas/Bands.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/tests/common/DrawTesting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

using namespace kvt;
using namespace kvt::test;

namespace {

QImage Picture(double aRatio = 1.0) {
    QImage image(int(320 * aRatio), int(240 * aRatio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(aRatio);
    image.fill(0xFFF0F0E0);
    return image;
}

TVLRPaint Pen(TAlphaColor aColour, float aWidth, TVLRStrokeCap aCap, bool aSmooth = true) {
    TVLRPaint p;
    p.SetColor(aColour);
    p.SetStyle(psStroke);
    p.SetStrokeWidth(aWidth);
    p.SetStrokeCap(aCap);
    p.SetAntiAlias(aSmooth);
    return p;
}

// Calls of every kind, with the pens that Qt draws by different means: wide and thin lines,
// flat, square and round ends, dashes, fills, turned shapes, clips, texts and pictures.
// aAfterEach follows each group of calls that stands for one item. Pictures are left out when
// not aPictures: Qt converts them on threads of its own, which a race detector cannot follow.
void DrawScene(TVLRCanvas& c, int aSeed, const std::function<void()>& aAfterEach,
               bool aPictures = true) {
    std::mt19937 random(aSeed);
    std::uniform_real_distribution<float> x(-20, 340), y(-20, 260), size(2, 60), angle(0, 360);
    const TVLRStrokeCap caps[] = {scButt, scSquare, scRound};
    QImage tile(7, 5, QImage::Format_ARGB32);
    tile.fill(0xFF3060C0);
    tile.setPixel(3, 2, 0xFFFFFF00);
    for (int i = 0; i < 120; ++i) {
        const float x1 = x(random), y1 = y(random);
        const float widths[] = {0.0f, 0.6f, 1.0f, 2.5f, 7.0f};
        TVLRPaint pen = Pen(0xFF000000 | (uint32_t(i) * 2654435761u >> 8), widths[i % 5],
                            caps[i % 3], i % 7 != 0);
        c.Save();
        switch (i % 10) {
        case 0: c.DrawLine(x1, y1, x1 + size(random), y1 + size(random), pen); break;
        case 1: {
            pen.SetDash({6, 3});
            c.DrawLine(x1, y1, x1 - size(random), y1 + size(random), pen);
            break;
        }
        case 2: {
            c.Translate(x1, y1);
            c.Rotate(angle(random));
            c.DrawLine(0, 0, size(random), 0, pen);
            pen.SetStyle(psFill);
            c.DrawRect(QRectF(0, 4, size(random), size(random) / 3), pen);
            break;
        }
        case 3: {
            pen.SetStyle(i % 2 ? psStrokeAndFill : psStroke);
            c.DrawOval(QRectF(x1, y1, size(random), size(random)), pen);
            break;
        }
        case 4: {
            QPainterPath path(QPointF(x1, y1));
            path.lineTo(x1 + size(random), y1 + 5);
            path.moveTo(x1, y1 + 10);
            path.lineTo(x1 + size(random), y1 + size(random));
            c.DrawPath(path, pen);
            break;
        }
        case 5: {
            c.DrawPoints(pmLines, {{x1, y1}, {x1 + 30, y1 + 40}, {x1 + 5, y1}, {x1 + 5, y1 + 50}},
                         pen);
            c.DrawPoints(pmPolygon, {{x1, y1}, {x1 + 20, y1 + 10}, {x1 + 8, y1 + 30}}, pen);
            break;
        }
        case 6: {
            TVLRFont font;
            font.Family = QStringLiteral("DejaVu Sans");
            font.Size = 6 + size(random) / 3;
            // Outlined, filled, and both (thin pens give pictures of the glyphs).
            const TVLRPaintStyle styles[] = {psStroke, psFill, psStrokeAndFill};
            pen.SetStyle(styles[(i / 10) % 3]);
            c.Translate(x1, y1);
            if (i % 3 == 0) c.Rotate(-90);
            c.DrawText(QStringLiteral("Bands %1").arg(i), 0, 0, font, pen);
            break;
        }
        case 7: {
            c.ClipRect(QRectF(x1, y1, 40, 30), i % 2 == 0);
            QPainterPath round;
            round.addEllipse(QRectF(x1 - 10, y1 - 10, 50, 45));
            c.ClipPath(round, true);
            pen.SetStyle(psFill);
            c.DrawRect(QRectF(x1 - 5, y1 - 5, 60, 50), pen);
            break;
        }
        case 8: {
            pen.SetStyle(psFill);
            std::vector<QRectF> modules;
            for (int k = 0; k < 12; ++k)
                modules.emplace_back(x1 + k * 2.5, y1, k % 3 ? 2.5 : 1.25, 18);
            c.DrawRects(modules, pen);
            if (aPictures)
                c.DrawImageRect(tile, QRectF(0, 0, 7, 5), QRectF(x1, y1 + 22, 28, 20), pen);
            break;
        }
        default: {
            c.Scale(1.3f, 0.8f);
            c.DrawArc(QRectF(x1, y1, size(random), size(random)), 30, 250, i % 2 == 0, pen);
            c.DrawRoundRect(QRectF(x1, y1, 40, 25), 6, 4, pen);
            break;
        }
        }
        c.Restore();
        aAfterEach();
    }
}

TEST(CommandCanvasTest, ReplayDrawsWhatTheCallsDraw) {
    for (double ratio : {1.0, 1.5}) {
        QImage direct = Picture(ratio), replayed = Picture(ratio);
        {
            QPainter p(&direct);
            TVLRPainterCanvas canvas(&p);
            DrawScene(canvas, 7, [] {});
        }
        TVLRCommandCanvas record;
        DrawScene(record, 7, [] {});
        {
            QPainter p(&replayed);
            TVLRPainterCanvas canvas(&p);
            record.Replay(canvas, 0, record.Size());
        }
        EXPECT_EQ(DifferingPixels(direct, replayed), 0) << "ratio " << ratio;
    }
}

// What a renderer reads back while it records is what it would read from the painter.
TEST(CommandCanvasTest, TransformFollowsThePainter) {
    QImage image = Picture();
    QPainter p(&image);
    p.translate(15, 33);
    p.scale(1.5, 1.5);
    TVLRPainterCanvas painted(&p);
    p.translate(-4, 7);
    TVLRCommandCanvas record;
    record.Reset(p.worldTransform(), painted.Base());
    const std::vector<std::function<void(TVLRCanvas&)>> steps = {
        [](TVLRCanvas& c) { c.Save(); },
        [](TVLRCanvas& c) { c.Translate(12.25f, -3.5f); },
        [](TVLRCanvas& c) { c.Rotate(33.3f); },
        [](TVLRCanvas& c) { c.Scale(0.7f, 1.9f); },
        [](TVLRCanvas& c) { c.Concat(QTransform(1, 0.2, -0.1, 1, 4, 5)); },
        [](TVLRCanvas& c) { c.Save(); },
        [](TVLRCanvas& c) { c.SetMatrix(QTransform::fromTranslate(3, 4).rotate(10)); },
        [](TVLRCanvas& c) { c.Restore(); },
        [](TVLRCanvas& c) { c.ResetMatrix(); },
        [](TVLRCanvas& c) { c.Restore(); },
        [](TVLRCanvas& c) { c.Restore(); }, // one too many: nothing to restore
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i](painted);
        steps[i](record);
        EXPECT_EQ(record.TotalMatrix(), painted.TotalMatrix()) << "after step " << i;
    }
}

// Pictures drawn turned depend on how far the clip reaches; the record says so.
TEST(CommandCanvasTest, TurnedPicturesAreNotClipExact) {
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    TVLRPaint paint;
    TVLRCommandCanvas record;
    record.Rotate(90);
    record.DrawImageRect(tile, QRectF(0, 0, 4, 4), QRectF(0, 0, 20, 20), paint);
    EXPECT_TRUE(record.ClipExact());
    record.Rotate(30);
    record.DrawImageRect(tile, QRectF(0, 0, 4, 4), QRectF(0, 0, 20, 20), paint);
    EXPECT_FALSE(record.ClipExact());
    record.Reset();
    EXPECT_TRUE(record.ClipExact());
}

// The picture drawn whole, and drawn in aCount bands, each replaying on its own thread only the
// calls that reach it.
std::pair<QImage, QImage> WholeAndBanded(double aRatio, int aSeed, int aCount, bool aPictures) {
    QImage whole = Picture(aRatio);
    {
        QPainter p(&whole);
        const TVLRPictureClip clip(&p);
        TVLRPainterCanvas canvas(&p);
        DrawScene(
            canvas, aSeed, [] {}, aPictures);
    }
    QImage banded = Picture(aRatio);
    QPainter p(&banded);
    TVLRPainterCanvas canvas(&p);
    TVLRCommandCanvas record;
    record.Reset(p.worldTransform(), canvas.Base(),
                 p.worldTransform().inverted() * p.deviceTransform());
    struct TCall {
        size_t From, To;
        QRectF Reach;
    };
    std::vector<TCall> calls;
    size_t from = 0;
    DrawScene(
        record, aSeed,
        [&] {
            calls.push_back({from, record.Size(), record.TakeReach()});
            from = record.Size();
        },
        aPictures);
    const TVLRBands bands(p, aCount);
    EXPECT_EQ(bands.Count(), aCount);
    bands.Run(canvas.Base(), [&](TVLRCanvas& aBand, const QRect& aRows) {
        for (const TCall& c : calls)
            if (c.Reach.intersects(QRectF(aRows))) record.Replay(aBand, c.From, c.To, true);
    });
    p.end();
    return {whole, banded};
}

TEST(CommandCanvasTest, BandsDrawTheWholePicture) {
    for (double ratio : {1.0, 1.5, 2.0})
        for (int seed : {1, 2})
            for (int count : {3, 6}) {
                const auto [whole, banded] = WholeAndBanded(ratio, seed, count, true);
                EXPECT_EQ(DifferingPixels(whole, banded), 0)
                    << "ratio " << ratio << ", seed " << seed << ", " << count << " bands";
            }
}

// Run under the race detector: the band threads share the record, and read it only.
TEST(CommandCanvasTest, ThreadsDrawingBandsShareOnlyWhatTheyRead) {
    const auto [whole, banded] = WholeAndBanded(1.0, 3, 6, false);
    EXPECT_EQ(DifferingPixels(whole, banded), 0);
}

TEST(CommandCanvasTest, KeepsStateWhenTransformsAndClipsAreUndone) {
    const TVLRPaint paint;
    using TCalls = std::function<void(TVLRCanvas&)>;
    const std::vector<std::tuple<const char*, TCalls, bool>> cases = {
        {"only drawing", [&](TVLRCanvas& c) { c.DrawLine(0, 0, 5, 5, paint); }, true},
        {"nothing", [](TVLRCanvas&) {}, true},
        {"turned inside a save",
         [&](TVLRCanvas& c) {
             c.Save();
             c.Rotate(30);
             c.ClipRect(QRectF(0, 0, 4, 4));
             c.DrawRect(QRectF(0, 0, 3, 3), paint);
             c.Restore();
         },
         true},
        {"moved", [&](TVLRCanvas& c) { c.Translate(3, 4); }, false},
        {"clipped", [&](TVLRCanvas& c) { c.ClipRect(QRectF(0, 0, 4, 4)); }, false},
        {"a save never restored", [&](TVLRCanvas& c) { c.Save(); }, false},
        {"a restore of what was saved before", [&](TVLRCanvas& c) { c.Restore(); }, false},
    };
    for (const auto& [name, calls, keeps] : cases) {
        TVLRCommandCanvas record;
        record.DrawLine(1, 1, 2, 2, paint);
        const size_t from = record.Size();
        calls(record);
        EXPECT_EQ(record.KeepsState(from, record.Size()), keeps) << name;
    }
}

TEST(CommandCanvasTest, PaintersThatCannotBeSharedOutHaveNoBands) {
    QImage image = Picture();
    QPainter clipped(&image);
    clipped.setClipRect(QRect(0, 0, 10, 10));
    EXPECT_EQ(TVLRBands(clipped, 4).Count(), 0);
    clipped.end();

    QImage odd = Picture(1.3); // no few rows map to whole logical rows
    QPainter ratio(&odd);
    EXPECT_EQ(TVLRBands(ratio, 4).Count(), 0);
    ratio.end();

    QImage low(100, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter few(&low);
    EXPECT_EQ(TVLRBands(few, 8).Count(), 0); // bands lower than is worth it
}

} // namespace
