#pragma once

// The generic test document with the symbol layer's factories: its library reader and its
// definitions are the symbol layer's.

#include "TestLabel.h"

#include "core/symbols/Symbol.h"
#include "core/symbols/SymbolLibrary.h"

namespace kvt::test {

// The placed symbol of the test front end: the core item with empty drawing.
class TTestSymbol : public TVLRBaseSymbol {
public:
    TTestSymbol(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseSymbol(aOwner, aPreview) {}
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};

class TSymbolLabel : public TTestLabel {
public:
    // A symbol of the current definition with its anchor at (x, y).
    TVLRBaseItem* AddBaseSymbol(int64_t x, int64_t y) override {
        auto* s = NewItem<TTestSymbol>(false);
        s->SetBase(1, x, y);
        s->SetSymbol(CurrentLibSym());
        return s;
    }
    std::unique_ptr<TVLRBaseLibrary> NewLibrary() override { return std::make_unique<TVLRLibrary>(); }
    std::unique_ptr<TVLRBaseLibSymbol> NewLibSymbol() override {
        return std::make_unique<TVLRLibSymbol>();
    }
};

} // namespace kvt::test
