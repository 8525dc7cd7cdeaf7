#pragma once

// Mouse-move filters: an editor surface passes a move on only when it is far enough from the
// last one passed on, or late enough after it, so dragging does not repaint on every tiny step.

#include "core/foundation/Types.h"

#include <cstdint>
#include <functional>

class QObject;

namespace kvt {

// Milliseconds from a monotonic clock. The default is a stopwatch started when the filter is
// made; tests give their own.
using TMouseFilterClock = std::function<int64_t()>;

template <typename T> class TMouseFilterT {
public:
    struct TPosition {
        T X;
        T Y;
    };

    explicit TMouseFilterT(TMouseFilterClock clock = {});

    // Whether the move to (X, Y) is passed on. A disabled filter passes every move.
    bool FilterMouseMove(QObject* Sender, TShiftState Shift, T X, T Y);
    // Forget the last position; the next move is passed on.
    void ResetPos();
    void SetEnabled(bool aEnabled) { FEnabled = aEnabled; }
    bool Enabled() const { return FEnabled; }
    // The owner's limits: the interval in milliseconds and the distance in pixels below both
    // of which a move is dropped.
    void SetLimits(int32_t aMinTime, int32_t aMinDistance) {
        FMinTimeBetweenUpdates = aMinTime;
        FMinDistanceBetweenUpdates = aMinDistance;
    }

private:
    int64_t Now() const { return FStopwatch(); }

    TPosition FLastPosition{T(-1), T(-1)};
    int64_t FLastUpdateTime = 0;
    int32_t FMinTimeBetweenUpdates = 50;
    int32_t FMinDistanceBetweenUpdates = 5;
    TMouseFilterClock FStopwatch;
    bool FEnabled = false;
};

// Integer positions.
using TMouseFilter = TMouseFilterT<int32_t>;
// Single positions.
using TMouseFilterS = TMouseFilterT<float>;

extern template class TMouseFilterT<int32_t>;
extern template class TMouseFilterT<float>;

} // namespace kvt
