#pragma once

// The visual editor without its window: the document it watches, its settings (zoom, units,
// margins, grid, rulers, snap, selection colours, move steps, options), the drawing surface's
// geometry, renderer state, item layer, pointer and key input, overlays and in-place text
// editor, and its reactions to the document's notices. Both front ends' editor controls are
// this object plus their widgets: they implement IEditorPort, the few calls that need the
// platform (repaint, cursor, focus, scroll bars, the controls that show the state, the
// application's pointer events, dialogs, the beep).

#include "core/document/face/Document.h"
#include "draw/canvas/Draw.h"
#include "draw/editor/EditorController.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorPaint.h"
#include "draw/editor/EditorSettings.h"
#include "draw/editor/EditorSettingsModel.h"
#include "draw/editor/EditorState.h"
#include "draw/editor/InPlaceTextEditor.h"
#include "draw/editor/KeyCommands.h"
#include "draw/editor/SurfaceInput.h"
#include "draw/editor/SurfaceOverlays.h"
#include "draw/editor/ZoomModel.h"

#include <QRegion>
#include <QRgb>
#include <QString>
#include <memory>
#include <optional>

class QKeyEvent;
class QPainter;
class QSinglePointEvent;
class QWheelEvent;

namespace kvt {

class TVLRShared;
class TVLRBaseItem;
class TVLRBaseLibSymbol;
class IVLRDocumentDialogs;

// What the editor reads of its window at one moment.
struct TEditorFrame {
    int32_t ClientWidth = 0; // the editor control's own size
    int32_t ClientHeight = 0;
    int32_t SurfaceWidth = 0; // the drawing surface's size
    int32_t SurfaceHeight = 0;
    // The platform's scroll-bar thickness and smallest thumb.
    int32_t BarExtent = 17;
    int32_t ThumbMin = 8;
    bool Focused = false; // the surface has the keyboard focus
    // The scroll bars as they stand.
    TEditorScrollBar Horz;
    TEditorScrollBar Vert;
};

// The platform calls of the editor.
class IEditorPort {
public:
    virtual ~IEditorPort() = default;
    virtual TEditorFrame Frame() const = 0;
    // Repaints aRegion of the surface, all of it when empty.
    virtual void Repaint(const QRegion& aRegion) = 0;
    // The pointer shape by the editor's cursor number (0 the arrow).
    virtual void ShowCursor(int32_t aNumber) = 0;
    virtual void Focus() = 0;
    // The bars after a layout, without running their handlers.
    virtual void SetBars(const TEditorScrollBar& aHorz, const TEditorScrollBar& aVert) = 0;
    // Moves a bar to aValue, running its handler.
    virtual void ScrollTo(bool aHorizontal, int32_t aValue) = 0;
    // Scrolls the point (base units) into the middle of the view as the front end's bars do.
    virtual void CentreOn(const TKVTBase& aCentre) = 0;
    virtual void Show(TEditorShow aWhat) = 0;
    // The application's pointer events, positions in display units.
    virtual void PointerEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift,
                              float aX, float aY) = 0;
    // The dialogs the editor asks the user through: the document's, else the front end's made
    // in aOwn; null when there are none.
    virtual IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) = 0;
    // A refused keystroke.
    virtual void Beep() = 0;
};

class TEditorCore : public TVLRObserver, public IEditorSettingsOwner {
public:
    explicit TEditorCore(IEditorPort& aPort, TMouseFilterClock aClock = {});
    ~TEditorCore() override;
    TEditorCore(const TEditorCore&) = delete;
    TEditorCore& operator=(const TEditorCore&) = delete;

    // --- Observer ---
    TKVDestUpdate TypeDest() const override { return duEditor; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    // --- Document ---
    // The document shown; null when none or when it went first (the observer link it clears
    // decides).
    TVLRShared* Vellora() const { return fState.Vellora(); }
    void SetLabel(TVLRShared* aValue);
    // The document went away without a notice: the editor shows none.
    void DocumentGone();
    int64_t DrawScale() const override;
    TKVTUnits Units() const override;

    // --- Settings owner ---
    void UpdateRulers(bool aLayout) override { fControl.UpdateRulers(aLayout); }
    void Invalidate() override { fPort.Repaint({}); }
    void DrawLinkPointColor() override;

    // --- Settings ---
    int32_t Gap() const { return fState.Gap(); }
    void SetGap(int32_t aValue);
    int32_t SizeRef() const { return fState.SizeRef(); }
    void SetSizeRef(int32_t aValue);
    int32_t SizePoint() const { return fState.SizePoint(); }
    void SetSizePoint(int32_t aValue);
    int32_t Margin() const { return fState.Margin(); }
    void SetMargin(int32_t aValue);
    TColor MarginColor() const { return fState.MarginColor(); }
    void SetMarginColor(TColor aValue);
    TColor BackColor() const { return fState.BackColor(); }
    void SetBackColor(TColor aValue) { fState.SetBackColor(aValue); }
    TMLVelloraPos LabelPosition() const { return fState.LabelPos(); }
    void SetLabelPos(TMLVelloraPos aValue);
    TKVTEditorOptions Options() const { return fState.Options(); }
    void SetEditorOptions(TKVTEditorOptions aValue);
    TKVTSnapOptions Snap() const { return fState.Snap(); }
    void SetSnap(TKVTSnapOptions aValue);
    bool OrtoLines() const { return fState.OrtoLines(); }
    void SetOrtoLines(bool aValue);
    bool ShowRefLines() const { return fState.ShowRefLines(); }
    void SetShowRefLines(bool aValue);
    // The keyboard move steps in display units (0 without a document).
    float MoveX() { return fState.MoveX(); }
    float MoveY() { return fState.MoveY(); }
    void SetMoveX(float aValue) { fState.SetMoveX(aValue); }
    void SetMoveY(float aValue) { fState.SetMoveY(aValue); }
    float MinMoveValue() const;
    float MaxMoveValue() const;
    bool EnabledMouseFilter() const { return fInput.EnabledMouseFilter(); }
    void SetEnabledMouseFilter(bool aValue);
    TVLRRulers& Rulers() { return fState.Rulers(); }
    void SetRulers(const TVLRRulers& aValue) { fState.Rulers().Assign(aValue); }
    TVLREditorGrid& Grid() { return fState.Grid(); }
    void SetGrid(const TVLREditorGrid& aValue) { fState.Grid().Assign(aValue); }
    TVLRSelColors& SelectionColors() { return fState.SelColors(); }
    const TVLRSelColors& SelColors() const { return fState.SelColors(); }
    // Copies the settings, the zoom and the document of another editor.
    void Assign(const TEditorCore& aSource);
    // The settings dialog's model, and its values written back in the dialog's order.
    TEditorSettingsModel SettingsModel();
    void ApplySettings(const TEditorSettingsModel& aModel);
    // ApplySettings inside one update batch, ended whatever a setter raises.
    void ApplySettingsBatch(const TEditorSettingsModel& aModel);

    // --- Zoom and units ---
    TKVTZoom Zoom() const { return fState.Zoom(); }
    void SetZoom(TKVTZoom aValue);
    float ZScale() const { return fState.ZScale(); }
    void SetZScale(float aValue) { fState.SetZScale(aValue); }
    void IncZoom();
    void DecZoom();
    // A fit level computes its factor for the room the view leaves; the zoom control follows.
    void ShowZoom();
    void ShowUnits();
    QString UnitsCaption() const { return fState.UnitsCaption(); }
    // The units button: the next unit of the document's mode.
    void ClickUnits();
    // The rotate button: the sheet turned left or right.
    void Rotate(bool aRight);

    // --- Operations ---
    // A batch: no repaint until its end, which repaints once.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return fState.Updating(); }
    void IniEdition(bool aInserting) { fControl.IniEdition(aInserting); }
    void ScrollToItem(TVLRBaseItem* aItem);
    // Scrolls a base point that lies outside the view to its middle.
    void ScrollToPoint(const TKVTBase& aPoint);
    float SizeSelection(int16_t aKind) const;
    // One key with its modifiers (the keypad flag left out).
    void InputKeyDown(int aKey, TShiftState aShift) { fKeys.KeyDown(aKey, aShift); }
    // A key event of the surface: the key's command, then its text, except with Ctrl or
    // Ctrl+Shift, which are commands whatever text the platform gives them (Ctrl+Alt, AltGr,
    // types).
    void KeyEvent(const QKeyEvent& aEvent);
    // Whether a key the window would take as a shortcut belongs to the text being edited in
    // place (the front ends ask on the platform's shortcut-override event).
    bool TakesShortcut(const QKeyEvent& aEvent) const;
    // Typed text (a key's text or committed input-method text): into the input box while it
    // takes typed values, else into the edited text; a refused character beeps.
    void KeyPress(const QString& aText);
    void ResetInputText(bool aRedraw) { fInput.ResetInputText(aRedraw); }
    // Ends in-place editing of a single-line text; with aReset the selection is cleared and
    // the action reset.
    void ValidateImputText(bool aReset) { fText.ValidateImputText(aReset); }
    // Inserts the clipboard's text at the caret of the edited text.
    void PasteFromClipBoard();
    void AlignSelectedLeft() { fKeys.AlignSelectedLeft(); }
    void AlignSelectedRight() { fKeys.AlignSelectedRight(); }
    void AlignSelectedTop() { fKeys.AlignSelectedTop(); }
    void AlignSelectedBottom() { fKeys.AlignSelectedBottom(); }
    // The symbol picker: on OK with a symbol the definition joins the document and the
    // category shown last is kept; otherwise the action is reset and the result is false.
    bool SelectSymbol();
    QString LastCategory() const { return fLastCat; }

    // --- Drawing surface ---
    TEditorGeometry& Geometry() { return fState.Geometry(); }
    const TEditorGeometry& Geometry() const { return fState.Geometry(); }
    TKVTDimScroll& DScroll() { return fState.Geometry().Scroll(); }
    TVLRDraw& Drw() { return fState.Drw(); }
    TKVTChanges Changes() const { return fState.Changes(); }
    void SetChanges(TKVTChanges aValue) { fState.SetChanges(aValue); }
    TSurfaceInput& Input() { return fInput; }
    const TSurfaceInput& Input() const { return fInput; }
    TKeyCommands& Keys() { return fKeys; }
    TSurfaceOverlays& Overlays() { return fOverlays; }
    TInPlaceTextEditor& TextEditor() { return fText; }
    bool Inserting() const { return fInput.Inserting(); }
    void SetInserting(bool aValue) { fInput.SetInserting(aValue); }
    int32_t SurfaceWidth() const { return fPort.Frame().SurfaceWidth; }
    int32_t SurfaceHeight() const { return fPort.Frame().SurfaceHeight; }
    // Repaint after a change of layout or content: only while the geometry is ready; empties
    // the changes. The items are drawn again.
    void DrawEditor();
    // Repaint during an action (outline, snap marker, input box): always. The items' layer is
    // reused while nothing it shows has changed.
    void DrawShape() { fPort.Repaint({}); }
    // Repaint of the ruler strips alone, after a change that only they show.
    void DrawRulers();
    // The surface's size changed: a fit level computes its factor again, the geometry follows.
    void SurfaceResized();
    // The resolution of the surface's conversions and its renderer.
    void SetDpi(int32_t aX, int32_t aY);
    // The strips the visible rulers cover.
    QRegion RulerRegion() const;
    // The geometry for the current size, zoom and settings; the scroll bars follow.
    void Relayout();
    // A scroll bar moved to aValue (pixels): the view follows.
    void ScrollMoved(bool aHorizontal, int32_t aValue);
    // Scrolls the point (base units) into the middle of the view.
    void ScrollItem(const TKVTBase& aCentre) { fPort.CentreOn(aCentre); }
    // Moves a scroll bar by aDelta pixels when it is enabled, through its handler.
    void ScrollBy(bool aHorizontal, int32_t aDelta);
    int32_t CursorNumber() const { return fState.CursorNumber(); }
    void SetCursor(int32_t aNumber);
    void TakeFocus() { fPort.Focus(); }
    void MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                    float aY) {
        fPort.PointerEvent(aKind, aButton, aShift, aX, aY);
    }
    // The system's wheel-scroll line count.
    int32_t WheelLines() const;
    // The surface's pointer events, positions in surface pixels (the pixel the pointer is in).
    // A move is a drag or a hover. Qt sends a double click in place of the second press: that
    // press never reaches the document's pick; the double click runs at the event's position.
    void PointerPress(const QSinglePointEvent& aEvent);
    void PointerMove(const QSinglePointEvent& aEvent);
    void PointerRelease(const QSinglePointEvent& aEvent);
    void PointerDoubleClick(const QSinglePointEvent& aEvent);
    // A wheel event: one step per notch of 120, a finer wheel's parts adding up to notches;
    // Shift+wheel may arrive turned horizontal, the component that moved is the turn. False
    // when the wheel is off (eoMouseWheel), so that it passes on.
    bool WheelEvent(const QWheelEvent& aEvent);
    // A press on the rich-text toolbar of the last paint: true when consumed. A press on the
    // font, size or colour button asks for its picker (ToolbarRequested).
    bool HandleToolbarClick(int32_t aX, int32_t aY);
    // Asks the user, through the dialogs, for the font, size or colour a toolbar press asked
    // for, and applies the choice; nothing once another rich text is edited.
    void AskToolbarPicker(TInPlaceTextEditor::TToolbarRequest aRequest);
    // Remembers the rich text a toolbar picker acts on; SamePopupItem: true while it is still
    // the first selected item (a tool or the document may have replaced it meanwhile).
    void HoldPopupItem();
    bool SamePopupItem() const;
    // A toolbar picker's choice, applied to the selected characters only while the rich text
    // pressed on is still the one edited; the colour opaque.
    void ApplyToolbarFont(const QString& aName);
    void ApplyToolbarSize(int32_t aMillimetres);
    void ApplyToolbarColor(QRgb aColor);

    // --- Paint ---
    TEditorLayoutInput LayoutInput() const;
    TEditorPaintState PaintState() const;
    // The paint pass on aPainter over aDest (the surface's rectangle).
    void Paint(QPainter& aPainter, const QRectF& aDest, float aDeviceScale);
    const TEditorLayerCache& LayerCache() const { return fLayer; }
    // How many paints ran, repaints were asked for and layouts recomputed.
    int32_t Paints() const { return fPaints; }
    int32_t RepaintRequests() const { return fRepaints; }
    int32_t Relayouts() const { return fRelayouts; }

protected:
    IEditorPort& Port() { return fPort; }
    // A toolbar press asked for a picker: asked at once here; a front end whose dialogs cannot
    // open during the press asks after it.
    virtual void ToolbarRequested(TInPlaceTextEditor::TToolbarRequest aRequest) {
        AskToolbarPicker(aRequest);
    }

private:
    // What the parts reach the screen and the editor through.
    class TSurface final : public IEditorScreen, public IEditorCommands {
    public:
        explicit TSurface(TEditorCore& aCore) : fCore(aCore) {}
        void DrawEditor() override { fCore.DrawEditor(); }
        void DrawShape() override { fCore.DrawShape(); }
        void DrawRulers() override { fCore.DrawRulers(); }
        void Relayout() override { fCore.Relayout(); }
        int32_t SurfaceWidth() const override { return fCore.SurfaceWidth(); }
        int32_t SurfaceHeight() const override { return fCore.SurfaceHeight(); }
        void SetCursor(int32_t aNumber) override { fCore.SetCursor(aNumber); }
        void TakeFocus() override { fCore.TakeFocus(); }
        void ScrollBy(bool aHorizontal, int32_t aDelta) override {
            fCore.ScrollBy(aHorizontal, aDelta);
        }
        void ScrollToPoint(const TKVTBase& aPoint) override { fCore.ScrollToPoint(aPoint); }
        void ScrollItem(const TKVTBase& aCentre) override { fCore.ScrollItem(aCentre); }
        void ShowZoom() override { fCore.ShowZoom(); }
        void ShowUnits() override { fCore.ShowUnits(); }
        void Show(TEditorShow aWhat) override { fCore.fPort.Show(aWhat); }
        void MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                        float aY) override {
            fCore.MouseEvent(aKind, aButton, aShift, aX, aY);
        }
        int32_t WheelLines() const override { return fCore.WheelLines(); }
        void StepZoom(bool aIn) override {
            if (aIn)
                fCore.IncZoom();
            else
                fCore.DecZoom();
        }
        bool ToolbarClick(int32_t aX, int32_t aY) override {
            return fCore.HandleToolbarClick(aX, aY);
        }
        void PasteFromClipBoard() override { fCore.PasteFromClipBoard(); }
        bool SelectSymbol() override { return fCore.SelectSymbol(); }

    private:
        TEditorCore& fCore;
    };

    IEditorPort& fPort;
    TEditorState fState{*this, *this};
    TSurface fSurface{*this};
    QString fLastCat;
    TVLRPaint fPaint;
    TEditorLayerCache fLayer;
    TInPlaceTextEditor fText{fState, fSurface};
    TSurfaceInput fInput;
    TKeyCommands fKeys{fState, fSurface, fSurface, fInput, fText};
    TSurfaceOverlays fOverlays{fState, fSurface, fInput};
    const void* fPopupItem = nullptr;
    QString fPopupItemID;
    int32_t fWheelRest = 0; // wheel turn short of a notch
    int32_t fPaints = 0;
    int32_t fRepaints = 0;
    int32_t fRelayouts = 0;
    TEditorController fControl{fState, fSurface, fSurface, fInput};
};

} // namespace kvt
