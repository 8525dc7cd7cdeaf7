#pragma once

// A print as a window follows it: the job's progress in words and as a fraction, a cancel, and
// its end in one set of words with how loud they are (PrintOutcomeText, PrintOutcomeLevel).
// Both front ends' print progress (the designer's progress window, the previews' bars, the
// Quick document's print signals) read a print through it.

#include "draw/document/Jobs.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace kvt {

class TVLRPrintRun : public QObject {
    Q_OBJECT
public:
    // Follows aJob printing on aPrinter. A job already settled finishes from the event loop.
    TVLRPrintRun(TVLRJob& aJob, const QString& aPrinter, QObject* aParent = nullptr);

    const QString& Printer() const { return fPrinter; }
    bool Running() const { return fRunning; }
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

private:
    void Progressed();
    void End(const TVLRJobResult& aResult);

    QPointer<TVLRJob> fJob;
    QString fPrinter;
    QString fStatus;
    int32_t fPagesDone = 0;
    int32_t fPagesTotal = 0;
    bool fRunning = true;
    bool fCancelling = false;
};

} // namespace kvt
