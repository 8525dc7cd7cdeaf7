#include "core/mcp/MCPServer.h"

#include "core/document/face/Document.h"
#include "core/mcp/MCPHttpServer.h"
#include "core/rtl/Exception.h"

#include <QUuid>
#include <iterator>

namespace kvt {

// --- Settings ----------------------------------------------------------------------------------

namespace {

std::atomic<TMCPRegisterProc> gRegisterDefaultTools{nullptr};

// Workers made at start. Reading, idle waits and writing cost no worker; a worker holds a
// request from when it was read whole until its reply is made, most of it waiting for the
// user-interface thread or a tool's preparation.
constexpr size_t kWorkerThreads = 32;
// Slow connections kept at once for one address (a connection that has waited a second for
// its request), connections of one address in all, and connections of all addresses (held
// below the descriptor limit too).
constexpr size_t kSlowConnectionsPerPeer = 256;
constexpr size_t kConnectionsPerAddress = 1024;
constexpr size_t kConnections = 16384;

} // namespace

bool TVLRMCPServer::IsLoopbackAddress(const QString& aAddress) {
    const QString a = aAddress.trimmed();
    return a.compare(QLatin1String("127.0.0.1"), Qt::CaseInsensitive) == 0 ||
           a.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           a.compare(QLatin1String("::1"), Qt::CaseInsensitive) == 0;
}

void MCPSetDefaultToolsRegistration(TMCPRegisterProc aProc) {
    gRegisterDefaultTools.store(aProc);
}

TVLRMCPServer::TVLRMCPServer(QObject* AOwner)
    : QObject(AOwner), fSettings(std::make_unique<TSettings>()),
      fTools(std::make_shared<const std::vector<TMCPToolDef>>()),
      fProtocolVersion(QStringLiteral("2025-11-25")), fSessionId(GenerateSessionId()) {
    fToolBatchIdle.setSingleShot(true);
    QObject::connect(&fToolBatchIdle, &QTimer::timeout, this, [this] {
        if (fToolBatch) EndToolBatch(DrawLabel());
    });
}

TVLRMCPServer::~TVLRMCPServer() {
    Stop();
    QObject::disconnect(fDrawLabelGone);
}

TVLRMCPServer::TSettings TVLRMCPServer::Settings() const {
    std::lock_guard lock(fLock);
    return *fSettings;
}

#define VLR_MCP_SETTING(Type, Name)                                                                \
    Type TVLRMCPServer::Name() const {                                                             \
        std::lock_guard lock(fLock);                                                               \
        return fSettings->Name;                                                                    \
    }                                                                                              \
    void TVLRMCPServer::Set##Name(const Type& aValue) {                                            \
        std::lock_guard lock(fLock);                                                               \
        fSettings->Name = aValue;                                                                  \
    }
#define VLR_MCP_VALUE_SETTING(Type, Name)                                                          \
    Type TVLRMCPServer::Name() const {                                                             \
        std::lock_guard lock(fLock);                                                               \
        return fSettings->Name;                                                                    \
    }                                                                                              \
    void TVLRMCPServer::Set##Name(Type aValue) {                                                   \
        std::lock_guard lock(fLock);                                                               \
        fSettings->Name = aValue;                                                                  \
    }

VLR_MCP_VALUE_SETTING(uint16_t, Port)
VLR_MCP_SETTING(QString, ServerName)
VLR_MCP_SETTING(QString, ServerVersion)
VLR_MCP_SETTING(QString, BindAddress)
VLR_MCP_SETTING(QString, AllowedOrigins)
VLR_MCP_SETTING(QString, AuthToken)
VLR_MCP_VALUE_SETTING(bool, LogPayloads)
VLR_MCP_SETTING(QString, EndpointPath)
VLR_MCP_VALUE_SETTING(int32_t, MaxRequestBytes)
VLR_MCP_VALUE_SETTING(int64_t, MaxAIImageBytes)
VLR_MCP_VALUE_SETTING(int32_t, ToolListCacheTTL)
VLR_MCP_SETTING(QString, Instructions)
VLR_MCP_VALUE_SETTING(TMCPAIProvider, AIProvider)
VLR_MCP_SETTING(QString, AIApiKey)
VLR_MCP_SETTING(QString, AIModel)
VLR_MCP_VALUE_SETTING(int32_t, AIMaxTokens)

#undef VLR_MCP_SETTING
#undef VLR_MCP_VALUE_SETTING

bool TVLRMCPServer::Initialized() const {
    std::lock_guard lock(fLock);
    return fInitialized;
}

QString TVLRMCPServer::ProtocolVersion() const {
    std::lock_guard lock(fLock);
    return fProtocolVersion;
}

QString TVLRMCPServer::SessionId() const {
    std::lock_guard lock(fLock);
    return fSessionId;
}

std::vector<TMCPToolDef> TVLRMCPServer::Tools() const {
    std::lock_guard lock(fLock);
    return *fTools;
}

TVLRBaseLabel* TVLRMCPServer::DrawLabel() const {
    std::lock_guard lock(fLock);
    return fDrawLabel;
}

void TVLRMCPServer::SetDrawLabel(TVLRBaseLabel* aDoc) {
    if (DrawLabel() == aDoc) return;
    if (fToolBatch) EndToolBatch(DrawLabel());
    QObject::disconnect(fDrawLabelGone);
    fDrawLabelGone = {};
    {
        std::lock_guard lock(fLock);
        fDrawLabel = aDoc;
    }
    // Workers read the pointer under the lock, so a document that goes is forgotten at once.
    if (aDoc != nullptr)
        fDrawLabelGone = QObject::connect(
            aDoc, &QObject::destroyed, this,
            [this] {
                {
                    std::lock_guard lock(fLock);
                    fDrawLabel = nullptr;
                }
                EndToolBatch(nullptr);
            },
            Qt::DirectConnection);
}

// --- Life cycle --------------------------------------------------------------------------------

void TVLRMCPServer::SetActive(bool aValue) {
    if (aValue == fActive) return;
    if (aValue)
        Start();
    else
        Stop();
}

void TVLRMCPServer::Start() {
    if (fActive) return;
    const TSettings s = Settings();
    const QString address = s.BindAddress.trimmed();
    if (!IsLoopbackAddress(address) && s.AuthToken.trimmed().isEmpty())
        throw Exception(
            QStringLiteral("AuthToken is required when the MCP server is not bound to localhost"));
    if (Tools().empty()) RegisterDefaultTools();

    auto http = std::make_unique<TMCPHttpServer>();
    http->SetMaxBodyBytes(s.MaxRequestBytes > 0 ? static_cast<uint64_t>(s.MaxRequestBytes) : 0);
    http->SetWorkers(kWorkerThreads);
    http->SetMaxConnectionsPerPeer(kSlowConnectionsPerPeer);
    http->SetMaxConnectionsPerAddress(kConnectionsPerAddress);
    http->SetMaxConnections(kConnections);
    http->SetMinBodyRate(MCPMinBodyRate);
    http->SetRequestTime(std::chrono::seconds(MCPHeadSeconds));
    http->SetBodyTime(std::chrono::seconds(MCPBodySeconds));
    http->SetLargeBodies(
        MCPLargeBodyBytes, MCPMaxLargeBodies, MCPLargeBodiesInAllBytes,
        QStringLiteral("Too many large request bodies at once: at most %1 bodies over %2 bytes "
                       "are read at a time from one address, and %3 bytes of them in all")
            .arg(MCPMaxLargeBodies)
            .arg(MCPLargeBodyBytes)
            .arg(MCPLargeBodiesInAllBytes)
            .toStdString());
    http->SetHeadCheck([this](const TMCPHttpRequest& aReq, TMCPHttpReply& aRes) {
        return CheckHttpHead(aReq, aRes);
    });
    http->SetHandler(
        [this](const TMCPHttpRequest& aReq, TMCPHttpReply& aRes) { HandleHttp(aReq, aRes); });

    const std::string host = address.toStdString();
    const int port = http->Bind(host, s.Port);
    if (port <= 0)
        throw Exception(
            QStringLiteral("MCP server cannot listen on %1 port %2").arg(address).arg(s.Port));

    fStopping = std::stop_source();
    fListeningPort = static_cast<uint16_t>(port);
    http->Start();
    fHttp = std::move(http);
    fActive = true;
    Log(QStringLiteral("MCP server started on port %1").arg(s.Port));
}

void TVLRMCPServer::Stop() {
    if (!fActive) return;
    // Workers waiting for this (UI) thread are released first, else the join below waits for
    // them while they wait for us.
    fStopping.request_stop();
    fHttp->Stop();
    fHttp.reset();
    fListeningPort = 0;
    fActive = false;
    if (fToolBatch) EndToolBatch(DrawLabel());
    {
        std::lock_guard lock(fLock);
        fInitialized = false;
    }
    Log(QStringLiteral("MCP server stopped"));
}

// --- Tools and texts ---------------------------------------------------------------------------

void TVLRMCPServer::RegisterTool(const QString& aName, const QString& aDescription,
                                 TJson aInputSchema, TMCPToolCall aHandler) {
    std::vector<TMCPToolDef> one;
    one.push_back({aName, aDescription, std::move(aInputSchema), std::move(aHandler), {}});
    RegisterTools(std::move(one));
}

void TVLRMCPServer::RegisterTools(std::vector<TMCPToolDef> aTools) {
    std::lock_guard lock(fLock);
    // Readers keep the list they took: a change makes a new one.
    auto tools = std::make_shared<std::vector<TMCPToolDef>>();
    tools->reserve(fTools->size() + aTools.size());
    tools->insert(tools->end(), fTools->begin(), fTools->end());
    std::move(aTools.begin(), aTools.end(), std::back_inserter(*tools));
    fTools = std::move(tools);
    fToolsListText.reset();
}

void TVLRMCPServer::RegisterDefaultTools() {
    if (TMCPRegisterProc proc = gRegisterDefaultTools.load()) proc(this);
}

TJson TVLRMCPServer::BuildAIToolDefinitions() {
    if (Tools().empty()) RegisterDefaultTools();
    TJson result = TJson::array();
    for (const TMCPToolDef& tool : Tools()) {
        TJson def = TJson::object();
        AddPair(def, "name", tool.Name);
        AddPair(def, "description", tool.Description);
        AddPair(def, "input_schema",
                tool.InputSchema.is_object() ? tool.InputSchema
                                             : TJson{{"type", "object"},
                                                     {"properties", TJson::object()},
                                                     {"additionalProperties", false}});
        result.push_back(std::move(def));
    }
    return result;
}

void TVLRMCPServer::SetToolBatch(bool aValue) {
    fToolBatch = aValue;
    if (aValue && fToolBatchTimeout > 0)
        fToolBatchIdle.start(fToolBatchTimeout);
    else
        fToolBatchIdle.stop();
}

void TVLRMCPServer::SetToolBatchTimeout(int32_t aMilliseconds) {
    fToolBatchTimeout = aMilliseconds;
    if (fToolBatch) SetToolBatch(true);
}

void TVLRMCPServer::EndToolBatch(TVLRBaseLabel* aDoc) {
    SetToolBatch(false);
    if (aDoc == nullptr) return;
    aDoc->EndUpdate();
    aDoc->Refresh();
}

void TVLRMCPServer::Log(const QString& aMessage) {
    if (OnLog) OnLog(this, aMessage);
}

QString TVLRMCPServer::EffectiveInstructions() const {
    const QString text = Instructions();
    return text.trimmed().isEmpty() ? DefaultInstructions() : text;
}

QString TVLRMCPServer::DefaultInstructions() {
    return QStringLiteral(R"TXT(Vellora drawing server. The canvas is a 2D drawing surface with three editor modes: "labelling" (label/sticker design: texts, barcodes, QR, images, tables...), "flowchart" (flow diagrams: add_flow elements connected with add_link) and "drawing" (technical drawings with a 1:N scale, dimensions and symbols). Start with get_drawing_info to inspect the current state, and use setup_drawing to set the mode, the measurement units (mm, inch, cm; plus dm, m, ft, yd in drawing mode) and, in drawing mode, the draw_scale (e.g. 20 means 1:20). Positions, box sizes and radii are expressed in the current units, with origin at the top-left corner; pen widths, font heights, paddings, gaps, bar and module sizes, terminator and arrow sizes and layer defaults are always in millimetres. Colors are "#RRGGBB" or "#AARRGGBB" strings. Item indexes are zero-based; layer indexes are one-based. For a complete Mermaid or PlantUML request prefer load_diagram. For manually built flowcharts, create nodes first, read the IDs returned by add_flow, and only then call add_link; do not parallelize dependent calls. When adding many elements, call begin_update, perform the batch, and always call end_update, including after an error. Before finishing, call get_drawing_info and list_items, then call render_preview to visually verify the result. Correct overlaps, clipped elements and unreadable text before answering. Do not clear a drawing, access the network, or read/write a file unless the user request authorizes that action.)TXT");
}

QString TVLRMCPServer::GenerateSessionId() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// --- Reply builders ----------------------------------------------------------------------------

QString MCPEchoName(const QString& aName) {
    constexpr qsizetype kMax = 100;
    if (aName.size() <= kMax) return aName;
    // A surrogate pair is not cut in two.
    const qsizetype cut = aName.at(kMax - 1).isHighSurrogate() ? kMax - 1 : kMax;
    return aName.left(cut) + QStringLiteral("...");
}

TJson MakeResult(const TJson& aId, TJson aResult) {
    TJson reply = TJson::object();
    AddPair(reply, "jsonrpc", "2.0");
    AddPair(reply, "id", aId);
    AddPair(reply, "result", std::move(aResult));
    return reply;
}

TJson MakeError(const TJson& aId, int aCode, const QString& aMessage) {
    TJson error = TJson::object();
    AddPair(error, "code", aCode);
    AddPair(error, "message", aMessage);
    TJson reply = TJson::object();
    AddPair(reply, "jsonrpc", "2.0");
    AddPair(reply, "id", aId);
    AddPair(reply, "error", std::move(error));
    return reply;
}

TJson MakeTextContent(const QString& aText, bool aIsError) {
    TJson item = TJson::object();
    AddPair(item, "type", "text");
    AddPair(item, "text", aText);
    TJson result = TJson::object();
    AddPair(result, "content", TJson::array({std::move(item)}));
    if (aIsError) AddPair(result, "isError", true);
    return result;
}

TJson MakeUnsupportedProtocolError(const TJson& aId, const QString& aRequested) {
    TJson reply = MakeError(aId, -32022, QStringLiteral("Unsupported protocol version"));
    TJson supported = TJson::array();
    for (std::string_view v : MCPSupportedVersions)
        supported.push_back(std::string(v));
    TJson data = TJson::object();
    AddPair(data, "supported", std::move(supported));
    AddPair(data, "requested", aRequested);
    AddPair(reply["error"], "data", std::move(data));
    return reply;
}

} // namespace kvt
