#include "fmx/editor/BackEditorFMX.h"

#include "core/items/RichText.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/document/Shared.h"
#include "fmx/document/VelloraFMX.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QWheelEvent>
#include <cmath>

namespace kvt {

// --- Surface ---

TVLRBackEditorFMX::TVLRBackEditorFMX(TEditorCore& aEditor)
    : QQuickPaintedItem(nullptr), fEditor(&aEditor) {
    setFlag(ItemIsFocusScope, false);
    setFlag(ItemAcceptsInputMethod, true);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setAcceptHoverEvents(true);
    setOpaquePainting(true);
}

void TVLRBackEditorFMX::geometryChange(const QRectF& aNew, const QRectF& aOld) {
    QQuickPaintedItem::geometryChange(aNew, aOld);
    if (aNew.size() != aOld.size()) fEditor->SurfaceResized();
}

void TVLRBackEditorFMX::paint(QPainter* aPainter) {
    // The scene graph hands a picture in device pixels that is not marked with the window's
    // ratio but scaled by the painter: the pass then draws, at the device's resolution, into a
    // picture of its own that says so, which lands pixel on pixel.
    const QPaintDevice* device = aPainter->device();
    const qreal marked = device ? device->devicePixelRatioF() : 1.0;
    const QTransform m = aPainter->worldTransform();
    const bool scaledOnly = m.type() <= QTransform::TxScale && m.m11() == m.m22() && m.m11() > 0;
    const qreal ratio = scaledOnly ? marked * m.m11() : marked;
    if (ratio == marked) {
        fEditor->Paint(*aPainter, QRectF(0, 0, width(), height()), 1.0f);
        return;
    }
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    if (pixels.isEmpty()) return;
    if (fFrame.size() != pixels) fFrame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    fFrame.setDevicePixelRatio(ratio);
    Render(fFrame, aPainter->renderHints());
    aPainter->drawImage(QPointF(0, 0), fFrame);
}

void TVLRBackEditorFMX::Render(QImage& aImage, QPainter::RenderHints aHints) {
    QPainter p(&aImage);
    p.setRenderHints(aHints);
    fEditor->Paint(p, QRectF(0, 0, width(), height()), 1.0f);
}

// --- Pointer and keys ---

void TVLRBackEditorFMX::mousePressEvent(QMouseEvent* e) {
    forceActiveFocus(Qt::MouseFocusReason);
    fEditor->PointerPress(*e);
    e->accept();
}

void TVLRBackEditorFMX::mouseMoveEvent(QMouseEvent* e) {
    fEditor->PointerMove(*e);
}

void TVLRBackEditorFMX::hoverMoveEvent(QHoverEvent* e) {
    fEditor->PointerMove(*e);
}

void TVLRBackEditorFMX::mouseReleaseEvent(QMouseEvent* e) {
    fEditor->PointerRelease(*e);
}

void TVLRBackEditorFMX::mouseDoubleClickEvent(QMouseEvent* e) {
    fEditor->PointerDoubleClick(*e);
    e->accept();
}

void TVLRBackEditorFMX::wheelEvent(QWheelEvent* e) {
    e->setAccepted(fEditor->WheelEvent(*e));
}

// Tab and Backtab cycle the selection: the focus stays here.
void TVLRBackEditorFMX::keyPressEvent(QKeyEvent* e) {
    if (!TakeUndoRedoKey(fEditor->Vellora(), *e)) fEditor->KeyEvent(*e);
    e->accept();
}

void TVLRBackEditorFMX::inputMethodEvent(QInputMethodEvent* e) {
    fEditor->KeyPress(e->commitString());
    e->accept();
}

QVariant TVLRBackEditorFMX::inputMethodQuery(Qt::InputMethodQuery aQuery) const {
    if (aQuery == Qt::ImEnabled) return true;
    return QQuickPaintedItem::inputMethodQuery(aQuery);
}

} // namespace kvt
