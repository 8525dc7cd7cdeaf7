#pragma once

// The parts that hold a document's state by concern (each header says what its part holds).
// The document derives from this class before its operation classes, so that the parts are
// built before those classes, which keep references to the parts they serve, and go after them.

#include "core/document/merge/MergeState.h"
#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentSelection.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/document/parts/UndoHistory.h"

namespace kvt {

class TVLRDocumentParts {
protected:
    TVLRDocumentParts() = default;
    ~TVLRDocumentParts() = default;
    TVLRDocumentParts(const TVLRDocumentParts&) = delete;
    TVLRDocumentParts& operator=(const TVLRDocumentParts&) = delete;

    // The layers come first, so that they outlive the items on them.
    TVLRDocumentLayers fLayerState;
    TVLRDocumentUnits fUnitState;
    TVLRMergeState fMergeState;
    TVLRDocumentSelection fSelectionState;
    TVLRUndoHistory fHistory;
};

} // namespace kvt
