#pragma once

// A print as a window follows it: the job's progress in words and as a fraction, a cancel, and
// its end in one set of words with how loud they are (PrintOutcomeText, PrintOutcomeLevel).
// Both front ends' print progress (the designer's progress window, the previews' bars, the
// Quick document's print signals) read a print through it.

#include "draw/document/Jobs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

namespace kvt {

class TVLRPrintWatch;

// Why the run's pages aFrom to aTo (0: from the first, to the last) cannot be printed from a run
// of aRunPages pages (a reversed range, a first page past the run's end); empty when they can.
// Every print dialog's range goes to the job as it was typed and is judged here.
QString PageRangeRefusal(int32_t aFrom, int32_t aTo, int32_t aRunPages);

class TVLRPrintRun : public QObject {
    Q_OBJECT
public:
    // Follows aJob printing on aPrinter. A job already settled finishes from the event loop.
    TVLRPrintRun(TVLRJob& aJob, const QString& aPrinter, QObject* aParent = nullptr);

    ~TVLRPrintRun() override;

    const QString& Printer() const { return fPrinter; }
    bool Running() const { return fRunning; }
    // After the end: the job is still in the print system (waiting, printing, held) and
    // followed, its news coming as Reported, for as long as the run lives.
    bool Watching() const { return fWatch != nullptr; }
    // The end was shown to the user and taken note of (a message closed); until then a window
    // that closes waits (TVLRPrintCloser).
    bool Acknowledged() const { return fAcknowledged; }
    void Acknowledge();
    // What the print is doing, in words ("Printing page 3 of 42 on …", "Cancelling…").
    const QString& Status() const { return fStatus; }
    // The pages done so far and of how many (0 until the job knows).
    int32_t PagesDone() const { return fPagesDone; }
    int32_t PagesTotal() const { return fPagesTotal; }
    // The part done, 0 to 1.
    double Done() const;
    // Cancels the job: nothing reaches the printer, or the print system withdraws what it
    // received.
    void Cancel();

signals:
    void Changed();
    // Once, when the job has ended: its result, what the user reads and how loud.
    void Finished(const kvt::TVLRJobResult& aResult, const QString& aText,
                  kvt::TVLRPrintLevel aLevel);
    // After the end, what the print system said of the job since: printed, held, given up, a
    // failed attempt it retries, the printer's message. Status() holds it too; a Warning or an
    // Error is for a message to the user, an Information for the status alone. aEnded: the job
    // has left the print system (printed or given up) and nothing more comes.
    void Reported(const QString& aText, kvt::TVLRPrintLevel aLevel, bool aEnded);
    void AcknowledgedChanged();

private:
    friend class TVLRPrintWatch;

    // Why the run's pages aFrom to aTo (0: from the first, to the last) cannot be printed from a
    // run of aRunPages pages (a reversed range, a first page past the run's end); empty when they
    // can. Every print dialog's range goes to the job as it was typed and is judged here.
    QString PageRangeRefusal(int32_t aFrom, int32_t aTo, int32_t aRunPages);
    void Progressed();
    void End(const TVLRJobResult& aResult);
    void Report(const QString& aText, TVLRPrintLevel aLevel, bool aEnded);

    QPointer<TVLRJob> fJob;
    QString fPrinter;
    QString fStatus;
    int32_t fPagesDone = 0;
    int32_t fPagesTotal = 0;
    bool fRunning = true;
    bool fCancelling = false;
    bool fAcknowledged = false;
    std::unique_ptr<TVLRPrintWatch> fWatch;
};

// The rule every window that starts prints keeps when it is asked to close: while a print of
// it runs, the close asks first (Question); when the print ends, its outcome is shown and
// acknowledged before the window goes, never in the step that wrote it. A window adds the runs
// it starts, asks Closing() in its close handler and closes again on CloseNow.
class TVLRPrintCloser : public QObject {
    Q_OBJECT
public:
    explicit TVLRPrintCloser(QObject* aParent = nullptr);

    enum class TStep { Close, Ask, Wait };
    static QString Question();

    void Add(TVLRPrintRun* aRun);
    // A print of the window runs.
    bool Running() const;
    // A print runs, or its end waits to be acknowledged.
    bool Pending() const;
    // The window is asked to close. Close: it may go now. Ask: a print runs; the window asks
    // Question() and gives the answer to Answer; the question is moot once Settled comes.
    // Wait: an end is still to be acknowledged; CloseNow comes once it is.
    TStep Closing();
    // The question's answer: aStop cancels the prints and the close goes on once their ends are
    // acknowledged (CloseNow); else the window stays.
    void Answer(bool aStop);
    // The close waits for the prints: CloseNow comes once they end and are acknowledged.
    bool CloseWaits() const { return fCloseWaits; }

signals:
    // Every print of the window has ended: an open question closes itself.
    void Settled();
    // The close asked before may go on: posted after the last end was acknowledged.
    void CloseNow();

private:
    void Check();

    std::vector<QPointer<TVLRPrintRun>> fRuns;
    bool fCloseWaits = false;
    bool fPosted = false;
};

} // namespace kvt
