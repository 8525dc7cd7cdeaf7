#include "core/document/commands/TurnCmd.h"

#include "core/document/parts/CommandHost.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/document/parts/UndoHistory.h"

namespace kvt {

TVLRTurnCmd::TVLRTurnCmd(IVLRCommandHost& aDocument, bool aLeft, const TVLRMeasure& aSheet,
                         TItemRecords aRecords)
    : TVLRCmd(TCmdKind::Turn, aDocument), fLeft(aLeft), fSheet(nullptr),
      fRecords(std::move(aRecords)) {
    fSheet.Assign(aSheet);
}

void TVLRTurnCmd::Record(IVLRCommandHost& aDocument, bool aLeft,
                         const std::function<void()>& aTurn) {
    if (!aDocument.Options().Contains(loUndoRedo)) {
        aTurn();
        return;
    }
    TVLRMeasure sheet(nullptr);
    sheet.Assign(*aDocument.UnitState().Measure());
    TItemRecords records = TVLRItemRecordCmd::RecordAll(aDocument);
    TVLRUndoHistory& history = aDocument.History();
    const bool unrecorded = history.UnrecordedChange();
    aTurn();
    // Recorded once the turn is made, as the sheet's other steps are: the changes it made
    // are the step's, not changes the history does not hold.
    if (!history.Undoing() && !history.Redoing()) aDocument.DropRedo();
    Push(
        std::unique_ptr<TVLRTurnCmd>(new TVLRTurnCmd(aDocument, aLeft, sheet, std::move(records))));
    aDocument.SetModified(true);
    history.RecordedAfterwards(unrecorded);
}

void TVLRTurnCmd::RestoreState() {
    // The turn the other way records the turn back onto the other stack, with the sheet and
    // the items as they are now; then what this step took comes back as it was taken.
    if (fLeft)
        fHost->RotateRight();
    else
        fHost->RotateLeft();
    fHost->UnitState().Measure()->Restore(fSheet);
    TVLRItemRecordCmd::ReadBackAll(*fHost, fRecords);
    fHost->ChangeValue(chMeasure);
}

void TVLRTurnCmd::Replay(bool aUndoing) {
    Replaying(aUndoing, [this] { RestoreState(); });
}

void TVLRTurnCmd::Undo() {
    Replay(true);
}

void TVLRTurnCmd::Redo() {
    Replay(false);
}

} // namespace kvt
