// Diagram loading at scale: parsing and layout of generated flowcharts timed apart, bulk item
// creation through the factory, and a large Gantt chart. Goals: a flowchart of 1,000 nodes
// and 2,000 edges lays out in 200 ms or less, ten times the nodes within twelve times that
// time; a chain of 32,000 nodes imports in about twice the time of 16,000; 1,000 rectangles in one
// batch cost at most ten times 100; a 1,000-task chart 50 ms.

#include "bench/DrawBenchMain.h"
#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramModel.h"
#include "draw/factory/Factory.h"
#include "draw/tests/factory/FactoryFixture.h"

#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

// n nodes, each with an edge to the next and one further ahead (2n edges, some back edges).
QString Flowchart(int n) {
    QString text = QStringLiteral("flowchart TD\n");
    for (int i = 0; i < n; ++i) {
        text += QStringLiteral("  n%1[Step %1] --> n%2\n").arg(i).arg((i + 1) % n);
        text += QStringLiteral("  n%1 -->|go| n%2\n").arg(i).arg((i * 7 + 3) % n);
    }
    return text;
}

void BM_FlowParse(benchmark::State& state) {
    const QString text = Flowchart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(KVTParseDiagram(text, dgMermaid));
}
BENCHMARK(BM_FlowParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FlowLayout(benchmark::State& state) {
    const auto model = KVTParseDiagram(Flowchart(static_cast<int>(state.range(0))), dgMermaid);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<test::TFactoryLabel>();
        state.ResumeTiming();
        doc->BeginUpdate(false);
        TVLRFactory::DrawFlowDiagram(*doc, *model);
        doc->EndUpdate();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlowLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A whole import of a long chain, text to items: twice the nodes must cost about twice the
// time (the IDs of the new shapes are looked up, not searched).
void BM_FlowImport(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QString text = QStringLiteral("flowchart TD\n");
    for (int i = 0; i + 1 < n; ++i)
        text += QStringLiteral("  n%1[Step %1] --> n%2\n").arg(i).arg(i + 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<test::TFactoryLabel>();
        state.ResumeTiming();
        const auto model = KVTParseDiagram(text, dgMermaid);
        doc->BeginUpdate(false);
        TVLRFactory::DrawFlowDiagram(*doc, *model);
        doc->EndUpdate();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FlowImport)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_AddRectangles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<test::TFactoryLabel>();
        doc->AddLayer();
        state.ResumeTiming();
        doc->BeginUpdate(false);
        for (int64_t i = 0; i < state.range(0); ++i)
            TVLRFactory::AddBaseRectangle(*doc, i * 100, i * 50, 5000, 3000);
        doc->EndUpdate();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddRectangles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Gantt(benchmark::State& state) {
    QString text = QStringLiteral("@startgantt\nProject starts 2024-01-01\n");
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("[Task %1] starts D+%2 and lasts %3 days\n")
                    .arg(i)
                    .arg(i % 90)
                    .arg(1 + i % 9);
    text += QStringLiteral("@endgantt\n");
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<test::TFactoryLabel>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TVLRFactory::LoadGantt(*doc, text));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Gantt)->Unit(benchmark::kMillisecond);

} // namespace

// The shapes measure their text: the drawing package starts under an offscreen application.
int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
