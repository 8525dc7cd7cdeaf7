#include "TileServer.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QNetworkRequest>
#include <QUrl>
#include <arpa/inet.h>
#include <chrono>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt::test {

TTileServer::TTileServer() : fServer(std::make_unique<httplib::Server>()) {
    fServer->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        TTileAnswer answer;
        {
            std::unique_lock lock(fLock);
            fUserAgent = QByteArray::fromStdString(req.get_header_value("User-Agent"));
            if (fHeld) {
                ++fWaiting;
                fGate.wait(lock, [this] { return !fHeld || fStopping; });
                --fWaiting;
            }
            const auto it = fAnswers.find(req.path);
            answer = it == fAnswers.end() ? fFallback : it->second;
        }
        const int delay = answer.DelayMs + LatencyMs.load();
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        res.status = answer.Status;
        if (!answer.Location.isEmpty()) res.set_header("Location", answer.Location.toStdString());
        res.set_content(answer.Body.toStdString(), answer.ContentType.toStdString());
        ++fServed;
    });
    fPort = fServer->bind_to_any_port("127.0.0.1");
    fThread = std::thread([this] { fServer->listen_after_bind(); });
    while (!fServer->is_running())
        std::this_thread::yield();
}

TTileServer::~TTileServer() {
    {
        std::lock_guard lock(fLock);
        fStopping = true;
    }
    fGate.notify_all();
    fServer->stop();
    fThread.join();
}

QString TTileServer::Host() const {
    return QStringLiteral("127.0.0.1:%1").arg(fPort);
}

void TTileServer::Set(const QString& aPath, const TTileAnswer& aAnswer) {
    std::lock_guard lock(fLock);
    fAnswers[aPath.toStdString()] = aAnswer;
}

void TTileServer::SetFallback(const TTileAnswer& aAnswer) {
    std::lock_guard lock(fLock);
    fFallback = aAnswer;
}

void TTileServer::Hold() {
    std::lock_guard lock(fLock);
    fHeld = true;
}

void TTileServer::Release() {
    {
        std::lock_guard lock(fLock);
        fHeld = false;
    }
    fGate.notify_all();
}

QByteArray TTileServer::LastUserAgent() {
    std::lock_guard lock(fLock);
    return fUserAgent;
}

QByteArray TilePicture(const QColor& aColour, const char* aFormat) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, aFormat);
    writer.setQuality(95);
    writer.write(image);
    return bytes;
}

QColor TileColour(int aIndex) {
    // Steps of 71, 113 and 29 within 40 .. 215 set neighbours in a row (1 apart) and in a column
    // (a row's length apart) far from each other.
    return QColor(40 + (aIndex * 71) % 176, 40 + (aIndex * 113) % 176, 40 + (aIndex * 29) % 176);
}

QString TilePath(const QString& aUrl) {
    return QUrl(aUrl).path(QUrl::FullyDecoded);
}

} // namespace kvt::test
