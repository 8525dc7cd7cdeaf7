#pragma once

// The makers' list: for every item kind that this package draws, the creation of its class on a
// document. The document's readers (binary, JSON, paste, undo), the item factory and the
// factory's operations create items only through it, so an item of a drawing document is
// always of its kind's class. It holds one maker for each kind of the kinds' list
// (core/foundation/ItemKindList.h), checked at compile time against the same count.
//
// Adding a kind: give it a value after kLastItemType and an entry in the kinds' list, include
// its header in ItemKinds.cpp and add one line to the makers there; a kind whose class needs
// other constructor arguments gets a small maker there. A kind registered at run time
// (TVLRItemKindEntry, as the tests do) is read, written, made and named like a built-in one.

#include "core/document/face/ItemFactory.h"
#include "core/foundation/ItemKindList.h"
#include "core/foundation/Types.h"

#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

// Creates an item of aKind on aDocument (TVLRBaseLabel::NewItem) through the kind class's
// (document, temporary) form: a temporary item joins the preview list, any other the item
// list. nullptr for a kind not in the table.
using TVLRKindCreator = TVLRBaseItem* (*)(TVLRBaseLabel& aDocument, bool aPreview);

// The creator of aKind, or nullptr.
TVLRKindCreator KindCreator(TKVTItemType aKind);
// The kinds with a maker, in the kinds' list's order.
std::vector<TKVTItemType> DrawnKinds();
TVLRBaseItem* CreateItemOfKind(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview);

// A kind added to both lists for the life of this object: its entry in the kinds' list and
// its maker. Made and ended on the main thread while no item of its kind exists. Throws
// Exception when the kinds' list refuses the entry (TVLRItemKindRegistration) or it has no
// maker.
class TVLRItemKindEntry {
public:
    TVLRItemKindEntry(const TVLRItemKind& aKind, TVLRKindCreator aCreate);
    ~TVLRItemKindEntry();
    TVLRItemKindEntry(const TVLRItemKindEntry&) = delete;
    TVLRItemKindEntry& operator=(const TVLRItemKindEntry&) = delete;

private:
    TVLRItemKindRegistration fKind;
};

// The makers as the document's item factory.
class TVLRItemKinds : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview) override;
};

} // namespace kvt
