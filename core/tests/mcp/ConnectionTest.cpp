// The connections under the transport: what happens to a refused request's body, how a
// connection ends after an early refusal, and who owns the port.

#include "McpTestSupport.h"
#include "RawSocket.h"
#include "core/rtl/Exception.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kvt::test {
namespace {

struct TExchange {
    std::string Received;
    bool SendFailed = false;
    bool Closed = false; // the server ended the connection in order
    bool Reset = false;

    size_t Replies() const {
        size_t n = 0;
        for (size_t at = Received.find("HTTP/1.1 "); at != std::string::npos;
             at = Received.find("HTTP/1.1 ", at + 1))
            ++n;
        return n;
    }
    std::string Head() const { return Received.substr(0, Received.find("\r\n\r\n") + 2); }
};

// Sends the parts in order, aPauseMs apart, then reads until the server ends the connection
// or aWaitMs pass without a byte.
TExchange Exchange(uint16_t aPort, const std::vector<std::string>& aParts, int aPauseMs,
                   int aWaitMs = 3000) {
    TExchange result;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval rcv{aWaitMs / 1000, (aWaitMs % 1000) * 1000};
    timeval snd{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &rcv, sizeof rcv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &snd, sizeof snd);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(aPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw Exception(QStringLiteral("connect failed"));
    }
    for (size_t i = 0; i < aParts.size() && !result.SendFailed; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(aPauseMs));
        const std::string& part = aParts[i];
        for (size_t sent = 0; sent < part.size();) {
            const ssize_t n = ::send(fd, part.data() + sent, part.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                result.SendFailed = true;
                break;
            }
            sent += static_cast<size_t>(n);
        }
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) {
            result.Received.append(buf, static_cast<size_t>(n));
            continue;
        }
        result.Closed = n == 0;
        result.Reset = n < 0 && errno == ECONNRESET;
        break;
    }
    ::close(fd);
    return result;
}

std::string Request(const std::string& aHead, const std::string& aBody) {
    return aHead + "Content-Length: " + std::to_string(aBody.size()) + "\r\n\r\n" + aBody;
}

// A request refused before its body is read ends its connection, and the body is never taken
// for a request of its own, wherever it lies in the stream and however late it comes. The
// body here is a complete tool call that changes the drawing and passes every check.
TEST(McpConnection, RefusedBodyIsNeverRunAsARequest) {
    const std::string call =
        R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"add_rectangle"}})";
    struct TCase {
        const char* Name;
        std::function<void(TVLRMCPServer&)> Setup;
        std::string Head; // "{P}" stands for the port
        int Status;
    };
    const auto token = [](TVLRMCPServer& s) { s.SetAuthToken(QStringLiteral("t0ken")); };
    // Over the limit by its declared length, while the call inside is within it.
    const auto limit = [&call](TVLRMCPServer& s) {
        s.SetMaxRequestBytes(static_cast<int32_t>(call.size()) + 20);
    };
    const std::vector<TCase> cases = {
        {"foreign origin",
         {},
         "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nOrigin: http://evil.example\r\n",
         403},
        {"foreign host", {}, "POST /mcp HTTP/1.1\r\nHost: evil.example:{P}\r\n", 403},
        {"other path", {}, "POST /other HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n", 404},
        {"GET with a body", {}, "GET /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n", 405},
        {"PUT", {}, "PUT /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n", 405},
        {"DELETE", {}, "DELETE /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n", 405},
        {"preflight with a body", {}, "OPTIONS /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n", 204},
        {"no token", token, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n", 401},
        {"declared length over the limit", limit, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n",
         413},
    };
    enum TPlace { AtOnce, AfterAPause, AtByte4096 };
    for (const TCase& c : cases) {
        for (const TPlace place : {AtOnce, AfterAPause, AtByte4096}) {
            SCOPED_TRACE(std::string(c.Name) + ", placement " + std::to_string(place));
            TServerFixture f;
            if (c.Setup) c.Setup(*f.Server);
            const auto withPort = [&f](std::string text) {
                for (size_t at; (at = text.find("{P}")) != std::string::npos;)
                    text.replace(at, 3, std::to_string(f.Port()));
                return text;
            };
            const std::string inner =
                Request(withPort("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n"
                                 "Content-Type: application/json\r\n"
                                 "Authorization: Bearer t0ken\r\n"),
                        call);
            const std::string head = withPort(c.Head) + "Content-Type: application/json\r\n";
            std::string body = inner;
            if (place == AtByte4096) {
                const size_t headSize =
                    Request(head, std::string(4096, ' ') + inner).size() - 4096 - inner.size();
                body = std::string(4096 - headSize, ' ') + inner;
            }
            std::string outer = Request(head, body);
            if (place == AtByte4096) {
                ASSERT_EQ(outer.find(inner), 4096u);
            }
            std::vector<std::string> parts = {outer};
            if (place == AfterAPause) parts = {outer.substr(0, outer.size() - body.size()), body};
            TExchange x;
            RunClient([&] { x = Exchange(f.Port(), parts, 300); });
            QCoreApplication::processEvents();
            EXPECT_EQ(x.Received.rfind("HTTP/1.1 " + std::to_string(c.Status), 0), 0u)
                << x.Received;
            EXPECT_EQ(x.Replies(), 1u) << x.Received;
            EXPECT_NE(x.Head().find("\r\nConnection: close\r\n"), std::string::npos) << x.Received;
            EXPECT_EQ(x.Head().find("Keep-Alive"), std::string::npos) << x.Received;
            EXPECT_TRUE(x.Closed) << "the server kept the connection open";
            EXPECT_EQ(f.Probe->Calls, 0) << "the body ran as a request";
        }
    }
}

// A request the server cannot parse ends the connection too: what follows it is not read as
// a request.
TEST(McpConnection, UnparsableRequestEndsTheConnection) {
    TServerFixture f;
    const std::string call =
        R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"add_rectangle"}})";
    const std::string inner = Request(
        "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n", call);
    TExchange x;
    RunClient([&] {
        x = Exchange(f.Port(), {"BREW /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", inner}, 300);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(x.Received.rfind("HTTP/1.1 400", 0), 0u) << x.Received;
    EXPECT_EQ(x.Replies(), 1u) << x.Received;
    EXPECT_EQ(x.Head().find("Keep-Alive"), std::string::npos) << x.Received;
    EXPECT_TRUE(x.Closed);
    EXPECT_EQ(f.Probe->Calls, 0);
}

// Requests sent one after another on a kept-alive connection, even in one write, are each
// answered, in order.
TEST(McpConnection, KeptAliveRequestsAnsweredInOrder) {
    TServerFixture f;
    const auto ping = [](int id) {
        return Request(
            "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n",
            R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"ping"})");
    };
    TExchange x;
    RunClient([&] { x = Exchange(f.Port(), {ping(1) + ping(2), ping(3)}, 100, 700); });
    EXPECT_EQ(x.Replies(), 3u) << x.Received;
    const size_t first = x.Received.find(R"("id":1)"), second = x.Received.find(R"("id":2)"),
                 third = x.Received.find(R"("id":3)");
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(third, std::string::npos);
    EXPECT_EQ(x.Received.find("Connection: close"), std::string::npos) << x.Received;
}

// An early 413 lets the client finish sending and read the reply, then ends with an orderly
// close rather than a reset: by its declared length and for a chunked body four times the
// limit.
TEST(McpConnection, EarlyRefusalEndsWithoutAReset) {
    TServerFixture f;
    const std::string head =
        "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    const size_t limit = static_cast<size_t>(f.Server->MaxRequestBytes());
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    for (size_t sent = 0; sent < 4u << 20; sent += 0x10000)
        chunked += chunk;
    chunked += "0\r\n\r\n";
    struct {
        const char* Name;
        std::vector<std::string> Parts;
        int32_t Limit;
    } const cases[] = {
        {"declared length one over",
         {head + "Content-Length: " + std::to_string(limit + 1) + "\r\n\r\n",
          std::string(limit + 1, ' ')},
         static_cast<int32_t>(limit)},
        {"chunked, four times the limit", {chunked}, 1 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        f.Server->SetMaxRequestBytes(c.Limit);
        TExchange x;
        RunClient([&] { x = Exchange(f.Port(), c.Parts, 50); });
        EXPECT_FALSE(x.SendFailed);
        EXPECT_EQ(x.Received.rfind("HTTP/1.1 413", 0), 0u) << x.Received;
        EXPECT_NE(x.Received.find(R"({"error":"Request body too large"})"), std::string::npos);
        EXPECT_TRUE(x.Closed);
        EXPECT_FALSE(x.Reset);
    }
}

// Node's own http client reads every early 413: it went on writing its body while the server
// had closed, and lost the reply to the reset.
TEST(McpConnection, NodeHttpClientReadsTheEarlyRefusal) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // scripts/test-deps installs node: only a run declared partial may go without it.
    if (node.isEmpty()) {
        if (qEnvironmentVariable("VELLORA_PARTIAL_TESTS") == QLatin1String("1"))
            GTEST_SKIP() << "node is not installed: the Node http client check cannot run";
        FAIL()
            << "node is not installed (scripts/test-deps installs it); set VELLORA_PARTIAL_TESTS=1 "
               "for a partial local run";
    }
    TServerFixture f;
    const int32_t limit = f.Server->MaxRequestBytes();
    struct {
        const char* Mode;
        int64_t Bytes;
        int Requests;
    } const cases[] = {{"length", int64_t{limit} + 1, 12}, {"chunked", int64_t{limit} * 4, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(node, {QStringLiteral(VELLORA_MCP_INTEROP_DIR "/oversized_post.cjs"),
                            QString::number(f.Port()), QString::fromLatin1(c.Mode),
                            QString::number(c.Bytes), QString::number(c.Requests)});
        ASSERT_TRUE(client.waitForStarted(10000));
        ASSERT_TRUE(client.waitForFinished(120000));
        const QStringList lines =
            QString::fromUtf8(client.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), c.Requests) << lines.join(QLatin1Char('\n')).toStdString();
        for (const QString& line : lines)
            EXPECT_EQ(line.toStdString(), R"(413 {"error":"Request body too large"})");
    }
}

// The port belongs to one server: a second one on it fails to start instead of sharing the
// connections. A restart binds again at once, even with closed connections still waiting.
TEST(McpConnection, OneServerPerPort) {
    TServerFixture first;
    const uint16_t port = first.Port();
    TVLRMCPServer second;
    second.SetPort(port);
    try {
        second.Start();
        ADD_FAILURE() << "a second server started on port " << port;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("MCP server cannot listen on 127.0.0.1 port %1").arg(port));
    }
    EXPECT_FALSE(second.Active());
    second.SetServerName(QStringLiteral("second"));
    for (int i = 0; i < 20; ++i) {
        THttpReply reply;
        RunClient([&] { reply = Post(port, R"({"jsonrpc":"2.0","id":1,"method":"initialize"})"); });
        EXPECT_EQ(TServerFixture::BodyOf(reply)["result"]["serverInfo"]["name"], "Vellora-mcp");
    }
    first.Server->Stop();
    second.Start();
    EXPECT_TRUE(second.Active());
    EXPECT_EQ(second.ListeningPort(), port);
}

} // namespace
} // namespace kvt::test

namespace kvt::test {
namespace {

// Large bodies in flight are bounded per server: while MCPMaxLargeBodies of them are still
// arriving, one more is answered 503 with Retry-After and the bound at once, before its body
// has come; small requests are served meanwhile, and the bodies in flight are served when they
// have come whole.
TEST(McpConnection, LargeBodiesInFlightAreBounded) {
    TServerFixture f;
    // A ping padded with blanks to 1 MB: valid JSON once it is whole.
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    const std::string body = ping + std::string((1u << 20) - ping.size(), ' ');
    const std::string head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                             "application/json\r\nConnection: close\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n";
    const size_t half = body.size() / 2;
    std::vector<int> inFlight;
    std::string refusal, small;
    std::vector<std::string> served;
    RunClient(
        [&] {
            // One more than the bound, each with half its body sent.
            for (int i = 0; i <= MCPMaxLargeBodies; ++i) {
                const int fd = ConnectLoopback(f.Port(), 10000);
                ASSERT_GE(fd, 0);
                SendWhole(fd, head + body.substr(0, half));
                inFlight.push_back(fd);
            }
            // The one whose head came last is answered while the bodies are still incomplete.
            std::vector<pollfd> fds;
            for (const int fd : inFlight)
                fds.push_back({fd, POLLIN, 0});
            ASSERT_EQ(::poll(fds.data(), fds.size(), 10000), 1);
            for (size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents & POLLIN) {
                    refusal = ReadToEnd(fds[i].fd);
                    ::close(fds[i].fd);
                    inFlight.erase(inFlight.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            small = Post(f.Port(), ping).Body;
            for (const int fd : inFlight) {
                SendWhole(fd, body.substr(half));
                served.push_back(ReadToEnd(fd));
                ::close(fd);
            }
        },
        60000);
    EXPECT_EQ(refusal.rfind("HTTP/1.1 503", 0), 0u) << refusal.substr(0, 300);
    EXPECT_NE(refusal.find("Retry-After: 1"), std::string::npos) << refusal.substr(0, 300);
    EXPECT_NE(refusal.find("at most 4 bodies over 65536 bytes"), std::string::npos)
        << refusal.substr(0, 300);
    EXPECT_EQ(small, R"({"jsonrpc":"2.0","id":1,"result":{}})");
    ASSERT_EQ(served.size(), size_t(MCPMaxLargeBodies));
    for (const std::string& reply : served) {
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 300);
        EXPECT_NE(reply.find(R"({"jsonrpc":"2.0","id":1,"result":{}})"), std::string::npos);
    }
}

} // namespace
} // namespace kvt::test
