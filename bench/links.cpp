// Connectors over a flowchart: 500 shapes and 1,000 connectors of all eight routings. Goals:
// recalculating every connector after 100 shapes moved under 1 ms; one pick search over the
// 1,000 connectors under 0.5 ms.

#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace kvt;
using namespace kvt::test;

struct TChart {
    TItemsTestLabel doc;
    std::mt19937_64 rng{7};
    std::vector<TVLRBaseItem*> shapes;
    std::vector<TVLRBaseItem*> links;

    TChart() {
        doc.SetOptions({});
        for (int i = 0; i < 500; ++i) {
            const int64_t x = (i % 25) * 40000, y = (i / 25) * 30000;
            shapes.push_back(doc.AddBaseFlow(x, y, 16000, 8000, static_cast<TKVTFlowType>(i % 15)));
        }
        std::uniform_int_distribution<size_t> pick(0, shapes.size() - 1);
        std::uniform_int_distribution<int16_t> anchor(1, 16);
        for (int i = 0; i < 1000; ++i) {
            TVLRBaseItem* a = shapes[pick(rng)];
            TVLRBaseItem* b = shapes[pick(rng)];
            const auto type = static_cast<TKVLinkType>(i % 8);
            if (type == ltPolyline) {
                const int64_t c[] = {a->GetPoint(2).bX, b->GetPoint(1).bY, b->GetPoint(1).bX,
                                     b->GetPoint(1).bY};
                links.push_back(
                    doc.AddBasePolyLink(a->InID(), b->InID(), anchor(rng), anchor(rng), type, c));
            } else {
                links.push_back(
                    doc.AddBaseLink(a->InID(), b->InID(), anchor(rng), anchor(rng), type));
            }
        }
        for (TVLRBaseItem* l : links)
            l->CalcValues(2);
    }
};

TChart& Chart() {
    static TChart chart;
    return chart;
}

void BM_RecalculateAfterMove(benchmark::State& state) {
    TChart& c = Chart();
    std::uniform_int_distribution<size_t> pick(0, c.shapes.size() - 1);
    int64_t step = 100;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            c.shapes[pick(c.rng)]->BaseMove(step, step, 0, 0, moAll, true);
        step = -step;
        for (TVLRBaseItem* l : c.links)
            l->CalcValues(2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecalculateAfterMove)->Unit(benchmark::kMicrosecond);

void BM_PickOverLinks(benchmark::State& state) {
    TChart& c = Chart();
    std::uniform_int_distribution<int64_t> x(0, 1000000), y(0, 600000);
    for (auto _ : state) {
        const int64_t px = x(c.rng), py = y(c.rng);
        int hits = 0;
        for (TVLRBaseItem* l : c.links)
            hits += l->Pick(px, py, 500, true) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PickOverLinks)->Unit(benchmark::kMicrosecond);

} // namespace
