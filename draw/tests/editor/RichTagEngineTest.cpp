// The tag edits behind typing and the rich-text toolbar, checked twice: against the exact
// tagged text, and through the item's own parser, which must find the same visible text with
// the selected characters formatted as asked and every other character as before.

#include "draw/editor/RichTagEngine.h"

#include "core/items/RichTextLayout.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

struct TChar {
    QChar Char;
    TRichTextFormat Format;
    TKVTHorzAlign Align;
};

// Every visible character with the format and alignment the parser gives it.
std::vector<TChar> Parsed(const QString& aRich) {
    TRichTextFormat base;
    base.Reset();
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> segments;
    TRichTextLayout::ParseRichTextInto(aRich, base, haLeft, formats, segments, false);
    std::vector<TChar> out;
    for (const TRichTextParsedSegment& s : segments) {
        for (QChar c : s.Text)
            out.push_back({c, formats[size_t(s.FormatIdx)], s.HorzAlign});
        if (s.IsLineBreak) out.push_back({QChar(u'\n'), formats[size_t(s.FormatIdx)], s.HorzAlign});
    }
    return out;
}

bool Styled(const TRichTextFormat& aFormat, const QString& aTag) {
    if (aTag == u"<B>") return aFormat.Bold;
    if (aTag == u"<I>") return aFormat.Italic;
    return aFormat.Underline;
}

// Checks that only the selected characters changed, and only in the given style. White space
// may lose bold, italic or underline: the clean-up drops runs that hold nothing else.
void ExpectOnlySelectionChanged(const QString& aBefore, const QString& aAfter, int aA, int aB,
                                const QString& aTag) {
    const std::vector<TChar> was = Parsed(aBefore);
    const std::vector<TChar> now = Parsed(aAfter);
    ASSERT_EQ(was.size(), now.size()) << aAfter.toStdString();
    bool allCarried = true;
    for (int i = aA; i < aB; ++i)
        allCarried = allCarried && Styled(was[size_t(i)].Format, aTag);
    for (size_t i = 0; i < was.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(was[i].Char, now[i].Char);
        TRichTextFormat expected = was[i].Format;
        if (int(i) >= aA && int(i) < aB) {
            const bool on = !allCarried;
            if (aTag == u"<B>")
                expected.Bold = on;
            else if (aTag == u"<I>")
                expected.Italic = on;
            else
                expected.Underline = on;
        }
        if (was[i].Char.isSpace()) {
            expected.Bold = now[i].Format.Bold;
            expected.Italic = now[i].Format.Italic;
            expected.Underline = now[i].Format.Underline;
        }
        EXPECT_TRUE(TRichTextFormat::Equals(expected, now[i].Format)) << aAfter.toStdString();
    }
}

struct TToggleCase {
    const char* Before;
    int A, B;
    const char* Tag;
    const char* After; // nullptr: unchanged
};

TEST(RichTagEngineTest, ToggleActsOnExactlyTheSelectedCharacters) {
    const TToggleCase cases[] = {
        {"x<B>abc</B>", 1, 4, "<B>", "xabc"},
        {"xabc", 1, 4, "<B>", "x<B>abc</B>"},
        {"<B>one two three</B>", 4, 7, "<B>", "<B>one </B>two<B> three</B>"},
        {"<B>abcdef</B>", 3, 6, "<B>", "<B>abc</B>def"},
        {"<B>abcdef</B>", 0, 4, "<B>", "abcd<B>ef</B>"},
        {"<B>abcdef</B>", 1, 6, "<B>", "<B>a</B>bcdef"},
        {"<B>abcdef</B>", 2, 6, "<B>", "<B>ab</B>cdef"},
        {"<B>abcdef</B>", 0, 5, "<B>", "abcde<B>f</B>"},
        {"<B>abcdef</B>", 0, 6, "<B>", "abcdef"},
        {"<B>ab</B>cd", 0, 3, "<B>", "<B>abc</B>d"},
        {"<B>ab</B> ab", 3, 5, "<B>", "<B>ab</B> <B>ab</B>"},
        {"<b>ab</b>cd", 2, 4, "<B>", "<b>abcd</B>"},
        // Selected in the reverse direction.
        {"abcd", 3, 1, "<I>", "a<I>bc</I>d"},
        // Other styles around and inside the selection stay where they were.
        {"<I>ab<B>cd</B>ef</I>", 1, 5, "<B>", "<I>a<B>bcde</B>f</I>"},
        {"<U>a<B>bc</B></U>d", 1, 4, "<B>", "<U>a<B>bc</B></U><B>d</B>"},
        {"<B>a<I>bcd</I>e</B>", 2, 3, "<B>", "<B>a<I>b</I></B><I>c</I><B><I>d</I>e</B>"},
        // Line breaks are characters of the selection; tags around them stay.
        {"ab<BR>cd", 1, 4, "<U>", "a<U>b<BR>c</U>d"},
        // Empty selections change nothing.
        {"abc", 2, 2, "<B>", nullptr},
    };
    for (const TToggleCase& c : cases) {
        const QString before = QString::fromUtf8(c.Before);
        SCOPED_TRACE(before.toStdString() + " " + std::to_string(c.A) + ".." + std::to_string(c.B));
        const std::optional<QString> after =
            TRichTagEngine::ApplyFormat(before, c.A, c.B, QString::fromUtf8(c.Tag));
        if (c.After == nullptr) {
            EXPECT_FALSE(after.has_value());
            continue;
        }
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->toStdString(), c.After);
        ExpectOnlySelectionChanged(before, *after, std::min(c.A, c.B), std::max(c.A, c.B),
                                   QString::fromUtf8(c.Tag));
    }
}

// Every selection of texts with nested, touching and broken runs: only the selected characters
// change, and only in the style toggled.
TEST(RichTagEngineTest, EverySelectionOfMixedRunsChangesOnlyItsCharacters) {
    const char* const texts[] = {
        "<B>ab<I>cd</I></B>ef<U>gh</U>",
        "a<I>b<B>c</B>d</I><B>e</B>f",
        "<U>ab<BR>c</U>d<B> e </B>",
        "<FN:Arial><B>ab</B>c</FN><FC:FF0000>de</FC>",
    };
    for (const char* text : texts) {
        const QString before = QString::fromUtf8(text);
        const int n = int(Parsed(before).size());
        for (const char* tag : {"<B>", "<I>", "<U>"})
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b <= n; ++b) {
                    SCOPED_TRACE(std::string(text) + " " + tag + " " + std::to_string(a) + ".." +
                                 std::to_string(b));
                    const std::optional<QString> after =
                        TRichTagEngine::ApplyFormat(before, a, b, QString::fromUtf8(tag));
                    ExpectOnlySelectionChanged(before, after.value_or(before), a, b,
                                               QString::fromUtf8(tag));
                }
    }
}

TEST(RichTagEngineTest, ValueTagsSetTheValueAndTheSameValueTakesItAway) {
    struct TCase {
        const char* Before;
        int A, B;
        const char* Tag;
        const char* After;
    } const cases[] = {
        {"abcd", 1, 3, "<FN:Arial>", "a<FN:Arial>bc</FN>d"},
        // The same font twice removes its tag (names compare without case).
        {"a<FN:Arial>bc</FN>d", 1, 3, "<FN:ARIAL>", "abcd"},
        // A new value inside a run splits it around the selection.
        {"<FN:Arial>abcd</FN>", 1, 3, "<FN:Courier>", "<FN:Arial>a<FN:Courier>bc</FN>d</FN>"},
        // Sizes compare by effect: 15 is 15 mm, as 15000 is.
        {"<FS:15>abc</FS>", 0, 3, "<FS:15000>", "abc"},
        {"ab", 0, 2, "<FS:15000>", "<FS:15000>ab</FS>"},
        // Touching runs of the same value merge.
        {"<FN:Arial>ab</FN>cd", 1, 3, "<FN:Arial>", "<FN:Arial>abc</FN>d"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Before);
        const std::optional<QString> after = TRichTagEngine::ApplyFormat(
            QString::fromUtf8(c.Before), c.A, c.B, QString::fromUtf8(c.Tag));
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->toStdString(), c.After);
        EXPECT_EQ(Parsed(*after).size(), Parsed(QString::fromUtf8(c.Before)).size());
    }
    EXPECT_FALSE(TRichTagEngine::ApplyFormat(QStringLiteral("abc"), 0, 2, QStringLiteral("<BR>")));
    EXPECT_FALSE(
        TRichTagEngine::ApplyFormat(QStringLiteral("abc"), 0, 2, QStringLiteral("<FS:none>")));
}

TEST(RichTagEngineTest, ColourIsWrittenUpperCaseWithoutAlphaAndRecolours) {
    const QString red = *TRichTagEngine::ApplyColor(QStringLiteral("abcd"), 1, 3,
                                                    QStringLiteral("FC"), 0x80ff00aau);
    EXPECT_EQ(red, QStringLiteral("a<FC:FF00AA>bc</FC>d"));
    EXPECT_EQ(Parsed(red)[1].Format.FontColor, 0xFFFF00AAu);
    // Recolouring part of a coloured run gives those characters the new colour only.
    const QString mixed = *TRichTagEngine::ApplyColor(red, 2, 3, QStringLiteral("FC"), 0xFF0000FFu);
    EXPECT_EQ(mixed, QStringLiteral("a<FC:FF00AA>b<FC:0000FF>c</FC></FC>d"));
    const std::vector<TChar> chars = Parsed(mixed);
    EXPECT_EQ(chars[1].Format.FontColor, 0xFFFF00AAu);
    EXPECT_EQ(chars[2].Format.FontColor, 0xFF0000FFu);
    EXPECT_EQ(chars[3].Format.FontColor, Parsed(QStringLiteral("d"))[0].Format.FontColor);
    // The colour they all carry removes it.
    EXPECT_EQ(*TRichTagEngine::ApplyColor(red, 1, 3, QStringLiteral("FC"), 0xFFFF00AAu),
              QStringLiteral("abcd"));
}

TEST(RichTagEngineTest, CleanUpDropsStylePairsHoldingOnlyWhiteSpace) {
    EXPECT_EQ(TRichTagEngine::CleanUp(QStringLiteral("a<B> </B>b<I></I>c")),
              QStringLiteral("a bc"));
    EXPECT_EQ(TRichTagEngine::CleanUp(QStringLiteral("<B><i> </I></B>x")), QStringLiteral(" x"));
    EXPECT_EQ(TRichTagEngine::CleanUp(QStringLiteral("<B>a</B> <B>b</B>")),
              QStringLiteral("<B>a</B> <B>b</B>"));
}

TEST(RichTagEngineTest, AlignmentWrapsTheCaretsParagraph) {
    struct TCase {
        const char* Before;
        int Pos;
        TKVTHorzAlign Align;
        const char* After;
    } const cases[] = {
        {"abc", 1, haCenter, "<C>abc</C>"},
        {"ab<BR>cd<BR>ef", 3, haRight, "ab<BR><R>cd</R><BR>ef"},
        // An earlier alignment inside the paragraph is replaced.
        {"ab<BR><c>cd</c>", 4, haLeft, "ab<BR><L>cd</L>"},
        // A caret just before a break belongs to the paragraph the break ends.
        {"ab<BR>cd", 2, haCenter, "<C>ab</C><BR>cd"},
        // Just after it, to the next one.
        {"ab<BR>cd", 3, haCenter, "ab<BR><C>cd</C>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Before);
        const std::optional<QString> after =
            TRichTagEngine::ApplyAlignment(QString::fromUtf8(c.Before), c.Pos, c.Align);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->toStdString(), c.After);
    }
    EXPECT_FALSE(TRichTagEngine::ApplyAlignment(QStringLiteral("abc"), 1, haJustify));
    EXPECT_FALSE(TRichTagEngine::ApplyAlignment(QString(), 0, haCenter));
    EXPECT_EQ(
        Parsed(*TRichTagEngine::ApplyAlignment(QStringLiteral("ab<BR>cd"), 3, haRight))[3].Align,
        haRight);
}

TEST(RichTagEngineTest, TypingAndCuttingFollowTheTaggedPositions) {
    // At the end of a run typing continues it; at a break it goes after the break.
    EXPECT_EQ(TRichTagEngine::InsertAt(QStringLiteral("<B>ab</B>"), 2, QStringLiteral("x")),
              QStringLiteral("<B>abx</B>"));
    EXPECT_EQ(TRichTagEngine::InsertAt(QStringLiteral("ab<BR>cd"), 3, QStringLiteral("X")),
              QStringLiteral("ab<BR>Xcd"));
    EXPECT_EQ(TRichTagEngine::InsertAt(QStringLiteral("ab<BR>cd"), 4, QStringLiteral("X")),
              QStringLiteral("ab<BR>cXd"));
    EXPECT_EQ(TRichTagEngine::InsertAt(QStringLiteral("abcd"), 0, QStringLiteral("xy")),
              QStringLiteral("xyabcd"));
    EXPECT_EQ(TRichTagEngine::InsertAt(QStringLiteral("abcd"), 99, QStringLiteral("<BR>")),
              QStringLiteral("abcd<BR>"));
    // The selection's characters go with the pairs they emptied; a run cut in two keeps its
    // format on the characters left and never spreads to the others.
    struct TCut {
        const char* Rich;
        int A, B;
        const char* Expected;
    } const cuts[] = {
        {"ab<B>cd</B>ef", 2, 5, "abf"},
        {"ab<B>cd</B>ef", 5, 2, "abf"},
        {"ab<B>cdef</B>gh", 1, 3, "a<B>def</B>gh"},
        {"ab<B>cd</B>ef", 3, 6, "ab<B>c</B>"},
        {"<B>ab</B>cd<B>ef</B>", 2, 4, "<B>abef</B>"},
        {"<I>abc</I>", 1, 2, "<I>ac</I>"},
        {"a<BR>b", 1, 2, "ab"},
    };
    for (const TCut& c : cuts) {
        SCOPED_TRACE(c.Rich);
        EXPECT_EQ(TRichTagEngine::RemoveRange(QString::fromUtf8(c.Rich), c.A, c.B),
                  QString::fromUtf8(c.Expected));
    }
    const auto [ra, rb] = TRichTagEngine::TaggedRange(QStringLiteral("x<B>abc</B>y"), 1, 4);
    EXPECT_EQ(ra, 4);
    EXPECT_EQ(rb, 7);
}

TEST(RichTagEngineTest, WordBoundariesStopAtTheSeparators) {
    const QString s = QStringLiteral("well-known (it's) x");
    EXPECT_EQ(TRichTagEngine::FindNextWordBoundary(s, 0), 5);
    EXPECT_EQ(TRichTagEngine::FindNextWordBoundary(s, 5), 12);
    EXPECT_EQ(TRichTagEngine::FindNextWordBoundary(s, 12), 15);
    EXPECT_EQ(TRichTagEngine::FindNextWordBoundary(s, 19), 19);
    EXPECT_EQ(TRichTagEngine::FindPrevWordBoundary(s, 12), 5);
    EXPECT_EQ(TRichTagEngine::FindPrevWordBoundary(s, 5), 0);
    EXPECT_EQ(TRichTagEngine::FindPrevWordBoundary(s, 0), 0);
    int separators = 0;
    for (char16_t c = 0; c < 128; ++c)
        if (TRichTagEngine::IsWordSeparator(QChar(c))) ++separators;
    EXPECT_EQ(separators, 18);
}

TEST(RichTagEngineTest, LaidOutPositionsMapOntoThePlainText) {
    // The layout drops the space at a wrap point and has a line feed per forced break.
    const QString plain = QStringLiteral("one two\nthree");
    const QString laidOut = QStringLiteral("onetwo\nthree");
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(laidOut, plain, 3), 3);
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(laidOut, plain, 4), 5);
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(laidOut, plain, 7), 8);
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(laidOut, plain, -1), 0);
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(laidOut, plain, 40), 13);
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(plain, plain, 4), 4);
    // A layout blank the plain text lacks is passed over by the selection form only.
    const QString spaced = QStringLiteral("ab cd");
    const QString joined = QStringLiteral("abcd");
    EXPECT_EQ(TRichTagEngine::LaidOutToPlain(spaced, joined, 4), 4);
    EXPECT_EQ(TRichTagEngine::SelectionLaidOutToPlain(spaced, joined, 4), 3);
    EXPECT_EQ(TRichTagEngine::SelectionLaidOutToPlain(spaced, joined, 9), 4);
}

} // namespace
