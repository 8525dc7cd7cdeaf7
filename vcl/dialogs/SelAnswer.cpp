#include "vcl/dialogs/SelAnswer.h"

#include "core/document/merge/DataFields.h"
#include "core/foundation/Msg.h"
#include "vcl/controls/SpinEditFloat.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kvt {

TfSelAnswer::TfSelAnswer(QWidget* aParent) : QDialog(aParent) {
    labQuestion = new QLabel(this);
    labQuestion->setWordWrap(true);
    seNumber = new TVLRSpinEditFloat(this);
    DTDate = new QDateEdit(this);
    DTDate->setCalendarPopup(true);
    DTHora = new QTimeEdit(this);
    DTHora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    DTDate->hide();
    DTHora->hide();
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(DTDate);
    pickers->addWidget(DTHora);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labQuestion);
    layout->addWidget(seNumber);
    layout->addLayout(pickers);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(340, 160);
}

void TfSelAnswer::Ini(const TKVAskField& aField) {
    FillLanguage();
    labQuestion->setText(aField.Question());
    TSelAnswerModel model;
    model.Ini(aField);
    seNumber->setVisible(model.NumberVisible);
    DTDate->setVisible(model.PickersVisible);
    DTHora->setVisible(model.PickersVisible);
    if (model.Type == atInteger || model.Type == atNumber) {
        // Limits first: a value outside the old ones would be clipped.
        seNumber->SetMinValue(model.MinValue);
        seNumber->SetMaxValue(model.MaxValue);
        seNumber->SetDigits(model.Digits);
        seNumber->SetValue(model.Value);
    } else if (model.Type == atDateTime) {
        const QDateTime at = DateTimeToQDateTime(model.DateTime);
        DTDate->setDate(at.date());
        DTHora->setTime(at.time());
    }
}

void TfSelAnswer::FillLanguage() {
    setWindowTitle(TVLRMsg::GetPropValue(QStringLiteral("Answer")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
}

int32_t TfSelAnswer::GetInteger() const {
    return TSelAnswerModel::GetInteger(seNumber->Value());
}

double TfSelAnswer::GetNumber() const {
    return seNumber->Value();
}

TDateTime TfSelAnswer::GetDateTime() const {
    return TSelAnswerModel::GetDateTime(EncodeDateTime(DTDate->date()),
                                        EncodeDateTime(QDate(1899, 12, 30), DTHora->time()));
}

} // namespace kvt
