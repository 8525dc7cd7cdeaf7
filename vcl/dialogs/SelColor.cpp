#include "vcl/dialogs/SelColor.h"

#include "core/foundation/Msg.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace kvt {

TSelColorSwatch::TSelColorSwatch(TfSelColor* aForm) : QWidget(aForm), fForm(aForm) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(120, 60);
}

void TSelColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, fForm->Bitmap());
}

void TSelColorSwatch::mousePressEvent(QMouseEvent* aEvent) {
    aEvent->accept();
    fForm->OpenColorDialog();
}

TfSelColor::TfSelColor(QWidget* aParent) : QDialog(aParent) {
    paintColor = new TSelColorSwatch(this);
    labAlpha = new QLabel(this);
    seAlpha = new QSpinBox(this);
    seAlpha->setRange(0, 255);
    seAlpha->setValue(255);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(seAlpha, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (fFilling) return;
        fModel.SetAlpha(aValue);
        DrawColor();
    });
    fBitmap = QImage(paintColor->size(), QImage::Format_ARGB32_Premultiplied);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(paintColor, 0, 0, 2, 1);
    layout->addWidget(labAlpha, 0, 1);
    layout->addWidget(seAlpha, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    fModel.Ini(0xFF000000);
    DrawColor();
}

void TfSelColor::Ini(TAlphaColor aColor, TVLRBaseLabel* aDocument) {
    fDocument = aDocument;
    fFilling = true;
    FillLanguage();
    fModel.Ini(aColor);
    seAlpha->setValue(fModel.Alpha());
    DrawColor();
    fFilling = false;
}

void TfSelColor::FillLanguage() {
    setWindowTitle(TVLRMsg::GetPropValue(QStringLiteral("Color")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
    labAlpha->setText(TVLRMsg::GetPropValue(QStringLiteral("Alpha")));
}

void TfSelColor::OpenColorDialog() {
    const auto chosen = FormDialogs(fDocument).PickColor(ColorToAlphaColor(fModel.DialogColor()));
    if (!chosen) return;
    fModel.Confirm(AlphaColorToColor(*chosen));
    fModel.SetAlpha(seAlpha->value());
    DrawColor();
}

void TfSelColor::DrawColor() {
    // Premultiplied, so a partly transparent colour shows the form's background through.
    fBitmap.fill(QColor::fromRgba(fModel.Color()));
    paintColor->update();
}

void TfSelColor::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    // After the form is on screen, so that the colour dialog opens above it.
    QTimer::singleShot(0, this, &TfSelColor::OpenColorDialog);
}

} // namespace kvt
