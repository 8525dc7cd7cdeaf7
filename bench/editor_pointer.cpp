// The editor surface's pointer handling on 10,000 mixed items with every snap on: one pointer
// move while a line is drawn (snap search, repaint request, the outline and snap marker
// painted; goal <= 0.5 ms with every snap kind searched in vain), the grip hover over 1,000 selected items (<= 0.5 ms), and a 1 mm
// point grid on A0 at 100 % drawn into a 1920 x 1080 image (<= 10 ms).

#include "bench/DrawBenchMain.h"
#include "bench/EditorBench.h"
#include "core/foundation/Act.h"
#include "core/rtl/Rounding.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

class TBenchSurface : public bench::TEditorBenchPort {
public:
    TBenchSurface(float aW, float aH)
        : core(*this), geom(core.Geometry()), grid(core.Grid()), input(core.Input()),
          overlays(core.Overlays()) {
        core.SetLabel(&doc);
        core.SetSnap(
            {snPoint, snMiddle, snCenter, snEnd, snRefSymbol, snCross, snTangent, snPerpendicular});
        core.SetEditorOptions({eoInput});
        geom.SetDpi(96, 96);
        const auto w = static_cast<int64_t>(aW * 1000);
        const auto h = static_cast<int64_t>(aH * 1000);
        geom.SetLabel(static_cast<int32_t>(Round(w * 96.0 / 25400)),
                      static_cast<int32_t>(Round(h * 96.0 / 25400)), w, h);
        TEditorLayoutInput in;
        in.ClientWidth = 1940;
        in.ClientHeight = 1100;
        in.SurfaceWidth = 1920;
        in.SurfaceHeight = 1080;
        TEditorScrollBar hb, vb;
        geom.Resize(in, hb, vb, 8);
    }
    TVLRShared doc;
    bench::TQuietEditor core;
    TEditorGeometry& geom;
    TVLREditorGrid& grid;
    TSurfaceInput& input;
    TSurfaceOverlays& overlays;
};

// 10,000 lines, rectangles and circles over a 400 x 300 mm drawing, or over its left
// aWidth millimetres.
void Fill(TVLRShared& aDoc, int aWidth = 380) {
    for (int i = 0; i < 10000; ++i) {
        const float x = static_cast<float>((i * 37) % aWidth) + 5;
        const float y = static_cast<float>((i * 53) % 280) + 5;
        switch (i % 3) {
        case 0: TVLRFactory::AddLine(aDoc, x, y, x + 10, y + 7); break;
        case 1: TVLRFactory::AddRectangle(aDoc, x, y, 8, 5); break;
        default: TVLRFactory::AddCircle(aDoc, x, y, 3); break;
        }
    }
}

// Arg 0: the pointer moves among the items and snaps; arg 1: the items fill only the left
// half and the pointer moves over the empty right half, so every snap kind is searched in vain.
void BM_MoveWhileDrawingALine(benchmark::State& state) {
    TBenchSurface s(400, 300);
    const bool empty = state.range(0) == 1;
    Fill(s.doc, empty ? 180 : 380);
    s.doc.SetAction(eaLine);
    s.input.SetInserting(true);
    const QPoint start(s.geom.ScreenMMX(empty ? 250000 : 200000), s.geom.ScreenMMY(50000));
    s.input.MouseDown(mbLeft, {}, start.x(), start.y());
    // The outline and the snap marker of each move, as the paint pass draws them after the
    // repaint request.
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TVLRPainterCanvas canvas(&painter);
    TVLRPaint paint;
    int i = 0;
    int64_t snapped = 0;
    for (auto _ : state) {
        const int dx = 40 + (i * 7) % 300;
        const int dy = 20 + (i * 11) % 200;
        s.input.MouseMove({}, start.x() + dx, start.y() + dy);
        if (s.overlays.ActionInProgress()) s.overlays.DrawActionOutline(canvas, paint);
        if (s.overlays.SnapMarkerShown()) {
            s.overlays.DrawSnapMarker(canvas, paint);
            ++snapped;
        }
        ++i;
    }
    state.counters["snapped"] = benchmark::Counter(static_cast<double>(snapped) / i);
    TAct::ClearState();
}
BENCHMARK(BM_MoveWhileDrawingALine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The engine alone for the move over the empty half, kind by kind through SearchPoint: every
// snap kind searched in vain over every item.
void BM_SnapSearchEngineInVain(benchmark::State& state) {
    TBenchSurface s(400, 300);
    Fill(s.doc, 180);
    const int32_t gap = s.input.Tolerance();
    TKVTRef ref;
    int i = 0;
    for (auto _ : state) {
        const int64_t x = 250000 + (i * 7919) % 130000;
        const int64_t y = 20000 + (i * 104729) % 250000;
        for (TKVTSnap k :
             {snEnd, snMiddle, snCenter, snTangent, snPerpendicular, snPoint, snCross, snRefSymbol})
            benchmark::DoNotOptimize(s.doc.SearchPoint(x, y, gap, k, ref, false));
        ++i;
    }
}
BENCHMARK(BM_SnapSearchEngineInVain)->Unit(benchmark::kMicrosecond);

// The same through the one search for all the kinds that the pointer move makes, which
// asks only the items that may snap near the pointer.
void BM_SnapSearchAllKindsInVain(benchmark::State& state) {
    TBenchSurface s(400, 300);
    Fill(s.doc, 180);
    const int32_t gap = s.input.Tolerance();
    const TKVTSnap kinds[] = {snEnd,           snMiddle, snCenter, snTangent,
                              snPerpendicular, snPoint,  snCross,  snRefSymbol};
    TKVTRef ref;
    TKVTSnap found = snEnd;
    int i = 0;
    for (auto _ : state) {
        const int64_t x = 250000 + (i * 7919) % 130000;
        const int64_t y = 20000 + (i * 104729) % 250000;
        benchmark::DoNotOptimize(s.doc.SearchSnap(x, y, gap, kinds, ref, false, found));
        ++i;
    }
}
BENCHMARK(BM_SnapSearchAllKindsInVain)->Unit(benchmark::kMicrosecond);

void BM_GripHover(benchmark::State& state) {
    TBenchSurface s(400, 300);
    Fill(s.doc);
    s.doc.SetAction(eaSelection);
    for (int i = 1; i <= 1000; ++i)
        s.doc.AddToSelection(s.doc.GetItem(i), false);
    s.doc.FillSelPoints();
    int i = 0;
    for (auto _ : state) {
        s.input.CheckMove(100 + (i * 13) % 1500, 80 + (i * 7) % 900);
        ++i;
    }
    TAct::ClearState();
}
BENCHMARK(BM_GripHover)->Unit(benchmark::kMicrosecond);

void BM_PointGridA0(benchmark::State& state) {
    TBenchSurface s(841, 1189);
    s.grid.SetIncX(1);
    s.grid.SetIncY(1);
    s.grid.SetStyle(gdPoints);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TVLRPaint paint;
        canvas.Translate(s.geom.TranslateX(), s.geom.TranslateY());
        s.overlays.DrawGrid(canvas, paint);
    }
}
BENCHMARK(BM_PointGridA0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
