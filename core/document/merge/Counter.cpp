#include "core/document/merge/Counter.h"

#include "core/document/merge/MergeHost.h"
#include "core/document/merge/MergeState.h"
#include "core/foundation/Units.h"
#include "core/rtl/Format.h"

#include <algorithm>
#include <memory>

namespace kvt {

TVLRCounter* TVLRCounter::Create(TVLRMadeOn<IVLRMergeHost> aOwner) {
    IVLRMergeHost* owner = aOwner.Host();
    return owner->MergeState().AdoptCounter(std::unique_ptr<TVLRCounter>(new TVLRCounter(owner)));
}

TVLRBaseLabel* TVLRCounter::Owner() const {
    return fOwner ? fOwner->Face() : nullptr;
}

void TVLRCounter::Reset() {
    fCounter = fNumFrom;
    fRepeatPos = 1;
    SetValue();
}

void TVLRCounter::Advance() {
    if (fRepeatPos < fRepetition) {
        ++fRepeatPos;
        return;
    }
    // Near the end of the Int64 range the sum would overflow: it is past NumTo then anyway.
    int64_t next = 0;
    if (__builtin_add_overflow(fCounter, static_cast<int64_t>(fStep), &next) || next > RunTo())
        return;
    fRepeatPos = 1;
    fCounter = next;
}

void TVLRCounter::Next() {
    // Another use of the same number keeps its text.
    const int64_t before = fCounter;
    Advance();
    if (fCounter != before) SetValue();
}

void TVLRCounter::MoveTo(int32_t aNum) {
    fCounter = fNumFrom;
    fRepeatPos = 1;
    const int64_t end = RunTo();
    if (aNum > 1 && fStep > 0 && fRepetition > 0 && end >= fNumFrom) {
        // The stepping of Next, aNum - 1 times, in closed form: a run can be billions of labels
        // long.
        const uint64_t steps = static_cast<uint64_t>(aNum) - 1;
        const uint64_t rep = static_cast<uint64_t>(fRepetition);
        const uint64_t last = (static_cast<uint64_t>(end) - static_cast<uint64_t>(fNumFrom)) /
                              static_cast<uint64_t>(fStep);
        uint64_t number = steps / rep;
        uint64_t pos = steps % rep + 1;
        if (number > last) {
            number = last;
            pos = rep;
        }
        fCounter = static_cast<int64_t>(static_cast<uint64_t>(fNumFrom) +
                                        number * static_cast<uint64_t>(fStep));
        fRepeatPos = static_cast<int16_t>(pos);
    } else {
        for (int32_t i = 1; i < aNum; ++i)
            Advance();
    }
    SetValue();
}

void TVLRCounter::SetValue() {
    QString text = fFormat.isEmpty() ? QString::number(fCounter)
                                     : FormatFloat(fFormat, static_cast<double>(fCounter));
    if (!fTextBefore.isEmpty()) text.prepend(fTextBefore);
    if (!fTextAfter.isEmpty()) text.append(fTextAfter);
    fValue = text;
}

namespace {

// ((aTo - aFrom) div aStep + 1) x aRepetition, saturated to Int32; 0 for an empty range.
int32_t LabelsOfRange(int64_t aFrom, int64_t aTo, int32_t aStep, int16_t aRepetition) {
    if (aTo < aFrom || aStep < 1 || aRepetition < 1) return 0;
    // The span of an Int64 range fits unsigned 64 bits; the count saturates.
    const uint64_t span = static_cast<uint64_t>(aTo) - static_cast<uint64_t>(aFrom);
    const uint64_t steps = span / static_cast<uint64_t>(aStep);
    const uint64_t limit = static_cast<uint64_t>(INT32_MAX);
    const uint64_t rep = static_cast<uint64_t>(aRepetition);
    return steps >= limit / rep ? INT32_MAX : static_cast<int32_t>((steps + 1) * rep);
}

} // namespace

void TVLRCounter::CalcNumLabs() {
    fNumLabs = LabelsOfRange(fNumFrom, fNumTo, fStep, fRepetition);
}

void TVLRCounter::FitRun(int64_t aLabels) {
    if (aLabels <= 0) {
        fRunTo.reset();
        return;
    }
    const int64_t rep = std::max<int64_t>(1, fRepetition);
    const int64_t numbers = (aLabels + rep - 1) / rep;
    // The last number the run reaches; near the end of the Int64 range it saturates.
    int64_t span = 0;
    int64_t end = 0;
    if (__builtin_mul_overflow(numbers - 1, static_cast<int64_t>(std::max(1, fStep)), &span) ||
        __builtin_add_overflow(fNumFrom, span, &end))
        end = INT64_MAX;
    fRunTo = end;
}

int32_t TVLRCounter::RunLabs() const {
    return LabelsOfRange(fNumFrom, RunTo(), fStep, fRepetition);
}

void TVLRCounter::SetNumFrom(int64_t aValue) {
    if (aValue == fNumFrom) return;
    fNumFrom = aValue;
    if (fNumTo < fNumFrom) fNumTo = fNumFrom;
    CalcNumLabs();
}

void TVLRCounter::SetNumTo(int64_t aValue) {
    if (aValue == fNumTo) return;
    fNumTo = aValue;
    if (fNumFrom > fNumTo) fNumFrom = fNumTo;
    CalcNumLabs();
}

void TVLRCounter::SetRepeat(int16_t aValue) {
    if (aValue == fRepetition) return;
    fRepetition = std::max<int16_t>(aValue, 1);
    CalcNumLabs();
}

void TVLRCounter::SetStep(int32_t aValue) {
    if (aValue == fStep) return;
    fStep = std::max(aValue, 1);
    CalcNumLabs();
}

void TVLRCounter::CheckLimits() {
    // As the setters, applied in the record's order: the last number wins over the first.
    if (fNumFrom > fNumTo) fNumFrom = fNumTo;
    fRepetition = std::max<int16_t>(fRepetition, 1);
    fStep = std::max(fStep, 1);
    CalcNumLabs();
}

void TVLRCounter::WriteData(TBinaryWriter& bW) const {
    bW.WriteString(fName);
    bW.WriteInt64(fNumFrom);
    bW.WriteInt64(fNumTo);
    bW.WriteInt32(fStep);
    bW.WriteInt16(fRepetition);
    bW.WriteString(fFormat);
    bW.WriteString(fTextBefore);
    bW.WriteString(fTextAfter);
}

void TVLRCounter::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fName = bR.ReadString();
    fNumFrom = bR.ReadInt64();
    fNumTo = bR.ReadInt64();
    fStep = bR.ReadInt32();
    fRepetition = bR.ReadInt16();
    fFormat = bR.ReadString();
    fTextBefore = bR.ReadString();
    fTextAfter = bR.ReadString();
    CheckLimits();
}

void TVLRCounter::WriteJson(TJson& aCounters) const {
    TJson o = TJson::object();
    o["Name"] = ToUtf8(fName);
    o["NumFrom"] = fNumFrom;
    o["NumTo"] = fNumTo;
    o["Step"] = fStep;
    o["Repeat"] = fRepetition;
    o["Format"] = ToUtf8(fFormat);
    o["Before"] = ToUtf8(fTextBefore);
    o["After"] = ToUtf8(fTextAfter);
    aCounters.push_back(std::move(o));
}

void TVLRCounter::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    fName = JsonString(aObj, "Name");
    fNumFrom = JsonInt64(aObj, "NumFrom");
    fNumTo = JsonInt64(aObj, "NumTo");
    fStep = JsonInt32(aObj, "Step");
    const int32_t repeat = JsonInt32(aObj, "Repeat");
    fRepetition = static_cast<int16_t>(std::clamp<int32_t>(repeat, 1, INT16_MAX));
    fFormat = JsonString(aObj, "Format");
    fTextBefore = JsonString(aObj, "Before");
    fTextAfter = JsonString(aObj, "After");
    CheckLimits();
}

} // namespace kvt
