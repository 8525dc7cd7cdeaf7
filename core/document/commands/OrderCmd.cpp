#include "core/document/commands/OrderCmd.h"

#include "core/document/items/Item.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/UndoHistory.h"

#include <limits>
#include <unordered_map>

namespace kvt {

TVLROrderCmd::TVLROrderCmd(IVLRCommandHost& aDocument) : TVLRCmd(TCmdKind::Order, aDocument) {
    fOrder.reserve(aDocument.ItemList().size());
    for (const auto& item : aDocument.ItemList())
        fOrder.push_back(item->InID());
}

void TVLROrderCmd::AddCommand(IVLRCommandHost& aDocument) {
    if (!aDocument.Options().Contains(loUndoRedo)) return;
    if (!aDocument.History().Undoing() && !aDocument.History().Redoing()) aDocument.DropRedo();
    Push(std::unique_ptr<TVLROrderCmd>(new TVLROrderCmd(aDocument)));
}

void TVLROrderCmd::RestoreState() {
    // The steps after this one are undone before it: the same items stand, in another order.
    // An item the order does not name keeps its place after those it names.
    std::unordered_map<int32_t, size_t> rank;
    for (size_t i = 0; i < fOrder.size(); ++i)
        rank.emplace(fOrder[i], i);
    std::vector<size_t> ranks;
    ranks.reserve(fHost->ItemList().size());
    for (const auto& item : fHost->ItemList()) {
        const auto it = rank.find(item->InID());
        ranks.push_back(it == rank.end() ? std::numeric_limits<size_t>::max() : it->second);
    }
    fHost->ReorderItems(ranks);
}

void TVLROrderCmd::Replay(bool aUndoing) {
    Replaying(aUndoing, [this] {
        // The order as it is now goes to the other stack, then the recorded one comes back.
        Push(std::unique_ptr<TVLROrderCmd>(new TVLROrderCmd(*fHost)));
        RestoreState();
    });
}

void TVLROrderCmd::Undo() {
    Replay(true);
}

void TVLROrderCmd::Redo() {
    Replay(false);
}

} // namespace kvt
