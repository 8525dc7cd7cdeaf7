#include "vcl/dialogs/PrintSetup.h"

#include "draw/document/PrintQueue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace kvt {

TfPrintSetup::TfPrintSetup(QWidget* aParent) : QDialog(aParent) {
    setWindowTitle(tr("Print"));
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    seCopies = new QSpinBox(this);
    seCopies->setObjectName(QStringLiteral("seCopies"));
    seCopies->setRange(1, 999);
    rbAll = new QRadioButton(tr("All pages"), this);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbCurrent = new QRadioButton(this);
    rbCurrent->setObjectName(QStringLiteral("rbCurrent"));
    rbPages = new QRadioButton(tr("Pages"), this);
    rbPages->setObjectName(QStringLiteral("rbPages"));
    seFrom = new QSpinBox(this);
    seFrom->setObjectName(QStringLiteral("seFrom"));
    seTo = new QSpinBox(this);
    seTo->setObjectName(QStringLiteral("seTo"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Print"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Typing a page number picks the range; the range goes to the job as typed, which refuses
    // a reversed one with its reason (PageRangeRefusal), as every print dialog's.
    const auto pickPages = [this] { rbPages->setChecked(true); };
    connect(seFrom, &QSpinBox::valueChanged, this, pickPages);
    connect(seTo, &QSpinBox::valueChanged, this, pickPages);

    auto* pages = new QHBoxLayout;
    pages->addWidget(rbPages);
    pages->addWidget(seFrom);
    pages->addWidget(new QLabel(tr("to"), this));
    pages->addWidget(seTo);
    pages->addStretch(1);
    auto* range = new QVBoxLayout;
    range->addWidget(rbAll);
    range->addWidget(rbCurrent);
    range->addLayout(pages);
    auto* form = new QFormLayout;
    form->addRow(tr("Printer:"), cbPrinter);
    form->addRow(tr("Copies:"), seCopies);
    form->addRow(tr("Print:"), range);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

void TfPrintSetup::Ini(const QStringList& aPrinters, const TVLRPrintOptions& aChoice,
                       int32_t aPages, int32_t aCurrentPage, const QString& aDefault) {
    const int32_t pages = std::max(1, aPages);
    // The default comes first; each entry holds its printer's name, the text only marks it.
    const TVLRPrinterOffer offer = OfferedPrinters({aPrinters, aDefault, {}});
    cbPrinter->clear();
    for (const QString& name : offer.Printers)
        cbPrinter->addItem(PrinterEntryText(name, offer.Default), name);
    cbPrinter->setCurrentIndex(PreselectedPrinter(offer, aChoice.PrinterName));
    seCopies->setValue(std::max(1, aChoice.Copies));
    fCurrentPage = std::clamp(aCurrentPage, 0, pages);
    rbCurrent->setVisible(fCurrentPage > 0);
    rbCurrent->setText(tr("Page shown (%1)").arg(fCurrentPage));
    const QSignalBlocker blockFrom(seFrom);
    const QSignalBlocker blockTo(seTo);
    seFrom->setRange(1, pages);
    seTo->setRange(1, pages);
    const bool ranged = aChoice.FromPage > 0;
    seFrom->setValue(ranged ? aChoice.FromPage : 1);
    seTo->setValue(ranged && aChoice.ToPage > 0 ? aChoice.ToPage : pages);
    (ranged ? rbPages : rbAll)->setChecked(true);
}

TVLRPrintOptions TfPrintSetup::Choice() const {
    TVLRPrintOptions choice;
    choice.PrinterName = cbPrinter->currentData().toString();
    choice.Copies = seCopies->value();
    if (rbCurrent->isChecked() && fCurrentPage > 0) {
        choice.FromPage = choice.ToPage = fCurrentPage;
    } else if (rbPages->isChecked()) {
        choice.FromPage = seFrom->value();
        choice.ToPage = seTo->value();
    }
    return choice;
}

} // namespace kvt
