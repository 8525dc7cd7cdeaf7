#pragma once

// The layers as one undo step. The layers dialog changes the document's layers while it is
// open: it adds, deletes (the items of a deleted layer move to layer 1), renames and reorders
// them, sets their flags, defaults and backgrounds, the active layer and whether the items are
// drawn in the order of their layers (which re-sorts them). The layers are taken before the
// dialog opens, and when it closes having changed them they go onto the undo stack as one
// command (SnapshotCmd.h); the defaults it pushed onto items join that step.

#include "core/document/commands/SnapshotCmd.h"
#include "core/document/items/Layer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class IVLRCommandHost;

// Every layer whole (its background image included), the active layer, the drawing order by
// layers, and every item's layer and place in the drawing order. Items are known by their
// numeric ID, which an undo that re-creates an item gives back.
class TVLRLayersSnapshot : public TVLRSnapshot {
public:
    explicit TVLRLayersSnapshot(IVLRCommandHost& aDocument);
    TVLRLayersSnapshot(const TVLRLayersSnapshot&) = delete;
    TVLRLayersSnapshot& operator=(const TVLRLayersSnapshot&) = delete;

    // Whether aDocument's layers and its items' layers and order are still these.
    bool Holds(const IVLRCommandHost& aDocument) const;
    // Writes these layers back into aDocument, layer objects kept where they stand, and puts
    // its items back on their layers and in their order.
    void Restore(IVLRCommandHost& aDocument) const;

private:
    // An item's numeric ID and its layer's 0-based position (-1 without a layer).
    struct TPlace {
        int32_t ID;
        int32_t Layer;
        bool operator==(const TPlace&) const = default;
    };
    static std::vector<TPlace> Places(const IVLRCommandHost& aDocument);

    std::vector<std::unique_ptr<TVLRLayer>> fLayers;
    int32_t fActive = 0;
    bool fZOrder = false;
    std::vector<TPlace> fItems;
};

// TCmdKind::Layers: the document's layers as they were before a dialog changed them.
using TVLRLayersCmd = TVLRSnapshotCmd<TVLRLayersSnapshot, TCmdKind::Layers>;

} // namespace kvt
