// Writes the bundled label sheet (samples/labels.json): 3 x 8 address labels of 70 x 37 mm on
// A4, merged from the "Customers" dataset. The committed sample is this program's output; run
// it again only to change the design: vellora-designer-sample OUT.json
#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/document/merge/Counter.h"
#include "core/document/settings/Measure.h"
#include "core/items/Image.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstdio>

using namespace kvt;

namespace {

constexpr int64_t kMM = 1000; // base values are micrometres

// The sample's logo: a white "V" on a blue rounded square, small enough to embed.
QByteArray LogoPng() {
    QImage logo(96, 96, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(2, 2, 92, 92), 18, 18);
    QPainterPath v;
    v.moveTo(22, 24);
    v.lineTo(48, 76);
    v.lineTo(74, 24);
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return bytes;
}

TVLRBaseItem* Text(TVLRShared& doc, int64_t x, int64_t y, float height, const QString& field,
                   TKVTFillType fill = ftField) {
    TVLRBaseItem* item = TVLRFactory::AddBaseText(doc, x, y);
    auto& font = dynamic_cast<IKVTFont&>(*item);
    font.SetFontName(QStringLiteral("Arial"));
    font.SetFontHeight(height);
    dynamic_cast<IKVTText&>(*item).SetText(field);
    dynamic_cast<IKVTData&>(*item).SetData(fill, field, QString());
    return item;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    KVTDrawStartup();
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellora-designer-sample OUT.json\n");
        return 2;
    }
    QTemporaryDir images;
    TVLRShared doc;
    doc.SetImageFolder(images.path());

    TVLRMeasure& m = *doc.Measure();
    m.SetPaperName(QStringLiteral("A4"));
    m.SetPaperSizeMM(210, 297);
    m.SetLabelSizeMM(70, 37);
    m.SetRows(8);
    m.SetColumns(3);
    m.SetMarginLeft(0);
    m.SetMarginTop(0.5f);
    m.SetGapRows(0);
    m.SetGapColumns(0);
    m.SetLabelName(QStringLiteral("Customer address labels"));

    // Texts the user adds take the layer's font: a size that fits a 37 mm label.
    doc.GetActiveLayer()->SetFontHeight(3.5f);

    // The data: the "Customers" dataset the application binds at print time.
    TVLRData& data = *doc.Data();
    data.MigrateDataSel(QStringLiteral("Customers"));
    data.SetLinkData(true);

    // The logo, embedded so the document travels alone.
    const QString logoFile = images.filePath(QStringLiteral("logo.png"));
    {
        QFile f(logoFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(LogoPng()) < 0) return 1;
    }
    auto& logo = dynamic_cast<TVLRBaseImage&>(
        *TVLRFactory::AddBaseImage(doc, 3 * kMM, 3 * kMM, 7 * kMM, 7 * kMM, logoFile));
    logo.SetFrame(pfNone);
    logo.SetEmbeded(true);
    logo.SetImageBytes(LogoPng());
    logo.SetImgSize(96, 96);

    dynamic_cast<IKVTFont&>(*Text(doc, 12 * kMM, 4 * kMM, 3.6f, QStringLiteral("name")))
        .SetBold(true);
    Text(doc, 3 * kMM, 11500, 2.6f, QStringLiteral("street"));
    Text(doc, 3 * kMM, 15 * kMM, 2.6f, QStringLiteral("city"));

    auto& bar = dynamic_cast<TVLRBaseBarcode&>(*TVLRFactory::AddBaseBarcode(
        doc, 3 * kMM, 20 * kMM, QByteArrayLiteral("100001"), btCODE128C));
    bar.SetBarWidth(0.33f);
    bar.SetBarHeight(7.0f);
    bar.SetShowNumber(true);
    bar.SetData(ftField, QStringLiteral("number"), QString());

    auto& qr = dynamic_cast<TVLRBaseQRCode&>(*TVLRFactory::AddBaseQRCode(
        doc, 50 * kMM, 16 * kMM,
        QStringLiteral("https://shop.vellora.example/customer/100001?src=label&c=301")));
    qr.SetBarWidth(0.45f);
    qr.SetBarHeight(0.45f);
    qr.SetData(ftField, QStringLiteral("url"), QString());

    TVLRCounter* counter = TVLRCounter::Create(&doc);
    counter->SetName(QStringLiteral("Label"));
    counter->SetNumFrom(1);
    counter->SetNumTo(1000);
    counter->SetTextBefore(QStringLiteral("No. "));
    Text(doc, 36 * kMM, 32500, 2.2f, QStringLiteral("Label"), ftCounter);

    doc.CalcPending();
    doc.SaveToFile(QString::fromLocal8Bit(argv[1]), lfJSON);
    return 0;
}
