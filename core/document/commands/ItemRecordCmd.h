#pragma once

// An item's whole record as one undo command, for a change of properties that have no command
// of their own (a text's font height, a box's padding, a sector's angles ...). The record is
// taken before the change; when the change altered it, the taken record goes onto the undo
// stack after what the item's setters recorded meanwhile, and replaying it reads the record
// back into the item, the record as it is now going to the other stack first.

#include "core/document/commands/Cmd.h"

#include <QByteArray>
#include <utility>
#include <vector>

namespace kvt {

// The records of a document's items by their numeric IDs, taken before a step that changes
// many items at once (a turn of the sheet) and read back, byte for byte, when it is undone.
using TItemRecords = std::vector<std::pair<int32_t, QByteArray>>;

// TCmdKind::ItemRecord: the item's record as it was before a change.
class TVLRItemRecordCmd final : public TVLRCmd {
public:
    // The item's record: its kind, then its data.
    static QByteArray Record(TVLRBaseItem& aItem);
    // Reads aRecord, taken by Record, back into aItem and lays it out again; without aLayOut
    // only its bounds are taken again (a connector whose ends are back where they were when the
    // record was taken keeps the route it held).
    static void ReadBack(TVLRBaseItem& aItem, const QByteArray& aRecord, bool aLayOut = true);
    // The record of every item of aDocument; an item whose record cannot be written is left out.
    static TItemRecords RecordAll(IVLRCommandHost& aDocument);
    // Reads each of aRecords back into the item of its ID where the item differs from it; an
    // item the records do not name stays as it is.
    static void ReadBackAll(IVLRCommandHost& aDocument, const TItemRecords& aRecords);
    // Records aBefore, the item's record taken before a change, when the item's record is no
    // longer aBefore (and its document records undo steps); aSince is LastSerial when aBefore
    // was taken.
    // While a command is replayed whose setter recorded nothing: aBefore, the item's record
    // before the replay, goes to the other stack whether or not the replay changed the item.
    static void KeepOnTheWayBack(TVLRBaseItem* aReceiver, QByteArray aBefore);
    static void AddCommand(TVLRBaseItem* aReceiver, QByteArray aBefore,
                           uint64_t aSince = UINT64_MAX);

    // Records aReceiver's record as it is now, whether or not what follows alters it, in group
    // aGroup: a connector whose route follows the moves of its ends unrecorded, given back as
    // it was by the step that moves an end.
    static void AddAsItIs(TVLRBaseItem* aReceiver, int32_t aGroup);
    // The record the command reads back.
    const QByteArray& Held() const { return fRecord; }

    // Takes the record when it is made and records the command when it goes, also when the
    // change failed halfway.
    class TChange {
    public:
        explicit TChange(TVLRBaseItem& aItem)
            : fItem(aItem), fBefore(Record(aItem)), fSince(LastSerial(aItem)) {}
        ~TChange() { AddCommand(&fItem, std::move(fBefore), fSince); }
        TChange(const TChange&) = delete;
        TChange& operator=(const TChange&) = delete;

    private:
        TVLRBaseItem& fItem;
        QByteArray fBefore;
        uint64_t fSince;
    };

    void RestoreState() override;

private:
    TVLRItemRecordCmd(TVLRBaseItem* aReceiver, uint64_t aSince)
        : TVLRCmd(TCmdKind::ItemRecord, aReceiver, 0) {
        fRecordSince = aSince;
    }
    QByteArray fRecord;
};

} // namespace kvt
