#include "core/geo/GPX.h"

#include "core/geo/GeoText.h"
#include "core/rtl/Exception.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace kvt {

namespace {

QString Attribute(const QXmlStreamAttributes& attrs, QStringView name, bool& present) {
    for (const auto& a : attrs) {
        if (SameName(a.name(), name)) {
            present = true;
            return a.value().toString();
        }
    }
    present = false;
    return {};
}

class GPXReader {
public:
    explicit GPXReader(TKVTGPXData& data) : fData(data) {}

    void Run(const QString& text) {
        CheckXmlNesting(text);
        QXmlStreamReader xml(text);
        IgnoreUndeclaredPrefixes(xml);
        bool sawGpx = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (!sawGpx) {
                sawGpx = SameName(xml.name(), u"gpx");
                continue;
            }
            const QStringView name = xml.name();
            if (SameName(name, u"wpt"))
                Waypoint(xml);
            else if (SameName(name, u"rte"))
                PathGroup(xml, gpkRoute);
            else if (SameName(name, u"trk"))
                PathGroup(xml, gpkTrack);
        }
        CheckXmlWellFormed(xml);
        if (!sawGpx)
            throw EConvertError(QStringLiteral("The file does not contain a GPX document"));
        fData.Paths = std::move(fRoutes);
        fData.Paths.insert(fData.Paths.end(), std::make_move_iterator(fTracks.begin()),
                           std::make_move_iterator(fTracks.end()));
        if (fData.Paths.empty() && fData.Waypoints.empty())
            throw EConvertError(
                QStringLiteral("The GPX does not contain tracks, routes or waypoints"));
    }

private:
    // Reads a point element up to its end tag. A coordinate missing or not a number raises
    // aUnreadable, one out of range the range message. False only where the XML itself broke
    // off inside the point: the reader's end says so.
    bool ReadPoint(QXmlStreamReader& xml, TKVTGPXPoint& p, const QString& aUnreadable) {
        const auto attrs = xml.attributes();
        bool hasLat = false, hasLon = false;
        const QString latText = Attribute(attrs, u"lat", hasLat);
        const QString lonText = Attribute(attrs, u"lon", hasLon);
        p = TKVTGPXPoint();
        const bool readable = hasLat && hasLon && ReadGeoNumber(latText, p.Latitude) &&
                              ReadGeoNumber(lonText, p.Longitude);
        bool haveName = false, haveTime = false, haveEle = false;
        QString eleText;
        const int depth0 = 1;
        int depth = depth0;
        while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                const QStringView child = xml.name();
                // The first of each, wherever it stands inside the point.
                QString* target = nullptr;
                bool* seen = nullptr;
                if (SameName(child, u"name") && !haveName)
                    target = &p.Name, seen = &haveName;
                else if (SameName(child, u"time") && !haveTime)
                    target = &p.Time, seen = &haveTime;
                else if (SameName(child, u"ele") && !haveEle)
                    target = &eleText, seen = &haveEle;
                if (target) {
                    *target = ReadElementTextFlat(xml).trimmed();
                    *seen = true;
                } else {
                    ++depth;
                }
            }
        }
        if (xml.hasError()) return false;
        if (!readable) throw EConvertError(aUnreadable);
        if (p.Latitude < -90 || p.Latitude > 90 || p.Longitude < -180 || p.Longitude > 180)
            throw EConvertError(QStringLiteral("Invalid GPX coordinate: latitude=%1 longitude=%2")
                                    .arg(latText.trimmed(), lonText.trimmed()));
        if (!eleText.isEmpty())
            p.HasElevation = ReadGeoNumber(eleText, p.Elevation);
        Widen(p);
        return true;
    }

    void Waypoint(QXmlStreamReader& xml) {
        TKVTGPXPoint p;
        if (ReadPoint(xml, p, QStringLiteral("Invalid coordinate in GPX waypoint")))
            fData.Waypoints.push_back(std::move(p));
    }

    // A route (its route points) or a track (each segment a path named after the track).
    void PathGroup(QXmlStreamReader& xml, TKVTGPXPathKind kind) {
        const QStringView pointName = kind == gpkRoute ? u"rtept" : u"trkpt";
        const QString unreadable =
            QStringLiteral("Invalid coordinate in GPX %1").arg(pointName.toString());
        std::vector<TKVTGPXPath> paths;
        QString groupName;
        bool haveName = false;
        TKVTGPXPath* current = nullptr;
        if (kind == gpkRoute) {
            paths.push_back({kind, {}, {}});
            current = &paths.back();
        }
        int depth = 1;
        int segmentDepth = 0;
        while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth == segmentDepth) {
                    segmentDepth = 0;
                    current = nullptr;
                }
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = xml.name();
            if (SameName(name, pointName)) {
                TKVTGPXPoint p;
                // A route may take its first point's name, as the first name inside it.
                const bool ok = ReadPoint(xml, p, unreadable);
                if (!haveName && !p.Name.isEmpty()) {
                    groupName = p.Name;
                    haveName = true;
                }
                if (ok && current)
                    current->Points.push_back(std::move(p));
            } else if (kind == gpkTrack && SameName(name, u"trkseg") && segmentDepth == 0) {
                ++depth;
                segmentDepth = depth;
                paths.push_back({kind, {}, {}});
                current = &paths.back();
            } else if (SameName(name, u"name") && !haveName) {
                groupName = ReadElementTextFlat(xml).trimmed();
                haveName = true;
            } else {
                ++depth;
            }
        }
        auto& target = kind == gpkRoute ? fRoutes : fTracks;
        for (auto& path : paths) {
            if (path.Points.size() < 2)
                continue; // a single point still widened the bounds
            path.Name = groupName;
            target.push_back(std::move(path));
        }
    }

    void Widen(const TKVTGPXPoint& p) {
        WidenBounds(fHaveBounds, p.Latitude, p.Longitude, fData.MinLatitude, fData.MinLongitude,
                    fData.MaxLatitude, fData.MaxLongitude);
    }

    TKVTGPXData& fData;
    std::vector<TKVTGPXPath> fRoutes;
    std::vector<TKVTGPXPath> fTracks;
    bool fHaveBounds = false;
};

} // namespace

QString DecodeXmlEntities(const QString& aText) {
    QString s = aText.trimmed();
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

bool TVLRGPXParser::ParseText(const QString& aText, TKVTGPXData& aData) {
    aData = TKVTGPXData();
    TKVTGPXData result;
    GPXReader(result).Run(aText);
    aData = std::move(result);
    return true;
}

bool TVLRGPXParser::ParseFile(const QString& aFileName, TKVTGPXData& aData) {
    return ParseText(ReadGeoFile(aFileName, QStringLiteral("GPX file not found: %s")), aData);
}

} // namespace kvt
