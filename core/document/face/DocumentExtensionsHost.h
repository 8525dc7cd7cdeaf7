#pragma once

// What the operations through the installed extensions (TVLRDocumentExtensions,
// DocumentExtensions.h) ask of the document they serve beyond its history: the document's private
// adapter (DocumentHosts_p.h) implements it. The importer and the map composer are handed the
// document itself.

#include "core/foundation/Types.h"

namespace kvt {

class IVLRCommandHost;
class TVLRBaseLabel;
class TVLRMapping;
struct TVLRGMLImportState;

class IVLRDocumentExtensionsHost {
public:
    virtual TVLRBaseLabel* Face() = 0;
    // The same document as an import's one undo step records on it (CommandHost.h).
    virtual IVLRCommandHost& Commands() = 0;
    virtual TVelloraOptions Options() const = 0;
    virtual TVLRMapping* Mapping() = 0;
    virtual const TVLRGMLImportState& GMLImport() const = 0;

protected:
    ~IVLRDocumentExtensionsHost() = default;
};

} // namespace kvt
