// Slow, heavy and hostile peers at the connection level, over raw sockets: one reading of the
// request head for the checks and the parser, slow heads that must not hold the server,
// the time a whole request has, connections per peer, the listen queue and kept-alive
// connections without a request cap.

#include "McpTestSupport.h"
#include "RawSocket.h"
#include "core/mcp/MCPHttpServer.h"
#include "core/rtl/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kvt::test {
namespace {

using THeadsClock = std::chrono::steady_clock;

std::string PortInto(std::string aText, uint16_t aPort) {
    for (size_t at = aText.find("{P}"); at != std::string::npos; at = aText.find("{P}", at))
        aText.replace(at, 3, std::to_string(aPort));
    return aText;
}

const std::string kToolCallBody =
    R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"add_rectangle"}})";
const std::string kPingBody = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";

std::string LengthHeader(const std::string& aBody) {
    return "Content-Length: " + std::to_string(aBody.size());
}

// Heads the checks could read otherwise than the parser: each is refused with 400 and the
// tool call in its body never runs. The last case is the same call well formed.
TEST(McpHeads, OneReadingOfTheHeadByTable) {
    const std::string start = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n"
                              "Content-Type: application/json\r\nConnection: close\r\n";
    const struct {
        const char* Name;
        std::string Raw;
        int Status;
        const char* Error;
    } cases[] = {
        {"origin after a bare empty line",
         start + LengthHeader(kToolCallBody) + "\r\n\n\nOrigin: http://evil.example\r\n\r\n" +
             kToolCallBody,
         400, "Header lines must end with CR LF"},
        {"bare line feeds",
         "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\nContent-Type: application/json\n" +
             LengthHeader(kToolCallBody) + "\r\nConnection: close\r\n\r\n" + kToolCallBody,
         400, "Header lines must end with CR LF"},
        {"two origins, the allowed one first",
         start + "Origin: http://localhost:{P}\r\nOrigin: http://evil.example\r\n" +
             LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody,
         400, "More than one Origin header"},
        {"two authorizations",
         start + "Authorization: Bearer a\r\nAuthorization: Bearer b\r\n" +
             LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody,
         400, "More than one Authorization header"},
        {"blank before the colon",
         "POST /mcp HTTP/1.1\r\nHost : evil.example\r\nContent-Type: application/json\r\n"
         "Connection: close\r\n" +
             LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody,
         400, "Malformed header name"},
        {"folded host",
         "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n evil.example\r\nContent-Type: "
         "application/json\r\nConnection: close\r\n" +
             LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody,
         400, "Folded header lines are not accepted"},
        {"signed length",
         start + "Content-Length: +" + std::to_string(kToolCallBody.size()) + "\r\n\r\n" +
             kToolCallBody,
         400, "Content-Length must be decimal digits"},
        {"well formed", start + LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody, 200,
         nullptr},
    };
    TServerFixture f;
    int expectedCalls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string received;
        RunClient([&] {
            const int fd = ConnectLoopback(f.Port());
            ASSERT_GE(fd, 0);
            SendWhole(fd, PortInto(c.Raw, f.Port()));
            received = ReadToEnd(fd);
            ::close(fd);
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(received.rfind("HTTP/1.1 " + std::to_string(c.Status), 0), 0u) << received;
        if (c.Error != nullptr)
            EXPECT_NE(received.find(std::string(R"({"error":")") + c.Error + "\"}"),
                      std::string::npos)
                << received;
        else
            ++expectedCalls;
        EXPECT_EQ(f.Probe->Calls, expectedCalls);
    }
}

// Request lines and header values a parser would refuse or mend in its own way: each is
// refused with its own reason, and the connection ends after the reply.
TEST(McpHeads, EachRefusalOfTheHeadItsOwnReason) {
    const std::string rest = "Host: 127.0.0.1:{P}\r\nContent-Type: application/json\r\n" +
                             LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody;
    const struct {
        const char* Name;
        std::string Raw;
        int Status;
        const char* Error;
    } cases[] = {
        {"unknown method", "FOO /mcp HTTP/1.1\r\n" + rest, 400, "Unknown method"},
        {"no version", "POST /mcp\r\n" + rest, 400, "Request line without HTTP version"},
        {"HTTP/2.0", "POST /mcp HTTP/2.0\r\n" + rest, 505, "HTTP version not supported"},
        {"bare CR in a header value", "POST /mcp HTTP/1.1\r\nX-Note: a\rb\r\n" + rest, 400,
         "Bare CR in a header line"},
        {"GET of the endpoint", "GET /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n\r\n", 405,
         "Method not allowed"},
    };
    TServerFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string received;
        bool closed = false;
        RunClient([&] {
            const int fd = ConnectLoopback(f.Port(), 3000);
            ASSERT_GE(fd, 0);
            SendWhole(fd, PortInto(c.Raw, f.Port()));
            // The reply, then the end of the connection well before the socket's time-out.
            const auto begin = THeadsClock::now();
            received = ReadToEnd(fd);
            closed = THeadsClock::now() - begin < std::chrono::milliseconds(2500);
            ::close(fd);
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(received.rfind("HTTP/1.1 " + std::to_string(c.Status), 0), 0u) << received;
        EXPECT_NE(received.find(std::string(R"({"error":")") + c.Error + "\"}"), std::string::npos)
            << received;
        EXPECT_NE(received.find("Connection: close"), std::string::npos) << received;
        EXPECT_TRUE(closed) << "the connection stayed open";
        EXPECT_EQ(f.Probe->Calls, 0);
    }
}

// Whatever its path or its Range header, a request goes through the one head check, is
// answered by the server's own handler with a body that says why, and ends its connection: a
// well-formed tool call piped behind it never runs.
TEST(McpHeads, EveryRequestGoesThroughTheHeadCheck) {
    const std::string piped = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nContent-Type: "
                              "application/json\r\nConnection: close\r\n" +
                              LengthHeader(kToolCallBody) + "\r\n\r\n" + kToolCallBody;
    const auto head = [](const std::string& aPath, const std::string& aExtra) {
        return "POST " + aPath + " HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n" + aExtra +
               "Content-Type: application/json\r\n" + LengthHeader(kPingBody) + "\r\n\r\n" +
               kPingBody;
    };
    const struct {
        const char* Name;
        std::string Raw;
        int Status;
        const char* Error;
    } cases[] = {
        {"CR LF in the path, two Host lines", head("/mcp%0d%0a", "Host: evil.example\r\n"), 400,
         "More than one Host header"},
        {"LF in the path, two Host lines", head("/mcp%0a", "Host: evil.example\r\n"), 400,
         "More than one Host header"},
        {"CR LF in the path", head("/mcp%0d%0a", ""), 404, "MCP endpoint not found"},
        {"GET with CR LF in the path, two Host lines",
         "GET /mcp%0d%0a HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nHost: evil.example\r\n\r\n", 400,
         "More than one Host header"},
        {"bad Range", head("/mcp", "Range: bytes=oops\r\n"), 416, "Malformed Range header"},
        {"bad Range, two Host lines", head("/mcp", "Range: bytes=oops\r\nHost: evil.example\r\n"),
         400, "More than one Host header"},
        {"GET with a bad Range", "GET /mcp HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nRange: x\r\n\r\n",
         416, "Malformed Range header"},
    };
    TServerFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string received;
        RunClient([&] {
            const int fd = ConnectLoopback(f.Port());
            ASSERT_GE(fd, 0);
            SendWhole(fd, PortInto(c.Raw + piped, f.Port()));
            received = ReadToEnd(fd);
            ::close(fd);
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(received.rfind("HTTP/1.1 " + std::to_string(c.Status), 0), 0u) << received;
        EXPECT_NE(received.find(std::string(R"({"error":")") + c.Error + "\"}"), std::string::npos)
            << received;
        // One reply only, and the piped call never ran.
        EXPECT_EQ(received.find("HTTP/1.1 ", 1), std::string::npos) << received;
        EXPECT_EQ(f.Probe->Calls, 0);
    }
}

// Connections whose heads arrive a byte at a time hold no worker: while 200 of them go on,
// pings are answered at once, not when the slow heads give up, and the slow connections stay
// open, neither refused nor cut.
TEST(McpHeads, SlowHeadsLeaveTheServerAnswering) {
    TServerFixture f;
    constexpr int kSlow = 200;
    std::vector<int> slow;
    for (int i = 0; i < kSlow; ++i) {
        const int fd = ConnectLoopback(f.Port());
        ASSERT_GE(fd, 0);
        SendWhole(fd, "POST /mcp HTTP/1.1\r\nX-Slow: ");
        slow.push_back(fd);
    }
    std::atomic<bool> done{false};
    // One more byte of the same header each every 200 ms, for at most 20 s.
    std::thread trickle([&] {
        for (size_t i = 0; i < 100 && !done; ++i) {
            for (const int fd : slow)
                (void)::send(fd, "x", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    // Three pings, the first right after the slow heads connected, the others while they
    // trickle. Each socket gives up after 3 s; the heads trickle on for 20 s.
    constexpr auto kAnswerBound = std::chrono::milliseconds(2000);
    std::vector<std::string> replies;
    std::vector<THeadsClock::duration> waits;
    RunClient([&] {
        for (int ping = 0; ping < 3; ++ping) {
            if (ping > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const int fd = ConnectLoopback(f.Port(), 3000);
            ASSERT_GE(fd, 0);
            const auto sent = THeadsClock::now();
            SendWhole(fd,
                      "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                      "Connection: close\r\n" +
                          LengthHeader(kPingBody) + "\r\n\r\n" + kPingBody);
            replies.push_back(ReadToEnd(fd));
            waits.push_back(THeadsClock::now() - sent);
            ::close(fd);
        }
    });
    // Not one slow connection was answered or closed meanwhile.
    int open = 0;
    for (const int fd : slow) {
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        open += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
    }
    done = true;
    trickle.join();
    for (const int fd : slow)
        ::close(fd);
    EXPECT_EQ(open, kSlow);
    ASSERT_EQ(replies.size(), 3u);
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE("ping " + std::to_string(i));
        EXPECT_EQ(replies[i].rfind("HTTP/1.1 200", 0), 0u) << replies[i];
        EXPECT_NE(replies[i].find(R"({"jsonrpc":"2.0","id":1,"result":{}})"), std::string::npos)
            << replies[i];
        EXPECT_LT(waits[i], kAnswerBound);
    }
}

// A plain server of our own, for the connection limits, with a handler that answers "ok".
struct TPlainServer {
    explicit TPlainServer(const std::function<void(TMCPHttpServer&)>& aSetup) {
        aSetup(Http);
        Http.SetHandler([](const TMCPHttpRequest&, TMCPHttpReply& aRes) {
            aRes.Status = 200;
            aRes.ContentType = "text/plain";
            aRes.Body = "ok";
        });
        Port = static_cast<uint16_t>(Http.Bind("127.0.0.1", 0));
        Http.Start();
    }
    TMCPHttpServer Http;
    uint16_t Port = 0;
};

// However slowly its bytes come, a request has its time for head and body as a whole; a
// request in time is served.
TEST(McpHeads, ARequestHasItsTimeAsAWhole) {
    TPlainServer s([](TMCPHttpServer& h) { h.SetRequestTime(std::chrono::milliseconds(600)); });
    const int fd = ConnectLoopback(s.Port);
    ASSERT_GE(fd, 0);
    const std::string head =
        "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(40, 'x') +
        "\r\nContent-Length: 0\r\n\r\n";
    // A byte every 100 ms: the 63 bytes would take 6 s; the server ends it after 0.6 s.
    const auto begin = THeadsClock::now();
    bool closed = false;
    for (size_t i = 0; i < head.size() && !closed; ++i) {
        closed = !SendWhole(fd, head.substr(i, 1));
        char b = 0;
        closed = closed || ::recv(fd, &b, 1, MSG_DONTWAIT) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto took = THeadsClock::now() - begin;
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_LT(took, std::chrono::seconds(5));

    const int quick = ConnectLoopback(s.Port);
    ASSERT_GE(quick, 0);
    SendWhole(quick, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: "
                     "0\r\n\r\n");
    const std::string reply = ReadToEnd(quick);
    ::close(quick);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
}

// One peer address has a cap on the connections served at once; past it a connection is
// answered 503 and closed, and a freed place is taken again.
TEST(McpHeads, ConnectionsPerPeerAreCapped) {
    // A connection counts against the cap once it has waited the slow time: none here, so each
    // takes its place as it is accepted, in the order it came, however loaded the machine.
    TPlainServer s([](TMCPHttpServer& h) {
        h.SetMaxConnectionsPerPeer(3);
        h.SetSlowHeadTime(std::chrono::milliseconds(0));
    });
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(ConnectLoopback(s.Port));
        ASSERT_GE(held.back(), 0);
        SendWhole(held.back(), "POST / HTTP/1.1\r\n"); // a head that has not ended
    }
    ASSERT_TRUE(WaitUntilServerHasRead(s.Port, held)); // all three are waiting for their heads
    const int refused = ConnectLoopback(s.Port);
    ASSERT_GE(refused, 0);
    const std::string busy = ReadToEnd(refused);
    ::close(refused);
    EXPECT_EQ(busy.rfind("HTTP/1.1 503", 0), 0u) << busy;

    ::close(held.back());
    held.pop_back();
    const int next = ConnectLoopback(s.Port);
    ASSERT_GE(next, 0);
    SendWhole(next, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: "
                    "0\r\n\r\n");
    const std::string reply = ReadToEnd(next);
    ::close(next);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    for (const int fd : held)
        ::close(fd);
}

// A connection counts as slow only once its request has taken the slow-head time: a burst of
// connections past the cap whose requests all come within it is served whole.
TEST(McpHeads, ABurstWithinTheSlowHeadTimeIsServed) {
    TPlainServer s([](TMCPHttpServer& h) { h.SetMaxConnectionsPerPeer(2); });
    constexpr int kBurst = 5;
    std::vector<int> burst;
    for (int i = 0; i < kBurst; ++i) {
        burst.push_back(ConnectLoopback(s.Port));
        ASSERT_GE(burst.back(), 0);
        SendWhole(burst.back(), "POST / HTTP/1.1\r\n"); // each waits for the rest of its head
    }
    ASSERT_TRUE(WaitUntilServerHasRead(s.Port, burst)); // all are waiting for their heads
    int served = 0;
    for (const int fd : burst) {
        SendWhole(fd, "Host: 127.0.0.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        const std::string reply = ReadToEnd(fd);
        served += reply.rfind("HTTP/1.1 200", 0) == 0 ? 1 : 0;
        ::close(fd);
    }
    EXPECT_EQ(served, kBurst);
}

// Each server counts its own slow connections per peer: a peer at the cap of one server is
// served by another in the same process, and its quick requests by both.
TEST(McpHeads, ServersCountTheirOwnPeers) {
    const auto capOne = [](TMCPHttpServer& h) {
        h.SetMaxConnectionsPerPeer(1);
        h.SetSlowHeadTime(std::chrono::milliseconds(200));
    };
    TPlainServer first(capOne), second(capOne);
    const std::string request = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
    // A connection kept alive after its reply, then idle past the slow-head time: the first
    // server is at its cap of slow connections for this peer.
    const int kept = ConnectLoopback(first.Port);
    ASSERT_GE(kept, 0);
    SendWhole(kept, request);
    char buf[512];
    const ssize_t n = ::recv(kept, buf, sizeof buf, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)).rfind("HTTP/1.1 200", 0), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // A quick request is served all the same.
    EXPECT_EQ(SendRaw(first.Port, request).Status, 200);
    // A slow one is not: its head is still open past the slow-head time.
    const int slowFirst = ConnectLoopback(first.Port);
    ASSERT_GE(slowFirst, 0);
    SendWhole(slowFirst, "POST / HTTP/1.1\r\n");
    const std::string busy = ReadToEnd(slowFirst);
    ::close(slowFirst);
    EXPECT_EQ(busy.rfind("HTTP/1.1 503", 0), 0u) << busy;
    // The second server has its own count: the same slow head is waited for and served.
    const int slowSecond = ConnectLoopback(second.Port);
    ASSERT_GE(slowSecond, 0);
    SendWhole(slowSecond, "POST / HTTP/1.1\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    SendWhole(slowSecond, "Host: 127.0.0.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    const std::string served = ReadToEnd(slowSecond);
    ::close(slowSecond);
    EXPECT_EQ(served.rfind("HTTP/1.1 200", 0), 0u) << served;
    ::close(kept);
}

// One local program holding many slow heads does not shut out the other clients of the same
// address: 300 slow heads from 127.0.0.1 (past the cap of 256 per address) and 60 pings from
// 127.0.0.1 meanwhile; every ping is answered, and only slow heads past the cap are refused,
// each with 503, Retry-After and the cap named.
TEST(McpHeads, SlowHeadsDoNotShutOutTheirNeighbours) {
    TServerFixture f;
    constexpr int kSlow = 300;
    constexpr int kCap = 256;
    std::vector<int> slow;
    for (int i = 0; i < kSlow; ++i) {
        const int fd = ConnectLoopback(f.Port());
        ASSERT_GE(fd, 0);
        SendWhole(fd, "POST /mcp HTTP/1.1\r\nX-Slow: ");
        slow.push_back(fd);
    }
    int answered = 0;
    RunClient(
        [&] {
            for (int ping = 0; ping < 60; ++ping) {
                const THttpReply r = Post(f.Port(), kPingBody);
                answered += r.Status == 200 ? 1 : 0;
                if (r.Status != 200) ADD_FAILURE() << "ping " << ping << ": " << r.Status;
            }
        },
        60000);
    EXPECT_EQ(answered, 60);
    // The slow heads past the cap are told so; the others are kept, waiting.
    std::vector<pollfd> fds;
    for (const int fd : slow)
        fds.push_back({fd, POLLIN, 0});
    int refused = 0;
    const auto until = THeadsClock::now() + std::chrono::seconds(20);
    while (refused < kSlow - kCap && THeadsClock::now() < until) {
        ::poll(fds.data(), fds.size(), 200);
        for (pollfd& p : fds) {
            if (p.fd < 0 || (p.revents & POLLIN) == 0) continue;
            const std::string reply = ReadToEnd(p.fd);
            EXPECT_EQ(reply.rfind("HTTP/1.1 503", 0), 0u) << reply;
            EXPECT_NE(reply.find("Retry-After: 1"), std::string::npos) << reply;
            EXPECT_NE(reply.find("at most 256"), std::string::npos) << reply;
            ::close(p.fd);
            p.fd = -1;
            ++refused;
        }
    }
    int open = 0;
    for (const pollfd& p : fds) {
        if (p.fd < 0) continue;
        char byte = 0;
        const ssize_t n = ::recv(p.fd, &byte, 1, MSG_DONTWAIT);
        open += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
        ::close(p.fd);
    }
    EXPECT_EQ(refused, kSlow - kCap);
    EXPECT_EQ(open, kCap);
}

// The length of a listening socket's accept queue, as the kernel's socket diagnostics report
// it; -1 when it cannot be read.
int64_t ListenQueueLength(uint16_t aPort) {
    int64_t length = -1;
    EachServerSocket(aPort, 1u << TCP_LISTEN,
                     [&](const inet_diag_msg& d) { length = d.idiag_wqueue; });
    return length;
}

// The accept queue is as long as the system allows: a burst of clients waits in it instead of
// being dropped and coming back a second later.
TEST(McpHeads, ListenQueueAtTheSystemMaximum) {
    TServerFixture f;
    QFile file(QStringLiteral("/proc/sys/net/core/somaxconn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const int64_t maximum = file.readAll().trimmed().toLongLong();
    EXPECT_GT(maximum, 5);
    EXPECT_EQ(ListenQueueLength(f.Port()), maximum);
}

// A kept-alive connection serves any number of requests, and the replies promise no cap.
TEST(McpHeads, KeptAliveWithoutARequestCap) {
    TServerFixture f;
    std::string requests;
    for (int i = 1; i <= 12; ++i) {
        const std::string body =
            R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":"ping"})";
        requests += "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                    LengthHeader(body) + "\r\n\r\n" + body;
    }
    std::string received;
    RunClient([&] {
        const int fd = ConnectLoopback(f.Port(), 1000);
        ASSERT_GE(fd, 0);
        SendWhole(fd, requests);
        received = ReadToEnd(fd); // ends with the 1 s time-out: the server keeps the connection
        ::close(fd);
    });
    size_t replies = 0;
    for (size_t at = received.find("HTTP/1.1 200"); at != std::string::npos;
         at = received.find("HTTP/1.1 200", at + 1))
        ++replies;
    EXPECT_EQ(replies, 12u) << received;
    EXPECT_NE(received.find(R"("id":12,"result")"), std::string::npos);
    EXPECT_EQ(received.find("max="), std::string::npos) << received;
    EXPECT_EQ(received.find("Connection: close"), std::string::npos) << received;
}

} // namespace
} // namespace kvt::test
