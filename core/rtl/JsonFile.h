#pragma once

// JSON records read from their file record by record. Opening reads the file once: it checks
// that the whole file is one well-formed JSON value in UTF-8 (a byte-order mark allowed) and
// keeps, for every array of records (each member of a top-level object whose value is an
// array; a top-level array is the array "records"), where each record stands in the file and a
// fingerprint of its bytes. A record is read from the file again when it is asked for, so a run
// over any number of records holds one at a time, and a file changed since it was checked (its
// size, times or identity, TFileWatch, or the record's bytes) is an error, never other data.

#include "core/rtl/FileStamp.h"
#include "core/rtl/Json.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kvt {

class TJsonFile {
public:
    // Checks aFileName. Raises Exception naming the file, and the line, column and record of
    // the fault, for a file that cannot be read, text that is not well-formed JSON or not
    // UTF-8, nesting deeper than 1024 levels, and a top-level value that is neither an object
    // nor an array.
    explicit TJsonFile(const QString& aFileName);

    TJsonFile(const TJsonFile&) = delete;
    TJsonFile& operator=(const TJsonFile&) = delete;

    const QString& FileName() const { return fFileName; }
    // The names of the arrays of records, in file order.
    QStringList Arrays() const;
    // The array of that name (exactly as the file spells it); -1 when there is none.
    int32_t FindArray(const QString& aName) const;
    int32_t RecordCount(int32_t aArray) const;
    // The first record (0-based) of the array that is not a JSON object; -1 when all are.
    int32_t FirstNonObject(int32_t aArray) const;
    // Record aRecord (0-based) of array aArray, read from the file: an object, or null for a
    // record that is not one. Exception when the file changed since it was checked.
    TJson Record(int32_t aArray, int32_t aRecord);

    // The place of a record in messages: `File "x.json", record 3 of "customers"` (1-based).
    QString Where(int32_t aArray, int32_t aRecord) const;

private:
    friend class TJsonFileScan;
    struct TRecord {
        int64_t Start = -1; // -1: not an object
        int64_t Length = 0;
        uint64_t Print = 0;
    };
    struct TArray {
        QString Name;
        std::vector<TRecord> Records;
        int32_t FirstNonObject = -1;
    };

    QString fFileName;
    QFile fFile;
    TFileWatch fWatch;
    std::vector<TArray> fArrays;
};

} // namespace kvt
