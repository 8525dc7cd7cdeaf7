#pragma once

// The item kinds that a front end draws are classes of that front end. The factory both front
// ends share creates them by kind; the document reaches it only through this interface.

#include "core/foundation/Types.h"

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

class IVLRItemFactory {
public:
    virtual ~IVLRItemFactory() = default;
    // Creates an item of aKind on aDocument (TVLRBaseLabel::NewItem) with its default points,
    // or nullptr for a kind the factory does not make.
    virtual TVLRBaseItem* CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind,
                                     bool aPreview) = 0;
};

} // namespace kvt
