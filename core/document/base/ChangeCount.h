#pragma once

// A process-wide count of the changes documents report to their watchers. A view that keeps a
// picture of a document (the editor's item layer) compares the count it drew at with the
// current one: any notice or state change since then, in any document, makes it draw again.

#include <cstdint>

namespace kvt {

// The count so far; it only grows (wrapping after 2^64 changes).
uint64_t DocumentChanges();
// Counts one change. The documents call it for every notice and state change; code that
// changes what a document shows without one (a picture read in later) calls it too.
void NoteDocumentChange();

} // namespace kvt
