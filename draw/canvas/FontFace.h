#pragma once

// A font face measured the way the layouts need it: em and cell from the font file (the head
// table's units per em, the OS/2 table's Windows ascent and descent), advances measured once at
// one pixel per design unit and scaled linearly, no kerning, no ligatures. Both faces draw text
// with the same settings, so what is measured is what is drawn.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace kvt {

class TVLRFontFace {
public:
    // A name with a foundry ("Family [Foundry]") gives the family's face.
    TVLRFontFace(const QString& family, bool bold, bool italic);

    const QString& Family() const { return fFamily; }
    bool Bold() const { return fBold; }
    bool Italic() const { return fItalic; }
    // The family the name resolved to ("Arial" gives "Liberation Sans").
    QString ResolvedFamily() const;

    double UnitsPerEm() const { return fUnitsPerEm; }
    double WinAscent() const { return fWinAscent; }
    double WinDescent() const { return fWinDescent; }
    double Cell() const { return fWinAscent + fWinDescent; }

    // Advance of text in design units (characters the face lacks come from a fallback face).
    double Advance(QStringView text) const;

    // The face at one pixel per design unit, with the measuring settings; underline and
    // strike-out as asked.
    QFont DesignFont(bool underline = false, bool strikeOut = false) const;

    // Draws text with its baseline at the painter's origin, the em emPx pixels high and widths
    // scaled by scaleX, in the painter's pen colour (fill only).
    void DrawText(QPainter& painter, const QString& text, double emPx, double scaleX = 1.0,
                  bool underline = false, bool strikeOut = false) const;
    // The same with the painter's world transform set to at first; the transform is left as
    // the text needed it, for the caller to restore.
    void DrawTextAt(QPainter& painter, const QTransform& at, const QString& text, double emPx,
                    double scaleX = 1.0, bool underline = false, bool strikeOut = false) const;
    // The outlines of the same text as a path in pixels, baseline at the origin.
    QPainterPath TextPath(const QString& text, double emPx, double scaleX = 1.0) const;
    // TextPath's outlines stroked with aStroker, as a path to fill.
    QPainterPath TextStroke(const QString& text, double emPx, double scaleX,
                            const QPainterPathStroker& aStroker) const;

    // Printable ASCII is drawn from outlines kept per character: at the design size, and
    // stroked at the sizes and pens last asked for. Whether every character of text is one.
    static bool Cacheable(const QString& text);
    // A kept character's outline at the design size, its origin on the baseline.
    const QPainterPath& GlyphPath(char16_t c) const;
    // A character's advance in design units.
    double CharAdvance(char32_t c) const;

private:
    static constexpr char16_t kFirstCached = 0x20;
    static constexpr char16_t kLastCached = 0x7E;
    using TGlyphPaths = std::array<std::unique_ptr<QPainterPath>, kLastCached - kFirstCached + 1>;
    struct TStrokeKey {
        double EmPx;
        double ScaleX;
        double Width;
        double Miter;
        int Cap;
        int Join;
        bool operator==(const TStrokeKey&) const = default;
    };
    struct TStrokes {
        TStrokeKey Key;
        TGlyphPaths Paths;
    };
    const QPainterPath& GlyphStroke(TStrokes& aStrokes, char16_t c,
                                    const QPainterPathStroker& aStroker) const;
    // Draws text as glyphs of this face at the advances it measures, without Qt's text layout;
    // false where that would not give drawText's pixels.
    bool DrawGlyphRun(QPainter& painter, const QString& text) const;

    // Characters drawn as a glyph run: Latin, left to right, no marks or controls.
    static constexpr char16_t kLastRun = 0x17F;
    static constexpr quint32 kUnknownGlyph = 0xFFFFFFFFu;

    QString fFamily;
    bool fBold;
    bool fItalic;
    QFont fFont;
    double fUnitsPerEm = 2048.0;
    double fWinAscent = 0.0;
    double fWinDescent = 0.0;
    std::unique_ptr<QFontMetricsF> fMetrics;
    // Advances by character, filled as characters are first measured.
    mutable std::array<float, 128> fAscii;
    mutable QHash<char32_t, float> fOther;
    mutable TGlyphPaths fGlyphs;
    // The face's own engine at the design size and its glyphs by character (0: not in the
    // face, drawn from a fallback face by drawText).
    mutable QRawFont fRaw;
    mutable bool fRawMade = false;
    mutable std::array<quint32, kLastRun - kFirstCached + 1> fGlyphIndex;
    // Most recent first, a few sizes and pens.
    mutable std::vector<std::unique_ptr<TStrokes>> fStrokes;
};

// The family of a font name: Qt lists a family that more than one foundry makes once per
// foundry, as "Family [Foundry]", a name fontconfig does not answer to; the foundry is dropped.
QString KVTFamilyName(const QString& aName);

// The face of (family, bold, italic) from this thread's small cache of faces. A face is
// shared by the cache and whoever measures with it, and may outlive its place in the cache.
std::shared_ptr<const TVLRFontFace> KVTFontFace(const QString& family, bool bold, bool italic);
// Faces this thread loaded (cache misses), for tests and benchmarks.
uint64_t KVTFontFaceLoads();

} // namespace kvt
