#include "draw/canvas/RecordingFaces.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kvt {

namespace {

// Four decimals without trailing zeros, written into buffer; returns its length. Recording is
// on the tests' hot path, so this skips QString's locale-aware formatting (same digits: both
// round the exact binary value correctly).
int OpNumberChars(double v, char (&buffer)[400]) {
    if (v == 0 || !std::isfinite(v)) {
        if (v == 0) {
            buffer[0] = '0';
            return 1;
        }
        const QByteArray s = QString::number(v, 'f', 4).toLatin1();
        const int n = int(std::min<qsizetype>(s.size(), sizeof(buffer)));
        std::memcpy(buffer, s.constData(), size_t(n));
        return n;
    }
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::fixed, 4);
    int n = ec == std::errc() ? int(end - buffer) : 0;
    while (n > 0 && buffer[n - 1] == '0')
        --n;
    if (n > 0 && buffer[n - 1] == '.') --n;
    if (n == 2 && buffer[0] == '-' && buffer[1] == '0') n = 1, buffer[0] = '0'; // no "-0"
    return n;
}

void AppendOpNumber(QString& out, double v) {
    char buffer[400];
    out += QLatin1StringView(buffer, OpNumberChars(v, buffer));
}

} // namespace

QString KVTOpNumber(double v) {
    char buffer[400];
    return QString::fromLatin1(buffer, OpNumberChars(v, buffer));
}

namespace {

QString MatrixText(const QTransform& m) {
    return QStringLiteral("m=%1,%2,%3,%4,%5,%6")
        .arg(KVTOpNumber(m.m11()), KVTOpNumber(m.m12()), KVTOpNumber(m.m21()), KVTOpNumber(m.m22()),
             KVTOpNumber(m.dx()), KVTOpNumber(m.dy()));
}

std::vector<double> RectArgs(const QRectF& r) {
    const QRectF n = r.normalized();
    return {n.left(), n.top(), n.right(), n.bottom()};
}

std::vector<double> PointArgs(const std::vector<QPointF>& points) {
    std::vector<double> a;
    a.reserve(points.size() * 2);
    for (const QPointF& p : points) {
        a.push_back(p.x());
        a.push_back(p.y());
    }
    return a;
}

// A path as its elements: move, line and curve points in order, and the fill rule.
QString PathText(const QPainterPath& path) {
    QString out;
    out.reserve(path.elementCount() * 16);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i > 0) out += QLatin1Char(' ');
        out += QLatin1StringView(e.isMoveTo()    ? "M"
                                 : e.isLineTo()  ? "L"
                                 : e.isCurveTo() ? "C"
                                                 : "");
        AppendOpNumber(out, e.x);
        out += QLatin1Char(',');
        AppendOpNumber(out, e.y);
    }
    return out;
}

QString MatrixState(const TVLRColorMatrix* m) {
    if (!m) return QStringLiteral("colormatrix=-");
    QStringList parts;
    for (float v : *m)
        parts << KVTOpNumber(v);
    return QStringLiteral("colormatrix=") + parts.join(QLatin1Char(','));
}

} // namespace

QString TVLROp::Line() const {
    QStringList words{Name};
    for (double a : Args)
        words << KVTOpNumber(a);
    if (!Text.isNull()) words << QLatin1Char('"') + Text + QLatin1Char('"');
    if (!State.isEmpty()) words << State;
    words << MatrixText(Matrix);
    return words.join(QLatin1Char(' '));
}

QStringList TVLROpLog::Lines(const QString& name) const {
    QStringList lines;
    for (const TVLROp& op : Ops)
        if (name.isEmpty() || op.Name == name) lines << op.Line();
    return lines;
}

// ---- screen

TVLRRecordingCanvas::TVLRRecordingCanvas(TVLROpLog* log) : fLog(log ? log : &fOwn) {}

void TVLRRecordingCanvas::Add(const QString& name, std::vector<double> args, const QString& state,
                              const QString& text) {
    fLog->Add({name, std::move(args), text, state, fMatrix});
}

void TVLRRecordingCanvas::Save() {
    fSaved.push_back(fMatrix);
    Add(QStringLiteral("Save"), {}, {});
}
void TVLRRecordingCanvas::Restore() {
    if (!fSaved.empty()) {
        fMatrix = fSaved.back();
        fSaved.pop_back();
    }
    Add(QStringLiteral("Restore"), {}, {});
}
void TVLRRecordingCanvas::Translate(float dx, float dy) {
    fMatrix = QTransform::fromTranslate(dx, dy) * fMatrix;
    Add(QStringLiteral("Translate"), {dx, dy}, {});
}
void TVLRRecordingCanvas::Scale(float sx, float sy) {
    fMatrix = QTransform::fromScale(sx, sy) * fMatrix;
    Add(QStringLiteral("Scale"), {sx, sy}, {});
}
void TVLRRecordingCanvas::Rotate(float degrees) {
    fMatrix = QTransform().rotate(degrees) * fMatrix;
    Add(QStringLiteral("Rotate"), {degrees}, {});
}
void TVLRRecordingCanvas::Concat(const QTransform& m) {
    fMatrix = m * fMatrix;
    Add(QStringLiteral("Concat"), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}, {});
}
void TVLRRecordingCanvas::SetMatrix(const QTransform& m) {
    fMatrix = m;
    Add(QStringLiteral("SetMatrix"), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}, {});
}
void TVLRRecordingCanvas::ResetMatrix() {
    fMatrix = QTransform();
    Add(QStringLiteral("ResetMatrix"), {}, {});
}
QTransform TVLRRecordingCanvas::TotalMatrix() const {
    return fMatrix;
}
void TVLRRecordingCanvas::ClipRect(const QRectF& r, bool antiAlias) {
    Add(QStringLiteral("ClipRect"), RectArgs(r), QStringLiteral("aa=%1").arg(antiAlias ? 1 : 0));
}
void TVLRRecordingCanvas::ClipPath(const QPainterPath& p, bool antiAlias) {
    Add(QStringLiteral("ClipPath"), {},
        QStringLiteral("path=[%1] aa=%2").arg(PathText(p)).arg(antiAlias ? 1 : 0));
}
void TVLRRecordingCanvas::Clear(TAlphaColor color) {
    Add(QStringLiteral("Clear"), {},
        QStringLiteral("color=#") +
            QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper());
}
void TVLRRecordingCanvas::DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) {
    Add(QStringLiteral("DrawLine"), {x1, y1, x2, y2}, paint.Describe());
}
void TVLRRecordingCanvas::DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                                     const TVLRPaint& paint) {
    static const char* names[] = {"points", "lines", "polygon"};
    Add(QStringLiteral("DrawPoints"), PointArgs(points),
        QStringLiteral("mode=%1 ").arg(QLatin1String(names[mode])) + paint.Describe());
}
void TVLRRecordingCanvas::DrawRect(const QRectF& r, const TVLRPaint& paint) {
    Add(QStringLiteral("DrawRect"), RectArgs(r), paint.Describe());
}
void TVLRRecordingCanvas::DrawRoundRect(const QRectF& r, float rx, float ry,
                                        const TVLRPaint& paint) {
    std::vector<double> a = RectArgs(r);
    a.push_back(rx);
    a.push_back(ry);
    Add(QStringLiteral("DrawRoundRect"), std::move(a), paint.Describe());
}
void TVLRRecordingCanvas::DrawOval(const QRectF& r, const TVLRPaint& paint) {
    Add(QStringLiteral("DrawOval"), RectArgs(r), paint.Describe());
}
void TVLRRecordingCanvas::DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) {
    Add(QStringLiteral("DrawCircle"), {cx, cy, radius}, paint.Describe());
}
void TVLRRecordingCanvas::DrawArc(const QRectF& r, float startAngle, float sweepAngle,
                                  bool useCenter, const TVLRPaint& paint) {
    std::vector<double> a = RectArgs(r);
    a.insert(a.end(), {startAngle, sweepAngle, useCenter ? 1.0 : 0.0});
    Add(QStringLiteral("DrawArc"), std::move(a), paint.Describe());
}
void TVLRRecordingCanvas::DrawPath(const QPainterPath& path, const TVLRPaint& paint) {
    Add(QStringLiteral("DrawPath"), {},
        QStringLiteral("path=[%1] ").arg(PathText(path)) + paint.Describe());
}
void TVLRRecordingCanvas::DrawText(const QString& text, float x, float y, const TVLRFont& font,
                                   const TVLRPaint& paint) {
    Add(QStringLiteral("DrawText"), {x, y}, font.Describe() + QLatin1Char(' ') + paint.Describe(),
        text);
}
void TVLRRecordingCanvas::DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                                        const TVLRPaint& paint, const TVLRColorMatrix* matrix) {
    std::vector<double> a = RectArgs(src);
    for (double v : RectArgs(dst))
        a.push_back(v);
    Add(QStringLiteral("DrawImageRect"), std::move(a),
        QStringLiteral("image=%1x%2 %3 ")
                .arg(image.width())
                .arg(image.height())
                .arg(MatrixState(matrix)) +
            paint.Describe());
}

// ---- paper graphics

TVLRRecordingGraphics::TVLRRecordingGraphics(TVLROpLog* log) : fLog(log ? log : &fOwn) {}

void TVLRRecordingGraphics::Add(const QString& name, std::vector<double> args,
                                const QString& state) {
    const QString smooth = QStringLiteral("aa=%1").arg(fSmoothing ? 1 : 0);
    fLog->Add({name, std::move(args), QString(),
               state.isEmpty() ? smooth : state + QLatin1Char(' ') + smooth, fMatrix});
}

int TVLRRecordingGraphics::Save() {
    fSaved.push_back(fMatrix);
    Add(QStringLiteral("Save"), {}, {});
    return int(fSaved.size());
}
void TVLRRecordingGraphics::Restore(int state) {
    if (state >= 1 && size_t(state) <= fSaved.size()) {
        fMatrix = fSaved[size_t(state) - 1];
        fSaved.resize(size_t(state) - 1);
    }
    Add(QStringLiteral("Restore"), {double(state)}, {});
}
void TVLRRecordingGraphics::TranslateTransform(float dx, float dy) {
    fMatrix = QTransform::fromTranslate(dx, dy) * fMatrix;
    Add(QStringLiteral("TranslateTransform"), {dx, dy}, {});
}
void TVLRRecordingGraphics::ScaleTransform(float sx, float sy) {
    fMatrix = QTransform::fromScale(sx, sy) * fMatrix;
    Add(QStringLiteral("ScaleTransform"), {sx, sy}, {});
}
void TVLRRecordingGraphics::RotateTransform(float degrees) {
    fMatrix = QTransform().rotate(degrees) * fMatrix;
    Add(QStringLiteral("RotateTransform"), {degrees}, {});
}
void TVLRRecordingGraphics::SetTransform(const QTransform& m) {
    fMatrix = m;
    Add(QStringLiteral("SetTransform"), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}, {});
}
void TVLRRecordingGraphics::ResetTransform() {
    fMatrix = QTransform();
    Add(QStringLiteral("ResetTransform"), {}, {});
}
QTransform TVLRRecordingGraphics::Transform() const {
    return fMatrix;
}
void TVLRRecordingGraphics::SetClip(const QRectF& r) {
    Add(QStringLiteral("SetClip"), RectArgs(r), {});
}
void TVLRRecordingGraphics::SetClip(const QPainterPath& p) {
    Add(QStringLiteral("SetClip"), {}, QStringLiteral("path=[%1]").arg(PathText(p)));
}
void TVLRRecordingGraphics::ResetClip() {
    Add(QStringLiteral("ResetClip"), {}, {});
}
void TVLRRecordingGraphics::SetSmoothing(bool antiAlias) {
    fSmoothing = antiAlias;
}
bool TVLRRecordingGraphics::Smoothing() const {
    return fSmoothing;
}

void TVLRRecordingGraphics::DrawLine(const TVLRPen& pen, float x1, float y1, float x2, float y2) {
    Add(QStringLiteral("DrawLine"), {x1, y1, x2, y2}, pen.Describe());
}
void TVLRRecordingGraphics::DrawLines(const TVLRPen& pen, const std::vector<QPointF>& points) {
    Add(QStringLiteral("DrawLines"), PointArgs(points), pen.Describe());
}
void TVLRRecordingGraphics::DrawRectangle(const TVLRPen& pen, const QRectF& r) {
    Add(QStringLiteral("DrawRectangle"), RectArgs(r), pen.Describe());
}
void TVLRRecordingGraphics::FillRectangle(const TVLRBrush& brush, const QRectF& r) {
    Add(QStringLiteral("FillRectangle"), RectArgs(r), brush.Describe());
}
void TVLRRecordingGraphics::DrawEllipse(const TVLRPen& pen, const QRectF& r) {
    Add(QStringLiteral("DrawEllipse"), RectArgs(r), pen.Describe());
}
void TVLRRecordingGraphics::FillEllipse(const TVLRBrush& brush, const QRectF& r) {
    Add(QStringLiteral("FillEllipse"), RectArgs(r), brush.Describe());
}
void TVLRRecordingGraphics::DrawArc(const TVLRPen& pen, const QRectF& r, float startAngle,
                                    float sweepAngle) {
    std::vector<double> a = RectArgs(r);
    a.insert(a.end(), {startAngle, sweepAngle});
    Add(QStringLiteral("DrawArc"), std::move(a), pen.Describe());
}
void TVLRRecordingGraphics::DrawPie(const TVLRPen& pen, const QRectF& r, float startAngle,
                                    float sweepAngle) {
    std::vector<double> a = RectArgs(r);
    a.insert(a.end(), {startAngle, sweepAngle});
    Add(QStringLiteral("DrawPie"), std::move(a), pen.Describe());
}
void TVLRRecordingGraphics::FillPie(const TVLRBrush& brush, const QRectF& r, float startAngle,
                                    float sweepAngle) {
    std::vector<double> a = RectArgs(r);
    a.insert(a.end(), {startAngle, sweepAngle});
    Add(QStringLiteral("FillPie"), std::move(a), brush.Describe());
}
void TVLRRecordingGraphics::DrawPolygon(const TVLRPen& pen, const std::vector<QPointF>& points) {
    Add(QStringLiteral("DrawPolygon"), PointArgs(points), pen.Describe());
}
void TVLRRecordingGraphics::FillPolygon(const TVLRBrush& brush, const std::vector<QPointF>& points,
                                        bool winding) {
    Add(QStringLiteral("FillPolygon"), PointArgs(points),
        brush.Describe() +
            (winding ? QStringLiteral(" rule=winding") : QStringLiteral(" rule=evenodd")));
}
void TVLRRecordingGraphics::DrawBeziers(const TVLRPen& pen, const std::vector<QPointF>& points) {
    Add(QStringLiteral("DrawBeziers"), PointArgs(points), pen.Describe());
}
void TVLRRecordingGraphics::DrawPath(const TVLRPen& pen, const QPainterPath& path) {
    Add(QStringLiteral("DrawPath"), {},
        QStringLiteral("path=[%1] ").arg(PathText(path)) + pen.Describe());
}
void TVLRRecordingGraphics::FillPath(const TVLRBrush& brush, const QPainterPath& path) {
    Add(QStringLiteral("FillPath"), {},
        QStringLiteral("path=[%1] rule=%2 ")
                .arg(PathText(path),
                     QLatin1String(path.fillRule() == Qt::WindingFill ? "winding" : "evenodd")) +
            brush.Describe());
}
void TVLRRecordingGraphics::DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                                      const TVLRColorMatrix* matrix) {
    std::vector<double> a = RectArgs(dst);
    for (double v : RectArgs(src))
        a.push_back(v);
    Add(QStringLiteral("DrawImage"), std::move(a),
        QStringLiteral("image=%1x%2 %3")
            .arg(image.width())
            .arg(image.height())
            .arg(MatrixState(matrix)));
}

// ---- paper text

TVLRRecordingTextCanvas::TVLRRecordingTextCanvas(TVLROpLog* log) : fLog(log ? log : &fOwn) {}

void TVLRRecordingTextCanvas::SetWorldTransform(const TKVTXForm& m) {
    fWorld = m;
}
TKVTXForm TVLRRecordingTextCanvas::WorldTransform() const {
    return fWorld;
}
void TVLRRecordingTextCanvas::TextOut(float x, float y, const QString& text) {
    fLog->Add({QStringLiteral("TextOut"), {x, y}, text, Font.Describe(), fWorld.ToTransform()});
}

} // namespace kvt
