// The caret over laid-out pieces: a monospaced layout (10 px a character, 20 px a line) makes
// every expected position countable by hand.

#include "draw/editor/InPlaceText.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

// Pieces of a line: texts laid one after another, words and single spaces apart.
struct TPiece {
    const char* Text;
    int Line;
    bool Break = false;
    TKVTHorzAlign Align = haLeft;
};

struct TFixture {
    std::vector<TRichTextDrawSegment> Segments;
    std::vector<TRichTextFormat> Formats{TRichTextFormat{}};
    TCaretLayout Layout;

    explicit TFixture(std::initializer_list<TPiece> aPieces, double aWidth = 200) {
        int64_t x = 0;
        int line = -1;
        for (const TPiece& p : aPieces) {
            if (p.Line != line) x = 0;
            line = p.Line;
            TRichTextDrawSegment s;
            s.Text = QString::fromUtf8(p.Text);
            s.bX = x;
            s.bY = p.Line * 2000;
            s.Width = int32_t(s.Text.size() * 1000);
            s.IsLineBreak = p.Break;
            s.HorzAlign = p.Align;
            x += s.Width;
            Segments.push_back(s);
        }
        Layout.Segments = &Segments;
        Layout.Formats = &Formats;
        Layout.BaseToPixels = [](double v) { return v / 100; };
        Layout.TextWidth = [](const QString& t, const TRichTextFormat&) { return 10.0 * t.size(); };
        Layout.LastLineHeight = [](const TRichTextFormat&) { return 20.0; };
        Layout.AvailableWidth = aWidth;
    }
};

TEST(InPlaceTextTest, ClickPutsTheCaretNearestTheCharacterHalf) {
    // "one two" / "three" after a forced break; the second line centred in 200 px.
    TFixture f({{"one", 0}, {" ", 0}, {"two", 0, true}, {"three", 1, false, haCenter}});
    struct TCase {
        const char* Name;
        double X, Y;
        int Pos, Seg, InSeg;
    } const cases[] = {
        {"left half of 'n'", 12, 5, 1, 0, 1},
        {"right half of 'n'", 16, 5, 2, 0, 2},
        {"exactly the middle goes before", 15, 5, 1, 0, 1},
        {"in the second word", 51, 5, 5, 2, 1},
        {"right of a line ending in a break", 150, 5, 7, 0, 0},
        {"left of the centred line: its start", 10, 25, 8, 3, 0},
        {"centred line starts at 75", 86, 25, 9, 3, 1},
        {"below the last line", 200, 90, 13, 3, 0},
        {"above the first line", 12, -30, 1, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TCaretHit> hit = TInPlaceText::HitTest(f.Layout, c.X, c.Y);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->CharPos, c.Pos);
        EXPECT_EQ(hit->SegIndex, c.Seg);
        EXPECT_EQ(hit->CharInSeg, c.InSeg);
    }
    TFixture empty({});
    EXPECT_FALSE(TInPlaceText::HitTest(empty.Layout, 0, 0));
}

TEST(InPlaceTextTest, LineMovesKeepTheColumnAndStopAtTheEnds) {
    TFixture f({{"abcdef", 0, true}, {"ab", 1, true}, {"abcdefgh", 2}});
    // Positions: line 0 is 0..6 (break at 6), line 1 is 7..9 (break at 9), line 2 is 10..18.
    struct TCase {
        int Pos;
        bool Up;
        int Expected;
    } const cases[] = {
        {4, false, 9},                  // column 4 beyond "ab": the line's end, before its break
        {8, false, 11},                 // column 1 stays column 1
        {14, true, 9},                  // column 4 again beyond "ab"
        {8, true, 1},    {2, true, 2},  // first line: unchanged
        {15, false, 15},                // last line: unchanged
        {18, true, 9},   {6, false, 9}, // from the end of a line with a break
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Pos) + (c.Up ? " up" : " down"));
        EXPECT_EQ(TInPlaceText::LineMove(f.Layout, c.Pos, c.Up), c.Expected);
    }
    EXPECT_EQ(TInPlaceText::LaidOutText(f.Segments), QStringLiteral("abcdef\nab\nabcdefgh"));
}

TEST(InPlaceTextTest, DoubleClickSelectsTheWordOfItsLine) {
    TFixture f({{" ", 0}, {"one", 0}, {"-x", 0}, {" ", 0}, {"two", 0, true}, {" ", 1}, {" ", 1}});
    struct TCase {
        int Seg;
        std::optional<std::pair<int32_t, int32_t>> Expected;
    } const cases[] = {
        {1, std::make_pair(1, 6)},  // "one" with the piece it touches
        {3, std::make_pair(1, 6)},  // a space takes the word on its left
        {0, std::make_pair(1, 6)},  // at the line start, the word on its right
        {4, std::make_pair(7, 11)}, // the break counts with its word
        {5, std::nullopt},          // a line of spaces
        {9, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Seg);
        EXPECT_EQ(TInPlaceText::WordSelection(f.Segments, c.Seg), c.Expected);
    }
}

TEST(InPlaceTextTest, OneLineTextCaretFollowsTheCharacterHalves) {
    const auto width = [](const QString& t) { return 10.0 * t.size(); };
    EXPECT_EQ(TInPlaceText::TextCaretAt(QStringLiteral("abc"), -3, width), 0);
    EXPECT_EQ(TInPlaceText::TextCaretAt(QStringLiteral("abc"), 4, width), 0);
    EXPECT_EQ(TInPlaceText::TextCaretAt(QStringLiteral("abc"), 6, width), 1);
    EXPECT_EQ(TInPlaceText::TextCaretAt(QStringLiteral("abc"), 26, width), 3);
    EXPECT_EQ(TInPlaceText::TextCaretAt(QString(), 26, width), 0);
}

} // namespace
