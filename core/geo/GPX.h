#pragma once

// Reader of GPS exchange files: waypoints, routes and tracks with their points, and the bounds
// of every position. Elements are matched by local name whatever their prefix; elements not
// looked for are ignored.

#include <QString>
#include <QStringList>

#include <vector>

namespace kvt {

struct TKVTGPXPoint {
    double Latitude = 0;
    double Longitude = 0;
    double Elevation = 0;
    // An elevation was present and numeric.
    bool HasElevation = false;
    QString Name;
    // As written in the file, not interpreted.
    QString Time;
};

enum TKVTGPXPathKind : uint8_t { gpkTrack, gpkRoute };

struct TKVTGPXPath {
    TKVTGPXPathKind Kind = gpkTrack;
    QString Name;
    // At least 2 points.
    std::vector<TKVTGPXPoint> Points;
};

struct TKVTGPXData {
    // Every route first, then every track segment, each group in document order.
    std::vector<TKVTGPXPath> Paths;
    std::vector<TKVTGPXPoint> Waypoints;
    double MinLatitude = 0;
    double MinLongitude = 0;
    double MaxLatitude = 0;
    double MaxLongitude = 0;
};

class TVLRGPXParser {
public:
    TVLRGPXParser() = delete;

    // Raise EFileNotFoundException or EConvertError; true when they return.
    static bool ParseFile(const QString& aFileName, TKVTGPXData& aData);
    static bool ParseText(const QString& aText, TKVTGPXData& aData);
};

// The text trimmed, with &lt; &gt; &quot; &apos; replaced and &amp; last, so a doubly escaped
// entity is decoded once. For text taken from outside an XML reader.
QString DecodeXmlEntities(const QString& aText);

} // namespace kvt
