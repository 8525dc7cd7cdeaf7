#include "core/rtl/SqlDataSet.h"

#include "core/rtl/Exception.h"
#include "core/rtl/Format.h"

#include <QDateTime>
#include <QMetaType>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <atomic>

namespace kvt {

namespace {

TDataFieldType TypeOf(const QMetaType& type) {
    switch (type.id()) {
    case QMetaType::Short: return TDataFieldType::Smallint;
    case QMetaType::Int: return TDataFieldType::Integer;
    case QMetaType::UShort: return TDataFieldType::Word;
    case QMetaType::SChar:
    case QMetaType::Char: return TDataFieldType::Shortint;
    case QMetaType::UChar: return TDataFieldType::Byte;
    // An unsigned 32-bit value does not fit Integer.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return TDataFieldType::Largeint;
    case QMetaType::Bool: return TDataFieldType::Boolean;
    case QMetaType::Float:
    case QMetaType::Double: return TDataFieldType::Float;
    case QMetaType::QDate: return TDataFieldType::Date;
    case QMetaType::QTime: return TDataFieldType::Time;
    case QMetaType::QDateTime: return TDataFieldType::DateTime;
    case QMetaType::QByteArray: return TDataFieldType::Blob;
    case QMetaType::QString:
    case QMetaType::QChar: return TDataFieldType::WideString;
    default: return TDataFieldType::Unknown;
    }
}

// Named placeholders outside quoted text and comments; "::" (a type cast in some dialects) is
// not one.
QStringList PlaceholdersOf(const QString& sql) {
    QStringList names;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            for (++i; i < n && sql[i] != c; ++i) {
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            ++i;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names.contains(name)) names << name;
            i = j - 1;
        }
    }
    return names;
}

// The master's current value of a field, typed so that the driver binds it as that type.
QVariant MasterValue(const TDataSet& master, int32_t index) {
    if (master.RecNo() == 0 || master.IsNull(index)) return QVariant();
    switch (master.Field(index).DataType) {
    case TDataFieldType::Smallint:
    case TDataFieldType::Integer:
    case TDataFieldType::Word:
    case TDataFieldType::Shortint:
    case TDataFieldType::Byte:
    case TDataFieldType::Largeint: return QVariant::fromValue<qlonglong>(master.AsLargeInt(index));
    case TDataFieldType::Boolean: return QVariant(master.AsBoolean(index));
    case TDataFieldType::Float:
    case TDataFieldType::Currency:
    case TDataFieldType::Extended: return QVariant(master.AsFloat(index));
    case TDataFieldType::Blob:
    case TDataFieldType::Graphic:
    case TDataFieldType::OraBlob: return QVariant(master.AsBytes(index));
    default: return QVariant(master.AsString(index));
    }
}

} // namespace

TSqlDataSet::TSqlDataSet(const QSqlDatabase& db, const QString& select, const QString& name)
    : fName(name), fSelect(select), fQuery(db), fConnection(db.connectionName()),
      fDatabase(db.databaseName()), fSettings{db.driverName(),
                                              db.hostName(),
                                              db.port(),
                                              db.userName(),
                                              db.password(),
                                              db.connectOptions(),
                                              db.numericalPrecisionPolicy()} {
    fQuery.setForwardOnly(true);
}

TSqlDataSet::TSqlDataSet(const QSqlDatabase& db, const QString& select, TDataSet* master,
                         const QString& name)
    : TSqlDataSet(db, select, name) {
    fMaster = master;
    fParams = PlaceholdersOf(select);
}

TSqlDataSet::TSqlDataSet(TCloneTag, const TSqlDataSet& aSource, TDataSet* aMaster)
    // A null result: a default query would attach itself to the default connection, which
    // belongs to another thread.
    : fName(aSource.fName), fSelect(aSource.fSelect), fMaster(aMaster), fParams(aSource.fParams),
      fQuery(static_cast<QSqlResult*>(nullptr)), fConnection(aSource.fConnection),
      fDatabase(aSource.fDatabase), fSettings(aSource.fSettings) {}

TSqlDataSet::~TSqlDataSet() {
    CloseClone();
}

std::unique_ptr<TDataSet> TSqlDataSet::CloneForThread(TDataSet* aMaster) const {
    if (fConnection.isEmpty()) return nullptr;
    return std::unique_ptr<TDataSet>(new TSqlDataSet(TCloneTag{}, *this, aMaster));
}

void TSqlDataSet::OpenClone() {
    static std::atomic<int> serial{0};
    CloseClone();
    fCloneConnection = QStringLiteral("vellora-clone-%1").arg(++serial);
    {
        // Made from the settings, not from the source connection: that one belongs to another
        // thread, which may have removed it since this copy was made.
        QSqlDatabase db = QSqlDatabase::addDatabase(fSettings.Driver, fCloneConnection);
        db.setDatabaseName(fDatabase);
        db.setHostName(fSettings.Host);
        db.setPort(fSettings.Port);
        db.setUserName(fSettings.User);
        db.setPassword(fSettings.Password);
        db.setConnectOptions(fSettings.Options);
        db.setNumericalPrecisionPolicy(fSettings.Precision);
        if (!db.open()) {
            const QString text = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(fCloneConnection);
            fCloneConnection.clear();
            throw Exception(QStringLiteral("Cannot open a copy of the connection \"%1\": %2")
                                .arg(fConnection, text));
        }
        fQuery = QSqlQuery(db);
    }
    fQuery.setForwardOnly(true);
    Run();
}

void TSqlDataSet::CloseClone() {
    if (fCloneConnection.isEmpty()) return;
    Close();
    // Every query of the connection goes before the connection is removed.
    fQuery = QSqlQuery(static_cast<QSqlResult*>(nullptr));
    {
        QSqlDatabase db = QSqlDatabase::database(fCloneConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(fCloneConnection);
    fCloneConnection.clear();
}

void TSqlDataSet::Run() {
    fActive = false;
    fCount = -1;
    fRecNo = 0;
    fEof = true;
    fRow.clear();
    if (!fQuery.prepare(fSelect))
        throw Exception(
            QStringLiteral("Cannot prepare the query: %1").arg(fQuery.lastError().text()));
    if (fMaster) {
        fMasterRecNo = fMaster->RecNo();
        for (const QString& p : fParams) {
            const int32_t i = fMaster->FieldByName(p);
            fQuery.bindValue(u':' + p, MasterValue(*fMaster, i));
        }
    }
    if (!fQuery.exec())
        throw Exception(QStringLiteral("Cannot run the query: %1").arg(fQuery.lastError().text()));
    fFields.clear();
    const QSqlRecord rec = fQuery.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        fFields.push_back(TDataField{f.name(), QString(), TypeOf(f.metaType())});
    }
    fActive = true;
    if (Step()) {
        fRecNo = 1;
        fEof = false;
    }
}

bool TSqlDataSet::Step() {
    if (!fQuery.next()) {
        // The end of the rows and a failed read look alike but for the error.
        const QSqlError error = fQuery.lastError();
        if (error.isValid())
            throw Exception(QStringLiteral("Cannot read record %1 of the query on \"%2\": %3")
                                .arg(fRecNo + 1)
                                .arg(fDatabase, error.text()));
        return false;
    }
    fRow.resize(fFields.size());
    for (size_t i = 0; i < fRow.size(); ++i)
        fRow[i] = fQuery.value(static_cast<int>(i));
    return true;
}

bool TSqlDataSet::Seek(int32_t r) {
    if (r < fRecNo || fEof) {
        // A forward cursor reaches an earlier record only from the start.
        const int32_t count = fCount;
        Run();
        fCount = count;
    }
    while (!fEof && fRecNo < r) {
        if (!Step()) {
            fCount = fRecNo;
            fEof = true;
            return false;
        }
        ++fRecNo;
    }
    return !fEof && fRecNo == r;
}

void TSqlDataSet::Open() {
    Run();
}

void TSqlDataSet::Close() {
    fQuery.finish();
    fActive = false;
    fRecNo = 0;
    fEof = true;
    fCount = -1;
    fRow.clear();
}

void TSqlDataSet::Follow() {
    if (!fActive) return;
    if (fMaster && fMaster->RecNo() != fMasterRecNo) Run();
}

void TSqlDataSet::First() {
    Follow();
    if (!fActive) return;
    if (fRecNo == 1 && !fEof) return;
    Seek(1);
}

void TSqlDataSet::Next() {
    Follow();
    if (!fActive || fEof) return;
    if (Step()) {
        ++fRecNo;
    } else {
        // Past the last record the cursor stays on it, as the merge expects: fRow keeps its
        // values.
        fEof = true;
        fCount = fRecNo;
    }
}

bool TSqlDataSet::Eof() const {
    return fEof;
}

int32_t TSqlDataSet::RecordCount() {
    Follow();
    if (!fActive) return 0;
    if (fCount < 0) {
        const int32_t at = fRecNo;
        const bool eof = fEof;
        while (Seek(fRecNo + 1)) {
        }
        fCount = fRecNo;
        // Back where the cursor was (on an empty result there is nowhere to go back to).
        if (at > 0) {
            Seek(at);
            fEof = eof;
        }
    }
    return fCount;
}

int32_t TSqlDataSet::RecNo() const {
    return fRecNo;
}

bool TSqlDataSet::MoveTo(int32_t r) {
    Follow();
    if (!fActive || r < 1 || r > RecordCount()) return false;
    if (r == fRecNo && !fEof) return true;
    if (!Seek(r)) return false;
    fEof = false;
    return true;
}

int32_t TSqlDataSet::FieldCount() const {
    return static_cast<int32_t>(fFields.size());
}

TDataField TSqlDataSet::Field(int32_t index) const {
    if (index < 0 || index >= FieldCount())
        throw Exception(QStringLiteral("Field index %1 out of range").arg(index));
    return fFields[static_cast<size_t>(index)];
}

int32_t TSqlDataSet::FindField(const QString& name) const {
    for (size_t i = 0; i < fFields.size(); ++i)
        if (fFields[i].Name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int32_t>(i);
    return -1;
}

QVariant TSqlDataSet::Value(int32_t index) const {
    if (index < 0 || index >= FieldCount())
        throw Exception(QStringLiteral("Field index %1 out of range").arg(index));
    if (!fActive || fRecNo == 0 || static_cast<size_t>(index) >= fRow.size()) return QVariant();
    return fRow[static_cast<size_t>(index)];
}

bool TSqlDataSet::IsNull(int32_t index) const {
    return Value(index).isNull();
}

QString TSqlDataSet::AsString(int32_t index) const {
    return Value(index).toString();
}

int32_t TSqlDataSet::AsInteger(int32_t index) const {
    const int64_t v = AsLargeInt(index);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int64_t TSqlDataSet::AsLargeInt(int32_t index) const {
    const QVariant v = Value(index);
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok) return n;
    // A fraction or a text holding one: truncated toward zero, saturated.
    const double d = v.toDouble(&ok);
    if (!ok || d != d) return 0;
    if (d >= 9.2233720368547758e18) return INT64_MAX;
    if (d <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}

double TSqlDataSet::AsFloat(int32_t index) const {
    return Value(index).toDouble();
}

bool TSqlDataSet::AsBoolean(int32_t index) const {
    const QVariant v = Value(index);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok) return d != 0;
        return s.compare(u"true", Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}

double TSqlDataSet::AsDateTime(int32_t index) const {
    const QVariant v = Value(index);
    switch (v.typeId()) {
    case QMetaType::QDateTime: return DateTimeFromQDateTime(v.toDateTime());
    case QMetaType::QDate: return EncodeDateTime(v.toDate());
    case QMetaType::QTime: return EncodeDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toDouble();
    default: break;
    }
    // Drivers without date columns (SQLite) hand over ISO text.
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return 0;
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (dt.isValid()) return DateTimeFromQDateTime(dt);
    const QDate d = QDate::fromString(s, Qt::ISODate);
    if (d.isValid()) return EncodeDateTime(d);
    return 0;
}

QByteArray TSqlDataSet::AsBytes(int32_t index) const {
    return Value(index).toByteArray();
}

} // namespace kvt
