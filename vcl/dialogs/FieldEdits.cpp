#include "vcl/dialogs/FieldEdits.h"

#include "vcl/controls/SpinEditFloat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace kvt {

const TDialogField* TFieldEdits::Named(QWidget* aControl, const QString& aId, TFieldKind aKind) {
    const TDialogField* field = fTable ? fTable->Find(aId, aKind) : nullptr;
    if (!field || !aControl) return nullptr;
    aControl->setProperty(IdProperty, aId);
    fBindings.push_back({aControl, aId, aKind});
    return field;
}

void TFieldEdits::Bind(TVLRSpinEditFloat* aEdit, const QString& aId) {
    const TDialogField* field = Named(aEdit, aId, fkNumber);
    if (!field) return;
    aEdit->SetDigits(field->Decimals);
    aEdit->SetIncrement(field->Step);
    const TBinding binding = fBindings.back();
    aEdit->OnChange = [this, binding, aEdit](QObject*) {
        Edited(binding, [&] {
            TVLRSpinEditFloat* const typing = fTyping;
            fTyping = aEdit;
            fTable->Set(binding.Id, EditValue(*aEdit, *fTable->Find(binding.Id)));
            if (OnEdited) OnEdited(binding.Id);
            fTyping = typing;
        });
    };
}

void TFieldEdits::Bind(QLineEdit* aEdit, const QString& aId) {
    if (!Named(aEdit, aId, fkText)) return;
    const TBinding binding = fBindings.back();
    QObject::connect(aEdit, &QLineEdit::textChanged, aEdit, [this, binding](const QString& aText) {
        Edited(binding, [&] { fTable->SetText(binding.Id, aText); });
    });
}

void TFieldEdits::Bind(QComboBox* aBox, const QString& aId) {
    if (!Named(aBox, aId, fkChoice)) return;
    const TBinding binding = fBindings.back();
    QObject::connect(aBox, &QComboBox::currentIndexChanged, aBox, [this, binding](int aIndex) {
        Edited(binding, [&] { fTable->SetIndex(binding.Id, aIndex); });
    });
}

void TFieldEdits::Bind(QAbstractButton* aButton, const QString& aId) {
    if (!Named(aButton, aId, fkCheck)) return;
    const TBinding binding = fBindings.back();
    QObject::connect(aButton, &QAbstractButton::toggled, aButton, [this, binding](bool aOn) {
        Edited(binding, [&] { fTable->SetChecked(binding.Id, aOn); });
    });
    fCaptions.emplace_back(aButton, aId);
}

void TFieldEdits::BindAll(const QWidget& aForm) {
    if (!fTable) return;
    for (QWidget* control : aForm.findChildren<QWidget*>()) {
        const QString id = control->property(IdProperty).toString();
        if (id.isEmpty() || !fTable->Find(id)) continue;
        if (auto* spin = dynamic_cast<TVLRSpinEditFloat*>(control))
            Bind(spin, id);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            Bind(edit, id);
        else if (auto* box = qobject_cast<QComboBox*>(control))
            Bind(box, id);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            Bind(button, id);
    }
}

void TFieldEdits::CaptionBuddies(const QWidget& aForm) {
    for (QLabel* label : aForm.findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        const auto bound = std::find_if(fBindings.begin(), fBindings.end(),
                                        [buddy](const TBinding& b) { return b.Control == buddy; });
        if (buddy != nullptr && bound != fBindings.end()) fCaptions.emplace_back(label, bound->Id);
    }
}

void TFieldEdits::ShowCaptions() {
    if (!fTable) return;
    for (const auto& [control, id] : fCaptions) {
        const QString caption = fTable->Find(id)->Caption();
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(caption);
    }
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
        const TDialogField& field = *fTable->Find(b.Id);
        b.Control->setEnabled(field.IsEnabled());
        if (b.Kind == fkNumber)
            ShowNumber(b, field);
        else
            ShowOther(b, field);
    }
    fShowing = showing;
}

void TFieldEdits::ShowNumber(const TBinding& aBinding, const TDialogField& aField) {
    auto* edit = static_cast<TVLRSpinEditFloat*>(aBinding.Control);
    const TFieldRange range = aField.Range();
    edit->SetMinValue(range.Min);
    edit->SetMaxValue(range.Max);
    if (edit == fTyping && !ShowTypedAtOnce) return;
    const double value = aField.Get();
    if (aField.Decimals == 0) {
        if (double(edit->AsInteger()) != value || edit->text().isEmpty())
            edit->SetAsInteger(WholeValue(value));
    } else if (float(edit->Value()) != float(value) || edit->text().isEmpty()) {
        edit->SetValue(value);
    }
}

void TFieldEdits::ShowOther(const TBinding& aBinding, const TDialogField& aField) {
    switch (aBinding.Kind) {
    case fkText: {
        auto* edit = static_cast<QLineEdit*>(aBinding.Control);
        // An edit that shows the text keeps its cursor.
        const QString text = aField.GetText();
        if (edit->text() != text) edit->setText(text);
        break;
    }
    case fkChoice: {
        auto* box = static_cast<QComboBox*>(aBinding.Control);
        const QStringList items = aField.Items();
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        if (shown != items) {
            box->clear();
            box->addItems(items);
        }
        if (box->currentIndex() != aField.GetIndex()) box->setCurrentIndex(aField.GetIndex());
        break;
    }
    case fkCheck: {
        auto* button = static_cast<QAbstractButton*>(aBinding.Control);
        const bool on = aField.GetChecked();
        if (on || !button->autoExclusive() || !button->parentWidget()) {
            button->setChecked(on);
            break;
        }
        // A radio button is cleared by checking another one beside it.
        for (auto* other :
             button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (other != button && other->autoExclusive() && other->isCheckable()) {
                other->setChecked(true);
                break;
            }
        break;
    }
    default: break;
    }
}

void TFieldEdits::Edited(const TBinding& aBinding, const std::function<void()>& aSet) {
    if (fShowing || !fTable) return;
    if (aBinding.Kind == fkNumber) {
        aSet(); // the number's call runs OnEdited with the edit marked as typed in
        return;
    }
    aSet();
    if (OnEdited) OnEdited(aBinding.Id);
}

} // namespace kvt
