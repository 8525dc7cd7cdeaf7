#include "core/document/base/ChangeCount.h"

#include <atomic>

namespace kvt {

namespace {

std::atomic<uint64_t> gDocumentChanges{0};

} // namespace

uint64_t DocumentChanges() {
    return gDocumentChanges.load(std::memory_order_relaxed);
}

void NoteDocumentChange() {
    gDocumentChanges.fetch_add(1, std::memory_order_relaxed);
}

} // namespace kvt
