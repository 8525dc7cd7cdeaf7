// The AI chat client against a fake provider on 127.0.0.1: requests key for key against golden
// ones, reply parsers on the providers' documented example replies, and every failure path.

#include "core/mcp/AIClient.h"

#include "McpTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt::test {
namespace {

// A provider on loopback that records each request and answers with a canned reply.
class TFakeProvider {
public:
    TFakeProvider() {
        fServer.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(fLock);
                Path = req.path;
                Headers = req.headers;
                Body = req.body;
            }
            if (Hang) {
                for (int i = 0; i < 500 && !fStopping; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.status = Status;
            res.set_content(Reply, "application/json");
        });
        Port = fServer.bind_to_any_port("127.0.0.1");
        fThread = std::thread([this] { fServer.listen_after_bind(); });
        while (!fServer.is_running())
            std::this_thread::yield();
    }
    ~TFakeProvider() {
        fStopping = true;
        fServer.stop();
        fThread.join();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port); }
    std::string Header(const char* aName) {
        std::lock_guard lock(fLock);
        auto it = Headers.find(aName);
        return it == Headers.end() ? std::string("<missing>") : it->second;
    }

    int Port = 0;
    int Status = 200;
    std::string Reply = "{}";
    std::atomic<bool> Hang{false};
    std::string Path;
    httplib::Headers Headers;
    std::string Body;

private:
    std::mutex fLock;
    std::atomic<bool> fStopping{false};
    httplib::Server fServer;
    std::thread fThread;
};

struct TClientFixture {
    TClientFixture() {
        EnsureApp();
        Server.OnLog = [this](QObject*, const QString& line) { Log.push_back(line); };
        Server.SetAIApiKey(QStringLiteral("sk-SECRET-123"));
        Server.SetAIModel(QStringLiteral("m1"));
        Server.SetAIMaxTokens(1000);
        for (int p = aiAnthropic; p <= aiOpenRouter; ++p)
            Client.SetBaseUrl(static_cast<TMCPAIProvider>(p), Fake.Url());
    }
    std::vector<QString> Log; // outlives the server
    TFakeProvider Fake;
    TVLRMCPServer Server;
    TMCPAIClient Client{&Server};
};

TJson Conversation() {
    const TJson reasoning = TJson::array({TJson{{"type", "reasoning.text"}, {"text", "think"}}});
    return TJson::array({
        TMCPAIClient::MakeUserMessage(QStringLiteral("Draw a cat")),
        TMCPAIClient::MakeUserImageMessage(QStringLiteral("Like this"),
                                           QStringLiteral("iVBO\r\nRw=="),
                                           QStringLiteral("image/png")),
        TMCPAIClient::MakeAssistantToolUse(
            QStringLiteral("Calling"), QStringLiteral("call_1"), QStringLiteral("add_rectangle"),
            QStringLiteral(R"({"x":1})"), QStringLiteral("sig-1"), &reasoning),
        TMCPAIClient::MakeToolResult(QStringLiteral("call_1"), QStringLiteral("add_rectangle"),
                                     QStringLiteral("Rectangle added")),
    });
}

const TJson kTools = TJson::parse(
    R"([{"name":"add_rectangle","description":"Adds","input_schema":{"type":"object","properties":{"x":{"type":"number"}}}}])");
const char* kParams = R"({"type":"object","properties":{"x":{"type":"number"}}})";

TEST(AIClient, CanonicalMessages) {
    EXPECT_EQ(
        JsonToString(Conversation()).toStdString(),
        std::string(R"([{"role":"user","content":"Draw a cat"},)") +
            R"({"role":"user","content":[{"type":"image","source":{"type":"base64","media_type":"image/png","data":"iVBORw=="}},{"type":"text","text":"Like this"}]},)"
            R"({"role":"assistant","reasoning_details":[{"type":"reasoning.text","text":"think"}],"content":[{"type":"text","text":"Calling"},)"
            R"({"type":"tool_use","id":"call_1","name":"add_rectangle","thought_signature":"sig-1","input":{"x":1}}]},)"
            R"({"role":"user","content":[{"type":"tool_result","tool_use_id":"call_1","tool_name":"add_rectangle","content":"Rectangle added"}]}])");
    const TJson details = TJson::array({1});
    EXPECT_EQ(JsonToString(TMCPAIClient::MakeAssistantMessage(QStringLiteral("hi"), &details)),
              QStringLiteral(R"({"role":"assistant","content":"hi","reasoning_details":[1]})"));
    EXPECT_EQ(
        JsonToString(TMCPAIClient::MakeUserImageMessage(QString(), QStringLiteral("AA"),
                                                        QStringLiteral("image/jpeg"))),
        QStringLiteral(
            R"({"role":"user","content":[{"type":"image","source":{"type":"base64","media_type":"image/jpeg","data":"AA"}}]})"));
    EXPECT_EQ(
        JsonToString(TMCPAIClient::MakeAssistantToolUse(
            QString(), QStringLiteral("i"), QStringLiteral("n"), QStringLiteral("[1]"), QString())),
        QStringLiteral(
            R"({"role":"assistant","content":[{"type":"tool_use","id":"i","name":"n","input":{}}]})"));
}

TEST(AIClient, RequestsPerProvider) {
    struct {
        TMCPAIProvider Provider;
        const char* Path;
        std::vector<std::pair<const char*, const char*>> Headers;
        std::string Body;
    } const cases[] = {
        {aiAnthropic,
         "/v1/messages",
         {{"x-api-key", "sk-SECRET-123"},
          {"anthropic-version", "2023-06-01"},
          {"content-type", "application/json"}},
         std::string(
             R"({"model":"m1","max_tokens":1000,"system":"You draw.","messages":[{"role":"user","content":"Draw a cat"},)") +
             R"({"role":"user","content":[{"type":"image","source":{"type":"base64","media_type":"image/png","data":"iVBORw=="}},{"type":"text","text":"Like this"}]},)"
             R"({"role":"assistant","content":[{"type":"text","text":"Calling"},{"type":"tool_use","id":"call_1","name":"add_rectangle","input":{"x":1}}]},)"
             R"({"role":"user","content":[{"type":"tool_result","tool_use_id":"call_1","content":"Rectangle added"}]}],)"
             R"("tools":[{"name":"add_rectangle","description":"Adds","input_schema":)" +
             kParams + "}]}"},
        {aiOpenAI,
         "/v1/chat/completions",
         {{"Authorization", "Bearer sk-SECRET-123"}, {"content-type", "application/json"}},
         std::string(
             R"({"model":"m1","max_tokens":1000,"messages":[{"role":"system","content":"You draw."},{"role":"user","content":"Draw a cat"},)") +
             R"({"role":"user","content":[{"type":"image_url","image_url":{"url":"data:image/png;base64,iVBORw=="}},{"type":"text","text":"Like this"}]},)"
             R"({"role":"assistant","content":"Calling","tool_calls":[{"id":"call_1","type":"function","function":{"name":"add_rectangle","arguments":"{\"x\":1}"}}]},)"
             R"({"role":"tool","tool_call_id":"call_1","content":"Rectangle added"}],)"
             R"("tools":[{"type":"function","function":{"name":"add_rectangle","description":"Adds","parameters":)" +
             kParams + "}}]}"},
        {aiOpenRouter,
         "/api/v1/chat/completions",
         {{"Authorization", "Bearer sk-SECRET-123"}, {"content-type", "application/json"}},
         std::string(
             R"({"model":"m1","max_tokens":1000,"reasoning":{"enabled":true},"messages":[{"role":"system","content":"You draw."},{"role":"user","content":"Draw a cat"},)") +
             R"({"role":"user","content":[{"type":"image_url","image_url":{"url":"data:image/png;base64,iVBORw=="}},{"type":"text","text":"Like this"}]},)"
             R"({"reasoning_details":[{"type":"reasoning.text","text":"think"}],"role":"assistant","content":"Calling","tool_calls":[{"id":"call_1","type":"function","function":{"name":"add_rectangle","arguments":"{\"x\":1}"}}]},)"
             R"({"role":"tool","tool_call_id":"call_1","content":"Rectangle added"}],)"
             R"("tools":[{"type":"function","function":{"name":"add_rectangle","description":"Adds","parameters":)" +
             kParams + "}}]}"},
        {aiGemini,
         "/v1beta/models/m1:generateContent",
         {{"x-goog-api-key", "sk-SECRET-123"}, {"content-type", "application/json"}},
         std::string(
             R"({"systemInstruction":{"parts":[{"text":"You draw."}]},"contents":[{"role":"user","parts":[{"text":"Draw a cat"}]},)") +
             R"({"role":"user","parts":[{"inlineData":{"mimeType":"image/png","data":"iVBORw=="}},{"text":"Like this"}]},)"
             R"({"role":"model","parts":[{"text":"Calling"},{"functionCall":{"name":"add_rectangle","args":{"x":1}},"thoughtSignature":"sig-1"}]},)"
             R"({"role":"user","parts":[{"functionResponse":{"name":"add_rectangle","id":"call_1","response":{"content":"Rectangle added"}}}]}],)"
             R"("tools":[{"functionDeclarations":[{"name":"add_rectangle","description":"Adds","parameters":)" +
             kParams +
             "}]}],"
             R"("generationConfig":{"maxOutputTokens":1000}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        TClientFixture f;
        f.Server.SetAIProvider(c.Provider);
        const TAIResponse r = f.Client.Send(Conversation(), QStringLiteral("You draw."), &kTools);
        EXPECT_EQ(r.ErrorMessage, QString());
        EXPECT_EQ(f.Fake.Path, c.Path);
        for (const auto& [name, value] : c.Headers)
            EXPECT_EQ(f.Fake.Header(name), value) << name;
        // Key for key: the parsed bodies compare as ordered JSON, then as text.
        EXPECT_EQ(TJson::parse(f.Fake.Body), TJson::parse(c.Body));
        EXPECT_EQ(f.Fake.Body, c.Body);
        for (const QString& line : f.Log)
            EXPECT_FALSE(line.contains(QStringLiteral("SECRET"))) << line.toStdString();
        EXPECT_EQ(f.Log, std::vector<QString>{QStringLiteral("AI API status: 200")});
    }
}

TEST(AIClient, OpenAIRequestDetails) {
    const TJson messages = TJson::parse(
        R"([{"role":"user","content":[]},{"role":"user","content":null},{"role":"user","content":7},)"
        R"({"role":"user","content":[{"type":"tool_result","tool_use_id":"a","content":"first"},{"type":"tool_result","tool_use_id":"b","content":"second"}]},)"
        R"({"role":"user","content":[{"type":"image","source":{"data":"AA"}},{"type":"image","source":"x"},{"type":"other"}]}])");
    const TJson tools = TJson::parse(
        R"([{"name":"a","description":"d","inputSchema":{"type":"object"}},{"name":"b"}])");
    const auto r = TMCPAIClient::BuildRequest(aiOpenAI, QStringLiteral("m"), 5, QStringLiteral("k"),
                                              messages, QString(), &tools);
    ASSERT_TRUE(r);
    EXPECT_EQ(
        JsonToString(r->Body).toStdString(),
        R"({"model":"m","max_tokens":5,"messages":[{"role":"user","content":""},{"role":"user","content":7},)"
        R"({"role":"tool","tool_call_id":"a","content":"first"},)"
        R"({"role":"user","content":[{"type":"image_url","image_url":{"url":"data:image/png;base64,AA"}}]}],)"
        R"("tools":[{"type":"function","function":{"name":"a","description":"d","parameters":{"type":"object"}}},)"
        R"({"type":"function","function":{"name":"b","description":"","parameters":{"type":"object","properties":{}}}}]})");
}

// The tool schemas of the server's own tools, as each provider must get them: Anthropic knows
// a schema only as "input_schema", Gemini refuses "additionalProperties" at any depth.
TEST(AIClient, ToolSchemasPerProvider) {
    const TJson tools = TJson::parse(
        R"([{"name":"a","description":"d","inputSchema":{"type":"object","additionalProperties":false,"properties":{)"
        R"("additionalProperties":{"type":"string"},"pts":{"type":"array","items":{"type":"object","additionalProperties":false}}}}},)"
        R"({"name":"b","description":"e","input_schema":{"type":"object"},"inputSchema":{"type":"string"}}])");
    const TJson none = TJson::array();
    struct {
        TMCPAIProvider Provider;
        const char* Member;
        const char* Tools;
    } const cases[] = {
        {aiAnthropic, "tools",
         R"([{"name":"a","description":"d","input_schema":{"type":"object","additionalProperties":false,"properties":{)"
         R"("additionalProperties":{"type":"string"},"pts":{"type":"array","items":{"type":"object","additionalProperties":false}}}}},)"
         R"({"name":"b","description":"e","input_schema":{"type":"object"},"inputSchema":{"type":"string"}}])"},
        {aiGemini, "tools",
         R"([{"functionDeclarations":[{"name":"a","description":"d","parameters":{"type":"object","properties":{)"
         R"("additionalProperties":{"type":"string"},"pts":{"type":"array","items":{"type":"object"}}}}},)"
         R"({"name":"b","description":"e","parameters":{"type":"object"}}]}])"},
        {aiOpenAI, "tools",
         R"([{"type":"function","function":{"name":"a","description":"d","parameters":{"type":"object","additionalProperties":false,"properties":{)"
         R"("additionalProperties":{"type":"string"},"pts":{"type":"array","items":{"type":"object","additionalProperties":false}}}}}},)"
         R"({"type":"function","function":{"name":"b","description":"e","parameters":{"type":"object"}}}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Provider);
        const auto r = TMCPAIClient::BuildRequest(c.Provider, QStringLiteral("m"), 5,
                                                  QStringLiteral("k"), none, QString(), &tools);
        ASSERT_TRUE(r);
        EXPECT_EQ(JsonToString(r->Body[c.Member]).toStdString(), c.Tools);
    }
    // The caller's array is left as it was.
    EXPECT_TRUE(tools[0].contains("inputSchema"));
    EXPECT_TRUE(tools[0]["inputSchema"].contains("additionalProperties"));
}

// The output-token limit is "max_tokens" for every host, never the newer OpenAI-only name.
TEST(AIClient, TokenLimitMember) {
    const TJson none = TJson::array();
    for (const auto& [provider, member, other] :
         {std::tuple{aiOpenAI, "max_tokens", "max_completion_tokens"},
          std::tuple{aiOpenRouter, "max_tokens", "max_completion_tokens"},
          std::tuple{aiAnthropic, "max_tokens", "max_completion_tokens"}}) {
        const auto r = TMCPAIClient::BuildRequest(provider, QStringLiteral("m"), 77,
                                                  QStringLiteral("k"), none, QString(), nullptr);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Body.value(member, 0), 77) << member;
        EXPECT_FALSE(r->Body.contains(other)) << other;
    }
}

TEST(AIClient, ReplyParsers) {
    struct {
        const char* Name;
        TMCPAIProvider Provider;
        const char* Reply;
        const char* Text;
        const char* Stop;
        bool ToolUse;
        std::vector<std::tuple<const char*, const char*, const char*, const char*>>
            Calls; // id, name, sig, args
    } const cases[] = {
        {"anthropic tool use",
         aiAnthropic,
         R"({"id":"msg_01","type":"message","role":"assistant","content":[{"type":"text","text":"Let me"},{"type":"text","text":" check."},)"
         R"({"type":"tool_use","id":"toolu_01","name":"get_weather","input":{"location":"San Francisco, CA"}},{"type":"thinking","thinking":"x"}],)"
         R"("stop_reason":"tool_use"})",
         "Let me check.",
         "tool_use",
         true,
         {{"toolu_01", "get_weather", "", R"({"location":"San Francisco, CA"})"}}},
        {"anthropic without stop reason",
         aiAnthropic,
         R"({"content":[{"type":"text","text":"Hi"}]})",
         "Hi",
         "end_turn",
         false,
         {}},
        {"anthropic max tokens",
         aiAnthropic,
         R"({"content":[{"type":"tool_use","id":"t","name":"n","input":"bad"}],"stop_reason":"max_tokens"})",
         "",
         "max_tokens",
         false,
         {{"t", "n", "", "{}"}}},
        {"openai text",
         aiOpenAI,
         R"({"id":"chatcmpl-1","object":"chat.completion","choices":[{"index":0,"message":{"role":"assistant","content":"Hello there"},"finish_reason":"stop"}]})",
         "Hello there",
         "end_turn",
         false,
         {}},
        {"openai tool calls",
         aiOpenAI,
         R"({"choices":[{"index":0,"message":{"role":"assistant","content":null,"tool_calls":[)"
         R"({"id":"call_a","type":"function","function":{"name":"f","arguments":"{\"a\":1}"}},)"
         R"({"id":"call_b","type":"function","function":{"name":"g","arguments":"not json"}},)"
         R"({"id":"call_c","type":"function","function":{"name":"h","arguments":{"o":true}}},)"
         R"({"id":"call_d","type":"function","function":{"name":"i","arguments":""}},{"id":"x"}]},"finish_reason":"tool_calls"}]})",
         "",
         "tool_use",
         true,
         {{"call_a", "f", "", R"({"a":1})"},
          {"call_b", "g", "", "{}"},
          {"call_c", "h", "", R"({"o":true})"},
          {"call_d", "i", "", "{}"}}},
        {"openai no choices", aiOpenAI, R"({"choices":[]})", "", "end_turn", false, {}},
        {"gemini calls without ids",
         aiGemini,
         R"({"candidates":[{"content":{"role":"model","parts":[{"text":"A"},{"functionCall":{"name":"f","args":{"x":1}},"thoughtSignature":"s1"},)"
         R"({"text":"B"},{"functionCall":{"name":"g"}},{"functionCall":{"name":"h","id":"own"}}]},"finishReason":"STOP"}]})",
         "AB",
         "tool_use",
         true,
         {{"gemini_0", "f", "s1", R"({"x":1})"},
          {"gemini_1", "g", "", "{}"},
          {"own", "h", "", "{}"}}},
        {"gemini no candidates", aiGemini, R"({"promptFeedback":{}})", "", "end_turn", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TClientFixture f;
        f.Server.SetAIProvider(c.Provider);
        f.Fake.Reply = c.Reply;
        const TAIResponse r = f.Client.Send(
            TJson::array({TMCPAIClient::MakeUserMessage(QStringLiteral("q"))}), QString());
        EXPECT_EQ(r.ErrorMessage, QString());
        EXPECT_EQ(r.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(r.StopReason, QString::fromUtf8(c.Stop));
        EXPECT_EQ(r.HasToolUse, c.ToolUse);
        ASSERT_EQ(r.ToolCalls.size(), c.Calls.size());
        for (size_t i = 0; i < c.Calls.size(); ++i) {
            const auto& [id, name, sig, args] = c.Calls[i];
            EXPECT_EQ(r.ToolCalls[i].Id, QString::fromUtf8(id));
            EXPECT_EQ(r.ToolCalls[i].Name, QString::fromUtf8(name));
            EXPECT_EQ(r.ToolCalls[i].ThoughtSignature, QString::fromUtf8(sig));
            EXPECT_EQ(JsonToString(r.ToolCalls[i].Arguments), QString::fromUtf8(args));
        }
    }
}

TEST(AIClient, OpenAIReasoningDetails) {
    TClientFixture f;
    f.Server.SetAIProvider(aiOpenRouter);
    f.Fake.Reply =
        R"({"choices":[{"message":{"content":[1],"reasoning_details":[{"type":"reasoning.encrypted"}]}}]})";
    const TAIResponse r = f.Client.Send(TJson::array(), QString());
    EXPECT_EQ(r.Text, QStringLiteral("[1]"));
    EXPECT_EQ(JsonToString(r.ReasoningDetails),
              QStringLiteral(R"([{"type":"reasoning.encrypted"}])"));
}

TEST(AIClient, Failures) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one surrogate pair
    {
        TClientFixture f;
        f.Fake.Status = 429;
        f.Fake.Reply = std::string(1000, 'e');
        const TAIResponse r = f.Client.Send(TJson::array(), QString());
        EXPECT_EQ(r.ErrorMessage,
                  QStringLiteral("API error 429: ") + QString(300, QLatin1Char('e')));
        EXPECT_EQ(f.Log, std::vector<QString>{QStringLiteral("AI API status: 429")});
    }
    {
        TClientFixture f;
        f.Fake.Status = 500;
        f.Fake.Reply = std::string(299, 'a') + smile.toStdString() + "zzz";
        EXPECT_EQ(f.Client.Send(TJson::array(), QString()).ErrorMessage,
                  QStringLiteral("API error 500: ") + QString(299, QLatin1Char('a')));
    }
    for (const char* body : {"[1]", "not json", ""}) {
        TClientFixture f;
        f.Fake.Reply = body;
        const TAIResponse r = f.Client.Send(TJson::array(), QString());
        EXPECT_EQ(r.ErrorMessage, QStringLiteral("Failed to parse API response")) << body;
        EXPECT_TRUE(r.Text.isEmpty());
    }
    {
        TClientFixture f;
        f.Server.SetAIProvider(static_cast<TMCPAIProvider>(7));
        EXPECT_EQ(f.Client.Send(TJson::array(), QString()).ErrorMessage,
                  QStringLiteral("Unknown AI provider"));
    }
    {
        // A port nobody listens on.
        TClientFixture f;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        f.Client.SetBaseUrl(aiAnthropic,
                            QStringLiteral("http://127.0.0.1:%1").arg(ntohs(addr.sin_port)));
        const TAIResponse r = f.Client.Send(TJson::array(), QString());
        EXPECT_TRUE(r.ErrorMessage.startsWith(QStringLiteral("Connection error: ")))
            << r.ErrorMessage.toStdString();
        EXPECT_GT(r.ErrorMessage.size(), 18);
        EXPECT_TRUE(f.Log.empty());
    }
    {
        // A provider that never answers: the client gives up after its time-out.
        TClientFixture f;
        f.Fake.Hang = true;
        f.Client.SetConnectTimeoutMs(300);
        f.Client.SetTransferTimeoutMs(600);
        const TAIResponse r = f.Client.Send(TJson::array(), QString());
        EXPECT_EQ(r.ErrorMessage, QStringLiteral("Connection error: Operation timed out"));
        EXPECT_TRUE(r.ToolCalls.empty());
    }
}

} // namespace
} // namespace kvt::test
