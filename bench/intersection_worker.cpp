// The background crossing pass of the editing engine on a drawing of 2,000 polylines of 50
// segments and 500 circles over an A3 sheet: the pass itself (pairs whose boxes miss are
// skipped), the user-interface thread's part of a request (taking the shapes and starting the
// worker), and dropping a deleted item's crossings from a long list.
#include "core/editing/EditingEngine.h"
#include "core/editing/IntersectionWorker.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

using namespace kvt;

namespace {

constexpr int64_t kSheetW = 420000, kSheetH = 297000; // A3 in micrometres

// Polylines of 50 steps of up to 4 mm in any direction from a random start, and circles of
// 2.5 to 20 mm radius; a seeded generator keeps every run the same.
void FillDrawing(test::TItemsTestLabel& aDoc) {
    std::mt19937_64 rng(4711);
    std::uniform_int_distribution<int64_t> px(0, kSheetW), py(0, kSheetH), step(-4000, 4000),
        radius(2500, 20000);
    for (int i = 0; i < 2000; ++i) {
        std::vector<int64_t> c{px(rng), py(rng)};
        for (int k = 0; k < 50; ++k) {
            c.push_back(c[c.size() - 2] + step(rng));
            c.push_back(c[c.size() - 2] + step(rng));
        }
        aDoc.AddBasePolyLine(c);
    }
    for (int i = 0; i < 500; ++i)
        aDoc.AddBaseCircle(px(rng), py(rng), radius(rng));
}

std::vector<TVLRCrossShape> Shapes(const TVLRBaseLabel& aDoc) {
    std::vector<TVLRCrossShape> out;
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        out.push_back(aDoc.GetItem(i)->CrossShape());
    return out;
}

// Goal: at most 1 s.
void BM_Pass(benchmark::State& state) {
    test::TItemsTestLabel doc;
    FillDrawing(doc);
    const std::vector<TVLRCrossShape> shapes = Shapes(doc);
    size_t found = 0;
    for (auto _ : state) {
        const auto list = ComputeCrossings(shapes);
        found = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["crossings"] = static_cast<double>(found);
}
BENCHMARK(BM_Pass)->Unit(benchmark::kMillisecond);

// What a request costs the user-interface thread: the shapes are taken and the worker
// started; the pass it starts is stopped outside the measurement. Goal: at most 20 ms.
void BM_RequestOnUiThread(benchmark::State& state) {
    test::TItemsTestLabel doc;
    InstallEditingEngine(doc);
    FillDrawing(doc);
    for (auto _ : state) {
        doc.CheckIntersetions();
        state.PauseTiming();
        doc.TerminarThread();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RequestOnUiThread)->Unit(benchmark::kMillisecond);

// 100,000 crossings among 1,000 items (each in about 200); one deletion drops its own.
// Goal: at most 10 ms.
void BM_RemoveElementFromIntersections(benchmark::State& state) {
    test::TItemsTestLabel doc;
    std::vector<TIntSecPoint> list;
    list.reserve(100000);
    std::mt19937_64 rng(99);
    std::uniform_int_distribution<int32_t> id(1, 1000);
    for (int i = 0; i < 100000; ++i) {
        TIntSecPoint p;
        p.fPoint = TKVTPto{i, i};
        p.fID1 = id(rng);
        p.fID2 = id(rng);
        list.push_back(p);
    }
    int32_t next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetIntersections(list);
        state.ResumeTiming();
        doc.RemoveElementFromIntersections(next);
        next = next % 1000 + 1;
    }
}
BENCHMARK(BM_RemoveElementFromIntersections)->Unit(benchmark::kMicrosecond);

} // namespace
