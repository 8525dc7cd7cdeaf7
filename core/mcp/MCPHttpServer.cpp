#include "core/mcp/MCPHttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <climits>
#include <condition_variable>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <thread>

namespace kvt {

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using TClock = std::chrono::steady_clock;

namespace {

// What a refused request may still be sending is read and thrown away up to these bounds.
// Clients that write their whole body before they read (Node's http client) lose the reply
// when the close resets the connection under them.
constexpr size_t kDrainBytes = 64u << 20;
// A peer that stops sending for kDrainPause is not waited for, nor one still sending after
// kDrainTime.
constexpr auto kDrainPause = std::chrono::seconds(1);
constexpr auto kDrainTime = std::chrono::seconds(10);
// Bytes read from a socket at once; the I/O thread's own buffer, so an idle connection holds
// none.
constexpr size_t kReadBytes = 16384;
// Descriptors kept free beside the connection budget: files, the listener, other servers.
constexpr size_t kSpareDescriptors = 256;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

std::string_view TrimBlanks(std::string_view aText) {
    while (!aText.empty() && (aText.front() == ' ' || aText.front() == '\t'))
        aText.remove_prefix(1);
    while (!aText.empty() && (aText.back() == ' ' || aText.back() == '\t'))
        aText.remove_suffix(1);
    return aText;
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

const char* StatusText(int aStatus) {
    switch (aStatus) {
    case 100: return "Continue";
    case 200: return "OK";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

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

// A Range header as the requests of this server may carry it: "bytes=" and ranges of digits.
bool IsRangeValue(std::string_view aValue) {
    if (aValue.substr(0, 6) != "bytes=") return false;
    aValue.remove_prefix(6);
    if (aValue.empty()) return false;
    size_t begin = 0;
    for (;;) {
        const size_t end = std::min(aValue.find(',', begin), aValue.size());
        const std::string_view range = TrimBlanks(aValue.substr(begin, end - begin));
        const size_t dash = range.find('-');
        if (dash == std::string_view::npos || range.size() == 1) return false;
        for (size_t i = 0; i < range.size(); ++i)
            if (i != dash && (range[i] < '0' || range[i] > '9')) return false;
        if (end == aValue.size()) return true;
        begin = end + 1;
    }
}

// Why a head (its bytes up to and with the empty line) is refused, or nullptr; the fields
// go to aRequest. Every line must end with CR LF, be no continuation of the line before, and
// put its name (a token) right before the colon; Host, Origin and Authorization come at most
// once, Content-Length is decimal digits, and a body is framed one way only.
const char* CheckHead(std::string_view aHead, TMCPHttpRequest& aRequest, int& aStatus) {
    aStatus = 400;
    const size_t lineEnd = aHead.find('\n');
    std::string_view line = aHead.substr(0, lineEnd);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const char* problem = MalformedRequestLine(line, aStatus)) return problem;
    aStatus = 400;
    {
        const size_t first = line.find(' ');
        const size_t second = line.find(' ', first + 1);
        aRequest.Method = std::string(line.substr(0, first));
        aRequest.Target = std::string(line.substr(first + 1, second - first - 1));
        aRequest.Version = std::string(line.substr(second + 1));
    }
    if (lineEnd == 0 || aHead[lineEnd - 1] != '\r') return "Header lines must end with CR LF";
    size_t counts[3] = {0, 0, 0};
    static constexpr std::string_view kSingle[3] = {"Host", "Origin", "Authorization"};
    static constexpr const char* kTwice[3] = {"More than one Host header",
                                              "More than one Origin header",
                                              "More than one Authorization header"};
    size_t at = lineEnd + 1;
    while (at < aHead.size()) {
        const size_t end = aHead.find('\n', at);
        if (end == std::string_view::npos) break;
        if (end == at || aHead[end - 1] != '\r') return "Header lines must end with CR LF";
        const std::string_view text = aHead.substr(at, end - 1 - at);
        at = end + 1;
        if (text.empty()) break;
        if (aRequest.Fields.size() >= TMCPHttpServer::MaxHeadFields)
            return "Too many header fields";
        const size_t colon = text.find(':');
        if (text.front() == ' ' || text.front() == '\t')
            return "Folded header lines are not accepted";
        if (text.find('\r') != std::string_view::npos) return "Bare CR in a header line";
        if (colon == std::string_view::npos || colon == 0) return "Malformed header line";
        const std::string_view name = text.substr(0, colon);
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return "Malformed header name";
        for (size_t k = 0; k < 3; ++k)
            if (EqualsIgnoringCase(name, kSingle[k]) && ++counts[k] > 1) return kTwice[k];
        const std::string_view value = TrimBlanks(text.substr(colon + 1));
        if (EqualsIgnoringCase(name, "Content-Length") &&
            (value.empty() || !std::all_of(value.begin(), value.end(),
                                           [](char ch) { return ch >= '0' && ch <= '9'; })))
            return "Content-Length must be decimal digits";
        aRequest.Fields.emplace_back(std::string(name), std::string(value));
    }
    const std::vector<std::string> codings = aRequest.Values("Transfer-Encoding");
    const std::vector<std::string> lengths = aRequest.Values("Content-Length");
    if (!codings.empty()) {
        if (!lengths.empty()) return "Content-Length and Transfer-Encoding together";
        if (codings.size() > 1 || codings.front().find(',') != std::string::npos) {
            // Only one coding is read, once: "chunked, chunked" frames nothing else.
            bool onlyChunked = true;
            for (const std::string& v : codings) {
                std::string_view rest = v;
                while (!rest.empty()) {
                    const size_t comma = std::min(rest.find(','), rest.size());
                    onlyChunked = onlyChunked &&
                                  EqualsIgnoringCase(TrimBlanks(rest.substr(0, comma)), "chunked");
                    rest.remove_prefix(std::min(comma + 1, rest.size()));
                }
            }
            if (onlyChunked) return "Malformed Transfer-Encoding";
            aStatus = 501;
            return "Transfer-Encoding not supported";
        }
        if (!EqualsIgnoringCase(codings.front(), "chunked")) {
            aStatus = 501;
            return "Transfer-Encoding not supported";
        }
        aRequest.HasBody = true;
    } else if (!lengths.empty()) {
        for (const std::string& v : lengths)
            if (v != lengths.front()) return "More than one Content-Length header";
        aRequest.HasBody = lengths.front().find_first_not_of('0') != std::string::npos;
    }
    for (const std::string& range : aRequest.Values("Range"))
        if (!IsRangeValue(range)) {
            aStatus = 416;
            return "Malformed Range header";
        }
    return nullptr;
}

// A body kept as it comes, never reserved ahead by its declared length.
struct TGrowingBody {
    using value_type = std::string;
    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(http::header<isRequest, Fields>&, value_type& aBody) : fBody(aBody) {}
        void init(const boost::optional<std::uint64_t>&, boost::beast::error_code& aError) {
            aError = {};
        }
        template <class Buffers>
        std::size_t put(const Buffers& aBuffers, boost::beast::error_code& aError) {
            size_t n = 0;
            for (const auto b : boost::beast::buffers_range_ref(aBuffers)) {
                fBody.append(static_cast<const char*>(b.data()), b.size());
                n += b.size();
            }
            aError = {};
            return n;
        }
        void finish(boost::beast::error_code& aError) { aError = {}; }

    private:
        value_type& fBody;
    };
};

using TParser = http::request_parser<TGrowingBody>;

std::string JsonError(const std::string& aText) {
    return "{\"error\":\"" + aText + "\"}";
}

size_t DescriptorBudget(size_t aWanted) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return aWanted;
    const size_t limit = static_cast<size_t>(files.rlim_cur);
    const size_t usable = limit > 2 * kSpareDescriptors ? limit - kSpareDescriptors : limit / 2;
    return std::min(aWanted, usable * 3 / 4);
}

} // namespace

std::vector<std::string> TMCPHttpRequest::Values(std::string_view aName) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : Fields)
        if (EqualsIgnoringCase(name, aName)) values.push_back(value);
    return values;
}

std::string TMCPHttpRequest::Value(std::string_view aName) const {
    for (const auto& [name, value] : Fields)
        if (EqualsIgnoringCase(name, aName)) return value;
    return {};
}

void TMCPHttpReply::Set(const std::string& aName, const std::string& aValue) {
    Headers.erase(std::remove_if(Headers.begin(), Headers.end(),
                                 [&](const auto& h) { return EqualsIgnoringCase(h.first, aName); }),
                  Headers.end());
    Headers.emplace_back(aName, aValue);
}

void TMCPHttpReply::Json(int aStatus, std::string aBody) {
    Status = aStatus;
    ContentType = "application/json";
    Body = std::move(aBody);
}

// --- The shared state -----------------------------------------------------------------------

struct TConnection;

struct TMCPHttpServer::TImpl : std::enable_shared_from_this<TImpl> {
    THeadCheck HeadCheck;
    THandler Handler;
    std::chrono::milliseconds RequestTime{10000};
    std::chrono::milliseconds BodyTime{30000};
    std::chrono::seconds KeepAlive{5};
    std::chrono::milliseconds SlowTime{1000};
    size_t MaxSlowPerPeer = 256;
    size_t MaxPerAddress = 1024;
    size_t MaxConnections = 16384;
    size_t MinBodyRate = 0;
    uint64_t MaxBody = 0;
    size_t LargeBytes = SIZE_MAX;
    size_t LargePerPeer = SIZE_MAX;
    size_t LargeTotalBytes = SIZE_MAX;
    std::string LargeRefusal = "Too many large request bodies at once";
    size_t Workers = 8;
    size_t MaxWaitingPerAddress = 256;

    // I/O: one context per thread, each connection on one of them.
    std::vector<std::unique_ptr<net::io_context>> Contexts;
    std::vector<std::unique_ptr<net::executor_work_guard<net::io_context::executor_type>>> Guards;
    std::vector<std::thread> IoThreads;
    std::unique_ptr<tcp::acceptor> Acceptor;
    size_t NextContext = 0;
    std::atomic<bool> Stopping{false};
    std::atomic<bool> IsRunning{false};

    // Per address and overall, under Lock.
    std::mutex Lock;
    std::map<std::string, size_t> Open;
    std::map<std::string, size_t> Slow;
    std::map<std::string, size_t> Large;
    size_t LargeHeld = 0;
    size_t OpenTotal = 0;
    uint64_t NextId = 0;
    std::map<uint64_t, std::weak_ptr<TConnection>> All;
    // Connections without a request in progress, the longest waiting first.
    std::map<uint64_t, std::weak_ptr<TConnection>> Idle;
    uint64_t NextIdleTurn = 0;

    // The workers and their queues, per address served in turn.
    std::mutex QueueLock;
    std::condition_variable QueueReady;
    std::map<std::string, std::deque<std::function<void()>>> Jobs;
    std::deque<std::string> Turns;
    std::vector<std::thread> WorkerThreads;
    bool WorkersStopping = false;
    // Requests waiting, for the workers that look without the lock; workers asleep.
    std::atomic<size_t> Queued{0};
    size_t Sleeping = 0;

    void Accept();
    // Why the request cannot wait for a worker, or nullptr when it waits.
    const char* Enqueue(const std::string& aPeer, std::function<void()> aJob);
    void Work();
    std::function<void()> NextJob();
};

// One connection, on one I/O context; every member is touched on that context's thread only.
struct TConnection : std::enable_shared_from_this<TConnection> {
    enum class TPhase { Idle, Head, Body, Serving, Writing, Draining, Closed };

    TConnection(std::shared_ptr<TMCPHttpServer::TImpl> aServer, tcp::socket aSocket,
                std::string aPeer, uint64_t aId)
        : Server(std::move(aServer)), Socket(std::move(aSocket)), Timer(Socket.get_executor()),
          Peer(std::move(aPeer)), Id(aId) {}

    std::shared_ptr<TMCPHttpServer::TImpl> Server;
    tcp::socket Socket;
    net::steady_timer Timer;
    std::string Peer;
    const uint64_t Id;
    TPhase Phase = TPhase::Idle;
    bool Served = false;
    bool SlowHeld = false;
    bool LargeHeld = false;
    size_t LargeBytesHeld = 0;
    uint64_t IdleTurn = 0;
    bool Reading = false;
    std::string Pending;
    TClock::time_point WaitSince = TClock::now();
    TClock::time_point HeadSince;
    TClock::time_point BodySince;
    size_t BodyBytes = 0;
    size_t Scanned = 0;
    size_t Lines = 0;
    std::optional<TParser> Parser;
    TMCPHttpRequest Request;
    TMCPHttpReply Base;
    std::string Out;
    size_t Drained = 0;
    TClock::time_point DrainUntil;
    TClock::time_point DrainedLast;

    void Begin() {
        // Accepted while the server stopped: it has no place among the connections it ends.
        if (Server->Stopping) return Close();
        boost::system::error_code ignored;
        Socket.set_option(tcp::no_delay(true), ignored);
        Socket.non_blocking(true, ignored);
        StartWaiting();
    }

    // --- Bookkeeping shared with the other connections

    void MarkIdle(bool aIdle) {
        std::lock_guard lock(Server->Lock);
        if (IdleTurn != 0) Server->Idle.erase(IdleTurn);
        IdleTurn = 0;
        if (aIdle) {
            IdleTurn = ++Server->NextIdleTurn;
            Server->Idle.emplace(IdleTurn, weak_from_this());
        }
    }

    bool TakeSlow() {
        if (SlowHeld) return true;
        std::lock_guard lock(Server->Lock);
        size_t& n = Server->Slow[Peer];
        if (n >= Server->MaxSlowPerPeer) {
            if (n == 0) Server->Slow.erase(Peer);
            return false;
        }
        ++n;
        SlowHeld = true;
        return true;
    }

    void ReleaseSlow() {
        if (!SlowHeld) return;
        std::lock_guard lock(Server->Lock);
        const auto i = Server->Slow.find(Peer);
        if (i != Server->Slow.end() && --i->second == 0) Server->Slow.erase(i);
        SlowHeld = false;
    }

    // A place among the large bodies for a body now aBytes long; false when the address reads
    // its most already or the bytes of all large bodies would pass their bound.
    bool HoldLarge(size_t aBytes) {
        std::lock_guard lock(Server->Lock);
        if (!LargeHeld) {
            size_t& n = Server->Large[Peer];
            if (n >= Server->LargePerPeer) {
                if (n == 0) Server->Large.erase(Peer);
                return false;
            }
            ++n;
            LargeHeld = true;
        }
        if (aBytes > LargeBytesHeld) {
            const size_t more = aBytes - LargeBytesHeld;
            if (Server->LargeHeld + more > Server->LargeTotalBytes) return false;
            Server->LargeHeld += more;
            LargeBytesHeld = aBytes;
        }
        return true;
    }

    void ReleaseLarge() {
        std::lock_guard lock(Server->Lock);
        if (LargeHeld) {
            const auto i = Server->Large.find(Peer);
            if (i != Server->Large.end() && --i->second == 0) Server->Large.erase(i);
        }
        Server->LargeHeld -= LargeBytesHeld;
        LargeHeld = false;
        LargeBytesHeld = 0;
    }

    // --- Phases

    // Waits for the next request (or reads one already here).
    void StartWaiting() {
        Phase = TPhase::Idle;
        ReleaseSlow();
        ReleaseLarge();
        Parser.reset();
        Request = {};
        Base = {};
        BodyBytes = 0;
        WaitSince = TClock::now();
        if (Pending.capacity() > kReadBytes && Pending.empty()) std::string().swap(Pending);
        if (!Pending.empty()) {
            Phase = TPhase::Head;
            HeadSince = WaitSince;
            Consume();
            return;
        }
        MarkIdle(true);
        Arm();
        Read();
    }

    void Read() {
        if (Reading || Phase == TPhase::Closed) return;
        if (Server->Stopping) return Close();
        Reading = true;
        Socket.async_wait(tcp::socket::wait_read,
                          [self = shared_from_this()](const boost::system::error_code& aError) {
                              self->Reading = false;
                              self->Readable(aError);
                          });
    }

    void Readable(const boost::system::error_code& aError) {
        if (Phase == TPhase::Closed) return;
        if (aError) return Close();
        if (Phase == TPhase::Draining) return Drain();
        if (Phase == TPhase::Serving || Phase == TPhase::Writing) return;
        thread_local std::array<char, kReadBytes> buffer;
        boost::system::error_code error;
        const size_t n = Socket.read_some(net::buffer(buffer), error);
        if (error == net::error::would_block) return Read();
        if (error || n == 0) return Close();
        if (Phase == TPhase::Idle) {
            MarkIdle(false);
            Phase = TPhase::Head;
            HeadSince = TClock::now();
        }
        try {
            Pending.append(buffer.data(), n);
            Consume();
        } catch (const std::bad_alloc&) {
            Refuse(503, "Out of memory", false);
        } catch (const std::exception&) {
            Refuse(400, "Malformed request", false);
        }
    }

    // Parses what has come; reads on when more is needed.
    void Consume() {
        if (Phase == TPhase::Head) {
            // The head ends at its first empty line after the request line.
            const size_t first = Pending.find('\n');
            const size_t end = first == std::string::npos
                                   ? first
                                   : Pending.find("\n\r\n", std::max(first, Scanned));
            // Bytes already searched are not searched again, however the head trickles in;
            // its lines are counted as they come.
            const size_t from = std::min(Scanned + 2, Pending.size());
            Lines += static_cast<size_t>(std::count(
                Pending.begin() + static_cast<std::ptrdiff_t>(from), Pending.end(), '\n'));
            Scanned = Pending.size() > 2 ? Pending.size() - 2 : 0;
            if (end == std::string::npos && Lines > TMCPHttpServer::MaxHeadFields + 1)
                return Refuse(400, "Too many header fields", false);
            if (end == std::string::npos || end + 3 > TMCPHttpServer::MaxHeadBytes) {
                if (Pending.size() >= TMCPHttpServer::MaxHeadBytes)
                    return Refuse(400, "Request head too large", false);
                Arm();
                return Read();
            }
            const size_t headSize = end + 3;
            int status = 400;
            if (const char* problem =
                    CheckHead(std::string_view(Pending).substr(0, headSize), Request, status))
                return Refuse(status, problem, false);
            Request.PeerAddress = Peer;
            Parser.emplace();
            Parser->header_limit(static_cast<std::uint32_t>(TMCPHttpServer::MaxHeadBytes));
            // The declared length is judged after the head check (a refusal for the token or
            // the origin comes first); chunks count against the limit as they come.
            // (No limit is the largest one: the parser takes an empty limit as one exceeded.)
            Parser->body_limit(std::numeric_limits<std::uint64_t>::max());
            Parser->eager(true);
            boost::beast::error_code error;
            const size_t used = Parser->put(net::buffer(Pending.data(), headSize), error);
            if (error == http::error::need_more) error = {};
            if (error || used != headSize || !Parser->is_header_done())
                return Refuse(400, "Malformed request", false);
            Pending.erase(0, headSize);
            Scanned = 0;
            Lines = 0;
            Base = {};
            if (Server->HeadCheck && !Server->HeadCheck(Request, Base)) {
                if (Request.HasBody) Base.Close = Base.UnreadBody = true;
                return Send(std::move(Base));
            }
            if (const uint64_t limit = Base.BodyLimit > 0 ? Base.BodyLimit : Server->MaxBody;
                limit > 0) {
                if (Parser->content_length().value_or(0) > limit)
                    return Refuse(413, "Request body too large", true);
                Parser->body_limit(limit);
            }
            if (!Parser->is_done()) {
                if (EqualsIgnoringCase(Request.Value("Expect"), "100-continue")) {
                    const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
                    boost::system::error_code ignored;
                    net::write(Socket, net::buffer(go), ignored);
                }
                Phase = TPhase::Body;
                BodySince = TClock::now();
            }
        }
        if (Phase == TPhase::Body && !Pending.empty()) {
            boost::beast::error_code error;
            const size_t used = Parser->put(net::buffer(Pending), error);
            if (error == http::error::need_more) error = {};
            if (error == http::error::body_limit)
                return Refuse(413, "Request body too large", true);
            if (error) return Refuse(400, "Malformed chunked body", true);
            Pending.erase(0, used);
            BodyBytes += used;
            const std::string& body = Parser->get().body();
            const uint64_t declared = Parser->content_length().value_or(0);
            if ((declared > Server->LargeBytes || body.size() > Server->LargeBytes) &&
                !HoldLarge(body.size())) {
                Base.Set("Retry-After", "1");
                return Refuse(503, Server->LargeRefusal, true);
            }
            // A chunk line that does not end within its bound.
            if (!Parser->is_done() && Pending.size() > TMCPHttpServer::MaxChunkLine)
                return Refuse(400, "Chunk line too long", true);
        }
        if (Phase == TPhase::Body && !Parser->is_done()) {
            Arm();
            return Read();
        }
        Dispatch();
    }

    // The request is whole: to a worker.
    void Dispatch() {
        Phase = TPhase::Serving;
        Timer.cancel();
        ReleaseSlow();
        // Read whole: the place goes to the next large body.
        ReleaseLarge();
        MarkIdle(false);
        Request.Body = std::move(Parser->get().body());
        Parser.reset();
        if (!Server->Handler) return Send(std::move(Base));
        auto self = shared_from_this();
        const char* refused = Server->Enqueue(Peer, [self] {
            TMCPHttpReply reply = self->Base;
            try {
                self->Server->Handler(self->Request, reply);
            } catch (...) {
                reply = self->Base;
                reply.Json(500, JsonError("Internal server error"));
            }
            try {
                self->SendFromWorker(std::move(reply));
            } catch (const std::exception&) {
                // No memory for the reply: the connection ends.
                net::post(self->Socket.get_executor(), [self] { self->Close(); });
            }
        });
        if (refused != nullptr) {
            Base.Set("Retry-After", "1");
            Refuse(503, refused, false);
        }
    }

    // Answers with the request's base headers and closes.
    void Refuse(int aStatus, const std::string& aText, bool aInBody) {
        TMCPHttpReply reply = aInBody ? Base : TMCPHttpReply{};
        if (!aInBody)
            for (const auto& h : Base.Headers)
                if (h.first == "Retry-After") reply.Headers.push_back(h);
        reply.Json(aStatus, JsonError(aText));
        reply.Close = reply.UnreadBody = true;
        Send(std::move(reply));
    }

    // The reply's bytes into Out; what follows it: the connection's end, after draining what
    // the peer may still send.
    struct TAfter {
        bool Close = false;
        bool Drain = false;
    };
    TAfter Compose(TMCPHttpReply aReply) {
        // A refusal ends its connection, as does a peer that asks for it.
        if (aReply.Status >= 400 || EqualsIgnoringCase(Request.Value("Connection"), "close"))
            aReply.Close = true;
        std::vector<std::pair<std::string, std::string>> headers = std::move(aReply.Headers);
        if (aReply.Close)
            headers.emplace_back("Connection", "close");
        else
            headers.emplace_back("Keep-Alive",
                                 "timeout=" + std::to_string(Server->KeepAlive.count()));
        if (!aReply.Body.empty() && !aReply.ContentType.empty())
            headers.emplace_back("Content-Type", aReply.ContentType);
        headers.emplace_back("Content-Length", std::to_string(aReply.Body.size()));
        const bool head = Request.Method == "HEAD";
        if (head) headers.emplace_back("Accept-Ranges", "bytes");
        std::stable_sort(headers.begin(), headers.end(), [](const auto& a, const auto& b) {
            return LessIgnoringCase(a.first, b.first);
        });
        Out =
            "HTTP/1.1 " + std::to_string(aReply.Status) + " " + StatusText(aReply.Status) + "\r\n";
        for (const auto& [name, value] : headers)
            Out += name + ": " + value + "\r\n";
        Out += "\r\n";
        if (!head) Out += aReply.Body;
        return {aReply.Close, aReply.UnreadBody};
    }

    void Send(TMCPHttpReply aReply) {
        if (Phase == TPhase::Closed) return;
        Timer.cancel();
        ReleaseLarge();
        MarkIdle(false);
        WriteOut(0, Compose(std::move(aReply)));
    }

    // On the worker that made the reply: the connection does nothing else while its request is
    // served, so the reply goes out from here as far as the socket takes it at once, without a
    // turn of the I/O thread; the rest, and what follows, on the I/O thread.
    void SendFromWorker(TMCPHttpReply aReply) {
        const TAfter after = Compose(std::move(aReply));
        size_t sent = 0;
        boost::system::error_code error;
        while (sent < Out.size() && !error)
            sent += Socket.write_some(net::buffer(Out.data() + sent, Out.size() - sent), error);
        if (error == net::error::would_block || error == net::error::try_again) error = {};
        net::post(Socket.get_executor(), [self = shared_from_this(), sent, after, error] {
            if (self->Phase == TPhase::Closed) return;
            if (error) return self->Close();
            if (sent == self->Out.size()) return self->Written({}, after.Close, after.Drain);
            self->WriteOut(sent, after);
        });
    }

    void WriteOut(size_t aFrom, TAfter aAfter) {
        Phase = TPhase::Writing;
        // A reply that does not leave within the time a body has ends the connection.
        Timer.expires_after(Server->BodyTime);
        Timer.async_wait([self = shared_from_this()](const boost::system::error_code& e) {
            if (!e && self->Phase == TPhase::Writing) self->Close();
        });
        net::async_write(
            Socket, net::buffer(Out.data() + aFrom, Out.size() - aFrom),
            [self = shared_from_this(), aAfter](const boost::system::error_code& aError, size_t) {
                self->Written(aError, aAfter.Close, aAfter.Drain);
            });
    }

    void Written(const boost::system::error_code& aError, bool aClose, bool aDrain) {
        if (Phase == TPhase::Closed) return;
        Timer.cancel();
        std::string().swap(Out);
        if (aError || Server->Stopping) return Close();
        Served = true;
        if (!aClose) return StartWaiting();
        if (!aDrain) return Close();
        boost::system::error_code ignored;
        Socket.shutdown(tcp::socket::shutdown_send, ignored);
        Phase = TPhase::Draining;
        std::string().swap(Pending);
        Drained = 0;
        DrainUntil = TClock::now() + kDrainTime;
        DrainedLast = TClock::now();
        ArmDrain();
        Read();
    }

    void ArmDrain() {
        Timer.expires_at(std::min(DrainUntil, DrainedLast + kDrainPause));
        Timer.async_wait([self = shared_from_this()](const boost::system::error_code& e) {
            if (e || self->Phase != TPhase::Draining) return;
            const auto now = TClock::now();
            if (now >= self->DrainUntil || now >= self->DrainedLast + kDrainPause)
                return self->Close();
            self->ArmDrain();
        });
    }

    // A bounded amount a turn: a peer that sends fast does not hold the I/O thread.
    void Drain() {
        thread_local std::array<char, kReadBytes> sink;
        for (int reads = 0; reads < 16; ++reads) {
            boost::system::error_code error;
            const size_t n = Socket.read_some(net::buffer(sink), error);
            if (error == net::error::would_block) return Read();
            if (error || n == 0) return Close();
            Drained += n;
            DrainedLast = TClock::now();
            if (Drained >= kDrainBytes || DrainedLast >= DrainUntil) return Close();
        }
        net::post(Socket.get_executor(), [self = shared_from_this()] {
            if (self->Phase == TPhase::Draining) self->Read();
        });
    }

    // The earliest time something is due in the phase the connection is in.
    void Arm() {
        TClock::time_point due = TClock::time_point::max();
        if (Phase == TPhase::Idle)
            due = WaitSince +
                  (Served ? std::chrono::duration_cast<std::chrono::milliseconds>(Server->KeepAlive)
                          : Server->RequestTime);
        if (Phase == TPhase::Head) due = HeadSince + Server->RequestTime;
        if (Phase == TPhase::Body) {
            due = BodySince + Server->BodyTime;
            if (Server->MinBodyRate > 0)
                due = std::min(due, BodySince + Server->SlowTime +
                                        std::chrono::microseconds(static_cast<int64_t>(
                                            (BodyBytes + 1) * 1000000.0 /
                                            static_cast<double>(Server->MinBodyRate))));
        }
        if (!SlowHeld) due = std::min(due, WaitSince + Server->SlowTime);
        Timer.expires_at(due);
        Timer.async_wait([self = shared_from_this()](const boost::system::error_code& e) {
            if (!e) self->Due();
        });
    }

    void Due() {
        if (Phase != TPhase::Idle && Phase != TPhase::Head && Phase != TPhase::Body) return;
        const auto now = TClock::now();
        if (!SlowHeld && now >= WaitSince + Server->SlowTime && !TakeSlow()) {
            // Past the address's share of slow connections: one not served yet hears why.
            if (Served && Phase == TPhase::Idle) return Close();
            Base.Set("Retry-After", "1");
            return Refuse(503,
                          "Too many slow connections from this address: at most " +
                              std::to_string(Server->MaxSlowPerPeer) +
                              " may wait for their request at once",
                          Phase == TPhase::Body);
        }
        if (Phase == TPhase::Idle &&
            now >= WaitSince + (Served ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                             Server->KeepAlive)
                                       : Server->RequestTime))
            return Close();
        if (Phase == TPhase::Head && now >= HeadSince + Server->RequestTime) return Close();
        if (Phase == TPhase::Body) {
            if (now >= BodySince + Server->BodyTime)
                return Refuse(408,
                              "Request body too slow: it did not arrive within " +
                                  std::to_string(Server->BodyTime.count() / 1000) + " s",
                              true);
            if (Server->MinBodyRate > 0 &&
                now >= BodySince + Server->SlowTime +
                           std::chrono::microseconds(
                               static_cast<int64_t>((BodyBytes + 1) * 1000000.0 /
                                                    static_cast<double>(Server->MinBodyRate))))
                return Refuse(408,
                              "Request body too slow: it must arrive at " +
                                  std::to_string(Server->MinBodyRate) + " bytes a second or faster",
                              true);
        }
        Arm();
    }

    void Close() {
        if (Phase == TPhase::Closed) return;
        Phase = TPhase::Closed;
        // Places are given back before the socket goes, so that a peer that sees the end can
        // take them at once.
        ReleaseSlow();
        ReleaseLarge();
        boost::system::error_code ignored;
        Timer.cancel();
        Socket.shutdown(tcp::socket::shutdown_both, ignored);
        Socket.close(ignored);
        std::lock_guard lock(Server->Lock);
        if (IdleTurn != 0) Server->Idle.erase(IdleTurn);
        IdleTurn = 0;
        Server->All.erase(Id);
        const auto i = Server->Open.find(Peer);
        if (i != Server->Open.end() && --i->second == 0) Server->Open.erase(i);
        --Server->OpenTotal;
    }
};

void TMCPHttpServer::TImpl::Accept() {
    if (Stopping) return;
    net::io_context& context = *Contexts[NextContext++ % Contexts.size()];
    Acceptor->async_accept(context, [self = shared_from_this()](
                                        const boost::system::error_code& aError,
                                        tcp::socket aSocket) {
        if (self->Stopping) return;
        if (aError) {
            // Out of descriptors or memory: others are closed soon.
            auto wait = std::make_shared<net::steady_timer>(self->Acceptor->get_executor(),
                                                            std::chrono::milliseconds(5));
            wait->async_wait([self, wait](const boost::system::error_code&) { self->Accept(); });
            return;
        }
        try {
            boost::system::error_code error;
            const tcp::endpoint remote = aSocket.remote_endpoint(error);
            std::string peer = error ? std::string() : remote.address().to_string();
            std::shared_ptr<TConnection> evict;
            const char* refusal = nullptr;
            uint64_t id = 0;
            {
                std::lock_guard lock(self->Lock);
                if (self->Open[peer] >= self->MaxPerAddress) {
                    refusal = "Too many connections from this address";
                } else if (self->OpenTotal >= self->MaxConnections) {
                    // The longest idle goes first; without one the newcomer is refused.
                    while (!self->Idle.empty() && !evict) {
                        evict = self->Idle.begin()->second.lock();
                        self->Idle.erase(self->Idle.begin());
                        if (evict) evict->IdleTurn = 0;
                    }
                    if (!evict) refusal = "Too many connections";
                }
                if (refusal == nullptr) {
                    ++self->Open[peer];
                    ++self->OpenTotal;
                    id = ++self->NextId;
                } else if (self->Open[peer] == 0) {
                    self->Open.erase(peer);
                }
            }
            if (evict) net::post(evict->Socket.get_executor(), [evict] { evict->Close(); });
            if (refusal != nullptr) {
                const std::string body = JsonError(refusal);
                const std::string reply =
                    "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(body.size()) +
                    "\r\nContent-Type: application/json\r\nRetry-After: 1\r\n\r\n" + body;
                aSocket.non_blocking(true, error);
                aSocket.write_some(net::buffer(reply), error);
                aSocket.close(error);
            } else {
                auto connection = std::make_shared<TConnection>(self, std::move(aSocket), peer, id);
                {
                    std::lock_guard lock(self->Lock);
                    self->All.emplace(id, connection);
                }
                net::post(connection->Socket.get_executor(), [connection] { connection->Begin(); });
            }
        } catch (const std::exception&) {
            // A connection that cannot be had (memory) is dropped; the server goes on.
        }
        self->Accept();
    });
}

const char* TMCPHttpServer::TImpl::Enqueue(const std::string& aPeer, std::function<void()> aJob) {
    {
        std::lock_guard lock(QueueLock);
        if (WorkersStopping) return "Server stopping";
        if (WorkerThreads.empty()) return "No worker thread could be started";
        std::deque<std::function<void()>>& jobs = Jobs[aPeer];
        if (jobs.size() >= MaxWaitingPerAddress)
            return "Too many requests waiting from this address";
        if (jobs.empty()) Turns.push_back(aPeer);
        jobs.push_back(std::move(aJob));
        Queued.fetch_add(1, std::memory_order_relaxed);
        // A worker looking for work takes it without being woken.
        if (Sleeping == 0) return nullptr;
    }
    QueueReady.notify_one();
    return nullptr;
}

std::function<void()> TMCPHttpServer::TImpl::NextJob() {
    if (Turns.empty()) return {};
    const std::string peer = std::move(Turns.front());
    Turns.pop_front();
    const auto i = Jobs.find(peer);
    std::function<void()> job = std::move(i->second.front());
    i->second.pop_front();
    Queued.fetch_sub(1, std::memory_order_relaxed);
    if (i->second.empty())
        Jobs.erase(i);
    else
        Turns.push_back(peer);
    return job;
}

void TMCPHttpServer::TImpl::Work() {
    // A worker that has just finished looks for the next request a little while before it
    // sleeps: the wake-up of a sleeping thread costs a request more than the look.
    const bool spin = std::thread::hardware_concurrency() > 1;
    std::unique_lock lock(QueueLock);
    for (;;) {
        if (spin && Turns.empty() && !WorkersStopping) {
            lock.unlock();
            const auto until = TClock::now() + std::chrono::microseconds(200);
            while (Queued.load(std::memory_order_relaxed) == 0 && TClock::now() < until)
                std::this_thread::yield();
            lock.lock();
        }
        ++Sleeping;
        QueueReady.wait(lock, [this] { return WorkersStopping || !Turns.empty(); });
        --Sleeping;
        if (WorkersStopping) return;
        std::function<void()> job = NextJob();
        lock.unlock();
        try {
            job();
        } catch (...) {
        }
        job = nullptr;
        lock.lock();
    }
}

// --- The server ------------------------------------------------------------------------------

TMCPHttpServer::TMCPHttpServer() : fImpl(std::make_shared<TImpl>()) {}

TMCPHttpServer::~TMCPHttpServer() {
    Stop();
}

void TMCPHttpServer::SetHeadCheck(THeadCheck aCheck) {
    fImpl->HeadCheck = std::move(aCheck);
}
void TMCPHttpServer::SetHandler(THandler aHandler) {
    fImpl->Handler = std::move(aHandler);
}
void TMCPHttpServer::SetRequestTime(std::chrono::milliseconds aTime) {
    fImpl->RequestTime = aTime;
}
void TMCPHttpServer::SetBodyTime(std::chrono::milliseconds aTime) {
    fImpl->BodyTime = aTime;
}
void TMCPHttpServer::SetKeepAliveTime(std::chrono::seconds aTime) {
    fImpl->KeepAlive = aTime;
}
void TMCPHttpServer::SetMaxConnectionsPerPeer(size_t aCount) {
    fImpl->MaxSlowPerPeer = aCount;
}
void TMCPHttpServer::SetSlowHeadTime(std::chrono::milliseconds aTime) {
    fImpl->SlowTime = aTime;
}
void TMCPHttpServer::SetMaxConnectionsPerAddress(size_t aCount) {
    fImpl->MaxPerAddress = aCount;
}
void TMCPHttpServer::SetMaxConnections(size_t aCount) {
    fImpl->MaxConnections = aCount;
}
void TMCPHttpServer::SetMinBodyRate(size_t aBytesPerSecond) {
    fImpl->MinBodyRate = aBytesPerSecond;
}
void TMCPHttpServer::SetMaxBodyBytes(uint64_t aBytes) {
    fImpl->MaxBody = aBytes;
}
void TMCPHttpServer::SetWorkers(size_t aCount) {
    fImpl->Workers = aCount;
}
void TMCPHttpServer::SetMaxWaitingPerAddress(size_t aCount) {
    fImpl->MaxWaitingPerAddress = aCount;
}

void TMCPHttpServer::SetLargeBodies(size_t aLargeBytes, size_t aPerPeer, size_t aTotalBytes,
                                    std::string aRefusal) {
    fImpl->LargeBytes = aLargeBytes;
    fImpl->LargePerPeer = aPerPeer;
    fImpl->LargeTotalBytes = aTotalBytes;
    fImpl->LargeRefusal = std::move(aRefusal);
}

int TMCPHttpServer::Bind(const std::string& aHost, int aPort) {
    TImpl& s = *fImpl;
    try {
        if (s.Contexts.empty()) {
            const size_t threads =
                std::clamp<size_t>(std::thread::hardware_concurrency() / 4, 1, 2);
            for (size_t i = 0; i < threads; ++i)
                s.Contexts.push_back(std::make_unique<net::io_context>(1));
        }
        boost::system::error_code error;
        net::ip::address address = EqualsIgnoringCase(aHost, "localhost")
                                       ? net::ip::make_address("127.0.0.1")
                                       : net::ip::make_address(aHost, error);
        if (error) {
            // A name: its first address.
            tcp::resolver resolver(*s.Contexts.front());
            const auto found = resolver.resolve(aHost, std::to_string(aPort));
            if (found.empty()) return -1;
            address = found.begin()->endpoint().address();
        }
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(aPort));
        auto acceptor = std::make_unique<tcp::acceptor>(*s.Contexts.front());
        acceptor->open(endpoint.protocol());
        // Only SO_REUSEADDR, so that a restart binds at once and no second server shares the
        // port.
        acceptor->set_option(tcp::acceptor::reuse_address(true));
        acceptor->bind(endpoint);
        // The system caps the queue at its own maximum.
        acceptor->listen(INT_MAX);
        const int port = acceptor->local_endpoint().port();
        s.Acceptor = std::move(acceptor);
        return port;
    } catch (const std::exception&) {
        return -1;
    }
}

void TMCPHttpServer::Start() {
    TImpl& s = *fImpl;
    if (!s.Acceptor || s.IsRunning) return;
    s.MaxConnections = DescriptorBudget(s.MaxConnections);
    // The workers are made now, as many as can be had; with none, requests are refused.
    for (size_t i = 0; i < s.Workers; ++i) {
        try {
            std::thread worker([impl = fImpl.get()] { impl->Work(); });
            std::lock_guard lock(s.QueueLock);
            s.WorkerThreads.push_back(std::move(worker));
        } catch (const std::exception&) {
            break;
        }
    }
    s.Stopping = false;
    for (auto& context : s.Contexts)
        s.Guards.push_back(
            std::make_unique<net::executor_work_guard<net::io_context::executor_type>>(
                context->get_executor()));
    s.Accept();
    for (auto& context : s.Contexts) {
        try {
            s.IoThreads.emplace_back([c = context.get()] {
                for (;;) {
                    try {
                        c->run();
                        return;
                    } catch (...) {
                        // A handler that failed ends its connection only.
                    }
                }
            });
        } catch (const std::exception&) {
            if (s.IoThreads.empty()) throw;
        }
    }
    s.IsRunning = true;
}

void TMCPHttpServer::Stop() {
    TImpl& s = *fImpl;
    if (!s.IsRunning) {
        s.Acceptor.reset();
        return;
    }
    s.Stopping = true;
    // Handlers at work finish (the component releases those waiting for it first); queued
    // requests are dropped.
    {
        std::lock_guard lock(s.QueueLock);
        s.WorkersStopping = true;
        s.Jobs.clear();
        s.Turns.clear();
    }
    s.QueueReady.notify_all();
    for (std::thread& t : s.WorkerThreads)
        t.join();
    s.WorkerThreads.clear();
    net::post(s.Acceptor->get_executor(), [impl = fImpl] {
        boost::system::error_code ignored;
        impl->Acceptor->close(ignored);
    });
    std::vector<std::shared_ptr<TConnection>> open;
    {
        std::lock_guard lock(s.Lock);
        for (auto& [id, weak] : s.All)
            if (auto c = weak.lock()) open.push_back(std::move(c));
    }
    for (auto& c : open)
        net::post(c->Socket.get_executor(), [c] { c->Close(); });
    open.clear();
    s.Guards.clear();
    for (std::thread& t : s.IoThreads)
        t.join();
    s.IoThreads.clear();
    for (auto& context : s.Contexts)
        context->restart();
    // Whatever is still queued (a late reply) is run to its end on this thread.
    for (auto& context : s.Contexts)
        context->poll();
    s.Acceptor.reset();
    s.IsRunning = false;
}

bool TMCPHttpServer::Running() const {
    return fImpl->IsRunning;
}

} // namespace kvt
