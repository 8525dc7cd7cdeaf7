#pragma once

// What the print-time answer dialog prepares for a question of a number, integer or date-time
// type, and how it reads the answer back. The numeric field takes any answer a question may
// hold, negatives included: a temperature or an offset must not come back as 0.

#include "core/foundation/Types.h"
#include "core/rtl/Format.h"

#include <cstdint>

namespace kvt {

class TKVAskField;

struct TSelAnswerModel {
    // The limits of the numeric field.
    static constexpr double IntegerMin = -2147483648.0;
    static constexpr double IntegerMax = 2147483647.0;
    static constexpr double NumberMin = -1e15;
    static constexpr double NumberMax = 1e15;

    void Ini(const TKVAskField& aField);

    TKVTAskType Type = atText;
    // The numeric field: shown, its decimals, limits and value.
    bool NumberVisible = true;
    int Digits = 0;
    double MinValue = IntegerMin;
    double MaxValue = IntegerMax;
    double Value = 0;
    // The date and time pickers: shown, and the answer they start from.
    bool PickersVisible = false;
    TDateTime DateTime = 0;

    // The field's value truncated to a whole number (within the 32-bit range).
    static int32_t GetInteger(double aValue);
    // Year, month and day of aDate with hour, minute and second of aTime; milliseconds 0.
    static TDateTime GetDateTime(TDateTime aDate, TDateTime aTime);
};

} // namespace kvt
