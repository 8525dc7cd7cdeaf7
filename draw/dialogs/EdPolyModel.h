#pragma once

// The poly-text dialog's logic without a window: the element list, its selection and move
// buttons, the field list, and every write into the document's first selected poly-text item,
// batched or not as each element field needs. The item is fetched from the selection for
// every change; when the selection holds no poly-text item any more the change does nothing.

#include "core/foundation/Types.h"
#include "draw/dialogs/EntryList.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kvt {

class IVLRDocumentDialogs;
class TVLRBaseLabel;
class TVLRBasePoly;
class TVLRDataPoly;

class TEdPolyModel : public TEntryList {
public:
    TEdPolyModel(TVLRBaseLabel* aDocument, IVLRDocumentDialogs& aDialogs);

    TVLRBaseLabel* Label() const { return fLabel; }
    // The first selected item when it is a poly-text item, else nullptr.
    TVLRBasePoly* Poly() const;
    // The selected element, or nullptr.
    TVLRDataPoly* Element() const;

    // Fills the field and element lists; an item without elements asks for the first one.
    void Ini();
    void FillFields();
    void FillColumns();
    void Select(int aIndex);

    // The add question; true when an element was added (listed as typed).
    bool Add();
    void Delete();
    void MoveUp();
    void MoveDown();

    // A write to the selected element, inside an update batch when aBatch. Nothing while
    // busy or without a selected element.
    void Write(bool aBatch, const std::function<void(TVLRDataPoly&)>& aWrite);
    // The element's text; its entry shows it trimmed.
    void SetText(const QString& aText);
    // The field list's pop-up "Clear": the element's field is cleared.
    void ClearField();
    // A colour chosen through the picker starting from the element's colour; written opaque.
    bool PickColor(bool aFont);

    QStringList Fields;
    // Set while the dialog fills its own controls: the writes do nothing.
    bool fBusy = false;

private:
    TVLRBaseLabel* fLabel;
    IVLRDocumentDialogs& fDialogs;
};

} // namespace kvt
