// The print preview on a merged sheet of 10 x 20 labels, each with 10 bound texts and a bound
// Code 128, at page width. Goals: rendering the page <= 100 ms; one scroll step <= 2 ms (the
// page is not rendered again, only copied).

#include "vcl/preview/Preview.h"

#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Shared.h"
#include "draw/items/Barcode.h"
#include "draw/items/Text.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvt;

namespace {

constexpr int64_t kMM = 1000;
constexpr int kRows = 10;
constexpr int kCols = 20;
constexpr int kFields = 10;

struct TSheet {
    TSheet() {
        const QString csv = dir.filePath(QStringLiteral("labels.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        for (int k = 1; k <= kFields; ++k)
            out << "f" << k << (k < kFields ? "," : ",code\n");
        for (int r = 1; r <= kRows * kCols; ++r) {
            for (int k = 1; k <= kFields; ++k)
                out << "R" << r << "F" << k << ",";
            out << "CODE" << r << "\n";
        }
        f.close();

        TVLRMeasure& m = *doc.Measure();
        // The values fit only together: one change, checked once.
        TVLRMeasure::TChange change(m);
        m.SetBasePaperWidth(420 * kMM);
        m.SetBasePaperHeight(594 * kMM);
        m.SetBaseWidth(20 * kMM);
        m.SetBaseHeight(58 * kMM);
        m.SetRows(kRows);
        m.SetColumns(kCols);
        m.SetBaseMarginLeft(10 * kMM);
        m.SetBaseMarginTop(7 * kMM);
        m.SetBaseGapColumns(0);
        m.SetBaseGapRows(0);
        change.Commit();
        for (int k = 1; k <= kFields; ++k) {
            auto* t = dynamic_cast<TVLRText*>(doc.AddBaseText(1 * kMM, (1 + 3 * k) * kMM));
            t->SetFontHeight(2.0f);
            t->SetData(ftField, QStringLiteral("f%1").arg(k), QString());
        }
        auto* code = dynamic_cast<TVLRBarcode*>(
            doc.AddBaseBarcode(1 * kMM, 36 * kMM, QByteArray("CODE0"), btCODE128B));
        code->SetData(ftField, QStringLiteral("code"), QString());
        doc.CalcPending();
        doc.Data()->SetCsvData(csv, true, scvComma, scqDoubleQuotes);
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(true);
        doc.CheckPrintData();
        doc.GoToPage(1, true, false);

        preview.resize(1000, 800);
        preview.show();
        preview.SetVellora(&doc);
        preview.SetViewType(vtFitWidth);
    }
    QTemporaryDir dir;
    TVLRShared doc;
    TVLRPreview preview;
};

// Never freed: the widget must not outlive the application at exit.
TSheet& Sheet() {
    static TSheet* sheet = new TSheet;
    return *sheet;
}

void BM_PageRender(benchmark::State& state) {
    TSheet& s = Sheet();
    for (auto _ : state)
        s.preview.UpdatePreview();
    state.counters["renders"] = s.preview.Renders();
}
BENCHMARK(BM_PageRender)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    TSheet& s = Sheet();
    QScrollBar* bar = s.preview.verticalScrollBar();
    const int renders = s.preview.Renders();
    QImage screen(s.preview.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        bar->setValue((++step % 2) * 40);
        s.preview.viewport()->render(&screen); // the paint the window would get
    }
    if (s.preview.Renders() != renders) state.SkipWithError("a scroll rendered the page again");
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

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
