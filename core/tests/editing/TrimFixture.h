#pragma once

// A drawing of real kinds with the editing engine installed, for the trims, extensions, joins
// and arrangements: the item tests' front end, the tracker cleared around each test, and
// readers of the items' geometry.

#include "EditingFixture.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace kvt::test {

class TrimTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        TAct::ClearState();
        TAct::Reset();
        // The intersection requests are counted, not run: no worker outlives a test.
        auto engine = std::make_unique<TCountingEditingEngine>();
        Engine = engine.get();
        doc.SetEditingEngine(std::move(engine));
    }
    void TearDown() override { TAct::ClearState(); }

    TVLRBaseItem* Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return doc.AddBaseLine(x1, y1, x2, y2);
    }
    TVLRBaseItem* Poly(std::initializer_list<int64_t> c) {
        return doc.AddBasePolyLine(std::span<const int64_t>(c.begin(), c.size()));
    }
    TVLRBaseItem* Polygon(std::initializer_list<int64_t> c) {
        return doc.AddBasePolygon(std::span<const int64_t>(c.begin(), c.size()));
    }
    TVLRBaseItem* Arc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
        return doc.AddBaseArc(x1, y1, x2, y2, x3, y3);
    }
    void Select(std::initializer_list<TVLRBaseItem*> aItems) {
        doc.ClearSelection(false);
        for (TVLRBaseItem* it : aItems)
            doc.AddToSelection(it, false);
    }

    // Points of an item as X, Y pairs.
    static std::vector<int64_t> Coords(const TVLRBaseItem* aItem) {
        std::vector<int64_t> out;
        for (const TKVTPto& p : aItem->Points()) {
            out.push_back(p.bX);
            out.push_back(p.bY);
        }
        return out;
    }
    // The start and end of an arc as X, Y pairs.
    static std::vector<int64_t> ArcEnds(const TVLRBaseItem* aItem) {
        const auto* g = dynamic_cast<const IVLRArcGeometry*>(aItem);
        if (!g) return {};
        const TKVTPto a = g->GetPto(1), b = g->GetPto(3);
        return {a.bX, a.bY, b.bX, b.bY};
    }
    // The items of a kind, in drawing order.
    std::vector<TVLRBaseItem*> OfKind(TKVTItemType aKind) const {
        std::vector<TVLRBaseItem*> out;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            if (doc.GetItem(i)->ItemType() == aKind) out.push_back(doc.GetItem(i));
        return out;
    }

    TItemsTestLabel doc;
    TCountingEditingEngine* Engine = nullptr;
};

// Equal within aTol in every coordinate (arc ends are rounded from the circle).
inline ::testing::AssertionResult Near(const std::vector<int64_t>& aGot,
                                       const std::vector<int64_t>& aWant, int64_t aTol = 2) {
    bool ok = aGot.size() == aWant.size();
    for (size_t i = 0; ok && i < aGot.size(); ++i)
        ok = std::llabs(aGot[i] - aWant[i]) <= aTol;
    if (ok) return ::testing::AssertionSuccess();
    auto text = [](const std::vector<int64_t>& v) {
        std::string s;
        for (int64_t x : v)
            s += std::to_string(x) + " ";
        return s;
    };
    return ::testing::AssertionFailure() << "got " << text(aGot) << "want " << text(aWant);
}

} // namespace kvt::test
