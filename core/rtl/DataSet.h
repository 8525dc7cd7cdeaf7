#pragma once

// The dataset interface the print merge reads records through: a cursor over the rows of a
// result with typed fields. TSqlDataSet adapts any Qt SQL query to it; applications may supply
// their own.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace kvt {

// The kind of a dataset field's values. Scoped: its names would clash with the document's
// field types (ftString, ...).
enum class TDataFieldType : uint8_t {
    Unknown,
    String,
    WideString,
    Memo,
    WideMemo,
    Smallint,
    Integer,
    Word,
    Shortint,
    Byte,
    Largeint,
    Boolean,
    Float,
    Currency,
    Extended,
    Date,
    Time,
    DateTime,
    Blob,
    Graphic,
    OraBlob
};

struct TDataField {
    QString Name;
    QString DisplayLabel; // empty: shown by its name
    TDataFieldType DataType = TDataFieldType::Unknown;

    QString DisplayName() const { return DisplayLabel.isEmpty() ? Name : DisplayLabel; }
};

class TDataSet {
public:
    virtual ~TDataSet() = default;

    // The component name the bindings take as their caption.
    virtual QString Name() const = 0;
    // Where the records come from, for messages (a database file); empty when unknown.
    virtual QString Origin() const { return {}; }

    // Cursor: RecNo counts from 1; 0 when there is no record. Eof is true past the last record
    // and on an empty dataset.
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual int32_t RecordCount() = 0;
    virtual int32_t RecNo() const = 0;
    // Moves to record r (1-based); false, and the cursor unchanged, outside 1..RecordCount.
    virtual bool MoveTo(int32_t r) = 0;

    virtual int32_t FieldCount() const = 0;
    virtual TDataField Field(int32_t index) const = 0;
    // 0-based index of the field of that name (without regard to case), -1 when there is none.
    virtual int32_t FindField(const QString& name) const = 0;
    // As FindField, but an unknown name raises Exception "Field 'name' not found".
    int32_t FieldByName(const QString& name) const;

    // Typed reads of the current record. A null or unconvertible value reads as 0, false or
    // empty; without a current record every read is null.
    virtual bool IsNull(int32_t index) const = 0;
    virtual QString AsString(int32_t index) const = 0;
    virtual int32_t AsInteger(int32_t index) const = 0;
    virtual int64_t AsLargeInt(int32_t index) const = 0;
    virtual double AsFloat(int32_t index) const = 0;
    virtual bool AsBoolean(int32_t index) const = 0;
    // Days since 1899-12-30 with the time as the fraction.
    virtual double AsDateTime(int32_t index) const = 0;
    virtual QByteArray AsBytes(int32_t index) const = 0;
    // Writes the field's bytes to `target`; returns the number written.
    int64_t ReadBlob(int32_t index, QIODevice& target) const;

    // Nested: controls stay off until every DisableControls has its EnableControls.
    void DisableControls() { ++fDisabled; }
    void EnableControls() {
        if (fDisabled > 0) --fDisabled;
    }
    bool ControlsDisabled() const { return fDisabled > 0; }

    // --- Copies for another thread --------------------------------------------------------
    // A print or export job reads its records on a worker thread while this dataset stays
    // with the user interface. CloneForThread makes the copy here, unopened; OpenClone opens
    // it on the thread that reads it and CloseClone closes it there, before the copy goes.
    // nullptr: this dataset has no such copy and cannot be merged from another thread.
    // aMaster is the copy of Master() for a detail, nullptr otherwise.
    virtual std::unique_ptr<TDataSet> CloneForThread(TDataSet* aMaster) const;
    virtual void OpenClone() {}
    virtual void CloseClone() {}
    // The dataset whose current record this one follows; nullptr for a master.
    virtual TDataSet* Master() const { return nullptr; }

private:
    int32_t fDisabled = 0;
};

} // namespace kvt
