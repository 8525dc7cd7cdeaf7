// One peer address's budget over every phase of its connections: slow bodies are cut and
// counted like slow heads, large bodies take their places per address as they begin to arrive,
// and another address's clients are served meanwhile. The flooding peer speaks from 127.0.0.2.

#include "McpTestSupport.h"
#include "RawSocket.h"

#include <QCoreApplication>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace kvt::test {
namespace {

using TBudgetClock = std::chrono::steady_clock;

const std::string kBudgetPing = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
const std::string kBudgetPingReply = R"({"jsonrpc":"2.0","id":1,"result":{}})";

std::string HeadOf(const std::string& aExtra) {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Connection: close\r\n" +
           aExtra + "\r\n";
}

// A ping padded with blanks to aSize bytes: valid JSON once it is whole.
std::string PaddedPing(size_t aSize) {
    return kBudgetPing + std::string(aSize - kBudgetPing.size(), ' ');
}

std::string Hex(size_t aValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%zx", aValue);
    return text;
}

int StatusOf(const std::string& aReply) {
    if (aReply.rfind("HTTP/1.1 ", 0) != 0 || aReply.size() < 12) return 0;
    return std::atoi(aReply.substr(9, 3).c_str());
}

// Waits up to aMs for each socket's reply (until its peer closes); closes them all. The
// replies in the sockets' order, empty where none came.
std::vector<std::string> RepliesOf(std::vector<int>& aFds, int aMs) {
    std::vector<std::string> replies(aFds.size());
    std::vector<pollfd> fds;
    for (const int fd : aFds)
        fds.push_back({fd, POLLIN, 0});
    size_t left = fds.size();
    const auto until = TBudgetClock::now() + std::chrono::milliseconds(aMs);
    while (left > 0 && TBudgetClock::now() < until) {
        ::poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            replies[i] = ReadToEnd(fds[i].fd);
            ::close(fds[i].fd);
            fds[i].fd = -1;
            --left;
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    aFds.clear();
    return replies;
}

// 300 connections from 127.0.0.2 send whole heads and then their bodies a byte at a time:
// each is cut within seconds, 408 for a body slower than the minimum rate or 503 for one past
// the address's share of slow connections. A client on 127.0.0.1 is answered meanwhile as on
// a quiet server.
TEST(McpPeerBudget, SlowBodyFloodFromAnotherAddress) {
    TServerFixture f;
    constexpr int kFlood = 300;
    std::vector<int> flood;
    for (int i = 0; i < kFlood; ++i) {
        const int fd = ConnectFrom("127.0.0.2", f.Port());
        ASSERT_GE(fd, 0);
        SendWhole(fd, HeadOf("Content-Length: 1000\r\n") + "{");
        flood.push_back(fd);
    }
    std::atomic<bool> done{false};
    // One more body byte each every half second, for at most 10 s.
    std::thread trickle([&] {
        for (int round = 0; round < 20 && !done; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (const int fd : flood)
                (void)::send(fd, " ", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    });
    std::vector<std::string> floodReplies;
    std::vector<TBudgetClock::duration> waits;
    int answered = 0;
    RunClient(
        [&] {
            for (int ping = 0; ping < 25; ++ping) {
                // The pings are spread over the flood's time, not waiting for a state.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const auto sent = TBudgetClock::now();
                const THttpReply r = Post(f.Port(), kBudgetPing);
                waits.push_back(TBudgetClock::now() - sent);
                answered += r.Status == 200 && r.Body == kBudgetPingReply ? 1 : 0;
            }
            floodReplies = RepliesOf(flood, 10000);
        },
        60000);
    done = true;
    trickle.join();
    EXPECT_EQ(answered, 25);
    std::sort(waits.begin(), waits.end());
    ASSERT_FALSE(waits.empty());
    EXPECT_LE(waits[waits.size() / 2], std::chrono::milliseconds(100));
    int slowBodies = 0, pastShare = 0;
    for (const std::string& reply : floodReplies) {
        const int status = StatusOf(reply);
        if (status == 408) {
            ++slowBodies;
            EXPECT_NE(reply.find("Request body too slow"), std::string::npos) << reply;
        } else if (status == 503) {
            ++pastShare;
            EXPECT_NE(reply.find("Retry-After: 1"), std::string::npos) << reply;
            EXPECT_NE(reply.find("at most 256"), std::string::npos) << reply;
        } else {
            ADD_FAILURE() << "a slow body was not cut: " << reply.substr(0, 200);
        }
    }
    EXPECT_EQ(slowBodies + pastShare, kFlood);
}

// Five large bodies from 127.0.0.2 that stop halfway hold that address's places only: the
// fifth is refused, and large requests from 127.0.0.1 are served meanwhile.
TEST(McpPeerBudget, SlowLargeBodiesOfOneAddressDoNotRefuseAnother) {
    TServerFixture f;
    const std::string large = PaddedPing(1u << 20);
    const std::string medium = PaddedPing(100000);
    std::vector<int> stalled;
    std::vector<int> others;
    std::vector<std::string> stalledReplies;
    RunClient(
        [&] {
            for (int i = 0; i <= MCPMaxLargeBodies; ++i) {
                const int fd = ConnectFrom("127.0.0.2", f.Port(), 10000);
                ASSERT_GE(fd, 0);
                SendWhole(fd, HeadOf("Content-Length: " + std::to_string(large.size()) + "\r\n") +
                                  large.substr(0, 100000));
                stalled.push_back(fd);
            }
            // The fifth of that address hears at once that it has its most.
            std::vector<pollfd> fds;
            for (const int fd : stalled)
                fds.push_back({fd, POLLIN, 0});
            ASSERT_EQ(::poll(fds.data(), fds.size(), 5000), 1);
            for (size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents & POLLIN) {
                    stalledReplies.push_back(ReadToEnd(fds[i].fd));
                    ::close(fds[i].fd);
                    stalled.erase(stalled.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            for (int i = 0; i < 3; ++i)
                others.push_back(ConnectFrom("127.0.0.1", f.Port()));
            for (const int fd : others) {
                ASSERT_GE(fd, 0);
                SendWhole(fd, HeadOf("Content-Length: " + std::to_string(medium.size()) + "\r\n") +
                                  medium);
            }
        },
        30000);
    const std::vector<std::string> served = RepliesOf(others, 10000);
    for (const int fd : stalled)
        ::close(fd);
    ASSERT_EQ(stalledReplies.size(), 1u);
    EXPECT_EQ(StatusOf(stalledReplies[0]), 503) << stalledReplies[0].substr(0, 300);
    EXPECT_NE(stalledReplies[0].find("at most 4 bodies over 65536 bytes"), std::string::npos)
        << stalledReplies[0].substr(0, 300);
    for (const std::string& reply : served) {
        EXPECT_EQ(StatusOf(reply), 200) << reply.substr(0, 300);
        EXPECT_NE(reply.find(kBudgetPingReply), std::string::npos);
    }
}

// While an address reads its most large bodies, one more of its large bodies is refused as
// soon as it begins to arrive: one declared large by its length after its first kilobyte, a
// chunked one once its chunks have grown large. A small request of the address is served.
TEST(McpPeerBudget, OneLargeBodyTooManyIsRefusedAsItArrives) {
    const std::string large = PaddedPing(1u << 20);
    std::string chunks;
    for (int i = 0; i < 4; ++i)
        chunks += "61a8\r\n" + std::string(25000, ' ') + "\r\n"; // 4 x 25,000 bytes, no end
    const struct {
        const char* Name;
        std::string Raw;
    } cases[] = {
        {"declared length, first kilobyte sent",
         HeadOf("Content-Length: " + std::to_string(large.size()) + "\r\n") +
             large.substr(0, 1000)},
        {"chunked, 100 kB sent", HeadOf("Transfer-Encoding: chunked\r\n") +
                                     Hex(kBudgetPing.size()) + "\r\n" + kBudgetPing + "\r\n" +
                                     chunks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TServerFixture f;
        std::vector<int> held;
        std::string refusal;
        THttpReply small;
        RunClient([&] {
            for (int i = 0; i < MCPMaxLargeBodies; ++i) {
                held.push_back(ConnectLoopback(f.Port()));
                ASSERT_GE(held.back(), 0);
                SendWhole(held.back(),
                          HeadOf("Content-Length: " + std::to_string(large.size()) + "\r\n") +
                              large.substr(0, 200000));
            }
            // All four are being read, and hold their places.
            ASSERT_TRUE(WaitUntilServerHasRead(f.Port(), held));
            const int fd = ConnectLoopback(f.Port(), 3000);
            ASSERT_GE(fd, 0);
            SendWhole(fd, c.Raw);
            refusal = ReadToEnd(fd);
            ::close(fd);
            small = Post(f.Port(), kBudgetPing);
        });
        for (const int fd : held)
            ::close(fd);
        EXPECT_EQ(StatusOf(refusal), 503) << refusal.substr(0, 300);
        EXPECT_NE(refusal.find("Retry-After: 1"), std::string::npos) << refusal.substr(0, 300);
        EXPECT_EQ(small.Status, 200);
        EXPECT_EQ(small.Body, kBudgetPingReply);
    }
}

// While 1,000 connections from 127.0.0.2 to 127.0.0.5 open at once, each starting a head that
// never ends, a client on 127.0.0.1 is answered at once: heads are read on the I/O threads, and
// only whole requests wait for a worker, by address in turn.
TEST(McpPeerBudget, ABurstOfSlowHeadsDoesNotStallOthers) {
    // Both ends of 1,000 connections live in this process.
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    ASSERT_GE(files.rlim_cur, 2200u);
    TServerFixture f;
    constexpr int kBurst = 1000;
    std::vector<int> burst;
    std::atomic<bool> opening{true};
    std::thread opener([&] {
        const char* sources[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
        for (int i = 0; i < kBurst; ++i) {
            const int fd = ConnectFrom(sources[i % 4], f.Port());
            if (fd < 0) continue;
            SendWhole(fd, "POST /mcp HTTP/1.1\r\nX-Slow: ");
            burst.push_back(fd);
        }
        opening = false;
    });
    std::vector<TBudgetClock::duration> waits;
    int answered = 0;
    RunClient(
        [&] {
            // Pings while the burst opens, for at least 1.5 s.
            const auto until = TBudgetClock::now() + std::chrono::milliseconds(1500);
            while (opening || TBudgetClock::now() < until) {
                const auto sent = TBudgetClock::now();
                const THttpReply r = Post(f.Port(), kBudgetPing);
                waits.push_back(TBudgetClock::now() - sent);
                answered += r.Status == 200 ? 1 : 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        },
        60000);
    opener.join();
    const size_t opened = burst.size();
    for (const int fd : burst)
        ::close(fd);
    EXPECT_EQ(opened, size_t(kBurst));
    EXPECT_EQ(answered, int(waits.size()));
    ASSERT_FALSE(waits.empty());
    // A ping queued behind the whole burst waits 0.7 to 1.2 s; taking turns, some tens of ms.
    const auto longest = *std::max_element(waits.begin(), waits.end());
    EXPECT_LT(longest, std::chrono::milliseconds(300))
        << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms";
}

} // namespace
} // namespace kvt::test
