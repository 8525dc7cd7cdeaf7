#pragma once

// What undo and redo (TVLRUndoOperations, UndoOperations.h) ask of the document they serve beyond
// its history: the document's private adapter (DocumentHosts_p.h) implements it. A replay acts on
// the items of the whole document, and the document raises the undo event.

#include "core/foundation/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseItem;

class IVLRUndoOperationsHost {
public:
    virtual TVelloraOptions Options() const = 0;
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const = 0;
    virtual int32_t MaxID() const = 0;
    virtual void SetMaxID(int32_t aID) = 0;
    virtual void MoveToPosition(const TVLRBaseItem* aItem, int32_t aPosition) = 0;
    // What follows a replay: the grips, a paint and the inspectors' values.
    virtual void FillSelPoints() = 0;
    virtual void Refresh() = 0;
    virtual void ChangeValue(TKVChange ch) = 0;
    // Raises the document's OnUndoRedoEvent.
    virtual void FireUndoRedoEvent(bool aUndoEmpty, bool aRedoEmpty) = 0;

protected:
    ~IVLRUndoOperationsHost() = default;
};

} // namespace kvt
