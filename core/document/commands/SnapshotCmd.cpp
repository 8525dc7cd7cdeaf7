#include "core/document/commands/SnapshotCmd.h"

#include "core/document/parts/CommandHost.h"
#include "core/document/parts/UndoHistory.h"

namespace kvt {

TVLRSnapshot::TVLRSnapshot(const IVLRCommandHost& aDocument)
    : fUnrecordedBefore(aDocument.History().UnrecordedChange()),
      fUndoCount(aDocument.History().UndoCount()) {
    if (const TVLRCmd* top = aDocument.History().UndoCommand(fUndoCount))
        fTopSerial = top->Serial();
}

bool TVLRSnapshotCmdBase::DocumentRecords(const IVLRCommandHost& aDocument) {
    return aDocument.Options().Contains(loUndoRedo);
}

void TVLRSnapshotCmdBase::BeginStep(IVLRCommandHost& aDocument) {
    if (!aDocument.History().Undoing() && !aDocument.History().Redoing()) aDocument.DropRedo();
}

void TVLRSnapshotCmdBase::EndStep(IVLRCommandHost& aDocument, const TVLRCmd& aCmd,
                                  const TVLRSnapshot& aBefore) {
    // The commands above the stack's top as it was taken are the dialog's (an item setter it
    // called), unless the stack is no longer the one taken.
    const int32_t from = aBefore.UndoCountBefore();
    const int32_t top = aDocument.History().UndoCount();
    const TVLRCmd* base = aDocument.History().UndoCommand(from);
    const bool sameBase = from == 0 || (base && base->Serial() == aBefore.TopSerialBefore());
    if (sameBase && aDocument.History().UndoCommand(top) == &aCmd)
        for (int32_t i = from + 1; i < top; ++i)
            aDocument.History().UndoCommand(i)->SetUndRedID(aCmd.UndRedID());
    aDocument.History().Regrouped();
    aDocument.SetModified(true);
    aDocument.History().RecordedAfterwards(aBefore.UnrecordedBefore());
}

bool TVLRSnapshotCmdBase::Modified(const IVLRCommandHost& aDocument) {
    return aDocument.History().Modified();
}

bool TVLRSnapshotCmdBase::Untouched(const IVLRCommandHost& aDocument, const TVLRSnapshot& aBefore) {
    const int32_t count = aDocument.History().UndoCount();
    if (count != aBefore.UndoCountBefore()) return false;
    const TVLRCmd* top = aDocument.History().UndoCommand(count);
    return count == 0 || (top && top->Serial() == aBefore.TopSerialBefore());
}

void TVLRSnapshotCmdBase::Unchanged(IVLRCommandHost& aDocument, const TVLRSnapshot& aBefore,
                                    bool aModified) {
    aDocument.History().RecordedAfterwards(aBefore.UnrecordedBefore());
    if (!aModified) aDocument.SetModified(false);
}

} // namespace kvt
