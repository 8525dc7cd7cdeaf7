#include "draw/canvas/PainterFaces.h"

#include "draw/canvas/FontFace.h"
#include "draw/canvas/ModuleRuns.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

namespace kvt {

namespace {

QColor Colour(uint32_t argb) {
    return QColor::fromRgba(argb);
}

// Dash lengths for QPen, which counts in pen widths (width 0 counts as 1); an odd count repeats.
QList<qreal> PenDash(const std::vector<float>& dash, double unit) {
    QList<qreal> d;
    for (float v : dash)
        d << std::max(v / unit, 1e-6);
    if (d.size() % 2 == 1) d += QList<qreal>(d);
    return d;
}

QImage ApplyColorMatrix(const QImage& image, const TVLRColorMatrix& m) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const float c[4] = {qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f,
                                qAlpha(p) / 255.0f};
            int o[4];
            for (int row = 0; row < 4; ++row) {
                const float* r = &m[size_t(row) * 5];
                const float v = r[0] * c[0] + r[1] * c[1] + r[2] * c[2] + r[3] * c[3] + r[4];
                o[row] = int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            line[x] = qRgba(o[0], o[1], o[2], o[3]);
        }
    }
    return out;
}

// An arc of the oval in r from startAngle through sweepAngle, clockwise positive on the page
// (Qt's angles turn the other way); |sweep| >= 360 is the whole oval.
QPainterPath ArcPath(const QRectF& r, float startAngle, float sweepAngle, bool useCenter) {
    QPainterPath p;
    if (std::fabs(sweepAngle) >= 360.0f) {
        p.addEllipse(r);
        return p;
    }
    if (useCenter) {
        p.moveTo(r.center());
        p.arcTo(r, -startAngle, -sweepAngle);
        p.closeSubpath();
    } else {
        p.arcMoveTo(r, -startAngle);
        p.arcTo(r, -startAngle, -sweepAngle);
    }
    return p;
}

Qt::PenCapStyle QtCap(TVLRStrokeCap c) {
    return c == scRound ? Qt::RoundCap : c == scSquare ? Qt::SquareCap : Qt::FlatCap;
}
Qt::PenCapStyle QtCap(TVLRLineCap c) {
    return c == lcRound ? Qt::RoundCap : c == lcSquare ? Qt::SquareCap : Qt::FlatCap;
}
Qt::PenJoinStyle QtJoin(TVLRStrokeJoin j) {
    return j == sjRound ? Qt::RoundJoin : j == sjBevel ? Qt::BevelJoin : Qt::SvgMiterJoin;
}

// The paint's solid pen at aWidth: colour, ends and corners.
QPen SolidPen(const TVLRPaint& paint, double aWidth) {
    QPen pen(Colour(paint.Color()), aWidth, Qt::SolidLine, QtCap(paint.StrokeCap()),
             QtJoin(paint.StrokeJoin()));
    // Qt's miter limit is half the ratio of miter length to stroke width.
    pen.setMiterLimit(paint.StrokeMiter() / 2.0);
    return pen;
}

// How much the transform stretches lengths at most.
double LengthScale(const QTransform& m) {
    return std::sqrt(
        std::max(m.m11() * m.m11() + m.m21() * m.m21(), m.m12() * m.m12() + m.m22() * m.m22()));
}

// Whether the path is only separate straight lines, each a move and a line: Qt strokes such a
// path as lines.
bool LinesOnly(const QPainterPath& path) {
    const int n = path.elementCount();
    if (n < 2 || n % 2 != 0) return false;
    for (int i = 0; i < n; ++i)
        if (path.elementAt(i).type !=
            (i % 2 == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return false;
    return true;
}

QPolygonF Polygon(const std::vector<QPointF>& points) {
    return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

// A device that writes the painter's operations (a PDF, a printer, the XPS page) rather than
// pixels: it takes a pen and brush set once, and a rectangle as a rectangle.
bool WritesOperations(const QPainter& aPainter) {
    const QPaintEngine* engine = aPainter.paintEngine();
    return engine && !engine->isExtended();
}

// The pen of the stroke-and-fill text effect, in the canvas's units: the paint's width (a device
// pixel for a hairline), but never more than a hundredth of the em. The glyphs gain a hair of
// weight that keeps its share of the letter whatever the zoom or the picture's resolution: a
// pen that grew with the device would close the letters' holes at 300 dpi.
double EffectPen(const TVLRPaint& paint, double em, double deviceScale) {
    constexpr double kMostOfEm = 0.01;
    const double width = paint.StrokeWidth() > 0 ? paint.StrokeWidth() : 1.0 / deviceScale;
    return std::min(width, em * kMostOfEm);
}

} // namespace

bool KVTAxisAligned(const QTransform& m) {
    return (m.m12() == 0 && m.m21() == 0) || (m.m11() == 0 && m.m22() == 0);
}

QImage KVTApplyColorMatrix(const QImage& image, const TVLRColorMatrix& m) {
    return ApplyColorMatrix(image, m);
}

// ---- screen

TVLRPainterCanvas::TVLRPainterCanvas(QPainter* painter)
    : fPainter(painter), fBase(painter->worldTransform()) {}

void TVLRPainterCanvas::Translate(float dx, float dy) {
    Settle();
    fPainter->translate(dx, dy);
}
void TVLRPainterCanvas::Scale(float sx, float sy) {
    Settle();
    fPainter->scale(sx, sy);
}
void TVLRPainterCanvas::Rotate(float degrees) {
    Settle();
    fPainter->rotate(degrees);
}
void TVLRPainterCanvas::Concat(const QTransform& m) {
    Settle();
    fPainter->setWorldTransform(m, true);
}
void TVLRPainterCanvas::SetMatrix(const QTransform& m) {
    Settle();
    fPainter->setWorldTransform(m * fBase);
}
void TVLRPainterCanvas::ResetMatrix() {
    Settle();
    fPainter->setWorldTransform(fBase);
}
QTransform TVLRPainterCanvas::TotalMatrix() const {
    return fPainter->worldTransform() * fBase.inverted();
}
void TVLRPainterCanvas::ClipRect(const QRectF& r, bool antiAlias) {
    Settle();
    fPainter->setRenderHint(QPainter::Antialiasing, antiAlias);
    fPainter->setClipRect(r.normalized(), Qt::IntersectClip);
}
void TVLRPainterCanvas::ClipPath(const QPainterPath& p, bool antiAlias) {
    Settle();
    fPainter->setRenderHint(QPainter::Antialiasing, antiAlias);
    fPainter->setClipPath(p, Qt::IntersectClip);
}

void TVLRPainterCanvas::Clear(TAlphaColor color) {
    const QTransform saved = fPainter->worldTransform();
    const QPainter::CompositionMode mode = fPainter->compositionMode();
    fPainter->resetTransform();
    fPainter->setCompositionMode(QPainter::CompositionMode_Source);
    fPainter->fillRect(QRect(0, 0, fPainter->device()->width(), fPainter->device()->height()),
                       Colour(color));
    fPainter->setCompositionMode(mode);
    fPainter->setWorldTransform(saved);
}

void TVLRPainterCanvas::Apply(const TVLRPaint& paint, TVLRPaintStyle style) {
    fPainter->setRenderHint(QPainter::Antialiasing, paint.AntiAlias());
    if (style == psFill) {
        fPainter->setPen(Qt::NoPen);
    } else {
        if (!paint.Dash().empty()) {
            QPen pen = SolidPen(paint, paint.StrokeWidth());
            const double unit = paint.StrokeWidth() > 0 ? paint.StrokeWidth() : 1.0;
            pen.setDashPattern(PenDash(paint.Dash(), unit));
            pen.setDashOffset(paint.DashPhase() / unit);
            fPainter->setPen(pen);
        } else {
            if (fPenWidth != paint.StrokeWidth() || fPenColour != paint.Color() ||
                fPenCap != paint.StrokeCap() || fPenJoin != paint.StrokeJoin() ||
                fPenMiter != paint.StrokeMiter()) {
                fPen = SolidPen(paint, paint.StrokeWidth()); // 0 is Qt's one-pixel hairline too
                fPenWidth = paint.StrokeWidth();
                fPenColour = paint.Color();
                fPenCap = paint.StrokeCap();
                fPenJoin = paint.StrokeJoin();
                fPenMiter = paint.StrokeMiter();
            }
            fPainter->setPen(fPen);
        }
    }
    if (style == psStroke) {
        fPainter->setBrush(Qt::NoBrush);
    } else {
        const QColor colour = Colour(paint.Color());
        if (fBrush.style() != Qt::SolidPattern || fBrush.color() != colour) fBrush = colour;
        fPainter->setBrush(fBrush);
    }
}

void TVLRPainterCanvas::Shape(const QPainterPath& path, const TVLRPaint& paint) {
    Apply(paint, paint.Style());
    if (paint.Style() == psFill || !LinesOnly(path) || !WideCutLine(paint)) {
        if (paint.Style() == psStroke && KeptStroke(path, paint)) return;
        fPainter->drawPath(path);
        return;
    }
    if (paint.Style() == psStrokeAndFill) fPainter->fillPath(path, fPainter->brush());
    StrokeOutline(path);
}

void TVLRPainterCanvas::Line(const QPointF& a, const QPointF& b, const TVLRPaint& paint) {
    if (!WideCutLine(paint)) {
        fPainter->drawLine(QLineF(a, b));
        return;
    }
    if (!paint.Dash().empty()) {
        QPainterPath line(a);
        line.lineTo(b);
        StrokeOutline(line);
        return;
    }
    // A solid line's outline is the band along it, as wide as the pen; square ends reach half
    // the width beyond the ends, and a line without length is then a square.
    const double half = paint.StrokeWidth() / 2.0;
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const bool square = paint.StrokeCap() == scSquare;
    if (length == 0 && !square) return;
    const QPointF along = length == 0 ? QPointF(half, 0) : d * (half / length);
    const QPointF across(-along.y(), along.x());
    const QPointF from = square ? a - along : a, to = square ? b + along : b;
    QPainterPath outline(from + across);
    outline.lineTo(to + across);
    outline.lineTo(to - across);
    outline.lineTo(from - across);
    outline.closeSubpath();
    fPainter->fillPath(outline, fPainter->pen().brush());
}

bool TVLRPainterCanvas::WideCutLine(const TVLRPaint& paint) const {
    return paint.StrokeCap() != scRound && paint.StrokeWidth() > 0 &&
           paint.StrokeWidth() * LengthScale(fPainter->deviceTransform()) > 1;
}

void TVLRPainterCanvas::StrokeOutline(const QPainterPath& path) {
    const QPainterPathStroker stroker(fPainter->pen());
    fPainter->fillPath(stroker.createStroke(path), fPainter->pen().brush());
}

void TVLRPainterCanvas::DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) {
    Apply(paint, psStroke);
    Line(QPointF(x1, y1), QPointF(x2, y2), paint);
}

void TVLRPainterCanvas::DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                                   const TVLRPaint& paint) {
    Apply(paint, psStroke);
    switch (mode) {
    case pmPoints: fPainter->drawPoints(points.data(), int(points.size())); break;
    case pmLines:
        for (size_t i = 0; i + 1 < points.size(); i += 2)
            Line(points[i], points[i + 1], paint);
        break;
    case pmPolygon: fPainter->drawPolyline(points.data(), int(points.size())); break;
    }
}

void TVLRPainterCanvas::DrawRect(const QRectF& r, const TVLRPaint& paint) {
    Apply(paint, paint.Style());
    const QRectF n = r.normalized();
    if (paint.Style() == psStroke && !n.isEmpty() && KeptStroke(n, paint)) return;
    if (paint.Style() != psStroke && !KVTAxisAligned(fPainter->deviceTransform())) {
        // Qt fills a turned rectangle by the same shortcut as a wide line (see Line).
        QPainterPath area;
        area.addRect(n);
        fPainter->fillPath(area, fPainter->brush());
        if (paint.Style() == psFill) return;
        fPainter->setBrush(Qt::NoBrush);
    }
    fPainter->drawRect(n);
}

void TVLRPainterCanvas::DrawRects(const std::vector<QRectF>& rects, const TVLRPaint& paint) {
    if (paint.Style() != psFill) {
        TVLRCanvas::DrawRects(rects, paint);
        return;
    }
    Apply(paint, psFill);
    // A raster without anti-aliasing has no seams to avoid, and fills rectangles fastest.
    if (!paint.AntiAlias() && fPainter->paintEngine() &&
        fPainter->paintEngine()->type() == QPaintEngine::Raster &&
        KVTAxisAligned(fPainter->deviceTransform())) {
        const std::vector<QRectF> runs = KVTJoinedRuns(rects);
        fPainter->drawRects(runs.data(), int(runs.size()));
    } else {
        fPainter->drawPath(KVTJoinedRects(rects));
    }
}

void TVLRPainterCanvas::DrawRoundRect(const QRectF& r, float rx, float ry, const TVLRPaint& paint) {
    const QRectF n = r.normalized();
    if (rx <= 0 || ry <= 0) {
        DrawRect(n, paint);
        return;
    }
    // Radii that do not fit shrink together, keeping the corners' shape.
    const double s = std::min({1.0, n.width() / (2.0 * rx), n.height() / (2.0 * ry)});
    Apply(paint, paint.Style());
    fPainter->drawRoundedRect(n, rx * s, ry * s, Qt::AbsoluteSize);
}

void TVLRPainterCanvas::DrawOval(const QRectF& r, const TVLRPaint& paint) {
    Apply(paint, paint.Style());
    const QRectF n = r.normalized();
    if (paint.Style() == psStroke && KeptOval(n, paint)) return;
    fPainter->drawEllipse(n);
}

void TVLRPainterCanvas::DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) {
    DrawOval(QRectF(double(cx) - radius, double(cy) - radius, 2.0 * radius, 2.0 * radius), paint);
}

void TVLRPainterCanvas::DrawArc(const QRectF& r, float startAngle, float sweepAngle, bool useCenter,
                                const TVLRPaint& paint) {
    Shape(ArcPath(r.normalized(), startAngle, sweepAngle, useCenter), paint);
}

void TVLRPainterCanvas::DrawPath(const QPainterPath& path, const TVLRPaint& paint) {
    // A stroke is the same under either rule: no copy of the path for it.
    if (paint.Style() == psStroke) {
        Shape(path, paint);
        return;
    }
    QPainterPath p = path;
    p.setFillRule(paint.FillRule() == frWinding ? Qt::WindingFill : Qt::OddEvenFill);
    Shape(p, paint);
}

namespace {

// What a glyph's picture is drawn from: the face (kept alive by the entry), the character, its
// device size, pen, colour and smoothing, and where it stands within a device pixel, in
// quarters.
struct TGlyphKey {
    const TVLRFontFace* Face;
    char16_t Char;
    double ScaleX;
    double ScaleY;
    double Pen;
    TAlphaColor Colour;
    uint8_t QuarterX;
    uint8_t QuarterY;
    uint8_t Cap;
    uint8_t Join;
    bool Smooth;
    bool operator==(const TGlyphKey&) const = default;
};

struct TGlyphKeyHash {
    size_t operator()(const TGlyphKey& k) const {
        return qHashMulti(0, quintptr(k.Face), k.Char, k.ScaleX, k.ScaleY, k.Pen, k.Colour,
                          k.QuarterX, k.QuarterY, k.Cap, k.Join, k.Smooth);
    }
};

struct TGlyphPicture {
    std::shared_ptr<const TVLRFontFace> Face;
    QImage Image; // empty for a blank
    QPoint Offset;
};

// This thread's glyph pictures; emptied when they grow past this many bytes.
constexpr qsizetype kMostGlyphBytes = qsizetype(48) << 20;

std::unordered_map<TGlyphKey, TGlyphPicture, TGlyphKeyHash>& GlyphPictures() {
    static thread_local std::unordered_map<TGlyphKey, TGlyphPicture, TGlyphKeyHash> pictures;
    return pictures;
}

qsizetype& GlyphPictureBytes() {
    static thread_local qsizetype bytes = 0;
    return bytes;
}

} // namespace

qsizetype KVTGlyphPictureBytes() {
    return GlyphPictureBytes();
}

bool TVLRPainterCanvas::DrawGlyphPictures(const TVLRFontFace& face,
                                          const std::shared_ptr<const TVLRFontFace>& keep,
                                          const QString& text, const TVLRFont& font,
                                          const TVLRPaint& paint, double aPen) {
    // Texts of kept characters, filled and outlined, on a painter that only moves and scales:
    // each glyph is drawn once into a picture of its own at its device size, pen, colour and
    // quarter-pixel position, and the pictures are laid pixel on pixel. The same as drawing
    // the outlines, for a fraction of the work, and whatever the clip.
    // Pictures only where the text becomes pixels anyway: a document keeps its outlines.
    if (fPainter->paintEngine() == nullptr ||
        fPainter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    if (paint.Style() != psStrokeAndFill || !(aPen > 0) || !TVLRFontFace::Cacheable(text) ||
        !(font.Size > 0) || fPainter->opacity() != 1.0 ||
        fPainter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        (fPainter->viewTransformEnabled() && fPainter->window() != fPainter->viewport()))
        return false;
    const QTransform m = fPainter->deviceTransform();
    if (m.type() > QTransform::TxScale || !(m.m11() > 0) || m.m11() != m.m22()) return false;
    const double s = font.Size / face.UnitsPerEm();
    const double sx = s * font.ScaleX * m.m11(), sy = s * m.m22();
    const double pen = aPen * m.m11();
    // Larger glyphs and wider pens are drawn from their outlines.
    constexpr double kLargestEm = 160.0, kWidestPen = 16.0;
    if (!(sx > 0) || sy * face.UnitsPerEm() > kLargestEm || pen > kWidestPen) return false;
    const qreal ratio = fPainter->device() ? fPainter->device()->devicePixelRatio() : 1.0;
    if ((1.0 / ratio) * ratio != 1.0) return false;
    // The pictures are placed in device pixels. What lies between the world and the device is
    // not only the pixel ratio: a widget painted into its window's backing store is offset to
    // its place there, and that offset must not be added twice.
    const QPointF offset = m.map(QPointF()) - fPainter->worldTransform().map(QPointF()) * ratio;
    const double ox = std::round(offset.x()), oy = std::round(offset.y());
    if (std::abs(offset.x() - ox) > 1e-6 || std::abs(offset.y() - oy) > 1e-6) return false;
    const QTransform devicePixels(1.0 / ratio, 0, 0, 1.0 / ratio, -ox / ratio, -oy / ratio);

    auto& pictures = GlyphPictures();
    qsizetype& bytes = GlyphPictureBytes();
    if (bytes > kMostGlyphBytes) {
        pictures.clear();
        bytes = 0;
    }
    // What the pen reaches beyond the outline, a mitred corner included, and the smoothing.
    const double reach = pen / 2 * std::max(double(paint.StrokeMiter()), 1.5) + 2;
    struct TPlaced {
        const QImage* Image;
        QPoint At;
    };
    std::vector<TPlaced> placed;
    placed.reserve(size_t(text.size()));
    double advance = 0.0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        const QPointF at = m.map(QPointF(advance * s * font.ScaleX, 0.0));
        advance += face.CharAdvance(c);
        // A glyph far off the device stays far off it, in the range of a pixel position.
        constexpr double kFarOff = double(1 << 30);
        const double gx = std::clamp(std::floor(at.x()), -kFarOff, kFarOff),
                     gy = std::clamp(std::floor(at.y()), -kFarOff, kFarOff);
        if (!std::isfinite(at.x()) || !std::isfinite(at.y())) continue;
        const auto qx = uint8_t(std::clamp((at.x() - gx) * 4, 0.0, 3.0)),
                   qy = uint8_t(std::clamp((at.y() - gy) * 4, 0.0, 3.0));
        const TGlyphKey key{&face,
                            c,
                            sx,
                            sy,
                            pen,
                            paint.Color(),
                            qx,
                            qy,
                            uint8_t(paint.StrokeCap()),
                            uint8_t(paint.StrokeJoin()),
                            paint.AntiAlias()};
        auto it = pictures.find(key);
        if (it == pictures.end()) {
            TGlyphPicture picture;
            picture.Face = keep;
            const QPainterPath glyph =
                QTransform(sx, 0, 0, sy, qx / 4.0, qy / 4.0).map(face.GlyphPath(c));
            if (!glyph.isEmpty()) {
                const QRectF box = glyph.controlPointRect().adjusted(-reach, -reach, reach, reach);
                const QPoint corner(int(std::floor(box.left())), int(std::floor(box.top())));
                const QSize size(int(std::ceil(box.right())) - corner.x(),
                                 int(std::ceil(box.bottom())) - corner.y());
                picture.Image = QImage(size, QImage::Format_ARGB32_Premultiplied);
                picture.Image.fill(Qt::transparent);
                picture.Offset = corner;
                QPainter g(&picture.Image);
                g.setRenderHint(QPainter::Antialiasing, paint.AntiAlias());
                g.translate(-corner.x(), -corner.y());
                g.fillPath(glyph, Colour(paint.Color()));
                g.strokePath(glyph, SolidPen(paint, pen));
                bytes += picture.Image.sizeInBytes();
            }
            it = pictures.emplace(key, std::move(picture)).first;
        }
        if (!it->second.Image.isNull())
            placed.push_back({&it->second.Image, QPoint(int(gx), int(gy)) + it->second.Offset});
    }
    fPainter->setWorldTransform(devicePixels);
    for (const TPlaced& p : placed)
        fPainter->drawImage(p.At, *p.Image);
    return true;
}

void TVLRPainterCanvas::DrawText(const QString& text, float x, float y, const TVLRFont& font,
                                 const TVLRPaint& paint) {
    if (text.isEmpty()) return;
    const auto face = KVTFontFace(font.Family, font.Bold, font.Italic);
    const QTransform saved = fPainter->worldTransform();
    const QTransform at = QTransform::fromTranslate(x, y) * saved;
    // Every change of hints makes the engine look at its state again.
    if (!fPainter->testRenderHint(QPainter::TextAntialiasing))
        fPainter->setRenderHint(QPainter::TextAntialiasing, true);
    // A document (PDF, XPS, a printer) keeps text as text, glyphs of the embedded font that a
    // reader finds and copies, as heavy as the paper face prints them: the effect's hair of
    // weight is a matter of pixels.
    if (paint.Style() == psFill ||
        (paint.Style() == psStrokeAndFill && WritesOperations(*fPainter))) {
        fPainter->setPen(Colour(paint.Color()));
        face->DrawTextAt(*fPainter, at, text, font.Size, font.ScaleX);
        fPainter->setWorldTransform(saved);
        return;
    }
    fPainter->setWorldTransform(at);
    const double scale = LengthScale(fPainter->deviceTransform());
    const double pen =
        paint.Style() == psStrokeAndFill ? EffectPen(paint, font.Size, scale) : paint.StrokeWidth();
    if (DrawGlyphPictures(*face, face, text, font, paint, pen)) {
        fPainter->setWorldTransform(saved);
        return;
    }
    // Outlines: filled for stroke-and-fill, then stroked.
    const QPainterPath outline = face->TextPath(text, font.Size, font.ScaleX);
    fPainter->setRenderHint(QPainter::Antialiasing, paint.AntiAlias());
    if (paint.Style() == psStrokeAndFill) fPainter->fillPath(outline, Colour(paint.Color()));
    if (pen <= 0) {
        // A hairline is a cosmetic pen: one device pixel without outlining the outline.
        QPen hairline(Colour(paint.Color()), 0);
        hairline.setCosmetic(true);
        fPainter->strokePath(outline, hairline);
    } else if (pen * scale <= 1) {
        // A pen of a device pixel or less: Qt strokes the outline as a thin line, a small part
        // of the work of filling the outline of the stroke, for the same line.
        fPainter->strokePath(outline, SolidPen(paint, pen));
    } else {
        QPainterPathStroker stroker;
        stroker.setWidth(pen);
        stroker.setCapStyle(QtCap(paint.StrokeCap()));
        stroker.setJoinStyle(QtJoin(paint.StrokeJoin()));
        stroker.setMiterLimit(paint.StrokeMiter() / 2.0);
        fPainter->fillPath(face->TextStroke(text, font.Size, font.ScaleX, stroker),
                           Colour(paint.Color()));
    }
    fPainter->setWorldTransform(saved);
}

void TVLRPainterCanvas::DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                                      const TVLRPaint& paint, const TVLRColorMatrix* matrix) {
    fPainter->save();
    fPainter->setOpacity(qAlpha(paint.Color()) / 255.0);
    fPainter->setRenderHint(QPainter::SmoothPixmapTransform, paint.AntiAlias());
    if (matrix) {
        const QRect part = src.toAlignedRect().intersected(image.rect());
        fPainter->drawImage(dst, ApplyColorMatrix(image.copy(part), *matrix),
                            src.translated(-part.topLeft()));
    } else {
        fPainter->drawImage(dst, image, src);
    }
    fPainter->restore();
}

// ---- paper graphics

TVLRPainterGraphics::TVLRPainterGraphics(QPainter* painter)
    : fPainter(painter), fBase(painter->worldTransform()), fState{{}, std::nullopt, false} {}

int TVLRPainterGraphics::Save() {
    fSaved.push_back(fState);
    return int(fSaved.size());
}
void TVLRPainterGraphics::Restore(int state) {
    if (state < 1 || size_t(state) > fSaved.size()) return;
    fState = fSaved[size_t(state) - 1];
    fSaved.resize(size_t(state) - 1);
}
void TVLRPainterGraphics::TranslateTransform(float dx, float dy) {
    fState.transform = QTransform::fromTranslate(dx, dy) * fState.transform;
}
void TVLRPainterGraphics::ScaleTransform(float sx, float sy) {
    fState.transform = QTransform::fromScale(sx, sy) * fState.transform;
}
void TVLRPainterGraphics::RotateTransform(float degrees) {
    fState.transform = QTransform().rotate(degrees) * fState.transform;
}
void TVLRPainterGraphics::SetTransform(const QTransform& m) {
    fState.transform = m;
}
void TVLRPainterGraphics::ResetTransform() {
    fState.transform = QTransform();
}
QTransform TVLRPainterGraphics::Transform() const {
    return fState.transform;
}
// A clip stays where it was set on the page, whatever the transform does later.
void TVLRPainterGraphics::SetClip(const QRectF& r) {
    QPainterPath p;
    p.addRect(r.normalized());
    SetClip(p);
}
void TVLRPainterGraphics::SetClip(const QPainterPath& p) {
    fState.clip = (fState.transform * fBase).map(p);
}
void TVLRPainterGraphics::ResetClip() {
    fState.clip.reset();
}
void TVLRPainterGraphics::SetSmoothing(bool antiAlias) {
    fState.smoothing = antiAlias;
}
bool TVLRPainterGraphics::Smoothing() const {
    return fState.smoothing;
}

void TVLRPainterGraphics::Begin() {
    fPainter->save();
    fPainter->resetTransform();
    // Within the clip the painter already has: a label's edge on the sheet.
    if (fState.clip)
        fPainter->setClipPath(*fState.clip,
                              fPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    fPainter->setWorldTransform(fState.transform * fBase);
    fPainter->setRenderHint(QPainter::Antialiasing, fState.smoothing);
}
void TVLRPainterGraphics::End() {
    fPainter->restore();
}

void TVLRPainterGraphics::Stroke(const TVLRPen& pen, const QPainterPath& path, bool closed) {
    Begin();
    const bool inset = closed && pen.Alignment() == paInset && pen.Width() > 0;
    // Inside the outline: a stroke twice as wide, clipped to the figure, leaves the inner half.
    const double width = inset ? pen.Width() * 2.0 : pen.Width();
    QPen q(Colour(pen.Color()));
    q.setWidthF(width);
    q.setCapStyle(QtCap(pen.StartCap()));
    q.setJoinStyle(pen.LineJoin() == ljRound   ? Qt::RoundJoin
                   : pen.LineJoin() == ljBevel ? Qt::BevelJoin
                                               : Qt::SvgMiterJoin);
    q.setMiterLimit(pen.MiterLimit() / 2.0);
    const std::vector<float> dash = pen.EffectiveDash();
    if (!dash.empty()) {
        const double unit = inset ? 2.0 : 1.0;
        q.setDashPattern(PenDash(dash, unit));
        q.setDashOffset(pen.DashOffset() / unit);
    }
    if (inset) fPainter->setClipPath(path, Qt::IntersectClip);
    fPainter->strokePath(path, q);
    End();
}

namespace {

// The graphics state's transform and smoothing on the painter for one fill, put back only where
// they differ: unlike the painter's save and restore, which on a PDF device writes the whole
// graphics state again at every restore, and a code is hundreds of fills.
class TDirectScope {
public:
    TDirectScope(QPainter* aPainter, const QTransform& aWorld, bool aSmooth)
        : fPainter(aPainter), fSaved(aPainter->worldTransform()),
          fSavedSmooth(aPainter->testRenderHint(QPainter::Antialiasing)), fMoved(fSaved != aWorld),
          fSmoothed(fSavedSmooth != aSmooth) {
        if (fMoved) fPainter->setWorldTransform(aWorld);
        if (fSmoothed) fPainter->setRenderHint(QPainter::Antialiasing, aSmooth);
    }
    ~TDirectScope() {
        if (fMoved) fPainter->setWorldTransform(fSaved);
        if (fSmoothed) fPainter->setRenderHint(QPainter::Antialiasing, fSavedSmooth);
    }
    TDirectScope(const TDirectScope&) = delete;
    TDirectScope& operator=(const TDirectScope&) = delete;

private:
    QPainter* fPainter;
    QTransform fSaved;
    bool fSavedSmooth;
    bool fMoved;
    bool fSmoothed;
};

// No pen and a solid brush of aColour, set only when the painter has others.
void SolidFill(QPainter& aPainter, const QColor& aColour) {
    if (aPainter.pen().style() != Qt::NoPen) aPainter.setPen(Qt::NoPen);
    const QBrush& b = aPainter.brush();
    if (b.style() != Qt::SolidPattern || b.color() != aColour || !b.transform().isIdentity())
        aPainter.setBrush(aColour);
}

} // namespace

void TVLRPainterGraphics::Fill(const TVLRBrush& brush, const QPainterPath& path) {
    if (fState.clip) {
        Begin();
        fPainter->fillPath(path, Colour(brush.Color()));
        End();
        return;
    }
    const TDirectScope direct(fPainter, fState.transform * fBase, fState.smoothing);
    if (WritesOperations(*fPainter)) {
        SolidFill(*fPainter, Colour(brush.Color()));
        fPainter->drawPath(path);
    } else {
        fPainter->fillPath(path, Colour(brush.Color()));
    }
}

void TVLRPainterGraphics::DrawLine(const TVLRPen& pen, float x1, float y1, float x2, float y2) {
    QPainterPath p(QPointF(x1, y1));
    p.lineTo(x2, y2);
    Stroke(pen, p, false);
}
void TVLRPainterGraphics::DrawLines(const TVLRPen& pen, const std::vector<QPointF>& points) {
    if (points.empty()) return;
    QPainterPath p;
    p.addPolygon(Polygon(points));
    Stroke(pen, p, false);
}
void TVLRPainterGraphics::DrawRectangle(const TVLRPen& pen, const QRectF& r) {
    QPainterPath p;
    p.addRect(r.normalized());
    Stroke(pen, p, true);
}
void TVLRPainterGraphics::FillRectangle(const TVLRBrush& brush, const QRectF& r) {
    const QTransform world = fState.transform * fBase;
    if (fState.clip || world.type() > QTransform::TxScale || !WritesOperations(*fPainter)) {
        QPainterPath p;
        p.addRect(r.normalized());
        Fill(brush, p);
        return;
    }
    // A rectangle the device draws as one (a PDF "re"): a code's bar is one short operation.
    const TDirectScope direct(fPainter, world, fState.smoothing);
    SolidFill(*fPainter, Colour(brush.Color()));
    fPainter->drawRect(r.normalized());
}
void TVLRPainterGraphics::FillRectangles(const TVLRBrush& brush, const std::vector<QRectF>& rects) {
    // A PDF device writes the rectangles as the parts of one filled path, the union again,
    // in a fraction of the bytes of the general path.
    if (!fState.clip && fPainter->paintEngine() &&
        fPainter->paintEngine()->type() == QPaintEngine::Pdf) {
        const std::vector<QRectF> runs = KVTJoinedRuns(rects);
        // A code's runs lie on its module grid: written in whole modules under one transform,
        // each number is a digit or two instead of ten, and the page compresses that much
        // faster.
        std::vector<QRectF> cells;
        QTransform toRuns;
        const bool gridded = KVTRunsInCells(runs, cells, toRuns);
        const TDirectScope direct(
            fPainter, gridded ? toRuns * fState.transform * fBase : fState.transform * fBase,
            fState.smoothing);
        SolidFill(*fPainter, Colour(brush.Color()));
        const std::vector<QRectF>& written = gridded ? cells : runs;
        fPainter->drawRects(written.data(), int(written.size()));
        return;
    }
    Fill(brush, KVTJoinedRects(rects));
}
void TVLRPainterGraphics::DrawEllipse(const TVLRPen& pen, const QRectF& r) {
    QPainterPath p;
    p.addEllipse(r.normalized());
    Stroke(pen, p, true);
}
void TVLRPainterGraphics::FillEllipse(const TVLRBrush& brush, const QRectF& r) {
    QPainterPath p;
    p.addEllipse(r.normalized());
    Fill(brush, p);
}
void TVLRPainterGraphics::DrawArc(const TVLRPen& pen, const QRectF& r, float startAngle,
                                  float sweepAngle) {
    Stroke(pen, ArcPath(r.normalized(), startAngle, sweepAngle, false),
           std::fabs(sweepAngle) >= 360.0f);
}
void TVLRPainterGraphics::DrawPie(const TVLRPen& pen, const QRectF& r, float startAngle,
                                  float sweepAngle) {
    Stroke(pen, ArcPath(r.normalized(), startAngle, sweepAngle, true), true);
}
void TVLRPainterGraphics::FillPie(const TVLRBrush& brush, const QRectF& r, float startAngle,
                                  float sweepAngle) {
    Fill(brush, ArcPath(r.normalized(), startAngle, sweepAngle, true));
}
void TVLRPainterGraphics::DrawPolygon(const TVLRPen& pen, const std::vector<QPointF>& points) {
    if (points.empty()) return;
    QPainterPath p;
    p.addPolygon(Polygon(points));
    p.closeSubpath();
    Stroke(pen, p, true);
}
void TVLRPainterGraphics::FillPolygon(const TVLRBrush& brush, const std::vector<QPointF>& points,
                                      bool winding) {
    if (points.empty()) return;
    QPainterPath p;
    p.addPolygon(Polygon(points));
    p.closeSubpath();
    p.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
    Fill(brush, p);
}
void TVLRPainterGraphics::DrawBeziers(const TVLRPen& pen, const std::vector<QPointF>& points) {
    if (points.empty()) return;
    QPainterPath p(points[0]);
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
    Stroke(pen, p, false);
}
void TVLRPainterGraphics::DrawPath(const TVLRPen& pen, const QPainterPath& path) {
    const int n = path.elementCount();
    const bool closed = n > 2 && QPointF(path.elementAt(0)) == QPointF(path.elementAt(n - 1));
    Stroke(pen, path, closed);
}
void TVLRPainterGraphics::FillPath(const TVLRBrush& brush, const QPainterPath& path) {
    Fill(brush, path);
}
void TVLRPainterGraphics::DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                                    const TVLRColorMatrix* matrix) {
    Begin();
    fPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (matrix) {
        const QRect part = src.toAlignedRect().intersected(image.rect());
        fPainter->drawImage(dst, ApplyColorMatrix(image.copy(part), *matrix),
                            src.translated(-part.topLeft()));
    } else {
        fPainter->drawImage(dst, image, src);
    }
    End();
}

// ---- paper text

TVLRPainterTextCanvas::TVLRPainterTextCanvas(QPainter* painter)
    : fPainter(painter), fBase(painter->worldTransform()) {}

void TVLRPainterTextCanvas::SetWorldTransform(const TKVTXForm& m) {
    fWorld = m;
}
TKVTXForm TVLRPainterTextCanvas::WorldTransform() const {
    return fWorld;
}

void TVLRPainterTextCanvas::TextOut(float x, float y, const QString& text) {
    if (text.isEmpty()) return;
    const auto face = KVTFontFace(Font.Name, Font.Bold(), Font.Italic);
    const double em = Font.EmHeight();
    const double ascent = face->WinAscent() * em / face->UnitsPerEm();
    // The reference point is the cell's top left; escapement turns about it, counter-clockwise.
    const QTransform local = QTransform::fromTranslate(0, ascent) *
                             QTransform().rotate(-Font.Escapement / 10.0) *
                             QTransform::fromTranslate(x, y) * fWorld.ToTransform() * fBase;
    fPainter->save();
    fPainter->setWorldTransform(local);
    fPainter->setRenderHint(QPainter::TextAntialiasing, true);
    fPainter->setPen(Colour(Font.Color));
    face->DrawText(*fPainter, text, em, 1.0, Font.Underline, Font.StrikeOut);
    fPainter->restore();
}

} // namespace kvt
