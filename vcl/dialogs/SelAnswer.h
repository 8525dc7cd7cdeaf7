#pragma once

// The print-time answer dialog for a question of a number, integer or date-time type. The
// numeric field takes any answer, negatives included (see TSelAnswerModel).

#include "draw/dialogs/SelAnswerModel.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace kvt {

class TVLRSpinEditFloat;

class TfSelAnswer : public QDialog {
    Q_OBJECT
public:
    explicit TfSelAnswer(QWidget* aParent = nullptr);

    // The question shown and the field prepared for its type.
    void Ini(const TKVAskField& aField);
    void FillLanguage();
    // The field's value truncated to a whole number.
    int32_t GetInteger() const;
    double GetNumber() const;
    // The date of the date picker with the time of the time picker, milliseconds 0.
    TDateTime GetDateTime() const;

    QLabel* labQuestion = nullptr;
    TVLRSpinEditFloat* seNumber = nullptr;
    QDateEdit* DTDate = nullptr;
    QTimeEdit* DTHora = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;
};

// The open answer dialog, while one is open.
inline TfSelAnswer* fSelAnswer = nullptr;

} // namespace kvt
