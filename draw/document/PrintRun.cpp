#include "draw/document/PrintRun.h"

#include "draw/document/PrintProgressText.h"
#include "draw/document/PrintQueue.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>

namespace kvt {

TVLRPrintRun::TVLRPrintRun(TVLRJob& aJob, const QString& aPrinter, QObject* aParent)
    : QObject(aParent), fJob(&aJob), fPrinter(aPrinter), fStatus(PrintStartText(aPrinter)) {
    if (aJob.IsSettled()) {
        const TVLRJobResult result = aJob.Result();
        QTimer::singleShot(0, this, [this, result] { End(result); });
        return;
    }
    connect(&aJob, &TVLRJob::Progressed, this, &TVLRPrintRun::Progressed);
    connect(&aJob, &TVLRJob::Finished, this, &TVLRPrintRun::End);
}

double TVLRPrintRun::Done() const {
    if (fPagesTotal <= 0) return 0;
    return std::clamp(static_cast<double>(fPagesDone) / fPagesTotal, 0.0, 1.0);
}

void TVLRPrintRun::Cancel() {
    if (!fRunning || fCancelling) return;
    fCancelling = true;
    if (fJob) fJob->Cancel();
    fStatus = QStringLiteral("Cancelling…");
    emit Changed();
}

void TVLRPrintRun::Progressed() {
    if (fCancelling || !fJob || !fRunning) return;
    const TVLRJobProgress p = fJob->Progress();
    fPagesTotal = std::max(1, p.PagesTotal);
    fPagesDone = std::clamp(p.PagesDone, 0, fPagesTotal);
    fStatus = PrintProgressText(fPagesDone, fPagesTotal, fPrinter);
    emit Changed();
}

void TVLRPrintRun::End(const TVLRJobResult& aResult) {
    if (!fRunning) return;
    fRunning = false;
    fStatus.clear();
    emit Changed();
    emit Finished(aResult, PrintOutcomeText(aResult, fPrinter), PrintOutcomeLevel(aResult));
}

int32_t PreselectedPrinter(const TVLRPrinterOffer& aOffer, const QString& aStored) {
    for (const QString& name : {aStored, aOffer.Default})
        if (!name.isEmpty())
            if (const qsizetype row = aOffer.Printers.indexOf(name); row >= 0)
                return static_cast<int32_t>(row);
    return aOffer.Printers.isEmpty() ? -1 : 0;
}

QString UnreachableText(const TVLRPrinterOffer& aOffer, const QString& aPrinter) {
    if (aOffer.Unreachable.isEmpty()) return {};
    if (aPrinter.isEmpty()) return QStringLiteral("Cannot print: %1").arg(aOffer.Unreachable);
    return QStringLiteral("Cannot print on \"%1\": %2").arg(aPrinter, aOffer.Unreachable);
}

QString PrinterRefusal(const TVLRPrinterOffer& aOffer, const QString& aPrinter) {
    if (QString unreachable = UnreachableText(aOffer, aPrinter); !unreachable.isEmpty())
        return unreachable;
    if (aOffer.Printers.contains(aPrinter)) return {};
    return QStringLiteral("Cannot print on \"%1\": the printer is not installed").arg(aPrinter);
}

QString NoPrinterText(const TVLRPrinterOffer& aOffer, const QString& aPrinter) {
    const QString unreachable = UnreachableText(aOffer, aPrinter);
    if (!unreachable.isEmpty()) return unreachable;
    return QCoreApplication::translate("kvt::TDialogServices", "No printer is installed.");
}

TVLRPrinterOffer OfferedPrinters(const TVLRPrinterOffer& aOffer) {
    TVLRPrinterOffer offer = aOffer;
    if (!offer.Printers.contains(offer.Default)) offer.Default.clear();
    if (!offer.Default.isEmpty()) offer.Printers.move(offer.Printers.indexOf(offer.Default), 0);
    return offer;
}

QString PrinterEntryText(const QString& aPrinter, const QString& aDefault) {
    if (aPrinter.isEmpty() || aPrinter != aDefault) return aPrinter;
    return QCoreApplication::translate("kvt::TfPrintSetup", "%1 (default)").arg(aPrinter);
}

QVariantMap PrinterChoice(const TVLRPrinterOffer& aOffer, const QString& aStored) {
    const TVLRPrinterOffer offer = OfferedPrinters(aOffer);
    QStringList entries;
    for (const QString& name : offer.Printers)
        entries << PrinterEntryText(name, offer.Default);
    QVariantMap choice;
    choice.insert(QStringLiteral("printers"), offer.Printers);
    choice.insert(QStringLiteral("entries"), entries);
    choice.insert(QStringLiteral("current"), PreselectedPrinter(offer, aStored));
    choice.insert(QStringLiteral("failure"),
                  offer.Printers.isEmpty() ? NoPrinterText(offer, aStored) : QString());
    // The printer the document names, gone: said, and another one offered.
    choice.insert(QStringLiteral("missing"), MissingPrinterText(offer, aStored));
    return choice;
}

QString MissingPrinterText(const TVLRPrinterOffer& aOffer, const QString& aStored) {
    if (aStored.isEmpty() || aOffer.Printers.contains(aStored) || !aOffer.Unreachable.isEmpty())
        return {};
    return QStringLiteral("Cannot print on \"%1\": the printer is not installed. Choose another "
                          "printer.")
        .arg(aStored);
}

} // namespace kvt
