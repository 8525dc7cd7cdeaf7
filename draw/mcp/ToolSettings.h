#pragma once

// The file-access settings of one server's tools, kept with the server.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kvt {

class TVLRMCPServer;

// What the file tools of one server may touch. Without folders every file tool refuses.
struct TMCPToolSettings {
    QStringList ReadFolders;
    QStringList WriteFolders;
    bool AllowOverwrite = false;
    int64_t MaxReadBytes = 64 * 1024 * 1024;
    // Base URLs the AI client may call (empty: the providers' own).
    QStringList AIBaseUrls;
    // How long render_preview and export_document wait for the export before cancelling it.
    int32_t ExportTimeoutMs = 120000;
};

void SetMCPToolSettings(TVLRMCPServer& aServer, const TMCPToolSettings& aSettings);
// The server's settings; the defaults for a server that has none (or for nullptr).
TMCPToolSettings MCPToolSettings(const TVLRMCPServer* aServer);

} // namespace kvt
