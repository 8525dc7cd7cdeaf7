#pragma once

// The HTTP server under the MCP component, event-driven: a few I/O threads read heads and
// bodies, wait on idle connections and write replies, each connection costing a bounded
// buffer and no thread. Only a request read whole and checked goes to a worker, from queues
// kept per peer address and served in turn, so that no address holds another's calls back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvt {

// A request as it came: the head's fields with their values as the peer sent them (blanks
// around them dropped), in order.
struct TMCPHttpRequest {
    std::string Method;
    std::string Target;
    std::string Version;
    std::vector<std::pair<std::string, std::string>> Fields;
    std::string Body;
    std::string PeerAddress;
    // A body follows the head (a length over 0, or chunks).
    bool HasBody = false;

    // The values of the fields named aName (ignoring case), in order.
    std::vector<std::string> Values(std::string_view aName) const;
    // The first of them, or empty.
    std::string Value(std::string_view aName) const;
};

// A reply. Headers go out sorted by name (ignoring case), after the status line; the server
// adds Connection or Keep-Alive, Content-Length, and Content-Type when there is a body.
struct TMCPHttpReply {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string ContentType;
    std::string Body;
    // The connection ends after this reply; with UnreadBody the peer may still be sending,
    // and what it sends is read and thrown away within bounds before the connection closes,
    // so that the peer reads the reply instead of a reset.
    bool Close = false;
    bool UnreadBody = false;
    // Set by the head check: the largest body read for this request (0: the server's limit).
    uint64_t BodyLimit = 0;

    // Replaces the header aName.
    void Set(const std::string& aName, const std::string& aValue);
    void Json(int aStatus, std::string aBody);
};

class TMCPHttpServer {
public:
    // On an I/O thread, once a head has been read and has passed the checks: true to read the
    // body and hand the request to the handler with aReply as it stands (headers set here go
    // out with every reply to the request); false to answer aReply at once.
    using THeadCheck = std::function<bool(const TMCPHttpRequest&, TMCPHttpReply&)>;
    // On a worker, with the whole body.
    using THandler = std::function<void(const TMCPHttpRequest&, TMCPHttpReply&)>;

    TMCPHttpServer();
    ~TMCPHttpServer();
    TMCPHttpServer(const TMCPHttpServer&) = delete;
    TMCPHttpServer& operator=(const TMCPHttpServer&) = delete;

    void SetHeadCheck(THeadCheck aCheck);
    void SetHandler(THandler aHandler);

    // Bounds; set before Bind.
    // The whole head must have come within this time from its first byte.
    void SetRequestTime(std::chrono::milliseconds aTime);
    // The whole body must have come within this time from the end of the head.
    void SetBodyTime(std::chrono::milliseconds aTime);
    // A kept-alive connection without a request is closed after this time.
    void SetKeepAliveTime(std::chrono::seconds aTime);
    // Slow connections kept at once for one peer address: a connection is slow once it has
    // waited the slow-head time for its request (idle, head or body); past the cap it is
    // closed, with 503 and Retry-After when it was not served yet. Requests that come whole at
    // once are never counted. Each server counts its own.
    void SetMaxConnectionsPerPeer(size_t aCount);
    void SetSlowHeadTime(std::chrono::milliseconds aTime);
    // Connections open at once from one address, and in all; past the overall budget the
    // oldest connections without a request in progress are closed first. The overall budget
    // is held below the process's descriptor limit.
    void SetMaxConnectionsPerAddress(size_t aCount);
    void SetMaxConnections(size_t aCount);
    // The slowest a body may arrive, in bytes a second, from the slow-head time after its
    // head ended: a body that falls behind is cut and answered 408. 0: no minimum.
    void SetMinBodyRate(size_t aBytesPerSecond);
    // The largest body read; past it 413, judged by the declared length before a byte is read
    // and by the running total of chunks. 0: no limit.
    void SetMaxBodyBytes(uint64_t aBytes);
    // Bodies over aLargeBytes: at most aPerPeer of them are read at once for one address, and
    // the bytes of all of them held at once stay within aTotalBytes; past it 503 with
    // Retry-After and aRefusal as the reason, as soon as such a body begins to arrive.
    void SetLargeBodies(size_t aLargeBytes, size_t aPerPeer, size_t aTotalBytes,
                        std::string aRefusal);
    // Workers made at start; requests from one address waiting at once for a worker.
    void SetWorkers(size_t aCount);
    void SetMaxWaitingPerAddress(size_t aCount);

    // Binds and listens with the system's longest accept queue; the port, or -1.
    int Bind(const std::string& aHost, int aPort);
    // Starts the I/O threads and the workers after a successful Bind.
    void Start();
    // Stops accepting, ends every connection and joins the threads; queued requests are
    // dropped, running handlers finish first.
    void Stop();
    bool Running() const;

    // The head's bounds, also stated in the documentation.
    static constexpr size_t MaxHeadBytes = 65536;
    static constexpr size_t MaxHeadFields = 100;
    // The longest chunk-size line, extensions included.
    static constexpr size_t MaxChunkLine = 4096;

    struct TImpl;

private:
    std::shared_ptr<TImpl> fImpl;
};

} // namespace kvt
