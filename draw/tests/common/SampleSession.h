#pragma once

// What a user's session on the designer's bundled label sheet reads back: the sample
// database's customers, the texts the preview's painter draws for a page, and the QR codes
// scanned from a preview's picture of the sheet. Shared by the Widgets and the Quick sessions.

#include "draw/document/Shared.h"
#include "draw/preview/PreviewPaint.h"
#include "draw/tests/common/DrawTesting.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace kvt::test {

struct TCustomer {
    QString Name;
    QString Url;
};

// The sample database's customers in record order.
inline std::vector<TCustomer> Customers(const QSqlDatabase& aDatabase) {
    std::vector<TCustomer> customers;
    QSqlQuery q(QStringLiteral("SELECT name, url FROM customers ORDER BY number"), aDatabase);
    while (q.next())
        customers.push_back({q.value(0).toString(), q.value(1).toString()});
    return customers;
}

// The customers of the sample database file aFile.
inline std::vector<TCustomer> Customers(const QString& aFile) {
    std::vector<TCustomer> customers;
    const QString connection = QStringLiteral("sample-session-customers");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(aFile);
        EXPECT_TRUE(db.open());
        customers = Customers(db);
    }
    QSqlDatabase::removeDatabase(connection);
    return customers;
}

// Every text the preview's painter draws for the page the document's print run is on.
inline QStringList PreviewTexts(TVLRShared& aDoc) {
    TRecordingContext ctx;
    PaintPreviewPage(aDoc, ctx.draw, ctx.canvas, &ctx.text, ctx.paint, {1.0f, 96, 96});
    QStringList texts;
    for (const TVLROp& op : ctx.log.Ops)
        if (!op.Text.isEmpty()) texts << op.Text;
    return texts;
}

// The QR codes read from the first aCells label cells of a preview's picture of the sample
// (3 x 8 labels of 70 x 37 mm on A4, 0.5 mm below the paper's top).
inline QStringList PageQrCodes(const QImage& aPage, int aCells) {
    const QImage grey = aPage.convertToFormat(QImage::Format_Grayscale8);
    const double px = grey.width() / 210.0;
    ZXing::DecodeHints qr;
    qr.setFormats(ZXing::BarcodeFormat::QRCode);
    qr.setTryHarder(true);
    QStringList codes;
    for (int k = 0; k < aCells; ++k) {
        const int row = k / 3, column = k % 3;
        const QRect cell(int(column * 70 * px), int((0.5 + row * 37) * px), int(70 * px),
                         int(37 * px));
        codes << QString::fromStdString(ReadImage(grey.copy(cell), qr).text());
    }
    return codes;
}

// The share of a picture's pixels that are not white.
inline double Ink(const QImage& aPicture) {
    const QImage grey = aPicture.convertToFormat(QImage::Format_Grayscale8);
    int64_t dark = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(grey.pixel(x, y)) < 200) ++dark;
    return grey.isNull() ? 0.0 : double(dark) / (double(grey.width()) * grey.height());
}

} // namespace kvt::test
