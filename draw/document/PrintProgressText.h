#pragma once

// What a print's progress says while the job runs on aPrinter, in both front ends' words (the
// end of the print is told by PrintOutcomeText in Jobs.h).

#include <QString>
#include <cstdint>

namespace kvt {

// Before the first page is done.
QString PrintStartText(const QString& aPrinter);
// With aDone of aTotal pages done: the page being printed, or all pages being handed over.
QString PrintProgressText(int32_t aDone, int32_t aTotal, const QString& aPrinter);

// What the print system says of aPages pages sent to aPrinter after the print ended: printed;
// held with aReason; given up with aReason; a failed attempt it retries, with the printer's
// message (empty: none was caught); the printer working on them again, or telling aMessage.
QString PrintedText(int32_t aPages, const QString& aPrinter);
QString PrintHeldText(int32_t aPages, const QString& aPrinter, const QString& aReason);
QString PrintGivenUpText(const QString& aPrinter, const QString& aReason);
QString PrintRetryText(int32_t aPages, const QString& aPrinter, const QString& aMessage);
QString PrintWorkingText(int32_t aPages, const QString& aPrinter, const QString& aMessage);

} // namespace kvt
