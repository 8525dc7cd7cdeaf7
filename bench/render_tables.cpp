// A five-column table bound to a long detail, laid out and printed as the print thread does.
// Goals: FillData with the data layout of 1,000 rows <= 25 ms, ten times the rows <= 12 times
// the time; its Print into the recording faces <= 10 ms.

#include "bench/DrawBenchMain.h"
#include "core/document/merge/Data.h"
#include "core/tests/document/TestLabel.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/RecordingFaces.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Table.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace kvt;

namespace {

class TBenchLabel : public test::TTestLabel {
public:
    TBenchLabel() { SetItemFactory(std::make_unique<TVLRItemKinds>()); }
};

struct TBoundTable {
    TBenchLabel doc;
    TVLRTable* table;

    explicit TBoundTable(int aRows) {
        QString json = QStringLiteral("{\"orders\":[{\"id\":1,\"lines\":[");
        for (int r = 0; r < aRows; ++r)
            json += QStringLiteral("%1{\"qty\":%2,\"price\":%3,\"name\":\"item %2\",\"lot\":"
                                   "\"L-%2\",\"note\":\"packed\"}")
                        .arg(r ? "," : "")
                        .arg(r + 1)
                        .arg((r * 37 % 101) / 4.0);
        json += QStringLiteral("]}]}");
        TVLRData& d = *doc.Data();
        d.SetFormatSettings(DefaultFormatSettings());
        d.SetJson(json);
        d.SetDataSel(QStringLiteral("orders"));
        d.SetLinkData(true);
        d.Reset();
        table = doc.NewItem<TVLRTable>(false);
        table->AssignPoints({{0, 0}, {180000, 250000}});
        table->SetFixedSize(true);
        table->SetDetail(QStringLiteral("lines"));
        for (const char* f : {"name", "qty", "price", "lot", "note"})
            table->AddColumn(QString::fromLatin1(f), QString::fromLatin1(f));
        table->CalcValues(1);
    }
};

void Prepare(TVLRDraw& draw) {
    draw.SetDpix(600);
    draw.SetDpiy(600);
    draw.SetMMyToPto(static_cast<float>(600 / 25.4));
    draw.SetDashUnits();
}

void BM_TableFillData(benchmark::State& state) {
    TBoundTable t(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        t.table->FillData(true);
        benchmark::DoNotOptimize(t.table->PrintCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableFillData)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TablePrintRecording(benchmark::State& state) {
    TBoundTable t(1000);
    TVLROpLog log;
    TVLRRecordingGraphics graphics(&log);
    TVLRRecordingTextCanvas text(&log);
    TVLRPen pen;
    TVLRBrush brush;
    TVLRDraw draw;
    Prepare(draw);
    draw.aG = &graphics;
    draw.aC = &text;
    draw.aP = &pen;
    draw.aB = &brush;
    for (auto _ : state) {
        log.Clear();
        draw.aWarnings.clear();
        t.table->Print(draw);
        benchmark::DoNotOptimize(log.Ops.size());
    }
}
BENCHMARK(BM_TablePrintRecording)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
