// Text measurement: a repeated font is a cache hit, a word's width is a sum of cached
// advances, and two fonts alternating (a rich text) stay close to one font.
// Goals: FontSettings hit <= 50 ns; CalcTxtSize of a 10-letter word <= 1 us; two fonts
// alternating <= 2x one font.

#include "bench/DrawBenchMain.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/TextMetrics.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

void Settings(const QString& font, int32_t h) {
    int32_t asc, des, und, lh;
    double ratio;
    TVLRCalc::FontSettings(font, h, false, false, asc, des, und, lh, ratio);
    benchmark::DoNotOptimize(asc);
}

void BM_FontSettingsHit(benchmark::State& state) {
    const QString arial = QStringLiteral("Arial");
    Settings(arial, 10000);
    for (auto _ : state)
        Settings(arial, 10000);
}
BENCHMARK(BM_FontSettingsHit);

void BM_CalcTxtSizeWord(benchmark::State& state) {
    Settings(QStringLiteral("Arial"), 10000);
    const QString word = QStringLiteral("Typography");
    for (auto _ : state)
        benchmark::DoNotOptimize(TVLRCalc::CalcTxtSize(word));
}
BENCHMARK(BM_CalcTxtSizeWord);

// A word measured after selecting its font, one font or two alternating.
void BM_WordsOneFont(benchmark::State& state) {
    const QString arial = QStringLiteral("Arial");
    const QString word = QStringLiteral("Typography");
    for (auto _ : state) {
        Settings(arial, 10000);
        benchmark::DoNotOptimize(TVLRCalc::CalcTxtSize(word));
        Settings(arial, 10000);
        benchmark::DoNotOptimize(TVLRCalc::CalcTxtSize(word));
    }
}
BENCHMARK(BM_WordsOneFont);

void BM_WordsTwoFontsAlternating(benchmark::State& state) {
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman");
    const QString word = QStringLiteral("Typography");
    for (auto _ : state) {
        Settings(arial, 10000);
        benchmark::DoNotOptimize(TVLRCalc::CalcTxtSize(word));
        Settings(times, 12000);
        benchmark::DoNotOptimize(TVLRCalc::CalcTxtSize(word));
    }
}
BENCHMARK(BM_WordsTwoFontsAlternating);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
