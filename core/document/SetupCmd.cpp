#include "core/document/SetupCmd.h"

#include "core/document/Document.h"
#include "core/rtl/BinaryStream.h"

#include <QBuffer>

namespace kvt {

TVLRSetupState::TVLRSetupState(TVLRBaseLabel& aDocument)
    : TVLRDocumentState(aDocument), fMode(aDocument.EditorMode()), fUnits(aDocument.Units()),
      fMeasure(&aDocument), fMeasureRecord(MeasureRecord(aDocument)) {
    fMeasure.Assign(*aDocument.Measure());
}

QByteArray TVLRSetupState::MeasureRecord(const TVLRBaseLabel& aDocument) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    aDocument.Measure()->WriteData(writer);
    return bytes;
}

bool TVLRSetupState::Holds(const TVLRBaseLabel& aDocument) const {
    return aDocument.EditorMode() == fMode && aDocument.Units() == fUnits &&
           MeasureRecord(aDocument) == fMeasureRecord;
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
