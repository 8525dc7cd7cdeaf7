// The data source over a real SQLite database through the Qt SQL dataset: label counts with
// and without a copies column, the walk, a detail that follows its master, and a blob.

#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TMergeDb;
using test::TTestLabel;

class DataSql : public ::testing::Test {
protected:
    DataSql() {
        master.Open();
        detail.Open();
        TVLRDatasetItem* b = doc.Data()->Datasets()->Add();
        b->SetDataset(&master);
        b->DataDetails()->Add()->SetDataset(&detail);
        doc.Data()->SetDataSel(QStringLiteral("orders"));
        doc.Data()->SetLinkData(true);
        doc.PrintInfo()->SetRepetition(4);
    }
    int32_t Id() { return master.AsInteger(master.FieldByName(QStringLiteral("id"))); }

    TMergeDb db; // first: the connection outlives the queries
    TSqlDataSet master{db.Db(),
                       QStringLiteral("SELECT id, customer, copies, logo FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
    TSqlDataSet detail{db.Db(), QStringLiteral("SELECT qty, price FROM lines WHERE order_id = :id"),
                       &master, QStringLiteral("Lines")};
    TTestLabel doc;
};

TEST_F(DataSql, BindingTakesTheQueryFields) {
    const TVLRDatasetItem* b = doc.Data()->GetDataset(QStringLiteral("Orders"));
    ASSERT_TRUE(b);
    EXPECT_EQ(doc.Data()->DataType(), dtyDataset);
    EXPECT_EQ(doc.Data()->CurrentDataset(), &master);
    const TKVTFieldType types[] = {ftInt, ftString, ftInt, ftBlobImg};
    ASSERT_EQ(b->Fields()->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b->Fields()->Items(i)->FieldType(), types[i]) << i;
    EXPECT_EQ(doc.Data()->GetDetail(QStringLiteral("LINES"))->Dataset(), &detail);
}

TEST_F(DataSql, ResetCountsWithAndWithoutCopies) {
    TVLRData& d = *doc.Data();
    d.Reset();
    EXPECT_EQ(d.Numlabels(), 3 * 4);
    EXPECT_TRUE(d.HasData());
    d.SetFieldRepeat(QStringLiteral("copies"));
    d.Reset();
    EXPECT_EQ(d.Numlabels(), 2 + 1 + 3) << "the record of 0 copies prints once";
    EXPECT_EQ(d.RecordRepeat(), 2);
    EXPECT_FALSE(master.ControlsDisabled());
    // A repeat field the query does not have is dropped.
    d.SetFieldRepeat(QStringLiteral("nope"));
    d.Reset();
    EXPECT_TRUE(d.FieldRepeat().isEmpty());
    EXPECT_EQ(d.Numlabels(), 12);
}

TEST_F(DataSql, WalkVisitsEveryLabel) {
    TVLRData& d = *doc.Data();
    d.SetFieldRepeat(QStringLiteral("copies"));
    d.Reset();
    d.First();
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < d.Numlabels(); ++i, d.Next())
        ids.push_back(Id());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 1, 2, 3, 3, 3}));
    EXPECT_EQ(d.Pos(), 3);
    d.SetPos(2);
    EXPECT_EQ(Id(), 2);
    EXPECT_EQ(d.PosRepeat(), 1);
    d.SetPos(4);
    EXPECT_EQ(d.Pos(), 2);
    d.First();
    EXPECT_EQ(Id(), 1);
}

TEST_F(DataSql, DetailFollowsTheMaster) {
    TVLRData& d = *doc.Data();
    d.Reset();
    d.First();
    const int32_t expected[] = {2, 0, 1};
    for (int32_t r = 1; r <= 3; ++r) {
        d.SetPos(r);
        EXPECT_EQ(d.FirstDetail(QStringLiteral("lines")), expected[r - 1]) << r;
    }
    d.SetPos(1);
    d.FirstDetail(QStringLiteral("lines"));
    d.NextDetail(QStringLiteral("lines"));
    EXPECT_DOUBLE_EQ(detail.AsFloat(1), 9.5);
}

TEST_F(DataSql, BlobOfTheCurrentRecord) {
    TVLRData& d = *doc.Data();
    d.Reset();
    d.SetPos(3);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    d.RunDataset()->ReadBlob(d.RunDataset()->FieldByName(QStringLiteral("logo")), buf);
    EXPECT_EQ(buf.data(), QByteArray("\xff\x00\xfe", 3));
}

TEST_F(DataSql, BindingWithoutDatasetHasNoData) {
    TVLRData& d = *doc.Data();
    d.Datasets()->Items(0)->SetDataset(nullptr);
    d.Reset();
    EXPECT_FALSE(d.HasData());
    EXPECT_NO_THROW({
        d.First();
        d.Next();
        d.SetPos(1);
    });
}

} // namespace
} // namespace kvt
