// The symbol-library view over 5,000 definitions of about 20 records each. Goals: loading the
// file and painting the first screen <= 150 ms; one scroll step by a row <= 10 ms (only the
// rows in view are drawn).

#include "core/symbols/SymbolLibrary.h"
#include "draw/canvas/DrawStartup.h"
#include "vcl/controls/ViewLibrary.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

constexpr int kSymbols = 5000;

struct TLibraryFile {
    TLibraryFile() {
        TVLRLibrary lib;
        lib.SetCategory(QStringLiteral("Bench"));
        for (int i = 0; i < kSymbols; ++i) {
            TVLRLibSymbol* d = lib.AddSymbol(QStringLiteral("S%1").arg(i), QStringLiteral("Parts"),
                                             QString(), unMM, 0, 0);
            const float o = float(i % 7);
            d->LineWidth(0.3f).Filled(i % 2 == 0).BackColor(0xFFCCE0FFu).ForeColor(0xFF102030u);
            d->Rectangle(0, 0, 12 + o, 8, 0).Circle(6, 4, 2.5f).Line(0, 0, 12, 8).Line(0, 8, 12, 0);
            d->Polygon({1, 1, 4, 1, 4, 3}).Polyline({5, 5, 7, 6, 9, 5, 11, 6});
            d->Arc(2, 6, 4, 7, 6, 6).Sector(9, 2, 1.5f, 0, 120);
            d->Path(true).Line(13, 0, 16, 0).Line(16, 0, 16, 3).Line(16, 3, 13, 3).Path(false);
            d->Bezier({0, 9, 3, 12, 6, 6, 9, 9}, false).Ellipse(14, 6, 2, 1);
            d->UpdateBounds();
        }
        path = dir.filePath(QStringLiteral("bench.lyp"));
        lib.SaveToFile(path);
    }
    QTemporaryDir dir;
    QString path;
};

const TLibraryFile& File() {
    static TLibraryFile file;
    return file;
}

TVLRViewLibrary* ShownView() {
    static TVLRViewLibrary* view = [] {
        auto* v = new TVLRViewLibrary();
        v->SetSymbolWidth(120);
        v->SetSymbolHeight(100);
        v->resize(700, 600);
        v->show();
        return v;
    }();
    return view;
}

void BM_LoadAndFirstPaint(benchmark::State& state) {
    const QString& path = File().path;
    TVLRViewLibrary* v = ShownView();
    QImage screen(v->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        v->LoadSymbols(path, QStringLiteral("*"));
        v->viewport()->render(&screen); // the paint the window would get
    }
    state.counters["symbols"] = v->NumSym();
}
BENCHMARK(BM_LoadAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    TVLRViewLibrary* v = ShownView();
    v->LoadSymbols(File().path, QStringLiteral("*"));
    QScrollBar* bar = v->verticalScrollBar();
    QImage screen(v->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar->triggerAction(bar->value() >= bar->maximum() ? QAbstractSlider::SliderToMinimum
                                                          : QAbstractSlider::SliderSingleStepAdd);
        v->viewport()->render(&screen);
    }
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
