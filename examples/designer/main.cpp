// vellora-designer: the demo program. Without --export it opens the designer window on
// DOCUMENT (the bundled label sheet when none is named):
//
//   vellora-designer [DOCUMENT]
//
// Its headless path merges a document with its records and writes the result without a window:
//
//   vellora-designer --export OUT.pdf [--data FILE] [DOCUMENT]
//   vellora-designer --export-page N OUT.pdf|.png|.bmp|.gif|.jpeg|.jpg|.xps [--data FILE]
//   [DOCUMENT]
//
// DOCUMENT is a document file (.json or binary) or a diagram text (.mmd, .puml, ...); without
// one, the bundled label sheet. The records come from the document or from --data: a CSV file
// with a header line, a JSON file with an array of records (at top level or under a key), or an
// SQLite file (.sqlite, .db) whose table or view the document's dataset binding names. Every
// failure, damaged data included, is one line naming the file and the reason, with a non-zero
// exit status and no output file. Ctrl-C, SIGTERM and SIGHUP cancel: the job stops, its working
// file goes, the old output stays, and the status is 128 plus the signal's number (130 for
// Ctrl-C).

#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/DiagramFormat.h"
#include "core/rtl/Exception.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/JobFile.h"
#include "draw/document/Jobs.h"
#include "draw/document/Shared.h"
#include "examples/common/DocumentRecords.h"
#include "examples/designer/MainWindow.h"
#include "vcl/module/Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPrinter>
#include <QThread>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <unistd.h>

using namespace kvt;

namespace {

const char* const kProgram = "vellora-designer";

// The signal that asked to stop; 0 while none did.
volatile std::sig_atomic_t gInterrupted = 0;

// Until the job runs, the program reads (the document, its records, the run's preparation) and
// has written nothing: a signal then ends it at once with this line. Once the job runs, a
// signal cancels it and the job cleans up.
volatile std::sig_atomic_t gJobRunning = 0;
char gStopLine[1024] = {};
std::size_t gStopLineSize = 0;

extern "C" void OnInterrupt(int aSignal) {
    gInterrupted = aSignal;
    if (gJobRunning || gStopLineSize == 0) return;
    // Only what a signal handler may call: the line was made beforehand.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, gStopLine, gStopLineSize);
    ::_exit(128 + aSignal);
}

// A failure the program reports in one line and ends with.
struct TFailure {
    QString File;
    QString Reason;
};

[[noreturn]] void Fail(const QString& aFile, const QString& aReason) {
    throw TFailure{aFile, aReason};
}

QString Native(const QString& aPath) {
    return QDir::toNativeSeparators(aPath);
}

// The suffixes the page export writes, from the export formats: ".pdf", ".png", …
QStringList PageSuffixes() {
    QStringList suffixes;
    for (const TVLRExportFormat& f : ExportFormats()) {
        suffixes << u'.' + QLatin1String(f.Suffix);
        if (f.Alias) suffixes << u'.' + QLatin1String(f.Alias);
    }
    return suffixes;
}

void Usage() {
    const QByteArray pages = PageSuffixes().join(u'|').toUtf8();
    std::fprintf(stderr,
                 "usage: %s --export OUT.pdf [--data FILE] [DOCUMENT]\n"
                 "       %s --export-page N OUT%s [--data FILE] [DOCUMENT]\n",
                 kProgram, kProgram, pages.constData());
}

struct TOptions {
    QString Output;
    int32_t Page = 0; // > 0: --export-page
    QString Data;
    QString Document;
};

std::optional<TOptions> ParseArguments(const QStringList& aArgs) {
    TOptions o;
    for (qsizetype i = 1; i < aArgs.size(); ++i) {
        const QString& a = aArgs[i];
        if (a == QLatin1String("--export") && i + 1 < aArgs.size() && o.Output.isEmpty()) {
            o.Output = aArgs[++i];
        } else if (a == QLatin1String("--export-page") && i + 2 < aArgs.size() &&
                   o.Output.isEmpty()) {
            bool ok = false;
            o.Page = aArgs[++i].toInt(&ok);
            if (!ok || o.Page < 1) return std::nullopt;
            o.Output = aArgs[++i];
        } else if (a == QLatin1String("--data") && i + 1 < aArgs.size() && o.Data.isEmpty()) {
            o.Data = aArgs[++i];
        } else if (!a.startsWith(u'-') && o.Document.isEmpty()) {
            o.Document = a;
        } else {
            return std::nullopt;
        }
    }
    if (o.Output.isEmpty()) return std::nullopt;
    return o;
}

QString SampleFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/samples");
}

void LoadDocument(TVLRShared& aDoc, const QString& aFile) {
    const QFileInfo info(aFile);
    if (!info.exists()) Fail(aFile, QStringLiteral("no such document"));
    if (!info.isFile()) Fail(aFile, QStringLiteral("not a document file"));
    // Pictures a document names are looked up beside it.
    aDoc.SetImageFolder(info.absolutePath());
    try {
        if (KVTDiagramFormatFromExt(aFile) != dgAuto) {
            if (!aDoc.LoadFromDiagram(info.absoluteFilePath(), dgAuto))
                Fail(aFile, QStringLiteral("not a diagram this program can read"));
        } else {
            aDoc.LoadFromFile(info.absoluteFilePath());
        }
    } catch (const Exception& e) {
        Fail(aFile, QStringLiteral("not a readable document: ") + e.Message());
    }
}

// Makes aCaption's binding the source, taking its kind (also when it was selected before).
void Select(TVLRData& aData, const QString& aCaption) {
    aData.SetDataSel(QString());
    aData.SetDataSel(aCaption);
    aData.SetLinkData(true);
}

// The separator a CSV header line uses: the most frequent of comma, semicolon and tab.
TKVTCsvSep CsvSeparatorOf(const QString& aFile) {
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly)) Fail(aFile, f.errorString());
    const QString header = QString::fromUtf8(f.readLine());
    const int64_t comma = header.count(u','), semicolon = header.count(u';'),
                  tab = header.count(u'\t');
    if (semicolon > comma && semicolon >= tab) return scvSemicolon;
    if (tab > comma && tab > semicolon) return scvTabulator;
    return scvComma;
}

// Binds the records --data names, or the ones the document's own source needs.
std::unique_ptr<TSqliteSource> BindData(TVLRShared& aDoc, const QString& aDataFile,
                                        const QString& aDocument) {
    TVLRData& data = *aDoc.Data();
    QString file = aDataFile;
    if (file.isEmpty()) {
        if (!data.LinkData()) return nullptr;
        switch (data.DataType()) {
        case dtyCsv:
            if (!QFileInfo(data.CsvFileName()).isFile())
                Fail(data.CsvFileName(), QStringLiteral("no such data file"));
            return nullptr;
        case dtyDataset:
            // The document names a dataset; its database is the SQLite file of that name
            // beside the document (the sample's "Customers" reads customers.sqlite).
            file = DatabaseBeside(aDocument, data.DataSel());
            break;
        default: return nullptr;
        }
    }
    const QFileInfo info(file);
    if (!info.exists()) Fail(file, QStringLiteral("no such data file"));
    if (!info.isFile()) Fail(file, QStringLiteral("not a data file"));
    const QString suffix = info.suffix().toLower();
    try {
        if (suffix == QLatin1String("csv")) {
            data.SetCsvData(info.absoluteFilePath(), true, CsvSeparatorOf(file), scqDoubleQuotes);
            for (int32_t i = data.Datasets()->Count() - 1; i >= 0; --i)
                if (data.Datasets()->Items(i)->DataType() == dtyCsv) {
                    Select(data, data.Datasets()->Items(i)->Caption());
                    break;
                }
            if (data.DataType() != dtyCsv) Fail(file, QStringLiteral("no header line"));
            return nullptr;
        }
        if (suffix == QLatin1String("json")) {
            BindJsonFile(data, info.absoluteFilePath());
            return nullptr;
        }
        if (suffix == QLatin1String("sqlite") || suffix == QLatin1String("db")) {
            const QString name = data.DataType() == dtyDataset && !data.DataSel().isEmpty()
                                     ? data.DataSel()
                                     : QStringLiteral("Customers");
            auto source = std::make_unique<TSqliteSource>(file, name);
            BindDataset(data, name, source->Dataset());
            Select(data, name);
            return source;
        }
    } catch (const Exception& e) {
        Fail(file, e.Message());
    }
    Fail(file, QStringLiteral("not a data file this program reads (.csv, .json, .sqlite, .db)"));
}

void CheckOutput(const QString& aOutput) {
    const QFileInfo info(aOutput);
    if (info.isDir()) Fail(aOutput, QStringLiteral("is a folder"));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        Fail(aOutput,
             QStringLiteral("the folder %1 does not exist").arg(Native(folder.filePath())));
    // A name the file system does not take is refused now, not after the whole merge.
    if (const QString why = TVLRJobFile::TargetError(aOutput); !why.isEmpty()) throw Exception(why);
}
// Progress on stderr: a bar redrawn in place on a terminal, a plain line per tenth otherwise.
class TProgress {
public:
    TProgress() : fTerminal(isatty(STDERR_FILENO) == 1) { fClock.start(); }

    void Show(const TVLRJobProgress& aP) {
        // Nothing before the first label: a merge its data stops before then says only why.
        if (aP.LabelsTotal <= 0 || aP.LabelsDone <= 0) return;
        if (fTerminal) {
            const double seconds = std::max(1e-3, fClock.elapsed() / 1000.0);
            const int width = 30;
            const int filled = static_cast<int>(int64_t(aP.LabelsDone) * width / aP.LabelsTotal);
            std::fprintf(stderr, "\r[%s%s] %d/%d labels, %.0f records/s ",
                         QByteArray(filled, '#').constData(),
                         QByteArray(width - filled, '-').constData(), aP.LabelsDone, aP.LabelsTotal,
                         aP.LabelsDone / seconds);
            fDirty = true;
        } else {
            const int tenth = static_cast<int>(int64_t(aP.LabelsDone) * 10 / aP.LabelsTotal);
            if (tenth == fLastTenth) return;
            fLastTenth = tenth;
            std::fprintf(stderr, "%s: %d of %d labels\n", kProgram, aP.LabelsDone, aP.LabelsTotal);
        }
        std::fflush(stderr);
    }
    // A finished run keeps its bar; a failed one clears it, so that its line stands alone.
    void End(bool aDone) {
        if (fDirty) std::fputs(aDone ? "\n" : "\r\033[K", stderr);
        fDirty = false;
    }

private:
    bool fTerminal;
    bool fDirty = false;
    int fLastTenth = -1;
    QElapsedTimer fClock;
};

// Waits for the job, showing progress and passing on Ctrl-C.
TVLRJobResult Follow(TVLRJob& aJob) {
    TProgress progress;
    bool cancelled = false;
    while (!aJob.Wait(100)) {
        // The job's notices to the document arrive as posted events.
        QCoreApplication::processEvents();
        if (gInterrupted && !cancelled) {
            aJob.Cancel();
            cancelled = true;
        }
        progress.Show(aJob.Progress());
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const TVLRJobResult result = aJob.Result();
    if (result.Outcome == TVLRJobOutcome::Done) progress.Show(aJob.Progress());
    progress.End(result.Outcome == TVLRJobOutcome::Done);
    return result;
}

int Run(const TOptions& aOptions) {
    QElapsedTimer clock;
    clock.start();
    const QString document = aOptions.Document.isEmpty()
                                 ? SampleFolder() + QStringLiteral("/labels.json")
                                 : aOptions.Document;
    const TVLRExportFormat* format = ExportFormatOfFile(aOptions.Output);
    if (aOptions.Page > 0) {
        if (format == nullptr)
            Fail(aOptions.Output, QStringLiteral("not a picture or page format (%1)")
                                      .arg(PageSuffixes().join(QStringLiteral(", "))));
    } else if (format == nullptr || !format->WholeRun) {
        Fail(aOptions.Output, QStringLiteral("--export writes a PDF file (.pdf)"));
    }
    CheckOutput(aOptions.Output);
    const QByteArray stop = QStringLiteral("%1: cancelled, %2 not written\n")
                                .arg(QString::fromLatin1(kProgram), Native(aOptions.Output))
                                .toLocal8Bit()
                                .left(sizeof(gStopLine) - 1);
    std::memcpy(gStopLine, stop.constData(), static_cast<std::size_t>(stop.size()));
    gStopLineSize = static_cast<std::size_t>(stop.size());
    if (gInterrupted) return 128 + gInterrupted;

    TVLRShared doc;
    LoadDocument(doc, document);
    const std::unique_ptr<TSqliteSource> source = BindData(doc, aOptions.Data, document);
    if (gInterrupted) return 128 + gInterrupted;

    // The printer outlives the job that prints on it.
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<TVLRJob> job;
    if (aOptions.Page > 0) {
        TVLRExportOptions o;
        o.Kind = *format->Kind;
        o.FileName = aOptions.Output;
        o.Page = aOptions.Page;
        o.Scale = ExportFileScale(*format);
        o.CheckData = true;
        job = TVLRExportJob::Start(doc, o);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setOutputFileName(QFileInfo(aOptions.Output).absoluteFilePath());
        printer.setCreator(QString::fromLatin1(kProgram));
        TVLRPrintOptions o;
        o.Printer = &printer;
        job = TVLRPrintJob::Start(doc, o);
    }
    // From here a signal cancels the job, which ends within a second wherever it is.
    gJobRunning = 1;
    const TVLRJobResult result = Follow(*job);
    switch (result.Outcome) {
    case TVLRJobOutcome::Done: break;
    case TVLRJobOutcome::Cancelled:
        std::fprintf(stderr, "%s: cancelled, %s not written\n", kProgram,
                     qPrintable(Native(aOptions.Output)));
        return 128 + (gInterrupted ? gInterrupted : SIGINT);
    default:
        Fail(aOptions.Output, result.Error.isEmpty() ? QStringLiteral("failed") : result.Error);
    }
    for (const QString& w : result.Warnings)
        std::fprintf(stderr, "%s: warning: %s\n", kProgram, qPrintable(w));
    std::printf("%s: %d %s, %d %s, %.2f s\n", qPrintable(Native(aOptions.Output)), result.Pages,
                result.Pages == 1 ? "page" : "pages", result.Labels,
                result.Labels == 1 ? "label" : "labels", clock.elapsed() / 1000.0);
    return 0;
}

// The window: the document named on the command line, else the bundled sample.
int RunWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vellora"));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    KVTVclStartup();
    const QStringList args = app.arguments();
    if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(u'-'))) {
        std::fprintf(stderr, "usage: %s [DOCUMENT]\n", kProgram);
        Usage();
        return 2;
    }
    TMainWindow window;
    window.show();
    const QString sample = SampleFolder() + QStringLiteral("/labels.json");
    if (args.size() == 2)
        window.OpenFile(args[1]);
    else if (QFileInfo::exists(sample))
        window.OpenFile(sample);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    bool exporting = false;
    for (int i = 1; i < argc; ++i)
        exporting = exporting || std::strncmp(argv[i], "--export", 8) == 0;
    if (!exporting) return RunWindow(argc, argv);
    // Qt's notes on the runtime folder (XDG_RUNTIME_DIR unset, or shared) are no part of an
    // export's output: a failure stays the program's one line.
    static QtMessageHandler qtHandler = nullptr;
    qtHandler = qInstallMessageHandler([](QtMsgType aType, const QMessageLogContext& aContext,
                                          const QString& aText) {
        if (aType == QtWarningMsg && aText.startsWith(QLatin1String("QStandardPaths: "))) return;
        if (qtHandler)
            qtHandler(aType, aContext, aText);
        else
            std::fprintf(stderr, "%s\n", qPrintable(aText));
    });
    // Past a file-size limit a write fails with "file too large" and the export says so,
    // instead of the program being ended without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The export needs no display; fonts and pictures still need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    // Every failure is the program's own line; the JPEG encoder's note on a refused write
    // ("Bogus message code 0") is not one.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg=false"));
    KVTDrawStartup();
    const std::optional<TOptions> options = ParseArguments(app.arguments());
    if (!options) {
        Usage();
        return 2;
    }
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP})
        sigaction(stop, &action, nullptr);
    try {
        return Run(*options);
    } catch (const TFailure& f) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, qPrintable(Native(f.File)),
                     qPrintable(f.Reason));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, qPrintable(e.Message()));
    } catch (const std::bad_alloc&) {
        // A document or its data larger than the memory the program may take.
        std::fprintf(stderr, "%s: %s: not enough memory\n", kProgram,
                     qPrintable(Native(options->Output)));
    }
    return 1;
}
