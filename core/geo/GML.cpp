#include "core/geo/GML.h"

#include "core/geo/GeoText.h"
#include "core/rtl/Exception.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kvt {

namespace {

constexpr double kSamePoint = 1e-8;

bool Same(const TKVTGMLPoint& a, const TKVTGMLPoint& b) {
    return std::abs(a.X - b.X) <= kSamePoint && std::abs(a.Y - b.Y) <= kSamePoint;
}

// An arc through three points, densified to steps of at most 5 degrees. Three points on a line
// stay as they are. False when the arc has no finite centre, radius or points (values so far
// apart that the arithmetic overflows).
bool AppendArc(const TKVTGMLPoint& p1, const TKVTGMLPoint& p2, const TKVTGMLPoint& p3,
               std::vector<TKVTGMLPoint>& out) {
    const double d = 2.0 * (p1.X * (p2.Y - p3.Y) + p2.X * (p3.Y - p1.Y) + p3.X * (p1.Y - p2.Y));
    const double span = std::max({std::abs(p1.X - p3.X), std::abs(p1.Y - p3.Y),
                                  std::abs(p1.X - p2.X), std::abs(p1.Y - p2.Y), 1e-300});
    if (std::abs(d) <= 1e-12 * span * span) {
        out.insert(out.end(), {p1, p2, p3});
        return true;
    }
    const double s1 = p1.X * p1.X + p1.Y * p1.Y, s2 = p2.X * p2.X + p2.Y * p2.Y,
                 s3 = p3.X * p3.X + p3.Y * p3.Y;
    const double cx = (s1 * (p2.Y - p3.Y) + s2 * (p3.Y - p1.Y) + s3 * (p1.Y - p2.Y)) / d;
    const double cy = (s1 * (p3.X - p2.X) + s2 * (p1.X - p3.X) + s3 * (p2.X - p1.X)) / d;
    const double r = std::hypot(p1.X - cx, p1.Y - cy);
    constexpr double twoPi = 6.283185307179586;
    auto norm = [](double a) { return a < 0 ? a + twoPi : a; };
    const double a1 = std::atan2(p1.Y - cy, p1.X - cx);
    const double d12 = norm(std::fmod(std::atan2(p2.Y - cy, p2.X - cx) - a1, twoPi));
    const double d13 = norm(std::fmod(std::atan2(p3.Y - cy, p3.X - cx) - a1, twoPi));
    const double sweep = d12 < d13 ? d13 : d13 - twoPi; // counter-clockwise when p2 lies on the way
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(sweep))
        return false;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (twoPi / 72.0))));
    out.push_back(p1);
    for (int i = 1; i < steps; ++i) {
        const double a = a1 + sweep * i / steps;
        const TKVTGMLPoint p{cx + r * std::cos(a), cy + r * std::sin(a)};
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
        out.push_back(p);
    }
    out.push_back(p3);
    return true;
}

// Appends a part to a ring under construction, joining at a shared end point.
void AppendPart(std::vector<TKVTGMLPoint>& ring, const std::vector<TKVTGMLPoint>& part) {
    auto from = part.begin();
    if (!ring.empty() && from != part.end() && Same(ring.back(), *from))
        ++from;
    ring.insert(ring.end(), from, part.end());
}

// Drops duplicate consecutive points and every repetition of the closing point; a ring of
// three points keeps them all.
void AddRing(std::vector<TKVTGMLPoint> pts, bool interior, std::vector<TKVTGMLRing>& rings) {
    pts.erase(std::unique(pts.begin(), pts.end(), Same), pts.end());
    while (pts.size() > 3 && Same(pts.back(), pts.front()))
        pts.pop_back();
    if (pts.size() < 3)
        return;
    rings.push_back({std::move(pts), interior});
}

// Drops duplicate consecutive points; a line needs two.
void AddLine(std::vector<TKVTGMLPoint> pts, std::vector<TKVTGMLLine>& lines) {
    pts.erase(std::unique(pts.begin(), pts.end(), Same), pts.end());
    if (pts.size() < 2)
        return;
    lines.push_back({std::move(pts)});
}

// The values of a coordinate list: runs of characters between white space.
std::vector<QStringView> SplitAtWhiteSpace(QStringView text) {
    std::vector<QStringView> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && !text[i].isSpace())
            ++i;
        if (i > start)
            out.push_back(text.mid(start, i - start));
    }
    return out;
}

std::optional<int32_t> ReadDimension(const QXmlStreamAttributes& attrs) {
    for (const auto& a : attrs) {
        if (SameName(a.name(), u"srsDimension") || SameName(a.name(), u"dimension")) {
            bool ok = false;
            const int32_t v = a.value().trimmed().toInt(&ok);
            if (ok)
                return v;
        }
    }
    return std::nullopt;
}

struct Frame {
    int32_t dimension;
    bool interior;
    // Inside a polygon's boundary or a ring: coordinates form a ring, elsewhere an open line.
    bool ring;
};

class GMLReader {
public:
    explicit GMLReader(TKVTGMLData& data) : fData(data) {}

    void Run(const QString& text) {
        CheckXmlNesting(text);
        QXmlStreamReader xml(text);
        IgnoreUndeclaredPrefixes(xml);
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                Start(xml);
            else if (token == QXmlStreamReader::EndElement)
                End(xml);
        }
        CheckXmlWellFormed(xml);
        fData.EPSG = fEPSG != 0 ? fEPSG : (fCRS84 ? -84 : 0);
        if (fEPSG == 0)
            fData.AxisOrder = gaoGuess;
        if (fData.EPSG == 0)
            throw EConvertError(QStringLiteral("The GML does not declare an EPSG coordinate system"));
        if (fPendingError)
            throw EConvertError(*fPendingError);
        if (fData.Rings.empty() && fData.Lines.empty())
            throw EConvertError(
                QStringLiteral("The GML does not contain polygon posList coordinates"));
    }

private:
    void NoteSrsName(const QXmlStreamAttributes& attrs) {
        for (const auto& a : attrs) {
            if (!SameName(a.name(), u"srsName"))
                continue;
            const int32_t code = TVLRGMLParser::EPSGFromSrsName(a.value());
            if (code > 0 && fEPSG == 0) {
                fEPSG = code; // the first EPSG system counts for the whole file
                fData.AxisOrder = TVLRGMLParser::AxisOrderFromSrsName(a.value());
            }
            else if (code == -84)
                fCRS84 = true;
        }
    }

    void Start(QXmlStreamReader& xml) {
        const auto attrs = xml.attributes();
        NoteSrsName(attrs);
        const QStringView name = xml.name();
        if (SameName(name, u"posList")) {
            PosList(xml, attrs);
            return; // readElementText consumed the end tag
        }
        Frame f = fStack.empty() ? Frame{0, false, false} : fStack.back();
        if (auto dim = ReadDimension(attrs))
            f.dimension = *dim; // inherited by coordinate lists that declare none
        if (SameName(name, u"interior") || SameName(name, u"innerBoundaryIs"))
            f.interior = true;
        else if (SameName(name, u"exterior") || SameName(name, u"outerBoundaryIs"))
            f.interior = false;
        if (IsRingElement(name))
            f.ring = true;
        fStack.push_back(f);
        if (fCompositeDepth == 0 && (SameName(name, u"Ring") || SameName(name, u"Curve"))) {
            fCompositeDepth = static_cast<int>(fStack.size());
            fComposite.clear();
        }
        if (fArcDepth == 0 && (SameName(name, u"Arc") || SameName(name, u"ArcString"))) {
            fArcDepth = static_cast<int>(fStack.size());
            fArcName = name.toString();
        }
    }

    void End(QXmlStreamReader&) {
        if (fStack.empty())
            return;
        const int depth = static_cast<int>(fStack.size());
        if (depth == fArcDepth)
            fArcDepth = 0;
        if (depth == fCompositeDepth) {
            fCompositeDepth = 0;
            AddShape(std::move(fComposite), fStack.back());
            fComposite.clear();
        }
        fStack.pop_back();
    }

    void PosList(QXmlStreamReader& xml, const QXmlStreamAttributes& attrs) {
        const Frame parent = fStack.empty() ? Frame{0, false, false} : fStack.back();
        int32_t dimension = 2;
        if (auto dim = ReadDimension(attrs))
            dimension = *dim;
        else if (parent.dimension != 0)
            dimension = parent.dimension;
        const QString content = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (dimension < 2 || fPendingError)
            return;
        const auto values = SplitAtWhiteSpace(content);
        const qsizetype count = static_cast<qsizetype>(values.size()) / dimension;
        const bool inComposite = fCompositeDepth != 0;
        const bool inArc = fArcDepth != 0;
        // A segment of a composite, or an open line, may be a single line of two points.
        if (count < ((inComposite || !parent.ring) && !inArc ? 2 : 3))
            return;
        std::vector<TKVTGMLPoint> pts;
        pts.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            TKVTGMLPoint p;
            const auto at = static_cast<size_t>(i * dimension);
            if (!ReadGeoNumber(values[at], p.X) || !ReadGeoNumber(values[at + 1], p.Y)) {
                fPendingError =
                    QStringLiteral("Invalid coordinate in GML posList at point %1").arg(i + 1);
                return;
            }
            Widen(p);
            pts.push_back(p);
        }
        if (inArc) {
            std::vector<TKVTGMLPoint> arc;
            for (size_t i = 0; i + 2 < pts.size(); i += 2) {
                std::vector<TKVTGMLPoint> piece;
                if (!AppendArc(pts[i], pts[i + 1], pts[i + 2], piece)) {
                    fPendingError = QStringLiteral("The GML %1 through points %2 to %3 of its "
                                                   "posList has no finite arc geometry")
                                        .arg(fArcName)
                                        .arg(i + 1)
                                        .arg(i + 3);
                    return;
                }
                AppendPart(arc, piece);
            }
            for (const auto& q : arc)
                Widen(q); // the map must hold the bulge of the arc, not only its three points
            pts = std::move(arc);
        }
        if (inComposite)
            AppendPart(fComposite, pts);
        else
            AddShape(std::move(pts), parent);
    }

    // Boundaries and rings, and the polygon itself for a list written straight into it.
    static bool IsRingElement(QStringView name) {
        for (const QStringView ring :
             {u"exterior", u"interior", u"outerBoundaryIs", u"innerBoundaryIs", u"LinearRing",
              u"Ring", u"Polygon", u"PolygonPatch"})
            if (SameName(name, ring))
                return true;
        return false;
    }

    // A boundary of a polygon or surface is a ring; any other line stays open.
    void AddShape(std::vector<TKVTGMLPoint> pts, const Frame& where) {
        if (where.ring)
            AddRing(std::move(pts), where.interior, fData.Rings);
        else
            AddLine(std::move(pts), fData.Lines);
    }

    void Widen(const TKVTGMLPoint& p) {
        WidenBounds(fHaveBounds, p.X, p.Y, fData.MinX, fData.MinY, fData.MaxX, fData.MaxY);
    }

    TKVTGMLData& fData;
    std::vector<Frame> fStack;
    std::vector<TKVTGMLPoint> fComposite;
    int fCompositeDepth = 0;
    int fArcDepth = 0;
    QString fArcName;
    int32_t fEPSG = 0;
    bool fCRS84 = false;
    bool fHaveBounds = false;
    std::optional<QString> fPendingError;
};

} // namespace

int32_t TVLRGMLParser::EPSGFromSrsName(QStringView aValue) {
    static const QRegularExpression epsg(QStringLiteral("EPSG.*[:/#](\\d+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression crs84(QStringLiteral("CRS:?84$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString value = aValue.toString();
    const auto m = epsg.match(value);
    if (m.hasMatch()) {
        bool ok = false;
        const int32_t code = m.capturedView(1).toInt(&ok);
        if (ok && code > 0)
            return code;
    }
    if (crs84.match(value).hasMatch())
        return -84;
    return 0;
}

TKVTGMLAxisOrder TVLRGMLParser::AxisOrderFromSrsName(QStringView aValue) {
    const QStringView v = aValue.trimmed();
    if (v.startsWith(u"urn:ogc:def:crs:EPSG:", Qt::CaseInsensitive) ||
        v.contains(u"opengis.net/def/crs/EPSG/", Qt::CaseInsensitive))
        return gaoLatLon;
    if (v.contains(u"epsg.xml#", Qt::CaseInsensitive))
        return gaoLonLat;
    return gaoGuess;
}

int32_t TVLRGMLParser::ExtractEPSG(const QString& aText) {
    int32_t first = 0;
    bool crs84 = false;
    QXmlStreamReader xml(aText);
    IgnoreUndeclaredPrefixes(xml);
    while (!xml.atEnd() && first == 0) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const auto& a : xml.attributes()) {
            if (!SameName(a.name(), u"srsName"))
                continue;
            const int32_t code = EPSGFromSrsName(a.value());
            if (code > 0) {
                first = code;
                break;
            }
            crs84 = crs84 || code == -84;
        }
    }
    return first != 0 ? first : (crs84 ? -84 : 0);
}

bool TVLRGMLParser::ParseText(const QString& aText, TKVTGMLData& aData) {
    aData = TKVTGMLData();
    TKVTGMLData result;
    GMLReader(result).Run(aText);
    aData = std::move(result);
    return true;
}

bool TVLRGMLParser::ParseFile(const QString& aFileName, TKVTGMLData& aData) {
    return ParseText(ReadGeoFile(aFileName, QStringLiteral("GML file not found: %s")), aData);
}

} // namespace kvt
