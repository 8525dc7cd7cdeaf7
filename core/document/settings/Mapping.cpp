#include "core/document/settings/Mapping.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SettingsHost.h"
#include "core/geometry/Map.h"
#include "core/rtl/Format.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>
#include <cmath>

namespace kvt {

TVLRBaseLabel* TVLRMapping::Owner() const {
    return fOwner ? fOwner->Face() : nullptr;
}

namespace {

// The run-time's Format "%f": two decimals.
QString TwoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

TKVTMapHosts& TVLRMapping::DefaultHosts() {
    static TKVTMapHosts hosts;
    return hosts;
}

void TVLRMapping::SetHosts(const TKVTMapHosts& aValue) {
    for (const QString* host :
         {&aValue.OpenStreetMap, &aValue.Carto, &aValue.Esri, &aValue.OpenTopo, &aValue.GoogleHost,
          &aValue.SIGPAC, &aValue.IGN}) {
        // The requests are built as "https://" + host + path: the host may not bring its own.
        const QString name = host->contains(QLatin1String("%1")) ? host->arg(0) : *host;
        const QUrl url(QStringLiteral("https://") + name, QUrl::StrictMode);
        if (name.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
            !url.path().isEmpty() || url.hasQuery() || url.hasFragment() ||
            name.contains(QLatin1Char('@')) || name.contains(QLatin1Char(' ')))
            throw EArgumentOutOfRangeException(
                QStringLiteral("Not a map host (a name or address with at most a port): \"%1\"")
                    .arg(*host));
    }
    fHosts = aValue;
}

TVLRMapping::TVLRMapping(IVLRSettingsHost* aOwner) : fOwner(aOwner), fHosts(DefaultHosts()) {}

void TVLRMapping::Assign(const TVLRMapping& aSource) {
    fProvider = aSource.fProvider;
    fCenter.Lat = aSource.fCenter.Lat;
    fCenter.Lon = aSource.fCenter.Lon;
    fZoom = aSource.fZoom;
    fMapApi = aSource.fMapApi;
    fShowCenter = aSource.fShowCenter;
}

void TVLRMapping::SetLatitude(double aValue) {
    if (!(aValue >= -90 && aValue <= 90))
        throw EArgumentOutOfRangeException(
            QStringLiteral("Latitude must be between -90 and 90 degrees. Value: ") +
            TwoDecimals(aValue));
    fCenter.Lat = aValue;
}

void TVLRMapping::SetLongitude(double aValue) {
    if (!(aValue >= -180 && aValue <= 180))
        throw EArgumentOutOfRangeException(
            QStringLiteral("Longitude must be between -180 and 180 degrees. Value: ") +
            TwoDecimals(aValue));
    fCenter.Lon = aValue;
}

void TVLRMapping::SetZoom(int32_t aValue) {
    if (aValue < 0 || aValue > 20)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Zoom must be between 0 and 20. Value: %1").arg(aValue));
    fZoom = aValue;
}

TKVTTileInfo TVLRMapping::GetTile(int32_t Index) const {
    if (Index < 0 || Index >= GetNumTiles())
        throw ERangeError(
            QStringLiteral("Index %1 out of range (0..%2)").arg(Index).arg(GetNumTiles() - 1));
    return fTiles[static_cast<size_t>(Index)];
}

bool TVLRMapping::LoadMap(const QString& aLat, const QString& aLon, int32_t aWidth,
                          int32_t aHeight) {
    if (fLoading) return false;
    // The user's locale, without thousands separators: "40,4168" under an English locale must
    // reach the comma fallback, not read as 404168.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool okLat = false, okLon = false;
    double lat = locale.toDouble(aLat.trimmed(), &okLat);
    double lon = locale.toDouble(aLon.trimmed(), &okLon);
    if (!okLat || !okLon) {
        static const TFormatSettings dot;
        QString a = aLat, b = aLon;
        a.replace(u',', u'.');
        b.replace(u',', u'.');
        if (!TryStrToFloat(a, lat, dot) || !TryStrToFloat(b, lon, dot))
            throw Exception(QStringLiteral("error reading geographic coordinates"));
    }
    fLoading = true;
    try {
        SetLatitude(lat);
        SetLongitude(lon);
    } catch (const EArgumentOutOfRangeException&) {
        return false; // Loading stays set: the front end ends the attempt through its failure
    }
    fImgWidth = aWidth;
    fImgHeight = aHeight;
    TMap::ConvertToUTM(fCenter);
    try {
        LoadTiledMap();
    } catch (...) {
        fLoading = false; // nothing is being composed: the next map must not be refused
        throw;
    }
    return true;
}

void TVLRMapping::LoadTiledMap() {
    const int64_t n = static_cast<int64_t>(1) << fZoom;
    const double s = 256.0 * static_cast<double>(n);
    double cx = 0, cy = 0;
    TMap::LatLonToWorld(fCenter.Lat, fCenter.Lon, s, cx, cy);
    // The centre tile; a centre the projection cannot place (the south pole) raises here.
    int32_t centreX = 0, centreY = 0;
    TMap::LatLonToTile(fCenter.Lat, fCenter.Lon, fZoom, centreX, centreY);
    const int64_t tx = centreX, ty = centreY;
    const int32_t ox = static_cast<int32_t>(std::nearbyint(128.0 - (cx - 256.0 * tx)));
    const int32_t oy = static_cast<int32_t>(std::nearbyint(128.0 - (cy - 256.0 * ty)));
    int32_t columns = static_cast<int32_t>(std::ceil(fImgWidth / 256.0)) + 2;
    int32_t rows = static_cast<int32_t>(std::ceil(fImgHeight / 256.0)) + 2;
    if (columns % 2 == 0) ++columns;
    if (rows % 2 == 0) ++rows;
    const bool wmts = TMap::GetServiceType(fProvider) == mstWMTS;
    std::vector<TKVTTileInfo> tiles;
    tiles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int32_t j = -(rows / 2); j <= rows / 2; ++j) {
        for (int32_t i = -(columns / 2); i <= columns / 2; ++i) {
            TKVTTileInfo t;
            t.X = fImgWidth / 2 + 256 * i + ox - 128;
            t.Y = fImgHeight / 2 + 256 * j + oy - 128;
            int64_t x = (tx + i) % n;
            if (x < 0) x += n; // wrap across the antimeridian
            const int64_t y = ty + j;
            if (y >= 0 && y < n) {
                const auto xi = static_cast<int32_t>(x), yi = static_cast<int32_t>(y);
                t.URL = wmts ? GetWMTSURL(xi, yi, fZoom) : GetTileURL(xi, yi, fZoom);
            }
            tiles.push_back(std::move(t));
        }
    }
    fTiles = std::move(tiles);
    fScale = MetersPerPixel(fCenter.Lat, fZoom);
}

QString TVLRMapping::GetTileURL(int32_t X, int32_t Y, int32_t Zoom) const {
    const QString x = QString::number(X), y = QString::number(Y), z = QString::number(Zoom);
    auto google = [&](QChar layer) {
        const int32_t host = fRandom ? fRandom(4) : QRandomGenerator::global()->bounded(4);
        return QStringLiteral("https://") + fHosts.GoogleHost.arg(host) + "/vt/lyrs=" + layer +
               "&hl=es&x=" + x + "&y=" + y + "&z=" + z + "&key=" + fMapApi;
    };
    switch (fProvider) {
    case mpCartoDB:
        return "https://" + fHosts.Carto + "/light_all/" + z + "/" + x + "/" + y + ".png";
    case mpCartoDark:
        return "https://" + fHosts.Carto + "/dark_all/" + z + "/" + x + "/" + y + ".png";
    case mpCartoVoyager:
        return "https://" + fHosts.Carto + "/rastertiles/voyager/" + z + "/" + x + "/" + y + ".png";
    case mpESRI:
        return "https://" + fHosts.Esri + "/ArcGIS/rest/services/World_Street_Map/MapServer/tile/" +
               z + "/" + y + "/" + x;
    case mpOpenTopo: return "https://" + fHosts.OpenTopo + "/" + z + "/" + x + "/" + y + ".png";
    case mpGoogleRoad: return google(u'm');
    case mpGoogleSatellite: return google(u's');
    case mpGoogleTerrain: return google(u'p');
    case mpGoogleHybrid: return google(u'y');
    case mpSIGPAC: return GetWMTSURL(X, Y, Zoom);
    default: return "https://" + fHosts.OpenStreetMap + "/" + z + "/" + x + "/" + y + ".png";
    }
}

QString TVLRMapping::GetWMTSURL(int32_t X, int32_t Y, int32_t Zoom) const {
    const QString x = QString::number(X), y = QString::number(Y), z = QString::number(Zoom);
    if (fProvider == mpSIGPAC)
        return "https://" + fHosts.SIGPAC +
               "/sdg/wmts?layer=ortofotos&style=default&tilematrixset=EPSG3857&time=&Service=WMTS"
               "&Request=GetTile&Version=1.0.0&Format=image%2Fpng&TileMatrix=" +
               z + "&TileCol=" + x + "&TileRow=" + y;
    QString path, layer;
    if (fProvider == mpIGNBase) {
        path = QStringLiteral("/wmts/ign-base");
        layer = QStringLiteral("IGNBaseTodo");
    } else if (fProvider == mpIGNPNOA) {
        path = QStringLiteral("/wmts/pnoa-ma");
        layer = QStringLiteral("OI.OrthoimageCoverage");
    } else {
        return {};
    }
    return "https://" + fHosts.IGN + path +
           "?SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=" + layer +
           "&STYLE=default&FORMAT=image%2Fpng&TILEMATRIXSET=GoogleMapsCompatible&TILEMATRIX=" + z +
           "&TILEROW=" + y + "&TILECOL=" + x;
}

void TVLRMapping::ApplyScale() {
    if (fScale == 0) return;
    if (fOwner && fOwner->Measure()) {
        TVLRMeasure& measure = *fOwner->Measure();
        const double g = static_cast<double>(measure.GetScaledSize(mtPaperWidth));
        const double paper = g / 1000000.0;
        const double map = g * 96.0 / 25400.0 * fScale;
        if (std::abs(paper - map) > 0.01 && map > paper)
            measure.SetDrawScale(static_cast<int64_t>(std::nearbyint(map / paper)));
    }
    fScale = 0;
}

double TVLRMapping::MetersPerPixel(double Latitude, int32_t Zoom) {
    return std::cos(Latitude * 0.017453292519943295) * 156543.03392 / TMap::ZoomFactor(Zoom);
}

} // namespace kvt
