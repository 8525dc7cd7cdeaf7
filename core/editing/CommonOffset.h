#pragma once

// The common offset of a grid move of several items on one axis: an item that cannot move
// makes it 0 for good; otherwise the smaller signed offset wins, so that on a move to the left
// or upwards the largest step is taken.

#include <cstdint>

namespace kvt::editing {

struct TCommonOffset {
    bool Started = false;
    bool Zero = false;
    int64_t Value = 0;
    void Take(int64_t v) {
        if (Zero) return;
        if (!Started || v == 0) {
            Started = true;
            Value = v;
            Zero = v == 0;
        } else if (v < Value) {
            Value = v;
        }
    }
};

} // namespace kvt::editing
