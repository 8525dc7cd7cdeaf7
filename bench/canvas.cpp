// The screen face over QPainter against bare QPainter, side by side on a 1920 x 1080 image:
// 10,000 rectangles and 1,000 texts. Goal: the face <= 1.2x bare QPainter.

#include "bench/DrawBenchMain.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/FontFace.h"
#include "draw/canvas/PainterFaces.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

QRectF Rect(int i) {
    return QRectF((i * 37) % 1800, (i * 53) % 1000, 40 + i % 60, 20 + i % 50);
}
QPointF TextAt(int i) {
    return QPointF((i * 131) % 1700, 20 + (i * 71) % 1040);
}
const QString kText = QStringLiteral("Label 0042 Typography");

void BM_RectsFace(benchmark::State& state) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        for (int i = 0; i < 10000; ++i) {
            paint.SetColor(0xFF000000u | uint32_t(i * 2654435761u >> 8));
            paint.SetStyle(i % 2 ? psStroke : psFill);
            paint.SetStrokeWidth(2);
            canvas.DrawRect(Rect(i), paint);
        }
    }
}
BENCHMARK(BM_RectsFace)->Unit(benchmark::kMillisecond);

void BM_RectsBare(benchmark::State& state) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        for (int i = 0; i < 10000; ++i) {
            const QColor c = QColor::fromRgba(0xFF000000u | uint32_t(i * 2654435761u >> 8));
            if (i % 2) {
                QPen pen(c);
                pen.setWidthF(2);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(c);
            }
            p.drawRect(Rect(i));
        }
    }
}
BENCHMARK(BM_RectsBare)->Unit(benchmark::kMillisecond);

void BM_TextsFace(benchmark::State& state) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    TVLRFont font;
    font.Size = 14;
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        for (int i = 0; i < 1000; ++i) {
            const QPointF at = TextAt(i);
            canvas.DrawText(kText, float(at.x()), float(at.y()), font, paint);
        }
    }
}
BENCHMARK(BM_TextsFace)->Unit(benchmark::kMillisecond);

void BM_TextsBare(benchmark::State& state) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    for (auto _ : state) {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        for (int i = 0; i < 1000; ++i)
            p.drawText(TextAt(i), kText);
    }
}
BENCHMARK(BM_TextsBare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
