// A document with one text and one QR code, written to a PNG: vellora-consumer OUT.png
#include "core/document/Measure.h"
#include "draw/canvas/Draw.h"
#include "draw/canvas/DrawStartup.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    kvt::KVTDrawStartup();
    if (argc != 2) return std::fprintf(stderr, "usage: vellora-consumer OUT.png\n"), 2;
    kvt::TVLRShared doc;
    doc.Measure()->SetLabelSizeMM(60, 30);
    auto* text = kvt::TVLRFactory::AddBaseText(doc, 4000, 6000); // micrometres
    dynamic_cast<kvt::IKVTText&>(*text).SetText(QStringLiteral("Hello from Vellora"));
    dynamic_cast<kvt::IKVTFont&>(*text).SetFontHeight(3.5f); // millimetres
    kvt::TVLRFactory::AddBaseQRCode(doc, 40000, 8000, QStringLiteral("https://example.org/"));
    doc.CalcPending();

    QImage image(60 * 192 / 25.4, 30 * 192 / 25.4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    kvt::TVLRPainterCanvas canvas(&painter);
    kvt::TVLRPainterGraphics graphics(&painter);
    kvt::TVLRPainterTextCanvas textCanvas(&painter);
    kvt::TVLRPaint paint;
    kvt::TVLRPen pen;
    kvt::TVLRBrush brush;
    kvt::TVLRDraw draw;
    draw.SetDpix(192);
    draw.SetDpiy(192);
    draw.SetMMyToPto(192 / 25.4f);
    draw.SetDashUnits();
    draw.kC = &canvas, draw.kP = &paint, draw.aG = &graphics;
    draw.aP = &pen, draw.aB = &brush, draw.aC = &textCanvas;
    for (int32_t i = 1; i <= doc.ItemsCount(); ++i) // from 1
        doc.Item(i)->Draw(draw);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
