#pragma once

// The shorthand of the four address tables: a cell that applies to the items that are (or
// implement) C, with the item as `it` and the edit as `e` in its body.

#include "core/editing/PropEdit.h"

#include <initializer_list>
#include <vector>

#define KVT_PROP_ON(C, ...)                                                                        \
    [](::kvt::TPropEdit& e) -> bool {                                                              \
        C* p = e.As<C>();                                                                          \
        if (!p) return false;                                                                      \
        [[maybe_unused]] C& it = *p;                                                               \
        __VA_ARGS__;                                                                               \
        return true;                                                                               \
    }

namespace kvt {

// The X and Y cells (ids 1 and 2) of every item's first point, which several rows share.
inline std::vector<TPropCell> FirstPointCells() {
    return {
        {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBaseItem, it.SetPointX(1, e.Float()); e.Put(it.GetPointX(1)))},
        {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseItem, it.SetPointY(1, e.Float()); e.Put(it.GetPointY(1)))},
    };
}

// aCells followed by aMore.
inline std::vector<TPropCell> WithCells(std::vector<TPropCell> aCells,
                                        std::initializer_list<TPropCell> aMore) {
    aCells.insert(aCells.end(), aMore.begin(), aMore.end());
    return aCells;
}

} // namespace kvt
