#pragma once

// The Quick example's document session: the file the window's VelloraDocument shows, opened
// with its records bound through the records library the Widgets designer uses, so that the
// preview, the print and the export merge the same records in both programs.

#include "draw/document/PrintQueue.h"
#include "examples/common/DocumentFile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace kvt {

class TDocumentRecords;
class TVelloraFMX;
struct TVLRPrintOptions;

class TDocumentSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString recordsProblem READ recordsProblem NOTIFY fileNameChanged)
public:
    explicit TDocumentSession(QObject* aParent = nullptr);
    ~TDocumentSession() override;

    // The document the session opens files into; the window's, once QML made it.
    void SetDocument(TVelloraFMX* aDocument);
    QString fileName() const { return fFileName; }
    // Why the records the document names could not be bound; empty when bound or not needed.
    QString recordsProblem() const { return fRecordsProblem; }

    // Opens aFile (a path or a file: URL) and binds the records it names. Returns the error;
    // empty when opened. The document is left as it was when the file cannot be read.
    Q_INVOKABLE QString open(const QString& aFile);
    // Saves under aFile (a path or a file: URL), or under the file's own name when empty.
    // A file changed on disk since the session read or saved it is replaced only with
    // aOverwrite; without, nothing is saved and the answer says why.
    Q_INVOKABLE QString save(const QString& aFile = {}, bool aOverwrite = false);
    // Whether saving to aFile (empty: the file's own name) replaces a change made on disk since
    // the session read or saved it; the question to ask then is changeQuestion().
    Q_INVOKABLE bool changedOnDisk(const QString& aFile = {}) const;
    Q_INVOKABLE QString changeQuestion() const;
    // What to tell once of a change of the file on disk made while the window was not in use;
    // empty when there is none new.
    Q_INVOKABLE QString noticeChange();

    // The print dialog's offer (PrinterChoice): the installed printers with the default first
    // and marked, the row chosen first (the printer last used, else the system's default),
    // without printers what to say, and "pages", the run's pages the range is bounded by.
    Q_INVOKABLE QVariantMap printerChoice() const;
    // Prints aCopies of the run's pages aFromPage to aToPage (0: from the first, to the last)
    // on aPrinter, one of printerChoice()'s printers, which the document keeps for the prints
    // after it. Its progress shows in the document's printing, printStatus and printDone, its
    // end (a printer gone or a print system stopped since the dialog opened included) comes
    // as the document's printFinished. Returns the error; empty when the job started.
    Q_INVOKABLE QString print(const QString& aPrinter, int aCopies = 1, int aFromPage = 0,
                              int aToPage = 0);

    // The printers, the default one and the print start; the system's and the document's
    // unless replaced (a test offers printers of its own).
    std::function<TVLRPrinterOffer()> PrinterOffer;
    std::function<void(TVelloraFMX&, const TVLRPrintOptions&)> StartPrint;

signals:
    void fileNameChanged();

private:
    QPointer<TVelloraFMX> fDocument;
    std::unique_ptr<TDocumentRecords> fRecords;
    QString fFileName;
    TDocumentFile fFile;
    QString fRecordsProblem;
};

} // namespace kvt
