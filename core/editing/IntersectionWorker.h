#pragma once

// The background pass that finds where the visible items cross. The user-interface thread
// takes each item's shape (a copy), a worker thread pairs the shapes, and the completion goes
// back to the user-interface thread through the dispatcher, which publishes the crossings
// under the document's lock. The worker never reads a live item.

#include "core/document/items/ItemCrossings.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kvt {

// Every crossing of the shapes, pairs in list order (i < j). Pairs whose boxes do not meet are
// skipped; a pair that raises an error gives none of its crossings and the pass goes on. Stops
// early (returning what it has) when aStop is requested.
std::vector<TIntSecPoint> ComputeCrossings(const std::vector<TVLRCrossShape>& aShapes,
                                           std::stop_token aStop = {});

// The crossing of one pair, as IntersectsWith. Tests put their own in place (a failing or a
// slow pair) with SetCrossPairForTesting; an empty function gives IntersectsWith back. A pass
// takes the function in force when it starts.
using TCrossPair = std::function<void(const TVLRCrossShape&, const TVLRCrossShape&,
                                      std::vector<TIntSecPoint>&)>;
void SetCrossPairForTesting(TCrossPair aPair);

// One running pass. The owner starts it with the shapes and a completion; Stop asks the
// worker to end and waits for it at most aTimeout. A worker that outlives the wait keeps only
// its own copy of the shapes and a completion that Stop has disarmed, so it can no longer
// reach the owner.
class TIntersectionPass {
public:
    using TCompletion = std::function<void(std::vector<TIntSecPoint>)>;

    TIntersectionPass(std::vector<TVLRCrossShape> aShapes, TCompletion aCompletion);
    ~TIntersectionPass();
    TIntersectionPass(const TIntersectionPass&) = delete;
    TIntersectionPass& operator=(const TIntersectionPass&) = delete;

    // True when the worker ended within aTimeoutMs; the completion never runs after Stop.
    bool Stop(int aTimeoutMs);

private:
    struct TShared;
    std::shared_ptr<TShared> fShared;
    std::jthread fThread;
};

} // namespace kvt
