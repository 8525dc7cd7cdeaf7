#pragma once

// The dimension styles as one undo step. The dimension-styles dialog changes the document's
// styles while it is open: it adds and deletes them (the dimensions of a deleted style take the
// first one), renames them, edits their values and picks the active one. The styles are taken
// before the dialog opens, and when it closes having changed them they go onto the undo stack
// as one command (SnapshotCmd.h). Undoing gives every dimension its style back and measures again
// those whose style's values changed.

#include "core/document/commands/SnapshotCmd.h"
#include "core/document/items/DimStyle.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kvt {

class IVLRCommandHost;

// Every style whole (its ID included), the active style and the style ID of every dimension.
// Dimensions are known by their numeric ID, which an undo that re-creates an item gives back.
class TVLRDimStylesSnapshot : public TVLRSnapshot {
public:
    explicit TVLRDimStylesSnapshot(IVLRCommandHost& aDocument);
    TVLRDimStylesSnapshot(const TVLRDimStylesSnapshot&) = delete;
    TVLRDimStylesSnapshot& operator=(const TVLRDimStylesSnapshot&) = delete;

    // Whether aDocument's styles, and the styles of the dimensions taken, are still these.
    bool Holds(const IVLRCommandHost& aDocument) const;
    // Writes these styles back into aDocument, style objects kept where they stand, gives its
    // dimensions their styles back and measures again those drawn with a changed style.
    void Restore(IVLRCommandHost& aDocument) const;

private:
    // A dimension's numeric ID and its style's ID.
    struct TUse {
        int32_t ID;
        int16_t Style;
    };
    static std::vector<TUse> Uses(const IVLRCommandHost& aDocument);
    // The style IDs taken, by dimension ID, in drawing order.
    std::unordered_map<int32_t, std::deque<int16_t>> Taken() const;

    std::vector<std::unique_ptr<TVLRDimStyle>> fStyles;
    int32_t fActive = 0;
    std::vector<TUse> fDims;
};

// TCmdKind::DimStyles: the document's dimension styles as they were before a dialog changed them.
using TVLRDimStylesCmd = TVLRSnapshotCmd<TVLRDimStylesSnapshot, TCmdKind::DimStyles>;

} // namespace kvt
