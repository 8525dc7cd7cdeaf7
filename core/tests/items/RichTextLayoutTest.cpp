// The rich-text tag language: reading tags, parsing into formats and runs, balancing tags,
// word-wrapping with a fake measure, and caret mapping.

#include "core/items/RichTextLayout.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TRichTextFormat Base() {
    TRichTextFormat f;
    f.FontName = QStringLiteral("Arial");
    f.FontSize = 5000;
    f.FontColor = 0xFF000000u;
    return f;
}

struct TParsed {
    std::vector<TRichTextFormat> Formats;
    std::vector<TRichTextParsedSegment> Segs;
    const TRichTextFormat& Of(size_t i) const { return Formats[size_t(Segs[i].FormatIdx)]; }
};

TParsed Parse(const QString& aText, bool aDrop = false) {
    TParsed p;
    TRichTextLayout::ParseRichTextInto(aText, Base(), haLeft, p.Formats, p.Segs, aDrop);
    return p;
}

} // namespace

TEST(RichTextLayoutTest, ExtractTagReadsNameAndValue) {
    const struct {
        const char* text;
        int32_t pos;
        bool ok;
        const char* name;
        const char* value;
        int32_t after;
    } cases[] = {
        {"<b>x", 1, true, "B", "", 4},
        {"a</fc>", 2, true, "/FC", "", 7},
        {"<FN:Courier New>", 1, true, "FN", "Courier New", 17},
        {"<FS=12>", 1, true, "FS", "12", 8},
        {"<FC:#ff", 1, true, "FC", "#ff", 8},
        {"x<", 1, false, "", "", 1},
        {"<B>", 4, false, "", "", 4},
    };
    for (const auto& c : cases) {
        int32_t pos = c.pos;
        QString name = QStringLiteral("junk"), value = QStringLiteral("junk");
        EXPECT_EQ(TRichTextLayout::ExtractTag(QString::fromLatin1(c.text), pos, name, value), c.ok)
            << c.text;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.text;
        EXPECT_EQ(pos, c.after) << c.text;
    }
}

TEST(RichTextLayoutTest, ParserAppliesTheTagTable) {
    {
        const TParsed p = Parse(QStringLiteral("<B>a</I>b"));
        ASSERT_EQ(p.Segs.size(), 2u);
        EXPECT_TRUE(p.Of(0).Bold);
        EXPECT_FALSE(p.Of(1).Bold) << "any closing tag restores the format saved last";
    }
    {
        const TParsed p = Parse(QStringLiteral("a<BR><BR>b"));
        ASSERT_EQ(p.Segs.size(), 4u);
        EXPECT_EQ(p.Segs[0].Text, "a");
        EXPECT_TRUE(p.Segs[1].IsLineBreak && p.Segs[1].Text.isEmpty());
        EXPECT_TRUE(p.Segs[2].IsLineBreak && p.Segs[2].Text.isEmpty());
        EXPECT_EQ(p.Segs[3].Text, "b");
        const auto lines = TRichTextLayout::BuildLines(p.Formats, p.Segs);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].Segments.size(), 1u);
    }
    const struct {
        const char* text;
        int32_t size;
        TAlphaColor color;
        const char* font;
        bool bold;
    } formats[] = {
        {"<b>x</b>", 5000, 0xFF000000u, "Arial", true},
        {"<FN:Courier New>x", 5000, 0xFF000000u, "Courier New", false},
        {"<FS:12>x", 12000, 0xFF000000u, "Arial", false},
        {"<FS:1500>x", 1500, 0xFF000000u, "Arial", false},
        {"<FS:abc>x", 5000, 0xFF000000u, "Arial", false},
        {"<FS:0>x", 5000, 0xFF000000u, "Arial", false},
        {"<FS:-3>x", 5000, 0xFF000000u, "Arial", false},
        {"<FS:2000000000>x", MaxRichFontSize, 0xFF000000u, "Arial", false},
        {"<FC:FF0000>x", 5000, 0xFFFF0000u, "Arial", false},
        {"<FC:#FF0000>x", 5000, 0xFFFF0000u, "Arial", false},
        {"<FC:80FF0000>x", 5000, 0x80FF0000u, "Arial", false},
        {"<FC:red>x", 5000, 0xFF000000u, "Arial", false},
    };
    for (const auto& c : formats) {
        const TParsed p = Parse(QString::fromLatin1(c.text));
        ASSERT_EQ(p.Segs.size(), 1u) << c.text;
        EXPECT_EQ(p.Of(0).FontSize, c.size) << c.text;
        EXPECT_EQ(p.Of(0).FontColor, c.color) << c.text;
        EXPECT_EQ(p.Of(0).FontName, QString::fromLatin1(c.font)) << c.text;
        EXPECT_EQ(p.Of(0).Bold, c.bold) << c.text;
    }
}

TEST(RichTextLayoutTest, LineFeedsAndSharedFormats) {
    const TParsed kept = Parse(QStringLiteral("a\r\nb\n\rc"));
    ASSERT_EQ(kept.Segs.size(), 3u);
    EXPECT_TRUE(kept.Segs[0].IsLineBreak);
    EXPECT_TRUE(kept.Segs[1].IsLineBreak);
    const TParsed dropped = Parse(QStringLiteral("a\r\nb"), true);
    ASSERT_EQ(dropped.Segs.size(), 1u);
    EXPECT_EQ(dropped.Segs[0].Text, "ab");

    const TParsed shared = Parse(QStringLiteral("a<B>b</B>c<B>d</B><FN:arial>e</FN><FN:Arial>f"));
    EXPECT_EQ(shared.Formats.size(), 3u) << "plain, bold and lower-case arial";
    EXPECT_EQ(shared.Segs[0].FormatIdx, shared.Segs[2].FormatIdx);
    EXPECT_EQ(shared.Segs[1].FormatIdx, shared.Segs[3].FormatIdx);
    EXPECT_EQ(shared.Segs[5].FormatIdx, shared.Segs[0].FormatIdx);

    const TParsed aligned = Parse(QStringLiteral("<C>x</C>y<R>z"));
    EXPECT_EQ(aligned.Segs[0].HorzAlign, haCenter);
    EXPECT_EQ(aligned.Segs[1].HorzAlign, haLeft);
    EXPECT_EQ(aligned.Segs[2].HorzAlign, haRight);
    EXPECT_EQ(TRichTextLayout::GetPlainText(kept.Segs), "a\nb\nc");
}

TEST(RichTextLayoutTest, NormaliserBalancesTags) {
    const char* const pairs[][2] = {
        {"<B>a</B> <B>b</B>", "<B>a b</B>"},
        {"<B><I>x</B>y</I>", "<B><I>x</I></B>y"},
        {"<B><B>x</B>", "<B>x</B>"},
        {"a</B>", "a"},
        {"<B>x", "<B>x"},
        {"<FC:ff0000>a</FC><FC:FF0000>b</FC>", "<FC:ff0000>ab</FC>"},
        {"<FC:ff0000>a</FC><FC:00FF00>b</FC>", "<FC:ff0000>a</FC><FC:00FF00>b</FC>"},
        {"a<BR><BR>b", "a<BR><BR>b"},
        {"<B>x</B>\n<B>y</B>", "<B>x\ny</B>"},
        {"plain", "plain"},
        {"a<", "a<"},
        {"<X><X>a<X>", "<X>a<X>"},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(TRichTextLayout::NormalizeRichTags(QString::fromLatin1(p[0])),
                  QString::fromLatin1(p[1]))
            << p[0];
}

namespace {

// Every character is 1000 wide, a blank too.
int32_t FakeMeasure(const QString& aText, const TRichTextFormat&) {
    return static_cast<int32_t>(aText.size()) * 1000;
}

std::vector<TRichTextDrawSegment> Layout(const QString& aText, int64_t aMaxWidth,
                                         int64_t aMaxHeight) {
    const TParsed p = Parse(aText);
    std::vector<TRichTextDrawSegment> out;
    TRichTextLayout::CalcPrintLayout(p.Segs, p.Formats, out, aMaxWidth, aMaxHeight, 5000, 1.0f,
                                     haLeft, FakeMeasure);
    return out;
}

} // namespace

TEST(RichTextLayoutTest, LayoutWrapsWordsAndStopsAtTheHeight) {
    // Narrower than every word: each later word on its own line.
    const auto narrow = Layout(QStringLiteral("aaa bbb ccc"), 2000, 100000);
    ASSERT_EQ(narrow.size(), 3u);
    for (size_t i = 0; i < narrow.size(); ++i) {
        EXPECT_EQ(narrow[i].bX, 0);
        EXPECT_EQ(narrow[i].bY, int64_t(i) * 5000);
    }
    // Lower than the first line: that line only.
    const auto low = Layout(QStringLiteral("aaa bbb ccc"), 2000, 1000);
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].Text, "aaa");
    // Fits: words and blanks on one line.
    const auto wide = Layout(QStringLiteral("aa bb"), 100000, 100000);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[2].bX, 3000);
    // A word split by a tag stays together even past the width.
    const auto split = Layout(QStringLiteral("Hel<B>lo</B>"), 3000, 100000);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[1].bY, 0);
    EXPECT_EQ(split[1].bX, 3000);
    // Centred: offset (MaxWidth - W) div 2, for the whole line.
    const auto centred = Layout(QStringLiteral("<C>abc</C>"), 10001, 100000);
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0].bX, (10001 - 3000) / 2);
    // A line break advances by the tallest size times the spacing.
    const auto broken = Layout(QStringLiteral("a<BR><FS:8>b"), 10000, 100000);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_TRUE(broken[0].IsLineBreak);
    EXPECT_EQ(broken[1].bY, 5000);
    EXPECT_EQ(broken[1].Height, 8000);
}

// The blanks shown between the words are the blanks written, wherever the tags stand.
TEST(RichTextLayoutTest, BlanksBetweenTaggedRunsAreNotDoubled) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Total: <B>12</B> <FC:FF0000>late</FC>", "Total: 12 late"},
        {"a<B> </B>b", "a b"},
        {"a<B>  </B>b", "a  b"},
        {"a <B>b</B>", "a b"},
        {"<B>a</B> b", "a b"},
        {"a<B> b</B>", "a b"},
    };
    for (const auto& c : cases) {
        QString shown;
        for (const TRichTextDrawSegment& piece :
             Layout(QString::fromUtf8(c.text), 100000, 100000))
            shown += piece.Text;
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST(RichTextLayoutTest, CaretMapping) {
    const QString rich = QStringLiteral("ab<BR>c");
    const int32_t plainToRich[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 7}, {9, 7}, {-1, 0}};
    for (const auto& c : plainToRich)
        EXPECT_EQ(TRichTextLayout::PlainPosToRichPos(rich, c[0]), c[1]) << c[0];
    const int32_t richToPlain[][2] = {{0, 0}, {2, 2}, {4, 2}, {6, 3}, {7, 4}, {99, 4}};
    for (const auto& c : richToPlain)
        EXPECT_EQ(TRichTextLayout::RichPosToPlainPos(rich, c[0]), c[1]) << c[0];
    EXPECT_EQ(TRichTextLayout::PlainPosToRichPos(QStringLiteral("<B>x</B>"), 1), 4);
    EXPECT_EQ(TRichTextLayout::RichPosToPlainPos(QStringLiteral("<B>x</B>"), 4), 1);

    std::vector<TRichTextDrawSegment> pieces(3);
    pieces[0].Text = QStringLiteral("ab");
    pieces[0].IsLineBreak = true;
    pieces[1].Text = QStringLiteral("cd");
    pieces[2].Text = QStringLiteral("e");
    const int32_t at[][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 1, 0},
                             {4, 1, 1}, {5, 1, 2}, {6, 2, 1}, {50, 2, 1}};
    for (const auto& c : at) {
        int32_t seg = 0, pos = 0;
        EXPECT_TRUE(TRichTextLayout::GetSegmentAtPlainPos(pieces, c[0], seg, pos));
        EXPECT_EQ(seg, c[1]) << c[0];
        EXPECT_EQ(pos, c[2]) << c[0];
    }
    int32_t seg = 5, pos = 5;
    EXPECT_FALSE(TRichTextLayout::GetSegmentAtPlainPos({}, 1, seg, pos));
    EXPECT_EQ(seg, -1);
    EXPECT_EQ(pos, 0);
}
