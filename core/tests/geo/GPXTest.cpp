#include "core/geo/GPX.h"

#include "core/geo/GeoErrors.h"
#include "core/tests/geo/GeoTesting.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

using kvt::test::kData;

QString Gpx(const QString& body) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">%1</gpx>)")
        .arg(body);
}

QString GpxErrorOf(const QString& text) {
    TKVTGPXData d;
    try {
        TVLRGPXParser::ParseText(text, d);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return {};
}

TEST(GPXPoints, SelfClosingWaypointSingleQuotesAndEntities) {
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseText(Gpx(R"(<wpt lat="40.5" lon="-3.25"/>
               <wpt lat='90' lon='-180'><name> Fish &amp; Chips </name><ele>12.5</ele>
                 <time>2024-01-02T03:04:05Z</time></wpt>
               <wpt lat="-90" lon="180"><name>A &amp;lt; B</name><ele>high</ele></wpt>)"),
                                         d));
    EXPECT_TRUE(d.Paths.empty());
    ASSERT_EQ(d.Waypoints.size(), 3u);
    const auto& w0 = d.Waypoints[0];
    EXPECT_EQ(w0.Latitude, 40.5);
    EXPECT_EQ(w0.Longitude, -3.25);
    EXPECT_TRUE(w0.Name.isEmpty());
    EXPECT_TRUE(w0.Time.isEmpty());
    EXPECT_FALSE(w0.HasElevation);
    const auto& w1 = d.Waypoints[1];
    EXPECT_EQ(w1.Name, "Fish & Chips");
    EXPECT_TRUE(w1.HasElevation);
    EXPECT_EQ(w1.Elevation, 12.5);
    EXPECT_EQ(w1.Time, "2024-01-02T03:04:05Z");
    EXPECT_EQ(d.Waypoints[2].Name, "A &lt; B"); // a doubly escaped entity decodes once
    EXPECT_FALSE(d.Waypoints[2].HasElevation);
    EXPECT_EQ(d.MinLatitude, -90);
    EXPECT_EQ(d.MaxLatitude, 90);
    EXPECT_EQ(d.MinLongitude, -180);
    EXPECT_EQ(d.MaxLongitude, 180);
}

TEST(GPXPaths, SegmentsRoutesAndSinglePoints) {
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseText(Gpx(R"(
      <trk><name>T</name>
        <trkseg><trkpt lat="1" lon="1"/><trkpt lat="1.5" lon="1"/></trkseg>
        <trkseg><trkpt lat="50" lon="60"/></trkseg>
        <trkseg><trkpt lat="2" lon="2"/><trkpt lat="2.5" lon="2"/></trkseg>
      </trk>
      <rte><rtept lat="3" lon="3"><name>First stop</name></rtept><rtept lat="4" lon="4"/></rte>)"),
                                         d));
    ASSERT_EQ(d.Paths.size(), 3u);
    EXPECT_EQ(d.Paths[0].Kind, gpkRoute); // routes first
    EXPECT_EQ(d.Paths[0].Name, "First stop");
    EXPECT_EQ(d.Paths[1].Kind, gpkTrack);
    EXPECT_EQ(d.Paths[1].Name, "T");
    EXPECT_EQ(d.Paths[2].Name, "T");
    EXPECT_EQ(d.Paths[2].Points[0].Latitude, 2);
    EXPECT_EQ(d.MaxLatitude, 50); // the dropped one-point segment still widens the bounds
    EXPECT_EQ(d.MaxLongitude, 60);
}

TEST(GPXErrors, MessagesOfThePartsKinds) {
    const struct {
        const char* name;
        QString text;
        const char* message;
    } cases[] = {
        {"no gpx", "<kml><wpt lat=\"1\" lon=\"1\"/></kml>",
         "The file does not contain a GPX document"},
        {"latitude out of range", Gpx(R"(<wpt lat="90.5" lon=" 7"/>)"),
         "Invalid GPX coordinate: latitude=90.5 longitude=7"},
        {"longitude out of range",
         Gpx(R"(<trk><trkseg><trkpt lat="1" lon="-180.01"/></trkseg></trk>)"),
         "Invalid GPX coordinate: latitude=1 longitude=-180.01"},
        {"nothing importable",
         Gpx("<trk><name>x</name><trkseg/><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>"),
         "The GPX does not contain tracks, routes or waypoints"},
        // A point whose coordinate is missing or not a number stops the reading, named by
        // its kind, even after points that read well.
        {"waypoint latitude not a number", Gpx(R"(<wpt lat="undefined" lon="1"/>)"),
         "Invalid coordinate in GPX waypoint"},
        {"waypoint without a longitude",
         Gpx(R"(<wpt lat="1" lon="1"/><wpt lat="2"><name>x</name></wpt>)"),
         "Invalid coordinate in GPX waypoint"},
        {"track point with an empty latitude",
         Gpx("\n<trk><trkseg>\n<trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"\" lon=\"1\"/>"
             "</trkseg></trk>"),
         "Invalid coordinate in GPX trkpt"},
        {"prefixed track point not a number",
         "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:trk><g:trkseg><g:trkpt "
         "lat=\"1\" lon=\"1\"/><g:trkpt lat=\"NaN\" lon=\"3\"/></g:trkseg></g:trk></g:gpx>",
         "Invalid coordinate in GPX trkpt"},
        {"route point not a number",
         Gpx(R"(<wpt lat="1" lon="1"/><rte><rtept lon="4" lat="x"/><rtept lat="1" lon="1"/></rte>)"),
         "Invalid coordinate in GPX rtept"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GpxErrorOf(c.text), QString::fromUtf8(c.message)) << c.name;
    const QString malformed = GpxErrorOf("<gpx>\n<wpt lat=\"1\" lon=\"1\">\n</gpx>");
    EXPECT_TRUE(malformed.startsWith("Malformed XML at line 3, column")) << qPrintable(malformed);
}

TEST(GPXFiles, PhoneTrack) {
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseFile(kData + "phone-track.gpx", d));
    ASSERT_EQ(d.Waypoints.size(), 2u);
    EXPECT_EQ(d.Waypoints[0].Name, QString::fromUtf8("Café & bakery"));
    EXPECT_EQ(d.Waypoints[0].Elevation, 657.0);
    ASSERT_EQ(d.Paths.size(), 5u);
    EXPECT_EQ(d.Paths[0].Kind, gpkRoute);
    EXPECT_EQ(d.Paths[0].Name, "Lago");
    EXPECT_EQ(d.Paths[0].Points.size(), 3u);
    const size_t sizes[] = {3, 3, 2, 2, 3};
    const char* names[] = {"Lago", "Morning loop", "Morning loop", "Back home", "Back home"};
    size_t trackPoints = 0;
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.Paths[i].Points.size(), sizes[i]) << i;
        EXPECT_EQ(d.Paths[i].Name, names[i]) << i;
        if (d.Paths[i].Kind == gpkTrack) trackPoints += d.Paths[i].Points.size();
    }
    EXPECT_EQ(trackPoints, 10u); // the commented one never read
    const auto& seg = d.Paths[1].Points;
    EXPECT_TRUE(seg[0].HasElevation);
    EXPECT_EQ(seg[0].Time, "2024-05-12T08:01:00Z");
    EXPECT_FALSE(seg[1].HasElevation); // "n/a"
    EXPECT_DOUBLE_EQ(d.MinLongitude, -3.7612);
    EXPECT_DOUBLE_EQ(d.MaxLatitude, 40.424);
    EXPECT_DOUBLE_EQ(d.MinLatitude, 40.41);
}

TEST(GPXFiles, GpsUnitRoutesInLatin1) {
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseFile(kData + "gps-unit-routes.gpx", d));
    ASSERT_EQ(d.Waypoints.size(), 3u);
    EXPECT_EQ(d.Waypoints[1].Name, "Fuente & plaza");
    EXPECT_EQ(d.Waypoints[2].Name, QString::fromUtf8("Café del Obradoiro"));
    ASSERT_EQ(d.Paths.size(), 2u);
    EXPECT_EQ(d.Paths[0].Name, "Camino final");
    EXPECT_EQ(d.Paths[1].Name, "Start");
    EXPECT_EQ(d.Paths[1].Kind, gpkRoute);
}

// Fault mended: a prefix the export never declared made the reader refuse the whole file as
// malformed XML, though every element it reads is there.
TEST(GPXFiles, ActivityExportWithByteOrderMarkCrLfAndUndeclaredPrefix) {
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseFile(kData + "activity-export.gpx", d));
    EXPECT_TRUE(d.Waypoints.empty());
    ASSERT_EQ(d.Paths.size(), 2u);
    for (const auto& path : d.Paths) {
        EXPECT_EQ(path.Kind, gpkTrack);
        EXPECT_EQ(path.Name, "Evening Run"); // not the metadata's name
    }
    ASSERT_EQ(d.Paths[0].Points.size(), 3u);
    ASSERT_EQ(d.Paths[1].Points.size(), 2u);
    const auto& first = d.Paths[0].Points[0];
    EXPECT_EQ(first.Latitude, 53.839872);
    EXPECT_EQ(first.Longitude, -1.775372);
    EXPECT_TRUE(first.HasElevation);
    EXPECT_EQ(first.Elevation, 90.3);
    EXPECT_EQ(first.Time, "2021-05-21T18:00:17.000Z");
    EXPECT_EQ(d.Paths[1].Points[1].Elevation, 91.2);
    // The extent ogrinfo reports.
    EXPECT_EQ(d.MinLatitude, 53.8397);
    EXPECT_EQ(d.MaxLatitude, 53.839872);
    EXPECT_EQ(d.MinLongitude, -1.775372);
    EXPECT_EQ(d.MaxLongitude, -1.77501);
}

TEST(GPXPaths, TrackOfHundredThousandPoints) {
    QString points;
    points.reserve(100000 * 48);
    for (int i = 0; i < 100000; ++i)
        points += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"/>\r\n")
                      .arg(40.0 + i * 1e-6, 0, 'f', 6)
                      .arg(-3.0 - i * 1e-6, 0, 'f', 6);
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseText(Gpx("<trk><trkseg>" + points + "</trkseg></trk>"), d));
    ASSERT_EQ(d.Paths.size(), 1u);
    ASSERT_EQ(d.Paths[0].Points.size(), 100000u);
    EXPECT_EQ(d.Paths[0].Points.back().Latitude, 40.099999);
    EXPECT_EQ(d.MaxLatitude, 40.099999);
    EXPECT_EQ(d.MinLongitude, -3.099999);
}

TEST(GPXFiles, MissingFile) {
    TKVTGPXData d;
    EXPECT_THROW(TVLRGPXParser::ParseFile(kData + "none.gpx", d), EFileNotFoundException);
}

TEST(GPXText, DecodeXmlEntities) {
    EXPECT_EQ(DecodeXmlEntities("  a &amp;amp; &lt;b&gt; &quot;c&quot; &apos;d&apos; &#233; "),
              "a &amp; <b> \"c\" 'd' &#233;");
}

TEST(GPXRobustness, TruncatedAndRandomInputNeverCrash) {
    QFile f(kData + "phone-track.gpx");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString full = QString::fromUtf8(f.readAll());
    QRandomGenerator rng(815);
    auto tryParse = [](const QString& s) {
        TKVTGPXData d;
        try {
            TVLRGPXParser::ParseText(s, d);
        } catch (const EConvertError&) {
        }
    };
    for (int cut = 0; cut < full.size(); cut += 29)
        tryParse(full.left(cut));
    for (int round = 0; round < 200; ++round) {
        QString s = full;
        for (int k = 0; k < 20; ++k)
            s[rng.bounded(static_cast<int>(s.size()))] = QChar(u"<>/\"' 9.-=&"[rng.bounded(11)]);
        tryParse(s);
    }
}

} // namespace

namespace {

QString Nested(int aDepth, const QString& aInner) {
    return QString(QStringLiteral("<b>")).repeated(aDepth) + aInner +
           QString(QStringLiteral("</b>")).repeated(aDepth);
}

} // namespace

// Names and descriptions may hold markup: its text is read without recursion, and nesting
// far deeper than any real file is refused before it can exhaust the reader.
TEST(GPXErrors, DeepNestingIsRefusedAndNestedTextRead) {
    TKVTGPXData d;
    ASSERT_TRUE(TVLRGPXParser::ParseText(
        Gpx(QStringLiteral("<wpt lat=\"1\" lon=\"2\"><name>") +
            Nested(200, QStringLiteral("Deep")) +
            QStringLiteral(" name</name></wpt><rte><name>R<i>oute</i></name>"
                           "<rtept lat=\"1\" lon=\"1\"/><rtept lat=\"2\" lon=\"2\"/></rte>")),
        d));
    ASSERT_EQ(d.Waypoints.size(), 1u);
    EXPECT_EQ(d.Waypoints[0].Name, "Deep name");
    ASSERT_EQ(d.Paths.size(), 1u);
    EXPECT_EQ(d.Paths[0].Name, "Route");

    for (const QString& text :
         {Gpx(QStringLiteral("<wpt lat=\"1\" lon=\"2\"><name>") +
              Nested(60000, QStringLiteral("x")) + QStringLiteral("</name></wpt>")),
          Gpx(Nested(300, QStringLiteral("<wpt lat=\"1\" lon=\"2\"/>")))}) {
        const QString error = GpxErrorOf(text);
        EXPECT_TRUE(error.startsWith("Elements nest deeper than 256 levels")) << qPrintable(error);
    }
}
