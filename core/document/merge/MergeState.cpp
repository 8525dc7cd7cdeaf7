#include "core/document/merge/MergeState.h"

#include "core/document/base/ListIndex.h"

#include <utility>

namespace kvt {

TVLRMergeState::TVLRMergeState() = default;
TVLRMergeState::~TVLRMergeState() = default;

void TVLRMergeState::Create(IVLRMergeHost* aOwner) {
    fOwner = aOwner;
    fPrintInfo = std::make_unique<TVLRBasePrintInfo>(aOwner);
    fData = std::make_unique<TVLRData>(aOwner);
}

TVLRCounter* TVLRMergeState::CounterAt(int32_t Index) const {
    return ListAt(fCounters, Index);
}

TVLRCounter* TVLRMergeState::FindCounter(const QString& coName) const {
    for (const auto& counter : fCounters)
        if (counter->Name().compare(coName, Qt::CaseInsensitive) == 0) return counter.get();
    return nullptr;
}

bool TVLRMergeState::CounterNameTaken(const QString& coName, const TVLRCounter* aCounter) const {
    for (const auto& counter : fCounters)
        if (counter.get() != aCounter && counter->Name().compare(coName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TVLRMergeState::CounterValue(const QString& coName) const {
    const TVLRCounter* counter = FindCounter(coName);
    return counter ? counter->Value() : QString();
}

TVLRCounter* TVLRMergeState::AdoptCounter(std::unique_ptr<TVLRCounter> aCounter) {
    fCounters.push_back(std::move(aCounter));
    return fCounters.back().get();
}

void TVLRMergeState::SwapContents(TVLRMergeState& aOther) {
    using std::swap;
    swap(fPrintInfo, aOther.fPrintInfo);
    swap(fData, aOther.fData);
    swap(fCounters, aOther.fCounters);
}

} // namespace kvt
