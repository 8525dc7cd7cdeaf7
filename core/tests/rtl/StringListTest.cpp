#include "core/rtl/StringList.h"

#include "core/tests/rtl/QtPrinters.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

TEST(StringList, SplitsWithStrictDelimiterAndQuotes) {
    const QChar dq = u'"';
    const QChar none;
    const struct {
        const char* line;
        QChar delimiter;
        QChar quote;
        QStringList cells;
    } cases[] = {
        {R"(plain;"with;semi";"one ""quote""";)",
         u';',
         dq,
         {"plain", "with;semi", R"(one "quote")", ""}},
        {"", u';', dq, {}},
        {";", u';', dq, {"", ""}},
        {"a;", u';', dq, {"a", ""}},
        {" a ; b ", u';', dq, {" a ", " b "}},
        {"a b  c", u' ', dq, {"a", "b", "", "c"}},
        {"a\tb c", u'\t', dq, {"a", "b c"}},
        {"1,'x,y',z", u',', u'\'', {"1", "x,y", "z"}},
        {R"("x,y",z)", u',', u'\'', {R"("x)", R"(y")", "z"}},
        {R"("a;b";c)", u';', none, {R"("a)", R"(b")", "c"}},
        {R"(x"y;z)", u';', dq, {R"(x"y)", "z"}},
        {R"("";x)", u';', dq, {"", "x"}},
        {R"("open;still)", u';', dq, {"open;still"}},
        // A quoted cell ends at its closing quote; the rest up to the delimiter is the next cell.
        {R"("ab"cd;e)", u';', dq, {"ab", "cd", "e"}},
        {R"("ab"cd,ef)", u',', dq, {"ab", "cd", "ef"}},
        {R"("x"  ,"y")", u',', dq, {"x", "  ", "y"}},
        {R"("x","y")", u',', dq, {"x", "y"}},
        {R"("x",)", u',', dq, {"x", ""}},
        {R"("a""b"c""d;e)", u';', dq, {R"(a"b)", R"(c""d)", "e"}},
        {R"(a;"b"c)", u';', dq, {"a", "b", "c"}},
        {R"("""")", u';', dq, {R"(")"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDelimited(QString::fromUtf8(c.line), c.delimiter, c.quote), c.cells)
            << c.line;
}

TEST(StringList, JoinedCellsSplitBackUnchanged) {
    const QStringList tables[] = {
        {"plain", "with;semi", R"(one "quote")", ""}, {"", ""},          {""},
        {R"("lead)", "mid\"dle", " blank "},          {"multi\r\nline"},
    };
    for (const QStringList& cells : tables) {
        const QString line = JoinDelimited(cells, u';', u'"');
        EXPECT_EQ(SplitDelimited(line, u';', u'"'), cells) << line.toStdString();
    }
    EXPECT_EQ(JoinDelimited({"a", "b;c", "d\"e"}, u';', u'"'), QStringLiteral(R"(a;"b;c";"d""e")"));
    EXPECT_EQ(JoinDelimited({"a", "b;c"}, u';', QChar()), QStringLiteral("a;b;c"));
}

TEST(StringList, NameValueEntries) {
    QStringList list{"Width=10", "name=First", "flag", "Empty="};
    EXPECT_EQ(IndexOfName(list, u"NAME"), 1);
    EXPECT_EQ(IndexOfName(list, u"flag"), -1); // no "=": no name
    EXPECT_EQ(NameOf(u"flag"), QString());
    EXPECT_EQ(IndexOfName(list, u"missing"), -1);
    EXPECT_EQ(ValueOf(list, u"width"), QStringLiteral("10"));
    EXPECT_EQ(ValueOf(list, u"flag"), QString());
    EXPECT_EQ(NameOf(u"a=b=c"), QStringLiteral("a"));
    EXPECT_EQ(ValueFromEntry(u"a=b=c"), QStringLiteral("b=c"));

    SetValueOf(list, u"Name", QStringLiteral("Second"));
    SetValueOf(list, u"New", QStringLiteral("x"));
    SetValueOf(list, u"width", QString());
    EXPECT_EQ(list, QStringList({"Name=Second", "flag", "Empty=", "New=x"}));
}

TEST(StringList, EntryWithoutEqualsIsNotFoundByItsText) {
    const QStringList list{"abc", "abc=1"};
    EXPECT_EQ(IndexOfName(list, u"abc"), 1);
    EXPECT_EQ(ValueOf(list, u"ABC"), QStringLiteral("1"));
    QStringList edited = list;
    SetValueOf(edited, u"abc", QStringLiteral("2"));
    EXPECT_EQ(edited, QStringList({"abc", "abc=2"}));
    SetValueOf(edited, u"abc", QString());
    EXPECT_EQ(edited, QStringList({"abc"}));
}

TEST(StringList, RecordsKeepQuotedLineBreaksInTheirCell) {
    const struct {
        const char16_t* Text;
        QChar Quote;
        QStringList Records;
    } cases[] = {
        {u"a;\"x\ny\";b\r\nc", u'"', {"a;\"x\ny\";b", "c"}},
        {u"a;\"x\r\n\r\ny\"\n", u'"', {"a;\"x\r\n\r\ny\""}},
        // A doubled quote does not close the cell; a quote inside a plain cell opens nothing.
        {u"\"a\"\"\nb\"\nc", u'"', {"\"a\"\"\nb\"", "c"}},
        {u"a\"b;c\nd\"", u'"', {"a\"b;c", "d\""}},
        // Text after a closing quote is plain.
        {u"\"a\"b\"\nc", u'"', {"\"a\"b\"", "c"}},
        // Unclosed at the end: split at every line break from its record on.
        {u"x\n\"open;a\nb\n", u'"', {"x", "\"open;a", "b"}},
        {u"a;\"x\ny\"", QChar(), {"a;\"x", "y\""}},
        {u"\n\na\n", u'"', {"", "", "a"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SplitDelimitedRecords(text, u';', c.Quote), c.Records);
    }
}

} // namespace
} // namespace kvt
