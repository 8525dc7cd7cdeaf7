#pragma once

// What a document merges into its labels: the data source with its datasets, fields and
// current record, the print layout (the sheet, its labels and the merge's page and label
// position), and the counters, which step once per label. The document reads values from it
// for its data-bound items and pages through it when it prints or previews.

#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class IVLRMergeHost;

class TVLRMergeState {
public:
    TVLRMergeState();
    ~TVLRMergeState();
    TVLRMergeState(const TVLRMergeState&) = delete;
    TVLRMergeState& operator=(const TVLRMergeState&) = delete;

    // Creates the print layout and the data source of aOwner, in that order.
    void Create(IVLRMergeHost* aOwner);
    // The document the merge belongs to, set by Create: a counter read into the merge is made
    // for it.
    IVLRMergeHost* Owner() const { return fOwner; }

    TVLRData* Data() const { return fData.get(); }
    TVLRBasePrintInfo* PrintInfo() const { return fPrintInfo.get(); }

    const std::vector<std::unique_ptr<TVLRCounter>>& Counters() const { return fCounters; }
    // The document removes counters and empties the list when it clears.
    std::vector<std::unique_ptr<TVLRCounter>>& Counters() { return fCounters; }
    int32_t CounterCount() const { return static_cast<int32_t>(fCounters.size()); }
    // nullptr for 0 and above the count, EListError for a negative index.
    TVLRCounter* CounterAt(int32_t Index) const;
    // By name, case ignored.
    TVLRCounter* FindCounter(const QString& coName) const;
    // True when a counter other than aCounter already has that name (case ignored).
    bool CounterNameTaken(const QString& coName, const TVLRCounter* aCounter) const;
    // The counter's current text, empty when there is none of that name.
    QString CounterValue(const QString& coName) const;
    TVLRCounter* AdoptCounter(std::unique_ptr<TVLRCounter> aCounter);

    // What a document load replaces: all of it but the owner.
    void SwapContents(TVLRMergeState& aOther);

private:
    IVLRMergeHost* fOwner = nullptr;
    std::unique_ptr<TVLRBasePrintInfo> fPrintInfo;
    std::unique_ptr<TVLRData> fData;
    std::vector<std::unique_ptr<TVLRCounter>> fCounters;
};

} // namespace kvt
