// The map composer against a tile server on 127.0.0.1: where tiles land, the centre cross, the
// PNG file and its name, the one answer to every request and its order, every failure with
// its message, refusals that change nothing, a geodata import over it, and a user interface
// that keeps running while the tiles download.

#include "draw/document/MapComposer.h"

#include "TileServer.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/face/GeoImporter.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "core/geo/GeoImport.h"
#include "core/tests/document/TestLabel.h"
#include "draw/tests/common/DrawTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace kvt;
using namespace kvt::test;

namespace {

const QString kGeoData = QStringLiteral(VELLORA_CORE_TEST_DATA "/geo/");

// Runs the event loop until aDone holds; false when it did not within the safety limit.
// What the composer tells the document, in order.
class TAnswerLog : public IVLRGeoImporter {
public:
    explicit TAnswerLog(std::vector<QString>& aEvents) : fEvents(aEvents) {}
    bool LoadFromGML(TVLRBaseLabel&, const QString&, int32_t, TKVTMapProvider,
                     TKVTGMLMapTarget) override {
        return false;
    }
    bool LoadFromGPX(TVLRBaseLabel&, const QString&, int32_t, TKVTMapProvider,
                     TKVTGMLMapTarget) override {
        return false;
    }
    void GMLMapImageReady(TVLRBaseLabel& aDocument) override {
        const TVLRMapping* m = aDocument.Mapping();
        fEvents.push_back(QStringLiteral("ready loading=%1 saved=%2 ui=%3")
                              .arg(m->Loading())
                              .arg(QFile::exists(m->FileName()))
                              .arg(QThread::currentThread() == qApp->thread()));
    }
    void GMLMapImageFailed(TVLRBaseLabel& aDocument) override {
        fEvents.push_back(
            QStringLiteral("failed ui=%1").arg(QThread::currentThread() == qApp->thread()));
        aDocument.Mapping()->SetLoading(false); // as the core's answer does
    }

private:
    std::vector<QString>& fEvents;
};

struct TRequest {
    const char* Lat;
    const char* Lon;
    int32_t Zoom;
    int32_t Width;
    int32_t Height;
};

const TRequest kMadrid{"40.4168", "-3.7038", 12, 800, 600};

class MapComposer : public testing::Test {
protected:
    MapComposer() {
        Doc.SetImageFolder(Folder.path() + QLatin1Char('/'));
        Doc.SetGeoImporter(std::make_unique<TAnswerLog>(Events));
        Composer = &InstallMapComposer(Doc);
        Composer->SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        Composer->OnComposed = [this](TVLRBaseLabel& d) {
            Events.push_back(QStringLiteral("composed loading=%1").arg(d.Mapping()->Loading()));
        };
        Doc.OnInfoMsg = [this](QObject*, const QString& aAction, const QString& aState) {
            Events.push_back(QStringLiteral("info %1: %2").arg(aAction, aState));
        };
        Doc.Mapping()->SetHosts(Hosts(Server.Port()));
    }

    static TKVTMapHosts Hosts(int aPort) {
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = QStringLiteral("127.0.0.1:%1").arg(aPort);
        // The numbered hosts all reach the loopback server through the access manager.
        hosts.GoogleHost = QStringLiteral("mt%1.tiles.test:") + QString::number(aPort);
        return hosts;
    }

    // The tiles a request gets: the same settings loaded on a mapping of its own.
    std::vector<TKVTTileInfo> TilesOf(const TRequest& aRequest) {
        TVLRMapping spare(nullptr);
        spare.SetHosts(Doc.Mapping()->Hosts());
        spare.SetProvider(Doc.Mapping()->Provider());
        spare.SetMapApi(Doc.Mapping()->MapApi());
        spare.SetZoom(aRequest.Zoom);
        EXPECT_TRUE(spare.LoadMap(aRequest.Lat, aRequest.Lon, aRequest.Width, aRequest.Height));
        std::vector<TKVTTileInfo> tiles;
        for (int32_t i = 0; i < spare.NumTiles(); ++i)
            tiles.push_back(spare.GetTile(i));
        return tiles;
    }

    // Serves every tile with a URL as a picture in its own colour, the formats taking turns.
    void ServeAll(const std::vector<TKVTTileInfo>& aTiles,
                  const std::vector<std::pair<const char*, QByteArray>>& aFormats = {
                      {"png", "image/png"}}) {
        for (size_t i = 0; i < aTiles.size(); ++i) {
            if (aTiles[i].URL.isEmpty()) continue;
            const auto& [format, type] = aFormats[i % aFormats.size()];
            Server.Set(TilePath(aTiles[i].URL),
                       {200, type, TilePicture(TileColour(int(i)), format), {}, 0});
        }
    }

    bool Answered() const {
        for (const QString& e : Events)
            if (e.startsWith(QLatin1String("ready")) || e.startsWith(QLatin1String("failed")))
                return !Composer->Composing();
        return false;
    }

    // Asks for the map and waits for the answer.
    void Compose(const TRequest& r) {
        Doc.ComposeImage(r.Lat, r.Lon, r.Zoom, r.Width, r.Height);
        ASSERT_TRUE(RunUntil([this] { return Answered(); })) << "no answer";
        Settle();
    }

    QStringList FilesInFolder() const {
        return QDir(Folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    int Count(const QString& aPrefix) const {
        return int(std::count_if(Events.begin(), Events.end(),
                                 [&](const QString& e) { return e.startsWith(aPrefix); }));
    }

    TTileServer Server;
    QTemporaryDir Folder;
    std::vector<QString> Events;
    TTestLabel Doc;
    TVLRMapComposer* Composer = nullptr;
};

bool Near(QRgb aPixel, const QColor& aColour, int aTolerance = 12) {
    return std::abs(qRed(aPixel) - aColour.red()) <= aTolerance &&
           std::abs(qGreen(aPixel) - aColour.green()) <= aTolerance &&
           std::abs(qBlue(aPixel) - aColour.blue()) <= aTolerance;
}

// --- The picture -------------------------------------------------------------------------

TEST_F(MapComposer, TilesLandAtTheirCornersWhateverTheOrderOfTheReplies) {
    struct TCase {
        TRequest Request;
        bool ExpectEmptyTiles;
    };
    const TCase cases[] = {
        {kMadrid, false},
        // Near the pole at zoom 2: rows above the map stay white; the columns wrap.
        {{"80.5", "179.9", 2, 700, 500}, true},
    };
    const std::vector<std::pair<const char*, QByteArray>> formats = {
        {"png", "image/png"},
        {"jpeg", "image/jpeg"},
        {"bmp", "image/bmp"}, // any other type the picture reader knows
        {"png", "Image/PNG; charset=binary"},
        {"webp", "image/webp"}}; // as several tile providers answer
    Doc.Mapping()->SetShowCenter(false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Request.Lat);
        const auto tiles = TilesOf(c.Request);
        ServeAll(tiles, formats);
        QImage pictures[2];
        for (const bool reversed : {true, false}) {
            // Later tiles first, then in list order: the picture must be the same.
            for (size_t i = 0; i < tiles.size(); ++i)
                if (!tiles[i].URL.isEmpty()) {
                    const auto& [format, type] = formats[i % formats.size()];
                    Server.Set(TilePath(tiles[i].URL), {200,
                                                        type,
                                                        TilePicture(TileColour(int(i)), format),
                                                        {},
                                                        reversed ? int(tiles.size() - i) * 4 : 0});
                }
            Events.clear();
            Compose(c.Request);
            ASSERT_EQ(Events.size(), 2u) << Events.front().toStdString();
            pictures[reversed ? 0 : 1] = QImage(Doc.Mapping()->FileName());
        }
        EXPECT_EQ(pictures[0], pictures[1]);
        const QImage& picture = pictures[0];
        ASSERT_EQ(picture.size(), QSize(c.Request.Width, c.Request.Height));
        bool negative = false, empty = false;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const QRect visible =
                QRect(tiles[i].X, tiles[i].Y, 256, 256).intersected(picture.rect());
            if (visible.isEmpty()) continue;
            negative = negative || tiles[i].X < 0 || tiles[i].Y < 0;
            empty = empty || tiles[i].URL.isEmpty();
            const QColor expected = tiles[i].URL.isEmpty() ? QColor(Qt::white) : TileColour(int(i));
            const QPoint centre = visible.center();
            EXPECT_TRUE(Near(picture.pixel(centre), expected))
                << "tile " << i << " at " << centre.x() << "," << centre.y();
        }
        EXPECT_TRUE(negative);
        EXPECT_EQ(empty, c.ExpectEmptyTiles);
    }
    EXPECT_TRUE(Server.LastUserAgent().startsWith("Vellora/")) << Server.LastUserAgent().data();
}

TEST_F(MapComposer, MapOutsideTheWorldIsWhiteWithTheCentreCross) {
    // Every row lies north of the map: no tile has a URL, nothing is downloaded.
    const TRequest r{"89.9", "10", 3, 513, 301};
    for (const TKVTTileInfo& t : TilesOf(r))
        ASSERT_TRUE(t.URL.isEmpty());
    for (const bool showCenter : {true, false}) {
        SCOPED_TRACE(showCenter);
        Events.clear();
        Doc.Mapping()->SetShowCenter(showCenter);
        Compose(r);
        // The file is saved before the answers, then OnComposeImage, then Loading ends.
        EXPECT_EQ(Events,
                  (std::vector<QString>{"ready loading=1 saved=1 ui=1", "composed loading=1"}));
        EXPECT_FALSE(Doc.Mapping()->Loading());
        EXPECT_EQ(Server.Served(), 0);
        const QImage picture(Doc.Mapping()->FileName());
        ASSERT_EQ(picture.size(), QSize(513, 301));
        EXPECT_FALSE(picture.hasAlphaChannel());
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool cross =
                    (x == 256 && y >= 140 && y <= 160) || (y == 150 && x >= 246 && x <= 266);
                const QRgb expected = showCenter && cross ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
                if (picture.pixel(x, y) != expected) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                    return;
                }
                red += cross && showCenter;
            }
        EXPECT_EQ(red, showCenter ? 41 : 0);
    }
}

TEST_F(MapComposer, SavedPictureIsA24BitPngNamedByTheRequest) {
    const TRequest r{"-33,45", "-70.66", 12, 800, 600}; // comma text: the parsed centre counts
    ServeAll(TilesOf(r));
    Compose(r);
    const QString file = Doc.Mapping()->FileName();
    EXPECT_EQ(file, QDir(Folder.path()).filePath("-33.450000_-70.660000_12_0_800x600.png"));
    EXPECT_EQ(FilesInFolder(), QStringList{"-33.450000_-70.660000_12_0_800x600.png"});
    const QString python = PythonWithPil();
    ASSERT_FALSE(python.isEmpty()) << "python3 with PIL is missing (scripts/deps)";
    QByteArray out;
    ASSERT_TRUE(RunProgram(python,
                           {"-c",
                            "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                            "print(im.format, im.size[0], im.size[1], im.mode)",
                            file},
                           out));
    EXPECT_EQ(out.trimmed(), "PNG 800 600 RGB");
    // The same request again reuses the name.
    Events.clear();
    Compose(r);
    EXPECT_EQ(Doc.Mapping()->FileName(), file);
    EXPECT_EQ(FilesInFolder().size(), 1);
}

TEST(MapImageName, KeepsSignsDecimalsZoomProviderAndSize) {
    EXPECT_EQ(MapImageName(-33.45, -70.66, 12, mpOpenStreetMap, 800, 600),
              "-33.450000_-70.660000_12_0_800x600.png");
    // Names that used to collide.
    const QString names[] = {
        MapImageName(40.41, -3.70, 12, mpOpenStreetMap, 800, 600),
        MapImageName(40.41, 3.70, 12, mpOpenStreetMap, 800, 600),
        MapImageName(4.041, 3.70, 12, mpOpenStreetMap, 800, 600),
        MapImageName(40.41, 3.70, 13, mpOpenStreetMap, 800, 600),
        MapImageName(40.41, 3.70, 12, mpESRI, 800, 600),
        MapImageName(40.41, 3.70, 12, mpOpenStreetMap, 600, 800),
    };
    for (size_t i = 0; i < std::size(names); ++i)
        for (size_t j = i + 1; j < std::size(names); ++j)
            EXPECT_NE(names[i], names[j]);
    EXPECT_EQ(names[4], "40.410000_3.700000_12_2_800x600.png"); // mpESRI is 2
}

TEST_F(MapComposer, WithoutImageFolderMapsGoToTheApplicationsDataFolder) {
    QStandardPaths::setTestModeEnabled(true);
    struct TRestore {
        ~TRestore() { QStandardPaths::setTestModeEnabled(false); }
    } restore;
    const QString maps =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
            .filePath("maps");
    QDir(maps).removeRecursively();
    Doc.SetImageFolder(QString());
    const TRequest r{"89.9", "10", 3, 64, 64};
    Compose(r);
    EXPECT_EQ(Doc.Mapping()->FileName(), QDir(maps).filePath("89.900000_10.000000_3_0_64x64.png"));
    EXPECT_TRUE(QFile::exists(Doc.Mapping()->FileName()));
    QDir(maps).removeRecursively();
}

// --- Failures ----------------------------------------------------------------------------

TEST_F(MapComposer, FailingTileFailsTheCompositionOnceWithItsReason) {
    const auto tiles = TilesOf(kMadrid);
    const QString url = tiles[3].URL;
    const QByteArray damaged = TilePicture(Qt::blue, "png").left(300);
    struct TCase {
        TTileAnswer Answer;
        QString Reason; // the inner message; "*" ends a prefix
    };
    const TCase cases[] = {
        {{404, "text/plain", "gone", {}, 0}, "Error HTTP 404 to load tile 3: " + url},
        {{200, "text/xml; charset=utf-8", "<ServiceException>Bad layer</ServiceException>", {}, 0},
         "Error WMS: <ServiceException>Bad layer</ServiceException>"},
        {{200, "text/html; charset=UTF-8", "<p>hello</p>", {}, 0},
         "Content-Type not expected: text/html; charset=utf-8"},
        {{200, "image/png", damaged, {}, 0}, "Error loading image: *"},
        {{200, "image/jpeg", "not a picture", {}, 0}, "Error loading image: *"},
        {{200, "image/x-unknown", "not a picture", {}, 0}, "Error loading image: *"},
        {{200, "image/png", QByteArray(TVLRMapComposer::kMaxTileBytes + 1, '\0'), {}, 0},
         "The tile is larger than 16777216 bytes"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reason.toStdString());
        ServeAll(tiles);
        Server.Set(TilePath(url), c.Answer);
        Events.clear();
        Compose(kMadrid);
        ASSERT_EQ(Events.size(), 2u);
        EXPECT_EQ(Events[0], "failed ui=1");
        const QString expected = "info ComposeImage: Error on tile 3: " + c.Reason;
        if (c.Reason.endsWith(u'*')) {
            EXPECT_TRUE(Events[1].startsWith(expected.chopped(1))) << Events[1].toStdString();
            EXPECT_TRUE(Events[1].endsWith(" - URL: " + url)) << Events[1].toStdString();
            // The decoder says why.
            EXPECT_GT(Events[1].size(), expected.size() + 9 + url.size());
        } else {
            EXPECT_EQ(Events[1], expected + " - URL: " + url);
        }
        EXPECT_EQ(Count("composed"), 0);
        EXPECT_FALSE(Doc.Mapping()->Loading());
        EXPECT_TRUE(FilesInFolder().isEmpty());
    }
}

TEST_F(MapComposer, NetworkFailuresFailTheComposition) {
    ServeAll(TilesOf(kMadrid));
    // Several tiles failing still make one answer, naming one of them.
    for (const int i : {4, 9})
        Server.Set(TilePath(TilesOf(kMadrid)[size_t(i)].URL), {404, "text/plain", "", {}, 0});
    Compose(kMadrid);
    EXPECT_EQ(Count("failed"), 1);
    ASSERT_EQ(Count("info"), 1);
    EXPECT_TRUE(QRegularExpression("^info ComposeImage: Error on tile (4|9): Error HTTP 404")
                    .match(Events.back())
                    .hasMatch())
        << Events.back().toStdString();

    // A refused connection.
    {
        TRefusingPort refusing;
        Doc.Mapping()->SetHosts(Hosts(refusing.Port()));
        Events.clear();
        Compose(kMadrid);
        EXPECT_EQ(Count("failed"), 1);
        EXPECT_EQ(Count("info ComposeImage: Error on tile "), 1);
        EXPECT_TRUE(Events.back().contains("Connection refused")) << Events.back().toStdString();
    }
    // A server that never answers: the transfer timeout ends the wait.
    Doc.Mapping()->SetHosts(Hosts(Server.Port()));
    Composer->SetTileTimeout(300);
    Server.Hold();
    Events.clear();
    Compose(kMadrid);
    Server.Release();
    EXPECT_EQ(Count("failed"), 1);
    EXPECT_TRUE(Events.back().contains(": No answer within 300 ms - URL: "))
        << Events.back().toStdString();
    // Redirects: a few are followed, a loop is not.
    Composer->SetTileTimeout(TVLRMapComposer::kDefaultTileTimeout);
    const auto tiles = TilesOf(kMadrid);
    ServeAll(tiles);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(Server.Port());
    Server.Set(TilePath(tiles[0].URL), {302, "text/plain", "", (base + "/hop1").toUtf8(), 0});
    Server.Set("/hop1", {302, "text/plain", "", (base + "/hop2").toUtf8(), 0});
    Server.Set("/hop2", {200, "image/png", TilePicture(Qt::darkGreen, "png"), {}, 0});
    Server.Set(TilePath(tiles[1].URL), {302, "text/plain", "", (base + "/loop").toUtf8(), 0});
    Server.Set("/loop", {302, "text/plain", "", (base + "/loop").toUtf8(), 0});
    Events.clear();
    Compose(kMadrid);
    ASSERT_EQ(Count("info"), 1);
    EXPECT_TRUE(Events.back().startsWith("info ComposeImage: Error on tile 1: "))
        << Events.back().toStdString();
    Server.Set(TilePath(tiles[1].URL), {200, "image/png", TilePicture(Qt::gray, "png"), {}, 0});
    Events.clear();
    Compose(kMadrid);
    EXPECT_EQ(Count("ready"), 1);
}

TEST_F(MapComposer, ProviderKeysAreHiddenInTheReason) {
    Doc.Mapping()->SetProvider(mpGoogleRoad);
    Doc.Mapping()->SetMapApi("SECRET-123");
    const auto tiles = TilesOf(kMadrid);
    ServeAll(tiles);
    Server.Set(TilePath(tiles[3].URL), {404, "text/plain", "", {}, 0});
    Compose(kMadrid);
    ASSERT_EQ(Count("info"), 1);
    const QString& info = Events.back();
    EXPECT_FALSE(info.contains("SECRET")) << info.toStdString();
    const QString url =
        R"(https://mt\d\.tiles\.test:\d+/vt/lyrs=m&hl=es&x=\d+&y=\d+&z=12&key=\*\*\*)";
    EXPECT_TRUE(QRegularExpression("^info ComposeImage: Error on tile 3: Error HTTP 404 to load "
                                   "tile 3: " +
                                   url + " - URL: " + url + "$")
                    .match(info)
                    .hasMatch())
        << info.toStdString();
    EXPECT_EQ(HideMapKeys("a?key=abc&b=1 key=xyz"), "a?key=***&b=1 key=***");
}

// --- Refusals ----------------------------------------------------------------------------

TEST_F(MapComposer, RefusedRequestsChangeNothing) {
    Doc.Mapping()->SetZoom(5);
    struct TCase {
        int32_t Zoom, Width, Height;
        QString Message;
    };
    const QString size = "Map image size must be between 1 and 8192 pixels a side. Value: ";
    const TCase cases[] = {
        {12, 0, 600, size + "0 x 600"},
        {12, 800, 0, size + "800 x 0"},
        {12, 8193, 600, size + "8193 x 600"},
        {12, 800, 8193, size + "800 x 8193"},
        {12, -100000, 5, size + "-100000 x 5"},
        {21, 800, 600, "Zoom must be between 0 and 20. Value: 21"},
        {-1, 800, 600, "Zoom must be between 0 and 20. Value: -1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        try {
            Doc.ComposeImage("40.4168", "-3.7038", c.Zoom, c.Width, c.Height);
            ADD_FAILURE() << "not refused";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        Settle();
        EXPECT_TRUE(Events.empty());
        EXPECT_EQ(Doc.Mapping()->Zoom(), 5);
        EXPECT_FALSE(Doc.Mapping()->Loading());
        EXPECT_FALSE(Composer->Composing());
        EXPECT_EQ(Server.Served(), 0);
    }
    // A centre out of range is answered at once, before ComposeImage returns.
    Doc.ComposeImage("95", "0", 12, 100, 100);
    EXPECT_EQ(Events, std::vector<QString>{"failed ui=1"});
    EXPECT_FALSE(Doc.Mapping()->Loading());
    EXPECT_FALSE(Composer->Composing());
}

TEST(MapComposerImport, GmlImportGetsItsMapAndIsNotDisturbedByASecondRequest) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        TTileServer server;
        QTemporaryDir folder;
        TTestLabel doc;
        doc.SetImageFolder(folder.path() + QLatin1Char('/'));
        InstallGeoImporter(doc);
        TVLRMapComposer& composer = InstallMapComposer(doc);
        composer.SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = server.Host();
        doc.Mapping()->SetHosts(hosts);
        server.SetFallback(
            failing ? TTileAnswer{404, "text/plain", "", {}, 0}
                    : TTileAnswer{200, "image/png", TilePicture(Qt::cyan, "png"), {}, 0});
        server.Hold();
        ASSERT_TRUE(doc.LoadFromGML(kGeoData + "cadastral-parcels.gml", 20, mpOpenStreetMap,
                                    gmtLayerBackground));
        ASSERT_TRUE(composer.Composing());
        // A second request while the import's map downloads: refused, nothing disturbed.
        try {
            doc.ComposeImage("40", "-3", 12, 100, 100);
            ADD_FAILURE() << "not refused";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "A map image is already being composed");
        }
        EXPECT_TRUE(doc.GMLImport().MapPending);
        EXPECT_TRUE(doc.Mapping()->Loading());
        EXPECT_TRUE(composer.Composing());
        server.Release();
        ASSERT_TRUE(RunUntil([&] { return !doc.GMLImport().MapPending; }));
        TVLRLayer* map = nullptr;
        TVLRLayer* data = nullptr;
        for (int32_t i = 1; i <= doc.LayersCount(); ++i) {
            if (doc.Layer(i)->Name() == "GML map") map = doc.Layer(i);
            if (doc.Layer(i)->Name() == "GML parcels") data = doc.Layer(i);
        }
        ASSERT_NE(map, nullptr);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->Options().Contains(lopVisible));
        EXPECT_FALSE(doc.Mapping()->Loading());
        EXPECT_EQ(map->Options().Contains(lopVisible), !failing);
        EXPECT_EQ(map->Options().Contains(lopMap), !failing);
        EXPECT_EQ(map->FileImg().isEmpty(), failing);
        if (!failing) {
            const QImage picture(QDir(folder.path()).filePath(map->FileImg()));
            ASSERT_FALSE(picture.isNull());
            EXPECT_TRUE(Near(picture.pixel(5, 5), Qt::cyan, 0));
        }
    }
}

// --- Threads -----------------------------------------------------------------------------

TEST_F(MapComposer, UserInterfaceRunsWhileTheTilesDownload) {
    ServeAll(TilesOf(kMadrid));
    Server.Hold();
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    Doc.ComposeImage(kMadrid.Lat, kMadrid.Lon, kMadrid.Zoom, kMadrid.Width, kMadrid.Height);
    // Returned with nothing downloaded; the requests wait at the server together.
    EXPECT_EQ(Server.Served(), 0);
    EXPECT_TRUE(Composer->Composing());
    EXPECT_TRUE(Doc.Mapping()->Loading());
    ASSERT_TRUE(RunUntil([&] { return Server.Waiting() >= 4 && ticks >= 3; }));
    EXPECT_TRUE(Events.empty());
    Server.Release();
    ASSERT_TRUE(RunUntil([this] { return Answered(); }));
    EXPECT_EQ(Count("ready"), 1);
    EXPECT_EQ(Server.Served(), 35);
}

TEST_F(MapComposer, CallsFromAnotherThreadRunOnTheUserInterfaceThread) {
    std::atomic<bool> done{false};
    QString error;
    std::thread worker([&] {
        Doc.ComposeImage("89.9", "10", 3, 64, 64);
        try {
            Doc.ComposeImage("89.9", "10", 3, 0, 64);
        } catch (const Exception& e) {
            error = e.Message();
        }
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done && Answered(); }));
    worker.join();
    EXPECT_EQ(Events, (std::vector<QString>{"ready loading=1 saved=1 ui=1", "composed loading=1"}));
    EXPECT_TRUE(error.startsWith("Map image size must be between 1 and 8192"));
}

TEST(MapComposerLifetime, DocumentClosedWhileDownloadingAnswersNothing) {
    TTileServer server;
    server.SetFallback({200, "image/png", TilePicture(Qt::cyan, "png"), {}, 0});
    server.LatencyMs = 20;
    QTemporaryDir folder;
    std::vector<QString> events;
    {
        TTestLabel doc;
        doc.SetImageFolder(folder.path() + QLatin1Char('/'));
        doc.SetGeoImporter(std::make_unique<TAnswerLog>(events));
        TVLRMapComposer& composer = InstallMapComposer(doc);
        composer.SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = server.Host();
        doc.Mapping()->SetHosts(hosts);
        doc.ComposeImage(kMadrid.Lat, kMadrid.Lon, kMadrid.Zoom, kMadrid.Width, kMadrid.Height);
        RunUntil([&] { return server.Served() >= 2; });
    }
    Settle();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
