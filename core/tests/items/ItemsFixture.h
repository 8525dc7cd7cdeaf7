#pragma once

// The document every item test starts from: units in millimetres, drawing scale 1, undo on.

#include "core/document/settings/Measure.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace kvt::test {

// One millimetre in base units.
inline constexpr int64_t mm = 1000;

// A point as a pair, for comparisons.
inline std::pair<int64_t, int64_t> Pt(const TKVTPto& p) {
    return {p.bX, p.bY};
}

// A flowchart shape of the given kind from (x1, y1) to (x2, y2).
inline TFlow* Flow(TItemsTestLabel& d, TKVTFlowType aType, int64_t x1, int64_t y1, int64_t x2,
                   int64_t y2) {
    return static_cast<TFlow*>(d.AddBaseFlow(x1, y1, x2 - x1, y2 - y1, aType));
}

// A package w x h base units at the origin.
inline TPackage* MakePackage(TItemsTestLabel& aDoc, int64_t w = 50000, int64_t h = 40000) {
    auto* p = aDoc.NewItem<TPackage>(false);
    p->SetCoords({0, 0, w, h});
    return p;
}

class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override { doc = std::make_unique<TItemsTestLabel>(); }

    // A drawing at 1:aScale.
    void UseDrawScale(int64_t aScale) {
        doc->SetEditorMode(emDrawing);
        doc->Measure()->SetDrawScale(aScale);
    }

    // The item written as a one-item document and read back into a second document.
    TVLRBaseItem* RoundTrip(TItemsTestLabel& aTarget) {
        aTarget.LoadKinds(doc->SaveItems());
        return aTarget.GetItem(aTarget.GetItemsCount());
    }

    std::unique_ptr<TItemsTestLabel> doc;
};

} // namespace kvt::test
