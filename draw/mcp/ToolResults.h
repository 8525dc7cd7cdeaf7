#pragma once

// The answers of the tools: a text, or JSON data with its structured copy, and the numbers they
// write.

#include "core/mcp/JsonCompat.h"

#include <QString>

namespace kvt {

TJson ToolTextResult(const QString& aText, bool aIsError);
// The text result holding aData as compact JSON, with aStructured under "structuredContent".
TJson ToolDataResult(const TJson& aData, TJson aStructured);
// A number with aDecimals decimals (halves away from zero) and "." whatever the locale: agents
// parse replies.
QString FormatFixed(double aValue, int aDecimals);

} // namespace kvt
