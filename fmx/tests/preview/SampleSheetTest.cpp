// The designer's bundled label sheet in the Quick front end, where it has the control: the
// VelloraPreview given the sample with its 1,000 customers bound shows page 1 of the merged
// run, the 24 labels the Widgets preview of the designer window shows: the customers' names
// and numbers drawn, and the QR codes on its picture scanning as the customers' addresses. Not
// linked to its records, its preview shows the Code 128 the printed and exported pages have.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/rtl/SqlDataSet.h"
#include "draw/document/Jobs.h"
#include "draw/tests/common/SampleSession.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/preview/PreviewFMX.h"

#include <QFile>
#include <QPrinter>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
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

// The Code 128 of the first label, read from a picture of the sample's page.
QString FirstLabelCode(const QImage& aPage) {
    const QImage grey = aPage.convertToFormat(QImage::Format_Grayscale8);
    const double px = grey.width() / 210.0;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(true);
    return QString::fromStdString(
        ReadImage(grey.copy(QRect(0, int(0.5 * px), int(70 * px), int(37 * px))), hints).text());
}

// Red pixels of a picture: the cross a code its symbology refuses is drawn as.
int RedPixels(const QImage& aPage) {
    const QImage rgb = aPage.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) ++n;
        }
    return n;
}

// With the data not linked and no records bound, the preview shows the page that is printed
// and exported: the sheet's own Code 128 on the first label, never the cross of a refused code.
TEST(SampleSheetTest, UnlinkedThePreviewDrawsTheCodesThePrintedPageHas) {
    QTemporaryDir dir;
    TVelloraFMX doc;
    doc.SetImageFolder(kSampleDir);
    doc.LoadFromFile(kSampleDir + QStringLiteral("/labels.json"));
    doc.Data()->SetLinkData(false);

    QQuickWindow window;
    window.resize(1500, 2000);
    auto* preview = new TVLRPreviewFMX(window.contentItem());
    preview->setSize(QSizeF(1500, 2000));
    window.show();
    doc.CheckPrintData();
    doc.GoToPage(1, true, false);
    preview->SetVellora(&doc);
    QCoreApplication::processEvents();
    ASSERT_FALSE(preview->Page().isNull());

    const QString png = dir.filePath(QStringLiteral("page.png"));
    doc.ExportDoc(exPNG, png, 1, 2, 100, false, false, false);
    ASSERT_NE(doc.LastJob(), nullptr);
    ASSERT_TRUE(doc.LastJob()->Wait(120000));
    ASSERT_EQ(doc.LastJob()->Result().Outcome, TVLRJobOutcome::Done)
        << doc.LastJob()->Result().Error.toStdString();
    const QImage exported(png);
    // The printed page, as a PDF read back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    TVLRPrintOptions options;
    options.Printer = &printer;
    const std::unique_ptr<TVLRPrintJob> print = TVLRPrintJob::Start(doc, options);
    ASSERT_TRUE(print->Wait(120000));
    ASSERT_EQ(print->Result().Outcome, TVLRJobOutcome::Done) << print->Result().Error.toStdString();
    const QImage printed = PdfPage(dir.filePath(QStringLiteral("printed.pdf")), 1, 150);
    ASSERT_FALSE(printed.isNull());
    ASSERT_FALSE(exported.isNull());
    EXPECT_EQ(FirstLabelCode(printed).toStdString(), "100001");
    EXPECT_EQ(FirstLabelCode(exported).toStdString(), "100001");
    EXPECT_EQ(FirstLabelCode(preview->Page()).toStdString(), "100001");
    EXPECT_EQ(RedPixels(printed), 0);
    EXPECT_EQ(RedPixels(exported), 0);
    EXPECT_EQ(RedPixels(preview->Page()), 0);
    preview->SetVellora(nullptr);
}

} // namespace
} // namespace kvt::test
