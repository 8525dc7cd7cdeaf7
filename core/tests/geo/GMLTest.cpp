#include "core/geo/GML.h"

#include "core/geo/GeoErrors.h"
#include "core/tests/geo/GeoTesting.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

using kvt::test::kData;

// A feature with one polygon ring per list: the frame the cases below fill.
QString Gml(const QString& srsName, const QString& body) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2">
 <gml:featureMember><gml:Polygon srsName="%1">%2</gml:Polygon></gml:featureMember>
</gml:FeatureCollection>)")
        .arg(srsName, body);
}

QString PosList(const QString& values, const QString& attrs = {}) {
    return QStringLiteral("<gml:exterior><gml:LinearRing><gml:posList%1>%2</gml:posList>"
                          "</gml:LinearRing></gml:exterior>")
        .arg(attrs, values);
}

QString GmlErrorOf(const QString& text) {
    TKVTGMLData d;
    try {
        TVLRGMLParser::ParseText(text, d);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return {};
}

TEST(GMLSrsName, EveryFormGivesItsCode) {
    const struct {
        const char* value;
        int32_t code;
    } cases[] = {
        {"EPSG:25830", 25830},
        {"urn:ogc:def:crs:EPSG::25830", 25830},
        {"urn:ogc:def:crs:EPSG:6.6:4326", 4326},
        {"http://www.opengis.net/def/crs/EPSG/0/25830", 25830},
        {"http://www.opengis.net/gml/srs/epsg.xml#3857", 3857},
        {"epsg:2062", 2062},
        {"urn:ogc:def:crs:OGC:1.3:CRS84", -84},
        {"CRS:84", -84},
        {"urn:ogc:def:crs:OGC::CRS83", 0},
        {"EPSG", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TVLRGMLParser::EPSGFromSrsName(QString::fromUtf8(c.value)), c.code) << c.value;
}

TEST(GMLSrsName, FirstEPSGWinsAndCRS84OnlyWithoutOne) {
    const QString square = PosList("0 0 1 0 1 1 0 1");
    const QString two = QStringLiteral(R"(<r xmlns:gml="http://www.opengis.net/gml">
      <gml:Polygon srsName="urn:ogc:def:crs:OGC:1.3:CRS84">%1</gml:Polygon>
      <gml:Polygon srsName="EPSG:25830">%1</gml:Polygon>
      <gml:Polygon srsName="EPSG:4326">%1</gml:Polygon></r>)")
                            .arg(square);
    EXPECT_EQ(TVLRGMLParser::ExtractEPSG(two), 25830);
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseText(two, d));
    EXPECT_EQ(d.EPSG, 25830);
    EXPECT_EQ(d.Rings.size(), 3u);
    EXPECT_EQ(d.AxisOrder, gaoGuess);
    // The axis order comes with the code, from the same srsName.
    QString urnFirst = two;
    urnFirst.replace("EPSG:25830", "urn:ogc:def:crs:EPSG::4326");
    urnFirst.replace("\"EPSG:4326", "\"http://www.opengis.net/gml/srs/epsg.xml#4258");
    ASSERT_TRUE(TVLRGMLParser::ParseText(urnFirst, d));
    EXPECT_EQ(d.EPSG, 4326);
    EXPECT_EQ(d.AxisOrder, gaoLatLon);
    EXPECT_EQ(TVLRGMLParser::ExtractEPSG(Gml("urn:ogc:def:crs:OGC:1.3:CRS84", square)), -84);
    EXPECT_EQ(TVLRGMLParser::ExtractEPSG(Gml("urn:x:none", square)), 0);
}

TEST(GMLRings, ClosingPointsDimensionsAndSkippedLists) {
    const struct {
        const char* name;
        QString body;
        std::vector<size_t> ringSizes;
    } cases[] = {
        {"closed square drops its closing point", PosList("0 0 1 0 1 1 0 1 0 0"), {4}},
        {"closed triangle of four positions", PosList("0 0 1 0 1 1 0 0"), {3}},
        {"three positions keep their repeated end", PosList("0 0 1 0 0 0"), {3}},
        {"closing point written twice is dropped twice", PosList("0 0 1 0 1 1 0 1 0 0 0 0"), {4}},
        {"duplicate consecutive points collapse", PosList("0 0 1 0 1 0 1 1 0 1"), {4}},
        {"srsDimension 3 reads triplets", PosList("0 0 5 1 0 5 1 1 5", " srsDimension=\"3\""), {3}},
        {"dimension attribute also counts", PosList("0 0 5 1 0 5 1 1 5", " dimension=\"3\""), {3}},
        {"dimension below 2 is skipped",
         PosList("0 0 1 0 1 1", " srsDimension=\"1\"") + PosList("0 0 2 0 2 2"),
         {3}},
        {"fewer than three points is skipped", PosList("0 0 1 1") + PosList("0 0 2 0 2 2"), {3}},
        {"values beyond the last whole tuple are ignored", PosList("0 0 1 0 1 1 7"), {3}},
        {"tolerance 1e-8", PosList("0 0 1 0 1 1 0 1 0.000000001 0"), {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TKVTGMLData d;
        ASSERT_TRUE(TVLRGMLParser::ParseText(Gml("EPSG:25830", c.body), d));
        ASSERT_EQ(d.Rings.size(), c.ringSizes.size());
        for (size_t i = 0; i < c.ringSizes.size(); ++i)
            EXPECT_EQ(d.Rings[i].Points.size(), c.ringSizes[i]);
    }
}

TEST(GMLRings, HeightsDroppedAndDimensionInheritedFromTheGeometry) {
    TKVTGMLData d;
    const QString text =
        Gml("EPSG:25830\" srsDimension=\"3", PosList("10 20 99 30 20 99 30 40 99 10 20 99"));
    ASSERT_TRUE(TVLRGMLParser::ParseText(text, d));
    ASSERT_EQ(d.Rings.size(), 1u);
    ASSERT_EQ(d.Rings[0].Points.size(), 3u);
    EXPECT_EQ(d.Rings[0].Points[2].X, 30);
    EXPECT_EQ(d.Rings[0].Points[2].Y, 40);
    EXPECT_EQ(d.MaxY, 40); // a height read as an ordinate would give 99
}

// Only the boundaries of polygons and surfaces are rings; a LineString, an open Curve or a
// line that happens to end where it starts stays an open line with every point (the file
// below read with ogrinfo: one polygon with a hole, a curve polygon, and four line strings).
TEST(GMLRings, LinesOutsideBoundariesStayOpen) {
    const QString text = QStringLiteral(R"(<?xml version="1.0"?>
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2">
 <gml:featureMember><gml:LineString srsName="EPSG:25832">
  <gml:posList>0 0 10 0 10 10</gml:posList></gml:LineString></gml:featureMember>
 <gml:featureMember><gml:Polygon srsName="EPSG:25832">
  <gml:exterior><gml:LinearRing><gml:posList>0 0 50 0 50 50 0 50 0 0</gml:posList>
  </gml:LinearRing></gml:exterior>
  <gml:interior><gml:LinearRing><gml:posList>10 10 20 10 20 20 10 10</gml:posList>
  </gml:LinearRing></gml:interior></gml:Polygon></gml:featureMember>
 <gml:featureMember><gml:Curve srsName="EPSG:25832"><gml:segments>
  <gml:LineStringSegment><gml:posList>100 0 110 0</gml:posList></gml:LineStringSegment>
  <gml:LineStringSegment><gml:posList>110 0 110 5 120 5</gml:posList></gml:LineStringSegment>
 </gml:segments></gml:Curve></gml:featureMember>
 <gml:featureMember><gml:Surface srsName="EPSG:25832"><gml:patches><gml:PolygonPatch>
  <gml:exterior><gml:Ring><gml:curveMember><gml:Curve><gml:segments>
   <gml:LineStringSegment><gml:posList>200 0 210 0 210 10</gml:posList></gml:LineStringSegment>
   <gml:LineStringSegment><gml:posList>210 10 200 0</gml:posList></gml:LineStringSegment>
  </gml:segments></gml:Curve></gml:curveMember></gml:Ring></gml:exterior>
 </gml:PolygonPatch></gml:patches></gml:Surface></gml:featureMember>
 <gml:featureMember><gml:MultiCurve srsName="EPSG:25832">
  <gml:curveMember><gml:LineString><gml:posList>300 0 301 1</gml:posList></gml:LineString>
  </gml:curveMember>
  <gml:curveMember><gml:LineString><gml:posList>400 0 410 0 410 10 400 0</gml:posList>
  </gml:LineString></gml:curveMember></gml:MultiCurve></gml:featureMember>
</gml:FeatureCollection>)");
    using Pts = std::vector<std::pair<double, double>>;
    const auto pts = [](const std::vector<TKVTGMLPoint>& v) {
        Pts out;
        for (const auto& p : v)
            out.emplace_back(p.X, p.Y);
        return out;
    };
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseText(text, d));
    const std::vector<Pts> rings = {{{0, 0}, {50, 0}, {50, 50}, {0, 50}},
                                    {{10, 10}, {20, 10}, {20, 20}},
                                    {{200, 0}, {210, 0}, {210, 10}}};
    const std::vector<Pts> lines = {{{0, 0}, {10, 0}, {10, 10}},
                                    {{100, 0}, {110, 0}, {110, 5}, {120, 5}},
                                    {{300, 0}, {301, 1}},
                                    {{400, 0}, {410, 0}, {410, 10}, {400, 0}}};
    ASSERT_EQ(d.Rings.size(), rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(pts(d.Rings[i].Points), rings[i]) << "ring " << i;
        EXPECT_EQ(d.Rings[i].Interior, i == 1) << "ring " << i;
    }
    ASSERT_EQ(d.Lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(pts(d.Lines[i].Points), lines[i]) << "line " << i;
    EXPECT_EQ(d.MaxX, 410); // lines widen the bounds too
    // A file of lines alone is read; one without any list is still refused.
    const QString onlyLine = QStringLiteral(
        R"(<r xmlns:gml="x"><gml:LineString srsName="EPSG:25832"><gml:posList>1 2 3 4</gml:posList></gml:LineString></r>)");
    ASSERT_TRUE(TVLRGMLParser::ParseText(onlyLine, d));
    EXPECT_TRUE(d.Rings.empty());
    ASSERT_EQ(d.Lines.size(), 1u);
    EXPECT_EQ(pts(d.Lines[0].Points), (Pts{{1, 2}, {3, 4}}));
}

// Values so far apart that the circle through them overflows are a read error naming the arc,
// not a ring with points that are not numbers.
TEST(GMLErrors, ArcWithoutFiniteGeometry) {
    const struct {
        const char* element;
        const char* values;
        const char* message;
    } cases[] = {
        {"ArcString", "1e160 0 1.0000000001e160 1e150 1.0000000002e160 0",
         "The GML ArcString through points 1 to 3 of its posList has no finite arc geometry"},
        {"Arc", "1e200 0 1e200 1e150 -1e200 1e160",
         "The GML Arc through points 1 to 3 of its posList has no finite arc geometry"},
        {"ArcString", "0 0 1 1 2 0 1e200 1e150 1e200 1e160",
         "The GML ArcString through points 3 to 5 of its posList has no finite arc geometry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const QString curve =
            QStringLiteral("<gml:exterior><gml:Ring><gml:curveMember><gml:Curve><gml:segments>"
                           "<gml:%1><gml:posList>%2</gml:posList></gml:%1>"
                           "<gml:LineStringSegment><gml:posList>5 5 0 0</gml:posList>"
                           "</gml:LineStringSegment></gml:segments></gml:Curve></gml:curveMember>"
                           "</gml:Ring></gml:exterior>")
                .arg(QLatin1String(c.element), QLatin1String(c.values));
        EXPECT_EQ(GmlErrorOf(Gml("EPSG:25830", curve)), QString::fromLatin1(c.message));
    }
}

TEST(GMLErrors, MessagesOfThePartsKinds) {
    const struct {
        const char* name;
        QString text;
        const char* message;
    } cases[] = {
        {"no srsName", Gml("", PosList("0 0 1 0 1 1")),
         "The GML does not declare an EPSG coordinate system"},
        {"no posList", Gml("EPSG:25830", "<gml:pos>1 2</gml:pos>"),
         "The GML does not contain polygon posList coordinates"},
        {"only short lists", Gml("EPSG:25830", PosList("0 0 1 1")),
         "The GML does not contain polygon posList coordinates"},
        {"decimal comma", Gml("EPSG:25830", PosList("0 0 1,5 0 1 1")),
         "Invalid coordinate in GML posList at point 2"},
        {"text", Gml("EPSG:25830", PosList("0 0 1 0 1 1 x 7")),
         "Invalid coordinate in GML posList at point 4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GmlErrorOf(c.text), QString::fromUtf8(c.message)) << c.name;
}

TEST(GMLErrors, MalformedXmlNamesLineAndColumnAndLeavesNothing) {
    TKVTGMLData d;
    d.EPSG = 7;
    const QString text = QStringLiteral("<a xmlns:gml=\"g\">\n<gml:posList srsName=\"EPSG:1\">"
                                        "0 0 1 0 1 1</gml:pos>\n</a>");
    try {
        TVLRGMLParser::ParseText(text, d);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().startsWith("Malformed XML at line 2, column")) << e.what();
    }
    EXPECT_EQ(d.EPSG, 0);
    EXPECT_TRUE(d.Rings.empty());
}

TEST(GMLReader, PrefixesCaseAndLargeLists) {
    // Upper-case names, another prefix, a list of 100,000 values.
    QString values;
    for (int i = 0; i < 50000; ++i)
        values += QStringLiteral("%1 %2 ").arg(i).arg(i % 7);
    const QString text = QStringLiteral(
                             R"(<X xmlns:gml32="http://www.opengis.net/gml/3.2">
      <gml32:POLYGON srsName="EPSG:3857"><gml32:POSLIST>%1</gml32:POSLIST></gml32:POLYGON></X>)")
                             .arg(values);
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseText(text, d));
    ASSERT_EQ(d.Rings.size(), 1u);
    EXPECT_EQ(d.Rings[0].Points.size(), 50000u);
    EXPECT_EQ(d.MaxX, 49999);
}

// Fault mended: an undeclared prefix refused the file as malformed XML; elements are matched
// by local name whatever their prefix.
TEST(GMLReader, UndeclaredPrefixIsNoError) {
    QString text = Gml("urn:ogc:def:crs:EPSG::25830",
                       "<cp:label>A</cp:label>" + PosList("0 0 10 0 10 10 0 0"));
    text.replace(QStringLiteral(" xmlns:gml=\"http://www.opengis.net/gml/3.2\""), QString());
    ASSERT_FALSE(text.contains("xmlns"));
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseText(text, d));
    EXPECT_EQ(d.EPSG, 25830);
    ASSERT_EQ(d.Rings.size(), 1u);
    EXPECT_EQ(d.Rings[0].Points.size(), 3u);
    EXPECT_EQ(TVLRGMLParser::ExtractEPSG(text), 25830);
}

TEST(GMLFiles, CadastralParcels) {
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseFile(kData + "cadastral-parcels.gml", d));
    EXPECT_EQ(d.EPSG, 25830);
    ASSERT_EQ(d.Rings.size(), 4u);
    const size_t sizes[] = {4, 5, 4, 3};
    const bool holes[] = {false, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.Rings[i].Points.size(), sizes[i]) << i;
        EXPECT_EQ(d.Rings[i].Interior, holes[i]) << i;
    }
    EXPECT_DOUBLE_EQ(d.MinX, 440000.0);
    EXPECT_DOUBLE_EQ(d.MaxX, 440250.5);
    EXPECT_DOUBLE_EQ(d.MinY, 4474000.0);
    EXPECT_DOUBLE_EQ(d.MaxY, 4474180.0);
}

TEST(GMLFiles, TownPlanningRingOfSegmentsAndArc) {
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseFile(kData + "town-planning-curves.gml", d));
    EXPECT_EQ(d.EPSG, 25832);
    ASSERT_EQ(d.Rings.size(), 1u); // one ring, not one per segment; the commented list unread
    const auto& pts = d.Rings[0].Points;
    EXPECT_GT(pts.size(), 10u); // the arc is densified, not a triangle
    EXPECT_EQ(pts.front().X, 1000);
    EXPECT_EQ(pts.front().Y, 100);
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_FALSE(pts[i].X == pts[i - 1].X && pts[i].Y == pts[i - 1].Y) << i;
    // Every arc point lies on the circle of radius 50 about (1000, 50).
    for (const auto& p : pts) {
        if (p.X > 1000) {
            EXPECT_NEAR(std::hypot(p.X - 1000, p.Y - 50), 50, 1e-4);
        }
    }
    EXPECT_NEAR(d.MaxX, 1050, 1e-6);
    EXPECT_EQ(d.MinX, 900);
}

TEST(GMLFiles, WfsWebMercatorWithRepeatedClosingAndCData) {
    TKVTGMLData d;
    ASSERT_TRUE(TVLRGMLParser::ParseFile(kData + "wfs-webmercator.gml", d));
    EXPECT_EQ(d.EPSG, 3857);
    ASSERT_EQ(d.Rings.size(), 2u);
    EXPECT_EQ(d.Rings[0].Points.size(), 4u);
    EXPECT_EQ(d.Rings[1].Points.size(), 4u);
    EXPECT_EQ(d.MinX, -412300.5);
}

TEST(GMLFiles, MissingFileAndWindows1252Text) {
    try {
        TKVTGMLData d;
        TVLRGMLParser::ParseFile(kData + "nope.gml", d);
        FAIL();
    } catch (const EFileNotFoundException& e) {
        EXPECT_EQ(e.Message(), "GML file not found: " + kData + "nope.gml");
    }
    QTemporaryDir dir;
    QFile f(dir.filePath("latin.gml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        Gml("EPSG:25830", "<gml:name>Parcela \xF1</gml:name>" + PosList("0 0 1 0 1 1")).toLatin1());
    f.close();
    TKVTGMLData d;
    EXPECT_TRUE(TVLRGMLParser::ParseFile(f.fileName(), d));
    EXPECT_EQ(d.Rings.size(), 1u);
}

TEST(GMLRobustness, TruncatedAndRandomInputNeverCrash) {
    QFile f(kData + "cadastral-parcels.gml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString full = QString::fromUtf8(f.readAll());
    QRandomGenerator rng(4711);
    for (int cut = 0; cut < full.size(); cut += 37) {
        TKVTGMLData d;
        try {
            TVLRGMLParser::ParseText(full.left(cut), d);
        } catch (const EConvertError&) {
        }
    }
    for (int round = 0; round < 200; ++round) {
        QString s = full;
        for (int k = 0; k < 20; ++k)
            s[rng.bounded(static_cast<int>(s.size()))] = QChar(u"<>/\" 0.-:&"[rng.bounded(10)]);
        TKVTGMLData d;
        try {
            TVLRGMLParser::ParseText(s, d);
        } catch (const EConvertError&) {
        }
    }
}

} // namespace

TEST(GMLErrors, DeepNestingIsRefused) {
    const QString deep = QString(QStringLiteral("<gml:x>")).repeated(60000) +
                         QString(QStringLiteral("</gml:x>")).repeated(60000);
    const QString error =
        GmlErrorOf(Gml(QStringLiteral("EPSG:25830"), PosList("0 0 1 0 1 1") + deep));
    EXPECT_TRUE(error.startsWith("Elements nest deeper than 256 levels")) << qPrintable(error);
    EXPECT_TRUE(GmlErrorOf(Gml(QStringLiteral("EPSG:25830"), PosList("0 0 1 0 1 1"))).isEmpty());
}
