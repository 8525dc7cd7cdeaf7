#include "draw/document/PrintRun.h"

#include "draw/document/PrintProgressText.h"
#include "draw/document/PrintQueue.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kvt {

// Follows a job the print system holds after its print ended, on a thread of its own, asking
// the scheduler every quarter second until the job has left it (printed, given up) or the run
// goes; what changed is posted to the run.
class TVLRPrintWatch {
public:
    TVLRPrintWatch(TVLRPrintRun& aRun, const QString& aPrinter, const TVLRJobResult& aResult)
        : fThread([this, run = &aRun, printer = aPrinter, job = aResult.QueuedJob,
                   pages = aResult.Pages,
                   held = aResult.Held] { Follow(*run, printer, job, pages, held); }) {}
    ~TVLRPrintWatch() {
        {
            const std::lock_guard lock(fMutex);
            fStop = true;
        }
        fWake.notify_all();
        fThread.join();
    }

private:
    // False once the run goes.
    bool Pause(int aMs) {
        std::unique_lock lock(fMutex);
        return !fWake.wait_for(lock, std::chrono::milliseconds(aMs), [this] { return fStop; });
    }
    void Post(TVLRPrintRun& aRun, const QString& aText, TVLRPrintLevel aLevel, bool aEnded) {
        // Dropped with the run: its posted calls go with it.
        QMetaObject::invokeMethod(
            &aRun, [run = &aRun, aText, aLevel, aEnded] { run->Report(aText, aLevel, aEnded); },
            Qt::QueuedConnection);
    }
    void Follow(TVLRPrintRun& aRun, const QString& aPrinter, int32_t aJob, int32_t aPages,
                QString aHeld) {
        QString message; // the printer's last message while it worked on the job
        QString told;    // the last printer's message said
        int64_t started = 0;
        bool retryTold = false;
        // A failed attempt seen whose message was not caught yet: the printer says it for a
        // moment between attempts, so it is looked for closely, for a few seconds.
        int32_t retryPolls = 0;
        while (Pause(retryPolls > 0 ? 50 : 250)) {
            const TVLRQueuedJob q = TVLRPrintQueue::System().Follow(aPrinter, aJob);
            switch (q.State) {
            case TVLRQueuedJob::Unknown: continue;
            case TVLRQueuedJob::Printed:
                Post(aRun, PrintedText(aPages, aPrinter), TVLRPrintLevel::Information, true);
                return;
            case TVLRQueuedJob::Failed:
                Post(aRun, PrintGivenUpText(aPrinter, q.Reason), TVLRPrintLevel::Error, true);
                return;
            case TVLRQueuedJob::Held:
                if (q.Reason != aHeld) {
                    aHeld = q.Reason;
                    Post(aRun, PrintHeldText(aPages, aPrinter, aHeld), TVLRPrintLevel::Warning,
                         false);
                }
                continue;
            case TVLRQueuedJob::Waiting: break;
            }
            if (!aHeld.isEmpty()) {
                // Released, or its printer started again.
                aHeld.clear();
                told.clear();
                Post(aRun, PrintWorkingText(aPages, aPrinter, {}), TVLRPrintLevel::Information,
                     false);
            }
            if (!q.Message.isEmpty()) message = q.Message;
            // Started again while it waits: the attempt before failed.
            if (started > 0 && q.Started > 0 && q.Started != started && !retryTold &&
                retryPolls == 0)
                retryPolls = 60;
            if (retryPolls > 0 && (!message.isEmpty() || --retryPolls == 0)) {
                retryPolls = 0;
                retryTold = true;
                told = message;
                Post(aRun, PrintRetryText(aPages, aPrinter, message), TVLRPrintLevel::Warning,
                     false);
            } else if (retryPolls == 0 && !q.Message.isEmpty() && q.Message != told) {
                told = q.Message;
                Post(aRun, PrintWorkingText(aPages, aPrinter, told), TVLRPrintLevel::Information,
                     false);
            }
            if (q.Started > 0) started = q.Started;
        }
    }

    std::mutex fMutex;
    std::condition_variable fWake;
    bool fStop = false;
    std::thread fThread; // last: started once the rest is there
};

TVLRPrintRun::TVLRPrintRun(TVLRJob& aJob, const QString& aPrinter, QObject* aParent)
    : QObject(aParent), fJob(&aJob), fPrinter(aPrinter), fStatus(PrintStartText(aPrinter)) {
    if (aJob.IsSettled()) {
        const TVLRJobResult result = aJob.Result();
        QTimer::singleShot(0, this, [this, result] { End(result); });
        return;
    }
    connect(&aJob, &TVLRJob::Progressed, this, &TVLRPrintRun::Progressed);
    connect(&aJob, &TVLRJob::Finished, this, &TVLRPrintRun::End);
}

TVLRPrintRun::~TVLRPrintRun() = default;

void TVLRPrintRun::Acknowledge() {
    if (fRunning || fAcknowledged) return;
    fAcknowledged = true;
    emit AcknowledgedChanged();
}

void TVLRPrintRun::Report(const QString& aText, TVLRPrintLevel aLevel, bool aEnded) {
    if (aEnded) fWatch.reset();
    fStatus = aText;
    emit Changed();
    emit Reported(aText, aLevel, aEnded);
}

double TVLRPrintRun::Done() const {
    if (fPagesTotal <= 0) return 0;
    return std::clamp(static_cast<double>(fPagesDone) / fPagesTotal, 0.0, 1.0);
}

void TVLRPrintRun::Cancel() {
    if (!fRunning || fCancelling) return;
    fCancelling = true;
    if (fJob) fJob->Cancel();
    fStatus = QStringLiteral("Cancelling…");
    emit Changed();
}

void TVLRPrintRun::Progressed() {
    if (fCancelling || !fJob || !fRunning) return;
    const TVLRJobProgress p = fJob->Progress();
    fPagesTotal = std::max(1, p.PagesTotal);
    fPagesDone = std::clamp(p.PagesDone, 0, fPagesTotal);
    fStatus = PrintProgressText(fPagesDone, fPagesTotal, fPrinter);
    emit Changed();
}

void TVLRPrintRun::End(const TVLRJobResult& aResult) {
    if (!fRunning) return;
    fRunning = false;
    fStatus.clear();
    // A job the print system still holds is followed for as long as it is there.
    if (aResult.Outcome == TVLRJobOutcome::Done && aResult.QueuedJob > 0 &&
        (aResult.Printing || !aResult.Held.isEmpty())) {
        const QString printer = aResult.Printer.isEmpty() ? fPrinter : aResult.Printer;
        fWatch = std::make_unique<TVLRPrintWatch>(*this, printer, aResult);
    }
    emit Changed();
    emit Finished(aResult, PrintOutcomeText(aResult, fPrinter), PrintOutcomeLevel(aResult));
}

TVLRPrintCloser::TVLRPrintCloser(QObject* aParent) : QObject(aParent) {}

QString TVLRPrintCloser::Question() {
    return QCoreApplication::translate("kvt::TMainWindow",
                                       "A print or an export is still running. Stop it and quit?");
}

void TVLRPrintCloser::Add(TVLRPrintRun* aRun) {
    std::erase_if(fRuns, [](const QPointer<TVLRPrintRun>& r) {
        return !r || (!r->Running() && r->Acknowledged());
    });
    fRuns.emplace_back(aRun);
    connect(aRun, &TVLRPrintRun::Finished, this, &TVLRPrintCloser::Check, Qt::QueuedConnection);
    connect(aRun, &TVLRPrintRun::AcknowledgedChanged, this, &TVLRPrintCloser::Check);
    connect(aRun, &QObject::destroyed, this, &TVLRPrintCloser::Check, Qt::QueuedConnection);
}

bool TVLRPrintCloser::Running() const {
    return std::any_of(fRuns.begin(), fRuns.end(),
                       [](const QPointer<TVLRPrintRun>& r) { return r && r->Running(); });
}

bool TVLRPrintCloser::Pending() const {
    return std::any_of(fRuns.begin(), fRuns.end(), [](const QPointer<TVLRPrintRun>& r) {
        return r && (r->Running() || !r->Acknowledged());
    });
}

TVLRPrintCloser::TStep TVLRPrintCloser::Closing() {
    if (!Pending()) {
        fCloseWaits = false;
        return TStep::Close;
    }
    if (Running()) return TStep::Ask;
    fCloseWaits = true;
    return TStep::Wait;
}

void TVLRPrintCloser::Answer(bool aStop) {
    fCloseWaits = aStop;
    if (!aStop) return;
    for (const QPointer<TVLRPrintRun>& r : fRuns)
        if (r) r->Cancel();
    Check();
}

void TVLRPrintCloser::Check() {
    if (!Running()) emit Settled();
    if (!fCloseWaits || Pending() || fPosted) return;
    // Never in the step that wrote or acknowledged the end: the window goes on the next turn.
    fPosted = true;
    QTimer::singleShot(0, this, [this] {
        fPosted = false;
        if (!fCloseWaits || Pending()) return;
        fCloseWaits = false;
        emit CloseNow();
    });
}

QString PageRangeRefusal(int32_t aFrom, int32_t aTo, int32_t aRunPages) {
    if (aFrom > 0 && aTo > 0 && aTo < aFrom)
        return QStringLiteral("The page range %1 to %2 runs backwards: the last page comes "
                              "before the first")
            .arg(aFrom)
            .arg(aTo);
    if (aFrom > aRunPages)
        return QStringLiteral("The run has no page %1; it has %2")
            .arg(aFrom)
            .arg(PagesText(aRunPages));
    return {};
}

int32_t PreselectedPrinter(const TVLRPrinterOffer& aOffer, const QString& aStored) {
    for (const QString& name : {aStored, aOffer.Default})
        if (!name.isEmpty())
            if (const qsizetype row = aOffer.Printers.indexOf(name); row >= 0)
                return static_cast<int32_t>(row);
    return aOffer.Printers.isEmpty() ? -1 : 0;
}

QString UnreachableText(const TVLRPrinterOffer& aOffer, const QString& aPrinter) {
    if (aOffer.Unreachable.isEmpty()) return {};
    if (aPrinter.isEmpty()) return QStringLiteral("Cannot print: %1").arg(aOffer.Unreachable);
    return QStringLiteral("Cannot print on \"%1\": %2").arg(aPrinter, aOffer.Unreachable);
}

QString PrinterRefusal(const TVLRPrinterOffer& aOffer, const QString& aPrinter) {
    if (QString unreachable = UnreachableText(aOffer, aPrinter); !unreachable.isEmpty())
        return unreachable;
    if (aOffer.Printers.contains(aPrinter)) return {};
    return QStringLiteral("Cannot print on \"%1\": the printer is not installed").arg(aPrinter);
}

QString NoPrinterText(const TVLRPrinterOffer& aOffer, const QString& aPrinter) {
    const QString unreachable = UnreachableText(aOffer, aPrinter);
    if (!unreachable.isEmpty()) return unreachable;
    return QCoreApplication::translate("kvt::TDialogServices", "No printer is installed.");
}

TVLRPrinterOffer OfferedPrinters(const TVLRPrinterOffer& aOffer) {
    TVLRPrinterOffer offer = aOffer;
    if (!offer.Printers.contains(offer.Default)) offer.Default.clear();
    if (!offer.Default.isEmpty()) offer.Printers.move(offer.Printers.indexOf(offer.Default), 0);
    return offer;
}

QString PrinterEntryText(const QString& aPrinter, const QString& aDefault) {
    if (aPrinter.isEmpty() || aPrinter != aDefault) return aPrinter;
    return QCoreApplication::translate("kvt::TfPrintSetup", "%1 (default)").arg(aPrinter);
}

QVariantMap PrinterChoice(const TVLRPrinterOffer& aOffer, const QString& aStored) {
    const TVLRPrinterOffer offer = OfferedPrinters(aOffer);
    QStringList entries;
    for (const QString& name : offer.Printers)
        entries << PrinterEntryText(name, offer.Default);
    QVariantMap choice;
    choice.insert(QStringLiteral("printers"), offer.Printers);
    choice.insert(QStringLiteral("entries"), entries);
    choice.insert(QStringLiteral("current"), PreselectedPrinter(offer, aStored));
    choice.insert(QStringLiteral("failure"),
                  offer.Printers.isEmpty() ? NoPrinterText(offer, aStored) : QString());
    // The printer the document names, gone: said, and another one offered.
    choice.insert(QStringLiteral("missing"), MissingPrinterText(offer, aStored));
    return choice;
}

QString MissingPrinterText(const TVLRPrinterOffer& aOffer, const QString& aStored) {
    if (aStored.isEmpty() || aOffer.Printers.contains(aStored) || !aOffer.Unreachable.isEmpty())
        return {};
    return QStringLiteral("Cannot print on \"%1\": the printer is not installed. Choose another "
                          "printer.")
        .arg(aStored);
}

} // namespace kvt
