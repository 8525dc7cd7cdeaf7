#pragma once

// The Quick editor's drawing surface: the shared paint pass on a QPainter and the shared
// pointer, key and in-place text input, fed by Qt Quick's events. The editor control owns it
// and answers what the input asks of its owner.

#include "draw/canvas/Draw.h"
#include "draw/editing/EditorGeometry.h"
#include "draw/editing/EditorPaint.h"
#include "draw/editing/KeyCommands.h"
#include "draw/editing/SurfaceInput.h"
#include "draw/editing/SurfaceOverlays.h"
#include "draw/editing/TextEditing.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

namespace kvt {

class TVLREditorFMX;
class TVLRBackEditorFMX;

class TFMXSurfaceOwner : public ISurfaceOwner {
public:
    TFMXSurfaceOwner(TVLREditorFMX* aEditor, TVLRBackEditorFMX* aSurface)
        : fEditor(aEditor), fSurface(aSurface) {}

    TVLRShared* Document() const override;
    TEditorGeometry& Geometry() override;
    TVLRRulers& Rulers() override;
    TVLREditorGrid& Grid() override;
    const TVLRSelColors& SelColors() const override;
    TVLRDraw& Drw() override;
    TKVTSnapOptions Snap() const override;
    void SetSnap(TKVTSnapOptions aValue) override;
    bool OrtoLines() const override;
    void SetOrtoLines(bool aValue) override;
    TKVTEditorOptions Options() const override;
    bool ShowRefLines() const override;
    int32_t SizeRef() const override;
    int32_t SizePoint() const override;
    float MoveX() override;
    float MoveY() override;
    int32_t SurfaceWidth() const override;
    int32_t SurfaceHeight() const override;
    void DrawShape() override;
    void DrawEditor() override;
    void Invalidate() override;
    void TakeFocus() override;
    void SetCursor(int32_t aNumber) override;
    void MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                    float aY) override;
    void ScrollBy(bool aHorizontal, int32_t aDelta) override;
    void IncZoom() override;
    void DecZoom() override;
    int32_t WheelLines() const override;
    bool HandleToolbarClick(int32_t aX, int32_t aY) override;
    int32_t CalcRichTextCursorPosFromClick(int32_t aX, int32_t aY) override;
    int32_t CalcCursorPosFromClick(int32_t aX) override;
    void PasteFromClipBoard() override;
    void ValidateImputText(bool aReset) override;
    void TextKey(int aKey, TShiftState aShift) override;
    void SelectWordAt(int32_t aX, int32_t aY) override;

private:
    TVLREditorFMX* fEditor;
    TVLRBackEditorFMX* fSurface;
};

class TVLRBackEditorFMX : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit TVLRBackEditorFMX(TVLREditorFMX* aEditor);

    TVLREditorFMX* Editor() const { return fEditor; }
    TEditorGeometry& Geometry() { return fGeom; }
    const TEditorGeometry& Geometry() const { return fGeom; }
    TKVTDimScroll& DScroll() { return fGeom.Scroll(); }
    TVLRDraw& Drw() { return fDrw; }
    TKVTChanges Changes() const { return fChanges; }
    void SetChanges(TKVTChanges aValue) { fChanges = aValue; }
    TSurfaceInput& Input() { return fInput; }
    TKeyCommands& Keys() { return fKeys; }
    TSurfaceOverlays& Overlays() { return fOverlays; }
    TInPlaceTextEditor& TextEditor() { return fText; }
    bool Inserting() const { return fInput.Inserting(); }
    void SetInserting(bool aValue) { fInput.SetInserting(aValue); }
    int32_t CursorNumber() const { return fCursor; }
    void SetCursorNumber(int32_t aNumber);
    // The resolution of every conversion: 96 dpi on any screen.
    static constexpr int32_t kDpi = 96;

    // Repaint after a layout change: only while the geometry is ready; empties the changes.
    void DrawEditor();
    // Repaint during an action: always.
    void DrawShape();
    // Resize: the geometry for the current size, zoom and settings, then the scroll bars.
    void Relayout();
    void DrawLinkPointColor();
    // Typed text (a key's text or committed input-method text).
    void KeyPress(const QString& aText);
    // A press on the rich-text toolbar of the last paint: true when consumed.
    bool HandleToolbarClick(int32_t aX, int32_t aY);
    // The toolbar's pickers (QML popups over the surface), made when first shown; null before.
    QObject* FontPopup() const { return fFontPopup; }
    QObject* SizePopup() const { return fSizePopup; }
    // Paints the surface into aImage (its size), as the scene graph would.
    void Render(QImage& aImage);

    // How many paints ran, repaints were asked for, layouts computed and item layers drawn.
    int32_t Paints() const { return fPaints; }
    int32_t RepaintRequests() const { return fRepaints; }
    int32_t Relayouts() const { return fRelayouts; }
    // The item layer kept between paints.
    const TEditorLayerCache& LayerCache() const { return fLayer; }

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
    void PaintOn(QPainter& aPainter);
    // The toolbar's pickers and colour dialog; each acts only on the rich text pressed on.
    void ShowFontPopup();
    void ShowSizePopup();
    void PickToolbarColor();
    QObject* MakePopup(const QString& aType);
    // Opens aPopup below the toolbar button aButton, else at the surface's top-left corner.
    void OpenPopup(QObject* aPopup, int aButton);
    void HoldPopupItem();
    bool SamePopupItem() const;
    void FontChosen(const QString& aName);
    void SizeChosen(int aMillimetres);

    TVLREditorFMX* fEditor;
    TEditorGeometry fGeom;
    TVLRDraw fDrw;
    TVLRPaint fPaint;
    TEditorLayerCache fLayer;
    TKVTChanges fChanges;
    TFMXSurfaceOwner fOwner{fEditor, this};
    TSurfaceInput fInput{fOwner};
    TKeyCommands fKeys{fOwner, fInput};
    TSurfaceOverlays fOverlays{fOwner, fInput};
    TInPlaceTextEditor fText{fOwner, fInput};
    QPointer<QObject> fFontPopup;
    QPointer<QObject> fSizePopup;
    const void* fPopupItem = nullptr;
    QString fPopupItemID;
    int32_t fWheelRest = 0; // wheel turn short of a notch
    int32_t fCursor = 0;
    int32_t fPaints = 0;
    int32_t fRepaints = 0;
    int32_t fRelayouts = 0;
};

} // namespace kvt
