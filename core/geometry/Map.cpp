#include "core/geometry/Map.h"

#include "core/rtl/Exception.h"

#include <cmath>
#include <exception>

namespace kvt {

namespace {

double Radians(double d) { return d * TMap::Pi / 180.0; }
double Degrees(double r) { return r * 180.0 / TMap::Pi; }

// The central meridian passes through a 32-bit float, as the stored UTM values were made.
double CentralMeridian(int32_t zone) {
    const float lambda0 = static_cast<float>(Radians(6.0 * zone - 183.0));
    return static_cast<double>(lambda0);
}

} // namespace

double TMap::ZoomFactor(int32_t Zoom) { return std::ldexp(1.0, Zoom); }

void TMap::LatLonToWorld(double Lat, double Lon, double WorldSize, double& X, double& Y) {
    const double phi = Radians(Lat);
    X = (Lon + 180.0) / 360.0 * WorldSize;
    Y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / Pi) / 2.0 * WorldSize;
}

void TMap::WorldToLatLon(double X, double Y, double WorldSize, double& Lat, double& Lon) {
    Lon = X / WorldSize * 360.0 - 180.0;
    Lat = Degrees(std::atan(std::sinh((1.0 - 2.0 * Y / WorldSize) * Pi)));
}

bool TMap::LatLonToTile(double Lat, double Lon, int32_t Zoom, int32_t& TileX, int32_t& TileY) {
    try {
        double x = 0, y = 0;
        LatLonToWorld(Lat, Lon, ZoomFactor(Zoom), x, y);
        x = std::floor(x);
        y = std::floor(y);
        // A pole (the logarithm of 0), NaN or a zoom beyond the integer range has no tile: an
        // error, not a made-up number.
        auto fits = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
        if (!fits(x) || !fits(y))
            throw Exception(QStringLiteral("Invalid floating point operation"));
        TileX = static_cast<int32_t>(x);
        TileY = static_cast<int32_t>(y);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Error converting coordinates: ") + e.Message());
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Error converting coordinates: ") +
                        QString::fromUtf8(e.what()));
    }
    return true;
}

TKVTCoordinate TMap::PixelToCoordinate(int32_t X, int32_t Y, int32_t ImgWidth, int32_t ImgHeight,
                                       int32_t Zoom, const TKVTCoordinate& Center) {
    const double s = TileSize * ZoomFactor(Zoom);
    double cx = 0, cy = 0;
    LatLonToWorld(Center.Lat, Center.Lon, s, cx, cy);
    const double px = cx + (X - ImgWidth / 2.0);
    const double py = cy + (Y - ImgHeight / 2.0);
    TKVTCoordinate result;
    WorldToLatLon(px, py, s, result.Lat, result.Lon);
    ConvertToUTM(result);
    return result;
}

double TMap::CalculateScale(double Latitude, int32_t ImageWidth, int32_t Zoom) {
    return std::cos(Radians(Latitude)) * EquatorCircumference / (ImageWidth * ZoomFactor(Zoom));
}

double TMap::CalculateUTMDistance(const TKVTCoordinate& Point1, const TKVTCoordinate& Point2) {
    if (Point1.UTM_Zone != Point2.UTM_Zone)
        return -1.0;
    return std::hypot(Point1.UTM_X - Point2.UTM_X, Point1.UTM_Y - Point2.UTM_Y);
}

void TMap::ConvertToUTM(TKVTCoordinate& Coord) {
    const double a = SemiMajorAxis, e2 = EccentricitySq, k0 = ScaleFactor;
    const double e4 = e2 * e2, e6 = e4 * e2;
    const double ep2 = e2 / (1.0 - e2);
    const int32_t zone = static_cast<int32_t>(std::trunc((Coord.Lon + 180.0) / 6.0)) + 1;
    Coord.UTM_Zone = zone;
    const double lambda0 = CentralMeridian(zone);
    const double phi = Radians(Coord.Lat), lambda = Radians(Coord.Lon);
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
    const double N = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    const double T = tanPhi * tanPhi;
    const double C = ep2 * cosPhi * cosPhi;
    const double A = cosPhi * (lambda - lambda0);
    const double M =
        a * ((1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0) * phi -
             (3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0) * std::sin(2.0 * phi) +
             (15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0) * std::sin(4.0 * phi) -
             (35.0 * e6 / 3072.0) * std::sin(6.0 * phi));
    const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
    Coord.UTM_X = k0 * N *
                      (A + (1.0 - T + C) * A3 / 6.0 +
                       (5.0 - 18.0 * T + T * T + 72.0 * C - 58.0 * ep2) * A5 / 120.0) +
                  FalseEasting;
    Coord.UTM_Y = k0 * (M + N * tanPhi *
                                (A2 / 2.0 + (5.0 - T + 9.0 * C + 4.0 * C * C) * A4 / 24.0 +
                                 (61.0 - 58.0 * T + T * T + 600.0 * C - 330.0 * ep2) * A6 / 720.0));
    if (Coord.Lat < 0)
        Coord.UTM_Y += FalseNorthingSouth;
}

void TMap::UTMToGeographic(TKVTCoordinate& Coord) {
    const double a = SemiMajorAxis, e2 = EccentricitySq, k0 = ScaleFactor;
    const double e4 = e2 * e2, e6 = e4 * e2;
    const double ep2 = e2 / (1.0 - e2);
    const double r = std::sqrt(1.0 - e2);
    const double e1 = (1.0 - r) / (1.0 + r);
    const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
    const double x = Coord.UTM_X - FalseEasting;
    const double y = Coord.UTM_Y;
    const double lambda0 = CentralMeridian(Coord.UTM_Zone);
    const double mu = (y / k0) / (a * (1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0));
    const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0) * std::sin(2.0 * mu) +
                        (21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0) * std::sin(4.0 * mu) +
                        (151.0 * e1_3 / 96.0) * std::sin(6.0 * mu) +
                        (1097.0 * e1_4 / 512.0) * std::sin(8.0 * mu);
    const double sin1 = std::sin(phi1), cos1 = std::cos(phi1), tan1 = std::tan(phi1);
    const double w = 1.0 - e2 * sin1 * sin1;
    const double N1 = a / std::sqrt(w);
    const double T1 = tan1 * tan1;
    const double C1 = ep2 * cos1 * cos1;
    const double R1 = a * (1.0 - e2) / std::pow(w, 1.5);
    const double D = x / (N1 * k0);
    const double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;
    Coord.Lat = Degrees(
        phi1 - (N1 * tan1 / R1) *
                   (D2 / 2.0 - (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) * D4 / 24.0 +
                    (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) *
                        D6 / 720.0));
    Coord.Lon = Degrees(lambda0 + (D - (1.0 + 2.0 * T1 + C1) * D3 / 6.0 +
                                   (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 +
                                    24.0 * T1 * T1) *
                                       D5 / 120.0) /
                                      cos1);
}

TKVTMapServiceType TMap::GetServiceType(TKVTMapProvider Provider) {
    switch (Provider) {
    case mpSIGPAC:
    case mpIGNBase:
    case mpIGNPNOA:
        return mstWMTS;
    default:
        return mstTiles;
    }
}

} // namespace kvt
