#pragma once

// A print job's progress beside the window that started it: the pages done, a Cancel that
// cancels the job (nothing reaches the printer then, or the print system withdraws what it
// received), and a message when it ends, in the words and at the level of TVLRPrintRun.

#include "draw/document/PrintRun.h"

#include <QProgressDialog>
#include <functional>

namespace kvt {

class TPrintProgress : public QProgressDialog {
    Q_OBJECT
public:
    // Watches aJob printing aPages pages on aPrinter; deletes itself once the job has ended,
    // its message was shown and the print system no longer holds it. A job already ended is
    // reported at once.
    TPrintProgress(TVLRJob& aJob, const QString& aPrinter, int32_t aPages, QWidget* aParent);

    // What the user reads when a print ended as aResult.
    static QString Outcome(const TVLRJobResult& aResult, const QString& aPrinter);

    // Called once the message was shown, with the job's result.
    std::function<void(const TVLRJobResult&)> OnFinished;
    // What the print system said of the job after its end (TVLRPrintRun::Reported); a warning
    // or an error is shown as a message first.
    std::function<void(const QString&)> OnReported;

    TVLRPrintRun& Run() const { return *fRun; }

private:
    void Finish(const TVLRJobResult& aResult, const QString& aText, TVLRPrintLevel aLevel);

    TVLRPrintRun* fRun = nullptr;
    int32_t fPages = 0;
};

} // namespace kvt
