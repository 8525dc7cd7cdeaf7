#pragma once

// TDataSet over a Qt SQL query, for any Qt SQL driver (SQLite is the embedded default). The
// application writes the SELECT; the dataset never builds SQL from other text. A detail dataset
// takes a SELECT with named placeholders (":order_id") that are bound, as values, from the
// master's fields of the same names and re-runs whenever the master moved.
// The rows are read forward, one at a time, so a result of any size needs the memory of one
// row; moving back runs the query again. A row the driver fails to read raises Exception with
// the driver's text, the database and the record number, so a damaged database never ends a run
// early in silence.

#include "core/rtl/DataSet.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kvt {

class TSqlDataSet : public TDataSet {
public:
    TSqlDataSet(const QSqlDatabase& db, const QString& select, const QString& name = QString());
    // A detail of `master` (not owned; it must outlive this dataset).
    TSqlDataSet(const QSqlDatabase& db, const QString& select, TDataSet* master,
                const QString& name = QString());
    // A copy still open closes its connection (on the thread that opened it).
    ~TSqlDataSet() override;

    // Runs the query and moves to the first record. A query the driver refuses raises
    // Exception with the driver's text.
    void Open();
    void Close();
    bool Active() const { return fActive; }
    TDataSet* Master() const override { return fMaster; }
    // The placeholder names of the SELECT, without their colons, in order of appearance.
    const QStringList& ParamNames() const { return fParams; }

    // The copy reads through a connection of its own with this dataset's connection settings
    // (taken when this dataset was made: the copy still reads when the connection it was made
    // on has gone since), opened by OpenClone on the reading thread and removed by CloseClone.
    std::unique_ptr<TDataSet> CloneForThread(TDataSet* aMaster) const override;
    void OpenClone() override;
    void CloseClone() override;

    QString Name() const override { return fName; }
    // The connection's database name: the file of an SQLite database.
    QString Origin() const override { return fDatabase; }
    void First() override;
    void Next() override;
    bool Eof() const override;
    // Counted once per run of the query (by walking it when no walk has reached the end yet):
    // drivers such as SQLite cannot report a result size.
    int32_t RecordCount() override;
    int32_t RecNo() const override;
    bool MoveTo(int32_t r) override;

    int32_t FieldCount() const override;
    TDataField Field(int32_t index) const override;
    int32_t FindField(const QString& name) const override;

    bool IsNull(int32_t index) const override;
    QString AsString(int32_t index) const override;
    int32_t AsInteger(int32_t index) const override;
    int64_t AsLargeInt(int32_t index) const override;
    double AsFloat(int32_t index) const override;
    bool AsBoolean(int32_t index) const override;
    double AsDateTime(int32_t index) const override;
    QByteArray AsBytes(int32_t index) const override;

private:
    struct TCloneTag {};
    // An unopened copy: no query and no connection until OpenClone.
    TSqlDataSet(TCloneTag, const TSqlDataSet& aSource, TDataSet* aMaster);
    void Run();
    // Re-runs a detail whose master moved since it was last run; called by the navigation, so
    // a detail follows its master from its next First, Next, MoveTo or RecordCount.
    void Follow();
    QVariant Value(int32_t index) const;
    // One row further; false past the last. Raises when the driver failed to read the row.
    bool Step();
    // Runs the query again and steps to record r (1-based).
    bool Seek(int32_t r);

    QString fName;
    QString fSelect;
    TDataSet* fMaster = nullptr;
    QStringList fParams;
    mutable QSqlQuery fQuery;
    std::vector<TDataField> fFields;
    bool fActive = false;
    int32_t fRecNo = 0; // 1-based; 0 when there is no current record
    bool fEof = true;
    int32_t fCount = -1; // -1: not counted since the last run
    int32_t fMasterRecNo = -1;
    // The values of the current record: past the last one the cursor stays on it.
    std::vector<QVariant> fRow;
    // The connection the query runs on, and a copy's own connection while it is open.
    QString fConnection;
    QString fCloneConnection;
    QString fDatabase;
    // The settings of the connection, which a copy opens its own with.
    struct TSettings {
        QString Driver;
        QString Host;
        int Port = -1;
        QString User;
        QString Password;
        QString Options;
        QSql::NumericalPrecisionPolicy Precision = QSql::LowPrecisionDouble;
    } fSettings;
};

} // namespace kvt
