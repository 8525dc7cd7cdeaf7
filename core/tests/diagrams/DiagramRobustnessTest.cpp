// The readers take any text: random and malformed input must neither raise nor break the
// model's invariants. Run under the sanitizers, these tests also catch memory errors.

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

// The model's invariants, and findings that name a line of the text.
void ExpectSoundModelAndLines(const TVLRDiagramModel& m, qsizetype lineCount, const QString& text) {
    ASSERT_NO_FATAL_FAILURE(ExpectSoundModel(m, text));
    for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
        ASSERT_TRUE(d.Line >= 0 && d.Line <= lineCount) << text.toStdString();
}

// Runs every entry point and reader on the text; any exception but the strict one fails.
void ReadEverywhere(const QString& text) {
    const QStringList lines = SplitDiagramLines(text);
    try {
        for (TKVTDiagramFormat format : {dgAuto, dgMermaid, dgPlantUML}) {
            const auto model = KVTParseDiagram(text, format);
            ASSERT_TRUE(model);
            ExpectSoundModelAndLines(*model, lines.size(), text);
            try {
                KVTParseDiagram(text, format, true);
            } catch (const EKVTDiagramParseError&) {
            }
        }
        for (auto reader : {&TVLRMermaidParser::ParseState, &TVLRMermaidParser::ParseClass,
                            &TVLRMermaidParser::ParseMindMap, &TVLRMermaidParser::ParseER,
                            &TVLRMermaidParser::ParseRequirements}) {
            TVLRDiagramModel model;
            reader(lines, model);
            ExpectSoundModelAndLines(model, lines.size(), text);
        }
        TVLRDiagramModel flow;
        TVLRDiagramModel sequence;
        for (const QString& line : lines) {
            TVLRMermaidParser::ParseFlowLine(line, flow);
            TVLRMermaidParser::ParseSequenceLine(line, sequence);
            TKVTFlowType shape;
            QString label;
            TVLRMermaidParser::DecodeShape(line, shape, label);
            QString token;
            int32_t position = 0;
            if (FindUmlRelationToken(line, token, position)) {
                ASSERT_GE(position, 1);
                ASSERT_EQ(line.mid(position - 1, token.size()), token);
            }
            CleanDiagramLabel(line);
        }
        ExpectSoundModelAndLines(flow, lines.size(), text);
        ExpectSoundModelAndLines(sequence, lines.size(), text);
    } catch (const std::exception& e) {
        FAIL() << "raised " << e.what() << " on: " << text.toStdString();
    }
}

TEST(DiagramRobustness, RandomTexts) {
    // Pieces of every syntax the readers know, plus characters that tend to break parsers.
    const char* const pieces[] = {"A",
                                  "B1",
                                  "node-x.y",
                                  "Größe",
                                  " ",
                                  "  ",
                                  "\t",
                                  "\n",
                                  "\r\n",
                                  "\r",
                                  "-->",
                                  "---",
                                  "-.->",
                                  "==>",
                                  "--o",
                                  "--x",
                                  "-- t -->",
                                  "-. t .->",
                                  "== t ==>",
                                  "|",
                                  "|lbl|",
                                  "[",
                                  "]",
                                  "(",
                                  ")",
                                  "{",
                                  "}",
                                  "((",
                                  "))",
                                  "([",
                                  "])",
                                  "[(",
                                  ")]",
                                  "{{",
                                  "}}",
                                  "[/",
                                  "/]",
                                  "[\\",
                                  "\\]",
                                  ">",
                                  "\"",
                                  "&",
                                  ":",
                                  ":::",
                                  "::",
                                  "%%",
                                  ";",
                                  "graph",
                                  "flowchart TD",
                                  "graph LR;",
                                  "sequenceDiagram",
                                  "participant",
                                  "actor",
                                  " as ",
                                  "Note",
                                  " over ",
                                  " right of ",
                                  "->>",
                                  "-->>",
                                  "-x",
                                  "-)",
                                  "+",
                                  "[*]",
                                  "state ",
                                  "stateDiagram-v2",
                                  "classDiagram",
                                  "class ",
                                  "interface ",
                                  "enum ",
                                  "<|--",
                                  "*--",
                                  "o--",
                                  "..|>",
                                  "..",
                                  "<..",
                                  "mindmap",
                                  "erDiagram",
                                  "||--o{",
                                  "}|..|{",
                                  "requirementDiagram",
                                  "requirement ",
                                  "element ",
                                  "text:",
                                  " - satisfies -> ",
                                  " - traces -> ",
                                  "title ",
                                  "direction ",
                                  "LR",
                                  "RL",
                                  "subgraph",
                                  "end",
                                  "<br>",
                                  "<br/>",
                                  "&amp;",
                                  "&quot;",
                                  "\\n",
                                  "@startuml",
                                  "gantt",
                                  "pie",
                                  "\xC3\xA9",
                                  "\xE2\x94\x9C",
                                  "\xF0\x9F\x98\x80",
                                  "\x01",
                                  "\x7F"};
    ReadRandomPieceTexts(pieces, 20240607, 60, 1500, ReadEverywhere);
}

TEST(DiagramRobustness, RandomCharacters) {
    ReadRandomCharacterTexts(7, 200, 400, 4, ReadEverywhere);
}

TEST(DiagramRobustness, MalformedInput) {
    const QString longDash(100000, u'-');
    const QString longWord(100000, u'a');
    QString dashedWord;
    for (int i = 0; i < 20000; ++i)
        dashedWord += QStringLiteral("a-");
    QString group = QStringLiteral("A0");
    for (int i = 1; i < 200; ++i)
        group += QStringLiteral(" & A") + QString::number(i);
    QString openStrings = QStringLiteral("graph TD\n");
    for (int i = 0; i < 5000; ++i)
        openStrings += QStringLiteral("n%1[\"`x %% y\n").arg(i);
    QString chain = QStringLiteral("graph LR\nN0");
    for (int i = 1; i < 3000; ++i)
        chain += QStringLiteral(" --> N") + QString::number(i);

    const QString cases[] = {
        S("A[unclosed --> B"),
        S("A((x) --> B{y"),
        S("A -->|unclosed label B"),
        S("A --> |"),
        S("A & & B --> C"),
        S("& --> &"),
        S("[*]"),
        S("-->"),
        S("\"\n\"\n\""),
        S("---"),
        S("---\n---"),
        S("---\n---\n---"),
        S("%%%%%%"),
        S("state \"unterminated as X"),
        S("Note over A,: x"),
        S("participant \"\" as"),
        S("A->>: "),
        S("classDiagram\n<|--\n A <|-- \n\"1\" --> \"2\"\n--"),
        S("erDiagram\n -- \n A -- \n{\n}"),
        S("requirementDiagram\nrequirement {\ntext:\n}\n}\n - traces -> "),
        S("mindmap\n") + QString(5000, u' ') + S("deep\n\t\t\t\t\tx\n") + QString(10, u'\t') +
            S("[]"),
        S("stateDiagram\n[*] --> [*]\n-> \n[*]->"),
        QString(QChar(0)) + S("graph TD") + QChar(0) + S("A-->B"),
        S("graph TD\n") + QChar(0xD800) + S(" --> ") + QChar(0xDC00),
        QStringLiteral("\uFEFFgraph TD\nA-->B"),
        longDash,
        longWord,
        S("A --") + longDash + S("> B"),
        S("A -- ") + longWord + S(" --> B"),
        S("erDiagram\nA ") + longDash,
        S("erDiagram\nA ") + longDash + S(" B : x"),
        S("graph TD") + QString(20000, u';') + S("A-->B"),
        QString(20000, u';'),
        openStrings,
        S("graph TD\n\"`\n`\"\n`\"\"`\n\"`%%`\" %%\nA[\"`a`\"]:::x --> B"),
        dashedWord,
        S("sequenceDiagram\n") + dashedWord + S("->>B: x"),
        group + S(" --> ") + group,
        chain,
    };
    for (const QString& text : cases) {
        ReadEverywhere(text);
        if (HasFatalFailure()) return;
    }
}

TEST(DiagramRobustness, LongMessageList) {
    // Every message names two new participants; the list stays exact however long it grows.
    QString text = QStringLiteral("sequenceDiagram\n");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("S%1->>R%1: m\n").arg(i);
    const auto model = KVTParseDiagram(text, dgMermaid, true);
    ASSERT_EQ(model->Participants().size(), 40000);
    EXPECT_EQ(model->Participants()[39999].ID, QStringLiteral("R19999"));
    EXPECT_EQ(model->SeqEvents().size(), 20000);
}

TEST(DiagramRobustness, GroupLinksMultiply) {
    // Every source joins every target; a wide group stays correct, not just safe.
    QString group = QStringLiteral("A0");
    for (int i = 1; i < 50; ++i)
        group += QStringLiteral(" & A") + QString::number(i);
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseFlowLine(group + QStringLiteral(" --> ") + group, model);
    EXPECT_EQ(model.Nodes().size(), 50);
    EXPECT_EQ(model.Edges().size(), 2500);
}

// The readers that give an edge a head at its start go through AddEdge like every other: an
// end that is empty adds no edge, and the heads arrive at the side they are written.
TEST(DiagramRobustness, EdgesWithHeadsAtBothEnds) {
    struct TCase {
        const char* text;
        QStringList edges;
    };
    const TCase cases[] = {
        {"graph TD\nA <--> B\nC o--o D\nE x-- t --x F",
         L({"A>B arrow/arrow", "C>D circle/circle", "E>F:t cross/cross"})},
        {"classDiagram\nA <|--|> B\nC *-- D\n <|-- E\nF --> ",
         L({"A>B arrow/arrow", "C>D fill/none"})},
        {"erDiagram\nA ||--o{ B : has", L({"A>B:has  [||--o{] none/none"})},
        {"@startuml\nclass A\nA \"1\" *-- \"many\" B\nC <|-- \nA <--* C\n@enduml",
         L({"A>B fill/none", "A>C arrow/fill"})},
        {"@startuml\nRel_Composition(A, B, \"has\")\nRel_Aggregation( , B, x)\n@enduml",
         L({"A>B:has fill/arrow"})},
    };
    for (const TCase& c : cases) {
        const QString text = S(c.text);
        const auto model = KVTParseDiagram(text, dgAuto);
        EXPECT_EQ(Edges(*model), c.edges) << c.text;
        ASSERT_NO_FATAL_FAILURE(ExpectSoundModel(*model, text));
    }
}

} // namespace
