// The merge run's paging: every label of a 10,000-record CSV (10 fields, 5 data-bound items,
// 7 rows of 3 labels a sheet) through NextData; random GoToPage with and without per-record copy counts;
// FillDataPage of a 200-cell sheet with 10 items. Goals (Release): one random GoToPage under
// 100 us in both cases, one FillDataPage under 5 ms.
#include "core/document/merge/Data.h"
#include "core/tests/document/TestLabel.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using kvt::test::TTestLabel;

constexpr int kRecords = 10000;
constexpr int kFields = 10;

struct TRun {
    QTemporaryDir Dir;
    TTestLabel Doc;

    TRun(int aRows, int aColumns, int aItems, bool aCopies) {
        QByteArray text = "copies";
        for (int f = 1; f < kFields; ++f)
            text += ",field" + QByteArray::number(f);
        text += "\n";
        for (int r = 0; r < kRecords; ++r) {
            text += QByteArray::number(r % 3 + 1);
            for (int f = 1; f < kFields; ++f)
                text += ',' + QByteArray::number(r * 10 + f);
            text += '\n';
        }
        const QString path = Dir.filePath(QStringLiteral("records.csv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        // aRows x aColumns labels that fill A4 within 10 mm margins.
        kvt::TVLRMeasure& m = *Doc.Measure();
        kvt::TVLRMeasure::TChange change(m);
        m.SetBasePaperWidth(210000);
        m.SetBasePaperHeight(297000);
        m.SetBaseMarginLeft(10000);
        m.SetBaseMarginTop(10000);
        m.SetBaseGapColumns(0);
        m.SetBaseGapRows(0);
        m.SetBaseWidth(190000 / aColumns);
        m.SetBaseHeight(277000 / aRows);
        m.SetRows(aRows);
        m.SetColumns(aColumns);
        change.Commit();
        kvt::TVLRData& d = *Doc.Data();
        d.SetCsvData(path, true, kvt::scvComma, kvt::scqDoubleQuotes);
        d.SetDataSel(QStringLiteral("CsvFile"));
        d.SetLinkData(true);
        if (aCopies) d.SetFieldRepeat(QStringLiteral("copies"));
        for (int i = 0; i < aItems; ++i)
            Doc.AddDataItem(kvt::ftJson, QStringLiteral("field%1").arg(i % (kFields - 1) + 1));
        Doc.CheckPrintData();
    }
};

void BM_NextDataEveryLabel(benchmark::State& state) {
    TRun run(7, 3, 5, false);
    for (auto _ : state) {
        run.Doc.GoToPage(1, false, false);
        for (int32_t n = 1; n <= run.Doc.PrintInfo()->LabelsToPrint(); ++n) {
            for (int32_t i = 1; i <= run.Doc.GetItemsCount(); ++i)
                benchmark::DoNotOptimize(
                    run.Doc.DataValue(QStringLiteral("field3"), {}, kvt::ftJson));
            run.Doc.NextData();
        }
    }
}
BENCHMARK(BM_NextDataEveryLabel)->Unit(benchmark::kMillisecond);

void BM_GoToPageRandom(benchmark::State& state) {
    TRun run(7, 3, 5, state.range(0) != 0);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> page(2, run.Doc.PrintInfo()->PagesToPrint());
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            run.Doc.GoToPage(page(rng), false, false);
    state.SetItemsProcessed(state.iterations() * 100);
}
// Argument 1: records carry their own copy counts (FieldRepeat).
BENCHMARK(BM_GoToPageRandom)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FillDataPage(benchmark::State& state) {
    TRun run(20, 10, 10, false);
    int32_t page = 2;
    for (auto _ : state) {
        run.Doc.GoToPage(page, false, false);
        run.Doc.FillDataPage(page);
        page = page % (run.Doc.PrintInfo()->PagesToPrint() - 1) + 2;
    }
}
BENCHMARK(BM_FillDataPage)->Unit(benchmark::kMillisecond);

} // namespace
