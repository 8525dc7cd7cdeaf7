// The Quick preview control and symbol view. Goals: a 3 x 10 page with 20 items per label
// <= 30 ms per paint; the next page of a 10,000-record merge <= 100 ms; a symbol view of 1,000
// symbols scrolls at <= 5 ms per frame once its cell pictures are made.

#include "bench/DrawBenchMain.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/symbols/SymbolLibrary.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"
#include "fmx/controls/ViewLibraryFMX.h"
#include "fmx/preview/PreviewFMX.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

using namespace kvt;

namespace {

constexpr int64_t kMM = 1000;
constexpr int kRows = 10;
constexpr int kCols = 3;
constexpr int kItems = 20; // per label: 10 bound texts, 10 blocks
constexpr int kRecords = 10000;

// A3 x 10 sheet of 63.5 x 28 mm labels merged from a CSV of kRecords rows.
struct TSheet {
    TSheet() {
        const QString csv = dir.filePath(QStringLiteral("labels.csv"));
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        for (int k = 1; k <= kItems / 2; ++k)
            out << "f" << k << (k < kItems / 2 ? "," : "\n");
        for (int r = 1; r <= kRecords; ++r)
            for (int k = 1; k <= kItems / 2; ++k)
                out << "R" << r << "F" << k << (k < kItems / 2 ? "," : "\n");
        f.close();

        TVLRMeasure& m = *doc.Measure();
        // The values fit only together: one change, checked once.
        TVLRMeasure::TChange change(m);
        m.SetBasePaperWidth(210 * kMM);
        m.SetBasePaperHeight(297 * kMM);
        m.SetBaseWidth(63500);
        m.SetBaseHeight(28 * kMM);
        m.SetRows(kRows);
        m.SetColumns(kCols);
        m.SetBaseMarginLeft(7 * kMM);
        m.SetBaseMarginTop(8 * kMM);
        m.SetBaseGapColumns(0);
        m.SetBaseGapRows(0);
        change.Commit();
        for (int k = 1; k <= kItems / 2; ++k) {
            auto* t = dynamic_cast<TVLRText*>(doc.AddBaseText(2 * kMM, (1 + 2 * k) * kMM));
            t->SetFontHeight(1.5f);
            t->SetData(ftField, QStringLiteral("f%1").arg(k), QString());
            auto* r = dynamic_cast<TVLRRectangle*>(
                doc.AddBaseRectangle(40 * kMM, (1 + 2 * k) * kMM, 15 * kMM, 1 * kMM));
            r->SetFilled(true);
        }
        doc.CalcPending();
        doc.Data()->SetCsvData(csv, true, scvComma, scqDoubleQuotes);
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(true);
        doc.CheckPrintData();
        doc.GoToPage(1, true, false);

        preview = std::make_unique<TVLRPreviewFMX>(window.contentItem());
        preview->setSize(QSizeF(900, 1200));
        preview->SetVellora(&doc);
    }
    QTemporaryDir dir;
    TVelloraFMX doc;
    QQuickWindow window;
    std::unique_ptr<TVLRPreviewFMX> preview;
};

// Never freed: the items must not outlive the application at exit.
TSheet& Sheet() {
    static TSheet* sheet = new TSheet;
    return *sheet;
}

void BM_PagePaint(benchmark::State& state) {
    TSheet& s = Sheet();
    for (auto _ : state)
        s.preview->redraw();
    state.counters["renders"] = s.preview->Renders();
}
BENCHMARK(BM_PagePaint)->Unit(benchmark::kMillisecond);

void BM_NextPageOfTheMerge(benchmark::State& state) {
    TSheet& s = Sheet();
    const int32_t pages = s.doc.PrintInfo()->PagesToPrint();
    int32_t page = 1;
    for (auto _ : state) {
        page = page % pages + 1;
        s.doc.GoToPage(page, true, true);
        s.preview->redraw();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_NextPageOfTheMerge)->Unit(benchmark::kMillisecond);

struct TLibraryView {
    TLibraryView() {
        TVLRLibrary lib;
        lib.SetCategory(QStringLiteral("Lib"));
        for (int i = 1; i <= 1000; ++i) {
            TVLRLibSymbol* s = lib.AddSymbol(QStringLiteral("S%1").arg(i), QStringLiteral("Parts"),
                                             QString(), unMM, 0, 0);
            s->Rectangle(0, 0, 10, 8).Line(0, 0, 10, 8).Line(0, 8, 10, 0);
            s->UpdateBounds();
            s->AdjustTranslate();
        }
        file = dir.filePath(QStringLiteral("big.lyp"));
        lib.SaveToFile(file);
        view = std::make_unique<TVLRViewLibraryFMX>(window.contentItem());
        view->setSize(QSizeF(550, 500));
        view->SetVellora(&doc);
        view->loadSymbols(file, QStringLiteral("*"));
    }
    QTemporaryDir dir;
    QString file;
    TVelloraFMX doc;
    QQuickWindow window;
    std::unique_ptr<TVLRViewLibraryFMX> view;
};

TLibraryView& View() {
    static TLibraryView* view = new TLibraryView;
    return *view;
}

void BM_SymbolViewScroll(benchmark::State& state) {
    TLibraryView& v = View();
    QImage frame(550, 500, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter painter(&frame);
        v.view->paint(&painter);
    };
    // Every cell picture once, then frames only.
    for (int pos = 0; pos <= v.view->Grid().ContentHeight; pos += 90) {
        v.view->SetVertScrollPos(pos);
        paint();
    }
    const int32_t made = v.view->ThumbnailRenders();
    int step = 0;
    for (auto _ : state) {
        v.view->SetVertScrollPos((++step % 100) * 90);
        paint();
    }
    if (v.view->ThumbnailRenders() != made) state.SkipWithError("a scroll drew a symbol again");
    state.counters["symbols"] = v.view->NumSym();
}
BENCHMARK(BM_SymbolViewScroll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
