// The background crossing computation: every unordered pair of a document's items, as the
// worker meets them, on shapes taken beforehand. Mixed drawings of lines, polylines,
// rectangles, polygons, circles, arcs and ellipses scattered over an A3 sheet.
#include "core/document/items/ItemCrossings.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

using namespace kvt;

namespace {

constexpr int64_t kSheetW = 420000, kSheetH = 297000; // A3 in micrometres

TVLRCrossShape Segments(int32_t aID, const std::vector<TKVTPto>& aPts, bool aClosed) {
    std::vector<TVLRCrossSegment> segs;
    for (size_t i = 1; i < aPts.size(); ++i)
        segs.push_back({aPts[i - 1], aPts[i]});
    if (aClosed) segs.push_back({aPts.back(), aPts.front()});
    return SegmentShape(aID, std::move(segs));
}

// Items of 5 to 40 mm; a seeded generator keeps every run the same.
std::vector<TVLRCrossShape> Drawing(int aCount) {
    std::mt19937_64 rng(12345);
    std::uniform_int_distribution<int64_t> px(0, kSheetW), py(0, kSheetH), size(5000, 40000);
    const auto pt = [&](int64_t x, int64_t y) {
        return TKVTPto{x + size(rng) - 22500, y + size(rng) - 22500};
    };
    std::vector<TVLRCrossShape> out;
    out.reserve(static_cast<size_t>(aCount));
    for (int i = 0; i < aCount; ++i) {
        const int64_t x = px(rng), y = py(rng);
        const int32_t id = i + 1;
        switch (i % 7) {
        case 0: out.push_back(Segments(id, {{x, y}, pt(x, y)}, false)); break;
        case 1: out.push_back(Segments(id, {{x, y}, pt(x, y), pt(x, y), pt(x, y)}, false)); break;
        case 2: {
            const int64_t w = size(rng), h = size(rng);
            out.push_back(Segments(id, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true));
            break;
        }
        case 3:
            out.push_back(Segments(id, {{x, y}, pt(x, y), pt(x, y), pt(x, y), pt(x, y)}, true));
            break;
        case 4: out.push_back(CircleShape(id, x, y, size(rng) / 2)); break;
        case 5:
            out.push_back(ArcShape(id, x, y, size(rng) / 2, 0.3, 0.3 + std::numbers::pi, true));
            break;
        default: {
            const auto rx = static_cast<int32_t>(size(rng) / 2);
            out.push_back(EllipseShape(id, x, y, rx, rx / 2));
            break;
        }
        }
    }
    return out;
}

void BM_AllPairs(benchmark::State& state) {
    const std::vector<TVLRCrossShape> shapes = Drawing(static_cast<int>(state.range(0)));
    std::vector<TIntSecPoint> list;
    for (auto _ : state) {
        list.clear();
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                IntersectsWith(shapes[i], shapes[j], list);
        benchmark::DoNotOptimize(list.data());
    }
    const double n = static_cast<double>(shapes.size());
    state.counters["pairs"] = n * (n - 1) / 2;
    state.counters["crossings"] = static_cast<double>(list.size());
}
BENCHMARK(BM_AllPairs)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
