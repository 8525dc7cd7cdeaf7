#pragma once

// Kind 12 undo command: a module width (index 0) or height (index 1) of a code item, kept in
// millimetres and written back through the item's own setter, which records the inverse.

#include "core/document/Cmd.h"

namespace kvt {

class TVLRFloatCmd : public TVLRCmd {
public:
    static void AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex);
    void StoreState();
    void RestoreState() override;
    float Value() const { return fValue; }

private:
    using TVLRCmd::TVLRCmd;
    float fValue = 0;
};

} // namespace kvt
