#pragma once

// How an editor reacts to its document's notices, and the cursor and action start that the
// tracker's current action asks for: written once for both front ends' editors. An editor
// implements IEditorView (its surface's state, repaints, layout, scrolling, cursor, focus and
// the few commands that touch its own controls) and hands each notice to TEditorController.

#include "core/foundation/Colors.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "draw/editing/EditorNotices.h"

#include <cstdint>

namespace kvt {

class TVLRShared;
class TVLRDraw;
class TEditorGeometry;
class TSurfaceInput;
class TVLRRulers;

// What the notice reactions need of an editor and its drawing surface.
class IEditorView {
public:
    virtual ~IEditorView() = default;

    // --- The editor ---
    // The document shown; null when none (or when it went first).
    virtual TVLRShared* Vellora() const = 0;
    // The document's drawing scale (1 without a document) and display unit.
    virtual int64_t DrawScale() const = 0;
    virtual TKVTUnits Units() const = 0;
    virtual TVLRRulers& Rulers() = 0;
    // The colour behind the label.
    virtual void SetBackColor(TColor aValue) = 0;
    // The zoom and units controls show the current level and unit.
    virtual void ShowZoom() = 0;
    virtual void ShowUnits() = 0;
    // The symbol picker: true when the user picked a symbol.
    virtual bool SelectSymbol() = 0;

    // --- The drawing surface ---
    virtual TEditorGeometry& SurfaceGeometry() = 0;
    virtual TSurfaceInput& SurfaceInput() = 0;
    virtual TVLRDraw& SurfaceDrw() = 0;
    virtual void SetSurfaceChanges(TKVTChanges aValue) = 0;
    // A repaint after a change of layout or content: asked for only while the geometry is
    // ready (outside an update batch); it empties the change set.
    virtual void SurfaceRepaint() = 0;
    // Only the rulers changed (colours, fonts, units): a view may repaint just their strips.
    virtual void SurfaceRepaintRulers() { SurfaceRepaint(); }
    // The geometry for the current size, zoom and settings; the scroll bars follow.
    virtual void SurfaceRelayout() = 0;
    // Scrolls the point (base units) into the middle of the view as the editor scrolls.
    virtual void ScrollItem(const TKVTBase& aCentre) = 0;
    // The pointer shape by the editor's cursor number (0 the default arrow).
    virtual void SetSurfaceCursor(int32_t aNumber) = 0;
    virtual void FocusSurface() = 0;
};

class TEditorController {
public:
    explicit TEditorController(IEditorView& aView) : fView(aView) {}

    // The reaction to one notice of the document.
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue);
    // The cursor table's answer for the current action applied to the surface.
    void ApplyCursor(const TEditorCursorReaction& aReaction);
    // An update batch: repaint requests are dropped until its end, which repaints once.
    void BeginUpdate();
    void EndUpdate();
    // aLayout: the page geometry is recomputed; else only the rulers are repainted.
    void UpdateRulers(bool aLayout);
    // The start (aInserting) or end of a drawing action's input: snap reference and input
    // box reset, the focus on the surface.
    void IniEdition(bool aInserting);
    // In-place text editing starts on the selected text, the caret at its end; without a
    // text object an empty text is edited. aSetChanges: the rulers are repainted as well.
    void StartText(bool aSetChanges);

private:
    void ApplyBackColor();
    void ApplyLabelSize(const TKVChangeValue& aValue);
    void ApplyDraw();
    void ScrollToSelection();
    void ClearText();

    IEditorView& fView;
};

} // namespace kvt
