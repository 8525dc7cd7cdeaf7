#include "draw/editor/InPlaceText.h"

#include <algorithm>

namespace kvt {

namespace {

using TSegments = std::vector<TRichTextDrawSegment>;

// One line: its pieces [First, Last) and the caret count before its first piece.
struct TLine {
    size_t First = 0;
    size_t Last = 0;
    int32_t Before = 0;
};

int32_t Count(const TRichTextDrawSegment& aSeg) {
    return static_cast<int32_t>(aSeg.Text.size()) + (aSeg.IsLineBreak ? 1 : 0);
}

std::vector<TLine> Lines(const TSegments& aSegs) {
    std::vector<TLine> lines;
    int32_t before = 0;
    for (size_t i = 0; i < aSegs.size(); ++i) {
        if (i == 0 || aSegs[i].bY != aSegs[i - 1].bY) lines.push_back({i, i, before});
        lines.back().Last = i + 1;
        before += Count(aSegs[i]);
    }
    return lines;
}

const TRichTextFormat& FormatOf(const TCaretLayout& aLayout, const TRichTextDrawSegment& aSeg) {
    static const TRichTextFormat kNone;
    const auto& formats = *aLayout.Formats;
    return aSeg.FormatIdx >= 0 && size_t(aSeg.FormatIdx) < formats.size()
               ? formats[size_t(aSeg.FormatIdx)]
               : kNone;
}

double SegWidth(const TCaretLayout& aLayout, const TRichTextDrawSegment& aSeg) {
    return aLayout.BaseToPixels(aSeg.Width);
}

// The line's left offset inside the available width, by its first piece's alignment.
double LineOffset(const TCaretLayout& aLayout, const TLine& aLine) {
    const TSegments& segs = *aLayout.Segments;
    double width = 0;
    for (size_t i = aLine.First; i < aLine.Last; ++i)
        width += SegWidth(aLayout, segs[i]);
    double offset = 0;
    switch (segs[aLine.First].HorzAlign) {
    case haCenter: offset = (aLayout.AvailableWidth - width) / 2; break;
    case haRight: offset = aLayout.AvailableWidth - width; break;
    default: break;
    }
    return std::max(0.0, offset);
}

// The characters of a line, without the forced break that ends it.
int32_t LineChars(const TSegments& aSegs, const TLine& aLine) {
    int32_t n = 0;
    for (size_t i = aLine.First; i < aLine.Last; ++i)
        n += static_cast<int32_t>(aSegs[i].Text.size());
    return n;
}

} // namespace

std::optional<TCaretHit> TInPlaceText::HitTest(const TCaretLayout& aLayout, double aX, double aY) {
    if (aLayout.Segments == nullptr || aLayout.Segments->empty()) return std::nullopt;
    const TSegments& segs = *aLayout.Segments;
    const std::vector<TLine> lines = Lines(segs);
    size_t chosen = lines.size();
    double nearest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const double top = aLayout.BaseToPixels(double(segs[lines[l].First].bY));
        const double bottom =
            l + 1 < lines.size()
                ? aLayout.BaseToPixels(double(segs[lines[l + 1].First].bY))
                : top + aLayout.LastLineHeight(FormatOf(aLayout, segs[lines[l].First]));
        if (top <= aY && aY < bottom) {
            chosen = l;
            break;
        }
        const double distance = aY >= bottom ? aY - bottom : top - aY;
        if (chosen == lines.size() || distance < nearest) {
            chosen = l;
            nearest = distance;
        }
    }
    const TLine& line = lines[chosen];
    TCaretHit hit{line.Before, int32_t(line.First), 0};
    double x = LineOffset(aLayout, line);
    if (aX < x) return hit;
    for (size_t i = line.First; i < line.Last; ++i) {
        const TRichTextDrawSegment& s = segs[i];
        const double w = SegWidth(aLayout, s);
        if (aX >= x && aX < x + w) {
            hit.SegIndex = int32_t(i);
            const TRichTextFormat& f = FormatOf(aLayout, s);
            double previous = 0;
            for (int32_t k = 1; k <= s.Text.size(); ++k) {
                const double prefix = aLayout.TextWidth(s.Text.left(k), f);
                if (aX <= x + prefix - (prefix - previous) / 2) {
                    hit.CharInSeg = k - 1;
                    hit.CharPos += k - 1;
                    return hit;
                }
                previous = prefix;
            }
            hit.CharInSeg = int32_t(s.Text.size());
            hit.CharPos += int32_t(s.Text.size());
            return hit;
        }
        hit.CharPos += int32_t(s.Text.size());
        x += w;
    }
    // Right of the line: its end, before the break that ends it.
    hit.CharPos = line.Before + LineChars(segs, line);
    return hit;
}

namespace {

// The caret's line and its x in the frame.
struct TCaretAt {
    size_t Line = 0;
    double X = 0;
};

TCaretAt CaretOn(const TCaretLayout& aLayout, const std::vector<TLine>& aLines, int32_t aPos) {
    const TSegments& segs = *aLayout.Segments;
    // The caret's piece and its offset in it.
    size_t seg = segs.size() - 1;
    int32_t offset = int32_t(segs.back().Text.size());
    int32_t before = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
        const int32_t end = before + int32_t(segs[i].Text.size());
        if (end >= aPos) {
            seg = i;
            offset = std::max(0, aPos - before);
            break;
        }
        before += Count(segs[i]);
    }
    TCaretAt at;
    while (at.Line + 1 < aLines.size() && aLines[at.Line + 1].First <= seg)
        ++at.Line;
    const TLine& line = aLines[at.Line];
    at.X = LineOffset(aLayout, line);
    for (size_t i = line.First; i < seg; ++i)
        at.X += SegWidth(aLayout, segs[i]);
    at.X += aLayout.TextWidth(segs[seg].Text.left(offset), FormatOf(aLayout, segs[seg]));
    return at;
}

} // namespace

std::optional<std::pair<double, int64_t>> TInPlaceText::CaretPoint(const TCaretLayout& aLayout,
                                                                   int32_t aPos) {
    if (aLayout.Segments == nullptr || aLayout.Segments->empty()) return std::nullopt;
    const std::vector<TLine> lines = Lines(*aLayout.Segments);
    const TCaretAt at = CaretOn(aLayout, lines, aPos);
    return std::make_pair(at.X, (*aLayout.Segments)[lines[at.Line].First].bY);
}

int32_t TInPlaceText::LineMove(const TCaretLayout& aLayout, int32_t aPos, bool aUp) {
    if (aLayout.Segments == nullptr || aLayout.Segments->empty()) return aPos;
    const TSegments& segs = *aLayout.Segments;
    const std::vector<TLine> lines = Lines(segs);
    const TCaretAt at = CaretOn(aLayout, lines, aPos);
    const TLine& line = lines[at.Line];
    const double x = at.X;

    // The nearest line below or above by position, not by order.
    const int64_t y = segs[line.First].bY;
    std::optional<size_t> target;
    for (size_t l = 0; l < lines.size(); ++l) {
        const int64_t ly = segs[lines[l].First].bY;
        if (aUp ? ly < y : ly > y) {
            if (!target ||
                (aUp ? ly > segs[lines[*target].First].bY : ly < segs[lines[*target].First].bY))
                target = l;
        }
    }
    if (!target) return aPos;
    const TLine& to = lines[*target];
    int32_t result = to.Before;
    double left = LineOffset(aLayout, to);
    if (x < left) return result;
    for (size_t i = to.First; i < to.Last; ++i) {
        const TRichTextDrawSegment& s = segs[i];
        const double w = SegWidth(aLayout, s);
        if (x >= left && x < left + w) {
            // The nearest character boundary, as a click takes it: taking the first character
            // whose end reaches x would move the caret one column left on every line.
            const TRichTextFormat& f = FormatOf(aLayout, s);
            double previous = 0;
            for (int32_t k = 1; k <= s.Text.size(); ++k) {
                const double prefix = aLayout.TextWidth(s.Text.left(k), f);
                if (x <= left + prefix - (prefix - previous) / 2) return result + k - 1;
                previous = prefix;
            }
            return result + int32_t(s.Text.size());
        }
        result += int32_t(s.Text.size());
        left += w;
    }
    return to.Before + LineChars(segs, to);
}

std::optional<std::pair<int32_t, int32_t>>
TInPlaceText::WordSelection(const std::vector<TRichTextDrawSegment>& aSegments, int32_t aSegIndex) {
    if (aSegIndex < 0 || size_t(aSegIndex) >= aSegments.size()) return std::nullopt;
    const auto space = [&](size_t i) { return aSegments[i].Text == u" "; };
    const auto sameLine = [&](size_t a, size_t b) { return aSegments[a].bY == aSegments[b].bY; };
    size_t first = size_t(aSegIndex);
    if (space(first)) {
        std::optional<size_t> word;
        for (size_t i = first; i-- > 0 && sameLine(i, first);)
            if (!space(i)) {
                word = i;
                break;
            }
        if (!word)
            for (size_t i = first + 1; i < aSegments.size() && sameLine(i, first); ++i)
                if (!space(i)) {
                    word = i;
                    break;
                }
        if (!word) return std::nullopt;
        first = *word;
    }
    size_t last = first;
    while (first > 0 && sameLine(first - 1, first) && !space(first - 1))
        --first;
    while (last + 1 < aSegments.size() && sameLine(last + 1, last) && !space(last + 1))
        ++last;
    int32_t start = 0;
    for (size_t i = 0; i < first; ++i)
        start += Count(aSegments[i]);
    int32_t length = 0;
    for (size_t i = first; i <= last; ++i)
        length += Count(aSegments[i]);
    return std::make_pair(start, start + length);
}

QString TInPlaceText::LaidOutText(const std::vector<TRichTextDrawSegment>& aSegments) {
    QString text;
    for (const TRichTextDrawSegment& s : aSegments) {
        text += s.Text;
        if (s.IsLineBreak) text += u'\n';
    }
    return text;
}

int32_t TInPlaceText::TextCaretAt(const QString& aText, double aX,
                                  const std::function<double(const QString&)>& aWidth) {
    if (aX <= 0) return 0;
    double previous = 0;
    for (int32_t k = 1; k <= aText.size(); ++k) {
        const double prefix = aWidth(aText.left(k));
        if (aX <= prefix - (prefix - previous) / 2) return k - 1;
        previous = prefix;
    }
    return int32_t(aText.size());
}

} // namespace kvt
