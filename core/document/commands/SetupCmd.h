#pragma once

// The drawing's set-up as one undo step: its editor mode, its display unit and its measure
// (label or drawing area, paper, margins, label grid and drawing scale), which a change of the
// mode resets in part. They are taken before the change, and when it changed them they go onto
// the undo stack as one command (SnapshotCmd.h).

#include "core/document/commands/SnapshotCmd.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Types.h"

#include <QByteArray>

namespace kvt {

class IVLRCommandHost;

class TVLRSetupSnapshot : public TVLRSnapshot {
public:
    explicit TVLRSetupSnapshot(IVLRCommandHost& aDocument);
    TVLRSetupSnapshot(const TVLRSetupSnapshot&) = delete;
    TVLRSetupSnapshot& operator=(const TVLRSetupSnapshot&) = delete;

    // Whether aDocument's mode, unit and measure are still these.
    bool Holds(const IVLRCommandHost& aDocument) const;
    // Writes the three back into aDocument as they were, together (no mode change resets the
    // measure, no unit falls back), and tells its watchers.
    void Restore(IVLRCommandHost& aDocument) const;

private:
    TKVTEditorMode fMode;
    TKVTUnits fUnits;
    TVLRMeasure fMeasure;
    QByteArray fMeasureRecord;
};

// TCmdKind::Setup: the drawing's mode, unit and measure as they were before a change.
using TVLRSetupCmd = TVLRSnapshotCmd<TVLRSetupSnapshot, TCmdKind::Setup>;

} // namespace kvt
