#include "draw/canvas/FontFace.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/common/DrawTesting.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// Painted runs along row y from x0: lengths of alternating painted and blank stretches,
// starting with a painted one.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1) {
    std::vector<int> runs;
    bool painted = true;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        if (Painted(image, x, y) == painted) {
            ++length;
        } else {
            runs.push_back(length);
            painted = !painted;
            length = 1;
        }
    }
    return runs;
}

TVLRPaint Stroke(float width) {
    TVLRPaint p;
    p.SetStyle(psStroke);
    p.SetStrokeWidth(width);
    return p;
}

QPainterPath Pentagram(QPointF c, double r) {
    QPainterPath p;
    for (int i = 0; i < 5; ++i) {
        const double a = (-90 + i * 144) * M_PI / 180.0;
        const QPointF v(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            p.moveTo(v);
        else
            p.lineTo(v);
    }
    p.closeSubpath();
    return p;
}

} // namespace

TEST(ScreenFaceRaster, ArcsTurnClockwiseFromThreeOClock) {
    TImageContext c(100, 100);
    c.canvas->DrawArc(QRectF(10, 10, 80, 80), 0, 90, false, Stroke(3));
    const QImage img = c.Grey();
    EXPECT_TRUE(Painted(img, 78, 78));  // lower right
    EXPECT_FALSE(Painted(img, 78, 22)); // upper right
    EXPECT_FALSE(Painted(img, 22, 78)); // lower left
    EXPECT_TRUE(Painted(img, 89, 50));
    EXPECT_TRUE(Painted(img, 50, 89));
}

TEST(ScreenFaceRaster, FullSweepIsTheWholeOval) {
    TImageContext c(100, 100);
    c.canvas->DrawArc(QRectF(10, 10, 80, 80), 30, -400, false, Stroke(3));
    const QImage img = c.Grey();
    for (QPoint p : {QPoint(89, 50), QPoint(50, 89), QPoint(10, 50), QPoint(50, 10)})
        EXPECT_TRUE(Painted(img, p.x(), p.y())) << p.x() << "," << p.y();
}

TEST(ScreenFaceRaster, NegativeRotationTurnsXUp) {
    TImageContext c(100, 100);
    c.canvas->Translate(50, 50);
    c.canvas->Rotate(-90);
    c.canvas->DrawLine(0, 0, 30, 0, Stroke(3));
    const QImage img = c.Grey();
    EXPECT_TRUE(Painted(img, 50, 35));
    EXPECT_FALSE(Painted(img, 65, 50));
}

TEST(ScreenFaceRaster, FillRuleOfThePaint) {
    for (TVLRFillRule rule : {frWinding, frEvenOdd}) {
        TImageContext c(100, 100);
        TVLRPaint p;
        p.SetFillRule(rule);
        c.canvas->DrawPath(Pentagram({50, 50}, 45), p);
        const QImage img = c.Grey();
        EXPECT_EQ(Painted(img, 50, 50), rule == frWinding);
        EXPECT_TRUE(Painted(img, 50, 10)); // a point of the star
    }
}

TEST(ScreenFaceRaster, RoundRectRadiiShrinkTogether) {
    TImageContext c(20, 50);
    c.canvas->DrawRoundRect(QRectF(0, 0, 10, 40), 20, 20, TVLRPaint());
    const QImage img = c.Grey();
    EXPECT_TRUE(Painted(img, 1, 3)); // a stadium: radii 5 and 5, not 5 and 20
    EXPECT_FALSE(Painted(img, 0, 0));
    EXPECT_TRUE(Painted(img, 0, 20));

    TImageContext plain(20, 50);
    plain.canvas->DrawRoundRect(QRectF(10, 40, -10, -40), 0, 20, TVLRPaint()); // sorted, plain
    EXPECT_TRUE(Painted(plain.Grey(), 0, 0));
}

TEST(ScreenFaceRaster, DashInPixels) {
    TImageContext c(120, 20);
    TVLRPaint p = Stroke(3);
    p.SetDash({12, 6});
    c.canvas->DrawLine(0, 10, 120, 10, p);
    const std::vector<int> runs = Runs(c.Grey(), 10, 0, 120);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0], 12);
    EXPECT_EQ(runs[1], 6);
    EXPECT_EQ(runs[2], 12);
    EXPECT_EQ(runs[3], 6);

    TImageContext phased(120, 20);
    p.SetDash({12, 6}, 6);
    phased.canvas->DrawLine(0, 10, 120, 10, p);
    EXPECT_EQ(Runs(phased.Grey(), 10, 0, 120)[0], 6);
}

TEST(ScreenFaceRaster, HairlineAndStyleOfLines) {
    TImageContext c(100, 100);
    c.canvas->DrawLine(10, 20.5f, 90, 20.5f, Stroke(0));
    TVLRPaint fill; // a line ignores the fill style
    fill.SetStrokeWidth(3);
    c.canvas->DrawLine(10, 60, 90, 60, fill);
    const QImage img = c.Grey();
    int hair = 0, thick = 0;
    for (int y = 0; y < 50; ++y)
        hair += Painted(img, 50, y);
    for (int y = 50; y < 100; ++y)
        thick += Painted(img, 50, y);
    EXPECT_EQ(hair, 1);
    EXPECT_EQ(thick, 3);
}

// The stroke-and-fill effect adds a hair of weight: the paint's width, but at most a hundredth
// of the em, so that no pen closes the letters (4 or 40 pixels weigh as 0.4 on a 40-pixel em)
// and a text weighs alike at every zoom.
TEST(ScreenFaceRaster, StrokeAndFillTextIsAHairHeavierThanFilledText) {
    const QString text = QStringLiteral("Hello, No. 1");
    const auto draw = [&](float aEm, float aZoom, TVLRPaintStyle aStyle, float aWidth) {
        TImageContext c(int(20 * aEm * aZoom), int(2 * aEm * aZoom));
        c.canvas->Scale(aZoom, aZoom);
        TVLRFont f;
        f.Size = aEm;
        TVLRPaint p = Stroke(aWidth);
        p.SetStyle(aStyle);
        p.SetAntiAlias(true);
        c.canvas->DrawText(text, 2, 1.5f * aEm, f, p);
        return c.Grey();
    };
    const auto ink = [](const QImage& aGrey) {
        double sum = 0;
        for (int y = 0; y < aGrey.height(); ++y)
            for (int x = 0; x < aGrey.width(); ++x)
                sum += 255 - qGray(aGrey.pixel(x, y));
        return sum;
    };
    struct TCase {
        float Em;
        float Zoom;
        float Width; // 0: a hairline
        double Least;
        double Most;
    };
    const TCase cases[] = {
        {40, 1, 0.1f, 1.01, 1.06},  // thinner than the cap: the paint's width
        {40, 1, 0.4f, 1.04, 1.25},  // the cap
        {40, 1, 4.0f, 1.04, 1.25},  // capped
        {40, 1, 0.0f, 1.04, 1.25},  // a device pixel, capped
        {9, 1, 1.0f, 1.04, 1.25},   // a label line at 100 %: capped
        {9, 8, 1.0f, 1.04, 1.25},   // the same line at 800 %: no heavier
        {160, 1, 1.0f, 1.04, 1.12}, // a large text: the paint's pixel
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Em << " px at " << c.Zoom << ", pen " << c.Width);
        const double ratio =
            ink(draw(c.Em, c.Zoom, psStrokeAndFill, c.Width)) / ink(draw(c.Em, c.Zoom, psFill, 0));
        EXPECT_GT(ratio, c.Least);
        EXPECT_LT(ratio, c.Most);
    }
    // Every pen from the cap up draws the same pixels.
    const QImage cap = draw(40, 1, psStrokeAndFill, 0.4f);
    EXPECT_EQ(DifferingPixels(cap, draw(40, 1, psStrokeAndFill, 4.0f)), 0);
    EXPECT_EQ(DifferingPixels(cap, draw(40, 1, psStrokeAndFill, 40.0f)), 0);
}

// Small outlined texts are laid from pictures of their glyphs: what shows is what drawing
// their outlines shows, glyphs at most a quarter pixel off, at any device scale.
TEST(ScreenFaceRaster, GlyphPicturesShowTheOutlinedText) {
    const QString text = QStringLiteral("Label 12.50 kg/m");
    struct TCase {
        float Em;
        float Pen; // in the text's pixels: thin, or wide as a zoomed-in text's
    };
    const TCase cases[] = {{7.0f, 0.4f},  {11.3f, 0.4f}, {19.0f, 0.4f},
                           {14.0f, 2.5f}, {60.0f, 5.0f}, {120.0f, 5.0f}};
    for (double ratio : {1.0, 2.0})
        for (const TCase& c : cases) {
            const float em = c.Em;
            TVLRFont font;
            font.Family = QStringLiteral("DejaVu Sans");
            font.Size = em;
            TVLRPaint paint = Stroke(c.Pen);
            paint.SetStyle(psStrokeAndFill);
            paint.SetAntiAlias(true);
            paint.SetColor(0xFF203040);
            const auto image = [&] {
                QImage i(int(40 * em * ratio), int(4 * em * ratio),
                         QImage::Format_ARGB32_Premultiplied);
                i.setDevicePixelRatio(ratio);
                i.fill(Qt::white);
                return i;
            };
            QImage pictures = image(), outlines = image();
            {
                QPainter p(&pictures);
                TVLRPainterCanvas canvas(&p);
                canvas.DrawText(text, 5.3f, 2.6f * em, font, paint);
            }
            {
                // The outlines drawn as the canvas draws them without pictures, with the
                // effect's pen: a hundredth of the em at most.
                const double pen = std::min(double(c.Pen), em / 100.0);
                QPainter p(&outlines);
                p.setRenderHint(QPainter::Antialiasing);
                p.translate(5.3f, 2.6f * em);
                const auto face = KVTFontFace(font.Family, false, false);
                const QPainterPath outline = face->TextPath(text, font.Size, font.ScaleX);
                p.fillPath(outline, QColor::fromRgba(paint.Color()));
                p.strokePath(outline, QPen(QColor::fromRgba(paint.Color()), pen, Qt::SolidLine,
                                           Qt::FlatCap, Qt::MiterJoin));
            }
            const QRect a = InkBounds(pictures.convertToFormat(QImage::Format_Grayscale8));
            const QRect b = InkBounds(outlines.convertToFormat(QImage::Format_Grayscale8));
            EXPECT_LE(std::abs(a.left() - b.left()), 1) << em << " at " << ratio;
            EXPECT_LE(std::abs(a.right() - b.right()), 1) << em << " at " << ratio;
            EXPECT_LE(std::abs(a.top() - b.top()), 1) << em << " at " << ratio;
            EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << em << " at " << ratio;
            // The same ink, within what a quarter pixel moves at the edges.
            double inkA = 0, inkB = 0;
            for (int y = 0; y < pictures.height(); ++y)
                for (int x = 0; x < pictures.width(); ++x) {
                    inkA += 255 - qGray(pictures.pixel(x, y));
                    inkB += 255 - qGray(outlines.pixel(x, y));
                }
            EXPECT_NEAR(inkA / inkB, 1.0, 0.03) << em << " at " << ratio;
        }
}

// Wide strokes, straight or curved, come from outlines the canvas keeps: drawn one after another
// with the same points and other pens, under scales where outlines that followed curves to a
// quarter of a device pixel would differ, each lays the pixels Qt's own stroke lays.
TEST(ScreenFaceRaster, KeptStrokeOutlinesLayQtsOwnStroke) {
    QPainterPath zigzag(QPointF(12, 80));
    zigzag.lineTo(30, 20);
    zigzag.lineTo(38, 90);
    zigzag.lineTo(70, 25);
    zigzag.lineTo(95, 60);
    const QPainterPath star = Pentagram(QPointF(55, 55), 40);
    const QRectF box(18.3, 22.6, 70.5, 48.25);
    const QRectF oval(14.6, 27.3, 81.2, 53.9);
    const QPointF centre(57.375, 52.8125); // whole in float, as the canvas takes it
    const float radius = 33.7f;
    QPainterPath arc; // a curve and a corner
    arc.moveTo(20.5, 85.25);
    arc.cubicTo(25, 10, 70, 5, 92.3, 40.6);
    arc.lineTo(60.1, 88.4);
    enum TShape { shZigzag, shStar, shBox, shOval, shCircle, shArc, shCount };
    const TVLRStrokeJoin joins[] = {sjMiter, sjRound, sjBevel};
    const TVLRStrokeCap caps[] = {scButt, scSquare, scRound};
    // The editor's zoom that fits an A4 label into 1080 rows among them.
    const QTransform scales[] = {QTransform(), QTransform::fromScale(0.95, 0.95),
                                 QTransform::fromScale(2.0, 1.5), QTransform::fromScale(0.5, 0.5),
                                 QTransform::fromScale(0.919, 0.919).translate(3.25, 1.5),
                                 QTransform::fromScale(1.3, 2.6)};
    const auto blank = [] {
        QImage i(220, 240, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::white);
        return i;
    };
    for (const QTransform& scale : scales)
        for (float width : {1.0f / float(scale.m11()) + 0.01f, 2.5f, 7.0f})
            for (TVLRStrokeJoin join : joins)
                for (TVLRStrokeCap cap : caps)
                    for (int shape = 0; shape < shCount; ++shape) {
                        TVLRPaint paint = Stroke(width);
                        paint.SetAntiAlias(true);
                        paint.SetColor(0xFF1F4E79);
                        paint.SetStrokeJoin(join);
                        paint.SetStrokeCap(cap);
                        paint.SetStrokeMiter(3.0f);
                        QImage kept = blank(), own = blank();
                        {
                            QPainter p(&kept);
                            p.setTransform(scale);
                            TVLRPainterCanvas canvas(&p);
                            switch (shape) {
                            case shZigzag: canvas.DrawPath(zigzag, paint); break;
                            case shStar: canvas.DrawPath(star, paint); break;
                            case shBox: canvas.DrawRect(box, paint); break;
                            case shOval: canvas.DrawOval(oval, paint); break;
                            case shCircle:
                                canvas.DrawCircle(float(centre.x()), float(centre.y()), radius,
                                                  paint);
                                break;
                            default: canvas.DrawPath(arc, paint); break;
                            }
                        }
                        {
                            QPainter p(&own);
                            p.setTransform(scale);
                            p.setRenderHint(QPainter::Antialiasing);
                            QPen pen(QColor::fromRgba(paint.Color()), width, Qt::SolidLine,
                                     cap == scButt     ? Qt::FlatCap
                                     : cap == scSquare ? Qt::SquareCap
                                                       : Qt::RoundCap,
                                     join == sjMiter   ? Qt::SvgMiterJoin
                                     : join == sjRound ? Qt::RoundJoin
                                                       : Qt::BevelJoin);
                            pen.setMiterLimit(1.5);
                            p.setPen(pen);
                            p.setBrush(Qt::NoBrush);
                            switch (shape) {
                            case shZigzag: p.drawPath(zigzag); break;
                            case shStar: p.drawPath(star); break;
                            case shBox: p.drawRect(box); break;
                            case shOval: p.drawEllipse(oval); break;
                            case shCircle: p.drawEllipse(centre, radius, radius); break;
                            default: p.drawPath(arc); break;
                            }
                        }
                        EXPECT_EQ(kept, own) << "shape " << shape << " width " << width << " join "
                                             << int(join) << " cap " << int(cap) << " scale "
                                             << scale.m11() << "x" << scale.m22();
                    }
}

// Touching modules drawn at once give the pixels of drawing each (no anti-aliasing), at
// fractional module sizes and a fractional origin, turned or not.
TEST(ScreenFaceRaster, JoinedModulesPaintWhatEachModulePaints) {
    std::vector<QRectF> modules;
    const double m = 3.78;
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c)
            if ((r * 7 + c * 3 + r * c) % 5 < 3) modules.emplace_back(c * m, r * m, m, m);
    for (float angle : {0.0f, -90.0f, -180.0f}) {
        SCOPED_TRACE(angle);
        TImageContext each(200, 200), joined(200, 200);
        for (TImageContext* ctx : {&each, &joined}) {
            ctx->paint.SetStyle(psFill);
            ctx->paint.SetAntiAlias(false);
            ctx->paint.SetColor(0xFF000000u);
            ctx->canvas->Translate(100.3f, 100.6f);
            ctx->canvas->Rotate(angle);
        }
        for (const QRectF& r : modules)
            each.canvas->DrawRect(r, each.paint);
        joined.canvas->DrawRects(modules, joined.paint);
        EXPECT_EQ(each.Grey(), joined.Grey());
    }
}

TEST(PaperFaceRaster, PenDashCountsInPenWidths) {
    TImageContext c(120, 20);
    c.pen.SetWidth(3);
    c.pen.SetDashPattern({2, 1});
    c.graphics->DrawLine(c.pen, 0, 10, 120, 10);
    const std::vector<int> runs = Runs(c.Grey(), 10, 0, 120);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0], 6);
    EXPECT_EQ(runs[1], 3);
    EXPECT_EQ(runs[2], 6);
    EXPECT_EQ(runs[3], 3);
}

TEST(PaperFaceRaster, HairlinePenAndInsetAlignment) {
    TImageContext c(100, 100);
    c.pen.SetWidth(0);
    c.graphics->DrawLine(c.pen, 10, 5.5f, 90, 5.5f);
    c.pen.SetWidth(6);
    c.pen.SetAlignment(paInset);
    c.graphics->DrawRectangle(c.pen, QRectF(20, 20, 60, 60));
    c.graphics->DrawLine(c.pen, 10, 92, 90, 92); // open: centred
    const QImage img = c.Grey();
    int hair = 0;
    for (int y = 0; y < 15; ++y)
        hair += Painted(img, 50, y);
    EXPECT_EQ(hair, 1);
    EXPECT_FALSE(Painted(img, 18, 50)); // outside the outline
    EXPECT_TRUE(Painted(img, 21, 50));
    EXPECT_TRUE(Painted(img, 25, 50));
    EXPECT_FALSE(Painted(img, 27, 50));
    EXPECT_TRUE(Painted(img, 50, 90)); // 89 .. 95
    EXPECT_TRUE(Painted(img, 50, 94));
}

TEST(PaperFaceRaster, TextOutHangsTheCellFromItsPosition) {
    TImageContext c(200, 120);
    c.text->Font.Height = -40;
    c.text->TextOut(10, 20, QStringLiteral("H"));
    const QRect ink = InkBounds(c.Grey());
    const double baseline = 20 + 1854 * 40 / 2048.0;
    EXPECT_NEAR(ink.bottom() + 1, baseline, 1.0);
    EXPECT_EQ(c.text->TextHeight(QStringLiteral("?g")), 36 + 8); // ascent + descent
    c.text->Font.Height = 50;                                    // a cell of 50 pixels
    EXPECT_EQ(c.text->TextHeight(QStringLiteral("?g")), 50);
    EXPECT_EQ(c.text->TextExtent(QStringLiteral("Hello")).width(),
              c.text->TextWidth(QStringLiteral("Hello")));
}

TEST(PaperFaceRaster, EscapementRunsTextUpwards) {
    TImageContext c(200, 200);
    c.text->Font.Height = -20;
    c.text->Font.Escapement = 900;
    c.text->TextOut(50, 180, QStringLiteral("HHHHHH"));
    const QRect ink = InkBounds(c.Grey());
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_LT(ink.bottom(), 182); // above the reference point, not below it
    EXPECT_GE(ink.left(), 50);    // the cell lies to the right of it when turned
}

TEST(PaperFaceRaster, TextWorldTransformScalesTheText) {
    TImageContext full(300, 60), half(300, 60);
    for (TImageContext* c : {&full, &half})
        c->text->Font.Height = -30;
    TKVTXForm m;
    m.eM11 = 0.5f;
    half.text->SetWorldTransform(m);
    full.text->TextOut(0, 0, QStringLiteral("HHHHHHHH"));
    half.text->TextOut(0, 0, QStringLiteral("HHHHHHHH"));
    const QRect a = InkBounds(full.Grey()), b = InkBounds(half.Grey());
    EXPECT_NEAR(b.width(), a.width() / 2.0, 1.5);
    EXPECT_EQ(b.height(), a.height());
}

TEST(PaperFaceRaster, TextColourComesFromTheFont) {
    TImageContext c(100, 60);
    c.text->Font.Height = -40;
    c.text->Font.Color = 0xFFFF0000u;
    c.brush.SetColor(0xFF0000FFu);
    c.text->TextOut(10, 0, QStringLiteral("H"));
    c.painter->end();
    int red = 0, blue = 0;
    for (int y = 0; y < c.image.height(); ++y)
        for (int x = 0; x < c.image.width(); ++x) {
            const QRgb p = c.image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
            blue += qBlue(p) > 200 && qRed(p) < 60;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(blue, 0);
}

// What is measured is what is drawn: the advance of a text, as the distance its ink moves a
// following "I", equals CalcTxtSize at the same height.
TEST(MeasureIsDraw, InkAdvanceEqualsCalcTxtSize) {
    const int32_t cell = 100;
    const QString texts[] = {QStringLiteral("Hello"), QStringLiteral("office fl"),
                             QStringLiteral("Ab\u6f22\u5b57\u30c6\u30b9\u30c8z")};
    for (const QString& t : texts) {
        int32_t asc, des, und, lh;
        double ratio;
        TVLRCalc::FontSettings(QStringLiteral("Arial"), cell, false, false, asc, des, und, lh,
                               ratio);
        const double measured = TVLRCalc::CalcTxtSize(t);
        auto inkRight = [&](const QString& s, bool screen) {
            TImageContext c(1200, 160);
            if (screen) {
                TVLRFont f;
                f.Size = static_cast<float>(cell * 2048.0 / 2288.0);
                c.canvas->DrawText(s, 10, 120, f, TVLRPaint());
            } else {
                c.text->Font.Height = cell;
                c.text->TextOut(10, 10, s);
            }
            return InkBounds(c.Grey()).right();
        };
        for (bool screen : {false, true}) {
            const double drawn =
                inkRight(t + QStringLiteral("I"), screen) - inkRight(QStringLiteral("I"), screen);
            EXPECT_NEAR(drawn, measured, 1.0 + 0.005 * measured)
                << t.toStdString() << (screen ? " on screen" : " on paper");
        }
    }
}
