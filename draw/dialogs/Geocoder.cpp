#include "draw/dialogs/Geocoder.h"

#include "core/document/base/DocumentErrors.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "draw/document/MapComposer.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cmath>
#include <optional>
#include <utility>

#ifndef QT_NO_SSL
#include <QSslConfiguration>
#include <QSslSocket>
#endif

// VELLORA_CONTACT comes from the build: the address named to the first service.

namespace kvt {

namespace {

Q_LOGGING_CATEGORY(lcGeocoding, "vellora.geocoding")

// A body that is not JSON at all is a broken reply: said, not taken for a place that does
// not exist.
std::optional<TJson> ParseReply(const QByteArray& aBody) {
    try {
        return ParseJson(aBody);
    } catch (const Exception&) {
        throw EReadError(QStringLiteral("The reply is not JSON"));
    }
}

QString Trimmed(const QString& aBase) {
    QString base = aBase.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// A coordinate member: a number, or a string holding one in the "." form.
double Coordinate(const TJson& aObject, const char* aName) {
    const TJson* value = JsonFind(aObject, aName);
    if (value == nullptr)
        throw EReadError(
            QStringLiteral("The reply has no \"%1\" member").arg(QLatin1String(aName)));
    double number = 0;
    bool ok = false;
    const TJsonKind kind = JsonKind(*value);
    if (JsonIsNumber(kind)) {
        number = JsonToDouble(*value);
        ok = true;
    } else if (kind == jkString) {
        number = JsonToQString(*value).trimmed().toDouble(&ok);
    }
    if (!ok || !std::isfinite(number))
        throw EReadError(
            QStringLiteral("The reply's \"%1\" member is no number").arg(QLatin1String(aName)));
    return number;
}

// The member when it is an object; missing or any other kind is a fault of the reply.
const TJson& Member(const TJson& aObject, const char* aName) {
    const TJson* value = JsonFind(aObject, aName);
    if (value == nullptr || !value->is_object())
        throw EReadError(
            QStringLiteral("The reply has no \"%1\" object").arg(QLatin1String(aName)));
    return *value;
}

TGeocodingAnswer InRange(double aLatitude, double aLongitude) {
    if (aLatitude < -90 || aLatitude > 90 || aLongitude < -180 || aLongitude > 180)
        return TGeocodingAnswer::Failed(
            QStringLiteral("The reply's position %1, %2 is outside the globe")
                .arg(aLatitude)
                .arg(aLongitude));
    return TGeocodingAnswer::Found(aLatitude, aLongitude);
}

} // namespace

QString TGeocodingSettings::DefaultContact() {
    return QStringLiteral(VELLORA_CONTACT);
}

TGeocodingSettings& TGeocodingSettings::Default() {
    static TGeocodingSettings settings;
    return settings;
}

TGeocoder::TGeocoder(const TGeocodingSettings& aSettings) : fSettings(aSettings) {}

TGeocoder::~TGeocoder() {
    Abort();
}

void TGeocoder::SetSettings(const TGeocodingSettings& aSettings) {
    if (Busy())
        throw EInvalidOperation(
            QStringLiteral("The geocoding settings cannot change during a search"));
    fSettings = aSettings;
}

void TGeocoder::SetNetworkAccess(std::unique_ptr<QNetworkAccessManager> aAccess) {
    if (Busy())
        throw EInvalidOperation(QStringLiteral("The network access cannot change during a search"));
    fAccess = std::move(aAccess);
}

QNetworkAccessManager& TGeocoder::Access() {
    if (!fAccess) fAccess = std::make_unique<QNetworkAccessManager>();
    return *fAccess;
}

QByteArray TGeocoder::EncodePlace(const QString& aPlace) {
    QByteArray encoded = aPlace.toUtf8().toPercentEncoding(QByteArrayLiteral(" "));
    encoded.replace(' ', '+');
    return encoded;
}

QUrl TGeocoder::NominatimRequest(const QString& aPlace) const {
    return QUrl::fromEncoded(Trimmed(fSettings.NominatimURL).toUtf8() +
                                 "/search?q=" + EncodePlace(aPlace) + "&format=json&limit=1",
                             QUrl::TolerantMode);
}

QUrl TGeocoder::GoogleRequest(const QString& aPlace, const QString& aKey) const {
    // The key as the application stored it.
    return QUrl::fromEncoded(Trimmed(fSettings.GoogleURL).toUtf8() +
                                 "/maps/api/geocode/json?address=" + EncodePlace(aPlace) +
                                 "&key=" + aKey.toUtf8(),
                             QUrl::TolerantMode);
}

void TGeocoder::GeocodingFromNominatim(const QString& aPlace, TDone aDone) {
    if (aPlace.trimmed().isEmpty()) throw EInvalidOperation(QStringLiteral("No place to look up"));
    fService = gsNominatim;
    Send(NominatimRequest(aPlace), true, std::move(aDone));
}

void TGeocoder::GeocodingFromGoogle(const QString& aPlace, const QString& aKey, TDone aDone) {
    if (aPlace.trimmed().isEmpty()) throw EInvalidOperation(QStringLiteral("No place to look up"));
    if (aKey.trimmed().isEmpty())
        throw EInvalidOperation(QStringLiteral("This service needs a map service key"));
    fService = gsGoogle;
    Send(GoogleRequest(aPlace, aKey), false, std::move(aDone));
}

void TGeocoder::Send(const QUrl& aUrl, bool aAgent, TDone aDone) {
    if (Busy()) throw EInvalidOperation(QStringLiteral("A search is already running"));
    if (!aUrl.isValid())
        throw EInvalidOperation(QStringLiteral("The geocoding address is not valid: ") +
                                HideMapKeys(aUrl.toString()));
    QNetworkRequest request(aUrl);
    // The first service asks every client to name itself and a contact; the second is told
    // nothing of the program.
    if (aAgent)
        request.setHeader(QNetworkRequest::UserAgentHeader,
                          QStringLiteral("Vellora_VCL/1.0 (%1)").arg(fSettings.Contact));
    request.setMaximumRedirectsAllowed(fSettings.MaxRedirects);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
#ifndef QT_NO_SSL
    if (!fSettings.VerifyPeer && QSslSocket::supportsSsl()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        request.setSslConfiguration(tls);
    }
#endif
    qCInfo(lcGeocoding).noquote() << "GET" << HideMapKeys(aUrl.toString(QUrl::FullyEncoded));

    fDone = std::move(aDone);
    fStopReason.clear();
    fReply = Access().get(request);
    fTimer = new QTimer(this);
    fTimer->setSingleShot(true);
    connect(fTimer, &QTimer::timeout, this, [this] {
        Stop(!fSent ? QStringLiteral("No connection within %1 ms").arg(fSettings.ConnectTimeout)
                    : QStringLiteral("No answer within %1 ms").arg(fSettings.TransferTimeout));
    });
    fSent = false;
    fTimer->start(fSettings.ConnectTimeout);
    connect(fReply, &QNetworkReply::requestSent, this, [this] {
        if (fSent) return;
        fSent = true;
        fTimer->start(fSettings.TransferTimeout);
    });
    connect(fReply, &QNetworkReply::metaDataChanged, this, [this] {
        // Headers of an answer: the request has certainly gone out.
        if (fSent) return;
        fSent = true;
        fTimer->start(fSettings.TransferTimeout);
    });
    connect(fReply, &QNetworkReply::downloadProgress, this,
            [this](qint64 aReceived, qint64 aTotal) {
                if (aReceived > fSettings.MaxReplyBytes || aTotal > fSettings.MaxReplyBytes)
                    Stop(QStringLiteral("The reply is larger than %1 bytes")
                             .arg(fSettings.MaxReplyBytes));
            });
    connect(fReply, &QNetworkReply::finished, this, &TGeocoder::Replied);
}

void TGeocoder::Stop(const QString& aReason) {
    if (!fReply || !fStopReason.isEmpty()) return;
    fStopReason = aReason;
    // finished follows from abort, and with it the answer.
    fReply->abort();
}

void TGeocoder::Abort() {
    if (!fReply) return;
    QNetworkReply* reply = std::exchange(fReply, nullptr);
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    DropTimer();
    fDone = nullptr;
    qCInfo(lcGeocoding) << "search aborted";
}

void TGeocoder::DropTimer() {
    if (!fTimer) return;
    fTimer->stop();
    // The time-out that ends a search runs inside the timer's own signal.
    fTimer->deleteLater();
    fTimer = nullptr;
}

void TGeocoder::Replied() {
    if (!fReply) return;
    QNetworkReply* reply = std::exchange(fReply, nullptr);
    DropTimer();
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    TGeocodingAnswer answer = Answer(*reply);
    answer.Reason = HideMapKeys(answer.Reason);
    if (answer.Result == TGeocodingAnswer::grFailed)
        qCInfo(lcGeocoding).noquote() << "failed:" << answer.Reason;
    else
        qCInfo(lcGeocoding) << (answer.Result == TGeocodingAnswer::grFound ? "found" : "not found");
    // Taken first: the answer may start the next search.
    TDone done = std::exchange(fDone, nullptr);
    if (done) done(answer);
}

TGeocodingAnswer TGeocoder::Answer(QNetworkReply& aReply) {
    if (!fStopReason.isEmpty()) return TGeocodingAnswer::Failed(fStopReason);
    const QNetworkReply::NetworkError error = aReply.error();
    if (error == QNetworkReply::TooManyRedirectsError ||
        error == QNetworkReply::InsecureRedirectError)
        return TGeocodingAnswer::Failed(aReply.errorString());
    const QVariant status = aReply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A refused or failed request is a fault of the service, not a place that does not exist.
    if (status.isValid() && status.toInt() != 200)
        return TGeocodingAnswer::Failed(
            QStringLiteral("The service answered HTTP %1").arg(status.toInt()));
    if (error != QNetworkReply::NoError) return TGeocodingAnswer::Failed(aReply.errorString());
    const QByteArray body = aReply.readAll();
    if (body.size() > fSettings.MaxReplyBytes)
        return TGeocodingAnswer::Failed(
            QStringLiteral("The reply is larger than %1 bytes").arg(fSettings.MaxReplyBytes));
    return fService == gsNominatim ? ParseNominatim(body) : ParseGoogle(body);
}

TGeocodingAnswer TGeocoder::ParseNominatim(const QByteArray& aBody) {
    try {
        const std::optional<TJson> parsed = ParseReply(aBody);
        if (!parsed) return {};
        const TJson& reply = *parsed;
        if (!reply.is_array() || reply.empty()) return {};
        const TJson& first = reply.front();
        if (!first.is_object())
            throw EReadError(QStringLiteral("The reply's first place is not an object"));
        return InRange(Coordinate(first, "lat"), Coordinate(first, "lon"));
    } catch (const Exception& e) {
        return TGeocodingAnswer::Failed(e.Message());
    }
}

TGeocodingAnswer TGeocoder::ParseGoogle(const QByteArray& aBody) {
    try {
        const std::optional<TJson> parsed = ParseReply(aBody);
        if (!parsed) return {};
        const TJson& reply = *parsed;
        if (!reply.is_object()) throw EReadError(QStringLiteral("The reply is not an object"));
        const TJson* results = JsonFind(reply, "results");
        if (results == nullptr || !results->is_array())
            throw EReadError(QStringLiteral("The reply has no \"results\" array"));
        if (results->empty()) return {};
        const TJson& first = results->front();
        if (!first.is_object())
            throw EReadError(QStringLiteral("The reply's first result is not an object"));
        const TJson& location = Member(Member(first, "geometry"), "location");
        return InRange(Coordinate(location, "lat"), Coordinate(location, "lng"));
    } catch (const Exception& e) {
        return TGeocodingAnswer::Failed(e.Message());
    }
}

} // namespace kvt
