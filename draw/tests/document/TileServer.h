#pragma once

// A map tile server on 127.0.0.1 for the map composition's tests and benchmark (the access
// manager that sends the providers' https tile requests to it is beside the geocoding stand-in).
// Tiles are pictures the test makes, each in its own colour.

#include "draw/tests/common/GeocodingServer.h"

#include <QByteArray>
#include <QColor>
#include <QNetworkAccessManager>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace kvt::test {

struct TTileAnswer {
    int Status = 200;
    QByteArray ContentType;
    QByteArray Body;
    QByteArray Location; // a redirect's target
    int DelayMs = 0;
};

class TTileServer {
public:
    TTileServer();
    ~TTileServer();
    TTileServer(const TTileServer&) = delete;
    TTileServer& operator=(const TTileServer&) = delete;

    int Port() const { return fPort; }
    // "127.0.0.1:port", a host of the map settings.
    QString Host() const;
    // The answer to a path ("/12/2005/1544.png"); paths without one get the fallback.
    void Set(const QString& aPath, const TTileAnswer& aAnswer);
    void SetFallback(const TTileAnswer& aAnswer);
    // Requests wait before they are answered until Release (or the server stops).
    void Hold();
    void Release();
    // Requests waiting at the hold, and answers sent.
    int Waiting() const { return fWaiting; }
    int Served() const { return fServed; }
    QByteArray LastUserAgent();

    // Added to every answer's own delay.
    std::atomic<int> LatencyMs{0};

private:
    std::unique_ptr<httplib::Server> fServer;
    std::thread fThread;
    int fPort = 0;
    std::mutex fLock;
    std::condition_variable fGate;
    bool fHeld = false;
    bool fStopping = false;
    std::map<std::string, TTileAnswer> fAnswers;
    TTileAnswer fFallback{404, "text/plain", "not found", {}, 0};
    QByteArray fUserAgent;
    std::atomic<int> fWaiting{0};
    std::atomic<int> fServed{0};
};

// A 256 x 256 tile of one colour in the given format ("png", "jpeg", "bmp").
QByteArray TilePicture(const QColor& aColour, const char* aFormat);
// The colour of tile i of a list: far from white, from red and from its neighbours.
QColor TileColour(int aIndex);
// The path of a tile's URL, as the server sees it.
QString TilePath(const QString& aUrl);

} // namespace kvt::test
