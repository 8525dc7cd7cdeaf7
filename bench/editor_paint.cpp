// The editor surface's paint pass on a 1920 x 1080 QImage: 1,000 and 10,000 mixed items
// (lines, arrow lines, polylines, rectangles, circles, ellipses, polygons and texts) on an A4
// label at the zoom that fits it in the view, drawn in bands on every core and in one pass,
// beside a bare QPainter loop replaying the same primitives and beside QGraphicsView drawing them
// as the items of a scene, each on one thread. Goals, each a ratio of two times of one run: the
// frame of 10,000 items drawn in one pass at most 1.05x the bare loop replaying its primitives
// (with the pass's round joins), both on one thread; QGraphicsView's frame at least 4x the
// frame drawn on every core (on a quiet machine); with three busy threads per core beside it,
// the frame drawn on every core no slower than the one drawn in one pass (the bands give way
// rather than fight the load). The one-pass frame against QGraphicsView is reported without a
// goal: Qt's rasteriser is most of both frames. A frame in which only the overlays move (rubber
// band, snap marker, input box) <= 7 ms at 10,000, the item layer copied from the kept picture.
// Also a frame at 500 %, where most items lie outside the view and are left out.

#include "bench/BareReplay.h"
#include "bench/DrawBenchMain.h"
#include "bench/GraphicsViewPeer.h"
#include "bench/MixedItems.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorPaint.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace kvt;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kMargin = 15;
constexpr int kRuler = 18;

// What the editor draws over the items while an action runs: the rubber band and the snap
// marker, each a few primitives, at a place that moves every frame.
struct TBenchOverlays : IEditorOverlays {
    QPointF Pointer{400, 300};
    bool ActionInProgress() const override { return true; }
    void DrawActionOutline(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override {
        aPaint.SetStyle(psStroke);
        aPaint.SetStrokeWidth(1);
        aPaint.SetColor(0xFF808000);
        aCanvas.DrawRect(QRectF(QPointF(300, 200), Pointer), aPaint);
    }
    bool SnapMarkerShown() const override { return true; }
    void DrawSnapMarker(TVLRCanvas& aCanvas, TVLRPaint& aPaint) override {
        aPaint.SetColor(0xFFDC143C);
        aCanvas.DrawRect(QRectF(Pointer - QPointF(4, 4), QSizeF(8, 8)), aPaint);
    }
};

struct TScene {
    explicit TScene(int aItems) {
        bench::AddMixedItems(doc, aItems);

        geometry.SetDpi(96, 96);
        geometry.SetDrawScale(1);
        const double wLab = 210 * 96 / 25.4, hLab = 297 * 96 / 25.4;
        const float zoom = float((kHeight - 2 * kMargin - kRuler) / hLab);
        geometry.SetZoom(zoom);
        geometry.SetLabel(int(wLab), int(hLab), 210000, 297000);
        auto& s = geometry.Scroll();
        s.tRuler = s.lRuler = kRuler;
        s.marginTop = kMargin;
        s.marginLeft = int((kWidth - kRuler - wLab * zoom) / 2);
        state.Document = &doc;
        state.Geometry = &geometry;
        state.Zoom = zoom;
    }
    void ZoomIn() {
        // 500 % about the label's centre.
        geometry.SetZoom(5.0f);
        state.Zoom = 5.0f;
        auto& s = geometry.Scroll();
        s.marginLeft = int(kWidth / 2 - 105 * 96 / 25.4 * 5);
        s.marginTop = int(kHeight / 2 - 148.5 * 96 / 25.4 * 5);
    }
    TVLRShared doc;
    TEditorGeometry geometry;
    TEditorPaintState state;
    TVLRDraw drw;
    TVLRPaint paint;
};

// Never freed: the items must not outlive the application at exit.
TScene& Scene(int aItems) {
    static std::map<int, TScene*> scenes;
    TScene*& s = scenes[aItems];
    if (s == nullptr) s = new TScene(aItems);
    return *s;
}

QImage Frame() {
    return QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
}

// Second argument: the bands the items are drawn in at once (0: one per core, 1: one pass).
void BM_WholeFrame(benchmark::State& state) {
    TScene& s = Scene(int(state.range(0)));
    TEditorPaintState paintState = s.state;
    paintState.Bands = int(state.range(1));
    QImage image = Frame();
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TEditorPaint::Paint(canvas, QRectF(0, 0, kWidth, kHeight), s.drw, s.paint, paintState);
    }
    state.counters["items"] = double(state.range(0));
}
BENCHMARK(BM_WholeFrame)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Args({1000, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Threads that keep every core busy while they live: aPerCore spinning threads per core.
class TBusyThreads {
public:
    explicit TBusyThreads(int aPerCore) {
        const int cores = std::max(1, int(std::thread::hardware_concurrency()));
        for (int i = 0; i < aPerCore * cores; ++i)
            fThreads.emplace_back([this] {
                uint64_t n = 0;
                while (!fStop.load(std::memory_order_relaxed))
                    benchmark::DoNotOptimize(n = n * 6364136223846793005ull + 1);
            });
    }
    ~TBusyThreads() {
        fStop = true;
        for (std::thread& t : fThreads)
            t.join();
    }

private:
    std::atomic<bool> fStop{false};
    std::vector<std::thread> fThreads;
};

// The whole frame as above with three busy threads per core beside it: the bands on every core
// (0) against one pass (1) under the same load.
void BM_WholeFrameBesideBusyThreads(benchmark::State& state) {
    TScene& s = Scene(int(state.range(0)));
    TEditorPaintState paintState = s.state;
    paintState.Bands = int(state.range(1));
    QImage image = Frame();
    const TBusyThreads busy(3);
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TEditorPaint::Paint(canvas, QRectF(0, 0, kWidth, kHeight), s.drw, s.paint, paintState);
    }
    state.counters["busy threads per core"] = 3;
}
BENCHMARK(BM_WholeFrameBesideBusyThreads)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The primitives of the pass over the whole frame, captured once.
const std::vector<bench::TPrimitive>& Primitives(int aItems) {
    static std::map<int, std::vector<bench::TPrimitive>> captured;
    auto it = captured.find(aItems);
    if (it == captured.end()) {
        TScene& s = Scene(aItems);
        bench::TPrimitiveCapture capture;
        TVLRDraw drw;
        TVLRPaint paint;
        TEditorPaint::Paint(capture, QRectF(0, 0, kWidth, kHeight), drw, paint, s.state);
        it = captured.emplace(aItems, std::move(capture.Prims)).first;
    }
    return it->second;
}

// How many pixels of image differ from the pass's own frame.
int DifferingFromThePass(TScene& s, const QImage& image) {
    QImage pass = Frame();
    {
        QPainter p(&pass);
        TVLRPainterCanvas canvas(&p);
        TEditorPaint::Paint(canvas, QRectF(0, 0, kWidth, kHeight), s.drw, s.paint, s.state);
    }
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(pass.constScanLine(y));
        for (int x = 0; x < kWidth; ++x)
            differing += a[x] != b[x];
    }
    return differing;
}

// The same primitives, captured once from the pass, drawn by QPainter alone on one thread.
// Second argument 1: with the joins the pass's pens have (round); 0: Qt's default bevel joins,
// which skip the arcs of every corner.
void BM_BareQPainter(benchmark::State& state) {
    TScene& s = Scene(int(state.range(0)));
    const bool joins = state.range(1) != 0;
    const std::vector<bench::TPrimitive>& prims = Primitives(int(state.range(0)));
    QImage image = Frame();
    for (auto _ : state) {
        QPainter p(&image);
        bench::ReplayPrimitives(p, prims, true, true, joins);
    }
    state.counters["primitives"] = double(prims.size());
    // How far the replay is from the pass's own frame, in pixels: the pass fills wide lines
    // with flat ends as their outline and clips the items to the picture, as its bands do.
    state.counters["differing"] = DifferingFromThePass(s, image);
}
BENCHMARK(BM_BareQPainter)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same primitives as the items of a QGraphicsScene, rendered by QGraphicsView on one thread
// (Qt's item view has no other): its own index finds the items in view, each is drawn under its
// matrix, captions as Qt draws text.
void BM_GraphicsView(benchmark::State& state) {
    TScene& s = Scene(int(state.range(0)));
    const std::vector<bench::TPrimitive>& prims = Primitives(int(state.range(0)));
    bench::TGraphicsViewPeer peer(prims, kWidth, kHeight);
    QImage image = Frame();
    // A program on Qt's item view draws its scene many times: the index of the scene, built at
    // its first drawing, is not a frame's work.
    {
        QPainter p(&image);
        peer.Render(p);
    }
    for (auto _ : state) {
        QPainter p(&image);
        peer.Render(p);
    }
    state.counters["items"] = peer.Items();
    // How far its picture is from the pass's own frame, drawn once on a new one.
    QImage once = Frame();
    {
        QPainter p(&once);
        peer.Render(p);
    }
    state.counters["differing"] = DifferingFromThePass(s, once);
}
BENCHMARK(BM_GraphicsView)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the rubber band and the snap marker move: the item layer is copied.
void BM_OverlayFrame(benchmark::State& state) {
    TScene& s = Scene(int(state.range(0)));
    TEditorLayerCache cache;
    TBenchOverlays overlays;
    s.state.Input.Open = true;
    s.state.Input.Text = QStringLiteral("12.5");
    s.state.Input.Box = QRectF(600, 0, 80, 20);
    s.state.Input.Height = 20;
    s.state.Input.Font.Family = QStringLiteral("DejaVu Sans");
    s.state.Input.Font.Size = 12;
    QImage image = Frame();
    int step = 0;
    for (auto _ : state) {
        overlays.Pointer = QPointF(400 + step % 300, 300 + step % 200);
        ++step;
        QPainter p(&image);
        TEditorPaint::PaintCached(p, QRectF(0, 0, kWidth, kHeight), s.drw, s.paint, s.state,
                                  &overlays, cache);
    }
    s.state.Input = TEditorInputBox();
    state.counters["builds"] = cache.Builds();
    state.counters["reuses"] = cache.Reuses();
}
BENCHMARK(BM_OverlayFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 500 %: most items lie outside the view; with and without leaving them out.
void BM_ZoomedFrame(benchmark::State& state) {
    TScene& s = Scene(10000);
    const TEditorPaintState saved = s.state;
    const TEditorGeometry geometry = s.geometry;
    s.ZoomIn();
    s.state.Cull = state.range(0) != 0;
    QImage image = Frame();
    for (auto _ : state) {
        QPainter p(&image);
        TVLRPainterCanvas canvas(&p);
        TEditorPaint::Paint(canvas, QRectF(0, 0, kWidth, kHeight), s.drw, s.paint, s.state);
    }
    s.state = saved;
    s.geometry = geometry;
    state.counters["culled"] = double(state.range(0));
}
BENCHMARK(BM_ZoomedFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks<QApplication>(argc, argv);
}
