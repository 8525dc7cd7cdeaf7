#pragma once

// What both inspectors decide alike, without a window: the groups they start with, the answer
// to a document notice, which editor a cell's kind opens and what its dialog applies, the
// opening of an editor on a cell, what a press on a cell does, the keys of the open in-place
// editor, and the colour and list edits. The controls carry out the answers with their own
// widgets and repaints; the dialogs are the document's.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/Format.h"
#include "core/rtl/Json.h"
#include "draw/inspector/InPlaceEditor.h"
#include "draw/inspector/InspectorActions.h"
#include "draw/inspector/InspectorRows.h"

#include <QRect>
#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class IVLRDocumentDialogs;

// Every common group.
TKVTInpectorBaseTypes InspectorAllBaseGroups();
// Every item group but the two given.
TKVTInpectorTypes InspectorItemGroupsWithout(TKVTInsType aFirst, TKVTInsType aSecond);
// The value object's keys preset: "txt" empty, "int" 0, "ext" 0.0, "i64" 0; "bol" is kept.
void ResetInspectorValue(TJson& aJsonV);

// What a document notice asks of the control once the rows are rebuilt or refreshed.
struct TInspectorNotice {
    enum TAction : uint8_t { naNone, naFill, naFillFromTop, naOpenCell };
    TAction Action = naNone;
    // The cell whose editor opens (naOpenCell).
    TInspectorCell Cell;
};
// Rebuilds or refreshes aRows for the notice and answers what the control does next.
TInspectorNotice InspectorNotice(TInspectorRows& aRows, TVLRBaseLabel* aDoc, TKVChange aChange,
                                 const TKVChangeValue& aValue, TKVTInpectorBaseTypes aPropsBase,
                                 TKVTInpectorTypes aProps, TKVInspectorOptions aOptions);

// Carries out the answer on a control with FillInspector(bool aReset) and PropEditor(row, cell).
template <class TControl>
void AnswerInspectorNotice(TControl& aControl, const TInspectorNotice& aNotice) {
    switch (aNotice.Action) {
    case TInspectorNotice::naFill: aControl.FillInspector(false); break;
    case TInspectorNotice::naFillFromTop: aControl.FillInspector(true); break;
    case TInspectorNotice::naOpenCell:
        aControl.PropEditor(aNotice.Cell.Row, aNotice.Cell.Cell);
        break;
    case TInspectorNotice::naNone: break;
    }
}

// The editor a cell's kind ("Prop") opens.
enum TInspectorCellEditor : uint8_t {
    ceNone,
    // The in-place text or number editor.
    ceInPlace,
    // The list box over the cell.
    ceList,
    // A Boolean flipped at once, no editor shown.
    ceToggle,
    ceColor,
    // The picture-open dialog, or the map dialog from the cell's map button.
    ceImage,
    ceMemo,
    ceTable,
    cePolyText
};
TInspectorCellEditor InspectorCellEditor(TKVTInsProp aKind);

// The filter of the picture-open dialog of an image cell.
const QString& InspectorPictureFilter();

// What the control does after InspectorPropEditor.
enum TInspectorPropEdit : uint8_t {
    peNone,
    // Open the in-place or list editor on the cell (Edit); a text or number cell's edit state
    // is already reset.
    peEdit,
    // A value was applied: repaint the cell and the linked cells.
    peRepaint
};
// The cell a PropEditor works on, with the control's state it reads and writes.
struct TInspectorCellTarget {
    TVLRBaseLabel* Doc = nullptr;
    // The dialogs to ask; none opens no dialog.
    IVLRDocumentDialogs* Dialogs = nullptr;
    TInspectorRows& Rows;
    TJson& JsonV;
    TDataEdit& Edit;
    // An image cell's map button was pressed rather than its picture button.
    bool ImgMap = false;
};
// Opens the editor of cell aCell of row aRow (a row index from 0, a cell from 1) by its kind:
// a toggle and the dialogs (colour, picture or map, memo, table, poly-text) run here and apply
// what they give; an in-place or list cell is left to the control. The linked cells an
// applied value refreshed are added to aLinked when given.
TInspectorPropEdit InspectorPropEditor(const TInspectorCellTarget& aTarget, int32_t aRow,
                                       int32_t aCell,
                                       std::vector<TInspectorCell>* aLinked = nullptr);

// The counts for a client height, with the in-place editor's flag kept in step: a reset
// and a move of the first row shown both close it.
void FillInspectorRows(TInspectorRows& aRows, TDataEdit& aEdit, bool aReset, int32_t aClientHeight);

// What opening an editor on a cell started.
struct TInspectorOpening {
    enum TWhat : uint8_t { owNone, owInPlace, owList };
    TWhat What = owNone;
    // The list box over the cell (owList).
    QRect ListBox;
};
// Opens the editor of cell aCell of row aRow, a row shown: the in-place editor starts on
// aEdit for texts and numbers; a list cell becomes the edited cell and answers where its box
// goes. The editor is closed first whatever the cell.
TInspectorOpening OpenInspectorEditor(const TInspectorRows& aRows, TDataEdit& aEdit,
                                      TInPlaceEditor& aEditor, int32_t aRow, int32_t aCell,
                                      const TFormatSettings& aFormat,
                                      std::optional<TKVTBarType> aBarType);

// What an open editor or list belongs to: the items selected when it opened and the row and
// property of its cell. Once the selection or the cell under it is another, nothing typed or
// chosen in it may be sent.
struct TInspectorOpenedOn {
    std::vector<const TVLRBaseItem*> Items;
    int32_t Kind = 0;
    int32_t Type = 0;
    int32_t P = -1;
    bool operator==(const TInspectorOpenedOn&) const = default;
};
// Cell aCell of row aRow of the selection shown; nothing (no items) for a cell not shown.
TInspectorOpenedOn InspectorOpenedOn(const TVLRBaseLabel* aDoc, const TInspectorRows& aRows,
                                     int32_t aRow, int32_t aCell);

// Whether a press goes to the cells at all: rows shown and a document that takes edits.
bool InspectorTakesPress(const TInspectorRows& aRows, const TVLRBaseLabel* aDoc);

// What a press on the cells does.
struct TInspectorPress {
    enum TAction : uint8_t {
        paNone,
        // A toggle or a list: PropEditor at once.
        paPropEditor,
        // A dialog cell (colour, memo, table, poly-text, an image's button): PropEditor.
        paDialog,
        // The in-place editor opens on the cell.
        paEdit,
        // A spin arrow of the open number editor: one step, then the repeat.
        paStepUp,
        paStepDown,
        // An alignment cell: ApplyInspectorAlign with Button.
        paAlign
    };
    TAction Action = paNone;
    int32_t Row = -1;
    int32_t Cell = 0;
    TKVTInsProp Kind = ipText;
    // The alignment button (paAlign; -1 for none).
    int32_t Button = -1;
    // An image cell's map button rather than its picture button (paDialog on an image).
    bool ImgMap = false;
    // The cell whose open editor the press closed, to repaint without it; Row -1 for none.
    // Every press that acts closes an open editor, except one on the editor's own box.
    TInspectorCell Closed;
};
// The press at (aX, aY) on a client of that size. The open editor closes (aEdit is reset)
// wherever the press acts, except on the editor's own box.
TInspectorPress InspectorPress(const TInspectorRows& aRows, TDataEdit& aEdit, int32_t aX,
                               int32_t aY, int32_t aClientWidth, int32_t aClientHeight,
                               bool aSelMapImage, bool aScaledRows = false);

// A key going down while the in-place editor is open: its action (ActionOf; Paste reads the
// clipboard), else the key's printable characters unless Ctrl or Alt is held; any other key
// does nothing in the open cell. False when no editor is open: the key is not the
// inspector's.
bool InspectorKeyDown(TInPlaceEditor& aEditor, const TDataEdit& aEdit, int aKey,
                      Qt::KeyboardModifiers aShift, const QString& aText);
// Whether a key belongs to the open in-place editor rather than to a shortcut of the window
// (QEvent::ShortcutOverride): characters, the editor's keys (ActionOf), the Alt codes of a
// text cell, and the other keys a line edit takes (caret keys, Delete, Escape, Select All,
// Copy, Cut, Undo, Redo), which the editor gives nothing to do: they wait until it closes.
bool InspectorEditorTakesKey(const TInPlaceEditor& aEditor, const TDataEdit& aEdit, int aKey,
                             Qt::KeyboardModifiers aShift);
// Characters typed in one go; only the printable ones reach the editor.
void InspectorTypeText(TInPlaceEditor& aEditor, const QString& aText);
// The clipboard's text; empty without a clipboard or a text on it.
QString InspectorClipboardText();

// The barcode type that a code cell's characters are checked against: the first selected
// item's, when it is a barcode, however many items are selected.
std::optional<TKVTBarType> InspectorBarType(const TVLRBaseLabel* aDoc);

// A key pressed in the open list box of a cell. Any change of the list applies at once: the
// entry a key moves to is chosen as a pick is.
enum TInspectorListKey : uint8_t {
    // The list box's own (arrows, pages, a typed letter): the entry it moves to is chosen.
    lkShow,
    // Enter or Return: the entry shown is chosen, as a click on it chooses it.
    lkChoose,
    // Escape: the list closes on the value the cell holds; nothing is sent.
    lkCancel
};
TInspectorListKey InspectorListKey(int aKey, Qt::KeyboardModifiers aShift);

// Whether a list choice is sent: an entry that repeats the value shown is sent again only
// to a selection of two or more items, so that every item takes it.
bool InspectorChoiceSends(const TInspectorChoice& aChoice, const TVLRBaseLabel* aDoc);

// A colour chosen in a dialog: the row shows it at once, the selection takes it under "i64",
// and the row keeps it whatever the document stores. When the document applies nothing the
// row goes back to what it showed. Answers the stored value, or null.
TJson ApplyInspectorColor(TVLRBaseLabel* aDoc, TInspectorRows& aRows, TJson& aJsonV, int32_t aRow,
                          int32_t aCell, TAlphaColor aColor,
                          std::vector<TInspectorCell>* aLinked = nullptr);

} // namespace kvt
