// Hostile peers over raw sockets, speaking from 127.0.0.2 to 127.0.0.250: each kind runs for
// a couple of seconds while a bystander on 127.0.0.1 calls a tool. The server lives, holds no
// thread per connection and a bounded amount of memory, and answers the bystander within a
// second. Then the bounds of the HTTP engine one by one, and HTTP/1.1 framing by table.

#include "McpTestSupport.h"
#include "RawSocket.h"
#include "core/mcp/MCPHttpServer.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kvt::test {
namespace {

using THostileClock = std::chrono::steady_clock;

const std::string kHostileCall =
    R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"list_items"}})";
const std::string kHostilePing = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
const std::string kHostilePong = R"({"jsonrpc":"2.0","id":1,"result":{}})";

// The growth of the process's resident memory a row may cause, hostile clients included.
constexpr long kHostileMemoryKb = 100 * 1024;

// A figure of /proc/self/status: "Threads:" or "VmRSS:" (kB); -1 when missing.
long HostileFigure(const std::string& aName) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(aName, 0) == 0) return std::stol(line.substr(aName.size()));
    return -1;
}

std::string HostileSource(int aIndex) {
    return "127.0.0." + std::to_string(2 + aIndex % 249);
}

std::string HostileHead(const std::string& aExtra) {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + aExtra +
           "\r\n";
}

// What the hostile clients of a row hold and have heard.
struct TCrowd {
    std::vector<int> Fds;
    std::vector<std::string> Heard;

    void Add(int aFd) {
        if (aFd < 0) return;
        Fds.push_back(aFd);
        Heard.emplace_back();
    }
    // Sends to each what it has not refused, and keeps what the server said.
    void SendEach(const std::string& aText) {
        for (size_t i = 0; i < Fds.size(); ++i) {
            (void)::send(Fds[i], aText.data(), aText.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            Listen(i);
        }
    }
    void Listen(size_t aIndex) {
        char buf[4096];
        for (ssize_t n; (n = ::recv(Fds[aIndex], buf, sizeof buf, MSG_DONTWAIT)) > 0;)
            if (Heard[aIndex].size() < 65536) Heard[aIndex].append(buf, static_cast<size_t>(n));
    }
    ~TCrowd() {
        for (const int fd : Fds)
            ::close(fd);
    }
};

struct THostileRow {
    const char* Name;
    std::function<void(TCrowd&, uint16_t)> Open;
    // Every 100 ms while the bystander calls.
    std::function<void(TCrowd&, int aStep)> Step;
    // What each hostile client must have heard by the end, or empty.
    std::string Refusal;
};

std::vector<THostileRow> HostileRows() {
    const auto slowHeads = [](int aCount) {
        return [aCount](TCrowd& aCrowd, uint16_t aPort) {
            for (int i = 0; i < aCount; ++i) {
                aCrowd.Add(ConnectFrom(HostileSource(i).c_str(), aPort));
                if (!aCrowd.Fds.empty())
                    SendWhole(aCrowd.Fds.back(), "POST /mcp HTTP/1.1\r\nX-Slow: ");
            }
        };
    };
    const auto trickle = [](TCrowd& aCrowd, int aStep) {
        if (aStep % 3 == 0) aCrowd.SendEach("x");
    };
    std::string lines;
    while (lines.size() < 65536)
        lines += "a:b\r\n";
    return {
        {"a head of endless short header lines, four addresses",
         [](TCrowd& aCrowd, uint16_t aPort) {
             for (int i = 0; i < 4; ++i) {
                 aCrowd.Add(ConnectFrom(HostileSource(i).c_str(), aPort));
                 SendWhole(aCrowd.Fds.back(), "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
             }
         },
         [lines](TCrowd& aCrowd, int) { aCrowd.SendEach(lines); }, "Too many header fields"},
        // Five addresses, 210 each: more than a quarter of a thousand workers each.
        {"slow heads, five addresses", [=](TCrowd& c, uint16_t p) { slowHeads(1050)(c, p); },
         trickle, ""},
        {"slow heads, 249 addresses", [=](TCrowd& c, uint16_t p) { slowHeads(996)(c, p); }, trickle,
         ""},
        {"bodies just above the minimum rate, five addresses",
         [](TCrowd& aCrowd, uint16_t aPort) {
             for (int i = 0; i < 500; ++i) {
                 aCrowd.Add(ConnectFrom(HostileSource(i % 5).c_str(), aPort));
                 SendWhole(aCrowd.Fds.back(), HostileHead("Content-Length: 100000\r\n"));
             }
         },
         [](TCrowd& aCrowd, int) { aCrowd.SendEach(std::string(111, ' ')); }, ""},
        {"idle kept-alive connections, five addresses",
         [](TCrowd& aCrowd, uint16_t aPort) {
             const std::string ping =
                 HostileHead("Content-Length: " + std::to_string(kHostilePing.size()) + "\r\n") +
                 kHostilePing;
             for (int i = 0; i < 1000; ++i) {
                 aCrowd.Add(ConnectFrom(HostileSource(i % 5).c_str(), aPort));
                 SendWhole(aCrowd.Fds.back(), ping);
             }
             // Each has had its answer before it goes idle.
             for (const int fd : aCrowd.Fds) {
                 std::string reply;
                 char buf[4096];
                 for (ssize_t n; reply.find(kHostilePong) == std::string::npos &&
                                 (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
                     reply.append(buf, static_cast<size_t>(n));
             }
         },
         {},
         ""},
        {"a chunk-size line without end, four addresses",
         [](TCrowd& aCrowd, uint16_t aPort) {
             for (int i = 0; i < 4; ++i) {
                 aCrowd.Add(ConnectFrom(HostileSource(i).c_str(), aPort));
                 SendWhole(aCrowd.Fds.back(), HostileHead("Transfer-Encoding: chunked\r\n") + "1");
             }
         },
         [](TCrowd& aCrowd, int) { aCrowd.SendEach(std::string(65536, '0')); },
         "Chunk line too long"},
        {"a chunk extension without end, four addresses",
         [](TCrowd& aCrowd, uint16_t aPort) {
             for (int i = 0; i < 4; ++i) {
                 aCrowd.Add(ConnectFrom(HostileSource(i).c_str(), aPort));
                 SendWhole(aCrowd.Fds.back(),
                           HostileHead("Transfer-Encoding: chunked\r\n") + "1;x=");
             }
         },
         [](TCrowd& aCrowd, int) { aCrowd.SendEach(std::string(65536, 'a')); },
         "Chunk line too long"},
    };
}

TEST(McpHostilePeers, EachAttackWithABystander) {
    for (const THostileRow& row : HostileRows()) {
        SCOPED_TRACE(row.Name);
        TServerFixture f;
        const long threadsBefore = HostileFigure("Threads:");
        const long memoryBefore = HostileFigure("VmRSS:");
        TCrowd crowd;
        row.Open(crowd, f.Port());
        std::atomic<bool> done{false};
        std::atomic<long> threadsMost{0}, memoryMost{0};
        std::thread attacker([&] {
            for (int step = 0; !done; ++step) {
                if (row.Step) row.Step(crowd, step);
                for (size_t i = 0; i < crowd.Fds.size(); ++i)
                    crowd.Listen(i);
                threadsMost = std::max(threadsMost.load(), HostileFigure("Threads:"));
                memoryMost = std::max(memoryMost.load(), HostileFigure("VmRSS:"));
                // The attack's rhythm, not a wait: each row steps ten times a second.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::vector<THostileClock::duration> waits;
        int answered = 0;
        RunClient(
            [&] {
                const auto until = THostileClock::now() + std::chrono::seconds(2);
                while (THostileClock::now() < until) {
                    const auto sent = THostileClock::now();
                    const THttpReply r = Post(f.Port(), kHostileCall);
                    waits.push_back(THostileClock::now() - sent);
                    answered += r.Status == 200 && r.Body.find("\"result\"") != std::string::npos;
                }
            },
            60000);
        done = true;
        attacker.join();
        // The server lives.
        THttpReply after;
        RunClient([&] { after = Post(f.Port(), kHostilePing); });
        EXPECT_EQ(after.Body, kHostilePong);
        ASSERT_FALSE(waits.empty());
        EXPECT_EQ(answered, int(waits.size()));
        std::sort(waits.begin(), waits.end());
        const auto p99 = waits[std::min(waits.size() - 1, waits.size() * 99 / 100)];
        EXPECT_LT(p99, std::chrono::seconds(1))
            << std::chrono::duration_cast<std::chrono::milliseconds>(p99).count() << " ms";
        // No thread per connection: the attacker's and the bystander's own threads only.
        EXPECT_LE(threadsMost.load(), threadsBefore + 4) << crowd.Fds.size() << " connections";
        EXPECT_LE(memoryMost.load() - memoryBefore, kHostileMemoryKb);
        if (!row.Refusal.empty())
            for (size_t i = 0; i < crowd.Fds.size(); ++i) {
                crowd.Listen(i);
                EXPECT_EQ(crowd.Heard[i].rfind("HTTP/1.1 400", 0), 0u) << crowd.Heard[i];
                EXPECT_NE(crowd.Heard[i].find(row.Refusal), std::string::npos) << crowd.Heard[i];
            }
    }
}

// Framing as HTTP/1.1 has it, each refusal at once (the client sends no more than shown and
// waits at most three seconds): chunk sizes are hexadecimal digits only, a trailer is read,
// one transfer coding only, and a body over the limit is refused by its declared length or
// its first chunk's size, before it has come.
TEST(McpHostilePeers, FramingByTable) {
    const std::string chunkedHead =
        HostileHead("Transfer-Encoding: chunked\r\nConnection: close\r\n");
    const auto coded = [](const std::string& aCoding) {
        return HostileHead("Transfer-Encoding: " + aCoding + "\r\nConnection: close\r\n") +
               "28\r\n";
    };
    const struct {
        const char* Name;
        std::string Raw;
        int Status;
        std::string Body;
    } cases[] = {
        {"size with 0x", chunkedHead + "0x28\r\n" + kHostilePing + "\r\n0\r\n\r\n", 400,
         R"({"error":"Malformed chunked body"})"},
        {"size with a sign", chunkedHead + "+28\r\n" + kHostilePing + "\r\n0\r\n\r\n", 400,
         R"({"error":"Malformed chunked body"})"},
        {"size after a blank", chunkedHead + " 28\r\n" + kHostilePing + "\r\n0\r\n\r\n", 400,
         R"({"error":"Malformed chunked body"})"},
        {"a valid trailer", chunkedHead + "28\r\n" + kHostilePing + "\r\n0\r\nX-Sum: 1\r\n\r\n",
         200, kHostilePong},
        {"an extension", chunkedHead + "28;a=b\r\n" + kHostilePing + "\r\n0\r\n\r\n", 200,
         kHostilePong},
        {"gzip, chunked", coded("gzip, chunked"), 501,
         R"({"error":"Transfer-Encoding not supported"})"},
        {"xchunked", coded("xchunked"), 501, R"({"error":"Transfer-Encoding not supported"})"},
        {"identity", coded("identity"), 501, R"({"error":"Transfer-Encoding not supported"})"},
        {"chunked, chunked", coded("chunked, chunked"), 400,
         R"({"error":"Malformed Transfer-Encoding"})"},
        {"size 2^64-2", chunkedHead + "fffffffffffffffe\r\n", 413,
         R"({"error":"Request body too large"})"},
        {"first chunk over the limit", chunkedHead + "900000\r\n{", 413,
         R"({"error":"Request body too large"})"},
        {"declared length over the limit", HostileHead("Content-Length: 9000000\r\n") + "{", 413,
         R"({"error":"Request body too large"})"},
        {"length and coding together",
         HostileHead("Content-Length: 40\r\nTransfer-Encoding: chunked\r\n") + kHostilePing, 400,
         R"({"error":"Content-Length and Transfer-Encoding together"})"},
    };
    TServerFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string received;
        RunClient([&] {
            const int fd = ConnectLoopback(f.Port(), 3000);
            ASSERT_GE(fd, 0);
            SendWhole(fd, c.Raw);
            received = ReadToEnd(fd);
            ::close(fd);
        });
        EXPECT_EQ(received.rfind("HTTP/1.1 " + std::to_string(c.Status), 0), 0u) << received;
        EXPECT_TRUE(received.size() >= c.Body.size() &&
                    received.compare(received.size() - c.Body.size(), c.Body.size(), c.Body) == 0)
            << received;
    }
}

// Sixteen addresses each reading one slow large body refuse no one else's large body.
TEST(McpHostilePeers, SlowLargeBodiesOfManyAddressesRefuseNoOne) {
    TServerFixture f;
    const std::string large = kHostilePing + std::string((1u << 20) - kHostilePing.size(), ' ');
    const std::string medium = kHostilePing + std::string(200000 - kHostilePing.size(), ' ');
    std::vector<int> stalled;
    std::vector<std::string> served;
    RunClient(
        [&] {
            for (int i = 0; i < 16; ++i) {
                stalled.push_back(ConnectFrom(HostileSource(i).c_str(), f.Port()));
                ASSERT_GE(stalled.back(), 0);
                SendWhole(stalled.back(),
                          HostileHead("Content-Length: " + std::to_string(large.size()) + "\r\n") +
                              large.substr(0, 100000));
            }
            ASSERT_TRUE(WaitUntilServerHasRead(f.Port(), stalled));
            for (int i = 0; i < 3; ++i) {
                const int fd = ConnectLoopback(f.Port(), 5000);
                ASSERT_GE(fd, 0);
                SendWhole(fd, HostileHead("Connection: close\r\nContent-Length: " +
                                          std::to_string(medium.size()) + "\r\n") +
                                  medium);
                served.push_back(ReadToEnd(fd));
                ::close(fd);
            }
        },
        30000);
    for (const int fd : stalled)
        ::close(fd);
    ASSERT_EQ(served.size(), 3u);
    for (const std::string& reply : served) {
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 300);
        EXPECT_NE(reply.find(kHostilePong), std::string::npos);
    }
}

// An engine of our own with small bounds, answering "ok".
struct THostileServer {
    explicit THostileServer(const std::function<void(TMCPHttpServer&)>& aSetup) {
        aSetup(Http);
        Http.SetHandler([](const TMCPHttpRequest&, TMCPHttpReply& aRes) {
            aRes.ContentType = "text/plain";
            aRes.Body = "ok";
        });
        Port = static_cast<uint16_t>(Http.Bind("127.0.0.1", 0));
        Http.Start();
    }
    TMCPHttpServer Http;
    uint16_t Port = 0;
};

int HostileStatus(const std::string& aReply) {
    return aReply.rfind("HTTP/1.1 ", 0) == 0 && aReply.size() >= 12
               ? std::atoi(aReply.substr(9, 3).c_str())
               : 0;
}

// The bytes of all large bodies held at once are bounded for the server as a whole, beside
// each address's count: three addresses with one body each pass the bound, and a place freed
// is taken again.
TEST(McpHostilePeers, LargeBodiesInAllAreBounded) {
    THostileServer s([](TMCPHttpServer& h) { h.SetLargeBodies(1000, 4, 5000, "busy"); });
    const std::string head = HostileHead("Content-Length: 10000\r\n");
    std::vector<int> held;
    for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
        held.push_back(ConnectFrom(source, s.Port, 3000));
        ASSERT_GE(held.back(), 0);
        SendWhole(held.back(), head + std::string(2500, ' '));
    }
    ASSERT_TRUE(WaitUntilServerHasRead(s.Port, held));
    const int third = ConnectFrom("127.0.0.4", s.Port, 3000);
    ASSERT_GE(third, 0);
    SendWhole(third, head + std::string(1500, ' '));
    const std::string refusal = ReadToEnd(third);
    ::close(third);
    EXPECT_EQ(HostileStatus(refusal), 503) << refusal;
    EXPECT_NE(refusal.find(R"({"error":"busy"})"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Retry-After: 1"), std::string::npos) << refusal;

    const uint16_t gone = LocalPort(held.front());
    ::close(held.front());
    ASSERT_TRUE(WaitUntilServerClosed(s.Port, gone));
    const int again = ConnectFrom("127.0.0.4", s.Port, 3000);
    ASSERT_GE(again, 0);
    SendWhole(again, HostileHead("Connection: close\r\nContent-Length: 2400\r\n") +
                         std::string(2400, ' '));
    const std::string served = ReadToEnd(again);
    ::close(again);
    ::close(held.back());
    EXPECT_EQ(HostileStatus(served), 200) << served;
}

// Past the connection budget the connection idle the longest is closed for a newcomer; past
// an address's cap a newcomer of that address is refused at once, another address's served.
TEST(McpHostilePeers, ConnectionBudgetsByTable) {
    const std::string ping = HostileHead("Content-Length: 2\r\n") + "{}";
    {
        SCOPED_TRACE("overall budget");
        THostileServer s([](TMCPHttpServer& h) { h.SetMaxConnections(20); });
        std::vector<int> idle;
        for (int i = 0; i < 20; ++i) {
            idle.push_back(ConnectFrom(HostileSource(i).c_str(), s.Port, 3000));
            ASSERT_GE(idle.back(), 0);
            SendWhole(idle.back(), ping);
            char buf[512];
            ASSERT_GT(::recv(idle.back(), buf, sizeof buf, 0), 0);
        }
        const THttpReply r =
            SendRaw(s.Port, HostileHead("Connection: close\r\nContent-Length: 2\r\n") + "{}");
        EXPECT_EQ(r.Status, 200);
        char byte = 0;
        EXPECT_EQ(::recv(idle.front(), &byte, 1, 0), 0) << "the oldest idle stayed open";
        EXPECT_EQ(::recv(idle.back(), &byte, 1, MSG_DONTWAIT), -1);
        for (const int fd : idle)
            ::close(fd);
    }
    {
        SCOPED_TRACE("per address");
        THostileServer s([](TMCPHttpServer& h) { h.SetMaxConnectionsPerAddress(3); });
        std::vector<int> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(ConnectFrom("127.0.0.2", s.Port, 3000));
            ASSERT_GE(held.back(), 0);
            SendWhole(held.back(), "POST / HTTP/1.1\r\n");
        }
        ASSERT_TRUE(WaitUntilServerHasRead(s.Port, held));
        const int refused = ConnectFrom("127.0.0.2", s.Port, 3000);
        ASSERT_GE(refused, 0);
        const std::string busy = ReadToEnd(refused);
        ::close(refused);
        EXPECT_EQ(HostileStatus(busy), 503) << busy;
        EXPECT_NE(busy.find("Too many connections from this address"), std::string::npos);
        const int other = ConnectFrom("127.0.0.3", s.Port, 3000);
        ASSERT_GE(other, 0);
        SendWhole(other, HostileHead("Connection: close\r\nContent-Length: 2\r\n") + "{}");
        EXPECT_EQ(HostileStatus(ReadToEnd(other)), 200);
        ::close(other);
        for (const int fd : held)
            ::close(fd);
    }
}

// The head's bounds, its deadline, the body's deadline and a worker that cannot be had: each
// an answer or an end, at once, never an abort.
TEST(McpHostilePeers, EngineBoundsByTable) {
    const struct {
        const char* Name;
        std::function<void(TMCPHttpServer&)> Setup;
        std::function<std::string(int aFd)> Talk;
        int Status; // 0: the connection ends without a reply
        const char* Reason;
    } cases[] = {
        {"head over its size", [](TMCPHttpServer&) {},
         [](int aFd) {
             SendWhole(aFd, "POST / HTTP/1.1\r\nX-Long: " +
                                std::string(TMCPHttpServer::MaxHeadBytes, 'a'));
             return ReadToEnd(aFd);
         },
         400, "Request head too large"},
        {"head past its deadline, trickling",
         [](TMCPHttpServer& h) { h.SetRequestTime(std::chrono::milliseconds(300)); },
         [](int aFd) {
             std::string heard;
             SendWhole(aFd, "POST / HTTP/1.1\r\n");
             for (int i = 0; i < 100; ++i) {
                 if (!SendWhole(aFd, "X: y\r\n")) break;
                 pollfd p{aFd, POLLIN, 0};
                 if (::poll(&p, 1, 50) > 0) return ReadToEnd(aFd) + "(ended)";
             }
             return heard;
         },
         0, "(ended)"},
        {"body past its deadline, at a good rate",
         [](TMCPHttpServer& h) { h.SetBodyTime(std::chrono::milliseconds(300)); },
         [](int aFd) {
             SendWhole(aFd, HostileHead("Content-Length: 100000\r\n"));
             for (int i = 0; i < 100; ++i) {
                 if (!SendWhole(aFd, std::string(100, ' '))) break;
                 pollfd p{aFd, POLLIN, 0};
                 if (::poll(&p, 1, 50) > 0) break;
             }
             return ReadToEnd(aFd);
         },
         408, "did not arrive within"},
        {"no worker to be had", [](TMCPHttpServer& h) { h.SetWorkers(0); },
         [](int aFd) {
             SendWhole(aFd, HostileHead("Content-Length: 2\r\n") + "{}");
             return ReadToEnd(aFd);
         },
         503, "No worker thread could be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THostileServer s(c.Setup);
        const int fd = ConnectLoopback(s.Port, 3000);
        ASSERT_GE(fd, 0);
        const std::string heard = c.Talk(fd);
        ::close(fd);
        EXPECT_EQ(HostileStatus(heard), c.Status) << heard;
        EXPECT_NE(heard.find(c.Reason), std::string::npos) << heard;
    }
}

} // namespace
} // namespace kvt::test
