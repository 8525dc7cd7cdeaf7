#pragma once

// The print dialog: which printer, how many copies and which pages of the run. Its answer goes
// to the print job as it stands (TVLRPrintOptions), so what the user sets reaches the printer.

#include "draw/document/Jobs.h"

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

class TfPrintSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfPrintSetup(QWidget* aParent = nullptr);

    // Offers aPrinters for a run of aPages pages, the system's default aDefault first and
    // marked; opens on aChoice.PrinterName when among them, else on the default, else on the
    // first. aCurrentPage > 0 also offers the page shown.
    void Ini(const QStringList& aPrinters, const TVLRPrintOptions& aChoice, int32_t aPages,
             int32_t aCurrentPage, const QString& aDefault = {});
    // The printer, copies and pages set.
    TVLRPrintOptions Choice() const;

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
