#pragma once

// The print-merge test database: an SQLite file in a temporary folder with the tables
//   orders(id INTEGER, customer TEXT, total REAL, paid BOOLEAN, copies INTEGER, logo BLOB)
//   lines(order_id INTEGER, qty INTEGER, price REAL)
// filled by prepared statements, under the application object Qt SQL needs to load its driver
// plugins. Header-only: every test area that merges from SQLite includes it.

#include <QByteArray>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kvt::test {

// Driver plugins load only under an application object. A test program may also check what
// happens without one, so the object lives only as long as the database that needed it.
class TCoreApplicationScope {
public:
    TCoreApplicationScope() {
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char name[] = "vellora-tests";
        static char* argv[] = {name, nullptr};
        fApp = std::make_unique<QCoreApplication>(argc, argv);
    }

private:
    std::unique_ptr<QCoreApplication> fApp;
};

struct TOrderRow {
    int Id;
    QString Customer;
    double Total;
    bool Paid;
    QVariant Copies; // null: no copy count
    QByteArray Logo;
};

struct TLineRow {
    int OrderId;
    int Qty;
    double Price;
};

// The default rows: three orders (copies 2, 0 and 3) and lines for orders 1 and 3.
inline std::vector<TOrderRow> DefaultOrders() {
    return {{1, QStringLiteral("Ann"), 12.5, true, 2, QByteArray("\x89PNG\x00\x01", 6)},
            {2, QStringLiteral("Bob's \"shop\""), 7.25, false, 0, QByteArray()},
            {3, QStringLiteral("Cleo"), 100.0, true, 3, QByteArray("\xff\x00\xfe", 3)}};
}

inline std::vector<TLineRow> DefaultLines() {
    return {{1, 2, 1.5}, {1, 1, 9.5}, {3, 4, 25.0}};
}

// Opens a fresh database under a unique connection name; the connection is removed when the
// object goes, after every query of the test is gone (declare datasets after this object).
class TMergeDb {
public:
    explicit TMergeDb(const std::vector<TOrderRow>& orders = DefaultOrders(),
                      const std::vector<TLineRow>& lines = DefaultLines()) {
        static std::atomic<int> serial{0};
        fName = QStringLiteral("merge-test-%1").arg(++serial);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fName);
            db.setDatabaseName(fDir.filePath(QStringLiteral("merge.db")));
            if (!db.open()) ADD_FAILURE() << db.lastError().text().toStdString();
            Exec(db, "CREATE TABLE orders(id INTEGER, customer TEXT, total REAL, paid BOOLEAN, "
                     "copies INTEGER, logo BLOB)");
            Exec(db, "CREATE TABLE lines(order_id INTEGER, qty INTEGER, price REAL)");
            QSqlQuery ins(db);
            ins.prepare(QStringLiteral("INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?)"));
            for (const TOrderRow& o : orders) {
                ins.addBindValue(o.Id);
                ins.addBindValue(o.Customer);
                ins.addBindValue(o.Total);
                ins.addBindValue(o.Paid);
                ins.addBindValue(o.Copies);
                ins.addBindValue(o.Logo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray))
                                                 : QVariant(o.Logo));
                if (!ins.exec()) ADD_FAILURE() << ins.lastError().text().toStdString();
            }
            QSqlQuery insLine(db);
            insLine.prepare(QStringLiteral("INSERT INTO lines VALUES (:o, :q, :p)"));
            for (const TLineRow& l : lines) {
                insLine.bindValue(QStringLiteral(":o"), l.OrderId);
                insLine.bindValue(QStringLiteral(":q"), l.Qty);
                insLine.bindValue(QStringLiteral(":p"), l.Price);
                if (!insLine.exec()) ADD_FAILURE() << insLine.lastError().text().toStdString();
            }
        }
    }
    ~TMergeDb() {
        {
            QSqlDatabase db = QSqlDatabase::database(fName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(fName);
    }
    TMergeDb(const TMergeDb&) = delete;
    TMergeDb& operator=(const TMergeDb&) = delete;

    QSqlDatabase Db() const { return QSqlDatabase::database(fName, false); }
    QString FilePath() const { return fDir.filePath(QStringLiteral("merge.db")); }

private:
    static void Exec(QSqlDatabase& db, const char* sql) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(sql))) ADD_FAILURE() << q.lastError().text().toStdString();
    }

    TCoreApplicationScope fApp; // first: it outlives the connection
    QTemporaryDir fDir;
    QString fName;
};

} // namespace kvt::test
