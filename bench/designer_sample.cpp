// The designer window on its bundled sample, as a user opens it: the label sheet read, its
// 1,000 customers bound from the sample's SQLite file, and page 1 of the merged print preview
// rendered; then paging on through the run. Goals: open and page 1 <= 300 ms after the window
// shows; each next page <= 50 ms.

#include "core/document/merge/PrintInfo.h"
#include "draw/canvas/DrawStartup.h"
#include "examples/designer/MainWindow.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/preview/Preview.h"
#include "vcl/preview/PreviewForm.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

const QString kSample = QStringLiteral(VELLORA_SAMPLES "/labels.json");

void BM_OpenSampleAndShowPageOne(benchmark::State& state) {
    TMainWindow window;
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.Document().MarkSaved();
        window.OpenFile(kSample);
        TfPreview preview(&window);
        preview.resize(900, 700);
        preview.Ini(window.Document());
        benchmark::DoNotOptimize(preview.Prev()->Page().constBits());
        state.PauseTiming();
        if (window.Document().PrintInfo()->PagesToPrint() != 42)
            state.SkipWithError("the sample is not merged");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSampleAndShowPageOne)->Unit(benchmark::kMillisecond);

void BM_NextPage(benchmark::State& state) {
    TMainWindow window;
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();
    window.OpenFile(kSample);
    TfPreview preview(&window);
    preview.resize(900, 700);
    preview.Ini(window.Document());
    const TVLRBasePrintInfo& info = *window.Document().PrintInfo();
    for (auto _ : state) {
        if (info.CurrentPage() >= info.PagesToPrint()) {
            state.PauseTiming();
            preview.butFirstClick();
            state.ResumeTiming();
        }
        preview.butNextClick();
        benchmark::DoNotOptimize(preview.Prev()->Page().constBits());
    }
}
BENCHMARK(BM_NextPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KVTDrawStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
