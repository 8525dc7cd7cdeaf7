// Placing a FieldRepeat run at a label without walking every label before it.
#include "core/document/merge/Data.h"

#include <algorithm>

namespace kvt {

bool TVLRData::SeekSteps(int64_t aSteps) {
    if (!fLinkData || fFieldRepeat.isEmpty() || fCopyStarts.empty() || aSteps < 0) return false;
    const int64_t total = fCopyStarts.back() + fCopyCounts.back();
    if (aSteps >= total) {
        // Past the records a CSV file or JSON array stays on its last record and Next counts
        // that record's copies over again, so the copy is the steps since it began modulo its
        // copies. A dataset's cursor past its end is its own: only walking reproduces Next.
        if (fType != dtyCsv && fType != dtyJson) return false;
        const size_t last = fCopyStarts.size() - 1;
        if (!MovePos(static_cast<int32_t>(last + 1))) return false;
        fRecordRepeat = fCopyCounts[last];
        fPosRepeat = static_cast<int32_t>((aSteps - fCopyStarts[last]) % fCopyCounts[last] + 1);
        return true;
    }
    const auto it = std::upper_bound(fCopyStarts.begin(), fCopyStarts.end(), aSteps);
    const size_t record = static_cast<size_t>(it - fCopyStarts.begin()) - 1;
    if (!MovePos(static_cast<int32_t>(record + 1))) return false;
    fRecordRepeat = fCopyCounts[record];
    fPosRepeat = static_cast<int32_t>(aSteps - fCopyStarts[record] + 1);
    return true;
}

} // namespace kvt
