#include "draw/editor/RichToolbar.h"

#include "core/items/RichTextLayout.h"
#include "draw/canvas/ScreenFace.h"
#include "draw/editor/RichTagEngine.h"

namespace kvt {

namespace {

const char* const kCaptions[TRichToolbarModel::kButtons] = {"...",  "B",   "I", "U", "aBc",
                                                            "Size", "Clr", "L", "C", "R"};

// The tag is open at tagged index r: its first r characters hold more openings than closings.
bool OpenAt(const QString& aUpper, qsizetype aR, const QString& aOpen, const QString& aClose) {
    const QString head = aUpper.left(std::max<qsizetype>(0, std::min(aR, aUpper.size())));
    return head.count(aOpen) > head.count(aClose);
}

} // namespace

QString TRichToolbarModel::Caption(int aButton) {
    return aButton >= 0 && aButton < kButtons ? QString::fromLatin1(kCaptions[aButton]) : QString();
}

QString TRichToolbarModel::OpenTag(int aButton) {
    switch (aButton) {
    case rbBold: return QStringLiteral("<B>");
    case rbItalic: return QStringLiteral("<I>");
    case rbUnderline: return QStringLiteral("<U>");
    default: return {};
    }
}

QString TRichToolbarModel::SizeCaption(int aMillimetres) {
    return QStringLiteral("%1 mm").arg(aMillimetres);
}

QString TRichToolbarModel::SizeTag(int aMillimetres) {
    return QStringLiteral("<FS:%1>").arg(aMillimetres * 1000);
}

bool TRichToolbarModel::FontNameFits(const QString& aName) {
    return !aName.isEmpty() && !aName.contains(u'<') && !aName.contains(u'>');
}

QStringList TRichToolbarModel::FontChoices(QStringList aNames) {
    aNames.removeIf([](const QString& aName) { return !FontNameFits(aName); });
    return aNames;
}

std::array<bool, 3> TRichToolbarModel::ActiveStyles(const QString& aRich, int32_t aLo,
                                                    int32_t aHi) {
    std::array<bool, 3> active{};
    if (aLo < 0 || aHi < 0) return active;
    const QString upper = aRich.toUpper();
    const int32_t lo = std::min(aLo, aHi);
    const int32_t hi = std::max(aLo, aHi);
    const auto [ra, rb] = TRichTagEngine::TaggedRange(aRich, lo, hi);
    const int32_t last = lo < hi ? hi - 1 : hi;
    const qsizetype rLast = TRichTextLayout::PlainPosToRichPos(aRich, last);
    for (int i = 0; i < 3; ++i) {
        const QString open = OpenTag(rbBold + i);
        const QString close = QStringLiteral("</") + open.mid(1);
        // Exactly wrapped, or open at the first and at the last selected character.
        const bool wrapped = upper.left(ra).endsWith(open) && upper.mid(rb).startsWith(close);
        active[size_t(i)] =
            wrapped || (OpenAt(upper, ra, open, close) && OpenAt(upper, rLast, open, close));
    }
    return active;
}

void TRichToolbarModel::Place(float aX, float aYTop, float aYBottom, float aClientW, float aClientH,
                              const std::array<bool, 3>& aActive) {
    float x = aX;
    if (x < 0) x = 0;
    if (x + kWidth > aClientW) x = aClientW - kWidth;
    float top = aYTop - kHeight - 4;
    if (top < 0) top = aYBottom + 4;
    if (top + kHeight > aClientH) top = aClientH - kHeight;
    fPanel = QRectF(x, top, kWidth, kHeight);
    for (int i = 0; i < kButtons; ++i)
        fRects[size_t(i)] = QRectF(x + 30 * i + 4, top + 4, 26, 22);
    fActive = aActive;
    fVisible = true;
}

std::optional<int> TRichToolbarModel::HitTest(const QPointF& aPoint) const {
    if (!fVisible) return std::nullopt;
    for (int i = 0; i < kButtons; ++i) {
        // Left and top edges inside, right and bottom outside.
        const QRectF& r = fRects[size_t(i)];
        if (aPoint.x() >= r.left() && aPoint.x() < r.right() && aPoint.y() >= r.top() &&
            aPoint.y() < r.bottom())
            return i;
    }
    return std::nullopt;
}

void TRichToolbarModel::Paint(TVLRCanvas& aCanvas) const {
    if (!fVisible) return;
    TVLRPaint paint;
    paint.SetAntiAlias(true);
    TVLRFont font;
    font.Size = 11;
    // The panel is translucent: its alpha is $F0.
    paint.SetStyle(psFill);
    paint.SetColor(0xF0F0F0FFu);
    aCanvas.DrawRoundRect(fPanel, 4, 4, paint);
    paint.SetStyle(psStroke);
    paint.SetStrokeWidth(1);
    paint.SetColor(0xFFC0C0C0u);
    aCanvas.DrawRoundRect(fPanel, 4, 4, paint);
    for (int i = 0; i < kButtons; ++i) {
        const QRectF& r = fRects[size_t(i)];
        const bool active = i >= rbBold && i <= rbUnderline && fActive[size_t(i - rbBold)];
        paint.SetStyle(psFill);
        paint.SetColor(active ? 0xFFD8E8FFu : 0xFFFFFFFFu);
        aCanvas.DrawRoundRect(r, 3, 3, paint);
        paint.SetStyle(psStroke);
        paint.SetColor(0xFF808080u);
        aCanvas.DrawRoundRect(r, 3, 3, paint);
        paint.SetStyle(psFill);
        paint.SetColor(0xFF000000u);
        const QString caption = Caption(i);
        aCanvas.DrawText(caption, float(r.left() + 13 - font.MeasureText(caption) / 2),
                         float(r.top() + 16), font, paint);
    }
}

} // namespace kvt
