// 500 symbol definitions of about 20 records each walked by DrawSymbol. Goals: into the
// recording faces <= 5 ms a pass; into a 1920 x 1080 QImage <= 1.3x a bare QPainter loop of
// the same primitives.

#include "bench/BareReplay.h"
#include "bench/DrawBenchMain.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/items/Symbol.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace kvt;

namespace {

constexpr int kSymbols = 500;

const std::vector<std::unique_ptr<TVLRLibSymbol>>& Definitions() {
    static const auto defs = [] {
        std::vector<std::unique_ptr<TVLRLibSymbol>> out;
        for (int i = 0; i < kSymbols; ++i) {
            auto d = TVLRLibSymbol::AddSymbol(QStringLiteral("S%1").arg(i), QStringLiteral("Bench"),
                                              {}, unMM, 0, 0);
            const float o = float(i % 7);
            d->LineWidth(0.3f).Filled(i % 2 == 0).BackColor(0xFFCCE0FFu).ForeColor(0xFF102030u);
            d->Rectangle(0, 0, 12 + o, 8, 0).Circle(6, 4, 2.5f).Line(0, 0, 12, 8).Line(0, 8, 12, 0);
            d->Polygon({1, 1, 4, 1, 4, 3}).Polyline({5, 5, 7, 6, 9, 5, 11, 6});
            d->Arc(2, 6, 4, 7, 6, 6).Sector(9, 2, 1.5f, 0, 120);
            d->Path(true).Line(13, 0, 16, 0).Line(16, 0, 16, 3).Line(16, 3, 13, 3).Path(false);
            d->Bezier({0, 9, 3, 12, 6, 6, 9, 9}, false).Ellipse(14, 6, 2, 1);
            d->Text(1, 2, QStringLiteral("V%1").arg(i), haLeft, vaTop, 0);
            d->UpdateBounds();
            out.push_back(std::move(d));
        }
        return out;
    }();
    return defs;
}

void Prepare(TVLRDraw& draw) {
    draw.SetDpix(96);
    draw.SetDpiy(96);
    draw.SetBDpix(96 / 25400.0);
    draw.SetBDpiy(96 / 25400.0);
    draw.SetMMyToPto(static_cast<float>(96 / 25.4));
    draw.SetDashUnits();
}

void Pass(TVLRDraw& draw) {
    int i = 0;
    for (const auto& d : Definitions()) {
        draw.aConf.Reset();
        draw.kC->Save();
        draw.kC->Translate(float(40 * (i % 45)), float(40 * (i / 45)));
        TVLRSymbol::DrawSymbol(draw, d.get(), 1.0f);
        draw.kC->Restore();
        ++i;
    }
}

void BM_SymbolsRecording(benchmark::State& state) {
    Definitions();
    TVLROpLog log;
    TVLRRecordingCanvas canvas(&log);
    TVLRPaint paint;
    TVLRDraw draw;
    Prepare(draw);
    draw.kC = &canvas;
    draw.kP = &paint;
    for (auto _ : state) {
        log.Clear();
        Pass(draw);
        benchmark::DoNotOptimize(log.Ops.size());
    }
}
BENCHMARK(BM_SymbolsRecording)->Unit(benchmark::kMillisecond);

void BM_SymbolsImage(benchmark::State& state) {
    Definitions();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        TVLRDraw draw;
        Prepare(draw);
        draw.kC = &canvas;
        draw.kP = &paint;
        Pass(draw);
    }
}
BENCHMARK(BM_SymbolsImage)->Unit(benchmark::kMillisecond);

// The primitives of one pass replayed with QPainter alone: the same lines, shapes, paths, fills,
// pens and captions under the matrices they were drawn with.
void BM_BareQPainter(benchmark::State& state) {
    Definitions();
    static const std::vector<bench::TPrimitive> prims = bench::CapturePrimitives(Prepare, Pass);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        bench::ReplayPrimitives(p, prims, true, true, true);
    }
}
BENCHMARK(BM_BareQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
