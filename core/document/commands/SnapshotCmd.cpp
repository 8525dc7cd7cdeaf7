#include "core/document/commands/SnapshotCmd.h"

#include "core/document/face/Document.h"

namespace kvt {

TVLRSnapshot::TVLRSnapshot(const TVLRBaseLabel& aDocument)
    : fUnrecordedBefore(aDocument.History().UnrecordedChange()), fUndoCount(aDocument.UndoCount()) {
    if (const TVLRCmd* top = aDocument.UndoCommand(fUndoCount)) fTopSerial = top->Serial();
}

bool TVLRSnapshotCmdBase::DocumentRecords(const TVLRBaseLabel& aDocument) {
    return aDocument.Options().Contains(loUndoRedo);
}

void TVLRSnapshotCmdBase::BeginStep(TVLRBaseLabel& aDocument) {
    if (!aDocument.History().Undoing() && !aDocument.History().Redoing()) aDocument.DropRedo();
}

void TVLRSnapshotCmdBase::EndStep(TVLRBaseLabel& aDocument, const TVLRCmd& aCmd,
                                  const TVLRSnapshot& aBefore) {
    // The commands above the stack's top as it was taken are the dialog's (an item setter it
    // called), unless the stack is no longer the one taken.
    const int32_t from = aBefore.UndoCountBefore();
    const int32_t top = aDocument.UndoCount();
    const TVLRCmd* base = aDocument.UndoCommand(from);
    const bool sameBase = from == 0 || (base && base->Serial() == aBefore.TopSerialBefore());
    if (sameBase && aDocument.UndoCommand(top) == &aCmd)
        for (int32_t i = from + 1; i < top; ++i)
            aDocument.UndoCommand(i)->SetUndRedID(aCmd.UndRedID());
    aDocument.History().Regrouped();
    aDocument.SetModified(true);
    aDocument.History().RecordedAfterwards(aBefore.UnrecordedBefore());
}

bool TVLRSnapshotCmdBase::Modified(const TVLRBaseLabel& aDocument) {
    return aDocument.Modified();
}

bool TVLRSnapshotCmdBase::Untouched(const TVLRBaseLabel& aDocument, const TVLRSnapshot& aBefore) {
    const int32_t count = aDocument.UndoCount();
    if (count != aBefore.UndoCountBefore()) return false;
    const TVLRCmd* top = aDocument.UndoCommand(count);
    return count == 0 || (top && top->Serial() == aBefore.TopSerialBefore());
}

void TVLRSnapshotCmdBase::Unchanged(TVLRBaseLabel& aDocument, const TVLRSnapshot& aBefore,
                                    bool aModified) {
    aDocument.History().RecordedAfterwards(aBefore.UnrecordedBefore());
    if (!aModified) aDocument.SetModified(false);
}

} // namespace kvt
