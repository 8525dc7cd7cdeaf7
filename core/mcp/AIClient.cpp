// The exchange with the AI provider: one POST on a thread of its own with its own network
// manager, time-outs on the connection and on the whole transfer, and the outcome in the
// reply record. The key travels only in its header.

#include "core/mcp/AIClient.h"

#include "core/rtl/Exception.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace kvt {

namespace {

struct TExchange {
    int Status = 0; // 0: no HTTP reply
    QByteArray Body;
    QString Error;
};

TExchange Post(const QUrl& aUrl, const TAIRequest& aRequest, int aConnectMs, int aTransferMs) {
    TExchange out;
    QNetworkAccessManager manager;
    QNetworkRequest request(aUrl);
    for (const auto& [name, value] : aRequest.Headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(aTransferMs);
    QNetworkReply* reply = manager.post(request, JsonToUtf8(aRequest.Body));
    QEventLoop loop;
    bool timedOut = false;
    QTimer connectTimer, transferTimer;
    connectTimer.setSingleShot(true);
    transferTimer.setSingleShot(true);
    const auto abort = [&] {
        timedOut = true;
        reply->abort();
    };
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, abort);
    QObject::connect(&transferTimer, &QTimer::timeout, &loop, abort);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { connectTimer.stop(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(aConnectMs);
    transferTimer.start(aTransferMs);
    if (!reply->isFinished()) loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!timedOut && status.isValid() && status.toInt() > 0) {
        out.Status = status.toInt();
        out.Body = reply->readAll();
    } else {
        out.Error = timedOut ? QStringLiteral("Operation timed out") : reply->errorString();
    }
    delete reply;
    return out;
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

    // The caller may be the UI thread inside a tool call: it blocks here, but no event loop
    // of its own runs meanwhile (that would run other queued tool calls inside this one).
    TExchange exchange;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            exchange = Post(url, *request, fConnectTimeoutMs, fTransferTimeoutMs);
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
