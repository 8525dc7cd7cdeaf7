// The geocoder against a stand-in of both services on 127.0.0.1: the requests as sent (path,
// query, encoding, headers), the services' sample replies and every way a lookup fails, the
// limits, aborting, and the key kept out of logs and reasons.

#include "draw/dialogs/Geocoder.h"

#include "core/document/base/DocumentErrors.h"
#include "draw/tests/common/GeocodingServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>

namespace kvt::test {
namespace {

const QString kKey = QStringLiteral("AIzaTestKey-0123456789_abcdefghijklmnop");

// Every line Qt logs while it lives.
class TLogCapture {
public:
    TLogCapture() {
        Lines().clear();
        fPrevious = qInstallMessageHandler(&Handler);
        fRules = QStringLiteral("vellora.geocoding.info=true");
        QLoggingCategory::setFilterRules(fRules);
    }
    ~TLogCapture() {
        qInstallMessageHandler(fPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& aText) {
        static std::mutex lock;
        std::lock_guard hold(lock);
        Lines() << aText;
    }
    QtMessageHandler fPrevious = nullptr;
    QString fRules;
};

class Geocoder : public testing::Test {
protected:
    Geocoder() {
        TGeocodingSettings settings;
        settings.NominatimURL = Server.BaseURL();
        settings.GoogleURL = Server.BaseURL() + QLatin1Char('/');
        settings.Contact = QStringLiteral("https://labels.example/contact");
        Coder = std::make_unique<TGeocoder>(settings);
    }

    // Looks aPlace up with a service and waits for the answer.
    TGeocodingAnswer Lookup(TGeocodingService aService, const QString& aPlace) {
        std::optional<TGeocodingAnswer> answer;
        auto done = [&](const TGeocodingAnswer& a) { answer = a; };
        if (aService == gsNominatim)
            Coder->GeocodingFromNominatim(aPlace, done);
        else
            Coder->GeocodingFromGoogle(aPlace, kKey, done);
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(Coder->Busy());
        return answer.value_or(TGeocodingAnswer::Failed(QStringLiteral("no answer")));
    }

    void SetTimeouts(int aConnect, int aTransfer) {
        TGeocodingSettings settings = Coder->Settings();
        settings.ConnectTimeout = aConnect;
        settings.TransferTimeout = aTransfer;
        Coder->SetSettings(settings);
    }

    TGeocodingServer Server;
    std::unique_ptr<TGeocoder> Coder;
};

TEST(GeocoderEncoding, PlacesAreEncodedAsAFormQueryValue) {
    // The right-hand sides are what python3's urllib.parse.quote_plus gives.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("Zürich"), "Z%C3%BCrich"},
        {QStringLiteral("São Paulo"), "S%C3%A3o+Paulo"},
        {QStringLiteral("A & B/C"), "A+%26+B%2FC"},
        {QStringLiteral("Köln Hbf + 1"), "K%C3%B6ln+Hbf+%2B+1"},
        {QStringLiteral("東京"), "%E6%9D%B1%E4%BA%AC"},
        {QStringLiteral("50%~_.-"), "50%25~_.-"},
        {QStringLiteral("a=b?c#d"), "a%3Db%3Fc%23d"},
    };
    for (const auto& [place, encoded] : cases)
        EXPECT_EQ(TGeocoder::EncodePlace(place), encoded) << place.toStdString();
}

TEST_F(Geocoder, FirstServiceRequestCarriesTheAgentAndTheEncodedPlace) {
    Server.Set("/search", {200, "application/json", R"([{"lat":"47.37","lon":"8.54"}])", {}});
    const std::pair<QString, QByteArray> places[] = {
        {QStringLiteral("Zürich"), "/search?q=Z%C3%BCrich&format=json&limit=1"},
        {QStringLiteral("São Paulo"), "/search?q=S%C3%A3o+Paulo&format=json&limit=1"},
        {QStringLiteral("A & B/C"), "/search?q=A+%26+B%2FC&format=json&limit=1"},
    };
    for (const auto& [place, target] : places)
        EXPECT_EQ(Lookup(gsNominatim, place).Result, TGeocodingAnswer::grFound);
    const auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].Target, places[i].second);
        EXPECT_EQ(requests[i].Header("User-Agent"),
                  "Vellora_VCL/1.0 (https://labels.example/contact)");
    }
}

TEST_F(Geocoder, SecondServiceRequestCarriesTheKeyAndNoAgentOfOurs) {
    Server.Set("/maps/api/geocode/json", {200,
                                          "application/json",
                                          R"({"results":[{"formatted_address":"Zürich, Switzerland",
                    "geometry":{"location":{"lat":47.3768866,"lng":8.541694},
                                "location_type":"APPROXIMATE"}}],"status":"OK"})",
                                          {}});
    const TGeocodingAnswer answer = Lookup(gsGoogle, QStringLiteral("Zürich"));
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFound);
    EXPECT_DOUBLE_EQ(answer.Latitude, 47.3768866);
    EXPECT_DOUBLE_EQ(answer.Longitude, 8.541694);
    const auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target,
              "/maps/api/geocode/json?address=Z%C3%BCrich&key=" + kKey.toUtf8());
    EXPECT_FALSE(requests[0].Header("User-Agent").contains("Vellora"));
    EXPECT_FALSE(requests[0].Header("User-Agent").contains("labels.example"));
}

TEST_F(Geocoder, RepliesOfTheFirstService) {
    struct TCase {
        const char* Name;
        TServedAnswer Reply;
        TGeocodingAnswer::TResult Result;
        double Latitude;
        double Longitude;
        const char* Reason; // part of the failure's reason
    };
    const TCase cases[] = {
        {"strings",
         {200,
          "application/json",
          R"([{"place_id":1,"lat":"47.3700000","lon":"8.5400000","display_name":"Zürich"}])",
          {}},
         TGeocodingAnswer::grFound,
         47.37,
         8.54,
         ""},
        {"numbers",
         {200, "application/json", R"([{"lat":-23.55,"lon":-46.63}])", {}},
         TGeocodingAnswer::grFound,
         -23.55,
         -46.63,
         ""},
        {"first of two",
         {200, "application/json", R"([{"lat":"1.5","lon":"2.5"},{"lat":"9","lon":"9"}])", {}},
         TGeocodingAnswer::grFound,
         1.5,
         2.5,
         ""},
        {"empty array",
         {200, "application/json", "[]", {}},
         TGeocodingAnswer::grNotFound,
         0,
         0,
         ""},
        {"object",
         {200, "application/json", R"({"error":"Unable to geocode"})", {}},
         TGeocodingAnswer::grNotFound,
         0,
         0,
         ""},
        // A refused request and a broken body are failures of the service, with their reason.
        {"status 500",
         {500, "text/plain", "boom", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "HTTP 500"},
        {"status 403",
         {403, "application/json", R"([{"lat":"1","lon":"2"}])", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "HTTP 403"},
        {"broken body",
         {200, "application/json", R"([{"lat":"47.37",)", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "not JSON"},
        {"missing lon",
         {200, "application/json", R"([{"lat":"47.37"}])", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "\"lon\""},
        {"null lat",
         {200, "application/json", R"([{"lat":null,"lon":"8"}])", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "\"lat\""},
        {"text lat",
         {200, "application/json", R"([{"lat":"north","lon":"8"}])", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "\"lat\""},
        {"array element",
         {200, "application/json", R"([[47.37, 8.54]])", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "not an object"},
        {"off the globe",
         {200, "application/json", R"([{"lat":"147","lon":"8"}])", {}},
         TGeocodingAnswer::grFailed,
         0,
         0,
         "outside"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.Set("/search", c.Reply);
        const TGeocodingAnswer answer = Lookup(gsNominatim, QStringLiteral("Zürich"));
        EXPECT_EQ(answer.Result, c.Result) << answer.Reason.toStdString();
        if (c.Result == TGeocodingAnswer::grFound) {
            EXPECT_DOUBLE_EQ(answer.Latitude, c.Latitude);
            EXPECT_DOUBLE_EQ(answer.Longitude, c.Longitude);
        }
        if (c.Result == TGeocodingAnswer::grFailed) {
            EXPECT_FALSE(answer.Reason.isEmpty());
            EXPECT_TRUE(answer.Reason.contains(QLatin1String(c.Reason)))
                << answer.Reason.toStdString();
        }
    }
}

TEST_F(Geocoder, RepliesOfTheSecondService) {
    struct TCase {
        const char* Name;
        const char* Body;
        TGeocodingAnswer::TResult Result;
        const char* Reason;
    };
    const TCase cases[] = {
        {"found", R"({"results":[{"geometry":{"location":{"lat":"-33.45","lng":-70.66}}}]})",
         TGeocodingAnswer::grFound, ""},
        {"zero results", R"({"results":[],"status":"ZERO_RESULTS"})", TGeocodingAnswer::grNotFound,
         ""},
        {"denied", R"({"error_message":"The provided API key is invalid.","results":[],
                       "status":"REQUEST_DENIED"})",
         TGeocodingAnswer::grNotFound, ""},
        {"no results member", R"({"status":"OK"})", TGeocodingAnswer::grFailed, "\"results\""},
        {"no geometry", R"({"results":[{"place_id":"x"}]})", TGeocodingAnswer::grFailed,
         "\"geometry\""},
        {"location not an object", R"({"results":[{"geometry":{"location":[1,2]}}]})",
         TGeocodingAnswer::grFailed, "\"location\""},
        {"no lng", R"({"results":[{"geometry":{"location":{"lat":1}}}]})",
         TGeocodingAnswer::grFailed, "\"lng\""},
        {"array", R"([1,2,3])", TGeocodingAnswer::grFailed, "not an object"},
        {"broken", R"({"results":[)", TGeocodingAnswer::grFailed, "not JSON"},
        {"web page", "<html><body>busy</body></html>", TGeocodingAnswer::grFailed, "not JSON"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.Set("/maps/api/geocode/json", {200, "application/json", c.Body, {}});
        const TGeocodingAnswer answer = Lookup(gsGoogle, QStringLiteral("Santiago"));
        EXPECT_EQ(answer.Result, c.Result) << answer.Reason.toStdString();
        if (c.Result == TGeocodingAnswer::grFound) {
            EXPECT_DOUBLE_EQ(answer.Latitude, -33.45);
            EXPECT_DOUBLE_EQ(answer.Longitude, -70.66);
        }
        EXPECT_TRUE(answer.Reason.contains(QLatin1String(c.Reason))) << answer.Reason.toStdString();
    }
}

TEST_F(Geocoder, TransportFailuresEndInAReason) {
    // A refused connection.
    {
        TRefusingPort closed;
        TGeocodingSettings settings = Coder->Settings();
        settings.NominatimURL = QStringLiteral("http://127.0.0.1:%1").arg(closed.Port());
        Coder->SetSettings(settings);
        const TGeocodingAnswer answer = Lookup(gsNominatim, QStringLiteral("Zürich"));
        EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
        EXPECT_TRUE(answer.Reason.contains(QLatin1String("refused"), Qt::CaseInsensitive))
            << answer.Reason.toStdString();
        settings.NominatimURL = Server.BaseURL();
        Coder->SetSettings(settings);
    }
    // A server silent past the transfer time-out.
    SetTimeouts(5000, 300);
    Server.Hold();
    TGeocodingAnswer answer = Lookup(gsNominatim, QStringLiteral("Zürich"));
    Server.Release();
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
    EXPECT_EQ(answer.Reason, QStringLiteral("No answer within 300 ms"));
    SetTimeouts(15000, 30000);

    // A reply over the size limit, announced or not.
    TGeocodingSettings settings = Coder->Settings();
    settings.MaxReplyBytes = 1000;
    Coder->SetSettings(settings);
    QByteArray big = "[{\"lat\":\"1\",\"lon\":\"2\",\"pad\":\"" + QByteArray(5000, 'x') + "\"}]";
    Server.Set("/search", {200, "application/json", big, {}});
    answer = Lookup(gsNominatim, QStringLiteral("Zürich"));
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
    EXPECT_EQ(answer.Reason, QStringLiteral("The reply is larger than 1000 bytes"));
    // The default limit is 1 MiB: a reply just above it fails as well.
    settings.MaxReplyBytes = 1024 * 1024;
    Coder->SetSettings(settings);
    big = "[{\"lat\":\"1\",\"lon\":\"2\",\"pad\":\"" + QByteArray(1024 * 1024, 'x') + "\"}]";
    Server.Set("/search", {200, "application/json", big, {}});
    answer = Lookup(gsNominatim, QStringLiteral("Zürich"));
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
    EXPECT_EQ(answer.Reason, QStringLiteral("The reply is larger than 1048576 bytes"));

    // Redirects in a circle stop after the fifth.
    const size_t before = Server.Requests().size();
    Server.Set("/search", {302, "text/plain", "", Server.BaseURL().toUtf8() + "/search?again"});
    answer = Lookup(gsNominatim, QStringLiteral("Zürich"));
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
    // The first request and five redirects, not the endless circle; the last may be recorded
    // after the answer, and requests of the earlier cases may still be recorded late.
    const size_t sent = Server.Requests().size() - before;
    EXPECT_GE(sent, 5u);
    EXPECT_LE(sent, 12u);
}

TEST_F(Geocoder, TheKeyNeverReachesALogOrAReason) {
    const TLogCapture log;
    // A redirect circle: the transport's reason names the address it gave up on.
    Server.Set("/maps/api/geocode/json",
               {302, "text/plain", "",
                Server.BaseURL().toUtf8() + "/maps/api/geocode/json?key=" + kKey.toUtf8()});
    TGeocodingAnswer answer = Lookup(gsGoogle, QStringLiteral("Bern"));
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
    EXPECT_FALSE(answer.Reason.contains(kKey)) << answer.Reason.toStdString();
    Server.Set("/maps/api/geocode/json",
               {200, "application/json", R"({"results":[{"geometry":{}}]})", {}});
    answer = Lookup(gsGoogle, QStringLiteral("Bern"));
    EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
    EXPECT_FALSE(answer.Reason.contains(kKey));
    {
        TRefusingPort closed;
        TGeocodingSettings settings = Coder->Settings();
        settings.GoogleURL = QStringLiteral("http://127.0.0.1:%1").arg(closed.Port());
        Coder->SetSettings(settings);
        answer = Lookup(gsGoogle, QStringLiteral("Bern"));
        EXPECT_EQ(answer.Result, TGeocodingAnswer::grFailed);
        EXPECT_FALSE(answer.Reason.contains(kKey));
    }
    // The requests were logged, with the key's value hidden.
    const QStringList lines = TLogCapture::Lines();
    EXPECT_FALSE(lines.filter(QStringLiteral("key=***")).isEmpty())
        << lines.join('\n').toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(kKey)) << line.toStdString();
}

TEST_F(Geocoder, RefusalsSendNothing) {
    const auto refused = [&](const std::function<void()>& aCall, const char* aName) {
        SCOPED_TRACE(aName);
        EXPECT_THROW(aCall(), EInvalidOperation);
    };
    const auto ignore = [](const TGeocodingAnswer&) { ADD_FAILURE() << "answered"; };
    refused([&] { Coder->GeocodingFromNominatim(QStringLiteral("  "), ignore); }, "empty place");
    refused([&] { Coder->GeocodingFromGoogle(QStringLiteral("Bern"), QString(), ignore); },
            "no key");
    refused([&] { Coder->GeocodingFromGoogle(QString(), kKey, ignore); }, "empty place, key");
    Settle();
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_FALSE(Coder->Busy());

    // One search at a time; the running one is not disturbed.
    Server.Set("/search", {200, "application/json", R"([{"lat":"1","lon":"2"}])", {}});
    int answers = 0;
    Coder->GeocodingFromNominatim(QStringLiteral("Bern"),
                                  [&](const TGeocodingAnswer&) { ++answers; });
    refused([&] { Coder->GeocodingFromNominatim(QStringLiteral("Thun"), ignore); }, "busy");
    refused([&] { Coder->SetSettings(TGeocodingSettings()); }, "settings while busy");
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    Settle();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Server.Requests().size(), 1u);
}

TEST_F(Geocoder, AnAbortedSearchAnswersNothing) {
    Server.Set("/search", {200, "application/json", R"([{"lat":"1","lon":"2"}])", {}});
    Server.Hold();
    int answers = 0;
    Coder->GeocodingFromNominatim(QStringLiteral("Bern"),
                                  [&](const TGeocodingAnswer&) { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return Server.Waiting() == 1; }));
    Coder->Abort();
    EXPECT_FALSE(Coder->Busy());
    Server.Release();
    Settle();
    EXPECT_EQ(answers, 0);
    // The geocoder goes while a search runs: nothing follows either.
    Server.Hold();
    Coder->GeocodingFromNominatim(QStringLiteral("Bern"),
                                  [&](const TGeocodingAnswer&) { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return Server.Waiting() == 1; }));
    Coder.reset();
    Server.Release();
    Settle();
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace kvt::test
