#pragma once

// The shorthand of the four address tables: a cell that applies to the items that are (or
// implement) C, with the item as `it` and the edit as `e` in its body.

#include "core/editing/PropEdit.h"

#define KVT_PROP_ON(C, ...)                                                                        \
    [](::kvt::TPropEdit& e) -> bool {                                                              \
        C* p = e.As<C>();                                                                          \
        if (!p) return false;                                                                      \
        [[maybe_unused]] C& it = *p;                                                               \
        __VA_ARGS__;                                                                               \
        return true;                                                                               \
    }
