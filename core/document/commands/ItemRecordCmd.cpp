#include "core/document/commands/ItemRecordCmd.h"

#include "core/document/items/Item.h"
#include "core/document/parts/CommandHost.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <unordered_map>

namespace kvt {

QByteArray TVLRItemRecordCmd::Record(TVLRBaseItem& aItem) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    aItem.Write(writer);
    return bytes;
}

void TVLRItemRecordCmd::AddCommand(TVLRBaseItem* aReceiver, QByteArray aBefore, uint64_t aSince) {
    if (aReceiver == nullptr || aReceiver->Host() == nullptr || Record(*aReceiver) == aBefore ||
        !BeginRecord(aReceiver))
        return;
    std::unique_ptr<TVLRItemRecordCmd> cmd(new TVLRItemRecordCmd(aReceiver, aSince));
    // Handed on to the item's first command of the change when it is pushed.
    cmd->fItemRecord = aBefore;
    Push(std::move(cmd))->fRecord = std::move(aBefore);
}

void TVLRItemRecordCmd::KeepOnTheWayBack(TVLRBaseItem* aReceiver, QByteArray aBefore) {
    if (aReceiver == nullptr || aReceiver->Host() == nullptr || !InReplay(aReceiver) ||
        !BeginRecord(aReceiver))
        return;
    std::unique_ptr<TVLRItemRecordCmd> cmd(new TVLRItemRecordCmd(aReceiver, UINT64_MAX));
    Push(std::move(cmd))->fRecord = std::move(aBefore);
}

void TVLRItemRecordCmd::AddAsItIs(TVLRBaseItem* aReceiver, int32_t aGroup) {
    if (aReceiver == nullptr || aReceiver->KVLab() == nullptr || !BeginRecord(aReceiver)) return;
    QByteArray record;
    try {
        record = Record(*aReceiver);
    } catch (const EWriteError&) {
        return;
    }
    std::unique_ptr<TVLRItemRecordCmd> cmd(new TVLRItemRecordCmd(aReceiver, UINT64_MAX));
    cmd->SetUndRedID(aGroup);
    Push(std::move(cmd))->fRecord = std::move(record);
}

void TVLRItemRecordCmd::RestoreState() {
    TVLRBaseItem* item = Receiver();
    if (item == nullptr) return;
    // The record as it is now goes to the other stack, also when it is the same already (the
    // commands replayed before this one gave its properties back): the step keeps it.
    const QByteArray now = Record(*item);
    if (BeginRecord(item))
        Push(std::unique_ptr<TVLRItemRecordCmd>(new TVLRItemRecordCmd(item, UINT64_MAX)))->fRecord =
            now;
    if (now == fRecord) return;
    ReadBack(*item, fRecord);
    item->StateUpdate();
}

void TVLRItemRecordCmd::ReadBack(TVLRBaseItem& aItem, const QByteArray& aRecord, bool aLayOut) {
    QByteArray bytes = aRecord;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader reader(&buffer);
    reader.ReadInt32(); // the kind, which the item is
    aItem.ReadData(KVTFormatVersion, reader, rdNormal);
    if (aLayOut) aItem.CalcValues(2);
    aItem.UpdateBounds();
}

TItemRecords TVLRItemRecordCmd::RecordAll(IVLRCommandHost& aDocument) {
    TItemRecords records;
    records.reserve(aDocument.ItemList().size());
    for (const auto& item : aDocument.ItemList()) {
        try {
            records.emplace_back(item->InID(), Record(*item));
        } catch (const EWriteError&) {
        }
    }
    return records;
}

void TVLRItemRecordCmd::ReadBackAll(IVLRCommandHost& aDocument, const TItemRecords& aRecords) {
    std::unordered_map<int32_t, const QByteArray*> byID;
    for (const auto& [id, record] : aRecords)
        byID.emplace(id, &record);
    for (const auto& item : aDocument.ItemList()) {
        const auto it = byID.find(item->InID());
        if (it == byID.end() || Record(*item) == *it->second) continue;
        ReadBack(*item, *it->second);
        item->StateUpdate();
    }
}

} // namespace kvt
