#include "fmx/controls/InfoEdFMX.h"

#include <QPainter>
#include <cmath>

namespace kvt {

TVLRInfoEdFMX::TVLRInfoEdFMX(QQuickItem* aParent, TKVTTypeInfo aType)
    : QQuickPaintedItem(aParent), fModel(aType) {
    setAntialiasing(false);
}

void TVLRInfoEdFMX::SetState(TKVTStateInfo aValue) {
    if (fModel.SetState(aValue)) update();
}

int32_t TVLRInfoEdFMX::Size() const {
    return fModel.Size(static_cast<int32_t>(std::lround(height())));
}

int32_t TVLRInfoEdFMX::AllSize() const {
    return fModel.AllSize(static_cast<int32_t>(std::lround(height())));
}

void TVLRInfoEdFMX::paint(QPainter* aPainter) {
    PaintCell(*aPainter, fModel.InfType(), fModel.State(), width(), height());
}

void TVLRInfoEdFMX::PaintCell(QPainter& aPainter, TKVTTypeInfo aType, TKVTStateInfo aState,
                              qreal aWidth, qreal aHeight) {
    if (aState == siNone) return;
    const bool on = aState == siOn;
    const QColor fill = on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0);
    const QColor stroke = on ? QColor(0x00, 0x00, 0xFF) : QColor(0x80, 0x80, 0x80);
    const qreal w = aWidth;
    const qreal h = aHeight;
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing, false);
    aPainter.fillRect(QRectF(0, 0, w, h), fill);
    aPainter.setPen(QPen(stroke, 1));
    if (aType == tiSnapToGrid) {
        aPainter.drawLine(QLineF(w / 2, 2, w / 2, h - 2));
        aPainter.drawLine(QLineF(2, h / 2, w - 2, h / 2));
        if (on) aPainter.fillRect(QRectF(w / 2 - 2, h / 2 - 2, 4, 4), QColor(0xFF, 0x00, 0x00));
    } else {
        const QPointF stair[] = {{2, 2}, {h / 2 + 2, 2}, {h / 2 + 2, h - 2}, {h, h - 2}};
        aPainter.drawPolyline(stair, 4);
    }
    aPainter.restore();
}

} // namespace kvt
