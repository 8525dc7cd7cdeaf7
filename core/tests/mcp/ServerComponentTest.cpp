// The component: defaults, start and stop, the registration hook, instructions, the document
// link and the JSON routines.

#include "McpTestSupport.h"
#include "core/rtl/Exception.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt::test {
namespace {

TEST(McpServer, Defaults) {
    EnsureApp();
    TVLRMCPServer s;
    EXPECT_EQ(s.Port(), 3001);
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(s.DrawLabel(), nullptr);
    EXPECT_EQ(s.ServerName(), QStringLiteral("Vellora-mcp"));
    EXPECT_EQ(s.ServerVersion(), QStringLiteral("1.0.0"));
    EXPECT_EQ(s.BindAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.AllowedOrigins(), QString());
    EXPECT_FALSE(s.LogPayloads());
    EXPECT_EQ(s.EndpointPath(), QStringLiteral("/mcp"));
    EXPECT_EQ(s.MaxRequestBytes(), 8388608);
    EXPECT_EQ(s.MaxAIImageBytes(), 20971520);
    EXPECT_EQ(s.ToolListCacheTTL(), 300000);
    EXPECT_EQ(s.Instructions(), QString());
    EXPECT_EQ(s.AIProvider(), aiAnthropic);
    EXPECT_EQ(s.AIModel(), QStringLiteral("claude-sonnet-4-20250514"));
    EXPECT_EQ(s.AIMaxTokens(), 4096);
    EXPECT_EQ(s.AIApiKey(), QString());
    EXPECT_EQ(s.AuthToken(), QString());
    EXPECT_FALSE(s.Initialized());
    EXPECT_TRUE(s.Tools().empty());
    EXPECT_EQ(s.ProtocolVersion(), QStringLiteral("2025-11-25"));
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(s.SessionId()).hasMatch()) << s.SessionId().toStdString();
    EXPECT_EQ(TVLRMCPServer::DefaultInstructions().size(), 1511);
    EXPECT_TRUE(TVLRMCPServer::DefaultInstructions().startsWith(
        QStringLiteral("Vellora drawing server. The canvas is a 2D drawing surface with three "
                       "editor modes: \"labelling\"")));
    EXPECT_TRUE(TVLRMCPServer::DefaultInstructions().contains(
        QStringLiteral("pen widths, font heights, paddings, gaps, bar and module sizes, terminator "
                       "and arrow sizes and layer defaults are always in millimetres.")));
    EXPECT_TRUE(TVLRMCPServer::DefaultInstructions().contains(
        QStringLiteral("Colors are \"#RRGGBB\" or \"#AARRGGBB\" strings.")));
    EXPECT_TRUE(TVLRMCPServer::DefaultInstructions().endsWith(
        QStringLiteral("unless the user request authorizes that action.")));
}

TEST(McpServer, StartRefusesAnOpenAddressWithoutToken) {
    struct {
        const char* Address;
        const char* Token;
        bool Starts;
    } const cases[] = {
        {"  LOCALHOST ", "", true}, {"127.0.0.1", "", true},  {"0.0.0.0", "", false},
        {"0.0.0.0", "   ", false},  {"0.0.0.0", "tok", true},
    };
    EnsureApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address);
        std::vector<QString> log; // outlives the server, which logs when it goes
        TVLRMCPServer s;
        s.OnLog = [&log](QObject*, const QString& line) { log.push_back(line); };
        s.SetPort(0);
        s.SetBindAddress(QString::fromLatin1(c.Address));
        s.SetAuthToken(QString::fromLatin1(c.Token));
        if (c.Starts) {
            s.Start();
            EXPECT_TRUE(s.Active());
            EXPECT_NE(s.ListeningPort(), 0);
            s.Start(); // a second start does nothing
            EXPECT_EQ(log, std::vector<QString>{QStringLiteral("MCP server started on port 0")});
        } else {
            try {
                s.Start();
                ADD_FAILURE() << "started";
            } catch (const Exception& e) {
                EXPECT_EQ(
                    e.Message(),
                    QStringLiteral(
                        "AuthToken is required when the MCP server is not bound to localhost"));
            }
            EXPECT_FALSE(s.Active());
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST(McpServer, StopAndBindFailure) {
    EnsureApp();
    std::vector<QString> log;
    TVLRMCPServer s;
    s.OnLog = [&log](QObject*, const QString& line) { log.push_back(line); };
    s.Stop(); // inactive: nothing
    EXPECT_TRUE(log.empty());

    // A port already taken: the start fails and the server stays inactive.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    s.SetPort(ntohs(addr.sin_port));
    EXPECT_THROW(s.Start(), Exception);
    EXPECT_FALSE(s.Active());
    ::close(fd);

    s.SetPort(0);
    s.SetActive(true);
    EXPECT_TRUE(s.Active());
    s.SetActive(false);
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(log.back(), QStringLiteral("MCP server stopped"));
}

// The hook is process-wide: set and cleared around each use.
struct THookGuard {
    static inline int Calls = 0;
    THookGuard() { Calls = 0; }
    ~THookGuard() { MCPSetDefaultToolsRegistration(nullptr); }
    static void Register(TVLRMCPServer* s) {
        ++Calls;
        s->RegisterTool(QStringLiteral("get_item"), QStringLiteral("Reads an item."), TJson(),
                        [](TVLRBaseLabel*, const TJson&) { return TJson::object(); });
    }
};

TEST(McpServer, RegistrationHook) {
    EnsureApp();
    THookGuard guard;
    {
        TVLRMCPServer s; // no hook: starts with no tools
        s.SetPort(0);
        s.Start();
        EXPECT_TRUE(s.Tools().empty());
    }
    MCPSetDefaultToolsRegistration(&THookGuard::Register);
    {
        TVLRMCPServer s;
        s.SetPort(0);
        s.Start();
        s.Stop();
        s.Start(); // the list is filled once
        ASSERT_EQ(s.Tools().size(), 1u);
        EXPECT_EQ(THookGuard::Calls, 1);
    }
    {
        TVLRMCPServer s; // tools of its own: the hook is not asked
        s.RegisterTool(QStringLiteral("mine"), {}, TJson(), {});
        s.SetPort(0);
        s.Start();
        EXPECT_EQ(THookGuard::Calls, 1);
    }
    {
        TVLRMCPServer s; // the AI definitions fill the list too
        EXPECT_EQ(
            JsonToString(s.BuildAIToolDefinitions()),
            QStringLiteral(R"([{"name":"get_item","description":"Reads an item.","input_schema":)"
                           R"({"type":"object","properties":{},"additionalProperties":false}}])"));
        EXPECT_EQ(THookGuard::Calls, 2);
    }
}

TEST(McpServer, BuildAIToolDefinitionsClonesSchemas) {
    EnsureApp();
    TVLRMCPServer s;
    s.RegisterTool(QStringLiteral("a"), QStringLiteral("d"),
                   TJson{{"type", "object"}, {"required", {"x"}}}, {});
    EXPECT_EQ(
        JsonToString(s.BuildAIToolDefinitions()),
        QStringLiteral(
            R"([{"name":"a","description":"d","input_schema":{"type":"object","required":["x"]}}])"));
}

TEST(McpServer, EffectiveInstructions) {
    EnsureApp();
    TVLRMCPServer s;
    s.SetInstructions(QStringLiteral(" \t\n"));
    EXPECT_EQ(s.EffectiveInstructions(), TVLRMCPServer::DefaultInstructions());
    s.SetInstructions(QStringLiteral("  Keep it small.  "));
    EXPECT_EQ(s.EffectiveInstructions(), QStringLiteral("  Keep it small.  "));
}

TEST(McpServer, DocumentLink) {
    EnsureApp();
    TVLRMCPServer s;
    auto doc = std::make_unique<TTestLabel>();
    s.SetDrawLabel(doc.get());
    EXPECT_EQ(s.DrawLabel(), doc.get());
    TTestLabel other;
    s.SetDrawLabel(&other);
    doc.reset(); // the old document no longer touches the link
    EXPECT_EQ(s.DrawLabel(), &other);
    s.SetDrawLabel(nullptr);
    EXPECT_EQ(s.DrawLabel(), nullptr);
}

TEST(McpServer, OriginAndAuthorization) {
    EnsureApp();
    TVLRMCPServer s;
    struct {
        const char* Origin;
        bool Allowed;
    } const origins[] = {
        {"", true},
        {"   ", true},
        {"http://localhost:3001", true},
        {"HTTPS://127.0.0.1:3001", true},
        {"http://localhost:8080", false},
        {"http://[::1]:3001", false},
        {"http://localhost:3001/", false},
    };
    for (const auto& c : origins)
        EXPECT_EQ(s.IsOriginAllowed(QString::fromLatin1(c.Origin)), c.Allowed) << c.Origin;
    s.SetAllowedOrigins(QStringLiteral("http://a.test; http://localhost:8080 ;"));
    EXPECT_TRUE(s.IsOriginAllowed(QStringLiteral("http://localhost:8080")));

    EXPECT_TRUE(s.IsAuthorized(QString()));
    s.SetAuthToken(QStringLiteral(" Tok "));
    struct {
        const char* Header;
        bool Ok;
    } const headers[] = {
        {"Bearer  Tok ", true}, {"bEARER  Tok ", true}, {"Bearer Tok", false},   {"Bearer", false},
        {"Bearer ", false},     {"Basic  Tok ", false}, {"Bearer  tok ", false}, {"", false},
    };
    for (const auto& c : headers)
        EXPECT_EQ(s.IsAuthorized(QString::fromLatin1(c.Header)), c.Ok) << c.Header;
}

TEST(McpJson, CompatibilityRoutines) {
    EXPECT_FALSE(JsonParseObject(QStringLiteral("[1,2]")));
    EXPECT_FALSE(JsonParseObject(QStringLiteral("{")));
    EXPECT_FALSE(JsonParseObject(QStringLiteral("  ")));
    EXPECT_FALSE(JsonParseArray(QStringLiteral("{}")));
    EXPECT_FALSE(JsonParseArray(QStringLiteral("")));
    ASSERT_TRUE(JsonParseArray(QStringLiteral(" [1] ")));
    EXPECT_EQ(JsonToString(*JsonParseObject(QStringLiteral(R"({"b":1,"a":2})"))),
              QStringLiteral(R"({"b":1,"a":2})"));

    TJson o;
    AddPair(AddPair(AddPair(o, "a", 1), "b", QStringLiteral("x")), "c", TJson());
    AddPair(o, "a", TJson::array({true})); // replaced where it stands
    EXPECT_EQ(JsonValueToJson(o), QStringLiteral(R"({"a":[true],"b":"x","c":null})"));
    EXPECT_EQ(JsonValueToJson(TJson("q\"\n")), QStringLiteral(R"("q\"\n")"));
    EXPECT_EQ(JsonValueToJson(TJson(0.1)), QStringLiteral("0.1"));
}

} // namespace
} // namespace kvt::test
