// Loading a symbol library: a file of 5,000 definitions read in full, then the last GUID
// looked up. Goal: at least 50 MB/s.
// Exporting placed symbols as SVG: 5,000 items of 50 definitions. Goal: linear, the 5,000
// items at most 12 times the time of 500.
#include "core/symbols/SymbolLibrary.h"
#include "core/tests/symbols/SymbolLabel.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDefinitions = 5000;

// Definitions of a realistic mix: a few states, outlines, a polygon, an arc and a label.
void Fill(kvt::TVLRLibrary& lib) {
    lib.SetCategory(QStringLiteral("Bench"));
    for (int i = 0; i < kDefinitions; ++i) {
        kvt::TVLRLibSymbol* s = lib.AddSymbol(QStringLiteral("Symbol %1").arg(i),
                                              QStringLiteral("Group %1").arg(i % 20),
                                              QStringLiteral("Note"), kvt::unMM, 5, 5);
        s->LineWidth(0.25f).ForeColor(0xFF000000u).BackColor(0xFFEEEEEEu).Filled(true);
        s->Rectangle(0, 0, 10, 10, 1).Circle(5, 5, 3).Line(0, 5, 10, 5);
        s->Polygon({0, 0, 10, 0, 10, 10, 0, 10, 5, 12, 0, 10});
        s->Arc(0, 0, 5, 2, 10, 0)
            .Text(5, 5, QStringLiteral("P-%1").arg(i), kvt::haCenter, kvt::vaCenter, 0);
        s->LinkPoint(0, 5).LinkPoint(10, 5);
    }
}

void BM_LoadLibraryAndFindLast(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.lyp"));
    kvt::TVLRLibrary source;
    Fill(source);
    source.SaveToFile(file);
    const QString last = source.Symbol(kDefinitions)->Guid();
    const qint64 size = QFile(file).size();
    for (auto _ : state) {
        kvt::TVLRLibrary lib;
        lib.LoadFromFile(file, QStringLiteral("*"));
        benchmark::DoNotOptimize(lib.FindSymbolByGuid(last));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_LoadLibraryAndFindLast)->Unit(benchmark::kMillisecond);

// Every item's SVG output into one export; the definitions are written once each.
void BM_ExportSymbolsSvg(benchmark::State& state) {
    kvt::test::TSymbolLabel doc;
    std::vector<kvt::TVLRBaseLibSymbol*> defs;
    for (int i = 0; i < 50; ++i) {
        auto s = kvt::TVLRLibSymbol::AddSymbol(QStringLiteral("Symbol %1").arg(i),
                                               QStringLiteral("Bench"), {}, kvt::unMM, 5, 5);
        s->LineWidth(0.25f).Filled(true).Rectangle(0, 0, 10, 10, 1).Circle(5, 5, 3);
        s->Line(0, 5, 10, 5)
            .Text(5, 5, QStringLiteral("P-%1").arg(i), kvt::haCenter, kvt::vaCenter, 0);
        s->UpdateBounds();
        defs.push_back(s.get());
        doc.AddSymbol(std::move(s), true);
    }
    std::vector<kvt::TVLRBaseSymbol*> items;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* item = dynamic_cast<kvt::TVLRBaseSymbol*>(doc.AddBaseSymbol(i * 100, i * 50));
        item->SetSymbol(defs[static_cast<size_t>(i % 50)]);
        item->SetAngleRad(static_cast<float>(i % 360));
        items.push_back(item);
    }
    for (auto _ : state) {
        QStringList svgDefs, body;
        for (kvt::TVLRBaseSymbol* item : items)
            item->WriteSVG(svgDefs, body, kvt::svFactor, 1, false);
        benchmark::DoNotOptimize(body.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportSymbolsSvg)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
