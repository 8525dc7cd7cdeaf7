// Map arithmetic against PROJ (proj-bin 9.1), computed once by hand and pinned here (the UTM
// series has its table beside the other map tests in the geometry tests):
//   echo "lat lon" | cs2cs EPSG:4326 EPSG:3857 -f %.4f
//   echo "x y" | cs2cs EPSG:<code> EPSG:4326 -f %.9f
// The short e² and the float central meridian keep the UTM inverse within a metre of PROJ,
// not equal to it; Web-Mercator agrees to a billionth of a pixel.

#include "core/geo/GMLCoordinates.h"
#include "core/geometry/Map.h"
#include "core/rtl/Exception.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kvt;

namespace {

TEST(MapArithmetic, WebMercatorWorldPixelsAgreeWithProj) {
    const struct {
        double lat, lon;
        double x, y; // EPSG:3857 metres
    } cases[] = {
        {40.4168, -3.7038, -412305.1300, 4926696.6696},
        {-33.8688, 151.2093, 16832542.2792, -4011198.6473},
        {85, 179, 19926188.8520, 19971868.8804},
        {-85, -179.5, -19981848.5974, -19971868.8804},
        {0, 0, 0, 0},
        {64.1466, -21.9426, -2442639.0587, 9387089.6498},
    };
    const double half = TMap::EquatorCircumference / 2;
    for (int32_t zoom : {0, 10, 20}) {
        const double s = TMap::TileSize * TMap::ZoomFactor(zoom);
        const double metresPerPixel = TMap::EquatorCircumference / s;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.lat << "," << c.lon << " z" << zoom);
            double px = 0, py = 0;
            TMap::LatLonToWorld(c.lat, c.lon, s, px, py);
            // PROJ's metres, rounded to 0.1 mm, as pixels of this world.
            const double tolerance = 1e-4 / metresPerPixel + 1e-9;
            EXPECT_NEAR(px, (c.x + half) / metresPerPixel, tolerance);
            EXPECT_NEAR(py, (half - c.y) / metresPerPixel, tolerance);
            double lat = 0, lon = 0;
            TMap::WorldToLatLon(px, py, s, lat, lon);
            EXPECT_NEAR(lat, c.lat, 1e-9);
            EXPECT_NEAR(lon, c.lon, 1e-9);
        }
    }
}

// The inverse the geodata import uses for projected files, against PROJ's answer.
TEST(MapArithmetic, ProjectedGMLPositionsWithinAMetreOfProj) {
    const struct {
        int32_t epsg;
        double x, y;
        double lat, lon;
    } cases[] = {
        {25830, 668358.48, 4206693.58, 37.992287107, -1.082707436}, // ETRS89 / UTM 30N
        {25830, 440290.458, 4474257.382, 40.416800001, -3.703800001},
        {25830, 252000, 4000000, 36.113018475, -5.755263823},           // 2.7 degrees off meridian
        {32756, 334368.634, 6250948.345, -33.868800004, 151.209300004}, // WGS 84 / UTM 56S
        {26917, 500000, 4000000, 36.144718100, -81.000000000},          // NAD83 / UTM 17N
        {7855, 700000, 6000000, -36.124095833, 149.222391385},          // GDA2020 / MGA 55
        {3857, -412305.9, 4926818.2, 40.417631178, -3.703806917},
        {3857, -1000000, -5000000, -40.916274471, -8.983152841},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "EPSG:" << c.epsg << " " << c.x << " " << c.y);
        const TKVTCoordinate r = GMLToCoordinate(c.epsg, c.x, c.y, false);
        EXPECT_NEAR(r.Lat, c.lat, 1e-5);
        EXPECT_NEAR(r.Lon, c.lon, 1.3e-5);
    }
}

// Fault mended: a position without a tile (the south pole, where the projection takes the
// logarithm of 0, or NaN) and a zoom past the integer range came back as true with a made-up
// tile; the routine raises its conversion error instead.
TEST(MapArithmetic, PositionsWithoutATileRaise) {
    const struct {
        double lat, lon;
        int32_t zoom;
    } cases[] = {
        {-90, 0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0, 3},
        {0, std::numeric_limits<double>::quiet_NaN(), 3},
        {40, 10, 40},
    };
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        try {
            TMap::LatLonToTile(c.lat, c.lon, c.zoom, x, y);
            ADD_FAILURE() << c.lat << "," << c.lon << " z" << c.zoom << " gave " << x << "," << y;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      "Error converting coordinates: Invalid floating point operation");
        }
    }
    // The north pole has a finite row above the map; it is a tile row, not an error.
    int32_t x = 0, y = 0;
    EXPECT_TRUE(TMap::LatLonToTile(90, 0, 1, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_LT(y, 0);
}

} // namespace
