// Hit search over a large drawing: 10,000 mixed items of the line, shape and circular kinds, a
// random Pick over all of them (the editor's search for the item under the cursor) and a crossing
// SearchRect over all of them (a selection rectangle). Goal: one full search under 1 ms.

#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace kvt;
using namespace kvt::test;

struct TDrawing {
    TItemsTestLabel doc;
    std::mt19937_64 rng{42};

    TDrawing() {
        doc.SetOptions({});
        std::uniform_int_distribution<int64_t> pos(0, 200000), len(1000, 20000);
        for (int i = 0; i < 10000; ++i) {
            const int64_t x = pos(rng), y = pos(rng), w = len(rng), h = len(rng);
            switch (i % 9) {
            case 0: doc.AddBaseLine(x, y, x + w, y + h); break;
            case 1: {
                const int64_t c[] = {x, y, x + w, y, x + w, y + h, x, y + h};
                doc.AddBasePolyLine(c);
                break;
            }
            case 2: doc.AddBaseRectangle(x, y, w, h); break;
            case 3: {
                const int64_t c[] = {x, y, x + w, y, x + w / 2, y + h};
                doc.AddBasePolygon(c);
                break;
            }
            case 4: {
                const int64_t c[] = {x, y, x, y + h, x + w, y + h, x + w, y};
                doc.AddBaseBezier(c);
                break;
            }
            case 5: doc.AddBaseArc(x, y, x + w / 2, y + h, x + w, y); break;
            case 6: doc.AddBaseCircle(x, y, w / 2); break;
            case 7: doc.AddBaseEllipse(x, y, w / 2, h / 2); break;
            default: doc.AddBaseSector(x, y, w / 2, float(i % 360), 120); break;
            }
        }
    }
};

TDrawing& Drawing() {
    static TDrawing drawing;
    return drawing;
}

void BM_PickAll(benchmark::State& state) {
    TDrawing& d = Drawing();
    std::uniform_int_distribution<int64_t> pos(0, 220000);
    const int32_t n = d.doc.GetItemsCount();
    for (auto _ : state) {
        const int64_t x = pos(d.rng), y = pos(d.rng);
        int hits = 0;
        for (int32_t i = 1; i <= n; ++i)
            hits += d.doc.GetItem(i)->Pick(x, y, 500, true) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PickAll)->Unit(benchmark::kMicrosecond);

void BM_SearchRectCrossing(benchmark::State& state) {
    TDrawing& d = Drawing();
    std::uniform_int_distribution<int64_t> pos(0, 200000), len(5000, 40000);
    const int32_t n = d.doc.GetItemsCount();
    for (auto _ : state) {
        const int64_t x = pos(d.rng), y = pos(d.rng);
        const TKVTRect r{x, y, x + len(d.rng), y + len(d.rng)};
        int hits = 0;
        for (int32_t i = 1; i <= n; ++i)
            hits += d.doc.GetItem(i)->SearchRect(r, true) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SearchRectCrossing)->Unit(benchmark::kMicrosecond);

} // namespace
