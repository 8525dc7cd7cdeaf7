// The kind readers take any text: random and malformed input must neither raise nor break the
// model's invariants. Run under the sanitizers, these tests also catch memory errors and
// arithmetic overflow (indentation weights, counters).

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using MP = TVLRMermaidParser;

constexpr TMermaidKindReader kReaders[] = {
    &MP::ParseGitGraph,     &MP::ParseTimeline, &MP::ParseJourney, &MP::ParseC4,
    &MP::ParseArchitecture, &MP::ParsePie,      &MP::ParseSankey,  &MP::ParsePacket,
    &MP::ParseQuadrant,     &MP::ParseXYChart,  &MP::ParseRadar,   &MP::ParseKanban,
    &MP::ParseTreemap,      &MP::ParseBlock,    &MP::ParseVenn,    &MP::ParseTreeView,
    &MP::ParseIshikawa,     &MP::ParseGantt};

// The model's invariants; these readers report only lines they did not understand, each as a
// warning with the number of a line of the text.
void ExpectSoundKindModel(const TVLRDiagramModel& m, const QString& text, qsizetype lineCount) {
    ASSERT_NO_FATAL_FAILURE(ExpectSoundModel(m, text));
    for (const TKVTDiagramDiagnostic& d : m.Diagnostics()) {
        if (d.Code == u"DIAGRAM_EMPTY_RESULT") continue;
        ASSERT_EQ(d.Code, S("MERMAID_UNRECOGNIZED_LINE")) << text.toStdString();
        ASSERT_EQ(d.Severity, dsWarning) << text.toStdString();
        ASSERT_GE(d.Line, 1) << text.toStdString();
        ASSERT_LE(d.Line, lineCount) << text.toStdString();
    }
}

void ReadWithEveryReader(const QString& text) {
    const QStringList lines = SplitDiagramLines(text);
    try {
        for (const TMermaidKindReader reader : kReaders) {
            TVLRDiagramModel model;
            reader(lines, model);
            ExpectSoundKindModel(model, text, lines.size());
            if (testing::Test::HasFatalFailure()) return;
        }
    } catch (const std::exception& e) {
        FAIL() << "raised " << e.what() << " on: " << text.toStdString();
    }
}

TEST(MermaidKindRobustness, RandomTexts) {
    // Pieces of every syntax these readers know, plus characters that tend to break parsers.
    const char* const pieces[] = {"A",
                                  "b1",
                                  "x-y.z",
                                  "Größe",
                                  " ",
                                  "  ",
                                  "\t",
                                  "\n",
                                  "\r\n",
                                  "\r",
                                  ":",
                                  "::",
                                  ":::",
                                  ",",
                                  "\"",
                                  "\"\"",
                                  "'",
                                  "[",
                                  "]",
                                  "(",
                                  ")",
                                  "{",
                                  "}",
                                  "@{",
                                  "<",
                                  ">",
                                  "-->",
                                  "<--",
                                  "--",
                                  "/",
                                  "//",
                                  "%%",
                                  "+",
                                  "-",
                                  ".",
                                  "0",
                                  "0.5",
                                  "42,5",
                                  "1e9",
                                  "99999999999999999999",
                                  "title ",
                                  "section ",
                                  "commit",
                                  " id: ",
                                  " tag: ",
                                  " order: ",
                                  "branch ",
                                  "checkout ",
                                  "switch ",
                                  "merge ",
                                  "cherry-pick ",
                                  "gitGraph",
                                  "timeline",
                                  "journey",
                                  "C4Context",
                                  "Person(",
                                  "SystemDb_Ext(",
                                  "Rel(",
                                  "Rel_Back(",
                                  "architecture-beta",
                                  "group ",
                                  "service ",
                                  "junction ",
                                  " in ",
                                  ":L",
                                  "R:",
                                  "(database)",
                                  "(cloud)",
                                  "pie",
                                  "pie showData title ",
                                  "sankey-beta",
                                  "packet-beta",
                                  "0-15",
                                  "+8",
                                  "quadrantChart",
                                  "quadrant-1 ",
                                  "x-axis ",
                                  "y-axis ",
                                  "[0.5, 0.5]",
                                  "xychart-beta",
                                  "bar ",
                                  "line ",
                                  "radar-beta",
                                  "axis ",
                                  "curve ",
                                  "max ",
                                  "min ",
                                  "kanban",
                                  "treemap-beta",
                                  "block-beta",
                                  "columns ",
                                  "space:",
                                  "end",
                                  "venn-beta",
                                  "set ",
                                  "union ",
                                  "treeView-beta",
                                  "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80 ",
                                  "\xE2\x94\x82   ",
                                  "\xE2\x94\x94",
                                  "ishikawa-beta",
                                  "gantt",
                                  "dateFormat ",
                                  "after ",
                                  "done, ",
                                  "milestone",
                                  "<br>",
                                  "&amp;",
                                  "\\n",
                                  "\xF0\x9F\x98\x80",
                                  "\x01",
                                  "\x7F"};
    ReadRandomPieceTexts(pieces, 20240611, 50, 1200, ReadWithEveryReader);
}

TEST(MermaidKindRobustness, RandomCharacters) {
    ReadRandomCharacterTexts(11, 160, 300, 3, ReadWithEveryReader);
}

TEST(MermaidKindRobustness, MalformedInput) {
    const QString longWord(50000, u'a');
    const QString longBlank(50000, u' ');
    const QString longColons(50000, u':');
    const QString longQuotes(50001, u'"');
    const QString deepTabs(50000, u'\t');
    const QString deepBoxes(50000, QChar(0x2502));
    QString manyCommas = QStringLiteral("A");
    for (int i = 0; i < 5000; ++i)
        manyCommas += QStringLiteral(", A") + QString::number(i);

    const QString cases[] = {
        S(""),
        S("\n\n\n"),
        S("gitGraph\nmerge \nbranch \"\"\ncheckout \"\ncommit id:\ncommit id: \"\"\nmerge x"),
        S("gitGraph\ncheckout main\nmerge main\nmerge main\ncommit\nmerge main"),
        S("timeline\n:\n::\n: :\nsection \nsection :"),
        S("journey\n:\n::\n:::\nsection"),
        S("C4Context\nPerson(, \"x\")\nRel(, , \"\")\nRel( a , , \"x\")\nSystem(\"a\", \"b\")"),
        S("architecture-beta\nservice a()[]\nservice b()[x] in\ngroup g[x] in g\n:L -- R:\n"
          "a:L <--> R:a"),
        S("pie title\npie title \"\"\n\"\" : 1\n\"a\" : 1,\n\"a\":1.5.5"),
        S("sankey-beta\n\"\n\"\"\n\"\"\"\n,,\n\",\",\",\",\",\"\n,,,"),
        S("packet-beta\n0 - : \"a\"\n+: \"x\"\n99999999999999999999: \"big\""),
        S("quadrantChart\nP: [99999999999999999999999999999999999999999999999999999, 0]\n"
          ": [0, 0]\nquadrant-1\nx-axis"),
        S("xychart-beta\nbar \"\" [x]\nline \"a\"[ ]\nx-axis \ny-axis"),
        S("radar-beta\naxis ,,,\naxis [\"x\"]\ncurve a{}\ncurve a[\"\"]{1}\nmax \nmin  "),
        S("kanban\n[]\n@{}\na@{\n}\n[x]@{ , , }"),
        S("treemap-beta\n\"\"\n\"a\":\n\"a\" : :::x\n\":::\""),
        S("block-beta\nblock:\ncolumns\nspace\n-->\nA-->"),
        S("block-beta\nblock:a:b:c\n\" \" \"\na>b] c\n>x y\n] ) } x y"),
        S("block-beta\n") + S("a ").repeated(20000),
        S("block-beta\n") + QString(50000, u'[') + S(" x y\n") + QString(50000, u'>') + S(" x"),
        S("gantt\naccDescr {\nA : a, 1d\naccTitle\naccDescr:"),
        S("venn-beta\nunion ,\nunion a,\nset\nunion a, a, a"),
        S("treeView-beta\n/\n//\n\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80 /\ntitle"),
        S("ishikawa-beta\n:\n::\n\t\t\ttitle\n  \"\"\n"),
        S("gantt\n:\na : ,,,\nb : after\nc : after ,\nsection\ntitle"),
        longWord,
        longBlank + S("x"),
        longColons,
        longQuotes,
        deepTabs + S("x\n") + deepTabs + S("y"),
        deepBoxes + S(" x\n") + deepBoxes + QChar(0x2502) + S(" y"),
        S("Person(") + longBlank + S("x"),
        S("Rel(a,") + longBlank + S(",\"x\""),
        S("a:") + longBlank + S("[0.1, 0.2]"),
        S("t") + longBlank + S(": x"),
        S("union ") + manyCommas,
        S("axis ") + manyCommas,
        manyCommas,
        S("graph TD\n") + QChar(0xD800) + S(" --> ") + QChar(0xDC00),
        QStringLiteral("\uFEFFgantt\nA : a, 1d"),
    };
    for (const QString& text : cases) {
        ReadWithEveryReader(text);
        if (HasFatalFailure()) return;
        // Through the dispatcher too, behind each header.
        for (const char* header : {"gitGraph", "C4Context", "pie", "kanban", "treeView-beta",
                                   "ishikawa-beta", "gantt"}) {
            const QString whole = S(header) + u'\n' + text;
            const auto model = KVTParseDiagram(whole, dgMermaid);
            ASSERT_TRUE(model);
            ExpectSoundKindModel(*model, whole, SplitDiagramLines(whole).size());
            if (HasFatalFailure()) return;
        }
    }
}

TEST(MermaidKindRobustness, ManyLinesStayCorrect) {
    // A long history and a deep outline are read completely, not just safely.
    QStringList git = {S("gitGraph")};
    for (int i = 0; i < 3000; ++i)
        git.append(S("commit"));
    TVLRDiagramModel history;
    MP::ParseGitGraph(git, history);
    EXPECT_EQ(history.Nodes().size(), 3000);
    EXPECT_EQ(history.Edges().size(), 2999);
    EXPECT_EQ(history.Nodes().back().ID, S("git_commit_3000"));

    QStringList outline = {S("Effect")};
    for (int i = 1; i <= 2000; ++i)
        outline.append(QString(i, u' ') + S("cause"));
    TVLRDiagramModel fish;
    MP::ParseIshikawa(outline, fish);
    ASSERT_EQ(fish.Nodes().size(), 2001);
    EXPECT_EQ(fish.Nodes().back().Side, -1); // the one bone's side, 2000 levels down
    EXPECT_EQ(fish.Edges().size(), 2000);
}

} // namespace
