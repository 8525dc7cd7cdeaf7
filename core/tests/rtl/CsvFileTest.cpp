// The CSV reader on real files: damaged files are refused with the file, line and field named;
// files with a byte-order mark are read in their encoding; records read back as scanned.

#include "core/rtl/CsvFile.h"

#include "core/rtl/Exception.h"
#include "core/tests/rtl/FileChanges.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

class CsvFileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& aBytes) {
        const QString path = fDir.filePath(QStringLiteral("data%1.csv").arg(++fFiles));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }
    // The error a scan of these bytes raises; empty when it raises none.
    QString ErrorOf(const QByteArray& aBytes, bool aHeader = true, QChar aQuote = u'"') {
        try {
            TCsvFile file(Write(aBytes), u',', aQuote, aHeader);
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    QTemporaryDir fDir;
    int fFiles = 0;
};

TEST_F(CsvFileTest, DamagedFilesAreRefusedNamingLineAndField) {
    const struct {
        const char* Case;
        QByteArray Bytes;
        const char* Expected;
    } cases[] = {
        {"quote left open in record 2 of 4",
         "name,street,city\nAnn,Main 1,Oslo\nBob,\"Elm 2,Rome\nCid,Oak 3,Bonn\nDan,Ash 4,Lyon\n",
         ", line 3, field 2 (\"street\"): the quote that opens the field is not closed"},
        {"quote open at the last line", "a,b\n1,\"2\n",
         ", line 2, field 2 (\"b\"): the quote that opens the field is not closed"},
        {"a field too many", "a,b\n1,2\n1,2,3\n", ", line 3: 3 fields where the header line has 2"},
        {"a field missing", "a,b,url\n1,2,3\n1,2\n",
         ", line 3: 2 fields where the header line has 3 (field 3 \"url\" is missing)"},
        {"an empty line among records", "a,b\n1,2\n\n3,4\n",
         ", line 3: 0 fields where the header line has 2"},
        {"a NUL byte", QByteArray("a,b\n1,x\0y\n", 10),
         ", line 2, field 2 (\"b\"): bytes that are not Windows-1252 text"},
        {"a byte Windows-1252 leaves undefined", "a,b\n1,2\n\x81,3\n",
         ", line 3, field 1 (\"a\"): bytes that are not Windows-1252 text"},
        // U+0110 is C4 90 in UTF-8; 90 is none of Windows-1252's bytes.
        {"UTF-8 without its byte-order mark", "a,b\n1,\xC4\x90\n",
         ", line 2, field 2 (\"b\"): bytes that are not Windows-1252 text (a file is read as "
         "UTF-8 when it starts with the UTF-8 byte-order mark, the bytes EF BB BF)"},
        {"malformed UTF-8 after its mark", "\xEF\xBB\xBFx,y\n1,\xC3\x28\n",
         ", line 2, field 2 (\"y\"): bytes that are not UTF-8 text"},
        {"UTF-8 cut short at the end", "\xEF\xBB\xBFx,y\n1,\xE2\x82",
         ": bytes that are not UTF-8 text"},
        {"UTF-16 of an odd length",
         QByteArray("\xFF\xFE"
                    "a\0,\0b\0\n\0"
                    "1\0,\0"
                    "2",
                    15),
         ": bytes that are not UTF-16 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString error = ErrorOf(c.Bytes);
        const QString file = fDir.filePath(QStringLiteral("data%1.csv").arg(fFiles));
        EXPECT_TRUE(error.startsWith(QStringLiteral("File \"%1\"").arg(file)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.Expected))) << error.toStdString();
    }
}

TEST_F(CsvFileTest, WithoutHeaderTheFirstLineSetsTheFieldCount) {
    EXPECT_TRUE(ErrorOf("1,2\n3\n", false)
                    .contains(QLatin1String(", line 2: 1 fields where the first line has 2")));
    // One field: an empty line is that field left empty.
    EXPECT_EQ(ErrorOf("name\nAnn\n\nBob\n"), QString());
    // Without quoting a quote is an ordinary character.
    EXPECT_EQ(ErrorOf("a,b\n\"1,2\n", true, QChar()), QString());
}

TEST_F(CsvFileTest, RandomBytesAreNoText) {
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    EXPECT_TRUE(ErrorOf(bytes).contains(QLatin1String("bytes that are not Windows-1252 text")));
}

// The same records in every encoding with a byte-order mark: the fields, not the mark or the
// zero bytes, and a quoted field that spans lines.
TEST_F(CsvFileTest, ByteOrderMarksSelectTheEncoding) {
    const QString text =
        QStringLiteral("name,city\r\nZoë,\"Köln\nRing 1\"\r\n\"Smith, J.\",\U0001F600 Ørsted\r\n");
    const std::vector<QStringList> records = {
        {"name", "city"},
        {QStringLiteral("Zoë"), QStringLiteral("Köln\nRing 1")},
        {"Smith, J.", QStringLiteral("\U0001F600 Ørsted")}};
    const struct {
        QStringConverter::Encoding Encoding;
        TCsvFile::TEncoding Expected;
    } cases[] = {
        {QStringConverter::Utf8, TCsvFile::ceUtf8},
        {QStringConverter::Utf16LE, TCsvFile::ceUtf16LE},
        {QStringConverter::Utf16BE, TCsvFile::ceUtf16BE},
        {QStringConverter::Utf32LE, TCsvFile::ceUtf32LE},
        {QStringConverter::Utf32BE, TCsvFile::ceUtf32BE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Expected));
        QStringEncoder encoder(c.Encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(text);
        std::vector<QStringList> scanned;
        TCsvFile file(Write(bytes), u',', u'"', true,
                      [&](int32_t aRecord, const QStringList& aFields) {
                          EXPECT_EQ(aRecord, static_cast<int32_t>(scanned.size()) + 1);
                          scanned.push_back(aFields);
                      });
        EXPECT_EQ(file.Encoding(), c.Expected);
        EXPECT_EQ(scanned, records);
        ASSERT_EQ(file.RecordCount(), 3);
        // Read back out of order, from the file.
        for (int32_t r : {3, 1, 2})
            EXPECT_EQ(file.Record(r), records[static_cast<size_t>(r - 1)]) << "record " << r;
        EXPECT_EQ(file.Record(4), QStringList());
    }
}

TEST_F(CsvFileTest, WindowsTextWithoutMarkAndLastLineWithoutBreak) {
    TCsvFile file(Write("Name;Price\r\nRen\xE9;\x80 5\rx;\"a;b\""), u';', u'"', true);
    EXPECT_EQ(file.Encoding(), TCsvFile::ceWin1252);
    ASSERT_EQ(file.RecordCount(), 3);
    EXPECT_EQ(file.Record(2), (QStringList{QStringLiteral("René"), QStringLiteral("€ 5")}));
    EXPECT_EQ(file.Record(3), (QStringList{"x", "a;b"}));
}

TEST_F(CsvFileTest, AFileChangedAfterTheScanIsAnError) {
    const QString path = Write("a,b\n1,2\n3,4\n");
    TCsvFile file(path, u',', u'"', true);
    QFile::resize(path, 6);
    try {
        file.Record(3);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("record 3: the file changed")))
            << e.Message().toStdString();
    }
}

// Whatever changes the file after the scan stops the reading of the last record and every read
// after: the data of one run is the file as the scan found it.
TEST_F(CsvFileTest, AnyChangeAfterTheScanStopsEveryRead) {
    const QByteArray text = "id,url\n1,u1\n2,u2\n3,u3\n";
    // The digit of the last record's url.
    for (const test::TFileChange& change : test::FileChanges(text.size() - 2, '9', "4,u4\n")) {
        SCOPED_TRACE(change.Case);
        const QString path = Write(text);
        TCsvFile file(path, u',', u'"', true);
        EXPECT_EQ(file.Record(2), (QStringList{"1", "u1"}));
        change.Apply(path);
        // The last record is read after a comparison of the file's stamp; once changed, every
        // read fails.
        for (const int32_t record : {4, 2}) {
            try {
                const QStringList fields = file.Record(record);
                ADD_FAILURE() << "record " << record
                              << " read: " << fields.join(u',').toStdString();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(),
                          QStringLiteral("File \"%1\", record %2: the file changed while it was "
                                         "read")
                              .arg(path)
                              .arg(record));
            }
        }
    }
}

// A record edited in place after the scan (same length, far from what was read before, between
// two comparisons of the file's stamp) is refused when it is read, not read with its new text.
TEST_F(CsvFileTest, ARecordEditedInPlaceIsRefusedWhenRead) {
    QByteArray text = "id,url\n";
    for (int i = 1; i <= 5000; ++i)
        text += QByteArray::number(i) + ",u" + QByteArray::number(i) + "\n";
    const QString path = Write(text);
    TCsvFile file(path, u',', u'"', true);
    EXPECT_EQ(file.Record(2), (QStringList{"1", "u1"}));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(text.indexOf("\n4000,u4000\n") + 7));
        ASSERT_EQ(f.write("7", 1), 1);
    }
    try {
        const QStringList fields = file.Record(4001);
        ADD_FAILURE() << "read: " << fields.join(u',').toStdString();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().endsWith(QLatin1String("record 4001: the file changed while it "
                                                       "was read")))
            << e.Message().toStdString();
    }
}

} // namespace
} // namespace kvt
