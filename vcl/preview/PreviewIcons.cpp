#include "vcl/preview/PreviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kvt {

namespace {

// A triangle pointing left or right across the 24-unit square.
void Arrow(QPainter& p, qreal x, bool aLeft) {
    QPainterPath path;
    if (aLeft) {
        path.moveTo(x + 8, 5);
        path.lineTo(x, 12);
        path.lineTo(x + 8, 19);
    } else {
        path.moveTo(x, 5);
        path.lineTo(x + 8, 12);
        path.lineTo(x, 19);
    }
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

void Page(QPainter& p, const QRectF& r) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

void Paint(QPainter& p, TPreviewGlyph aGlyph) {
    const QColor ink(0x30, 0x40, 0x60);
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (aGlyph) {
    case TPreviewGlyph::First:
        p.fillRect(QRectF(5, 5, 2, 14), ink);
        Arrow(p, 9, true);
        Arrow(p, 14, true);
        break;
    case TPreviewGlyph::Prior: Arrow(p, 8, true); break;
    case TPreviewGlyph::Next: Arrow(p, 8, false); break;
    case TPreviewGlyph::Last:
        Arrow(p, 2, false);
        Arrow(p, 7, false);
        p.fillRect(QRectF(17, 5, 2, 14), ink);
        break;
    case TPreviewGlyph::FullPage:
        Page(p, QRectF(6.5, 3.5, 11, 17));
        for (int y = 7; y <= 15; y += 4)
            p.drawLine(QPointF(9, y), QPointF(15, y));
        break;
    case TPreviewGlyph::PageWidth:
        Page(p, QRectF(3.5, 6.5, 17, 14));
        p.drawLine(QPointF(6, 3), QPointF(18, 3));
        p.drawLine(QPointF(6, 3), QPointF(8, 1.5));
        p.drawLine(QPointF(18, 3), QPointF(16, 1.5));
        break;
    case TPreviewGlyph::Print:
        Page(p, QRectF(7.5, 3.5, 9, 6));
        p.setBrush(QColor(0xB0, 0xB8, 0xC8));
        p.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        Page(p, QRectF(7.5, 14.5, 9, 6));
        break;
    case TPreviewGlyph::Save:
        p.setBrush(QColor(0x50, 0x70, 0xB0));
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 4.5, 9, 5));
        p.drawRect(QRectF(7.5, 13.5, 9, 6));
        break;
    case TPreviewGlyph::Close:
        p.setPen(QPen(QColor(0xB0, 0x30, 0x30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    }
}

} // namespace

QIcon PreviewIcon(TPreviewGlyph aGlyph) {
    QIcon icon;
    for (const int size : {24, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        Paint(p, aGlyph);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kvt
