// The print job on the product's main road: an A4 sheet of 3 x 8 labels (two bound texts, a
// Code 128 and a QR code) merged with 10,000 records from an SQLite file, a CSV file and a JSON
// file to a PDF-format QPrinter, beside bare Qt drawing the same texts and rectangles with
// QPdfWriter. Goals: >= 1,400 records/s for the whole job and within 1.5x the bare-Qt time;
// 100 pages (2,400 labels) <= 1 s; an A4 page to PNG at 300 dpi <= 150 ms; peak RSS of a job
// of 50,000 labels <= 1.2x that of 1,000, for each of the three sources, each job in a process
// of its own (run with --rss-labels=N --rss-source=sqlite|csv|json --rss-dir=DIR to print one
// job's peak in kB). The Quick document prints the same sheet with its paper profile (the
// printer asked for 1200 dpi) beside the shared document on a 1200 dpi printer: goal within
// 1.1x of its records/s.

#include "core/rtl/SqlDataSet.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"
#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/items/Text.h"
#include "fmx/document/VelloraFMX.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

using namespace kvt;

namespace {

QString Customer(int i) {
    return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
}

enum TSource { srSqlite, srCsv, srJson };

// The records as an SQLite file, a CSV file and a JSON file, made once per count in a folder
// of their own, or found in aFolder as an earlier run made them.
struct TSources {
    QTemporaryDir Dir;
    QString Folder;
    QString Connection;
    QString Csv;
    QString Json;
    explicit TSources(int aCount, const QString& aFolder = QString()) {
        static int serial = 0;
        Folder = aFolder.isEmpty() ? Dir.path() : aFolder;
        Connection = QStringLiteral("bench-merge-%1").arg(++serial);
        Csv = Folder + QStringLiteral("/merge.csv");
        Json = Folder + QStringLiteral("/merge.json");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        db.setDatabaseName(Folder + QStringLiteral("/merge.db"));
        db.open();
        if (!aFolder.isEmpty()) return;
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE people(id INTEGER, customer TEXT)"));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO people VALUES (?, ?)"));
        QFile file(Csv);
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        QFile jsonFile(Json);
        jsonFile.open(QIODevice::WriteOnly);
        QTextStream json(&jsonFile);
        out << "id,customer,qr\n";
        json << "{\"records\":[";
        for (int i = 1; i <= aCount; ++i) {
            q.addBindValue(i);
            q.addBindValue(Customer(i));
            q.exec();
            out << i << ',' << Customer(i) << ",QR-" << Customer(i) << '\n';
            json << (i > 1 ? ",\n" : "") << "{\"id\":" << i << ",\"customer\":\"" << Customer(i)
                 << "\",\"qr\":\"QR-" << Customer(i) << "\"}";
        }
        json << "]}";
        db.commit();
    }
};

void MakeSheet(TVLRShared& aDoc) {
    TVLRMeasure& m = *aDoc.Measure();
    // The values fit only together: one change, checked once.
    TVLRMeasure::TChange change(m);
    m.SetBasePaperWidth(210000);
    m.SetBasePaperHeight(297000);
    m.SetBaseWidth(70000);
    m.SetBaseHeight(37125);
    m.SetRows(8);
    m.SetColumns(3);
    // The three columns and eight rows fill the paper exactly: no margins, no gaps.
    m.SetBaseMarginLeft(0);
    m.SetBaseMarginTop(0);
    m.SetBaseGapColumns(0);
    m.SetBaseGapRows(0);
    change.Commit();
    for (const auto& [y, field] : {std::pair{2000, "id"}, std::pair{7000, "customer"}}) {
        auto* text = dynamic_cast<TVLRText*>(aDoc.AddBaseText(3000, y));
        text->SetFontHeight(3.0f);
        text->SetData(ftField, QString::fromLatin1(field), QString());
    }
    dynamic_cast<TVLRBarcode*>(aDoc.AddBaseBarcode(3000, 14000, QByteArray("C0000"), btCODE128B))
        ->SetData(ftField, QStringLiteral("customer"), QString());
    auto* qr = dynamic_cast<TVLRQRCode*>(aDoc.AddBaseQRCode(50000, 3000, QStringLiteral("QR")));
    qr->SetBarWidth(0.5f);
    qr->SetBarHeight(0.5f);
    qr->SetData(ftField, QStringLiteral("qr"), QString());
    aDoc.CalcPending();
}

// One whole job: aDoc bound to the source, printed to a PDF-format QPrinter at aDpi.
int64_t PrintDocument(TVLRShared& doc, TSources& aSources, TSource aSource, int aCount,
                      const QString& aPdf, int aDpi) {
    MakeSheet(doc);
    std::unique_ptr<TSqlDataSet> data;
    switch (aSource) {
    case srSqlite:
        data = std::make_unique<TSqlDataSet>(
            QSqlDatabase::database(aSources.Connection, false),
            QStringLiteral("SELECT id, customer, 'QR-' || customer AS qr FROM people ORDER BY id"),
            QStringLiteral("People"));
        data->Open();
        doc.Data()->Datasets()->Add()->SetDataset(data.get());
        doc.Data()->SetDataSel(QStringLiteral("People"));
        break;
    case srCsv:
        doc.Data()->SetCsvData(aSources.Csv, true, scvComma, scqDoubleQuotes);
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        break;
    case srJson:
        // Read from the file as the run reaches the records, as the command line does.
        doc.Data()->SetJsonFile(aSources.Json);
        doc.Data()->SetDataSel(QStringLiteral("records"));
        break;
    }
    doc.Data()->SetLinkData(true);
    doc.PrintInfo()->SetNumLabs(aCount);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(aDpi);
    printer.setOutputFileName(aPdf);
    auto job = TVLRPrintJob::Start(doc, {&printer, false});
    job->Wait();
    const TVLRJobResult r = job->Result();
    if (aSource == srSqlite) doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    if (r.Outcome != TVLRJobOutcome::Done) return -1;
    return r.Labels;
}

int64_t PrintOnce(TSources& aSources, TSource aSource, int aCount, const QString& aPdf) {
    TVLRShared doc;
    return PrintDocument(doc, aSources, aSource, aCount, aPdf, 600);
}

void PrintMerge(benchmark::State& state, TSource aSource) {
    const int count = static_cast<int>(state.range(0));
    TSources sources(count);
    const QString pdf = sources.Dir.filePath(QStringLiteral("out.pdf"));
    int64_t labels = 0;
    for (auto _ : state) {
        const int64_t n = PrintOnce(sources, aSource, count, pdf);
        if (n < 0) {
            state.SkipWithError("the print job failed");
            return;
        }
        labels += n;
    }
    state.counters["records/s"] = benchmark::Counter(double(labels), benchmark::Counter::kIsRate);
    state.counters["PDF MB"] = double(QFile(pdf).size()) / 1e6;
}

void BM_PrintMergeSqlite(benchmark::State& state) {
    PrintMerge(state, srSqlite);
}
BENCHMARK(BM_PrintMergeSqlite)
    ->Arg(10000)
    ->Arg(2400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_PrintMergeCsv(benchmark::State& state) {
    PrintMerge(state, srCsv);
}
BENCHMARK(BM_PrintMergeCsv)
    ->Arg(10000)
    ->Arg(2400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_PrintMergeJson(benchmark::State& state) {
    PrintMerge(state, srJson);
}
BENCHMARK(BM_PrintMergeJson)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same SQLite job at 1200 dpi from the shared document and from the Quick document.
void PrintMergeAt1200(benchmark::State& state, bool aQuick) {
    const int count = static_cast<int>(state.range(0));
    TSources sources(count);
    const QString pdf = sources.Dir.filePath(QStringLiteral("out.pdf"));
    int64_t labels = 0;
    for (auto _ : state) {
        std::unique_ptr<TVLRShared> doc =
            aQuick ? std::make_unique<TVelloraFMX>() : std::make_unique<TVLRShared>();
        const int64_t n = PrintDocument(*doc, sources, srSqlite, count, pdf, 1200);
        if (n < 0) {
            state.SkipWithError("the print job failed");
            return;
        }
        labels += n;
    }
    state.counters["records/s"] = benchmark::Counter(double(labels), benchmark::Counter::kIsRate);
}

void BM_PrintMergeShared1200(benchmark::State& state) {
    PrintMergeAt1200(state, false);
}
BENCHMARK(BM_PrintMergeShared1200)
    ->Arg(2400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_PrintMergeQuick1200(benchmark::State& state) {
    PrintMergeAt1200(state, true);
}
BENCHMARK(BM_PrintMergeQuick1200)
    ->Arg(2400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Bare Qt: the same two texts, 28 bars and a 21 x 21 module symbol per label, straight to
// QPdfWriter at 600 dpi.
void BM_BareQtPdf(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bare.pdf"));
    const double dot = 600 / 25.4;
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(int(3 * dot));
        p.setFont(font);
        for (int i = 0; i < count; ++i) {
            if (i > 0 && i % 24 == 0) writer.newPage();
            const int cell = i % 24;
            const double x0 = (cell % 3) * 70 * dot;
            const double y0 = (cell / 3) * 37.125 * dot;
            p.setPen(Qt::black);
            p.drawText(QPointF(x0 + 3 * dot, y0 + 5 * dot), QString::number(i + 1));
            p.drawText(QPointF(x0 + 3 * dot, y0 + 10 * dot), Customer(i + 1));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (int b = 0; b < 28; ++b)
                p.drawRect(QRectF(x0 + (6 + b * 0.9) * dot, y0 + 14 * dot, 0.3 * dot * (1 + b % 3),
                                  10 * dot));
            for (int m = 0; m < 21 * 21; ++m)
                if ((m * 2654435761u >> 7) & 1)
                    p.drawRect(QRectF(x0 + (52 + (m % 21) * 0.5) * dot,
                                      y0 + (5 + (m / 21) * 0.5) * dot, 0.5 * dot, 0.5 * dot));
        }
    }
    state.counters["records/s"] =
        benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareQtPdf)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One merged A4 page exported to PNG at 300 dpi (scale 3.125).
void BM_ExportPngA4At300(benchmark::State& state) {
    TSources sources(24);
    TVLRShared doc;
    MakeSheet(doc);
    doc.Data()->SetCsvData(sources.Csv, true, scvComma, scqDoubleQuotes);
    doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
    doc.Data()->SetLinkData(true);
    TVLRExportOptions o;
    o.Kind = exPNG;
    o.FileName = sources.Dir.filePath(QStringLiteral("page.png"));
    o.Page = 1;
    o.Scale = 3.125f;
    for (auto _ : state) {
        auto job = TVLRExportJob::Start(doc, o);
        job->Wait();
        if (job->Result().Outcome != TVLRJobOutcome::Done) {
            state.SkipWithError("the export failed");
            return;
        }
    }
}
BENCHMARK(BM_ExportPngA4At300)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The peak resident memory of this process since its program started, in kB: VmHWM belongs to
// the memory of the program itself, unlike ru_maxrss, which keeps the peak of the process the
// program was started from.
long PeakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Peak RSS of a whole job at 1,000 and 50,000 labels from each source, each job in a process of
// its own over records made beforehand. Fails when a source's ratio passes 1.2.
void BM_PeakRss(benchmark::State& state) {
    const int counts[] = {1000, 50000};
    const char* const names[] = {"sqlite", "csv", "json"};
    double worst = 0;
    for (auto _ : state) {
        for (int count : counts) {
            TSources sources(count);
            for (int source = 0; source < 3; ++source) {
                QProcess p;
                p.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--rss-labels=%1").arg(count),
                         QStringLiteral("--rss-source=%1").arg(QLatin1String(names[source])),
                         QStringLiteral("--rss-dir=%1").arg(sources.Folder)});
                p.waitForFinished(-1);
                const double kb = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toDouble();
                if (p.exitCode() != 0 || kb <= 0) {
                    state.SkipWithError("a measuring job failed");
                    return;
                }
                state.counters[QStringLiteral("%1 %2k MB")
                                   .arg(QLatin1String(names[source]))
                                   .arg(count / 1000)
                                   .toStdString()] = kb / 1024;
            }
        }
    }
    for (const char* name : names) {
        const double small = state.counters[std::string(name) + " 1k MB"];
        const double large = state.counters[std::string(name) + " 50k MB"];
        const double ratio = small > 0 ? large / small : 0;
        state.counters[std::string(name) + " ratio"] = ratio;
        worst = std::max(worst, ratio);
    }
    state.counters["worst ratio"] = worst;
    if (worst > 1.2) state.SkipWithError("peak RSS grows with the records (ratio above 1.2)");
}
BENCHMARK(BM_PeakRss)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    KVTDrawStartup();
    int rssLabels = 0;
    TSource rssSource = srSqlite;
    QString rssDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rss-labels=", 13) == 0) rssLabels = std::atoi(argv[i] + 13);
        if (std::strcmp(argv[i], "--rss-source=csv") == 0) rssSource = srCsv;
        if (std::strcmp(argv[i], "--rss-source=json") == 0) rssSource = srJson;
        if (std::strncmp(argv[i], "--rss-dir=", 10) == 0)
            rssDir = QString::fromLocal8Bit(argv[i] + 10);
    }
    if (rssLabels > 0) {
        int64_t labels = 0;
        {
            TSources sources(rssLabels, rssDir);
            QTemporaryDir out;
            labels =
                PrintOnce(sources, rssSource, rssLabels, out.filePath(QStringLiteral("rss.pdf")));
        }
        if (labels != rssLabels) return 1;
        std::printf("%ld\n", PeakRssKb());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
