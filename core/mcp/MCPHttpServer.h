#pragma once

// The HTTP server under the MCP component: the library's request parsing and routing, with
// connection handling of our own. The library keeps a connection alive after any reply and
// would parse a refused request's unread body as the next request; here a handler decides
// that its connection ends.

#include <chrono>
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
    // Content-Length is decimal digits. A head too large to keep is refused too. The checks
    // and the library then read the same header lines. Called by a request handler.
    static const char* MalformedHead();

    // Sets the listen queue to the system's maximum; after a successful bind.
    void ListenWithFullBacklog();

    // The time a request's head and body have to arrive, from when its first byte came.
    void SetRequestTime(std::chrono::milliseconds aTime) { fRequestTime = aTime; }
    // Slow connections this server keeps at once for one peer address: a connection is slow
    // while it has waited longer than the slow-head time for its request's head to end (or,
    // kept alive, for the next request). A connection that turns slow past the cap is closed,
    // with 503 and Retry-After when it had not been served yet. Connections whose heads come
    // at once are never counted, so a peer's slow connections cannot shut out the well-behaved
    // clients of the same address. Each server counts its own.
    void SetMaxConnectionsPerPeer(size_t aCount) { fMaxConnectionsPerPeer = aCount; }
    void SetSlowHeadTime(std::chrono::milliseconds aTime) { fSlowHeadTime = aTime; }

    // The slow connections being kept, per peer address.
    struct TPeerCounts {
        std::mutex Lock;
        std::map<std::string, size_t> Slow;
    };

private:
    bool process_and_close_socket(socket_t aSocket) override;

    std::chrono::milliseconds fRequestTime{30000};
    std::chrono::milliseconds fSlowHeadTime{1000};
    size_t fMaxConnectionsPerPeer = 256;
    TPeerCounts fPeers;
};

} // namespace kvt
