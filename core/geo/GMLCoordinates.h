#pragma once

// Positions of a GML file to WGS 84 latitude and longitude by the file's EPSG code: geographic
// codes with their axis order, CRS84, Web-Mercator and the UTM codes in metres. A host may
// transform any other system itself through the transform callback.

#include "core/foundation/Types.h"
#include "core/geo/GML.h"

#include <functional>

namespace kvt {

// Asked first for every position: sets Handled and fills Latitude and Longitude to answer.
using TKVTGMLTransform = std::function<void(int32_t EPSG, double X, double Y, double& Latitude,
                                            double& Longitude, bool& Handled)>;

// UTM systems in metres: hundreds 258, 269, 283, 326, 327, or 7846 .. 7859.
bool IsProjectedEPSG(int32_t aEPSG);

// For the geographic codes (4258, 4269, 4283, 4326): whether a list's first ordinate is the
// latitude. Decided once for the whole list, so a ring crossing 90 degrees of longitude is
// not half swapped: the order the srsName states, else latitude first only when every first
// ordinate lies within +-90. A stated order the values cannot have (a "latitude" beyond 90)
// gives way to the other.
bool GMLLatitudeFirst(const std::vector<TKVTGMLPoint>& aPoints,
                      TKVTGMLAxisOrder aOrder = gaoGuess);

// One position to a coordinate (Lat, Lon; for UTM codes also the UTM fields). Raises
// EConvertError for an unsupported code, a bad UTM zone or a result outside the globe.
TKVTCoordinate GMLToCoordinate(int32_t aEPSG, double X, double Y, bool aLatitudeFirst,
                               const TKVTGMLTransform& aTransform = {});

} // namespace kvt
