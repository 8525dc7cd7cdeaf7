#pragma once

// The HTTP server under the MCP component: the library's request parsing and routing, with
// connection handling of our own. The library keeps a connection alive after any reply and
// would parse a refused request's unread body as the next request; here a handler decides
// that its connection ends.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

class TMCPHttpServer : public httplib::Server {
public:
    TMCPHttpServer();

    // Called by a request handler on its worker: the connection of the request being served
    // ends after this reply, which says "Connection: close" only. With aUnreadBody the peer
    // may still be sending: the server stops writing, then reads and discards within bounds
    // before it closes, so that the peer reads the reply instead of a reset.
    static void CloseAfterReply(bool aUnreadBody);

    // The values of the request's header aName exactly as the peer sent them (blanks around
    // them dropped), in order; called by a request handler on its worker.
    static std::vector<std::string> RawHeaderValues(const httplib::Request& aReq,
                                                    std::string_view aName);

    // Why the head of the request being served is refused (400), or nullptr: every line must
    // end with CR LF, be no continuation of the line before, and put its name (a token)
    // right before the colon; Host, Origin and Authorization come at most once, and
    // Content-Length is decimal digits. The checks and the library then read the same header
    // lines; no line holds a bare CR. The request
    // line names a known method and HTTP/1.0 or HTTP/1.1 (another version: 505, in aStatus).
    // A head too large to keep is refused too. Called by a request handler.
    static const char* MalformedHead(int* aStatus = nullptr);

    // Sets the listen queue to the system's maximum; after a successful bind.
    void ListenWithFullBacklog();

    // Accepts and serves connections after a successful bind until StopListening, in place of
    // the library's listen_after_bind. Each connection gets a worker of its own, up to
    // SetMaxWorkers; workers are started by a thread of the pool, never by the accepting one,
    // and connections waiting for a worker take turns by peer address, so that a burst of
    // connections from some addresses does not hold up a client of another one.
    void ListenFairly();
    void StopListening();
    // From when ListenFairly runs until it ends.
    bool Listening() const { return fListening; }
    void SetMaxWorkers(size_t aCount) { fMaxWorkers = aCount; }

    // The time a request's head and body have to arrive, from when its first byte came.
    void SetRequestTime(std::chrono::milliseconds aTime) { fRequestTime = aTime; }
    // Slow connections this server keeps at once for one peer address: a connection is slow
    // once its request has taken longer than the slow-head time (from when the connection began
    // to wait for it) and stays so until its reply is written, whatever it waits for in
    // between: its head, its body or its call; a kept-alive connection idle that long is slow
    // too. A connection that turns slow past the cap is closed, with 503 and Retry-After when
    // it had not been served yet. Requests that come whole at once are never counted, so a
    // peer's slow connections cannot shut out the well-behaved clients of the same address.
    // Each server counts its own.
    void SetMaxConnectionsPerPeer(size_t aCount) { fMaxConnectionsPerPeer = aCount; }
    void SetSlowHeadTime(std::chrono::milliseconds aTime) { fSlowHeadTime = aTime; }

    // The slowest a request's body may arrive, in bytes a second, from the slow-head time after
    // its head ended: a body that falls behind is cut and answered 408. 0: no minimum.
    void SetMinBodyRate(size_t aBytesPerSecond) { fMinBodyRate = aBytesPerSecond; }

    // Large bodies read at once: at most aPerPeer for one peer address, aTotal in all.
    void SetMaxLargeBodies(size_t aPerPeer, size_t aTotal) {
        fMaxLargeBodiesPerPeer = aPerPeer;
        fMaxLargeBodies = aTotal;
    }
    // Called by a request handler on its worker once the body has begun to arrive and is known
    // to be large: a place among the large bodies of the request's peer, held until
    // ReleaseLargeBody or the end of the request. False when the peer (or the server) reads
    // its most already.
    static bool TakeLargeBody();
    static void ReleaseLargeBody();

    // Why the connection cut the body it was reading (the handler's content reader failed),
    // or nothing: it came slower than the minimum rate (408), or the connection turned slow
    // while its peer had its cap of slow connections (503, to be sent with Retry-After).
    // aStatus is set with the text.
    static std::string CutBody(int& aStatus);

    // Per peer address: the slow connections being kept, and the large bodies being read.
    struct TPeerCounts {
        std::mutex Lock;
        std::map<std::string, size_t> Slow;
        std::map<std::string, size_t> Large;
        size_t LargeTotal = 0;
    };

private:
    bool process_and_close_socket(socket_t aSocket) override;
    static const char* CheckHead(int& aStatus);

    std::chrono::milliseconds fRequestTime{30000};
    std::chrono::milliseconds fSlowHeadTime{1000};
    size_t fMaxConnectionsPerPeer = 256;
    size_t fMinBodyRate = 0;
    size_t fMaxLargeBodiesPerPeer = SIZE_MAX;
    size_t fMaxLargeBodies = SIZE_MAX;
    size_t fMaxWorkers = 1024;
    std::atomic<bool> fListening{false};
    TPeerCounts fPeers;
};

} // namespace kvt
