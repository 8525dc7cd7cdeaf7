// The document's side of its undo history (UndoHistory.h): the save point's notice, and the
// creation and deletion commands, which act on the document's item list.

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/document/items/KindServices.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <algorithm>
#include <unordered_set>

namespace kvt {

// --- Save point ----------------------------------------------------------------------------

void TVLRBaseLabel::SetModified(bool aValue) {
    // The window's mark follows the history's notice.
    if (fHistory.SetModified(aValue)) NotifyUndoRedo();
}

// --- Creation ------------------------------------------------------------------------------

void TVLRCreateCmd::AddCommand(TVLRBaseItem* aReceiver) {
    if (!BeginRecord(aReceiver)) return;
    Push(std::unique_ptr<TVLRCreateCmd>(new TVLRCreateCmd(aReceiver)));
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
    auto* cmd = Push(std::unique_ptr<TVLRDeleteCmd>(new TVLRDeleteCmd(aReceiver)));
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
