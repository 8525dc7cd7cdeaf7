#include "vcl/dialogs/PrintProgress.h"

#include "vcl/dialogs/DialogServices.h"

namespace kvt {

namespace {

TMsgKind KindOf(TVLRPrintLevel aLevel) {
    return aLevel == TVLRPrintLevel::Error     ? TMsgKind::Error
           : aLevel == TVLRPrintLevel::Warning ? TMsgKind::Warning
                                               : TMsgKind::Information;
}

} // namespace

TPrintProgress::TPrintProgress(TVLRJob& aJob, const QString& aPrinter, int32_t aPages,
                               QWidget* aParent)
    : QProgressDialog(aParent), fRun(new TVLRPrintRun(aJob, aPrinter, this)),
      fPages(std::max(1, aPages)) {
    setObjectName(QStringLiteral("PrintProgress"));
    setWindowTitle(tr("Print"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setAutoReset(false);
    setAutoClose(false);
    setMinimumDuration(0);
    setRange(0, 0);
    setLabelText(fRun->Status());
    connect(this, &QProgressDialog::canceled, fRun, &TVLRPrintRun::Cancel);
    connect(fRun, &TVLRPrintRun::Changed, this, [this] {
        if (!fRun->Running()) return;
        if (fRun->PagesTotal() > 0) fPages = fRun->PagesTotal();
        setMaximum(fPages);
        setValue(std::clamp(fRun->PagesDone(), 0, fPages));
        setLabelText(fRun->Status());
    });
    connect(fRun, &TVLRPrintRun::Finished, this, &TPrintProgress::Finish);
    if (!aJob.IsSettled()) show();
}

QString TPrintProgress::Outcome(const TVLRJobResult& aResult, const QString& aPrinter) {
    return PrintOutcomeText(aResult, aPrinter);
}

void TPrintProgress::Finish(const TVLRJobResult& aResult, const QString& aText,
                            TVLRPrintLevel aLevel) {
    hide();
    DialogServices().Message(KindOf(aLevel), aText, mbOK, parentWidget());
    fRun->Acknowledge();
    if (OnFinished) OnFinished(aResult);
    if (!fRun->Watching()) {
        deleteLater();
        return;
    }
    // The job is still in the print system: what it says of it later is told too.
    connect(fRun, &TVLRPrintRun::Reported, this,
            [this](const QString& aSaid, TVLRPrintLevel aSaidLevel, bool aEnded) {
                if (aSaidLevel != TVLRPrintLevel::Information)
                    DialogServices().Message(KindOf(aSaidLevel), aSaid, mbOK, parentWidget());
                if (OnReported) OnReported(aSaid);
                if (aEnded) deleteLater();
            });
}

} // namespace kvt
