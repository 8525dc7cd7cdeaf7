#include "examples/common/DocumentRecords.h"

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/rtl/Exception.h"
#include "core/rtl/SqlDataSet.h"
#include "draw/document/Shared.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace kvt {

namespace {

// The bundled sample's records: one row per customer, the address's second line formed here.
const QString kSampleSelect =
    QStringLiteral("SELECT number, name, street, postcode || ' ' || city AS city, url "
                   "FROM customers ORDER BY number");

TVLRDatasetItem* BindingOf(TVLRData& aData, const QString& aCaption, TKVTDataType aType) {
    for (int32_t i = 0; i < aData.Datasets()->Count(); ++i) {
        TVLRDatasetItem* b = aData.Datasets()->Items(i);
        if (b->DataType() == aType && b->Caption().compare(aCaption, Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

// The database's own words when it has them ("file is not a database"), else Qt's whole text.
QString SqlReason(const QSqlError& aError) {
    return aError.databaseText().isEmpty() ? aError.text() : aError.databaseText();
}

// The SELECT over an SQLite file for the document's dataset binding aName: all of the table or
// view of that name (found without regard to case). The bundled sample's "Customers" reads its
// customers through the sample's own query, which forms the address's second line.
QString SelectFor(const QSqlDatabase& aDb, const QString& aName) {
    QSqlQuery q(aDb);
    // A file that is no database fails here, at the first read: the reason is the prepare's.
    if (!q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                  "AND lower(name) = lower(?) AND name NOT LIKE 'sqlite_%'")))
        throw Exception(QStringLiteral("not a readable database: ") + SqlReason(q.lastError()));
    q.addBindValue(aName);
    if (!q.exec())
        throw Exception(QStringLiteral("not a readable database: ") + SqlReason(q.lastError()));
    if (!q.next())
        throw Exception(
            QStringLiteral("no table or view \"%1\", the document's data source").arg(aName));
    const QString table = q.value(0).toString();
    if (table.compare(QLatin1String("customers"), Qt::CaseInsensitive) == 0 &&
        QSqlQuery(aDb).prepare(kSampleSelect))
        return kSampleSelect;
    // The name as the database spells it, quoted: the document's text never becomes SQL.
    return QStringLiteral("SELECT * FROM \"%1\"")
        .arg(QString(table).replace(u'"', QLatin1String("\"\"")));
}

} // namespace

TSqliteSource::TSqliteSource(const QString& aFile, const QString& aName)
    : fConnection(QStringLiteral("vellora-records-") + QUuid::createUuid().toString(QUuid::Id128)) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fConnection);
        db.setDatabaseName(QFileInfo(aFile).absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            const QString reason = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(fConnection);
            throw Exception(QStringLiteral("cannot open: ") + reason);
        }
        try {
            fDataset = std::make_unique<TSqlDataSet>(db, SelectFor(db, aName), aName);
        } catch (const Exception&) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(fConnection);
            throw;
        }
    }
    try {
        fDataset->Open();
    } catch (const Exception& e) {
        fDataset.reset();
        QSqlDatabase::database(fConnection, false).close();
        QSqlDatabase::removeDatabase(fConnection);
        throw Exception(QStringLiteral("the query failed: ") + e.Message());
    }
}

TSqliteSource::~TSqliteSource() {
    fDataset.reset();
    QSqlDatabase::database(fConnection, false).close();
    QSqlDatabase::removeDatabase(fConnection);
}

TDataSet* TSqliteSource::Dataset() const {
    return fDataset.get();
}

QString DatabaseBeside(const QString& aDocumentFile, const QString& aCaption) {
    return QFileInfo(aDocumentFile)
        .absoluteDir()
        .filePath(aCaption.toLower() + QStringLiteral(".sqlite"));
}

void BindJsonFile(TVLRData& aData, const QString& aFile) {
    aData.SetJsonFile(aFile);
    for (int32_t i = 0; i < aData.Datasets()->Count(); ++i)
        if (const TVLRDatasetItem* b = aData.Datasets()->Items(i); b->DataType() == dtyJson) {
            // Picked afresh, so the kind follows the binding also when the name was selected.
            aData.SetDataSel(QString());
            aData.SetDataSel(b->Caption());
            aData.SetLinkData(true);
            return;
        }
    throw Exception(QStringLiteral("no array of records"));
}

TVLRDatasetItem* BindDataset(TVLRData& aData, const QString& aCaption, TDataSet* aDataset) {
    TVLRDatasetItem* binding = BindingOf(aData, aCaption, dtyDataset);
    if (!binding) {
        binding = aData.Datasets()->Add();
        binding->SetCaption(aCaption);
    }
    binding->SetDataset(aDataset);
    return binding;
}

TDocumentRecords::TDocumentRecords() = default;

TDocumentRecords::~TDocumentRecords() = default;

QString TDocumentRecords::Attach(TVLRShared& aDocument, const QString& aDocumentFile) {
    TVLRData& data = *aDocument.Data();
    const QString caption = data.DataSel();
    if (BindingOf(data, caption, dtyJson)) {
        if (fSource) Release(aDocument);
        // The selection is looked up again: the typed records are the source now, also in a
        // document saved while the database was still bound (which stored its kind).
        data.SetDataSel(caption);
        return QString();
    }
    if (fSource || !data.LinkData() || data.DataType() != dtyDataset || caption.isEmpty() ||
        aDocumentFile.isEmpty())
        return QString();
    if (const TVLRDatasetItem* b = BindingOf(data, caption, dtyDataset); b && b->Dataset())
        return QString();
    const QString file = DatabaseBeside(aDocumentFile, caption);
    if (!QFileInfo(file).isFile())
        return QStringLiteral("%1: no such database").arg(QDir::toNativeSeparators(file));
    try {
        fSource = std::make_unique<TSqliteSource>(file, caption);
    } catch (const Exception& e) {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), e.Message());
    }
    BindDataset(data, caption, fSource->Dataset());
    return QString();
}

void TDocumentRecords::Release(TVLRShared& aDocument) {
    if (!fSource) return;
    TVLRDatasets& bindings = *aDocument.Data()->Datasets();
    for (int32_t i = bindings.Count() - 1; i >= 0; --i)
        if (bindings.Items(i)->Dataset() == fSource->Dataset()) bindings.Delete(i);
    fSource.reset();
}

} // namespace kvt
