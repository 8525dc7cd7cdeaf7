#pragma once

// Turns a place name into latitude and longitude through one of two outside geocoding
// services. Requests never block the caller: the answer comes back later on the thread that
// asked (the UI thread), bounded by time-outs and a reply size limit. Hosts, the contact named
// to the first service and the limits are settings; nothing else in the program knows a host.
// The second service's key travels only in its query and never reaches a log or a message.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace kvt {

struct TGeocodingSettings {
    // Base addresses of the services (scheme, host and port; no trailing path needed).
    QString NominatimURL = QStringLiteral("https://nominatim.openstreetmap.org");
    QString GoogleURL = QStringLiteral("https://maps.googleapis.com");
    // Named in the first service's agent header: who to contact about the requests.
    QString Contact = DefaultContact();
    // Milliseconds until the request has gone out, and then until the reply has ended.
    int32_t ConnectTimeout = 15000;
    int32_t TransferTimeout = 30000;
    int64_t MaxReplyBytes = 1024 * 1024;
    int32_t MaxRedirects = 5;
    bool VerifyPeer = true;

    // The contact the build was configured with.
    static QString DefaultContact();
    // The settings new geocoders start with; applications may change them.
    static TGeocodingSettings& Default();
};

enum TGeocodingService { gsNominatim, gsGoogle };

struct TGeocodingAnswer {
    enum TResult { grFound, grNotFound, grFailed };
    TResult Result = grNotFound;
    double Latitude = 0;
    double Longitude = 0;
    // Why the lookup failed (grFailed), keys hidden.
    QString Reason;

    static TGeocodingAnswer Found(double aLatitude, double aLongitude) {
        return {grFound, aLatitude, aLongitude, {}};
    }
    static TGeocodingAnswer Failed(const QString& aReason) { return {grFailed, 0, 0, aReason}; }
};

class TGeocoder : public QObject {
public:
    using TDone = std::function<void(const TGeocodingAnswer&)>;

    explicit TGeocoder(const TGeocodingSettings& aSettings = TGeocodingSettings::Default());
    // A lookup still running is dropped without an answer.
    ~TGeocoder() override;

    const TGeocodingSettings& Settings() const { return fSettings; }
    // Refused while a lookup runs (EInvalidOperation).
    void SetSettings(const TGeocodingSettings& aSettings);
    // The access manager requests go through (a default one otherwise); it must live on the
    // thread that asks. Refused while a lookup runs.
    void SetNetworkAccess(std::unique_ptr<QNetworkAccessManager> aAccess);

    // Starts a lookup and returns; aDone is called once, from the event loop, unless the
    // lookup is aborted first. An empty place, an empty key or a lookup already running is
    // refused (EInvalidOperation) and nothing is sent.
    void GeocodingFromNominatim(const QString& aPlace, TDone aDone);
    void GeocodingFromGoogle(const QString& aPlace, const QString& aKey, TDone aDone);
    bool Busy() const { return fReply != nullptr; }
    // Drops the running lookup: no answer follows.
    void Abort();

    // The place as a query value: UTF-8, letters, digits and "_.-~" kept, blanks as "+",
    // every other byte as %XX.
    static QByteArray EncodePlace(const QString& aPlace);
    QUrl NominatimRequest(const QString& aPlace) const;
    QUrl GoogleRequest(const QString& aPlace, const QString& aKey) const;
    // The answer a status-200 body gives.
    static TGeocodingAnswer ParseNominatim(const QByteArray& aBody);
    static TGeocodingAnswer ParseGoogle(const QByteArray& aBody);

private:
    QNetworkAccessManager& Access();
    void Send(const QUrl& aUrl, bool aAgent, TDone aDone);
    void Replied();
    void Stop(const QString& aReason);
    void DropTimer();
    TGeocodingAnswer Answer(QNetworkReply& aReply);

    TGeocodingSettings fSettings;
    std::unique_ptr<QNetworkAccessManager> fAccess;
    QNetworkReply* fReply = nullptr;
    // Runs out at the connect time-out until the request has gone out, then at the transfer one.
    QTimer* fTimer = nullptr;
    bool fSent = false;
    TDone fDone;
    TGeocodingService fService = gsNominatim;
    // Why the geocoder stopped the reply itself (time-out, size).
    QString fStopReason;
};

} // namespace kvt
