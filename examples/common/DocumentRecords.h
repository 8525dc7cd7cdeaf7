#pragma once

// The records of a document that names a database instead of holding them: its dataset is read
// from the SQLite file of that name beside the document ("Customers" reads customers.sqlite),
// through the table or view the binding names. The headless merge and the window bind them the same
// way, so the preview, the print and the export of the window merge what --export merges.

#include <QString>
#include <memory>

namespace kvt {

class TDataSet;
class TSqlDataSet;
class TVLRData;
class TVLRDatasetItem;
class TVLRShared;

// An SQLite file opened read-only, reading the table or view aName (the bundled sample's
// customers through its own query), under a connection of its own.
class TSqliteSource {
public:
    // Raises Exception with the reason ("cannot open: ...", "no table or view ...", "the query
    // failed: ...").
    TSqliteSource(const QString& aFile, const QString& aName);
    ~TSqliteSource();
    TSqliteSource(const TSqliteSource&) = delete;
    TSqliteSource& operator=(const TSqliteSource&) = delete;
    TDataSet* Dataset() const;

private:
    QString fConnection;
    std::unique_ptr<TSqlDataSet> fDataset;
};

// The database file a document's dataset aCaption is read from: beside aDocumentFile.
QString DatabaseBeside(const QString& aDocumentFile, const QString& aCaption);

// Makes the JSON file aFile the source of aData's records, read from the file as the run
// reaches them (a top-level array of records is the array "records"), and selects its first
// array of records. Raises Exception naming the file and the fault for damaged JSON and for a
// file without an array of records.
void BindJsonFile(TVLRData& aData, const QString& aFile);

// The binding of aCaption given aDataset, created when the source has none (a document stores
// which dataset it reads, not the dataset).
TVLRDatasetItem* BindDataset(TVLRData& aData, const QString& aCaption, TDataSet* aDataset);

// The window's records: bound while the document is open, let go before it changes.
class TDocumentRecords {
public:
    TDocumentRecords();
    ~TDocumentRecords();

    // Binds the database aDocument names when it reads a dataset without records. Records
    // typed as JSON under the dataset's name take the database's place (the choice the user
    // made last). Returns why the database cannot be read; empty when bound or not needed.
    QString Attach(TVLRShared& aDocument, const QString& aDocumentFile);
    // Takes the binding out of aDocument before the document changes or goes.
    void Release(TVLRShared& aDocument);
    bool Bound() const { return fSource != nullptr; }

private:
    std::unique_ptr<TSqliteSource> fSource;
};

} // namespace kvt
