#include "core/document/base/DocumentErrors.h"
#include "core/document/items/Item2D.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/geo/GeoErrors.h"
#include "core/rtl/Exception.h"
#include "core/tests/document/TestGuards.h"
#include "core/tests/geo/GeoImportTestLabel.h"
#include "core/tests/geo/GeoTesting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

using kvt::test::kData;

// A file of the given text in a folder that lives as long as the test.
class TFiles {
public:
    QString Write(const QString& aName, const QString& aText) {
        const QString path = QDir(fDir.path()).filePath(aName);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(aText.toUtf8());
        return path;
    }

private:
    QTemporaryDir fDir;
};

// One polygon per ring list, the srsName on the polygon.
QString GmlOf(const QString& aSrsName, const QStringList& aRings) {
    QString body;
    for (const QString& ring : aRings)
        body += QStringLiteral("<gml:featureMember><gml:Polygon srsName=\"%1\"><gml:exterior>"
                               "<gml:LinearRing><gml:posList>%2</gml:posList></gml:LinearRing>"
                               "</gml:exterior></gml:Polygon></gml:featureMember>\n")
                    .arg(aSrsName, ring);
    return QStringLiteral("<?xml version=\"1.0\"?>\n<gml:FeatureCollection "
                          "xmlns:gml=\"http://www.opengis.net/gml/3.2\">\n%1"
                          "</gml:FeatureCollection>\n")
        .arg(body);
}

QString GpxOf(const QString& aBody) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
                          "xmlns=\"http://www.topografix.com/GPX/1/1\">%1</gpx>\n")
        .arg(aBody);
}

TVLRLayer* LayerNamed(const TVLRBaseLabel& aDoc, const QString& aName) {
    for (int32_t i = 1; i <= aDoc.LayersCount(); ++i)
        if (aDoc.Layer(i)->Name() == aName) return aDoc.Layer(i);
    return nullptr;
}

std::vector<TVLRBaseItem*> ItemsOn(const TVLRBaseLabel& aDoc, const TVLRLayer* aLayer) {
    std::vector<TVLRBaseItem*> out;
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        if (aDoc.Item(i)->Layer() == aLayer) out.push_back(aDoc.Item(i));
    return out;
}

// What a refused import must leave as it was.
struct TSnapshot {
    int32_t Layers;
    int32_t Items;
    TKVTEditorMode Mode;
    bool Continuous;
    int64_t Scale;
    TKVTUnits Units;
    bool Pending;

    static TSnapshot Of(const TVLRBaseLabel& d) {
        return {d.LayersCount(),          d.ItemsCount(),
                d.EditorMode(),           d.Measure()->ContinousPaper(),
                d.Measure()->DrawScale(), d.Units(),
                d.GMLImport().MapPending};
    }
    bool operator==(const TSnapshot&) const = default;
};

template <typename TError> QString ImportErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// --- Placement ---------------------------------------------------------------------------

TEST(GeoImport, ProjectedParcelsAreMetresNorthUp) {
    TImportLabel doc;
    ASSERT_EQ(doc.EditorMode(), emLabelling);
    ASSERT_TRUE(
        doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, gmtLayerBackground));
    EXPECT_EQ(doc.EditorMode(), emDrawing); // a label document becomes a drawing
    TVLRLayer* data = LayerNamed(doc, "GML parcels");
    ASSERT_NE(data, nullptr);
    const auto polygons = ItemsOn(doc, data);
    ASSERT_EQ(polygons.size(), 4u); // the rings the reader counts: 4, 5, 4 (hole), 3 points
    const auto p = CoordsOf(*polygons[0]);
    ASSERT_EQ(p.size(), 4u);
    // (440000, 4474000) (440100, 4474000) (440100, 4474100): 100 m east, then 100 m north.
    EXPECT_EQ(p[1].first - p[0].first, 100000000);
    EXPECT_EQ(p[1].second, p[0].second);
    EXPECT_EQ(p[2].second - p[1].second, -100000000); // north is up
    for (TVLRBaseItem* item : polygons) {
        EXPECT_EQ(item->ItemType(), itPolygon);
        EXPECT_EQ(item->Color(), 0xFFFF0000u);
        EXPECT_EQ(item->BasePenWidth(), 350);
        EXPECT_FALSE(dynamic_cast<TVLR2DItem*>(item)->Filled());
    }
    // The drawing's centre is the data's centre (extent 440000..440250.5, 4474000..4474180).
    const int64_t halfW = doc.Measure()->GetScaledSize(mtPaperWidth) / 2;
    const int64_t halfH = doc.Measure()->GetScaledSize(mtPaperHeight) / 2;
    EXPECT_EQ(p[0].first, halfW - 125250000);
    EXPECT_EQ(p[0].second, halfH + 90000000);
    EXPECT_EQ(doc.Units(), unM);
    EXPECT_EQ(doc.GMLImport().DrawScale, doc.Measure()->DrawScale());
}

// An open line of the file is drawn as an open polyline through its own points, not closed
// into a polygon.
TEST(GeoImport, OpenLinesArePolylines) {
    TFiles files;
    const QString path = files.Write("lines.gml", QStringLiteral(R"(<?xml version="1.0"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2">
 <gml:featureMember><gml:Polygon srsName="EPSG:25830"><gml:exterior><gml:LinearRing>
  <gml:posList>440000 4474000 440100 4474000 440100 4474100 440000 4474000</gml:posList>
 </gml:LinearRing></gml:exterior></gml:Polygon></gml:featureMember>
 <gml:featureMember><gml:LineString srsName="EPSG:25830">
  <gml:posList>440000 4474000 440050 4474000 440050 4474050</gml:posList>
 </gml:LineString></gml:featureMember>
</gml:FeatureCollection>)"));
    TImportLabel doc;
    ASSERT_TRUE(doc.LoadFromGML(path, 20, mpOpenStreetMap, gmtLayerBackground));
    const auto items = ItemsOn(doc, LayerNamed(doc, "GML parcels"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->ItemType(), itPolygon);
    ASSERT_EQ(items[1]->ItemType(), itPolyLine);
    const auto ring = CoordsOf(*items[0]);
    const auto line = CoordsOf(*items[1]);
    ASSERT_EQ(line.size(), 3u);
    // Metres from the ring's first corner, north up.
    EXPECT_EQ(line[0], ring[0]);
    EXPECT_EQ(line[1].first - line[0].first, 50000000);
    EXPECT_EQ(line[1].second, line[0].second);
    EXPECT_EQ(line[2].second - line[1].second, -50000000);
    EXPECT_EQ(items[1]->Color(), 0xFFFF0000u);
    EXPECT_EQ(items[1]->BasePenWidth(), 350);
}

TEST(GeoImport, LayersAndMapRequest) {
    TImportLabel doc;
    const int32_t before = doc.LayersCount();
    doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpESRI, gmtLayerBackground);
    ASSERT_EQ(doc.LayersCount(), before + 2);
    TVLRLayer* map = doc.Layer(before + 1);
    TVLRLayer* data = doc.Layer(before + 2);
    EXPECT_EQ(map->Name(), "GML map");
    EXPECT_EQ(map->Options(), (TKVLayerOpts{lopPrint, lopExport, lopExportBack}));
    EXPECT_EQ(map->MapProvider(), mpESRI);
    EXPECT_FALSE(map->ShowMapCenter());
    EXPECT_EQ(data->Name(), "GML parcels");
    EXPECT_EQ(data->Options(), (TKVLayerOpts{lopVisible, lopPrint, lopSelectable, lopExport}));
    EXPECT_EQ(data->Color(), 0xFFFF0000u);
    EXPECT_EQ(data->BackColor(), 0x00000000u);
    EXPECT_FALSE(data->Fill());
    EXPECT_EQ(data->BasePenWidth(), 350);
    EXPECT_EQ(doc.ActiveLayer(), data);
    EXPECT_TRUE(doc.GMLImport().MapPending);
    EXPECT_TRUE(doc.Mapping()->MapProviders().Contains(mpESRI));
    EXPECT_EQ(doc.Mapping()->Provider(), mpESRI);
    EXPECT_FALSE(doc.Mapping()->ShowCenter());
    // One request, the paper at 96 dpi (A4: 794 x 1123), centred on the data.
    ASSERT_EQ(doc.Calls.size(), 1u);
    EXPECT_EQ(doc.Calls[0].Width, 794);
    EXPECT_EQ(doc.Calls[0].Height, 1123);
    EXPECT_EQ(doc.Calls[0].Zoom, map->MapZoom());
    EXPECT_NEAR(doc.Calls[0].Latitude.toDouble(), 40.4168, 0.01);
    EXPECT_NEAR(doc.Calls[0].Longitude.toDouble(), -3.7038, 0.01);
    EXPECT_NEAR(map->MapLatitude(), doc.Calls[0].Latitude.toDouble(), 1e-12);
}

TEST(GeoImport, CentreTextsFollowTheUserLocale) {
    TLocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    TImportLabel doc;
    doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, gmtLayerBackground);
    ASSERT_EQ(doc.Calls.size(), 1u);
    EXPECT_TRUE(doc.Calls[0].Latitude.startsWith("40,41")) << doc.Calls[0].Latitude.toStdString();
    // The mapping reads them back the same way.
    doc.Mapping()->SetLoading(false);
    ASSERT_TRUE(doc.Mapping()->LoadMap(doc.Calls[0].Latitude, doc.Calls[0].Longitude, 10, 10));
    EXPECT_NEAR(doc.Mapping()->Latitude(), 40.4168, 0.01);
}

TEST(GeoImport, ImageFolderTakesTheFilesFolderWhenEmpty) {
    TImportLabel doc;
    doc.SetImageFolder(QString());
    doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, gmtLayerBackground);
    EXPECT_EQ(QDir(doc.ImageFolder()).canonicalPath(), QDir(kData).canonicalPath());
    EXPECT_TRUE(doc.ImageFolder().endsWith('/'));
}

// Geographic axis order: the srsName form decides where it states one, else the whole list.
TEST(GeoImport, GeographicAxisOrder) {
    const QString latFirst = "40.0 100.0 40.0 100.01 40.01 100.01 40.01 100.0";
    const QString lonFirst = "100.0 40.0 100.01 40.0 100.01 40.01 100.0 40.01";
    const QString lonFirstNear = "3.0 40.0 3.01 40.0 3.01 40.01 3.0 40.01"; // both within 90
    const QString latFirstNear = "40.0 3.0 40.0 3.01 40.01 3.01 40.01 3.0";
    const struct {
        const char* srs;
        QString ring;
        QString sameAs; // the latitude-first reading it must equal
        const char* srsOfSame;
    } cases[] = {
        {"EPSG:4326", lonFirst, latFirst, "EPSG:4326"}, // guessed from the magnitude
        {"EPSG:4326", lonFirstNear, lonFirstNear, "urn:ogc:def:crs:EPSG::4326"}, // a guess
        {"http://www.opengis.net/gml/srs/epsg.xml#4326", lonFirstNear, latFirstNear,
         "urn:ogc:def:crs:EPSG::4326"},
        {"urn:ogc:def:crs:EPSG::4326", latFirstNear, latFirstNear, "EPSG:4326"},
        {"http://www.opengis.net/def/crs/EPSG/0/4326", latFirstNear, latFirstNear, "EPSG:4326"},
        {"urn:ogc:def:crs:OGC:1.3:CRS84", lonFirstNear, latFirstNear, "EPSG:4326"},
    };
    TFiles files;
    auto place = [&](const QString& srs, const QString& ring) {
        TImportLabel doc;
        doc.LoadFromGML(files.Write("a.gml", GmlOf(srs, {ring})), 20, mpOpenStreetMap,
                        gmtLayerBackground);
        return std::make_pair(CoordsOf(*ItemsOn(doc, LayerNamed(doc, "GML parcels"))[0]),
                              doc.Calls[0].Latitude);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.srs);
        const auto got = place(c.srs, c.ring);
        const auto want = place(c.srsOfSame, c.sameAs);
        EXPECT_EQ(got.first, want.first);
        EXPECT_EQ(got.second, want.second);
    }
    // Per point, this longitude-first ring across 90 degrees of longitude would be half swapped.
    const auto acrossLatFirst =
        place("urn:ogc:def:crs:EPSG::4326", "10.0 89.5 10.0 90.5 10.5 90.5 10.5 89.5");
    const auto lonLat = place("EPSG:4326", "89.5 10.0 90.5 10.0 90.5 10.5 89.5 10.5");
    EXPECT_EQ(lonLat.first, acrossLatFirst.first);
}

// A drawing-mode document holds real lengths: a track along a parallel and one along a
// meridian come out as long as the ground between their ends (a sphere of 6378137 m, the
// radius the map's metres per pixel are made from), within the rounding of 156543.03392.
TEST(GeoImport, GeographicTracksKeepTheirGroundLength) {
    const double radius = 6378137.0, toRad = 3.141592653589793 / 180;
    const struct {
        const char* name;
        double lat1, lon1, lat2, lon2;
        double metres;
    } cases[] = {
        {"along the parallel 40.4", 40.4, -3.71, 40.4, -3.69,
         0.02 * toRad * radius * std::cos(40.4 * toRad)},
        {"along the meridian -3.7", 40.39, -3.7, 40.41, -3.7, 0.02 * toRad * radius},
        {"along the parallel -33.9", -33.9, 151.19, -33.9, 151.23,
         0.04 * toRad * radius * std::cos(33.9 * toRad)},
    };
    TFiles files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImportLabel doc;
        ASSERT_TRUE(doc.LoadFromGPX(
            files.Write("p.gpx",
                        GpxOf(QStringLiteral("<trk><trkseg><trkpt lat=\"%1\" lon=\"%2\"/>"
                                             "<trkpt lat=\"%3\" lon=\"%4\"/></trkseg></trk>")
                                  .arg(c.lat1)
                                  .arg(c.lon1)
                                  .arg(c.lat2)
                                  .arg(c.lon2))),
            0, mpOpenStreetMap, gmtLayerBackground));
        const auto lines = ItemsOn(doc, LayerNamed(doc, "GPX tracks"));
        ASSERT_EQ(lines.size(), 1u);
        const auto p = CoordsOf(*lines[0]);
        ASSERT_EQ(p.size(), 2u);
        const double placed =
            std::hypot(double(p[1].first - p[0].first), double(p[1].second - p[0].second)) / 1e6;
        EXPECT_NEAR(placed, c.metres, c.metres * 2e-4);
        EXPECT_EQ(c.lat1 == c.lat2, p[0].second == p[1].second); // a parallel stays level
        if (c.lon1 == c.lon2) {
            EXPECT_EQ(p[0].first, p[1].first);
            EXPECT_GT(p[0].second, p[1].second); // the northern end lies higher on the page
        }
    }
}

TEST(GeoImport, ZoomCaps) {
    TFiles files;
    // A region of about 2 x 2 degrees cannot be drawn at zoom 20 on A4.
    const QString wide = files.Write("wide.gml", GmlOf("EPSG:4326", {"40 -4 40 -2 42 -2 42 -4"}));
    TImportLabel gml;
    gml.LoadFromGML(wide, 20, mpOpenStreetMap, gmtLayerBackground);
    ASSERT_EQ(gml.Calls.size(), 1u);
    EXPECT_LT(gml.Calls[0].Zoom, 20);
    EXPECT_GT(gml.Calls[0].Zoom, 0);
    TImportLabel gml3;
    gml3.LoadFromGML(wide, 3, mpOpenStreetMap, gmtLayerBackground);
    EXPECT_EQ(gml3.Calls[0].Zoom, 3); // the smaller of the two

    const QString track =
        files.Write("t.gpx", GpxOf("<trk><trkseg><trkpt lat=\"40\" lon=\"-4\"/><trkpt lat=\"42\" "
                                   "lon=\"-2\"/></trkseg></trk>"));
    TImportLabel gpx;
    gpx.LoadFromGPX(track, 20, mpOpenStreetMap, gmtLayerBackground);
    EXPECT_EQ(gpx.Calls[0].Zoom, 20); // a given zoom is kept even when the data overflow
    TImportLabel automatic;
    automatic.LoadFromGPX(track, 0, mpOpenStreetMap, gmtLayerBackground);
    EXPECT_EQ(automatic.Calls[0].Zoom, gml.Calls[0].Zoom);
    // The automatic centre is the middle of the Mercator extent, not of the degrees.
    EXPECT_GT(automatic.Calls[0].Latitude.toDouble(), 41.0);
    EXPECT_EQ(gpx.Calls[0].Latitude.toDouble(), 41.0);
}

TEST(GeoImport, OneWaypointGetsTheDeepestZoomAndAPaperSizedCircle) {
    TFiles files;
    TImportLabel doc;
    doc.LoadFromGPX(files.Write("w.gpx", GpxOf("<wpt lat=\"40.4168\" lon=\"-3.7038\"/>")), 0,
                    mpOpenStreetMap, gmtLayerBackground);
    ASSERT_EQ(doc.Calls.size(), 1u);
    EXPECT_EQ(doc.Calls[0].Zoom, 20);
    const auto circles = ItemsOn(doc, LayerNamed(doc, "GPX tracks"));
    ASSERT_EQ(circles.size(), 1u);
    const auto p = CoordsOf(*circles[0]);
    const int64_t scale = doc.Measure()->DrawScale();
    EXPECT_EQ(p[1].first - p[0].first, 2 * std::llround(scale * 1500.0)); // 1.5 mm on paper
    EXPECT_EQ(circles[0]->Color(), 0xFFFF0000u);
    EXPECT_EQ(dynamic_cast<TVLR2DItem*>(circles[0])->BackColor(), 0xFFFFFF00u);
    EXPECT_TRUE(dynamic_cast<TVLR2DItem*>(circles[0])->Filled());
    EXPECT_EQ(circles[0]->BasePenWidth(), 350);
    // At the centre of the drawing area.
    EXPECT_EQ((p[0].first + p[1].first) / 2, doc.Measure()->GetScaledSize(mtPaperWidth) / 2);
}

TEST(GeoImport, GpxFilesOnTheTracksLayer) {
    const struct {
        const char* file;
        size_t routes, tracks, waypoints;
    } cases[] = {
        {"phone-track.gpx", 1, 4, 2},
        {"gps-unit-routes.gpx", 2, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TImportLabel doc;
        ASSERT_TRUE(doc.LoadFromGPX(kData + c.file, 0, mpOpenStreetMap, gmtLayerBackground));
        TVLRLayer* data = LayerNamed(doc, "GPX tracks");
        ASSERT_NE(data, nullptr);
        EXPECT_NE(LayerNamed(doc, "GPX map"), nullptr);
        EXPECT_EQ(data->Color(), 0xFF0000FFu);
        EXPECT_EQ(data->BasePenWidth(), 500);
        size_t routes = 0, tracks = 0, circles = 0;
        for (TVLRBaseItem* item : ItemsOn(doc, data)) {
            if (item->ItemType() == itCircle) {
                ++circles;
                continue;
            }
            ASSERT_EQ(item->ItemType(), itPolyLine);
            EXPECT_EQ(item->BasePenWidth(), 500);
            (item->Color() == 0xFFFF0000u ? routes : tracks)++;
        }
        EXPECT_EQ(routes, c.routes);
        EXPECT_EQ(tracks, c.tracks);
        EXPECT_EQ(circles, c.waypoints);
    }
}

// --- Refusals leave the document as it was --------------------------------------------------

TEST(GeoImport, RefusedImportsChangeNothing) {
    TFiles files;
    const QString parcels = kData + "cadastral-parcels.gml";
    const struct {
        const char* name;
        std::function<void(TImportLabel&)> prepare;
        std::function<void(TImportLabel&)> import;
        QString message;
    } cases[] = {
        {"unsupported code",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGML(files.Write("u.gml", GmlOf("EPSG:2062", {"1 1 2 1 2 2"})), 20,
                           mpOpenStreetMap, gmtLayerBackground);
         },
         "Unsupported GML coordinate system EPSG:2062"},
        {"bad UTM zone",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGML(files.Write("z.gml", GmlOf("EPSG:25899", {"1 1 2 1 2 2"})), 20,
                           mpOpenStreetMap, gmtLayerBackground);
         },
         "Invalid UTM zone in EPSG:25899"},
        {"transform answers 95",
         [](TImportLabel& d) {
             d.OnGMLCoordinateTransform = [](QObject*, int32_t, double, double, double& lat,
                                             double& lon, bool& handled) {
                 lat = 95;
                 lon = 0;
                 handled = true;
             };
         },
         [&](TImportLabel& d) { d.LoadFromGML(parcels, 20, mpOpenStreetMap, gmtLayerBackground); },
         "The custom GML coordinate transform returned an invalid latitude/longitude"},
        {"GML zoom",
         {},
         [&](TImportLabel& d) { d.LoadFromGML(parcels, 21, mpOpenStreetMap, gmtLayerBackground); },
         "Zoom must be between 0 and 20"},
        {"GPX zoom",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGPX(kData + "phone-track.gpx", -1, mpOpenStreetMap, gmtLayerBackground);
         },
         "Zoom must be zero (automatic) or between 0 and 20"},
        {"no file",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGML(kData + "missing.gml", 20, mpOpenStreetMap, gmtLayerBackground);
         },
         "GML file not found: " + kData + "missing.gml"},
        {"only empty tracks",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGPX(files.Write("e.gpx", GpxOf("<trk><trkseg/></trk><trk/>")), 0,
                           mpOpenStreetMap, gmtLayerBackground);
         },
         "The GPX does not contain tracks, routes or waypoints"},
        {"a track point not a number",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGPX(files.Write("n.gpx", GpxOf("<wpt lat=\"1\" lon=\"1\"/><trk><trkseg>"
                                                      "<trkpt lat=\"1\" lon=\"1\"/><trkpt "
                                                      "lat=\"undefined\" lon=\"1\"/></trkseg>"
                                                      "</trk>")),
                           0, mpOpenStreetMap, gmtLayerBackground);
         },
         "Invalid coordinate in GPX trkpt"},
        {"malformed XML",
         {},
         [&](TImportLabel& d) {
             d.LoadFromGML(files.Write("m.gml", "<a><b></a>"), 20, mpOpenStreetMap,
                           gmtLayerBackground);
         },
         "Malformed XML at line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TImportLabel doc;
        if (c.prepare) c.prepare(doc);
        const TSnapshot before = TSnapshot::Of(doc);
        const QString got = ImportErrorOf<Exception>([&] { c.import(doc); });
        EXPECT_TRUE(got.startsWith(c.message)) << got.toStdString();
        EXPECT_TRUE(TSnapshot::Of(doc) == before);
        EXPECT_TRUE(doc.Calls.empty());
    }
}

// Fault mended: the range check ran after the switch to drawing mode, so a refused file
// turned a label sheet into a drawing on continuous paper.
TEST(GeoImport, Int64RangeRefusalKeepsTheLabelSheet) {
    TFiles files;
    TImportLabel doc;
    doc.OnGMLCoordinateTransform = [](QObject*, int32_t, double, double y, double& lat, double& lon,
                                      bool& handled) {
        lat = y > 0 ? 1 : 0; // the map position is the host's; the metres stay far apart
        lon = 0;
        handled = true;
    };
    const QString far =
        files.Write("far.gml", GmlOf("EPSG:25830", {"0 -1e13 1 -1e13 1 1e13 0 1e13"}));
    ASSERT_FALSE(doc.Measure()->ContinousPaper());
    const TSnapshot before = TSnapshot::Of(doc);
    const QString got = ImportErrorOf<ERangeError>(
        [&] { doc.LoadFromGML(far, 20, mpOpenStreetMap, gmtLayerBackground); });
    static const QRegularExpression message(
        "^The GML coordinates require more than the Int64 base range \\(1000 points = 1 mm\\). "
        "Maximum offset is \\d{1,3}(,\\d{3})*\\.\\d{3} m; the file was not loaded\\.$");
    EXPECT_TRUE(message.match(got).hasMatch()) << got.toStdString();
    EXPECT_TRUE(TSnapshot::Of(doc) == before);
    EXPECT_EQ(doc.EditorMode(), emLabelling);
}

// Fault mended: an import while the mapping composes another map would be ended by the front
// end's refusal of the second map, clearing the first one's Loading flag.
TEST(GeoImport, RefusedWhileAMapIsBeingComposed) {
    const struct {
        const char* name;
        bool gml;
        const char* message;
    } cases[] = {
        {"GML", true, "A GML map image is already being composed"},
        {"GPX", false, "A map image is already being composed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto load = [&](TImportLabel& d) {
            if (c.gml)
                d.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap,
                              gmtLayerBackground);
            else
                d.LoadFromGPX(kData + "phone-track.gpx", 0, mpOpenStreetMap, gmtLayerBackground);
        };
        // The map dialog's composition.
        TImportLabel dialog;
        dialog.Mapping()->SetLoading(true);
        TSnapshot before = TSnapshot::Of(dialog);
        EXPECT_EQ(ImportErrorOf<EInvalidOperation>([&] { load(dialog); }), c.message);
        EXPECT_TRUE(TSnapshot::Of(dialog) == before);
        EXPECT_TRUE(dialog.Mapping()->Loading());
        // A first import still waiting for its map.
        TImportLabel pending;
        load(pending);
        before = TSnapshot::Of(pending);
        EXPECT_EQ(ImportErrorOf<EInvalidOperation>([&] { load(pending); }), c.message);
        EXPECT_TRUE(TSnapshot::Of(pending) == before);
        EXPECT_EQ(pending.Calls.size(), 1u);
    }
}

// --- One undo step ------------------------------------------------------------------------

// The document as its binary save writes it.
QByteArray RecordOf(TVLRBaseLabel& aDoc) {
    aDoc.CalcPending();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aDoc.SaveToStream(&buffer);
    return bytes;
}

// An import onto a saved label sheet is one undo step whatever the map image answers and
// whenever: undone, the document is its file again (mode, sheet, units, scale, layers, items)
// and reads as unchanged; redone, it is the import with its map.
TEST(GeoImport, AnImportAndItsMapAreOneUndoStep) {
    const struct {
        const char* Case;
        bool Gpx;
        TKVTGMLMapTarget Target;
        TImportLabel::TAnswer Answer;
    } cases[] = {
        {"GPX, map ready later", true, gmtLayerBackground, TImportLabel::anLater},
        {"GPX, map failed", true, gmtLayerBackground, TImportLabel::anFailed},
        {"GML, map ready at once", false, gmtLayerBackground, TImportLabel::anReady},
        {"GML, map as an image item later", false, gmtImageElement, TImportLabel::anLater},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TImportLabel doc;
        doc.Measure()->SetRows(6);
        doc.Measure()->SetColumns(2);
        doc.AddBaseRectangle(1000, 1000, 5000, 5000);
        doc.CalcPending();
        doc.Clear({cleUndoRedo}, false);
        doc.MarkSaved();
        const QByteArray saved = RecordOf(doc);
        doc.Answer = c.Answer;
        if (c.Gpx)
            ASSERT_TRUE(doc.LoadFromGPX(kData + "phone-track.gpx", 0, mpOpenStreetMap, c.Target));
        else
            ASSERT_TRUE(
                doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, c.Target));
        if (c.Answer == TImportLabel::anLater) {
            doc.WriteMapImage();
            doc.GMLMapImageReady();
        }
        ASSERT_FALSE(doc.GMLImport().MapPending);
        ASSERT_EQ(doc.EditorMode(), emDrawing);
        EXPECT_EQ(doc.UndoCount(), 1);
        EXPECT_TRUE(doc.ChangedSinceSave());
        const QByteArray imported = RecordOf(doc);

        doc.Undo();
        EXPECT_EQ(doc.EditorMode(), emLabelling);
        EXPECT_EQ(doc.Measure()->Rows(), 6);
        EXPECT_TRUE(RecordOf(doc) == saved);
        EXPECT_FALSE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 0);
        EXPECT_EQ(doc.RedoCount(), 1);

        doc.Redo();
        EXPECT_EQ(doc.EditorMode(), emDrawing);
        EXPECT_TRUE(RecordOf(doc) == imported);
        EXPECT_TRUE(doc.ChangedSinceSave());
    }
}

// --- The map image's answer -----------------------------------------------------------------

TEST(GeoImport, ReadyForBothTargets) {
    for (const TKVTGMLMapTarget target : {gmtLayerBackground, gmtImageElement}) {
        SCOPED_TRACE(target);
        for (const bool inside : {true, false}) {
            TImportLabel doc;
            if (inside) doc.Answer = TImportLabel::anReady;
            doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, target);
            if (!inside) {
                doc.Mapping()->SetZoom(17);
                doc.Mapping()->SetLatitude(40.5);
                doc.WriteMapImage();
                doc.SetUnits(unMM); // changed while waiting: the import's choice wins
                doc.GMLMapImageReady();
            }
            TVLRLayer* map = LayerNamed(doc, "GML map");
            TVLRLayer* data = LayerNamed(doc, "GML parcels");
            EXPECT_FALSE(doc.GMLImport().MapPending);
            EXPECT_EQ(doc.GMLImport().MapLayer, nullptr);
            EXPECT_EQ(doc.GMLImport().DrawScale, 0);
            EXPECT_FALSE(doc.Mapping()->Loading());
            EXPECT_EQ(doc.Units(), unM);
            EXPECT_TRUE(map->Options().Contains(lopVisible));
            EXPECT_TRUE(data->Options().Contains(lopVisible));
            EXPECT_EQ(doc.ActiveLayer(), data);
            const auto onMap = ItemsOn(doc, map);
            if (target == gmtImageElement) {
                ASSERT_EQ(onMap.size(), 1u);
                EXPECT_EQ(onMap[0]->ItemType(), itImage);
                const auto r = CoordsOf(*onMap[0]);
                EXPECT_EQ(r[0], std::make_pair(int64_t{0}, int64_t{0}));
                EXPECT_EQ(r[1].first, doc.Measure()->GetScaledSize(mtPaperWidth));
                EXPECT_EQ(r[1].second, doc.Measure()->GetScaledSize(mtPaperHeight));
                EXPECT_FALSE(map->Options().Contains(lopMap));
            } else {
                EXPECT_TRUE(onMap.empty());
                EXPECT_TRUE(map->Options().Contains(lopMap));
                EXPECT_EQ(map->FileImg(), "composed-map.png");
                EXPECT_EQ(map->MapZoom(), doc.Mapping()->Zoom());
                EXPECT_EQ(map->MapLatitude(), doc.Mapping()->Latitude());
                EXPECT_EQ(doc.IdxLayerBack(), doc.LayerIdx(map) + 1);
            }
        }
    }
}

TEST(GeoImport, FailedShowsTheDataWithoutAMap) {
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside);
        TImportLabel doc;
        if (inside) doc.Answer = TImportLabel::anFailed;
        ASSERT_TRUE(
            doc.LoadFromGPX(kData + "phone-track.gpx", 0, mpOpenStreetMap, gmtLayerBackground));
        if (!inside) doc.GMLMapImageFailed();
        TVLRLayer* map = LayerNamed(doc, "GPX map");
        TVLRLayer* data = LayerNamed(doc, "GPX tracks");
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(map->Options().Contains(lopVisible));
        EXPECT_TRUE(map->FileImg().isEmpty());
        EXPECT_TRUE(data->Options().Contains(lopVisible));
        EXPECT_EQ(doc.ActiveLayer(), data);
        EXPECT_FALSE(doc.GMLImport().MapPending);
        EXPECT_FALSE(doc.Mapping()->Loading());
        // A second import may start now.
        EXPECT_TRUE(
            doc.LoadFromGPX(kData + "phone-track.gpx", 0, mpOpenStreetMap, gmtLayerBackground));
    }
    // Without a pending import only the mapping's flag is cleared.
    TImportLabel idle;
    idle.Mapping()->SetLoading(true);
    const TSnapshot before = TSnapshot::Of(idle);
    idle.GMLMapImageFailed();
    EXPECT_FALSE(idle.Mapping()->Loading());
    EXPECT_TRUE(TSnapshot::Of(idle) == before);
    idle.GMLMapImageReady(); // nothing pending: nothing happens
    EXPECT_TRUE(TSnapshot::Of(idle) == before);
}

TEST(GeoImport, RaisingComposerClearsThePendingStateAndKeepsTheLayers) {
    TImportLabel doc;
    doc.Answer = TImportLabel::anRaise;
    EXPECT_EQ(ImportErrorOf<Exception>([&] {
                  doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap,
                                  gmtLayerBackground);
              }),
              "The map service is unreachable");
    EXPECT_FALSE(doc.GMLImport().MapPending);
    EXPECT_EQ(doc.GMLImport().ParcelLayer, nullptr);
    EXPECT_EQ(doc.GMLImport().DrawScale, 0);
    ASSERT_NE(LayerNamed(doc, "GML parcels"), nullptr);
    EXPECT_EQ(ItemsOn(doc, LayerNamed(doc, "GML parcels")).size(), 4u);
    doc.Answer = TImportLabel::anLater;
    EXPECT_TRUE(
        doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, gmtLayerBackground));
}

TEST(GeoImport, DeletedMapLayerSkipsTheImage) {
    TImportLabel doc;
    doc.LoadFromGML(kData + "cadastral-parcels.gml", 20, mpOpenStreetMap, gmtImageElement);
    const int32_t items = doc.ItemsCount();
    doc.DeleteLayer(static_cast<int16_t>(doc.LayerIdx(LayerNamed(doc, "GML map")) + 1));
    doc.WriteMapImage();
    doc.GMLMapImageReady();
    EXPECT_EQ(doc.ItemsCount(), items);
    EXPECT_FALSE(doc.GMLImport().MapPending);
}

TEST(GeoImport, WithoutAnImporterTheDocumentRefuses) {
    TTestLabel doc;
    EXPECT_EQ(ImportErrorOf<ENotSupportedException>([&] {
                  doc.LoadFromGPX(kData + "phone-track.gpx", 0, mpOpenStreetMap,
                                  gmtLayerBackground);
              }),
              "Geodata import is not installed on this Vellora document");
}

} // namespace
