#include "draw/editor/InfoCell.h"

#include <QPainter>

namespace kvt {

bool TVLRInfoEdModel::SetState(TKVTStateInfo aValue) {
    if (fState == siNone || fState == aValue) return false;
    fState = aValue;
    return true;
}

void TVLRInfoEdModel::Paint(QPainter& aPainter, int32_t aWidth, int32_t aHeight) const {
    if (fState == siNone) return;
    const bool on = fState == siOn;
    const QColor pen = on ? QColor(0, 0, 0) : QColor(0x80, 0x80, 0x80);
    const QColor brush = on ? QColor(255, 255, 255) : QColor(0xC0, 0xC0, 0xC0);
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing, false);
    aPainter.fillRect(0, 0, aWidth, aHeight, brush);
    aPainter.setPen(QPen(pen, 1));
    const int32_t w = aWidth;
    const int32_t h = aHeight;
    if (fInfType == tiSnapToGrid) {
        // Lines end one pixel short of their end point, as the platform's line calls draw.
        aPainter.drawLine(w / 2, 2, w / 2, h - 3);
        aPainter.drawLine(2, h / 2, w - 3, h / 2);
        if (on) aPainter.fillRect(w / 2 - 2, h / 2 - 2, 5, 5, QColor(255, 0, 0));
    } else {
        const int32_t x = 2 + h / 2;
        aPainter.drawLine(2, 2, x - 1, 2);
        aPainter.drawLine(x, 2, x, h - 3);
        aPainter.drawLine(x, h - 2, h - 1, h - 2);
    }
    aPainter.restore();
}

} // namespace kvt
