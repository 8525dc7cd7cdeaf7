// The Qt SQL adapter over a real SQLite file: types from the driver, the cursor, the cached
// count, blobs, and a detail that follows its master with its values bound, never spliced.

#include "core/rtl/SqlDataSet.h"

#include "core/rtl/Exception.h"
#include "core/rtl/Format.h"
#include "core/tests/merge_common/MergeDb.h"

#include <QBuffer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace kvt {
namespace {

using test::TMergeDb;

const QString kOrders =
    QStringLiteral("SELECT id, customer, total, paid, copies, logo FROM orders ORDER BY id");

TEST(SqlDataSet, FieldsAreTypedFromTheDriver) {
    TMergeDb db;
    TSqlDataSet ds(db.Db(), kOrders, QStringLiteral("Orders"));
    ds.Open();
    struct Case {
        const char* name;
        TDataFieldType type;
    };
    const Case cases[] = {
        {"id", TDataFieldType::Integer},     {"customer", TDataFieldType::WideString},
        {"total", TDataFieldType::Float},    {"paid", TDataFieldType::Boolean},
        {"copies", TDataFieldType::Integer}, {"logo", TDataFieldType::Blob}};
    ASSERT_EQ(ds.FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ds.Field(i).Name, QString::fromLatin1(cases[i].name));
        EXPECT_EQ(ds.Field(i).DataType, cases[i].type);
    }
    EXPECT_EQ(ds.Name(), QStringLiteral("Orders"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("TOTAL")), 2);
    try {
        ds.FieldByName(QStringLiteral("nope"));
        FAIL() << "an unknown field must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'nope' not found"));
    }
}

TEST(SqlDataSet, WalksSeeksAndCountsOnce) {
    TMergeDb db;
    TSqlDataSet ds(db.Db(), kOrders);
    ds.Open();
    QStringList seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen << ds.AsString(1);
    EXPECT_EQ(seen, (QStringList{"Ann", "Bob's \"shop\"", "Cleo"}));
    // Past the end the cursor stays on the last record.
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.AsInteger(0), 3);

    ds.First();
    ds.Next();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 2) << "counting keeps the position";
    EXPECT_EQ(ds.AsString(1), QStringLiteral("Bob's \"shop\""));

    EXPECT_TRUE(ds.MoveTo(3));
    EXPECT_DOUBLE_EQ(ds.AsFloat(2), 100.0);
    EXPECT_TRUE(ds.AsBoolean(3));
    for (int r : {0, 4, -1}) {
        EXPECT_FALSE(ds.MoveTo(r)) << r;
        EXPECT_EQ(ds.RecNo(), 3);
    }
    EXPECT_TRUE(ds.MoveTo(2));
    EXPECT_FALSE(ds.AsBoolean(3));
    EXPECT_EQ(ds.AsInteger(4), 0);
}

// A real database whose later pages were overwritten: its rows fail part way through, and the
// walk says so with the record and the driver's text instead of ending early as if complete.
TEST(SqlDataSet, RowsOfADamagedDatabaseRaiseWhereTheyFail) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.sqlite"));
    const QString connection = QStringLiteral("damaged");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_size = 1024")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE people (id INTEGER, name TEXT)")));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO people VALUES (?, ?)"));
        for (int i = 1; i <= 3000; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("customer number %1 of the damaged file").arg(i));
            ASSERT_TRUE(q.exec());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 1024;
        ASSERT_GT(pages, 100);
        // The last tenth of the pages scrambled: the header, the tree above the rows and the
        // first rows stay, so the query runs and its rows fail part way.
        for (qint64 page = pages * 9 / 10; page < pages; ++page) {
            f.seek(page * 1024);
            f.write(QByteArray(1024, char(0x5A + page % 7)));
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        TSqlDataSet ds(db, QStringLiteral("SELECT id, name FROM people"));
        int32_t read = 0;
        QString error;
        try {
            ds.Open();
            for (ds.First(); !ds.Eof(); ds.Next())
                read = ds.AsInteger(0);
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_GT(read, 0);
        EXPECT_LT(read, 3000);
        // The database is named: a merge's message says which file failed.
        EXPECT_TRUE(
            error.startsWith(QStringLiteral("Cannot read record %1 of the query on \"%2\": ")
                                 .arg(read + 1)
                                 .arg(path)))
            << error.toStdString() << " after " << read;
        // Counting meets the same failure.
        TSqlDataSet count(db, QStringLiteral("SELECT id FROM people"));
        EXPECT_THROW(
            {
                count.Open();
                count.RecordCount();
            },
            Exception);
    }
    QSqlDatabase::removeDatabase(connection);
}

// A copy made for a reading thread (a print or an export) reads the same rows on that thread,
// also when the connection it was made on has gone meanwhile (its window let go of the
// records, as a new document does).
TEST(SqlDataSet, ACopyReadsOnItsThreadAfterTheConnectionWent) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.sqlite"));
    const QString connection = QStringLiteral("copy-source");
    std::unique_ptr<TDataSet> copy;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE people (id INTEGER, name TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO people VALUES (1, 'Ann'), (2, 'Bob')")));
        q = QSqlQuery();
        TSqlDataSet source(db, QStringLiteral("SELECT name FROM people ORDER BY id"));
        copy = source.CloneForThread(nullptr);
        ASSERT_NE(copy, nullptr);
    }
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        if (gone) QSqlDatabase::removeDatabase(connection);
        QStringList names;
        QString error;
        std::thread reader([&] {
            try {
                copy->OpenClone();
                for (copy->First(); !copy->Eof(); copy->Next())
                    names << copy->AsString(0);
                copy->CloseClone();
            } catch (const Exception& e) {
                error = e.Message();
            }
        });
        reader.join();
        EXPECT_EQ(error, QString());
        EXPECT_EQ(names, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    }
}

TEST(SqlDataSet, BlobReadsItsBytes) {
    TMergeDb db;
    TSqlDataSet ds(db.Db(), kOrders);
    ds.Open();
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(ds.ReadBlob(5, buf), 6);
    EXPECT_EQ(buf.data(), QByteArray("\x89PNG\x00\x01", 6));
    ds.Next();
    EXPECT_TRUE(ds.IsNull(5));
    EXPECT_TRUE(ds.AsBytes(5).isEmpty());
}

TEST(SqlDataSet, EmptyResultAndRefusedQuery) {
    TMergeDb db;
    TSqlDataSet empty(db.Db(), QStringLiteral("SELECT id FROM orders WHERE id > 99"));
    empty.Open();
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_TRUE(empty.IsNull(0));

    TSqlDataSet bad(db.Db(), QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_THROW(bad.Open(), Exception);
    EXPECT_FALSE(bad.Active());
}

TEST(SqlDataSet, DetailFollowsItsMaster) {
    TMergeDb db;
    TSqlDataSet master(db.Db(), kOrders);
    TSqlDataSet detail(db.Db(),
                       QStringLiteral("SELECT qty, price FROM lines WHERE order_id = :id "
                                      "ORDER BY rowid"),
                       &master);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.ParamNames(), QStringList{QStringLiteral("id")});
    const int expected[] = {2, 0, 1};
    int r = 0;
    for (master.First(); !master.Eof(); master.Next(), ++r) {
        detail.First();
        EXPECT_EQ(detail.RecordCount(), expected[r]) << "order " << r + 1;
    }
    master.MoveTo(1);
    detail.First();
    EXPECT_EQ(detail.AsInteger(0), 2);
    detail.Next();
    EXPECT_DOUBLE_EQ(detail.AsFloat(1), 9.5);
}

// A master value full of quotes and SQL stays one bound value.
TEST(SqlDataSet, DetailBindsValuesNeverSplices) {
    TMergeDb db;
    struct Case {
        const char* master;
        int count;
    };
    const Case cases[] = {
        {"SELECT customer FROM orders WHERE id = 2", 1}, // Bob's "shop"
        {"SELECT 'x'' OR ''1''=''1' AS customer", 0},    // x' OR '1'='1
        {"SELECT 'Ann''; DROP TABLE orders; --' AS customer", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        TSqlDataSet master(db.Db(), QString::fromLatin1(c.master));
        TSqlDataSet detail(
            db.Db(),
            QStringLiteral("SELECT count(*) AS n FROM orders WHERE customer = :customer -- ':x'"),
            &master);
        master.Open();
        detail.Open();
        EXPECT_EQ(detail.ParamNames(), QStringList{QStringLiteral("customer")});
        EXPECT_EQ(detail.AsInteger(0), c.count);
    }
    TSqlDataSet all(db.Db(), QStringLiteral("SELECT count(*) FROM orders"));
    all.Open();
    EXPECT_EQ(all.AsInteger(0), 3);
}

TEST(SqlDataSet, DateTextReadsAsDateTime) {
    TMergeDb db;
    TSqlDataSet ds(db.Db(), QStringLiteral("SELECT '2024-03-01T12:00:00' AS a, '2024-03-01' AS b, "
                                           "NULL AS c"));
    ds.Open();
    EXPECT_DOUBLE_EQ(ds.AsDateTime(0), EncodeDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(ds.AsDateTime(1), EncodeDateTime(QDate(2024, 3, 1)));
    EXPECT_DOUBLE_EQ(ds.AsDateTime(2), 0);
}

TEST(DataSet, ControlsNest) {
    TMergeDb db;
    TSqlDataSet ds(db.Db(), kOrders);
    ds.DisableControls();
    ds.DisableControls();
    ds.EnableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    ds.EnableControls();
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
}

} // namespace
} // namespace kvt
