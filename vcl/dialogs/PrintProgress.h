#pragma once

// A print job's progress beside the window that started it: the pages done, a Cancel that
// cancels the job (nothing reaches the printer then), and a message when it ends, saying
// whether the pages were handed to the printer, the print was cancelled or why it failed.

#include "draw/document/Jobs.h"

#include <QPointer>
#include <QProgressDialog>
#include <functional>

namespace kvt {

class TPrintProgress : public QProgressDialog {
    Q_OBJECT
public:
    // Watches aJob printing aPages pages on aPrinter; deletes itself once the job has ended
    // and its message was shown. A job already ended is reported at once.
    TPrintProgress(TVLRJob& aJob, const QString& aPrinter, int32_t aPages, QWidget* aParent);

    // What the user reads when a print ended as aResult.
    static QString Outcome(const TVLRJobResult& aResult, const QString& aPrinter);

    // Called once the message was shown, with the job's result.
    std::function<void(const TVLRJobResult&)> OnFinished;

private:
    void Progressed(int32_t aLabelsDone, int32_t aLabelsTotal);
    void Finish(const TVLRJobResult& aResult);

    QPointer<TVLRJob> fJob;
    QString fPrinter;
    int32_t fPages = 0;
    bool fCancelling = false;
};

} // namespace kvt
