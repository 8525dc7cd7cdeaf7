#pragma once

// The text and file routines of the AI symbol tool: the picture it sends, and the reply it
// reads back as symbols.

#include "core/mcp/JsonCompat.h"

#include <QString>
#include <cstdint>

namespace kvt {

QString MimeTypeOfFile(const QString& aFileName);
// Raises EMCPToolArgument when the file cannot be opened.
int64_t FileSizeOf(const QString& aFileName);
QString ExtractJsonObjectText(const QString& aText);
QString NormalizeJsonText(const QString& aText);
QString NormalizeCommandName(const QString& aName);
bool HasGeometryCommands(const TJson* aCommands);

} // namespace kvt
