// Text layout: a long paragraph broken by the item routine (one pass of running widths, so
// ten times the words take about ten times as long), and many flowchart captions.
// Goals: 5,000 words <= 10 ms; 50,000 words <= 12x the 5,000; 1,000 captions <= 20 ms.

#include "bench/DrawBenchMain.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/TextLayout.h"
#include "draw/canvas/TextMetrics.h"

#include <QGuiApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

const char* const kWords[] = {"label",  "sheet",     "printer", "barcode",   "merge", "drawing",
                              "layer",  "Überblick", "façade",  "of",        "the",   "a",
                              "symbol", "flowchart", "text",    "paragraph", "width", "naïve"};

QString Paragraph(int words) {
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i) s += (i % 37 == 0) ? QStringLiteral("  ") : QStringLiteral(" ");
        s += QLatin1String(kWords[(i * 7 + i / 3) % std::size(kWords)]);
    }
    return s;
}

void Arial() {
    int32_t asc, des, und, lh;
    double ratio;
    TVLRCalc::FontSettings(QStringLiteral("Arial"), 5000, false, false, asc, des, und, lh, ratio);
}

void BM_ParagraphItemRoutine(benchmark::State& state) {
    Arial();
    const QString text = Paragraph(int(state.range(0)));
    TxtLines lines;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TVLRCalc::CalcTxtPts(text, nullptr, lines, 180000, 0, 500, 500, haLeft, vaTop, 1.15f));
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_ParagraphItemRoutine)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FlowCaptions(benchmark::State& state) {
    Arial();
    std::vector<QString> captions;
    for (int i = 0; i < 1000; ++i)
        captions.push_back(Paragraph(3 + i % 9).mid(i % 5));
    TxtLines lines;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(
                TVLRCalc::CalcFlowTxtPoints(captions[size_t(i)], nullptr, lines, 40000, 20000, 0,
                                            500, TKVTFlowType(i % (ftEnd + 1)), 1.0f));
        }
    }
}
BENCHMARK(BM_FlowCaptions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
