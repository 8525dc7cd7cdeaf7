#pragma once

// The AI chat client: one chat turn with tool definitions and images to an AI provider, the
// reply in one provider-neutral record. The conversation is held in one canonical message
// shape (role, content items of type text, image, tool_use, tool_result); the client
// translates it for each provider. Provider, key, model and token limit are settings of the
// MCP server the client is bound to.

#include "core/mcp/MCPServer.h"

#include <QDeadlineTimer>
#include <QString>
#include <array>
#include <vector>

namespace kvt {

struct TAIToolCall {
    QString Id;
    QString Name;
    QString ThoughtSignature; // Gemini only
    TJson Arguments = TJson::object();
};

struct TAIResponse {
    QString Text;
    std::vector<TAIToolCall> ToolCalls;
    TJson ReasoningDetails; // an array (OpenAI, OpenRouter) or null
    QString StopReason;
    bool HasToolUse = false;
    QString ErrorMessage; // empty on success
};

// One request as it goes on the wire.
struct TAIRequest {
    QString Path;
    std::vector<std::pair<QByteArray, QByteArray>> Headers;
    TJson Body;
};

class TMCPAIClient {
public:
    // The most bytes of a reply the client reads; a longer one is refused. A reply of the
    // largest token limits is a small fraction of it.
    static constexpr qint64 MaxReplyBytes = 8 * 1024 * 1024;
    // Redirects followed within the provider's scheme, host and port, each with the request as
    // it was first sent; the key never goes to another origin (such a redirect is refused).
    static constexpr int MaxRedirects = 5;

    // The server must outlive the client. A client belongs to one thread.
    explicit TMCPAIClient(TVLRMCPServer* aServer);

    // Blocks the caller for the whole exchange, which runs on a thread of its own (no nested
    // event loop of the caller runs meanwhile). Never raises: the outcome is in ErrorMessage.
    TAIResponse Send(const TJson& aMessages, const QString& aSystemPrompt,
                     const TJson* aTools = nullptr);

    // The scheme and host (and port) each provider is reached at; the paths are fixed.
    QString BaseUrl(TMCPAIProvider aProvider) const { return fBaseUrls[aProvider]; }
    void SetBaseUrl(TMCPAIProvider aProvider, const QString& aUrl) { fBaseUrls[aProvider] = aUrl; }
    // Time to the reply's headers, and for the whole exchange, in milliseconds.
    int ConnectTimeoutMs() const { return fConnectTimeoutMs; }
    void SetConnectTimeoutMs(int aValue) { fConnectTimeoutMs = aValue; }
    int TransferTimeoutMs() const { return fTransferTimeoutMs; }
    void SetTransferTimeoutMs(int aValue) { fTransferTimeoutMs = aValue; }
    // The time every exchange of this client must end by, tries included (none by default):
    // an exchange gets the time left at most, and none once it has passed.
    void SetDeadline(QDeadlineTimer aDeadline) { fDeadline = aDeadline; }

    // Canonical messages.
    static TJson MakeUserMessage(const QString& aText);
    static TJson MakeUserImageMessage(const QString& aText, const QString& aBase64,
                                      const QString& aMediaType);
    static TJson MakeAssistantMessage(const QString& aText,
                                      const TJson* aReasoningDetails = nullptr);
    static TJson MakeAssistantToolUse(const QString& aText, const QString& aId,
                                      const QString& aName, const QString& aArgumentsJson,
                                      const QString& aThoughtSignature,
                                      const TJson* aReasoningDetails = nullptr);
    static TJson MakeAssistantToolUses(const QString& aText, const std::vector<TAIToolCall>& aCalls,
                                       const TJson* aReasoningDetails = nullptr);
    static TJson MakeToolResult(const QString& aToolUseId, const QString& aToolName,
                                const QString& aContent);

    // The request for a provider (nothing for an unknown one), and the reply parsers.
    static std::optional<TAIRequest> BuildRequest(TMCPAIProvider aProvider, const QString& aModel,
                                                  int32_t aMaxTokens, const QString& aApiKey,
                                                  const TJson& aMessages,
                                                  const QString& aSystemPrompt,
                                                  const TJson* aTools);
    static void ParseAnthropicReply(const TJson& aReply, TAIResponse& aResponse);
    static void ParseOpenAIReply(const TJson& aReply, TAIResponse& aResponse);
    static void ParseGeminiReply(const TJson& aReply, TAIResponse& aResponse);

    // The last reply that parsed (null before).
    const TJson& LastReply() const { return fLastReply; }

private:
    TVLRMCPServer* fServer;
    std::array<QString, 4> fBaseUrls;
    int fConnectTimeoutMs = 15000;
    int fTransferTimeoutMs = 120000;
    QDeadlineTimer fDeadline{QDeadlineTimer::Forever};
    TJson fLastReply;
};

} // namespace kvt
