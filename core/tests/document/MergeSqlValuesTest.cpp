// Values and aggregates of a dataset source over a real SQLite database.

#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Exception.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TMergeDb;
using test::TTestLabel;

class MergeSqlValues : public ::testing::Test {
protected:
    MergeSqlValues() {
        master.Open();
        detail.Open();
        TVLRDatasetItem* b = doc.Data()->Datasets()->Add();
        b->SetDataset(&master);
        b->DataDetails()->Add()->SetDataset(&detail);
        doc.Data()->SetDataSel(QStringLiteral("orders"));
        doc.Data()->SetLinkData(true);
        doc.Data()->SetFormatSettings(DefaultFormatSettings());
        doc.Data()->Reset();
    }

    TMergeDb db; // first: the connection outlives the queries
    TSqlDataSet master{db.Db(),
                       QStringLiteral("SELECT id, customer, total, logo FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
    TSqlDataSet detail{db.Db(), QStringLiteral("SELECT qty, price FROM lines WHERE order_id = :id"),
                       &master, QStringLiteral("Lines")};
    TTestLabel doc;
};

TEST_F(MergeSqlValues, FieldTextsByType) {
    TVLRData& d = *doc.Data();
    const struct {
        const char* Field;
        const char* Format;
        const char* Text;
    } cases[] = {
        {"total", "", "12.5"},     {"total", "0.00", "12.50"}, {"id", "", "1"},
        {"id", "000", "001"},      {"customer", "0.00", "Ann"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.DataValue(QString::fromLatin1(c.Field), QString::fromLatin1(c.Format)),
                  QString::fromLatin1(c.Text))
            << c.Field << " " << c.Format;
    EXPECT_EQ(doc.DataIntValue(QStringLiteral("id"), ftField), 1);
    EXPECT_FLOAT_EQ(doc.DataNumValue(QStringLiteral("total"), ftField), 12.5f);
    EXPECT_THROW(d.DataValue(QStringLiteral("nope"), {}), Exception);
}

TEST_F(MergeSqlValues, GraphicOnlyFromBlobs) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    EXPECT_TRUE(doc.DataGraphic(QStringLiteral("logo"), &buffer));
    EXPECT_EQ(bytes, QByteArray("\x89PNG\x00\x01", 6));
    QByteArray other;
    QBuffer text(&other);
    text.open(QIODevice::ReadWrite);
    EXPECT_FALSE(doc.DataGraphic(QStringLiteral("customer"), &text));
    EXPECT_TRUE(other.isEmpty()) << "left untouched";
    doc.Data()->Next();
    EXPECT_FALSE(doc.DataGraphic(QStringLiteral("logo"), &text)) << "an empty blob";
}

TEST_F(MergeSqlValues, DetailValuesAndAggregates) {
    TVLRData& d = *doc.Data();
    const QString lines = QStringLiteral("Lines");
    ASSERT_EQ(d.FirstDetail(lines), 2);
    EXPECT_EQ(d.DataDetailValue(lines, QStringLiteral("price"), QStringLiteral("0.00")),
              QStringLiteral("1.50"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("qty"), {}, foSum), QStringLiteral("3"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("price"), QStringLiteral("0.00"), foMean),
              QStringLiteral("5.50"));
    EXPECT_TRUE(detail.Eof()) << "the detail is left after its last record";
    d.SetPos(2); // order 2 has no lines
    EXPECT_EQ(d.DataValue(QStringLiteral("id"), {}), QStringLiteral("2"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("qty"), {}, foCount), QStringLiteral("0"));
    EXPECT_EQ(d.GetDetailCalc(lines, QStringLiteral("qty"), {}, foStdDev), QStringLiteral("0"));
}

} // namespace
} // namespace kvt
