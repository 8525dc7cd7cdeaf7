#pragma once

// The controls of a Widgets dialog bound to its model's field table by id: a spin edit takes
// its number field's decimals, step and range, a line edit shows a text, a combo box a choice's
// entries, a check box or radio button a check. Each sends what the user enters to the field's
// setter and shows back what the model kept, enabled by the field's rule; the labels and
// buttons bound to a field show its caption.

#include "draw/dialogs/FieldTable.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kvt {

class TVLRSpinEditFloat;

class TFieldEdits {
public:
    // The dynamic property that names a control's field, for tests that walk the table.
    static constexpr const char* IdProperty = "fieldId";

    TFieldEdits() = default;
    explicit TFieldEdits(const TFieldTable& aTable) : fTable(&aTable) {}

    // Binds a control to the field aId of its kind: a spin edit to a number, a line edit to a
    // text, a combo box to a choice, a check box or radio button to a check (the button shows
    // the field's caption). A field of another kind, or none, binds nothing.
    void Bind(TVLRSpinEditFloat* aEdit, const QString& aId);
    void Bind(QLineEdit* aEdit, const QString& aId);
    void Bind(QComboBox* aBox, const QString& aId);
    void Bind(QAbstractButton* aButton, const QString& aId);
    // Binds every control under aForm whose IdProperty names a field of the table, by its kind.
    void BindAll(const QWidget& aForm);
    // The labels under aForm whose buddy is a control bound here show its field's caption.
    void CaptionBuddies(const QWidget& aForm);
    // The bound labels and buttons show their fields' captions.
    void ShowCaptions();
    // Every bound control's range, entries, enabled state and value; an edit that already
    // shows the model's value keeps its text. The spin edit being typed in keeps what is typed
    // unless ShowTypedAtOnce: it shows the kept value when it is left, as its range brings it
    // there.
    void Show();
    // The dialog replaces a value the model did not keep while the user types.
    bool ShowTypedAtOnce = false;
    // A value typed into the edit of aId, as the field reads it from the edit.
    static double EditValue(const TVLRSpinEditFloat& aEdit, const TDialogField& aField);

    // After a setter ran: the dialog shows the model again and redraws what depends on it.
    std::function<void(const QString& aId)> OnEdited;

private:
    struct TBinding {
        QWidget* Control;
        QString Id;
        TFieldKind Kind;
    };
    // The field of aId when it is of aKind, with aControl named for it; null otherwise.
    const TDialogField* Named(QWidget* aControl, const QString& aId, TFieldKind aKind);
    void ShowNumber(const TBinding& aBinding, const TDialogField& aField);
    void ShowOther(const TBinding& aBinding, const TDialogField& aField);
    // Runs aSet for the binding's field unless the controls are being shown.
    void Edited(const TBinding& aBinding, const std::function<void()>& aSet);

    const TFieldTable* fTable = nullptr;
    std::vector<TBinding> fBindings;
    std::vector<std::pair<QWidget*, QString>> fCaptions;
    bool fShowing = false;
    TVLRSpinEditFloat* fTyping = nullptr;
};

} // namespace kvt
