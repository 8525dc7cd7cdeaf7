#pragma once

// The table dialog's logic without a window: the column list, its selection and move buttons,
// the field list, and every write into the document's first selected table, each inside its
// own update batch. The table is fetched from the selection for every change; when the
// selection holds no table any more (a tool freed it meanwhile) the change does nothing.

#include "core/foundation/Types.h"
#include "draw/dialogs/EntryList.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kvt {

class IVLRDocumentDialogs;
class TVLRBaseLabel;
class TVLRBaseTable;
class TVLRColumn;
class TVLRTableCell;

class TEdTableModel : public TEntryList {
public:
    TEdTableModel(TVLRBaseLabel* aDocument, IVLRDocumentDialogs& aDialogs);

    TVLRBaseLabel* Label() const { return fLabel; }
    // The first selected item when it is a table, else nullptr.
    TVLRBaseTable* Table() const;
    // The selected column, or nullptr.
    TVLRColumn* Column() const;

    // Fills the field and column lists; true when the table has fields (else the "NoFields"
    // message was shown and the pages are hidden). Then, for a table without columns, asks
    // for the first one.
    void Ini();
    void FillColumns();
    // The user chose list entry aIndex.
    void Select(int aIndex);

    // The add-column question; true when a column was added.
    bool AddColumn();
    void DeleteColumn();
    void MoveUp();
    void MoveDown();

    // The writes; each does nothing while filling, without entries or without a selection.
    void ChooseField(const QString& aField);
    // Writes the width share, the other free columns balanced; answers the share the column
    // then holds.
    float SetWidth(float aPercent);
    // One write to the selected column inside an update batch.
    void Write(const std::function<void(TVLRColumn&)>& aWrite);
    // The alignment of a cell line (0 rows, 1 header, 2 footer), written only when it differs.
    void SetAlign(int aLine, TKVTHorzAlign aAlign);
    // A colour chosen through the picker starting from the cell colour; opaque when written.
    // True when the user confirmed.
    bool PickColor(int aLine, bool aFont);

    TVLRTableCell* Line(int aLine) const;

    QStringList Fields;
    bool PagesVisible = true;
    // Set while the dialog fills its own controls: the writes do nothing.
    bool fIntro = false;

private:
    bool CanWrite() const { return !fIntro && !Columns.isEmpty() && Selected >= 0; }

    TVLRBaseLabel* fLabel;
    IVLRDocumentDialogs& fDialogs;
};

} // namespace kvt
