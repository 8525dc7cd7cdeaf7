// The map-selection rules on a real document: what Ini takes from the mapping, the picture size
// from the selection, the get-map request, the key rules, place searches against a stand-in of
// the services on 127.0.0.1 and the hand-over of the document's handlers, with the real map
// composer fetching tiles from the same stand-in.

#include "core/document/items/Item2D.h"
#include "core/document/settings/Mapping.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "draw/document/MapComposer.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/SelMapModel.h"
#include "draw/tests/common/GeocodingServer.h"
#include "draw/tests/document/SharedFixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// The process's default locale for one scope.
class TLocaleScope {
public:
    explicit TLocaleScope(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    ~TLocaleScope() { QLocale::setDefault(fSaved); }

private:
    QLocale fSaved;
};

// Records the requests instead of composing, with the mapping as it stood at the call.
class TRecordingComposer : public IVLRMapComposer {
public:
    void ComposeImage(TVLRBaseLabel& aDocument, const QString& aLatitude, const QString& aLongitude,
                      int32_t aZoom, int32_t aWidth, int32_t aHeight) override {
        const TVLRMapping& m = *aDocument.Mapping();
        Calls << QStringLiteral("%1 %2 zoom %3 %4x%5 provider %6 centre %7 key %8")
                     .arg(aLatitude, aLongitude)
                     .arg(aZoom)
                     .arg(aWidth)
                     .arg(aHeight)
                     .arg(int(m.Provider()))
                     .arg(m.ShowCenter())
                     .arg(m.MapApi());
        if (!Refusal.isEmpty()) throw Exception(Refusal);
    }
    QStringList Calls;
    QString Refusal;
};

// Keeps the messages told through the dialog seam.
class TToldErrors : public TScriptedDialogs {
public:
    explicit TToldErrors(QStringList& aErrors) : fErrors(aErrors) {}
    void ErrorMessage(const QString& aText) override { fErrors << aText; }

private:
    QStringList& fErrors;
};

struct TModelRun {
    TModelRun() {
        Model.Dialogs = &Told;
        TGeocodingSettings settings;
        settings.NominatimURL = Server.BaseURL();
        settings.GoogleURL = Server.BaseURL();
        Model.Geocoder().SetSettings(settings);
    }
    TGeocodingServer Server;
    TVLRShared Doc;
    TSelMapModel Model;
    QStringList Errors;
    TToldErrors Told{Errors};
};

TEST(MapSelectModel, IniTakesTheMapping) {
    TVLRMsg::LoadResources(QString());
    QStringList kAllProviders;
    for (int p = mpOpenStreetMap; p <= mpCartoVoyager; ++p)
        kAllProviders << TSelMapModel::ProviderText(static_cast<TKVTMapProvider>(p));
    ASSERT_EQ(kAllProviders.size(), 14);
    struct TCase {
        const char* Name;
        TKVTMapProviders Offered;
        TKVTMapProvider Provider;
        int32_t Zoom;
        double Latitude;
        double Longitude;
        bool ShowCenter;
        bool ForLayer;
        QStringList Entries;
        int32_t Selected;
        QString LatitudeText;
        QString LongitudeText;
    };
    const TCase cases[] = {
        {"some offered",
         TKVTMapProviders{mpOpenStreetMap, mpESRI, mpGoogleHybrid},
         mpESRI,
         7,
         40.5,
         -3.7038,
         true,
         false,
         {"OpenStreetMap", "ESRI", "Google Maps - Hybrid"},
         1,
         "40.50000000",
         "-3.70380000"},
        {"provider not offered",
         TKVTMapProviders{mpCartoDark, mpCartoVoyager},
         mpOpenStreetMap,
         0,
         -33.45,
         -70.66,
         false,
         true,
         {"Carto - Dark Matter", "Carto - Voyager"},
         -1,
         "-33.45000000",
         "-70.66000000"},
        // A mapping that names none offers every provider, its own selected.
        {"none offered", TKVTMapProviders{}, mpESRI, 20, 0, 180, true, true, kAllProviders, 2,
         "0.00000000", "180.00000000"},
    };
    for (const QLocale& locale : {QLocale(QLocale::German), QLocale(QLocale::English)}) {
        const TLocaleScope scope(locale);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            TVLRShared doc;
            TVLRMapping& m = *doc.Mapping();
            m.SetMapProviders(c.Offered);
            m.SetProvider(c.Provider);
            m.SetZoom(c.Zoom);
            m.SetLatitude(c.Latitude);
            m.SetLongitude(c.Longitude);
            m.SetShowCenter(c.ShowCenter);
            TSelMapModel model;
            model.Ini(doc, c.ForLayer, 640, 480);
            QStringList entries;
            for (const auto& entry : model.Providers)
                entries << entry.Text;
            EXPECT_EQ(entries, c.Entries);
            EXPECT_EQ(model.ProviderIndex, c.Selected);
            EXPECT_EQ(model.ZoomIndex, c.Zoom);
            EXPECT_EQ(model.Latitude, c.LatitudeText);
            EXPECT_EQ(model.Longitude, c.LongitudeText);
            EXPECT_EQ(model.ShowCenter, c.ShowCenter);
            EXPECT_EQ(model.AssignScaleVisible, c.ForLayer);
            EXPECT_FALSE(model.OkEnabled());
            EXPECT_TRUE(model.GetMapEnabled());
            EXPECT_EQ(model.ServiceIndex, 0);
            ASSERT_EQ(model.ZoomEntries.size(), 21);
            EXPECT_EQ(model.ZoomEntries.front(), "Level 0");
            EXPECT_EQ(model.ZoomEntries.at(15), "Level 15");
            EXPECT_EQ(model.ZoomEntries.back(), "Level 20");
        }
    }
}

TEST(MapSelectModel, EveryProviderInEnumerationOrderCarryingItsValue) {
    TVLRShared doc;
    TKVTMapProviders all;
    for (int p = mpCartoVoyager; p >= 0; --p)
        all = all + static_cast<TKVTMapProvider>(p);
    doc.Mapping()->SetMapProviders(all);
    doc.Mapping()->SetProvider(mpHereMapsSatellite);
    TSelMapModel model;
    model.Ini(doc, false, 10, 10);
    const QStringList texts = {"OpenStreetMap",
                               "CartoDB",
                               "ESRI",
                               "OpenTopo",
                               "SIGPAC",
                               "IGN - Mapa Base",
                               "IGN - Ortofoto PNOA",
                               "Google Maps - Road",
                               "Google Maps - Satellite",
                               "Google Maps - Terrain",
                               "Google Maps - Hybrid",
                               "Here Maps - Normal",
                               "Carto - Dark Matter",
                               "Carto - Voyager"};
    ASSERT_EQ(model.Providers.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(model.Providers[size_t(i)].Text, texts[i]);
        EXPECT_EQ(int(model.Providers[size_t(i)].Value), i);
    }
    EXPECT_EQ(model.ProviderIndex, int(mpHereMapsSatellite));
    // Selection by value, not by position.
    doc.Mapping()->SetMapProviders(TKVTMapProviders{mpSIGPAC, mpCartoVoyager});
    model.Ini(doc, false, 10, 10);
    model.SelectProvider(mpCartoVoyager);
    EXPECT_EQ(model.ProviderIndex, 1);
    EXPECT_EQ(model.SelectedProvider(), mpCartoVoyager);
    model.SelectProvider(mpESRI);
    EXPECT_EQ(model.ProviderIndex, -1);
    EXPECT_FALSE(model.SelectedProvider().has_value());
}

TEST(MapSelectModel, SizeZeroTakesTheSelected2DItem) {
    struct TCase {
        const char* Name;
        std::function<void(TVLRShared&)> Select;
        int32_t Width, Height;
        bool Known;
    };
    const TCase cases[] = {
        {"nothing selected", [](TVLRShared&) {}, 0, 0, false},
        {"a line selected",
         [](TVLRShared& d) { d.SetSelection(d.AddBaseLine(0, 0, 50800, 25400), isSelected); }, 0, 0,
         false},
        {"a rectangle of 50.8 x 25.4 mm",
         [](TVLRShared& d) {
             d.SetSelection(d.AddBaseRectangle(1000, 2000, 50800, 25400), isSelected);
         },
         192, 96, true},
        {"two selected, the rectangle first",
         [](TVLRShared& d) {
             d.SetSelection(d.AddBaseRectangle(0, 0, 25400, 25400), isSelected);
             d.AddToSelection(d.AddBaseLine(0, 0, 100, 100), false);
         },
         96, 96, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVLRShared doc;
        doc.Mapping()->SetMapProviders(TKVTMapProviders{mpOpenStreetMap});
        c.Select(doc);
        TRecordingComposer* composer = new TRecordingComposer;
        doc.SetMapComposer(std::unique_ptr<IVLRMapComposer>(composer));
        QStringList errors;
        TToldErrors told(errors);
        TSelMapModel model;
        model.Dialogs = &told;
        model.Ini(doc, false, 0, 0);
        EXPECT_EQ(model.GetMapEnabled(), c.Known);
        EXPECT_EQ(model.SizeProblem().isEmpty(), c.Known);
        model.GetMap();
        if (c.Known) {
            EXPECT_EQ(model.RequestWidth(), c.Width);
            EXPECT_EQ(model.RequestHeight(), c.Height);
            ASSERT_EQ(composer->Calls.size(), 1);
            EXPECT_TRUE(
                composer->Calls[0].contains(QStringLiteral(" %1x%2 ").arg(c.Width).arg(c.Height)))
                << composer->Calls[0].toStdString();
        } else {
            EXPECT_TRUE(composer->Calls.isEmpty());
        }
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST(MapSelectModel, GetMapAsksTheDocumentAndOkWaitsForThePicture) {
    TModelRun run;
    TVLRMapping& m = *run.Doc.Mapping();
    m.SetMapProviders(TKVTMapProviders{mpOpenStreetMap, mpOpenTopo});
    m.SetShowCenter(false);
    auto* composer = new TRecordingComposer;
    run.Doc.SetMapComposer(std::unique_ptr<IVLRMapComposer>(composer));
    TSelMapModel& model = run.Model;
    model.Ini(run.Doc, false, 320, 200);
    model.SelectProvider(mpOpenTopo);
    model.ShowCenter = true;
    model.ZoomIndex = 12;
    // A "." typed by the user goes on as ",".
    model.Latitude = QStringLiteral("47.37");
    model.Longitude = QStringLiteral(" 8,54 ");
    model.GetMap();
    EXPECT_EQ(composer->Calls,
              QStringList({"47,37 8,54 zoom 12 320x200 provider 3 centre 1 key "}));
    EXPECT_FALSE(model.OkEnabled());
    EXPECT_FALSE(model.GetMapEnabled());
    // The document's OnComposeImage is the model's now.
    ASSERT_TRUE(bool(run.Doc.OnComposeImage));
    run.Doc.OnComposeImage(&run.Doc);
    EXPECT_TRUE(model.OkEnabled());
    EXPECT_TRUE(model.GetMapEnabled());
    // The next press closes OK again until the next picture.
    model.GetMap();
    EXPECT_FALSE(model.OkEnabled());
    EXPECT_EQ(composer->Calls.size(), 2);
    run.Doc.OnComposeImage(&run.Doc);

    // A refusal of the document is said; Get map is open again, OK stays closed.
    composer->Refusal = QStringLiteral("error reading geographic coordinates");
    model.GetMap();
    EXPECT_EQ(run.Errors, QStringList({"error reading geographic coordinates"}));
    EXPECT_FALSE(model.OkEnabled());
    EXPECT_TRUE(model.GetMapEnabled());
    // No provider selected: said, nothing asked.
    run.Errors.clear();
    composer->Refusal.clear();
    model.ProviderIndex = -1;
    model.GetMap();
    EXPECT_EQ(run.Errors.size(), 1);
    EXPECT_EQ(composer->Calls.size(), 3);
}

TEST(MapSelectModel, KeyedServicesNeedTheApplicationsKeyAndKeepIt) {
    TModelRun run;
    TVLRMapping& m = *run.Doc.Mapping();
    m.SetMapProviders(TKVTMapProviders{mpOpenStreetMap, mpGoogleSatellite});
    m.SetProvider(mpGoogleSatellite);
    auto* composer = new TRecordingComposer;
    run.Doc.SetMapComposer(std::unique_ptr<IVLRMapComposer>(composer));
    TSelMapModel& model = run.Model;
    model.Ini(run.Doc, false, 100, 100);

    // Without a key: refused with a message, nothing sent, nothing written.
    model.GetMap();
    model.ServiceIndex = 1;
    model.Search(QStringLiteral("Bern"));
    Settle();
    EXPECT_EQ(run.Errors, QStringList({MapKeyMissingMessage(), MapKeyMissingMessage()}));
    EXPECT_TRUE(composer->Calls.isEmpty());
    EXPECT_TRUE(run.Server.Requests().empty());
    EXPECT_TRUE(m.MapApi().isEmpty());
    EXPECT_TRUE(model.GetMapEnabled());

    // With the application's key: used as it is and left in place.
    run.Errors.clear();
    m.SetMapApi(QStringLiteral("app-key_1"));
    model.GetMap();
    EXPECT_EQ(composer->Calls.size(), 1);
    EXPECT_TRUE(composer->Calls[0].endsWith(QLatin1String("provider 8 centre 1 key app-key_1")));
    EXPECT_EQ(m.MapApi(), QStringLiteral("app-key_1"));
    run.Server.Set("/maps/api/geocode/json",
                   {200,
                    "application/json",
                    R"({"results":[{"geometry":{"location":{"lat":46.948,"lng":7.4474}}}]})",
                    {}});
    model.Search(QStringLiteral("Bern"));
    ASSERT_TRUE(RunUntil([&] { return !model.Searching(); }));
    EXPECT_EQ(model.Latitude, "46.948000");
    EXPECT_EQ(model.Longitude, "7.447400");
    ASSERT_EQ(run.Server.Requests().size(), 1u);
    EXPECT_TRUE(run.Server.Requests()[0].Target.endsWith("&key=app-key_1"));
    EXPECT_TRUE(run.Errors.isEmpty());
    // The other providers need no key.
    run.Doc.OnComposeImage(&run.Doc);
    m.SetMapApi(QString());
    model.SelectProvider(mpOpenStreetMap);
    model.GetMap();
    EXPECT_EQ(composer->Calls.size(), 2);
}

TEST(MapSelectModel, SearchAnswersAndTheirMessages) {
    TVLRMsg::LoadResources(QString());
    struct TCase {
        const char* Name;
        TServedAnswer Reply;
        QString Latitude; // after the search
        QString Longitude;
        QStringList Errors;
    };
    const QString notFound = QStringLiteral("Location not found");
    const TCase cases[] = {
        {"strings",
         {200, "application/json", R"([{"lat":"47.37","lon":"8.54"}])", {}},
         "47.370000",
         "8.540000",
         {}},
        {"numbers",
         {200, "application/json", R"([{"lat":40.5,"lon":-3.25}])", {}},
         "40.500000",
         "-3.250000",
         {}},
        {"empty", {200, "application/json", "[]", {}}, "1.00000000", "2.00000000", {notFound}},
        {"status 500",
         {500, "text/plain", "", {}},
         "1.00000000",
         "2.00000000",
         {QStringLiteral("Geocoding error: The service answered HTTP 500"), notFound}},
        {"web page",
         {200, "text/html", "<html>busy</html>", {}},
         "1.00000000",
         "2.00000000",
         {QStringLiteral("Geocoding error: The reply is not JSON"), notFound}},
        {"missing member",
         {200, "application/json", R"([{"lat":"47.37"}])", {}},
         "1.00000000",
         "2.00000000",
         {QStringLiteral("Geocoding error: The reply has no \"lon\" member"), notFound}},
    };
    for (const QLocale& locale : {QLocale(QLocale::German), QLocale(QLocale::English)}) {
        const TLocaleScope scope(locale);
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            TModelRun run;
            run.Doc.Mapping()->SetLatitude(1);
            run.Doc.Mapping()->SetLongitude(2);
            run.Model.Ini(run.Doc, false, 100, 100);
            run.Server.Set("/search", c.Reply);
            int changes = 0;
            run.Model.OnChanged = [&] { ++changes; };
            run.Model.Search(QStringLiteral("Zürich"));
            EXPECT_TRUE(run.Model.Searching());
            EXPECT_FALSE(run.Model.SearchEnabled());
            ASSERT_TRUE(RunUntil([&] { return !run.Model.Searching(); }));
            EXPECT_EQ(changes, 1);
            EXPECT_EQ(run.Model.Latitude, c.Latitude);
            EXPECT_EQ(run.Model.Longitude, c.Longitude);
            EXPECT_EQ(run.Errors, c.Errors);
        }
    }
    // An empty place sends nothing.
    TModelRun run;
    run.Model.Ini(run.Doc, false, 100, 100);
    run.Model.Search(QStringLiteral("   "));
    EXPECT_FALSE(run.Model.Searching());
    Settle();
    EXPECT_TRUE(run.Server.Requests().empty());
    EXPECT_TRUE(run.Errors.isEmpty());
}

// The real composer, tiles from the stand-in.
struct TComposerRun : TModelRun {
    TComposerRun() {
        Doc.SetImageFolder(Folder.path() + QLatin1Char('/'));
        Composer = dynamic_cast<TVLRMapComposer*>(Doc.MapComposer());
        Composer->SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = Server.Host();
        Doc.Mapping()->SetHosts(hosts);
        Doc.Mapping()->SetMapProviders(TKVTMapProviders{mpOpenStreetMap});
        Doc.OnComposeImage = [this](QObject* aSender) {
            EXPECT_EQ(aSender, &Doc);
            ++AppComposed;
        };
        Composer->OnComposeFailed = [this](TVLRBaseLabel&, const QString&) { ++AppFailed; };
    }
    QTemporaryDir Folder;
    TVLRMapComposer* Composer = nullptr;
    int AppComposed = 0;
    int AppFailed = 0;
};

TEST(MapSelectModel, HandlersAreLentForTheModelsLifetime) {
    TComposerRun run;
    {
        QStringList errors;
        TToldErrors told(errors);
        TSelMapModel model;
        model.Dialogs = &told;
        model.Ini(run.Doc, false, 300, 200);
        model.ZoomIndex = 12;
        model.Latitude = QStringLiteral("46,948");
        model.Longitude = QStringLiteral("7,4474");
        model.GetMap();
        ASSERT_TRUE(RunUntil([&] { return model.OkEnabled(); }));
        EXPECT_TRUE(QFile::exists(run.Doc.Mapping()->FileName()));
        EXPECT_DOUBLE_EQ(run.Doc.Mapping()->Latitude(), 46.948);
        EXPECT_EQ(run.Doc.Mapping()->Zoom(), model.ZoomIndex);

        // A failed composition: its reason is said and Get map opens again.
        TKVTMapHosts hosts;
        TRefusingPort closed;
        hosts.OpenStreetMap = QStringLiteral("127.0.0.1:%1").arg(closed.Port());
        run.Doc.Mapping()->SetHosts(hosts);
        model.GetMap();
        EXPECT_FALSE(model.GetMapEnabled());
        ASSERT_TRUE(RunUntil([&] { return model.GetMapEnabled(); }));
        EXPECT_FALSE(model.OkEnabled());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QLatin1String("Error on tile ")))
            << errors[0].toStdString();
        // A centre the mapping refuses ends the same way, at once.
        errors.clear();
        model.Latitude = QStringLiteral("95");
        model.GetMap();
        EXPECT_TRUE(model.GetMapEnabled());
        EXPECT_EQ(errors, QStringList({"The map centre is out of range: 95, 7,4474"}));
        EXPECT_EQ(run.AppComposed, 0);
        EXPECT_EQ(run.AppFailed, 0);
    }
    // The model gone, the application's handlers answer again.
    TKVTMapHosts hosts;
    hosts.OpenStreetMap = run.Server.Host();
    run.Doc.Mapping()->SetHosts(hosts);
    run.Doc.ComposeImage(QStringLiteral("46.948"), QStringLiteral("7.4474"), 10, 64, 64);
    ASSERT_TRUE(RunUntil([&] { return run.AppComposed == 1; }));
    run.Doc.ComposeImage(QStringLiteral("95"), QStringLiteral("0"), 10, 64, 64);
    EXPECT_EQ(run.AppFailed, 1);
}

TEST(MapSelectModel, ACompositionEndingAfterTheModelReachesTheApplication) {
    TComposerRun run;
    auto model = std::make_unique<TSelMapModel>();
    model->Ini(run.Doc, false, 300, 200);
    model->ZoomIndex = 12;
    run.Server.Hold();
    model->GetMap();
    ASSERT_TRUE(RunUntil([&] { return run.Server.Waiting() > 0; }));
    model.reset();
    run.Server.Release();
    ASSERT_TRUE(RunUntil([&] { return run.AppComposed == 1; }));
    Settle();
    EXPECT_EQ(run.AppComposed, 1);
    EXPECT_EQ(run.AppFailed, 0);
}

} // namespace
} // namespace kvt::test
