// The poly-text item's hot paths. Goals (Release): one merge fill of a QR item bound to a
// 100-character field (FillData, encoding, SVG) under 1 ms; the SVG of a version 40 QR Code
// (about 15,000 module rectangles) under 10 ms.
#include "core/document/merge/Data.h"
#include "core/tests/barcodes/polytext/PolyTextFront.h"
#include "core/tests/document/TestLabel.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kvt::test::TPolyText;
using kvt::test::TTestLabel;

constexpr int kRecords = 200;

void BM_MergeFillQR100(benchmark::State& state) {
    QTemporaryDir dir;
    QByteArray text = "code\n";
    for (int r = 0; r < kRecords; ++r) {
        QByteArray code = "https://example.org/lot/" + QByteArray::number(r) + '/';
        while (code.size() < 100)
            code += char('a' + (code.size() + r) % 26);
        text += code + '\n';
    }
    const QString path = dir.filePath(QStringLiteral("records.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    TTestLabel doc;
    kvt::TVLRData& d = *doc.Data();
    d.SetCsvData(path, true, kvt::scvComma, kvt::scqDoubleQuotes);
    d.SetDataSel(QStringLiteral("CsvFile"));
    d.SetLinkData(true);
    doc.CheckPrintData();
    auto* p = doc.NewItem<TPolyText>(false);
    p->SetBase(1, 20000, 20000);
    p->SetPolyType(kvt::poQR);
    p->SetData(QStringLiteral("\u00ACCsvFile"));
    p->AddElement({}, {})->SetField(QStringLiteral("{code"));
    if (!p->GetIsData()) {
        state.SkipWithError("the item is not bound to the CSV field");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        p->FillData(true);
        QStringList defs, body;
        p->WriteSVG(defs, body, kvt::svCurrentUnit, 1.0f, false);
        benchmark::DoNotOptimize(body);
        if (++n % kRecords == 0)
            d.Reset();
        else
            d.Next();
    }
    if (!p->IsValid()) state.SkipWithError("the merged code did not encode");
}
BENCHMARK(BM_MergeFillQR100)->Unit(benchmark::kMicrosecond);

void BM_SvgQRVersion40(benchmark::State& state) {
    TTestLabel doc;
    auto* p = doc.NewItem<TPolyText>(false);
    p->SetBase(1, 20000, 20000);
    p->SetPolyType(kvt::poQR);
    p->AddElement(QString(2900, u'v'), {});
    p->CalcValues(2);
    if (p->Rows() != 177) {
        state.SkipWithError("not a version 40 symbol");
        return;
    }
    for (auto _ : state) {
        QStringList defs, body;
        p->WriteSVG(defs, body, kvt::svCurrentUnit, 1.0f, false);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_SvgQRVersion40)->Unit(benchmark::kMillisecond);

} // namespace
