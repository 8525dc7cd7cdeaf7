// Inspector edits over a large selection: one cell applied to 100, 1,000 and 10,000 selected
// items, and the rows of the whole selection. Goal: linear in the items (ten times the items
// in at most twelve times the time).

#include "core/editing/EditingEngine.h"
#include "core/foundation/Act.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>

using namespace kvt;
using namespace kvt::test;

namespace {

// The crossing pass is left out: it runs on its own thread after the edit.
class TNoPassEngine : public TVLREditingEngine {
public:
    void CheckIntersetions(D&) override {}
};

struct TSelection {
    TItemsTestLabel doc;
    explicit TSelection(int64_t aCount) {
        doc.SetEditingEngine(std::make_unique<TNoPassEngine>());
        doc.SetOptions({});
        TAct::ClearState();
        TAct::Reset();
        for (int64_t i = 0; i < aCount; ++i) {
            const int64_t x = (i % 100) * 500, y = (i / 100) * 500;
            TVLRBaseItem* it = i % 2 ? doc.AddBaseLine(x, y, x + 300, y + 200)
                                     : doc.AddBaseRectangle(x, y, 300, 200);
            doc.AddToSelection(it, false);
        }
    }
};

// One cell over the selection, alternating between two values so that every edit changes.
void RunCell(benchmark::State& state, TKVTInsProp aProp, int32_t aType, const char* aOne,
             const char* aTwo) {
    TSelection s(state.range(0));
    const TJson one = ParseJson(QByteArray(aOne));
    const TJson two = ParseJson(QByteArray(aTwo));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(s.doc.UpdateProp(aProp, 1, aType, 1, flip ? one : two));
    }
    state.SetComplexityN(state.range(0));
}

void BM_UpdatePropColour(benchmark::State& state) {
    RunCell(state, ipColor, iyBorder, R"({"i64":4294901760})", R"({"i64":4278190335})");
}
BENCHMARK(BM_UpdatePropColour)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_UpdatePropPenWidth(benchmark::State& state) {
    RunCell(state, ipFloat, iyBorder, R"({"ext":0.25})", R"({"ext":0.5})");
}
BENCHMARK(BM_UpdatePropPenWidth)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadSelection(benchmark::State& state) {
    TSelection s(state.range(0));
    TKVTInpectorBaseTypes base;
    for (int t = iyID; t <= iyBackBarcode; ++t)
        base.Include(TKVTInsTypeBase(t));
    TKVTInpectorTypes types;
    for (int t = iyLine; t <= iyPackage; ++t)
        types.Include(TKVTInsType(t));
    for (int32_t i = 1; i <= s.doc.GetSelectionCount(); ++i)
        s.doc.GetSelection(i)->CheckProp(base, types);
    for (auto _ : state) {
        TJson rows = TJson::array();
        s.doc.ReadSelection(base, types, rows);
        benchmark::DoNotOptimize(rows);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSelection)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
