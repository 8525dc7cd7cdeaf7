#pragma once

// The spin edits of a Widgets dialog bound to its model's field table by id: each edit takes
// its field's decimals, step and range, sends what is typed to the field's setter and shows
// back what the model kept, enabled by the field's rule.

#include "draw/editing/FieldTable.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace kvt {

class TVLRSpinEditFloat;

class TFieldEdits {
public:
    // The dynamic property that names an edit's field, for tests that walk the table.
    static constexpr const char* IdProperty = "fieldId";

    TFieldEdits() = default;
    explicit TFieldEdits(const TFieldTable& aTable) : fTable(&aTable) {}

    // Binds aEdit to the field aId.
    void Bind(TVLRSpinEditFloat* aEdit, const QString& aId);
    // Every bound edit's range, enabled state and value; an edit that already shows the
    // model's value keeps its text. The edit being typed in keeps what is typed unless
    // ShowTypedAtOnce: it shows the kept value when it is left, as its range brings it there.
    void Show();
    // The dialog replaces a value the model did not keep while the user types.
    bool ShowTypedAtOnce = false;
    // A value typed into the edit of aId, as the field reads it from the edit.
    static double EditValue(const TVLRSpinEditFloat& aEdit, const TDialogField& aField);

    // After a setter ran: the dialog shows the model again and redraws what depends on it.
    std::function<void(const QString& aId)> OnEdited;

private:
    struct TBinding {
        TVLRSpinEditFloat* Edit;
        QString Id;
    };
    void Edited(const TBinding& aBinding);

    const TFieldTable* fTable = nullptr;
    std::vector<TBinding> fBindings;
    bool fShowing = false;
    TVLRSpinEditFloat* fTyping = nullptr;
};

} // namespace kvt
