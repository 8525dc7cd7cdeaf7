#pragma once

// The print-preview window of a label document: one page at a time, paging through the print
// run, whole page or page width, printing (back on the page shown once printing is done) and
// exporting the shown page with a scale, a JPEG quality, a fit flag and a transparency flag.
// Printer choice, file names and failures go through the dialog services.

#include "draw/document/PrintQueue.h"
#include "draw/document/PrintRun.h"
#include "draw/document/Shared.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace kvt {

class TVLRPreview;
class TVLRSpinEditFloat;

class TfPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfPreview(QWidget* aParent = nullptr);
    ~TfPreview() override;

    // Takes over the document's OnAfterPrint until the window goes, prepares the print data
    // and shows page 1.
    void Ini(TVLRShared& aDocument);

    void CheckNavigation();
    void butFirstClick();
    void butPriorClick();
    void butNextClick();
    void butLastClick();
    void butPrintClick();
    // Goes to the page number typed into the page box (kept within the run).
    void edNumPageEntered();
    void pageFullClick();
    void pageWidthClick();
    void Export(TKVTExport aKind);

    TVLRPreview* Prev() const { return fPrev; }
    int32_t RestorePage() const { return fRestorePage; }
    bool RestoreAfterPrint() const { return fRestoreAfterPrint; }
    // How often the page was restored after a print.
    int32_t Restores() const { return fRestores; }

    // The printers the system offers, or why it gave no answer (the system's unless replaced).
    std::function<TVLRPrinterOffer()> PrinterOffer;
    // Starts the print of the document with what the print dialog chose; the job started,
    // owned elsewhere (the document's PrintWith unless replaced).
    std::function<TVLRJob*(TVLRShared&, const TVLRPrintOptions&)> StartPrint;

    QToolBar* ToolBar = nullptr;
    QToolButton* butFirst = nullptr;
    QToolButton* butPrior = nullptr;
    QLineEdit* edNumPage = nullptr;
    QToolButton* butNext = nullptr;
    QToolButton* butLast = nullptr;
    QToolButton* pageFull = nullptr;
    QToolButton* pageWidth = nullptr;
    QToolButton* butPrint = nullptr;
    QToolButton* butSave = nullptr;
    TVLRSpinEditFloat* seQuality = nullptr;
    TVLRSpinEditFloat* sfScale = nullptr;
    QCheckBox* ckFit = nullptr;
    QCheckBox* ckTransparent = nullptr;
    QToolButton* butClose = nullptr;
    QLabel* lbMergeProblem = nullptr;
    QMenu* popSave = nullptr;
    QAction* savePDF = nullptr;
    QAction* saveXPS = nullptr;
    QAction* saveBMP = nullptr;
    QAction* savePNG = nullptr;
    QAction* saveJPEG = nullptr;
    QAction* saveGIF = nullptr;

    // The window's prints, kept to the rule every printing window keeps when it closes.
    TVLRPrintCloser* Closer() const { return fCloser; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    // Whether the window may close now; else the close waits for its prints (asked first while
    // one runs) and comes again when they have ended and been acknowledged.
    bool MayClose();
    void GoTo(int32_t aPage);
    void LabelAfterPrint(QObject* aSender);
    void RestorePreviewPage();
    // A job's failure is told to the user; a job already over is told at once.
    void WatchJob(TVLRJob* aJob);
    void Report(const TVLRJobResult& aResult);

    QPointer<TVLRShared> fLabel;
    TVLRPreview* fPrev = nullptr;
    // Why the jobs refuse the merge (MergeRefusal); empty when they may run.
    QString fMergeProblem;
    int32_t fRestorePage = 1;
    bool fRestoreAfterPrint = false;
    TNotifyEvent fUserAfterPrint;
    bool fHooked = false;
    int32_t fRestores = 0;
    TVLRPrintCloser* fCloser = nullptr;
};

// Opens the preview window of aDocument modally (holding its edit guard); true when shown.
bool ShowPreview(TVLRShared& aDocument, QWidget* aParent = nullptr);

} // namespace kvt
