// The editing engine on a large drawing: one pointer move with five snap kinds, a selection
// press, and the alignment guides while one item is dragged. Goal: each under 1 ms with 10,000
// items.

#include "core/editing/EditingEngine.h"
#include "core/foundation/Act.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>

using namespace kvt;
using namespace kvt::test;

namespace {

struct TDrawing {
    TItemsTestLabel doc;
    TDrawing() {
        InstallEditingEngine(doc);
        TAct::ClearState();
        TAct::Reset();
        for (int i = 0; i < 10000; ++i) {
            const int64_t x = (i % 100) * 500, y = (i / 100) * 500;
            if (i % 2)
                doc.AddBaseLine(x, y, x + 300, y + 200);
            else
                doc.AddBaseRectangle(x, y, 300, 200);
        }
        std::vector<TIntSecPoint> crossings;
        for (int i = 0; i < 10000; ++i)
            crossings.push_back({TKVTPto{i * 5, i * 5}, i, i + 1});
        doc.SetIntersections(std::move(crossings));
    }
};

void BM_PointerMoveFiveSnaps(benchmark::State& state) {
    TDrawing d;
    for (auto _ : state) {
        for (TKVTSnap snap : {snPoint, snMiddle, snCenter, snEnd, snCross}) {
            TKVTRef ref;
            ref.Reset(true);
            benchmark::DoNotOptimize(d.doc.SearchPoint(-5000, -5000, 10, snap, ref, true));
        }
    }
}
BENCHMARK(BM_PointerMoveFiveSnaps)->Unit(benchmark::kMicrosecond);

void BM_SelectionPress(benchmark::State& state) {
    TDrawing d;
    for (auto _ : state) {
        d.doc.ClearSelection(false);
        benchmark::DoNotOptimize(d.doc.SearchSelection(100, 100, 10, {}, true));
    }
}
BENCHMARK(BM_SelectionPress)->Unit(benchmark::kMicrosecond);

void BM_FillRefLinesWhileDragging(benchmark::State& state) {
    TDrawing d;
    d.doc.SetSelection(d.doc.GetItem(5000), isSelected);
    for (auto _ : state)
        d.doc.FillRefLines();
}
BENCHMARK(BM_FillRefLinesWhileDragging)->Unit(benchmark::kMicrosecond);

} // namespace
