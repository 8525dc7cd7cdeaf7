#pragma once

// A part of the document that a dialog changes as a whole (the label sheet, the layers, the
// dimension styles) as one undo step. A snapshot of the part is taken before the dialog opens;
// when the dialog changed the part, the snapshot goes onto the undo stack as one command, and
// what the dialog's item setters recorded meanwhile joins that command's step. Undoing the
// command puts a snapshot of the part as it is now on the redo stack and brings the taken one
// back, as every other command does.
//
// A snapshot type copies one part and derives from TVLRSnapshot: constructed from a document
// it takes the part; Holds tells whether the document's part is still the one taken; Restore
// writes it back, marks the document modified and tells its watchers.

#include "core/document/commands/Cmd.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace kvt {

class IVLRCommandHost;

// What every snapshot keeps of the document's history besides its part.
class TVLRSnapshot {
public:
    explicit TVLRSnapshot(const IVLRCommandHost& aDocument);

    // Whether the document held a change outside its history when the part was taken.
    bool UnrecordedBefore() const { return fUnrecordedBefore; }
    // The undo stack's height and the serial of its top command when the part was taken:
    // what was pushed above them since is the dialog's.
    int32_t UndoCountBefore() const { return fUndoCount; }
    uint64_t TopSerialBefore() const { return fTopSerial; }

private:
    bool fUnrecordedBefore = false;
    int32_t fUndoCount = 0;
    uint64_t fTopSerial = 0;
};

// What the commands of every part share.
class TVLRSnapshotCmdBase : public TVLRCmd {
protected:
    using TVLRCmd::TVLRCmd;

    static bool DocumentRecords(const IVLRCommandHost& aDocument);
    // A change made outside undo and redo: the redo stack no longer applies.
    static void BeginStep(IVLRCommandHost& aDocument);
    // aCmd was pushed for a part taken as aBefore: the commands recorded since the part was
    // taken join its group, the document is modified, and a change the history did not hold
    // before the dialog is the only one it does not hold now.
    static void EndStep(IVLRCommandHost& aDocument, const TVLRCmd& aCmd,
                        const TVLRSnapshot& aBefore);
    static bool Modified(const IVLRCommandHost& aDocument);
    // Whether the history is still the one aBefore was taken with.
    static bool Untouched(const IVLRCommandHost& aDocument, const TVLRSnapshot& aBefore);
    // After a part was put back as aBefore took it: the history's marks as they were, the
    // document modified as it was.
    static void Unchanged(IVLRCommandHost& aDocument, const TVLRSnapshot& aBefore, bool aModified);
};

// The command of one part, of command kind CmdKind (Cmd.h).
template <class TSnapshot, TCmdKind CmdKind>
class TVLRSnapshotCmd final : public TVLRSnapshotCmdBase {
public:
    // Records aBefore as one undo step when the document's part is no longer aBefore (and the
    // document records undo steps); true when recorded.
    static bool AddCommand(IVLRCommandHost& aDocument, std::unique_ptr<TSnapshot> aBefore) {
        if (!aBefore || !DocumentRecords(aDocument) || aBefore->Holds(aDocument)) return false;
        const TVLRSnapshot before = *aBefore;
        BeginStep(aDocument);
        const TVLRCmd* cmd = Push(
            std::unique_ptr<TVLRSnapshotCmd>(new TVLRSnapshotCmd(aDocument, std::move(aBefore))));
        EndStep(aDocument, *cmd, before);
        return true;
    }

    // Takes the part when it is made and records the step when it goes: also when a dialog
    // was cancelled after changing something at once, or a setter refused its value. A step
    // left by an error (a refused tool call or dialog) changes nothing: the part taken comes
    // back and nothing is recorded, unless commands were recorded meanwhile, which then join
    // the step as they would have.
    class TStep {
    public:
        explicit TStep(IVLRCommandHost& aHost)
            : fHost(aHost), fBefore(std::make_unique<TSnapshot>(aHost)),
              fErrors(std::uncaught_exceptions()), fModified(Modified(aHost)) {}
        ~TStep() {
            if (std::uncaught_exceptions() > fErrors && PutBack()) return;
            AddCommand(fHost, std::move(fBefore));
        }
        TStep(const TStep&) = delete;
        TStep& operator=(const TStep&) = delete;

    private:
        bool PutBack() noexcept {
            if (!Untouched(fHost, *fBefore)) return false;
            try {
                if (!fBefore->Holds(fHost)) fBefore->Restore(fHost);
            } catch (...) {
                return false;
            }
            Unchanged(fHost, *fBefore, fModified);
            return true;
        }

        IVLRCommandHost& fHost;
        std::unique_ptr<TSnapshot> fBefore;
        int fErrors;
        bool fModified;
    };

    void RestoreState() override { fSnapshot->Restore(*fHost); }
    void Undo() override { Replay(true); }
    void Redo() override { Replay(false); }

private:
    TVLRSnapshotCmd(IVLRCommandHost& aDocument, std::unique_ptr<TSnapshot> aState)
        : TVLRSnapshotCmdBase(CmdKind, aDocument), fSnapshot(std::move(aState)) {}

    void Replay(bool aUndoing) {
        Replaying(aUndoing, [this] {
            // The part as it is now goes to the other stack, then the taken one comes back.
            Push(std::unique_ptr<TVLRSnapshotCmd>(
                new TVLRSnapshotCmd(*fHost, std::make_unique<TSnapshot>(*fHost))));
            RestoreState();
        });
    }

    std::unique_ptr<TSnapshot> fSnapshot;
};

} // namespace kvt
