#pragma once

// A turn of the label sheet as one undo step. A turn moves every item and the sheet a quarter
// round and keeps what they are, so undoing it is the turn the other way: the items come back
// where they stood, and the steps recorded before the turn, which hold positions on the
// unturned sheet, apply again. The sheet comes back as it was taken (its margins are worked
// out from the paper when it turns, which a sheet read with its labels off the paper would not
// give back), and the turn goes onto the redo stack as every other command does.

#include "core/document/commands/Cmd.h"
#include "core/document/settings/Measure.h"

#include <functional>

namespace kvt {

class IVLRCommandHost;

// TCmdKind::Turn: the sheet as it was before a turn, and the way it turned.
class TVLRTurnCmd : public TVLRCmd {
public:
    // Runs aTurn, which turns aDocument's sheet and items (anticlockwise with aLeft), and
    // records it as one step when the document records undo steps.
    static void Record(IVLRCommandHost& aDocument, bool aLeft, const std::function<void()>& aTurn);
    void RestoreState() override;
    void Undo() override;
    void Redo() override;

private:
    TVLRTurnCmd(IVLRCommandHost& aDocument, bool aLeft, const TVLRMeasure& aSheet);
    void Replay(bool aUndoing);

    bool fLeft;
    TVLRMeasure fSheet;
};

} // namespace kvt
