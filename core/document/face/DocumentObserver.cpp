#include "core/document/face/DocumentObserver.h"

#include "core/document/face/Document.h"

#include <utility>

namespace kvt {

TVLRObserver::~TVLRObserver() {
    if (fDocument) fDocument->Detach(this);
}

void TVLRObserver::Watch(TVLRBaseLabel* aDocument) {
    if (aDocument == fDocument) return;
    // Set first: the document's Attach and Detach call back here and find nothing to do.
    TVLRBaseLabel* const before = std::exchange(fDocument, aDocument);
    if (before) before->Detach(this);
    if (aDocument) aDocument->Attach(this);
}

} // namespace kvt
