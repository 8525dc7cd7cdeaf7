#pragma once

// The visual editor: a drawing surface with scroll bars, zoom, units, settings and rotate
// buttons and two status cells, watching one document. The editor itself (state, input, notice
// reactions, paint pass) is draw/editor's TEditorCore, shared with the Qt Quick editor; this
// file holds the widgets and the platform calls they answer.

#include "core/document/face/Document.h"
#include "draw/canvas/Draw.h"
#include "draw/editor/EditorCore.h"
#include "draw/editor/InfoCell.h"

#include <QRegion>
#include <QWidget>
#include <array>
#include <functional>

class QMenu;
class QScrollBar;
class QToolButton;

namespace kvt {

class TVLRShared;
class TVLRBaseEditor;

// A status cell beside the horizontal scroll bar.
class TVLRInfoEd : public QWidget {
public:
    TVLRInfoEd(QWidget* aParent, TKVTTypeInfo aType);
    TVLRInfoEdModel& Model() { return fModel; }
    TKVTStateInfo State() const { return fModel.State(); }
    void SetState(TKVTStateInfo aValue);
    int32_t Size() const { return fModel.Size(height()); }
    int32_t AllSize() const { return fModel.AllSize(height()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TVLRInfoEdModel fModel;
};

// The drawing surface: the editor's paint pass and input fed by the widget's events.
class TVLRBackEditor : public QWidget {
public:
    explicit TVLRBackEditor(TVLRBaseEditor* aEditor);

    // The region the last paint covered.
    const QRegion& LastPaintRegion() const { return fLastPaintRegion; }
    // Paints the surface into aImage (its size), as a paint event would.
    void Render(QImage& aImage);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    void inputMethodEvent(QInputMethodEvent* aEvent) override;
    // Tab selects items: the focus stays on the surface.
    bool focusNextPrevChild(bool) override { return false; }

private:
    TVLRBaseEditor* fEditor;
    QRegion fLastPaintRegion;
};

// The editor control: the editor object (TEditorCore) with its widgets, which answer its
// platform calls.
class TVLRBaseEditor : public QWidget, public TEditorCore, private IEditorPort {
    Q_OBJECT
public:
    explicit TVLRBaseEditor(QWidget* aParent = nullptr);
    ~TVLRBaseEditor() override;

    void FillLanguage();
    // Copies the settings and the document of another editor.
    void Assign(const TVLRBaseEditor& aSource);
    // Fills the model, runs the document's settings dialog and, on OK, writes the values back
    // in the dialog's order inside one update batch.
    void EditSettings();
    // The dialogs the editor asks the user through: its document's, else Widgets ones made in
    // aOwn.
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) override;
    TKVTMouseEvent OnMouseDown;
    TKVTMouseMoveEvent OnMouseMove;
    TKVTMouseEvent OnMouseUp;

    // --- Children (for the component, the window and tests) ---
    TVLRBackEditor* Surface() const { return fBackEdit; }
    QScrollBar* HorzScroll() const { return fHorzScroll; }
    QScrollBar* VertScroll() const { return fVertScroll; }
    QToolButton* ZoomButton() const { return fEbZoom; }
    QToolButton* UnitsButton() const { return fEbUnits; }
    QToolButton* SettingsButton() const { return fEbSettings; }
    QToolButton* RotateButton() const { return fEbRotate; }
    QMenu* ZoomMenu() const { return fPopZoom; }
    TVLRInfoEd* OrtoCell() const { return fInfoEdOrto; }
    TVLRInfoEd* SnapCell() const { return fInfoEdSnap; }
    // The left margin the horizontal bar leaves for the buttons and the orto cell.
    int32_t HorzBarLeftMargin() const;
    // The pixel sizes of this screen.
    int32_t DpiX() const { return Geometry().DpiX(); }
    int32_t DpiY() const { return Geometry().DpiY(); }
    // The platform's scroll-bar thickness and smallest thumb.
    int32_t BarExtent() const;
    int32_t ThumbMin() const;
    // Checks the zoom menu's item of the current level.
    void PopUpZoom();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void AdjustCtrls();
    void ZoomMenuChosen(int32_t aTag);
    void ChangeScrollHorz(int aValue) { ScrollMoved(true, aValue); }
    void ChangeScrollVert(int aValue) { ScrollMoved(false, aValue); }
    // --- Port ---
    TEditorFrame Frame() const override;
    void Repaint(const QRegion& aRegion) override;
    void ShowCursor(int32_t aNumber) override;
    void Focus() override;
    void SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert) override;
    void ScrollTo(bool aHorizontal, int32_t aValue) override;
    void CentreOn(const TKVTBase& aCentre) override;
    void Show(TEditorShow aWhat) override;
    void PointerEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                      float aY) override;
    void Beep() override;

    TVLRBackEditor* fBackEdit = nullptr;
    QScrollBar* fHorzScroll = nullptr;
    QScrollBar* fVertScroll = nullptr;
    TVLRInfoEd* fInfoEdOrto = nullptr;
    TVLRInfoEd* fInfoEdSnap = nullptr;
    QToolButton* fEbZoom = nullptr;
    QToolButton* fEbUnits = nullptr;
    QToolButton* fEbSettings = nullptr;
    QToolButton* fEbRotate = nullptr;
    QMenu* fPopZoom = nullptr;
    bool fIni = true;
};

// The editor an application places on a form.
class TVLREditor : public TVLRBaseEditor {
    Q_OBJECT
    // The document holder of the same window this editor shows, by object name.
    Q_PROPERTY(QString documentName MEMBER fDocumentName)
public:
    using TVLRBaseEditor::TVLRBaseEditor;

private:
    QString fDocumentName;
};

} // namespace kvt
