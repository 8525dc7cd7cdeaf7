// How fast a linear barcode is validated, prepared and encoded: the renderers do it on every
// paint of a data-bound barcode.
#include "core/barcodes/Barcode1D.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvt;

void Chain(benchmark::State& state, const QByteArray& text, TKVTBarType type, bool check) {
    for (auto _ : state) {
        const bool valid = TBarcode::IsValidCode(text, type, check, true);
        const QByteArray pattern = TBarcode::Encode(text, type, check, true, true).Pattern;
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(TBarcode::BarCodeWidth(pattern, 300, 3.0f, true));
    }
}

void BM_EAN13(benchmark::State& state) {
    Chain(state, "590123412345", btEAN13, true);
}
void BM_Code39(benchmark::State& state) {
    Chain(state, "VELLORA-123456", btCODE39, true);
}
void BM_Code39Ex(benchmark::State& state) {
    Chain(state, "Vellora label 42", btCODE39EX, true);
}
void BM_Code93Ex(benchmark::State& state) {
    Chain(state, "Vellora label 42", btCODE93EX, false);
}
void BM_Code128Auto(benchmark::State& state) {
    Chain(state, "Lot 12345678 batch A-7 \xe9t\xe9", btCODE128AUTO, false);
}
void BM_GS1128(benchmark::State& state) {
    Chain(state, "(01)09501101530003(10)ABC123", btEAN128AUTO, false);
}
void BM_Interleaved25(benchmark::State& state) {
    Chain(state, "1234567890123", btINTER_25, true);
}

} // namespace

BENCHMARK(BM_EAN13);
BENCHMARK(BM_Code39);
BENCHMARK(BM_Code39Ex);
BENCHMARK(BM_Code93Ex);
BENCHMARK(BM_Code128Auto);
BENCHMARK(BM_GS1128);
BENCHMARK(BM_Interleaved25);
