#include "draw/editor/RichTagEngine.h"

#include "core/items/RichTextLayout.h"

#include <QRegularExpression>
#include <vector>

namespace kvt {

namespace {

// One piece of a tagged text: a visible character, a line break, or another tag.
struct TToken {
    qsizetype Start = 0;
    qsizetype End = 0; // exclusive
    bool Tag = false;
    bool Break = false; // "<BR>": a tag that is also a visible character
    bool Closing = false;
    QString Base; // tag name without "/", upper case
    QString Value;
};

// A tag the parser keeps on its stack of formats; any closing one pops the last.
bool IsPaired(const QString& aBase) {
    return aBase == u"B" || aBase == u"I" || aBase == u"U" || aBase == u"S" || aBase == u"FN" ||
           aBase == u"FS" || aBase == u"FC" || aBase == u"BC";
}

bool IsBreakAt(const QString& aText, qsizetype i) {
    return i + 4 <= aText.size() &&
           QStringView(aText).mid(i, 4).compare(u"<BR>", Qt::CaseInsensitive) == 0;
}

std::vector<TToken> Tokenize(const QString& aRich) {
    std::vector<TToken> tokens;
    tokens.reserve(size_t(aRich.size()));
    const qsizetype n = aRich.size();
    qsizetype i = 0;
    QString name, value;
    while (i < n) {
        TToken t;
        t.Start = i;
        if (aRich[i] != u'<') {
            t.End = i + 1;
        } else {
            t.Tag = true;
            t.Break = IsBreakAt(aRich, i);
            int32_t pos = static_cast<int32_t>(i + 1);
            TRichTextLayout::ExtractTag(aRich, pos, name, value);
            t.End = std::min<qsizetype>(pos - 1, n);
            t.Closing = name.startsWith(u'/');
            t.Base = t.Closing ? name.mid(1) : name;
            t.Value = value;
        }
        i = t.End;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool IsVisible(const TToken& aToken) {
    return !aToken.Tag || aToken.Break;
}

// The value a tag gives its kind, in a form that compares equal for equal effects (sizes up to
// 100 are millimetres, colours with or without "#"); nothing when the tag changes nothing.
std::optional<QString> EffectKey(const QString& aBase, const QString& aValue) {
    if (aBase == u"FN") return aValue.toUpper();
    if (aBase == u"FS") {
        bool ok = false;
        const qlonglong v = aValue.toLongLong(&ok);
        if (!ok || v <= 0) return std::nullopt;
        return QString::number(v <= 100 ? v * 1000 : std::min<qlonglong>(v, MaxRichFontSize));
    }
    if (aBase == u"FC" || aBase == u"BC") {
        QString digits = aValue;
        if (digits.startsWith(u'#')) digits.remove(0, 1);
        bool ok = false;
        const uint32_t v = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty()) return std::nullopt;
        return QString::number(digits.size() == 6 ? (0xFF000000u | v) : v);
    }
    return QStringLiteral("1");
}

struct TOpen {
    QString Base;
    std::optional<QString> Key;
    QString Raw;
};
using TStack = std::vector<TOpen>;

bool SameOpen(const TOpen& aA, const TOpen& aB) {
    return aA.Base == aB.Base && aA.Key == aB.Key;
}

void Apply(TStack& aStack, const TToken& aToken, const QString& aRich) {
    if (!aToken.Tag || !IsPaired(aToken.Base)) return;
    if (aToken.Closing) {
        if (!aStack.empty()) aStack.pop_back();
        return;
    }
    aStack.push_back({aToken.Base, EffectKey(aToken.Base, aToken.Value),
                      aRich.mid(aToken.Start, aToken.End - aToken.Start)});
}

// The kind's value in force: the last of its tags on the stack that changes anything.
std::optional<QString> InForce(const TStack& aStack, const QString& aBase) {
    std::optional<QString> key;
    for (const TOpen& o : aStack)
        if (o.Base == aBase && o.Key) key = o.Key;
    return key;
}

QString CloseTag(const QString& aBase) {
    return QStringLiteral("</") + aBase + u'>';
}

int32_t VisibleCount(const std::vector<TToken>& aTokens) {
    int32_t n = 0;
    for (const TToken& t : aTokens)
        if (IsVisible(t)) ++n;
    return n;
}

// Token indexes of the plain selection: first selected visible token and one past the last.
std::pair<size_t, size_t> SelectedTokens(const std::vector<TToken>& aTokens, int32_t aA,
                                         int32_t aB) {
    size_t first = aTokens.size();
    size_t last = aTokens.size();
    int32_t plain = 0;
    for (size_t k = 0; k < aTokens.size(); ++k) {
        if (!IsVisible(aTokens[k])) continue;
        if (plain == aA) first = k;
        if (plain == aB - 1) {
            last = k + 1;
            break;
        }
        ++plain;
    }
    return {first, last};
}

// Pairs that change nothing visible: an opening tag directly followed by a closing one, and a
// run closed and at once reopened with the same format (touching runs merge).
QString Tidy(const QString& aRich) {
    QString text = aRich;
    bool changed = true;
    while (changed) {
        changed = false;
        const std::vector<TToken> tokens = Tokenize(text);
        TStack stack;
        for (size_t k = 0; k + 1 < tokens.size() && !changed; ++k) {
            const TToken& t = tokens[k];
            const TToken& n = tokens[k + 1];
            const bool pairedOpen = t.Tag && !t.Closing && IsPaired(t.Base);
            const bool pairedClose = t.Tag && t.Closing && IsPaired(t.Base);
            if (pairedOpen && n.Tag && n.Closing && n.Base == t.Base) {
                text.remove(t.Start, n.End - t.Start);
                changed = true;
            } else if (pairedClose && n.Tag && !n.Closing && IsPaired(n.Base) && !stack.empty() &&
                       stack.back().Base == t.Base && stack.back().Base == n.Base &&
                       stack.back().Key == EffectKey(n.Base, n.Value)) {
                text.remove(t.Start, n.End - t.Start);
                changed = true;
            }
            Apply(stack, t, text);
        }
    }
    return text;
}

int32_t Clamp(int32_t aValue, int32_t aLow, int32_t aHigh) {
    return std::max(aLow, std::min(aValue, aHigh));
}

} // namespace

std::pair<int32_t, int32_t> TRichTagEngine::TaggedRange(const QString& aRich, int32_t aA,
                                                        int32_t aB) {
    const std::vector<TToken> tokens = Tokenize(aRich);
    const int32_t count = VisibleCount(tokens);
    const int32_t a = Clamp(std::min(aA, aB), 0, count);
    const int32_t b = Clamp(std::max(aA, aB), 0, count);
    const int32_t ra =
        Clamp(TRichTextLayout::PlainPosToRichPos(aRich, a), 0, static_cast<int32_t>(aRich.size()));
    if (a == b) return {ra, ra};
    const auto [first, last] = SelectedTokens(tokens, a, b);
    (void)first;
    const qsizetype rb = last <= tokens.size() && last > 0 ? tokens[last - 1].End : aRich.size();
    return {ra, static_cast<int32_t>(std::max<qsizetype>(rb, ra))};
}

std::optional<QString> TRichTagEngine::ApplyFormat(const QString& aRich, int32_t aA, int32_t aB,
                                                   const QString& aOpenTag) {
    if (aOpenTag.isEmpty() || aOpenTag[0] != u'<') return std::nullopt;
    QString name, value;
    int32_t pos = 1;
    TRichTextLayout::ExtractTag(aOpenTag, pos, name, value);
    if (name.startsWith(u'/') || !IsPaired(name)) return std::nullopt;
    const std::optional<QString> wanted = EffectKey(name, value);
    if (!wanted) return std::nullopt;

    const std::vector<TToken> tokens = Tokenize(aRich);
    const int32_t count = VisibleCount(tokens);
    const int32_t a = Clamp(std::min(aA, aB), 0, count);
    const int32_t b = Clamp(std::max(aA, aB), 0, count);
    if (a == b) return std::nullopt;
    const auto [first, last] = SelectedTokens(tokens, a, b);
    if (first >= last || last > tokens.size()) return std::nullopt;
    // Tags directly before the first selected character stay before the selection.
    const qsizetype ra = tokens[first].Start;
    const qsizetype rb = tokens[last - 1].End;

    TStack before;
    size_t k = 0;
    for (; k < first; ++k)
        Apply(before, tokens[k], aRich);
    // All selected characters carrying the value: it is taken from them; else all get it.
    bool allCarry = false;
    {
        TStack stack = before;
        bool any = false;
        allCarry = true;
        for (size_t j = first; j < last; ++j) {
            const TToken& t = tokens[j];
            if (!t.Tag) {
                any = true;
                if (InForce(stack, name) != wanted) allCarry = false;
            }
            Apply(stack, t, aRich);
        }
        allCarry = allCarry && any;
    }

    QString out = aRich.left(ra);
    TStack now = before;
    if (!allCarry) {
        if (InForce(now, name) != wanted) {
            out += aOpenTag;
            now.push_back({name, wanted, aOpenTag});
        }
    } else {
        // Close down to the lowest tag of the kind and reopen the others above it.
        size_t lowest = now.size();
        for (size_t j = 0; j < now.size(); ++j)
            if (now[j].Base == name) {
                lowest = j;
                break;
            }
        if (lowest < now.size()) {
            const TStack above(now.begin() + std::ptrdiff_t(lowest) + 1, now.end());
            for (size_t j = now.size(); j > lowest; --j)
                out += CloseTag(now[j - 1].Base);
            now.resize(lowest);
            for (const TOpen& o : above) {
                if (o.Base == name) continue;
                out += o.Raw;
                now.push_back(o);
            }
        }
    }
    // The selection without tags of the kind; the text after it expects the original stack.
    TStack original = before;
    for (size_t j = first; j < last; ++j) {
        const TToken& t = tokens[j];
        const std::optional<TOpen> closed =
            t.Tag && t.Closing && IsPaired(t.Base) && !original.empty()
                ? std::optional<TOpen>(original.back())
                : std::nullopt;
        Apply(original, t, aRich);
        if (t.Tag && IsPaired(t.Base) && t.Base == name) continue;
        if (closed) {
            // The closing tag ends its own run: tags of the kind opened above that run are
            // closed around it and reopened.
            size_t m = now.size();
            while (m > 0 && !SameOpen(now[m - 1], *closed))
                --m;
            if (m > 0) {
                const TStack above(now.begin() + std::ptrdiff_t(m), now.end());
                for (size_t q = now.size(); q > m; --q)
                    out += CloseTag(now[q - 1].Base);
                out += CloseTag(closed->Base);
                now.resize(m - 1);
                for (const TOpen& o : above) {
                    out += o.Raw;
                    now.push_back(o);
                }
                continue;
            }
        }
        out += aRich.mid(t.Start, t.End - t.Start);
        if (t.Tag && IsPaired(t.Base)) Apply(now, t, aRich);
    }
    size_t common = 0;
    while (common < now.size() && common < original.size() &&
           SameOpen(now[common], original[common]))
        ++common;
    for (size_t j = now.size(); j > common; --j)
        out += CloseTag(now[j - 1].Base);
    for (size_t j = common; j < original.size(); ++j)
        out += original[j].Raw;
    out += aRich.mid(rb);

    out = CleanUp(Tidy(out));
    if (out == aRich) return std::nullopt;
    return out;
}

std::optional<QString> TRichTagEngine::ApplyColor(const QString& aRich, int32_t aA, int32_t aB,
                                                  const QString& aTagName, TAlphaColor aColor) {
    const QString rgb = QStringLiteral("%1").arg(aColor & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    return ApplyFormat(aRich, aA, aB,
                       QStringLiteral("<%1:%2>").arg(aTagName.toUpper(), rgb.toUpper()));
}

std::optional<QString> TRichTagEngine::ApplyAlignment(const QString& aRich, int32_t aPos,
                                                      TKVTHorzAlign aAlign) {
    if (aAlign == haJustify || aRich.isEmpty()) return std::nullopt;
    const QString tag = aAlign == haLeft     ? QStringLiteral("L")
                        : aAlign == haCenter ? QStringLiteral("C")
                                             : QStringLiteral("R");
    const qsizetype n = aRich.size();
    const qsizetype p = Clamp(TRichTextLayout::PlainPosToRichPos(aRich, aPos), 0, int32_t(n));
    qsizetype start = 0;
    qsizetype end = n;
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsBreakAt(aRich, i)) continue;
        if (i + 4 <= p) start = i + 4;
        if (i >= p && end == n) end = i;
    }
    if (end < start) end = n;
    static const QRegularExpression kAlignTags(QStringLiteral("</?[LCR]>"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString paragraph = aRich.mid(start, end - start);
    paragraph.remove(kAlignTags);
    const QString out =
        aRich.left(start) + u'<' + tag + u'>' + paragraph + CloseTag(tag) + aRich.mid(end);
    if (out == aRich) return std::nullopt;
    return out;
}

QString TRichTagEngine::CleanUp(const QString& aRich) {
    QString text = aRich;
    bool changed = true;
    while (changed) {
        changed = false;
        for (const char* pair : {"B", "I", "U"}) {
            const QString open = QStringLiteral("<%1>").arg(QLatin1String(pair));
            const QString close = QStringLiteral("</%1>").arg(QLatin1String(pair));
            qsizetype from = 0;
            while (!changed) {
                const qsizetype o = text.indexOf(open, from, Qt::CaseInsensitive);
                if (o < 0) break;
                const qsizetype c = text.indexOf(close, o + open.size(), Qt::CaseInsensitive);
                if (c < 0) break;
                const QString between = text.mid(o + open.size(), c - o - open.size());
                if (between.trimmed().isEmpty()) {
                    text = text.left(o) + between + text.mid(c + close.size());
                    changed = true;
                }
                from = o + 1;
            }
            if (changed) break;
        }
    }
    return text;
}

QString TRichTagEngine::InsertAt(const QString& aRich, int32_t aPos, const QString& aText) {
    const std::vector<TToken> tokens = Tokenize(aRich);
    const int32_t pos = Clamp(aPos, 0, VisibleCount(tokens));
    const qsizetype at = Clamp(TRichTextLayout::PlainPosToRichPos(aRich, pos), 0,
                               static_cast<int32_t>(aRich.size()));
    QString out = aRich;
    out.insert(at, aText);
    return out;
}

// The tags inside the cut stay: a run that opens inside it and closes after it (or the other
// way round) keeps its effect on the characters left, instead of spreading to the rest of the
// text. Pairs left enclosing nothing are dropped and runs brought together merge.
QString TRichTagEngine::RemoveRange(const QString& aRich, int32_t aA, int32_t aB) {
    const auto [ra, rb] = TaggedRange(aRich, aA, aB);
    if (ra == rb) return aRich;
    QString kept;
    const QString cut = aRich.mid(ra, rb - ra);
    for (const TToken& t : Tokenize(cut))
        if (t.Tag && !t.Break) kept += cut.mid(t.Start, t.End - t.Start);
    return Tidy(aRich.left(ra) + kept + aRich.mid(rb));
}

bool TRichTagEngine::IsWordSeparator(QChar aChar) {
    static const QString kSeparators = QStringLiteral("\n\r !\"'(),-.:;?[]{}");
    return kSeparators.contains(aChar);
}

int32_t TRichTagEngine::FindPrevWordBoundary(const QString& aText, int32_t aPos) {
    int32_t i = Clamp(aPos, 0, static_cast<int32_t>(aText.size()));
    while (i > 0 && IsWordSeparator(aText[i - 1]))
        --i;
    while (i > 0 && !IsWordSeparator(aText[i - 1]))
        --i;
    return i;
}

int32_t TRichTagEngine::FindNextWordBoundary(const QString& aText, int32_t aPos) {
    const int32_t n = static_cast<int32_t>(aText.size());
    int32_t i = Clamp(aPos, 0, n);
    while (i < n && !IsWordSeparator(aText[i]))
        ++i;
    while (i < n && IsWordSeparator(aText[i]))
        ++i;
    return i;
}

namespace {

// Plain positions of every laid-out position 0 … |L|; aSkipLayoutBlanks lets spaces and line
// feeds of the layout that the plain text lacks be passed over.
std::vector<int32_t> LaidOutMap(const QString& aLaidOut, const QString& aPlain,
                                bool aSkipLayoutBlanks) {
    const qsizetype l = aLaidOut.size();
    const qsizetype p = aPlain.size();
    std::vector<int32_t> map(size_t(l) + 1, 0);
    qsizetype i = 0;
    qsizetype j = 0;
    while (j < l && i < p) {
        if (aPlain[i] == aLaidOut[j]) {
            ++i;
            ++j;
            map[size_t(j)] = int32_t(i);
        } else if (aSkipLayoutBlanks && (aLaidOut[j] == u' ' || aLaidOut[j] == u'\n')) {
            ++j;
            map[size_t(j)] = int32_t(i);
        } else {
            ++i;
        }
    }
    for (qsizetype k = j + 1; k <= l; ++k)
        map[size_t(k)] = int32_t(i);
    return map;
}

bool Unmapped(const QString& aLaidOut, const QString& aPlain) {
    return aLaidOut.size() == aPlain.size() || aLaidOut.isEmpty() || aPlain.isEmpty();
}

} // namespace

int32_t TRichTagEngine::LaidOutToPlain(const QString& aLaidOut, const QString& aPlain,
                                       int32_t aPos) {
    if (Unmapped(aLaidOut, aPlain)) return aPos;
    if (aPos < 0) return 0;
    if (aPos > aLaidOut.size()) return aPos > aPlain.size() ? int32_t(aPlain.size()) : aPos;
    return LaidOutMap(aLaidOut, aPlain, false)[size_t(aPos)];
}

int32_t TRichTagEngine::SelectionLaidOutToPlain(const QString& aLaidOut, const QString& aPlain,
                                                int32_t aPos) {
    if (Unmapped(aLaidOut, aPlain)) return aPos;
    const int32_t pos = Clamp(aPos, 0, static_cast<int32_t>(aLaidOut.size()));
    return LaidOutMap(aLaidOut, aPlain, true)[size_t(pos)];
}

} // namespace kvt
