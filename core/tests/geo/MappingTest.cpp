#include "core/document/settings/Mapping.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/face/Document.h"
#include "core/tests/document/TestGuards.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

using kvt::test::TLocaleGuard;

QString ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

TEST(Mapping, SettersRefuseOutOfRangeWithTheirMessages) {
    TVLRMapping m(nullptr);
    EXPECT_EQ(ErrorOf([&] { m.SetLatitude(95); }),
              "Latitude must be between -90 and 90 degrees. Value: 95.00");
    EXPECT_EQ(ErrorOf([&] { m.SetLongitude(-180.5); }),
              "Longitude must be between -180 and 180 degrees. Value: -180.50");
    EXPECT_EQ(ErrorOf([&] { m.SetZoom(21); }), "Zoom must be between 0 and 20. Value: 21");
    EXPECT_THROW(m.SetLatitude(std::nan("")), EArgumentOutOfRangeException);
    EXPECT_EQ(m.Zoom(), 1);
    EXPECT_EQ(m.Latitude(), 0);
    m.SetLatitude(90);
    m.SetLongitude(-180);
    EXPECT_EQ(m.Latitude(), 90);
    EXPECT_EQ(ErrorOf([&] { (void)m.GetTile(0); }), "Index 0 out of range (0..-1)");
}

// A host set from code is a host with at most a port: the tile URL is "https://" + host + the
// provider's path, so anything more would change where the requests go.
TEST(Mapping, HostsAreHostsWithAtMostAPort) {
    const struct {
        const char* Host;
        bool Taken;
    } cases[] = {
        {"tiles.example.org", true},      {"127.0.0.1:8080", true},      {"[::1]:9000", true},
        {"mt%1.tiles.example", true},     {"user@tiles.example", false}, {"tiles.example/x", false},
        {"tiles.example?k=v", false},     {"tiles.example#f", false},    {"", false},
        {"https://tiles.example", false}, {"tiles example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Host);
        TVLRMapping m(nullptr);
        TKVTMapHosts hosts;
        hosts.Carto = QString::fromUtf8(c.Host);
        if (c.Taken) {
            m.SetHosts(hosts);
            EXPECT_EQ(m.Hosts().Carto, hosts.Carto);
        } else {
            EXPECT_EQ(ErrorOf([&] { m.SetHosts(hosts); }),
                      QStringLiteral("Not a map host (a name or address with at most a port): "
                                     "\"%1\"")
                          .arg(hosts.Carto));
            EXPECT_EQ(m.Hosts().Carto, TKVTMapHosts().Carto);
        }
    }
}

TEST(Mapping, AssignCopiesOnlyItsSixValues) {
    TVLRMapping a(nullptr), b(nullptr);
    a.SetProvider(mpESRI);
    a.SetLatitude(10);
    a.SetLongitude(20);
    a.SetZoom(7);
    a.SetMapApi("k");
    a.SetShowCenter(false);
    a.SetFileName("a.png");
    a.SetMapProviders(TKVTMapProviders{mpESRI});
    ASSERT_TRUE(a.LoadMap("10", "20", 300, 300));
    b.Assign(a);
    EXPECT_EQ(b.Provider(), mpESRI);
    EXPECT_EQ(b.Latitude(), 10);
    EXPECT_EQ(b.Longitude(), 20);
    EXPECT_EQ(b.Zoom(), 7);
    EXPECT_EQ(b.MapApi(), "k");
    EXPECT_FALSE(b.ShowCenter());
    EXPECT_TRUE(b.FileName().isEmpty());
    EXPECT_FALSE(b.Loading());
    EXPECT_EQ(b.NumTiles(), 0);
    EXPECT_EQ(b.Scale(), 0);
    EXPECT_EQ(b.Center().UTM_Zone, 0);
    EXPECT_TRUE(b.MapProviders() == TKVTMapProviders{});
}

TEST(Mapping, TileGridOf800By600) {
    TVLRMapping m(nullptr);
    m.SetZoom(10);
    ASSERT_TRUE(m.LoadMap("40.4168", "-3.7038", 800, 600));
    ASSERT_EQ(m.NumTiles(), 35);
    // The centre tile (column 501, row 386 at zoom 10) is the middle entry.
    EXPECT_EQ(m.GetTile(17).URL, "https://tile.openstreetmap.org/10/501/386.png");
    EXPECT_EQ(m.GetTile(0).URL, "https://tile.openstreetmap.org/10/498/384.png");
    // The centre pixel of the image shows the centre within half a pixel.
    const auto c = m.GetTile(17);
    double cx = 0, cy = 0;
    const double s = 256.0 * 1024;
    cx = (m.Longitude() + 180) / 360 * s;
    const double phi = m.Latitude() * M_PI / 180;
    cy = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / M_PI) / 2 * s;
    EXPECT_NEAR(c.X + (cx - 501 * 256), 400, 0.5);
    EXPECT_NEAR(c.Y + (cy - 386 * 256), 300, 0.5);
    EXPECT_EQ(m.Center().UTM_Zone, 30);
    EXPECT_NEAR(m.Scale(), std::cos(40.4168 * 0.017453292519943295) * 156543.03392 / 1024, 1e-12);
    // One map at a time.
    EXPECT_FALSE(m.LoadMap("0", "0", 256, 256));
    EXPECT_EQ(m.NumTiles(), 35);
}

TEST(Mapping, ZoomZeroWrapsEveryColumn) {
    TVLRMapping m(nullptr);
    m.SetZoom(0);
    ASSERT_TRUE(m.LoadMap("0", "0", 800, 600));
    ASSERT_EQ(m.NumTiles(), 35);
    for (int32_t r = 0; r < 5; ++r) {
        for (int32_t c = 0; c < 7; ++c) {
            const auto t = m.GetTile(r * 7 + c);
            if (r == 2)
                EXPECT_EQ(t.URL, "https://tile.openstreetmap.org/0/0/0.png");
            else
                EXPECT_TRUE(t.URL.isEmpty());
            EXPECT_EQ(t.X, 400 + 256 * (c - 3) - 128);
            EXPECT_EQ(t.Y, 300 + 256 * (r - 2) - 128);
        }
    }
}

TEST(Mapping, ColumnsWrapAcrossTheAntimeridian) {
    const struct {
        const char* lon;
        int32_t columns[7];
    } cases[] = {
        {"179.9", {4, 5, 6, 7, 0, 1, 2}},
        {"-179.9", {5, 6, 7, 0, 1, 2, 3}},
        {"180", {5, 6, 7, 0, 1, 2, 3}}, // the edge itself is column 8, which is column 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lon);
        TVLRMapping m(nullptr);
        m.SetZoom(3);
        ASSERT_TRUE(m.LoadMap("0.1", c.lon, 800, 600));
        ASSERT_EQ(m.NumTiles(), 35);
        for (int32_t i = 0; i < 7; ++i)
            EXPECT_EQ(m.GetTile(14 + i).URL,
                      QStringLiteral("https://tile.openstreetmap.org/3/%1/3.png").arg(c.columns[i]))
                << i;
    }
}

TEST(Mapping, CentreTextThroughTheLocaleAndTheFallback) {
    {
        TLocaleGuard en(QLocale(QLocale::English, QLocale::UnitedStates));
        TVLRMapping m(nullptr);
        ASSERT_TRUE(m.LoadMap("40,4168", "-3,7038", 256, 256));
        EXPECT_DOUBLE_EQ(m.Latitude(), 40.4168);
        EXPECT_DOUBLE_EQ(m.Longitude(), -3.7038);
        TVLRMapping bad(nullptr);
        EXPECT_EQ(ErrorOf([&] { bad.LoadMap("abc", "1", 10, 10); }),
                  "error reading geographic coordinates");
        EXPECT_FALSE(bad.Loading());
    }
    {
        TLocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
        TVLRMapping m(nullptr);
        ASSERT_TRUE(m.LoadMap("40,4168", "-3,7038", 256, 256));
        EXPECT_DOUBLE_EQ(m.Latitude(), 40.4168);
    }
    TVLRMapping m(nullptr);
    EXPECT_FALSE(m.LoadMap("10", "190", 256, 256)); // the latitude stays, Loading stays
    EXPECT_EQ(m.Latitude(), 10);
    EXPECT_TRUE(m.Loading());
    EXPECT_EQ(m.NumTiles(), 0);
}

// Fault mended: a centre at the south pole, which the Mercator projection cannot place, built a
// tile list of made-up positions; it raises the conversion error, and the mapping is not left
// loading, so the next map is not refused.
TEST(Mapping, CentreAtTheSouthPoleRaisesAndLeavesTheMappingIdle) {
    TVLRMapping m(nullptr);
    m.SetZoom(3);
    EXPECT_EQ(ErrorOf([&] { m.LoadMap("-90", "0", 800, 600); }),
              "Error converting coordinates: Invalid floating point operation");
    EXPECT_FALSE(m.Loading());
    EXPECT_EQ(m.NumTiles(), 0);
    ASSERT_TRUE(m.LoadMap("-85", "0", 800, 600));
    EXPECT_EQ(m.NumTiles(), 35);
    EXPECT_EQ(m.GetTile(17).URL, "https://tile.openstreetmap.org/3/4/7.png");
}

TEST(Mapping, EveryProvidersRequest) {
    const struct {
        TKVTMapProvider provider;
        const char* url;
    } cases[] = {
        {mpOpenStreetMap, "https://tile.openstreetmap.org/5/10/12.png"},
        {mpCartoDB, "https://basemaps.cartocdn.com/light_all/5/10/12.png"},
        {mpCartoDark, "https://basemaps.cartocdn.com/dark_all/5/10/12.png"},
        {mpCartoVoyager, "https://basemaps.cartocdn.com/rastertiles/voyager/5/10/12.png"},
        {mpESRI, "https://server.arcgisonline.com/ArcGIS/rest/services/World_Street_Map/"
                 "MapServer/tile/5/12/10"},
        {mpOpenTopo, "https://tile.opentopomap.org/5/10/12.png"},
        {mpGoogleRoad, "https://mt2.google.com/vt/lyrs=m&hl=es&x=10&y=12&z=5&key=KEY"},
        {mpGoogleSatellite, "https://mt2.google.com/vt/lyrs=s&hl=es&x=10&y=12&z=5&key=KEY"},
        {mpGoogleTerrain, "https://mt2.google.com/vt/lyrs=p&hl=es&x=10&y=12&z=5&key=KEY"},
        {mpGoogleHybrid, "https://mt2.google.com/vt/lyrs=y&hl=es&x=10&y=12&z=5&key=KEY"},
        {mpSIGPAC, "https://sigpac.mapa.gob.es/sdg/wmts?layer=ortofotos&style=default"
                   "&tilematrixset=EPSG3857&time=&Service=WMTS&Request=GetTile&Version=1.0.0"
                   "&Format=image%2Fpng&TileMatrix=5&TileCol=10&TileRow=12"},
        {mpIGNBase, "https://tile.openstreetmap.org/5/10/12.png"},
        {mpIGNPNOA, "https://tile.openstreetmap.org/5/10/12.png"},
        {mpHereMapsSatellite, "https://tile.openstreetmap.org/5/10/12.png"},
    };
    TVLRMapping m(nullptr);
    m.SetMapApi("KEY");
    m.SetRandomSource([](int32_t n) {
        EXPECT_EQ(n, 4);
        return 2;
    });
    for (const auto& c : cases) {
        m.SetProvider(c.provider);
        EXPECT_EQ(m.GetTileURL(10, 12, 5), QString::fromUtf8(c.url)) << c.provider;
    }
    m.SetProvider(mpIGNBase);
    EXPECT_EQ(m.GetWMTSURL(10, 12, 5),
              "https://www.ign.es/wmts/ign-base?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0"
              "&LAYER=IGNBaseTodo&STYLE=default&FORMAT=image%2Fpng"
              "&TILEMATRIXSET=GoogleMapsCompatible&TILEMATRIX=5&TILEROW=12&TILECOL=10");
    m.SetProvider(mpIGNPNOA);
    EXPECT_EQ(m.GetWMTSURL(10, 12, 5),
              "https://www.ign.es/wmts/pnoa-ma?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0"
              "&LAYER=OI.OrthoimageCoverage&STYLE=default&FORMAT=image%2Fpng"
              "&TILEMATRIXSET=GoogleMapsCompatible&TILEMATRIX=5&TILEROW=12&TILECOL=10");
    m.SetProvider(mpOpenStreetMap);
    EXPECT_TRUE(m.GetWMTSURL(1, 1, 1).isEmpty());
    // A loaded IGN map requests WMTS tiles.
    m.SetProvider(mpIGNBase);
    m.SetZoom(3);
    ASSERT_TRUE(m.LoadMap("40", "-3", 10, 10));
    EXPECT_TRUE(m.GetTile(4).URL.contains("TILEMATRIX=3&TILEROW=3&TILECOL=3"))
        << m.GetTile(4).URL.toStdString();
}

TEST(Mapping, HostsAreConfiguration) {
    TKVTMapHosts hosts;
    hosts.OpenStreetMap = "127.0.0.1:8080";
    TVLRMapping m(nullptr);
    m.SetHosts(hosts);
    EXPECT_EQ(m.GetTileURL(1, 2, 3), "https://127.0.0.1:8080/3/1/2.png");
}

} // namespace
