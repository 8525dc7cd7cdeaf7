// The HTTP transport over real loopback connections: status, headers and body of every step.

#include "McpTestSupport.h"
#include "core/rtl/Exception.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt::test {
namespace {

constexpr const char* kPing = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
constexpr const char* kPong = R"({"jsonrpc":"2.0","id":1,"result":{}})";
constexpr const char* kInvalidId =
    R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid Request: id must be a string or an integer"}})";
constexpr const char* kCorsHeaders =
    "Content-Type, Authorization, Accept, MCP-Protocol-Version, Mcp-Method, Mcp-Name";

struct TTransportCase {
    const char* Name;
    std::function<void(TVLRMCPServer&)> Setup;
    std::string Method = "POST";
    std::string Path = "/mcp";
    std::vector<std::string> Headers; // "{P}" stands for the port
    std::string Body;
    int Status;
    std::string ReplyBody;
    // Headers that must be there with exactly this value, and headers that must be missing.
    std::vector<std::pair<std::string, std::string>> With = {};
    std::vector<std::string> Without = {};
};

std::string WithPort(std::string aText, uint16_t aPort) {
    for (size_t at; (at = aText.find("{P}")) != std::string::npos;)
        aText.replace(at, 3, std::to_string(aPort));
    return aText;
}

const auto kToken = [](TVLRMCPServer& s) { s.SetAuthToken(QStringLiteral("Secret-Token")); };

const std::vector<TTransportCase>& Cases() {
    static const std::vector<TTransportCase> cases = {
        {"wrong path",
         {},
         "POST",
         "/other",
         {},
         kPing,
         404,
         R"({"error":"MCP endpoint not found"})",
         {{"Content-Type", "application/json"}},
         {"Access-Control-Allow-Methods"}},
        {"path in other case",
         {},
         "POST",
         "/MCP",
         {},
         kPing,
         200,
         kPong,
         {{"Content-Type", "application/json"}}},
        {"empty endpoint path takes any path",
         [](TVLRMCPServer& s) { s.SetEndpointPath(QStringLiteral("  ")); },
         "POST",
         "/x/y",
         {},
         kPing,
         200,
         kPong},
        {"foreign host (DNS rebinding)",
         {},
         "POST",
         "/mcp",
         {"Host: attacker.example:{P}"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"localhost host in capitals",
         {},
         "POST",
         "/mcp",
         {"Host: LOCALHOST:{P}"},
         kPing,
         200,
         kPong},
        {"IPv6 loopback host", {}, "POST", "/mcp", {"Host: [::1]:{P}"}, kPing, 200, kPong},
        {"host without a port", {}, "POST", "/mcp", {"Host: localhost"}, kPing, 200, kPong},
        {"text after the port",
         {},
         "POST",
         "/mcp",
         {"Host: 127.0.0.1:1@evil"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"port that is not a number",
         {},
         "POST",
         "/mcp",
         {"Host: localhost:80a"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"colon without a port",
         {},
         "POST",
         "/mcp",
         {"Host: 127.0.0.1:"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"port out of range",
         {},
         "POST",
         "/mcp",
         {"Host: 127.0.0.1:65536"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"IPv6 host, text after the port",
         {},
         "POST",
         "/mcp",
         {"Host: [::1]:1@evil"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"own origin",
         {},
         "POST",
         "/mcp",
         {"Origin: http://localhost:{P}"},
         kPing,
         200,
         kPong,
         {{"Access-Control-Allow-Origin", "http://localhost:{P}"},
          {"Vary", "Origin"},
          {"Access-Control-Allow-Methods", "POST, OPTIONS"},
          {"Access-Control-Allow-Headers", kCorsHeaders}}},
        {"origin on another port",
         {},
         "POST",
         "/mcp",
         {"Origin: http://localhost:8080"},
         kPing,
         403,
         R"({"error":"Origin not allowed"})",
         {},
         {"Access-Control-Allow-Origin", "Vary"}},
        {"origin listed with blanks",
         [](TVLRMCPServer& s) {
             s.SetAllowedOrigins(QStringLiteral("http://a.test ;  http://localhost:8080 "));
         },
         "POST",
         "/mcp",
         {"Origin: HTTP://LOCALHOST:8080"},
         kPing,
         200,
         kPong,
         {{"Access-Control-Allow-Origin", "HTTP://LOCALHOST:8080"}}},
        {"no origin: no allow-origin header",
         {},
         "POST",
         "/mcp",
         {},
         kPing,
         200,
         kPong,
         {{"Access-Control-Allow-Methods", "POST, OPTIONS"}},
         {"Access-Control-Allow-Origin", "Vary"}},
        {"preflight without token",
         kToken,
         "OPTIONS",
         "/mcp",
         {"Origin: http://127.0.0.1:{P}"},
         "",
         204,
         "",
         {{"Access-Control-Allow-Origin", "http://127.0.0.1:{P}"},
          {"Vary", "Origin"},
          {"Access-Control-Allow-Methods", "POST, OPTIONS"},
          {"Access-Control-Allow-Headers", kCorsHeaders}},
         {"Content-Type"}},
        {"token, scheme in lower case",
         kToken,
         "POST",
         "/mcp",
         {"Authorization: bearer Secret-Token"},
         kPing,
         200,
         kPong},
        {"token missing",
         kToken,
         "POST",
         "/mcp",
         {},
         kPing,
         401,
         R"({"error":"Unauthorized"})",
         {{"WWW-Authenticate", "Bearer"}}},
        {"scheme alone",
         kToken,
         "POST",
         "/mcp",
         {"Authorization: Bearer"},
         kPing,
         401,
         R"({"error":"Unauthorized"})",
         {{"WWW-Authenticate", "Bearer"}}},
        {"token in other case",
         kToken,
         "POST",
         "/mcp",
         {"Authorization: Bearer secret-token"},
         kPing,
         401,
         R"({"error":"Unauthorized"})"},
        {"GET after the token check",
         kToken,
         "GET",
         "/mcp",
         {},
         "",
         401,
         R"({"error":"Unauthorized"})"},
        {"GET", {}, "GET", "/mcp", {}, "", 405, R"({"error":"Method not allowed"})"},
        {"PUT", {}, "PUT", "/mcp", {}, kPing, 405, R"({"error":"Method not allowed"})"},
        {"DELETE",
         {},
         "DELETE",
         "/mcp",
         {},
         "",
         405,
         R"({"error":"This server does not use transport sessions"})"},
        {"body over the limit",
         [](TVLRMCPServer& s) { s.SetMaxRequestBytes(30); },
         "POST",
         "/mcp",
         {},
         kPing,
         413,
         R"({"error":"Request body too large"})",
         {{"Connection", "close"}}},
        {"no limit",
         [](TVLRMCPServer& s) { s.SetMaxRequestBytes(0); },
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"pad":")" + std::string(200000, 'x') +
             "\"}}",
         200,
         kPong},
        {"empty body", {}, "POST", "/mcp", {}, "", 400, R"({"error":"Empty request body"})"},
        {"body of blanks",
         {},
         "POST",
         "/mcp",
         {},
         "   \r\n ",
         400,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})"},
        {"bare number",
         {},
         "POST",
         "/mcp",
         {},
         "42",
         400,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})"},
        {"truncated object",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":1)",
         400,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})"},
        {"batch of notifications",
         {},
         "POST",
         "/mcp",
         {},
         R"([{"jsonrpc":"2.0","method":"notifications/initialized"},{"jsonrpc":"2.0","method":"notifications/x"}])",
         202,
         "",
         {},
         {"Content-Type"}},
        {"batch with a number",
         {},
         "POST",
         "/mcp",
         {},
         std::string("[") + kPing + ",5]",
         200,
         R"([{"jsonrpc":"2.0","id":1,"result":{}},{"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Invalid request"}}])"},
        {"empty batch",
         {},
         "POST",
         "/mcp",
         {},
         "[]",
         400,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Empty batch"}})"},
        {"batch under 2026-07-28",
         {},
         "POST",
         "/mcp",
         {"MCP-Protocol-Version: 2026-07-28"},
         std::string("[") + kPing + "]",
         400,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"JSON-RPC batches are not supported by MCP 2026-07-28"}})"},
        {"legacy header outside the list",
         {},
         "POST",
         "/mcp",
         {"MCP-Protocol-Version: 2099-01-01"},
         kPing,
         400,
         R"({"jsonrpc":"2.0","id":1,"error":{"code":-32022,"message":"Unsupported protocol version","data":{"supported":["2026-07-28","2025-11-25","2025-06-18","2025-03-26","2024-11-05"],"requested":"2099-01-01"}}})"},
        {"legacy header in the list",
         {},
         "POST",
         "/mcp",
         {"MCP-Protocol-Version: 2025-06-18"},
         kPing,
         200,
         kPong},
        {"modern request as plain text",
         {},
         "POST",
         "/mcp",
         {"MCP-Protocol-Version: 2026-07-28", "Content-Type: text/plain"},
         kPing,
         415,
         R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Content-Type must be application/json"}})"},
        {"modern unknown method is 404",
         {},
         "POST",
         "/mcp",
         {"MCP-Protocol-Version: 2026-07-28", "Content-Type: application/json; charset=utf-8",
          "Mcp-Method: foo/bar", "Accept: application/json, text/event-stream"},
         R"({"jsonrpc":"2.0","id":7,"method":"foo/bar","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28","io.modelcontextprotocol/clientCapabilities":{}}}})",
         404,
         R"({"jsonrpc":"2.0","id":7,"error":{"code":-32601,"message":"Method not found: foo/bar"}})",
         {{"Content-Type", "application/json"}}},
        {"legacy unknown method is 200",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":7,"method":"foo/bar"})",
         200,
         R"({"jsonrpc":"2.0","id":7,"error":{"code":-32601,"message":"Method not found: foo/bar"}})"},
        {"notification",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
         202,
         "",
         {},
         {"Content-Type"}},
        // Header values are judged as sent: a "%" sequence is never decoded first.
        {"encoded NUL in the host",
         {},
         "POST",
         "/mcp",
         {"Host: 127.0.0.1%00.evil.example"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"encoded NUL in the host after the port",
         {},
         "POST",
         "/mcp",
         {"Host: localhost:{P}%00.evil.example"},
         kPing,
         403,
         R"({"error":"Host not allowed"})"},
        {"encoded NUL in the origin",
         {},
         "POST",
         "/mcp",
         {"Origin: http://localhost:{P}%00.evil.example"},
         kPing,
         403,
         R"({"error":"Origin not allowed"})"},
        {"encoded NUL after the token",
         kToken,
         "POST",
         "/mcp",
         {"Authorization: Bearer Secret-Token%00junk"},
         kPing,
         401,
         R"({"error":"Unauthorized"})"},
        {"token holding a percent sequence",
         [](TVLRMCPServer& s) { s.SetAuthToken(QStringLiteral("Tok%41en")); },
         "POST",
         "/mcp",
         {"Authorization: Bearer Tok%41en"},
         kPing,
         200,
         kPong},
        {"percent sequence decoded to the token",
         [](TVLRMCPServer& s) { s.SetAuthToken(QStringLiteral("TokAen")); },
         "POST",
         "/mcp",
         {"Authorization: Bearer Tok%41en"},
         kPing,
         401,
         R"({"error":"Unauthorized"})"},
        {"two hosts, the good one first",
         {},
         "POST",
         "/mcp",
         {"Host: 127.0.0.1:{P}", "Host: evil.example"},
         kPing,
         400,
         R"({"error":"More than one Host header"})"},
        {"two equal hosts",
         {},
         "POST",
         "/mcp",
         {"Host: 127.0.0.1:{P}", "host: 127.0.0.1:{P}"},
         kPing,
         400,
         R"({"error":"More than one Host header"})"},
        // JSON-RPC ids are texts or integers: the others are refused and nothing runs.
        {"object id",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":{},"method":"ping"})",
         400,
         kInvalidId},
        {"array id",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":[],"method":"ping"})",
         400,
         kInvalidId},
        {"Boolean id",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":true,"method":"ping"})",
         400,
         kInvalidId},
        {"fractional id",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})",
         400,
         kInvalidId},
        {"string id",
         {},
         "POST",
         "/mcp",
         {},
         R"({"jsonrpc":"2.0","id":"a","method":"ping"})",
         200,
         R"({"jsonrpc":"2.0","id":"a","result":{}})"},
        {"forbidden id in a batch",
         {},
         "POST",
         "/mcp",
         {},
         R"([{"jsonrpc":"2.0","id":true,"method":"ping"},{"jsonrpc":"2.0","id":2,"method":"ping"}])",
         200,
         std::string("[") + kInvalidId + R"(,{"jsonrpc":"2.0","id":2,"result":{}}])"},
    };
    return cases;
}

std::string BuildRequest(const TTransportCase& c, uint16_t port) {
    bool hasHost = false, hasType = false;
    for (const std::string& h : c.Headers) {
        hasHost |= h.rfind("Host:", 0) == 0;
        hasType |= h.rfind("Content-Type:", 0) == 0;
    }
    std::string raw = c.Method + " " + c.Path + " HTTP/1.1\r\n";
    if (!hasHost) raw += "Host: 127.0.0.1:{P}\r\n";
    if (!hasType && !c.Body.empty()) raw += "Content-Type: application/json\r\n";
    for (const std::string& h : c.Headers)
        raw += h + "\r\n";
    raw += "Connection: close\r\n";
    if (c.Method == "POST" || c.Method == "PUT" || !c.Body.empty())
        raw += "Content-Length: " + std::to_string(c.Body.size()) + "\r\n";
    raw += "\r\n" + c.Body;
    return WithPort(raw, port);
}

TEST(McpTransport, EveryStepByTable) {
    for (const TTransportCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        EnsureApp();
        TTestLabel doc;
        TVLRMCPServer server;
        server.SetPort(0);
        server.SetDrawLabel(&doc);
        if (c.Setup) c.Setup(server);
        server.Start();
        const uint16_t port = server.ListeningPort();
        THttpReply reply;
        RunClient([&] { reply = SendRaw(port, BuildRequest(c, port)); });
        EXPECT_EQ(reply.Status, c.Status);
        EXPECT_EQ(reply.Body, c.ReplyBody);
        if (!c.ReplyBody.empty()) {
            EXPECT_EQ(reply.Header("Content-Type"), "application/json");
        }
        for (const auto& [name, value] : c.With)
            EXPECT_EQ(reply.Header(name), WithPort(value, port)) << name;
        for (const std::string& name : c.Without)
            EXPECT_FALSE(reply.HasHeader(name)) << name;
    }
}

// A body that claims more than the limit is refused from its header, before it is sent.
TEST(McpTransport, OversizedBodyRefusedUnread) {
    TServerFixture f;
    THttpReply reply;
    RunClient([&] {
        reply = SendRaw(
            f.Port(), "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                      "Content-Length: 10000000000\r\n\r\n{");
    });
    EXPECT_EQ(reply.Status, 413);
    EXPECT_EQ(reply.Body, R"({"error":"Request body too large"})");
    EXPECT_EQ(reply.Header("Connection"), "close");
}

// A chunked body is stopped at the limit, not buffered to its end.
TEST(McpTransport, ChunkedBodyStoppedAtTheLimit) {
    TServerFixture f;
    f.Server->SetMaxRequestBytes(100);
    std::string raw = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                      "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < 20; ++i)
        raw += "10\r\n" + std::string(16, ' ') + "\r\n";
    raw += "0\r\n\r\n";
    THttpReply reply;
    RunClient([&] { reply = SendRaw(f.Port(), raw); });
    EXPECT_EQ(reply.Status, 413);
    EXPECT_EQ(reply.Body, R"({"error":"Request body too large"})");
}

// A refused request whose body was never read is not followed by an answer to that body, even
// when the body looks like a request of its own.
TEST(McpTransport, RefusedBodyDoesNotLeakIntoTheNextRequest) {
    TServerFixture f;
    f.Server->SetAuthToken(QStringLiteral("t0ken"));
    const std::string body = "GET /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::string raw;
    RunClient([&] {
        raw = SendAndCollect(f.Port(),
                             "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body,
                             700);
    });
    EXPECT_EQ(raw.find("HTTP/1.1 401"), 0u) << raw;
    EXPECT_EQ(raw.find("HTTP/1.1", 1), std::string::npos) << raw;
    EXPECT_NE(raw.find("Connection: close"), std::string::npos) << raw;
}

// Connections that clients keep alive between requests do not leave a new client waiting: its
// request is answered while they are all still open.
TEST(McpTransport, KeptAliveConnectionsLeaveRoomForNewClients) {
    TServerFixture f;
    std::vector<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{15, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(f.Port());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const std::string raw =
            "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
            "Content-Length: " +
            std::to_string(std::strlen(kPing)) + "\r\n\r\n" + kPing;
        ::send(fd, raw.data(), raw.size(), MSG_NOSIGNAL);
        std::string reply;
        char buf[4096];
        for (ssize_t n;
             reply.find(kPong) == std::string::npos && (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
            reply.append(buf, static_cast<size_t>(n));
        ASSERT_NE(reply.find(kPong), std::string::npos) << i;
        idle.push_back(fd);
    }
    EXPECT_EQ(Post(f.Port(), kPing).Body, kPong);
    // Still open: none was closed to make room for the request above.
    for (const int fd : idle) {
        char c;
        EXPECT_EQ(::recv(fd, &c, 1, MSG_DONTWAIT), -1);
        EXPECT_EQ(errno, EAGAIN);
        ::close(fd);
    }
}

// Logs carry sizes, or bodies with LogPayloads, never the token.
TEST(McpTransport, LogLines) {
    TServerFixture f;
    f.Server->SetAuthToken(QStringLiteral("Very-Secret"));
    RunClient([&] { Post(f.Port(), kPing, {"Authorization: Bearer Very-Secret"}); });
    f.Server->SetLogPayloads(true);
    RunClient([&] { Post(f.Port(), kPing, {"Authorization: Bearer Very-Secret"}); });
    f.Server->Stop();
    std::vector<QString> lines = f.LogLines;
    ASSERT_GE(lines.size(), 5u);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("MCP server started on port ")));
    EXPECT_EQ(lines[1], QStringLiteral("MCP request received (40 bytes)"));
    EXPECT_EQ(lines[2], QStringLiteral(">> ") + QString::fromLatin1(kPing));
    EXPECT_EQ(lines[3], QStringLiteral("<< ") + QString::fromLatin1(kPong));
    EXPECT_EQ(lines.back(), QStringLiteral("MCP server stopped"));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("Very-Secret"))) << line.toStdString();
}

// Whatever the request handler meets that it did not foresee (here the application's log
// handler raising) answers 500 with -32603 and the message, after an "Error: " log line.
TEST(McpTransport, UnexpectedExceptionGives500) {
    struct {
        const char* Name;
        std::function<void()> Raise;
        const char* Message;
    } const cases[] = {
        {"standard exception", [] { throw std::runtime_error("log full"); }, "log full"},
        {"own exception", [] { throw Exception(QStringLiteral("disk gone")); }, "disk gone"},
        {"anything else", [] { throw 42; }, "Unknown error"},
    };
    EnsureApp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel doc;
        std::vector<QString> log;
        TVLRMCPServer server;
        server.SetPort(0);
        server.SetDrawLabel(&doc);
        server.OnLog = [&](QObject*, const QString& line) {
            log.push_back(line); // one client at a time: no lock needed
            if (line.startsWith(QStringLiteral("MCP request received"))) c.Raise();
        };
        server.Start();
        THttpReply reply;
        RunClient([&] { reply = Post(server.ListeningPort(), kPing); });
        EXPECT_EQ(reply.Status, 500);
        EXPECT_EQ(reply.Body,
                  std::string(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32603,"message":")") +
                      c.Message + R"("}})");
        EXPECT_EQ(reply.Header("Content-Type"), "application/json");
        server.Stop();
        EXPECT_NE(std::find(log.begin(), log.end(),
                            QStringLiteral("Error: ") + QString::fromLatin1(c.Message)),
                  log.end());
    }
}

// The token comparison reads every byte of both texts wherever they first differ, so its time
// tells nothing about how much of a guess was right.
TEST(McpTransport, TokenComparisonReadsEverything) {
    struct TCountedBytes {
        std::string Text;
        mutable std::vector<int> Reads = std::vector<int>(Text.size(), 0);
        size_t size() const { return Text.size(); }
        char operator[](size_t i) const {
            ++Reads.at(i);
            return Text[i];
        }
    };
    const std::string token = "s3cret-token-0123456789";
    struct {
        std::string Guess;
        bool Equal;
    } const cases[] = {
        {token, true},
        {"X" + token.substr(1), false},
        {token.substr(0, 11) + "X" + token.substr(12), false},
        {token.substr(0, token.size() - 1) + "X", false},
        {token.substr(0, 6), false},
        {token + "tail", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Guess);
        const TCountedBytes guess{c.Guess}, real{token};
        EXPECT_EQ(MCPConstantTimeEquals(guess, real), c.Equal);
        EXPECT_EQ(guess.Reads, std::vector<int>(c.Guess.size(), 1));
        EXPECT_EQ(real.Reads, std::vector<int>(token.size(), 1));
    }
}

TEST(McpTransport, DecodeHeaderValue) {
    struct {
        const char* Value;
        bool Ok;
        const char* Decoded;
    } const cases[] = {
        {"=?base64?YWRkX3JlY3RhbmdsZQ==?=", true, "add_rectangle"},
        {"add_rectangle", true, "add_rectangle"},
        {"=?base64?YWRkX3JlY3RhbmdsZQ==", true, "=?base64?YWRkX3JlY3RhbmdsZQ=="},
        {"=?BASE64?YWRk?=", true, "=?BASE64?YWRk?="},
        {"=?base64?***?=", false, "=?base64?***?="},
        {"=?base64?w7xiZXI=?=", true,
         "\xC3\xBC"
         "ber"},
    };
    for (const auto& c : cases) {
        QString decoded;
        EXPECT_EQ(TVLRMCPServer::DecodeMCPHeaderValue(QString::fromUtf8(c.Value), decoded), c.Ok)
            << c.Value;
        EXPECT_EQ(decoded, QString::fromUtf8(c.Decoded)) << c.Value;
    }
}

} // namespace
} // namespace kvt::test
