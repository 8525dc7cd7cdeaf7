// The map dialog on a Quick document, clicked through its window, with the geocoding services
// and the tile servers stood in for on 127.0.0.1: what it shows of the mapping, the place
// search and its messages, the map request and when OK opens, a dialog closed while a map is
// still being composed, and the layer dialog's map button.

#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "draw/document/MapComposer.h"
#include "draw/tests/common/GeocodingServer.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/dialogs/LayersQuick.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/dialogs/SelMapQuick.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace kvt::test {
namespace {

class MapDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fDoc.SetImageFolder(fFolder.path() + QLatin1Char('/'));
        auto* composer = dynamic_cast<TVLRMapComposer*>(fDoc.MapComposer());
        ASSERT_NE(composer, nullptr);
        composer->SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = fServer.Host();
        fDoc.Mapping()->SetHosts(hosts);
        fDoc.Mapping()->SetMapProviders(TKVTMapProviders{mpOpenStreetMap, mpOpenTopo});
    }
    void TearDown() override {
        fHost.reset();
        fModel.reset();
        DialogTest::TearDown();
    }
    std::unique_ptr<TGeocoder> Geocoder() {
        TGeocodingSettings settings;
        settings.NominatimURL = fServer.BaseURL();
        settings.GoogleURL = fServer.BaseURL();
        return std::make_unique<TGeocoder>(settings);
    }
    void Open(bool aForLayer = false, int aWidth = 200, int aHeight = 100) {
        fModel =
            std::make_unique<TSelMapQuick>(fDoc, fDialogs, aForLayer, aWidth, aHeight, Geocoder());
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(), QStringLiteral("SelMapDialog"),
                                                   fModel.get());
        Show(*fHost);
    }
    QQuickItem* Item(const char* aName) { return FindItem(*fHost, QString::fromLatin1(aName)); }
    QVariant Property(const char* aName, const char* aProperty) {
        QQuickItem* item = Item(aName);
        EXPECT_NE(item, nullptr) << aName;
        return item ? item->property(aProperty) : QVariant();
    }
    bool Enabled(const char* aName) { return Property(aName, "enabled").toBool(); }
    void Click(const char* aName) { ClickItem(*fHost, QString::fromLatin1(aName)); }
    // Types aPlace into the place box and presses Search; waits for the answer.
    void Search(const QString& aPlace) {
        Item("edLocation")->setProperty("text", aPlace);
        Click("butSearch");
        ASSERT_TRUE(RunUntil([&] { return fModel->searchEnabled(); }));
        QCoreApplication::processEvents();
    }
    // The messages said, in turn, each through the dialogs' error message.
    void ExpectMessages(const QStringList& aExpected) {
        EXPECT_EQ(fDialogs.Shown, aExpected);
        EXPECT_EQ(fDialogs.Log, QStringList(aExpected.size(), QStringLiteral("Error")));
        fDialogs.Shown.clear();
        fDialogs.Log.clear();
    }

    TGeocodingServer fServer;
    QTemporaryDir fFolder;
    TVelloraFMX fDoc;
    std::unique_ptr<TSelMapQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
    // The dialogs the map dialog tells its messages through.
    TScriptedDialogs fDialogs;
};

TEST_F(MapDialogTest, ShowsTheMapping) {
    struct TCase {
        TKVTMapProviders Offered;
        TKVTMapProvider Provider;
        int32_t Zoom;
        double Latitude;
        QStringList Providers;
        int ProviderIndex;
        const char* Level;
        const char* LatitudeText;
    };
    const TCase cases[] = {
        {TKVTMapProviders{mpOpenTopo, mpOpenStreetMap, mpCartoVoyager},
         mpCartoVoyager,
         3,
         47.123456789,
         {"OpenStreetMap", "OpenTopo", "Carto - Voyager"},
         2,
         "Level 3",
         "47.12345679"},
        // A provider not offered leaves no selection.
        {TKVTMapProviders{mpOpenTopo},
         mpESRI,
         15,
         -0.5,
         {"OpenTopo"},
         -1,
         "Level 15",
         "-0.50000000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Level);
        fDoc.Mapping()->SetMapProviders(c.Offered);
        fDoc.Mapping()->SetProvider(c.Provider);
        fDoc.Mapping()->SetZoom(c.Zoom);
        fDoc.Mapping()->SetLatitude(c.Latitude);
        fHost.reset();
        Open();
        EXPECT_EQ(fModel->providers(), c.Providers);
        EXPECT_EQ(Property("cbMapProvider", "currentIndex").toInt(), c.ProviderIndex);
        EXPECT_EQ(Property("cbZoom", "count").toInt(), 21);
        EXPECT_EQ(Property("cbZoom", "currentText").toString(), QString::fromLatin1(c.Level));
        EXPECT_EQ(Property("edLatitude", "text").toString(), QString::fromLatin1(c.LatitudeText));
        EXPECT_FALSE(Enabled("butOK"));
        EXPECT_EQ(Item("ckAsignScale"), nullptr);
    }
    fHost.reset();
    Open(true);
    EXPECT_NE(Item("ckAsignScale"), nullptr);
    EXPECT_EQ(fHost->Dialog().property("title").toString(), QStringLiteral("Select Map"));
    SaveWindowPicture(fHost->Window(), QStringLiteral("map"));
}

TEST_F(MapDialogTest, SearchingFillsTheCentreOrSaysWhy) {
    Open();
    fServer.Set("/search",
                {200, "application/json", R"([{"lat":"-23.5505","lon":"-46.6333"}])", {}});
    Search(QStringLiteral("São Paulo & Co"));
    EXPECT_EQ(Property("edLatitude", "text").toString(), QStringLiteral("-23.550500"));
    EXPECT_EQ(Property("edLongitude", "text").toString(), QStringLiteral("-46.633300"));
    std::vector<TServedRequest> requests = fServer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target,
              QByteArray("/search?q=S%C3%A3o+Paulo+%26+Co&format=json&limit=1"));
    EXPECT_TRUE(requests[0].Header("User-Agent").contains("Vellora"));
    EXPECT_TRUE(fDialogs.Shown.isEmpty());

    const QString notFound = QStringLiteral("Location not found");
    struct TCase {
        const char* Name;
        TServedAnswer Reply;
        QStringList Shown;
    };
    const TCase cases[] = {
        // A refused request and a broken body are the service's faults, said with the reason.
        {"status",
         {500, "application/json", "[]", {}},
         {QStringLiteral("Geocoding error: The service answered HTTP 500"), notFound}},
        {"not JSON",
         {200, "text/html", "<html/>", {}},
         {QStringLiteral("Geocoding error: The reply is not JSON"), notFound}},
        {"empty list", {200, "application/json", "[]", {}}, {notFound}},
        {"not a list", {200, "application/json", R"({"lat":"1"})", {}}, {notFound}},
        {"missing key",
         {200, "application/json", R"([{"lat":"47.37"}])", {}},
         {QStringLiteral("Geocoding error: The reply has no \"lon\" member"), notFound}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fServer.Set("/search", c.Reply);
        Search(QStringLiteral("Nowhere"));
        ExpectMessages(c.Shown);
        EXPECT_EQ(Property("edLatitude", "text").toString(), QStringLiteral("-23.550500"));
    }

    // The second service with the application's key: the key goes in the query only.
    fDoc.Mapping()->SetMapApi(QStringLiteral("k-123"));
    Click("rb2");
    EXPECT_EQ(fModel->serviceIndex(), 1);
    fServer.Set("/maps/api/geocode/json",
                {200,
                 "application/json",
                 R"({"results":[{"geometry":{"location":{"lat":40.4168,"lng":-3.7038}}}]})",
                 {}});
    Search(QStringLiteral("Madrid"));
    EXPECT_EQ(Property("edLatitude", "text").toString(), QStringLiteral("40.416800"));
    EXPECT_EQ(fServer.Requests().back().Target,
              QByteArray("/maps/api/geocode/json?address=Madrid&key=k-123"));
    fServer.Set("/maps/api/geocode/json", {403, "application/json", "{}", {}});
    Search(QStringLiteral("Madrid"));
    ExpectMessages({QStringLiteral("Geocoding error: The service answered HTTP 403"), notFound});
    EXPECT_EQ(fDoc.Mapping()->MapApi(), QStringLiteral("k-123"));
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(MapDialogTest, OkOpensAfterTheMapIsComposed) {
    QSignalSpy composed(&fDoc, &TVelloraFMX::composeImage);
    fDoc.Mapping()->SetShowCenter(false);
    Open(false, 64, 48);
    // A point typed goes on as a comma.
    TypeInto(*fHost, QStringLiteral("edLatitude"), QStringLiteral("46.948"));
    TypeInto(*fHost, QStringLiteral("edLongitude"), QStringLiteral("7.4474"));
    EXPECT_EQ(fModel->latitude(), QStringLiteral("46.948"));
    Click("ckShowCenter");
    Click("butGetMap");
    EXPECT_FALSE(Enabled("butOK"));
    ASSERT_TRUE(RunUntil([&] { return fModel->okEnabled(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled("butOK"));
    // The document's own notice still reaches the application while the dialog is open.
    EXPECT_EQ(composed.count(), 1);
    EXPECT_TRUE(fDoc.Mapping()->ShowCenter());
    EXPECT_DOUBLE_EQ(fDoc.Mapping()->Latitude(), 46.948);
    EXPECT_TRUE(QFile::exists(fDoc.Mapping()->FileName()));
    SaveWindowPicture(fHost->Window(), QStringLiteral("map-composed"));
    Click("butOK");
    EXPECT_TRUE(fHost->Accepted());
}

TEST_F(MapDialogTest, ClosingWhileAMapIsComposedLeavesItToTheApplication) {
    QSignalSpy composed(&fDoc, &TVelloraFMX::composeImage);
    fServer.Hold();
    Open(false, 64, 48);
    fModel->setLatitude(QStringLiteral("46,948"));
    fModel->setLongitude(QStringLiteral("7,4474"));
    Click("butGetMap");
    ASSERT_TRUE(RunUntil([&] { return fServer.Waiting() > 0; }));
    Click("butCancel");
    EXPECT_TRUE(fHost->Finished());
    EXPECT_FALSE(fHost->Accepted());
    fHost.reset();
    fModel.reset();
    fServer.Release();
    ASSERT_TRUE(RunUntil([&] { return composed.count() == 1; }));
    Settle();
    EXPECT_EQ(composed.count(), 1);
    EXPECT_TRUE(QFile::exists(fDoc.Mapping()->FileName()));
}

QQuickItem* ItemIn(QQuickWindow& aWindow, const QString& aName) {
    return FindUnder(aWindow.contentItem(), aName);
}

// The shown Quick window that holds an item named aName.
QQuickWindow* WindowWith(const QString& aName) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->isVisible() && ItemIn(*quick, aName)) return quick;
    }
    return nullptr;
}

TEST_F(MapDialogTest, TheLayerDialogsMapButtonGivesTheLayerItsMap) {
    fDoc.AddLayer()->SetName(QStringLiteral("Map"));
    QQmlEngine& engine = fEngine.Engine();
    TVLRQuickDialogs dialogs(fDoc, engine);
    TLayersQuick layers(fDoc, dialogs, QStringList{QStringLiteral("Arial")});
    TQuickDialogHost host(engine, QStringLiteral("LayersDialog"), &layers);
    Show(host);
    ClickItem(host, QStringLiteral("layer2"));
    ASSERT_EQ(layers.selRow(), 2);

    // The map dialog runs in its own loop: a user answers it from there.
    // It opens once the click has been handled: the answer waits for its window without
    // holding the loop that opens it.
    bool answered = false;
    std::function<void()> answer;
    answer = [&] {
        QQuickWindow* window = WindowWith("cbMapProvider");
        if (!window) {
            QTimer::singleShot(10, answer);
            return;
        }
        const auto click = [&](const char* aName) {
            QQuickItem* item = ItemIn(*window, QString::fromLatin1(aName));
            ASSERT_NE(item, nullptr) << aName;
            ClickAt(*window,
                    item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
            QCoreApplication::processEvents();
        };
        ASSERT_TRUE(RunUntil([&] { return ItemIn(*window, "ckAsignScale") != nullptr; }));
        click("butGetMap");
        ASSERT_TRUE(RunUntil([&] { return ItemIn(*window, "butOK")->isEnabled(); }));
        click("butOK");
        answered = true;
    };
    QTimer::singleShot(0, answer);
    ClickItem(host, QStringLiteral("butBackMap"));
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    const TVLRLayer& layer = *fDoc.GetLayer(2);
    EXPECT_TRUE(layer.Options().Contains(lopMap));
    // The picture is named within the document's image folder.
    ASSERT_TRUE(QFile::exists(fDoc.Mapping()->FileName()));
    EXPECT_EQ(layer.FileImg(), QFileInfo(fDoc.Mapping()->FileName()).fileName());
    EXPECT_TRUE(QFile::exists(fFolder.filePath(layer.FileImg())));
    EXPECT_EQ(fDoc.GetLayer(1)->FileImg(), QString());
}

} // namespace
} // namespace kvt::test
