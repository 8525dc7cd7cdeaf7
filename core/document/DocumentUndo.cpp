// The document's undo and redo history: replaying groups, the stacks the commands go to, the
// targets through which commands reach their items, and the creation and deletion commands,
// which act on the document's item list.

#include "core/document/Cmd.h"
#include "core/document/Document.h"
#include "core/document/KindServices.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <algorithm>
#include <unordered_set>

namespace kvt {

// --- Stacks --------------------------------------------------------------------------------

const TVLRCmd* TVLRBaseLabel::TopCommand() const {
    const auto& stack = fUndoing ? fRedo : fUndo;
    return stack.empty() ? nullptr : stack.back().get();
}

void TVLRBaseLabel::PushCommand(std::unique_ptr<TVLRCmd> aCmd) {
    aCmd->SetSerial(fReplaySerial != 0 ? fReplaySerial : ++fNextSerial);
    ++fHistoryVersion;
    (fUndoing ? fRedo : fUndo).push_back(std::move(aCmd));
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
}

void TVLRBaseLabel::DropRedo() {
    if (fRedo.empty()) return;
    while (!fRedo.empty())
        fRedo.pop_back();
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), true);
}

void TVLRBaseLabel::JoinGroup(int32_t aGroup) {
    // A change merged into an earlier command: the history holds it.
    ++fHistoryVersion;
    // Only the first change of a batch can find the top of the stack in another group; the
    // rest of the batch then goes with it, so that one undo never splits the batch.
    if (fUndoing || fRedoing || fIncUnReID || aGroup == fUnReID) return;
    fUnReID = aGroup;
}

void TVLRBaseLabel::ClearHistory() {
    fUnReID = 0;
    ++fHistoryVersion;
    while (!fUndo.empty())
        fUndo.pop_back();
    while (!fRedo.empty())
        fRedo.pop_back();
    fTargetOf.clear();
    fOrphans.clear();
    fTargets.clear();
}

// --- Save point ----------------------------------------------------------------------------

uint64_t TVLRBaseLabel::HistoryPosition() const {
    return fUndo.empty() ? 0 : fUndo.back()->Serial();
}

bool TVLRBaseLabel::AtSavePoint(const TVLRCmd* aTop) const {
    return !fUndoing && !fRedoing && aTop != nullptr && !fUndo.empty() &&
           aTop == fUndo.back().get() && aTop->Serial() == fSavedPosition;
}

bool TVLRBaseLabel::ChangedSinceSave() const {
    if (!fOptions.Contains(loUndoRedo) && fModified) return true;
    return fUnrecorded || HistoryPosition() != fSavedPosition;
}

void TVLRBaseLabel::MarkSaved() {
    fModified = false;
    fUnrecorded = false;
    fSavedPosition = HistoryPosition();
    fMarkedVersion = fHistoryVersion;
    // What shows whether the document changed follows the history's notice.
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
}

void TVLRBaseLabel::SetModified(bool aValue) {
    fModified = aValue;
    if (!aValue || fReplaying || fUndoing || fRedoing) return;
    // A recorded change pushed (or merged) its command before it was made; a change that
    // moved nothing in the history since the last one marked is not held by it.
    if (fHistoryVersion == fMarkedVersion && !fUnrecorded) {
        fUnrecorded = true;
        // The window's mark follows the history's notice.
        if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
    }
    fMarkedVersion = fHistoryVersion;
}

void TVLRBaseLabel::RecordedAfterwards(bool aUnrecordedBefore) {
    fUnrecorded = aUnrecordedBefore;
    fMarkedVersion = fHistoryVersion;
}

void TVLRBaseLabel::DropUndoGroup() {
    if (fUndo.empty()) return;
    const int32_t group = fUndo.back()->UndRedID();
    while (!fUndo.empty() && fUndo.back()->UndRedID() == group)
        fUndo.pop_back();
    ++fHistoryVersion;
}

// --- Targets -------------------------------------------------------------------------------

TCmdTarget* TVLRBaseLabel::CmdTarget(TVLRBaseItem* aItem) {
    std::vector<TCmdTarget*>& targets = fTargetOf[aItem];
    if (targets.empty()) {
        fTargets.push_back(std::make_unique<TCmdTarget>());
        fTargets.back()->Item = aItem;
        targets.push_back(fTargets.back().get());
    }
    return targets.front();
}

void TVLRBaseLabel::ForgetTargets(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    for (auto it = fTargetOf.begin(); it != fTargetOf.end();) {
        if (!aGoing(it->first)) {
            ++it;
            continue;
        }
        const int32_t id = it->first->InID();
        for (TCmdTarget* target : it->second) {
            target->Item = nullptr;
            fOrphans.emplace(id, target);
        }
        it = fTargetOf.erase(it);
    }
}

void TVLRBaseLabel::ForgetTargets(const TVLRBaseItem* aItem) {
    const auto it = fTargetOf.find(aItem);
    if (it == fTargetOf.end()) return;
    for (TCmdTarget* target : it->second) {
        target->Item = nullptr;
        fOrphans.emplace(aItem->InID(), target);
    }
    fTargetOf.erase(it);
}

void TVLRBaseLabel::Recreated(TVLRBaseItem* aItem, int32_t aStoredID, int32_t aPosition) {
    // The item was constructed before its record was read: what it recorded meanwhile (its
    // creation) carries the fresh ID, not the stored one.
    for (auto* stack : {&fUndo, &fRedo})
        for (auto it = stack->rbegin(); it != stack->rend() && (*it)->Receiver() == aItem; ++it)
            (*it)->SetID(aStoredID);
    // A stored ID at or above the next ID (the IDs were reset meanwhile) is never given twice.
    if (aStoredID >= fMaxID && aStoredID < INT32_MAX) fMaxID = aStoredID + 1;

    const auto [first, last] = fOrphans.equal_range(aStoredID);
    if (first != last) {
        std::vector<TCmdTarget*>& targets = fTargetOf[aItem];
        for (auto it = first; it != last; ++it) {
            it->second->Item = aItem;
            targets.push_back(it->second);
        }
        fOrphans.erase(first, last);
    }

    // Back to its place in the drawing order (it was appended, or placed by layer).
    const int32_t at = ItemIndex(aItem);
    if (at < 0 || aPosition < 0) return;
    const auto to = static_cast<size_t>(std::min(aPosition, GetItemsCount() - 1));
    const auto from = static_cast<size_t>(at);
    if (from > to)
        std::rotate(fItems.begin() + to, fItems.begin() + from, fItems.begin() + from + 1);
    else if (from < to)
        std::rotate(fItems.begin() + from, fItems.begin() + from + 1, fItems.begin() + to + 1);
}

// --- Replaying -----------------------------------------------------------------------------

void TVLRBaseLabel::Undo() {
    Replay(true);
}

void TVLRBaseLabel::Redo() {
    Replay(false);
}

void TVLRBaseLabel::Replay(bool aUndo) {
    auto& stack = aUndo ? fUndo : fRedo;
    if (stack.empty()) return;
    struct TReplaying {
        TVLRBaseLabel* fDoc;
        ~TReplaying() {
            fDoc->fReplaying = false;
            fDoc->fReplaySerial = 0;
        }
    } replaying{this};
    fReplaying = true;
    bool points = false;
    bool recreated = false;
    std::unordered_set<int32_t> moved;
    do {
        std::unique_ptr<TVLRCmd> cmd = std::move(stack.back());
        stack.pop_back();
        fUnReRef = cmd->UndRedID();
        fReplaySerial = cmd->Serial();
        if (aUndo)
            cmd->Undo();
        else
            cmd->Redo();
        const int32_t kind = cmd->Kind();
        if (kind == 1 || kind == 7 || kind == 8 || kind == 9) {
            if (TVLRBaseItem* item = cmd->Receiver()) {
                item->UpdateBounds();
                if (kind != 1) moved.insert(item->InID());
            }
            points = true;
        }
        recreated = recreated || kind == 3;
    } while (!stack.empty() && stack.back()->UndRedID() == fUnReRef);
    // A connector re-created by this step may have come back before the items it ends on:
    // its bounds are taken once the whole step is back.
    if (recreated)
        for (const auto& item : fItems)
            if (dynamic_cast<IVLRConnectorItem*>(item.get())) item->UpdateBounds();
    // The connectors attached to items the step moved follow them, as they did when the items
    // were moved: their routes and bounds are not recorded.
    if (!moved.empty())
        for (const auto& item : fItems)
            if (auto* link = dynamic_cast<IVLRConnectorItem*>(item.get()))
                if (moved.count(link->FromID()) != 0 || moved.count(link->ToID()) != 0)
                    item->CalcValues(2);
    if (points) FillSelPoints();
    Refresh();
    // Back at the save point the document is as it was saved, unless a change the history
    // does not hold was made since.
    fReplaySerial = 0;
    fModified = ChangedSinceSave();
    fMarkedVersion = fHistoryVersion;
    // The items changed back: an inspector shows their values again.
    ChangeValue(chPropItem);
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fUndo.empty(), fRedo.empty());
}

// --- Creation ------------------------------------------------------------------------------

void TVLRCreateCmd::AddCommand(TVLRBaseItem* aReceiver) {
    if (!BeginRecord(aReceiver)) return;
    Push(std::unique_ptr<TVLRCreateCmd>(new TVLRCreateCmd(2, aReceiver, 0)));
}

void TVLRCreateCmd::DeleteReceiver() {
    if (TVLRBaseItem* item = Receiver()) fDocument->DeleteItem(item, true);
}

void TVLRCreateCmd::Undo() {
    Replaying(true, [this] { DeleteReceiver(); });
}

void TVLRCreateCmd::Redo() {
    Replaying(false, [this] { DeleteReceiver(); });
}

// --- Deletion ------------------------------------------------------------------------------

void TVLRDeleteCmd::AddCommand(TVLRBaseItem* aReceiver) {
    if (aReceiver) AddCommand(aReceiver, aReceiver->KVLab()->ItemIndex(aReceiver));
}

void TVLRDeleteCmd::AddCommand(TVLRBaseItem* aReceiver, int32_t aPosition) {
    if (!BeginRecord(aReceiver)) return;
    auto* cmd = Push(std::unique_ptr<TVLRDeleteCmd>(new TVLRDeleteCmd(3, aReceiver, 0)));
    cmd->fPosition = aPosition;
    if (auto* symbol = dynamic_cast<IVLRSymbolItem*>(aReceiver)) cmd->fGuid = symbol->Guid();
    QBuffer buffer(&cmd->fStream);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(KVTFormatVersion);
    aReceiver->Write(writer);
}

void TVLRDeleteCmd::Recreate(bool aUndoing) {
    QByteArray bytes = fStream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TVLRBaseItem* item = nullptr;
    Replaying(aUndoing, [&] { item = fDocument->CreateElementFromStream(&buffer); });
    if (item) fDocument->Recreated(item, fID, fPosition);
}

void TVLRDeleteCmd::Undo() {
    Recreate(true);
}

void TVLRDeleteCmd::Redo() {
    Recreate(false);
}

} // namespace kvt
