// The line kinds drawn as a pass draws them: 10,000 lines, polylines, arcs, Bezier curves and
// captioned arrow lines (a third dashed, a quarter with markers) on an A4 label at the zoom
// that fits it to a 1080-pixel window. Goals: into the recording faces within 1.5x the same pass
// into a canvas that records nothing (the items' own work); into a 1920 x 1080 QImage <= 1.3x
// a bare QPainter loop drawing the same primitives and pens.

#include "bench/BareReplay.h"
#include "bench/DrawBenchMain.h"
#include "bench/NullCanvas.h"
#include "core/tests/document/TestLabel.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/items/Arc.h"
#include "draw/items/ArrowLine.h"
#include "draw/items/Bezier.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Line.h"
#include "draw/items/PolyLine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

constexpr int kItems = 10000;
// A4 (297 mm high) fitted to 1080 pixels.
constexpr int32_t kDpi = 92;

class TBenchLabel : public test::TTestLabel {
public:
    TBenchLabel() { SetItemFactory(std::make_unique<TVLRItemKinds>()); }
};

TBenchLabel& Document() {
    static TBenchLabel* doc = [] {
        auto* d = new TBenchLabel;
        for (int i = 0; i < kItems; ++i) {
            const int64_t x = 5000 + (i * 7919) % 190000, y = 5000 + (i * 104729) % 280000;
            TVLRBaseItem* item = nullptr;
            switch (i % 5) {
            case 0:
                item = d->NewItem<TVLRLine>(false);
                item->AssignPoints({{x, y}, {x + 9000, y + 4000}});
                break;
            case 1: {
                auto* p = d->NewItem<TVLRPolyLine>(4, false);
                p->AssignPoints(
                    {{x, y}, {x + 3000, y + 5000}, {x + 6000, y}, {x + 9000, y + 5000}});
                item = p;
                break;
            }
            case 2: item = d->NewItem<TVLRArc>(x, y, 4000, 0.3f, 2.5f, false); break;
            case 3: {
                auto* b = d->NewItem<TVLRBezier>(4, false);
                b->AssignPoints(
                    {{x, y}, {x + 2000, y + 6000}, {x + 6000, y + 6000}, {x + 8000, y}});
                b->SetFilled(false);
                item = b;
                break;
            }
            default: {
                auto* a = d->NewItem<TVLRArrowLine>(false);
                a->AssignPoints({{x, y}, {x + 12000, y + 3000}, {0, 0}, {0, 0}});
                a->SetText(QStringLiteral("A%1").arg(i));
                a->SetTextPos(tpMiddleRemove);
                item = a;
            }
            }
            if (auto* style = dynamic_cast<IKVTStyle*>(item); style && i % 3 == 0)
                style->SetLineType(ii42);
            if (auto* term = dynamic_cast<IKVTSTerm*>(item); term && i % 4 == 0) {
                term->SetFromType(ttFillArrow);
                term->SetToType(ttCircle);
            }
        }
        d->CalcPending();
        return d;
    }();
    return *doc;
}

void Prepare(TVLRDraw& draw) {
    draw.SetDpix(kDpi);
    draw.SetDpiy(kDpi);
    draw.SetMMyToPto(static_cast<float>(kDpi / 25.4));
    draw.SetDashUnits();
    draw.SetState(dsPreview);
}

// Out of line, so that a profile counts the passes.
[[gnu::noinline]] void Pass(TVLRDraw& draw) {
    TBenchLabel& doc = Document();
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
        doc.GetItem(i)->Draw(draw);
}

void BM_ItemsRecording(benchmark::State& state) {
    Document();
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
BENCHMARK(BM_ItemsRecording)->Unit(benchmark::kMillisecond);

// The renderers' own share: a canvas that draws nothing.
void BM_ItemsNullCanvas(benchmark::State& state) {
    Document();
    bench::TNullCanvas canvas;
    TVLRPaint paint;
    TVLRDraw draw;
    Prepare(draw);
    draw.kC = &canvas;
    draw.kP = &paint;
    for (auto _ : state)
        Pass(draw);
}
BENCHMARK(BM_ItemsNullCanvas)->Unit(benchmark::kMillisecond);

void BM_ItemsImage(benchmark::State& state) {
    Document();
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
BENCHMARK(BM_ItemsImage)->Unit(benchmark::kMillisecond);

void BM_BareImage(benchmark::State& state) {
    static const std::vector<bench::TPrimitive> prims = bench::CapturePrimitives(Prepare, Pass);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        bench::ReplayPrimitives(p, prims);
    }
}
BENCHMARK(BM_BareImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
