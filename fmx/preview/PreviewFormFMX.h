#pragma once

// What the Quick preview window (PreviewWindow.qml) shows and does, as the QML type
// PreviewWindowModel: paging through the print run with the page field and the buttons' states,
// the fit flag's visibility, the catalogue's captions and hints, printing on a printer chosen
// from the installed ones (back on the page shown once the job is over) and exporting the shown
// page with the tool bar's scale, quality, fit and transparency.
//
// The printer list and the print start are replaceable, so a test can offer a PDF printer.

#include "core/foundation/Types.h"
#include "draw/document/PrintQueue.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/preview/PreviewFMX.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;

namespace kvt {

class TVLRJob;
class TVLRPrintRun;
class TVLRPrintCloser;
struct TVLRJobResult;

class TfPreviewFMX : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PreviewWindowModel)
    Q_PROPERTY(kvt::TVLRPreviewFMX* preview READ Preview WRITE SetPreview NOTIFY previewChanged)
    Q_PROPERTY(kvt::TVelloraFMX* vellora READ Vellora NOTIFY velloraChanged)
    Q_PROPERTY(QString caption READ Caption NOTIFY velloraChanged)
    Q_PROPERTY(bool fitVisible READ FitVisible NOTIFY velloraChanged)
    // Why a print or export of this merge would be refused (a linked source without records,
    // or without a bound field); empty when they may run. The pages then show the labels as
    // designed, which is no merge.
    Q_PROPERTY(QString mergeProblem READ MergeProblem NOTIFY velloraChanged)
    // Why a record of the page shown would stop a print or export (PageRecordRefusal), in the
    // jobs' words; empty when the page's records can be printed.
    Q_PROPERTY(QString pageProblem READ PageProblem NOTIFY navigationChanged)
    Q_PROPERTY(QString pageText READ PageText NOTIFY navigationChanged)
    Q_PROPERTY(bool pageReadOnly READ PageReadOnly NOTIFY navigationChanged)
    Q_PROPERTY(bool firstEnabled READ FirstEnabled NOTIFY navigationChanged)
    Q_PROPERTY(bool priorEnabled READ PriorEnabled NOTIFY navigationChanged)
    Q_PROPERTY(bool nextEnabled READ NextEnabled NOTIFY navigationChanged)
    Q_PROPERTY(bool lastEnabled READ LastEnabled NOTIFY navigationChanged)
    Q_PROPERTY(QString scaleHint READ ScaleHint CONSTANT)
    Q_PROPERTY(QString fitText READ FitText CONSTANT)
    Q_PROPERTY(QString fitHint READ FitHint CONSTANT)
    Q_PROPERTY(QString qualityHint READ QualityHint CONSTANT)
    Q_PROPERTY(QString transparentText READ TransparentText CONSTANT)
    Q_PROPERTY(QString transparentHint READ TransparentHint CONSTANT)
    Q_PROPERTY(QString exportText READ ExportText CONSTANT)
    Q_PROPERTY(QString printText READ PrintText CONSTANT)
    Q_PROPERTY(bool printing READ Printing NOTIFY printProgressChanged)
    Q_PROPERTY(QString printStatus READ PrintStatus NOTIFY printProgressChanged)
    Q_PROPERTY(double printDone READ PrintDone NOTIFY printProgressChanged)

public:
    explicit TfPreviewFMX(QObject* aParent = nullptr);
    ~TfPreviewFMX() override;

    TVLRPreviewFMX* Preview() const { return fPrev; }
    void SetPreview(TVLRPreviewFMX* aPreview);
    TVelloraFMX* Vellora() const { return fLabel; }
    QString Caption() const;
    bool FitVisible() const { return fFitVisible; }
    QString MergeProblem() const { return fMergeProblem; }
    QString PageProblem() const { return fPageProblem; }
    QString PageText() const { return fPageText; }
    bool PageReadOnly() const { return fPageReadOnly; }
    bool FirstEnabled() const { return fFirst; }
    bool PriorEnabled() const { return fPrior; }
    bool NextEnabled() const { return fNext; }
    bool LastEnabled() const { return fLast; }
    static QString ScaleHint();
    static QString FitText();
    static QString FitHint();
    static QString QualityHint();
    static QString TransparentText();
    static QString TransparentHint();
    static QString ExportText();
    static QString PrintText();
    bool Printing() const;
    QString PrintStatus() const;
    double PrintDone() const;

    // Prepares the print data, shows the document in the preview and goes to page 1.
    Q_INVOKABLE void ini(kvt::TVelloraFMX* aDocument);
    Q_INVOKABLE void first();
    Q_INVOKABLE void prior();
    Q_INVOKABLE void next();
    Q_INVOKABLE void last();
    Q_INVOKABLE void fitPage();
    Q_INVOKABLE void fitWidth();
    // The print dialog's offer (PrinterChoice): the installed printers with the default first
    // and marked, the row chosen first (the printer last used, else the system's default),
    // without printers what to say, and "pages", the run's pages the range is bounded by.
    Q_INVOKABLE QVariantMap printerChoice() const;
    // The page shown, at least 1.
    Q_INVOKABLE int currentPage() const;
    // Prints aCopies of the run's pages aFromPage to aToPage (0: from the first, to the last)
    // on aPrinter (one of printerChoice()'s printers; one gone since, or a print system no
    // longer reached, is said as failed, naming it). The
    // job's progress shows in printing, printStatus and printDone; its end comes as printed
    // (sent, held or cancelled) or failed, in the words of PrintOutcomeText.
    Q_INVOKABLE void print(const QString& aPrinter, int aCopies = 0, int aFromPage = 0,
                           int aToPage = 0);
    // Cancels the print under way: nothing reaches the printer.
    Q_INVOKABLE void cancelPrint();
    // The close rule of a window that prints (TVLRPrintCloser), as the document's closing(),
    // answerClose(), closeWaits() and acknowledgePrint() keep it: 0 close now, 1 ask, 2 the
    // end is still to be shown; closeNow once the close may go on.
    Q_INVOKABLE int closing();
    Q_INVOKABLE void answerClose(bool aStop);
    Q_INVOKABLE bool closeWaits() const;
    Q_INVOKABLE void acknowledgePrint();
    // Goes to the page number typed into the page field ("7" or "7 / 42"), kept within the run.
    Q_INVOKABLE void goToTyped(const QString& aText);
    // The export menu: caption, kind, Qt file filter and suffix of each entry.
    Q_INVOKABLE QVariantList exportKinds() const;
    // Exports the shown page to aFile (a path or a file URL; the kind's suffix added when it
    // has none).
    Q_INVOKABLE void exportFile(int aKind, const QString& aFile, double aScale, double aQuality,
                                bool aTransparent, bool aFit);

    // How often the page was restored after a print.
    int32_t Restores() const { return fRestores; }

    // The printers the system offers, its default one, or why it gave no answer (the print
    // system's unless replaced).
    std::function<TVLRPrinterOffer()> PrinterOffer;
    // Starts the print of the document with the printer, copies and pages chosen (print()
    // stores the printer in the print information too); the job started, owned elsewhere (the
    // document's PrintWith unless replaced).
    std::function<TVLRJob*(TVelloraFMX&, const TVLRPrintOptions&)> StartPrint;

signals:
    void previewChanged();
    void velloraChanged();
    void navigationChanged();
    // A print or export that failed, for the window to tell.
    void failed(const QString& message);
    // A print that was handed to the printer or cancelled, for the window to tell.
    void printed(const QString& message);
    // What the print system said of a printed job later, however late (level: 0 information,
    // 1 warning, 2 error).
    void reported(const QString& message, int level);
    void printProgressChanged();
    void printSettled();
    void closeNow();

private:
    void GoTo(int32_t aPage);
    void CheckNavigation();
    void RestorePreviewPage(int32_t aPage);
    // An export's failure is said.
    void WatchJob(TVLRJob* aJob);

    QPointer<TVelloraFMX> fLabel;
    QPointer<TVLRPreviewFMX> fPrev;
    bool fFitVisible = true;
    QString fMergeProblem;
    QString fPageProblem;
    QString fPageText = QStringLiteral("1 / 1");
    bool fPageReadOnly = true;
    bool fFirst = false;
    bool fPrior = false;
    bool fNext = false;
    bool fLast = false;
    int32_t fRestores = 0;
    QPointer<TVLRPrintRun> fPrint;
    TVLRPrintCloser* fCloser = nullptr;
};

// Opens the preview window of aDocument and returns once it is closed. The window lives in the
// document's QML engine, or in an engine of its own when the document has none.
void ShowPreviewWindowFMX(TVelloraFMX& aDocument);

// The window's QML component, for whoever shows it another way (tests, for one).
QObject* CreatePreviewWindowFMX(QQmlEngine& aEngine, TVelloraFMX& aDocument);

} // namespace kvt
