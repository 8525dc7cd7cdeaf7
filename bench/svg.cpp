// SVG output: every coordinate of every item goes through GetVal, every linear code through
// Barcode, every text through ScapeText. Goal: at most 1 us per number written, and escaping
// linear in the text with its result allocated once.
#include "core/barcodes/Barcode1D.h"
#include "core/foundation/ExSVG.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace kvt;

// GetVal over a million varied values, whole and fractional; one iteration writes them all.
static void BM_GetVal(benchmark::State& state) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> dist(-500.0f, 500.0f);
    std::vector<float> values(1'000'000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = i % 4 == 0 ? static_cast<float>(static_cast<int>(dist(rng))) : dist(rng);
    for (auto _ : state)
        for (float v : values)
            benchmark::DoNotOptimize(TExSVG::GetVal(v, 2.0f, svFactor));
    // Time per item is the time per number written.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_GetVal)->Unit(benchmark::kMillisecond);

struct TBenchCode : IKVTBarcode {
    float GetBarWidth() const override { return 0.33f; }
    float GetBarHeight() const override { return 20; }
    float GetPaddingX() const override { return 1; }
    float GetPaddingY() const override { return 1; }
    float GetFactor() const override { return 3; }
    TKVTHorzAlign GetHorzAlign() const override { return haCenter; }
    TKVTAngle GetAngle() const override { return ag90; }
    float GetFontHeight() const override { return 3; }
    bool GetShowNumber() const override { return true; }
    TKVTBarType GetBarType() const override { return btEAN13; }
    QString GetCCode() const override { return {}; }
    QByteArray GetDrCode() const override { return {}; }
    QByteArray GetAnsiCode() const override { return {}; }
    QString GetFontName() const override { return QStringLiteral("OCR-B"); }
    float GetDrawValue(float v, int32_t) const override { return v; }
    int32_t GetPrintValue(float v, int32_t) const override { return static_cast<int32_t>(v); }
};

// Barcode on 10,000 EAN-13 codes with their texts; items are the numbers written (four per
// bar, two per text plus its size, two in each text's turning).
static void BM_BarcodeEan13(benchmark::State& state) {
    struct Code {
        QByteArray text, pattern;
        int numbers = 0;
    };
    std::vector<Code> codes;
    std::mt19937 rng(7);
    int64_t numbers = 0;
    for (int i = 0; i < 10'000; ++i) {
        QByteArray digits = QByteArray::number(100000000000LL + rng() % 900000000000LL);
        TBarSymbol symbol = TBarcode::Encode(digits, btEAN13, true, false, true);
        Code c{std::move(symbol.Text), std::move(symbol.Pattern)};
        for (char ch : c.pattern)
            if (ch == 'N' || ch == 'D' || ch == 'T' || ch == 'W' || ch == '9') c.numbers += 4;
        c.numbers += 3 * 5;
        numbers += c.numbers;
        codes.push_back(std::move(c));
    }
    TBenchCode settings;
    for (auto _ : state)
        for (const Code& c : codes)
            benchmark::DoNotOptimize(TExSVG::Barcode(settings, 0xFF000000u, 31350, 1, c.text,
                                                     c.pattern, 1.0f, 50, 60, 1, 1, 1.0,
                                                     svCurrentUnit));
    state.SetItemsProcessed(state.iterations() * numbers);
}
BENCHMARK(BM_BarcodeEan13)->Unit(benchmark::kMillisecond);

// ScapeText over texts of 1 to 10 MB (characters) with markup every few characters: the time
// must grow linearly, and the result is allocated once at its exact length (spare_capacity 0).
// Results above 32 MB come from fresh mappings of the C library's allocator each time, so on a
// busy machine their page faults can dominate; MALLOC_MMAP_THRESHOLD_=4000000000 shows the
// escaping alone.
static void BM_ScapeText(benchmark::State& state) {
    const auto size = static_cast<qsizetype>(state.range(0));
    const QString unit = QStringLiteral("a<b & \"c\" d>e\u00E9\x01 ");
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += unit;
    text.truncate(size);
    qsizetype spare = 0;
    for (auto _ : state) {
        QString out = TExSVG::ScapeText(text);
        spare = out.capacity() - out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(size);
    state.SetBytesProcessed(state.iterations() * size * 2);
    state.counters["spare_capacity"] = static_cast<double>(spare);
}
BENCHMARK(BM_ScapeText)
    ->RangeMultiplier(2)
    ->Range(1 << 20, 10 << 20)
    ->Arg(10'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
