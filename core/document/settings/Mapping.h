#pragma once

// The online-map settings of a document: the map service, centre, zoom and key, and from them
// the list of tiles (request URL and position in the composed image) that the front end
// downloads and assembles. No network here.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvt {

class IVLRSettingsHost;

class TVLRBaseLabel;

// Hosts of the map services: configuration, not part of the requests' form. GoogleHost holds
// "%1" for the host number 0 to 3.
struct TKVTMapHosts {
    QString OpenStreetMap = QStringLiteral("tile.openstreetmap.org");
    QString Carto = QStringLiteral("basemaps.cartocdn.com");
    QString Esri = QStringLiteral("server.arcgisonline.com");
    QString OpenTopo = QStringLiteral("tile.opentopomap.org");
    QString GoogleHost = QStringLiteral("mt%1.google.com");
    QString SIGPAC = QStringLiteral("sigpac.mapa.gob.es");
    QString IGN = QStringLiteral("www.ign.es");
};

class TVLRMapping {
public:
    explicit TVLRMapping(IVLRSettingsHost* aOwner);

    TVLRMapping(const TVLRMapping&) = delete;
    TVLRMapping& operator=(const TVLRMapping&) = delete;

    // Copies Provider, Latitude, Longitude, Zoom, MapApi and ShowCenter, nothing else.
    void Assign(const TVLRMapping& aSource);

    TVLRBaseLabel* Owner() const;

    double Latitude() const { return fCenter.Lat; }
    // -90 .. 90, else EArgumentOutOfRangeException; NaN is refused.
    void SetLatitude(double aValue);
    double Longitude() const { return fCenter.Lon; }
    void SetLongitude(double aValue);
    int32_t Zoom() const { return fZoom; }
    // 0 .. 20, else EArgumentOutOfRangeException.
    void SetZoom(int32_t aValue);
    TKVTMapProvider Provider() const { return fProvider; }
    void SetProvider(TKVTMapProvider aValue) { fProvider = aValue; }
    TKVTMapProviders MapProviders() const { return fMapProviders; }
    void SetMapProviders(TKVTMapProviders aValue) { fMapProviders = aValue; }
    const QString& MapApi() const { return fMapApi; }
    void SetMapApi(const QString& aValue) { fMapApi = aValue; }
    bool ShowCenter() const { return fShowCenter; }
    void SetShowCenter(bool aValue) { fShowCenter = aValue; }
    bool Loading() const { return fLoading; }
    void SetLoading(bool aValue) { fLoading = aValue; }
    const QString& FileName() const { return fFileName; }
    void SetFileName(const QString& aValue) { fFileName = aValue; }
    const TKVTCoordinate& Center() const { return fCenter; }
    int32_t ImgWidth() const { return fImgWidth; }
    int32_t ImgHeight() const { return fImgHeight; }
    // Metres per image pixel of the last map; 0 when none is pending.
    double Scale() const { return fScale; }

    int32_t NumTiles() const { return GetNumTiles(); }
    int32_t GetNumTiles() const { return static_cast<int32_t>(fTiles.size()); }
    // 0-based; outside raises ERangeError "Index %d out of range (0..%d)".
    TKVTTileInfo GetTile(int32_t Index) const;
    TKVTTileInfo Tiles(int32_t Index) const { return GetTile(Index); }

    // Parses the centre (the user's locale, then "." after turning "," into "."), sets the
    // image size and builds the tile list. False while another map loads or when the centre is
    // out of range (Loading then stays true); text that is no number raises.
    bool LoadMap(const QString& aLat, const QString& aLon, int32_t aWidth, int32_t aHeight);
    QString GetTileURL(int32_t X, int32_t Y, int32_t Zoom) const;
    QString GetWMTSURL(int32_t X, int32_t Y, int32_t Zoom) const;
    // Turns the last map's metres per pixel into the document's drawing scale, once.
    void ApplyScale();
    static double MetersPerPixel(double Latitude, int32_t Zoom);

    const TKVTMapHosts& Hosts() const { return fHosts; }
    // Each host is a name or address with at most a port ("tiles.example:8080"); a scheme, a
    // path, a query or "user@" raises EArgumentOutOfRangeException naming the host, and nothing
    // changes.
    void SetHosts(const TKVTMapHosts& aValue);
    // Hosts a new mapping starts with.
    static TKVTMapHosts& DefaultHosts();
    // Draws the Google host number: called with 4, answers 0 .. 3. Empty means the process's
    // generator.
    void SetRandomSource(std::function<int32_t(int32_t)> aSource) { fRandom = std::move(aSource); }

private:
    void LoadTiledMap();

    IVLRSettingsHost* fOwner;
    TKVTMapProviders fMapProviders;
    TKVTMapProvider fProvider = mpOpenStreetMap;
    TKVTCoordinate fCenter;
    QString fMapApi;
    int32_t fZoom = 1;
    bool fLoading = false;
    int32_t fImgWidth = 0;
    int32_t fImgHeight = 0;
    double fScale = 0;
    bool fShowCenter = true;
    QString fFileName;
    std::vector<TKVTTileInfo> fTiles;
    TKVTMapHosts fHosts;
    std::function<int32_t(int32_t)> fRandom;
};

} // namespace kvt
