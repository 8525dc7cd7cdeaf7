#pragma once

// The label sheet as one undo step. The set-up dialog and the data-source dialog change the
// sheet, the print run and the print-merge choices of the document, not an item (the drawing
// dialog its paper, scale and title block, which the measure holds too): the state
// they change is taken before the dialog opens, and when the dialog changed it, it goes onto
// the undo stack as one command. Undoing it brings the earlier sheet back and puts the later
// one on the redo stack, as every other command does.

#include "core/document/Cmd.h"
#include "core/document/Measure.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace kvt {

class TVLRBaseLabel;

// What the label-sheet and data-source dialogs change: the measure (label, gaps, margins,
// rows, columns, paper), the print run's orientation, label count, first label and
// repetition, and the print-merge choices with the typed JSON records. The dataset bindings
// are rebuilt from the records, never kept: a binding may point at a database that is gone.
class TVLRSheetState {
public:
    explicit TVLRSheetState(TVLRBaseLabel& aDocument);
    TVLRSheetState(const TVLRSheetState&) = delete;
    TVLRSheetState& operator=(const TVLRSheetState&) = delete;

    // Whether aDocument's sheet is still this one.
    bool Holds(const TVLRBaseLabel& aDocument) const;
    // Writes this sheet back into aDocument and tells its watchers.
    void Restore(TVLRBaseLabel& aDocument) const;
    // Whether the document held a change outside its history when the sheet was taken.
    bool UnrecordedBefore() const { return fUnrecordedBefore; }

private:
    static QByteArray MeasureRecord(const TVLRBaseLabel& aDocument);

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
    bool fUnrecordedBefore = false;
};

// Kind 13: the document's sheet as it was before a dialog changed it.
class TVLRSheetCmd : public TVLRCmd {
public:
    // Records aBefore as one undo step when aDocument's sheet is no longer aBefore (and the
    // document records undo steps); true when recorded.
    static bool AddCommand(TVLRBaseLabel& aDocument, std::unique_ptr<TVLRSheetState> aBefore);
    void RestoreState() override;
    void Undo() override;
    void Redo() override;

private:
    TVLRSheetCmd(TVLRBaseLabel& aDocument, std::unique_ptr<TVLRSheetState> aState);
    void Replay(bool aUndoing);

    std::unique_ptr<TVLRSheetState> fState;
};

} // namespace kvt
