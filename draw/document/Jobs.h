#pragma once

// Print and export jobs. A job snapshots the document on the calling thread (after the user
// has answered the merge's lists and questions there), then renders the snapshot on its own
// worker thread, so the live document stays editable while thousands of labels go to paper or
// a file. Notices (progress, finished, the document's OnBeforePrint/OnAfterPrint) are posted to
// the thread that started the job; the job never waits for that thread, so a caller may block
// in Wait() on any thread, the UI thread included, without an event loop.

#include "core/foundation/Types.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QPrinter;

namespace kvt {

class TVLRShared;

// How a job ended.
enum class TVLRJobOutcome : uint8_t { Running, Done, Cancelled, Failed };

struct TVLRJobResult {
    TVLRJobOutcome Outcome = TVLRJobOutcome::Running;
    QString Error;    // why it failed or was refused; empty otherwise
    QString FileName; // the file written (empty for a printer)
    QString Printer;  // the printer the pages were handed to (empty for a file)
    // Why the printer holds the pages handed to it instead of printing them (a stopped queue,
    // a job on hold), in the print system's words; empty when it took them to print.
    QString Held;
    // A print the print system had received when it was cancelled, and withdrew.
    bool Withdrawn = false;
    // The print system's id of the job handed over (0 when none), and whether the printer was
    // still working on it when the print ended: it is followed from there (TVLRPrintRun).
    int32_t QueuedJob = 0;
    bool Printing = false;
    int32_t Pages = 0;    // pages completed
    int32_t Labels = 0;   // labels completed
    QStringList Warnings; // the pass's warnings, e.g. labels whose code could not be printed
};

// Counters a caller may poll from any thread while the job runs.
struct TVLRJobProgress {
    int32_t LabelsDone = 0;
    int32_t LabelsTotal = 0;
    int32_t PagesDone = 0;
    int32_t PagesTotal = 0; // pages the job will print; 0 until it knows
};

class TVLRJob : public QObject {
    Q_OBJECT
public:
    ~TVLRJob() override; // cancels and joins a running worker

    // Asks the worker to stop at the next label; thread safe.
    void Cancel();
    // Blocks until the job has finished or aMilliseconds passed (-1: no limit); true when
    // finished. Needs no event loop: on the starting thread it delivers the job's notices
    // itself, so the document is as the job left it (lsPrint cleared, OnAfterPrint raised).
    bool Wait(int32_t aMilliseconds = -1);
    bool IsFinished() const;
    // Finished and its finishing notice delivered on the starting thread.
    bool IsSettled() const;
    TVLRJobProgress Progress() const;
    // The outcome; Outcome is Running until finished.
    TVLRJobResult Result() const;

signals:
    // Posted to the starting thread: at least once per page.
    void Progressed(int32_t aLabelsDone, int32_t aLabelsTotal);
    // Posted to the starting thread once, on every path.
    void Finished(const kvt::TVLRJobResult& aResult);

protected:
    TVLRJob();
    struct TState;
    std::unique_ptr<TState> fState;

    // What the finishing notice does on the starting thread besides Finished: the document it
    // reports to (errors through OnInfoMsg under aAction) and, for a print that began, the
    // lsPrint removal and OnAfterPrint.
    void Bind(TVLRShared& aDoc, const QString& aAction);
    void SetPrintEvents(bool aValue);
    // Runs aWork on a worker thread below normal priority; its result (an exception: Failed
    // with its text) finishes the job.
    void Launch(std::function<TVLRJobResult()> aWork);
    // Finishes without a worker: a job refused at start. aReport: also through OnInfoMsg.
    void Refuse(const QString& aError, bool aReport);
    // Refuses the job before any file is made: a target file that cannot be written by that
    // name. True when refused.
    bool RefuseTarget(const QString& aTarget);
    // Refuses the job, once the merge is prepared and before any file is made, when a label it
    // would place leaves the paper (SheetRefusal, JobSnapshot.h). True when refused.
    bool RefuseSheet(TVLRShared& aDoc);
    // For the worker.
    bool CancelRequested() const;
    void SetTotal(int32_t aLabels);
    void SetPagesTotal(int32_t aPages);
    void LabelDone();
    // Counts a finished page and posts the progress notice.
    void PageDone();
    // Posts aCall to the starting thread; dropped when the job is gone by then.
    void Post(std::function<void()> aCall);
    // Cancels and waits for the worker; derived jobs call it before their members go.
    void Join();

private:
    void JoinWorker();
    void Complete(TVLRJobResult aResult);
    void DeliverFinish();
};

struct TVLRPrintOptions {
    TVLRPrintOptions() = default;
    TVLRPrintOptions(QPrinter* aPrinter, bool aStopOnCodeWarning)
        : Printer(aPrinter), StopOnCodeWarning(aStopOnCodeWarning) {}
    // What the user chose at print time.
    TVLRPrintOptions(QString aPrinterName, int32_t aCopies, int32_t aFromPage, int32_t aToPage)
        : PrinterName(std::move(aPrinterName)), Copies(aCopies), FromPage(aFromPage),
          ToPage(aToPage) {}

    // A caller's printer (for instance a PDF-format QPrinter: the whole merge becomes one
    // multi-page PDF with the printer's page, resolution, creator and PDF version, written
    // beside the target and renamed over it once every byte of it is on the disk).
    // A printer of the print system (native format) gives its name, copies and page range.
    // nullptr: the printer PrinterName names, else the one the document's print information
    // names (ResetPrinter).
    QPrinter* Printer = nullptr;
    // Stop at the first label whose code could not be printed, as a failure.
    bool StopOnCodeWarning = false;
    // The printer the user chose at print time; empty: the document's.
    QString PrinterName;
    // Copies; 0: the caller's printer's, else the print information's.
    int32_t Copies = 0;
    // The pages of the run to print, from 1, both included; 0: from the first, to the last.
    int32_t FromPage = 0;
    int32_t ToPage = 0;
};

class TVLRPrintJob : public TVLRJob {
    Q_OBJECT
public:
    // Runs CheckPrintData on aDoc (dialogs, on this thread), snapshots it and starts the
    // worker. A printer's pages are spooled to a PDF of the job's own and handed to the print
    // system only once complete (TVLRPrintQueue): a cancelled or failed print sends nothing, and
    // a cancel while the pages travel withdraws the job there. Never returns nullptr: a job refused
    // at start (no printer, a bound dataset that cannot be opened on another thread, ...) is
    // returned already finished as Failed.
    static std::unique_ptr<TVLRPrintJob> Start(TVLRShared& aDoc,
                                               const TVLRPrintOptions& aOptions = {});
    ~TVLRPrintJob() override;

private:
    TVLRPrintJob();
    // The label-grid loop on the snapshot, on the worker.
    struct TPlan;
    TVLRJobResult Run(TPlan& aPlan);
    std::unique_ptr<TPlan> fPlan;
};

// What the user reads when a print on aPrinter ended as aResult: the pages handed to the
// printer (and why it holds them, when it does), a cancel that sent nothing or withdrew the job
// the print system had received, or why it failed.
QString PrintOutcomeText(const TVLRJobResult& aResult, const QString& aPrinter);

// How loud that is said: pages sent and a cancel inform, pages held warn, a failure is an error.
enum class TVLRPrintLevel : uint8_t { Information, Warning, Error };
TVLRPrintLevel PrintOutcomeLevel(const TVLRJobResult& aResult);

// "1 page", "42 pages".
QString PagesText(int32_t aPages);

// The pages a print of aDoc would run to, counted as the print counts them once it starts
// (its lists and questions are not asked here): the bound a print dialog offers.
int32_t PrintRunPages(TVLRShared& aDoc);

struct TVLRExportOptions {
    TKVTExport Kind = exPDF;
    QString FileName;
    int32_t Page = 0;       // 0: whole drawing or current page; > 0: that page of the merge
    float Scale = 1.0f;     // clamped to 0.2 .. 5.0
    int16_t Quality = 90;   // JPEG quality
    bool CheckData = false; // prepare the merge first (CheckPrintData, on this thread)
    // A sheet page of labels that leave the paper is refused; an inline preview shows the
    // sheet as it is.
    bool CheckSheet = true;
    bool Transparent = false;
    bool Fit = false; // crop to the content (only with Page 0)
};

class TVLRExportJob : public TVLRJob {
    Q_OBJECT
public:
    // As TVLRPrintJob::Start: never nullptr, refusals come back finished as Failed.
    static std::unique_ptr<TVLRExportJob> Start(TVLRShared& aDoc,
                                                const TVLRExportOptions& aOptions);
    ~TVLRExportJob() override;

private:
    TVLRExportJob();
    struct TPlan;
    TVLRJobResult Run(TPlan& aPlan);
    std::unique_ptr<TPlan> fPlan;
};

} // namespace kvt

Q_DECLARE_METATYPE(kvt::TVLRJobResult)
