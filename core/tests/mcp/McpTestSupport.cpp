#include "McpTestSupport.h"

#include "core/rtl/Exception.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kvt::test {

void EnsureApp() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "core_tests_mcp";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

void RunClient(const std::function<void()>& aClient, int aTimeoutMs) {
    EnsureApp();
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::exception_ptr error;
    std::thread client([&] {
        try {
            aClient();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.quit(); });
    guard.start(aTimeoutMs);
    if (!done) loop.exec();
    const bool finished = done.load();
    client.join(); // a client past its time still ends through its socket time-outs
    EXPECT_TRUE(finished) << "client did not finish in time";
    if (error) std::rethrow_exception(error);
}

std::string THttpReply::Header(const std::string& aName) const {
    for (const auto& [name, value] : Headers)
        if (strcasecmp(name.c_str(), aName.c_str()) == 0) return value;
    return {};
}

bool THttpReply::HasHeader(const std::string& aName) const {
    for (const auto& [name, value] : Headers)
        if (strcasecmp(name.c_str(), aName.c_str()) == 0) return true;
    return false;
}

int ConnectLoopback(uint16_t aPort, int aTimeoutMs) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval tv{aTimeoutMs / 1000, (aTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(aPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ConnectFrom(const char* aSource, uint16_t aPort, int aTimeoutMs) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, aSource, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(aPort);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    timeval tv{aTimeoutMs / 1000, (aTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Asks the kernel's socket diagnostics for the TCP sockets of the server on aPort in aStates
// and hands each to aEach; false when the diagnostics cannot be read.
bool EachServerSocket(uint16_t aPort, uint32_t aStates,
                      const std::function<void(const inet_diag_msg&)>& aEach) {
    const int nl = ::socket(AF_NETLINK, SOCK_DGRAM, NETLINK_SOCK_DIAG);
    if (nl < 0) return false;
    struct {
        nlmsghdr Header;
        inet_diag_req_v2 Request;
    } message{};
    message.Header.nlmsg_len = sizeof message;
    message.Header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.Header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.Request.sdiag_family = AF_INET;
    message.Request.sdiag_protocol = IPPROTO_TCP;
    message.Request.idiag_states = aStates;
    message.Request.id.idiag_sport = htons(aPort);
    if (::send(nl, &message, sizeof message, 0) < 0) {
        ::close(nl);
        return false;
    }
    alignas(nlmsghdr) static thread_local char buf[65536];
    for (bool end = false; !end;) {
        const ssize_t got = ::recv(nl, buf, sizeof buf, 0);
        if (got <= 0) break;
        for (size_t at = 0; at + sizeof(nlmsghdr) <= static_cast<size_t>(got);) {
            const auto* h = reinterpret_cast<const nlmsghdr*>(buf + at);
            if (h->nlmsg_len < sizeof(nlmsghdr) || at + h->nlmsg_len > static_cast<size_t>(got))
                break;
            if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                end = true;
                break;
            }
            const auto* d = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
            if (ntohs(d->id.idiag_sport) == aPort) aEach(*d);
            at += NLMSG_ALIGN(h->nlmsg_len);
        }
    }
    ::close(nl);
    return true;
}

namespace {

// The bytes waiting unread in each established socket of the server on aPort, by the port of
// its peer; empty when the kernel's socket diagnostics cannot be read.
std::map<uint16_t, uint32_t> ServerReadQueues(uint16_t aPort,
                                              uint32_t aStates = 1u << TCP_ESTABLISHED) {
    std::map<uint16_t, uint32_t> queues;
    EachServerSocket(aPort, aStates, [&](const inet_diag_msg& d) {
        queues[ntohs(d.id.idiag_dport)] = d.idiag_rqueue;
    });
    return queues;
}

} // namespace

bool WaitUntilServerHasRead(uint16_t aPort, const std::vector<int>& aFds, int aTimeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(aTimeoutMs);
    for (;;) {
        bool read = true;
        const std::map<uint16_t, uint32_t> queues = ServerReadQueues(aPort);
        for (const int fd : aFds) {
            int unsent = 0;
            ::ioctl(fd, SIOCOUTQ, &unsent);
            sockaddr_in local{};
            socklen_t size = sizeof local;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
            const auto q = queues.find(ntohs(local.sin_port));
            read = read && unsent == 0 && q != queues.end() && q->second == 0;
        }
        if (read) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

uint16_t LocalPort(int aFd) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    ::getsockname(aFd, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}

bool WaitUntilServerClosed(uint16_t aPort, uint16_t aPeerPort, int aTimeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(aTimeoutMs);
    // Open on the server's side until the server closes it: established, or told of the
    // peer's end.
    const uint32_t open = (1u << TCP_ESTABLISHED) | (1u << TCP_CLOSE_WAIT);
    while (ServerReadQueues(aPort, open).count(aPeerPort) > 0) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

THttpReply SendRaw(uint16_t aPort, const std::string& aRaw) {
    const int fd = ConnectLoopback(aPort, 10000);
    if (fd < 0) throw Exception(QStringLiteral("connect failed"));
    size_t sent = 0;
    while (sent < aRaw.size()) {
        const ssize_t n = ::send(fd, aRaw.data() + sent, aRaw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break; // the server may close early (refused bodies); read what it said
        sent += static_cast<size_t>(n);
    }
    std::string raw;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        raw.append(buf, static_cast<size_t>(n));
        // Stop at the end of a reply with a known length.
        const size_t end = raw.find("\r\n\r\n");
        if (end != std::string::npos) {
            THttpReply probe;
            const std::string head = raw.substr(0, end);
            size_t length = std::string::npos;
            size_t pos = head.find("\r\n");
            while (pos != std::string::npos) {
                const size_t next = head.find("\r\n", pos + 2);
                const std::string line = head.substr(
                    pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
                if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0)
                    length = std::stoul(line.substr(15));
                pos = next;
            }
            if (length != std::string::npos && raw.size() >= end + 4 + length) break;
        }
    }
    ::close(fd);

    THttpReply reply;
    const size_t end = raw.find("\r\n\r\n");
    if (end == std::string::npos) return reply;
    const std::string head = raw.substr(0, end);
    reply.Body = raw.substr(end + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, lineEnd);
    reply.Status = std::stoi(statusLine.substr(statusLine.find(' ') + 1, 3));
    while (lineEnd != std::string::npos) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(
            lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            reply.Headers.emplace_back(line.substr(0, colon), line.substr(v));
        }
        lineEnd = next;
    }
    return reply;
}

std::string SendAndCollect(uint16_t aPort, const std::string& aRaw, int aMs) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval tv{aMs / 1000, (aMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(aPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string raw;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        ::send(fd, aRaw.data(), aRaw.size(), MSG_NOSIGNAL);
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
            raw.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return raw;
}

THttpReply Post(uint16_t aPort, const std::string& aBody, const std::vector<std::string>& aExtra,
                const std::string& aPath) {
    std::string raw = "POST " + aPath + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(aPort) +
                      "\r\nContent-Type: application/json\r\nConnection: close\r\n";
    for (const std::string& h : aExtra)
        raw += h + "\r\n";
    raw += "Content-Length: " + std::to_string(aBody.size()) + "\r\n\r\n" + aBody;
    return SendRaw(aPort, raw);
}

namespace {

TJson TextResult(const QString& aText, bool aError = false) {
    return MakeTextContent(aText, aError);
}

void CheckUi(TToolProbe& aProbe) {
    ++aProbe.Calls;
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        aProbe.RanOnUiThread = false;
}

} // namespace

void RegisterTestTools(TVLRMCPServer& aServer, const std::shared_ptr<TToolProbe>& aProbe) {
    const TJson noArgs = TJson{{"type", "object"}, {"properties", TJson::object()}};
    aServer.RegisterTool(
        "list_items", "Lists the items.", noArgs, [aProbe](TVLRBaseLabel*, const TJson&) {
            CheckUi(*aProbe);
            TJson item = TJson{{"index", 0}, {"type", "rectangle"}};
            TJson result = TextResult(QStringLiteral("1 item"));
            AddPair(result, "structuredContent", TJson{{"items", TJson::array({item})}});
            return result;
        });
    aServer.RegisterTool("add_rectangle", "Adds a rectangle.", noArgs,
                         [aProbe](TVLRBaseLabel* doc, const TJson& args) {
                             CheckUi(*aProbe);
                             aProbe->LastArguments = args;
                             doc->BeginUpdate(true);
                             return TextResult(QStringLiteral("Rectangle added"));
                         });
    aServer.RegisterTool("set_image_folder", "Sets the image folder.", noArgs,
                         [aProbe](TVLRBaseLabel* doc, const TJson&) {
                             CheckUi(*aProbe);
                             doc->BeginUpdate(true);
                             return TextResult(QStringLiteral("ok"));
                         });
    aServer.RegisterTool("set_paper", "Sets the paper.", noArgs,
                         [aProbe](TVLRBaseLabel* doc, const TJson&) {
                             CheckUi(*aProbe);
                             doc->BeginUpdate(true);
                             return TextResult(QStringLiteral("ok"));
                         });
    aServer.RegisterTool("fail_tool", "Raises.", noArgs,
                         [aProbe](TVLRBaseLabel*, const TJson&) -> TJson {
                             CheckUi(*aProbe);
                             throw Exception(QStringLiteral("boom"));
                         });
    aServer.RegisterTool("add_failing", "Opens a batch, then raises.", noArgs,
                         [aProbe](TVLRBaseLabel* doc, const TJson&) -> TJson {
                             CheckUi(*aProbe);
                             doc->BeginUpdate(true);
                             throw Exception(QStringLiteral("half done"));
                         });
    aServer.RegisterTool("error_result", "Fails as a result.", noArgs,
                         [aProbe](TVLRBaseLabel*, const TJson&) {
                             CheckUi(*aProbe);
                             return TextResult(QStringLiteral("Error: nothing selected"), true);
                         });
    aServer.RegisterTool("slow_tool", "Waits until released.", noArgs,
                         [aProbe](TVLRBaseLabel*, const TJson&) {
                             CheckUi(*aProbe);
                             while (!aProbe->Release)
                                 QThread::msleep(5);
                             return TextResult(QStringLiteral("late"));
                         });
    aServer.RegisterTool("echo", "Returns its arguments.", noArgs,
                         [aProbe](TVLRBaseLabel*, const TJson& args) {
                             CheckUi(*aProbe);
                             aProbe->LastArguments = args;
                             return TextResult(JsonToString(args));
                         });
    // Its structured content breaks its output schema ("layers" must be an array).
    aServer.RegisterTool("list_layers", "Lists the layers, wrongly.", noArgs,
                         [aProbe](TVLRBaseLabel*, const TJson&) {
                             CheckUi(*aProbe);
                             TJson result = TextResult(QStringLiteral("layers"));
                             AddPair(result, "structuredContent", TJson{{"layers", "none"}});
                             return result;
                         });
    aServer.RegisterTool("no_schema", "Has no schema.", TJson(),
                         [aProbe](TVLRBaseLabel*, const TJson&) {
                             CheckUi(*aProbe);
                             return TextResult(QStringLiteral("ok"));
                         });
}

TServerFixture::TServerFixture() {
    EnsureApp();
    Doc = std::make_unique<TTestLabel>();
    Server = std::make_unique<TVLRMCPServer>();
    Server->OnLog = [this](QObject*, const QString& line) {
        std::lock_guard lock(LogLock);
        LogLines.push_back(line);
    };
    Server->SetPort(0);
    Server->SetDrawLabel(Doc.get());
    RegisterTestTools(*Server, Probe);
    Server->Start();
}

TServerFixture::~TServerFixture() {
    Server.reset();
}

TJson TServerFixture::BodyOf(const THttpReply& aReply) {
    return ParseJson(QByteArray::fromStdString(aReply.Body));
}

} // namespace kvt::test
