#include "core/mcp/MCPHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt {

namespace {

using TClock = std::chrono::steady_clock;

// What a refused request may still be sending is read and thrown away up to these bounds.
// Clients that write their whole body before they read (Node's http client) lose the reply
// when the close resets the connection under them: the bytes cover a body several times the
// default size limit, the time a slow sender.
constexpr size_t kDrainBytes = 64u << 20;
constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr size_t kMaxHeadBytes = 1u << 20;
// Waits are cut into slices so that a stopping server is noticed.
constexpr int kSliceMs = 50;

struct TConnectionState {
    bool Close = false;
    bool Drain = false;
    bool RequestParsed = false;
    // The request's head as it came over the wire: the library decodes "%" sequences in
    // header values, and the checks must see what the peer sent.
    std::string Head;
    bool HeadComplete = false;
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
        const ssize_t n = ReadBytes(aPtr, aSize);
        if (n > 0 && fState != nullptr && !fState->HeadComplete)
            Capture(*fState, aPtr, static_cast<size_t>(n));
        return n;
    }

    // Where the bytes of the next request's head are kept.
    void CaptureHead(TConnectionState* aState) { fState = aState; }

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
    ssize_t ReadBytes(char* aPtr, size_t aSize) {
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
        return ReadBytes(aPtr, aSize);
    }

    // The library reads the head a byte at a time; the head ends at its first empty line.
    static void Capture(TConnectionState& aState, const char* aPtr, size_t aSize) {
        for (size_t i = 0; i < aSize && !aState.HeadComplete; ++i) {
            // Past this a head is not kept: its values then read as missing.
            if (aState.Head.size() >= kMaxHeadBytes) return;
            aState.Head.push_back(aPtr[i]);
            const std::string& h = aState.Head;
            const bool crlf = h.size() >= 4 && h.compare(h.size() - 4, 4, "\r\n\r\n") == 0;
            const bool lf = h.size() >= 2 && h.compare(h.size() - 2, 2, "\n\n") == 0;
            // A request line alone (a blank line before it) is no head yet.
            if ((crlf || lf) && h.find_first_not_of("\r\n") != std::string::npos)
                aState.HeadComplete = true;
        }
    }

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
    TConnectionState* fState = nullptr;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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

std::vector<std::string> TMCPHttpServer::RawHeaderValues(const httplib::Request& aReq,
                                                         std::string_view aName) {
    std::vector<std::string> values;
    const TConnectionState* c = tConnection;
    if (c == nullptr) {
        // Not read by this server: the library's values are all there is.
        const auto range = aReq.headers.equal_range(std::string(aName));
        for (auto i = range.first; i != range.second; ++i)
            values.push_back(i->second);
        return values;
    }
    if (!c->HeadComplete) return values;
    const std::string& head = c->Head;
    size_t line = head.find('\n');
    while (line != std::string::npos && line + 1 < head.size()) {
        const size_t begin = line + 1;
        line = head.find('\n', begin);
        const size_t end = line == std::string::npos ? head.size() : line;
        std::string_view text(head.data() + begin, end - begin);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        const size_t colon = text.find(':');
        if (colon == std::string_view::npos || !EqualsIgnoringCase(text.substr(0, colon), aName))
            continue;
        std::string_view value = text.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        values.emplace_back(value);
    }
    return values;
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
        stream.CaptureHead(&state);
        bool peerCloses = false;
        ok = process_request(stream, left == 1, peerCloses,
                             [&state](httplib::Request&) { state.RequestParsed = true; });
        if (!ok || peerCloses || state.Close) break;
    }
    tConnection = nullptr;
    stream.CaptureHead(nullptr);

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
