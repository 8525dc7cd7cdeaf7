#pragma once

// What a press and an edit do in an inspector, without a window: the cell under the pointer,
// the alignment and image buttons, the one sequence that applies a value to the selection,
// and the entries of a list cell. The Widgets and Quick inspectors both run on these.

#include "core/foundation/Types.h"
#include "core/rtl/Json.h"
#include "draw/inspector/InspectorRows.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QObject;

namespace kvt {

class TVLRBaseLabel;

// A cell found under the pointer, with the top of its row.
struct TInspectorHit {
    int32_t Row = -1;
    int32_t Cell = 0;
    int32_t PosY = 0;
};

// The cell under (aX, aY): a click tests the editor's height and the click reach, the pointer
// the row's end exclusive and the pointer reach. With aScaledRows a row counts as shown and
// as hit by its height scaled to the rows' vertical resolution (it still advances unscaled).
TInspectorHit HitCell(const TInspectorRows& aRows, int32_t aX, int32_t aY, int32_t aClientHeight,
                      bool aForPointer, bool aSelMapImage, bool aScaledRows = false);
// The alignment button of a cell of kind ipAlignHorz or ipAlignHorzVert at aX: 0 to 2 the
// horizontal ones, 3 to 5 the vertical ones; -1 for none.
int32_t AlignButtonAt(const TInspectorRows& aRows, TKVTInsProp aKind, int32_t aX);

// The pointer shape over (aX, aY): the hand over buttons, toggles and dialog cells, kept as
// it is over the in-place editors, else the default one.
enum TInspectorCursor : uint8_t { icDefault, icHand, icKeep };
TInspectorCursor InspectorCursorAt(const TInspectorRows& aRows, int32_t aX, int32_t aY,
                                   int32_t aClientHeight, bool aSelMapImage);

// The buttons of an image cell, measured from the control's right edge.
enum TInspectorImageButton : int8_t { ibNone = -1, ibFile = 0, ibMap = 1 };
TInspectorImageButton ImageButtonAt(int32_t aWidth, int32_t aX, int32_t aDPIX, bool aSelMapImage);

// The value object and its edit: aValue under aKey goes into aJsonV, UpdateProp applies it to
// the selection, the stored value goes back into the cell's "Value" (aGiven instead with
// aKeepGiven) and the linked cells take their values (their cells are added to aLinked when
// given). Answers the stored value, or null when the document applied nothing.
TJson ApplyInspectorCell(TVLRBaseLabel* aDoc, TInspectorRows& aRows, TJson& aJsonV, int32_t aRow,
                         int32_t aCell, const char* aKey, const TJson& aValue,
                         bool aKeepGiven = false, std::vector<TInspectorCell>* aLinked = nullptr);

// Button aButton (AlignButtonAt) of the alignment cell aCell of row aRow: sends its index when
// it is not the one shown and keeps the stored index in "Value1" or "Value2"; the linked cells
// take their values too (added to aLinked when given). True when something was applied.
bool ApplyInspectorAlign(TVLRBaseLabel* aDoc, TInspectorRows& aRows, TJson& aJsonV, int32_t aRow,
                         int32_t aCell, int32_t aButton,
                         std::vector<TInspectorCell>* aLinked = nullptr);

// The entries of a list cell and how its choice is sent.
struct TInspectorList {
    enum TChoice : uint8_t { byIndex, byText, byDrawText };
    TKVListProp List = lpLayer;
    QStringList Items;
    TChoice Choice = byIndex;
    // The entry shown: by index ("Value" as a number) or by text; -1 for none.
    int32_t Current = -1;
    // The cell's value when the list opened.
    TJson Value;
};

// The entries of cell aCell of aRow; fonts come from the document's OnGetFontListEvent (with
// aSender) or else the installed families.
TInspectorList InspectorListEntries(const TVLRBaseLabel* aDoc, const TJson& aRow, int32_t aCell,
                                    QObject* aSender);
// Whether the list's entries are painted by the inspector (markers and field signs).
bool InspectorListOwnerDrawn(TKVListProp aList);
// The value a choice of entry aIndex sends ("int" or "txt"), and whether it repeats the value
// the list opened with.
struct TInspectorChoice {
    const char* Key = "int";
    TJson Value;
    bool Same = false;
};
TInspectorChoice InspectorListChoice(const TInspectorList& aList, int32_t aIndex);

} // namespace kvt
