#pragma once

// Reader of land-parcel outlines from GML: the coordinate system as an EPSG code, each
// boundary of a polygon or surface (a coordinate list, or a ring built of curve segments) as one
// ring, every other line or curve as an open line, and the bounds of every point read. Any GML
// version and application schema that keeps its geometry in posList elements is read; elements are
// matched by local name whatever their prefix.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace kvt {

// A position as written in the file: first and second ordinate, no axis swapping.
struct TKVTGMLPoint {
    double X = 0;
    double Y = 0;
};

// At least 3 points, no repeated closing point, no duplicate consecutive points.
struct TKVTGMLRing {
    std::vector<TKVTGMLPoint> Points;
    // Read inside an interior (or innerBoundaryIs) boundary: a hole.
    bool Interior = false;
};

// The axis order an srsName form states for a geographic system: the URN and the
// opengis.net/def/crs URI follow the EPSG registry (latitude first), the older epsg.xml# form
// is written longitude first, and the short "EPSG:n" states nothing.
enum TKVTGMLAxisOrder : uint8_t { gaoGuess, gaoLatLon, gaoLonLat };

// A line or curve outside any polygon boundary: at least 2 points in file order, no duplicate
// consecutive points; a line that ends where it starts keeps its closing point.
struct TKVTGMLLine {
    std::vector<TKVTGMLPoint> Points;
};

struct TKVTGMLData {
    // -84 stands for the OGC CRS84 longitude/latitude system.
    int32_t EPSG = 0;
    // Stated by the srsName that gave EPSG.
    TKVTGMLAxisOrder AxisOrder = gaoGuess;
    std::vector<TKVTGMLRing> Rings;
    std::vector<TKVTGMLLine> Lines;
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

class TVLRGMLParser {
public:
    TVLRGMLParser() = delete;

    // Raise EFileNotFoundException or EConvertError; true when they return.
    static bool ParseFile(const QString& aFileName, TKVTGMLData& aData);
    static bool ParseText(const QString& aText, TKVTGMLData& aData);
    // The code of the first srsName naming an EPSG system, else -84 for a CRS84 srsName,
    // else 0.
    static int32_t ExtractEPSG(const QString& aText);
    // The code one srsName value names: the last digit run after ":", "/" or "#" of an EPSG
    // name, -84 for CRS84, else 0.
    static int32_t EPSGFromSrsName(QStringView aValue);
    static TKVTGMLAxisOrder AxisOrderFromSrsName(QStringView aValue);
};

} // namespace kvt
