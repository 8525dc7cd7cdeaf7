// The HTTP side of the MCP server: the head check judges path, host, origin, token, method and
// declared size from the headers alone, on the I/O thread; the handler gets the body read
// whole within the size limit and hands the JSON-RPC messages to the dispatcher.

#include "core/mcp/MCPHttpServer.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Base64.h"
#include "core/rtl/Exception.h"

#include <charconv>

namespace kvt {

namespace {

// The first value as the peer sent it: the checks must judge those bytes, not a decoded form.
QString Header(const TMCPHttpRequest& aReq, const char* aName) {
    return QString::fromStdString(aReq.Value(aName));
}

void SendJson(TMCPHttpReply& aRes, int aStatus, const QByteArray& aBody) {
    aRes.Json(aStatus, std::string(aBody.constData(), static_cast<size_t>(aBody.size())));
}

void SendTransportError(TMCPHttpReply& aRes, int aStatus, const char* aText) {
    TJson body = TJson::object();
    AddPair(body, "error", aText);
    SendJson(aRes, aStatus, JsonToUtf8(body));
}

// A reply with no body and no content type (202, 204).
void SendEmpty(TMCPHttpReply& aRes, int aStatus) {
    aRes.Status = aStatus;
    aRes.Body.clear();
    aRes.ContentType.clear();
}

// A port as a Host header writes it: decimal digits and nothing else.
bool IsPortText(QStringView aText) {
    if (aText.isEmpty() || aText.size() > 5) return false;
    for (const QChar c : aText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return aText.toInt() <= 65535;
}

bool IsLoopbackHost(const QString& aHost) {
    QString name = aHost.trimmed();
    if (name.startsWith(QLatin1Char('['))) {
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        if (close < 0) return false;
        const QString rest = name.mid(close + 1);
        if (!rest.isEmpty() &&
            (!rest.startsWith(QLatin1Char(':')) || !IsPortText(QStringView(rest).mid(1))))
            return false;
        name = name.left(close + 1);
    } else {
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            if (!IsPortText(QStringView(name).mid(colon + 1))) return false;
            name = name.left(colon);
        }
    }
    return name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           name == QLatin1String("127.0.0.1") || name == QLatin1String("[::1]");
}

} // namespace

bool TVLRMCPServer::IsOriginAllowed(const QString& aOrigin) const {
    if (aOrigin.trimmed().isEmpty()) return true;
    const TSettings s = Settings();
    // With Port 0 the system chose the port: the pages of this server use that one.
    const int port = s.Port == 0 && fListeningPort != 0 ? fListeningPort.load() : s.Port;
    for (const char* prefix :
         {"http://localhost:", "http://127.0.0.1:", "https://localhost:", "https://127.0.0.1:"}) {
        if (aOrigin.compare(QLatin1String(prefix) + QString::number(port), Qt::CaseInsensitive) ==
            0)
            return true;
    }
    const QStringList allowed = s.AllowedOrigins.split(QLatin1Char(';'));
    for (const QString& entry : allowed)
        if (aOrigin.compare(entry.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TVLRMCPServer::IsAuthorized(const QString& aAuthorization) const {
    const QString token = AuthToken();
    if (token.trimmed().isEmpty()) return true;
    if (aAuthorization.size() <= 7 ||
        !aAuthorization.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive))
        return false;
    return MCPConstantTimeEquals(aAuthorization.mid(7).toUtf8(), token.toUtf8());
}

bool TVLRMCPServer::DecodeMCPHeaderValue(const QString& aValue, QString& aDecoded) {
    aDecoded = aValue;
    const QLatin1String open("=?base64?"), close("?=");
    if (aValue.size() < open.size() + close.size() || !aValue.startsWith(open) ||
        !aValue.endsWith(close))
        return true;
    try {
        const QByteArray bytes = Base64Decode(
            QStringView(aValue).mid(open.size(), aValue.size() - open.size() - close.size()));
        QString text = QString::fromUtf8(bytes);
        // Bytes that are not UTF-8 cannot name a tool.
        if (text.toUtf8() != bytes) return false;
        aDecoded = text;
        return true;
    } catch (const EReadError&) {
        return false;
    }
}

bool TVLRMCPServer::CheckHttpHead(const TMCPHttpRequest& aReq, TMCPHttpReply& aRes) {
    const TSettings s = Settings();
    // 1. Path.
    if (!s.EndpointPath.trimmed().isEmpty() &&
        QString::fromStdString(aReq.Target).compare(s.EndpointPath, Qt::CaseInsensitive) != 0) {
        SendTransportError(aRes, 404, "MCP endpoint not found");
        return false;
    }
    const QString origin = Header(aReq, "Origin");
    const QString authorization = Header(aReq, "Authorization");

    // A page on another site can reach loopback through a name it controls (DNS rebinding);
    // its requests then carry that name as Host.
    if (IsLoopbackAddress(s.BindAddress) && !IsLoopbackHost(Header(aReq, "Host"))) {
        SendTransportError(aRes, 403, "Host not allowed");
        return false;
    }
    if (!IsOriginAllowed(origin)) {
        SendTransportError(aRes, 403, "Origin not allowed");
        return false;
    }
    if (!origin.isEmpty()) {
        aRes.Set("Access-Control-Allow-Origin", origin.toStdString());
        aRes.Set("Vary", "Origin");
    }
    aRes.Set("Access-Control-Allow-Methods", "POST, OPTIONS");
    aRes.Set("Access-Control-Allow-Headers",
             "Content-Type, Authorization, Accept, MCP-Protocol-Version, Mcp-Method, Mcp-Name");

    if (aReq.Method == "OPTIONS") {
        SendEmpty(aRes, 204);
        return false;
    }
    if (!IsAuthorized(authorization)) {
        aRes.Set("WWW-Authenticate", "Bearer");
        SendTransportError(aRes, 401, "Unauthorized");
        return false;
    }
    if (aReq.Method == "DELETE") {
        SendTransportError(aRes, 405, "This server does not use transport sessions");
        return false;
    }
    if (aReq.Method != "POST") {
        SendTransportError(aRes, 405, "Method not allowed");
        return false;
    }
    // The size is judged before a byte of the body is read: by its declared length here, and
    // for chunked bodies while they arrive.
    const std::string declared = aReq.Value("Content-Length");
    if (!declared.empty() && s.MaxRequestBytes > 0) {
        uint64_t length = 0;
        const auto r = std::from_chars(declared.data(), declared.data() + declared.size(), length);
        if (r.ec == std::errc::result_out_of_range ||
            (r.ec == std::errc() && length > static_cast<uint64_t>(s.MaxRequestBytes))) {
            SendTransportError(aRes, 413, "Request body too large");
            return false;
        }
    }
    aRes.BodyLimit = s.MaxRequestBytes > 0 ? static_cast<uint64_t>(s.MaxRequestBytes)
                                           : std::numeric_limits<uint64_t>::max();
    return true;
}

void TVLRMCPServer::HandleHttp(const TMCPHttpRequest& aReq, TMCPHttpReply& aRes) {
    const TSettings s = Settings();
    try {
        ServeBody(aReq.Body, aReq, aRes, s);
    } catch (...) {
        QString message;
        try {
            throw;
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
            message = QStringLiteral("Unknown error");
        }
        Log(QStringLiteral("Error: ") + message);
        SendJson(aRes, 500, JsonToUtf8(MakeError(TJson(), -32603, message)));
    }
}

void TVLRMCPServer::ServeBody(const std::string& aBody, const TMCPHttpRequest& aReq,
                              TMCPHttpReply& aRes, const TSettings& aSettings) {
    if (aSettings.LogPayloads)
        Log(QStringLiteral(">> ") +
            QString::fromUtf8(aBody.data(), static_cast<qsizetype>(aBody.size())));
    else
        Log(QStringLiteral("MCP request received (%1 bytes)").arg(aBody.size()));
    if (aBody.empty()) return SendTransportError(aRes, 400, "Empty request body");

    const auto sendReply = [&](int status, const TJson& reply) {
        const QByteArray text = JsonToUtf8(reply);
        if (aSettings.LogPayloads) Log(QStringLiteral("<< ") + QString::fromUtf8(text));
        SendJson(aRes, status, text);
    };
    const auto parseError = [&] {
        SendJson(aRes, 400, JsonToUtf8(MakeError(TJson(), -32700, QStringLiteral("Parse error"))));
    };

    const size_t first = aBody.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return parseError();
    const QByteArray bytes(aBody.data(), static_cast<qsizetype>(aBody.size()));
    const bool isBatch = aBody[first] == '[';
    const std::optional<TJson> parsed = isBatch ? JsonParseArray(bytes) : JsonParseObject(bytes);
    if (!parsed) return parseError();

    TMCPRequestHeaders headers{Header(aReq, "MCP-Protocol-Version"), Header(aReq, "Mcp-Method"),
                               Header(aReq, "Mcp-Name"), Header(aReq, "Accept")};

    if (isBatch) {
        if (headers.ProtocolVersion.compare(QLatin1String(MCPModernVersion.data()),
                                            Qt::CaseInsensitive) == 0)
            return SendJson(aRes, 400,
                            JsonToUtf8(MakeError(TJson(), -32600,
                                                 QStringLiteral("JSON-RPC batches are not "
                                                                "supported by MCP 2026-07-28"))));
        if (parsed->empty())
            return SendJson(aRes, 400,
                            JsonToUtf8(MakeError(TJson(), -32600, QStringLiteral("Empty batch"))));
        TJson replies = TJson::array();
        for (const TJson& element : *parsed) {
            std::optional<TJson> reply =
                element.is_object() ? ProcessJsonRpc(element, false)
                                    : std::optional<TJson>(MakeError(
                                          TJson(), -32600, QStringLiteral("Invalid request")));
            if (reply) replies.push_back(std::move(*reply));
        }
        if (replies.empty()) return SendEmpty(aRes, 202);
        return sendReply(200, replies);
    }

    const TJson& request = *parsed;
    const TJson* idMember = JsonFind(request, "id");
    const TJson id = idMember ? *idMember : TJson();
    if (!IsValidRequestId(id)) return SendJson(aRes, 400, JsonToUtf8(MakeInvalidIdError()));
    const bool modern = IsModernRequest(request, headers.ProtocolVersion);
    if (!modern) {
        if (!IsProtocolVersionValid(headers.ProtocolVersion))
            return SendJson(aRes, 400,
                            JsonToUtf8(MakeUnsupportedProtocolError(id, headers.ProtocolVersion)));
    } else {
        if (!Header(aReq, "Content-Type")
                 .startsWith(QLatin1String("application/json"), Qt::CaseInsensitive))
            return SendJson(
                aRes, 415,
                JsonToUtf8(MakeError(TJson(), -32600,
                                     QStringLiteral("Content-Type must be application/json"))));
        TJson error;
        if (!ValidateModernRequest(request, headers, error))
            return SendJson(aRes, 400, JsonToUtf8(error));
    }
    TReplyPart written;
    const std::optional<TJson> reply = Dispatch(request, modern, &written);
    if (!reply) return SendEmpty(aRes, 202);
    int status = 200;
    if (modern) {
        const TJson* error = JsonFind(*reply, "error");
        const TJson* code = error ? JsonFind(*error, "code") : nullptr;
        if (code && code->is_number_integer() && code->get<int64_t>() == -32601) status = 404;
    }
    const QByteArray text = ReplyText(*reply, written);
    if (aSettings.LogPayloads) Log(QStringLiteral("<< ") + QString::fromUtf8(text));
    SendJson(aRes, status, text);
}

} // namespace kvt
