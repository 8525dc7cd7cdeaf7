#include "core/geo/GMLCoordinates.h"

#include "core/geometry/Map.h"
#include "core/rtl/Exception.h"

#include <cmath>

namespace kvt {

namespace {

bool GeographicCode(int32_t code) {
    return code == 4258 || code == 4269 || code == 4283 || code == 4326;
}

} // namespace

bool IsProjectedEPSG(int32_t aEPSG) {
    const int32_t h = aEPSG / 100;
    return h == 258 || h == 269 || h == 283 || h == 326 || h == 327 ||
           (aEPSG >= 7846 && aEPSG <= 7859);
}

bool GMLLatitudeFirst(const std::vector<TKVTGMLPoint>& aPoints, TKVTGMLAxisOrder aOrder) {
    bool xCanBeLatitude = true, yCanBeLatitude = true;
    for (const auto& p : aPoints) {
        xCanBeLatitude = xCanBeLatitude && std::abs(p.X) <= 90;
        yCanBeLatitude = yCanBeLatitude && std::abs(p.Y) <= 90;
    }
    switch (aOrder) {
    case gaoLatLon:
        return xCanBeLatitude || !yCanBeLatitude;
    case gaoLonLat:
        return !yCanBeLatitude && xCanBeLatitude;
    case gaoGuess:
        break;
    }
    return xCanBeLatitude;
}

TKVTCoordinate GMLToCoordinate(int32_t aEPSG, double X, double Y, bool aLatitudeFirst,
                               const TKVTGMLTransform& aTransform) {
    TKVTCoordinate c;
    if (aTransform) {
        double lat = 0, lon = 0;
        bool handled = false;
        aTransform(aEPSG, X, Y, lat, lon, handled);
        if (handled) {
            if (!(lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180))
                throw EConvertError(QStringLiteral(
                    "The custom GML coordinate transform returned an invalid latitude/longitude"));
            c.Lat = lat;
            c.Lon = lon;
            return c;
        }
    }
    const int32_t h = aEPSG / 100;
    if (GeographicCode(aEPSG)) {
        c.Lat = aLatitudeFirst ? X : Y;
        c.Lon = aLatitudeFirst ? Y : X;
    } else if (aEPSG == -84) {
        c.Lon = X;
        c.Lat = Y;
    } else if (aEPSG == 3857) {
        c.Lon = X / 6378137.0 * 180.0 / TMap::Pi;
        c.Lat = (2.0 * std::atan(std::exp(Y / 6378137.0)) - 1.5707963267948966) * 180.0 / TMap::Pi;
    } else {
        int32_t zone = 0;
        bool south = false;
        if (h == 258 || h == 269 || h == 326) {
            zone = aEPSG % 100;
        } else if (h == 283 || h == 327) {
            zone = aEPSG % 100;
            south = true;
        } else if (aEPSG >= 7846 && aEPSG <= 7859) {
            zone = aEPSG - 7800;
            south = true;
        } else {
            throw EConvertError(
                QStringLiteral("Unsupported GML coordinate system EPSG:%1").arg(aEPSG));
        }
        if (zone < 1 || zone > 60)
            throw EConvertError(QStringLiteral("Invalid UTM zone in EPSG:%1").arg(aEPSG));
        c.UTM_Zone = zone;
        c.UTM_X = X;
        c.UTM_Y = south ? Y - 10000000.0 : Y;
        TMap::UTMToGeographic(c);
    }
    if (!(c.Lat >= -90 && c.Lat <= 90 && c.Lon >= -180 && c.Lon <= 180))
        throw EConvertError(
            QStringLiteral("EPSG:%1 produced an invalid latitude/longitude").arg(aEPSG));
    return c;
}

} // namespace kvt
