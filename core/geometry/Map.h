#pragma once

// Map arithmetic: WGS 84 positions, Web-Mercator tiles and pixels of the 256-pixel pyramid, and
// UTM. Stateless; the map settings place tiles with it and the geodata import inverts projected
// coordinates with it.

#include "core/foundation/Types.h"

#include <cstdint>

namespace kvt {

class TMap {
public:
    TMap() = delete;

    // Always true when it returns; a failure inside raises "Error converting coordinates: ...".
    static bool LatLonToTile(double Lat, double Lon, int32_t Zoom, int32_t& TileX, int32_t& TileY);
    static TKVTCoordinate PixelToCoordinate(int32_t X, int32_t Y, int32_t ImgWidth,
                                            int32_t ImgHeight, int32_t Zoom,
                                            const TKVTCoordinate& Center);
    // Metres per image pixel.
    static double CalculateScale(double Latitude, int32_t ImageWidth, int32_t Zoom);
    // -1 when the points lie in different zones.
    static double CalculateUTMDistance(const TKVTCoordinate& Point1, const TKVTCoordinate& Point2);
    // Fills UTM_Zone, UTM_X, UTM_Y from Lat and Lon (southern northings get 10,000,000 added).
    static void ConvertToUTM(TKVTCoordinate& Coord);
    // Fills Lat and Lon from the UTM fields; knows no hemisphere (subtract 10,000,000 first).
    static void UTMToGeographic(TKVTCoordinate& Coord);
    static TKVTMapServiceType GetServiceType(TKVTMapProvider Provider);

    // Web-Mercator world pixel of a position in a world WorldSize pixels wide.
    static void LatLonToWorld(double Lat, double Lon, double WorldSize, double& X, double& Y);
    static void WorldToLatLon(double X, double Y, double WorldSize, double& Lat, double& Lon);
    // 2^Zoom, exact for the zooms in use.
    static double ZoomFactor(int32_t Zoom);

    static constexpr double SemiMajorAxis = 6378137.0;
    // The short figure, not the full WGS 84 value: stored UTM values depend on it.
    static constexpr double EccentricitySq = 0.00669438;
    static constexpr double ScaleFactor = 0.9996;
    static constexpr double FalseEasting = 500000.0;
    static constexpr double FalseNorthingSouth = 10000000.0;
    static constexpr double EquatorCircumference = 40075016.68557849;
    static constexpr double Pi = 3.141592653589793;
    static constexpr int32_t TileSize = 256;
};

} // namespace kvt
