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

} // namespace kvt
