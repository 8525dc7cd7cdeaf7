#pragma once

// The fixed vocabulary of the item kinds and of the inspector's option lists: the display name
// and initial point count of each item kind (from the kinds' list, ItemKindList.h), and the
// captions of the option lists. Captions that
// are words come from the message catalogue, so a language file translates them; symbology
// names, dash pictures, angles and Nutri-Score letters are fixed.

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>

namespace kvt {

// Display name of an item kind ("FlowDiagram" for itFlow); "None" for a value the kinds' list
// has no entry for.
QString NameItem(TKVTItemType kind);

// Number of points an item of the kind is created with; 0 when its points are added one by one
// as they are picked; 1 for a value the kinds' list has no entry for.
int32_t NumPointsItem(TKVTItemType kind);

// Caption of entry `index` (from 0) of an option list, as FillList gives it; empty for an index
// outside the list and for the lists whose entries come from the document (layers, fonts, data
// fields, datasets, dimension styles).
QString ItemList(TKVListProp list, int32_t index);

// Empties `target` and fills it with every entry of the option list, in order (entries bound to
// an enumeration follow its ordinals). Lists whose entries come from the document leave it empty.
void FillList(TKVListProp list, QStringList& target);

} // namespace kvt
