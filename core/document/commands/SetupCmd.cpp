#include "core/document/commands/SetupCmd.h"

#include "core/document/commands/SheetCmd.h"
#include "core/document/face/Document.h"

namespace kvt {

TVLRSetupSnapshot::TVLRSetupSnapshot(TVLRBaseLabel& aDocument)
    : TVLRSnapshot(aDocument), fMode(aDocument.EditorMode()), fUnits(aDocument.Units()),
      fMeasure(nullptr), fMeasureRecord(TVLRSheetSnapshot::MeasureRecord(aDocument)) {
    fMeasure.Assign(*aDocument.Measure());
}

bool TVLRSetupSnapshot::Holds(const TVLRBaseLabel& aDocument) const {
    return aDocument.EditorMode() == fMode && aDocument.Units() == fUnits &&
           TVLRSheetSnapshot::MeasureRecord(aDocument) == fMeasureRecord;
}

void TVLRSetupSnapshot::Restore(TVLRBaseLabel& aDocument) const {
    // The three as they were, together: a mode change would reset part of the measure and a
    // unit the mode does not offer would fall back to millimetres, where the document held
    // them as they are (a mode change keeps the unit).
    aDocument.UnitState().SetEditorMode(fMode);
    aDocument.UnitState().SetUnits(fUnits);
    aDocument.Measure()->Restore(fMeasure);
    aDocument.SetModified(true);
    aDocument.ChangeValue(chMeasure);
    aDocument.ChangeValue(chUnits);
}

} // namespace kvt
