#pragma once

// The items waiting for their next calculation, in the order they were queued, each once.
// A large batch (a diagram of tens of thousands of shapes) queues every item it makes, so
// whether an item already waits is looked up, not searched.

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvt {

class TVLRBaseItem;

class TVLRCalcQueue {
public:
    // Queues aItem unless it waits already; true when it was added.
    bool Add(TVLRBaseItem* aItem) {
        if (!fQueued.insert(aItem).second) return false;
        fItems.push_back(aItem);
        return true;
    }
    bool empty() const { return fItems.empty(); }
    size_t size() const { return fItems.size(); }
    TVLRBaseItem* operator[](size_t aIndex) const { return fItems[aIndex]; }
    void clear() {
        fItems.clear();
        fQueued.clear();
    }
    // Forgets the items queued after the first aSize.
    void resize(size_t aSize) {
        while (fItems.size() > aSize) {
            fQueued.erase(fItems.back());
            fItems.pop_back();
        }
    }
    template <class TGoing> void EraseIf(TGoing&& aGoing) {
        std::erase_if(fItems, [&](TVLRBaseItem* item) {
            if (!aGoing(item)) return false;
            fQueued.erase(item);
            return true;
        });
    }
    void Swap(TVLRCalcQueue& aOther) noexcept {
        std::swap(fItems, aOther.fItems);
        std::swap(fQueued, aOther.fQueued);
    }

private:
    std::vector<TVLRBaseItem*> fItems;
    std::unordered_set<const TVLRBaseItem*> fQueued;
};

inline void swap(TVLRCalcQueue& a, TVLRCalcQueue& b) noexcept {
    a.Swap(b);
}

} // namespace kvt
