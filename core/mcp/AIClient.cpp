// The exchange with the AI provider: one POST on a thread of its own with its own network
// manager, time-outs on the connection and on the whole transfer, and the outcome in the
// reply record. The key travels only in its header, and only to the provider's origin: a
// redirect elsewhere is refused, and a reply is read up to a stated size.

#include "core/mcp/AIClient.h"

#include "core/rtl/Exception.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace kvt {

namespace {

struct TExchange {
    int Status = 0; // 0: no HTTP reply
    QByteArray Body;
    QString Error;
};

// The scheme, host and port a URL reaches: a redirect may only stay within them, since the
// request carries the key.
bool SameOrigin(const QUrl& aOne, const QUrl& aOther) {
    const auto port = [](const QUrl& aUrl) {
        return aUrl.port(aUrl.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return aOne.scheme().compare(aOther.scheme(), Qt::CaseInsensitive) == 0 &&
           aOne.host().compare(aOther.host(), Qt::CaseInsensitive) == 0 &&
           port(aOne) == port(aOther);
}

// One request, no redirect followed (its target is in Location).
TExchange PostOnce(const QUrl& aUrl, const TAIRequest& aRequest, int aConnectMs, int aTransferMs,
                   QUrl& aLocation) {
    TExchange out;
    QNetworkAccessManager manager;
    QNetworkRequest request(aUrl);
    for (const auto& [name, value] : aRequest.Headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(aTransferMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.post(request, JsonToUtf8(aRequest.Body));
    QEventLoop loop;
    QString refused; // why the client gave up on the reply, when it did
    QTimer connectTimer, transferTimer;
    connectTimer.setSingleShot(true);
    transferTimer.setSingleShot(true);
    const auto abort = [&](const QString& aWhy) {
        if (refused.isEmpty()) refused = aWhy;
        reply->abort();
    };
    const auto timeOut = [&] { abort(QStringLiteral("Operation timed out")); };
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, timeOut);
    QObject::connect(&transferTimer, &QTimer::timeout, &loop, timeOut);
    const qint64 cap = TMCPAIClient::MaxReplyBytes;
    const QString tooLarge =
        QStringLiteral("the reply is larger than %1 bytes, the most the client reads").arg(cap);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        connectTimer.stop();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap) abort(tooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!refused.isEmpty()) return;
        out.Body += reply->read(cap + 1 - out.Body.size());
        if (out.Body.size() > cap) abort(tooLarge);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(aConnectMs);
    transferTimer.start(aTransferMs);
    if (!reply->isFinished()) loop.exec();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!refused.isEmpty()) {
        out.Error = refused;
    } else if (status.isValid() && status.toInt() > 0) {
        out.Status = status.toInt();
        out.Body += reply->read(cap + 1 - out.Body.size());
        if (out.Body.size() > cap) {
            out.Status = 0;
            out.Error = tooLarge;
        } else if (target.isValid()) {
            aLocation = aUrl.resolved(target.toUrl());
        }
    } else {
        // The connection failed (refused, TLS): that is the cause.
        out.Error =
            error != QNetworkReply::NoError ? reply->errorString() : QStringLiteral("No reply");
    }
    delete reply;
    return out;
}

// The request, and again at the target of each redirect within the provider's origin (the
// request carries the key: a redirect elsewhere is refused, never followed).
TExchange Post(const QUrl& aUrl, const TAIRequest& aRequest, int aConnectMs, int aTransferMs) {
    // The transfer time bounds the whole exchange, its redirects included.
    const QDeadlineTimer deadline(aTransferMs);
    QUrl url = aUrl;
    for (int redirects = 0;; ++redirects) {
        QUrl location;
        const int left = int(std::max<qint64>(1, deadline.remainingTime()));
        TExchange out = PostOnce(url, aRequest, std::min(aConnectMs, left), left, location);
        if (location.isEmpty() || out.Status < 300 || out.Status > 399) return out;
        TExchange refused;
        if (!SameOrigin(aUrl, location))
            refused.Error = QStringLiteral("the provider redirected to another origin (%1), which "
                                           "is not followed with the key")
                                .arg(location
                                         .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                   QUrl::RemoveQuery | QUrl::RemoveFragment)
                                         .toString());
        else if (redirects == TMCPAIClient::MaxRedirects)
            refused.Error = QStringLiteral("the provider redirected more than %1 times")
                                .arg(TMCPAIClient::MaxRedirects);
        if (!refused.Error.isEmpty()) return refused;
        url = location;
    }
}

// The first aCount UTF-16 characters, without splitting a surrogate pair.
QString FirstCharacters(const QString& aText, qsizetype aCount) {
    if (aText.size() <= aCount) return aText;
    qsizetype n = aCount;
    if (aText.at(n - 1).isHighSurrogate()) --n;
    return aText.left(n);
}

} // namespace

TMCPAIClient::TMCPAIClient(TVLRMCPServer* aServer) : fServer(aServer) {
    fBaseUrls[aiAnthropic] = QStringLiteral("https://api.anthropic.com");
    fBaseUrls[aiOpenAI] = QStringLiteral("https://api.openai.com");
    fBaseUrls[aiGemini] = QStringLiteral("https://generativelanguage.googleapis.com");
    fBaseUrls[aiOpenRouter] = QStringLiteral("https://openrouter.ai");
}

TAIResponse TMCPAIClient::Send(const TJson& aMessages, const QString& aSystemPrompt,
                               const TJson* aTools) {
    TAIResponse response;
    const TMCPAIProvider provider = fServer->AIProvider();
    std::optional<TAIRequest> request;
    if (provider <= aiOpenRouter)
        request = BuildRequest(provider, fServer->AIModel(), fServer->AIMaxTokens(),
                               fServer->AIApiKey(), aMessages, aSystemPrompt, aTools);
    if (!request) {
        response.ErrorMessage = QStringLiteral("Unknown AI provider");
        return response;
    }
    const QUrl url(fBaseUrls[provider] + request->Path);
    if (fDeadline.hasExpired()) {
        response.ErrorMessage = QStringLiteral("Connection error: Operation timed out");
        return response;
    }
    const auto bounded = [this](int aMs) {
        return fDeadline.isForever() ? aMs : int(std::min<qint64>(aMs, fDeadline.remainingTime()));
    };
    const int connectMs = bounded(fConnectTimeoutMs);
    const int transferMs = bounded(fTransferTimeoutMs);

    // The caller may be the UI thread inside a tool call: it blocks here, but no event loop
    // of its own runs meanwhile (that would run other queued tool calls inside this one).
    TExchange exchange;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            exchange = Post(url, *request, connectMs, transferMs);
        } catch (const std::exception& e) {
            exchange.Error = QString::fromUtf8(e.what());
        }
    }));
    worker->start();
    worker->wait();

    if (exchange.Status == 0) {
        response.ErrorMessage = QStringLiteral("Connection error: ") + exchange.Error;
        return response;
    }
    fServer->Log(QStringLiteral("AI API status: %1").arg(exchange.Status));
    if (exchange.Status != 200) {
        response.ErrorMessage = QStringLiteral("API error %1: %2")
                                    .arg(exchange.Status)
                                    .arg(FirstCharacters(QString::fromUtf8(exchange.Body), 300));
        return response;
    }
    fLastReply = TJson();
    std::optional<TJson> parsed = JsonParseObject(exchange.Body);
    if (!parsed) {
        response.ErrorMessage = QStringLiteral("Failed to parse API response");
        return response;
    }
    fLastReply = std::move(*parsed);
    try {
        if (provider == aiAnthropic)
            ParseAnthropicReply(fLastReply, response);
        else if (provider == aiGemini)
            ParseGeminiReply(fLastReply, response);
        else
            ParseOpenAIReply(fLastReply, response);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        response = TAIResponse();
        response.ErrorMessage = QStringLiteral("Connection error: ") +
                                (own ? own->Message() : QString::fromUtf8(e.what()));
    }
    return response;
}

} // namespace kvt
