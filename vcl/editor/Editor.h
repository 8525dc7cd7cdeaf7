#pragma once

// The visual editor: a drawing surface with scroll bars, zoom, units, settings and rotate
// buttons and two status cells, watching one document. The arithmetic (geometry, zoom, notice
// tables, settings, the paint pass) lives in draw/editing and is shared with the Qt Quick
// editor; this file holds the widgets and their wiring.

#include "core/document/Document.h"
#include "draw/canvas/Draw.h"
#include "draw/editing/EditorController.h"
#include "draw/editing/EditorGeometry.h"
#include "draw/editing/EditorNotices.h"
#include "draw/editing/EditorPaint.h"
#include "draw/editing/EditorSettings.h"
#include "draw/editing/EditorSettingsModel.h"
#include "draw/editing/InfoCell.h"
#include "draw/editing/ZoomModel.h"
#include "vcl/editor/EditorInput.h"

#include <QRegion>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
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

// The drawing surface.
class TVLRBackEditor : public QWidget {
public:
    explicit TVLRBackEditor(TVLRBaseEditor* aEditor);

    TEditorGeometry& Geometry() { return fGeom; }
    const TEditorGeometry& Geometry() const { return fGeom; }
    TKVTDimScroll& DScroll() { return fGeom.Scroll(); }
    TVLRDraw& Drw() { return fDrw; }
    TKVTChanges Changes() const { return fChanges; }
    void SetChanges(TKVTChanges aValue) { fChanges = aValue; }
    bool Inserting() const { return fInput.Inserting(); }
    void SetInserting(bool aValue) { fInput.SetInserting(aValue); }
    // The pointer and key handling and the overlays they feed.
    TSurfaceInput& Input() { return fInput; }
    TKeyCommands& Keys() { return fKeys; }
    TSurfaceOverlays& Overlays() { return fOverlays; }
    // In-place text editing and the rich-text toolbar.
    TInPlaceTextEditor& TextEditor() { return fText; }
    // A press on the toolbar of the last paint: true when consumed. The font list, the size
    // menu and the colour dialog it opens act only on the rich text that was pressed on.
    bool HandleToolbarClick(int32_t aX, int32_t aY);
    void CreateToolbarPopups();
    void ShowFontCombo();
    QMenu* SizePopup() const { return fSizePopup; }
    QFrame* FontComboForm() const { return fFontComboForm; }
    QComboBox* FontCombo() const { return fFontCombo; }
    // Typed text (a key's text or committed input-method text): into the input box while it
    // takes typed values, else into the edited text; a refused character beeps.
    void KeyPress(const QString& aText);
    int32_t CursorNumber() const { return fCursor; }
    void SetCursorNumber(int32_t aNumber);
    // How many paints ran, repaints were asked for and layouts recomputed.
    int32_t Paints() const { return fPaints; }
    int32_t RepaintRequests() const { return fRepaints; }
    int32_t Relayouts() const { return fRelayouts; }

    // Repaint after a layout change: only while the geometry is ready; empties the changes.
    // The items are drawn again.
    void DrawEditor();
    // Repaint during an action: always. The items' layer is reused while nothing it shows
    // has changed.
    void DrawShape();
    // Repaint of the ruler strips alone, after a change that only they show.
    void DrawRulers();
    // The strips the visible rulers cover.
    QRegion RulerRegion() const;
    // The item layer kept between paints, and the region the last paint covered.
    const TEditorLayerCache& LayerCache() const { return fLayer; }
    const QRegion& LastPaintRegion() const { return fLastPaintRegion; }
    // The geometry for the current size, zoom and settings; sets the scroll bars.
    void Relayout();
    // The connection-point colour of the renderer.
    void DrawLinkPointColor();
    // Reads the screen resolution again (a move to another screen).
    void ReadDpi();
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
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    // Tab selects items: the focus stays on the surface.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void PaintOn(QPainter& aPainter, float aDeviceScale);
    void FontComboChanged();
    void OnSizeMenuClick(int aMillimetres);
    void PickToolbarColor();
    // Remembers the rich text a popup acts on; true while it is still the first selected item.
    void HoldPopupItem();
    bool SamePopupItem() const;

    TVLRBaseEditor* fEditor;
    TEditorGeometry fGeom;
    TVLRDraw fDrw;
    TVLRPaint fPaint;
    TEditorLayerCache fLayer;
    QRegion fLastPaintRegion;
    TKVTChanges fChanges;
    TEditorSurfaceOwner fOwner{fEditor, this};
    TSurfaceInput fInput{fOwner};
    TKeyCommands fKeys{fOwner, fInput};
    TSurfaceOverlays fOverlays{fOwner, fInput};
    TInPlaceTextEditor fText{fOwner, fInput};
    QMenu* fSizePopup = nullptr;
    QFrame* fFontComboForm = nullptr;
    QComboBox* fFontCombo = nullptr;
    const void* fPopupItem = nullptr;
    QString fPopupItemID;
    int32_t fCursor = 0;
    int32_t fPaints = 0;
    int32_t fRepaints = 0;
    int32_t fRelayouts = 0;
};

class TVLRBaseEditor : public QWidget,
                       public TVLRObserver,
                       public IEditorSettingsOwner,
                       private IEditorView {
    Q_OBJECT
public:
    explicit TVLRBaseEditor(QWidget* aParent = nullptr);
    ~TVLRBaseEditor() override;

    // --- Observer ---
    TKVDestUpdate TypeDest() const override { return duEditor; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    // --- Document ---
    // The document goes first at times: the observer link it clears decides.
    TVLRShared* Vellora() const override { return Document() ? fBaseLab : nullptr; }
    void SetLabel(TVLRShared* aValue);
    int64_t DrawScale() const override;
    TKVTUnits Units() const override;

    // --- Settings owner ---
    void UpdateRulers(bool aFull) override;
    void Invalidate() override;
    void DrawLinkPointColor() override;

    // --- Properties ---
    int32_t Gap() const { return fGap; }
    void SetGap(int32_t aValue);
    int32_t SizeRef() const { return fSizeRef; }
    void SetSizeRef(int32_t aValue);
    int32_t SizePoint() const { return fSizePoint; }
    void SetSizePoint(int32_t aValue);
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue);
    TColor MarginColor() const { return fMarginColor; }
    void SetMarginColor(TColor aValue);
    TColor BackColor() const { return fBackColor; }
    TMLVelloraPos LabelPosition() const { return fLabelPos; }
    void SetLabelPos(TMLVelloraPos aValue);
    TKVTZoom Zoom() const { return fZoom; }
    void SetZoom(TKVTZoom aValue);
    float ZScale() const { return fZScale; }
    TKVTEditorOptions Options() const { return fOptions; }
    void SetEditorOptions(TKVTEditorOptions aValue);
    TKVTSnapOptions Snap() const { return fSnap; }
    void SetSnap(TKVTSnapOptions aValue);
    bool OrtoLines() const { return fOrtoLines; }
    void SetOrtoLines(bool aValue);
    bool ShowRefLines() const { return fShowRefLines; }
    void SetShowRefLines(bool aValue) { fShowRefLines = aValue; }
    float MoveX();
    float MoveY();
    void SetMoveX(float aValue);
    void SetMoveY(float aValue);
    float MinMoveValue() const;
    float MaxMoveValue() const;

    TVLRRulers& Rulers() override { return fRulers; }
    void SetRulers(const TVLRRulers& aValue) { fRulers.Assign(aValue); }
    TVLREditorGrid& Grid() { return fGrid; }
    void SetGrid(const TVLREditorGrid& aValue) { fGrid.Assign(aValue); }
    TVLRSelColors& SelectionColors() { return fSelColors; }

    // --- Operations ---
    void BeginUpdate();
    void EndUpdate();
    void IncZoom();
    void DecZoom();
    void ShowZoom() override;
    void ShowUnits() override;
    void ClickUnits();
    void ScrollToItem(TVLRBaseItem* aItem);
    void IniEdition(bool aInserting);
    float SizeSelection(int16_t aKind) const;
    void FillLanguage();
    // Copies the settings and the document of another editor.
    void Assign(const TVLRBaseEditor& aSource);
    // The settings dialog: edits the model, true on OK. The front end's dialog services
    // install it; without one the settings button opens nothing.
    std::function<bool(TEditorSettingsModel&)> SettingsDialog;
    // Fills the model, runs the dialog and, on OK, writes the values back in the dialog's
    // order inside one update batch, ended whatever a setter raises.
    void EditSettings();
    TEditorSettingsModel SettingsModel();
    void ApplySettings(const TEditorSettingsModel& aModel);

    // --- Keyboard, input box, guides, symbols ---
    // One key with its modifiers (the keypad flag left out).
    void InputKeyDown(int aKey, TShiftState aShift);
    void ResetInputText(bool aRedraw);
    // Ends in-place editing of a single-line text; with aReset the selection is cleared and
    // the action reset.
    void ValidateImputText(bool aReset);
    // Inserts the clipboard's text at the caret of the edited text.
    void PasteFromClipBoard();
    void AlignSelectedLeft();
    void AlignSelectedRight();
    void AlignSelectedTop();
    void AlignSelectedBottom();
    // The symbol picker: on OK the chosen definition joins the document and the category
    // shown last is kept; on Cancel the action is reset. False without a document.
    bool SelectSymbol() override;
    QString LastCategory() const { return fLastCat; }
    bool EnabledMouseFilter() const;
    void SetEnabledMouseFilter(bool aValue);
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
    int32_t HorzBarLeftMargin() const { return fHorzLeft; }
    // The pixel sizes of this screen.
    int32_t DpiX() const { return fBackEdit->Geometry().DpiX(); }
    int32_t DpiY() const { return fBackEdit->Geometry().DpiY(); }
    // The platform's scroll-bar thickness and smallest thumb.
    int32_t BarExtent() const;
    int32_t ThumbMin() const;
    // What the surface's layout reads of the editor.
    TEditorLayoutInput LayoutInput() const;
    // Fills the paint pass's state.
    TEditorPaintState PaintState() const;
    // Checks the zoom menu's item of the current level.
    void PopUpZoom();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void AdjustCtrls();
    void PlaceChildren();
    void ZoomMenuChosen(int32_t aTag);
    void ChangeScrollHorz(int aValue);
    void ChangeScrollVert(int aValue);
    // --- Editor view (what the notice reactions use) ---
    void SetBackColor(TColor aValue) override { fBackColor = aValue; }
    TEditorGeometry& SurfaceGeometry() override;
    TSurfaceInput& SurfaceInput() override;
    TVLRDraw& SurfaceDrw() override;
    void SetSurfaceChanges(TKVTChanges aValue) override;
    void SurfaceRepaint() override;
    void SurfaceRepaintRulers() override;
    void SurfaceRelayout() override;
    void ScrollItem(const TKVTBase& aCentre) override;
    void SetSurfaceCursor(int32_t aNumber) override;
    void FocusSurface() override;

    TVLRShared* fBaseLab = nullptr;
    TVLRBackEditor* fBackEdit = nullptr;
    QScrollBar* fHorzScroll = nullptr;
    QScrollBar* fVertScroll = nullptr;
    TVLRRulers fRulers{this};
    TVLREditorGrid fGrid{this};
    TVLRSelColors fSelColors{this};
    TVLRInfoEd* fInfoEdOrto = nullptr;
    TVLRInfoEd* fInfoEdSnap = nullptr;
    TColor fBackColor = 0xFFFFFF;
    TColor fMarginColor = 0xC0C0C0;
    TMLVelloraPos fLabelPos = lbTopLeft;
    int32_t fMoveX = 1000;
    int32_t fMoveY = 1000;
    TKVTSnapOptions fSnap;
    bool fOrtoLines = false;
    TKVTZoom fZoom = zm100;
    float fZScale = 1.0f;
    int32_t fMargin = 15;
    int32_t fSizeRef = 6;
    int32_t fSizePoint = 3;
    TKVTEditorOptions fOptions = {eoZoom,     eoUnits,          eoSettings, eoRotate,
                                  eoShowOrto, eoShowSnapToGrid, eoInput,    eoMouseWheel};
    QToolButton* fEbZoom = nullptr;
    QToolButton* fEbUnits = nullptr;
    QToolButton* fEbSettings = nullptr;
    QToolButton* fEbRotate = nullptr;
    QMenu* fPopZoom = nullptr;
    int32_t fGap = 8;
    QString fLastCat;
    bool fShowRefLines = false;
    bool fIni = true;
    int32_t fHorzLeft = 0;
    int32_t fOrtoLeft = 0;
    int32_t fVertTop = 2;
    TEditorController fControl{*this};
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
