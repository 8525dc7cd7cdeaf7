// Values of data-bound items: the field-reference markers, the document's routing by fill
// source, JSON, CSV and question values, detail values and their aggregates.

#include "RecordValueCases.h"
#include "TestLabel.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/foundation/FillMarkers.h"
#include "core/rtl/Format.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

TEST(IncSymData, MarkerOfEachFillSource) {
    const struct {
        TKVTFillType Fill;
        const char16_t* Expected;
    } cases[] = {
        {ftNone, u"Qty"},        {ftField, u"~Qty"},     {ftCounter, u"@Qty"},
        {ftFieldCount, u"@Qty"}, {ftJsonCount, u"@Qty"}, {ftCsvCount, u"@Qty"},
        {ftJson, u"{Qty"},       {ftCsv, u"^Qty"},       {ftAsk, u"?Qty"},
        {ftList, u"=Qty"},       {ftImg64, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncSymData(QStringLiteral("Qty"), c.Fill), QString::fromUtf16(c.Expected))
            << int(c.Fill);
}

// A JSON source with one detail, a counter, a value list and questions of every kind.
constexpr const char* kJson = R"({"orders":[
  {"n":3,"x":2.5,"t":true,"f":false,"s":"abc","u":18446744073709551615,"z":null,"a":[1],
   "big":5000000000,"lines":[{"q":4,"p":1.5},{"q":1,"p":"x"},{"q":3},{"q":2}]},
  {"n":4,"lines":[]},
  {"n":5,"lines":[{"q":7}]}]})";

class MergeValues : public ::testing::Test {
protected:
    MergeValues() {
        TVLRData& d = *doc.Data();
        d.SetFormatSettings(DefaultFormatSettings());
        d.SetJson(QString::fromLatin1(kJson));
        d.SetDataSel(QStringLiteral("orders"));
        d.SetLinkData(true);
        d.Reset();
        TVLRCounter* c = TVLRCounter::Create(&doc);
        c->SetName(QStringLiteral("C"));
        c->SetNumFrom(7);
        c->Reset();
        TKVValList* list = d.CreateListVal();
        list->SetName(QStringLiteral("L"));
        list->SetAnsText(QStringLiteral("red"));
        Ask(QStringLiteral("Q"), atNumber)->SetAnsNumber(2.5);
    }
    TKVAskField* Ask(const QString& aName, TKVTAskType aType) {
        TKVAskField* a = doc.Data()->CreateAskField();
        a->SetName(aName);
        a->SetAskType(aType);
        return a;
    }
    TTestLabel doc;
};

TEST_F(MergeValues, DocumentRoutesByFillSource) {
    const struct {
        TKVTFillType Fill;
        const char* Name;
        const char* Format;
        const char* Text;
        int32_t Int;
        float Num;
    } cases[] = {
        {ftNone, "n", "", "", 0, 0},
        {ftJson, "n", "", "3", 3, 3},
        {ftJson, "n", "0.00", "3.00", 3, 3},
        {ftField, "x", "", "2.5", 0, 2.5f}, // "2.5" is not an integer text
        {ftJson, "t", "", "1", 1, 1},
        {ftCounter, "C", "", "7", 7, 7},
        {ftCounter, "nope", "", "", 0, 0},
        {ftAsk, "Q", "", "2.5", 2, 2.5f},
        {ftAsk, "Q", "0.000", "2.500", 2, 2.5f},
        {ftList, "L", "", "red", 0, 0},
        {ftList, "nope", "", "nope", 0, 0},
        // CSV fields are bound with "{": ftCsv itself gives nothing, as do the run's kinds.
        {ftCsv, "n", "", "", 0, 0},
        {ftFieldCount, "n", "", "", 0, 0},
        {ftJsonCount, "n", "", "", 0, 0},
        {ftCsvCount, "n", "", "", 0, 0},
        {ftImg64, "n", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        SCOPED_TRACE(testing::Message() << int(c.Fill) << " " << c.Name << " " << c.Format);
        EXPECT_EQ(doc.DataValue(name, QString::fromLatin1(c.Format), c.Fill),
                  QString::fromLatin1(c.Text));
        EXPECT_EQ(doc.DataIntValue(name, c.Fill), c.Int);
        EXPECT_FLOAT_EQ(doc.DataNumValue(name, c.Fill), c.Num);
    }
}

TEST_F(MergeValues, WhichBindingsCanBeFilled) {
    const struct {
        TKVTFillType Fill;
        const char* Name;
        TKVTFillType Run;
        bool Valid;
    } cases[] = {
        {ftNone, "n", ftJson, false},         {ftFieldCount, "n", ftJson, false},
        {ftJsonCount, "n", ftJson, false},    {ftCsvCount, "n", ftJson, false},
        {ftField, "n", ftNone, true},         {ftJson, "n", ftNone, true},
        {ftCsv, "n", ftNone, true},           {ftImg64, "n", ftNone, true},
        {ftCounter, "C", ftJson, false},      {ftCounter, "C", ftCounter, true},
        {ftCounter, "C", ftFieldCount, true}, {ftCounter, "C", ftJsonCount, true},
        {ftCounter, "C", ftCsvCount, true},   {ftAsk, "q", ftNone, true},
        {ftAsk, "L", ftNone, false},          {ftList, "l", ftNone, true},
        {ftList, "Q", ftNone, false},
    };
    for (const auto& c : cases) {
        doc.PrintInfo()->SetFillType(c.Run);
        EXPECT_EQ(doc.Data()->IsValidData(c.Fill, QString::fromLatin1(c.Name)), c.Valid)
            << int(c.Fill) << " " << c.Name << " in run " << int(c.Run);
    }
}

TEST_F(MergeValues, JsonValueByKind) {
    const struct {
        const char* Key;
        const char* Plain;
        const char* Formatted; // with "0.00"
    } cases[] = {
        {"n", "3", "3.00"},
        {"x", "2.5", "2.50"},
        {"t", "1", "true"},
        {"f", "0", "false"},
        {"s", "abc", "abc"},
        {"big", "5000000000", "5000000000.00"},
        // Unsigned 64-bit values keep the stored behaviour: digits only under a format.
        {"u", "", "18446744073709551615"},
        {"z", "", ""},
        {"missing", "", ""},
        {"a", "", ""},
    };
    TVLRData& d = *doc.Data();
    for (const auto& c : cases) {
        EXPECT_EQ(d.DataValue(QString::fromLatin1(c.Key), {}), QString::fromLatin1(c.Plain))
            << c.Key;
        EXPECT_EQ(d.DataValue(QString::fromLatin1(c.Key), QStringLiteral("0.00")),
                  QString::fromLatin1(c.Formatted))
            << c.Key;
    }
    d.Next();
    EXPECT_EQ(d.DataValue(QStringLiteral("n"), {}), QStringLiteral("4"));
    // Without linking the field itself is the value.
    d.SetLinkData(false);
    EXPECT_EQ(d.DataValue(QStringLiteral("n"), {}), QStringLiteral("n"));
    EXPECT_EQ(doc.DataValue(QStringLiteral("n"), {}, ftField), QStringLiteral("n"));
}

// A run holds every record to what the first is held to: a bound field the record lacks, a
// null, a list or an object stops it naming the record and the field, where the design view
// shows an empty text. An empty string is a value.
TEST_F(MergeValues, AStrictRunRefusesWhatARecordLacks) {
    TVLRData& d = *doc.Data();
    const QString first = QStringLiteral("error: Record 1 of the JSON records \"orders\": ");
    const QString second = QStringLiteral("error: Record 2 of the JSON records \"orders\": ");
    const test::TStrictValueCase cases[] = {
        {1, "s", QStringLiteral("abc")},
        {1, "n", QStringLiteral("3")},
        {1, "z", first + QStringLiteral("the field \"z\" is null")},
        {1, "a", first + QStringLiteral("the field \"a\" holds a list, not a value")},
        {1, "missing", first + QStringLiteral("the record has no field \"missing\"")},
        {2, "n", QStringLiteral("4")},
        {2, "s", second + QStringLiteral("the record has no field \"s\"")},
        {3, "lines",
         QStringLiteral("error: Record 3 of the JSON records \"orders\": the field "
                        "\"lines\" holds a list, not a value")},
    };
    test::ExpectStrictValues(d, cases);
    // The document's routing and its number readings meet the same refusal.
    d.SetPos(2);
    EXPECT_THROW(doc.DataIntValue(QStringLiteral("x"), ftJson), Exception);
    // Outside a run the design view's empty text stays.
    d.SetStrictValues(false);
    EXPECT_EQ(d.DataValue(QStringLiteral("s"), {}), QString());
}

// A JSON file names itself: record 3 of 3 lacks the field the first two have.
TEST(MergeJsonFileValues, AStrictRunNamesTheFileAndRecord) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.json"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"people": [{"id": 1, "url": "u1"}, {"id": 2, "url": ""}, {"id": 3},
                   {"id": 4, "url": {"x": 1}}]})");
    }
    TTestLabel doc;
    TVLRData& d = *doc.Data();
    d.SetJsonFile(path);
    d.SetDataSel(QStringLiteral("people"));
    d.SetLinkData(true);
    d.Reset();
    const QString where = QStringLiteral("error: File \"%1\", record %2 of \"people\": ");
    EXPECT_EQ(test::StrictValueOf(d, 1, "url"), QStringLiteral("u1"));
    EXPECT_EQ(test::StrictValueOf(d, 2, "url"), QString());
    EXPECT_EQ(test::StrictValueOf(d, 3, "url"),
              where.arg(path).arg(3) + QStringLiteral("the record has no field \"url\""));
    EXPECT_EQ(test::StrictValueOf(d, 4, "url"),
              where.arg(path).arg(4) +
                  QStringLiteral("the field \"url\" holds an object, not a value"));
}

TEST_F(MergeValues, FormatSettingsShapeTheTexts) {
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = u',';
    doc.Data()->SetFormatSettings(comma);
    EXPECT_EQ(doc.Data()->DataValue(QStringLiteral("x"), {}), QStringLiteral("2,5"));
    EXPECT_EQ(doc.Data()->DataValue(QStringLiteral("x"), QStringLiteral("0.00")),
              QStringLiteral("2,50"));
    EXPECT_FLOAT_EQ(doc.DataNumValue(QStringLiteral("x"), ftJson), 2.5f);
}

TEST_F(MergeValues, QuestionsByKind) {
    TVLRData& d = *doc.Data();
    Ask(QStringLiteral("T"), atText)->SetAnsText(QStringLiteral(" 12 "));
    Ask(QStringLiteral("W"), atText)->SetAnsText(QStringLiteral("12 pcs"));
    Ask(QStringLiteral("I"), atInteger)->SetAnsInt(7);
    Ask(QStringLiteral("M"), atNumber)->SetAnsNumber(-2.7);
    const TDateTime when = EncodeDateTime(QDate(2024, 3, 5), QTime(14, 30));
    Ask(QStringLiteral("D"), atDateTime)->SetAnsDateTime(when);
    const struct {
        const char* Name;
        const char* Format;
        const char* Text;
        int32_t Int;
        float Num;
    } cases[] = {
        {"t", "", " 12 ", 12, 12}, // names without regard to case
        {"W", "", "12 pcs", 0, 0}, // not wholly a number: 0
        {"I", "", "7", 7, 7},
        {"I", "000", "007", 7, 7},
        {"Q", "", "2.5", 2, 2.5f},
        {"M", "", "-2.7", -2, -2.7f}, // truncated toward zero
        {"D", "", "3/5/2024", 45356, static_cast<float>(when)},
        {"D", "yyyy-mm-dd hh:nn", "2024-03-05 14:30", 45356, static_cast<float>(when)},
        {"none", "0.0", "none", 0, 0},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        EXPECT_EQ(d.DataAsk(name, QString::fromLatin1(c.Format)), QString::fromLatin1(c.Text))
            << c.Name << " " << c.Format;
        EXPECT_EQ(d.DataAskInt(name), c.Int) << c.Name;
        EXPECT_FLOAT_EQ(d.DataAskNum(name), c.Num) << c.Name;
    }
    EXPECT_EQ(d.DataList(QStringLiteral("l")), QStringLiteral("red"));
}

TEST_F(MergeValues, DetailRowsAndAggregates) {
    TVLRData& d = *doc.Data();
    const QString lines = QStringLiteral("lines");
    ASSERT_EQ(d.FirstDetail(lines), 4);
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("q"), {}), QStringLiteral("4"));
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("p"), QStringLiteral("0.0")),
              QStringLiteral("1.5"));
    d.NextDetail(lines);
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("q"), QStringLiteral("0.0")),
              QStringLiteral("1.0"));
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("p"), {}), QStringLiteral("x"));
    EXPECT_EQ(d.DataDetailValue(QStringLiteral("nope"), QStringLiteral("q"), {}), QString());

    const struct {
        TKVTFooter Footer;
        const char* Format;
        const char* Four;   // 4, 1, 3, 2
        const char* Empty;  // no rows
        const char* Single; // 7
    } cases[] = {
        {foNone, "", "0", "0", "0"},
        {foCount, "", "4", "0", "1"},
        {foMin, "", "1", "0", "7"},
        {foMax, "", "4", "0", "7"},
        {foSum, "", "10", "0", "7"},
        {foMean, "0.00", "2.50", "0.00", "7.00"},
        {foMedian, "", "2.5", "0", "7"},
        {foVariance, "", "1.66666666666667", "0", "0"},
        {foStdDev, "0.0000", "1.2910", "0.0000", "0.0000"},
    };
    for (const auto& c : cases) {
        d.SetPos(1);
        const QString q = QStringLiteral("q");
        const QString format = QString::fromLatin1(c.Format);
        EXPECT_EQ(d.GetDetailCalc(lines, q, format, c.Footer), QString::fromLatin1(c.Four))
            << int(c.Footer);
        d.SetPos(2);
        EXPECT_EQ(d.GetDetailCalc(lines, q, format, c.Footer), QString::fromLatin1(c.Empty))
            << int(c.Footer);
        d.SetPos(3);
        EXPECT_EQ(d.GetDetailCalc(lines, q, format, c.Footer), QString::fromLatin1(c.Single))
            << int(c.Footer);
    }
    d.SetPos(1);
    // Texts count 0, missing cells too.
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("p"), {}, foSum), QStringLiteral("1.5"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("p"), {}, foCount), QStringLiteral("4"));
    EXPECT_EQ(d.GetDetailCalc(QStringLiteral("nope"), QStringLiteral("q"), {}, foSum), QString());
    d.SetLinkData(false);
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("q"), {}, foSum), QString());
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("q"), {}), QStringLiteral("q"));
}

TEST(MergeCsvValues, FoundAndMissingFields) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A short line is a damaged file (DataSourceTest); an empty cell is a value.
        f.write("name,qty\nAnn,3\nBob,x\nCid,\n");
    }
    TTestLabel doc;
    TVLRData& d = *doc.Data();
    d.SetFormatSettings(DefaultFormatSettings());
    ASSERT_TRUE(d.SetCsvData(path, true, scvComma, scqDoubleQuotes));
    d.SetDataSel(QStringLiteral("CsvFile"));
    d.SetLinkData(true);
    d.Reset();
    const QString qty = QStringLiteral("qty"), nope = QStringLiteral("nope");
    const QString fmt = QStringLiteral("0.00");
    EXPECT_EQ(d.DataValue(qty, {}), QStringLiteral("3"));
    EXPECT_EQ(d.DataValue(qty, fmt), QStringLiteral("3.00"));
    EXPECT_EQ(d.DataValue(QStringLiteral("NAME"), fmt), QStringLiteral("Ann"));
    EXPECT_EQ(d.DataValue(nope, {}), nope);
    EXPECT_EQ(d.DataValue(nope, fmt), QString());
    // CSV fields are bound with "{" and reach the CSV through the source's kind.
    EXPECT_EQ(doc.DataValue(qty, {}, ftJson), QStringLiteral("3"));
    EXPECT_EQ(doc.DataIntValue(qty, ftJson), 3);
    d.Next();
    EXPECT_EQ(d.DataValue(qty, fmt), QStringLiteral("x"));
    EXPECT_EQ(doc.DataIntValue(qty, ftJson), 0);
    d.Next();
    EXPECT_EQ(d.DataValue(qty, {}), QString()) << "an empty cell";
    EXPECT_EQ(d.DataValue(qty, fmt), QString());
}

} // namespace
} // namespace kvt
