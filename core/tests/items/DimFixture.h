#pragma once

// What the dimension tests share: a dimension made with chosen points (the rest stay at
// (0, 0)).

#include "core/tests/document/TestGuards.h"
#include "core/tests/items/ItemsFixture.h"

#include <QLocale>
#include <numbers>
#include <utility>
#include <vector>

namespace kvt::test {

using namespace Qt::StringLiterals;

// A new dimension of the kind with points set by number, measured once.
inline TDim* MakeDim(TItemsTestLabel& aDoc, TKVDimType aType,
                     const std::vector<std::pair<int32_t, TKVTPto>>& aPoints) {
    TDim* dim = aDoc.NewItem<TDim>(aType, false);
    for (const auto& [index, p] : aPoints)
        dim->SetBase(index, p.bX, p.bY);
    dim->UpdateBounds();
    dim->CalcValues(0);
    return dim;
}

class DimTest : public ItemsTest {};

} // namespace kvt::test
