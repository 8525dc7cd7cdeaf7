#pragma once

// The kind table: for every item kind that this package draws, the creation of its class on a
// document. The document's readers (binary, JSON, paste, undo) and the item factory create
// items only through it, so an item of a drawing document is always of its kind's class.
//
// Adding a kind: include its header in ItemKinds.cpp and add one entry line to the table
// there; a kind whose class needs other constructor arguments gets a small creator there.

#include "core/document/face/ItemFactory.h"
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
// The kinds in the table, in kind order.
std::vector<TKVTItemType> DrawnKinds();
TVLRBaseItem* CreateItemOfKind(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview);

// The table as the document's item factory.
class TVLRItemKinds : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind, bool aPreview) override;
};

} // namespace kvt
