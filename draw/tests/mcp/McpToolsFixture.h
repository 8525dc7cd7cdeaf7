#pragma once

// The default tools' tests: a shared document and a server (not listening) with the default
// tools, whose handlers the tests call directly; a stand-in map composer.

#include "core/document/face/MapComposer.h"
#include "core/mcp/MCPServer.h"
#include "draw/document/Shared.h"
#include "draw/mcp/MCPDefaultTools.h"
#include "draw/mcp/ToolFramework.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvt::test {

// Records the requests; names an existing picture as the composed map when told to.
class TFakeMapComposer : public IVLRMapComposer {
public:
    struct TRequest {
        QString Latitude, Longitude;
        int32_t Zoom = 0, Width = 0, Height = 0;
    };
    void ComposeImage(TVLRBaseLabel& aDocument, const QString& aLatitude, const QString& aLongitude,
                      int32_t aZoom, int32_t aWidth, int32_t aHeight) override;
    std::vector<TRequest> Requests;
    QString ExistingFile; // empty: the download only starts
};

class TToolsFixture {
public:
    TToolsFixture();
    ~TToolsFixture();

    // A new empty document for the same server: a fresh start without building the catalogue.
    void ResetDocument();
    // Opens aFolder to the file tools for reading and writing (and nothing else).
    void OpenFolder(const QString& aFolder);

    // Runs the tool's handler as tools/call would, without the HTTP round.
    TJson Call(const QString& aName, const std::string& aArgs = "{}");
    TJson Call(const QString& aName, const TJson& aArgs);
    // The text of the first content element.
    static QString Text(const TJson& aResult);
    static bool IsError(const TJson& aResult);

    std::unique_ptr<TVLRShared> Doc;
    std::unique_ptr<TVLRMCPServer> Server;
    TFakeMapComposer* Composer = nullptr;

private:
    // The handlers by name, read from the server again only when a name is missing: tools are
    // only ever appended, so the first match stays the first, and a call no longer copies the
    // whole catalogue with its schemas.
    std::vector<std::pair<QString, TMCPToolCall>> fHandlers;
};

using F = TToolsFixture;

// The text of a compact JSON value.
std::string Compact(const TJson& aValue);

// Everything the document holds, as text: its own record, every item's and the dimension
// styles'. Two equal texts mean a call changed nothing.
std::string DocumentRecordsText(TVLRBaseLabel& aDoc);

// The text of a reply, as the assertions print it.
inline std::string Text(const TJson& aResult) {
    return TToolsFixture::Text(aResult).toStdString();
}

} // namespace kvt::test
