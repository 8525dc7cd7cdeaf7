#include "examples/quick/DocumentSession.h"

#include "draw/document/Jobs.h"
#include "draw/document/PrintQueue.h"
#include "draw/preview/PreviewPaint.h"
#include "examples/common/DocumentRecords.h"
#include "fmx/document/VelloraFMX.h"

#include <QUrl>
#include <algorithm>
#include <exception>

namespace kvt {

TDocumentSession::TDocumentSession(QObject* aParent)
    : QObject(aParent), fRecords(std::make_unique<TDocumentRecords>()) {
    PrinterOffer = [] { return TVLRPrintQueue::System().Offer(); };
    StartPrint = [](TVelloraFMX& aDoc, const TVLRPrintOptions& aOptions) {
        aDoc.PrintWith(aOptions);
    };
}

TDocumentSession::~TDocumentSession() {
    if (fDocument) fRecords->Release(*fDocument);
}

void TDocumentSession::SetDocument(TVelloraFMX* aDocument) {
    if (fDocument) fRecords->Release(*fDocument);
    fDocument = aDocument;
}

QString TDocumentSession::open(const QString& aFile) {
    if (!fDocument) return QStringLiteral("There is no document to open the file in");
    const QString file = LocalFileName(aFile);
    // The binding goes before the document changes, and comes back whatever happened.
    fRecords->Release(*fDocument);
    QString error;
    try {
        fDocument->LoadFromFile(file);
        fFileName = file;
        fFile.Take(file);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    fRecordsProblem = fRecords->Attach(*fDocument, fFileName);
    emit fileNameChanged();
    return error;
}

QString TDocumentSession::save(const QString& aFile, bool aOverwrite) {
    if (!fDocument) return QStringLiteral("There is no document to save");
    const QString file = aFile.isEmpty() ? fFileName : LocalFileName(aFile);
    if (file.isEmpty()) return QStringLiteral("The document has no file name yet");
    if (!aOverwrite && fFile.SaveReplacesChange(file))
        return QStringLiteral("Not saved: \"%1\" was changed on disk since it was read or saved")
            .arg(ShortFileName(file));
    try {
        fDocument->SaveToFile(
            file, file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? lfJSON : lfBin);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    fFile.Take(file);
    if (file != fFileName) {
        fFileName = file;
        emit fileNameChanged();
    }
    return {};
}

QVariantMap TDocumentSession::printerChoice() const {
    // The document's own printer first, as in the designer and the preview.
    QVariantMap choice =
        PrinterChoice(PrinterOffer ? PrinterOffer() : TVLRPrinterOffer(),
                      fDocument ? fDocument->PrintInfo()->PrinterName() : QString());
    choice.insert(QStringLiteral("pages"), fDocument ? std::max(1, PrintRunPages(*fDocument)) : 1);
    return choice;
}

QString TDocumentSession::print(const QString& aPrinter, int aCopies, int aFromPage, int aToPage) {
    if (!fDocument) return QStringLiteral("There is no document to print");
    const TVLRPrinterOffer offer = PrinterOffer ? PrinterOffer() : TVLRPrinterOffer();
    // A printer gone or a print system stopped since the dialog opened is said, naming it.
    if (const QString refusal = PrinterRefusal(offer, aPrinter); !refusal.isEmpty()) return refusal;
    // The document keeps the choice, as the preview's print does.
    KeepPrinterChoice(*fDocument, offer.Printers, aPrinter);
    TVLRPrintOptions options(aPrinter, std::max(1, aCopies), aFromPage, aToPage);
    if (StartPrint) StartPrint(*fDocument, options);
    return {};
}

bool TDocumentSession::changedOnDisk(const QString& aFile) const {
    return fFile.SaveReplacesChange(aFile.isEmpty() ? fFileName : LocalFileName(aFile));
}

QString TDocumentSession::changeQuestion() const {
    return SaveOverChangeText(fFileName);
}

QString TDocumentSession::noticeChange() {
    return fFile.TakeNewChange();
}

} // namespace kvt
