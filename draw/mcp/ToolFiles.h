#pragma once

// What the file tools share on top of the path routine: the "File not found" test with the
// name as the agent gave it.

#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QString>

namespace kvt::mcptools {

// True when the file aName names lies inside the folders open for reading and does not exist;
// false for any other refusal, which the caller's own resolution then gives.
bool ToolFileMissing(const TMCPToolCallContext& c, const QString& aName, bool aImage = false);
QString ToolReadPath(const TMCPToolCallContext& c, const QString& aName, bool aImage = false);
QString ToolWritePath(const TMCPToolCallContext& c, const QString& aName,
                      TMCPFileAccess aAccess = faWrite, bool aCreate = true);
// The file name without its folder.
QString FileNameOnly(const QString& aName);

// "image/png", "image/jpeg", "image/gif", "image/bmp" or "image/webp" by the picture's own
// bytes; empty for anything else.
QString ImageMediaType(const QByteArray& aBytes);

} // namespace kvt::mcptools
