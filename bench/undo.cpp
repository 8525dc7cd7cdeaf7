// Deleting half of a large selected drawing, undoing the deletion and redoing it: each must
// stay linear in the items deleted (no scans of the item list or the history per item).
// Compare the times at 2,500 and 5,000 deleted items of 10,000.
#include "core/document/commands/Cmd.h"
#include "core/tests/document/TestLabel.h"

#include <benchmark/benchmark.h>
#include <memory>

using kvt::test::TTestLabel;

namespace {

constexpr int kItems = 10000;

// A drawing of kItems rectangles with every (kItems / aDeleted)-th selected.
std::unique_ptr<TTestLabel> Drawing(int aDeleted) {
    auto doc = std::make_unique<TTestLabel>();
    const int step = kItems / aDeleted;
    for (int i = 0; i < kItems; ++i) {
        kvt::TVLRBaseItem* item = doc->AddBaseRectangle(i * 10, i * 10, 1000, 1000);
        if (i % step == 0) doc->AddToSelection(item, false);
    }
    return doc;
}

enum TPhase { phDelete, phUndo, phRedo };

void Run(benchmark::State& state, TPhase aPhase) {
    const int deleted = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TTestLabel> doc = Drawing(deleted);
        if (aPhase != phDelete) doc->DeleteSelection();
        if (aPhase == phRedo) doc->Undo();
        state.ResumeTiming();
        switch (aPhase) {
        case phDelete: doc->DeleteSelection(); break;
        case phUndo: doc->Undo(); break;
        case phRedo: doc->Redo(); break;
        }
        state.PauseTiming();
        if (doc->ItemsCount() != (aPhase == phUndo ? kItems : kItems - deleted))
            state.SkipWithError("wrong item count");
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_DeleteSelection(benchmark::State& state) {
    Run(state, phDelete);
}
void BM_UndoDeletion(benchmark::State& state) {
    Run(state, phUndo);
}
void BM_RedoDeletion(benchmark::State& state) {
    Run(state, phRedo);
}

BENCHMARK(BM_DeleteSelection)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoDeletion)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedoDeletion)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
