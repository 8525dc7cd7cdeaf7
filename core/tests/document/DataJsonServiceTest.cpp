// The JSON source over a text as a web service returns it (service.json, written by Python's
// json module: \u escapes with surrogate pairs, nested objects and detail arrays, numbers,
// Booleans and null as values, an integer beyond double precision and one beyond Int64), held
// as the document's text and read from its file record by record: both give the same.

#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Format.h"
#include "core/tests/document/RecordValueCases.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

// The parameter: read from the file rather than held as text.
class DataJsonService : public ::testing::TestWithParam<bool> {
protected:
    DataJsonService() {
        const QString path = QStringLiteral(VELLORA_TEST_DATA "/merge/service.json");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        TVLRData& d = *doc.Data();
        d.SetFormatSettings(DefaultFormatSettings());
        if (GetParam()) {
            d.SetJsonFile(path);
            EXPECT_TRUE(d.Json().isEmpty());
        } else {
            d.SetJson(QString::fromUtf8(f.readAll()));
        }
        d.SetDataSel(QStringLiteral("orders"));
        d.SetLinkData(true);
        d.Reset();
    }
    TTestLabel doc;
};

TEST_P(DataJsonService, BindingsFromTheFirstRecord) {
    const TVLRData& d = *doc.Data();
    ASSERT_EQ(d.Datasets()->Count(), 1) << "only the top-level array is a dataset";
    const TVLRDatasetItem* b = d.Datasets()->Items(0);
    EXPECT_EQ(b->Caption(), QStringLiteral("orders"));
    const std::pair<const char*, TKVTFieldType> fields[] = {
        {"id", ftInt},      {"customer", ftString}, {"total", ftFloat},  {"paid", ftBool},
        {"note", ftString}, {"big", ftInt64},       {"huge", ftString},  {"copies", ftInt},
        {"tags", ftString}, {"address", ftString},  {"lines", ftString},
    };
    ASSERT_EQ(b->Fields()->Count(), static_cast<int32_t>(std::size(fields)));
    for (int32_t i = 0; i < b->Fields()->Count(); ++i) {
        EXPECT_EQ(b->Fields()->Items(i)->Caption(), QString::fromLatin1(fields[i].first));
        EXPECT_EQ(b->Fields()->Items(i)->FieldType(), fields[i].second) << fields[i].first;
    }
    // Both arrays are details; only the array of objects has fields.
    ASSERT_EQ(b->DataDetails()->Count(), 2);
    EXPECT_EQ(b->DataDetails()->Items(0)->Caption(), QStringLiteral("tags"));
    EXPECT_EQ(b->DataDetails()->Items(0)->Fields()->Count(), 0);
    const TVLRFields* lines = b->DataDetails()->Items(1)->Fields();
    ASSERT_EQ(lines->Count(), 3);
    EXPECT_EQ(lines->Items(1)->FieldType(), ftInt);
    EXPECT_EQ(lines->Items(2)->FieldType(), ftFloat);
}

TEST_P(DataJsonService, ValuesOfEachKind) {
    TVLRData& d = *doc.Data();
    const test::TRecordValueCase cases[] = {
        {1, "customer", "", u"Zoë \"Z\" Müller"},
        {2, "customer", "", u"東京 😀"},
        {1, "id", "", u"1001"},
        {1, "id", "#,##0", u"1,001"},
        {1, "total", "", u"12.5"},
        {2, "total", "", u"-0.1"},
        {2, "total", "0.00", u"-0.10"},
        {1, "paid", "", u"1"},
        {2, "paid", "", u"0"},
        {2, "paid", "x", u"false"},
        {1, "note", "", u""},
        {2, "note", "", u"line1\nline2"},
        // Exact digits, not a double's rounding.
        {1, "big", "", u"9007199254740993"},
        {2, "big", "", u"-5"},
        {1, "huge", "", u""},
        {1, "huge", "0", u"18446744073709551615"},
        {1, "tags", "", u""},
        {1, "address", "", u""},
        {1, "missing", "", u""},
    };
    test::ExpectRecordValues(d, cases);
}

TEST_P(DataJsonService, DetailRowsAndCopies) {
    TVLRData& d = *doc.Data();
    const QString lines = QStringLiteral("lines");
    d.First();
    ASSERT_EQ(d.FirstDetail(lines), 2);
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("sku"), {}), QStringLiteral("T-1"));
    d.NextDetail(lines);
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("price"), QStringLiteral("0.00")),
              QStringLiteral("2.25"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("qty"), {}, foSum), QStringLiteral("3"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("price"), {}, foMean), QStringLiteral("2.875"));
    EXPECT_EQ(d.FirstDetail(QStringLiteral("tags")), 2);
    d.SetPos(2);
    EXPECT_EQ(d.FirstDetail(lines), 0);
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("sku"), {}), QString());
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("qty"), {}, foCount), QStringLiteral("0"));
    d.SetFieldRepeat(QStringLiteral("copies"));
    d.Reset();
    EXPECT_EQ(d.Numlabels(), 3);
}

INSTANTIATE_TEST_SUITE_P(TextAndFile, DataJsonService, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& aInfo) {
                             return aInfo.param ? "File" : "Text";
                         });

} // namespace
} // namespace kvt
