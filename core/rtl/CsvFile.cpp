#include "core/rtl/CsvFile.h"

#include "core/rtl/CodePage.h"
#include "core/rtl/Exception.h"
#include "core/rtl/StringList.h"

#include <QHashFunctions>
#include <QStringDecoder>
#include <algorithm>

namespace kvt {

namespace {

constexpr qint64 kCsvChunk = 1 << 16;

QStringConverter::Encoding QtEncoding(TCsvFile::TEncoding aEncoding) {
    switch (aEncoding) {
    case TCsvFile::ceUtf16LE: return QStringConverter::Utf16LE;
    case TCsvFile::ceUtf16BE: return QStringConverter::Utf16BE;
    case TCsvFile::ceUtf32LE: return QStringConverter::Utf32LE;
    case TCsvFile::ceUtf32BE: return QStringConverter::Utf32BE;
    default: return QStringConverter::Utf8;
    }
}

// The encoding a file's first bytes announce, and the length of the mark. The UTF-32 marks go
// first: the little-endian one begins with the UTF-16 one.
TCsvFile::TEncoding EncodingOf(const QByteArray& aHead, int& aMark) {
    const struct {
        const char* Mark;
        int Length;
        TCsvFile::TEncoding Encoding;
    } marks[] = {
        {"\xFF\xFE\x00\x00", 4, TCsvFile::ceUtf32LE}, {"\x00\x00\xFE\xFF", 4, TCsvFile::ceUtf32BE},
        {"\xEF\xBB\xBF", 3, TCsvFile::ceUtf8},        {"\xFF\xFE", 2, TCsvFile::ceUtf16LE},
        {"\xFE\xFF", 2, TCsvFile::ceUtf16BE},
    };
    for (const auto& m : marks)
        if (aHead.size() >= m.Length && aHead.startsWith(QByteArrayView(m.Mark, m.Length))) {
            aMark = m.Length;
            return m.Encoding;
        }
    aMark = 0;
    return TCsvFile::ceWin1252;
}

// The bytes one decoded UTF-16 unit took in the file; a surrogate pair counts once, on its
// first half.
int BytesOf(TCsvFile::TEncoding aEncoding, char16_t aUnit) {
    const bool high = aUnit >= 0xD800 && aUnit <= 0xDBFF;
    const bool low = aUnit >= 0xDC00 && aUnit <= 0xDFFF;
    switch (aEncoding) {
    case TCsvFile::ceWin1252: return 1;
    case TCsvFile::ceUtf16LE:
    case TCsvFile::ceUtf16BE: return 2;
    case TCsvFile::ceUtf32LE:
    case TCsvFile::ceUtf32BE: return low ? 0 : 4;
    default:
        if (high) return 4;
        if (low) return 0;
        return aUnit < 0x80 ? 1 : aUnit < 0x800 ? 2 : 3;
    }
}

// Tabs and line breaks are the only control characters of text; an invalid byte sequence
// arrives as U+0000.
bool IsText(char16_t aUnit) {
    if (aUnit < 0x20) return aUnit == u'\t' || aUnit == u'\n' || aUnit == u'\r';
    return aUnit < 0x7F || aUnit > 0x9F;
}

// The end of the message for bytes that are not text in the file's encoding. A file without a
// byte-order mark is read as Windows-1252, so a UTF-8 file saved without its mark lands here
// when one of its bytes is none of Windows-1252's: the message says how it is read as UTF-8.
QString NotText(TCsvFile::TEncoding aEncoding) {
    QString text =
        QStringLiteral(": bytes that are not %1 text").arg(TCsvFile::EncodingName(aEncoding));
    if (aEncoding == TCsvFile::ceWin1252)
        text += QStringLiteral(" (a file is read as UTF-8 when it starts with the UTF-8 "
                               "byte-order mark, the bytes EF BB BF)");
    return text;
}

// Windows-1252 as the scan wants it: the five bytes the code page leaves undefined as U+0000.
QString Win1252Chunk(const QByteArray& aBytes) {
    QString text = FromWin1252(aBytes);
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) c = QChar(0);
    return text;
}

} // namespace

QString TCsvFile::EncodingName(TEncoding aEncoding) {
    switch (aEncoding) {
    case ceUtf8: return QStringLiteral("UTF-8");
    case ceUtf16LE:
    case ceUtf16BE: return QStringLiteral("UTF-16");
    case ceUtf32LE:
    case ceUtf32BE: return QStringLiteral("UTF-32");
    default: return QStringLiteral("Windows-1252");
    }
}

TCsvFile::TCsvFile(const QString& aFileName, QChar aSep, QChar aQuote, bool aHeader,
                   const TEachRecord& aEach)
    : fFileName(aFileName), fSep(aSep), fQuote(aQuote), fHeader(aHeader), fFile(aFileName) {
    if (!fFile.open(QIODevice::ReadOnly))
        Fail(QStringLiteral(": cannot be read: %1").arg(fFile.errorString()));
    fWatch.Take(fFile);
    int mark = 0;
    fEncoding = EncodingOf(fFile.peek(4), mark);
    fFile.seek(mark);
    QStringDecoder decoder(QtEncoding(fEncoding), QStringConverter::Flag::ConvertInvalidToNull |
                                                      QStringConverter::Flag::ConvertInitialBom);

    const bool quoting = !fQuote.isNull() && fQuote != fSep;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quote seen inside one: closing or the first of a pair
    bool fieldStart = true;  // a quote opens a field only as its first character
    bool skipLF = false;     // the record ended at CR: an LF next belongs to that break
    bool open = false;       // characters since the record started
    int32_t line = 1, recordLine = 1, quoteLine = 1;
    qsizetype quoteAt = 0;
    int64_t pos = mark;
    int32_t fields = -1;
    QString record;

    const auto endRecord = [&] {
        const QStringList cells = SplitDelimited(record, fSep, fQuote);
        if (fields < 0) {
            fields = static_cast<int32_t>(cells.size());
            if (fHeader) fNames = cells;
        } else if (cells.size() != fields && !(fields == 1 && cells.isEmpty())) {
            const QString first =
                fHeader ? QStringLiteral("the header line") : QStringLiteral("the first line");
            QString text = QStringLiteral(", line %1: %2 fields where %3 has %4")
                               .arg(recordLine)
                               .arg(cells.size())
                               .arg(first)
                               .arg(fields);
            if (cells.size() < fields) {
                const QString name = fNames.value(cells.size());
                text += QStringLiteral(" (field %1%2 is missing)")
                            .arg(cells.size() + 1)
                            .arg(name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
            }
            Fail(text);
        }
        if (aEach) aEach(static_cast<int32_t>(fStarts.size()), cells);
        fPrints.push_back(qHash(QStringView(record), 0));
        record.clear();
        open = false;
        fieldStart = true;
    };

    while (true) {
        const QByteArray bytes = fFile.read(kCsvChunk);
        if (bytes.isEmpty()) {
            if (fFile.error() != QFileDevice::NoError)
                Fail(QStringLiteral(": cannot be read: %1").arg(fFile.errorString()));
            break;
        }
        const QString text = fEncoding == ceWin1252 ? Win1252Chunk(bytes) : decoder.decode(bytes);
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            const int64_t length = BytesOf(fEncoding, c);
            if (skipLF) {
                skipLF = false;
                if (c == u'\n') {
                    pos += length;
                    continue;
                }
            }
            if (!IsText(c)) Fail(Where(line, QString(record + ch)) + NotText(fEncoding));
            if (!open) {
                open = true;
                recordLine = line;
                fStarts.push_back(pos);
            }
            pos += length;
            if (afterQuote) {
                afterQuote = false;
                if (c == fQuote) { // a doubled quote: one quote character, still inside
                    record += ch;
                    continue;
                }
                quoted = false;
                fieldStart = false;
            }
            if (quoted) {
                if (c == fQuote) afterQuote = true;
                // A line break inside a quoted field belongs to the field.
                if (c == u'\n' && !record.endsWith(u'\r')) ++line;
                if (c == u'\r') ++line;
                record += ch;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                endRecord();
                ++line;
                skipLF = c == u'\r';
                continue;
            }
            if (c == fSep) {
                fieldStart = true;
            } else if (quoting && fieldStart && c == fQuote) {
                quoted = true;
                quoteLine = line;
                quoteAt = record.size();
                fieldStart = false;
            } else {
                fieldStart = false;
            }
            record += ch;
        }
    }
    // What the decoder could not finish (a sequence cut short at the end) is accounted for by
    // no character: the positions then fall short of the file's size.
    if (pos != fFile.size())
        Fail(Where(line, QString(record + QChar(0))) + NotText(fEncoding));
    if (quoted && !afterQuote)
        Fail(Where(quoteLine, QStringView(record).first(quoteAt + 1)) +
             QStringLiteral(": the quote that opens the field is not closed"));
    if (open) {
        // The line break a record ends with is part of it; the last one may have none.
        endRecord();
    }
    fStarts.push_back(pos);
    if (!fWatch.Unchanged(fFile)) Fail(QStringLiteral(": the file changed while it was read"));
}

QString TCsvFile::Where(int32_t aLine, QStringView aRecordSoFar) const {
    const qsizetype field =
        std::max<qsizetype>(1, SplitDelimited(aRecordSoFar, fSep, fQuote).size());
    const QString name = fNames.value(field - 1);
    return QStringLiteral(", line %1, field %2%3")
        .arg(aLine)
        .arg(field)
        .arg(name.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(name));
}

void TCsvFile::Fail(const QString& aText) const {
    throw Exception(QStringLiteral("File \"%1\"").arg(fFileName) + aText);
}

QString TCsvFile::Decode(const QByteArray& aBytes) const {
    if (fEncoding == ceWin1252) return FromWin1252(aBytes);
    QStringDecoder decoder(QtEncoding(fEncoding), QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(aBytes);
}

QStringList TCsvFile::Record(int32_t aRecord) {
    if (aRecord < 1 || aRecord > RecordCount()) return {};
    const int64_t start = fStarts[static_cast<size_t>(aRecord - 1)];
    const int64_t length = fStarts[static_cast<size_t>(aRecord)] - start;
    QByteArray bytes;
    if (fWatch.UnchangedBefore(fFile, length, aRecord == RecordCount()) && fFile.seek(start))
        bytes = fFile.read(length);
    QString text = Decode(bytes);
    if (text.endsWith(u'\n')) text.chop(1);
    if (text.endsWith(u'\r')) text.chop(1);
    if (bytes.size() != length ||
        qHash(QStringView(text), 0) != fPrints[static_cast<size_t>(aRecord - 1)])
        Fail(QStringLiteral(", record %1: the file changed while it was read").arg(aRecord));
    return SplitDelimited(text, fSep, fQuote);
}

} // namespace kvt
