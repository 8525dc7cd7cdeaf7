#include "draw/mcp/ToolSettings.h"

#include "core/mcp/MCPServer.h"

#include <QObject>

namespace kvt {

namespace {

// Held by the server it belongs to, so that it goes with it.
class TMCPToolSettingsHolder : public QObject {
public:
    explicit TMCPToolSettingsHolder(QObject* aParent) : QObject(aParent) {
        setObjectName(QStringLiteral("kvt-mcp-tool-settings"));
    }
    TMCPToolSettings Settings;
};

TMCPToolSettingsHolder* HolderOf(const TVLRMCPServer* aServer) {
    if (aServer == nullptr) return nullptr;
    return aServer->findChild<TMCPToolSettingsHolder*>(QStringLiteral("kvt-mcp-tool-settings"),
                                                       Qt::FindDirectChildrenOnly);
}

} // namespace

void SetMCPToolSettings(TVLRMCPServer& aServer, const TMCPToolSettings& aSettings) {
    TMCPToolSettingsHolder* holder = HolderOf(&aServer);
    if (holder == nullptr) holder = new TMCPToolSettingsHolder(&aServer);
    holder->Settings = aSettings;
}

TMCPToolSettings MCPToolSettings(const TVLRMCPServer* aServer) {
    const TMCPToolSettingsHolder* holder = HolderOf(aServer);
    return holder != nullptr ? holder->Settings : TMCPToolSettings();
}

} // namespace kvt
