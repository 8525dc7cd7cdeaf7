#pragma once

// The label sheet as one undo step. The set-up dialog, the data-source dialog and the value-list
// and question dialogs change the sheet, the print run and the print-merge choices of the
// document, not an item (the drawing
// dialog its paper, scale and title block, which the measure holds too): the state
// they change is taken before the dialog opens, and when the dialog changed it, it goes onto
// the undo stack as one command (SnapshotCmd.h). Undoing it brings the earlier sheet back and
// puts the later one on the redo stack, as every other command does.

#include "core/document/commands/SnapshotCmd.h"
#include "core/document/merge/DataFields.h"
#include "core/document/settings/Measure.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace kvt {

class IVLRCommandHost;

// What the label-sheet, data-source, value-list and question dialogs change: the measure
// (label, gaps, margins, rows, columns, paper), the print run's orientation, label count,
// first label and repetition, the print-merge choices with the typed JSON records, and the
// value lists and questions. The dataset bindings
// are rebuilt from the records, never kept: a binding may point at a database that is gone.
class TVLRSheetSnapshot : public TVLRSnapshot {
public:
    explicit TVLRSheetSnapshot(IVLRCommandHost& aDocument);
    TVLRSheetSnapshot(const TVLRSheetSnapshot&) = delete;
    TVLRSheetSnapshot& operator=(const TVLRSheetSnapshot&) = delete;

    // Whether aDocument's sheet is still this one.
    bool Holds(const IVLRCommandHost& aDocument) const;
    // Writes this sheet back into aDocument and tells its watchers.
    void Restore(IVLRCommandHost& aDocument) const;

    // The measure's record, to tell whether it changed.
    static QByteArray MeasureRecord(const IVLRCommandHost& aDocument);

private:
    // The value lists and questions as the file stores them, with each list's and question's
    // active flag.
    static QByteArray ListsRecord(const IVLRCommandHost& aDocument);

    TVLRMeasure fMeasure;
    QByteArray fMeasureRecord;
    int32_t fOrientation = 0;
    int32_t fNumLabs = 0;
    int32_t fFirstRow = 0;
    int32_t fFirstCol = 0;
    int32_t fRepetition = 0;
    QString fJson;
    QString fDataSel;
    TKVTDataType fDataType = dtyNone;
    QString fFieldRepeat;
    bool fLinkData = false;
    bool fSaveJson = false;
    std::vector<TKVValList> fListVal;
    std::vector<TKVAskField> fListAsk;
    QByteArray fListsRecord;
};

// TCmdKind::Sheet: the document's sheet as it was before a dialog changed it.
using TVLRSheetCmd = TVLRSnapshotCmd<TVLRSheetSnapshot, TCmdKind::Sheet>;

} // namespace kvt
