#include "core/document/commands/SetupCmd.h"

#include "core/document/commands/SheetCmd.h"
#include "core/document/face/Document.h"

namespace kvt {

TVLRSetupSnapshot::TVLRSetupSnapshot(TVLRBaseLabel& aDocument)
    : TVLRSnapshot(aDocument), fMode(aDocument.EditorMode()), fUnits(aDocument.Units()),
      fMeasure(&aDocument), fMeasureRecord(TVLRSheetSnapshot::MeasureRecord(aDocument)) {
    fMeasure.Assign(*aDocument.Measure());
}

bool TVLRSetupSnapshot::Holds(const TVLRBaseLabel& aDocument) const {
    return aDocument.EditorMode() == fMode && aDocument.Units() == fUnits &&
           TVLRSheetSnapshot::MeasureRecord(aDocument) == fMeasureRecord;
}

void TVLRSetupSnapshot::Restore(TVLRBaseLabel& aDocument) const {
    aDocument.SetEditorMode(fMode);
    aDocument.SetUnits(fUnits);
    aDocument.Measure()->Assign(fMeasure);
    aDocument.SetModified(true);
    aDocument.ChangeValue(chMeasure);
    aDocument.ChangeValue(chUnits);
}

} // namespace kvt
