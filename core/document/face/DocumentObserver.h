#pragma once

// An observer that knows the document it watches: it detaches itself when it goes, and a
// document that goes first leaves it watching nothing.

#include "core/foundation/Types.h"

namespace kvt {

class TVLRBaseLabel;

class TVLRObserver : public IKVObserver {
public:
    ~TVLRObserver() override;
    // Detaches from the document watched so far and attaches to aDocument (nullptr: none). A
    // document that attaches or detaches the observer, or goes first, calls it too: this is the
    // one place that sets the back reference.
    void Watch(TVLRBaseLabel* aDocument);
    TVLRBaseLabel* Document() const { return fDocument; }

private:
    TVLRBaseLabel* fDocument = nullptr;
};

} // namespace kvt
