// The pixel filters of printed pictures on a 4000 x 3000 photograph-like image: grey, black and
// white at 128, and the round crop. Goal: each <= 25 ms, with no allocation per pixel.

#include "bench/DrawBenchMain.h"
#include "draw/canvas/PixelFilters.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

// Smooth shading with grain, so neither filter meets only one kind of pixel.
const QImage& Photo() {
    static const QImage photo = [] {
        QImage image(4000, 3000, QImage::Format_ARGB32_Premultiplied);
        uint32_t seed = 12345;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                const int grain = int((seed >> 16) % 31) - 15;
                const auto c = [&](int v) { return std::clamp(v + grain, 0, 255); };
                line[x] = qRgb(c(40 + 200 * x / 4000), c(230 - 180 * y / 3000),
                               c(90 + 120 * (x + y) / 7000));
            }
        }
        return image;
    }();
    return photo;
}

// Each pass filters a fresh copy; the copy is not timed.
template <typename F> void Run(benchmark::State& state, F&& aFilter) {
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = Photo().copy();
        state.ResumeTiming();
        aFilter(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(Photo().width()) * Photo().height());
}

void BM_GrayScale(benchmark::State& state) {
    Run(state, [](QImage& i) { ConvertGrayScale(i); });
}
BENCHMARK(BM_GrayScale)->Unit(benchmark::kMillisecond);

void BM_BlackWhite(benchmark::State& state) {
    Run(state, [](QImage& i) { ConvertBlackWhite(i, 128); });
}
BENCHMARK(BM_BlackWhite)->Unit(benchmark::kMillisecond);

void BM_CircularMask(benchmark::State& state) {
    Run(state, [](QImage& i) { ApplyCircularMask(i); });
}
BENCHMARK(BM_CircularMask)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
