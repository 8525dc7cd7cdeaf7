#include "core/items/RichTextLayout.h"

#include <QHash>
#include <cmath>
#include <unordered_map>

namespace kvt {

namespace {

// Equal formats share one entry; the index keeps the search linear in the number of runs.
struct TFormatHash {
    size_t operator()(const TRichTextFormat& f) const {
        size_t h = qHash(f.FontName);
        const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<size_t>(f.FontSize));
        mix(f.FontColor);
        mix(f.BackColor);
        mix((f.Bold ? 1u : 0u) | (f.Italic ? 2u : 0u) | (f.Underline ? 4u : 0u) |
            (f.Strikeout ? 8u : 0u));
        return h;
    }
};

struct TFormatEqual {
    bool operator()(const TRichTextFormat& a, const TRichTextFormat& b) const {
        return TRichTextFormat::Equals(a, b);
    }
};

class TFormatIndex {
public:
    explicit TFormatIndex(std::vector<TRichTextFormat>& aFormats) : fFormats(aFormats) {}
    int32_t Find(const TRichTextFormat& aFormat) {
        const auto it = fIndex.find(aFormat);
        if (it != fIndex.end()) return it->second;
        const auto idx = static_cast<int32_t>(fFormats.size());
        fFormats.push_back(aFormat);
        fIndex.emplace(aFormat, idx);
        return idx;
    }

private:
    std::vector<TRichTextFormat>& fFormats;
    std::unordered_map<TRichTextFormat, int32_t, TFormatHash, TFormatEqual> fIndex;
};

bool IsPairedTag(const QString& aName) {
    return aName == u"B" || aName == u"I" || aName == u"U" || aName == u"S" || aName == u"FN" ||
           aName == u"FS" || aName == u"FC" || aName == u"BC";
}

bool HasTagValue(const QString& aName) {
    return aName == u"FN" || aName == u"FS" || aName == u"FC" || aName == u"BC";
}

// "#" skipped; six digits are RRGGBB with full alpha, other lengths the number as written.
void ReadTagColor(QString aValue, TAlphaColor& aColor) {
    if (aValue.startsWith(u'#')) aValue.remove(0, 1);
    bool ok = false;
    const uint32_t v = aValue.toUInt(&ok, 16);
    if (!ok || aValue.isEmpty()) return;
    aColor = aValue.size() == 6 ? (0xFF000000u | v) : v;
}

// 1..100 are millimetres, other integers base units; sizes that are no size (0, negative) are
// ignored and huge ones end at the largest font the inspectors offer.
void ReadTagSize(const QString& aValue, int32_t& aSize) {
    bool ok = false;
    const qlonglong v = aValue.toLongLong(&ok);
    if (!ok || v <= 0) return;
    aSize = v <= 100 ? static_cast<int32_t>(v * 1000)
                     : static_cast<int32_t>(std::min<qlonglong>(v, MaxRichFontSize));
}

bool IsBreakTagAt(const QString& aText, qsizetype i) {
    return i + 4 <= aText.size() &&
           QStringView(aText).mid(i, 4).compare(u"<BR>", Qt::CaseInsensitive) == 0;
}

} // namespace

bool TRichTextLayout::ExtractTag(const QString& aText, int32_t& aPos, QString& aName,
                                 QString& aValue) {
    aName.clear();
    aValue.clear();
    const qsizetype n = aText.size();
    if (aPos < 1 || aPos > n || aText[aPos - 1] != u'<') return false;
    qsizetype i = aPos; // 0-based, just after "<"
    const bool closing = i < n && aText[i] == u'/';
    if (closing) ++i;
    qsizetype start = i;
    while (i < n && aText[i] != u'>' && aText[i] != u':' && aText[i] != u'=')
        ++i;
    aName = aText.mid(start, i - start).toUpper();
    if (i < n && (aText[i] == u':' || aText[i] == u'=')) {
        start = ++i;
        while (i < n && aText[i] != u'>')
            ++i;
        aValue = aText.mid(start, i - start);
    }
    if (i < n && aText[i] == u'>') ++i;
    if (closing) aName.prepend(u'/');
    aPos = static_cast<int32_t>(i + 1);
    return true;
}

void TRichTextLayout::ParseRichTextInto(const QString& aText, const TRichTextFormat& aDefault,
                                        TKVTHorzAlign aDefaultAlign,
                                        std::vector<TRichTextFormat>& aFormats,
                                        std::vector<TRichTextParsedSegment>& aSegments,
                                        bool aDropLineFeeds) {
    aFormats.clear();
    aSegments.clear();
    if (aText.isEmpty()) return;
    TFormatIndex index(aFormats);
    TRichTextFormat cur = aDefault;
    TKVTHorzAlign align = aDefaultAlign;
    std::vector<TRichTextFormat> saved;
    QString pending;
    const auto emitRun = [&](bool aBreak) {
        aSegments.push_back({pending, index.Find(cur), aBreak, align});
        pending.clear();
    };
    const qsizetype n = aText.size();
    qsizetype i = 0;
    QString name, value;
    while (i < n) {
        const QChar c = aText[i];
        if (c == u'<') {
            if (!pending.isEmpty()) emitRun(false);
            int32_t pos = static_cast<int32_t>(i + 1);
            ExtractTag(aText, pos, name, value);
            i = pos - 1;
            const bool closing = name.startsWith(u'/');
            const QString base = closing ? name.mid(1) : name;
            if (IsPairedTag(base)) {
                if (closing) {
                    if (!saved.empty()) {
                        cur = saved.back();
                        saved.pop_back();
                    }
                    continue;
                }
                saved.push_back(cur);
                if (base == u"B") cur.Bold = true;
                else if (base == u"I") cur.Italic = true;
                else if (base == u"U") cur.Underline = true;
                else if (base == u"S") cur.Strikeout = true;
                else if (base == u"FN") cur.FontName = value;
                else if (base == u"FS") ReadTagSize(value, cur.FontSize);
                else if (base == u"FC") ReadTagColor(value, cur.FontColor);
                else ReadTagColor(value, cur.BackColor);
            } else if (name == u"L" || name == u"C" || name == u"R") {
                align = name == u"L" ? haLeft : name == u"C" ? haCenter : haRight;
            } else if (name == u"/L" || name == u"/C" || name == u"/R") {
                align = aDefaultAlign;
            } else if (name == u"BR") {
                emitRun(true);
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            // CR LF and LF CR are one break.
            if (i + 1 < n && (aText[i + 1] == u'\r' || aText[i + 1] == u'\n') && aText[i + 1] != c)
                ++i;
            ++i;
            if (!aDropLineFeeds) emitRun(true);
            continue;
        }
        pending += c;
        ++i;
    }
    if (!pending.isEmpty()) emitRun(false);
}

std::vector<TRichTextLine>
TRichTextLayout::BuildLines(const std::vector<TRichTextFormat>& aFormats,
                            const std::vector<TRichTextParsedSegment>& aSegs) {
    std::vector<TRichTextLine> lines;
    if (aSegs.empty()) return lines;
    lines.emplace_back();
    lines.back().HorzAlign = aSegs.front().HorzAlign;
    for (const TRichTextParsedSegment& s : aSegs) {
        if (s.Text.isEmpty() && !s.IsLineBreak) continue;
        const TRichTextFormat f = s.FormatIdx >= 0 && size_t(s.FormatIdx) < aFormats.size()
                                      ? aFormats[size_t(s.FormatIdx)]
                                      : TRichTextFormat{};
        lines.back().Segments.push_back({s.Text, f, 0, f.FontSize});
        if (s.IsLineBreak) {
            lines.emplace_back();
            lines.back().HorzAlign = s.HorzAlign;
        }
    }
    return lines;
}

QString TRichTextLayout::NormalizeRichTags(const QString& aText) {
    if (aText.isEmpty() || !aText.contains(u'<')) return aText;
    const qsizetype n = aText.size();
    QString out;
    out.reserve(n);
    std::vector<TRichTextOpenTag> stack;
    bool tagLast = false;
    QString lastTag;
    const auto emitTag = [&](const QString& aRaw) {
        out += aRaw;
        tagLast = true;
        lastTag = aRaw.toUpper();
    };
    const auto keyOf = [](const QString& aBase, const QString& aValue) {
        return HasTagValue(aBase) ? aValue.toUpper() : QString();
    };
    qsizetype i = 0;
    QString name, value;
    while (i < n) {
        const QChar c = aText[i];
        if (c != u'<' || i == n - 1) {
            out += c;
            tagLast = false;
            ++i;
            continue;
        }
        int32_t pos = static_cast<int32_t>(i + 1);
        ExtractTag(aText, pos, name, value);
        const qsizetype end = pos - 1;
        const QString raw = aText.mid(i, end - i);
        i = end;
        const bool closing = name.startsWith(u'/');
        const QString base = closing ? name.mid(1) : name;
        if (tagLast && base != u"BR" && raw.toUpper() == lastTag) continue;
        if (!IsPairedTag(base)) {
            emitTag(raw);
            continue;
        }
        if (!closing) {
            const QString key = keyOf(base, value);
            if (!stack.empty() && stack.back().Name == base && stack.back().ValueKey == key)
                continue;
            emitTag(raw);
            stack.push_back({base, key});
            continue;
        }
        if (!stack.empty() && stack.back().Name == base) {
            qsizetype j = i;
            while (j < n && (aText[j] == u' ' || aText[j] == u'\t' || aText[j] == u'\r' ||
                             aText[j] == u'\n'))
                ++j;
            if (j < n && aText[j] == u'<') {
                int32_t p2 = static_cast<int32_t>(j + 1);
                QString name2, value2;
                ExtractTag(aText, p2, name2, value2);
                if (name2 == base && keyOf(base, value2) == stack.back().ValueKey) {
                    // The two runs merge; the whitespace between them stays.
                    out += QStringView(aText).mid(i, j - i);
                    tagLast = false;
                    i = p2 - 1;
                    continue;
                }
            }
            emitTag(raw);
            stack.pop_back();
            continue;
        }
        auto it = stack.rbegin();
        while (it != stack.rend() && it->Name != base)
            ++it;
        if (it == stack.rend()) {
            tagLast = false;
            continue;
        }
        const size_t keep = static_cast<size_t>(stack.rend() - it) - 1;
        while (stack.size() > keep + 1) {
            emitTag(QStringLiteral("</") + stack.back().Name + u'>');
            stack.pop_back();
        }
        emitTag(raw);
        stack.pop_back();
    }
    return out;
}

void TRichTextLayout::CalcPrintLayout(const std::vector<TRichTextParsedSegment>& aSegments,
                                      const std::vector<TRichTextFormat>& aFormats,
                                      std::vector<TRichTextDrawSegment>& aDrawSegments,
                                      int64_t aMaxWidth, int64_t aMaxHeight, int32_t aLineHeight,
                                      float aLineSpacing, TKVTHorzAlign aDefaultAlign,
                                      const TKVTMeasureTextFunc& aMeasure) {
    aDrawSegments.clear();
    if (aSegments.empty()) return;
    int64_t x = 0, y = 0;
    int32_t tallest = 0;
    bool pendingSpace = false;
    TKVTHorzAlign align = aDefaultAlign;
    std::vector<TRichTextDrawSegment> line;
    const QString blank = QStringLiteral(" ");
    const auto add = [&](const QString& aText, int32_t aWidth, const TRichTextFormat& aFormat,
                         int32_t aIdx) {
        line.push_back({aText, aIdx, x, y, aWidth, aFormat.FontSize, align, false});
        x += aWidth;
    };
    const auto finish = [&](bool aBreak) {
        int64_t w = 0;
        for (const TRichTextDrawSegment& p : line)
            w += p.Width;
        const int64_t off = align == haCenter ? (aMaxWidth - w) / 2
                            : align == haRight ? aMaxWidth - w
                                               : 0;
        for (TRichTextDrawSegment& p : line) {
            p.bX += off;
            aDrawSegments.push_back(p);
        }
        if (aBreak && !line.empty()) aDrawSegments.back().IsLineBreak = true;
        line.clear();
    };
    const auto advance = [&] {
        y += static_cast<int64_t>(std::nearbyint(tallest * static_cast<double>(aLineSpacing)));
    };
    static const TRichTextFormat kNone{};
    for (const TRichTextParsedSegment& seg : aSegments) {
        const bool known = seg.FormatIdx >= 0 && size_t(seg.FormatIdx) < aFormats.size();
        const TRichTextFormat& f = known ? aFormats[size_t(seg.FormatIdx)] : kNone;
        align = seg.HorzAlign;
        tallest = std::max(tallest, f.FontSize);
        if (pendingSpace && x > 0) {
            add(blank, aMeasure(blank, f), f, seg.FormatIdx);
            pendingSpace = false;
        }
        const QStringList words = seg.Text.split(u' ', Qt::KeepEmptyParts);
        bool leadPlaced = false;
        if (seg.Text.startsWith(u' ') && x > 0 && !pendingSpace) {
            add(blank, aMeasure(blank, f), f, seg.FormatIdx);
            leadPlaced = true;
        }
        for (qsizetype k = 0; k < words.size(); ++k) {
            const QString& word = words[k];
            if (word.isEmpty()) continue;
            const bool afterLead = k == 1 && words[0].isEmpty() && leadPlaced;
            if (k >= 1 && x > 0 && !afterLead) {
                const int32_t s = aMeasure(blank, f), w = aMeasure(word, f);
                if (x + s + w <= aMaxWidth) {
                    add(blank, s, f, seg.FormatIdx);
                } else {
                    finish(false);
                    advance();
                    x = 0;
                    tallest = f.FontSize;
                    if (y + tallest > aMaxHeight) return;
                }
            }
            add(word, aMeasure(word, f), f, seg.FormatIdx);
        }
        // A run that is one blank placed above as its leading blank has no second blank to
        // carry over: "12</B> <FC..." would show two blanks between the words.
        pendingSpace = seg.Text.endsWith(u' ') && !(leadPlaced && seg.Text.size() == 1);
        if (seg.IsLineBreak) {
            finish(true);
            advance();
            x = 0;
            tallest = 0;
            pendingSpace = false;
            if (y + aLineHeight > aMaxHeight) return;
        }
    }
    if (!line.empty()) finish(false);
}

QString TRichTextLayout::GetPlainText(const std::vector<TRichTextParsedSegment>& aSegments) {
    QString out;
    for (const TRichTextParsedSegment& s : aSegments) {
        out += s.Text;
        if (s.IsLineBreak) out += QChar(10);
    }
    return out;
}

int32_t TRichTextLayout::PlainPosToRichPos(const QString& aRich, int32_t aPlainPos) {
    if (aPlainPos < 0 || aRich.isEmpty()) return 0;
    const qsizetype n = aRich.size();
    int32_t c = 0;
    qsizetype last = 0;
    bool inTag = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = aRich[i];
        if (ch == u'<') {
            if (IsBreakTagAt(aRich, i)) {
                if (aPlainPos == c) return static_cast<int32_t>(i);
                ++c;
                if (aPlainPos == c) return static_cast<int32_t>(i + 4);
                i += 4;
                continue;
            }
            inTag = true;
        } else if (ch == u'>') {
            inTag = false;
        } else if (!inTag) {
            if (aPlainPos == c) return static_cast<int32_t>(i);
            ++c;
            last = i + 1;
        }
        ++i;
    }
    return static_cast<int32_t>(aPlainPos == c ? last : n);
}

int32_t TRichTextLayout::RichPosToPlainPos(const QString& aRich, int32_t aRichPos) {
    if (aRichPos <= 0) return 0;
    const qsizetype lim = std::min<qsizetype>(aRichPos, aRich.size());
    int32_t c = 0;
    bool inTag = false;
    qsizetype i = 0;
    while (i < lim) {
        const QChar ch = aRich[i];
        if (ch == u'<') {
            if (IsBreakTagAt(aRich, i)) {
                if (i + 4 <= aRichPos) ++c;
                i += 4;
                continue;
            }
            inTag = true;
        } else if (ch == u'>') {
            inTag = false;
        } else if (!inTag) {
            ++c;
        }
        ++i;
    }
    return c;
}

bool TRichTextLayout::GetSegmentAtPlainPos(const std::vector<TRichTextDrawSegment>& aPieces,
                                           int32_t aPlainPos, int32_t& aSegIdx,
                                           int32_t& aPosInSeg) {
    aSegIdx = -1;
    aPosInSeg = 0;
    if (aPieces.empty()) return false;
    if (aPlainPos <= 0) {
        aSegIdx = 0;
        return true;
    }
    int64_t s = 0;
    const auto count = static_cast<int32_t>(aPieces.size());
    for (int32_t k = 0; k < count; ++k) {
        const int64_t n = aPieces[size_t(k)].Text.size();
        if (aPlainPos < s + n || aPlainPos == s + n) {
            aSegIdx = k;
            aPosInSeg = static_cast<int32_t>(aPlainPos - s);
            return true;
        }
        s += n;
        if (aPieces[size_t(k)].IsLineBreak) {
            ++s;
            if (aPlainPos == s && k + 1 < count) {
                aSegIdx = k + 1;
                return true;
            }
        }
    }
    aSegIdx = count - 1;
    aPosInSeg = static_cast<int32_t>(aPieces.back().Text.size());
    return true;
}

} // namespace kvt
