#include "core/editing/IntersectionWorker.h"

#include "core/rtl/UiDispatcher.h"

#include <chrono>
#include <condition_variable>

namespace kvt {

namespace {

bool BoxesMeet(const TKVTRect& a, const TKVTRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

std::mutex gPairLock;
std::shared_ptr<const TCrossPair> gPair;

std::shared_ptr<const TCrossPair> CrossPair() {
    std::lock_guard lock(gPairLock);
    return gPair;
}

} // namespace

void SetCrossPairForTesting(TCrossPair aPair) {
    auto pair = aPair ? std::make_shared<const TCrossPair>(std::move(aPair)) : nullptr;
    std::lock_guard lock(gPairLock);
    gPair = std::move(pair);
}

std::vector<TIntSecPoint> ComputeCrossings(const std::vector<TVLRCrossShape>& aShapes,
                                           std::stop_token aStop) {
    const std::shared_ptr<const TCrossPair> replaced = CrossPair();
    std::vector<TIntSecPoint> found, pair;
    const size_t n = aShapes.size();
    for (size_t i = 0; i < n; ++i) {
        const TVLRCrossShape& a = aShapes[i];
        if (a.Shape == TVLRCrossShape::csNone) continue;
        for (size_t j = i + 1; j < n; ++j) {
            // Checked per pair: a stop must not wait for a whole row of a large drawing.
            if (aStop.stop_requested()) return found;
            const TVLRCrossShape& b = aShapes[j];
            if (b.Shape == TVLRCrossShape::csNone || !BoxesMeet(a.Box, b.Box)) continue;
            // Gathered apart, so that a pair failing halfway leaves none of its crossings.
            pair.clear();
            try {
                if (replaced)
                    (*replaced)(a, b, pair);
                else
                    IntersectsWith(a, b, pair);
            } catch (...) {
                // One pair that fails costs only its own crossings.
                continue;
            }
            found.insert(found.end(), pair.begin(), pair.end());
        }
    }
    return found;
}

// What the worker and its owner share: the completion, disarmed by Stop under the lock, and
// the end of the worker, which Stop waits for without the user-interface thread's help.
struct TIntersectionPass::TShared {
    // Held while the completion runs, so that Stop on another thread waits for a completion
    // already under way; recursive because the completion may stop its own pass.
    std::recursive_mutex Run;
    std::mutex Lock;
    std::condition_variable Ended;
    bool Finished = false;
    TCompletion Completion;
};

TIntersectionPass::TIntersectionPass(std::vector<TVLRCrossShape> aShapes, TCompletion aCompletion)
    : fShared(std::make_shared<TShared>()) {
    fShared->Completion = std::move(aCompletion);
    fThread = std::jthread([shared = fShared, shapes = std::move(aShapes)](std::stop_token stop) {
        std::vector<TIntSecPoint> result = ComputeCrossings(shapes, stop);
        if (!stop.stop_requested()) {
            try {
                UiInvoke(
                    [shared, result = std::move(result)]() mutable {
                        std::lock_guard run(shared->Run);
                        TCompletion completion;
                        {
                            std::lock_guard lock(shared->Lock);
                            completion = std::move(shared->Completion);
                            shared->Completion = nullptr;
                        }
                        if (completion) completion(std::move(result));
                    },
                    stop);
            } catch (...) {
                // The application is closing: nobody waits for these crossings.
            }
        }
        {
            std::lock_guard lock(shared->Lock);
            shared->Finished = true;
        }
        shared->Ended.notify_all();
    });
}

TIntersectionPass::~TIntersectionPass() {
    Stop(0);
    // A worker still running keeps its shared state alive on its own; let it end by itself.
    if (fThread.joinable()) {
        bool finished;
        {
            std::lock_guard lock(fShared->Lock);
            finished = fShared->Finished;
        }
        if (finished)
            fThread.join();
        else
            fThread.detach();
    }
}

bool TIntersectionPass::Stop(int aTimeoutMs) {
    {
        std::lock_guard run(fShared->Run);
        std::lock_guard lock(fShared->Lock);
        fShared->Completion = nullptr;
    }
    fThread.request_stop();
    std::unique_lock lock(fShared->Lock);
    return fShared->Ended.wait_for(lock, std::chrono::milliseconds(aTimeoutMs),
                                   [&] { return fShared->Finished; });
}

} // namespace kvt
