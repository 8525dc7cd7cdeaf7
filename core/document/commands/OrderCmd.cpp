#include "core/document/commands/OrderCmd.h"

#include "core/document/face/Document.h"

#include <limits>
#include <unordered_map>

namespace kvt {

TVLROrderCmd::TVLROrderCmd(TVLRBaseLabel& aDocument) : TVLRCmd(TCmdKind::Order, aDocument) {
    const int32_t count = aDocument.ItemsCount();
    fOrder.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i)
        fOrder.push_back(aDocument.Item(i)->InID());
}

void TVLROrderCmd::AddCommand(TVLRBaseLabel& aDocument) {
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
    const int32_t count = fDocument->ItemsCount();
    std::vector<size_t> ranks;
    ranks.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
        const auto it = rank.find(fDocument->Item(i)->InID());
        ranks.push_back(it == rank.end() ? std::numeric_limits<size_t>::max() : it->second);
    }
    fDocument->ReorderItems(ranks);
}

void TVLROrderCmd::Replay(bool aUndoing) {
    Replaying(aUndoing, [this] {
        // The order as it is now goes to the other stack, then the recorded one comes back.
        Push(std::unique_ptr<TVLROrderCmd>(new TVLROrderCmd(*fDocument)));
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
