#pragma once

// The drawing order as one undo step. Send to back and Bring to front move an item within the
// order, which no property of the item holds: the order is taken before the move, and undoing
// the step puts the items back in it and the later order on the redo stack, as every other
// command does.

#include "core/document/commands/Cmd.h"

#include <cstdint>
#include <vector>

namespace kvt {

class IVLRCommandHost;

// TCmdKind::Order: the items' drawing order, by their numeric IDs.
class TVLROrderCmd : public TVLRCmd {
public:
    // Records aDocument's drawing order before a change of it (when the document records undo
    // steps).
    static void AddCommand(IVLRCommandHost& aDocument);
    void RestoreState() override;
    void Undo() override;
    void Redo() override;

private:
    explicit TVLROrderCmd(IVLRCommandHost& aDocument);
    void Replay(bool aUndoing);

    std::vector<int32_t> fOrder;
};

} // namespace kvt
