#pragma once

// The pointer-driven editing of a document (grips, the crossing-point worker, dimension
// recalculation) lives in a layer above the document. The document declares what it
// calls here and forwards its own editing members to the engine installed on it; without an
// engine those members do nothing.

namespace kvt {

class TVLRBaseLabel;

class IVLREditingEngine {
public:
    virtual ~IVLREditingEngine() = default;
    // Rebuilds the grips of the selection (TVLRBaseLabel::SetSelPoints).
    virtual void FillSelPoints(TVLRBaseLabel& aDocument) = 0;
    // Starts or queues the computation of the crossing points (TVLRBaseLabel::SetIntersections).
    virtual void CheckIntersetions(TVLRBaseLabel& aDocument) = 0;
    // Stops the crossing-point worker and waits for it; the document calls this before it goes.
    virtual void TerminarThread(TVLRBaseLabel& aDocument) = 0;
    // Recomputes the values of the dimension items.
    virtual void CalcDimValues(TVLRBaseLabel& aDocument) = 0;
};

} // namespace kvt
