#pragma once

// The undo and redo history of a document. It holds the two command stacks, the group numbers
// that make one user step undo as one, whether a command is being undone or redone meanwhile,
// the targets through which commands reach their items (those of freed items kept by ID until
// an undo re-creates them), and the save point: the serial of every recorded command, the one
// the history stood on when the document was last read or saved, and whether a change was made
// that the history does not hold.
//
// The document owns one and raises its notices; the history itself knows no document, so the
// history's rules can be read here whole.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRCmd;
struct TCmdTarget;

class TVLRUndoHistory {
public:
    TVLRUndoHistory();
    ~TVLRUndoHistory();
    TVLRUndoHistory(const TVLRUndoHistory&) = delete;
    TVLRUndoHistory& operator=(const TVLRUndoHistory&) = delete;

    // --- The stacks ------------------------------------------------------------------------

    bool UndoEmpty() const { return fUndo.empty(); }
    bool RedoEmpty() const { return fRedo.empty(); }
    int32_t UndoCount() const { return static_cast<int32_t>(fUndo.size()); }
    int32_t RedoCount() const { return static_cast<int32_t>(fRedo.size()); }
    // Command Index of the undo or redo stack, from the bottom (1) to the top; nullptr outside.
    TVLRCmd* UndoCommand(int32_t Index) const;
    TVLRCmd* RedoCommand(int32_t Index) const;
    // Every command of both stacks, the undo stack first.
    void ForEachCommand(const std::function<void(const TVLRCmd&)>& aVisit) const;

    // Recording state: while a command is undone, what it records goes to the redo stack.
    enum TReplay { rpNone, rpUndo, rpRedo };
    bool Undoing() const { return fUndoing; }
    bool Redoing() const { return fRedoing; }
    void SetReplay(TReplay aReplay) {
        fUndoing = aReplay == rpUndo;
        fRedoing = aReplay == rpRedo;
    }
    // The command on top of the stack a new command would go to, or nullptr.
    const TVLRCmd* Top() const;
    // The serial of the last change recorded.
    uint64_t LastSerial() const { return fNextSerial; }
    // The commands of group aGroup on top of that stack, the top first.
    std::vector<TVLRCmd*> TopGroup(int32_t aGroup) const;
    // Whether group aGroup on top of that stack has a command of aItem. Asked for every command
    // pushed: the items of the group are kept while commands are pushed into it, so a step over
    // many items asks in constant time.
    bool TopGroupHas(int32_t aGroup, const TVLRBaseItem* aItem) const;
    // Commands of the stacks were given another group.
    void Regrouped() { StacksChanged(); }
    // Gives a recorded command its serial and puts it on the stack that receives it.
    void Push(std::unique_ptr<TVLRCmd> aCmd);
    // Frees the redo history: a change made outside undo and redo invalidates it. True when
    // there was one.
    bool DropRedo();
    // Empties both stacks and the targets.
    void Clear();
    // The stacks' sizes, and taking back what was pushed after them (a constructor that failed).
    size_t UndoSize() const { return fUndo.size(); }
    size_t RedoSize() const { return fRedo.size(); }
    void TruncateTo(size_t aUndo, size_t aRedo);

    // --- Groups ----------------------------------------------------------------------------
    // Commands recorded within one group are undone in one step. Outside a held group every
    // command starts a group of its own; an update batch or a held group gives its commands
    // one number, and closing it moves on to the next.

    // The group number of a command being recorded (the replayed group's while replaying).
    int32_t NextGroupID();
    // A batch whose first change merged into an earlier group's command continues that group.
    void JoinGroup(int32_t aGroup);
    // Holds the current group open (an update batch).
    void HoldGroup() {
        fIncUnReID = false;
        fOpenedVersion = fHistoryVersion;
    }
    // Holds it open unless it is held already or a command is replayed; true when it did.
    bool OpenGroup();
    // Ends the held group: the next command starts the next group.
    void CloseGroup();
    // Lets the group go without moving on (the end of a read).
    void ReleaseGroup() { fIncUnReID = true; }
    // Takes the group on top of the undo stack away: a repeated change whose older values the
    // group below already holds.
    void DropGroup();

    // --- What a step left -------------------------------------------------------------------
    // When a step ends (its batch closes, its road marks the document changed, or it was undone
    // or redone), the records of the items of the group on top of the undo stack are kept
    // (TVLRCmd::TakeRecordsLeft). A later change joins that group only while its item still
    // holds the record kept, and while no item told of a change (NoteItemChanged) that no
    // command recorded since the last step ended: a change in between that no step recorded
    // makes the next change a step of its own, so that undoing the group gives back the state
    // before it and nothing else. The records are taken again only once the history moved
    // since, and a held group closed ends a step only when it recorded something: a batch that
    // recorded nothing leaves the step before it as it stood. The two last groups' records are
    // kept (a repeated inspector edit is compared with the step below it after its own batch
    // closed).

    using TRecordsLeft = std::vector<std::pair<const TVLRBaseItem*, QByteArray>>;
    // The history moved since the records were last taken, and there is a group to take them of.
    bool RecordsLeftDue() const;
    void KeepRecordsLeft(int32_t aGroup, TRecordsLeft aRecords);
    // The record aItem had when group aGroup ended, or nullptr when none was kept.
    const QByteArray* RecordLeft(int32_t aGroup, const TVLRBaseItem* aItem) const;
    // A change of aItem was recorded (pushed or merged) since the records were last taken.
    void NoteRecorded(const TVLRBaseItem* aItem) { fRecordedSinceLeft.insert(aItem); }
    // aItem tells that it changed: a change no command recorded since the records were last
    // taken, unless one was (or the history replays a step).
    void NoteItemChanged(const TVLRBaseItem* aItem) {
        if (!fUndoing && !fRedoing && !fReplaying && !fRecordedSinceLeft.contains(aItem))
            fUnrecordedSinceLeft = true;
    }
    // An item changed since the last step ended without a command recording it: no change
    // joins that step.
    bool UnrecordedSinceLeft() const { return fUnrecordedSinceLeft; }

    // --- The connectors of a step -----------------------------------------------------------
    // The connectors of the document by the ID of each item they end on, gathered once for the
    // step being recorded, so that a step moving many items finds those attached to each
    // without looking through every item again. They hold for group aGroup while the document
    // holds aCount items and the history recorded nothing since but moves and item records:
    // an item made, deleted or re-created, a replay or any other command lets them go.
    using TLinksByEnd = std::unordered_map<int32_t, std::vector<TVLRBaseItem*>>;
    const TLinksByEnd* LinksOfStep(int32_t aGroup, size_t aCount) const {
        return fLinksKept && fLinksGroup == aGroup && fLinksCount == aCount ? &fLinksByEnd
                                                                            : nullptr;
    }
    const TLinksByEnd& KeepLinksOfStep(int32_t aGroup, size_t aCount, TLinksByEnd aLinks) {
        fLinksByEnd = std::move(aLinks);
        fLinksGroup = aGroup;
        fLinksCount = aCount;
        fLinksKept = true;
        return fLinksByEnd;
    }
    void DropLinksOfStep() {
        if (!fLinksKept) return;
        fLinksKept = false;
        fLinksByEnd.clear();
    }

    // --- Replaying -------------------------------------------------------------------------

    // Takes the top command of the undo (redo) stack for replaying: its group and its serial
    // are what the commands recorded meanwhile receive. nullptr when the stack is empty.
    std::unique_ptr<TVLRCmd> TakeForReplay(bool aUndo);
    // The stack's top command belongs to the group being replayed.
    bool GroupContinues(bool aUndo) const;
    void BeginReplaying() { fReplaying = true; }
    // Ends a replay (also when it failed): the history no longer hands out the replayed serial.
    void EndReplaying() {
        fReplaying = false;
        fReplaySerial = 0;
    }
    // After a replay: the document is modified unless the history is back at the save point.
    void Replayed(bool aRecording);

    // --- Targets ---------------------------------------------------------------------------

    // The target through which the commands of aItem reach it.
    TCmdTarget* Target(TVLRBaseItem* aItem);
    // The items going: their targets reach nothing until an undo re-creates an item of their ID.
    void ForgetTargets(const std::function<bool(const TVLRBaseItem*)>& aGoing);
    void ForgetTargets(const TVLRBaseItem* aItem);
    // An undo or redo re-created aItem with its stored ID: the commands it recorded meanwhile
    // get that ID, and the commands of the freed item reach the new one.
    void Recreated(TVLRBaseItem* aItem, int32_t aStoredID);

    // --- Save point ------------------------------------------------------------------------
    // The history remembers where it stood when the document was last read or saved. The
    // document is changed when the history stands elsewhere, or when a change was made that
    // the history does not hold (or, recording nothing, when it is Modified). Undo and redo
    // back to the save point make it unchanged again, and no change merges into the command
    // the save point stands on: a step never reaches back across a save.

    bool Modified() const { return fModified; }
    // Stores the flag, nothing else.
    void StoreModified(bool aValue) { fModified = aValue; }
    // True marks a change. One the history does not hold (no command was recorded for it
    // since the last change) keeps the document changed until it is saved, whatever is
    // undone. True when the document's changed state began with it (a notice is due).
    bool SetModified(bool aValue);
    // aRecording: the document records undo commands.
    bool ChangedSinceSave(bool aRecording) const;
    void MarkSaved();
    // The serial of the command on top of the undo stack (0 when it is empty): the state the
    // history stands for. Undo and redo give a replayed change its serial back.
    uint64_t Position() const;
    bool AtSavePoint(const TVLRCmd* aTop) const;
    uint64_t SavedPosition() const { return fSavedPosition; }
    // Whether a change the history does not hold was made since the save point.
    bool UnrecordedChange() const { return fUnrecorded; }
    // A step recorded after the change it holds was made (a dialog's whole sheet): what its
    // setters reported is in the history now, so the flag is what it was before the change.
    void RecordedAfterwards(bool aUnrecordedBefore);
    // A change the history holds (or that holds nothing of it) was taken note of.
    void NoteChange() { fMarkedVersion = fHistoryVersion; }
    // The history was emptied for a step that replaced the whole document, and that step comes
    // next. When the document stood at its save point before, the save point is the empty
    // history below the step, so that undoing it gives the saved document back unchanged;
    // otherwise no state of the history is the saved one until the next save.
    void BeforeReplacement(bool aWasSaved);

    // What a document load replaces: the stacks, the targets, the groups and the modified flag.
    // The serials stay, so a save point taken before the load never matches the new contents.
    void SwapContents(TVLRUndoHistory& aOther);

private:
    std::vector<std::unique_ptr<TVLRCmd>> fUndo;
    std::vector<std::unique_ptr<TVLRCmd>> fRedo;
    // The command targets: those of live items by item, those of freed items by their ID.
    std::vector<std::unique_ptr<TCmdTarget>> fTargets;
    std::unordered_map<const TVLRBaseItem*, std::vector<TCmdTarget*>> fTargetOf;
    std::unordered_multimap<int32_t, TCmdTarget*> fOrphans;
    bool fUndoing = false;
    bool fRedoing = false;
    bool fIncUnReID = true;
    int32_t fUnReID = 0;
    int32_t fUnReRef = 0;
    bool fModified = false;
    // The save point: serials of recorded commands, the one the history stood on when saved,
    // the one a replay gives back, and a change the history does not hold.
    uint64_t fNextSerial = 0;
    uint64_t fReplaySerial = 0;
    uint64_t fSavedPosition = 0;
    bool fUnrecorded = false;
    bool fReplaying = false;
    // Counts every move of the history, and what it counted at the last change marked.
    uint64_t fHistoryVersion = 0;
    uint64_t fMarkedVersion = 0;
    // The items of the top group TopGroupHas last looked at, valid while fStackEdits, which
    // counts every change of the stacks and their targets, is what it was then.
    void StacksChanged() { ++fStackEdits; }
    uint64_t fStackEdits = 0;
    mutable uint64_t fSeenEdits = UINT64_MAX;
    mutable const void* fSeenStack = nullptr;
    mutable int32_t fSeenGroup = 0;
    mutable std::unordered_set<const TVLRBaseItem*> fSeenItems;
    // The records the two last groups left, the latest last, and the version they were taken at.
    std::vector<std::pair<int32_t, TRecordsLeft>> fLeft;
    uint64_t fLeftVersion = UINT64_MAX;
    std::unordered_set<const TVLRBaseItem*> fRecordedSinceLeft;
    bool fUnrecordedSinceLeft = false;
    // The connectors of the step being recorded (LinksOfStep).
    TLinksByEnd fLinksByEnd;
    bool fLinksKept = false;
    int32_t fLinksGroup = 0;
    size_t fLinksCount = 0;
    // The version when the held group was opened: closed after recording, it ends a step.
    uint64_t fOpenedVersion = 0;
};

} // namespace kvt
