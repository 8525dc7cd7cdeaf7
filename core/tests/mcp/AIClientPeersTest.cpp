// The AI client against providers on 127.0.0.1 that misbehave on purpose: redirects within the
// provider and to another origin, redirect loops, replies beyond the size the client reads, and
// a provider that stalls past the client's deadline.

#include "McpTestSupport.h"
#include "core/mcp/AIClient.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace kvt::test {
namespace {

// A server on loopback whose POST handler a test sets; it counts the requests that carried the
// key.
class TPeer {
public:
    explicit TPeer(std::function<void(const httplib::Request&, httplib::Response&)> aHandler) {
        fServer.Post(".*", [this, aHandler](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("x-api-key") == "sk-SECRET-123") ++KeyedRequests;
            aHandler(req, res);
        });
        Port = fServer.bind_to_any_port("127.0.0.1");
        fThread = std::thread([this] { fServer.listen_after_bind(); });
        while (!fServer.is_running())
            std::this_thread::yield();
    }
    ~TPeer() {
        fServer.stop();
        fThread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port); }

    int Port = 0;
    std::atomic<int> KeyedRequests{0};

private:
    httplib::Server fServer;
    std::thread fThread;
};

const char* const kReply =
    R"({"content":[{"type":"text","text":"hello"}],"stop_reason":"end_turn"})";

struct TClient {
    explicit TClient(const TPeer& aProvider) {
        EnsureApp();
        Server.SetAIApiKey(QStringLiteral("sk-SECRET-123"));
        Server.SetAIModel(QStringLiteral("m1"));
        Server.SetAIProvider(aiAnthropic);
        Client.SetBaseUrl(aiAnthropic, QString::fromStdString(aProvider.Url()));
    }
    TAIResponse Send() {
        return Client.Send(TJson::array({TMCPAIClient::MakeUserMessage(QStringLiteral("q"))}),
                           QString());
    }
    TVLRMCPServer Server;
    TMCPAIClient Client{&Server};
};

TEST(AIClientPeers, RedirectsStayWithinTheProvidersOrigin) {
    // Another port that would gladly answer.
    TPeer elsewhere([](const httplib::Request&, httplib::Response& res) {
        res.set_content(kReply, "application/json");
    });
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        std::atomic<int> keyedAway{0};
        std::string away; // the origin the provider sends the client to
        std::mutex awayLock;
        TPeer provider([&](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/moved/v1/messages") {
                res.set_content(kReply, "application/json");
            } else if (req.path == "/v1/messages") {
                res.set_redirect("/moved/v1/messages", status);
            } else if (req.path == "/taken/v1/messages") {
                // Reached through another name of this host: the key went there.
                if (req.get_header_value("x-api-key") == "sk-SECRET-123") ++keyedAway;
                res.set_content(kReply, "application/json");
            } else {
                const std::lock_guard lock(awayLock);
                res.set_redirect(away + "/taken/v1/messages", status);
            }
        });
        // Within the provider's scheme, host and port: followed, the request sent again as it
        // was, whatever the status.
        TClient within(provider);
        const TAIResponse followed = within.Send();
        EXPECT_EQ(followed.ErrorMessage, QString());
        EXPECT_EQ(followed.Text, QStringLiteral("hello"));
        // To another origin: refused, said so, and the key never reaches it. The same port under
        // another host name or another scheme is another origin too.
        const std::string port = std::to_string(provider.Port);
        for (const std::string& origin : {elsewhere.Url(), "http://localhost:" + port,
                                          "http://[::1]:" + port, "https://127.0.0.1:" + port}) {
            SCOPED_TRACE(origin);
            {
                const std::lock_guard lock(awayLock);
                away = origin;
            }
            TClient sent(provider);
            sent.Client.SetBaseUrl(aiAnthropic, QString::fromStdString(provider.Url() + "/away"));
            const TAIResponse refused = sent.Send();
            EXPECT_EQ(refused.ErrorMessage,
                      QStringLiteral("Connection error: the provider redirected to another "
                                     "origin (%1), which is not followed with the key")
                          .arg(QString::fromStdString(origin)));
            EXPECT_EQ(refused.Text, QString());
        }
        EXPECT_EQ(elsewhere.KeyedRequests.load(), 0);
        EXPECT_EQ(keyedAway.load(), 0);
    }
}

TEST(AIClientPeers, ARedirectLoopEndsSoonAndNamesItsCause) {
    // Each answer sends the client one step further: /v1/messages, /1, /2, ...
    std::atomic<int> step{0};
    TPeer provider([&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/" + std::to_string(++step), 302);
    });
    TClient c(provider);
    const TAIResponse r = c.Send();
    EXPECT_TRUE(r.ErrorMessage.startsWith(QStringLiteral("Connection error: ")))
        << r.ErrorMessage.toStdString();
    EXPECT_FALSE(r.ErrorMessage.contains(QStringLiteral("API error")))
        << r.ErrorMessage.toStdString();
    EXPECT_TRUE(r.ErrorMessage.contains(QStringLiteral("redirect"), Qt::CaseInsensitive))
        << r.ErrorMessage.toStdString();
    EXPECT_LE(provider.KeyedRequests.load(), TMCPAIClient::MaxRedirects + 1);
}

TEST(AIClientPeers, RepliesBeyondTheSizeTheClientReadsAreRefused) {
    const std::string large(size_t(TMCPAIClient::MaxReplyBytes) + 1, ' ');
    const std::string fits = std::string(size_t(TMCPAIClient::MaxReplyBytes) - 80, ' ') + kReply;
    const QString tooLarge =
        QStringLiteral("Connection error: the reply is larger than %1 bytes, the most the client "
                       "reads")
            .arg(TMCPAIClient::MaxReplyBytes);
    const struct {
        const char* Name;
        const std::string* Body;
        bool Chunked;
        const char* Error; // empty: accepted
    } cases[] = {
        {"with a length", &large, false, "large"},
        {"without a length", &large, true, "large"},
        {"just within, without a length", &fits, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPeer provider([&](const httplib::Request&, httplib::Response& res) {
            if (!c.Chunked) {
                res.set_content(*c.Body, "application/json");
                return;
            }
            res.set_chunked_content_provider(
                "application/json", [body = c.Body](size_t aOffset, httplib::DataSink& aSink) {
                    const size_t n = std::min<size_t>(1 << 20, body->size() - aOffset);
                    if (n > 0) aSink.write(body->data() + aOffset, n);
                    if (aOffset + n >= body->size()) aSink.done();
                    return true;
                });
        });
        TClient client(provider);
        const TAIResponse r = client.Send();
        if (*c.Error)
            EXPECT_EQ(r.ErrorMessage, tooLarge);
        else
            EXPECT_EQ(r.Text, QStringLiteral("hello")) << r.ErrorMessage.toStdString();
    }
}

// A provider that sends more than the cap and then holds its reply open, never ending it: the
// client weighs the reply while reading, so it refuses it as soon as the cap is passed. A client
// that read the reply whole before weighing it would wait for the end until its deadline.
TEST(AIClientPeers, AReplyThatNeverEndsIsRefusedAtTheCap) {
    const qint64 cap = TMCPAIClient::MaxReplyBytes;
    std::atomic<bool> stopping{false};
    const std::string chunk(size_t(1) << 20, ' ');
    TPeer provider([&](const httplib::Request&, httplib::Response& res) {
        // Bytes as they are (a compressed stream of blanks would be a few kilobytes).
        res.set_chunked_content_provider(
            "application/octet-stream",
            [&, sent = qint64(0)](size_t, httplib::DataSink& aSink) mutable {
                if (sent <= cap + 2 * qint64(chunk.size())) {
                    sent += qint64(chunk.size());
                    return aSink.write(chunk.data(), chunk.size());
                }
                // Holds the connection open until the test ends.
                while (!stopping && aSink.is_writable())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return false;
            });
    });
    TClient c(provider);
    c.Client.SetDeadline(QDeadlineTimer(10000));
    const TAIResponse r = c.Send();
    stopping = true;
    EXPECT_EQ(r.ErrorMessage,
              QStringLiteral("Connection error: the reply is larger than %1 bytes, the most the "
                             "client reads")
                  .arg(cap));
}

TEST(AIClientPeers, TheDeadlineBoundsEveryTry) {
    std::atomic<bool> stopping{false};
    TPeer provider([&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 300 && !stopping; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(kReply, "application/json");
    });
    TClient c(provider);
    c.Client.SetDeadline(QDeadlineTimer(400));
    QElapsedTimer clock;
    clock.start();
    const TAIResponse first = c.Send();
    const TAIResponse second = c.Send(); // the deadline has passed: no second exchange
    stopping = true;
    EXPECT_EQ(first.ErrorMessage, QStringLiteral("Connection error: Operation timed out"));
    EXPECT_EQ(second.ErrorMessage, QStringLiteral("Connection error: Operation timed out"));
    EXPECT_LT(clock.elapsed(), 2500);
}

} // namespace
} // namespace kvt::test
