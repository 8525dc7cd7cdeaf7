#include "core/document/commands/SetupCmd.h"

#include "core/document/commands/SheetCmd.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/DocumentUnits.h"

namespace kvt {

TVLRSetupSnapshot::TVLRSetupSnapshot(IVLRCommandHost& aDocument)
    : TVLRSnapshot(aDocument), fMode(aDocument.UnitState().EditorMode()),
      fUnits(aDocument.UnitState().Units()), fMeasure(nullptr),
      fMeasureRecord(TVLRSheetSnapshot::MeasureRecord(aDocument)) {
    fMeasure.Assign(*aDocument.UnitState().Measure());
}

bool TVLRSetupSnapshot::Holds(const IVLRCommandHost& aDocument) const {
    return aDocument.UnitState().EditorMode() == fMode && aDocument.UnitState().Units() == fUnits &&
           TVLRSheetSnapshot::MeasureRecord(aDocument) == fMeasureRecord;
}

void TVLRSetupSnapshot::Restore(IVLRCommandHost& aDocument) const {
    // The three as they were, together: a mode change would reset part of the measure and a
    // unit the mode does not offer would fall back to millimetres, where the document held
    // them as they are (a mode change keeps the unit).
    aDocument.UnitState().SetEditorMode(fMode);
    aDocument.UnitState().SetUnits(fUnits);
    aDocument.UnitState().Measure()->Restore(fMeasure);
    aDocument.SetModified(true);
    aDocument.ChangeValue(chMeasure);
    aDocument.ChangeValue(chUnits);
}

} // namespace kvt
