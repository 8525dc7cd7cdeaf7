#pragma once

// The document an object of core/document is made on, as its constructor is handed it: the
// document itself, as the item kinds, the front ends and applications pass it, or, inside
// core/document, the host the document hands its own objects. The object keeps the host only;
// the document turns into one of its hosts inside core/document alone (DocumentHosts_p.h), and
// outside it a host is a name without a body.

#include <cstddef>

namespace kvt {

class IVLRItemHost;
class IVLRMergeHost;
class IVLRSettingsHost;
class TVLRBaseLabel;

template <class H> class TVLRMadeOn {
public:
    TVLRMadeOn(TVLRBaseLabel* aDocument) : fDocument(aDocument) {}
    TVLRMadeOn(H* aHost) : fHost(aHost) {}
    TVLRMadeOn(std::nullptr_t) {}

    // The host given, or the one the document hands; nullptr for none.
    H* Host() const;

private:
    TVLRBaseLabel* fDocument = nullptr;
    H* fHost = nullptr;
};

// Defined with the document's hosts.
template <> IVLRItemHost* TVLRMadeOn<IVLRItemHost>::Host() const;
template <> IVLRMergeHost* TVLRMadeOn<IVLRMergeHost>::Host() const;
template <> IVLRSettingsHost* TVLRMadeOn<IVLRSettingsHost>::Host() const;

} // namespace kvt
