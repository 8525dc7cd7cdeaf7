#include "draw/canvas/FontFace.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kvt {

namespace {

quint16 BigEndian16(const QByteArray& table, int offset) {
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(table.constData()) + offset);
}

QFont BaseFont(const QString& family, bool bold, bool italic) {
    QFont f(family);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setKerning(false);
    // No shaping means no ligatures: a string is as wide as the sum of its characters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QString KVTFamilyName(const QString& aName) {
    if (!aName.endsWith(u']')) return aName;
    const qsizetype open = aName.lastIndexOf(u'[');
    if (open <= 0) return aName;
    const QString family = aName.left(open).trimmed();
    return family.isEmpty() ? aName : family;
}

TVLRFontFace::TVLRFontFace(const QString& family, bool bold, bool italic)
    : fFamily(KVTFamilyName(family)), fBold(bold), fItalic(italic),
      fFont(BaseFont(fFamily, bold, italic)) {
    fAscii.fill(std::numeric_limits<float>::quiet_NaN());
    fGlyphIndex.fill(kUnknownGlyph);
    QFont probe = fFont;
    probe.setPixelSize(2048);
    const QRawFont raw = QRawFont::fromFont(probe);
    const QByteArray head = raw.fontTable("head");
    if (head.size() >= 20 && BigEndian16(head, 18) > 0) fUnitsPerEm = BigEndian16(head, 18);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray hhea = raw.fontTable("hhea");
    if (os2.size() >= 78) {
        fWinAscent = BigEndian16(os2, 74);
        fWinDescent = BigEndian16(os2, 76);
    } else if (hhea.size() >= 8) {
        fWinAscent = static_cast<qint16>(BigEndian16(hhea, 4));
        fWinDescent = std::abs(static_cast<qint16>(BigEndian16(hhea, 6)));
    } else {
        // A face without tables (a bitmap face): its own metrics at the probe size.
        fWinAscent = raw.ascent() * fUnitsPerEm / 2048.0;
        fWinDescent = raw.descent() * fUnitsPerEm / 2048.0;
    }
    if (fWinAscent + fWinDescent <= 0) {
        fWinAscent = fUnitsPerEm * 0.8;
        fWinDescent = fUnitsPerEm * 0.2;
    }
    fFont.setPixelSize(static_cast<int>(fUnitsPerEm));
    fMetrics = std::make_unique<QFontMetricsF>(fFont);
}

QString TVLRFontFace::ResolvedFamily() const {
    return QRawFont::fromFont(fFont).familyName();
}

double TVLRFontFace::CharAdvance(char32_t c) const {
    if (c < 128) {
        float& a = fAscii[c];
        if (std::isnan(a)) a = static_cast<float>(fMetrics->horizontalAdvance(QChar(char16_t(c))));
        return a;
    }
    auto it = fOther.constFind(c);
    if (it != fOther.cend()) return *it;
    const float a = static_cast<float>(fMetrics->horizontalAdvance(QString::fromUcs4(&c, 1)));
    fOther.insert(c, a);
    return a;
}

double TVLRFontFace::Advance(QStringView text) const {
    double sum = 0.0;
    const qsizetype n = text.size();
    const QChar* s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i].unicode(), s[i + 1].unicode());
            ++i;
        }
        sum += CharAdvance(c);
    }
    return sum;
}

QFont TVLRFontFace::DesignFont(bool underline, bool strikeOut) const {
    if (!underline && !strikeOut) return fFont;
    QFont f = fFont;
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

void TVLRFontFace::DrawText(QPainter& painter, const QString& text, double emPx, double scaleX,
                            bool underline, bool strikeOut) const {
    if (text.isEmpty() || emPx <= 0) return;
    const QTransform saved = painter.worldTransform();
    DrawTextAt(painter, saved, text, emPx, scaleX, underline, strikeOut);
    painter.setWorldTransform(saved);
}

void TVLRFontFace::DrawTextAt(QPainter& painter, const QTransform& at, const QString& text,
                              double emPx, double scaleX, bool underline, bool strikeOut) const {
    if (text.isEmpty() || emPx <= 0) return;
    // Laid out at one pixel per design unit and scaled: the advances are the measured ones.
    const double s = emPx / fUnitsPerEm;
    painter.setWorldTransform(QTransform::fromScale(s * scaleX, s) * at);
    if (!underline && !strikeOut && DrawGlyphRun(painter, text)) return;
    const QFont font = DesignFont(underline, strikeOut);
    // A painter given a font anew resolves its engine anew.
    if (painter.font() != font) painter.setFont(font);
    painter.drawText(QPointF(0, 0), text);
}

bool TVLRFontFace::DrawGlyphRun(QPainter& painter, const QString& text) const {
    // Only where the text becomes pixels: a document keeps the characters behind its glyphs.
    const QPaintEngine* engine = painter.paintEngine();
    // Without a right-to-left character an automatic direction is left to right.
    if (engine == nullptr || engine->type() != QPaintEngine::Raster ||
        painter.layoutDirection() == Qt::RightToLeft)
        return false;
    // drawText draws glyphs up to this size from Qt's glyph cache, larger ones as outlines by
    // another road; the run takes the first road only.
    static const double kCachedEm = [] {
        const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return 0.95 * (env > 0 ? env : 64);
    }();
    const QTransform m = painter.deviceTransform();
    const double px = fFont.pixelSize();
    if (m.type() > QTransform::TxRotate ||
        !(px * px * std::abs(m.determinant()) <= kCachedEm * kCachedEm))
        return false;
    if (painter.pen().style() == Qt::NoPen) return true;
    if (!fRawMade) {
        fRawMade = true;
        fRaw = QRawFont::fromFont(fFont, QFontDatabase::Latin);
    }
    if (!fRaw.isValid()) return false;
    const qsizetype n = text.size();
    QVarLengthArray<quint32, 64> glyphs(n);
    QVarLengthArray<QPointF, 64> positions(n);
    qsizetype count = 0;
    double x = 0.0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        // Controls, marks, right-to-left and other scripts, and the soft hyphen Qt hides, take
        // Qt's text layout.
        if (c < kFirstCached || (c > kLastCached && c < 0xA0) || c == 0xAD || c > kLastRun)
            return false;
        quint32& glyph = fGlyphIndex[c - kFirstCached];
        if (glyph == kUnknownGlyph) {
            int found = 1;
            if (!fRaw.glyphIndexesForChars(&ch, 1, &glyph, &found) || found != 1) glyph = 0;
        }
        // A character the face lacks comes from a fallback face.
        if (glyph == 0) return false;
        // Spaces leave no pixels.
        if (c != u' ' && c != 0xA0) {
            glyphs[count] = glyph;
            positions[count] = QPointF(x, 0.0);
            ++count;
        }
        x += CharAdvance(c);
    }
    if (count == 0) return true;
    QGlyphRun run;
    run.setRawFont(fRaw);
    run.setRawData(glyphs.constData(), positions.constData(), int(count));
    painter.drawGlyphRun(QPointF(0, 0), run);
    return true;
}

bool TVLRFontFace::Cacheable(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= kFirstCached && c.unicode() <= kLastCached;
    });
}

// One character's outline at the design size, origin on its baseline; from the same layout as
// a whole text, so a character the face lacks comes from the same fallback.
const QPainterPath& TVLRFontFace::GlyphPath(char16_t c) const {
    std::unique_ptr<QPainterPath>& slot = fGlyphs[c - kFirstCached];
    if (!slot) {
        slot = std::make_unique<QPainterPath>();
        slot->addText(QPointF(0, 0), fFont, QString(QChar(c)));
    }
    return *slot;
}

const QPainterPath& TVLRFontFace::GlyphStroke(TStrokes& aStrokes, char16_t c,
                                              const QPainterPathStroker& aStroker) const {
    std::unique_ptr<QPainterPath>& slot = aStrokes.Paths[c - kFirstCached];
    if (!slot) {
        const double s = aStrokes.Key.EmPx / fUnitsPerEm;
        slot = std::make_unique<QPainterPath>(aStroker.createStroke(
            QTransform::fromScale(s * aStrokes.Key.ScaleX, s).map(GlyphPath(c))));
    }
    return *slot;
}

QPainterPath TVLRFontFace::TextPath(const QString& text, double emPx, double scaleX) const {
    QPainterPath p;
    if (text.isEmpty() || emPx <= 0) return p;
    const double s = emPx / fUnitsPerEm;
    if (!Cacheable(text)) {
        p.addText(QPointF(0, 0), fFont, text);
        return QTransform::fromScale(s * scaleX, s).map(p);
    }
    // Without kerning or shaping each character stands at the sum of the advances before it,
    // as the layout of the whole text places it.
    double x = 0.0;
    for (QChar c : text) {
        p.addPath(GlyphPath(c.unicode()).translated(x, 0.0));
        x += CharAdvance(c.unicode());
    }
    return QTransform::fromScale(s * scaleX, s).map(p);
}

QPainterPath TVLRFontFace::TextStroke(const QString& text, double emPx, double scaleX,
                                      const QPainterPathStroker& aStroker) const {
    if (text.isEmpty() || emPx <= 0) return QPainterPath();
    if (!Cacheable(text)) return aStroker.createStroke(TextPath(text, emPx, scaleX));
    const TStrokeKey key{emPx,
                         scaleX,
                         aStroker.width(),
                         aStroker.miterLimit(),
                         int(aStroker.capStyle()),
                         int(aStroker.joinStyle())};
    auto it = std::find_if(fStrokes.begin(), fStrokes.end(),
                           [&](const std::unique_ptr<TStrokes>& e) { return e->Key == key; });
    if (it == fStrokes.end()) {
        constexpr size_t kStrokeSizes = 8;
        if (fStrokes.size() == kStrokeSizes) fStrokes.pop_back();
        auto fresh = std::make_unique<TStrokes>();
        fresh->Key = key;
        it = fStrokes.insert(fStrokes.begin(), std::move(fresh));
    } else if (it != fStrokes.begin()) {
        std::rotate(fStrokes.begin(), it, it + 1);
        it = fStrokes.begin();
    }
    TStrokes& strokes = **it;
    // A stroke follows each closed outline on its own, so the text's stroke is its characters'
    // strokes side by side.
    const double step = emPx / fUnitsPerEm * scaleX;
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    double x = 0.0;
    for (QChar c : text) {
        p.addPath(GlyphStroke(strokes, c.unicode(), aStroker).translated(x * step, 0.0));
        x += CharAdvance(c.unicode());
    }
    return p;
}

namespace {

struct TFaceCache {
    struct TEntry {
        QString family;
        bool bold;
        bool italic;
        std::shared_ptr<const TVLRFontFace> face;
    };
    // Most recent first; a few faces cover a rich text that alternates fonts.
    std::vector<TEntry> entries;
    uint64_t loads = 0;
};

constexpr size_t kFaceCacheSize = 8;

TFaceCache& FaceCache() {
    thread_local TFaceCache cache;
    return cache;
}

} // namespace

std::shared_ptr<const TVLRFontFace> KVTFontFace(const QString& family, bool bold, bool italic) {
    TFaceCache& cache = FaceCache();
    auto& e = cache.entries;
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].bold == bold && e[i].italic == italic && e[i].family == family) {
            if (i != 0) std::rotate(e.begin(), e.begin() + i, e.begin() + i + 1);
            return e.front().face;
        }
    }
    ++cache.loads;
    auto face = std::make_shared<const TVLRFontFace>(family, bold, italic);
    if (e.size() == kFaceCacheSize) e.pop_back();
    e.insert(e.begin(), {family, bold, italic, face});
    return face;
}

uint64_t KVTFontFaceLoads() {
    return FaceCache().loads;
}

} // namespace kvt
