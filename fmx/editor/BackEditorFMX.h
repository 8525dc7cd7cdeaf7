#pragma once

// The Quick editor's drawing surface: the shared paint pass on a QPainter and the shared
// pointer, key and in-place text input of the editor object, fed by Qt Quick's events.

#include "draw/editor/EditorCore.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickPaintedItem>

namespace kvt {

class TVLREditorFMX;
class TVLRBackEditorFMX;

class TVLRBackEditorFMX : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit TVLRBackEditorFMX(TVLREditorFMX* aEditor);

    TVLREditorFMX* Editor() const { return fEditor; }
    // The resolution of every conversion: 96 dpi on any screen.
    static constexpr int32_t kDpi = 96;
    // The rich-text toolbar's pickers (QML popups over the surface) and colour dialog, opened
    // after the press; each acts only on the rich text pressed on.
    void ShowToolbarPicker(TInPlaceTextEditor::TToolbarRequest aRequest);
    // The pickers, made when first shown; null before.
    QObject* FontPopup() const { return fFontPopup; }
    QObject* SizePopup() const { return fSizePopup; }
    // Paints the surface into aImage (its size; its device-pixel ratio is the resolution the
    // pass draws at), as the scene graph would.
    void Render(QImage& aImage, QPainter::RenderHints aHints = {});

    void paint(QPainter* aPainter) override;

private slots:
    void OnFontChosen(const QString& aName) { FontChosen(aName); }
    void OnSizeChosen(int aMillimetres) { SizeChosen(aMillimetres); }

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
    // The toolbar's pickers and colour dialog; each acts only on the rich text pressed on.
    void ShowFontPopup();
    void ShowSizePopup();
    void PickToolbarColor();
    QObject* MakePopup(const QString& aType);
    // Opens aPopup below the toolbar button aButton, else at the surface's top-left corner.
    void OpenPopup(QObject* aPopup, int aButton);
    void FontChosen(const QString& aName);
    void SizeChosen(int aMillimetres);

    TVLREditorFMX* fEditor;
    // The frame at the window's device-pixel ratio, when the scene graph's picture is not.
    QImage fFrame;
    QPointer<QObject> fFontPopup;
    QPointer<QObject> fSizePopup;
};

} // namespace kvt
