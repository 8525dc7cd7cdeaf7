#include "draw/document/DocumentEvents.h"

#include "draw/document/Shared.h"

namespace kvt {

void ClearDocumentEvents(TVLRShared& aDocument) {
    TVLRBaseLabel& doc = aDocument;
    doc.OnAfterPrint = nullptr;
    doc.OnBeforePrint = nullptr;
    doc.OnInfoMsg = nullptr;
    doc.OnUndoRedoEvent = nullptr;
    aDocument.OnComposeImage = nullptr;
    doc.OnSelectItem = nullptr;
    doc.OnUnSelectItem = nullptr;
    doc.OnLabelRotate = nullptr;
}

} // namespace kvt
