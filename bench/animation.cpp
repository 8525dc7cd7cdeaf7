// One step of the symbol animation controller: 500 symbols moving along lines of a drawing of
// 20,000 items (goal: 4 ms a tick). And render_preview of an A4 page of 5,000 items at scale 1,
// handler end to end (goal: 300 ms).
#include "bench/DrawBenchMain.h"
#include "core/document/items/Item.h"
#include "core/mcp/MCPServer.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/animation/AnimationController.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "draw/items/Symbol.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

void BM_AnimationTick500Of20k(benchmark::State& state) {
    TVLRShared doc;
    doc.SetEditorMode(emInteractive);
    std::unique_ptr<TVLRLibSymbol> def =
        TVLRLibSymbol::AddSymbol(QStringLiteral("Dot"), QString(), QString(), unMM, 0, 0);
    def->Circle(0, 0, 1).Line(-1, 0, 1, 0);
    doc.AddSymbol(std::move(def), true);
    TAnimationController controller;
    doc.BeginUpdate(false);
    for (int i = 0; i < 19000; ++i)
        TVLRFactory::AddBaseRectangle(doc, (i % 150) * 1300, (i / 150) * 1300, 1000, 1000);
    for (int i = 0; i < 500; ++i) {
        auto* symbol = dynamic_cast<TVLRSymbol*>(TVLRFactory::AddSymbol(doc, 10, 10));
        TVLRBaseItem* path =
            TVLRFactory::AddBaseLine(doc, 0, (i % 250) * 800, 190000, (i % 250) * 800 + 5000);
        controller.AddSymbolOnItem(symbol, path, 5 + i % 7, 0);
    }
    doc.EndUpdate();
    controller.StartAll();
    for (auto _ : state)
        controller.Update(0.016);
    benchmark::DoNotOptimize(controller.GetSymbolProgress(0));
}
BENCHMARK(BM_AnimationTick500Of20k)->Unit(benchmark::kMillisecond);

void BM_RenderPreviewA4With5000Items(benchmark::State& state) {
    TVLRShared doc;
    doc.BeginUpdate(false);
    for (int i = 0; i < 5000; ++i) {
        const int64_t x = (i % 70) * 2900, y = (i / 70) * 4000;
        if (i % 2 == 0)
            TVLRFactory::AddBaseRectangle(doc, x, y, 2500, 3000);
        else
            TVLRFactory::AddBaseCircle(doc, x + 1200, y + 1500, 1200);
    }
    doc.EndUpdate();
    TVLRMCPServer server;
    KVTMCPRegisterDefaultTools(&server);
    TMCPToolDef preview;
    for (const TMCPToolDef& t : server.Tools())
        if (t.Name == QLatin1String("render_preview")) preview = t;
    const TJson args = TJson::object();
    for (auto _ : state) {
        TJson r = preview.Handler(&doc, args);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RenderPreviewA4With5000Items)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
