#pragma once

// What the unit conversions and background queries (TVLRUnitsAndBackground, UnitsAndBackground.h)
// ask of the document they serve beyond its units and layers: the document's private adapter
// (DocumentHosts_p.h) implements it. The drawn extent is that of the document's items.

#include <memory>
#include <vector>

namespace kvt {

class TVLRBaseItem;

class IVLRUnitsAndBackgroundHost {
public:
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const = 0;

protected:
    ~IVLRUnitsAndBackgroundHost() = default;
};

} // namespace kvt
