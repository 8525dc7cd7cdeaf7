#include "core/geo/GMLCoordinates.h"

#include "core/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

QString TransformErrorOf(int32_t code, double x, double y, const TKVTGMLTransform& t = {}) {
    try {
        GMLToCoordinate(code, x, y, true, t);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return {};
}

TEST(GMLCoordinates, CodesToLatitudeAndLongitude) {
    const struct {
        int32_t code;
        double x, y;
        bool latFirst;
        double lat, lon, tol;
    } cases[] = {
        {4326, 40.5, -3.5, true, 40.5, -3.5, 0},
        {4326, -3.5, 40.5, false, 40.5, -3.5, 0},
        {4258, 40.5, -3.5, true, 40.5, -3.5, 0},
        {-84, -3.5, 40.5, true, 40.5, -3.5, 0},
        {3857, 0, 0, true, 0, 0, 1e-12},
        {3857, -412300.5, 4926500.25, true, 40.4155, -3.7038, 1e-3},
        // The PROJ-pinned Madrid point of the map arithmetic tests, through 25830.
        {25830, 440290.458, 4474257.382, true, 40.4168, -3.7038, 1e-5},
        {32630, 440290.458, 4474257.382, true, 40.4168, -3.7038, 1e-5},
        // Sydney through 32756 (southern), stored northing.
        {32756, 334368.634, 6250948.345, true, -33.8688, 151.2093, 1e-5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto r = GMLToCoordinate(c.code, c.x, c.y, c.latFirst);
        EXPECT_NEAR(r.Lat, c.lat, c.tol);
        EXPECT_NEAR(r.Lon, c.lon, c.tol);
    }
}

TEST(GMLCoordinates, AxisOrderDecidedForTheWholeList) {
    // A ring near the equator whose longitudes cross 90 degrees: per point, half of it would be
    // swapped.
    const std::vector<TKVTGMLPoint> ring = {{89, 1}, {91, 1}, {91, 2}, {89, 2}};
    EXPECT_FALSE(GMLLatitudeFirst(ring));
    EXPECT_TRUE(GMLLatitudeFirst({{40, -3}, {41, -3}, {41, -2}}));
}

TEST(GMLCoordinates, AxisOrderStatedBySrsNameForm) {
    const struct {
        const char* srs;
        TKVTGMLAxisOrder order;
    } forms[] = {
        {"EPSG:4326", gaoGuess},
        {"urn:ogc:def:crs:EPSG::4326", gaoLatLon},
        {"URN:OGC:DEF:CRS:EPSG:6.6:4326", gaoLatLon},
        {"http://www.opengis.net/def/crs/EPSG/0/4326", gaoLatLon},
        {"http://www.opengis.net/gml/srs/epsg.xml#4326", gaoLonLat},
    };
    for (const auto& f : forms)
        EXPECT_EQ(TVLRGMLParser::AxisOrderFromSrsName(QString::fromLatin1(f.srs)), f.order)
            << f.srs;

    const std::vector<TKVTGMLPoint> bothWithin90 = {{40, 3}, {41, 3}, {41, 4}};
    const std::vector<TKVTGMLPoint> xBeyond90 = {{100, 40}, {101, 40}, {101, 41}};
    const std::vector<TKVTGMLPoint> yBeyond90 = {{40, 100}, {41, 100}, {41, 101}};
    const struct {
        const std::vector<TKVTGMLPoint>* list;
        TKVTGMLAxisOrder order;
        bool latFirst;
    } cases[] = {
        {&bothWithin90, gaoGuess, true},   {&bothWithin90, gaoLatLon, true},
        {&bothWithin90, gaoLonLat, false}, {&xBeyond90, gaoGuess, false},
        {&xBeyond90, gaoLatLon, false}, // a stated order the values cannot have gives way
        {&yBeyond90, gaoLonLat, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GMLLatitudeFirst(*c.list, c.order), c.latFirst) << int(c.order);
}

TEST(GMLCoordinates, ErrorsAndCustomTransform) {
    EXPECT_EQ(TransformErrorOf(2062, 1, 1), "Unsupported GML coordinate system EPSG:2062");
    EXPECT_EQ(TransformErrorOf(25899, 1, 1), "Invalid UTM zone in EPSG:25899");
    EXPECT_EQ(TransformErrorOf(4326, 95, 200), "EPSG:4326 produced an invalid latitude/longitude");
    const TKVTGMLTransform ninetyFive = [](int32_t, double, double, double& lat, double& lon,
                                           bool& handled) {
        lat = 95;
        lon = 0;
        handled = true;
    };
    EXPECT_EQ(TransformErrorOf(2062, 1, 1, ninetyFive),
              "The custom GML coordinate transform returned an invalid latitude/longitude");
    const TKVTGMLTransform own = [](int32_t code, double x, double y, double& lat, double& lon,
                                    bool& handled) {
        handled = code == 2062;
        lat = y / 1000;
        lon = x / 1000;
    };
    const auto r = GMLToCoordinate(2062, 3000, 40000, true, own);
    EXPECT_EQ(r.Lat, 40);
    EXPECT_EQ(r.Lon, 3);
    EXPECT_TRUE(IsProjectedEPSG(25830));
    EXPECT_TRUE(IsProjectedEPSG(7850));
    EXPECT_FALSE(IsProjectedEPSG(4326));
    EXPECT_FALSE(IsProjectedEPSG(3857));
}

} // namespace
