#pragma once

// The default tool set of the MCP server: 59 tools that inspect and change a document, load
// and export files, build diagrams and symbols. The core server learns of it through its
// process-wide registration hook, which KVTMCPInstallDefaultTools sets; front ends and test
// programs call that once at start-up (there is no static initialiser).

#include "core/mcp/MCPServer.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <stop_token>

namespace kvt {

class TVLRBaseLabel;
class TVLRShared;

// Registers the 59 tools, in catalogue order, on aServer; every call appends all of them again.
void KVTMCPRegisterDefaultTools(TVLRMCPServer* aServer);
// Makes KVTMCPRegisterDefaultTools the servers' default tool registration.
void KVTMCPInstallDefaultTools();

// The catalogue's names in registration order.
const QStringList& MCPDefaultToolNames();
// Whether the tool of that name does its work in this build (the others answer that they are
// not available yet).
bool MCPDefaultToolImplemented(const QString& aName);

// What one call of a default tool sees.
struct TMCPToolCallContext {
    // The server that registered the tool (gone when the server went).
    QPointer<TVLRMCPServer> Server;
    TVLRBaseLabel& Doc;
    const TJson& Args;
};

using TMCPDefaultTool = TJson (*)(TMCPToolCallContext& aCall);

// A default tool whose work may hold the user-interface thread beyond 100 ms splits it (see
// TMCPToolPrepare): its preparation sees the checked arguments and the stop request, never the
// document, and returns the short step that applies its result to the document. A tool that
// only reads splits too, so that its answer is written off the user-interface thread: its
// preparation reads through OnDocument and answers.
struct TMCPToolPrepareContext {
    // The server that registered the tool; it outlives every call it serves.
    QPointer<TVLRMCPServer> Server;
    const TJson& Args;
    std::stop_token Stop;
};
using TMCPDefaultApply = std::function<TJson(TMCPToolCallContext& aCall)>;
using TMCPDefaultPrepare = TMCPDefaultApply (*)(TMCPToolPrepareContext& aCall);

// A short step of a preparation on the document's own thread (reading what it needs, starting
// work there): runs aStep with the server's document and the call's arguments, as tools/call
// runs a handler. The step owns what it touches: a stopping server no longer waits for it.
// Returns the answer that ends the call instead: the server is stopping, it has no document,
// or a dialog is open on it; nothing when the step ran.
std::optional<TJson> OnDocument(const QPointer<TVLRMCPServer>& aServer, const TJson& aArgs,
                                const std::stop_token& aStop,
                                std::function<void(TMCPToolCallContext&)> aStep);

// The preparation of a split tool, or nullptr for a tool that runs in one step.
TMCPDefaultPrepare MCPDefaultToolPrepare(const QString& aName);

// The handlers built here, by group.
namespace mcptools {
TJson BeginUpdate(TMCPToolCallContext& c);
TJson EndUpdate(TMCPToolCallContext& c);
TJson GetDrawingInfo(TMCPToolCallContext& c);
TJson ListItems(TMCPToolCallContext& c);
// Reads the items on the document's thread and writes the listing on the worker.
TMCPDefaultApply PrepareListItems(TMCPToolPrepareContext& c);
TJson GetItem(TMCPToolCallContext& c);
TJson SetupDrawing(TMCPToolCallContext& c);
TJson SetPaper(TMCPToolCallContext& c);
TJson SetMapBackground(TMCPToolCallContext& c);
// The map background in its two halves: the checks and the start of the composition (the
// answer when the map is refused, or already there and attached; nothing while it is being
// composed), and the composed map attached to the layer the arguments name.
std::optional<TJson> StartMapBackground(TMCPToolCallContext& c);
TJson AttachMapBackground(TMCPToolCallContext& c);
// The answer while a composition runs, for a composer that reports through events only.
TJson SetMapBackgroundStarted(TMCPToolCallContext& c);
TMCPDefaultApply PrepareSetMapBackground(TMCPToolPrepareContext& c);
TJson SetImageFolder(TMCPToolCallContext& c);
TJson ClearDrawing(TMCPToolCallContext& c);
TJson DeleteItem(TMCPToolCallContext& c);
TJson ModifyItem(TMCPToolCallContext& c);
TJson ListLayers(TMCPToolCallContext& c);
TJson AddLayer(TMCPToolCallContext& c);
TJson ModifyLayer(TMCPToolCallContext& c);
TJson SetActiveLayer(TMCPToolCallContext& c);
// Item creation.
TJson AddRectangle(TMCPToolCallContext& c);
TJson AddCircle(TMCPToolCallContext& c);
TJson AddEllipse(TMCPToolCallContext& c);
TJson AddSector(TMCPToolCallContext& c);
TJson AddPoint(TMCPToolCallContext& c);
TJson AddLine(TMCPToolCallContext& c);
TJson AddArrowLine(TMCPToolCallContext& c);
TJson AddPolyline(TMCPToolCallContext& c);
TJson AddPolygon(TMCPToolCallContext& c);
TJson AddArc(TMCPToolCallContext& c);
TJson AddBezier(TMCPToolCallContext& c);
TJson AddText(TMCPToolCallContext& c);
TJson AddRichText(TMCPToolCallContext& c);
TJson AddParagraph(TMCPToolCallContext& c);
TJson AddBarcode(TMCPToolCallContext& c);
TJson AddQRCode(TMCPToolCallContext& c);
TJson AddDataMatrix(TMCPToolCallContext& c);
TJson AddPDF417(TMCPToolCallContext& c);
TJson AddPolyText(TMCPToolCallContext& c);
TJson AddImage(TMCPToolCallContext& c);
TJson AddTable(TMCPToolCallContext& c);
TJson AddLevel(TMCPToolCallContext& c);
TJson AddRank(TMCPToolCallContext& c);
TJson AddNutriScore(TMCPToolCallContext& c);
TJson AddPackage(TMCPToolCallContext& c);
TJson AddFlow(TMCPToolCallContext& c);
TJson AddLink(TMCPToolCallContext& c);
TJson AddDimLinear(TMCPToolCallContext& c);
TJson AddDimAngle(TMCPToolCallContext& c);
TJson AddDimRadial(TMCPToolCallContext& c);
TJson AddDimDiameter(TMCPToolCallContext& c);
// Diagrams, export and files.
TJson LoadGantt(TMCPToolCallContext& c);
TMCPDefaultApply PrepareLoadGantt(TMCPToolPrepareContext& c);
TJson LoadDiagram(TMCPToolCallContext& c);
TMCPDefaultApply PrepareLoadDiagram(TMCPToolPrepareContext& c);
TJson ExportSvg(TMCPToolCallContext& c);
TJson RenderPreview(TMCPToolCallContext& c);
TMCPDefaultApply PrepareRenderPreview(TMCPToolPrepareContext& c);
TJson ExportDocument(TMCPToolCallContext& c);
TMCPDefaultApply PrepareExportDocument(TMCPToolPrepareContext& c);
TJson SaveDrawing(TMCPToolCallContext& c);
TMCPDefaultApply PrepareSaveDrawing(TMCPToolPrepareContext& c);
TJson LoadDrawing(TMCPToolCallContext& c);
TMCPDefaultApply PrepareLoadDrawing(TMCPToolPrepareContext& c);
// Symbols.
TJson LoadSymbolLibrary(TMCPToolCallContext& c);
TJson AddSymbol(TMCPToolCallContext& c);
TJson CreateSymbol(TMCPToolCallContext& c);
TJson SaveSymbolLibrary(TMCPToolCallContext& c);
TJson CreateSymbolLibraryFromImage(TMCPToolCallContext& c);
TMCPDefaultApply PrepareSymbolLibraryFromImage(TMCPToolPrepareContext& c);
} // namespace mcptools

} // namespace kvt
