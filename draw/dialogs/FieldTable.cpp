#include "draw/dialogs/FieldTable.h"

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

namespace {

TDialogField KindField(const char* aId, const char* aCaptionKey, TFieldKind aKind,
                       std::function<bool()> aEnabled) {
    TDialogField f;
    f.Id = QString::fromLatin1(aId);
    f.CaptionKey = QString::fromLatin1(aCaptionKey);
    f.Kind = aKind;
    f.Enabled = std::move(aEnabled);
    return f;
}

} // namespace

TDialogField TextField(const char* aId, const char* aCaptionKey, std::function<QString()> aGet,
                       std::function<void(const QString&)> aSet, std::function<bool()> aEnabled) {
    TDialogField f = KindField(aId, aCaptionKey, fkText, std::move(aEnabled));
    f.GetText = std::move(aGet);
    f.SetText = std::move(aSet);
    return f;
}

TDialogField ChoiceField(const char* aId, const char* aCaptionKey,
                         std::function<QStringList()> aItems, std::function<int32_t()> aGet,
                         std::function<void(int32_t)> aSet, std::function<bool()> aEnabled) {
    TDialogField f = KindField(aId, aCaptionKey, fkChoice, std::move(aEnabled));
    f.Items = std::move(aItems);
    f.GetIndex = std::move(aGet);
    f.SetIndex = std::move(aSet);
    return f;
}

TDialogField CheckField(const char* aId, const char* aCaptionKey, std::function<bool()> aGet,
                        std::function<void(bool)> aSet, std::function<bool()> aEnabled) {
    TDialogField f = KindField(aId, aCaptionKey, fkCheck, std::move(aEnabled));
    f.GetChecked = std::move(aGet);
    f.SetChecked = std::move(aSet);
    return f;
}

TDialogField ColorField(const char* aId, const char* aCaptionKey, std::function<TAlphaColor()> aGet,
                        std::function<void(TAlphaColor)> aSet, std::function<bool()> aEnabled) {
    TDialogField f = KindField(aId, aCaptionKey, fkColor, std::move(aEnabled));
    f.GetColor = std::move(aGet);
    f.SetColor = std::move(aSet);
    return f;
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

const TDialogField* TFieldTable::Find(QStringView aId, TFieldKind aKind) const {
    const TDialogField* field = Find(aId);
    return field != nullptr && field->Kind == aKind ? field : nullptr;
}

bool TFieldTable::Set(QStringView aId, double aValue) const {
    const TDialogField* field = Find(aId, fkNumber);
    if (!field) return false;
    if (!std::isfinite(aValue)) return true;
    field->Set(field->Bounded(aValue));
    return true;
}

double TFieldTable::Value(QStringView aId) const {
    const TDialogField* field = Find(aId, fkNumber);
    return field ? field->Get() : 0;
}

bool TFieldTable::SetText(QStringView aId, const QString& aValue) const {
    const TDialogField* field = Find(aId, fkText);
    if (!field) return false;
    field->SetText(aValue);
    return true;
}

bool TFieldTable::SetIndex(QStringView aId, int32_t aIndex) const {
    const TDialogField* field = Find(aId, fkChoice);
    if (!field) return false;
    if (aIndex >= 0 && aIndex < field->Items().size()) field->SetIndex(aIndex);
    return true;
}

bool TFieldTable::SetChecked(QStringView aId, bool aValue) const {
    const TDialogField* field = Find(aId, fkCheck);
    if (!field) return false;
    field->SetChecked(aValue);
    return true;
}

bool TFieldTable::SetColor(QStringView aId, TAlphaColor aValue) const {
    const TDialogField* field = Find(aId, fkColor);
    if (!field) return false;
    field->SetColor(aValue);
    return true;
}

QString TFieldTable::Text(QStringView aId) const {
    const TDialogField* field = Find(aId, fkText);
    return field ? field->GetText() : QString();
}

int32_t TFieldTable::Index(QStringView aId) const {
    const TDialogField* field = Find(aId, fkChoice);
    return field ? field->GetIndex() : -1;
}

bool TFieldTable::Checked(QStringView aId) const {
    const TDialogField* field = Find(aId, fkCheck);
    return field != nullptr && field->GetChecked();
}

TAlphaColor TFieldTable::Color(QStringView aId) const {
    const TDialogField* field = Find(aId, fkColor);
    return field ? field->GetColor() : 0;
}

} // namespace kvt
