#pragma once

// The print dialog: which printer, how many copies and which pages of the run. Its answer goes
// to the print job as it stands (TVLRPrintOptions), so what the user sets reaches the printer.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace kvt {

struct TPrintChoice {
    QString Printer;
    int32_t Copies = 1;
    // Pages of the run, from 1, both included; 0: the whole run.
    int32_t FromPage = 0;
    int32_t ToPage = 0;
};

class TfPrintSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfPrintSetup(QWidget* aParent = nullptr);

    // Offers aPrinters (aChoice.Printer chosen when among them) for a run of aPages pages;
    // aCurrentPage > 0 also offers the page shown.
    void Ini(const QStringList& aPrinters, const TPrintChoice& aChoice, int32_t aPages,
             int32_t aCurrentPage);
    TPrintChoice Choice() const;

    QComboBox* cbPrinter = nullptr;
    QSpinBox* seCopies = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbCurrent = nullptr;
    QRadioButton* rbPages = nullptr;
    QSpinBox* seFrom = nullptr;
    QSpinBox* seTo = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    int32_t fCurrentPage = 0;
};

} // namespace kvt
