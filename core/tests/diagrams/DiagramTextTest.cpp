#include "core/diagrams/DiagramText.h"

#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(DiagramText, TrimRemovesControlCharactersOnly) {
    EXPECT_EQ(TrimDiagramLine(S(" \t\x01 a b \r\n")), S("a b"));
    EXPECT_EQ(TrimDiagramLine(S("\t\t")), QString());
    // A no-break space is not a control character: it stays.
    EXPECT_EQ(TrimDiagramLine(S("\u00A0a\u00A0")), S("\u00A0a\u00A0"));
}

TEST(DiagramText, CleanDiagramLabel) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  \"Line one<BR>Line &AmP; two\"  ", "Line one\r\nLine & two"},
        {"\"", "\""}, // a lone quote is not a pair
        {"\"\"", ""},
        {"\"a\" and \"b\"", "a\" and \"b"}, // one pair only
        {"a<br/>b<Br/>c", "a\r\nb\r\nc"},
        {"a<br />b", "a<br />b"}, // a blank before the slash is not a break tag
        {"a\\nb", "a\r\nb"},
        {"a\\Nb", "a\\Nb"}, // "\n" with case
        {"say &QUOT;hi&quot;", "say \"hi\""},
        {"&amp;quot;", "&quot;"}, // decoded last: not a quote
        {"<br>text<br>", "text"}, // breaks at the ends are trimmed away
        {"\t plain \t", "plain"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanDiagramLabel(S(c.in)), S(c.out)) << c.in;
}

TEST(DiagramText, SplitDiagramLines) {
    const struct {
        const char* in;
        QStringList out;
    } cases[] = {
        {"a\r\nb\n\nc", {"a", "b", "", "c"}},
        {"", {""}},
        {"a\n", {"a", ""}},
        {"a\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDiagramLines(S(c.in)), c.out) << c.in;
}

TEST(DiagramText, FindUmlRelationToken) {
    const struct {
        const char* line;
        const char* token; // empty: none
        int position;
    } cases[] = {
        {"Foo-->Bar", "-->", 4},
        {"Foo --> Bar", "-->", 5},
        {"A ..|> B", "..|>", 3},
        {"A <|.. B", "<|..", 3},
        {"Animal <|-- Dog", "<|--", 8},
        {"A --|> B", "--|>", 3},
        {"Car *-- Wheel", "*--", 5},
        {"Car --* Wheel", "--*", 5},
        {"Pond o-- Duck", "o--", 6},
        {"Pond --o Duck", "--o", 6},
        {"Pond --o", "--o", 6},
        {"o-- Duck", "o--", 1},
        {"Foo--oops", "--", 4}, // "o" joined to a name is not an aggregation end
        {"A <-- B", "<--", 3},
        {"A <.. B", "<..", 3},
        {"A ..> B", "..>", 3},
        {"A -- B", "--", 3},
        {"A .. B", "..", 3},
        {"A --> B .. C", "-->", 3}, // leftmost wins
        {"A - B", "", 0},
        {"", "", 0},
        {"Hello world", "", 0},
    };
    for (const auto& c : cases) {
        QString token = S("stale");
        int32_t position = -5;
        const bool found = FindUmlRelationToken(S(c.line), token, position);
        EXPECT_EQ(found, c.position != 0) << c.line;
        EXPECT_EQ(token, S(c.token)) << c.line;
        EXPECT_EQ(position, c.position) << c.line;
    }
}

TEST(DiagramText, UmlRelationHeadAt) {
    const struct {
        const char* text;
        const char* head; // empty: none
    } cases[] = {
        {"|> B", "|>"}, {"> B", ">"}, {"* B", "*"}, {"o B", "o"}, {"o", "o"},
        {"oops", ""},   {"o_x", ""},  {"| B", ""},  {" > B", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UmlRelationHeadAt(S(c.text)), S(c.head)) << c.text;
}

TEST(DiagramText, IndentWeight) {
    EXPECT_EQ(DiagramIndentWeight(S("x")), 0);
    EXPECT_EQ(DiagramIndentWeight(S("  \tx \t")), 4); // a tab counts twice; only leading ones
    EXPECT_EQ(DiagramIndentWeight(S("\xE2\x94\x82 \xE2\x94\x9C\xE2\x94\x80 x")), 0);
    EXPECT_EQ(DiagramIndentWeight(S("\xE2\x94\x82 \xE2\x94\x9C\xE2\x94\x80 x"), true), 5);
    EXPECT_EQ(DiagramIndentWeight(QString(100000, u'\t')), 200000);
}

} // namespace
