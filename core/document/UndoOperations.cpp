#include "core/document/UndoOperations.h"

#include "core/document/Cmd.h"
#include "core/document/Document.h"

#include <algorithm>

namespace kvt {

// The document is the one class deriving from this one.
TVLRBaseLabel& TVLRUndoOperations::Document() {
    return static_cast<TVLRBaseLabel&>(*this);
}

const TVLRBaseLabel& TVLRUndoOperations::Document() const {
    return static_cast<const TVLRBaseLabel&>(*this);
}

bool TVLRUndoOperations::IsUndoEmpty() const {
    return Document().fHistory.UndoEmpty();
}

bool TVLRUndoOperations::IsRedoEmpty() const {
    return Document().fHistory.RedoEmpty();
}

int32_t TVLRUndoOperations::UndoCount() const {
    return Document().fHistory.UndoCount();
}

int32_t TVLRUndoOperations::RedoCount() const {
    return Document().fHistory.RedoCount();
}

TVLRCmd* TVLRUndoOperations::UndoCommand(int32_t Index) const {
    return Document().fHistory.UndoCommand(Index);
}

TVLRCmd* TVLRUndoOperations::RedoCommand(int32_t Index) const {
    return Document().fHistory.RedoCommand(Index);
}

int32_t TVLRUndoOperations::UnReID() {
    return Document().fHistory.NextGroupID();
}

void TVLRUndoOperations::PushCommand(std::unique_ptr<TVLRCmd> aCmd) {
    Document().fHistory.Push(std::move(aCmd));
    Document().NotifyUndoRedo();
}

void TVLRUndoOperations::DropRedo() {
    auto& d = Document();
    if (d.fHistory.DropRedo() && d.OnUndoRedoEvent)
        d.OnUndoRedoEvent(&d, d.fHistory.UndoEmpty(), true);
}

bool TVLRUndoOperations::ChangedSinceSave() const {
    auto& d = Document();
    return d.fHistory.ChangedSinceSave(d.fOptions.Contains(loUndoRedo));
}

void TVLRUndoOperations::MarkSaved() {
    Document().fHistory.MarkSaved();
    // What shows whether the document changed follows the history's notice.
    Document().NotifyUndoRedo();
}

void TVLRUndoOperations::Recreated(TVLRBaseItem* aItem, int32_t aStoredID, int32_t aPosition) {
    auto& d = Document();
    d.fHistory.Recreated(aItem, aStoredID);
    // A stored ID at or above the next ID (the IDs were reset meanwhile) is never given twice.
    if (aStoredID >= d.fMaxID && aStoredID < INT32_MAX) d.fMaxID = aStoredID + 1;

    // Back to its place in the drawing order (it was appended, or placed by layer).
    const int32_t at = d.ItemIndex(aItem);
    if (at < 0 || aPosition < 0) return;
    const auto to = static_cast<size_t>(std::min(aPosition, d.GetItemsCount() - 1));
    const auto from = static_cast<size_t>(at);
    if (from > to)
        std::rotate(d.fItems.begin() + to, d.fItems.begin() + from, d.fItems.begin() + from + 1);
    else if (from < to)
        std::rotate(d.fItems.begin() + from, d.fItems.begin() + from + 1,
                    d.fItems.begin() + to + 1);
}

void TVLRUndoOperations::Undo() {
    Document().Replay(true);
}

void TVLRUndoOperations::Redo() {
    Document().Replay(false);
}

} // namespace kvt
