#pragma once

// The document's undo and redo operations and what its items and undo commands report to the
// history. The document (TVLRBaseLabel) derives from this class, so these are its own
// operations; they step the history part (UndoHistory.h), and replay on the document's items
// and raise its OnUndoRedoEvent through IVLRUndoOperationsHost.

#include <cstdint>
#include <memory>

namespace kvt {

class IVLRUndoOperationsHost;

class TVLRBaseItem;
class TVLRCmd;
class TVLRUndoHistory;

class TVLRUndoOperations {
public:
    bool IsUndoEmpty() const;
    bool IsRedoEmpty() const;
    int32_t UndoCount() const;
    int32_t RedoCount() const;
    // Command Index of the undo or redo stack, from the bottom (1) to the top; nullptr outside.
    TVLRCmd* UndoCommand(int32_t Index) const;
    TVLRCmd* RedoCommand(int32_t Index) const;
    // The group number of a command being recorded.
    int32_t UnReID();
    // Replay the last group of the undo (redo) history.
    void Undo();
    void Redo();
    // Whether the document differs from what was last read or saved (the save point).
    bool ChangedSinceSave() const;
    void MarkSaved();

    // --- For the items and undo commands ----------------------------------------------------

    // Pushes a recorded command onto the history and raises OnUndoRedoEvent.
    void PushCommand(std::unique_ptr<TVLRCmd> aCmd);
    // Frees the redo history: a change made outside undo and redo invalidates it.
    void DropRedo();
    // An undo or redo re-created aItem with its stored ID: commands recorded meanwhile get that
    // ID, the commands of the freed item reach the new one, and it takes back its place
    // aPosition in the drawing order.
    void Recreated(TVLRBaseItem* aItem, int32_t aStoredID, int32_t aPosition);

protected:
    TVLRUndoOperations(IVLRUndoOperationsHost& aHost, TVLRUndoHistory& aHistory)
        : fHost(aHost), fHistoryPart(aHistory) {}
    ~TVLRUndoOperations() = default;
    TVLRUndoOperations(const TVLRUndoOperations&) = delete;
    TVLRUndoOperations& operator=(const TVLRUndoOperations&) = delete;

    // Raises OnUndoRedoEvent with the state of the two stacks.
    void NotifyUndoRedo();

private:
    // Replays the last group of the undo (redo) stack on the document's items.
    void Replay(bool aUndo);

    IVLRUndoOperationsHost& fHost;
    TVLRUndoHistory& fHistoryPart;
};

} // namespace kvt
