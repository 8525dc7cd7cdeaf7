#include "vcl/dialogs/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace kvt {

TColorSwatch::TColorSwatch(QWidget* aParent) : QFrame(aParent) {
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::Box);
    setFixedSize(36, 20);
}

void TColorSwatch::SetColor(const QColor& aColor) {
    fColor = aColor;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* aEvent) {
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(1, 1, -1, -1), fColor);
    }
    QFrame::paintEvent(aEvent);
}

void TColorSwatch::mousePressEvent(QMouseEvent* aEvent) {
    aEvent->accept();
    if (OnMouseDown) OnMouseDown();
}

} // namespace kvt
