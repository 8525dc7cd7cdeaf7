#include "draw/editing/FieldTable.h"

#include "core/foundation/Msg.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvt {

QString TDialogField::Caption() const {
    if (CaptionKey.size() < 4) return QString();
    const QString prefix = CaptionKey.left(3);
    const QString name = CaptionKey.mid(3);
    if (prefix == u"pro") return TVLRMsg::GetPropValue(name);
    if (prefix == u"dia") return TVLRMsg::GetDialogsValue(name);
    if (prefix == u"edi") return TVLRMsg::GetEditorValue(name);
    if (prefix == u"lis") return TVLRMsg::GetListValue(name);
    return QString();
}

double TDialogField::Bounded(double aValue) const {
    const TFieldRange r = Range ? Range() : TFieldRange{};
    double v = aValue;
    if (Decimals == 0) v = std::nearbyint(v);
    // A range whose maximum lies below its minimum (the first row of a sheet without rows)
    // keeps the minimum.
    v = std::min(v, r.Max);
    return std::max(v, r.Min);
}

int64_t WholeValue(double aValue) {
    // 2^63 is the first double past the largest Int64.
    if (!(aValue < 9223372036854775808.0)) return std::numeric_limits<int64_t>::max();
    if (!(aValue > -9223372036854775808.0)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(aValue);
}

TDialogField& TFieldTable::Add(TDialogField aField) {
    fFields.push_back(std::move(aField));
    return fFields.back();
}

const TDialogField* TFieldTable::Find(QStringView aId) const {
    const auto it = std::find_if(fFields.begin(), fFields.end(),
                                 [aId](const TDialogField& f) { return f.Id == aId; });
    return it == fFields.end() ? nullptr : &*it;
}

bool TFieldTable::Set(QStringView aId, double aValue) const {
    const TDialogField* field = Find(aId);
    if (!field) return false;
    if (!std::isfinite(aValue)) return true;
    field->Set(field->Bounded(aValue));
    return true;
}

double TFieldTable::Value(QStringView aId) const {
    const TDialogField* field = Find(aId);
    return field ? field->Get() : 0;
}

} // namespace kvt
