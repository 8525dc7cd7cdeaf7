#pragma once

// A document whose item factory makes this package's class of a kind where one exists and the
// core class (nothing drawn) otherwise, so the factory and the layouts meet every kind's real
// setters whatever front-end classes are installed.

#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/tests/document/TestLabel.h"
#include "draw/factory/Factory.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kvt::test {

using F = TVLRFactory;
// Item points as (x, y) pairs of base units.
using TPoints = std::vector<std::pair<int64_t, int64_t>>;

class TFactoryKinds : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDoc, TKVTItemType aKind, bool aPreview) override;
    // Kinds whose creation raises (to make a layout fail halfway).
    std::vector<TKVTItemType> Refused;
};

class TFactoryLabel : public TTestLabel {
public:
    TFactoryLabel() {
        auto kinds = std::make_unique<TFactoryKinds>();
        Kinds = kinds.get();
        SetItemFactory(std::move(kinds));
    }
    TFactoryKinds* Kinds = nullptr;
};

// The undo commands recorded for aItem since its creation, as (kind, index) pairs.
std::vector<std::pair<TCmdKind, uint16_t>> UndoTrail(const TVLRBaseLabel& aDoc,
                                                     const TVLRBaseItem* aItem);

// The items of a kind, in list order.
std::vector<TVLRBaseItem*> ItemsOf(const TVLRBaseLabel& aDoc, TKVTItemType aKind);

// The box (x1, y1, x2, y2) of a two-point item, normalised.
struct TBox {
    int64_t X1, Y1, X2, Y2;
    bool Overlaps(const TBox& o) const { return X1 < o.X2 && o.X1 < X2 && Y1 < o.Y2 && o.Y1 < Y2; }
};
TBox BoxOf(const TVLRBaseItem& aItem);

} // namespace kvt::test
