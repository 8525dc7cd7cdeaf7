#pragma once

// The document's lists are numbered from 1 in its public accessors.

#include "core/document/base/DocumentErrors.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

// Element Index (from 1), nullptr outside the list.
template <class T> T* ListAtIndex(const std::vector<std::unique_ptr<T>>& aList, int32_t Index) {
    if (Index < 1 || static_cast<size_t>(Index) > aList.size()) return nullptr;
    return aList[static_cast<size_t>(Index - 1)].get();
}

// The public list accessors: nothing for 0 and above the count, the list's range error for a
// negative index.
template <class T> T* ListAt(const std::vector<std::unique_ptr<T>>& aList, int32_t Index) {
    if (Index < 0) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return ListAtIndex(aList, Index);
}

} // namespace kvt
