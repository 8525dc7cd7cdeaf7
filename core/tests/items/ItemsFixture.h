#pragma once

// The document every item test starts from: units in millimetres, drawing scale 1, undo on.

#include "core/document/Measure.h"
#include "core/tests/items/ItemsTestLabel.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace kvt::test {

// A point as a pair, for comparisons.
inline std::pair<int64_t, int64_t> Pt(const TKVTPto& p) {
    return {p.bX, p.bY};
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
