#include "core/document/face/UndoOperations.h"

#include "core/document/commands/Cmd.h"
#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/face/UndoOperationsHost.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/document/parts/UndoHistory.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kvt {

void TVLRUndoOperations::NotifyUndoRedo() {
    fHost.FireUndoRedoEvent(fHistoryPart.UndoEmpty(), fHistoryPart.RedoEmpty());
}

bool TVLRUndoOperations::IsUndoEmpty() const {
    return fHistoryPart.UndoEmpty();
}

bool TVLRUndoOperations::IsRedoEmpty() const {
    return fHistoryPart.RedoEmpty();
}

int32_t TVLRUndoOperations::UndoCount() const {
    return fHistoryPart.UndoCount();
}

int32_t TVLRUndoOperations::RedoCount() const {
    return fHistoryPart.RedoCount();
}

TVLRCmd* TVLRUndoOperations::UndoCommand(int32_t Index) const {
    return fHistoryPart.UndoCommand(Index);
}

TVLRCmd* TVLRUndoOperations::RedoCommand(int32_t Index) const {
    return fHistoryPart.RedoCommand(Index);
}

int32_t TVLRUndoOperations::UnReID() {
    return fHistoryPart.NextGroupID();
}

void TVLRUndoOperations::PushCommand(std::unique_ptr<TVLRCmd> aCmd) {
    fHistoryPart.Push(std::move(aCmd));
    NotifyUndoRedo();
}

void TVLRUndoOperations::DropRedo() {
    if (fHistoryPart.DropRedo()) fHost.FireUndoRedoEvent(fHistoryPart.UndoEmpty(), true);
}

bool TVLRUndoOperations::ChangedSinceSave() const {
    return fHistoryPart.ChangedSinceSave(fHost.Options().Contains(loUndoRedo));
}

void TVLRUndoOperations::MarkSaved() {
    fHistoryPart.MarkSaved();
    // What shows whether the document changed follows the history's notice.
    NotifyUndoRedo();
}

void TVLRUndoOperations::Recreated(TVLRBaseItem* aItem, int32_t aStoredID, int32_t aPosition) {
    IVLRUndoOperationsHost& d = fHost;
    fHistoryPart.Recreated(aItem, aStoredID);
    // A stored ID at or above the next ID (the IDs were reset meanwhile) is never given twice.
    if (aStoredID >= d.MaxID() && aStoredID < INT32_MAX) d.SetMaxID(aStoredID + 1);
    // Back to its place in the drawing order (it was appended, or placed by layer).
    d.MoveToPosition(aItem, aPosition);
}

void TVLRUndoOperations::Undo() {
    Replay(true);
}

void TVLRUndoOperations::Redo() {
    Replay(false);
}

void TVLRUndoOperations::Replay(bool aUndo) {
    IVLRUndoOperationsHost& d = fHost;
    if (aUndo ? fHistoryPart.UndoEmpty() : fHistoryPart.RedoEmpty()) return;
    struct TReplaying {
        TVLRUndoHistory& fHistory;
        ~TReplaying() { fHistory.EndReplaying(); }
    } replaying{fHistoryPart};
    fHistoryPart.BeginReplaying();
    bool points = false;
    bool recreated = false;
    std::unordered_set<int32_t> moved;
    // The records the step gave back to connectors, whether by a command of the whole record or
    // after a property (a connector moved with its ends), the last one replayed of each: the
    // route before the step on undo, the route the step left on redo, which routing anew once
    // the ends are back need not repeat.
    std::unordered_map<const TVLRBaseItem*, QByteArray> linkRecords;
    do {
        std::unique_ptr<TVLRCmd> cmd = fHistoryPart.TakeForReplay(aUndo);
        if (aUndo)
            cmd->Undo();
        else
            cmd->Redo();
        const TCmdKind kind = cmd->Kind();
        if (kind == TCmdKind::Color || kind == TCmdKind::Position || kind == TCmdKind::BasePoint ||
            kind == TCmdKind::Points) {
            if (TVLRBaseItem* item = cmd->Receiver()) {
                item->UpdateBounds();
                if (kind != TCmdKind::Color) moved.insert(item->InID());
            }
            points = true;
        }
        if (TVLRBaseItem* item = cmd->Receiver(); item && dynamic_cast<IVLRConnectorItem*>(item)) {
            if (kind == TCmdKind::ItemRecord)
                linkRecords[item] = static_cast<const TVLRItemRecordCmd&>(*cmd).Held();
            else if (!cmd->RecordGivenBack().isEmpty())
                linkRecords[item] = cmd->RecordGivenBack();
        }
        recreated = recreated || kind == TCmdKind::Delete;
        // A turn gives its items back from their records: their grips are taken again.
        points = points || kind == TCmdKind::Turn;
    } while (fHistoryPart.GroupContinues(aUndo));
    // A connector re-created by this step may have come back before the items it ends on:
    // its bounds are taken once the whole step is back.
    if (recreated)
        for (const auto& item : d.ItemList())
            if (dynamic_cast<IVLRConnectorItem*>(item.get())) item->UpdateBounds();
    // The connectors attached to items the step moved follow them, as they did when the items
    // were moved, unless the step holds their records: those it gives back as they were, once
    // the ends they are laid out against are back.
    if (!moved.empty())
        for (const auto& item : d.ItemList())
            if (auto* link = dynamic_cast<IVLRConnectorItem*>(item.get()))
                if (moved.count(link->FromID()) != 0 || moved.count(link->ToID()) != 0) {
                    const auto held = linkRecords.find(item.get());
                    if (held == linkRecords.end())
                        item->CalcValues(2);
                    else
                        TVLRItemRecordCmd::ReadBack(*item, held->second, false);
                }
    if (points) d.FillSelPoints();
    d.Refresh();
    fHistoryPart.Replayed(d.Options().Contains(loUndoRedo));
    if (fHistoryPart.RecordsLeftDue()) TVLRCmd::KeepRecordsOfTop(fHistoryPart);
    // The items changed back: an inspector shows their values again.
    d.ChangeValue(chPropItem);
    NotifyUndoRedo();
}

} // namespace kvt
