#pragma once

// What the undo commands record on and replay on: the document's history, the parts a snapshot
// takes and puts back, and the few operations of the whole document a replay steps through
// (deleting and re-creating an item, reordering the items, reading the whole record again, turning
// the sheet). The document's private adapter (DocumentHosts_p.h) implements it; the commands never
// see more of it. It stands among the parts, which both the commands and the document's face build
// on.

#include "core/foundation/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace kvt {

class TVLRBaseItem;
class TVLRCmd;
class TVLRDocumentLayers;
class TVLRDocumentUnits;
class TVLRLayer;
class TVLRMergeState;
class TVLRUndoHistory;

class IVLRCommandHost {
public:
    // --- The parts ------------------------------------------------------------------------------
    virtual TVLRUndoHistory& History() = 0;
    virtual const TVLRUndoHistory& History() const = 0;
    virtual TVLRDocumentLayers& LayerState() = 0;
    virtual const TVLRDocumentLayers& LayerState() const = 0;
    virtual TVLRDocumentUnits& UnitState() = 0;
    virtual const TVLRDocumentUnits& UnitState() const = 0;
    virtual TVLRMergeState& MergeState() = 0;
    virtual const TVLRMergeState& MergeState() const = 0;

    // --- Recording ------------------------------------------------------------------------------
    virtual TVelloraOptions Options() const = 0;
    virtual void SetModified(bool aValue) = 0;
    virtual bool ChangedSinceSave() const = 0;
    virtual void PushCommand(std::unique_ptr<TVLRCmd> aCmd) = 0;
    virtual void DropRedo() = 0;
    virtual void AddState(TVelloraState aState) = 0;
    virtual void ChangeValue(TKVChange ch) = 0;

    // --- Items ----------------------------------------------------------------------------------
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const = 0;
    virtual int32_t ItemIndex(const TVLRBaseItem* aItem) const = 0;
    virtual TVLRBaseItem* CreateElementFromStream(QIODevice* aStream) = 0;
    virtual void Recreated(TVLRBaseItem* aItem, int32_t aStoredID, int32_t aPosition) = 0;
    virtual void DeleteItem(TVLRBaseItem* aItem, bool RemoveSelection) = 0;
    virtual void RehomeItems(const TVLRLayer* aLayer) = 0;
    virtual void ReorderItems(const std::vector<size_t>& aRanks) = 0;
    virtual void CheckBackLayer() = 0;
    virtual void CalcDimValues() = 0;
    virtual void RotateLeft() = 0;
    virtual void RotateRight() = 0;

    // --- The whole record -----------------------------------------------------------------------
    virtual void CalcPending() = 0;
    virtual void Clear(TKVTClearOpts aValue, bool aPaint) = 0;
    virtual void SaveToStream(QIODevice* aStream) = 0;
    virtual void LoadFromStream(QIODevice* aStream) = 0;
    virtual void ReadKeepingHistory(const std::function<void()>& aRead) = 0;

protected:
    ~IVLRCommandHost() = default;
};

} // namespace kvt
