#include "core/document/SetupCmd.h"

#include "core/document/Document.h"
#include "core/document/SheetCmd.h"

namespace kvt {

TVLRSetupState::TVLRSetupState(TVLRBaseLabel& aDocument)
    : TVLRDocumentState(aDocument), fMode(aDocument.EditorMode()), fUnits(aDocument.Units()),
      fMeasure(&aDocument), fMeasureRecord(TVLRSheetState::MeasureRecord(aDocument)) {
    fMeasure.Assign(*aDocument.Measure());
}

bool TVLRSetupState::Holds(const TVLRBaseLabel& aDocument) const {
    return aDocument.EditorMode() == fMode && aDocument.Units() == fUnits &&
           TVLRSheetState::MeasureRecord(aDocument) == fMeasureRecord;
}

void TVLRSetupState::Restore(TVLRBaseLabel& aDocument) const {
    aDocument.SetEditorMode(fMode);
    aDocument.SetUnits(fUnits);
    aDocument.Measure()->Assign(fMeasure);
    aDocument.SetModified(true);
    aDocument.ChangeValue(chMeasure);
    aDocument.ChangeValue(chUnits);
}

} // namespace kvt
