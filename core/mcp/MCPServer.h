#pragma once

// The MCP server component: lets an AI agent drive one document over the Model Context
// Protocol (JSON-RPC 2.0 over HTTP, plain JSON replies). Tools run on the user-interface thread;
// the HTTP worker threads only parse, check and wait.

#include "core/mcp/JsonCompat.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace kvt {

class TVLRBaseLabel;
class TVLRMCPServer;
class TMCPHttpServer;
struct TMCPHttpRequest;
struct TMCPHttpReply;

// A tool handler: reads the arguments object, returns the whole result object of the reply.
// Failures are results with "isError": true; an exception becomes the text "Error: " + message.
using TMCPToolCall = std::function<TJson(TVLRBaseLabel* aDoc, const TJson& aArgs)>;

// Long tool work. The rule: no client waits beyond 100 ms for another client's call. Tool calls
// take turns on the user-interface thread, so a tool whose work may run longer splits it in two:
// TMCPToolPrepare runs on the HTTP worker that serves the call, off the user-interface thread
// and alongside other calls; it must not touch the document (it parses, computes, builds into
// objects of its own, waits on a network peer) and gives up when aStop is requested (the server
// is stopping). It returns the TMCPToolApply step, which tools/call then runs on the
// user-interface thread like a plain handler: it applies the prepared result in one short step
// (well under 100 ms), or returns the refusal the preparation came to without touching the
// document. An exception from either part becomes the text "Error: " + message.
using TMCPToolApply = std::function<TJson(TVLRBaseLabel* aDoc)>;
using TMCPToolPrepare = std::function<TMCPToolApply(const TJson& aArgs, std::stop_token aStop)>;
// The step a preparation returns when it came to its answer without the document (a refusal
// of the arguments, a file that is not there): tools/call replies with the answer from the
// worker, without waiting for the user-interface thread. Called as a step, it answers too.
struct TMCPAnswered {
    explicit TMCPAnswered(TJson aResult) : Result(std::move(aResult)) {}
    // The result already written as JSON text (an object): the reply takes it as it stands,
    // where it is not read back.
    static TMCPAnswered Written(QByteArray aText) {
        TMCPAnswered answer{TJson()};
        answer.Text = std::move(aText);
        return answer;
    }
    template <class TAny> TJson operator()(TAny&&) const {
        return Text.isEmpty() ? Result : ParseJson(Text);
    }

    TJson Result;
    QByteArray Text; // when not empty, the result in place of Result
};
// Raised on whichever thread logs: HTTP workers for requests, the UI thread for Start and Stop.
using TMCPLogEvent = std::function<void(QObject* Sender, const QString& aMessage)>;
using TMCPRegisterProc = void (*)(TVLRMCPServer* aServer);

// Large request bodies in flight: a body longer than MCPLargeBodyBytes is read only while its
// peer address reads fewer than MCPMaxLargeBodies others and the bytes of all large bodies held
// at once stay within MCPLargeBodiesInAllBytes; past it the request is answered 503 with
// Retry-After as soon as its body begins to arrive (or grows past the bound). A body counts
// what has come of it, not what it declares, so slow large bodies of many addresses hold
// little and refuse no one. Small bodies are never held back.
inline constexpr size_t MCPLargeBodyBytes = 65536;
inline constexpr int MCPMaxLargeBodies = 4;
inline constexpr size_t MCPLargeBodiesInAllBytes = size_t(64) << 20;
// The slowest a request's body may come, in bytes a second, from one second after its head
// ended; a slower one is cut and answered 408. However fast, a body has MCPBodySeconds from
// the end of its head, and a head MCPHeadSeconds from its first byte.
inline constexpr size_t MCPMinBodyRate = 1024;
inline constexpr int MCPBodySeconds = 30;
inline constexpr int MCPHeadSeconds = 10;

enum TMCPAIProvider : uint8_t { aiAnthropic, aiOpenAI, aiGemini, aiOpenRouter };

struct TMCPToolDef {
    QString Name;
    QString Description;
    TJson InputSchema; // null when the tool has none
    // The whole call in one step on the user-interface thread; direct callers use it.
    TMCPToolCall Handler;
    // When set, tools/call runs the tool in two parts (see TMCPToolPrepare) instead of Handler.
    TMCPToolPrepare Prepare;
};

// Index 0 is the request-metadata version; initialize agrees only to the others.
inline constexpr std::array<std::string_view, 5> MCPSupportedVersions = {
    "2026-07-28", "2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"};
inline constexpr std::string_view MCPModernVersion = "2026-07-28";

// The process-wide hook through which a front end registers its default tools. Set by an
// explicit call when the front end loads; a front end that unloads sets it back to nullptr.
void MCPSetDefaultToolsRegistration(TMCPRegisterProc aProc);

// Equal byte texts in a time that does not depend on where they first differ: every byte of
// both is read, whatever the others hold. TBytes offers size() and operator[].
template <typename TBytes> bool MCPConstantTimeEquals(const TBytes& a, const TBytes& b) {
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    const auto n = std::max(a.size(), b.size());
    for (std::remove_const_t<decltype(n)> i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

// The HTTP headers that the protocol checks read (empty when missing).
struct TMCPRequestHeaders {
    QString ProtocolVersion;
    QString Method;
    QString Name;
    QString Accept;
};

class TVLRMCPServer : public QObject {
public:
    explicit TVLRMCPServer(QObject* AOwner = nullptr);
    ~TVLRMCPServer() override;

    TVLRMCPServer(const TVLRMCPServer&) = delete;
    TVLRMCPServer& operator=(const TVLRMCPServer&) = delete;

    // --- Life cycle (UI thread) -----------------------------------------------------------------
    // Raises before binding when the address is not loopback and there is no token, and when
    // the address cannot be bound; the server then stays inactive.
    void Start();
    // Releases tool calls waiting for the UI thread (they answer "Error: MCP server stopping"),
    // then stops the listener and waits for its workers.
    void Stop();
    bool Active() const { return fActive; }
    void SetActive(bool aValue);
    // The port actually listened on (differs from Port when Port is 0); 0 when inactive.
    uint16_t ListeningPort() const { return fListeningPort; }

    // The document the tools act on; cleared when that document is destroyed.
    TVLRBaseLabel* DrawLabel() const;
    void SetDrawLabel(TVLRBaseLabel* aDoc);

    // --- Settings
    // ---------------------------------------------------------------------------------
    uint16_t Port() const;
    void SetPort(uint16_t aValue);
    QString ServerName() const;
    void SetServerName(const QString& aValue);
    QString ServerVersion() const;
    void SetServerVersion(const QString& aValue);
    QString BindAddress() const;
    void SetBindAddress(const QString& aValue);
    // Extra browser origins, separated by ";".
    QString AllowedOrigins() const;
    void SetAllowedOrigins(const QString& aValue);
    // Bearer token; empty means no authorisation. Never logged.
    QString AuthToken() const;
    void SetAuthToken(const QString& aValue);
    bool LogPayloads() const;
    void SetLogPayloads(bool aValue);
    // Empty accepts any path.
    QString EndpointPath() const;
    void SetEndpointPath(const QString& aValue);
    // 0 or less: no limit.
    int32_t MaxRequestBytes() const;
    void SetMaxRequestBytes(int32_t aValue);
    int64_t MaxAIImageBytes() const;
    void SetMaxAIImageBytes(int64_t aValue);
    int32_t ToolListCacheTTL() const;
    void SetToolListCacheTTL(int32_t aValue);
    QString Instructions() const;
    void SetInstructions(const QString& aValue);
    TMCPAIProvider AIProvider() const;
    void SetAIProvider(TMCPAIProvider aValue);
    // Never logged.
    QString AIApiKey() const;
    void SetAIApiKey(const QString& aValue);
    QString AIModel() const;
    void SetAIModel(const QString& aValue);
    int32_t AIMaxTokens() const;
    void SetAIMaxTokens(int32_t aValue);

    // Assign while the server is inactive: workers read it without a lock.
    TMCPLogEvent OnLog;

    // --- State --------------------------------------------------------------------------------
    bool Initialized() const;
    QString ProtocolVersion() const;
    QString SessionId() const;
    std::vector<TMCPToolDef> Tools() const;

    // --- Tools --------------------------------------------------------------------------------
    // Appends without checking for the name; tools/call takes the first match.
    void RegisterTool(const QString& aName, const QString& aDescription, TJson aInputSchema,
                      TMCPToolCall aHandler);
    // Appends a whole catalogue at once, in its order.
    void RegisterTools(std::vector<TMCPToolDef> aTools);
    void RegisterDefaultTools();
    // One {"name","description","input_schema"} object per tool, for an AI provider.
    TJson BuildAIToolDefinitions();

    // --- Tool batch (UI thread) -----------------------------------------------------------------
    // While set, tool calls leave the document's update batch open: begin_update sets it and
    // end_update clears it. It also ends, closing the document's batch and repainting, when
    // another document is assigned, on Stop, and after ToolBatchTimeout milliseconds without a
    // tool call, so that an agent that vanished cannot keep painting suspended.
    bool ToolBatch() const { return fToolBatch; }
    void SetToolBatch(bool aValue);
    int32_t ToolBatchTimeout() const { return fToolBatchTimeout; }
    void SetToolBatchTimeout(int32_t aMilliseconds);

    void Log(const QString& aMessage);
    // Instructions when not blank (untrimmed), else the built-in text.
    QString EffectiveInstructions() const;
    static QString DefaultInstructions();

    // --- Protocol routines, shared with the tool catalogue and the tests ---------------------
    // 127.0.0.1, localhost or ::1 (ignoring case and surrounding blanks).
    static bool IsLoopbackAddress(const QString& aAddress);
    bool IsOriginAllowed(const QString& aOrigin) const;
    bool IsAuthorized(const QString& aAuthorization) const;
    // "=?base64?...?=" decoded as UTF-8; other values unchanged. False when decoding fails.
    static bool DecodeMCPHeaderValue(const QString& aValue, QString& aDecoded);
    static QString ToolTitle(const QString& aName);
    static TJson BuildToolAnnotations(const QString& aName);
    static std::optional<TJson> BuildToolOutputSchema(const QString& aName);
    static bool ToolChangesDrawing(const QString& aName);

    // One JSON-RPC message to its reply, or nothing (notifications and id-less messages).
    std::optional<TJson> ProcessJsonRpc(const TJson& aRequest, bool aModern);
    // Texts, integers and null; JSON-RPC forbids the others, and a request with one runs nothing.
    static bool IsValidRequestId(const TJson& aId);
    static TJson MakeInvalidIdError();
    static bool IsModernRequest(const TJson& aRequest, const QString& aHeaderVersion);
    static QString GetRequestProtocolVersion(const TJson& aRequest);
    static bool IsProtocolVersionValid(const QString& aVersion);
    static bool ValidateModernRequest(const TJson& aRequest, const TMCPRequestHeaders& aHeaders,
                                      TJson& aError);

private:
    struct TSettings {
        uint16_t Port = 3001;
        QString ServerName = QStringLiteral("Vellora-mcp");
        QString ServerVersion = QStringLiteral("1.0.0");
        QString BindAddress = QStringLiteral("127.0.0.1");
        QString AllowedOrigins;
        QString AuthToken;
        bool LogPayloads = false;
        QString EndpointPath = QStringLiteral("/mcp");
        int32_t MaxRequestBytes = 8388608;
        int64_t MaxAIImageBytes = 20971520;
        int32_t ToolListCacheTTL = 300000;
        QString Instructions;
        TMCPAIProvider AIProvider = aiAnthropic;
        QString AIApiKey;
        QString AIModel = QStringLiteral("claude-sonnet-4-20250514");
        int32_t AIMaxTokens = 4096;
    };

    TSettings Settings() const;
    // On an I/O thread: false with the refusal in aRes, or true to read the body.
    bool CheckHttpHead(const TMCPHttpRequest& aReq, TMCPHttpReply& aRes);
    // On a worker, with the whole body.
    void HandleHttp(const TMCPHttpRequest& aReq, TMCPHttpReply& aRes);
    void ServeBody(const std::string& aBody, const TMCPHttpRequest& aReq, TMCPHttpReply& aRes,
                   const TSettings& aSettings);
    void DecorateModernResult(const QString& aMethod, TJson& aReply) const;
    TJson HandleInitialize(const TJson& aId, const TJson* aParams);
    TJson HandleServerDiscover(const TJson& aId) const;
    // What of a reply is written already, for ReplyText to put into the reply's text as it
    // stands: the tool listing (the reply's "tools" holds 0), or a tool's result (the reply's
    // "result" holds only what the reply adds to a result).
    struct TReplyPart {
        bool Tools = false;
        QByteArray Result;
    };
    // With aPlaceholder the reply's "tools" holds 0, for ReplyText to put the listing in.
    TJson HandleToolsList(const TJson& aId, bool aPlaceholder) const;
    // With aPart, parts of the reply may be left to ReplyText; without, the reply is whole.
    std::optional<TJson> Dispatch(const TJson& aRequest, bool aModern, TReplyPart* aPart);
    // The reply's text; a tools/list reply gets the listing serialised once per catalogue, and
    // a tool's written result goes in without being read back.
    QByteArray ReplyText(const TJson& aReply, const TReplyPart& aPart) const;
    std::shared_ptr<const std::string> ToolsListText() const;
    TJson BuildToolsArray() const;
    static TJson BuildToolsArray(const std::vector<TMCPToolDef>& aTools);
    // With aWritten, a result the tool wrote as text may be left there for ReplyText.
    TJson HandleToolsCall(const TJson& aId, const TJson* aParams, QByteArray* aWritten);
    static QString GenerateSessionId();
    // Clears the tool batch; with a document, closes its update batch and repaints it.
    void EndToolBatch(TVLRBaseLabel* aDoc);

    mutable std::mutex fLock; // settings, state and tool list
    std::unique_ptr<TSettings> fSettings;
    std::shared_ptr<const std::vector<TMCPToolDef>> fTools;
    // The tools/list listing of fTools as JSON text; made on first use after a change.
    mutable std::shared_ptr<const std::string> fToolsListText;
    TVLRBaseLabel* fDrawLabel = nullptr;
    QMetaObject::Connection fDrawLabelGone;
    QString fProtocolVersion;
    QString fSessionId;
    bool fInitialized = false;

    std::unique_ptr<TMCPHttpServer> fHttp;
    std::stop_source fStopping;
    std::atomic<bool> fActive{false};
    std::atomic<uint16_t> fListeningPort{0};

    bool fToolBatch = false;
    int32_t fToolBatchTimeout = 30000;
    QTimer fToolBatchIdle;
};

// A method or tool name as an error message repeats it: long names are cut to their first
// 100 characters and "...".
QString MCPEchoName(const QString& aName);

// Reply builders. Members in the order {"jsonrpc","id","result"|"error"}.
TJson MakeResult(const TJson& aId, TJson aResult);
TJson MakeError(const TJson& aId, int aCode, const QString& aMessage);
TJson MakeTextContent(const QString& aText, bool aIsError);
TJson MakeUnsupportedProtocolError(const TJson& aId, const QString& aRequested);

} // namespace kvt
