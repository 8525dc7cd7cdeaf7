#include "vcl/dialogs/SelListText.h"

#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvt {

TfSelListText::TfSelListText(QWidget* aParent) : QDialog(aParent) {
    labTitle = new QLabel(this);
    cbListVal = new QComboBox(this);
    butOK = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labTitle);
    layout->addWidget(cbListVal);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(320, 140);
}

void TfSelListText::Ini(TVLRShared& aDocument, const TKVValList& aList) {
    FillLanguage();
    TSelListTextModel model;
    model.Ini(&aDocument, aList, aDocument.OnGetListValues);
    labTitle->setText(model.Title);
    cbListVal->clear();
    cbListVal->addItems(model.Items);
    cbListVal->setCurrentIndex(model.Selected);
}

void TfSelListText::FillLanguage() {
    setWindowTitle(TVLRMsg::GetDialogsValue(QStringLiteral("SelectText")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
}

QString TfSelListText::GetText() const {
    return cbListVal->currentText();
}

} // namespace kvt
