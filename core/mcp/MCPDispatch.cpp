// JSON-RPC dispatch of the MCP server and the protocol-version rules of its two modes: legacy
// (negotiated by initialize) and 2026-07-28 (every request names its version and repeats its
// method in headers).

#include "core/mcp/MCPServer.h"

#include <cmath>

namespace kvt {

namespace {

// A member read as text: strings as they are, numbers and Booleans as their text, anything
// else empty.
QString TextOf(const TJson* aValue) {
    if (aValue == nullptr) return {};
    if (aValue->is_string()) return QString::fromStdString(aValue->get_ref<const std::string&>());
    if (aValue->is_number() || aValue->is_boolean()) return JsonToQString(*aValue);
    return {};
}

const TJson* ObjectMember(const TJson& aObject, std::string_view aKey) {
    const TJson* v = JsonFind(aObject, aKey);
    return v && v->is_object() ? v : nullptr;
}

const TJson* RequestMeta(const TJson& aRequest) {
    const TJson* params = ObjectMember(aRequest, "params");
    return params ? ObjectMember(*params, "_meta") : nullptr;
}

TJson RequestId(const TJson& aRequest) {
    const TJson* id = JsonFind(aRequest, "id");
    return id ? *id : TJson();
}

TJson SupportedVersions() {
    TJson list = TJson::array();
    for (std::string_view v : MCPSupportedVersions)
        list.push_back(std::string(v));
    return list;
}

TJson ToolsCapability() {
    TJson tools = TJson::object();
    AddPair(tools, "listChanged", false);
    TJson caps = TJson::object();
    AddPair(caps, "tools", std::move(tools));
    return caps;
}

bool IsListMethod(const QString& aMethod) {
    for (const char* m : {"tools/list", "resources/list", "resources/templates/list",
                          "prompts/list", "server/discover"})
        if (aMethod.compare(QLatin1String(m), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

bool TVLRMCPServer::IsValidRequestId(const TJson& aId) {
    if (aId.is_null() || aId.is_string() || aId.is_number_integer()) return true;
    if (!aId.is_number_float()) return false;
    // Past 2^53 a number read as a double is no longer the one sent, and its reply would
    // carry another id.
    const double v = aId.get<double>();
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0;
}

TJson TVLRMCPServer::MakeInvalidIdError() {
    return MakeError(TJson(), -32600,
                     QStringLiteral("Invalid Request: id must be a string or an integer"));
}

QString TVLRMCPServer::GetRequestProtocolVersion(const TJson& aRequest) {
    const TJson* meta = RequestMeta(aRequest);
    return meta ? TextOf(JsonFind(*meta, "io.modelcontextprotocol/protocolVersion")) : QString();
}

bool TVLRMCPServer::IsModernRequest(const TJson& aRequest, const QString& aHeaderVersion) {
    if (aHeaderVersion.trimmed().compare(QLatin1String(MCPModernVersion.data()),
                                         Qt::CaseInsensitive) == 0)
        return true;
    if (!GetRequestProtocolVersion(aRequest).isEmpty()) return true;
    return TextOf(JsonFind(aRequest, "method"))
               .compare(QLatin1String("server/discover"), Qt::CaseInsensitive) == 0;
}

bool TVLRMCPServer::IsProtocolVersionValid(const QString& aVersion) {
    if (aVersion.trimmed().isEmpty()) return true;
    for (std::string_view v : MCPSupportedVersions)
        if (aVersion == QLatin1String(v.data(), static_cast<qsizetype>(v.size()))) return true;
    return false;
}

bool TVLRMCPServer::ValidateModernRequest(const TJson& aRequest, const TMCPRequestHeaders& aHeaders,
                                          TJson& aError) {
    const TJson id = RequestId(aRequest);
    const auto fail = [&](int code, const char* message) {
        aError = MakeError(id, code, QString::fromLatin1(message));
        return false;
    };
    const QString metaVersion = GetRequestProtocolVersion(aRequest);
    if (metaVersion.isEmpty() || aHeaders.ProtocolVersion.trimmed().isEmpty())
        return fail(-32020, "Header mismatch: protocol version is required in both HTTP header "
                            "and request _meta");
    if (aHeaders.ProtocolVersion != metaVersion)
        return fail(-32020, "Header mismatch: MCP-Protocol-Version does not match request _meta");
    if (metaVersion != QLatin1String(MCPModernVersion.data())) {
        aError = MakeUnsupportedProtocolError(id, metaVersion);
        return false;
    }
    const TJson* meta = RequestMeta(aRequest);
    if (ObjectMember(*meta, "io.modelcontextprotocol/clientCapabilities") == nullptr)
        return fail(-32021, "Missing required client capability metadata");
    const QString method = TextOf(JsonFind(aRequest, "method"));
    if (aHeaders.Method.isEmpty() || aHeaders.Method != method)
        return fail(-32020, "Header mismatch: Mcp-Method does not match the JSON-RPC method");
    if (method.compare(QLatin1String("tools/call"), Qt::CaseInsensitive) == 0) {
        QString decoded;
        const TJson* params = ObjectMember(aRequest, "params");
        const QString name = params ? TextOf(JsonFind(*params, "name")) : QString();
        if (aHeaders.Name.isEmpty() || !DecodeMCPHeaderValue(aHeaders.Name, decoded) ||
            decoded != name)
            return fail(-32020, "Header mismatch: Mcp-Name does not match the tool name");
    }
    const QString accept = aHeaders.Accept.toLower();
    if (!accept.contains(QLatin1String("application/json")) ||
        !accept.contains(QLatin1String("text/event-stream")))
        return fail(-32600, "Accept must include application/json and text/event-stream");
    return true;
}

std::optional<TJson> TVLRMCPServer::ProcessJsonRpc(const TJson& aRequest, bool aModern) {
    return Dispatch(aRequest, aModern, nullptr);
}

std::optional<TJson> TVLRMCPServer::Dispatch(const TJson& aRequest, bool aModern,
                                             TReplyPart* aPart) {
    const TJson id = RequestId(aRequest);
    if (!IsValidRequestId(id)) return MakeInvalidIdError();
    const TJson* version = JsonFind(aRequest, "jsonrpc");
    if (version == nullptr || !version->is_string() || *version != "2.0")
        return MakeError(id, -32600, QStringLiteral("Invalid or missing jsonrpc version"));
    const QString method = TextOf(JsonFind(aRequest, "method"));
    const TJson* params = ObjectMember(aRequest, "params");
    // A message without an id is a notification: JSON-RPC forbids a reply to it. A null id
    // counts as none, as it does for the method-not-found rule.
    const bool hasId = !id.is_null();
    if (method.isEmpty()) {
        if (!hasId) return std::nullopt;
        return MakeError(id, -32600, QStringLiteral("Missing method"));
    }
    if (method.startsWith(QLatin1String("notifications/"))) {
        // With an id the sender waits for a reply that a notification never gets.
        if (hasId)
            return MakeError(id, -32600,
                             QStringLiteral("Invalid Request: a notification has no id"));
        if (!aModern && method == QLatin1String("notifications/initialized")) {
            std::lock_guard lock(fLock);
            fInitialized = true;
        }
        return std::nullopt;
    }
    // A request sent as a notification would run unseen: its sender never learns what it
    // did. Only notifications take effect without an id.
    if (!hasId) return std::nullopt;

    TJson reply;
    if (method == QLatin1String("initialize") && !aModern)
        reply = HandleInitialize(id, params);
    else if (method == QLatin1String("ping") && !aModern)
        reply = MakeResult(id, TJson::object());
    else if (method == QLatin1String("server/discover") && aModern)
        reply = HandleServerDiscover(id);
    else if (method == QLatin1String("tools/list")) {
        reply = HandleToolsList(id, aPart != nullptr);
        if (aPart) aPart->Tools = true;
    } else if (method == QLatin1String("tools/call"))
        reply = HandleToolsCall(id, params, aPart ? &aPart->Result : nullptr);
    else if (method == QLatin1String("resources/list"))
        reply = MakeResult(id, TJson{{"resources", TJson::array()}});
    else if (method == QLatin1String("resources/templates/list"))
        reply = MakeResult(id, TJson{{"resourceTemplates", TJson::array()}});
    else if (method == QLatin1String("prompts/list"))
        reply = MakeResult(id, TJson{{"prompts", TJson::array()}});
    else
        reply = MakeError(id, -32601, QStringLiteral("Method not found: ") + MCPEchoName(method));

    if (aModern) DecorateModernResult(method, reply);
    return reply;
}

TJson TVLRMCPServer::HandleInitialize(const TJson& aId, const TJson* aParams) {
    QString agreed = QStringLiteral("2025-11-25");
    if (aParams != nullptr) {
        const QString asked = TextOf(JsonFind(*aParams, "protocolVersion"));
        for (size_t i = 1; i < MCPSupportedVersions.size(); ++i)
            if (asked == QLatin1String(MCPSupportedVersions[i].data())) agreed = asked;
    }
    const QString sessionId = GenerateSessionId();
    {
        std::lock_guard lock(fLock);
        fProtocolVersion = agreed;
        fSessionId = sessionId;
    }
    TJson serverInfo = TJson::object();
    AddPair(serverInfo, "name", ServerName());
    AddPair(serverInfo, "version", ServerVersion());
    TJson result = TJson::object();
    AddPair(result, "protocolVersion", agreed);
    AddPair(result, "serverInfo", std::move(serverInfo));
    AddPair(result, "capabilities", ToolsCapability());
    AddPair(result, "instructions", EffectiveInstructions());
    return MakeResult(aId, std::move(result));
}

TJson TVLRMCPServer::HandleServerDiscover(const TJson& aId) const {
    TJson result = TJson::object();
    AddPair(result, "supportedVersions", SupportedVersions());
    AddPair(result, "capabilities", ToolsCapability());
    AddPair(result, "instructions", EffectiveInstructions());
    return MakeResult(aId, std::move(result));
}

void TVLRMCPServer::DecorateModernResult(const QString& aMethod, TJson& aReply) const {
    if (ObjectMember(aReply, "result") == nullptr) return;
    TJson& result = aReply["result"];
    if (!result.contains("resultType")) AddPair(result, "resultType", "complete");
    TJson serverInfo = TJson::object();
    AddPair(serverInfo, "name", ServerName());
    AddPair(serverInfo, "version", ServerVersion());
    TJson meta = TJson::object();
    AddPair(meta, "io.modelcontextprotocol/serverInfo", std::move(serverInfo));
    AddPair(result, "_meta", std::move(meta));
    if (IsListMethod(aMethod)) {
        AddPair(result, "ttlMs", ToolListCacheTTL());
        AddPair(result, "cacheScope", "private");
    }
}

} // namespace kvt
