#pragma once

// The print system a printer job hands its pages to. The job renders the whole document into a
// PDF file of its own first; only a complete file becomes a job of the print system, so a
// cancelled or failed print sends nothing. The system's calls stay behind this interface.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>

namespace kvt {

// What the user chose at print time that the print system applies to the job.
struct TVLRQueueSettings {
    int32_t Copies = 1;
    // The paper: the page size's key when it has one ("A4"), else empty; and its size in
    // millimetres, short side first.
    QString PaperKey;
    double PaperShortMM = 0;
    double PaperLongMM = 0;
};

// The printers the system offers, the one it names its default, or why it could not be asked.
struct TVLRPrinterOffer {
    QStringList Printers; // in the system's order
    QString Default;      // empty when the system names none
    // Why the print system gave no answer ("the print system at localhost:631 cannot be
    // reached"); empty when it answered. Printers is empty then: no queue is known missing.
    QString Unreachable;
};

// The printer a print dialog opens on: aStored (the document's printer) when the system offers
// it, else the system's default, else the first one offered; -1 when none is offered.
int32_t PreselectedPrinter(const TVLRPrinterOffer& aOffer, const QString& aStored);

// What the user reads when the document's printer aStored is not among those the system
// offers: why another printer is offered; empty when it is offered, when none is stored, or
// when the system gave no answer.
QString MissingPrinterText(const TVLRPrinterOffer& aOffer, const QString& aStored);

// What the user reads when the print system gave no answer, naming aPrinter (the printer the
// print was for) when known; empty when it answered.
QString UnreachableText(const TVLRPrinterOffer& aOffer, const QString& aPrinter);

// Why a print on aPrinter cannot start with what aOffer holds: the print system gave no answer
// (UnreachableText), or aPrinter is not among the printers; empty when it can.
QString PrinterRefusal(const TVLRPrinterOffer& aOffer, const QString& aPrinter);

// What the user reads when no printer can be chosen: why the print system gave no answer
// (UnreachableText), else "No printer is installed.". Every print dialog says it this way, so
// a scheduler that is down is never taken for a machine without printers.
QString NoPrinterText(const TVLRPrinterOffer& aOffer, const QString& aPrinter);

// The offer as every print dialog lists it: the system's default first, the others in the
// system's order.
TVLRPrinterOffer OfferedPrinters(const TVLRPrinterOffer& aOffer);
// The entry of aPrinter in a print dialog's list: its name, marked when it is aDefault.
QString PrinterEntryText(const QString& aPrinter, const QString& aDefault);

// The print dialog's offer as a script reads it: "printers" (the names, OfferedPrinters'
// order), "entries" (PrinterEntryText of each), "current" (the row PreselectedPrinter gives
// for aStored, -1 without printers), "failure" (NoPrinterText when there are no printers,
// else empty) and "missing" (MissingPrinterText for aStored).
QVariantMap PrinterChoice(const TVLRPrinterOffer& aOffer, const QString& aStored);

// Where the print system stands with a job it took.
struct TVLRQueuedJob {
    enum TState : uint8_t {
        Waiting, // pending or printing, the printer working
        Printed, // the printer has done it
        Held,    // kept back: a stopped printer, a job on hold (Reason says which)
        Failed,  // given up by the print system (Reason says why)
        Unknown  // the print system gave no answer
    };
    TState State = Unknown;
    QString Reason;
    // While Waiting: the printer's own message (a back end's error, its progress), empty when
    // it says nothing; and when the printer last started on the job (0: not yet). A start that
    // changes while the job still waits is a new attempt: the one before failed.
    QString Message;
    int64_t Started = 0;
};

class TVLRPrintQueue {
public:
    virtual ~TVLRPrintQueue() = default;

    // The printers the system offers with its default, or why it gave no answer.
    virtual TVLRPrinterOffer Offer() = 0;
    // The names of the printers the system offers, in its order.
    QStringList Printers() { return Offer().Printers; }
    // Hands the PDF file aFile to aPrinter as one job titled aTitle. aCancelled is asked while
    // the file travels: when it answers true the job is withdrawn and Submit returns 0. Returns
    // the system's job id; throws Exception ("Cannot print on "printer": reason") when the
    // printer does not take the job (a printer that rejects jobs is said with its reason),
    // after withdrawing whatever part of it was created.
    virtual int32_t Submit(const QString& aPrinter, const QString& aFile, const QString& aTitle,
                           const TVLRQueueSettings& aSettings,
                           const std::function<bool()>& aCancelled) = 0;
    // Withdraws a job Submit returned; throws Exception when the system refuses.
    virtual void Withdraw(const QString& aPrinter, int32_t aJob) = 0;
    // Where job aJob of aPrinter stands: waiting or printing, printed, held (a stopped printer,
    // a job put on hold) or given up, with the system's words.
    virtual TVLRQueuedJob Follow(const QString& aPrinter, int32_t aJob) = 0;

    // The system's print queues (CUPS). Thread safe: each thread talks to the scheduler on its
    // own connection.
    static TVLRPrintQueue& System();
};

} // namespace kvt
