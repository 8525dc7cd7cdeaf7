// A table filled from a JSON detail and laid out for printing. Goals: a 20-row table with four
// footer statistics filled per merged label in under 1 ms; a long detail (up to 5,000 rows)
// filled in time linear in its rows.

#include "core/document/merge/Data.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvt;
using namespace kvt::test;

// aMasters records, each with aRows lines of a quantity, a price and a text.
QString Orders(int aMasters, int aRows) {
    QString json = QStringLiteral("{\"orders\":[");
    for (int m = 0; m < aMasters; ++m) {
        json += QStringLiteral("%1{\"id\":%2,\"lines\":[").arg(m ? "," : "").arg(m + 1);
        for (int r = 0; r < aRows; ++r)
            json += QStringLiteral("%1{\"qty\":%2,\"price\":%3,\"name\":\"item %2\"}")
                        .arg(r ? "," : "")
                        .arg(r + 1)
                        .arg((r * 37 % 101) / 4.0);
        json += QStringLiteral("]}");
    }
    return json + QStringLiteral("]}");
}

struct TMerge {
    TItemsTestLabel doc;
    TTable* table;

    TMerge(int aMasters, int aRows) {
        doc.SetOptions({});
        TVLRData& d = *doc.Data();
        d.SetFormatSettings(DefaultFormatSettings());
        d.SetJson(Orders(aMasters, aRows));
        d.SetDataSel(QStringLiteral("orders"));
        d.SetLinkData(true);
        d.Reset();
        table = static_cast<TTable*>(doc.AddBaseTable(0, 0, 100000, 200000));
        table->SetDetail(QStringLiteral("lines"));
        const TKVTFooter footers[] = {foCount, foSum, foMean, foMax};
        const char* fields[] = {"name", "qty", "price", "price"};
        for (int i = 0; i < 4; ++i) {
            TVLRColumn* c =
                table->AddColumn(QString::fromLatin1(fields[i]), QString::fromLatin1(fields[i]));
            c->SetFormat(QStringLiteral("0.00"));
            c->ColumnFoot()->SetFooter(footers[i]);
            c->ColumnFoot()->SetFormat(QStringLiteral("#,##0.00"));
        }
    }
};

// One merged label after another: the next master record, then the table's fill and layout.
void BM_TablePerMergedLabel(benchmark::State& state) {
    constexpr int kMasters = 50;
    TMerge m(kMasters, 20);
    TVLRData& d = *m.doc.Data();
    int pos = 1;
    for (auto _ : state) {
        d.SetPos(pos);
        pos = pos % kMasters + 1;
        m.table->FillData(true);
        benchmark::DoNotOptimize(m.table->LineCount());
    }
}
BENCHMARK(BM_TablePerMergedLabel)->Unit(benchmark::kMicrosecond);

void BM_TableLongDetail(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TMerge m(1, rows);
    for (auto _ : state) {
        m.table->FillData(true);
        benchmark::DoNotOptimize(m.table->PrintCount());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_TableLongDetail)
    ->RangeMultiplier(2)
    ->Range(625, 5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
