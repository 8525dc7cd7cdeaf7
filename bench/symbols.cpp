// Loading a symbol library: a file of 5,000 definitions read in full, then the last GUID
// looked up. Goal: at least 50 MB/s.
#include "core/symbols/SymbolLibrary.h"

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
        s->Arc(0, 0, 5, 2, 10, 0).Text(5, 5, QStringLiteral("P-%1").arg(i), kvt::haCenter,
                                        kvt::vaCenter, 0);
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

} // namespace
