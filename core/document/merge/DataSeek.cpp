// Placing a FieldRepeat run at a label without walking every label before it.
#include "core/document/merge/Data.h"

#include <algorithm>

namespace kvt {

bool TVLRData::SeekSteps(int64_t aSteps) {
    if (!fLinkData || fFieldRepeat.isEmpty() || fCopyStarts.empty() || aSteps < 0) return false;
    const int64_t total = fCopyStarts.back() + fCopyCounts.back();
    // Past the records Next repeats the last one in ways that depend on the source's kind.
    if (aSteps >= total) return false;
    const auto it = std::upper_bound(fCopyStarts.begin(), fCopyStarts.end(), aSteps);
    const size_t record = static_cast<size_t>(it - fCopyStarts.begin()) - 1;
    if (!MovePos(static_cast<int32_t>(record + 1))) return false;
    fRecordRepeat = fCopyCounts[record];
    fPosRepeat = static_cast<int32_t>(aSteps - fCopyStarts[record] + 1);
    return true;
}

} // namespace kvt
