#pragma once

// What the file tools share on top of the path routine: the "File not found" test with the
// name as the agent gave it, and the waiting for an export job without an event loop.

#include "draw/document/Jobs.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QString>

namespace kvt::mcptools {

// True when the file aName names lies inside the folders open for reading and does not exist;
// false for any other refusal, which the caller's own resolution then gives.
bool ToolFileMissing(const TMCPToolCallContext& c, const QString& aName, bool aImage = false);
QString ToolReadPath(const TMCPToolCallContext& c, const QString& aName, bool aImage = false);
QString ToolWritePath(const TMCPToolCallContext& c, const QString& aName,
                      TMCPFileAccess aAccess = faWrite);
// The file name without its folder.
QString FileNameOnly(const QString& aName);

// "image/png", "image/jpeg", "image/gif", "image/bmp" or "image/webp" by the picture's own
// bytes; empty for anything else.
QString ImageMediaType(const QByteArray& aBytes);

// Runs an export of the document to aOptions.FileName and waits for its end, at most the
// settings' time-out; then the job is cancelled. Empty on success, else why it did not end
// with a complete file (the job leaves none behind).
QString RunExport(const TMCPToolCallContext& c, const TVLRExportOptions& aOptions);

} // namespace kvt::mcptools
