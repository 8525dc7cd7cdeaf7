#pragma once

// A stand-in for the geocoding services and the map tile servers on 127.0.0.1: answers set
// per path, a small picture for any other ".png" path, every request recorded with its raw
// target and headers; it can hold requests until released. Plus the access manager that sends
// the providers' https tile requests to it over http, and a port that refuses connections.

#include <QByteArray>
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
#include <vector>

namespace httplib {
class Server;
}

namespace kvt::test {

struct TServedAnswer {
    int Status = 200;
    QByteArray ContentType = "application/json";
    QByteArray Body;
    QByteArray Location; // a redirect's target
};

struct TServedRequest {
    QByteArray Target; // path and query as sent
    std::multimap<std::string, std::string> Headers;
    bool HasHeader(const char* aName) const { return Headers.count(aName) > 0; }
    QByteArray Header(const char* aName) const;
};

class TGeocodingServer {
public:
    TGeocodingServer();
    ~TGeocodingServer();
    TGeocodingServer(const TGeocodingServer&) = delete;
    TGeocodingServer& operator=(const TGeocodingServer&) = delete;

    int Port() const { return fPort; }
    // "http://127.0.0.1:port", a base address of the geocoding settings.
    QString BaseURL() const;
    // "127.0.0.1:port", a host of the map settings.
    QString Host() const;
    // The answer to a path ("/search"), whatever the query.
    void Set(const QString& aPath, const TServedAnswer& aAnswer);
    // Requests wait before they are answered until Release (or the server stops).
    void Hold();
    void Release();
    int Waiting() const { return fWaiting; }
    std::vector<TServedRequest> Requests();

private:
    std::unique_ptr<httplib::Server> fServer;
    std::thread fThread;
    int fPort = 0;
    std::mutex fLock;
    std::condition_variable fGate;
    bool fHeld = false;
    bool fStopping = false;
    std::map<std::string, TServedAnswer> fAnswers;
    std::vector<TServedRequest> fRequests;
    QByteArray fTile;
    std::atomic<int> fWaiting{0};
};

// Sends every request to 127.0.0.1 over http, keeping its port, path and query.
class TLoopbackAccess : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation aOp, const QNetworkRequest& aRequest,
                                 QIODevice* aData) override;
};

// A port on 127.0.0.1 that refuses connections while the object lives.
class TRefusingPort {
public:
    TRefusingPort();
    ~TRefusingPort();
    int Port() const { return fPort; }

private:
    int fSocket = -1;
    int fPort = 0;
};

// Runs the event loop until aDone holds (true) or aLimitMs have passed (false).
bool RunUntil(const std::function<bool()>& aDone, int aLimitMs = 30000);
// Lets late replies and queued calls run for aMs, to show that nothing more happens.
void Settle(int aMs = 200);

} // namespace kvt::test
