#include "draw/dialogs/SelAnswerModel.h"

#include "core/document/merge/DataFields.h"

#include <QTime>
#include <algorithm>
#include <cmath>

namespace kvt {

void TSelAnswerModel::Ini(const TKVAskField& aField) {
    Type = aField.AskType();
    DateTime = aField.AnsDateTime();
    NumberVisible = Type != atDateTime;
    PickersVisible = Type == atDateTime;
    switch (Type) {
    case atInteger:
        Digits = 0;
        MinValue = IntegerMin;
        MaxValue = IntegerMax;
        Value = aField.AnsInt();
        break;
    case atNumber:
        Digits = 2;
        MinValue = NumberMin;
        MaxValue = NumberMax;
        Value = std::clamp(aField.AnsNumber(), NumberMin, NumberMax);
        break;
    default: break;
    }
}

int32_t TSelAnswerModel::GetInteger(double aValue) {
    if (!std::isfinite(aValue)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(aValue), IntegerMin, IntegerMax));
}

TDateTime TSelAnswerModel::GetDateTime(TDateTime aDate, TDateTime aTime) {
    const QTime t = TimeOf(aTime);
    return EncodeDateTime(DateOf(aDate), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace kvt
