#pragma once

// The property inspector without its window: the rows of the watched document's selection,
// their scrolling, the in-place editor with its image and value repeat, the list box's
// entries and the value object, and the one flow both inspectors follow from a notice, a
// press, a key or a scroll to the cells they repaint. The Widgets inspector (TVLRBaseInspector)
// and the Quick one (TVLRInspectorFMX) derive from it: they turn their events into its calls
// and carry out the few calls below that need the platform.

#include "core/document/face/Document.h"
#include "core/rtl/Format.h"
#include "draw/inspector/InPlaceEditor.h"
#include "draw/inspector/InspectorActions.h"
#include "draw/inspector/InspectorController.h"
#include "draw/inspector/InspectorPainter.h"
#include "draw/inspector/InspectorRows.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QPainter;

namespace kvt {

class IVLRDocumentDialogs;

class TInspectorCore : public TVLRObserver, private IInspectorApply {
public:
    TInspectorCore();
    ~TInspectorCore() override;

    // --- Observer ---
    TKVDestUpdate TypeDest() const override { return duInspector; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue& aValue) override;

    TKVTInpectorBaseTypes InspectPropBase() const { return fInsTypesBase; }
    TKVTInpectorTypes InspectProp() const { return fInsTypes; }
    TKVInspectorOptions Options() const { return fOptions; }

    // --- Rows, scrolling and painting ---
    // Counts, scroll bar and a repaint; with aReset from the first row, the editor closed.
    void FillInspector(bool aReset);
    // Repaints one row shown (-1: every row) or one cell of it (-1: all).
    void Draw(int32_t aRow, int32_t aCell) override;
    // The in-place editor's image over its cell.
    void DrawEdit() override;
    void UpdateLinkedProp(const TJson& aResult);
    bool LocatePos(int16_t aKind, int16_t aPos, int32_t aType) {
        return fRows.LocatePos(aKind, aPos, aType);
    }
    // The colours painting uses, resolved.
    virtual TInspectorColors PaintColors() const = 0;
    // The operations of a full paint of the client.
    TPaintOps PaintOps() const;
    // A full paint: the rows, then the in-place editor's image.
    void Paint(QPainter& aPainter);
    const QFont& ValueFont() const { return fValueFont; }
    const QFont& CaptionFont() const { return fCaptionFont; }
    const QFont& EditFont() const { return fEditFont; }

    // --- Editing ---
    // Opens the editor of a cell (row index from 0, cell from 1) by its editor kind.
    virtual void PropEditor(int32_t aRow, int32_t aCell);
    // The in-place editor or the list box on a cell of a row shown.
    void Edit(int32_t aRow, int32_t aCell);
    // Entry aIndex chosen in the list box; an index of no entry (a typed text that names
    // none) keeps the list open.
    void ComboChosen(int aIndex);
    // A key in the open list box, aShown the entry it shows: Enter chooses that entry, Escape
    // closes the list on the cell's value and gives the cells the keys back; any other key is
    // the list box's own (ListMoved follows it). True when the key ended the list.
    bool ListKey(int aKey, Qt::KeyboardModifiers aShift, int aShown);
    // A key of the list box's own moved it to entry aShown: a change of the list, chosen at
    // once as a pick is. The entry the list opened on, and no entry (-1), change nothing.
    void ListMoved(int aShown);
    // The inspector lost the focus: the editors close (what was typed is applied already).
    void ExitControl();
    // The open in-place editor or list closes without applying anything: it belongs to the
    // items and the cell it was opened on (a selection change, a press in the editor or the
    // focus leaving the inspector close it).
    void CloseOpened();
    // Whether an in-place editor or a list is open on a cell.
    bool Opened() const { return !fOpenedOn.Items.empty(); }
    void IniTimer(TTimerType aDirection);
    // One tick of the value repeat.
    void OnTimer();
    void PasteFromClipBoard();

    // --- Pointer and scrolling ---
    // A press at (aX, aY) in client coordinates. A press inside the open editor steps a
    // number on its spin arrows and otherwise does nothing: the mouse neither moves the caret
    // nor selects.
    void MouseDown(int32_t aX, int32_t aY);
    void MouseUp();
    // The second press of a double click: a press, then the open editor's whole text is
    // selected.
    void MouseDoubleClick(int32_t aX, int32_t aY);
    // Whether a key stays with the open cell rather than being the document's undo or redo:
    // every key while a cell is open (Undo and Redo wait until it closes).
    bool CellKeepsKey(const QKeyEvent& aEvent) const;
    TInspectorCursor CursorAt(int32_t aX, int32_t aY) const;
    // Accepts a ShortcutOverride for a key of the open in-place editor
    // (InspectorEditorTakesKey): the window's shortcuts for the keys of the open cell (Select
    // All, Delete, Copy, Paste, the arrows) do not run meanwhile, also where the cell gives
    // the key nothing to do. True when accepted.
    bool TakesShortcut(QEvent& aEvent) const;
    // One scroll-bar request; false when it ends without a move to show.
    bool ScrollRows(TInspectorScroll aCode, int32_t aThumb = 0);
    // One wheel turn; false when the wheel does not scroll the rows.
    bool WheelRows(int32_t aDelta, int32_t aLines);

    const TInspectorRows& Rows() const { return fRows; }
    TInspectorRows& Rows() { return fRows; }
    TDataEdit& Edit() { return fEdit; }
    const TDataEdit& Edit() const { return fEdit; }
    TInPlaceEditor& InPlaceEditor() { return fEditor; }
    const TJson& JsonV() const { return fJsonV; }
    const QImage& BackEdit() const { return fBackEdit; }
    QTimer& Timer() { return fTimer; }
    TTimerType TypeTimer() const { return fTypeTimer; }
    bool ImgMap() const { return fImgMap; }
    // The entries the list box shows, with the value it opened on.
    const TInspectorList& ComboEntries() const { return fComboEntries; }

protected:
    // --- What the platform carries out ---
    // The client's size in the rows' pixels.
    virtual QSize ClientSize() const = 0;
    // Repaints aBox of the client; a null box repaints all of it.
    virtual void Repaint(const QRect& aBox) = 0;
    // The scroll bar shows the rows' counts and first row.
    virtual void ShowScrollBar() = 0;
    // The list box with ComboEntries() over aBox, taking the focus.
    virtual void ShowList(const QRect& aBox) = 0;
    virtual void HideList() = 0;
    // A press gives the cells the keyboard focus.
    virtual void FocusCells() = 0;
    // The dialogs a cell's editor asks; aOwn keeps one made for this call. None: no dialog.
    virtual IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>& aOwn) = 0;
    // The decimal separator numbers are shown and typed with.
    virtual TFormatSettings Format() const = 0;
    // A press on a dialog cell: the dialog opens at once unless the platform must finish the
    // press first.
    virtual void PressDialog(int32_t aRow, int32_t aCell) { PropEditor(aRow, aCell); }
    // Device pixels per pixel of the in-place editor's image.
    virtual qreal EditImageRatio() const { return 1; }

    // The rows, the editors and the value repeat forget everything shown.
    void ClearShown();

    TInspectorRows fRows;
    TDataEdit fEdit;
    TJson fJsonV = TJson::object();
    TInPlaceEditor fEditor{fEdit, *this};
    QImage fBackEdit;
    QFont fValueFont, fCaptionFont, fEditFont;
    // Where the front end places what the two paint differently.
    TInspectorPaintProfile fProfile;
    TKVTInpectorBaseTypes fInsTypesBase;
    TKVTInpectorTypes fInsTypes;
    TKVInspectorOptions fOptions;

private:
    TJson ApplyEdit(const char* aKey, const TJson& aValue) override;
    void DrawCells(const std::vector<TInspectorCell>& aCells);
    // Runs aMove on the first row shown; the list box closes when the rows moved.
    void MoveRows(const std::function<void()>& aMove);

    QTimer fTimer;
    TTimerType fTypeTimer = ttNumUp;
    bool fImgMap = false;
    TInspectorList fComboEntries;
    // The items and the cell the open editor or list belongs to.
    TInspectorOpenedOn fOpenedOn;
};

} // namespace kvt
