#include "core/geometry/Map.h"
#include "core/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kvt;

namespace {

struct UTMCase {
    double lat, lon;
    int32_t zone;
    double x, y; // stored form: southern northings carry the 10,000,000 m false northing
};

// Computed once with PROJ: echo "lon lat" | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm
// +zone=Z [+south] +datum=WGS84 -f %.3f. The short e² and the float meridian keep us within
// a metre, not exact.
const UTMCase kUTMCases[] = {
    {40.4168, -3.7038, 30, 440290.458, 4474257.382},
    {41.3874, 2.1686, 31, 430488.680, 4582097.035},
    {51.5074, -0.1278, 30, 699316.234, 5710163.758},
    {48.8566, 2.3522, 31, 452482.533, 5411717.177},
    {35.6762, 139.6503, 54, 377855.776, 3948874.392},
    {-33.8688, 151.2093, 56, 334368.634, 6250948.345},
    {-34.6037, -58.3816, 21, 373317.502, 6170036.171},
    {-22.9068, -43.1729, 23, 687394.593, 7465634.128},
    {-33.9249, 18.4241, 34, 261881.599, 6243182.355},
    {-41.2865, 174.7762, 60, 313781.070, 5427052.795},
    // Away from the central meridian, near the equator and the poles, at the antimeridian.
    {0.0001, 0.0001, 31, 166032.586, 11.068},
    {0.5, -3.0, 30, 500000.000, 55265.037},
    {60.0, 3.0, 31, 500000.000, 6651411.190},
    {69.9, -2.9, 30, 503835.409, 7754724.602},
    {-0.0001, 8.99, 32, 498887.250, 9999988.947},
    {78.2, 14.5, 33, 488585.820, 8680738.603},
    {-54.8, -68.0, 19, 564285.233, 3927005.577},
    {-33.45, -70.5, 19, 360585.591, 6297818.151},
    {65.0, 179.9, 60, 636716.783, 7211591.252},
    {-16.5, -179.9, 1, 190396.169, 8173529.421},
    {37.7749, -122.4194, 10, 551130.768, 4180998.881},
};

TEST(MapUTM, ForwardAndInverseAgreeWithProjWithinOneMetre) {
    for (const auto& c : kUTMCases) {
        SCOPED_TRACE(testing::Message() << c.lat << "," << c.lon);
        TKVTCoordinate p;
        p.Lat = c.lat;
        p.Lon = c.lon;
        TMap::ConvertToUTM(p);
        EXPECT_EQ(p.UTM_Zone, c.zone);
        EXPECT_NEAR(p.UTM_X, c.x, 1.0);
        EXPECT_NEAR(p.UTM_Y, c.y, 1.0);
        EXPECT_EQ(p.Lat, c.lat); // the forward series leaves the position alone

        TKVTCoordinate q;
        q.UTM_Zone = c.zone;
        q.UTM_X = c.x;
        q.UTM_Y = c.lat < 0 ? c.y - 10000000.0 : c.y;
        TMap::UTMToGeographic(q);
        // One metre is about 1e-5 degrees of latitude.
        EXPECT_NEAR(q.Lat, c.lat, 1e-5);
        EXPECT_NEAR(q.Lon, c.lon, 1.5e-5);
        EXPECT_EQ(q.UTM_X, c.x); // the inverse leaves the UTM fields alone
    }
}

TEST(MapUTM, SouthernNorthingMustBeReducedBeforeTheInverse) {
    TKVTCoordinate p;
    p.Lat = -33.8688;
    p.Lon = 151.2093;
    TMap::ConvertToUTM(p);
    EXPECT_GT(p.UTM_Y, 6000000.0);
    TKVTCoordinate raw = p;
    TMap::UTMToGeographic(raw);
    EXPECT_GT(std::abs(raw.Lat - p.Lat), 1.0);
}

TEST(MapUTM, ZonesAtTheAntimeridian) {
    const struct {
        double lon;
        int32_t zone;
    } cases[] = {{180.0, 61}, {-180.0, 1}, {-177.0, 1}, {0.0, 31}, {-0.5, 30}};
    for (const auto& c : cases) {
        TKVTCoordinate p;
        p.Lon = c.lon;
        TMap::ConvertToUTM(p);
        EXPECT_EQ(p.UTM_Zone, c.zone) << c.lon;
    }
}

TEST(MapUTM, DistanceOnlyWithinOneZone) {
    TKVTCoordinate a, b;
    a.UTM_Zone = 30;
    b.UTM_Zone = 30;
    a.UTM_X = 100;
    a.UTM_Y = 200;
    b.UTM_X = 103;
    b.UTM_Y = 204;
    EXPECT_DOUBLE_EQ(TMap::CalculateUTMDistance(a, b), 5.0);
    b.UTM_Zone = 31;
    b.UTM_X = 100;
    b.UTM_Y = 201;
    EXPECT_EQ(TMap::CalculateUTMDistance(a, b), -1.0);
}

TEST(MapTiles, LatLonToTile) {
    const struct {
        double lat, lon;
        int32_t zoom, x, y;
    } cases[] = {
        {0, 0, 1, 1, 1},
        {0, 0, 0, 0, 0},
        {40.4168, -3.7038, 10, 501, 386}, // checked against the slippy-map formula in Python
        {-33.8688, 151.2093, 5, 29, 19},
    };
    for (const auto& c : cases) {
        int32_t x = -7, y = -7;
        EXPECT_TRUE(TMap::LatLonToTile(c.lat, c.lon, c.zoom, x, y));
        EXPECT_EQ(x, c.x) << c.lat << "," << c.lon << " z" << c.zoom;
        EXPECT_EQ(y, c.y) << c.lat << "," << c.lon << " z" << c.zoom;
    }
}

TEST(MapTiles, CentrePixelGivesTheCentre) {
    TKVTCoordinate centre;
    centre.Lat = 40.4168;
    centre.Lon = -3.7038;
    TMap::ConvertToUTM(centre);
    for (int32_t zoom : {0, 5, 17}) {
        const auto r = TMap::PixelToCoordinate(400, 300, 800, 600, zoom, centre);
        EXPECT_NEAR(r.Lat, centre.Lat, 1e-9);
        EXPECT_NEAR(r.Lon, centre.Lon, 1e-9);
        EXPECT_EQ(r.UTM_Zone, centre.UTM_Zone);
        EXPECT_NEAR(r.UTM_X, centre.UTM_X, 1e-3);
        EXPECT_NEAR(r.UTM_Y, centre.UTM_Y, 1e-3);
    }
    // One pixel east at zoom 0 is 360/256 degrees of longitude.
    const auto east = TMap::PixelToCoordinate(401, 300, 800, 600, 0, centre);
    EXPECT_NEAR(east.Lon - centre.Lon, 360.0 / 256.0, 1e-9);
}

TEST(MapTiles, ScaleAndServiceType) {
    EXPECT_NEAR(TMap::CalculateScale(0, 256, 0), 40075016.68557849 / 256.0, 1e-6);
    EXPECT_NEAR(TMap::CalculateScale(60, 256, 1), 40075016.68557849 / 1024.0, 1e-6);
    EXPECT_EQ(TMap::GetServiceType(mpHereMapsSatellite), mstTiles);
    EXPECT_EQ(TMap::GetServiceType(mpOpenStreetMap), mstTiles);
    EXPECT_EQ(TMap::GetServiceType(mpGoogleHybrid), mstTiles);
    for (auto p : {mpSIGPAC, mpIGNBase, mpIGNPNOA})
        EXPECT_EQ(TMap::GetServiceType(p), mstWMTS);
}

} // namespace
