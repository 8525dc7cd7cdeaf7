#pragma once

// What the change notices and the read bracket (TVLRChangeNotices, ChangeNotices.h) ask of the
// document they serve beyond its parts: the document's private adapter (DocumentHosts_p.h)
// implements it. A read empties and rebuilds the whole document, and an observer that tracks its
// document is handed the document itself.

#include "core/foundation/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

class IVLRChangeNoticesHost {
public:
    // The document itself, for the observers that track the one they watch.
    virtual TVLRBaseLabel* Face() = 0;
    virtual TVelloraOptions Options() const = 0;
    virtual void SetOptions(TVelloraOptions aValue) = 0;
    virtual bool GetEditable() const = 0;
    virtual void EditInspect(int64_t aProp, int64_t aNumber) = 0;
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const = 0;
    virtual int32_t MaxID() const = 0;
    virtual void SetMaxID(int32_t aID) = 0;
    // Emptying the document before a read, and after a failed one.
    virtual void Clear(TKVTClearOpts aValue, bool aPaint) = 0;
    virtual void CreateDefaults() = 0;
    virtual void FreeItems(const std::vector<TVLRBaseItem*>& aItems) = 0;
    // What follows a read and the end of an update batch.
    virtual void AssignSymbolAndFlowLinks() = 0;
    virtual void SortItemsZLayer() = 0;
    virtual void CheckBackLayer() = 0;
    virtual void CheckIntersetions() = 0;
    virtual void FillSelPoints() = 0;

protected:
    ~IVLRChangeNoticesHost() = default;
};

} // namespace kvt
