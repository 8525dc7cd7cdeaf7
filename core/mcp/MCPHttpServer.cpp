#include "core/mcp/MCPHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace kvt {

namespace {

using TClock = std::chrono::steady_clock;

// What a refused request may still be sending is read and thrown away up to these bounds.
// Clients that write their whole body before they read (Node's http client) lose the reply
// when the close resets the connection under them: the bytes cover a body several times the
// default size limit, the time a slow sender.
constexpr size_t kDrainBytes = 64u << 20;
constexpr auto kDrainTime = std::chrono::seconds(1);
// Waits are cut into slices so that a stopping server is noticed.
constexpr int kSliceMs = 50;

struct TConnectionState {
    bool Close = false;
    bool Drain = false;
    bool RequestParsed = false;
};

thread_local TConnectionState* tConnection = nullptr;

int MillisecondsOf(time_t aSec, time_t aUsec) {
    return static_cast<int>(aSec * 1000 + aUsec / 1000);
}

// 1 when the event is there, 0 on time-out, -1 on error.
int WaitFor(int aSocket, short aEvent, int aTimeoutMs) {
    pollfd p{aSocket, aEvent, 0};
    const auto deadline = TClock::now() + std::chrono::milliseconds(aTimeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        const int r = ::poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 0)));
        if (r > 0) return 1;
        if (r == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

void AddressOf(int aSocket, bool aPeer, std::string& aIp, int& aPort) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int r = aPeer ? ::getpeername(aSocket, reinterpret_cast<sockaddr*>(&addr), &len)
                        : ::getsockname(aSocket, reinterpret_cast<sockaddr*>(&addr), &len);
    aIp.clear();
    aPort = 0;
    if (r != 0) return;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        if (::inet_ntop(AF_INET, &a->sin_addr, text.data(), text.size())) aIp = text.data();
        aPort = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        if (::inet_ntop(AF_INET6, &a->sin6_addr, text.data(), text.size())) aIp = text.data();
        aPort = ntohs(a->sin6_port);
    }
}

// One stream for the whole connection: bytes read ahead for one request stay for the next,
// where the library's stream per request dropped them.
class TConnectionStream final : public httplib::Stream {
public:
    TConnectionStream(int aSocket, int aReadTimeoutMs, int aWriteTimeoutMs)
        : fSocket(aSocket), fReadTimeoutMs(aReadTimeoutMs), fWriteTimeoutMs(aWriteTimeoutMs) {}

    bool is_readable() const override {
        return Buffered() || WaitFor(fSocket, POLLIN, fReadTimeoutMs) > 0;
    }
    bool is_writable() const override { return WaitFor(fSocket, POLLOUT, fWriteTimeoutMs) > 0; }

    ssize_t read(char* aPtr, size_t aSize) override {
        if (aSize == 0) return 0;
        if (Buffered()) {
            const size_t n = std::min(aSize, fEnd - fBegin);
            std::memcpy(aPtr, fBuffer.data() + fBegin, n);
            fBegin += n;
            return static_cast<ssize_t>(n);
        }
        if (WaitFor(fSocket, POLLIN, fReadTimeoutMs) <= 0) return -1;
        if (aSize >= fBuffer.size()) return Receive(aPtr, aSize);
        const ssize_t n = Receive(fBuffer.data(), fBuffer.size());
        if (n <= 0) return n;
        fBegin = 0;
        fEnd = static_cast<size_t>(n);
        return read(aPtr, aSize);
    }

    // Whole or nothing: the library writes a reply's head in one call and does not look at
    // a short count.
    ssize_t write(const char* aPtr, size_t aSize) override {
        size_t sent = 0;
        while (sent < aSize) {
            if (WaitFor(fSocket, POLLOUT, fWriteTimeoutMs) <= 0) return -1;
            const ssize_t n = ::send(fSocket, aPtr + sent, aSize - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return -1;
            sent += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(sent);
    }

    void get_remote_ip_and_port(std::string& aIp, int& aPort) const override {
        AddressOf(fSocket, true, aIp, aPort);
    }
    void get_local_ip_and_port(std::string& aIp, int& aPort) const override {
        AddressOf(fSocket, false, aIp, aPort);
    }
    socket_t socket() const override { return fSocket; }

    bool Buffered() const { return fBegin < fEnd; }

private:
    ssize_t Receive(char* aPtr, size_t aSize) {
        for (;;) {
            const ssize_t n = ::recv(fSocket, aPtr, aSize, 0);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    const int fSocket;
    const int fReadTimeoutMs;
    const int fWriteTimeoutMs;
    std::array<char, 16384> fBuffer{};
    size_t fBegin = 0;
    size_t fEnd = 0;
};

} // namespace

TMCPHttpServer::TMCPHttpServer() {
    // Only SO_REUSEADDR, so that a restart binds at once: the library's default adds
    // SO_REUSEPORT, which lets a second server bind the same port and take half of the
    // connections.
    set_socket_options([](socket_t aSocket) {
        int yes = 1;
        ::setsockopt(aSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Runs just before a reply's head is written, after the library chose its connection
    // headers.
    set_post_routing_handler([](const httplib::Request&, httplib::Response& aRes) {
        TConnectionState* c = tConnection;
        if (c == nullptr) return;
        // A request the library could not parse left the rest of it unread.
        if (!c->RequestParsed) c->Close = c->Drain = true;
        if (!c->Close) return;
        aRes.headers.erase("Keep-Alive");
        aRes.headers.erase("Connection");
        aRes.headers.emplace("Connection", "close");
    });
}

void TMCPHttpServer::CloseAfterReply(bool aUnreadBody) {
    TConnectionState* c = tConnection;
    if (c == nullptr) return;
    c->Close = true;
    c->Drain = c->Drain || aUnreadBody;
}

bool TMCPHttpServer::process_and_close_socket(socket_t aSocket) {
    int yes = 1;
    ::setsockopt(aSocket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    TConnectionStream stream(aSocket, MillisecondsOf(read_timeout_sec_, read_timeout_usec_),
                             MillisecondsOf(write_timeout_sec_, write_timeout_usec_));
    TConnectionState state;
    tConnection = &state;
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    // The next request, or nothing within the keep-alive time.
    const auto waitForRequest = [&] {
        if (stream.Buffered()) return true;
        const auto deadline = TClock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (!stopping()) {
            const int r = WaitFor(aSocket, POLLIN, kSliceMs);
            if (r != 0) return r > 0;
            if (TClock::now() >= deadline) return false;
        }
        return false;
    };

    bool ok = false;
    for (size_t left = keep_alive_max_count_; left > 0 && !stopping() && waitForRequest(); --left) {
        state = {};
        bool peerCloses = false;
        ok = process_request(stream, left == 1, peerCloses,
                             [&state](httplib::Request&) { state.RequestParsed = true; });
        if (!ok || peerCloses || state.Close) break;
    }
    tConnection = nullptr;

    if (ok && state.Drain) {
        ::shutdown(aSocket, SHUT_WR);
        const auto deadline = TClock::now() + kDrainTime;
        size_t left = kDrainBytes;
        std::array<char, 16384> sink{};
        while (left > 0 && !stopping() && TClock::now() < deadline) {
            const int r = WaitFor(aSocket, POLLIN, kSliceMs);
            if (r < 0) break;
            if (r == 0) continue;
            const ssize_t n = ::recv(aSocket, sink.data(), std::min(sink.size(), left), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break; // the peer closed, or is gone
            left -= static_cast<size_t>(n);
        }
    }
    ::shutdown(aSocket, SHUT_RDWR);
    ::close(aSocket);
    return ok;
}

} // namespace kvt
