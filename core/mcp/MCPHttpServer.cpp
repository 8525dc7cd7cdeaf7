#include "core/mcp/MCPHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/uio.h>
#include <thread>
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
    // A line of the head ended with a bare LF (the library skips such lines).
    bool BareLineFeed = false;
    // The head check ran for this request (our handler judged it).
    bool HeadChecked = false;
    // The connection turned slow while its peer had its cap of slow connections, and whether
    // it was told so.
    bool SlowRefused = false;
    bool SlowAnswered = false;
    // The body came slower than the minimum rate and was cut.
    bool BodyTooSlow = false;
    // The request holds a place among its peer's large bodies.
    bool LargeBody = false;
};

// What a worker serving a connection knows of it besides its state: the server's counts and
// the peer.
struct TConnectionPeer {
    TMCPHttpServer::TPeerCounts* Counts = nullptr;
    std::string Address;
    size_t MaxLargePerPeer = 0;
    size_t MaxLarge = 0;
    size_t MinBodyRate = 0;
    size_t MaxSlow = 0;
};

thread_local TConnectionState* tConnection = nullptr;
thread_local TConnectionPeer* tPeer = nullptr;

void ReleaseLargeBodyOf(TConnectionState& aState, TConnectionPeer& aPeer) {
    if (!aState.LargeBody) return;
    aState.LargeBody = false;
    std::lock_guard lock(aPeer.Counts->Lock);
    const auto i = aPeer.Counts->Large.find(aPeer.Address);
    if (i != aPeer.Counts->Large.end() && --i->second == 0) aPeer.Counts->Large.erase(i);
    --aPeer.Counts->LargeTotal;
}

// A connection's place among the slow connections of its peer, in its server's counts: taken
// when the connection turns slow, given back when its head ends or the connection does.
class TSlowSlot {
public:
    TSlowSlot(TMCPHttpServer::TPeerCounts& aCounts, std::string aPeer, size_t aCap)
        : fCounts(aCounts), fPeer(std::move(aPeer)), fCap(aCap) {}
    ~TSlowSlot() { Release(); }
    TSlowSlot(const TSlowSlot&) = delete;
    TSlowSlot& operator=(const TSlowSlot&) = delete;

    // False when the peer has its cap of slow connections already.
    bool Take() {
        if (fHeld) return true;
        std::lock_guard lock(fCounts.Lock);
        size_t& n = fCounts.Slow[fPeer];
        if (n >= fCap) {
            if (n == 0) fCounts.Slow.erase(fPeer);
            return false;
        }
        ++n;
        fHeld = true;
        return true;
    }
    void Release() {
        if (!fHeld) return;
        std::lock_guard lock(fCounts.Lock);
        const auto i = fCounts.Slow.find(fPeer);
        if (i != fCounts.Slow.end() && --i->second == 0) fCounts.Slow.erase(i);
        fHeld = false;
    }
    bool Held() const { return fHeld; }

private:
    TMCPHttpServer::TPeerCounts& fCounts;
    const std::string fPeer;
    const size_t fCap;
    bool fHeld = false;
};

std::string SlowRefusalText(size_t aCap) {
    return "Too many slow connections from this address: at most " + std::to_string(aCap) +
           " may wait for their request at once";
}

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

// One end of a connection, asked of the system at the first request.
class TKeptAddress {
public:
    void Get(int aSocket, bool aPeer, std::string& aIp, int& aPort) {
        if (!fKnown) {
            AddressOf(aSocket, aPeer, fIp, fPort);
            fKnown = true;
        }
        aIp = fIp;
        aPort = fPort;
    }

private:
    bool fKnown = false;
    std::string fIp;
    int fPort = 0;
};

// One stream for the whole connection: bytes read ahead for one request stay for the next,
// where the library's stream per request dropped them.
class TConnectionStream final : public httplib::Stream {
public:
    TConnectionStream(int aSocket, int aReadTimeoutMs, int aWriteTimeoutMs, TSlowSlot& aSlow,
                      std::chrono::milliseconds aSlowTime, size_t aMinBodyRate)
        : fSocket(aSocket), fReadTimeoutMs(aReadTimeoutMs), fWriteTimeoutMs(aWriteTimeoutMs),
          fSlow(aSlow), fSlowTime(aSlowTime), fMinBodyRate(aMinBodyRate) {}

    bool is_readable() const override { return Buffered() || AwaitBytes(ReadWaitMs()) > 0; }

    // From now the connection waits for a request's head: past the slow-head time it counts
    // as slow until the request has been answered.
    void StartHeadWait() {
        fHeadSince = TClock::now();
        fBodySince.reset();
        fBodyBytes = 0;
        fSlow.Release();
    }

    // Waits up to aTimeoutMs for bytes: 1 when they are there, 0 on time-out, -1 on error,
    // when the connection turned slow past its peer's cap, or when the body fell behind the
    // minimum rate (the state then says which).
    int AwaitBytes(int aTimeoutMs) const {
        const auto deadline = TClock::now() + std::chrono::milliseconds(aTimeoutMs);
        for (;;) {
            auto wakeAt = deadline;
            // The request turns slow at the slow-head time, in whichever phase it is.
            const bool counting = fState != nullptr && !fSlow.Held();
            const auto slowAt = fHeadSince + fSlowTime;
            if (counting) wakeAt = std::min(wakeAt, slowAt);
            const std::optional<TClock::time_point> dueAt = NextBodyByteDue();
            if (dueAt) wakeAt = std::min(wakeAt, *dueAt);
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(wakeAt - TClock::now()).count();
            const int r = WaitFor(fSocket, POLLIN, static_cast<int>(std::max<int64_t>(wait, 0)));
            if (r != 0) return r;
            const auto now = TClock::now();
            if (counting && now >= slowAt && !fSlow.Take()) {
                fState->SlowRefused = true;
                return -1;
            }
            if (dueAt && now >= *dueAt) {
                fState->BodyTooSlow = true;
                return -1;
            }
            if (now >= deadline) return 0;
        }
    }
    bool is_writable() const override { return WaitFor(fSocket, POLLOUT, fWriteTimeoutMs) > 0; }

    ssize_t read(char* aPtr, size_t aSize) override {
        const ssize_t n = ReadBytes(aPtr, aSize);
        if (n <= 0 || fState == nullptr) return n;
        size_t body = static_cast<size_t>(n);
        if (!fState->HeadComplete) {
            const size_t before = fState->Head.size();
            Capture(*fState, aPtr, static_cast<size_t>(n));
            if (!fState->HeadComplete) return n;
            // The body is timed from the end of the head.
            fBodySince = TClock::now();
            body -= std::min(body, fState->Head.size() - before);
        }
        fBodyBytes += body;
        return n;
    }

    // Where the bytes of the next request's head are kept.
    void CaptureHead(TConnectionState* aState) { fState = aState; }

    // Reads end at aDeadline, however the bytes trickle in; none: only the read timeout.
    void SetDeadline(std::optional<TClock::time_point> aDeadline) { fDeadline = aDeadline; }

    // Whole or nothing: the library writes a reply's head in one call and does not look at
    // a short count. A reply's head held by HoldReplyHead goes out with the first write after
    // it, or with Flush.
    ssize_t write(const char* aPtr, size_t aSize) override {
        if (fHoldHead && IsFinalReplyHead(aPtr, aSize)) {
            fHoldHead = false;
            fHeld.assign(aPtr, aSize);
            return static_cast<ssize_t>(aSize);
        }
        iovec parts[2] = {{fHeld.data(), fHeld.size()}, {const_cast<char*>(aPtr), aSize}};
        const bool sent = fHeld.empty() ? SendAll(parts + 1, 1) : SendAll(parts, 2);
        fHeld.clear();
        return sent ? static_cast<ssize_t>(aSize) : -1;
    }

    // The next reply's head waits for its body, so that head and body leave in one send: one
    // wake-up of the peer, not two. A provisional reply (100 Continue) goes at once.
    void HoldReplyHead() { fHoldHead = true; }
    // Sends a held head (a reply without a body); false when that fails.
    bool Flush() {
        fHoldHead = false;
        if (fHeld.empty()) return true;
        iovec part{fHeld.data(), fHeld.size()};
        const bool sent = SendAll(&part, 1);
        fHeld.clear();
        return sent;
    }

    // A connection's two ends do not change: each is asked of the system once, not for every
    // request.
    void get_remote_ip_and_port(std::string& aIp, int& aPort) const override {
        fPeer.Get(fSocket, true, aIp, aPort);
    }
    void get_local_ip_and_port(std::string& aIp, int& aPort) const override {
        fLocal.Get(fSocket, false, aIp, aPort);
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
        const bool direct = aSize >= fBuffer.size();
        char* into = direct ? aPtr : fBuffer.data();
        const size_t room = direct ? aSize : fBuffer.size();
        // Bytes that have come already are taken at once; only an empty socket is waited on.
        ssize_t n = Receive(into, room, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (AwaitBytes(ReadWaitMs()) <= 0) return -1;
            n = Receive(into, room, 0);
        }
        if (direct || n <= 0) return n;
        fBegin = 0;
        fEnd = static_cast<size_t>(n);
        return ReadBytes(aPtr, aSize);
    }

    // A reply's status line, not that of a provisional one (1xx).
    static bool IsFinalReplyHead(const char* aPtr, size_t aSize) {
        constexpr std::string_view kStart = "HTTP/1.1 ";
        return aSize > kStart.size() && std::string_view(aPtr, kStart.size()) == kStart &&
               aPtr[kStart.size()] != '1';
    }

    // Sends every byte of aParts, waiting up to the write timeout whenever the socket is full.
    bool SendAll(iovec* aParts, int aCount) {
        while (aCount > 0) {
            msghdr message{};
            message.msg_iov = aParts;
            message.msg_iovlen = static_cast<size_t>(aCount);
            ssize_t n = ::sendmsg(fSocket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (WaitFor(fSocket, POLLOUT, fWriteTimeoutMs) <= 0) return false;
                continue;
            }
            if (n <= 0) return false;
            for (; aCount > 0 && static_cast<size_t>(n) >= aParts->iov_len; ++aParts, --aCount)
                n -= static_cast<ssize_t>(aParts->iov_len);
            if (aCount > 0) {
                aParts->iov_base = static_cast<char*>(aParts->iov_base) + n;
                aParts->iov_len -= static_cast<size_t>(n);
            }
        }
        return true;
    }

    // When the next byte of the body must have come to keep the minimum rate; none while
    // the head is read or without a minimum.
    std::optional<TClock::time_point> NextBodyByteDue() const {
        if (fMinBodyRate == 0 || !fBodySince) return std::nullopt;
        const auto behind = std::chrono::microseconds(
            static_cast<int64_t>((fBodyBytes + 1) * 1000000.0 / static_cast<double>(fMinBodyRate)));
        return *fBodySince + fSlowTime + behind;
    }

    int ReadWaitMs() const {
        if (!fDeadline) return fReadTimeoutMs;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(*fDeadline - TClock::now())
                .count();
        return static_cast<int>(std::clamp<int64_t>(left, 0, fReadTimeoutMs));
    }

    // The library reads the head a byte at a time and ends it where it does: at the first line
    // that is CR LF alone after the request line. Lines ending in a bare LF it skips; they are
    // kept here and marked, so that the head is refused.
    static void Capture(TConnectionState& aState, const char* aPtr, size_t aSize) {
        for (size_t i = 0; i < aSize && !aState.HeadComplete; ++i) {
            // Past this a head is not kept, and the request is refused.
            if (aState.Head.size() >= kMaxHeadBytes) return;
            aState.Head.push_back(aPtr[i]);
            if (aPtr[i] != '\n') continue;
            const std::string& h = aState.Head;
            const size_t size = h.size();
            if (size < 2 || h[size - 2] != '\r') {
                aState.BareLineFeed = true;
                continue;
            }
            const size_t lineStart = h.rfind('\n', size - 2);
            // CR LF alone, after the request line.
            if (lineStart != std::string::npos && lineStart == size - 3) aState.HeadComplete = true;
        }
    }

    ssize_t Receive(char* aPtr, size_t aSize, int aFlags) {
        for (;;) {
            const ssize_t n = ::recv(fSocket, aPtr, aSize, aFlags);
            if (n >= 0 || errno != EINTR) return n;
        }
    }

    const int fSocket;
    const int fReadTimeoutMs;
    const int fWriteTimeoutMs;
    std::array<char, 16384> fBuffer{};
    bool fHoldHead = false;
    std::string fHeld;
    size_t fBegin = 0;
    size_t fEnd = 0;
    TConnectionState* fState = nullptr;
    std::optional<TClock::time_point> fDeadline;
    TSlowSlot& fSlow;
    const std::chrono::milliseconds fSlowTime;
    TClock::time_point fHeadSince = TClock::now();
    const size_t fMinBodyRate;
    std::optional<TClock::time_point> fBodySince;
    size_t fBodyBytes = 0;
    mutable TKeptAddress fPeer;
    mutable TKeptAddress fLocal;
};

// The workers of ListenFairly: one more is started whenever a connection waits and none is
// free, up to a limit; connections beyond it wait for a free one. Started workers stay until
// shutdown. Workers are started by the pool's own thread: starting a thread takes about half a
// millisecond with a thousand running, and the accepting thread would otherwise stop
// accepting for as long as a burst takes to get its threads. Waiting connections are taken by
// peer address in turn, each address's in the order they came.
class TFairPool {
public:
    explicit TFairPool(size_t aMax) : fMax(aMax), fGrower([this] { Grow(); }) {}
    ~TFairPool() { Shutdown(); }
    TFairPool(const TFairPool&) = delete;
    TFairPool& operator=(const TFairPool&) = delete;

    void Enqueue(const std::string& aPeer, std::function<void()> aJob) {
        {
            std::lock_guard lock(fLock);
            std::deque<std::function<void()>>& jobs = fJobs[aPeer];
            if (jobs.empty()) fTurns.push_back(aPeer);
            jobs.push_back(std::move(aJob));
            ++fWaiting;
        }
        fReady.notify_one();
        fShort.notify_one();
    }

    // Runs what is queued, then joins the workers.
    void Shutdown() {
        {
            std::lock_guard lock(fLock);
            fStopping = true;
        }
        fReady.notify_all();
        fShort.notify_all();
        if (fGrower.joinable()) fGrower.join();
        // The grower is gone: the list of workers no longer changes.
        for (std::thread& t : fThreads)
            t.join();
        fThreads.clear();
        // Connections no worker took: served here, which with the server stopping ends them.
        while (std::function<void()> job = Next())
            job();
    }

private:
    // The next waiting connection, the turns going round the peers; under fLock or alone.
    std::function<void()> Next() {
        if (fTurns.empty()) return {};
        const std::string peer = std::move(fTurns.front());
        fTurns.pop_front();
        const auto i = fJobs.find(peer);
        std::function<void()> job = std::move(i->second.front());
        i->second.pop_front();
        if (i->second.empty())
            fJobs.erase(i);
        else
            fTurns.push_back(peer);
        --fWaiting;
        return job;
    }

    void Grow() {
        std::unique_lock lock(fLock);
        for (;;) {
            fShort.wait(lock, [this] {
                return fStopping || (fWaiting > fIdle + fStarting && fThreads.size() < fMax);
            });
            if (fStopping) return;
            ++fStarting;
            lock.unlock();
            std::thread worker([this] { Work(); });
            lock.lock();
            fThreads.push_back(std::move(worker));
        }
    }

    void Work() {
        std::unique_lock lock(fLock);
        --fStarting;
        for (;;) {
            ++fIdle;
            fReady.wait(lock, [this] { return fStopping || fWaiting > 0; });
            --fIdle;
            std::function<void()> job = Next();
            if (!job) return;
            // Still more waiting than free: the grower starts another.
            if (fWaiting > fIdle + fStarting) fShort.notify_one();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    const size_t fMax;
    std::mutex fLock;
    std::condition_variable fReady;
    std::condition_variable fShort;
    std::map<std::string, std::deque<std::function<void()>>> fJobs;
    std::deque<std::string> fTurns;
    size_t fWaiting = 0;
    std::vector<std::thread> fThreads;
    size_t fIdle = 0;
    size_t fStarting = 0;
    bool fStopping = false;
    std::thread fGrower;
};

std::string_view TrimBlanks(std::string_view aText) {
    while (!aText.empty() && (aText.front() == ' ' || aText.front() == '\t'))
        aText.remove_prefix(1);
    while (!aText.empty() && (aText.back() == ' ' || aText.back() == '\t'))
        aText.remove_suffix(1);
    return aText;
}

// Calls aLine with each header line of a captured head, without its line end, up to the empty
// line; a false answer stops.
template <class TLine> void ForEachHeaderLine(const std::string& aHead, TLine&& aLine) {
    size_t line = aHead.find('\n');
    while (line != std::string::npos && line + 1 < aHead.size()) {
        const size_t begin = line + 1;
        line = aHead.find('\n', begin);
        const size_t end = line == std::string::npos ? aHead.size() : line;
        std::string_view text(aHead.data() + begin, end - begin);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty() || !aLine(text)) return;
    }
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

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
    // A reply the library would make itself (a request line it cannot read, a Range header it
    // cannot parse, a request no route takes) goes through the head check first, says in a
    // body of ours what was wrong, and ends its connection: nothing of such a request is
    // taken for the next one.
    set_error_handler(HandlerWithResponse([this](const httplib::Request&, httplib::Response& aRes) {
        TConnectionState* c = tConnection;
        if (c == nullptr || c->HeadChecked) return httplib::Server::HandlerResponse::Unhandled;
        c->Close = c->Drain = true;
        std::string text;
        if (c->SlowRefused) {
            aRes.status = 503;
            aRes.set_header("Retry-After", "1");
            text = SlowRefusalText(fMaxConnectionsPerPeer);
            c->SlowAnswered = true;
        } else if (int status = 400; const char* malformed = MalformedHead(&status)) {
            aRes.status = status;
            text = malformed;
        } else if (aRes.status == 416) {
            text = "Malformed Range header";
        } else if (aRes.status == 414) {
            text = "Request line too long";
        } else if (aRes.status == 404) {
            text = "Not found";
        } else {
            text = "Malformed request";
        }
        aRes.set_content("{\"error\":\"" + text + "\"}", "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
    // Runs just before a reply's head is written, after the library chose its connection
    // headers.
    set_post_routing_handler([this](const httplib::Request&, httplib::Response& aRes) {
        TConnectionState* c = tConnection;
        if (c == nullptr) return;
        // A request the library could not parse left the rest of it unread.
        if (!c->RequestParsed) c->Close = c->Drain = true;
        // Every refusal ends its connection.
        if (aRes.status >= 400) c->Close = true;
        // Connections are kept for any number of requests: only the idle time is stated.
        aRes.headers.erase("Keep-Alive");
        if (!c->Close) {
            if (aRes.get_header_value("Connection") != "close")
                aRes.headers.emplace("Keep-Alive",
                                     "timeout=" + std::to_string(keep_alive_timeout_sec_));
            return;
        }
        aRes.headers.erase("Connection");
        aRes.headers.emplace("Connection", "close");
    });
}

void TMCPHttpServer::ListenFairly() {
    fListening = true;
    // Closed here when the loop has ended: StopListening only wakes it.
    const socket_t listener = svr_sock_;
    {
        TFairPool pool(fMaxWorkers);
        while (listener != INVALID_SOCKET && svr_sock_ != INVALID_SOCKET) {
            const int ready = WaitFor(listener, POLLIN, kSliceMs);
            if (ready == 0) continue;
            if (ready < 0) break;
            const int sock = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (sock < 0) {
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of descriptors: others are closed soon.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
                break;
            }
            std::string peer;
            int port = 0;
            AddressOf(sock, true, peer, port);
            pool.Enqueue(peer, [this, sock] { process_and_close_socket(sock); });
        }
    }
    if (listener != INVALID_SOCKET) ::close(listener);
    fListening = false;
}

void TMCPHttpServer::StopListening() {
    const socket_t listener = svr_sock_.exchange(INVALID_SOCKET);
    if (listener != INVALID_SOCKET) ::shutdown(listener, SHUT_RDWR);
}

void TMCPHttpServer::ListenWithFullBacklog() {
    // Listening again only sets the queue length; the system caps it at its own maximum.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, INT_MAX);
}

namespace {

// Why the request line is refused, or nullptr; aStatus is set to the reply's status.
const char* MalformedRequestLine(std::string_view aLine, int& aStatus) {
    aStatus = 400;
    if (aLine.find('\r') != std::string_view::npos) return "Bare CR in the request line";
    const size_t first = aLine.find(' ');
    const size_t second = first == std::string_view::npos ? first : aLine.find(' ', first + 1);
    if (first == std::string_view::npos || first == 0) return "Malformed request line";
    if (second == std::string_view::npos) return "Request line without HTTP version";
    if (second == first + 1 || aLine.find(' ', second + 1) != std::string_view::npos)
        return "Malformed request line";
    static constexpr std::string_view kMethods[] = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                                    "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    const std::string_view method = aLine.substr(0, first);
    if (std::find(std::begin(kMethods), std::end(kMethods), method) == std::end(kMethods))
        return "Unknown method";
    const std::string_view version = aLine.substr(second + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        aStatus = 505;
        return "HTTP version not supported";
    }
    return nullptr;
}

} // namespace

const char* TMCPHttpServer::MalformedHead(int* aStatus) {
    int status = 400;
    const char* problem = CheckHead(status);
    if (aStatus != nullptr) *aStatus = status;
    return problem;
}

const char* TMCPHttpServer::CheckHead(int& aStatus) {
    TConnectionState* c = tConnection;
    if (c == nullptr) return nullptr;
    c->HeadChecked = true;
    // The request line first: the library stops reading at one it cannot take.
    if (const size_t end = c->Head.find('\n'); end != std::string::npos) {
        std::string_view line(c->Head.data(), end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const char* problem = MalformedRequestLine(line, aStatus)) return problem;
    }
    aStatus = 400;
    if (!c->HeadComplete) return "Request head too large";
    if (c->BareLineFeed) return "Header lines must end with CR LF";
    size_t counts[3] = {0, 0, 0};
    static constexpr std::string_view kSingle[3] = {"Host", "Origin", "Authorization"};
    static constexpr const char* kTwice[3] = {"More than one Host header",
                                              "More than one Origin header",
                                              "More than one Authorization header"};
    const char* problem = nullptr;
    ForEachHeaderLine(c->Head, [&](std::string_view aText) {
        const size_t colon = aText.find(':');
        if (aText.front() == ' ' || aText.front() == '\t')
            problem = "Folded header lines are not accepted";
        else if (aText.find('\r') != std::string_view::npos)
            problem = "Bare CR in a header line";
        else if (colon == std::string_view::npos || colon == 0)
            problem = "Malformed header line";
        else if (const std::string_view name = aText.substr(0, colon);
                 !std::all_of(name.begin(), name.end(), IsTokenChar))
            problem = "Malformed header name";
        else {
            for (size_t k = 0; k < 3 && problem == nullptr; ++k)
                if (EqualsIgnoringCase(name, kSingle[k]) && ++counts[k] > 1) problem = kTwice[k];
            const std::string_view value = TrimBlanks(aText.substr(colon + 1));
            if (problem == nullptr && EqualsIgnoringCase(name, "Content-Length") &&
                (value.empty() || !std::all_of(value.begin(), value.end(),
                                               [](char ch) { return ch >= '0' && ch <= '9'; })))
                problem = "Content-Length must be decimal digits";
        }
        return problem == nullptr;
    });
    return problem;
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
    ForEachHeaderLine(c->Head, [&](std::string_view aText) {
        const size_t colon = aText.find(':');
        if (colon != std::string_view::npos && EqualsIgnoringCase(aText.substr(0, colon), aName))
            values.emplace_back(TrimBlanks(aText.substr(colon + 1)));
        return true;
    });
    return values;
}

bool TMCPHttpServer::TakeLargeBody() {
    TConnectionState* c = tConnection;
    TConnectionPeer* p = tPeer;
    if (c == nullptr || p == nullptr) return true;
    if (c->LargeBody) return true;
    std::lock_guard lock(p->Counts->Lock);
    size_t& n = p->Counts->Large[p->Address];
    if (n >= p->MaxLargePerPeer || p->Counts->LargeTotal >= p->MaxLarge) {
        if (n == 0) p->Counts->Large.erase(p->Address);
        return false;
    }
    ++n;
    ++p->Counts->LargeTotal;
    c->LargeBody = true;
    return true;
}

void TMCPHttpServer::ReleaseLargeBody() {
    if (tConnection != nullptr && tPeer != nullptr) ReleaseLargeBodyOf(*tConnection, *tPeer);
}

std::string TMCPHttpServer::CutBody(int& aStatus) {
    TConnectionState* c = tConnection;
    TConnectionPeer* p = tPeer;
    if (c == nullptr || p == nullptr) return {};
    if (c->SlowRefused) {
        aStatus = 503;
        c->SlowAnswered = true;
        return SlowRefusalText(p->MaxSlow);
    }
    if (c->BodyTooSlow) {
        aStatus = 408;
        return "Request body too slow: it must arrive at " + std::to_string(p->MinBodyRate) +
               " bytes a second or faster";
    }
    return {};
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
    std::string peer;
    int peerPort = 0;
    AddressOf(aSocket, true, peer, peerPort);
    TSlowSlot slow(fPeers, peer, fMaxConnectionsPerPeer);
    TConnectionStream stream(aSocket, MillisecondsOf(read_timeout_sec_, read_timeout_usec_),
                             MillisecondsOf(write_timeout_sec_, write_timeout_usec_), slow,
                             fSlowHeadTime, fMinBodyRate);
    TConnectionState state;
    TConnectionPeer connectionPeer{&fPeers,         peer,         fMaxLargeBodiesPerPeer,
                                   fMaxLargeBodies, fMinBodyRate, fMaxConnectionsPerPeer};
    tConnection = &state;
    tPeer = &connectionPeer;
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    // The next request, or nothing within the keep-alive time.
    const auto waitForRequest = [&] {
        if (stream.Buffered()) return true;
        const auto deadline = TClock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (!stopping()) {
            const int r = stream.AwaitBytes(kSliceMs);
            if (r != 0) return r > 0;
            if (TClock::now() >= deadline) return false;
        }
        return false;
    };

    bool ok = false;
    bool served = false;
    stream.StartHeadWait();
    while (!stopping()) {
        ReleaseLargeBodyOf(state, connectionPeer);
        state = {};
        stream.CaptureHead(&state);
        if (!waitForRequest()) break;
        // The whole request, head and body, arrives within its time, however it trickles in.
        stream.SetDeadline(TClock::now() + fRequestTime);
        bool peerCloses = false;
        stream.HoldReplyHead();
        ok = process_request(stream, false, peerCloses,
                             [&state](httplib::Request&) { state.RequestParsed = true; });
        ok = stream.Flush() && ok;
        stream.SetDeadline(std::nullopt);
        if (!ok || peerCloses || state.Close) break;
        served = true;
        stream.StartHeadWait();
    }
    ReleaseLargeBodyOf(state, connectionPeer);
    tConnection = nullptr;
    tPeer = nullptr;
    stream.CaptureHead(nullptr);
    slow.Release();

    // A connection that turned slow past its peer's cap: one that was never served hears why
    // (a kept-alive one only waited for a next request, and just ends).
    if (state.SlowRefused && !state.SlowAnswered && !served && !stopping()) {
        const std::string body = "{\"error\":\"" + SlowRefusalText(fMaxConnectionsPerPeer) + "\"}";
        const std::string reply = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n"
                                  "Retry-After: 1\r\nContent-Type: application/json\r\n"
                                  "Content-Length: " +
                                  std::to_string(body.size()) + "\r\n\r\n" + body;
        ok = stream.write(reply.data(), reply.size()) >= 0;
        state.Drain = true;
    }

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
