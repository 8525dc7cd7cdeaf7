#pragma once

// A delimited-text file read record by record. Opening scans the file once: it finds the
// encoding (UTF-8, UTF-16 or UTF-32 after their byte-order marks, Windows-1252 without one),
// checks that every byte is text in it, that every quote is closed and that every record has
// as many fields as the first, and keeps where each record starts and a fingerprint of its text.
// A record is read from the file again when it is asked for, so a run over any number of records
// holds one at a time; the file must stay as the scan found it (TFileWatch) and the record's
// text as it was, or the read raises instead of giving other data.

#include "core/rtl/FileStamp.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvt {

class TCsvFile {
public:
    enum TEncoding { ceWin1252, ceUtf8, ceUtf16LE, ceUtf16BE, ceUtf32LE, ceUtf32BE };

    // Called once per record, in order, while the file is scanned: its number (from 1, the
    // first line included) and its fields.
    using TEachRecord = std::function<void(int32_t aRecord, const QStringList& aFields)>;

    // Scans aFileName. Raises Exception naming the file, the line and the field for a file
    // that cannot be read, bytes that are not text in its encoding, a quote left open and a
    // record with more or fewer fields than the first (the header, with aHeader). In a file
    // of one field an empty line is that field left empty.
    TCsvFile(const QString& aFileName, QChar aSep, QChar aQuote, bool aHeader,
             const TEachRecord& aEach = {});

    TCsvFile(const TCsvFile&) = delete;
    TCsvFile& operator=(const TCsvFile&) = delete;

    const QString& FileName() const { return fFileName; }
    TEncoding Encoding() const { return fEncoding; }
    // The records, the first line included.
    int32_t RecordCount() const { return static_cast<int32_t>(fStarts.size()) - 1; }
    // The fields of record aRecord (1-based), read from the file; Exception when the file
    // changed since it was scanned (its size, times or identity, or the record's text).
    QStringList Record(int32_t aRecord);

    // The name of an encoding as messages give it ("UTF-16").
    static QString EncodingName(TEncoding aEncoding);

private:
    QString Where(int32_t aLine, QStringView aRecordSoFar) const;
    [[noreturn]] void Fail(const QString& aText) const;
    QString Decode(const QByteArray& aBytes) const;

    QString fFileName;
    QChar fSep;
    QChar fQuote;
    bool fHeader;
    TEncoding fEncoding = ceWin1252;
    QFile fFile;
    QStringList fNames; // the header's fields, for messages
    // Byte offsets: where each record starts, and the end of the text last.
    std::vector<int64_t> fStarts;
    // Per record, a hash of its text as the scan decoded it, line break left out.
    std::vector<size_t> fPrints;
    TFileWatch fWatch;
};

} // namespace kvt
