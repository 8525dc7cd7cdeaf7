#pragma once

// The Quick editor's drawing surface: the shared paint pass on a QPainter and the shared
// pointer, key and in-place text input of the editor object, fed by Qt Quick's events.

#include "draw/editor/EditorCore.h"

#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>

namespace kvt {

class TVLRBackEditorFMX : public QQuickPaintedItem {
    Q_OBJECT
public:
    // aEditor: the editor object the surface's events go to (the Quick editor it sits in).
    explicit TVLRBackEditorFMX(TEditorCore& aEditor);

    TEditorCore* Editor() const { return fEditor; }
    // The resolution of every conversion: 96 dpi on any screen.
    static constexpr int32_t kDpi = 96;
    // Paints the surface into aImage (its size; its device-pixel ratio is the resolution the
    // pass draws at), as the scene graph would.
    void Render(QImage& aImage, QPainter::RenderHints aHints = {});

    void paint(QPainter* aPainter) override;

protected:
    void geometryChange(const QRectF& aNew, const QRectF& aOld) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void hoverMoveEvent(QHoverEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void inputMethodEvent(QInputMethodEvent* aEvent) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery aQuery) const override;

private:
    TEditorCore* fEditor;
    // The frame at the window's device-pixel ratio, when the scene graph's picture is not.
    QImage fFrame;
};

} // namespace kvt
