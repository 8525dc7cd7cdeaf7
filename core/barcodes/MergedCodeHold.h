#pragma once

// A job prints every code it is given or none. Under the strict values of a job's records
// (TVLRData::SetStrictValues), a code bound to a record field whose value the code's symbology
// refuses stops the job, naming the record, the field and the symbology's reason; a code bound
// to nothing keeps its own refusal a warning of its label.

#include <QString>

namespace kvt {

class TVLRCodeItem;

// Raises Exception when aItem is bound to a record field of records held strictly and aRefusal
// (the symbology's reason for aValue, empty when it takes it) is not empty.
void HoldCodeRefusal(const TVLRCodeItem& aItem, const QString& aValue, const QString& aRefusal);

} // namespace kvt
