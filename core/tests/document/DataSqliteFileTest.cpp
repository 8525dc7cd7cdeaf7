// The dataset source over a database made with the sqlite3 command-line tool (shop.db, from
// shop.sql): master and detail tables, NULLs, BLOBs and text beyond ASCII, and field values
// that look like SQL bound as values.

#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Format.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/document/RecordValueCases.h"
#include "core/tests/merge_common/MergeDb.h"

#include <QBuffer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

// A copy of shop.db under its own connection; removed after the queries that use it.
class TShopDb {
public:
    TShopDb() {
        static int serial = 0;
        fName = QStringLiteral("shop-%1").arg(++serial);
        const QString path = fDir.filePath(QStringLiteral("shop.db"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELLORA_TEST_DATA "/merge/shop.db"), path));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fName);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
    }
    ~TShopDb() {
        QSqlDatabase::database(fName, false).close();
        QSqlDatabase::removeDatabase(fName);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(fName, false); }

private:
    test::TCoreApplicationScope fApp;
    QTemporaryDir fDir;
    QString fName;
};

class DataSqliteFile : public ::testing::Test {
protected:
    DataSqliteFile() {
        customers.Open();
        orders.Open();
        sameName.Open();
        TVLRDatasetItem* b = doc.Data()->Datasets()->Add();
        b->SetDataset(&customers);
        b->DataDetails()->Add()->SetDataset(&orders);
        b->DataDetails()->Add()->SetDataset(&sameName);
        TVLRData& d = *doc.Data();
        d.SetDataSel(QStringLiteral("customers"));
        d.SetLinkData(true);
        d.SetFormatSettings(DefaultFormatSettings());
        d.Reset();
    }

    TShopDb db; // first: the connection outlives the queries
    TSqlDataSet customers{db.Db(), QStringLiteral("SELECT * FROM customers ORDER BY id"),
                          QStringLiteral("Customers")};
    TSqlDataSet orders{
        db.Db(),
        QStringLiteral("SELECT item, qty, price FROM orders WHERE customer_id = :id ORDER BY id"),
        &customers, QStringLiteral("Orders")};
    // Keyed by a text that holds quotes and a semicolon: bound, it stays a value.
    TSqlDataSet sameName{db.Db(),
                         QStringLiteral("SELECT count(*) AS n FROM customers WHERE name = :name"),
                         &customers, QStringLiteral("SameName")};
    TTestLabel doc;
};

TEST_F(DataSqliteFile, FieldTypesFromTheDeclaredColumns) {
    const TVLRDatasetItem* b = doc.Data()->GetDataset(QStringLiteral("customers"));
    ASSERT_TRUE(b);
    const std::pair<const char*, TKVTFieldType> fields[] = {
        {"id", ftInt},        {"name", ftString},  {"city", ftString}, {"vip", ftBool},
        {"balance", ftFloat}, {"since", ftString}, {"copies", ftInt},  {"logo", ftBlobImg},
    };
    ASSERT_EQ(b->Fields()->Count(), static_cast<int32_t>(std::size(fields)));
    for (int32_t i = 0; i < b->Fields()->Count(); ++i) {
        EXPECT_EQ(b->Fields()->Items(i)->Name(), QString::fromLatin1(fields[i].first));
        EXPECT_EQ(b->Fields()->Items(i)->FieldType(), fields[i].second) << fields[i].first;
    }
}

TEST_F(DataSqliteFile, ValuesNullsAndText) {
    TVLRData& d = *doc.Data();
    const test::TRecordValueCase cases[] = {
        {1, "name", "", u"Zoë Müller"},
        {2, "name", "", u"O'Brien; \"Bob\""},
        {3, "name", "", u"東京 商店 😀"},
        {3, "city", "", u"Tōkyō"},
        {2, "city", "", u""},
        {2, "balance", "", u""},
        {1, "balance", "#,##0.00", u"1,234.50"},
        {3, "balance", "0.00", u"-0.25"},
        {1, "id", "000", u"001"},
        {1, "since", "", u"2024-02-29"},
        {1, "vip", "", u"1"},
    };
    test::ExpectRecordValues(d, cases);
}

// A run refuses a NULL where a label asks for a value, naming the database file, the record and
// the field; the design view shows it empty (above).
TEST_F(DataSqliteFile, AStrictRunRefusesNulls) {
    TVLRData& d = *doc.Data();
    const QString where = QStringLiteral("error: File \"%1\", record 2 of \"customers\": ")
                              .arg(db.Db().databaseName());
    const test::TStrictValueCase cases[] = {
        {1, "city", QStringLiteral("Köln")},
        {2, "name", QStringLiteral("O'Brien; \"Bob\"")},
        {2, "city", where + QStringLiteral("the field \"city\" is null")},
        {2, "balance", where + QStringLiteral("the field \"balance\" is null")},
        {3, "city", QStringLiteral("Tōkyō")},
    };
    test::ExpectStrictValues(d, cases);
}

TEST_F(DataSqliteFile, BlobsWholeAndNullBlobsNone) {
    TVLRData& d = *doc.Data();
    const std::pair<int32_t, QByteArray> cases[] = {
        {1, QByteArray::fromHex("89504E470D0A1A0A")},
        {2, QByteArray()},
        {3, QByteArray::fromHex("00FF00")},
    };
    for (const auto& [record, bytes] : cases) {
        d.SetPos(record);
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(d.DataGraphic(QStringLiteral("logo"), &buf), !bytes.isEmpty()) << record;
        EXPECT_EQ(buf.data(), bytes) << record;
    }
}

TEST_F(DataSqliteFile, DetailRowsFollowTheCustomer) {
    TVLRData& d = *doc.Data();
    const QString o = QStringLiteral("orders");
    const struct {
        int32_t Record;
        int32_t Rows;
        const char* FirstItem;
        const char* QtySum;
        const char* PriceSum;
    } cases[] = {
        {1, 2, "Tea", "3", "5.75"},
        {2, 0, "", "0", "0"},
        // The second order of customer 3 is all NULL: it counts, as 0.
        {3, 2, "Sushi", "4", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Record);
        d.SetPos(c.Record);
        EXPECT_EQ(d.FirstDetail(o), c.Rows);
        if (c.Rows > 0) {
            EXPECT_EQ(d.DataDetailValue(o, QStringLiteral("item"), {}),
                      QString::fromLatin1(c.FirstItem));
        }
        EXPECT_EQ(d.GetDetailCalc(o, QStringLiteral("qty"), {}, foSum),
                  QString::fromLatin1(c.QtySum));
        EXPECT_EQ(d.GetDetailCalc(o, QStringLiteral("price"), {}, foSum),
                  QString::fromLatin1(c.PriceSum));
        EXPECT_EQ(d.GetDetailCalc(o, QStringLiteral("qty"), {}, foCount), QString::number(c.Rows));
        // Each customer's own name finds exactly that customer.
        d.FirstDetail(QStringLiteral("samename"));
        EXPECT_EQ(d.DataDetailValue(QStringLiteral("samename"), QStringLiteral("n"), {}),
                  QStringLiteral("1"));
    }
    d.SetPos(1);
    d.FirstDetail(o);
    d.NextDetail(o);
    EXPECT_EQ(d.DataDetailValue(o, QStringLiteral("item"), {}), u"Café crème"_qs);
}

TEST_F(DataSqliteFile, CopiesWithNulls) {
    TVLRData& d = *doc.Data();
    d.SetFieldRepeat(QStringLiteral("copies"));
    d.Reset();
    EXPECT_EQ(d.Numlabels(), 2 + 1 + 1) << "a NULL copy count prints the record once";
    d.First();
    QStringList names;
    for (int32_t i = 0; i < d.Numlabels(); ++i, d.Next())
        names << d.DataValue(QStringLiteral("name"), {});
    EXPECT_EQ(names, (QStringList{u"Zoë Müller"_qs, u"Zoë Müller"_qs, "O'Brien; \"Bob\"",
                                  u"東京 商店 😀"_qs}));
}

} // namespace
} // namespace kvt
