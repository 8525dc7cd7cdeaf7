#include "fmx/preview/PreviewFormFMX.h"

#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/Jobs.h"
#include "draw/document/PrintQueue.h"
#include "draw/document/PrintRun.h"
#include "draw/preview/PreviewLayout.h"
#include "draw/preview/PreviewPaint.h"
#include "fmx/document/DeletionHoldFMX.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/preview/PreviewFMX.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kvt {

TfPreviewFMX::TfPreviewFMX(QObject* aParent)
    : QObject(aParent), fCloser(new TVLRPrintCloser(this)) {
    connect(fCloser, &TVLRPrintCloser::Settled, this, &TfPreviewFMX::printSettled);
    connect(fCloser, &TVLRPrintCloser::CloseNow, this, &TfPreviewFMX::closeNow);
    PrinterOffer = [] { return TVLRPrintQueue::System().Offer(); };
    StartPrint = [](TVelloraFMX& aDoc, const TVLRPrintOptions& aOptions) -> TVLRJob* {
        aDoc.PrintWith(aOptions);
        return aDoc.LastJob();
    };
}

TfPreviewFMX::~TfPreviewFMX() = default;

int TfPreviewFMX::closing() {
    return static_cast<int>(fCloser->Closing());
}

void TfPreviewFMX::answerClose(bool aStop) {
    fCloser->Answer(aStop);
}

bool TfPreviewFMX::closeWaits() const {
    return fCloser->CloseWaits();
}

void TfPreviewFMX::acknowledgePrint() {
    for (TVLRPrintRun* run : findChildren<TVLRPrintRun*>(Qt::FindDirectChildrenOnly))
        if (!run->Running()) run->Acknowledge();
}

void TfPreviewFMX::SetPreview(TVLRPreviewFMX* aPreview) {
    if (aPreview == fPrev) return;
    fPrev = aPreview;
    if (fPrev && fLabel) fPrev->SetVellora(fLabel);
    emit previewChanged();
}

QString TfPreviewFMX::Caption() const {
    return fLabel ? QStringLiteral("    ") + fLabel->Measure()->LabelName() : QString();
}

QString TfPreviewFMX::ScaleHint() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("ScaleExp"));
}

QString TfPreviewFMX::FitText() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("Fit"));
}

QString TfPreviewFMX::FitHint() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("FitExp"));
}

QString TfPreviewFMX::QualityHint() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("Quality"));
}

QString TfPreviewFMX::TransparentText() {
    return TVLRMsg::GetPropValue(QStringLiteral("Transparent"));
}

QString TfPreviewFMX::TransparentHint() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("Transparent"));
}

QString TfPreviewFMX::ExportText() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("Export")) + QStringLiteral(" \u25BC");
}

QString TfPreviewFMX::PrintText() {
    return TVLRMsg::GetPropValue(QStringLiteral("Print"));
}

void TfPreviewFMX::ini(TVelloraFMX* aDocument) {
    fLabel = aDocument;
    if (!fLabel) return;
    fLabel->CheckPrintData();
    fFitVisible = PreviewOffersFit(*fLabel);
    fMergeProblem = MergeRefusal(*fLabel);
    if (fPrev) fPrev->SetVellora(fLabel);
    emit velloraChanged();
    first();
}

void TfPreviewFMX::GoTo(int32_t aPage) {
    if (!fLabel) return;
    fLabel->GoToPage(aPage, true, true);
    // A record of the page the jobs would stop on is said in their words.
    fPageProblem = PageRecordRefusal(*fLabel);
    if (fPrev) fPrev->redraw();
    CheckNavigation();
}

void TfPreviewFMX::first() {
    GoTo(1);
}

void TfPreviewFMX::prior() {
    if (fLabel) GoTo(fLabel->PrintInfo()->CurrentPage() - 1);
}

void TfPreviewFMX::next() {
    if (fLabel) GoTo(fLabel->PrintInfo()->CurrentPage() + 1);
}

void TfPreviewFMX::last() {
    if (fLabel) GoTo(fLabel->PrintInfo()->PagesToPrint());
}

void TfPreviewFMX::fitPage() {
    if (fPrev) fPrev->SetViewType(vtFitPage);
}

void TfPreviewFMX::fitWidth() {
    if (fPrev) fPrev->SetViewType(vtFitWidth);
}

void TfPreviewFMX::CheckNavigation() {
    if (!fLabel) return;
    const TVLRBasePrintInfo& info = *fLabel->PrintInfo();
    const TPreviewNavigation n = PreviewNavigation(info.CurrentPage(), info.PagesToPrint());
    fFirst = n.First;
    fPrior = n.Prior;
    fNext = n.Next;
    fLast = n.Last;
    fPageText = n.Text;
    fPageReadOnly = n.ReadOnly;
    emit navigationChanged();
}

QVariantMap TfPreviewFMX::printerChoice() const {
    QVariantMap choice = PrinterChoice(PrinterOffer ? PrinterOffer() : TVLRPrinterOffer(),
                                       fLabel ? fLabel->PrintInfo()->PrinterName() : QString());
    // The range offered ends with the run's last page.
    choice.insert(QStringLiteral("pages"),
                  fLabel ? std::max(1, fLabel->PrintInfo()->PagesToPrint()) : 1);
    return choice;
}

void TfPreviewFMX::print(const QString& aPrinter, int aCopies, int aFromPage, int aToPage) {
    if (!fLabel || !StartPrint || aPrinter.isEmpty()) return;
    const TVLRPrinterOffer offer = PrinterOffer ? PrinterOffer() : TVLRPrinterOffer();
    // A printer gone or a print system stopped since the dialog opened is said, naming it.
    if (const QString refusal = PrinterRefusal(offer, aPrinter); !refusal.isEmpty()) {
        emit failed(refusal);
        return;
    }
    const QStringList& printers = offer.Printers;
    TVLRBasePrintInfo& info = *fLabel->PrintInfo();
    const int32_t page = std::max(1, info.CurrentPage());
    KeepPrinterChoice(*fLabel, printers, aPrinter);
    TVLRPrintOptions options;
    options.PrinterName = aPrinter;
    options.Copies = aCopies;
    options.FromPage = aFromPage;
    options.ToPage = aToPage;
    TVLRJob* job = StartPrint(*fLabel, options);
    if (job == nullptr) return;
    auto* run = new TVLRPrintRun(*job, aPrinter, this);
    fPrint = run;
    fCloser->Add(run);
    // This window tells the print's end and what the print system says of it later; the
    // document's own signals stay quiet about it meanwhile.
    fLabel->LeaveTellingTo(job, run);
    connect(run, &TVLRPrintRun::Changed, this, &TfPreviewFMX::printProgressChanged);
    // Kept while the print system holds the job and until its end was acknowledged.
    const auto drop = [run] {
        if (!run->Running() && !run->Watching() && run->Acknowledged()) run->deleteLater();
    };
    connect(run, &TVLRPrintRun::AcknowledgedChanged, run, drop);
    connect(run, &TVLRPrintRun::Reported, this,
            [this, drop](const QString& aText, TVLRPrintLevel aLevel, bool aEnded) {
                emit reported(aText, static_cast<int>(aLevel));
                if (aEnded) drop();
            });
    connect(run, &TVLRPrintRun::Finished, this,
            [this, run, page](const TVLRJobResult&, const QString& aText, TVLRPrintLevel aLevel) {
                // The print's own merge preparation moved the document's page: the page shown
                // comes back whatever the outcome.
                RestorePreviewPage(page);
                if (fPrint == run) fPrint = nullptr;
                emit printProgressChanged();
                if (aLevel == TVLRPrintLevel::Error)
                    emit failed(aText);
                else
                    emit printed(aText);
            });
    emit printProgressChanged();
}

int TfPreviewFMX::currentPage() const {
    return fLabel ? std::max(1, fLabel->PrintInfo()->CurrentPage()) : 1;
}

bool TfPreviewFMX::Printing() const {
    return fPrint != nullptr && fPrint->Running();
}

QString TfPreviewFMX::PrintStatus() const {
    return fPrint ? fPrint->Status() : QString();
}

double TfPreviewFMX::PrintDone() const {
    return fPrint ? fPrint->Done() : 0.0;
}

void TfPreviewFMX::cancelPrint() {
    if (fPrint) fPrint->Cancel();
}

void TfPreviewFMX::goToTyped(const QString& aText) {
    if (!fLabel || fPageReadOnly) return;
    if (const auto page = PreviewTypedPage(aText, fLabel->PrintInfo()->PagesToPrint())) GoTo(*page);
    // The field shows the page gone to, or the page it showed.
    emit navigationChanged();
}

QVariantList TfPreviewFMX::exportKinds() const {
    QVariantList kinds;
    for (const TVLRExportFormat& f : ExportFormats())
        kinds << QVariantMap{{QStringLiteral("caption"), QString::fromLatin1(f.Caption)},
                             {QStringLiteral("kind"), static_cast<int>(*f.Kind)},
                             {QStringLiteral("filter"), QString::fromLatin1(f.Filter)},
                             {QStringLiteral("suffix"), QString::fromLatin1(f.Suffix)}};
    return kinds;
}

void TfPreviewFMX::exportFile(int aKind, const QString& aFile, double aScale, double aQuality,
                              bool aTransparent, bool aFit) {
    if (!fLabel || aFile.isEmpty()) return;
    const TVLRExportFormat* k = FindExportFormat(aKind);
    if (!k) return;
    const QUrl url(aFile);
    QString file = url.isLocalFile() ? url.toLocalFile() : aFile;
    if (QFileInfo(file).suffix().isEmpty()) file += u'.' + QString::fromLatin1(k->Suffix);
    const int32_t quality = static_cast<int32_t>(std::nearbyint(aQuality));
    // The document's own call, so that its export signals report this job too.
    fLabel->exportDoc(*k->Kind, file, fLabel->PrintInfo()->CurrentPage(),
                      static_cast<double>(static_cast<float>(aScale)), std::clamp(quality, 0, 100),
                      false, aTransparent, aFit);
    WatchJob(fLabel->LastJob());
}

void TfPreviewFMX::WatchJob(TVLRJob* aJob) {
    if (aJob == nullptr) return;
    const auto finished = [this](const TVLRJobResult& aResult) {
        if (aResult.Outcome == TVLRJobOutcome::Failed) emit failed(aResult.Error);
    };
    if (aJob->IsSettled())
        finished(aJob->Result());
    else
        connect(aJob, &TVLRJob::Finished, this, finished);
}

void TfPreviewFMX::RestorePreviewPage(int32_t aPage) {
    if (!fLabel) return;
    ++fRestores;
    if (!ReturnToPreviewPage(*fLabel, aPage)) return;
    if (fPrev) fPrev->redraw();
    CheckNavigation();
}

QObject* CreatePreviewWindowFMX(QQmlEngine& aEngine, TVelloraFMX& aDocument) {
    QQmlComponent component(&aEngine);
    component.setData("import Vellora\nPreviewWindow {}\n", QUrl());
    QObject* window = component.create();
    if (window == nullptr) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    QMetaObject::invokeMethod(window, "ini",
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(&aDocument)));
    return window;
}

void ShowPreviewWindowFMX(TVelloraFMX& aDocument) {
    // The window is freed from the event loop, and the engine it was made in after it.
    std::unique_ptr<QQmlEngine, TReleaseLater> own;
    QQmlEngine* engine = qmlEngine(&aDocument);
    if (engine == nullptr) {
        own.reset(new QQmlEngine);
        engine = own.get();
    }
    std::unique_ptr<QObject, TReleaseLater> root(CreatePreviewWindowFMX(*engine, aDocument));
    auto* window = qobject_cast<QWindow*>(root.get());
    if (window == nullptr) return;
    QEventLoop loop;
    QObject::connect(window, &QWindow::visibleChanged, &loop, [&loop](bool aVisible) {
        if (!aVisible) loop.quit();
    });
    // A document going away closes its preview; one asked to go meanwhile goes once the caller
    // is done with it.
    QObject::connect(&aDocument, &QObject::destroyed, &loop, &QEventLoop::quit);
    const TDeletionHold keep(&aDocument);
    ShowDialogWindow(*window);
    if (window->isVisible()) loop.exec();
}

} // namespace kvt
