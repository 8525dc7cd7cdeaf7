#pragma once

// A turn of the label sheet as one undo step. The step takes the sheet and every item's record
// before the turn; its undo turns the sheet the other way (so the document's turn notices are
// raised as for a turn) and then reads back what it took, byte for byte: the turn's own
// arithmetic normalises boxes and angles, so computed back it would not give the items as they
// were. The steps recorded before the turn, which hold the unturned items, apply again. The
// turn the other way records itself onto the redo stack with the sheet and the records as they
// were turned, which its redo reads back in the same way.

#include "core/document/commands/Cmd.h"
#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/settings/Measure.h"

#include <functional>

namespace kvt {

class IVLRCommandHost;

// TCmdKind::Turn: the sheet and the items as they were before a turn, and the way it turned.
class TVLRTurnCmd : public TVLRCmd {
public:
    // Runs aTurn, which turns aDocument's sheet and items (anticlockwise with aLeft), and
    // records it as one step when the document records undo steps.
    static void Record(IVLRCommandHost& aDocument, bool aLeft, const std::function<void()>& aTurn);
    void RestoreState() override;
    void Undo() override;
    void Redo() override;

private:
    TVLRTurnCmd(IVLRCommandHost& aDocument, bool aLeft, const TVLRMeasure& aSheet,
                TItemRecords aRecords);
    void Replay(bool aUndoing);

    bool fLeft;
    TVLRMeasure fSheet;
    TItemRecords fRecords;
};

} // namespace kvt
