// The data source over CSV files and JSON text: bindings derived from the file or text, the
// label count with and without a copies column, and the walk First / Next / SetPos.

#include "TestFiles.h"
#include "TestLabel.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::Fixture;
using test::TTestLabel;

class DataSource : public ::testing::Test {
protected:
    QString WriteCsv(const QByteArray& bytes) {
        const QString path = fDir.filePath(QStringLiteral("f%1.csv").arg(++fFiles));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A linked CSV source over these bytes, reset.
    TVLRData& Csv(const QByteArray& bytes, bool header, TKVTCsvSep sep = scvSemicolon,
                  TKVTCsvQuote quote = scqDoubleQuotes) {
        TVLRData& d = *doc.Data();
        d.SetCsvData(WriteCsv(bytes), header, sep, quote);
        d.SetDataSel(QStringLiteral("CsvFile"));
        d.SetLinkData(true);
        d.Reset();
        return d;
    }
    static QStringList Captions(const TVLRDataItem& b) {
        QStringList out;
        for (int32_t i = 0; i < b.Fields()->Count(); ++i)
            out << b.Fields()->Items(i)->Caption();
        return out;
    }
    static QString Message(const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(no error)");
    }

    QTemporaryDir fDir;
    int fFiles = 0;
    TTestLabel doc;
};

// Each fixture: its separator, quote and header, and every line's cells.
TEST_F(DataSource, CsvFixturesSplitAsStored) {
    struct Case {
        const char* file;
        TKVTCsvSep sep;
        TKVTCsvQuote quote;
        std::vector<QStringList> lines;
    };
    const Case cases[] = {
        {"utf8_bom_semicolon.csv",
         scvSemicolon,
         scqDoubleQuotes,
         {{"Name", "City", "Copies"},
          {u"Zoë"_qs, u"Köln"_qs, "2"},
          {"Smith; J.", "Say \"hi\"", "x"}}},
        {"win1252_comma.csv",
         scvComma,
         scqDoubleQuotes,
         {{"Name", "Price"}, {u"René"_qs, u"€ 5"_qs}, {"a,b", "\""}}},
        {"tab_cr.csv", scvTabulator, scqDoubleQuotes, {{"a b", "c\td", ""}, {"x", "", "y"}}},
        {"space_apostrophe.csv", scvSpace, scqQuotes, {{"first", "second third", "it's"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TVLRData& d = *doc.Data();
        ASSERT_TRUE(d.SetCsvData(Fixture(c.file), false, c.sep, c.quote));
        d.SetDataSel(QStringLiteral("CsvFile"));
        d.SetLinkData(true);
        d.Reset();
        EXPECT_EQ(d.Numlabels(), static_cast<int32_t>(c.lines.size()));
        for (size_t l = 0; l < c.lines.size(); ++l) {
            d.SetPos(static_cast<int32_t>(l + 1));
            EXPECT_EQ(d.CsvFields(), c.lines[l]) << "line " << l + 1;
        }
        // Without a header the fields are numbered; with one they are the first line's cells.
        QStringList numbered;
        for (qsizetype i = 0; i < c.lines[0].size(); ++i)
            numbered << QStringLiteral("Field%1").arg(i + 1);
        EXPECT_EQ(Captions(*d.GetDataset(QStringLiteral("csvfile"))), numbered);
        d.SetCsvHeader(true);
        EXPECT_EQ(Captions(*d.GetDataset(QStringLiteral("CsvFile"))), c.lines[0]);
        EXPECT_EQ(d.GetDataset(QStringLiteral("CsvFile"))->DataType(), dtyCsv);
    }
}

TEST_F(DataSource, FourCellLineAndStrictCells) {
    struct Case {
        QByteArray line;
        TKVTCsvSep sep;
        QStringList cells;
    };
    const Case cases[] = {
        {"plain;\"with;semi\";\"a \"\"q\"\" b\";",
         scvSemicolon,
         {"plain", "with;semi", "a \"q\" b", ""}},
        // Strict: blanks belong to the cells.
        {" a ; b ", scvSemicolon, {" a ", " b "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The next line has as many cells, the first of them "next" and the others empty.
        const QByteArray next =
            "next" + QByteArray(c.cells.size() - 1, c.sep == scvComma ? ',' : ';');
        TVLRData& d = Csv(c.line + "\r\n" + next + "\r\n", false, c.sep);
        EXPECT_EQ(d.CsvFields(), c.cells);
        d.Next();
        QStringList nextCells(c.cells.size());
        nextCells[0] = QStringLiteral("next");
        EXPECT_EQ(d.CsvFields(), nextCells);
    }
}

// A quoted cell ends at its closing quote; text after it up to the separator starts the next
// cell, as the string list does.
// Damaged files stop the source where they are set and where a run resets it, naming the file,
// the line and the field; nothing of them is merged.
TEST_F(DataSource, DamagedCsvIsAnErrorNotARecord) {
    const struct {
        const char* Case;
        QByteArray Bytes;
        const char* Expected;
    } cases[] = {
        {"quote left open", "a;b\n1;\"open;cell\n2;3\n",
         ", line 2, field 2 (\"b\"): the quote that opens the field is not closed"},
        {"a field missing", "a;b;url\n1;2;3\n4;5\n",
         ", line 3: 2 fields where the header line has 3 (field 3 \"url\" is missing)"},
        {"a field too many", "a;b\n1;2;3\n", ", line 2: 3 fields where the header line has 2"},
        {"no text", QByteArray("a;b\n1;\0\n", 8),
         ", line 2, field 2 (\"b\"): bytes that are not Windows-1252 text (a file is read as "
         "UTF-8 when it starts with the UTF-8 byte-order mark, the bytes EF BB BF)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString file = WriteCsv(c.Bytes);
        TVLRData& d = *doc.Data();
        const QString set =
            Message([&] { d.SetCsvData(file, true, scvSemicolon, scqDoubleQuotes); });
        EXPECT_EQ(set, QStringLiteral("File \"%1\"").arg(file) + QLatin1String(c.Expected));
        // A file damaged after it was set fails when a run resets the source.
        const QString later = WriteCsv("a;b;url\n1;2;3\n");
        d.SetCsvData(later, true, scvSemicolon, scqDoubleQuotes);
        d.SetDataSel(QStringLiteral("CsvFile"));
        d.SetLinkData(true);
        {
            QFile f(later);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.Bytes);
        }
        const QString reset = Message([&] { d.Reset(); });
        EXPECT_TRUE(reset.contains(QLatin1String(c.Expected))) << reset.toStdString();
    }
}

// A CSV file with a byte-order mark of UTF-16 or UTF-32 gives its header as the fields and its
// lines as the records.
TEST_F(DataSource, UnicodeCsvFilesReadAsText) {
    const QString text = QStringLiteral("name;city\r\nZo\u00EB;K\u00F6ln\r\n");
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE,
                                QStringConverter::Utf32LE, QStringConverter::Utf32BE}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        TVLRData& d = Csv(encoder.encode(text), true);
        EXPECT_EQ(Captions(*d.GetDataset(QStringLiteral("CsvFile"))),
                  (QStringList{"name", "city"}));
        EXPECT_EQ(d.Numlabels(), 1);
        EXPECT_EQ(d.DataValue(QStringLiteral("city"), QString()), QStringLiteral("K\u00F6ln"));
    }
}

TEST_F(DataSource, QuotedCellEndsAtItsClosingQuote) {
    const std::pair<QByteArray, QStringList> cases[] = {
        {"\"ab\"cd,ef", {"ab", "cd", "ef"}},
        {"\"x\"  ,\"y\"", {"x", "  ", "y"}},
    };
    for (const auto& [line, cells] : cases) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(Csv(line + "\n", false, scvComma).CsvFields(), cells);
    }
}

TEST_F(DataSource, NoSeparatorSplitsAtSemicolon) {
    TVLRData& d = *doc.Data();
    d.SetCsvData(WriteCsv("a;b,c\n"), false, scvComma, scqNone);
    d.SetCsvSep(scvNone);
    EXPECT_EQ(Captions(*d.GetDataset(QStringLiteral("CsvFile"))),
              (QStringList{"Field1", "Field2"}));
    EXPECT_EQ(TVLRData::SeparatorChar(scvNone), QChar(u';'));
    EXPECT_EQ(TVLRData::QuoteChar(scqQuotes), QChar(u'\''));
    EXPECT_TRUE(TVLRData::QuoteChar(scqNone).isNull());
}

TEST_F(DataSource, LabelCountsAndCopies) {
    doc.PrintInfo()->SetRepetition(3);
    struct Case {
        const char* name;
        QByteArray text;
        const char* repeat;
        int32_t labels;
        bool hasData;
    };
    const Case cases[] = {
        {"three lines with header", "h\na\nb\n", "", 2 * 3, true},
        {"header only", "h;n\n", "", 0, false},
        {"empty file", "", "", 0, false},
        {"copies column", "h;n\na;2\nb;5\n", "n", 7, true},
        // A letter counts one label; zero and negatives too, as the walk prints them once.
        {"letter, zero, negative", "h;n\na;x\nb;0\nc;-4\nd;2\n", "N", 5, true},
        {"empty cell", "h;n\na;\n", "n", 1, true},
        {"no such column", "h;n\na;9\n", "zz", 3, true},
        {"huge copies saturate", "h;n\na;2147483647\nb;2147483647\n", "n", INT32_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Data()->SetFieldRepeat(QString::fromLatin1(c.repeat));
        TVLRData& d = Csv(c.text, true);
        EXPECT_EQ(d.Numlabels(), c.labels);
        EXPECT_EQ(d.HasData(), c.hasData);
        if (!c.hasData) {
            EXPECT_TRUE(d.CsvFields().isEmpty());
        }
    }
}

// Every label of a run is reached: Numlabels steps of Next visit each record with its copies.
TEST_F(DataSource, WalkSpendsExactlyTheCountedLabels) {
    doc.Data()->SetFieldRepeat(QStringLiteral("n"));
    TVLRData& d = Csv("h;n\na;2\nb;0\nc;x\nd;3\n", true);
    ASSERT_EQ(d.Numlabels(), 7);
    d.First();
    QStringList walk;
    for (int32_t i = 0; i < d.Numlabels(); ++i, d.Next())
        walk << d.CsvFields().value(0);
    EXPECT_EQ(walk, (QStringList{"a", "a", "b", "c", "d", "d", "d"}));
    // On the last record Next keeps it and starts its copies again.
    EXPECT_EQ(d.CsvFields().value(0), QStringLiteral("d"));
    EXPECT_EQ(d.PosRepeat(), 1);
}

// The active counters are the second and the last of three: every counter of the document is
// looked at, not only the first.
TEST_F(DataSource, FirstLoadsTheFirstRecordAndResetsActiveCounters) {
    TVLRCounter* off = TVLRCounter::Create(&doc);
    TVLRCounter* middle = TVLRCounter::Create(&doc);
    TVLRCounter* last = TVLRCounter::Create(&doc);
    middle->SetActive(true);
    last->SetActive(true);
    for (TVLRCounter* c : {off, middle, last})
        c->Next();
    const int64_t moved = off->Counter();
    ASSERT_NE(moved, off->NumFrom());
    ASSERT_NE(last->Counter(), last->NumFrom());
    doc.PrintInfo()->SetFillType(ftCsvCount);
    TVLRData& d = Csv("h\nfirst\nsecond\n", true);
    d.Next();
    d.First();
    EXPECT_EQ(d.CsvFields(), QStringList{QStringLiteral("first")});
    EXPECT_EQ(d.Pos(), 2);
    EXPECT_EQ(middle->Counter(), middle->NumFrom());
    EXPECT_EQ(last->Counter(), last->NumFrom());
    EXPECT_EQ(off->Counter(), moved);
}

TEST_F(DataSource, SetPosBoundsWithAndWithoutHeader) {
    struct Case {
        bool header;
        int32_t r;
        QString cell; // empty: position unchanged
    };
    const Case cases[] = {{true, 2, "b"}, {true, 3, ""},   {true, 4, ""},  {true, 0, ""},
                          {true, -1, ""}, {false, 3, "b"}, {false, 4, ""}, {false, 1, "h"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.r);
        TVLRData& d = Csv("h\na\nb\n", c.header);
        d.Next(); // away from the first copy
        const int32_t pos = d.Pos();
        d.SetPos(c.r);
        if (c.cell.isEmpty()) {
            EXPECT_EQ(d.Pos(), pos);
        } else {
            EXPECT_EQ(d.CsvFields(), QStringList{c.cell});
            EXPECT_EQ(d.PosRepeat(), 1);
        }
    }
}

TEST_F(DataSource, CsvSettersAndTheirErrors) {
    TVLRData& d = *doc.Data();
    EXPECT_EQ(Message([&] { d.SetCsvSep(scvComma); }), QStringLiteral("File does not exist"));
    EXPECT_EQ(d.CsvSep(), scvComma);
    const QString file = WriteCsv("a;b;c\n");
    EXPECT_EQ(Message([&] { d.SetCsvData(file, false, scvNone, scqNone); }),
              QStringLiteral("Need to assign the csv separator"));
    EXPECT_EQ(d.CsvFileName(), file);
    EXPECT_EQ(d.CsvSep(), scvComma);
    EXPECT_EQ(Message([&] { d.SetCsvData(file + "x", false, scvComma, scqNone); }),
              QStringLiteral("File does not exist"));
    EXPECT_TRUE(d.CsvFileName().isEmpty());

    d.SetCsvData(file, false, scvSemicolon, scqNone);
    EXPECT_TRUE(d.SetCsvField(7, ftInt));
    EXPECT_FALSE(d.SetCsvField(-1, ftInt));
    EXPECT_TRUE(d.SetCsvField(1, ftInt));
    EXPECT_EQ(d.GetDataset(QStringLiteral("CsvFile"))->Fields()->Items(1)->FieldType(), ftInt);
    d.SetDataSel(QStringLiteral("CSVFILE"));
    EXPECT_EQ(d.DataType(), dtyCsv);
    EXPECT_EQ(d.GetCsvPos(QStringLiteral("field3")), 2);
    EXPECT_EQ(d.GetCsvPos(QStringLiteral("Field9")), -1);
    // Items address a field by its caption, not its name.
    d.GetDataset(QStringLiteral("CsvFile"))->Fields()->Items(0)->SetCaption(QStringLiteral("Code"));
    EXPECT_EQ(d.GetCsvPos(QStringLiteral("code")), 0);
    EXPECT_EQ(d.GetCsvPos(QStringLiteral("Field1")), -1);
    d.SetDataSel(QString());
    EXPECT_EQ(d.GetCsvPos(QStringLiteral("code")), -1);
}

// A form whose CSV file is absent on this machine still opens; the file is checked at Reset.
TEST_F(DataSource, CsvSettingsLoadWithoutTheirFile) {
    TVLRData& d = *doc.Data();
    const QString absent = fDir.filePath(QStringLiteral("absent.csv"));
    doc.SetLoading(true);
    // The form streams its bindings with the settings.
    TVLRDatasetItem* streamed = d.Datasets()->Add();
    streamed->SetCaption(QStringLiteral("CsvFile"));
    streamed->SetDataType(dtyCsv);
    d.SetCsvFileName(absent);
    d.SetCsvSep(scvComma);
    d.SetCsvHeader(false);
    doc.SetLoading(false);
    EXPECT_EQ(d.CsvFileName(), absent);
    d.SetDataSel(QStringLiteral("CsvFile"));
    ASSERT_EQ(d.DataType(), dtyCsv);
    d.SetLinkData(true);
    QFile f(absent);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x,y\n1,2\n");
    f.close();
    d.Reset(); // rebuilds the binding from the file it finally finds
    ASSERT_EQ(d.Datasets()->Count(), 1);
    EXPECT_EQ(Captions(*d.GetDataset(QStringLiteral("CsvFile"))),
              (QStringList{"Field1", "Field2"}));
    EXPECT_EQ(d.Numlabels(), 2);
    QFile::remove(absent);
    EXPECT_EQ(Message([&] { d.Reset(); }), QStringLiteral("File does not exist"));
    EXPECT_FALSE(d.HasData());
    EXPECT_EQ(d.CsvFileName(), absent);
}

// --- JSON --------------------------------------------------------------------------------------

const char* kItems = R"({"items":[{"a":"x","n":5,"f":1.5,"b":true,"lines":[{"q":3},{"q":4}]},
  {"a":"y","n":7,"f":2.0,"b":false,"lines":[]}],"title":"T"})";

TEST_F(DataSource, JsonBindingsFromTheFirstRecord) {
    TVLRData& d = *doc.Data();
    d.SetJson(QString::fromLatin1(kItems));
    ASSERT_EQ(d.Datasets()->Count(), 1);
    const TVLRDatasetItem* items = d.GetDataset(QStringLiteral("items"));
    ASSERT_TRUE(items);
    struct F {
        const char* name;
        TKVTFieldType type;
    };
    const F fields[] = {
        {"a", ftString}, {"n", ftInt}, {"f", ftFloat}, {"b", ftBool}, {"lines", ftString}};
    ASSERT_EQ(items->Fields()->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items->Fields()->Items(i)->Name(), QString::fromLatin1(fields[i].name));
        EXPECT_EQ(items->Fields()->Items(i)->FieldType(), fields[i].type) << fields[i].name;
    }
    ASSERT_EQ(items->DataDetails()->Count(), 1);
    const TVLRDetailItem* lines = items->DataDetails()->Items(0);
    EXPECT_EQ(lines->Caption(), QStringLiteral("lines"));
    ASSERT_EQ(lines->Fields()->Count(), 1);
    EXPECT_EQ(lines->Fields()->Items(0)->FieldType(), ftInt);
    EXPECT_FALSE(d.GetDataset(QStringLiteral("title")));

    // Kinds beyond 32 bits, null, unsigned.
    d.SetJson(QStringLiteral(R"({"r":[{"big":5000000000,"u":18446744073709551615,"z":null}]})"));
    const TVLRFields* r = d.GetDataset(QStringLiteral("r"))->Fields();
    EXPECT_EQ(r->Items(0)->FieldType(), ftInt64);
    EXPECT_EQ(r->Items(1)->FieldType(), ftString);
    EXPECT_EQ(r->Items(2)->FieldType(), ftString);
}

// Well-formed JSON of another kind is refused as any text that is no JSON object.
TEST_F(DataSource, JsonTextThatIsNoObject) {
    const QString invalid = QStringLiteral("Not a valid JSON");
    const QString notObject = invalid;
    const struct {
        const char* Text;
        QString Message;
    } cases[] = {{"", invalid},     {"[1,2]", notObject}, {"[1,2,3]", notObject},
                 {"42", notObject}, {"{\"a\":", invalid}, {"  \n", invalid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TVLRData& d = *doc.Data();
        d.SetJson(QString::fromLatin1(kItems));
        EXPECT_EQ(Message([&] { d.SetJson(QString::fromLatin1(c.Text)); }), c.Message);
        EXPECT_TRUE(d.Json().isEmpty());
        EXPECT_EQ(d.Datasets()->Count(), 0);
    }
}

// At the end of a read a damaged text keeps its text, loses its bindings and raises nothing.
TEST_F(DataSource, DamagedJsonDoesNotStopAReadEnding) {
    TVLRData& d = *doc.Data();
    d.SetJson(QString::fromLatin1(kItems));
    doc.SetLoading(true);
    d.SetJson(QStringLiteral("{\"items\": [ {\"a\": 1}, "));
    EXPECT_NO_THROW(doc.Loaded());
    EXPECT_EQ(d.Json(), QStringLiteral("{\"items\": [ {\"a\": 1},"));
    EXPECT_EQ(d.Datasets()->Count(), 0);
    EXPECT_TRUE(d.CheckJsonAfterRead() == false);
}

TEST_F(DataSource, JsonWalkWithCopies) {
    TVLRData& d = *doc.Data();
    d.SetJson(QStringLiteral(R"({"r":[{"k":"a","c":2},{"k":"b","c":0},{"k":"c","c":"3"},
        {"k":"d"},{"k":"e","c":1.5},{"k":"f","c":2}]})"));
    d.SetDataSel(QStringLiteral("r"));
    d.SetFieldRepeat(QStringLiteral("c"));
    d.SetLinkData(true);
    d.Reset();
    ASSERT_EQ(d.Numlabels(), 8);
    d.First();
    QStringList walk;
    for (int32_t i = 0; i < d.Numlabels(); ++i, d.Next())
        walk << JsonString(*d.CurrentJsonRecord(), "k");
    EXPECT_EQ(walk, (QStringList{"a", "a", "b", "c", "d", "e", "f", "f"}));
    d.SetPos(2);
    EXPECT_EQ(JsonString(*d.CurrentJsonRecord(), "k"), QStringLiteral("b"));
    d.SetPos(7);
    EXPECT_EQ(d.Pos(), 2);
}

// A stored JSON source whose text no longer holds records where the selection points: an empty
// source or one copy per record, never a failure mid-run.
TEST_F(DataSource, JsonSourcesWithoutRecords) {
    struct Case {
        const char* json;
        const char* sel;
        bool hasData;
        int32_t labels;
    };
    const Case cases[] = {
        {R"({"r":{"k":1}})", "r", false, 0}, // not an array
        {R"({"r":[]})", "r", false, 0},
        {R"({"r":[1,"x",{"c":2}]})", "r", true, 1 + 1 + 2}, // records that are no object
        {R"({"r":[{"c":1}]})", "missing", false, 0},
        {R"({"r":[{"c":1}]})", "R", false, 0}, // keys match exactly
        {R"([{"c":1}])", "r", false, 0},
        {R"({"r":[{"c":1}],)", "r", false, 0}, // damaged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TJson rec = TJson::object();
        rec["DataType"] = static_cast<int>(dtyJson);
        rec["LinkData"] = true;
        rec["DataSource"] = c.sel;
        rec["FieldRepeat"] = "c";
        rec["SaveJson"] = true;
        rec["DataJson"] = c.json;
        TTestLabel stored;
        TVLRData& d = *stored.Data();
        d.ReadJson(KVTFormatVersion, rec);
        EXPECT_NO_THROW(d.Reset());
        EXPECT_EQ(d.HasData(), c.hasData);
        EXPECT_EQ(d.Numlabels(), c.labels);
        EXPECT_NO_THROW({
            d.First();
            for (int i = 0; i < 5; ++i)
                d.Next();
            d.SetPos(1);
            d.FirstDetail(QStringLiteral("x"));
        });
    }
}

// A document that reads the dataset "Customers" gets records typed under that name: picking the
// name again (the same caption as before) makes them the source; without a binding of the name
// the kind the document was read with stays.
TEST_F(DataSource, PickingTheSameNameAgainTakesItsBindingsKind) {
    struct TCase {
        const char* Json; // empty: no records typed
        TKVTDataType Kind;
        int32_t Labels;
    };
    const TCase cases[] = {
        {"", dtyDataset, 0},
        {R"({"Customers":[{"name":"Ann"},{"name":"Bob"},{"name":"Cy"}]})", dtyJson, 3},
        {R"({"Others":[{"name":"Ann"}]})", dtyDataset, 0},
    };
    for (const TCase& c : cases) {
        TTestLabel label;
        TVLRData& d = *label.Data();
        d.MigrateDataSel(QStringLiteral("Customers")); // as the record reader sets it
        d.SetLinkData(true);
        ASSERT_EQ(d.DataType(), dtyDataset);
        if (*c.Json) d.SetJson(QString::fromUtf8(c.Json));
        d.SetDataSel(QStringLiteral("Customers"));
        EXPECT_EQ(d.DataType(), c.Kind) << c.Json;
        if (c.Kind != dtyJson) continue;
        d.Reset();
        EXPECT_EQ(d.Numlabels(), c.Labels) << c.Json;
    }
}

TEST_F(DataSource, JsonDetailRows) {
    TVLRData& d = *doc.Data();
    d.SetJson(QString::fromLatin1(kItems));
    d.SetDataSel(QStringLiteral("items"));
    d.SetLinkData(true);
    d.Reset();
    d.First();
    EXPECT_EQ(d.FirstDetail(QStringLiteral("LINES")), 2);
    TVLRDetailItem* lines = d.GetDetail(QStringLiteral("lines"));
    for (int32_t expected : {1, 2, 2}) {
        d.NextDetail(QStringLiteral("lines"));
        EXPECT_EQ(lines->Pos(), expected);
    }
    d.Next();
    EXPECT_EQ(d.FirstDetail(QStringLiteral("lines")), 0);
    EXPECT_EQ(d.FirstDetail(QStringLiteral("nope")), 0);
}

TEST_F(DataSource, UnlinkedSourceCountsTheLayout) {
    doc.PrintInfo()->SetNumLabs(12);
    TVLRData& d = *doc.Data();
    d.Reset();
    EXPECT_EQ(d.Numlabels(), 12);
    EXPECT_TRUE(d.HasData());
}

} // namespace
} // namespace kvt
