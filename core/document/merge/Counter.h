#pragma once

// A counter of the data merge: a numbered text per printed label, running from a first to a
// last number in steps, each number used a given number of times in a row. Items refer to a
// counter by its name.

#include "core/document/base/MadeOn.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kvt {

class IVLRMergeHost;
class TVLRBaseLabel;

class TVLRCounter {
public:
    // Creates a counter with the defaults and appends it to the document's counters; the
    // document owns it from then on.
    static TVLRCounter* Create(TVLRMadeOn<IVLRMergeHost> aOwner);

    TVLRCounter(const TVLRCounter&) = delete;
    TVLRCounter& operator=(const TVLRCounter&) = delete;

    TVLRBaseLabel* Owner() const;

    // Back to the first number, first use.
    void Reset();
    // One label further: the next use of the number, else the next number while it does not
    // pass the run's end (RunTo); after the last number the last text stays.
    void Next();
    // The text of label aNum (from 1) of a run.
    void MoveTo(int32_t aNum);
    // Forms Value from Counter: Format (FormatFloat patterns) or plain digits, between
    // TextBefore and TextAfter.
    void SetValue();
    // ((NumTo - NumFrom) div Step + 1) x Repetition, saturated to Int32: every number the
    // stepping reaches, each used Repetition times.
    void CalcNumLabs();

    // None of the setters notifies or sets Modified.
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue) { fName = aValue; }
    int64_t NumFrom() const { return fNumFrom; }
    // A NumTo below it is raised to it.
    void SetNumFrom(int64_t aValue);
    int64_t NumTo() const { return fNumTo; }
    // A NumFrom above it is lowered to it.
    void SetNumTo(int64_t aValue);
    int16_t Repetition() const { return fRepetition; }
    // At least 1.
    void SetRepeat(int16_t aValue);
    void SetRepetition(int16_t aValue) { SetRepeat(aValue); }
    int32_t Step() const { return fStep; }
    // At least 1: a step of 0 never leaves the first number and a negative one runs away from
    // NumTo.
    void SetStep(int32_t aValue);
    const QString& TextBefore() const { return fTextBefore; }
    void SetTextBefore(const QString& aValue) { fTextBefore = aValue; }
    const QString& TextAfter() const { return fTextAfter; }
    void SetTextAfter(const QString& aValue) { fTextAfter = aValue; }
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }
    int64_t Counter() const { return fCounter; }
    void SetCounter(int64_t aValue) { fCounter = aValue; }
    // How many labels have used the current number.
    int16_t RepeatPos() const { return fRepeatPos; }
    // The current text.
    const QString& Value() const { return fValue; }
    int32_t NumLabs() const { return fNumLabs; }
    // The last number of the current run: NumTo, unless the merge preparation fitted the run to
    // the records (FitRun), so that the records, not the stored range, say how many labels a
    // run numbers. Run state only, like Active: never saved, no change of the document.
    int64_t RunTo() const { return fRunTo ? *fRunTo : fNumTo; }
    // The run numbers aLabels labels (each number Repetition times, the last one whole); 0 or
    // less gives the run back its stored end.
    void FitRun(int64_t aLabels);
    // The labels of the current run: NumLabs with RunTo as the end.
    int32_t RunLabs() const;
    // Set by the print-merge preparation for the counters data-bound items use.
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }

    // The readers keep the limits of the setters, then compute NumLabs.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Appends the counter's object to the array aCounters.
    void WriteJson(TJson& aCounters) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    explicit TVLRCounter(IVLRMergeHost* aOwner) : fOwner(aOwner) {}

    // One label further without forming the text.
    void Advance();
    void CheckLimits();

    IVLRMergeHost* fOwner;
    int64_t fNumFrom = 1;
    int64_t fNumTo = 100;
    int16_t fRepetition = 1;
    int32_t fStep = 1;
    QString fTextBefore;
    QString fTextAfter;
    QString fFormat;
    QString fName;
    int64_t fCounter = 1;
    int16_t fRepeatPos = 1;
    QString fValue;
    int32_t fNumLabs = 0;
    bool fActive = false;
    std::optional<int64_t> fRunTo;
};

} // namespace kvt
