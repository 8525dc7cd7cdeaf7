#pragma once

// The editor's data, apart from what it does: the document shown, the settings (zoom, units,
// margins, rulers, grid, snap, orthogonal mode, selection colours, move steps, options), the
// drawing surface's geometry and draw record, and what is to be repainted. The editor's parts
// (pointer input, overlays, key commands, in-place text editor, notice reactions) read and
// change it here, reach the screen through IEditorScreen and ask the editor for what it answers
// itself through IEditorCommands; the editor implements both above them.

#include "core/foundation/Colors.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "draw/canvas/Draw.h"
#include "draw/editor/EditorGeometry.h"
#include "draw/editor/EditorSettings.h"
#include "draw/editor/ZoomModel.h"

#include <QPoint>
#include <QString>
#include <cstdint>

namespace kvt {

class TVLRObserver;
class TVLRShared;

enum class TSurfaceEvent : uint8_t { Down, Move, Up };

// Which of the controls showing the editor's state are to follow it.
enum class TEditorShow : uint8_t {
    Zoom,     // the zoom level shown (a fit level may have a new factor)
    ZoomSet,  // a new zoom level was chosen
    Units,    // the units button's caption
    Snap,     // the snap-to-grid cell
    Orto,     // the orthogonal-lines cell
    Options,  // the visible controls
    Settings, // any other setting
};

// What the editor's parts ask of the screen: repaints, its size, the cursor, focus, scrolling,
// the controls that show the editor's state, and the application's pointer events.
class IEditorScreen {
public:
    virtual ~IEditorScreen() = default;

    // --- Repaint ---
    // After a change of layout or content, only while the geometry is ready: the items are
    // drawn again and the changes emptied.
    virtual void DrawEditor() = 0;
    // During an action (outline, snap marker, input box): always; the items' layer is reused.
    virtual void DrawShape() = 0;
    // The ruler strips alone.
    virtual void DrawRulers() = 0;

    // --- Window ---
    virtual int32_t SurfaceWidth() const = 0;
    virtual int32_t SurfaceHeight() const = 0;
    // The pointer shape by the editor's cursor number (0 the arrow).
    virtual void SetCursor(int32_t aNumber) = 0;
    virtual void TakeFocus() = 0;
    // Moves a scroll bar by aDelta pixels when it is enabled.
    virtual void ScrollBy(bool aHorizontal, int32_t aDelta) = 0;
    // Scrolls a base point that lies outside the view to its middle.
    virtual void ScrollToPoint(const TKVTBase& aPoint) = 0;
    // Scrolls the base point into the middle of the view.
    virtual void ScrollItem(const TKVTBase& aCentre) = 0;
    // The controls showing aWhat follow the state.
    virtual void Show(TEditorShow aWhat) = 0;
    // The application's pointer events, positions in display units.
    virtual void MouseEvent(TSurfaceEvent aKind, TMouseButton aButton, TShiftState aShift, float aX,
                            float aY) = 0;
    // The system's wheel-scroll line count.
    virtual int32_t WheelLines() const = 0;
};

// What the editor's parts ask of the editor they belong to: what it computes or answers itself
// (its layout, zoom, units caption, the rich-text toolbar, the clipboard, the symbol picker).
class IEditorCommands {
public:
    virtual ~IEditorCommands() = default;

    // The geometry for the current size, zoom and settings; the scroll bars follow.
    virtual void Relayout() = 0;
    // A fit level computes its factor for the room the view leaves; the zoom control follows.
    virtual void ShowZoom() = 0;
    // The units caption is read again; the units button follows.
    virtual void ShowUnits() = 0;
    // One zoom level in (true) or out.
    virtual void StepZoom(bool aIn) = 0;
    // A press on the rich-text toolbar: true when consumed.
    virtual bool ToolbarClick(int32_t aX, int32_t aY) = 0;
    // The clipboard's text at the caret of the edited text.
    virtual void PasteFromClipBoard() = 0;
    // The symbol picker; false when nothing was added.
    virtual bool SelectSymbol() = 0;
};

class TEditorState {
public:
    // aOwner hears of the settings' changes; aLink is the observer link whose document is
    // shown (the document clears it when it goes first).
    TEditorState(IEditorSettingsOwner& aOwner, const TVLRObserver& aLink)
        : fRulers(&aOwner), fGrid(&aOwner), fSelColors(&aOwner), fLink(aLink) {}
    TEditorState(const TEditorState&) = delete;
    TEditorState& operator=(const TEditorState&) = delete;

    // --- Document ---
    // The document shown; null when none or when it went first.
    TVLRShared* Vellora() const;
    void SetDocument(TVLRShared* aValue) { fDoc = aValue; }
    // The document's drawing scale (1 without one) and display unit (mm without one).
    int64_t DrawScale() const;
    TKVTUnits Units() const;

    // --- Settings ---
    TVLRRulers& Rulers() { return fRulers; }
    const TVLRRulers& Rulers() const { return fRulers; }
    TVLREditorGrid& Grid() { return fGrid; }
    const TVLREditorGrid& Grid() const { return fGrid; }
    TVLRSelColors& SelColors() { return fSelColors; }
    const TVLRSelColors& SelColors() const { return fSelColors; }
    TColor BackColor() const { return fBackColor; }
    void SetBackColor(TColor aValue) { fBackColor = aValue; }
    TColor MarginColor() const { return fMarginColor; }
    void SetMarginColor(TColor aValue) { fMarginColor = aValue; }
    TMLVelloraPos LabelPos() const { return fLabelPos; }
    void SetLabelPos(TMLVelloraPos aValue) { fLabelPos = aValue; }
    TKVTSnapOptions Snap() const { return fSnap; }
    void SetSnap(TKVTSnapOptions aValue) { fSnap = aValue; }
    bool OrtoLines() const { return fOrtoLines; }
    void SetOrtoLines(bool aValue) { fOrtoLines = aValue; }
    bool ShowRefLines() const { return fShowRefLines; }
    void SetShowRefLines(bool aValue) { fShowRefLines = aValue; }
    TKVTEditorOptions Options() const { return fOptions; }
    void SetOptions(TKVTEditorOptions aValue) { fOptions = aValue; }
    // The margin round the label, the pick gap and the sizes of the reference and point
    // grips, in pixels; the setters store what they are given (the editor clamps).
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue) { fMargin = aValue; }
    int32_t Gap() const { return fGap; }
    void SetGap(int32_t aValue) { fGap = aValue; }
    int32_t SizeRef() const { return fSizeRef; }
    void SetSizeRef(int32_t aValue) { fSizeRef = aValue; }
    int32_t SizePoint() const { return fSizePoint; }
    void SetSizePoint(int32_t aValue) { fSizePoint = aValue; }
    // The keyboard move steps in display units (0 without a document); reading clamps the
    // stored step to the drawing scale.
    float MoveX();
    float MoveY();
    void SetMoveX(float aValue);
    void SetMoveY(float aValue);

    // --- Zoom and units ---
    TKVTZoom Zoom() const { return fZoom; }
    void SetZoom(TKVTZoom aValue) { fZoom = aValue; }
    float ZScale() const { return fZScale; }
    void SetZScale(float aValue) { fZScale = aValue; }
    QString UnitsCaption() const { return fUnitsCaption; }
    void SetUnitsCaption(const QString& aValue) { fUnitsCaption = aValue; }

    // --- Drawing surface ---
    TEditorGeometry& Geometry() { return fGeom; }
    const TEditorGeometry& Geometry() const { return fGeom; }
    TVLRDraw& Drw() { return fDrw; }
    TKVTChanges Changes() const { return fChanges; }
    void SetChanges(TKVTChanges aValue) { fChanges = aValue; }
    // Inside an update batch of the document.
    bool Updating() const { return fUpdating; }
    void SetUpdating(bool aValue) { fUpdating = aValue; }
    // The cursor number last shown.
    int32_t CursorNumber() const { return fCursor; }
    void SetCursorNumber(int32_t aValue) { fCursor = aValue; }
    // The press that started editing a one-line text (its caret's row).
    QPoint TextClickPos() const { return fTextClickPos; }
    void SetTextClickPos(QPoint aValue) { fTextClickPos = aValue; }

private:
    TVLRRulers fRulers;
    TVLREditorGrid fGrid;
    TVLRSelColors fSelColors;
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
    int32_t fGap = 8;
    QString fUnitsCaption = QStringLiteral("mm");
    bool fShowRefLines = false;
    bool fUpdating = false;
    int32_t fCursor = 0;

    TEditorGeometry fGeom;
    TVLRDraw fDrw;
    TKVTChanges fChanges;
    QPoint fTextClickPos;

    const TVLRObserver& fLink;
    TVLRShared* fDoc = nullptr;
};

} // namespace kvt
