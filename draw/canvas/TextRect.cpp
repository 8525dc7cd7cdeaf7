#include "draw/canvas/TextRect.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace kvt {

namespace {

// The lines of text broken at CR LF, CR, LF and, within width, after the blanks between
// words; the blanks at a soft break are dropped. A word wider than the width stays whole
// on its line.
QStringList WrapLines(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString para;
    auto flush = [&](const QString& p) {
        QString line;
        qsizetype i = 0;
        const qsizetype n = p.size();
        while (i < n) {
            qsizetype j = i;
            while (j < n && p[j] == u' ')
                ++j;
            qsizetype k = j;
            while (k < n && p[k] != u' ')
                ++k;
            const QString blanks = p.mid(i, j - i);
            const QString word = p.mid(j, k - j);
            if (!line.isEmpty() && !word.isEmpty() &&
                fm.horizontalAdvance(line + blanks + word) > width) {
                lines << line;
                line = word;
            } else {
                line += blanks + word;
            }
            i = k;
        }
        lines << line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            flush(para);
            para.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            para += c;
        }
    }
    flush(para);
    return lines;
}

} // namespace

int32_t DrawTextRect(QPainter& aCanvas, const QRect& aRect, const QString& aText,
                     TKVTHorzAlign hAlign, TKVTVertAlign vAlign, bool aDraw, bool aExtend) {
    const QFontMetrics fm(aCanvas.font(), aCanvas.device());
    const int width = aRect.width();
    const QStringList lines = WrapLines(aText, fm, width);
    const int lh = fm.height();
    // The bottom edge is exclusive.
    int64_t top = aRect.top();
    const int64_t rectBottom = top + aRect.height();
    int64_t bottom = top + int64_t(lines.size()) * lh;
    if (bottom < rectBottom) {
        const int64_t diff = rectBottom - bottom;
        const int64_t shift = vAlign == vaCenter ? diff / 2 : vAlign == vaBottom ? diff : 0;
        top += shift;
        bottom += shift;
    } else if (!aExtend) {
        bottom = rectBottom;
    }
    if (aDraw && !lines.isEmpty()) {
        aCanvas.save();
        aCanvas.setClipRect(QRectF(aRect.left(), double(top), width, double(bottom - top)),
                            Qt::IntersectClip);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QString line = fm.horizontalAdvance(lines[k]) > width
                                     ? fm.elidedText(lines[k], Qt::ElideRight, width)
                                     : lines[k];
            const int w = fm.horizontalAdvance(line);
            int x = aRect.left();
            if (hAlign == haCenter || hAlign == haJustify)
                x += (width - w) / 2;
            else if (hAlign == haRight)
                x += width - w;
            aCanvas.drawText(QPointF(x, double(top + int64_t(k) * lh + fm.ascent())), line);
        }
        aCanvas.restore();
    }
    return int32_t(std::clamp<int64_t>(bottom - top, INT32_MIN, INT32_MAX));
}

void DrawCenteredTextWithEllipsis(QPainter& aCanvas, const QString& aText, const QRect& aRect) {
    const QFontMetrics fm(aCanvas.font(), aCanvas.device());
    QString line = aText;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    line = fm.elidedText(line, Qt::ElideRight, aRect.width());
    aCanvas.drawText(aRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, line);
}

} // namespace kvt
