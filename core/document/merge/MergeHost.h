#pragma once

// What the print merge asks of the document it belongs to: the merge state it is kept in, the sheet
// and the units its print layout is measured in, the items it binds and the preview clones it makes
// of them. The document's private adapter (DocumentHosts_p.h) implements it; the merge's classes
// hold this, never the whole document.

#include "core/foundation/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRMeasure;
class TVLRMergeState;

class IVLRMergeHost {
public:
    // The document itself, for what hands it on (an owner asked for by code above the merge).
    virtual TVLRBaseLabel* Face() = 0;
    virtual bool Loading() const = 0;
    virtual TKVTEditorMode EditorMode() const = 0;
    virtual TVLRMergeState& MergeState() = 0;
    virtual TVLRMeasure* Measure() = 0;
    virtual void SetModified(bool aValue) = 0;
    virtual void ResetPrinter() = 0;
    virtual float GetVal(int32_t aValue, bool aRestric) const = 0;
    virtual int32_t SetVal(float aValue, bool aRestric) const = 0;
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const = 0;
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& PreviewList() const = 0;
    virtual void Clear(TKVTClearOpts aValue, bool aPaint) = 0;
    virtual TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) = 0;

protected:
    ~IVLRMergeHost() = default;
};

} // namespace kvt
