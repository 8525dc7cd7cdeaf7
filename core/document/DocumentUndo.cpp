// The document's side of its undo history (UndoHistory.h): the notices of the stacks, the save
// point, replaying groups on the items, and the creation and deletion commands, which act on
// the document's item list.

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

void TVLRBaseLabel::NotifyUndoRedo() {
    if (OnUndoRedoEvent) OnUndoRedoEvent(this, fHistory.UndoEmpty(), fHistory.RedoEmpty());
}

// --- Save point ----------------------------------------------------------------------------

void TVLRBaseLabel::SetModified(bool aValue) {
    // The window's mark follows the history's notice.
    if (fHistory.SetModified(aValue)) NotifyUndoRedo();
}

// --- Re-created items ----------------------------------------------------------------------

// --- Replaying -----------------------------------------------------------------------------

void TVLRBaseLabel::Replay(bool aUndo) {
    if (aUndo ? fHistory.UndoEmpty() : fHistory.RedoEmpty()) return;
    struct TReplaying {
        TVLRUndoHistory& fHistory;
        ~TReplaying() { fHistory.EndReplaying(); }
    } replaying{fHistory};
    fHistory.BeginReplaying();
    bool points = false;
    bool recreated = false;
    std::unordered_set<int32_t> moved;
    do {
        std::unique_ptr<TVLRCmd> cmd = fHistory.TakeForReplay(aUndo);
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
        recreated = recreated || kind == TCmdKind::Delete;
    } while (fHistory.GroupContinues(aUndo));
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
    fHistory.Replayed(fOptions.Contains(loUndoRedo));
    // The items changed back: an inspector shows their values again.
    ChangeValue(chPropItem);
    NotifyUndoRedo();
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
