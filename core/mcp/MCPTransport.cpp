// The HTTP side of the MCP server: one handler for every method judges path, host, origin,
// token and method from the headers alone, then reads the body within the size limit and
// hands the JSON-RPC messages to the dispatcher.

#include "core/mcp/MCPHttpServer.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Base64.h"
#include "core/rtl/Exception.h"

#include <charconv>

namespace kvt {

namespace {

// The first value as the peer sent it: the checks must judge those bytes, not a decoded form.
QString Header(const httplib::Request& aReq, const char* aName) {
    const std::vector<std::string> values = TMCPHttpServer::RawHeaderValues(aReq, aName);
    return values.empty() ? QString() : QString::fromStdString(values.front());
}

void SendJson(httplib::Response& aRes, int aStatus, const QByteArray& aBody) {
    aRes.status = aStatus;
    aRes.set_content(aBody.constData(), static_cast<size_t>(aBody.size()), "application/json");
}

void SendTransportError(httplib::Response& aRes, int aStatus, const char* aText) {
    TJson body = TJson::object();
    AddPair(body, "error", aText);
    SendJson(aRes, aStatus, JsonToUtf8(body));
}

// A reply with no body and no content type (202, 204).
void SendEmpty(httplib::Response& aRes, int aStatus) {
    aRes.status = aStatus;
    aRes.body.clear();
}

void SendBusyWithBodies(httplib::Response& aRes) {
    TMCPHttpServer::CloseAfterReply(true);
    aRes.set_header("Retry-After", "1");
    TJson body = TJson::object();
    AddPair(body, "error",
            QStringLiteral("Too many large request bodies at once: at most %1 bodies over %2 bytes "
                           "are read at a time from one address, %3 in all")
                .arg(MCPMaxLargeBodies)
                .arg(MCPLargeBodyBytes)
                .arg(MCPMaxLargeBodiesInAll));
    SendJson(aRes, 503, JsonToUtf8(body));
}

bool HasBody(const httplib::Request& aReq) {
    if (aReq.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos)
        return true;
    const std::string length = aReq.get_header_value("Content-Length");
    return !length.empty() && length != "0";
}

// A body left unread on the connection would be taken for the next request: close instead.
void CloseIfUnread(const httplib::Request& aReq) {
    if (HasBody(aReq)) TMCPHttpServer::CloseAfterReply(true);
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

void TVLRMCPServer::HandleHttp(const httplib::Request& aReq, httplib::Response& aRes,
                               const httplib::ContentReader* aReader) {
    const TSettings s = Settings();

    // A head the checks below could read otherwise than the library did is not served: two
    // Host headers leave open which one names the server, and so on.
    int headStatus = 400;
    if (const char* malformed = TMCPHttpServer::MalformedHead(&headStatus)) {
        TMCPHttpServer::CloseAfterReply(true);
        return SendTransportError(aRes, headStatus, malformed);
    }
    // 1. Path.
    if (!s.EndpointPath.trimmed().isEmpty() &&
        QString::fromStdString(aReq.path).compare(s.EndpointPath, Qt::CaseInsensitive) != 0) {
        CloseIfUnread(aReq);
        return SendTransportError(aRes, 404, "MCP endpoint not found");
    }
    const QString origin = Header(aReq, "Origin");
    const QString authorization = Header(aReq, "Authorization");

    // A page on another site can reach loopback through a name it controls (DNS rebinding);
    // its requests then carry that name as Host.
    if (IsLoopbackAddress(s.BindAddress) && !IsLoopbackHost(Header(aReq, "Host"))) {
        CloseIfUnread(aReq);
        return SendTransportError(aRes, 403, "Host not allowed");
    }
    if (!IsOriginAllowed(origin)) {
        CloseIfUnread(aReq);
        return SendTransportError(aRes, 403, "Origin not allowed");
    }
    if (!origin.isEmpty()) {
        aRes.set_header("Access-Control-Allow-Origin", origin.toStdString());
        aRes.set_header("Vary", "Origin");
    }
    aRes.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
    aRes.set_header(
        "Access-Control-Allow-Headers",
        "Content-Type, Authorization, Accept, MCP-Protocol-Version, Mcp-Method, Mcp-Name");

    const QString method = QString::fromStdString(aReq.method);
    if (method.compare(QLatin1String("OPTIONS"), Qt::CaseInsensitive) == 0) {
        CloseIfUnread(aReq);
        return SendEmpty(aRes, 204);
    }
    if (!IsAuthorized(authorization)) {
        CloseIfUnread(aReq);
        aRes.set_header("WWW-Authenticate", "Bearer");
        return SendTransportError(aRes, 401, "Unauthorized");
    }
    if (method.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
        CloseIfUnread(aReq);
        return SendTransportError(aRes, 405, "This server does not use transport sessions");
    }
    if (method != QLatin1String("POST") || aReader == nullptr) {
        CloseIfUnread(aReq);
        return SendTransportError(aRes, 405, "Method not allowed");
    }

    bool bodyRead = false;
    try {
        // The size is judged before a byte of the body is read: by its declared length, and
        // for chunked bodies while they arrive.
        const uint64_t limit =
            s.MaxRequestBytes > 0 ? static_cast<uint64_t>(s.MaxRequestBytes) : UINT64_MAX;
        const std::string declared = aReq.get_header_value("Content-Length");
        uint64_t length = 0;
        if (!declared.empty()) {
            const auto r =
                std::from_chars(declared.data(), declared.data() + declared.size(), length);
            if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && length > limit)) {
                CloseIfUnread(aReq);
                return SendTransportError(aRes, 413, "Request body too large");
            }
        }
        std::string body;
        bool tooLarge = false;
        bool busy = false;
        const bool complete = (*aReader)([&](const char* data, size_t size) {
            if (body.size() + size > limit) {
                tooLarge = true;
                return false;
            }
            // A large body takes its place among its peer's once it begins to arrive: by its
            // declared length at its first bytes, a chunked one once it grows large.
            if ((length > MCPLargeBodyBytes || body.size() + size > MCPLargeBodyBytes) &&
                !TMCPHttpServer::TakeLargeBody()) {
                busy = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        // Read whole (or not at all): the place goes to the next large body.
        TMCPHttpServer::ReleaseLargeBody();
        if (busy) return SendBusyWithBodies(aRes);
        if (tooLarge) {
            TMCPHttpServer::CloseAfterReply(true);
            return SendTransportError(aRes, 413, "Request body too large");
        }
        if (!complete) {
            TMCPHttpServer::CloseAfterReply(true);
            int status = 0;
            if (const std::string cut = TMCPHttpServer::CutBody(status); !cut.empty()) {
                if (status == 503) aRes.set_header("Retry-After", "1");
                return SendJson(aRes, status, JsonToUtf8(TJson{{"error", cut}}));
            }
            // The peer went away or broke the framing: nothing sensible to parse.
            return SendJson(aRes, 400,
                            JsonToUtf8(MakeError(TJson(), -32700, QStringLiteral("Parse error"))));
        }
        bodyRead = true;
        ServeBody(body, aReq, aRes, s);
    } catch (...) {
        // Where the body stands is unknown unless it was read whole.
        if (!bodyRead) CloseIfUnread(aReq);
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
        aRes.headers.erase("Content-Type");
        SendJson(aRes, 500, JsonToUtf8(MakeError(TJson(), -32603, message)));
    }
}

void TVLRMCPServer::ServeBody(const std::string& aBody, const httplib::Request& aReq,
                              httplib::Response& aRes, const TSettings& aSettings) {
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
