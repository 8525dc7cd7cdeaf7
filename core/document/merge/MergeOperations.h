#pragma once

// The document's print merge as its items and the editing dialogs see it: the values of
// data-bound items, paging a merge run, and the bindable names the inspectors and editing
// dialogs offer. The document (TVLRBaseLabel) derives from this class, so these are its own
// operations; they read and step the merge part (MergeState.h). Bodies: MergeOperations.cpp and
// DocumentFieldQueries.cpp.

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

namespace kvt {

class TVLRBaseLabel;
class TVLRMergeState;

class TVLRMergeOperations {
public:
    // --- Values of data-bound items ---------------------------------------------------------
    QString DataValue(const QString& aField, const QString& aFormat, TKVTFillType aFillType);
    int32_t DataIntValue(const QString& aField, TKVTFillType aFillType);
    float DataNumValue(const QString& aField, TKVTFillType aFillType);
    bool DataGraphic(const QString& aField, QIODevice* aStream);

    // --- Print-merge paging -----------------------------------------------------------------
    // One label further: the data source, then the active counters from the last to the first.
    void NextData();
    // Positions the run at sheet aPage (from 1); with aFill fills that sheet's clones; with aKeep
    // a request for the sheet already current does not reposition.
    void GoToPage(int32_t aPage, bool aFill, bool aKeep);
    // Fills the preview clones of sheet aPage from the current label on; CurrentLabel stays.
    void FillDataPage(int32_t aPage);

    // --- Field queries ----------------------------------------------------------------------
    // The bindable names the inspectors and editing dialogs offer, with the markers of their
    // fill sources. aCurrent: the reference the item holds now; when not empty the list starts
    // with the unassign entry.
    void GetDataFields(QStringList& aList, const QString& aCurrent, bool aCounters) const;
    void GetTxtFields(QStringList& aList, const QString& aCurrent, bool aMarkers) const;
    void GetIntFields(QStringList& aList, const QString& aCurrent, bool aMarkers,
                      bool aCounters) const;
    void GetNumFields(QStringList& aList, const QString& aCurrent, bool aMarkers,
                      bool aCounters) const;
    void GetImgFields(QStringList& aList, const QString& aCurrent, bool aMarkers) const;
    void GetDetailFields(QStringList& aList, const QString& aCurrent, const QString& aDetail) const;
    void GetDetails(QStringList& aList, bool aMarkers) const;
    void GetDataDetails(QStringList& aList, const QString& aCurrent, bool aMarkers) const;
    void GetMasterDetailFields(QStringList& aList, const QString& aSource, bool aMarkers,
                               bool aNoImages) const;

protected:
    TVLRMergeOperations(TVLRBaseLabel& aDocument, TVLRMergeState& aMerge)
        : fDocument(aDocument), fMergePart(aMerge) {}
    // Prepares a merge run over the document's items: the print layout's counts and pages, the
    // counters, lists and questions the printed items are bound to (CheckPrintData).
    void PrepareRun();
    ~TVLRMergeOperations() = default;
    TVLRMergeOperations(const TVLRMergeOperations&) = delete;
    TVLRMergeOperations& operator=(const TVLRMergeOperations&) = delete;

private:
    TVLRBaseLabel& Document() { return fDocument; }
    const TVLRBaseLabel& Document() const { return fDocument; }

    // The values of data-bound items are the document's; the merge's state is the part's.
    TVLRBaseLabel& fDocument;
    TVLRMergeState& fMergePart;
};

} // namespace kvt
