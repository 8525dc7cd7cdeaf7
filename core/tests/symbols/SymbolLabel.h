#pragma once

// The generic test document with the symbol layer's factories: its library reader and its
// definitions are the symbol layer's.

#include "TestLabel.h"

#include "core/symbols/SymbolLibrary.h"

namespace kvt::test {

class TSymbolLabel : public TTestLabel {
public:
    std::unique_ptr<TVLRBaseLibrary> NewLibrary() override { return std::make_unique<TVLRLibrary>(); }
    std::unique_ptr<TVLRBaseLibSymbol> NewLibSymbol() override {
        return std::make_unique<TVLRLibSymbol>();
    }
};

} // namespace kvt::test
