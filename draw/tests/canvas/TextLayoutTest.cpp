#include "draw/canvas/TextLayout.h"

#include "core/rtl/Rounding.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/tests/common/DrawTesting.h"

#include <gtest/gtest.h>
#include <random>

using namespace kvt;
using namespace kvt::test;

namespace {

// Fixed advances: a blank is 5 wide, CR and LF nothing, every other character 10.
class TFakeMeasure : public TVLRTextMeasure {
public:
    double Advance(QStringView text) const override {
        double a = 0;
        for (QChar c : text)
            a += c == u' ' ? 5 : (c == u'\r' || c == u'\n') ? 0 : 10;
        return a;
    }
    double Width(double advance) const override { return advance; }
    using TVLRTextMeasure::Width;
};

struct TLine {
    int32_t txF, txT;
    int64_t bX, bY;
    bool operator==(const TLine&) const = default;
};

std::vector<TLine> Lines(const TxtLines& l) {
    std::vector<TLine> r;
    for (const TKVTTxtInf& t : l)
        r.push_back({t.txF, t.txT, t.bX, t.bY});
    return r;
}

std::string Show(const TxtLines& l) {
    std::string s;
    for (const TKVTTxtInf& t : l)
        s += "(" + std::to_string(t.txF) + "," + std::to_string(t.txT) + " @" +
             std::to_string(t.bX) + "," + std::to_string(t.bY) + ")";
    return s;
}

TVLRLayoutBox Box(double W, double H, double LH, double PH = 0, double PV = 0,
                  TKVTHorzAlign h = haLeft, TKVTVertAlign v = vaTop) {
    TVLRLayoutBox b;
    b.W = W;
    b.H = H;
    b.LH = LH;
    b.PH = PH;
    b.PV = PV;
    b.hAlign = h;
    b.vAlign = v;
    b.dpix = b.dpiy = 25400; // device pixels are base units
    return b;
}

double Layout(TVLRLayoutVariant v, const QString& text, const TVLRLayoutBox& box, TxtLines& lines) {
    return KVTBreakLines(text, TFakeMeasure(), KVTLayoutRules(v), box, lines);
}

const char* Name(TVLRLayoutVariant v) {
    static const char* names[] = {"item", "free", "bitmap", "screen", "print"};
    return names[v];
}

} // namespace

TEST(TextLayout, LinePitchRoundsHalfToEvenAndIsAtLeastOne) {
    const std::tuple<int32_t, float, int32_t> cases[] = {
        {5, 0.5f, 2},   {7, 0.5f, 4}, {1000, 1.15f, 1150}, {4000, 1.0f, 4000},
        {100, 0.0f, 1}, {1, 0.1f, 1}, {0, 1.0f, 1},        {-50, 1.0f, 1},
    };
    for (const auto& [h, inter, lh] : cases)
        EXPECT_EQ(KVTLinePitch(h, inter), lh) << h << " " << inter;
}

TEST(TextLayout, BreakPairsPerRoutine) {
    // W 1000, unlimited height, LH 10, PV 0.
    struct TCase {
        const char* text;
        TVLRLayoutVariant v;
        std::vector<TLine> lines;
        double result;
    };
    const TCase cases[] = {
        {"ab\r\n\r\ncd", lvItem, {{1, 4, 0, 0}, {5, 2, 0, 10}, {7, 2, 0, 20}}, 30},
        {"ab\r\n\r\ncd", lvFree, {{1, 4, 0, 0}, {5, 4, 0, 20}}, 30},
        {"ab\r\n\r\ncd", lvPrint, {{1, 4, 0, 0}, {5, 2, 0, 10}, {7, 2, 0, 20}}, 30},
        {"ab\r\rcd", lvItem, {{1, 3, 0, 0}, {4, 1, 0, 10}, {5, 2, 0, 20}}, 30},
        {"ab\r\rcd", lvFree, {{1, 4, 0, 0}, {5, 2, 0, 10}}, 20},
        {"ab\r\rcd", lvBitmap, {{1, 4, 0, 0}, {5, 2, 0, 10}}, 20},
        {"ab\r\rcd", lvScreen, {{1, 4, 0, 0}, {5, 2, 0, 10}}, 20},
        {"ab\r\rcd", lvPrint, {{1, 3, 0, 0}, {4, 1, 0, 10}, {5, 2, 0, 20}}, 30},
        {"ab\n\rcd", lvItem, {{1, 4, 0, 0}, {5, 2, 0, 10}}, 20},
        {"ab\n\ncd", lvItem, {{1, 3, 0, 0}, {4, 1, 0, 10}, {5, 2, 0, 20}}, 30},
        {"ab\n\ncd", lvFree, {{1, 4, 0, 0}, {5, 2, 0, 10}}, 20},
        // A trailing break: the item routine has one line; the free routine's blank line
        // adds height.
        {"ab\r\n", lvItem, {{1, 4, 0, 0}}, 10},
        {"ab\r\n", lvFree, {{1, 4, 0, 0}}, 20},
        {"\r\n", lvItem, {{1, 2, 0, 0}}, 10},
        {"\r\n", lvFree, {}, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << Name(c.v) << " "
                     << QString::fromLatin1(c.text).toUtf8().toPercentEncoding().constData());
        TxtLines lines;
        TVLRLayoutBox box =
            Box(1000, c.v == lvPrint ? 1000 : 0, 10); // print has no unlimited height
        const double r = Layout(c.v, QString::fromLatin1(c.text), box, lines);
        EXPECT_EQ(Lines(lines), c.lines) << Show(lines);
        if (c.v != lvPrint) {
            EXPECT_EQ(r, c.result);
        }
    }
}

TEST(TextLayout, BlanksStayWithTheFirstWordOrEndTheLine) {
    struct TCase {
        const char* text;
        double W;
        TKVTHorzAlign h;
        std::vector<TLine> lines;
    };
    const TCase cases[] = {
        // Two leading blanks stay in the first line and count in its width (10 + 20 + 5 + 20).
        {"  ab cd", 100, haRight, {{1, 7, 45, 0}}},
        {"  ab cd", 100, haLeft, {{1, 7, 0, 0}}},
        // The blank run before a wrapped word ends the first line, outside its width.
        {"ab   cd", 30, haRight, {{1, 5, 10, 0}, {6, 2, 10, 10}}},
        // The fit test measures one blank: 20 + 25 fits in 45 although the line is 55 wide,
        // and (45 - 60) div 2 truncates toward zero.
        {"ab   cd", 45, haRight, {{1, 7, -10, 0}}},
        {"ab    cd", 45, haCenter, {{1, 8, -7, 0}}},
        // Leading blanks of a hard-broken line stay too; trailing blanks go with the line.
        {"ab  \r\n  cd", 100, haRight, {{1, 6, 80, 0}, {7, 4, 70, 10}}},
        // Blanks alone make a line.
        {"   ", 100, haRight, {{1, 3, 85, 0}}},
        // A tab is a word character.
        {"a\tb c", 30, haLeft, {{1, 4, 0, 0}, {5, 1, 0, 10}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TxtLines lines;
        Layout(lvPrint, QString::fromLatin1(c.text), Box(c.W, 1000, 10, 0, 0, c.h), lines);
        EXPECT_EQ(Lines(lines), c.lines) << Show(lines);
    }
}

TEST(TextLayout, WordWiderThanTheBox) {
    // "abcdefgh" is 80 wide in a box of 50.
    const QString alone = QStringLiteral("abcdefgh");
    const QString after = QStringLiteral("ab\r\nabcdefgh");
    for (TVLRLayoutVariant v : {lvItem, lvFree, lvBitmap, lvScreen}) {
        SCOPED_TRACE(Name(v));
        TxtLines lines;
        EXPECT_EQ(Layout(v, alone, Box(50, 0, 10), lines), 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(Layout(v, after, Box(50, 500, 10, 0, 0, haLeft, vaBottom), lines), 0);
        ASSERT_EQ(lines.size(), 1u); // laid so far, not aligned
        EXPECT_EQ(lines[0].bY, 0);
    }
    TxtLines lines;
    EXPECT_EQ(Layout(lvPrint, alone, Box(50, 500, 10), lines), 0);
    EXPECT_TRUE(lines.empty());
    // Print stops with the lines so far: the last line's bottom, unaligned.
    EXPECT_EQ(Layout(lvPrint, after, Box(50, 500, 10, 0, 0, haLeft, vaBottom), lines), 10);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 4, 0, 0}}));
    // A wide word after the first on a line wraps without a test of its own.
    EXPECT_EQ(Layout(lvItem, QStringLiteral("ab abcdefgh"), Box(50, 0, 10), lines), 20);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 3, 0, 0}, {4, 8, 0, 10}}));
}

TEST(TextLayout, AvailableWidthLeavesThePaddingOnlyInTheItemRoutine) {
    // "abcd" is 40: in W 50 with PH 10 the item routine has 30 (too narrow), the others 50.
    TxtLines lines;
    EXPECT_EQ(Layout(lvItem, QStringLiteral("abcd"), Box(50, 0, 10, 10), lines), 0);
    EXPECT_EQ(Layout(lvFree, QStringLiteral("abcd"), Box(50, 0, 10, 10), lines), 10);
    // A padding wider than half the box leaves the whole width.
    EXPECT_EQ(Layout(lvItem, QStringLiteral("abcd"), Box(50, 0, 10, 30), lines), 10);
}

TEST(TextLayout, LineOriginPerRoutineAndAlignment) {
    // "abcd" (w 40) in W 201 with PH 7 and PV 3; the screen routine at 12700 dpi doubles.
    struct TCase {
        TVLRLayoutVariant v;
        int64_t x[4]; // left, centre, right, justify
        int64_t y;
    };
    const TCase cases[] = {
        {lvItem, {7, 80, 154, 7}, 3},   {lvFree, {0, 80, 168, 0}, 0},
        {lvBitmap, {7, 80, 168, 0}, 3}, {lvScreen, {14, 161, 336, 0}, 6},
        {lvPrint, {0, 80, 161, 0}, 0},
    };
    for (const TCase& c : cases) {
        for (int h = haLeft; h <= haJustify; ++h) {
            SCOPED_TRACE(testing::Message() << Name(c.v) << " " << h);
            TVLRLayoutBox box = Box(201, 0, 10, 7, 3, TKVTHorzAlign(h));
            if (c.v == lvPrint) box = Box(201, 500, 10, 0, 0, TKVTHorzAlign(h));
            box.dpix = box.dpiy = c.v == lvScreen ? 12700 : 25400;
            TxtLines lines;
            Layout(c.v, QStringLiteral("abcd"), box, lines);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].bX, c.x[h]);
            EXPECT_EQ(lines[0].bY, c.y);
        }
    }
    // Justified lines are laid out exactly as left-aligned ones.
    // (The bitmap and screen routines keep their own columns: PH left, 0 justified.)
    for (TVLRLayoutVariant v : {lvItem, lvFree, lvPrint}) {
        const QString text = QStringLiteral("  ab cd ef\r\ngh ijk lmn op");
        TxtLines left, justify;
        Layout(v, text, Box(70, 500, 10, 2, 1, haLeft), left);
        Layout(v, text, Box(70, 500, 10, 2, 1, haJustify), justify);
        EXPECT_GT(left.size(), 2u);
        EXPECT_EQ(Lines(left), Lines(justify)) << Name(v);
    }
}

TEST(TextLayout, HeightTestsPerRoutine) {
    // Five words, one per line (W 25), LH 10, H 40.
    const QString text = QStringLiteral("aa aa aa aa aa");
    struct TCase {
        TVLRLayoutVariant v;
        double PV;
        std::vector<int64_t> tops;
        double result;
    };
    const TCase cases[] = {
        {lvItem, 0, {0, 10, 20, 30}, 40}, // stop when y > H - LH - PV
        {lvItem, 5, {5, 15, 25}, 40},       {lvFree, 0, {0, 10, 20, 30}, 40},
        {lvFree, 5, {0, 10, 20}, 40},       {lvBitmap, 5, {5, 15, 25}, 40},
        {lvScreen, 5, {5, 15, 25, 35}, 40}, // stop when y > H - LH, padding aside
        {lvPrint, 0, {0, 10, 20, 30}, 40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.v) << " PV " << c.PV);
        TxtLines lines;
        EXPECT_EQ(Layout(c.v, text, Box(25, 40, 10, 0, c.PV), lines), c.result);
        std::vector<int64_t> tops;
        for (const auto& l : lines)
            tops.push_back(l.bY);
        EXPECT_EQ(tops, c.tops);
        // Contiguous from the first character; what did not fit is not covered.
        int32_t next = 1;
        for (const auto& l : lines) {
            EXPECT_EQ(l.txF, next);
            next = l.txF + l.txT;
        }
        EXPECT_EQ(next, 1 + 3 * qsizetype(tops.size()));
    }
    // Hard breaks: the item routine adds empty lines until the height is used up, the free
    // routine adds none for them.
    TxtLines lines;
    EXPECT_EQ(Layout(lvItem, QStringLiteral("a\r\n\r\n\r\n\r\n\r\nb"), Box(100, 30, 10), lines),
              30);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 3, 0, 0}, {4, 2, 0, 10}, {6, 2, 0, 20}}));
    EXPECT_EQ(Layout(lvFree, QStringLiteral("a\r\n\r\n\r\n\r\n\r\nb"), Box(100, 30, 10), lines),
              30);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 3, 0, 0}}));
}

TEST(TextLayout, UnlimitedHeightResult) {
    // Three lines, LH 10, PV 4: the item routine gives PV + 3 LH + PV, the free one y + LH.
    const QString text = QStringLiteral("aa aa aa");
    TxtLines lines;
    EXPECT_EQ(Layout(lvItem, text, Box(25, 0, 10, 0, 4), lines), 4 + 30 + 4);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(Layout(lvFree, text, Box(25, 0, 10, 0, 4), lines), 30);
    EXPECT_EQ(Layout(lvScreen, text, Box(25, 0, 10, 0, 4), lines), 30);
}

TEST(TextLayout, VerticalAlignmentPerRoutine) {
    struct TCase {
        TVLRLayoutVariant v;
        TKVTVertAlign va;
        double H, PV, T;
        const char* text;
        std::vector<int64_t> tops;
    };
    const TCase cases[] = {
        // The item routine's block is fAsc + fDes and the pitches of the lines after it.
        {lvItem, vaCenter, 1000, 0, 100, "aa", {450}},
        {lvItem, vaCenter, 100, 5, 12, "aa aa", {39, 49}},
        {lvItem, vaBottom, 100, 5, 12, "aa aa", {73, 83}},
        {lvItem, vaCenter, 100, 5, 0.5, "aa aa", {40, 50}}, // a text height below 1 is LH
        {lvItem, vaBottom, 20, 5, 30, "aa", {5}},           // raised to the padding
        {lvItem, vaTop, 100, 5, 12, "aa aa", {5, 15}},
        {lvFree, vaBottom, 100, 5, 0, "aa aa", {75, 85}},
        {lvFree, vaCenter, 100, 5, 0, "aa aa", {40, 50}},
        {lvFree, vaCenter, 100, 5, 0, "aa", {45}},
        {lvBitmap, vaCenter, 100, 5, 0, "aa aa", {40, 50}},
        {lvScreen, vaCenter, 100, 5, 0, "aa aa", {45, 55}},
        {lvScreen, vaBottom, 100, 5, 0, "aa aa", {80, 90}},
        {lvPrint, vaCenter, 100, 0, 0, "aa aa", {40, 50}},
        {lvPrint, vaBottom, 100, 0, 0, "aa aa", {80, 90}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.v) << " " << int(c.va) << " " << c.text);
        TVLRLayoutBox box = Box(25, c.H, 10, 0, c.PV, haLeft, c.va);
        box.textHeight = c.T;
        TxtLines lines;
        Layout(c.v, QString::fromLatin1(c.text), box, lines);
        std::vector<int64_t> tops;
        for (const auto& l : lines)
            tops.push_back(l.bY);
        EXPECT_EQ(tops, c.tops);
    }
    // An overflowed layout and a shrinking print are not aligned.
    TVLRLayoutBox box = Box(25, 30, 10, 0, 0, haLeft, vaBottom);
    TxtLines lines;
    Layout(lvItem, QStringLiteral("aa aa aa aa"), box, lines);
    EXPECT_EQ(lines.front().bY, 0);
    box = Box(25, 100, 10, 0, 0, haLeft, vaBottom);
    box.shrink = true;
    Layout(lvPrint, QStringLiteral("aa aa"), box, lines);
    EXPECT_EQ(lines.front().bY, 0);
}

TEST(TextLayout, PrintPitchIsASingle) {
    TxtLines lines;
    EXPECT_EQ(Layout(lvPrint, QStringLiteral("aa aa aa aa"), Box(25, 100, 12.5), lines), 50);
    std::vector<int64_t> tops;
    for (const auto& l : lines)
        tops.push_back(l.bY);
    EXPECT_EQ(tops, (std::vector<int64_t>{0, 12, 25, 38})); // Round(y), ties to even
}

TEST(TextLayout, PitchBelowOneIsOne) {
    for (TVLRLayoutVariant v : {lvItem, lvFree, lvScreen, lvPrint}) {
        SCOPED_TRACE(Name(v));
        TxtLines lines;
        Layout(v, QStringLiteral("aa aa aa"), Box(25, v == lvPrint ? 100 : 0, 0), lines);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2].bY, 2);
    }
}

TEST(TextLayout, SurrogatePairsStayWhole) {
    const QString text = QStringLiteral("ab \U0001F600\U0001F600 c\U0001D11E \U0001F600");
    for (double W : {20.0, 30.0, 45.0, 60.0}) {
        TxtLines lines;
        Layout(lvFree, text, Box(W, 0, 10), lines);
        for (const auto& l : lines) {
            const qsizetype end = l.txF - 1 + l.txT;
            if (end < text.size()) {
                EXPECT_FALSE(text[end].isLowSurrogate()) << W;
            }
        }
    }
}

// ---- the routines on their real measures

namespace {

void SelectArial(int32_t h) {
    int32_t asc, des, und, lh;
    double ratio;
    TVLRCalc::FontSettings(QStringLiteral("Arial"), h, false, false, asc, des, und, lh, ratio);
}

// The item routine as the steps read, re-measuring the whole line at every word: the oracle of
// the running widths.
int32_t ReferenceItem(const QString& txt, TxtLines& out, int32_t W, int32_t H, int32_t PH,
                      int32_t PV, TKVTHorzAlign ha, TKVTVertAlign va, float inter) {
    out.clear();
    if (txt.isEmpty()) return 0;
    auto width = [](const QString& s) { return TVLRCalc::CalcTxtSize(s); };
    const int32_t LH = KVTLinePitch(TVLRCalc::fLh(), inter);
    int32_t A = W - 2 * PH;
    if (A < 0) A = W;
    int32_t y = PV;
    qsizetype start = 1, i = 1;
    const qsizetype n = txt.size();
    QString line;
    bool opening = true, overflow = false;
    auto add = [&](qsizetype e) {
        const int32_t w = width(line);
        int64_t x = ha == haCenter ? (W - w) / 2 : ha == haRight ? W - w - PH : PH;
        out.push_back({int32_t(start), int32_t(e - start), x, y});
        start = e;
        opening = false;
    };
    auto ch = [&](qsizetype k) { return txt[k - 1]; };
    auto isBreak = [&](qsizetype k) { return ch(k) == u'\r' || ch(k) == u'\n'; };
    while (i <= n) {
        if (H > 0 && y > H - LH - PV) {
            overflow = true;
            break;
        }
        if (isBreak(i)) {
            const QChar c = ch(i++);
            if (i <= n && isBreak(i) && ch(i) != c) ++i;
            if (H != 0 && y > H - LH) {
                overflow = true;
                break;
            }
            add(i);
            line.clear();
            y += LH;
            if (H != 0 && y > H - LH - PV) {
                overflow = true;
                break;
            }
            opening = true;
            continue;
        }
        QString blanks, chars;
        while (i <= n && ch(i) == u' ')
            blanks += ch(i++);
        while (i <= n && ch(i) != u' ' && !isBreak(i))
            chars += ch(i++);
        QString word =
            chars.isEmpty() ? (opening ? blanks : QString()) : (opening ? blanks + chars : chars);
        if (word.isEmpty()) continue;
        if (line.isEmpty() && width(word) > A) return 0;
        if (!line.isEmpty() && width(line) + width(QStringLiteral(" ") + word) > A) {
            if (H != 0 && y > H - LH) {
                overflow = true;
                break;
            }
            add(i - word.size());
            line = word;
            y += LH;
            if (H != 0 && y > H - LH - PV) {
                overflow = true;
                break;
            }
            continue;
        }
        line = line.isEmpty() ? word : line + blanks + word;
        opening = false;
    }
    if (!line.isEmpty()) {
        if (H == 0 || y <= H - LH - PV)
            add(n + 1);
        else
            overflow = true;
    }
    if (H > 0 && !out.empty() && !overflow && va != vaTop) {
        int32_t T = TVLRCalc::fAsc() + TVLRCalc::fDes();
        if (T < 1) T = LH;
        const int32_t B = T + int32_t(out.size() - 1) * LH;
        int32_t top = PV;
        if (va == vaCenter) {
            if (H - 2 * PV - B > 0) top = PV + (H - 2 * PV - B) / 2;
        } else
            top = std::max(H - PV - B, PV);
        for (size_t k = 0; k < out.size(); ++k)
            out[k].bY = top + int32_t(k) * LH;
    }
    if (H != 0) return H;
    return out.empty() ? 0 : int32_t(out.back().bY) + LH + PV;
}

const char* const kCorpus[] = {
    "Labels", "are",        "printed",    "on",     "sheets", "with",     "merged", "data",
    "and",    "barcodes.",  "Überblick",  "façade", "naïve",  "Straße",   "—",      "élan",
    "Ωmega",  "\t",         "x",          "WWWWWW", "iiiiii", "1,234.56", "(mm)",   "a",
    "I",      "\U0001F600", "Typography", "lll",    "mmmm",
};

QString RandomText(std::mt19937& rng, int words) {
    QString s;
    std::uniform_int_distribution<int> pick(0, int(std::size(kCorpus)) - 1), sep(0, 19);
    for (int k = 0; k < words; ++k) {
        const int j = sep(rng);
        s += j < 13    ? QStringLiteral(" ")
             : j < 15  ? QStringLiteral("   ")
             : j == 15 ? QStringLiteral("\r\n")
             : j == 16 ? QStringLiteral("\n")
             : j == 17 ? QStringLiteral("\r\n\r\n")
             : j == 18 ? QString()
                       : QStringLiteral("  ");
        s += QString::fromUtf8(kCorpus[pick(rng)]);
    }
    return s;
}

} // namespace

TEST(TextLayoutReal, RunningWidthsEqualTheRemeasuringForm) {
    std::mt19937 rng(54);
    std::uniform_int_distribution<int> words(1, 60), width(3000, 90000), height(0, 40000),
        pad(0, 1500), align(0, 3), valign(0, 2), font(0, 2);
    const char* fonts[] = {"Arial", "Times New Roman", "Courier New"};
    const float inters[] = {1.0f, 1.15f, 0.5f, 2.0f, 0.0f};
    for (int round = 0; round < 400; ++round) {
        int32_t asc, des, und, lh;
        double ratio;
        TVLRCalc::FontSettings(QString::fromLatin1(fonts[font(rng)]), 2000 + 700 * (round % 9),
                               round % 5 == 0, round % 7 == 0, asc, des, und, lh, ratio);
        const QString text = RandomText(rng, words(rng));
        const int32_t W = width(rng), H = round % 3 == 0 ? 0 : height(rng), PH = pad(rng),
                      PV = pad(rng);
        const auto ha = TKVTHorzAlign(align(rng));
        const auto va = TKVTVertAlign(valign(rng));
        const float inter = inters[round % 5];
        TxtLines got, want;
        const int32_t r = TVLRCalc::CalcTxtPts(text, nullptr, got, W, H, PH, PV, ha, va, inter);
        const int32_t w = ReferenceItem(text, want, W, H, PH, PV, ha, va, inter);
        ASSERT_EQ(r, w) << round;
        ASSERT_EQ(Lines(got), Lines(want)) << round << " " << Show(got) << "\n" << Show(want);
    }
}

TEST(TextLayoutReal, ParagraphInArialWrapsWhereTheWidthsSay) {
    SelectArial(5000); // 5 mm cell in base units
    const QString text = QStringLiteral(
        "Every stroked item has a line type; paragraphs, table cells and flowchart captions "
        "are broken into lines once, when the values of the item are calculated.");
    const int32_t W = 40000, H = 20000;
    TxtLines lines;
    EXPECT_EQ(TVLRCalc::CalcTxtPts(text, nullptr, lines, W, H, 0, 0, haLeft, vaTop, 1.0f), H);
    ASSERT_GE(lines.size(), 3u);
    const int32_t LH = TVLRCalc::fLh();
    for (size_t k = 0; k < lines.size(); ++k) {
        const QString line = text.mid(lines[k].txF - 1, lines[k].txT);
        const QString shown = line.trimmed();
        EXPECT_EQ(lines[k].bY, int64_t(k) * LH);
        EXPECT_LE(TVLRCalc::CalcTxtSize(shown), W) << k;
        if (k + 1 < lines.size()) {
            // The next line's first word did not fit after one blank.
            const QString next = text.mid(lines[k + 1].txF - 1).section(u' ', 0, 0);
            EXPECT_GT(TVLRCalc::CalcTxtSize(shown) + TVLRCalc::CalcTxtSize(u' ' + next), W) << k;
            EXPECT_TRUE(line.endsWith(u' '));
        }
    }
    // Four lines of 5 mm fill 20 mm; the rest is not covered.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_LT(lines.back().txF + lines.back().txT - 1, text.size());
}

TEST(TextLayoutReal, ItemAndFreeRoutinesOnBlankLines) {
    SelectArial(5000);
    const QString text = QStringLiteral("ab\r\n\r\ncd");
    TxtLines lines;
    EXPECT_EQ(TVLRCalc::CalcTxtPts(text, nullptr, lines, 40000, 0, 0, 0, haLeft, vaTop, 1.0f),
              15000);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 4, 0, 0}, {5, 2, 0, 5000}, {7, 2, 0, 10000}}));
    int32_t asc = 0, des = 0, und = -1;
    const int32_t r = CalcTxtPts(text, QStringLiteral("Arial"), nullptr, lines, 4000, 0, 0, 0, 500,
                                 haLeft, vaTop, false, false, asc, des, und);
    // Liberation Sans: Windows ascent 1854, descent 434, line gap 67 of 2048 units per em.
    EXPECT_EQ(asc, 453);
    EXPECT_EQ(des, 106);
    EXPECT_EQ(und, 0);
    const int32_t LH = 559 + (559 - 500) + 16;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].bY, 2 * LH); // one line of extra height
    EXPECT_EQ(r, 3 * LH);
}

TEST(TextLayoutReal, BitmapScreenAndPrintMeasures) {
    // The bitmap canvas font of 95 base units is 9 pixels; widths and pitch come back x 10.
    int32_t asc, des, und;
    TVLRCalc::BitmapFontSettings(QStringLiteral("Arial"), 95, false, false, asc, des, und);
    TxtLines lines;
    EXPECT_EQ(TVLRCalc::CalcBitmapTxtPts(QStringLiteral("ab\rcd"), nullptr, lines, 5000, 0, 0, 0,
                                         haLeft, vaTop),
              180);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].bY, 90);
    TVLRCalc::CalcBitmapTxtPts(QStringLiteral("Wide"), nullptr, lines, 5000, 0, 0, 0, haRight,
                               vaTop);
    TVLRGdiFont f = TVLRCalc::BitmapFont();
    TRecordingContext r(96);
    r.text.Font = f;
    EXPECT_EQ(lines[0].bX, 5000 - 10 * r.text.TextWidth(QStringLiteral("Wide")));

    // The screen routine measures in pixels and stores base units.
    TVLRFont font;
    font.Size = 20;
    const float pitch = 23;
    const float h = CalcTxtPoints(QStringLiteral("ab\ncd"), r.draw, font, lines, 300, 0, 4, 2,
                                  pitch, haRight, vaTop);
    EXPECT_EQ(h, 2 * pitch);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].bY, Round((pitch + 2) * 25400.0 / 96));
    EXPECT_EQ(lines[1].bX,
              Round((300 - font.MeasureText(QStringLiteral("cd")) + 4) * 25400.0 / 96));

    // The print routine measures with the canvas's TextWidth.
    r.text.Font.Name = QStringLiteral("Times New Roman");
    r.text.Font.Height = -37;
    const QString text = QStringLiteral("Printed paragraphs wrap on the printer canvas.");
    EXPECT_EQ(PrintTxtPoints(text, r.draw, lines, 1000, 400, 40.0f, haRight, vaTop, true, false),
              Round(40.0 * double(lines.size())));
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines) {
        const QString shown = text.mid(l.txF - 1, l.txT).trimmed();
        EXPECT_EQ(l.bX, 400 - r.text.TextWidth(shown)) << shown.toStdString();
    }
}

// ---- flowchart shapes

TEST(FlowLayout, ShapeFrames) {
    // W 300, H 200, LH 20, cW 10.
    struct TCase {
        TKVTFlowType t;
        bool strict;
        double A;
        int64_t y, E;
    };
    const TCase cases[] = {
        {ftTerminator, false, 100, 0, 200},  {ftProcess, true, 300, 0, 200},
        {ftDocument, true, 300, 0, 180},     {ftMultiDocument, true, 280, 20, 180},
        {ftDecision, false, -10, 0, 200},    {ftData, true, 253, 0, 200},
        {ftDatabase, true, 300, 10, 200},    {ftPredefined, true, 260, 0, 200},
        {ftManualInput, true, 300, 25, 200}, {ftManualOperation, true, 225, 0, 200},
        {ftPreparation, false, 140, 0, 200}, {ftEllipse, false, -10, 0, 200},
        {ftStart, false, 215, 0, 200},       {ftStep, true, 243, 0, 200},
        {ftEnd, true, 243, 0, 200},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.t));
        const TVLRFlowFrame f = KVTFlowFrame(c.t, 300, 200, 20, 10);
        EXPECT_EQ(f.strict, c.strict);
        EXPECT_EQ(f.A, c.A);
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.E, c.E);
        // Behaviour: a first word one unit wider than the start width ends a strict layout
        // with 0; a curved shape moves it down or drops it.
        const int chars = c.A > 0 ? int(c.A) / 10 + 1 : 1;
        TxtLines lines;
        const int32_t r =
            KVTFlowLines(QString(chars, u'w'), TFakeMeasure(), lines, 300, 200, 0, c.t, 20);
        EXPECT_EQ(r, c.strict ? 0 : c.E);
        // One short line is centred in the effective height.
        KVTFlowLines(QStringLiteral("abc"), TFakeMeasure(), lines, 300, 200, 0, c.t, 20);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bY, c.E / 2 - 10);
    }
}

TEST(FlowLayout, PlacementPerShape) {
    const TFakeMeasure m;
    TxtLines lines;
    // ftProcess: (W - w) div 2 and H div 2 - LH div 2.
    EXPECT_EQ(KVTFlowLines(u"abc", m, lines, 301, 200, 0, ftProcess, 21), 200);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 3, 135, 90}}));
    // ftData: Round(s y + W / 8) + (A - w) div 2 with s = -W / 8 / H, at the centred top 90.
    KVTFlowLines(u"abc", m, lines, 300, 200, 0, ftData, 20);
    EXPECT_EQ(lines[0].bX, Round(-37.5 / 200 * 90 + 37.5) + (253 - 30) / 2);
    // ftStep and ftEnd: Round(ratio(H/2, bY + LH, W/8)) + (A - w) div 2.
    for (TKVTFlowType t : {ftStep, ftEnd}) {
        KVTFlowLines(u"abc", m, lines, 300, 200, 0, t, 20);
        EXPECT_EQ(lines[0].bX, Round(110 * 37.5 / 100) + (243 - 30) / 2);
    }
    // A single line measures the whole text, break characters and all.
    KVTFlowLines(u"abc\r\n", m, lines, 300, 200, 0, ftStep, 20);
    EXPECT_EQ(lines[0].bX, Round(110 * 37.5 / 100) + (243 - 30) / 2);
    // Multi-line ftData lines follow the slant: lines at 0, 20 before centring.
    KVTFlowLines(u"aaaaaaaaaaaaaaaaaaaa aaaaaaaaaaaaaaaaaaaa", m, lines, 300, 200, 0, ftData, 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].bX, Round(37.5) + (253 - 200) / 2);
    EXPECT_EQ(lines[1].bX, Round(-37.5 / 200 * 20 + 37.5) + (253 - 200) / 2);
    EXPECT_EQ(lines[0].bY, 0 + Round((200 - 40) / 2.0));
    // ftStep below the middle uses the distance from the bottom.
    KVTFlowLines(u"aaaaaaaaaaaaaaaaaaaa\r\n\r\n\r\n\r\n\r\n\r\naa", m, lines, 300, 200, 0, ftStep,
                 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].bX, Round(std::abs(200 - 120) * 37.5 / 100) + (243 - 20) / 2);
}

TEST(FlowLayout, MultiDocumentAndTheKeptPositions) {
    const TFakeMeasure m;
    TxtLines lines;
    // Lines start W div 15 down, shift W div 30 left, then centre in H - W div 15.
    KVTFlowLines(u"aaaa aaaa aaaa", m, lines, 60, 200, 0, ftMultiDocument, 20);
    ASSERT_EQ(lines.size(), 3u);
    const int64_t shift = Round((196 - 3 * 20) / 2.0);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(lines[k].bY, 4 + 20 * int64_t(k) + shift);
        EXPECT_EQ(lines[k].bX, (60 - 40) / 2 - 2);
    }
    // ftDecision: the first word lands on the first line wide enough (A = 3y - 10 at the
    // top), the next line follows, and both keep their positions.
    KVTFlowLines(u"abcdefghij ab", m, lines, 300, 200, 0, ftDecision, 20);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 11, 100, 40}, {12, 2, 140, 60}}));
    // A single word there is re-centred as a single line.
    KVTFlowLines(u"abcdefghij", m, lines, 300, 200, 0, ftDecision, 20);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 10, 100, 90}}));
    // ftTerminator keeps its laid positions too; its second line is wider (220 against 100).
    KVTFlowLines(u"aaaaaaaaa aaaaaaaaa aaaaaaaaa", m, lines, 300, 200, 0, ftTerminator, 20);
    EXPECT_EQ(Lines(lines), (std::vector<TLine>{{1, 10, 105, 0}, {11, 19, 57, 20}}));
}

TEST(FlowLayout, BreaksAndDroppedWords) {
    const TFakeMeasure m;
    TxtLines lines;
    // Only CR LF: the hard break adds nothing for an empty line.
    EXPECT_EQ(KVTFlowLines(u"\r\n", m, lines, 300, 200, 0, ftProcess, 20), 200);
    EXPECT_TRUE(lines.empty());
    // Any two break characters are one break.
    KVTFlowLines(u"ab\r\rcd", m, lines, 300, 200, 0, ftProcess, 20);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].txF, 5);
    // A word no line of a curved shape holds is dropped.
    for (TKVTFlowType t : {ftEllipse, ftDecision, ftTerminator, ftPreparation, ftStart}) {
        EXPECT_EQ(KVTFlowLines(QString(40, u'w'), m, lines, 300, 200, 0, t, 20), 200) << int(t);
        EXPECT_TRUE(lines.empty());
    }
    // Unlimited height: the result is y + LH.
    EXPECT_EQ(KVTFlowLines(u"ab\r\ncd", m, lines, 300, 0, 0, ftProcess, 20), 40);
}

TEST(FlowLayout, PitchZeroEndsInCurvedShapes) {
    // A pitch of 0 would keep y on the first line for ever.
    const TFakeMeasure m;
    TxtLines lines;
    EXPECT_EQ(KVTFlowLines(QString(40, u'w'), m, lines, 300, 200, 0, ftDecision, 0), 200);
    SelectArial(4000);
    EXPECT_EQ(TVLRCalc::CalcFlowTxtPoints(QStringLiteral("Unbreakablewordthatneverfits"), nullptr,
                                          lines, 20000, 8000, 0, 0, ftEllipse, 0.0f),
              8000);
    EXPECT_TRUE(lines.empty());
}

TEST(FlowLayoutReal, ProcessLinesAreCentredByTheirWidths) {
    SelectArial(4000);
    const QString text = QStringLiteral("Check the label sheet and print the merged records");
    TxtLines lines;
    const int32_t W = 30000, H = 24000;
    EXPECT_EQ(TVLRCalc::CalcFlowTxtPoints(text, nullptr, lines, W, H, 0, 0, ftProcess, 1.0f), H);
    ASSERT_GE(lines.size(), 2u);
    const int64_t n = int64_t(lines.size()), LH = TVLRCalc::fLh();
    const int64_t shift = Round(double(H - n * LH) / 2);
    for (size_t k = 0; k < lines.size(); ++k) {
        const QString shown = text.mid(lines[k].txF - 1, lines[k].txT).trimmed();
        EXPECT_EQ(lines[k].bX, (W - TVLRCalc::CalcTxtSize(shown)) / 2);
        EXPECT_EQ(lines[k].bY, int64_t(k) * LH + shift);
        if (k + 1 < lines.size()) {
            const QString next = text.mid(lines[k + 1].txF - 1).section(u' ', 0, 0);
            EXPECT_GT(TVLRCalc::CalcTxtSize(shown + u' ') + TVLRCalc::CalcTxtSize(next), W);
        }
    }
}

// ---- the measuring font's layouts with a real font, and the paper routine on the canvas font

TEST(TextLayoutReal, MeasuringFontMetricsAndBreaks) {
    TVLRCalc::Reset();
    int32_t asc = 0, des = 0, und = 0, lh = 0;
    double ratio = 0;
    TVLRCalc::FontSettings(QStringLiteral("Arial"), 5000, false, false, asc, des, und, lh, ratio);
    EXPECT_EQ(lh, 5000);
    EXPECT_NEAR(asc + des, 5000, 2); // the cell is the height asked for
    const uint64_t misses = TVLRCalc::Misses();
    TVLRCalc::FontSettings(QStringLiteral("Arial"), 5000, false, false, asc, des, und, lh, ratio);
    EXPECT_EQ(TVLRCalc::Misses(), misses);
    EXPECT_EQ(TVLRCalc::CalcTxtSize(QString()), 0);

    struct TCase {
        const char* text;
        int32_t width;
        int32_t result;
        std::vector<std::pair<int32_t, int32_t>> ranges; // txF, txT
    };
    // A 30 mm box, unlimited height, pitch 5000.
    const TCase cases[] = {
        {"A\r\n\r\nB", 30000, 15000, {{1, 3}, {4, 2}, {6, 1}}},
        {"A\r\rB", 30000, 15000, {{1, 2}, {3, 1}, {4, 1}}},
        {"A\r\nB", 30000, 10000, {{1, 3}, {4, 1}}},
        {"Unbreakable", 5000, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        TxtLines lines;
        EXPECT_EQ(TVLRCalc::CalcTxtPts(QString::fromLatin1(c.text), nullptr, lines, c.width, 0, 0,
                                       0, haLeft, vaTop, 1.0f),
                  c.result);
        ASSERT_EQ(lines.size(), c.ranges.size());
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].txF, c.ranges[k].first) << k;
            EXPECT_EQ(lines[k].txT, c.ranges[k].second) << k;
            EXPECT_EQ(lines[k].bY, int64_t(k) * 5000) << k;
        }
    }

    // One short line in any shape sits at limit div 2 - step div 2 (step 5000).
    const TKVTFlowType shapes[] = {
        ftTerminator,  ftProcess,  ftDocument,   ftMultiDocument, ftDecision,
        ftData,        ftDatabase, ftPredefined, ftManualInput,   ftManualOperation,
        ftPreparation, ftEllipse,  ftStart,      ftStep,          ftEnd};
    for (TKVTFlowType t : shapes) {
        SCOPED_TRACE(int(t));
        TxtLines lines;
        const int32_t W = 40000, H = 30000;
        const int32_t limit =
            TVLRCalc::CalcFlowTxtPoints(QStringLiteral("Go"), nullptr, lines, W, H, 0, 0, t, 1.0f);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bY, limit / 2 - 5000 / 2);
    }
    // A diamond 40 x 30 mm narrows to its top corner: the word lands on the first line whose
    // width (less one "c") holds it, and no earlier.
    const QString word = QStringLiteral("Verification");
    const int32_t w = TVLRCalc::CalcTxtSize(word), cw = TVLRCalc::CalcTxtSize(QStringLiteral("c"));
    TxtLines lines;
    TVLRCalc::CalcFlowTxtPoints(word + u' ' + word, nullptr, lines, 40000, 30000, 0, 0, ftDecision,
                                1.0f);
    ASSERT_EQ(lines.size(), 2u);
    const auto avail = [&](int64_t y) { return int64_t(2 * (double(y) * 20000 / 15000)) - cw; };
    EXPECT_GE(avail(lines[0].bY), w);
    EXPECT_LT(avail(lines[0].bY - 5000), w);
    TVLRCalc::Reset();
}

TEST(TextLayoutReal, PaperLinesOnTheCanvasFont) {
    // Liberation Mono of 20 pixels: every character 12 pixels wide.
    TRecordingContext r(300);
    r.text.Font.Name = QStringLiteral("Courier New");
    r.text.Font.Height = -20;
    ASSERT_EQ(r.text.TextWidth(QStringLiteral("abcdefghij")), 120);
    struct TCase {
        const char* text;
        int32_t height, width;
        TKVTVertAlign v;
        std::vector<std::pair<int32_t, int64_t>> lines; // txT, bY
        int32_t result;
    };
    const TCase cases[] = {
        {"", 100, 100, vaTop, {}, 0},
        {"abc", 19, 100, vaTop, {}, 0},            // height below the pitch
        {"abcdefghij", 100, 100, vaCenter, {}, 0}, // one word wider than the width
        {"aa\r\nbb\r\ncc", 200, 100, vaTop, {{4, 0}, {4, 20}, {2, 40}}, 60},
        // Ten pitches high: the block of three moves to 3.5, 4.5 and 5.5 pitches; the result
        // stays the top-aligned bottom.
        {"aa\r\nbb\r\ncc", 200, 100, vaCenter, {{4, 70}, {4, 90}, {2, 110}}, 60},
        {"aa\r\nbb\r\ncc", 200, 100, vaBottom, {{4, 140}, {4, 160}, {2, 180}}, 60},
        // More lines than fit: stopped, and neither alignment moves what was laid.
        {"aa\r\nbb\r\ncc\r\ndd", 50, 100, vaCenter, {{4, 0}, {4, 20}}, 40},
        {"aa\r\nbb\r\ncc\r\ndd", 50, 100, vaBottom, {{4, 0}, {4, 20}}, 40},
        // Exactly full: nothing to move.
        {"aa\r\nbb\r\ncc", 60, 100, vaCenter, {{4, 0}, {4, 20}, {2, 40}}, 60},
        {"aa\r\nbb\r\ncc", 60, 100, vaBottom, {{4, 0}, {4, 20}, {2, 40}}, 60},
        // Wrapped words keep the blank before them in their line's range.
        {"aaa bbb ccc", 200, 90, vaTop, {{8, 0}, {3, 20}}, 40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " v" + std::to_string(c.v));
        TxtLines lines;
        EXPECT_EQ(PrintTxtPoints(QString::fromLatin1(c.text), r.draw, lines, c.height, c.width,
                                 20.0f, haLeft, c.v, false, false),
                  c.result);
        ASSERT_EQ(lines.size(), c.lines.size()) << Show(lines);
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].txT, c.lines[k].first) << k;
            EXPECT_EQ(lines[k].bY, c.lines[k].second) << k;
            EXPECT_EQ(lines[k].bX, 0) << k;
        }
    }
}
