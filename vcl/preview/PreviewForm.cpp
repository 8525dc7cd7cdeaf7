#include "vcl/preview/PreviewForm.h"

#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "draw/document/ExportFormat.h"
#include "draw/document/JobSnapshot.h"
#include "draw/document/PrintQueue.h"
#include "draw/document/Shared.h"
#include "draw/preview/PreviewLayout.h"
#include "draw/preview/PreviewPaint.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"
#include "vcl/dialogs/PrintProgress.h"
#include "vcl/preview/Preview.h"
#include "vcl/preview/PreviewIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kvt {

namespace {

QToolButton* Button(QToolBar* aBar, TPreviewGlyph aGlyph, const QString& aName) {
    auto* b = new QToolButton(aBar);
    b->setObjectName(aName);
    b->setIcon(PreviewIcon(aGlyph));
    b->setAutoRaise(true);
    aBar->addWidget(b);
    return b;
}

} // namespace

TfPreview::TfPreview(QWidget* aParent) : QDialog(aParent), fCloser(new TVLRPrintCloser(this)) {
    connect(fCloser, &TVLRPrintCloser::CloseNow, this, &TfPreview::reject);
    PrinterOffer = [] { return TVLRPrintQueue::System().Offer(); };
    StartPrint = [](TVLRShared& aDoc, const TVLRPrintOptions& aOptions) -> TVLRJob* {
        aDoc.PrintWith(aOptions);
        return aDoc.LastJob();
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setIconSize(QSize(24, 24));
    layout->addWidget(ToolBar);
    // Why print and export would refuse the merge; the pages show the labels as designed.
    lbMergeProblem = new QLabel(this);
    lbMergeProblem->setObjectName(QStringLiteral("lbMergeProblem"));
    lbMergeProblem->setStyleSheet(QStringLiteral("color: #b00020; padding: 4px 8px;"));
    lbMergeProblem->setWordWrap(true);
    lbMergeProblem->hide();
    layout->addWidget(lbMergeProblem);

    butFirst = Button(ToolBar, TPreviewGlyph::First, QStringLiteral("butFirst"));
    butPrior = Button(ToolBar, TPreviewGlyph::Prior, QStringLiteral("butPrior"));
    edNumPage = new QLineEdit(QStringLiteral("1/1"), ToolBar);
    edNumPage->setObjectName(QStringLiteral("edNumPage"));
    edNumPage->setAlignment(Qt::AlignCenter);
    QFont bold = edNumPage->font();
    bold.setBold(true);
    edNumPage->setFont(bold);
    edNumPage->setFixedWidth(90);
    ToolBar->addWidget(edNumPage);
    butNext = Button(ToolBar, TPreviewGlyph::Next, QStringLiteral("butNext"));
    butLast = Button(ToolBar, TPreviewGlyph::Last, QStringLiteral("butLast"));
    ToolBar->addSeparator();
    pageFull = Button(ToolBar, TPreviewGlyph::FullPage, QStringLiteral("pageFull"));
    pageWidth = Button(ToolBar, TPreviewGlyph::PageWidth, QStringLiteral("pageWidth"));
    ToolBar->addSeparator();
    butPrint = Button(ToolBar, TPreviewGlyph::Print, QStringLiteral("butPrint"));
    butSave = Button(ToolBar, TPreviewGlyph::Save, QStringLiteral("butSave"));
    popSave = new QMenu(butSave);
    // One item per export format, in the table's order; the members by the format's kind, for
    // the kinds that have one.
    QAction** actions[] = {&savePDF, &saveXPS, &saveBMP, &savePNG, &saveGIF, &saveJPEG};
    for (const TVLRExportFormat& f : ExportFormats()) {
        QAction* action = popSave->addAction(QString::fromLatin1(f.Caption));
        if (static_cast<size_t>(*f.Kind) < std::size(actions)) *actions[*f.Kind] = action;
        connect(action, &QAction::triggered, this, [this, kind = *f.Kind] { Export(kind); });
    }
    butSave->setMenu(popSave);
    butSave->setPopupMode(QToolButton::InstantPopup);

    seQuality = new TVLRSpinEditFloat(ToolBar);
    seQuality->setObjectName(QStringLiteral("seQuality"));
    seQuality->SetDigits(0);
    seQuality->SetMinValue(10);
    seQuality->SetMaxValue(100);
    seQuality->SetIncrement(5);
    seQuality->setFixedWidth(70);
    ToolBar->addWidget(seQuality);
    sfScale = new TVLRSpinEditFloat(ToolBar);
    sfScale->setObjectName(QStringLiteral("sfScale"));
    sfScale->SetDigits(2);
    sfScale->SetMinValue(0.2);
    sfScale->SetMaxValue(5.0);
    sfScale->SetIncrement(0.05);
    sfScale->setFixedWidth(70);
    ToolBar->addWidget(sfScale);
    ckFit = new QCheckBox(QStringLiteral("Fit"), ToolBar);
    ckFit->setObjectName(QStringLiteral("ckFit"));
    // A widget of a tool bar is hidden through its action.
    ckFit->setProperty("barAction", QVariant::fromValue(ToolBar->addWidget(ckFit)));
    ckTransparent = new QCheckBox(QStringLiteral("Transparent"), ToolBar);
    ckTransparent->setObjectName(QStringLiteral("ckTransparent"));
    ToolBar->addWidget(ckTransparent);
    ToolBar->addSeparator();
    butClose = Button(ToolBar, TPreviewGlyph::Close, QStringLiteral("butClose"));

    connect(butFirst, &QToolButton::clicked, this, &TfPreview::butFirstClick);
    connect(butPrior, &QToolButton::clicked, this, &TfPreview::butPriorClick);
    connect(butNext, &QToolButton::clicked, this, &TfPreview::butNextClick);
    connect(butLast, &QToolButton::clicked, this, &TfPreview::butLastClick);
    connect(pageFull, &QToolButton::clicked, this, &TfPreview::pageFullClick);
    connect(pageWidth, &QToolButton::clicked, this, &TfPreview::pageWidthClick);
    connect(butPrint, &QToolButton::clicked, this, &TfPreview::butPrintClick);
    connect(edNumPage, &QLineEdit::returnPressed, this, &TfPreview::edNumPageEntered);
    connect(butClose, &QToolButton::clicked, this, &QDialog::close);
    resize(900, 700);
}

TfPreview::~TfPreview() {
    if (fLabel && fHooked) fLabel->OnAfterPrint = fUserAfterPrint;
}

void TfPreview::Ini(TVLRShared& aDocument) {
    // A second Ini must not save the window's own handler as the application's.
    if (fLabel && fHooked) fLabel->OnAfterPrint = fUserAfterPrint;
    fLabel = &aDocument;
    fRestorePage = 1;
    fRestoreAfterPrint = false;
    fUserAfterPrint = aDocument.OnAfterPrint;
    aDocument.OnAfterPrint = [this](QObject* aSender) { LabelAfterPrint(aSender); };
    fHooked = true;

    setWindowTitle(QStringLiteral("    ") + aDocument.Measure()->LabelName());
    aDocument.CheckPrintData();
    const bool fit = PreviewOffersFit(aDocument);
    ckFit->property("barAction").value<QAction*>()->setVisible(fit);
    ckFit->setVisible(fit);
    // A merge the jobs would refuse is not offered: the window says why, in the jobs' words.
    fMergeProblem = MergeRefusal(aDocument);
    lbMergeProblem->setText(fMergeProblem);
    lbMergeProblem->setVisible(!fMergeProblem.isEmpty());
    butPrint->setEnabled(fMergeProblem.isEmpty());
    butSave->setEnabled(fMergeProblem.isEmpty());

    sfScale->setToolTip(TVLRMsg::GetDialogsValue(QStringLiteral("ScaleExp")));
    ckFit->setToolTip(TVLRMsg::GetDialogsValue(QStringLiteral("FitExp")));
    ckFit->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Fit")));
    seQuality->setToolTip(TVLRMsg::GetDialogsValue(QStringLiteral("Quality")));
    ckTransparent->setText(TVLRMsg::GetPropValue(QStringLiteral("Transparent")));
    ckTransparent->setToolTip(TVLRMsg::GetDialogsValue(QStringLiteral("Transparent")));

    if (fPrev == nullptr) {
        fPrev = new TVLRPreview(this);
        fPrev->setObjectName(QStringLiteral("fPrev"));
        layout()->addWidget(fPrev);
    }
    fPrev->SetVellora(&aDocument);

    sfScale->SetValue(1.0);
    seQuality->SetAsInteger(100);
    butFirstClick();
}

void TfPreview::GoTo(int32_t aPage) {
    if (!fLabel) return;
    fLabel->GoToPage(aPage, true, true);
    // A record of the page the jobs would stop on is said in their words; the merge's own
    // refusal outranks it.
    if (fMergeProblem.isEmpty()) {
        const QString refusal = PageRecordRefusal(*fLabel);
        lbMergeProblem->setText(refusal);
        lbMergeProblem->setVisible(!refusal.isEmpty());
    }
    fPrev->Draw();
    CheckNavigation();
}

void TfPreview::butFirstClick() {
    GoTo(1);
}

void TfPreview::butPriorClick() {
    if (fLabel) GoTo(fLabel->PrintInfo()->CurrentPage() - 1);
}

void TfPreview::butNextClick() {
    if (fLabel) GoTo(fLabel->PrintInfo()->CurrentPage() + 1);
}

void TfPreview::butLastClick() {
    if (fLabel) GoTo(fLabel->PrintInfo()->PagesToPrint());
}

void TfPreview::pageFullClick() {
    if (fPrev) fPrev->SetViewType(vtFitPage);
}

void TfPreview::pageWidthClick() {
    if (fPrev) fPrev->SetViewType(vtFitWidth);
}

void TfPreview::CheckNavigation() {
    if (!fLabel) return;
    const TVLRBasePrintInfo& info = *fLabel->PrintInfo();
    const TPreviewNavigation n = PreviewNavigation(info.CurrentPage(), info.PagesToPrint());
    butFirst->setEnabled(n.First);
    butPrior->setEnabled(n.Prior);
    butNext->setEnabled(n.Next);
    butLast->setEnabled(n.Last);
    edNumPage->setText(n.Text);
    edNumPage->setReadOnly(n.ReadOnly);
}

void TfPreview::edNumPageEntered() {
    if (!fLabel || edNumPage->isReadOnly()) return;
    if (const auto page = PreviewTypedPage(edNumPage->text(), fLabel->PrintInfo()->PagesToPrint()))
        GoTo(*page);
    else
        CheckNavigation();
}

void TfPreview::butPrintClick() {
    if (!fLabel) return;
    const TVLRPrinterOffer offer = PrinterOffer();
    const QStringList& printers = offer.Printers;
    TVLRBasePrintInfo& info = *fLabel->PrintInfo();
    if (printers.isEmpty()) {
        // A scheduler that gave no answer is said as such, not as a machine without printers.
        DialogServices().Message(TMsgKind::Error, NoPrinterText(offer, info.PrinterName()), mbOK,
                                 this);
        return;
    }
    const int32_t page = std::max(1, info.CurrentPage());
    // The printer last chosen, by its name: a queue that came meanwhile moves no choice. One
    // gone is said, and the dialog opens on another, as File > Print does.
    if (const QString missing = MissingPrinterText(offer, info.PrinterName()); !missing.isEmpty())
        DialogServices().Message(TMsgKind::Warning, missing, mbOK, this);
    const int32_t stored = PreselectedPrinter(offer, info.PrinterName());
    TVLRPrintOptions choice;
    choice.PrinterName = stored >= 0 ? printers.at(stored) : QString();
    choice.Copies = info.Copies();
    if (!DialogServices().ChoosePrint(choice, info.PagesToPrint(), page, this)) return;
    fRestorePage = page;
    fRestoreAfterPrint = true;
    KeepPrinterChoice(*fLabel, printers, choice.PrinterName);
    if (TVLRJob* job = StartPrint(*fLabel, choice)) {
        const int32_t pages =
            choice.FromPage > 0 ? choice.ToPage - choice.FromPage + 1 : info.PagesToPrint();
        auto* progress = new TPrintProgress(*job, choice.PrinterName, pages, this);
        fCloser->Add(&progress->Run());
    }
}

bool TfPreview::MayClose() {
    switch (fCloser->Closing()) {
    case TVLRPrintCloser::TStep::Close: return true;
    case TVLRPrintCloser::TStep::Wait: return false;
    case TVLRPrintCloser::TStep::Ask: break;
    }
    // The question follows the prints: once they have ended it closes itself, and the close
    // goes on after their ends were shown.
    const QString question = TVLRPrintCloser::Question();
    const QMetaObject::Connection settled =
        connect(fCloser, &TVLRPrintCloser::Settled, this, [this, question] {
            for (QMessageBox* box : findChildren<QMessageBox*>())
                if (box->text() == question) box->done(QMessageBox::Yes);
        });
    const TMsgButton answer =
        DialogServices().Message(TMsgKind::Confirmation, question, mbYes | mbCancel, this);
    disconnect(settled);
    fCloser->Answer(answer == mbYes);
    return false;
}

void TfPreview::closeEvent(QCloseEvent* aEvent) {
    if (!MayClose()) {
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

void TfPreview::reject() {
    if (MayClose()) QDialog::reject();
}

void TfPreview::LabelAfterPrint(QObject* aSender) {
    if (fUserAfterPrint) fUserAfterPrint(aSender);
    // Queued with the window as context: a window gone by then drops the call.
    if (fRestoreAfterPrint)
        QMetaObject::invokeMethod(
            this, [this] { RestorePreviewPage(); }, Qt::QueuedConnection);
}

void TfPreview::RestorePreviewPage() {
    if (!fRestoreAfterPrint || !fLabel) return;
    fRestoreAfterPrint = false;
    ++fRestores;
    if (const auto page = ReturnToPreviewPage(*fLabel, fRestorePage)) {
        fRestorePage = *page;
        fPrev->Draw();
        CheckNavigation();
    }
}

void TfPreview::Export(TKVTExport aKind) {
    if (!fLabel) return;
    const TVLRExportFormat& f = ExportFormatOf(aKind);
    const auto file = DialogServices().SaveFile(QString(), QString(), QString::fromLatin1(f.Filter),
                                                QString::fromLatin1(f.Suffix), this);
    if (!file) return;
    fLabel->ExportDoc(aKind, *file, fLabel->PrintInfo()->CurrentPage(),
                      static_cast<float>(sfScale->Value()),
                      static_cast<int16_t>(seQuality->AsInteger()), false,
                      ckTransparent->isChecked(), ckFit->isChecked());
    WatchJob(fLabel->LastJob());
}

void TfPreview::WatchJob(TVLRJob* aJob) {
    if (aJob == nullptr) return;
    if (aJob->IsSettled()) {
        Report(aJob->Result());
        return;
    }
    connect(aJob, &TVLRJob::Finished, this, [this](const TVLRJobResult& r) { Report(r); });
}

void TfPreview::Report(const TVLRJobResult& aResult) {
    if (aResult.Outcome != TVLRJobOutcome::Failed) return;
    FormDialogs(fLabel.data()).ErrorMessage(aResult.Error);
}

bool ShowPreview(TVLRShared& aDocument, QWidget* aParent) {
    TfPreview window(aParent);
    window.Ini(aDocument);
    DialogServices().Exec(window, &aDocument);
    return true;
}

} // namespace kvt
