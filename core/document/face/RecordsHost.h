#pragma once

// What the document's records ask of the document beyond its parts: emptying it before a read, the
// settings objects it owns, its items and library symbols, the defaults a read leaves it with, and
// the document itself for the layers and styles a read makes on it. The document's private adapter
// (DocumentHosts_p.h) implements it; the records base holds this and the parts, never the whole
// document.

#include "core/foundation/Types.h"

#include <memory>
#include <vector>

namespace kvt {

class IVLRItemHost;
class TVLRBackSurf;
class TVLRBaseItem;
class TVLRBaseLabel;
class TVLRBaseLibSymbol;
class TVLRSettings;

class IVLRRecordsHost {
public:
    // The document itself, for the stream and clipboard bodies that read and write it whole.
    virtual TVLRBaseLabel* Face() = 0;
    // The document as the layers and dimension styles a read makes see it.
    virtual IVLRItemHost* ItemHost() = 0;
    virtual void Clear(TKVTClearOpts aValue, bool aPaint) = 0;
    virtual void CreateDefaults() = 0;
    virtual void CleanLibray() = 0;
    virtual TVLRBackSurf* BackSurf() = 0;
    virtual TVLRSettings* Settings() = 0;
    virtual const std::vector<std::unique_ptr<TVLRBaseItem>>& ItemList() const = 0;
    virtual const std::vector<std::unique_ptr<TVLRBaseLibSymbol>>& SymbolList() const = 0;
    virtual std::unique_ptr<TVLRBaseLibSymbol> AddSymbol(std::unique_ptr<TVLRBaseLibSymbol> aSymbol,
                                                         bool aDeleteIfExists) = 0;

protected:
    ~IVLRRecordsHost() = default;
};

} // namespace kvt
