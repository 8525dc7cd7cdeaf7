// The document's side of its undo history (UndoHistory.h): the save point's notice, and the
// commands' pushes.

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"

namespace kvt {

// --- Save point ----------------------------------------------------------------------------

void TVLRBaseLabel::SetModified(bool aValue) {
    // The window's mark follows the history's notice.
    if (fHistory.SetModified(aValue)) NotifyUndoRedo();
    if (aValue) TVLRCmd::TakeRecordsLeft(fHistory);
}

void TVLRBaseLabel::PushCommand(std::unique_ptr<TVLRCmd> aCmd) {
    TVLRUndoOperations::PushCommand(std::move(aCmd));
}

} // namespace kvt
