// The bundled label sheet in the Quick front end, where it has the control: the VelloraPreview
// given the sample (its customers bound as the designer window binds them) shows page 1 of the
// merged run, the same 24 labels the Widgets preview shows: the customers' names and numbers
// drawn, and the QR codes on its picture scanning as the customers' addresses.

#include "examples/designer/DocumentRecords.h"
#include "examples/tests/SampleSession.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/preview/PreviewFMX.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QString kSamples = QStringLiteral(VELLORA_SAMPLES);

TEST(QuickSessionTest, ThePreviewControlShowsTheMergedLabelsOfPageOne) {
    QTemporaryDir folder;
    for (const char* name : {"labels.json", "customers.sqlite"})
        ASSERT_TRUE(QFile::copy(kSamples + u'/' + QString::fromLatin1(name),
                                folder.filePath(QString::fromLatin1(name))));
    const QString file = folder.filePath(QStringLiteral("labels.json"));
    const std::vector<TCustomer> customers =
        Customers(folder.filePath(QStringLiteral("customers.sqlite")));
    ASSERT_EQ(customers.size(), 1000u);

    TVelloraFMX doc;
    doc.SetImageFolder(folder.path());
    doc.LoadFromFile(file);
    TDocumentRecords records;
    ASSERT_EQ(records.Attach(doc, file), QString());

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
    for (int k = 0; k < 24; ++k) {
        EXPECT_TRUE(texts.contains(customers[size_t(k)].Name)) << k;
        EXPECT_TRUE(texts.contains(QStringLiteral("No. %1").arg(k + 1))) << k;
        expected << customers[size_t(k)].Url;
    }
    EXPECT_FALSE(texts.contains(customers[24].Name));
    ASSERT_FALSE(preview->Page().isNull());
    EXPECT_GT(Ink(preview->Page()), 0.01);
    EXPECT_EQ(PageQrCodes(preview->Page(), 24), expected);
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    preview->Page().save(QStringLiteral(VELLORA_SCREENSHOTS "/quick-sample-preview.png"));
    preview->SetVellora(nullptr);
    records.Release(doc);
}

} // namespace
} // namespace kvt::test
