#include "core/document/base/MadeOn.h"
#include "core/document/face/DocumentHosts_p.h"
#include "core/document/files/ImageFiles.h"

namespace kvt {

TVLRDocumentParts::TVLRDocumentParts(TVLRBaseLabel& aDocument)
    : fHosts(std::make_unique<TVLRDocumentHosts>(aDocument)) {}

TVLRDocumentParts::~TVLRDocumentParts() = default;

TVLRBaseLabel::operator IVLRCommandHost&() {
    return HostsOf(*this);
}

QString ImageFolderPath(const TVLRBaseLabel& aDocument) {
    return ImageFolderPath(static_cast<const IVLRFileHost&>(HostsOf(aDocument)));
}

template <> IVLRItemHost* TVLRMadeOn<IVLRItemHost>::Host() const {
    return fHost ? fHost : fDocument ? &HostsOf(*fDocument) : nullptr;
}

template <> IVLRMergeHost* TVLRMadeOn<IVLRMergeHost>::Host() const {
    return fHost ? fHost : fDocument ? &HostsOf(*fDocument) : nullptr;
}

template <> IVLRSettingsHost* TVLRMadeOn<IVLRSettingsHost>::Host() const {
    return fHost ? fHost : fDocument ? &HostsOf(*fDocument) : nullptr;
}

} // namespace kvt
