#pragma once

// The print system a printer job hands its pages to. The job renders the whole document into a
// PDF file of its own first; only a complete file becomes a job of the print system, so a
// cancelled or failed print sends nothing. The system's calls stay behind this interface.

#include <QString>
#include <QStringList>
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

class TVLRPrintQueue {
public:
    virtual ~TVLRPrintQueue() = default;

    // The names of the printers the system offers, in its order.
    virtual QStringList Printers() = 0;
    // Hands the PDF file aFile to aPrinter as one job titled aTitle. aCancelled is asked while
    // the file travels: when it answers true the job is withdrawn and Submit returns 0. Returns
    // the system's job id; throws Exception ("Cannot print on "printer": reason") when the
    // printer does not take the job, after withdrawing whatever part of it was created.
    virtual int32_t Submit(const QString& aPrinter, const QString& aFile, const QString& aTitle,
                           const TVLRQueueSettings& aSettings,
                           const std::function<bool()>& aCancelled) = 0;
    // Withdraws a job Submit returned; throws Exception when the system refuses.
    virtual void Withdraw(const QString& aPrinter, int32_t aJob) = 0;

    // The system's print queues (CUPS). Thread safe: each thread talks to the scheduler on its
    // own connection.
    static TVLRPrintQueue& System();
};

} // namespace kvt
