// How fast the data source loads and walks a print merge: Reset, then every label of 10,000
// records with 10 fields read each, from a CSV file and from JSON text. Goal: under 200 ms
// each (Release).
#include "core/document/merge/Data.h"
#include "core/rtl/Json.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 10000;
constexpr int kFields = 10;

QString FieldName(int f) {
    return QStringLiteral("field%1").arg(f);
}

QByteArray CsvText() {
    QByteArray text;
    for (int f = 0; f < kFields; ++f)
        text += (f ? ";" : "") + FieldName(f).toUtf8();
    text += "\r\n";
    for (int r = 0; r < kRecords; ++r) {
        for (int f = 0; f < kFields; ++f)
            text += (f ? ";" : "") +
                    (f == 3 ? QByteArray("\"quoted; text\"") : QByteArray::number(r * 10 + f));
        text += "\r\n";
    }
    return text;
}

QString JsonText() {
    kvt::TJson rows = kvt::TJson::array();
    for (int r = 0; r < kRecords; ++r) {
        kvt::TJson o = kvt::TJson::object();
        for (int f = 0; f < kFields; ++f) {
            if (f % 2)
                o[kvt::ToUtf8(FieldName(f))] = r * 10 + f;
            else
                o[kvt::ToUtf8(FieldName(f))] = "text " + std::to_string(r);
        }
        rows.push_back(std::move(o));
    }
    kvt::TJson root = kvt::TJson::object();
    root["rows"] = std::move(rows);
    return kvt::JsonToString(root);
}

void BM_MergeCsv(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merge.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(CsvText());
    file.close();
    kvt::TVLRData data(nullptr);
    data.SetCsvData(path, true, kvt::scvSemicolon, kvt::scqDoubleQuotes);
    data.SetDataSel(QStringLiteral("CsvFile"));
    data.SetLinkData(true);
    for (auto _ : state) {
        data.Reset();
        data.First();
        qsizetype chars = 0;
        for (int32_t l = 0; l < data.Numlabels(); ++l, data.Next())
            for (int f = 0; f < kFields; ++f) {
                const int32_t pos = data.GetCsvPos(FieldName(f));
                chars += data.CsvFields().value(pos).size();
            }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_MergeCsv)->Unit(benchmark::kMillisecond);

void BM_MergeJson(benchmark::State& state) {
    kvt::TVLRData data(nullptr);
    data.SetJson(JsonText());
    data.SetDataSel(QStringLiteral("rows"));
    data.SetLinkData(true);
    std::vector<std::string> keys;
    for (int f = 0; f < kFields; ++f)
        keys.push_back(kvt::ToUtf8(FieldName(f)));
    for (auto _ : state) {
        data.Reset();
        data.First();
        qsizetype chars = 0;
        for (int32_t l = 0; l < data.Numlabels(); ++l, data.Next())
            for (int f = 0; f < kFields; ++f)
                if (const kvt::TJson* v = kvt::JsonFind(*data.CurrentJsonRecord(), keys[size_t(f)]))
                    chars += kvt::JsonToQString(*v).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_MergeJson)->Unit(benchmark::kMillisecond);

} // namespace
