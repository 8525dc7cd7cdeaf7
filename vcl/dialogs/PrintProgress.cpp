#include "vcl/dialogs/PrintProgress.h"

#include "draw/document/PrintProgressText.h"
#include "vcl/dialogs/DialogServices.h"

#include <QTimer>

namespace kvt {

TPrintProgress::TPrintProgress(TVLRJob& aJob, const QString& aPrinter, int32_t aPages,
                               QWidget* aParent)
    : QProgressDialog(aParent), fJob(&aJob), fPrinter(aPrinter), fPages(std::max(1, aPages)) {
    setObjectName(QStringLiteral("PrintProgress"));
    setWindowTitle(tr("Print"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    setRange(0, 0);
    setLabelText(PrintStartText(fPrinter));
    connect(this, &QProgressDialog::canceled, this, [this] {
        fCancelling = true;
        if (fJob) fJob->Cancel();
    });
    if (aJob.IsSettled()) {
        const TVLRJobResult result = aJob.Result();
        QTimer::singleShot(0, this, [this, result] { Finish(result); });
        return;
    }
    connect(&aJob, &TVLRJob::Progressed, this, &TPrintProgress::Progressed);
    connect(&aJob, &TVLRJob::Finished, this, &TPrintProgress::Finish);
    show();
}

void TPrintProgress::Progressed(int32_t aLabelsDone, int32_t aLabelsTotal) {
    if (fCancelling || !fJob) return;
    const TVLRJobProgress progress = fJob->Progress();
    const int32_t pages = progress.PagesDone;
    if (progress.PagesTotal > 0) fPages = progress.PagesTotal;
    (void)aLabelsDone;
    (void)aLabelsTotal;
    setMaximum(fPages);
    setValue(std::clamp(pages, 0, fPages));
    setLabelText(PrintProgressText(pages, fPages, fPrinter));
}

QString TPrintProgress::Outcome(const TVLRJobResult& aResult, const QString& aPrinter) {
    return PrintOutcomeText(aResult, aPrinter);
}

void TPrintProgress::Finish(const TVLRJobResult& aResult) {
    hide();
    // Pages the printer holds are not printed yet: a warning, as a failure is an error.
    const TMsgKind kind = aResult.Outcome == TVLRJobOutcome::Failed ? TMsgKind::Error
                          : !aResult.Held.isEmpty()                 ? TMsgKind::Warning
                                                                    : TMsgKind::Information;
    DialogServices().Message(kind, Outcome(aResult, fPrinter), mbOK, parentWidget());
    if (OnFinished) OnFinished(aResult);
    deleteLater();
}

} // namespace kvt
