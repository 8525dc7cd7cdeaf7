#include "draw/canvas/RecordingFaces.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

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

// A path as its elements: move, line and curve points in order, and the fill rule.
QString PathText(const QPainterPath::Element* elements, size_t count) {
    QString out;
    out.reserve(qsizetype(count) * 16);
    for (size_t i = 0; i < count; ++i) {
        const QPainterPath::Element& e = elements[i];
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

// The names of the recorded operations, in the order of RecordedNames.
enum TRecordedName : uint8_t {
    rnSave,
    rnRestore,
    rnTranslate,
    rnScale,
    rnRotate,
    rnConcat,
    rnSetMatrix,
    rnResetMatrix,
    rnClipRect,
    rnClipPath,
    rnClear,
    rnDrawLine,
    rnDrawPoints,
    rnDrawRect,
    rnDrawRoundRect,
    rnDrawOval,
    rnDrawCircle,
    rnDrawArc,
    rnDrawPath,
    rnDrawText,
    rnDrawImageRect,
    rnTranslateTransform,
    rnScaleTransform,
    rnRotateTransform,
    rnSetTransform,
    rnResetTransform,
    rnSetClip,
    rnResetClip,
    rnDrawLines,
    rnDrawRectangle,
    rnFillRectangle,
    rnDrawEllipse,
    rnFillEllipse,
    rnDrawPie,
    rnFillPie,
    rnDrawPolygon,
    rnFillPolygon,
    rnDrawBeziers,
    rnFillPath,
    rnDrawImage,
    rnTextOut,
    rnCount
};

const QString& RecordedName(uint8_t name) {
    static const QString names[rnCount] = {
        QStringLiteral("Save"),           QStringLiteral("Restore"),
        QStringLiteral("Translate"),      QStringLiteral("Scale"),
        QStringLiteral("Rotate"),         QStringLiteral("Concat"),
        QStringLiteral("SetMatrix"),      QStringLiteral("ResetMatrix"),
        QStringLiteral("ClipRect"),       QStringLiteral("ClipPath"),
        QStringLiteral("Clear"),          QStringLiteral("DrawLine"),
        QStringLiteral("DrawPoints"),     QStringLiteral("DrawRect"),
        QStringLiteral("DrawRoundRect"),  QStringLiteral("DrawOval"),
        QStringLiteral("DrawCircle"),     QStringLiteral("DrawArc"),
        QStringLiteral("DrawPath"),       QStringLiteral("DrawText"),
        QStringLiteral("DrawImageRect"),  QStringLiteral("TranslateTransform"),
        QStringLiteral("ScaleTransform"), QStringLiteral("RotateTransform"),
        QStringLiteral("SetTransform"),   QStringLiteral("ResetTransform"),
        QStringLiteral("SetClip"),        QStringLiteral("ResetClip"),
        QStringLiteral("DrawLines"),      QStringLiteral("DrawRectangle"),
        QStringLiteral("FillRectangle"),  QStringLiteral("DrawEllipse"),
        QStringLiteral("FillEllipse"),    QStringLiteral("DrawPie"),
        QStringLiteral("FillPie"),        QStringLiteral("DrawPolygon"),
        QStringLiteral("FillPolygon"),    QStringLiteral("DrawBeziers"),
        QStringLiteral("FillPath"),       QStringLiteral("DrawImage"),
        QStringLiteral("TextOut"),
    };
    return names[name];
}

// The same bits: a transform recorded again is one entry, a -0 stays a -0.
bool SameMatrix(const QTransform& a, const QTransform& b) {
    const auto same = [](double x, double y) {
        return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
    };
    return same(a.m11(), b.m11()) && same(a.m12(), b.m12()) && same(a.m21(), b.m21()) &&
           same(a.m22(), b.m22()) && same(a.dx(), b.dx()) && same(a.dy(), b.dy()) &&
           same(a.m13(), b.m13()) && same(a.m23(), b.m23()) && same(a.m33(), b.m33());
}

bool SamePen(const TVLRPen& a, const TVLRPen& b) {
    return a.Color() == b.Color() && a.Width() == b.Width() && a.DashStyle() == b.DashStyle() &&
           a.DashPattern() == b.DashPattern() && a.DashOffset() == b.DashOffset() &&
           a.StartCap() == b.StartCap() && a.EndCap() == b.EndCap() &&
           a.LineJoin() == b.LineJoin() && a.MiterLimit() == b.MiterLimit() &&
           a.Alignment() == b.Alignment();
}

bool SameFont(const TVLRFont& a, const TVLRFont& b) {
    return a.Family == b.Family && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.ScaleX == b.ScaleX;
}

bool SameGdiFont(const TVLRGdiFont& a, const TVLRGdiFont& b) {
    return a.Name == b.Name && a.Height == b.Height && a.Weight == b.Weight &&
           a.Italic == b.Italic && a.Underline == b.Underline && a.StrikeOut == b.StrikeOut &&
           a.Escapement == b.Escapement && a.Color == b.Color;
}

QString ImageWords(const QImage& image, const TVLRColorMatrix* matrix) {
    return QStringLiteral("image=%1x%2 %3")
        .arg(image.width())
        .arg(image.height())
        .arg(MatrixState(matrix));
}

} // namespace

QString TVLROp::Line() const {
    QString line = Name;
    for (double a : Args) {
        line += QLatin1Char(' ');
        AppendOpNumber(line, a);
    }
    if (!Text.isNull()) line += QLatin1String(" \"") + Text + QLatin1Char('"');
    if (!State.isEmpty()) line += QLatin1Char(' ') + State;
    line += QLatin1Char(' ') + MatrixText(Matrix);
    return line;
}

// ---- the list

void TVLROpList::TTables::Clear() {
    Records.clear();
    Args.clear();
    Matrices.clear();
    Paints.clear();
    Pens.clear();
    Brushes.clear();
    Fonts.clear();
    GdiFonts.clear();
    Elements.clear();
    Words.clear();
    Chars.clear();
    Given.clear();
}

size_t TVLROpList::TTables::Bytes() const {
    const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return bytes(Records) + bytes(Args) + bytes(Matrices) + bytes(Paints) + bytes(Pens) +
           bytes(Brushes) + bytes(Fonts) + bytes(GdiFonts) + bytes(Elements) + bytes(Words) +
           bytes(Chars) + bytes(Given);
}

thread_local TVLROpList::TTables* TVLROpList::tSpare = nullptr;
thread_local bool TVLROpList::tSpareGone = false;

TVLROpList::TVLROpList() {
    if (tSpare != nullptr) fT = std::move(*tSpare);
}

TVLROpList::~TVLROpList() {
    // The tables of a pass of a few thousand items; a list far larger gives its memory back.
    constexpr size_t kMostKept = size_t(64) << 20;
    if (tSpareGone) return;
    const size_t bytes = fT.Bytes();
    if (bytes > kMostKept) return;
    if (tSpare == nullptr) {
        // Made on the first list that goes; when the thread ends, the mark is made first and
        // the tables freed after, so a list that goes later keeps nothing.
        static thread_local TTables spare;
        static thread_local struct TEnd {
            ~TEnd() {
                tSpareGone = true;
                tSpare = nullptr;
            }
        } end;
        tSpare = &spare;
    } else if (tSpare->Bytes() >= bytes) {
        return;
    }
    fT.Clear();
    *tSpare = std::move(fT);
}

void TVLROpList::Clear() {
    fT.Clear();
    fMade.clear();
    fWordsStyle = TStyle::None;
    fWordsIndex = fWordsFont = kNone;
    fStyleWords.clear();
}

TVLROpList::TRecord& TVLROpList::Add(uint8_t name, const QTransform& matrix) {
    TRecord& r = fT.Records.emplace_back();
    r.Name = name;
    r.Matrix = Intern(fT.Matrices, matrix,
                      [](const QTransform& a, const QTransform& b) { return SameMatrix(a, b); });
    r.ArgsFrom = uint32_t(fT.Args.size());
    return r;
}

void TVLROpList::Add(TVLROp op) {
    fT.Given.push_back(std::move(op));
    TRecord& r = fT.Records.emplace_back();
    r.Name = kGiven;
    r.Side = uint32_t(fT.Given.size() - 1);
}

void TVLROpList::AddArgs(TRecord& r, std::initializer_list<double> args) {
    for (double a : args)
        fT.Args.push_back(a);
    r.ArgsCount += uint32_t(args.size());
}

void TVLROpList::AddRectArgs(TRecord& r, const QRectF& rect) {
    const QRectF n = rect.normalized();
    AddArgs(r, {n.left(), n.top(), n.right(), n.bottom()});
}

void TVLROpList::AddPointArgs(TRecord& r, const std::vector<QPointF>& points) {
    for (const QPointF& p : points) {
        fT.Args.push_back(p.x());
        fT.Args.push_back(p.y());
    }
    r.ArgsCount += uint32_t(points.size() * 2);
}

void TVLROpList::SetPath(TRecord& r, const QPainterPath& path) {
    r.Prefix = TPrefix::Path;
    const int count = path.elementCount();
    const size_t from = fT.Elements.size();
    r.Side = uint32_t(from);
    r.SideCount = uint32_t(count);
    for (int i = 0; i < count; ++i)
        fT.Elements.push_back(path.elementAt(i));
}

void TVLROpList::SetWords(TRecord& r, QString words) {
    fT.Words.push_back(std::move(words));
    r.Prefix = TPrefix::Words;
    r.Side = uint32_t(fT.Words.size() - 1);
}

void TVLROpList::SetPaint(TRecord& r, const TVLRPaint& paint) {
    r.Style = TStyle::Paint;
    // An item's fill and its outline, or a line and its terminators, take turns: a paint is
    // looked for among the last few.
    r.Index = Intern<4>(fT.Paints, paint, std::equal_to<>());
}

void TVLROpList::SetText(TRecord& r, const QString& text) {
    if (text.isNull()) return;
    r.Text = uint32_t(fT.Chars.size());
    r.TextCount = uint32_t(text.size());
    fT.Chars.insert(fT.Chars.end(), text.utf16(), text.utf16() + text.size());
}

QString TVLROpList::StyleWords(const TRecord& r) const {
    if (r.Style == fWordsStyle && r.Index == fWordsIndex && r.Font == fWordsFont)
        return fStyleWords;
    QString words;
    switch (r.Style) {
    case TStyle::None: break;
    case TStyle::Paint: words = fT.Paints[r.Index].Describe(); break;
    case TStyle::Pen: words = fT.Pens[r.Index].Describe(); break;
    case TStyle::Brush: words = fT.Brushes[r.Index].Describe(); break;
    case TStyle::FontPaint:
        words = fT.Fonts[r.Font].Describe() + QLatin1Char(' ') + fT.Paints[r.Index].Describe();
        break;
    case TStyle::GdiFont: words = fT.GdiFonts[r.Index].Describe(); break;
    case TStyle::Color:
        words = QStringLiteral("color=#") +
                QStringLiteral("%1").arg(r.Index, 8, 16, QLatin1Char('0')).toUpper();
        break;
    }
    fWordsStyle = r.Style;
    fWordsIndex = r.Index;
    fWordsFont = r.Font;
    fStyleWords = words;
    return words;
}

TVLROp TVLROpList::Make(const TRecord& r) const {
    if (r.Name == kGiven) return fT.Given[r.Side];
    TVLROp op;
    op.Name = RecordedName(r.Name);
    op.Args.assign(fT.Args.begin() + r.ArgsFrom, fT.Args.begin() + r.ArgsFrom + r.ArgsCount);
    // Empty but not null: the line shows the quotes.
    if (r.Text != kNone)
        op.Text = r.TextCount == 0
                      ? QString(QLatin1StringView(""))
                      : QString(reinterpret_cast<const QChar*>(fT.Chars.data() + r.Text),
                                qsizetype(r.TextCount));
    op.Matrix = fT.Matrices[r.Matrix];
    // The words in order: what comes before the style, the style, then the rule and the
    // smoothing, one space between each.
    QString& state = op.State;
    const auto word = [&state](const QString& w) {
        if (!state.isEmpty()) state += QLatin1Char(' ');
        state += w;
    };
    switch (r.Prefix) {
    case TPrefix::None: break;
    case TPrefix::Path:
        word(QStringLiteral("path=[%1]").arg(PathText(fT.Elements.data() + r.Side, r.SideCount)));
        break;
    case TPrefix::PathRule:
        word(QStringLiteral("path=[%1] rule=%2")
                 .arg(PathText(fT.Elements.data() + r.Side, r.SideCount),
                      QLatin1String(r.PathEvenOdd ? "evenodd" : "winding")));
        break;
    case TPrefix::Words: word(fT.Words[r.Side]); break;
    }
    if (r.Style != TStyle::None) {
        if (state.isEmpty())
            state = StyleWords(r);
        else
            word(StyleWords(r));
    }
    if (r.Tail & tRuleWinding) word(QStringLiteral("rule=winding"));
    if (r.Tail & tRuleEvenOdd) word(QStringLiteral("rule=evenodd"));
    if (r.Tail & tAa0) word(QStringLiteral("aa=0"));
    if (r.Tail & tAa1) word(QStringLiteral("aa=1"));
    return op;
}

const std::vector<TVLROp>& TVLROpList::Made() const {
    if (fMade.size() < fT.Records.size()) {
        fMade.reserve(fT.Records.size());
        for (size_t i = fMade.size(); i < fT.Records.size(); ++i)
            fMade.push_back(Make(fT.Records[i]));
    }
    return fMade;
}

QStringList TVLROpLog::Lines(const QString& name) const {
    QStringList lines;
    for (const TVLROp& op : Ops)
        if (name.isEmpty() || op.Name == name) lines << op.Line();
    return lines;
}

// ---- screen

TVLRRecordingCanvas::TVLRRecordingCanvas(TVLROpLog* log) : fLog(log ? log : &fOwn) {}

TVLROpList::TRecord& TVLRRecordingCanvas::Add(uint8_t name) {
    return fLog->Ops.Add(name, fMatrix);
}

TVLROpList::TRecord& TVLRRecordingCanvas::Add(uint8_t name, const TVLRPaint& paint) {
    TVLROpList::TRecord& r = Add(name);
    fLog->Ops.SetPaint(r, paint);
    return r;
}

void TVLRRecordingCanvas::Save() {
    fSaved.push_back(fMatrix);
    Add(rnSave);
}
void TVLRRecordingCanvas::Restore() {
    if (!fSaved.empty()) {
        fMatrix = fSaved.back();
        fSaved.pop_back();
    }
    Add(rnRestore);
}
void TVLRRecordingCanvas::Translate(float dx, float dy) {
    fMatrix = QTransform::fromTranslate(dx, dy) * fMatrix;
    fLog->Ops.AddArgs(Add(rnTranslate), {dx, dy});
}
void TVLRRecordingCanvas::Scale(float sx, float sy) {
    fMatrix = QTransform::fromScale(sx, sy) * fMatrix;
    fLog->Ops.AddArgs(Add(rnScale), {sx, sy});
}
void TVLRRecordingCanvas::Rotate(float degrees) {
    fMatrix = QTransform().rotate(degrees) * fMatrix;
    fLog->Ops.AddArgs(Add(rnRotate), {degrees});
}
void TVLRRecordingCanvas::Concat(const QTransform& m) {
    fMatrix = m * fMatrix;
    fLog->Ops.AddArgs(Add(rnConcat), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
}
void TVLRRecordingCanvas::SetMatrix(const QTransform& m) {
    fMatrix = m;
    fLog->Ops.AddArgs(Add(rnSetMatrix), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
}
void TVLRRecordingCanvas::ResetMatrix() {
    fMatrix = QTransform();
    Add(rnResetMatrix);
}
QTransform TVLRRecordingCanvas::TotalMatrix() const {
    return fMatrix;
}
void TVLRRecordingCanvas::ClipRect(const QRectF& r, bool antiAlias) {
    TVLROpList::TRecord& op = Add(rnClipRect);
    fLog->Ops.AddRectArgs(op, r);
    op.Tail = antiAlias ? TVLROpList::tAa1 : TVLROpList::tAa0;
}
void TVLRRecordingCanvas::ClipPath(const QPainterPath& p, bool antiAlias) {
    TVLROpList::TRecord& op = Add(rnClipPath);
    fLog->Ops.SetPath(op, p);
    op.Tail = antiAlias ? TVLROpList::tAa1 : TVLROpList::tAa0;
}
void TVLRRecordingCanvas::Clear(TAlphaColor color) {
    TVLROpList::TRecord& op = Add(rnClear);
    op.Style = TVLROpList::TStyle::Color;
    op.Index = color;
}
void TVLRRecordingCanvas::DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) {
    fLog->Ops.AddArgs(Add(rnDrawLine, paint), {x1, y1, x2, y2});
}
void TVLRRecordingCanvas::DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                                     const TVLRPaint& paint) {
    static const QString names[] = {QStringLiteral("mode=points"), QStringLiteral("mode=lines"),
                                    QStringLiteral("mode=polygon")};
    TVLROpList::TRecord& op = Add(rnDrawPoints, paint);
    fLog->Ops.AddPointArgs(op, points);
    fLog->Ops.SetWords(op, names[mode]);
}
void TVLRRecordingCanvas::DrawRect(const QRectF& r, const TVLRPaint& paint) {
    fLog->Ops.AddRectArgs(Add(rnDrawRect, paint), r);
}
void TVLRRecordingCanvas::DrawRoundRect(const QRectF& r, float rx, float ry,
                                        const TVLRPaint& paint) {
    TVLROpList::TRecord& op = Add(rnDrawRoundRect, paint);
    fLog->Ops.AddRectArgs(op, r);
    fLog->Ops.AddArgs(op, {rx, ry});
}
void TVLRRecordingCanvas::DrawOval(const QRectF& r, const TVLRPaint& paint) {
    fLog->Ops.AddRectArgs(Add(rnDrawOval, paint), r);
}
void TVLRRecordingCanvas::DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) {
    fLog->Ops.AddArgs(Add(rnDrawCircle, paint), {cx, cy, radius});
}
void TVLRRecordingCanvas::DrawArc(const QRectF& r, float startAngle, float sweepAngle,
                                  bool useCenter, const TVLRPaint& paint) {
    TVLROpList::TRecord& op = Add(rnDrawArc, paint);
    fLog->Ops.AddRectArgs(op, r);
    fLog->Ops.AddArgs(op, {startAngle, sweepAngle, useCenter ? 1.0 : 0.0});
}
void TVLRRecordingCanvas::DrawPath(const QPainterPath& path, const TVLRPaint& paint) {
    fLog->Ops.SetPath(Add(rnDrawPath, paint), path);
}
void TVLRRecordingCanvas::DrawText(const QString& text, float x, float y, const TVLRFont& font,
                                   const TVLRPaint& paint) {
    TVLROpList& ops = fLog->Ops;
    TVLROpList::TRecord& op = Add(rnDrawText, paint);
    ops.AddArgs(op, {x, y});
    op.Style = TVLROpList::TStyle::FontPaint;
    op.Font = TVLROpList::Intern(ops.fT.Fonts, font, SameFont);
    ops.SetText(op, text);
}
void TVLRRecordingCanvas::DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                                        const TVLRPaint& paint, const TVLRColorMatrix* matrix) {
    TVLROpList::TRecord& op = Add(rnDrawImageRect, paint);
    fLog->Ops.AddRectArgs(op, src);
    fLog->Ops.AddRectArgs(op, dst);
    fLog->Ops.SetWords(op, ImageWords(image, matrix));
}

// ---- paper graphics

TVLRRecordingGraphics::TVLRRecordingGraphics(TVLROpLog* log) : fLog(log ? log : &fOwn) {}

TVLROpList::TRecord& TVLRRecordingGraphics::Add(uint8_t name) {
    TVLROpList::TRecord& r = fLog->Ops.Add(name, fMatrix);
    r.Tail = fSmoothing ? TVLROpList::tAa1 : TVLROpList::tAa0;
    return r;
}

TVLROpList::TRecord& TVLRRecordingGraphics::Add(uint8_t name, const TVLRPen& pen) {
    TVLROpList::TRecord& r = Add(name);
    r.Style = TVLROpList::TStyle::Pen;
    r.Index = TVLROpList::Intern(fLog->Ops.fT.Pens, pen, SamePen);
    return r;
}

TVLROpList::TRecord& TVLRRecordingGraphics::Add(uint8_t name, const TVLRBrush& brush) {
    TVLROpList::TRecord& r = Add(name);
    r.Style = TVLROpList::TStyle::Brush;
    r.Index =
        TVLROpList::Intern(fLog->Ops.fT.Brushes, brush, [](const TVLRBrush& a, const TVLRBrush& b) {
            return a.Color() == b.Color();
        });
    return r;
}

int TVLRRecordingGraphics::Save() {
    fSaved.push_back(fMatrix);
    Add(rnSave);
    return int(fSaved.size());
}
void TVLRRecordingGraphics::Restore(int state) {
    if (state >= 1 && size_t(state) <= fSaved.size()) {
        fMatrix = fSaved[size_t(state) - 1];
        fSaved.resize(size_t(state) - 1);
    }
    fLog->Ops.AddArgs(Add(rnRestore), {double(state)});
}
void TVLRRecordingGraphics::TranslateTransform(float dx, float dy) {
    fMatrix = QTransform::fromTranslate(dx, dy) * fMatrix;
    fLog->Ops.AddArgs(Add(rnTranslateTransform), {dx, dy});
}
void TVLRRecordingGraphics::ScaleTransform(float sx, float sy) {
    fMatrix = QTransform::fromScale(sx, sy) * fMatrix;
    fLog->Ops.AddArgs(Add(rnScaleTransform), {sx, sy});
}
void TVLRRecordingGraphics::RotateTransform(float degrees) {
    fMatrix = QTransform().rotate(degrees) * fMatrix;
    fLog->Ops.AddArgs(Add(rnRotateTransform), {degrees});
}
void TVLRRecordingGraphics::SetTransform(const QTransform& m) {
    fMatrix = m;
    fLog->Ops.AddArgs(Add(rnSetTransform), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
}
void TVLRRecordingGraphics::ResetTransform() {
    fMatrix = QTransform();
    Add(rnResetTransform);
}
QTransform TVLRRecordingGraphics::Transform() const {
    return fMatrix;
}
void TVLRRecordingGraphics::SetClip(const QRectF& r) {
    fLog->Ops.AddRectArgs(Add(rnSetClip), r);
}
void TVLRRecordingGraphics::SetClip(const QPainterPath& p) {
    fLog->Ops.SetPath(Add(rnSetClip), p);
}
void TVLRRecordingGraphics::ResetClip() {
    Add(rnResetClip);
}
void TVLRRecordingGraphics::SetSmoothing(bool antiAlias) {
    fSmoothing = antiAlias;
}
bool TVLRRecordingGraphics::Smoothing() const {
    return fSmoothing;
}

void TVLRRecordingGraphics::DrawLine(const TVLRPen& pen, float x1, float y1, float x2, float y2) {
    fLog->Ops.AddArgs(Add(rnDrawLine, pen), {x1, y1, x2, y2});
}
void TVLRRecordingGraphics::DrawLines(const TVLRPen& pen, const std::vector<QPointF>& points) {
    fLog->Ops.AddPointArgs(Add(rnDrawLines, pen), points);
}
void TVLRRecordingGraphics::DrawRectangle(const TVLRPen& pen, const QRectF& r) {
    fLog->Ops.AddRectArgs(Add(rnDrawRectangle, pen), r);
}
void TVLRRecordingGraphics::FillRectangle(const TVLRBrush& brush, const QRectF& r) {
    fLog->Ops.AddRectArgs(Add(rnFillRectangle, brush), r);
}
void TVLRRecordingGraphics::DrawEllipse(const TVLRPen& pen, const QRectF& r) {
    fLog->Ops.AddRectArgs(Add(rnDrawEllipse, pen), r);
}
void TVLRRecordingGraphics::FillEllipse(const TVLRBrush& brush, const QRectF& r) {
    fLog->Ops.AddRectArgs(Add(rnFillEllipse, brush), r);
}
void TVLRRecordingGraphics::DrawArc(const TVLRPen& pen, const QRectF& r, float startAngle,
                                    float sweepAngle) {
    TVLROpList::TRecord& op = Add(rnDrawArc, pen);
    fLog->Ops.AddRectArgs(op, r);
    fLog->Ops.AddArgs(op, {startAngle, sweepAngle});
}
void TVLRRecordingGraphics::DrawPie(const TVLRPen& pen, const QRectF& r, float startAngle,
                                    float sweepAngle) {
    TVLROpList::TRecord& op = Add(rnDrawPie, pen);
    fLog->Ops.AddRectArgs(op, r);
    fLog->Ops.AddArgs(op, {startAngle, sweepAngle});
}
void TVLRRecordingGraphics::FillPie(const TVLRBrush& brush, const QRectF& r, float startAngle,
                                    float sweepAngle) {
    TVLROpList::TRecord& op = Add(rnFillPie, brush);
    fLog->Ops.AddRectArgs(op, r);
    fLog->Ops.AddArgs(op, {startAngle, sweepAngle});
}
void TVLRRecordingGraphics::DrawPolygon(const TVLRPen& pen, const std::vector<QPointF>& points) {
    fLog->Ops.AddPointArgs(Add(rnDrawPolygon, pen), points);
}
void TVLRRecordingGraphics::FillPolygon(const TVLRBrush& brush, const std::vector<QPointF>& points,
                                        bool winding) {
    TVLROpList::TRecord& op = Add(rnFillPolygon, brush);
    fLog->Ops.AddPointArgs(op, points);
    op.Tail |= winding ? TVLROpList::tRuleWinding : TVLROpList::tRuleEvenOdd;
}
void TVLRRecordingGraphics::DrawBeziers(const TVLRPen& pen, const std::vector<QPointF>& points) {
    fLog->Ops.AddPointArgs(Add(rnDrawBeziers, pen), points);
}
void TVLRRecordingGraphics::DrawPath(const TVLRPen& pen, const QPainterPath& path) {
    fLog->Ops.SetPath(Add(rnDrawPath, pen), path);
}
void TVLRRecordingGraphics::FillPath(const TVLRBrush& brush, const QPainterPath& path) {
    TVLROpList::TRecord& op = Add(rnFillPath, brush);
    fLog->Ops.SetPath(op, path);
    op.Prefix = TVLROpList::TPrefix::PathRule;
    op.PathEvenOdd = path.fillRule() != Qt::WindingFill;
}
void TVLRRecordingGraphics::DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                                      const TVLRColorMatrix* matrix) {
    TVLROpList::TRecord& op = Add(rnDrawImage);
    fLog->Ops.AddRectArgs(op, dst);
    fLog->Ops.AddRectArgs(op, src);
    fLog->Ops.SetWords(op, ImageWords(image, matrix));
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
    TVLROpList& ops = fLog->Ops;
    TVLROpList::TRecord& op = ops.Add(rnTextOut, fWorld.ToTransform());
    ops.AddArgs(op, {x, y});
    op.Style = TVLROpList::TStyle::GdiFont;
    op.Index = TVLROpList::Intern(ops.fT.GdiFonts, Font, SameGdiFont);
    ops.SetText(op, text);
}

} // namespace kvt
