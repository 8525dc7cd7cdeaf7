#include "examples/quick/DocumentSession.h"

#include "examples/common/DocumentRecords.h"
#include "fmx/document/VelloraFMX.h"

#include <QUrl>
#include <exception>

namespace kvt {

TDocumentSession::TDocumentSession(QObject* aParent)
    : QObject(aParent), fRecords(std::make_unique<TDocumentRecords>()) {}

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
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    fRecordsProblem = fRecords->Attach(*fDocument, fFileName);
    emit fileNameChanged();
    return error;
}

QString TDocumentSession::save(const QString& aFile) {
    if (!fDocument) return QStringLiteral("There is no document to save");
    const QString file = aFile.isEmpty() ? fFileName : LocalFileName(aFile);
    if (file.isEmpty()) return QStringLiteral("The document has no file name yet");
    try {
        fDocument->SaveToFile(
            file, file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? lfJSON : lfBin);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    if (file != fFileName) {
        fFileName = file;
        emit fileNameChanged();
    }
    return {};
}

} // namespace kvt
