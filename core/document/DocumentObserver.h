#pragma once

// An observer that knows the document it watches: it detaches itself when it goes, and a
// document that goes first leaves it watching nothing.

#include "core/foundation/Types.h"

namespace kvt {

class TVLRBaseLabel;

class TVLRObserver : public IKVObserver {
public:
    ~TVLRObserver() override;
    // Detaches from the document watched so far and attaches to aDocument (nullptr: none).
    void Watch(TVLRBaseLabel* aDocument);
    TVLRBaseLabel* Document() const { return fDocument; }

private:
    // The document clears this back reference when it goes first; no setter should offer that.
    friend class TVLRBaseLabel;
    friend class TVLRChangeNotices;
    TVLRBaseLabel* fDocument = nullptr;
};

} // namespace kvt
