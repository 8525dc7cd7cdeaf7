#include "GeocodingServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt::test {

QByteArray TServedRequest::Header(const char* aName) const {
    const auto it = Headers.find(aName);
    return it == Headers.end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

TGeocodingServer::TGeocodingServer() : fServer(std::make_unique<httplib::Server>()) {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(90, 150, 200));
    QBuffer buffer(&fTile);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "png");

    fServer->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        TServedAnswer answer;
        {
            std::unique_lock lock(fLock);
            TServedRequest record;
            record.Target = QByteArray::fromStdString(req.target);
            for (const auto& [name, value] : req.headers)
                record.Headers.emplace(name, value);
            fRequests.push_back(std::move(record));
            if (fHeld) {
                ++fWaiting;
                fGate.wait(lock, [this] { return !fHeld || fStopping; });
                --fWaiting;
            }
            const auto it = fAnswers.find(req.path);
            if (it != fAnswers.end())
                answer = it->second;
            else if (req.path.ends_with(".png"))
                answer = {200, "image/png", fTile, {}};
            else
                answer = {404, "text/plain", "not found", {}};
        }
        res.status = answer.Status;
        if (!answer.Location.isEmpty()) res.set_header("Location", answer.Location.toStdString());
        res.set_content(answer.Body.toStdString(), answer.ContentType.toStdString());
    });
    fPort = fServer->bind_to_any_port("127.0.0.1");
    fThread = std::thread([this] { fServer->listen_after_bind(); });
    while (!fServer->is_running())
        std::this_thread::yield();
}

TGeocodingServer::~TGeocodingServer() {
    {
        std::lock_guard lock(fLock);
        fStopping = true;
    }
    fGate.notify_all();
    fServer->stop();
    fThread.join();
}

QString TGeocodingServer::BaseURL() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(fPort);
}

QString TGeocodingServer::Host() const {
    return QStringLiteral("127.0.0.1:%1").arg(fPort);
}

void TGeocodingServer::Set(const QString& aPath, const TServedAnswer& aAnswer) {
    std::lock_guard lock(fLock);
    fAnswers[aPath.toStdString()] = aAnswer;
}

void TGeocodingServer::Hold() {
    std::lock_guard lock(fLock);
    fHeld = true;
}

void TGeocodingServer::Release() {
    {
        std::lock_guard lock(fLock);
        fHeld = false;
    }
    fGate.notify_all();
}

std::vector<TServedRequest> TGeocodingServer::Requests() {
    std::lock_guard lock(fLock);
    return fRequests;
}

QNetworkReply* TLoopbackAccess::createRequest(Operation aOp, const QNetworkRequest& aRequest,
                                              QIODevice* aData) {
    QNetworkRequest request(aRequest);
    QUrl url = request.url();
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    request.setUrl(url);
    return QNetworkAccessManager::createRequest(aOp, request, aData);
}

TRefusingPort::TRefusingPort() {
    // Bound but not listening: the kernel answers a connection with a reset.
    fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fSocket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&addr), &len);
    fPort = ntohs(addr.sin_port);
}

TRefusingPort::~TRefusingPort() {
    ::close(fSocket);
}

bool RunUntil(const std::function<bool()>& aDone, int aLimitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!aDone()) {
        if (clock.elapsed() > aLimitMs) return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void Settle(int aMs) {
    RunUntil([] { return false; }, aMs);
}

} // namespace kvt::test
