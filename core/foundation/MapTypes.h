#pragma once

// Map backgrounds: service protocols and providers, where an imported map goes, geographic
// positions and the tiles and WMS requests of a composition.

#include "core/foundation/Set.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kvt {

// Map service protocol: XYZ tiles, WMS, WMTS.
enum TKVTMapServiceType : uint8_t { mstTiles, mstWMS, mstWMTS };

// Map background provider.
enum TKVTMapProvider : uint8_t {
    mpOpenStreetMap,
    mpCartoDB,
    mpESRI,
    mpOpenTopo,
    mpSIGPAC,
    mpIGNBase,
    mpIGNPNOA,
    mpGoogleRoad,
    mpGoogleSatellite,
    mpGoogleTerrain,
    mpGoogleHybrid,
    mpHereMapsSatellite,
    mpCartoDark,
    mpCartoVoyager
};

// Where an imported map image goes: layer background or image item.
enum TKVTGMLMapTarget : uint8_t { gmtLayerBackground, gmtImageElement };

using TKVTMapProviders = TSet<TKVTMapProvider, 2>;

// A geographic position with its UTM form.
struct TKVTCoordinate {
    double Lat = 0;
    double Lon = 0;
    int32_t UTM_Zone = 0;
    double UTM_X = 0;
    double UTM_Y = 0;
};
using TKVTCoordArr = std::vector<TKVTCoordinate>;

// A map tile and its pixel position in the composed image.
struct TKVTTileInfo {
    QString URL;
    int32_t X = 0;
    int32_t Y = 0;
};

struct TKVTWMSInfo {
    QString URL;
    QString BBox;
    int32_t Width = 0;
    int32_t Height = 0;
};

} // namespace kvt
