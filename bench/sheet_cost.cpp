// Page 1 of the largest sheet the measure takes (240 x 240 labels of 5 mm on 1,200 mm paper,
// the bundled sheet's items three times over, every label printed, no records) exported as a
// PNG picture, with the items bound as the sheet has them (a counter numbers each label)
// against the same sheet with every item unbound. Goal: the bound page at most 1.5 times the
// unbound one: a page costs what it shows, not labels x bound items made before it is drawn.

#include "bench/DrawBenchMain.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"
#include "examples/tests/LargestSheet.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

const QString kSample = QStringLiteral(VELLORA_SOURCE_DIR "/examples/designer/samples/labels.json");

void ExportPageOne(benchmark::State& state, bool aBound) {
    QFile sample(kSample);
    if (!sample.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the bundled sheet cannot be read");
        return;
    }
    QByteArray json = test::LargestSheetJson(sample.readAll(), 240 * 240, aBound);
    TVLRShared doc;
    {
        QBuffer buffer(&json);
        buffer.open(QIODevice::ReadOnly);
        doc.LoadJsonFromStream(&buffer);
    }
    QTemporaryDir folder;
    TVLRExportOptions o;
    o.Kind = exPNG;
    o.FileName = folder.filePath(QStringLiteral("page.png"));
    o.Page = 1;
    o.Scale = 1.0f;
    o.CheckData = true;
    for (auto _ : state) {
        const std::unique_ptr<TVLRExportJob> job = TVLRExportJob::Start(doc, o);
        job->Wait();
        const TVLRJobResult r = job->Result();
        if (r.Outcome != TVLRJobOutcome::Done || r.Labels != 240 * 240)
            state.SkipWithError(("the page was not written: " + r.Error).toStdString().c_str());
    }
}

void BM_LargestSheetBound(benchmark::State& state) {
    ExportPageOne(state, true);
}
BENCHMARK(BM_LargestSheetBound)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LargestSheetUnbound(benchmark::State& state) {
    ExportPageOne(state, false);
}
BENCHMARK(BM_LargestSheetUnbound)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
