// Page 1 of the largest sheet the measure takes (240 x 240 labels of 5 mm on 1,200 mm paper,
// the bundled sheet's items three times over, every label printed, no records) exported as a
// PNG picture, with the items bound as the sheet has them (a counter numbers each label)
// against the same sheet with every item unbound. Goal: the bound page at most 1.5 times the
// unbound one: a page costs what it shows, not labels x bound items made before it is drawn.
//
// Through the demo program, as a user runs it: the whole first page of that sheet as PDF (refused
// by the bound on what one page may hold) and as PNG, each with the program's peak memory; the
// time from SIGTERM to the end of a large PDF page under way (the page is dropped, not written
// out); the last page of a run of 2^31 - 1 labels over 1,000 records with copies against its
// first page (the labels before a page are counted, not walked).

#include "bench/DrawBenchMain.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"
#include "examples/tests/LargestSheet.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

#ifdef VELLORA_DESIGNER

// One run of the demo program: its wall time, peak memory and exit status.
struct TRun {
    double Ms = 0;
    double PeakMb = 0;
    int Status = -1;
    QByteArray Err;
};

// Runs the program with aArgs; aSignalWhen, asked with its error output so far, says when to
// send SIGTERM, and the time is then counted from the signal.
TRun RunDesigner(const QStringList& aArgs,
                 const std::function<bool(const QByteArray&)>& aSignalWhen = {}) {
    TRun run;
    std::vector<QByteArray> args{QByteArrayLiteral(VELLORA_DESIGNER)};
    for (const QString& a : aArgs)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    bool signalled = false;
    for (;;) {
        pollfd p = {pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            run.Err.append(buffer, n);
        }
        if (!signalled && aSignalWhen && aSignalWhen(run.Err)) {
            ::kill(pid, SIGTERM);
            clock.restart();
            signalled = true;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage = {};
    ::wait4(pid, &status, 0, &usage);
    run.Ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    run.PeakMb = usage.ru_maxrss / 1024.0;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (aSignalWhen && !signalled) run.Status = -1;
    return run;
}

QByteArray Sample() {
    QFile sample(kSample);
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

QString WriteFile(const QTemporaryDir& aFolder, const QString& aName, const QByteArray& aBytes) {
    const QString path = aFolder.filePath(aName);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(aBytes);
    return path;
}

// The whole first page of the largest sheet (57,600 labels): its time and the program's peak
// memory. PDF: refused before it is drawn, its drawing past what a page may hold; PNG: drawn.
void FullPage(benchmark::State& state, const char* aSuffix, int aStatus) {
    QTemporaryDir folder;
    const QString document = WriteFile(folder, QStringLiteral("sheet.json"),
                                       test::LargestSheetJson(Sample(), 240 * 240, true));
    const QString out = folder.filePath(QStringLiteral("page.") + QLatin1String(aSuffix));
    double peak = 0;
    for (auto _ : state) {
        const TRun run =
            RunDesigner({QStringLiteral("--export-page"), QStringLiteral("1"), out, document});
        if (run.Status != aStatus)
            state.SkipWithError(("unexpected end: " + run.Err.right(300)).constData());
        state.SetIterationTime(run.Ms / 1000.0);
        peak = std::max(peak, run.PeakMb);
    }
    state.counters["peak_mb"] = peak;
}

void BM_FullPagePdf(benchmark::State& state) {
    FullPage(state, "pdf", 1);
}
BENCHMARK(BM_FullPagePdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_FullPagePng(benchmark::State& state) {
    FullPage(state, "png", 0);
}
BENCHMARK(BM_FullPagePng)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// SIGTERM once a large PDF page (22 rows of the largest sheet, 5,280 labels) has a tenth of its
// labels drawn: the time until the program has ended.
void BM_CancelPdfPage(benchmark::State& state) {
    QTemporaryDir folder;
    const QString document = WriteFile(folder, QStringLiteral("sheet.json"),
                                       test::LargestSheetJson(Sample(), 22 * 240, true));
    const QString out = folder.filePath(QStringLiteral("page.pdf"));
    const QRegularExpression drawing(QStringLiteral("[1-9]\\d* of 5280 labels"));
    for (auto _ : state) {
        const TRun run =
            RunDesigner({QStringLiteral("--export-page"), QStringLiteral("1"), out, document},
                        [&](const QByteArray& aErr) {
                            return drawing.match(QString::fromUtf8(aErr)).hasMatch();
                        });
        if (run.Status != 128 + SIGTERM)
            state.SkipWithError(("not cancelled: " + run.Err.right(300)).constData());
        state.SetIterationTime(run.Ms / 1000.0);
    }
}
BENCHMARK(BM_CancelPdfPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// A page of the bundled sheet with a copies field and 2^31 - 1 labels over 1,000 records.
void LongRunPage(benchmark::State& state, const char* aPage) {
    QTemporaryDir folder;
    QByteArray csv = "number,name,street,city,url,copies\n";
    for (int i = 0; i < 1000; ++i)
        csv += QByteArray::number(100001 + i) + ",Name " + QByteArray::number(i) + ",Street " +
               QByteArray::number(i) + ",City,https://shop.example/" + QByteArray::number(i) + ',' +
               QByteArray::number(i % 5 + 1) + '\n';
    const QString records = WriteFile(folder, QStringLiteral("records.csv"), csv);
    QJsonObject document = QJsonDocument::fromJson(Sample()).object();
    QJsonObject info = document.value(QStringLiteral("PrintInfo")).toObject();
    info.insert(QStringLiteral("NumLabels"), std::numeric_limits<int32_t>::max());
    document.insert(QStringLiteral("PrintInfo"), info);
    QJsonObject data = document.value(QStringLiteral("Data")).toObject();
    data.insert(QStringLiteral("FieldRepeat"), QStringLiteral("copies"));
    document.insert(QStringLiteral("Data"), data);
    const QString run =
        WriteFile(folder, QStringLiteral("run.json"), QJsonDocument(document).toJson());
    const QString out = folder.filePath(QStringLiteral("page.png"));
    for (auto _ : state) {
        const TRun r = RunDesigner({QStringLiteral("--export-page"), QLatin1String(aPage), out,
                                    QStringLiteral("--data"), records, run});
        if (r.Status != 0) state.SkipWithError(("failed: " + r.Err.right(300)).constData());
        state.SetIterationTime(r.Ms / 1000.0);
    }
}

void BM_LongRunLastPage(benchmark::State& state) {
    LongRunPage(state, "89478486");
}
BENCHMARK(BM_LongRunLastPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_LongRunFirstPage(benchmark::State& state) {
    LongRunPage(state, "1");
}
BENCHMARK(BM_LongRunFirstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

#endif

} // namespace

int main(int argc, char** argv) {
    return kvt::bench::RunDrawBenchmarks(argc, argv);
}
