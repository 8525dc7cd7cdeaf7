// The map-selection dialog run through the dialog services, against a stand-in of the
// geocoding services and the tile servers on 127.0.0.1: captions and contents, searches and
// their messages, a user interface that keeps running while a search waits, closing during a
// search or a composition, a missing size or picture, OK after the picture, and a screenshot.

#include "vcl/dialogs/SelMap.h"

#include "core/document/settings/Mapping.h"
#include "core/foundation/Msg.h"
#include "draw/document/MapComposer.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/Geocoder.h"
#include "draw/tests/common/GeocodingServer.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Scripted services that run the map form, so that the test acts on it through OnExec.
class TMapServices : public TScriptedServices {
public:
    TMapServices() { RunMapForm = true; }
};

// The process's geocoding settings for one scope.
class TGeocodingScope {
public:
    explicit TGeocodingScope(const QString& aBase) : fSaved(TGeocodingSettings::Default()) {
        TGeocodingSettings& settings = TGeocodingSettings::Default();
        settings.NominatimURL = aBase;
        settings.GoogleURL = aBase;
    }
    ~TGeocodingScope() { TGeocodingSettings::Default() = fSaved; }

private:
    TGeocodingSettings fSaved;
};

class SelMapTest : public testing::Test {
protected:
    SelMapTest() : Geocoding(Server.BaseURL()) {
        TVLRMsg::LoadResources(QString());
        Doc.SetImageFolder(Folder.path() + QLatin1Char('/'));
        auto* composer = dynamic_cast<TVLRMapComposer*>(Doc.MapComposer());
        composer->SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = Server.Host();
        Doc.Mapping()->SetHosts(hosts);
        Doc.Mapping()->SetMapProviders(TKVTMapProviders{mpOpenStreetMap, mpOpenTopo, mpESRI});
        Doc.Mapping()->SetProvider(mpOpenStreetMap);
        Doc.Mapping()->SetZoom(12);
        Doc.Mapping()->SetLatitude(40.5);
        Doc.Mapping()->SetLongitude(-3.7);
        Doc.OnComposeImage = [this](QObject*) { ++AppComposed; };
    }

    // Opens the dialog as the component does and runs aScript on the form.
    bool Open(int32_t aWidth, int32_t aHeight, bool* aAssignScale,
              const std::function<int(TfSelMap&)>& aScript) {
        Services.OnExec = [&](QDialog& aDialog) {
            EXPECT_EQ(fSelMap, &aDialog);
            return aScript(static_cast<TfSelMap&>(aDialog));
        };
        TVLRDocumentDialogsVCL dialogs(&Doc);
        if (aAssignScale == nullptr) return dialogs.Map(Doc, aWidth, aHeight);
        const std::optional<bool> assignScale = dialogs.BackgroundMap(Doc, aWidth, aHeight);
        if (assignScale) *aAssignScale = *assignScale;
        return assignScale.has_value();
    }

    QStringList Messages() const {
        QStringList out = Services.Log;
        out.removeIf([](const QString& s) {
            return s.startsWith(QLatin1String("Exec ")) || s.startsWith(QLatin1String("Map "));
        });
        return out;
    }

    TGeocodingServer Server;
    TGeocodingScope Geocoding;
    TMapServices Services;
    TDialogServicesScope Scope{Services};
    QTemporaryDir Folder;
    TVLRShared Doc;
    int AppComposed = 0;
};

TEST_F(SelMapTest, TheFormShowsTheMappingWithItsCaptions) {
    bool assign = false;
    Open(400, 300, &assign, [&](TfSelMap& f) {
        EXPECT_EQ(f.windowTitle(), "Select Map");
        EXPECT_EQ(f.lbMapProvider->text(), "Map Provider");
        EXPECT_EQ(f.lbZoom->text(), "Zoom");
        EXPECT_EQ(f.lbLatitude->text(), "Latitude");
        EXPECT_EQ(f.lbLongitude->text(), "Longitude");
        EXPECT_EQ(f.butGetMap->text(), "Request Map");
        EXPECT_EQ(f.ckShowCenter->text(), "Show Map Center");
        EXPECT_EQ(f.butSearch->text(), "Search");
        EXPECT_EQ(f.butSearch->toolTip(), "Search for position of the place");
        EXPECT_EQ(f.RGLoc->title(), "Localization service");
        EXPECT_EQ(f.ckAsignScale->text(), "Assign Drawing Scale");
        EXPECT_EQ(f.butOK->text(), "Ok");
        EXPECT_FALSE(f.ckAsignScale->isHidden());
        EXPECT_FALSE(f.butOK->isEnabled());
        EXPECT_TRUE(f.butGetMap->isEnabled());
        EXPECT_TRUE(f.rbNominatim->isChecked());
        EXPECT_EQ(f.cbZoom->count(), 21);
        EXPECT_EQ(f.cbZoom->currentText(), "Level 12");
        EXPECT_EQ(f.cbMapProvider->count(), 3);
        EXPECT_EQ(f.cbMapProvider->itemText(1), "ESRI");
        EXPECT_EQ(f.cbMapProvider->itemData(2).toInt(), int(mpOpenTopo));
        EXPECT_EQ(f.cbMapProvider->currentText(), "OpenStreetMap");
        EXPECT_EQ(f.edLatitude->text(), "40.50000000");
        EXPECT_EQ(f.edLongitude->text(), "-3.70000000");
        return int(QDialog::Rejected);
    });
    // Opened for an image, the assign-scale box stays hidden.
    Open(400, 300, nullptr, [&](TfSelMap& f) {
        EXPECT_TRUE(f.ckAsignScale->isHidden());
        return int(QDialog::Rejected);
    });
}

TEST_F(SelMapTest, SearchesFillTheCentreOrSayWhy) {
    struct TCase {
        const char* Name;
        bool Second;
        TServedAnswer Reply;
        QString Latitude, Longitude;
        QStringList Messages;
    };
    const QString notFound = QStringLiteral("Error Location not found");
    const TCase cases[] = {
        {"first service",
         false,
         {200, "application/json", R"([{"lat":"47.3700000","lon":"8.5400000"}])", {}},
         "47.370000",
         "8.540000",
         {}},
        {"first service, nothing",
         false,
         {200, "application/json", "[]", {}},
         "40.50000000",
         "-3.70000000",
         {notFound}},
        // A refused request, a body that is not JSON and one without the expected member are
        // the service's faults, said with their reason.
        {"first service, broken",
         false,
         {200, "application/json", "[{", {}},
         "40.50000000",
         "-3.70000000",
         {"Error Geocoding error: The reply is not JSON", notFound}},
        {"first service, refused",
         false,
         {500, "text/plain", "", {}},
         "40.50000000",
         "-3.70000000",
         {"Error Geocoding error: The service answered HTTP 500", notFound}},
        {"first service, no longitude",
         false,
         {200, "application/json", R"([{"lat":"47.37"}])", {}},
         "40.50000000",
         "-3.70000000",
         {"Error Geocoding error: ", notFound}},
        {"second service",
         true,
         {200,
          "application/json",
          R"({"results":[{"geometry":{"location":{"lat":40.5,"lng":-3.25}}}],"status":"OK"})",
          {}},
         "40.500000",
         "-3.250000",
         {}},
        {"second service, nothing",
         true,
         {200, "application/json", R"({"results":[],"status":"ZERO_RESULTS"})", {}},
         "40.50000000",
         "-3.70000000",
         {notFound}},
    };
    Doc.Mapping()->SetMapApi(QStringLiteral("app-key"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Services.Log.clear();
        Server.Set(c.Second ? "/maps/api/geocode/json" : "/search", c.Reply);
        Open(400, 300, nullptr, [&](TfSelMap& f) {
            f.show();
            if (c.Second) f.rbGoogle->click();
            // Qt Test types ASCII only: the place is put in as typed text would leave it.
            f.edLocation->setText(QStringLiteral("Zürich"));
            QTest::mouseClick(f.butSearch, Qt::LeftButton);
            EXPECT_FALSE(f.butSearch->isEnabled());
            EXPECT_TRUE(RunUntil([&] { return f.butSearch->isEnabled(); }));
            EXPECT_EQ(f.edLatitude->text(), c.Latitude);
            EXPECT_EQ(f.edLongitude->text(), c.Longitude);
            return int(QDialog::Rejected);
        });
        const QStringList messages = Messages();
        ASSERT_EQ(messages.size(), c.Messages.size()) << messages.join("|").toStdString();
        for (qsizetype i = 0; i < messages.size(); ++i)
            EXPECT_TRUE(messages[i].startsWith(c.Messages[i])) << messages[i].toStdString();
    }
    // An empty place sends nothing.
    Services.Log.clear();
    const size_t before = Server.Requests().size();
    Open(400, 300, nullptr, [&](TfSelMap& f) {
        QTest::mouseClick(f.butSearch, Qt::LeftButton);
        Settle();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(Server.Requests().size(), before);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SelMapTest, AWaitingSearchLeavesTheWindowRunningAndClosingDropsIt) {
    Server.Set("/search", {200, "application/json", R"([{"lat":"1","lon":"2"}])", {}});
    Server.Hold();
    int ticks = 0;
    qint64 longestGap = 0;
    Open(400, 300, nullptr, [&](TfSelMap& f) {
        f.show();
        QTest::keyClicks(f.edLocation, QStringLiteral("Bern"));
        QTest::mouseClick(f.butSearch, Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return Server.Waiting() == 1; }));
        // A timer on this thread keeps firing while the reply is held back.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        timer.start(10);
        Settle(1000);
        timer.stop();
        EXPECT_TRUE(f.Model().Searching());
        EXPECT_FALSE(f.butSearch->isEnabled());
        // Escape closes the dialog and drops the search.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.Model().Searching());
        return f.result();
    });
    // A blocked thread would not have ticked at all while the server held the reply; a
    // search that waited on this thread for the reply shows as a gap as long as the hold. The
    // bound is far under the hold and far over what a loaded machine adds between two ticks:
    // this checks that nothing waits here, not how fast the window is.
    EXPECT_GE(ticks, 10);
    EXPECT_LE(longestGap, 500);
    RecordProperty("LongestGapMs", int(longestGap));
    Server.Release();
    Settle();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_DOUBLE_EQ(Doc.Mapping()->Latitude(), 40.5);
}

TEST_F(SelMapTest, ALayersMapHandsBackTheAssignScaleBox) {
    bool assign = false;
    const bool ok = Open(256, 256, &assign, [&](TfSelMap& f) {
        QTest::mouseClick(f.butGetMap, Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return f.butOK->isEnabled(); }));
        f.ckAsignScale->setChecked(true);
        QTest::mouseClick(f.butOK, Qt::LeftButton);
        return f.result();
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(assign);
    // Cancel leaves the box as it was.
    assign = false;
    EXPECT_FALSE(Open(256, 256, &assign, [&](TfSelMap& f) {
        f.ckAsignScale->setChecked(true);
        QTest::mouseClick(f.butCancel, Qt::LeftButton);
        return f.result();
    }));
    EXPECT_FALSE(assign);
}

TEST_F(SelMapTest, WithoutASizeOrAPictureTheDialogSaysWhy) {
    // No item selected to take the size from.
    Open(0, 0, nullptr, [&](TfSelMap& f) {
        f.show();
        EXPECT_FALSE(f.butGetMap->isEnabled());
        EXPECT_TRUE(f.lbProblem->isVisible());
        EXPECT_FALSE(f.lbProblem->text().isEmpty());
        return int(QDialog::Rejected);
    });
    // A composition that fails: the reason, and Get map again.
    TRefusingPort closed;
    TKVTMapHosts hosts = Doc.Mapping()->Hosts();
    hosts.OpenStreetMap = QStringLiteral("127.0.0.1:%1").arg(closed.Port());
    Doc.Mapping()->SetHosts(hosts);
    Open(200, 200, nullptr, [&](TfSelMap& f) {
        QTest::mouseClick(f.butGetMap, Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return f.butGetMap->isEnabled(); }));
        EXPECT_FALSE(f.butOK->isEnabled());
        return int(QDialog::Rejected);
    });
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QLatin1String("Error Error on tile ")))
        << messages[0].toStdString();
    EXPECT_EQ(AppComposed, 0);
}

TEST_F(SelMapTest, ACompositionEndingAfterTheDialogReachesTheApplication) {
    Server.Hold();
    EXPECT_FALSE(Open(300, 200, nullptr, [&](TfSelMap& f) {
        QTest::mouseClick(f.butGetMap, Qt::LeftButton);
        EXPECT_TRUE(RunUntil([&] { return Server.Waiting() > 0; }));
        return int(QDialog::Rejected);
    }));
    EXPECT_EQ(fSelMap, nullptr);
    Server.Release();
    EXPECT_TRUE(RunUntil([&] { return AppComposed == 1; }));
    Settle();
    EXPECT_EQ(AppComposed, 1);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SelMapTest, Screenshot) {
    Doc.Mapping()->SetMapProviders(TKVTMapProviders{mpOpenStreetMap, mpCartoDB, mpESRI, mpOpenTopo,
                                                    mpGoogleRoad, mpCartoVoyager});
    Doc.Mapping()->SetLatitude(46.94797);
    Doc.Mapping()->SetLongitude(7.44745);
    Doc.Mapping()->SetZoom(15);
    bool assign = false;
    Open(800, 600, &assign, [&](TfSelMap& f) {
        f.edLocation->setText(QStringLiteral("Bundesplatz 3, Bern"));
        f.resize(440, 380);
        f.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
        const QImage image = f.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(VELLORA_SCREENSHOTS "/map_select.png")));
        return int(QDialog::Rejected);
    });
}

} // namespace
} // namespace kvt::test
