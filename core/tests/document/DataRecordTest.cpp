// The data source's binary and JSON records against hand-derived fixtures, their round trips,
// and damaged records that must be refused without changing the source.

#include "RecordTestUtil.h"
#include "TestFiles.h"
#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/rtl/RecordPrimitives.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::ExpectEveryTruncationRefused;
using test::Hex;
using test::Keys;
using test::ReadAll;
using test::TTestLabel;
using test::Written;

QByteArray FixtureBytes(const char* name) {
    QFile f(QStringLiteral(VELLORA_TEST_DATA "/merge/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QByteArray HexFixture(const char* name) {
    return Hex(FixtureBytes(name).constData());
}

struct Mode {
    TKVTEditorMode mode;
    const char* hex;
    const char* json;
};
const Mode kModes[] = {{emLabelling, "labelling_source.hex", "labelling_source.json"},
                       {emDrawing, "drawing_source.hex", "drawing_source.json"}};

TEST(DataRecord, BinaryFixtureReadsAndWritesBack) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.hex);
        TTestLabel doc;
        doc.SetEditorMode(m.mode);
        TVLRData& d = *doc.Data();
        d.Clock = [] { return 45123.5; };
        const QByteArray bytes = HexFixture(m.hex);
        ASSERT_TRUE(ReadAll(bytes, [&](TBinaryReader& r) { d.ReadData(KVTFormatVersion, r); }));
        EXPECT_EQ(d.DataType(), dtyCsv);
        EXPECT_TRUE(d.LinkData());
        EXPECT_EQ(d.DataSel(), QStringLiteral("CsvFile"));
        EXPECT_EQ(d.CsvSep(), scvComma);
        EXPECT_EQ(d.CsvFileName(), QStringLiteral("a.csv"));
        const TVLRDatasetItem* csv = d.GetDataset(QStringLiteral("CsvFile"));
        ASSERT_TRUE(csv);
        EXPECT_EQ(csv->DataType(), dtyCsv);
        ASSERT_EQ(csv->Fields()->Count(), 3);
        EXPECT_EQ(csv->Fields()->Items(2)->FieldType(), ftInt);
        EXPECT_EQ(d.GetCsvPos(QStringLiteral("CITY")), 1);
        if (m.mode == emLabelling) {
            ASSERT_EQ(d.NumListVal(), 2);
            EXPECT_EQ(d.ListVal(1)->Values(), (QStringList{"S", "M"}));
            ASSERT_EQ(d.NumQuestions(), 2);
            EXPECT_EQ(d.Questions(2)->AskType(), atDateTime);
            EXPECT_EQ(d.Questions(2)->Question(), QStringLiteral("Date?"));
            // A read question starts as a new one: no answers, the moment of reading.
            EXPECT_FALSE(d.Questions(2)->Active());
            EXPECT_DOUBLE_EQ(d.Questions(2)->AnsDateTime(), 45123.5);
            EXPECT_TRUE(d.Questions(2)->AnsText().isEmpty());
            EXPECT_EQ(d.Questions(2)->AnsInt(), 0);
            EXPECT_FALSE(d.ListVal(1)->Active());
        } else {
            EXPECT_EQ(d.NumListVal(), 0);
        }
        EXPECT_EQ(Written([&](TBinaryWriter& w) { d.WriteData(w); }).toHex(' '), bytes.toHex(' '));
    }
}

// Binary to JSON to binary, with the JSON object key for key as the fixture holds it.
TEST(DataRecord, JsonFixtureAndRoundTrips) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.json);
        const TJson golden = ParseJson(FixtureBytes(m.json));
        TTestLabel fromBinary;
        fromBinary.SetEditorMode(m.mode);
        ReadAll(HexFixture(m.hex),
                [&](TBinaryReader& r) { fromBinary.Data()->ReadData(KVTFormatVersion, r); });
        TJson doc = TJson::object();
        fromBinary.Data()->WriteJson(doc);
        EXPECT_EQ(Keys(doc["Data"]), Keys(golden["Data"]));
        EXPECT_EQ(JsonToString(doc), JsonToString(golden));

        TTestLabel fromJson;
        fromJson.SetEditorMode(m.mode);
        fromJson.Data()->ReadJson(KVTFormatVersion, golden["Data"]);
        EXPECT_EQ(Written([&](TBinaryWriter& w) { fromJson.Data()->WriteData(w); }).toHex(' '),
                  HexFixture(m.hex).toHex(' '));
    }
}

TEST(DataRecord, SaveJsonCarriesTheText) {
    TTestLabel doc;
    TVLRData& d = *doc.Data();
    d.SetJson(QStringLiteral("{\"r\":[{\"a\":1}]}"));
    d.SetSaveJson(true);
    const QByteArray with = Written([&](TBinaryWriter& w) { d.WriteData(w); });
    TJson o = TJson::object();
    d.WriteJson(o);
    EXPECT_EQ(JsonString(o["Data"], "DataJson"), d.Json());
    EXPECT_EQ(Keys(o["Data"]).indexOf(QStringLiteral("DataJson")), 5);

    // Without SaveJson the record holds no text and a read keeps the former one.
    TTestLabel other;
    other.Data()->SetJson(QStringLiteral("{\"keep\":[]}"));
    d.SetSaveJson(false);
    const QByteArray without = Written([&](TBinaryWriter& w) { d.WriteData(w); });
    EXPECT_EQ(with.size() - without.size(), 1 + d.Json().toUtf8().size());
    ReadAll(without, [&](TBinaryReader& r) { other.Data()->ReadData(KVTFormatVersion, r); });
    EXPECT_EQ(other.Data()->Json(), QStringLiteral("{\"keep\":[]}"));
    ReadAll(with, [&](TBinaryReader& r) { other.Data()->ReadData(KVTFormatVersion, r); });
    EXPECT_EQ(other.Data()->Json(), d.Json());
    // Records store directly: no bindings are derived from the text until the read ends.
    EXPECT_FALSE(other.Data()->GetDataset(QStringLiteral("r")));
}

// Readers replace only the last CSV binding; other bindings stay.
TEST(DataRecord, ReadReplacesOnlyTheLastCsvBinding) {
    TTestLabel doc;
    doc.SetEditorMode(emDrawing);
    TVLRData& d = *doc.Data();
    for (TKVTDataType t : {dtyCsv, dtyJson, dtyCsv}) {
        TVLRDatasetItem* b = d.Datasets()->Add();
        b->SetDataType(t);
        b->SetCaption(QStringLiteral("old"));
    }
    ReadAll(HexFixture("drawing_source.hex"),
            [&](TBinaryReader& r) { d.ReadData(KVTFormatVersion, r); });
    ASSERT_EQ(d.Datasets()->Count(), 3);
    EXPECT_EQ(d.Datasets()->Items(0)->Caption(), QStringLiteral("old"));
    EXPECT_EQ(d.Datasets()->Items(1)->DataType(), dtyJson);
    EXPECT_EQ(d.Datasets()->Items(2)->Caption(), QStringLiteral("CsvFile"));
}

TEST(DataRecord, DamagedRecordsAreRefusedAndChangeNothing) {
    const QByteArray bytes = HexFixture("labelling_source.hex");
    struct Case {
        const char* what;
        qsizetype offset;
        char stored;
        char bad;
    };
    const Case cases[] = {{"DataType", 0, 4, 5},  {"CsvSep", 14, 2, 5},
                          {"CsvQuote", 16, 2, 3}, {"FieldType", 57, 2, 8},
                          {"AskType", 89, 0, 4},  {"AskType", 104, 3, static_cast<char>(0xFF)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " at " << c.offset);
        ASSERT_EQ(bytes[c.offset], c.stored);
        QByteArray bad = bytes;
        bad[c.offset] = c.bad;
        TTestLabel doc;
        EXPECT_THROW(
            ReadAll(bad, [&](TBinaryReader& r) { doc.Data()->ReadData(KVTFormatVersion, r); }),
            EReadError);
        EXPECT_EQ(doc.Data()->DataType(), dtyNone);
        EXPECT_EQ(doc.Data()->Datasets()->Count(), 0);
        EXPECT_EQ(doc.Data()->NumListVal(), 0);
    }
    TTestLabel doc;
    ExpectEveryTruncationRefused(
        bytes, [&](TBinaryReader& r) { doc.Data()->ReadData(KVTFormatVersion, r); });
    EXPECT_EQ(doc.Data()->NumQuestions(), 0);

    const TJson golden = ParseJson(FixtureBytes("labelling_source.json"));
    const std::pair<const char*, TJson> jsonCases[] = {{"/Data/DataType", 9},
                                                       {"/Data/CsvSeparator", -1},
                                                       {"/Data/CsvQuote", 7},
                                                       {"/Data/CsvFields/1/FieldType", 99},
                                                       {"/Data/ListAsk/0/AskType", 4}};
    for (const auto& [pointer, value] : jsonCases) {
        SCOPED_TRACE(pointer);
        TJson bad = golden;
        bad[TJson::json_pointer(pointer)] = value;
        TTestLabel target;
        EXPECT_THROW(target.Data()->ReadJson(KVTFormatVersion, bad["Data"]), EReadError);
        EXPECT_EQ(target.Data()->Datasets()->Count(), 0);
        EXPECT_EQ(target.Data()->NumListVal(), 0);
    }
}

// Stored files keep what they hold, also two lists whose names differ only in case.
TEST(DataRecord, StoredNamesAreKeptAsTheyAre) {
    TTestLabel doc;
    TJson o = ParseJson(QStringLiteral(
        R"({"ValList":[{"Name":"Size","Values":"a\r\n"},{"Name":"size","Values":"b\nc"}]})"));
    doc.Data()->ReadJson(KVTFormatVersion, o);
    ASSERT_EQ(doc.Data()->NumListVal(), 2);
    EXPECT_EQ(doc.Data()->ListVal(2)->Name(), QStringLiteral("size"));
    EXPECT_EQ(doc.Data()->ListVal(2)->Values(), (QStringList{"b", "c"}));
    EXPECT_EQ(doc.Data()->CsvSep(), scvNone) << "a missing key reads as 0";
    EXPECT_FALSE(doc.Data()->CsvHeader());
}

} // namespace
} // namespace kvt
