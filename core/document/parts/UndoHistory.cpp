#include "core/document/parts/UndoHistory.h"

#include "core/document/commands/Cmd.h"
#include "core/document/items/Item.h"

#include <climits>
#include <cstdint>
#include <utility>

namespace kvt {

TVLRUndoHistory::TVLRUndoHistory() = default;
TVLRUndoHistory::~TVLRUndoHistory() = default;

// --- Stacks ------------------------------------------------------------------------------------

namespace {

TVLRCmd* CommandAt(const std::vector<std::unique_ptr<TVLRCmd>>& aStack, int32_t Index) {
    if (Index < 1 || static_cast<size_t>(Index) > aStack.size()) return nullptr;
    return aStack[static_cast<size_t>(Index - 1)].get();
}

int32_t Following(int32_t aGroup) {
    return static_cast<int32_t>(static_cast<uint32_t>(aGroup) + 1u);
}

} // namespace

TVLRCmd* TVLRUndoHistory::UndoCommand(int32_t Index) const {
    return CommandAt(fUndo, Index);
}

TVLRCmd* TVLRUndoHistory::RedoCommand(int32_t Index) const {
    return CommandAt(fRedo, Index);
}

void TVLRUndoHistory::ForEachCommand(const std::function<void(const TVLRCmd&)>& aVisit) const {
    for (const auto* stack : {&fUndo, &fRedo})
        for (const auto& cmd : *stack)
            aVisit(*cmd);
}

const TVLRCmd* TVLRUndoHistory::Top() const {
    const auto& stack = fUndoing ? fRedo : fUndo;
    return stack.empty() ? nullptr : stack.back().get();
}

std::vector<TVLRCmd*> TVLRUndoHistory::TopGroup(int32_t aGroup) const {
    const auto& stack = fUndoing ? fRedo : fUndo;
    std::vector<TVLRCmd*> group;
    for (auto it = stack.rbegin(); it != stack.rend() && (*it)->UndRedID() == aGroup; ++it)
        group.push_back(it->get());
    return group;
}

bool TVLRUndoHistory::TopGroupHas(int32_t aGroup, const TVLRBaseItem* aItem) const {
    const auto& stack = fUndoing ? fRedo : fUndo;
    if (fSeenEdits != fStackEdits || fSeenStack != &stack || fSeenGroup != aGroup) {
        fSeenItems.clear();
        for (auto it = stack.rbegin(); it != stack.rend() && (*it)->UndRedID() == aGroup; ++it)
            fSeenItems.insert((*it)->Receiver());
        fSeenEdits = fStackEdits;
        fSeenStack = &stack;
        fSeenGroup = aGroup;
    }
    return fSeenItems.contains(aItem);
}

void TVLRUndoHistory::Push(std::unique_ptr<TVLRCmd> aCmd) {
    aCmd->SetSerial(fReplaySerial != 0 ? fReplaySerial : ++fNextSerial);
    ++fHistoryVersion;
    {
        // A command that begins a group: what changed unrecorded before it lies below it.
        const auto& onto = fUndoing ? fRedo : fUndo;
        if (!fUndoing && !fRedoing &&
            (onto.empty() || onto.back()->UndRedID() != aCmd->UndRedID())) {
            fRecordedSinceLeft.clear();
            fUnrecordedSinceLeft = false;
        }
    }
    if (aCmd->Receiver() != nullptr) fRecordedSinceLeft.insert(aCmd->Receiver());
    switch (aCmd->Kind()) {
    case TCmdKind::Position:
    case TCmdKind::BasePoint:
    case TCmdKind::Points:
    case TCmdKind::ItemRecord: break;
    default: DropLinksOfStep();
    }
    auto& stack = fUndoing ? fRedo : fUndo;
    // A command pushed into the group TopGroupHas keeps adds its item to what it keeps.
    const bool kept =
        fSeenEdits == fStackEdits && fSeenStack == &stack && fSeenGroup == aCmd->UndRedID();
    const TVLRBaseItem* item = aCmd->Receiver();
    stack.push_back(std::move(aCmd));
    StacksChanged();
    if (kept) {
        fSeenItems.insert(item);
        fSeenEdits = fStackEdits;
    }
}

bool TVLRUndoHistory::DropRedo() {
    if (fRedo.empty()) return false;
    while (!fRedo.empty())
        fRedo.pop_back();
    StacksChanged();
    return true;
}

void TVLRUndoHistory::Clear() {
    DropLinksOfStep();
    fUnReID = 0;
    fLeft.clear();
    fRecordedSinceLeft.clear();
    fUnrecordedSinceLeft = false;
    ++fHistoryVersion;
    while (!fUndo.empty())
        fUndo.pop_back();
    while (!fRedo.empty())
        fRedo.pop_back();
    fTargetOf.clear();
    fOrphans.clear();
    fTargets.clear();
    StacksChanged();
}

void TVLRUndoHistory::TruncateTo(size_t aUndo, size_t aRedo) {
    DropLinksOfStep();
    if (fUndo.size() > aUndo) fUndo.resize(aUndo);
    if (fRedo.size() > aRedo) fRedo.resize(aRedo);
    StacksChanged();
}

// --- Groups ------------------------------------------------------------------------------------

int32_t TVLRUndoHistory::NextGroupID() {
    if (fUndoing || fRedoing) return fUnReRef;
    const int32_t id = fUnReID;
    if (fIncUnReID) fUnReID = Following(fUnReID);
    return id;
}

void TVLRUndoHistory::JoinGroup(int32_t aGroup) {
    // A change merged into an earlier command: the history holds it.
    ++fHistoryVersion;
    // Only the first change of a batch can find the top of the stack in another group; the
    // rest of the batch then goes with it, so that one undo never splits the batch.
    if (fUndoing || fRedoing || fIncUnReID || aGroup == fUnReID) return;
    fUnReID = aGroup;
}

bool TVLRUndoHistory::OpenGroup() {
    if (!fIncUnReID || fUndoing || fRedoing) return false;
    fIncUnReID = false;
    fOpenedVersion = fHistoryVersion;
    return true;
}

void TVLRUndoHistory::CloseGroup() {
    fUnReID = Following(fUnReID);
    fIncUnReID = true;
    // A step ended: a change after it is recorded, or not, afresh. A batch that recorded
    // nothing ends no step, and what it changed unrecorded still counts.
    if (fOpenedVersion != fHistoryVersion) {
        fRecordedSinceLeft.clear();
        fUnrecordedSinceLeft = false;
    }
}

void TVLRUndoHistory::DropGroup() {
    if (fUndo.empty()) return;
    const int32_t group = fUndo.back()->UndRedID();
    while (!fUndo.empty() && fUndo.back()->UndRedID() == group)
        fUndo.pop_back();
    ++fHistoryVersion;
    StacksChanged();
}

// --- What a step left --------------------------------------------------------------------------

bool TVLRUndoHistory::RecordsLeftDue() const {
    return !fUndoing && !fRedoing && !fUndo.empty() && fLeftVersion != fHistoryVersion;
}

void TVLRUndoHistory::KeepRecordsLeft(int32_t aGroup, TRecordsLeft aRecords) {
    fLeftVersion = fHistoryVersion;
    if (!fLeft.empty() && fLeft.back().first == aGroup) fLeft.pop_back();
    if (fLeft.size() == 2) fLeft.erase(fLeft.begin());
    fLeft.emplace_back(aGroup, std::move(aRecords));
}

const QByteArray* TVLRUndoHistory::RecordLeft(int32_t aGroup, const TVLRBaseItem* aItem) const {
    for (const auto& [group, records] : fLeft)
        if (group == aGroup)
            for (const auto& [item, record] : records)
                if (item == aItem) return &record;
    return nullptr;
}

// --- Replaying ---------------------------------------------------------------------------------

std::unique_ptr<TVLRCmd> TVLRUndoHistory::TakeForReplay(bool aUndo) {
    DropLinksOfStep();
    auto& stack = aUndo ? fUndo : fRedo;
    if (stack.empty()) return nullptr;
    std::unique_ptr<TVLRCmd> cmd = std::move(stack.back());
    stack.pop_back();
    StacksChanged();
    fUnReRef = cmd->UndRedID();
    fReplaySerial = cmd->Serial();
    return cmd;
}

bool TVLRUndoHistory::GroupContinues(bool aUndo) const {
    const auto& stack = aUndo ? fUndo : fRedo;
    return !stack.empty() && stack.back()->UndRedID() == fUnReRef;
}

void TVLRUndoHistory::Replayed(bool aRecording) {
    // Back at the save point the document is as it was saved, unless a change the history
    // does not hold was made since.
    fReplaySerial = 0;
    fModified = ChangedSinceSave(aRecording);
    fMarkedVersion = fHistoryVersion;
}

// --- Targets -----------------------------------------------------------------------------------

TCmdTarget* TVLRUndoHistory::Target(TVLRBaseItem* aItem) {
    std::vector<TCmdTarget*>& targets = fTargetOf[aItem];
    if (targets.empty()) {
        fTargets.push_back(std::make_unique<TCmdTarget>());
        fTargets.back()->Item = aItem;
        targets.push_back(fTargets.back().get());
    }
    return targets.front();
}

void TVLRUndoHistory::ForgetTargets(const std::function<bool(const TVLRBaseItem*)>& aGoing) {
    DropLinksOfStep();
    StacksChanged();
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

void TVLRUndoHistory::ForgetTargets(const TVLRBaseItem* aItem) {
    DropLinksOfStep();
    const auto it = fTargetOf.find(aItem);
    if (it == fTargetOf.end()) return;
    StacksChanged();
    for (TCmdTarget* target : it->second) {
        target->Item = nullptr;
        fOrphans.emplace(aItem->InID(), target);
    }
    fTargetOf.erase(it);
}

void TVLRUndoHistory::Recreated(TVLRBaseItem* aItem, int32_t aStoredID) {
    DropLinksOfStep();
    StacksChanged();
    // The item was constructed before its record was read: what it recorded meanwhile (its
    // creation) carries the fresh ID, not the stored one.
    for (auto* stack : {&fUndo, &fRedo})
        for (auto it = stack->rbegin(); it != stack->rend() && (*it)->Receiver() == aItem; ++it)
            (*it)->SetID(aStoredID);

    const auto [first, last] = fOrphans.equal_range(aStoredID);
    if (first == last) return;
    std::vector<TCmdTarget*>& targets = fTargetOf[aItem];
    for (auto it = first; it != last; ++it) {
        it->second->Item = aItem;
        targets.push_back(it->second);
    }
    fOrphans.erase(first, last);
}

// --- Save point --------------------------------------------------------------------------------

uint64_t TVLRUndoHistory::Position() const {
    return fUndo.empty() ? 0 : fUndo.back()->Serial();
}

bool TVLRUndoHistory::AtSavePoint(const TVLRCmd* aTop) const {
    return !fUndoing && !fRedoing && aTop != nullptr && !fUndo.empty() &&
           aTop == fUndo.back().get() && aTop->Serial() == fSavedPosition;
}

bool TVLRUndoHistory::ChangedSinceSave(bool aRecording) const {
    if (!aRecording && fModified) return true;
    return fUnrecorded || Position() != fSavedPosition;
}

void TVLRUndoHistory::MarkSaved() {
    fModified = false;
    fUnrecorded = false;
    fSavedPosition = Position();
    fMarkedVersion = fHistoryVersion;
}

bool TVLRUndoHistory::SetModified(bool aValue) {
    fModified = aValue;
    if (!aValue || fReplaying || fUndoing || fRedoing) return false;
    // A recorded change pushed (or merged) its command before it was made; a change that
    // moved nothing in the history since the last one marked is not held by it.
    const bool began = fHistoryVersion == fMarkedVersion && !fUnrecorded;
    if (began) fUnrecorded = true;
    fMarkedVersion = fHistoryVersion;
    return began;
}

void TVLRUndoHistory::RecordedAfterwards(bool aUnrecordedBefore) {
    fUnrecorded = aUnrecordedBefore;
    fMarkedVersion = fHistoryVersion;
}

void TVLRUndoHistory::BeforeReplacement(bool aWasSaved) {
    fUnrecorded = false;
    fSavedPosition = aWasSaved ? 0 : UINT64_MAX;
    // The step pushed next is a change against either save point.
    fModified = true;
    fMarkedVersion = fHistoryVersion;
}

void TVLRUndoHistory::SwapContents(TVLRUndoHistory& aOther) {
    DropLinksOfStep();
    aOther.DropLinksOfStep();
    using std::swap;
    swap(fUndo, aOther.fUndo);
    swap(fRedo, aOther.fRedo);
    swap(fLeft, aOther.fLeft);
    StacksChanged();
    aOther.StacksChanged();
    swap(fTargets, aOther.fTargets);
    swap(fTargetOf, aOther.fTargetOf);
    swap(fOrphans, aOther.fOrphans);
    swap(fIncUnReID, aOther.fIncUnReID);
    swap(fUnReID, aOther.fUnReID);
    swap(fUnReRef, aOther.fUnReRef);
    swap(fModified, aOther.fModified);
}

} // namespace kvt
