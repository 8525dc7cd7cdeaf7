#pragma once

// The recording back ends of the two faces: one operation per call, with its numbers, the
// whole paint, pen, brush or font state and the transform, kept in order in a log that tests
// compare with tables of expected operations. Text extents are measured as the painter back
// ends draw.

#include "draw/canvas/PaperFace.h"
#include "draw/canvas/ScreenFace.h"

#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kvt {

struct TVLROp {
    QString Name;
    std::vector<double> Args;
    QString Text;      // the text of a text operation, else empty
    QString State;     // paint, pen, brush or font, as "key=value" words
    QTransform Matrix; // the face's transform when the operation was made

    // "Name a1 a2 ... "text" key=value ... m=m11,m12,m21,m22,dx,dy" on one line.
    QString Line() const;
};

// The operations of a pass. Recording keeps each one compact (its kind, its numbers and
// indices into tables of the paints, pens, brushes, fonts, paths and transforms it was made
// with); its words are formatted the first time the operation is read. Reads like a constant
// vector of TVLROp; a reference taken from it lasts until the next operation is recorded.
class TVLROpList {
public:
    TVLROpList();
    TVLROpList(const TVLROpList&) = default;
    TVLROpList(TVLROpList&&) = default;
    TVLROpList& operator=(const TVLROpList&) = default;
    TVLROpList& operator=(TVLROpList&&) = default;
    ~TVLROpList();

    size_t size() const { return fT.Records.size(); }
    bool empty() const { return fT.Records.empty(); }
    const TVLROp& operator[](size_t i) const { return Made()[i]; }
    const TVLROp& at(size_t i) const { return Made().at(i); }
    const TVLROp& front() const { return Made().front(); }
    const TVLROp& back() const { return Made().back(); }
    const TVLROp* data() const { return Made().data(); }
    std::vector<TVLROp>::const_iterator begin() const { return Made().begin(); }
    std::vector<TVLROp>::const_iterator end() const { return Made().end(); }

private:
    friend class TVLROpLog;
    friend class TVLRRecordingCanvas;
    friend class TVLRRecordingGraphics;
    friend class TVLRRecordingTextCanvas;

    // What stands before the style in an operation's state words.
    enum class TPrefix : uint8_t { None, Path, PathRule, Words };
    // The style: the screen paint, the paper pen or brush, a screen font with a paint, the
    // paper text font, or a colour.
    enum class TStyle : uint8_t { None, Paint, Pen, Brush, FontPaint, GdiFont, Color };
    // Words after the style.
    enum TTail : uint8_t { tNone = 0, tRuleWinding = 1, tRuleEvenOdd = 2, tAa0 = 4, tAa1 = 8 };
    static constexpr uint32_t kNone = UINT32_MAX;
    // The name of a record that stands for an operation given whole (Side indexes it).
    static constexpr uint8_t kGiven = UINT8_MAX;

    struct TRecord {
        uint8_t Name = 0;
        TPrefix Prefix = TPrefix::None;
        TStyle Style = TStyle::None;
        uint8_t Tail = tNone;
        bool PathEvenOdd = false;
        // The first of the path's elements (Path, PathRule) or the words (Words) before the
        // style.
        uint32_t Side = kNone;
        uint32_t SideCount = 0;
        uint32_t Index = kNone; // the paint, pen, brush or paper font; the colour itself
        uint32_t Font = kNone;  // the screen font of a text
        uint32_t Text = kNone;  // the first character of the text; kNone: no text
        uint32_t TextCount = 0;
        uint32_t Matrix = 0;
        uint32_t ArgsFrom = 0;
        uint32_t ArgsCount = 0;
    };

    void Clear();
    // The index of one of the last aReach entries of table that equals v, else of v added.
    template <size_t aReach = 1, class T, class Eq>
    static uint32_t Intern(std::vector<T>& table, const T& v, Eq eq) {
        const size_t n = table.size();
        for (size_t i = n, from = n > aReach ? n - aReach : 0; i-- > from;)
            if (eq(table[i], v)) return uint32_t(i);
        table.push_back(v);
        return uint32_t(n);
    }
    TRecord& Add(uint8_t name, const QTransform& matrix);
    void Add(TVLROp op);
    void AddArgs(TRecord& r, std::initializer_list<double> args);
    void AddRectArgs(TRecord& r, const QRectF& rect);
    void AddPointArgs(TRecord& r, const std::vector<QPointF>& points);
    void SetPath(TRecord& r, const QPainterPath& path);
    void SetWords(TRecord& r, QString words);
    void SetPaint(TRecord& r, const TVLRPaint& paint);
    void SetText(TRecord& r, const QString& text);
    TVLROp Make(const TRecord& r) const;
    QString StyleWords(const TRecord& r) const;
    const std::vector<TVLROp>& Made() const;

    // The tables the operations are recorded into. A list keeps their memory when cleared, and
    // hands it on when it goes to the next list made on its thread: a pass recorded into a new
    // list then writes into memory already grown and in use, as into one cleared, instead of
    // growing every table again, copying it at each step and touching new pages.
    struct TTables {
        std::vector<TRecord> Records;
        std::vector<double> Args;
        std::vector<QTransform> Matrices;
        std::vector<TVLRPaint> Paints;
        std::vector<TVLRPen> Pens;
        std::vector<TVLRBrush> Brushes;
        std::vector<TVLRFont> Fonts;
        std::vector<TVLRGdiFont> GdiFonts;
        // Paths and texts are copied, not shared: an item's own path or text is then freed
        // where the item is done with it, while the memory is still warm.
        std::vector<QPainterPath::Element> Elements;
        std::vector<QString> Words;
        std::vector<char16_t> Chars;
        std::vector<TVLROp> Given;

        void Clear();
        size_t Bytes() const;
    };
    // This thread's tables handed on by a list that went, if any; a list takes them when made.
    static thread_local TTables* tSpare;
    static thread_local bool tSpareGone; // the thread is ending: nothing more is kept

    TTables fT;
    // The operations formatted so far, in order, and the words of the last style described
    // (operations in a row mostly share theirs).
    mutable std::vector<TVLROp> fMade;
    mutable TStyle fWordsStyle = TStyle::None;
    mutable uint32_t fWordsIndex = kNone;
    mutable uint32_t fWordsFont = kNone;
    mutable QString fStyleWords;
};

// The operations of a pass; both faces of a context may share one log.
class TVLROpLog {
public:
    TVLROpList Ops;

    // Adds an operation made elsewhere (a part of another log).
    void Add(TVLROp op) { Ops.Add(std::move(op)); }
    void Clear() { Ops.Clear(); }
    // The lines of the operations named name (all when empty).
    QStringList Lines(const QString& name = {}) const;
};

// Formats a number the way recorded lines do: up to four decimals, no trailing zeros.
QString KVTOpNumber(double v);

class TVLRRecordingCanvas : public TVLRCanvas {
public:
    // Records into log, or into a log of its own when none is given.
    explicit TVLRRecordingCanvas(TVLROpLog* log = nullptr);

    TVLROpLog& Log() { return *fLog; }

    void Save() override;
    void Restore() override;
    void Translate(float dx, float dy) override;
    void Scale(float sx, float sy) override;
    void Rotate(float degrees) override;
    void Concat(const QTransform& m) override;
    void SetMatrix(const QTransform& m) override;
    void ResetMatrix() override;
    QTransform TotalMatrix() const override;
    void ClipRect(const QRectF& r, bool antiAlias = false) override;
    void ClipPath(const QPainterPath& p, bool antiAlias = false) override;

    void Clear(TAlphaColor color) override;
    void DrawLine(float x1, float y1, float x2, float y2, const TVLRPaint& paint) override;
    void DrawPoints(TVLRPointMode mode, const std::vector<QPointF>& points,
                    const TVLRPaint& paint) override;
    void DrawRect(const QRectF& r, const TVLRPaint& paint) override;
    void DrawRoundRect(const QRectF& r, float rx, float ry, const TVLRPaint& paint) override;
    void DrawOval(const QRectF& r, const TVLRPaint& paint) override;
    void DrawCircle(float cx, float cy, float radius, const TVLRPaint& paint) override;
    void DrawArc(const QRectF& r, float startAngle, float sweepAngle, bool useCenter,
                 const TVLRPaint& paint) override;
    void DrawPath(const QPainterPath& path, const TVLRPaint& paint) override;
    void DrawText(const QString& text, float x, float y, const TVLRFont& font,
                  const TVLRPaint& paint) override;
    void DrawImageRect(const QImage& image, const QRectF& src, const QRectF& dst,
                       const TVLRPaint& paint, const TVLRColorMatrix* matrix = nullptr) override;

private:
    TVLROpList::TRecord& Add(uint8_t name);
    TVLROpList::TRecord& Add(uint8_t name, const TVLRPaint& paint);

    TVLROpLog fOwn;
    TVLROpLog* fLog;
    QTransform fMatrix;
    std::vector<QTransform> fSaved;
};

class TVLRRecordingGraphics : public TVLRGraphics {
public:
    explicit TVLRRecordingGraphics(TVLROpLog* log = nullptr);

    TVLROpLog& Log() { return *fLog; }

    int Save() override;
    void Restore(int state) override;
    void TranslateTransform(float dx, float dy) override;
    void ScaleTransform(float sx, float sy) override;
    void RotateTransform(float degrees) override;
    void SetTransform(const QTransform& m) override;
    void ResetTransform() override;
    QTransform Transform() const override;
    void SetClip(const QRectF& r) override;
    void SetClip(const QPainterPath& p) override;
    void ResetClip() override;
    void SetSmoothing(bool antiAlias) override;
    bool Smoothing() const override;

    void DrawLine(const TVLRPen& pen, float x1, float y1, float x2, float y2) override;
    void DrawLines(const TVLRPen& pen, const std::vector<QPointF>& points) override;
    void DrawRectangle(const TVLRPen& pen, const QRectF& r) override;
    void FillRectangle(const TVLRBrush& brush, const QRectF& r) override;
    void DrawEllipse(const TVLRPen& pen, const QRectF& r) override;
    void FillEllipse(const TVLRBrush& brush, const QRectF& r) override;
    void DrawArc(const TVLRPen& pen, const QRectF& r, float startAngle, float sweepAngle) override;
    void DrawPie(const TVLRPen& pen, const QRectF& r, float startAngle, float sweepAngle) override;
    void FillPie(const TVLRBrush& brush, const QRectF& r, float startAngle,
                 float sweepAngle) override;
    void DrawPolygon(const TVLRPen& pen, const std::vector<QPointF>& points) override;
    void FillPolygon(const TVLRBrush& brush, const std::vector<QPointF>& points,
                     bool winding = false) override;
    void DrawBeziers(const TVLRPen& pen, const std::vector<QPointF>& points) override;
    void DrawPath(const TVLRPen& pen, const QPainterPath& path) override;
    void FillPath(const TVLRBrush& brush, const QPainterPath& path) override;
    void DrawImage(const QImage& image, const QRectF& dst, const QRectF& src,
                   const TVLRColorMatrix* matrix = nullptr) override;

private:
    TVLROpList::TRecord& Add(uint8_t name);
    TVLROpList::TRecord& Add(uint8_t name, const TVLRPen& pen);
    TVLROpList::TRecord& Add(uint8_t name, const TVLRBrush& brush);

    TVLROpLog fOwn;
    TVLROpLog* fLog;
    QTransform fMatrix;
    bool fSmoothing = false;
    std::vector<QTransform> fSaved;
};

class TVLRRecordingTextCanvas : public TVLRTextCanvas {
public:
    explicit TVLRRecordingTextCanvas(TVLROpLog* log = nullptr);

    TVLROpLog& Log() { return *fLog; }

    void SetWorldTransform(const TKVTXForm& m) override;
    TKVTXForm WorldTransform() const override;
    void TextOut(float x, float y, const QString& text) override;

private:
    TVLROpLog fOwn;
    TVLROpLog* fLog;
    TKVTXForm fWorld;
};

} // namespace kvt
