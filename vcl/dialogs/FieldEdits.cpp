#include "vcl/dialogs/FieldEdits.h"

#include "vcl/controls/SpinEditFloat.h"

namespace kvt {

void TFieldEdits::Bind(TVLRSpinEditFloat* aEdit, const QString& aId) {
    const TDialogField* field = fTable ? fTable->Find(aId) : nullptr;
    if (!field || !aEdit) return;
    aEdit->SetDigits(field->Decimals);
    aEdit->SetIncrement(field->Step);
    aEdit->setProperty(IdProperty, aId);
    fBindings.push_back({aEdit, aId});
    const TBinding binding = fBindings.back();
    aEdit->OnChange = [this, binding](QObject*) { Edited(binding); };
}

double TFieldEdits::EditValue(const TVLRSpinEditFloat& aEdit, const TDialogField& aField) {
    // Whole numbers are read as whole numbers where the text is one: a scale has more digits
    // than a double keeps; "9.6" is read as a number and rounded by the field.
    bool whole = false;
    const qlonglong value = aEdit.text().trimmed().toLongLong(&whole);
    return aField.Decimals == 0 && whole ? double(value) : aEdit.Value();
}

void TFieldEdits::Show() {
    if (!fTable) return;
    const bool showing = fShowing;
    fShowing = true;
    for (const TBinding& b : fBindings) {
        const TDialogField* field = fTable->Find(b.Id);
        const TFieldRange range = field->Range();
        b.Edit->SetMinValue(range.Min);
        b.Edit->SetMaxValue(range.Max);
        b.Edit->setEnabled(field->IsEnabled());
        if (b.Edit == fTyping && !ShowTypedAtOnce) continue;
        const double value = field->Get();
        if (field->Decimals == 0) {
            if (double(b.Edit->AsInteger()) != value || b.Edit->text().isEmpty())
                b.Edit->SetAsInteger(WholeValue(value));
        } else if (float(b.Edit->Value()) != float(value) || b.Edit->text().isEmpty()) {
            b.Edit->SetValue(value);
        }
    }
    fShowing = showing;
}

void TFieldEdits::Edited(const TBinding& aBinding) {
    if (fShowing || !fTable) return;
    const TDialogField* field = fTable->Find(aBinding.Id);
    TVLRSpinEditFloat* const typing = fTyping;
    fTyping = aBinding.Edit;
    fTable->Set(aBinding.Id, EditValue(*aBinding.Edit, *field));
    if (OnEdited) OnEdited(aBinding.Id);
    fTyping = typing;
}

} // namespace kvt
