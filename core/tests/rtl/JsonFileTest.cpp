// The JSON records reader on real files: damaged files are refused with the file, line and
// record named; records read back as nlohmann parses them from the whole text; a file changed
// after it was checked is an error, never other records.

#include "core/rtl/JsonFile.h"

#include "core/rtl/Exception.h"
#include "core/tests/rtl/FileChanges.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

class JsonFileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& aBytes) {
        const QString path = fDir.filePath(QStringLiteral("data%1.json").arg(++fFiles));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }
    // The error a check of these bytes raises; empty when it raises none.
    QString ErrorOf(const QByteArray& aBytes) {
        try {
            TJsonFile file(Write(aBytes));
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    QTemporaryDir fDir;
    int fFiles = 0;
};

TEST_F(JsonFileTest, DamagedFilesAreRefusedNamingLineAndRecord) {
    const struct {
        const char* Case;
        QByteArray Bytes;
        const char* Expected;
    } cases[] = {
        {"a value missing in record 2 of 3",
         "{\"customers\": [\n{\"id\": 1},\n{\"id\": },\n{\"id\": 3}\n]}",
         ", record 2 of \"customers\": parse error at line 3, column 8: syntax error "
         "while parsing value - unexpected '}'"},
        {"a top-level array cut short", "[{\"id\": 1},\n{\"id\": 2",
         ", record 2 of \"records\": parse error at line 2, column 9: syntax error "
         "while parsing object - unexpected end of input"},
        {"bytes that are not UTF-8", "{\"r\": [{\"name\": \"Ann\"},\n{\"name\": \"B\xE9\"}]}",
         ", record 2 of \"r\": parse error at line 2, column 13: syntax error while "
         "parsing value - invalid string: ill-formed UTF-8 byte"},
        {"text after the value", "{\"r\": []} x",
         "\": parse error at line 1, column 11: syntax error while parsing value - invalid "
         "literal"},
        {"nesting deeper than 1024 levels",
         "{\"r\": [" + QByteArray(1100, '[') + QByteArray(1100, ']') + "]}",
         ", record 1 of \"r\", line 1: nested deeper than 1024 levels"},
        {"a number alone", "42", ": holds neither an object nor an array of records"},
        {"an empty file", "",
         ": parse error at line 1, column 1: syntax error while parsing "
         "value - unexpected end of input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString error = ErrorOf(c.Bytes);
        const QString file = fDir.filePath(QStringLiteral("data%1.json").arg(fFiles));
        EXPECT_TRUE(error.startsWith(QStringLiteral("File \"%1\"").arg(file)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.Expected))) << error.toStdString();
    }
    try {
        TJsonFile missing(fDir.filePath(QStringLiteral("gone.json")));
        ADD_FAILURE() << "a missing file was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("gone.json\": cannot be read")))
            << e.Message().toStdString();
    }
}

// Every array of a top-level object is an array of records; each record reads back as the
// parser reads it from the whole text, escapes, nesting, a byte-order mark and other members
// included; elements that are not objects are named.
TEST_F(JsonFileTest, RecordsReadBackAsTheWholeTextHoldsThem) {
    const QByteArray text =
        "\xEF\xBB\xBF{\"meta\": {\"list\": [1, 2]}, \"customers\": [\n"
        "  {\"id\": 1, \"name\": \"Ann \\\"A\\\" \\u00e9\\ud83d\\ude00\", \"lines\": [{\"q\": "
        "2}]},\n"
        "  {\"id\": 2, \"name\": \"B]}{[\", \"price\": 1.5e3, \"ok\": true, \"none\": null}\n"
        "], \"empty\": [], \"mixed\": [{\"a\": 1}, 7, \"x\", [1]]}";
    TJsonFile file(Write(text));
    EXPECT_EQ(file.Arrays(), (QStringList{QStringLiteral("customers"), QStringLiteral("empty"),
                                          QStringLiteral("mixed")}));
    const TJson whole = ParseJson(text);
    const int32_t customers = file.FindArray(QStringLiteral("customers"));
    ASSERT_EQ(file.RecordCount(customers), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(file.Record(customers, i), whole["customers"][static_cast<size_t>(i)]) << i;
    EXPECT_EQ(file.FirstNonObject(customers), -1);
    EXPECT_EQ(file.RecordCount(file.FindArray(QStringLiteral("empty"))), 0);
    const int32_t mixed = file.FindArray(QStringLiteral("mixed"));
    EXPECT_EQ(file.RecordCount(mixed), 4);
    EXPECT_EQ(file.FirstNonObject(mixed), 1);
    EXPECT_EQ(file.Record(mixed, 0), whole["mixed"][0]);
    EXPECT_TRUE(file.Record(mixed, 2).is_null());
    EXPECT_EQ(file.FindArray(QStringLiteral("meta")), -1);
    EXPECT_EQ(file.FindArray(QStringLiteral("Customers")), -1);

    TJsonFile top(Write("  [{\"id\": 1}, {\"id\": 2}]  "));
    EXPECT_EQ(top.Arrays(), QStringList{QStringLiteral("records")});
    EXPECT_EQ(top.Record(0, 1), ParseJson(QByteArray("{\"id\": 2}")));
}

// A record whose bytes changed after the check, the file cut short, or a record replaced by one
// of the same length: each read is an error naming the record, never the other data.
TEST_F(JsonFileTest, AFileChangedAfterItWasCheckedIsAnError) {
    const QByteArray text = "{\"r\": [{\"id\": 1}, {\"id\": 2}, {\"id\": 3}]}";
    const struct {
        const char* Case;
        QByteArray Changed;
    } cases[] = {
        {"same length, other digit", "{\"r\": [{\"id\": 1}, {\"id\": 5}, {\"id\": 3}]}"},
        {"cut short", "{\"r\": [{\"id\": 1}, {\"id\""},
        {"records moved", "{\"r\": [{\"id\": 1}, {\"xy\": 2}, {\"id\": 3}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString path = Write(text);
        TJsonFile file(path);
        EXPECT_EQ(file.Record(0, 1), ParseJson(QByteArray("{\"id\": 2}")));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.Changed);
        }
        EXPECT_EQ(file.Record(0, 0), ParseJson(QByteArray("{\"id\": 1}")));
        try {
            file.Record(0, 1);
            ADD_FAILURE() << "a changed record was read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("File \"%1\", record 2 of \"r\": the file "
                                                  "changed since it was checked")
                                       .arg(path));
        }
    }
}

// Whatever changes the file after the check stops the reading of the last record and every read
// after; bytes appended that leave the file no longer JSON too.
TEST_F(JsonFileTest, AnyChangeAfterTheCheckStopsEveryRead) {
    const QByteArray text = "{\"r\": [{\"id\": 1}, {\"id\": 2}, {\"id\": 3}]}\n";
    // The digit of the last record.
    const qint64 digit = text.indexOf('3');
    for (const test::TFileChange& change : test::FileChanges(digit, '9', "{\"x\":")) {
        SCOPED_TRACE(change.Case);
        const QString path = Write(text);
        TJsonFile file(path);
        EXPECT_EQ(file.Record(0, 0), ParseJson(QByteArray("{\"id\": 1}")));
        change.Apply(path);
        // The last record is read after a comparison of the file's stamp; once changed, every
        // read fails.
        for (const int32_t record : {2, 0}) {
            try {
                const TJson read = file.Record(0, record);
                ADD_FAILURE() << "record " << record << " read: " << read.dump();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("File \"%1\", record %2 of \"r\": the file "
                                                      "changed since it was checked")
                                           .arg(path)
                                           .arg(record + 1));
            }
        }
    }
}

} // namespace
} // namespace kvt
