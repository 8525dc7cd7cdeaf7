// The designer's bundled label sheet in the Quick front end, where it has the control: the
// VelloraPreview given the sample with its 1,000 customers bound shows page 1 of the merged
// run, the 24 labels the Widgets preview of the designer window shows: the customers' names
// and numbers drawn, and the QR codes on its picture scanning as the customers' addresses.

#include "core/document/Data.h"
#include "core/document/DataFields.h"
#include "core/rtl/SqlDataSet.h"
#include "draw/tests/common/SampleSession.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/preview/PreviewFMX.h"

#include <QFile>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QString kSampleDir = QStringLiteral(VELLORA_DESIGNER_SAMPLES);

// The sample's database, built in memory from its SQL script.
struct TSampleDatabase {
    TSampleDatabase() {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        EXPECT_TRUE(db.open());
        QFile script(kSampleDir + QStringLiteral("/customers.sql"));
        EXPECT_TRUE(script.open(QIODevice::ReadOnly));
        for (const QString& statement :
             QString::fromUtf8(script.readAll()).split(QStringLiteral(";\n"))) {
            QString sql;
            for (const QString& line : statement.split(u'\n'))
                if (!line.startsWith(QLatin1String("--"))) sql += line + u'\n';
            if (!sql.trimmed().isEmpty()) {
                EXPECT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
            }
        }
    }
    ~TSampleDatabase() {
        Dataset.reset();
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(kConnection); }

    static inline const QString kConnection = QStringLiteral("sample-sheet-test");
    std::unique_ptr<TSqlDataSet> Dataset;
};

TEST(SampleSheetTest, ThePreviewControlShowsTheMergedLabelsOfPageOne) {
    TSampleDatabase db;
    const std::vector<TCustomer> customers = Customers(db.Db());
    ASSERT_EQ(customers.size(), 1000u);

    TVelloraFMX doc;
    doc.SetImageFolder(kSampleDir);
    doc.LoadFromFile(kSampleDir + QStringLiteral("/labels.json"));
    // The designer's query over the sample database, bound as the dataset the sheet names.
    db.Dataset = std::make_unique<TSqlDataSet>(
        db.Db(),
        QStringLiteral("SELECT number, name, street, postcode || ' ' || city AS city, url "
                       "FROM customers ORDER BY number"),
        doc.Data()->DataSel());
    db.Dataset->Open();
    TVLRDatasetItem* binding = doc.Data()->Datasets()->Add();
    binding->SetCaption(doc.Data()->DataSel());
    binding->SetDataset(db.Dataset.get());

    QQuickWindow window;
    window.resize(1500, 2000);
    auto* preview = new TVLRPreviewFMX(window.contentItem());
    // Large enough for the QR codes on the picture to scan.
    preview->setSize(QSizeF(1500, 2000));
    window.show();
    preview->SetVellora(&doc);
    QCoreApplication::processEvents();

    const QStringList texts = PreviewTexts(doc);
    QStringList expected;
    for (size_t k = 0; k < 24; ++k) {
        EXPECT_TRUE(texts.contains(customers[k].Name)) << k;
        EXPECT_TRUE(texts.contains(QStringLiteral("No. %1").arg(k + 1))) << k;
        expected << customers[k].Url;
    }
    EXPECT_FALSE(texts.contains(customers[24].Name));
    ASSERT_FALSE(preview->Page().isNull());
    EXPECT_GT(Ink(preview->Page()), 0.01);
    EXPECT_EQ(PageQrCodes(preview->Page(), 24), expected);
    preview->Page().save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/sample-preview.png"));
    preview->SetVellora(nullptr);
    doc.Data()->Datasets()->Clear();
}

} // namespace
} // namespace kvt::test
