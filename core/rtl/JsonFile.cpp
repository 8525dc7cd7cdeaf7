#include "core/rtl/JsonFile.h"

#include "core/rtl/Exception.h"

#include <iterator>

namespace kvt {

namespace {

constexpr qint64 kJsonFileChunk = 1 << 16;
// As the whole-text parser: records nested deeper are refused.
constexpr int kMaxFileDepth = 1024;
// FNV-1a over a record's bytes: cheap to keep per record and to compare on every read.
constexpr uint64_t kPrintBasis = 14695981039346656037ull;
constexpr uint64_t kPrintPrime = 1099511628211ull;

uint64_t PrintStep(uint64_t aPrint, char aByte) {
    return (aPrint ^ static_cast<uint8_t>(aByte)) * kPrintPrime;
}

// The file's bytes one at a time as the parser takes them, read in chunks, with the offset
// and line reached and the fingerprint of the record being read.
struct TJsonFileReader {
    QFile& File;
    QByteArray Chunk;
    qsizetype At = 0;
    int64_t Offset = 0;
    int64_t Line = 1;
    bool Printing = false;
    uint64_t Print = kPrintBasis;

    bool AtEnd() {
        if (At < Chunk.size()) return false;
        Chunk = File.read(kJsonFileChunk);
        At = 0;
        return Chunk.isEmpty();
    }
    void Advance() {
        const char c = Chunk.constData()[At++];
        ++Offset;
        if (c == '\n') ++Line;
        if (Printing) Print = PrintStep(Print, c);
    }
};

// An input iterator over the reader, the form of input the parser reads lazily.
class TJsonFileBytes {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    explicit TJsonFileBytes(TJsonFileReader* aReader = nullptr) : fReader(aReader) {}
    reference operator*() const { return fReader->Chunk.constData()[fReader->At]; }
    TJsonFileBytes& operator++() {
        fReader->Advance();
        return *this;
    }
    TJsonFileBytes operator++(int) {
        TJsonFileBytes before = *this;
        fReader->Advance();
        return before;
    }
    bool operator==(const TJsonFileBytes& aOther) const { return AtEnd() == aOther.AtEnd(); }

private:
    bool AtEnd() const { return !fReader || fReader->AtEnd(); }
    TJsonFileReader* fReader;
};

QString FileText(const QString& aFileName) {
    return QStringLiteral("File \"%1\"").arg(aFileName);
}

} // namespace

// The parser's events over the whole file: where each record of each array starts and ends.
class TJsonFileScan {
public:
    TJsonFileScan(TJsonFile& aFile, TJsonFileReader& aReader) : fFile(aFile), fReader(aReader) {}

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(TJson::number_integer_t) { return Value(); }
    bool number_unsigned(TJson::number_unsigned_t) { return Value(); }
    bool number_float(TJson::number_float_t, const TJson::string_t&) { return Value(); }
    bool string(TJson::string_t&) { return Value(); }
    bool binary(TJson::binary_t&) { return Value(); }
    bool key(TJson::string_t& aKey) {
        if (fDepth == 1) fKey = FromUtf8(aKey);
        return true;
    }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const TJson::exception& aError) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its
        // tag: the line and column are the user's, the tag is not.
        QString text = QString::fromUtf8(aError.what());
        if (text.startsWith(u'[')) text = text.mid(text.indexOf(u']') + 1).trimmed();
        Error = Here() + QStringLiteral(": ") + text;
        return false;
    }

    // The message of the fault that stopped the parser; empty when it ran to its end.
    QString Error;
    bool Top = false; // a top-level object or array

private:
    // Elements of a record array stand at this depth: inside the top-level array, or inside
    // an array that is a member of the top-level object.
    int ElementDepth() const { return fTopArray ? 1 : 2; }
    bool AtElement() const { return fInArray && fDepth == ElementDepth(); }

    bool Value() {
        if (AtElement()) AddRecord(false);
        return true;
    }
    bool Open(bool aObject) {
        if (fDepth == 0) {
            Top = true;
            fTopArray = !aObject;
            if (fTopArray) BeginArray(QStringLiteral("records"));
        } else if (fDepth == 1 && !fTopArray && !aObject) {
            BeginArray(fKey);
        } else if (AtElement()) {
            AddRecord(aObject);
        }
        if (++fDepth > kMaxFileDepth) {
            Error = Here() + QStringLiteral(", line %1: nested deeper than %2 levels")
                                 .arg(fReader.Line)
                                 .arg(kMaxFileDepth);
            return false;
        }
        return true;
    }
    bool Close() {
        --fDepth;
        if (fRecording && fDepth == ElementDepth()) {
            TJsonFile::TRecord& r = fFile.fArrays.back().Records.back();
            r.Length = fReader.Offset - r.Start;
            r.Print = fReader.Print;
            fReader.Printing = false;
            fRecording = false;
        } else if (fInArray && fDepth == ElementDepth() - 1) {
            fInArray = false;
        }
        return true;
    }
    void BeginArray(const QString& aName) {
        fFile.fArrays.push_back({aName, {}, -1});
        fInArray = true;
    }
    void AddRecord(bool aObject) {
        TJsonFile::TArray& a = fFile.fArrays.back();
        TJsonFile::TRecord r;
        if (aObject) {
            // The parser has just taken the opening brace.
            r.Start = fReader.Offset - 1;
            fReader.Print = PrintStep(kPrintBasis, '{');
            fReader.Printing = true;
            fRecording = true;
        } else if (a.FirstNonObject < 0) {
            a.FirstNonObject = static_cast<int32_t>(a.Records.size());
        }
        a.Records.push_back(r);
    }
    // The file and the record being read; the parser's messages add the line and column.
    QString Here() const {
        QString text = FileText(fFile.fFileName);
        if (fInArray && !fFile.fArrays.back().Records.empty())
            text = fFile.Where(static_cast<int32_t>(fFile.fArrays.size()) - 1,
                               static_cast<int32_t>(fFile.fArrays.back().Records.size()) - 1);
        return text;
    }

    TJsonFile& fFile;
    TJsonFileReader& fReader;
    int fDepth = 0;
    bool fTopArray = false;
    bool fInArray = false;
    bool fRecording = false;
    QString fKey;
};

TJsonFile::TJsonFile(const QString& aFileName) : fFileName(aFileName), fFile(aFileName) {
    if (!fFile.open(QIODevice::ReadOnly))
        throw Exception(FileText(fFileName) +
                        QStringLiteral(": cannot be read: %1").arg(fFile.errorString()));
    fWatch.Take(fFile);
    TJsonFileReader reader{fFile, {}};
    TJsonFileScan scan(*this, reader);
    TJson::sax_parse(TJsonFileBytes(&reader), TJsonFileBytes(), &scan);
    if (fFile.error() != QFileDevice::NoError)
        throw Exception(FileText(fFileName) +
                        QStringLiteral(": cannot be read: %1").arg(fFile.errorString()));
    if (!fWatch.Unchanged(fFile))
        throw Exception(FileText(fFileName) +
                        QStringLiteral(": the file changed while it was read"));
    if (!scan.Error.isEmpty()) throw Exception(scan.Error);
    if (!scan.Top)
        throw Exception(FileText(fFileName) +
                        QStringLiteral(": holds neither an object nor an array of records"));
}

QStringList TJsonFile::Arrays() const {
    QStringList names;
    for (const TArray& a : fArrays)
        names << a.Name;
    return names;
}

int32_t TJsonFile::FindArray(const QString& aName) const {
    for (size_t i = 0; i < fArrays.size(); ++i)
        if (fArrays[i].Name == aName) return static_cast<int32_t>(i);
    return -1;
}

int32_t TJsonFile::RecordCount(int32_t aArray) const {
    if (aArray < 0 || static_cast<size_t>(aArray) >= fArrays.size()) return 0;
    const size_t n = fArrays[static_cast<size_t>(aArray)].Records.size();
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

int32_t TJsonFile::FirstNonObject(int32_t aArray) const {
    if (aArray < 0 || static_cast<size_t>(aArray) >= fArrays.size()) return -1;
    return fArrays[static_cast<size_t>(aArray)].FirstNonObject;
}

QString TJsonFile::Where(int32_t aArray, int32_t aRecord) const {
    return FileText(fFileName) + QStringLiteral(", record %1 of \"%2\"")
                                     .arg(aRecord + 1)
                                     .arg(fArrays[static_cast<size_t>(aArray)].Name);
}

TJson TJsonFile::Record(int32_t aArray, int32_t aRecord) {
    if (aRecord < 0 || aRecord >= RecordCount(aArray)) return TJson();
    const TRecord& r = fArrays[static_cast<size_t>(aArray)].Records[static_cast<size_t>(aRecord)];
    if (r.Start < 0) return TJson();
    QByteArray bytes;
    if (fWatch.UnchangedBefore(fFile, r.Length, aRecord + 1 == RecordCount(aArray)) &&
        fFile.seek(r.Start))
        bytes = fFile.read(r.Length);
    uint64_t print = kPrintBasis;
    for (const char c : bytes)
        print = PrintStep(print, c);
    if (bytes.size() != r.Length || print != r.Print)
        throw Exception(Where(aArray, aRecord) +
                        QStringLiteral(": the file changed since it was checked"));
    try {
        return ParseJson(bytes);
    } catch (const EReadError& e) {
        throw Exception(Where(aArray, aRecord) + QStringLiteral(": ") + e.Message());
    }
}

} // namespace kvt
