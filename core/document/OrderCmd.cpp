#include "core/document/OrderCmd.h"

#include "core/document/Document.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace kvt {

TVLROrderCmd::TVLROrderCmd(TVLRBaseLabel& aDocument) : TVLRCmd(TCmdKind::Order, aDocument) {
    fOrder.reserve(aDocument.fItems.size());
    for (const auto& item : aDocument.fItems)
        fOrder.push_back(item->InID());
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
    const auto rankOf = [&rank](const std::unique_ptr<TVLRBaseItem>& aItem) {
        const auto it = rank.find(aItem->InID());
        return it == rank.end() ? std::numeric_limits<size_t>::max() : it->second;
    };
    auto& items = fDocument->fItems;
    std::stable_sort(items.begin(), items.end(),
                     [&](const auto& a, const auto& b) { return rankOf(a) < rankOf(b); });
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
