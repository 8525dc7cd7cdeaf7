#include "core/document/commands/ReplaceCmd.h"

#include "core/document/merge/Data.h"
#include "core/document/merge/MergeState.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/UndoHistory.h"
#include "core/rtl/Exception.h"

#include <QBuffer>

namespace kvt {

// --- The document's snapshot -------------------------------------------------------------------

TVLRDocumentSnapshot::TVLRDocumentSnapshot(IVLRCommandHost& aDocument)
    : fRecord(Record(aDocument)) {
    const TVLRData& data = *aDocument.MergeState().Data();
    if (!data.SaveJson()) fJson = data.Json();
}

QByteArray TVLRDocumentSnapshot::Record(IVLRCommandHost& aDocument) {
    // The laid-out points, as a save writes them.
    aDocument.CalcPending();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aDocument.SaveToStream(&buffer);
    return bytes;
}

bool TVLRDocumentSnapshot::Holds(IVLRCommandHost& aDocument) const {
    const TVLRData& data = *aDocument.MergeState().Data();
    return (data.SaveJson() || data.Json() == fJson) && Record(aDocument) == fRecord;
}

void TVLRDocumentSnapshot::Restore(IVLRCommandHost& aDocument) const {
    QByteArray bytes = fRecord;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    aDocument.ReadKeepingHistory([&] { aDocument.LoadFromStream(&buffer); });
    if (fJson.isEmpty()) return;
    // The selection and its kind came back with the record; the records' bindings are rebuilt.
    try {
        aDocument.MergeState().Data()->SetJson(fJson);
    } catch (const Exception&) {
        // Text that no longer reads as records was never bound: nothing to give back.
    }
}

// --- The command -------------------------------------------------------------------------------

TVLRReplaceCmd::TVLRReplaceCmd(IVLRCommandHost& aDocument,
                               std::unique_ptr<TVLRDocumentSnapshot> aSnapshot)
    : TVLRCmd(TCmdKind::Replace, aDocument), fSnapshot(std::move(aSnapshot)) {}

bool TVLRReplaceCmd::Replace(IVLRCommandHost& aDocument, const std::function<bool()>& aReplace) {
    TVLRUndoHistory& history = aDocument.History();
    if (!aDocument.Options().Contains(loUndoRedo) || history.Undoing() || history.Redoing()) {
        const bool done = aReplace();
        if (done) aDocument.SetModified(true);
        return done;
    }
    auto before = std::make_unique<TVLRDocumentSnapshot>(aDocument);
    const bool wasSaved = !aDocument.ChangedSinceSave();
    const auto record = [&] {
        // A load empties the history; what aReplace left of it holds no step of the
        // document before, which is now the one step below the replacement.
        aDocument.Clear({cleUndoRedo}, false);
        history.BeforeReplacement(wasSaved);
        Push(std::unique_ptr<TVLRReplaceCmd>(new TVLRReplaceCmd(aDocument, std::move(before))));
    };
    bool done = false;
    try {
        done = aReplace();
    } catch (...) {
        if (!before->Holds(aDocument)) record();
        throw;
    }
    if (done || !before->Holds(aDocument)) record();
    return done;
}

void TVLRReplaceCmd::RestoreState() {
    fSnapshot->Restore(*fHost);
}

void TVLRReplaceCmd::Replay(bool aUndoing) {
    Replaying(aUndoing, [this] {
        // The document as it is now goes to the other stack once the recorded one is back.
        auto now = std::make_unique<TVLRDocumentSnapshot>(*fHost);
        RestoreState();
        Push(std::unique_ptr<TVLRReplaceCmd>(new TVLRReplaceCmd(*fHost, std::move(now))));
    });
}

void TVLRReplaceCmd::Undo() {
    Replay(true);
}

void TVLRReplaceCmd::Redo() {
    Replay(false);
}

} // namespace kvt
