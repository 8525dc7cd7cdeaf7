#pragma once

// The parts that hold a document's state by concern (each header says what its part holds),
// and the private adapter through which the document's own classes ask it (DocumentHosts_p.h).
// The document derives from this class before its operation classes, so that the parts and the
// adapter are built before those classes, which keep references to them, and go after them.

#include "core/document/merge/MergeState.h"
#include "core/document/parts/DocumentLayers.h"
#include "core/document/parts/DocumentSelection.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/document/parts/UndoHistory.h"

#include <memory>

namespace kvt {

class TVLRBaseLabel;
class TVLRDocumentHosts;

class TVLRDocumentParts {
protected:
    explicit TVLRDocumentParts(TVLRBaseLabel& aDocument);
    ~TVLRDocumentParts();
    TVLRDocumentParts(const TVLRDocumentParts&) = delete;
    TVLRDocumentParts& operator=(const TVLRDocumentParts&) = delete;

    // The adapter comes first, so that it outlives everything that asks through it.
    std::unique_ptr<TVLRDocumentHosts> fHosts;
    // The layers come before the rest, so that they outlive the items on them.
    TVLRDocumentLayers fLayerState;
    TVLRDocumentUnits fUnitState;
    TVLRMergeState fMergeState;
    TVLRDocumentSelection fSelectionState;
    TVLRUndoHistory fHistory;
};

} // namespace kvt
