// Saving and loading whole documents: 100,000 generic items in the binary and the JSON form,
// and a layer with a 5 MB embedded image. Goals: the JSON load within 3x of parsing the same
// text alone (BM_ParseJsonOnly), the binary load faster than the JSON one.
#include "core/rtl/Json.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/document/TestLabel.h"

#include <benchmark/benchmark.h>
#include <memory>

using kvt::test::TTestLabel;

namespace {

constexpr int kItems = 100000;

std::unique_ptr<TTestLabel> ManyItems() {
    auto doc = std::make_unique<TTestLabel>();
    for (int i = 0; i < kItems; ++i)
        doc->AddBaseRectangle(i * 10, i * 7, 1000 + i % 500, 800);
    return doc;
}

std::unique_ptr<TTestLabel> ImageLayer() {
    auto doc = std::make_unique<TTestLabel>();
    kvt::TVLRLayer* layer = kvt::TVLRLayer::Create(doc.get());
    kvt::TKVLayerOpts o = layer->Options();
    layer->SetOptions(o.Include(kvt::lopImage));
    layer->SetEmbeded(true);
    layer->SetFileImgSize(5 * 1024 * 1024);
    for (qsizetype i = 0; i < layer->ImageBytes().size(); ++i)
        layer->ImageBytes()[i] = static_cast<char>(i * 131 % 251);
    return doc;
}

template <class Make> void Save(benchmark::State& state, Make aMake, bool aJson) {
    std::unique_ptr<TTestLabel> doc = aMake();
    for (auto _ : state) {
        QByteArray bytes = kvt::test::SavedDocument(*doc, aJson);
        benchmark::DoNotOptimize(bytes.data());
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}

template <class Make> void Load(benchmark::State& state, Make aMake, bool aJson) {
    std::unique_ptr<TTestLabel> source = aMake();
    const QByteArray bytes = kvt::test::SavedDocument(*source, aJson);
    TTestLabel doc;
    for (auto _ : state) {
        kvt::test::LoadDocument(doc, bytes, aJson);
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}

void BM_SaveBinaryItems(benchmark::State& s) {
    Save(s, ManyItems, false);
}
void BM_LoadBinaryItems(benchmark::State& s) {
    Load(s, ManyItems, false);
}
void BM_SaveJsonItems(benchmark::State& s) {
    Save(s, ManyItems, true);
}
void BM_LoadJsonItems(benchmark::State& s) {
    Load(s, ManyItems, true);
}

// The floor of the JSON load: parsing the same text without building anything.
void BM_ParseJsonOnly(benchmark::State& state) {
    std::unique_ptr<TTestLabel> source = ManyItems();
    const QByteArray bytes = kvt::test::SavedDocument(*source, true);
    for (auto _ : state) {
        kvt::TJson parsed = kvt::ParseJson(bytes);
        benchmark::DoNotOptimize(parsed);
        state.SetBytesProcessed(state.bytes_processed() + bytes.size());
    }
}

void BM_SaveBinaryImage(benchmark::State& s) {
    Save(s, ImageLayer, false);
}
void BM_LoadBinaryImage(benchmark::State& s) {
    Load(s, ImageLayer, false);
}
void BM_SaveJsonImage(benchmark::State& s) {
    Save(s, ImageLayer, true);
}
void BM_LoadJsonImage(benchmark::State& s) {
    Load(s, ImageLayer, true);
}

} // namespace

BENCHMARK(BM_SaveBinaryItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJsonItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJsonItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBinaryImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJsonImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJsonImage)->Unit(benchmark::kMillisecond);
