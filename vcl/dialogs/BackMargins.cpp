#include "vcl/dialogs/BackMargins.h"

#include "core/document/face/Document.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DialogServices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kvt {

TfBackMargins::TfBackMargins(QWidget* aParent) : QDialog(aParent) {
    auto* grid = new QGridLayout;
    const auto field = [&](QLabel*& aLabel, TVLRSpinEditFloat*& aEdit, int aRow, int aCol) {
        aLabel = new QLabel(this);
        aEdit = new TVLRSpinEditFloat(this);
        aEdit->SetDigits(2);
        aEdit->SetIncrement(0.5);
        aLabel->setBuddy(aEdit);
        grid->addWidget(aLabel, aRow, aCol);
        grid->addWidget(aEdit, aRow, aCol + 1);
    };
    field(labTop, seMarginTop, 0, 0);
    field(labBottom, seMarginBottom, 0, 2);
    field(labLeft, seMarginLeft, 1, 0);
    field(labRight, seMarginRight, 1, 2);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(360, 140);
}

void TfBackMargins::Ini(TVLRBaseLabel& aDocument, int32_t aLayer) {
    FillLanguage();
    if (const TVLRLayer* layer = aDocument.Layer(aLayer)) Ini(*layer);
}

void TfBackMargins::Ini(const TVLRLayer& aLayer) {
    FillLanguage();
    seMarginTop->SetValue(aLayer.ImgMarTop());
    seMarginLeft->SetValue(aLayer.ImgMarLeft());
    seMarginBottom->SetValue(aLayer.ImgMarBottom());
    seMarginRight->SetValue(aLayer.ImgMarRight());
}

void TfBackMargins::FillLanguage() {
    setWindowTitle(TVLRMsg::GetDialogsValue(QStringLiteral("BackMargins")));
    labTop->setText(TVLRMsg::GetPropValue(QStringLiteral("Top")));
    labLeft->setText(TVLRMsg::GetPropValue(QStringLiteral("Left")));
    labBottom->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Bottom")));
    labRight->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Right")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
}

std::optional<std::array<float, 4>> AskBackMargins(TVLRBaseLabel& aDocument,
                                                   const TVLRLayer& aLayer, QWidget* aParent) {
    TfBackMargins form(aParent);
    fBackMargins = &form;
    struct TClear {
        ~TClear() { fBackMargins = nullptr; }
    } clear;
    form.Ini(aLayer);
    if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) return std::nullopt;
    return std::array<float, 4>{
        float(form.seMarginLeft->Value()), float(form.seMarginRight->Value()),
        float(form.seMarginBottom->Value()), float(form.seMarginTop->Value())};
}

bool EditBackMargins(TVLRBaseLabel& aDocument, int32_t aLayer, QWidget* aParent) {
    const TVLRLayer* shown = aDocument.Layer(aLayer);
    if (!shown) return false;
    const auto margins = AskBackMargins(aDocument, *shown, aParent);
    // The layer is looked up again: it may have gone while the dialog was open.
    TVLRLayer* layer = aDocument.Layer(aLayer);
    if (!margins || !layer) return false;
    layer->SetImgMarLeft((*margins)[0]);
    layer->SetImgMarRight((*margins)[1]);
    layer->SetImgMarBottom((*margins)[2]);
    layer->SetImgMarTop((*margins)[3]);
    return true;
}

} // namespace kvt
