#pragma once

// The path rules of the file tools: which files and folders an agent's name may reach, for
// reading or writing, inside the folders the settings open.

#include "draw/mcp/ToolArguments.h"
#include "draw/mcp/ToolSettings.h"

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;

// A file to read that does not exist, inside the folders open to the tools (outside them the
// refusal never tells whether a path exists).
class EMCPFileMissing : public EMCPToolArgument {
public:
    using EMCPToolArgument::EMCPToolArgument;
};

enum TMCPFileAccess : uint8_t { faRead, faWrite, faAppend };

// The canonical path of the file aName names for the access asked. A relative name resolves
// against the first folder of its kind, or, for images, against the document's ImageFolder
// when that lies inside one. The path (links resolved; for a new file its folder's) must lie
// inside a folder of the kind: every write folder is also readable. Writing creates missing
// folders inside a write folder and replaces an existing file only with AllowOverwrite or
// faAppend; reading refuses files larger than MaxReadBytes. Names with control characters are
// refused. Refusals raise EMCPToolArgument; a missing file to read, EMCPFileMissing.
// Without aCreate the missing folders of a file to write are only judged: the caller creates
// them (MakeToolFolder) once every other check of its call has passed.
QString ResolveToolPath(const TMCPToolSettings& aSettings, const TVLRBaseLabel& aDoc,
                        const QString& aName, TMCPFileAccess aAccess, bool aImage,
                        bool aCreate = true);
// The canonical form of a folder an agent names, checked like a file path: inside a read or
// write folder; a missing folder is created only inside a write folder.
// Without aCreate a missing folder is only judged: the caller creates it (MakeToolFolder) once
// every other check of its call has passed.
QString ResolveToolFolder(const TMCPToolSettings& aSettings, const QString& aFolder,
                          bool aCreate = true);
// Creates a folder ResolveToolFolder or ResolveToolPath gave; raises EMCPToolArgument when it
// cannot.
void MakeToolFolder(const QString& aFolder);

} // namespace kvt
