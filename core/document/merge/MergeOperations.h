#pragma once

// The document's print merge as its items and the editing dialogs see it: the values of
// data-bound items, paging a merge run, and the bindable names the inspectors and editing
// dialogs offer. The document (TVLRBaseLabel) derives from this class, so these are its own
// operations; they read and step the merge part (MergeState.h) and ask the document for its
// items and sheet through IVLRMergeHost (MergeHost.h, implemented by the document's private
// adapter). Bodies: MergeOperations.cpp and MergeFieldQueries.cpp.

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QIODevice;

namespace kvt {

class IVLRMergeHost;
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
    // Makes the preview clones of sheet aPage, one per visible, printable, bound item, and
    // moves the merge past the sheet's labels from the current one on; CurrentLabel stays.
    // A clone whose value is the same on every label (a list's or question's answer, a field
    // without records) is filled now and stands in every cell (KEveryCell); one whose value
    // changes from label to label (a field in a run of records, a counter) stands in each
    // cell (KEachCell) and is filled label by label as VisitPageLabels draws them. So a sheet
    // costs what it shows, never labels x items made up front. The clones of the sheet
    // filled before go.
    void FillDataPage(int32_t aPage);
    // The labels of the current sheet in drawing order: aLabel(row, column) of each, with the
    // clones that change from label to label holding that label's data. Fills the sheet first
    // when it is not; leaves the merge as FillDataPage leaves it.
    void VisitPageLabels(const std::function<void(int32_t aRow, int32_t aCol)>& aLabel);
    // Asked once a label by the long walks of a run (filling a sheet, walking to one) and once
    // a record while the run's record file is read: a job ends a walk or a read by raising its
    // own exception from it. Empty: nothing is asked.
    void SetRunInterrupt(std::function<void()> aCheck);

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
    TVLRMergeOperations(IVLRMergeHost& aHost, TVLRMergeState& aMerge)
        : fHost(aHost), fMergePart(aMerge) {}
    // Prepares a merge run over the document's items: the print layout's counts and pages, the
    // counters, lists and questions the printed items are bound to (CheckPrintData).
    void PrepareRun();
    ~TVLRMergeOperations() = default;
    TVLRMergeOperations(const TVLRMergeOperations&) = delete;
    TVLRMergeOperations& operator=(const TVLRMergeOperations&) = delete;

private:
    // aLabel(row, column) for each label of sheet aPage from the current one on; aStep: the
    // merge stepped after each.
    void WalkSheet(int32_t aPage, const std::function<void(int32_t, int32_t)>& aLabel, bool aStep);
    void Interrupt() const {
        if (fInterrupt) fInterrupt();
    }

    // The items a run fills and the sheet it walks are the document's; the merge's state is
    // the part's.
    IVLRMergeHost& fHost;
    TVLRMergeState& fMergePart;
    std::function<void()> fInterrupt;
};

} // namespace kvt
