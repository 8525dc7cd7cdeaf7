#include "draw/canvas/XpsWriter.h"

#include "core/rtl/Exception.h"
#include "draw/canvas/ZipWriter.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPixmap>
#include <QRawFont>
#include <QRegion>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

namespace kvt {

namespace {

constexpr double kXpsPerInch = 96.0;
constexpr double kMmPerInch = 25.4;
constexpr int kMaxDpi = 10000;
constexpr double kMaxDeviceSide = 1.0e6;
// Beyond this a coordinate is no drawing of a page; such an element is left out.
constexpr double kMaxCoordinate = 1.0e9;
// 96 dpi as PNG stores it, in whole dots per metre.
constexpr int kPngDotsPerMeter = 3780;

const QByteArray kXpsNamespace = QByteArrayLiteral("http://schemas.microsoft.com/xps/2005/06");
const QString kImageFolder = QStringLiteral("Documents/1/Resources/Images/");
const QString kFontFolder = QStringLiteral("Documents/1/Resources/Fonts/");

// Markup text under construction; a number out of range spoils the element.
class TMarkup {
public:
    QByteArray text;
    bool valid = true;
    // Decimals of coordinates; more where a transform magnifies them onto the page.
    int decimals = 3;

    TMarkup& operator<<(const char* aText) {
        text.append(aText);
        return *this;
    }
    TMarkup& operator<<(const QByteArray& aText) {
        text.append(aText);
        return *this;
    }
    // Three decimals of 1/96 inch are far below any printer's dot; "." always.
    TMarkup& Num(double aValue, int aDecimals = 0) {
        if (!std::isfinite(aValue) || std::abs(aValue) > kMaxCoordinate) {
            valid = false;
            text.append('0');
            return *this;
        }
        char buffer[40];
        auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::fixed,
                          aDecimals > 0 ? aDecimals : decimals);
        if (ec != std::errc()) {
            valid = false;
            text.append('0');
            return *this;
        }
        char* last = end;
        while (last > buffer && last[-1] == '0')
            --last;
        if (last > buffer && last[-1] == '.') --last;
        if (last - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
            text.append('0');
            return *this;
        }
        text.append(buffer, last - buffer);
        return *this;
    }
    TMarkup& Point(QPointF aPoint) {
        Num(aPoint.x());
        text.append(',');
        return Num(aPoint.y());
    }
};

QByteArray Color(const QColor& aColor) {
    return QByteArray("#") + QByteArray::number(aColor.rgba(), 16).rightJustified(8, '0').toUpper();
}

// The abbreviated path geometry of a path, optionally mapped; with the fill rule when asked.
void PathData(TMarkup& aOut, const QPainterPath& aPath, const QTransform* aMap, bool aFillRule) {
    if (aFillRule) aOut << (aPath.fillRule() == Qt::WindingFill ? "F 1 " : "F 0 ");
    auto at = [&](int i) {
        const QPainterPath::Element& e = aPath.elementAt(i);
        const QPointF p(e.x, e.y);
        return aMap ? aMap->map(p) : p;
    };
    const int n = aPath.elementCount();
    QPointF start;
    QPointF current;
    int segments = 0;
    bool first = true;
    // A subpath that returns to its start is closed, so its corners join as the stroker joins them.
    auto endSubpath = [&] {
        if (segments >= 2 && current == start) aOut << " Z";
        segments = 0;
    };
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = aPath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            endSubpath();
            start = current = at(i);
            aOut << (first ? "M " : " M ");
            first = false;
            aOut.Point(current);
            break;
        case QPainterPath::LineToElement:
            current = at(i);
            aOut << " L ";
            aOut.Point(current);
            ++segments;
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= n) {
                aOut.valid = false;
                return;
            }
            aOut << " C ";
            aOut.Point(at(i));
            aOut << " ";
            aOut.Point(at(i + 1));
            aOut << " ";
            current = at(i + 2);
            aOut.Point(current);
            ++segments;
            i += 2;
            break;
        case QPainterPath::CurveToDataElement: aOut.valid = false; return;
        }
    }
    endSubpath();
}

const char* XpsCapName(Qt::PenCapStyle aCap) {
    switch (aCap) {
    case Qt::FlatCap: return "Flat";
    case Qt::RoundCap: return "Round";
    default: return "Square";
    }
}

bool Visible(const QColor& aColor) {
    return aColor.isValid() && aColor.alpha() > 0;
}

// The colour a brush paints with. Qt renders gradients and patterns itself before they reach
// the engine; one that still arrives paints its first colour.
QColor BrushColor(const QBrush& aBrush) {
    if (const QGradient* gradient = aBrush.gradient(); gradient && !gradient->stops().isEmpty())
        return gradient->stops().first().second;
    return aBrush.color();
}

// Text for an XML attribute value between double quotes.
QByteArray Escaped(const QString& aText) {
    return aText.toHtmlEscaped().toUtf8();
}

// The font file of a face, put together again from its tables: the outlines, their metrics,
// the character map, names and hinting programs, which is what a reader needs to draw it.
QByteArray FontFile(const QRawFont& aFont) {
    static const char* const kTags[] = {"CFF ", "OS/2", "cmap", "cvt ", "fpgm", "gasp",
                                        "glyf", "head", "hhea", "hmtx", "loca", "maxp",
                                        "name", "post", "prep"}; // in the order of their bytes
    std::vector<std::pair<const char*, QByteArray>> tables;
    for (const char* tag : kTags) {
        QByteArray table = aFont.fontTable(tag);
        if (!table.isEmpty()) tables.emplace_back(tag, std::move(table));
    }
    const auto has = [&](const char* aTag) {
        return std::any_of(tables.begin(), tables.end(),
                           [&](const auto& t) { return qstrcmp(t.first, aTag) == 0; });
    };
    const bool cff = has("CFF ");
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!has(tag)) return {};
    if (!cff && !(has("glyf") && has("loca"))) return {};
    const auto n = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray file(12 + 16 * n, '\0');
    auto put16 = [&](int aAt, quint16 aValue) {
        qToBigEndian(aValue, reinterpret_cast<uchar*>(file.data()) + aAt);
    };
    auto put32 = [&](int aAt, quint32 aValue) {
        qToBigEndian(aValue, reinterpret_cast<uchar*>(file.data()) + aAt);
    };
    const auto sum = [](const QByteArray& aBytes, qsizetype aFrom, qsizetype aSize) {
        quint32 total = 0;
        for (qsizetype i = 0; i < aSize; i += 4) {
            quint32 word = 0;
            for (qsizetype k = 0; k < 4; ++k)
                word = (word << 8) | (i + k < aSize ? quint8(aBytes[aFrom + i + k]) : quint32(0));
            total += word;
        }
        return total;
    };
    put32(0, cff ? 0x4F54544Fu : 0x00010000u);
    put16(4, n);
    put16(6, quint16(power * 16));
    put16(8, log2);
    put16(10, quint16(n * 16 - power * 16));
    qsizetype headAt = -1;
    for (quint16 i = 0; i < n; ++i) {
        QByteArray& table = tables[i].second;
        if (qstrcmp(tables[i].first, "head") == 0) {
            if (table.size() < 12) return {};
            // Its file checksum is set once the whole file is known.
            std::fill(table.begin() + 8, table.begin() + 12, '\0');
            headAt = file.size();
        }
        const int entry = 12 + 16 * i;
        std::copy(tables[i].first, tables[i].first + 4, file.begin() + entry);
        put32(entry + 4, sum(table, 0, table.size()));
        put32(entry + 8, quint32(file.size()));
        put32(entry + 12, quint32(table.size()));
        file += table;
        file += QByteArray((4 - table.size() % 4) % 4, '\0');
    }
    put32(int(headAt + 8), 0xB1B0AFBAu - sum(file, 0, file.size()));
    return file;
}

} // namespace

// The images and fonts of a document, each stored once however often it is drawn.
struct TXpsResources {
    QHash<QPair<int, qint64>, QString> byKey; // (0 image | 1 pixmap, cache key) -> part name
    // A face's family, style name, weight and slant -> its font part; empty when it has none.
    QHash<QString, QString> fonts;
    std::vector<std::pair<QString, QByteArray>> pending;
    int count = 0;
    int fontCount = 0;
};

class TXpsPaintEngine : public QPaintEngine {
public:
    TXpsPaintEngine(double aScale, TXpsResources* aImages)
        : QPaintEngine(PrimitiveTransform | PatternTransform | PixmapTransform | PainterPaths |
                       AlphaBlend | ConstantOpacity | Antialiasing),
          fScale(aScale), fImages(aImages) {}

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    bool begin(QPaintDevice*) override {
        if (fClosed) return false;
        fPen = QPen();
        fBrush = QBrush();
        fTransform = QTransform();
        fOpacity = 1.0;
        fHasClip = false;
        fClipEnabled = true;
        ++fClipVersion;
        return true;
    }

    bool end() override {
        CloseCanvas();
        return true;
    }

    void updateState(const QPaintEngineState& aState) override {
        const DirtyFlags flags = aState.state();
        if (flags & DirtyTransform) fTransform = aState.transform();
        if (flags & DirtyPen) fPen = aState.pen();
        if (flags & DirtyBrush) fBrush = aState.brush();
        if (flags & DirtyOpacity) fOpacity = aState.opacity();
        if (flags & DirtyClipEnabled) {
            fClipEnabled = aState.isClipEnabled();
            ++fClipVersion;
        }
        if (flags & DirtyClipPath) SetClip(aState.clipOperation(), aState.clipPath());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(aState.clipRegion());
            SetClip(aState.clipOperation(), path);
        }
    }

    void drawPath(const QPainterPath& aPath) override { Emit(aPath, true, true); }

    void drawPolygon(const QPointF* aPoints, int aCount, PolygonDrawMode aMode) override {
        if (aCount < 2) return;
        QPainterPath path;
        path.moveTo(aPoints[0]);
        for (int i = 1; i < aCount; ++i)
            path.lineTo(aPoints[i]);
        if (aMode == PolylineMode) {
            Emit(path, false, true);
            return;
        }
        path.closeSubpath();
        path.setFillRule(aMode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        Emit(path, true, true);
    }

    void drawLines(const QLineF* aLines, int aCount) override {
        QPainterPath path;
        for (int i = 0; i < aCount; ++i) {
            path.moveTo(aLines[i].p1());
            path.lineTo(aLines[i].p2());
        }
        Emit(path, false, true);
    }

    void drawRects(const QRectF* aRects, int aCount) override {
        for (int i = 0; i < aCount; ++i) {
            QPainterPath path;
            path.addRect(aRects[i]);
            Emit(path, true, true);
        }
    }

    void drawEllipse(const QRectF& aRect) override {
        QPainterPath path;
        path.addEllipse(aRect);
        Emit(path, true, true);
    }

    // A point is a dot of the pen's width in the pen's colour, round with round caps.
    void drawPoints(const QPointF* aPoints, int aCount) override {
        if (fPen.style() == Qt::NoPen) return;
        const QBrush saved = fBrush;
        const QPen savedPen = fPen;
        fBrush = fPen.brush();
        fPen = QPen(Qt::NoPen);
        const bool cosmetic = savedPen.isCosmetic();
        const double width = cosmetic ? std::max(1.0, savedPen.widthF()) : savedPen.widthF();
        for (int i = 0; i < aCount; ++i) {
            QPainterPath path;
            if (cosmetic) {
                // A cosmetic dot keeps its device size whatever the transform.
                const QPointF c = fTransform.map(aPoints[i]);
                const QRectF r(c.x() - width / 2, c.y() - width / 2, width, width);
                if (savedPen.capStyle() == Qt::RoundCap)
                    path.addEllipse(r);
                else
                    path.addRect(r);
                const QTransform saveT = fTransform;
                fTransform = QTransform();
                Emit(path, true, false);
                fTransform = saveT;
            } else {
                const QRectF r(aPoints[i].x() - width / 2, aPoints[i].y() - width / 2, width,
                               width);
                if (savedPen.capStyle() == Qt::RoundCap)
                    path.addEllipse(r);
                else
                    path.addRect(r);
                Emit(path, true, false);
            }
        }
        fBrush = saved;
        fPen = savedPen;
    }

    void drawPixmap(const QRectF& aRect, const QPixmap& aPixmap, const QRectF& aSource) override {
        if (aPixmap.isNull()) return;
        EmitImage(aRect, QPair<int, qint64>(1, aPixmap.cacheKey()), aSource,
                  [&] { return aPixmap.toImage(); });
    }

    void drawImage(const QRectF& aRect, const QImage& aImage, const QRectF& aSource,
                   Qt::ImageConversionFlags) override {
        if (aImage.isNull()) return;
        EmitImage(aRect, QPair<int, qint64>(0, aImage.cacheKey()), aSource, [&] { return aImage; });
    }

    // Text as a Glyphs element with its font as a part of the package, so that a reader finds
    // and copies the words; what it cannot say so (characters of a fallback face, shaping,
    // spacing, a slant or weight made up by Qt) goes out as outlines.
    void drawTextItem(const QPointF& aOrigin, const QTextItem& aItem) override {
        if (!EmitGlyphs(aOrigin, aItem)) QPaintEngine::drawTextItem(aOrigin, aItem);
    }

    Type type() const override { return Type(User + 17); }

    // Ends the page for drawing; later painters cannot begin on it.
    QByteArray Close() {
        CloseCanvas();
        fClosed = true;
        return std::exchange(fBody, QByteArray());
    }
    const QStringList& Resources() const { return fResources; }
    const QString& Error() const { return fError; }

private:
    // The clip is kept in device units, so later transforms do not move it.
    void SetClip(Qt::ClipOperation aOp, const QPainterPath& aPath) {
        ++fClipVersion;
        if (aOp == Qt::NoClip) {
            fHasClip = false;
            return;
        }
        const QPainterPath mapped = fTransform.map(aPath);
        if (aOp == Qt::IntersectClip && fHasClip)
            fClip = fClip.intersected(mapped);
        else
            fClip = mapped;
        fHasClip = true;
    }

    // Opens the canvas of the current clip; false when the clip leaves nothing to draw.
    bool EnterClip() {
        const bool clipping = fHasClip && fClipEnabled;
        if (!clipping) {
            CloseCanvas();
            return true;
        }
        if (fClip.isEmpty()) return false;
        if (fCanvasOpen && fCanvasVersion == fClipVersion) return true;
        CloseCanvas();
        const QTransform toPage = QTransform::fromScale(fScale, fScale);
        TMarkup clip;
        PathData(clip, fClip, &toPage, true);
        if (!clip.valid) return false;
        fBody.append("<Canvas Clip=\"");
        fBody.append(clip.text);
        fBody.append("\">\n");
        fCanvasOpen = true;
        fCanvasVersion = fClipVersion;
        return true;
    }

    void CloseCanvas() {
        if (fCanvasOpen) fBody.append("</Canvas>\n");
        fCanvasOpen = false;
    }

    // Logical units to page units (1/96 inch).
    QTransform ToPage() const { return fTransform * QTransform::fromScale(fScale, fScale); }

    // Factors keep nine decimals: drawings in small units (thousandths of a millimetre) reach
    // the page through factors far below one. Coordinates then get the decimals the transform
    // magnifies.
    static void Matrix(TMarkup& aOut, const QTransform& aT) {
        aOut.Num(aT.m11(), 9) << ",";
        aOut.Num(aT.m12(), 9) << ",";
        aOut.Num(aT.m21(), 9) << ",";
        aOut.Num(aT.m22(), 9) << ",";
        aOut.Num(aT.dx(), 6) << ",";
        aOut.Num(aT.dy(), 6);
        const double magnification =
            std::max(std::hypot(aT.m11(), aT.m12()), std::hypot(aT.m21(), aT.m22()));
        if (magnification > 1)
            aOut.decimals = std::min(12, 3 + int(std::ceil(std::log10(magnification))));
    }

    void Opacity(TMarkup& aOut) const {
        if (fOpacity < 1.0) {
            aOut << " Opacity=\"";
            aOut.Num(std::clamp(fOpacity, 0.0, 1.0)) << "\"";
        }
    }

    void StrokeAttributes(TMarkup& aOut, double aThickness) const {
        aOut << " Stroke=\"" << Color(BrushColor(fPen.brush())) << "\" StrokeThickness=\"";
        aOut.Num(aThickness) << "\"";
        const char* cap = XpsCapName(fPen.capStyle());
        aOut << " StrokeStartLineCap=\"" << cap << "\" StrokeEndLineCap=\"" << cap << "\"";
        switch (fPen.joinStyle()) {
        case Qt::RoundJoin: aOut << " StrokeLineJoin=\"Round\""; break;
        case Qt::BevelJoin: aOut << " StrokeLineJoin=\"Bevel\""; break;
        default:
            aOut << " StrokeLineJoin=\"Miter\" StrokeMiterLimit=\"";
            aOut.Num(std::max(1.0, fPen.miterLimit())) << "\"";
            break;
        }
    }

    // One Path element: its geometry under aRender (page units when null), a fill colour or
    // none, and the pen's stroke of aThickness when aStroke.
    void Element(const QPainterPath& aPath, const QTransform* aRender, const QColor* aFill,
                 bool aStroke, double aThickness) {
        TMarkup m;
        m << "<Path";
        if (aRender) {
            m << " RenderTransform=\"";
            Matrix(m, *aRender);
            m << "\"";
        }
        m << " Data=\"";
        PathData(m, aPath, nullptr, aFill != nullptr);
        m << "\"";
        if (aFill) m << " Fill=\"" << Color(*aFill) << "\"";
        if (aStroke) StrokeAttributes(m, aThickness);
        Opacity(m);
        m << "/>\n";
        if (m.valid) fBody.append(m.text);
    }

    void Emit(const QPainterPath& aPath, bool aFill, bool aStroke) {
        if (fClosed || aPath.isEmpty()) return;
        const QColor fillColor = BrushColor(fBrush);
        const QColor penColor = BrushColor(fPen.brush());
        const bool fill = aFill && fBrush.style() != Qt::NoBrush && Visible(fillColor);
        const bool stroke = aStroke && fPen.style() != Qt::NoPen &&
                            fPen.brush().style() != Qt::NoBrush && Visible(penColor);
        if (!fill && !stroke) return;
        const QTransform toPage = ToPage();
        if (!toPage.isInvertible() || !EnterClip()) return;
        const bool cosmetic = fPen.isCosmetic();
        // Readers disagree on the units of dash arrays, so dashes go out as the outlines Qt's
        // own stroker draws.
        const bool dashed = stroke && fPen.style() != Qt::SolidLine;
        const bool plainStroke = stroke && !cosmetic && !dashed;
        if (fill || plainStroke)
            Element(aPath, &toPage, fill ? &fillColor : nullptr, plainStroke, fPen.widthF());
        if (!stroke || plainStroke) return;
        // A cosmetic pen is as wide on the device whatever the transform: its path is mapped to
        // device units, where its width counts.
        const QPainterPath path = cosmetic ? fTransform.map(aPath) : aPath;
        const QTransform render = cosmetic ? QTransform::fromScale(fScale, fScale) : toPage;
        const double width = cosmetic ? std::max(1.0, fPen.widthF()) : fPen.widthF();
        if (dashed) {
            QPainterPathStroker stroker(fPen);
            stroker.setWidth(width);
            const QPainterPath outline = stroker.createStroke(path);
            if (!outline.isEmpty()) Element(outline, &render, &penColor, false, 0);
        } else {
            Element(path, &render, nullptr, true, width);
        }
    }

    // The part of the face's font file; empty when the face has no file to give.
    QString FontPart(const QRawFont& aFont) {
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(aFont.familyName(), aFont.styleName())
                                .arg(aFont.weight())
                                .arg(int(aFont.style()));
        auto it = fImages->fonts.constFind(key);
        if (it != fImages->fonts.cend()) return *it;
        QString part;
        QByteArray bytes = FontFile(aFont);
        if (!bytes.isEmpty()) {
            part = kFontFolder + QString::number(++fImages->fontCount) + QStringLiteral(".ttf");
            fImages->pending.emplace_back(part, std::move(bytes));
        }
        fImages->fonts.insert(key, part);
        return part;
    }

    bool EmitGlyphs(const QPointF& aOrigin, const QTextItem& aItem) {
        if (fClosed) return true;
        const QString text = aItem.text();
        if (text.isEmpty()) return true;
        // Control characters have no place in XML text.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
            return false;
        const QFont font = aItem.font();
        if (aItem.renderFlags() & QTextItem::RightToLeft || font.letterSpacing() != 0 ||
            font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase)
            return false;
        const QRawFont raw = QRawFont::fromFont(font);
        if (!raw.isValid() || !(raw.pixelSize() > 0)) return false;
        // A face Qt slants or emboldens itself has no file that draws as it does.
        if ((font.italic() && raw.style() == QFont::StyleNormal) ||
            (font.weight() >= QFont::DemiBold && raw.weight() < QFont::DemiBold))
            return false;
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        if (glyphs.size() != text.size() ||
            std::any_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; }))
            return false;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        double width = 0;
        for (const QPointF& a : advances)
            width += a.x();
        // Kerning or shaping moved the glyphs: their plain advances would not place them.
        if (std::abs(width - aItem.width()) > 1e-3 * std::max(1.0, width)) return false;
        const QColor colour = BrushColor(fPen.brush());
        if (fPen.style() == Qt::NoPen || !Visible(colour)) return true;
        const QTransform toPage = ToPage();
        if (!toPage.isInvertible()) return true;
        const QString part = FontPart(raw);
        if (part.isEmpty()) return false;
        if (!EnterClip()) return true;
        if (!fResources.contains(part)) fResources.append(part);
        const double em = raw.pixelSize();
        TMarkup m;
        m << "<Glyphs RenderTransform=\"";
        Matrix(m, toPage);
        m << "\" Fill=\"" << Color(colour) << "\" FontUri=\"/" << part.toUtf8()
          << "\" FontRenderingEmSize=\"";
        m.Num(em, 6) << "\" OriginX=\"";
        m.Num(aOrigin.x()) << "\" OriginY=\"";
        m.Num(aOrigin.y()) << "\" Indices=\"";
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (i > 0) m << ";";
            m << QByteArray::number(glyphs[i]) << ",";
            // Advances in hundredths of the em.
            m.Num(advances[i].x() * 100.0 / em, 4);
        }
        // A string that starts with a brace is escaped by an empty pair of braces.
        m << "\" UnicodeString=\"" << (text.startsWith(u'{') ? "{}" : "") << Escaped(text) << "\"";
        Opacity(m);
        m << "/>\n";
        if (m.valid) fBody.append(m.text);
        return true;
    }

    template <typename TImageOf>
    void EmitImage(const QRectF& aRect, QPair<int, qint64> aKey, const QRectF& aSource,
                   TImageOf aImageOf) {
        if (fClosed || aRect.isEmpty() || aSource.isEmpty()) return;
        const QTransform toPage = ToPage();
        if (!toPage.isInvertible() || !EnterClip()) return;
        QString part = fImages->byKey.value(aKey);
        if (part.isEmpty()) {
            QImage image = aImageOf();
            image.setDotsPerMeterX(kPngDotsPerMeter);
            image.setDotsPerMeterY(kPngDotsPerMeter);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, "PNG")) {
                if (fError.isEmpty())
                    fError = QStringLiteral("Cannot encode an image of %1 x %2 pixels as PNG")
                                 .arg(image.width())
                                 .arg(image.height());
                return;
            }
            part = kImageFolder + QString::number(++fImages->count) + QStringLiteral(".png");
            fImages->byKey.insert(aKey, part);
            fImages->pending.emplace_back(part, std::move(png));
        }
        if (!fResources.contains(part)) fResources.append(part);
        // The brush's view box counts in 1/96 inch of the image at the resolution it stores.
        const double toBox = kXpsPerInch / (kPngDotsPerMeter * kMmPerInch / 1000.0);
        TMarkup m;
        m << "<Path RenderTransform=\"";
        Matrix(m, toPage);
        m << "\" Data=\"M ";
        m.Point(aRect.topLeft()) << " L ";
        m.Point(aRect.topRight()) << " L ";
        m.Point(aRect.bottomRight()) << " L ";
        m.Point(aRect.bottomLeft()) << " Z\"";
        Opacity(m);
        m << "><Path.Fill><ImageBrush ImageSource=\"/" << part.toUtf8() << "\" Viewbox=\"";
        m.Num(aSource.x() * toBox) << ",";
        m.Num(aSource.y() * toBox) << ",";
        m.Num(aSource.width() * toBox) << ",";
        m.Num(aSource.height() * toBox);
        m << "\" ViewboxUnits=\"Absolute\" Viewport=\"";
        m.Num(aRect.x()) << ",";
        m.Num(aRect.y()) << ",";
        m.Num(aRect.width()) << ",";
        m.Num(aRect.height());
        m << "\" ViewportUnits=\"Absolute\" TileMode=\"None\"/></Path.Fill></Path>\n";
        if (m.valid) fBody.append(m.text);
    }

    const double fScale;
    TXpsResources* fImages;
    QByteArray fBody;
    QStringList fResources;
    QString fError;
    QPen fPen;
    QBrush fBrush;
    QTransform fTransform;
    double fOpacity = 1.0;
    QPainterPath fClip;
    bool fHasClip = false;
    bool fClipEnabled = true;
    int fClipVersion = 0;
    int fCanvasVersion = -1;
    bool fCanvasOpen = false;
    bool fClosed = false;
};

class TXpsPageDevice : public QPaintDevice {
public:
    TXpsPageDevice(QSizeF aSizeMm, int aDpi, TXpsResources* aImages)
        : fSizeMm(aSizeMm), fDpi(aDpi), fEngine(kXpsPerInch / aDpi, aImages) {}

    QPaintEngine* paintEngine() const override { return &fEngine; }
    TXpsPaintEngine& Engine() { return fEngine; }

protected:
    int metric(PaintDeviceMetric aMetric) const override {
        switch (aMetric) {
        case PdmWidth: return Device(fSizeMm.width());
        case PdmHeight: return Device(fSizeMm.height());
        case PdmWidthMM: return std::max(1, int(std::nearbyint(fSizeMm.width())));
        case PdmHeightMM: return std::max(1, int(std::nearbyint(fSizeMm.height())));
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return fDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return QPaintDevice::metric(aMetric);
    }

private:
    int Device(double aMm) const {
        return std::max(1, int(std::nearbyint(aMm * fDpi / kMmPerInch)));
    }

    QSizeF fSizeMm;
    int fDpi;
    mutable TXpsPaintEngine fEngine;
};

namespace {

QByteArray Xml(const QByteArray& aBody) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + aBody;
}

QByteArray Relationships(const QByteArray& aItems) {
    return Xml(QByteArrayLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                                 "2006/relationships\">\n") +
               aItems + QByteArrayLiteral("</Relationships>\n"));
}

QByteArray Size(double aWidth, double aHeight) {
    TMarkup m;
    m << " Width=\"";
    m.Num(aWidth) << "\" Height=\"";
    m.Num(aHeight) << "\"";
    return m.text;
}

} // namespace

TXpsDocument::TXpsDocument(QIODevice* aDevice)
    : fZip(std::make_unique<TZipWriter>(aDevice)), fImages(std::make_unique<TXpsResources>()) {}

TXpsDocument::~TXpsDocument() = default;

void TXpsDocument::CheckUsable() const {
    if (fFinished) throw Exception(QStringLiteral("The XPS document is already finished"));
    if (fFailed)
        throw Exception(QStringLiteral("The XPS document failed to be written and cannot go on"));
}

QPaintDevice* TXpsDocument::BeginPage(QSizeF aSizeMm, int aDpi) {
    CheckUsable();
    EndPage();
    const double w = aSizeMm.width();
    const double h = aSizeMm.height();
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || aDpi < 1 ||
        aDpi > kMaxDpi || w * aDpi / kMmPerInch > kMaxDeviceSide ||
        h * aDpi / kMmPerInch > kMaxDeviceSide)
        throw Exception(QStringLiteral("Invalid XPS page: %1 x %2 mm at %3 dpi")
                            .arg(w, 0, 'g', 6)
                            .arg(h, 0, 'g', 6)
                            .arg(aDpi));
    fDevices.push_back(std::make_unique<TXpsPageDevice>(aSizeMm, aDpi, fImages.get()));
    fOpen = fDevices.back().get();
    fPages.push_back({w / kMmPerInch * kXpsPerInch, h / kMmPerInch * kXpsPerInch});
    return fOpen;
}

void TXpsDocument::EndPage() {
    if (!fOpen) return;
    TXpsPaintEngine& engine = fOpen->Engine();
    fOpen = nullptr;
    // A package with a page missing must not be completed afterwards.
    fFailed = true;
    const QByteArray body = engine.Close();
    if (!engine.Error().isEmpty()) throw Exception(engine.Error());
    for (auto& [name, bytes] : fImages->pending)
        fZip->Add(name, bytes);
    fImages->pending.clear();

    const int number = int(fPages.size());
    const TPageEntry& page = fPages.back();
    const QString name = QStringLiteral("Documents/1/Pages/%1.fpage").arg(number);
    fZip->Add(name, Xml("<FixedPage xmlns=\"" + kXpsNamespace + "\" xml:lang=\"und\"" +
                        Size(page.width, page.height) + ">\n" + body + "</FixedPage>\n"));
    if (!engine.Resources().isEmpty()) {
        QByteArray items;
        int id = 0;
        for (const QString& part : engine.Resources())
            items += "<Relationship Id=\"R" + QByteArray::number(++id) +
                     "\" Type=\"http://schemas.microsoft.com/xps/2005/06/required-resource\" "
                     "Target=\"/" +
                     part.toUtf8() + "\"/>\n";
        fZip->Add(QStringLiteral("Documents/1/Pages/_rels/%1.fpage.rels").arg(number),
                  Relationships(items));
    }
    fFailed = false;
}

void TXpsDocument::Finish() {
    CheckUsable();
    EndPage();
    if (fPages.empty()) throw Exception(QStringLiteral("The XPS document has no page"));
    fFailed = true;
    fZip->Add(QStringLiteral("[Content_Types].xml"),
              Xml("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
                  "<Default Extension=\"rels\" "
                  "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
                  "<Default Extension=\"fdseq\" "
                  "ContentType=\"application/vnd.ms-package.xps-fixeddocumentsequence+xml\"/>\n"
                  "<Default Extension=\"fdoc\" "
                  "ContentType=\"application/vnd.ms-package.xps-fixeddocument+xml\"/>\n"
                  "<Default Extension=\"fpage\" "
                  "ContentType=\"application/vnd.ms-package.xps-fixedpage+xml\"/>\n"
                  "<Default Extension=\"png\" ContentType=\"image/png\"/>\n"
                  "<Default Extension=\"ttf\" ContentType=\"application/vnd.ms-opentype\"/>\n"
                  "</Types>\n"));
    fZip->Add(QStringLiteral("_rels/.rels"),
              Relationships("<Relationship Id=\"R0\" "
                            "Type=\"http://schemas.microsoft.com/xps/2005/06/fixedrepresentation\" "
                            "Target=\"/FixedDocumentSequence.fdseq\"/>\n"));
    fZip->Add(QStringLiteral("FixedDocumentSequence.fdseq"),
              Xml("<FixedDocumentSequence xmlns=\"" + kXpsNamespace +
                  "\">\n<DocumentReference Source=\"/Documents/1/FixedDocument.fdoc\"/>\n"
                  "</FixedDocumentSequence>\n"));
    QByteArray pages;
    for (size_t i = 0; i < fPages.size(); ++i)
        pages += "<PageContent Source=\"/Documents/1/Pages/" +
                 QByteArray::number(qsizetype(i + 1)) + ".fpage\"" +
                 Size(fPages[i].width, fPages[i].height) + "/>\n";
    fZip->Add(
        QStringLiteral("Documents/1/FixedDocument.fdoc"),
        Xml("<FixedDocument xmlns=\"" + kXpsNamespace + "\">\n" + pages + "</FixedDocument>\n"));
    fZip->Finish();
    fFailed = false;
    fFinished = true;
}

} // namespace kvt
