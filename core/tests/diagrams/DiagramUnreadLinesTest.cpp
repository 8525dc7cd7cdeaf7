// Nothing a reader does not understand is dropped silently: every kind reader of both
// languages reports such a line with its number in the whole text, counting frontmatter,
// comments, styling and other lines the dispatcher takes out before the reader sees the text.

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

// A header, a line the reader understands, then a line nobody writes.
struct TKindText {
    const char* header;
    const char* understood;
};

TEST(DiagramUnreadLines, EveryMermaidKindReportsWithTheTextsLineNumber) {
    const TKindText kinds[] = {
        {"graph TD", "A-->B"},
        {"stateDiagram-v2", "A --> B"},
        {"classDiagram", "A <|-- B"},
        {"erDiagram", "A ||--o{ B : has"},
        {"requirementDiagram", "a - satisfies -> b"},
        {"gitGraph", "commit"},
        {"timeline", "section S"},
        {"journey", "section S"},
        {"C4Context", "Person(p, \"P\")"},
        {"pie", "\"A\" : 1"},
        {"sankey-beta", "A,B,1"},
        {"packet-beta", "0-7: \"x\""},
        {"kanban", "todo[To do]"},
        {"architecture-beta", "service s(server)[S]"},
        {"treemap", "\"Root\""},
        {"block-beta", "a"},
        {"quadrantChart", "quadrant-1 Q"},
        {"xychart-beta", "x-axis [a, b]"},
        {"radar-beta", "axis a"},
        {"venn-beta", "set A"},
        {"gantt", "section S"},
    };
    for (const TKindText& kind : kinds) {
        // Frontmatter lines 1-3, a comment, the header on line 5.
        const QString text = S("---\ntitle: T\n---\n%% comment\n") + S(kind.header) + u'\n' +
                             S(kind.understood) + S("\n?? what ??\n");
        TVLRDiagramModel m;
        TVLRMermaidParser::Parse(text, m);
        EXPECT_FALSE(m.Nodes().isEmpty()) << kind.header;
        EXPECT_EQ(Codes(m), L({"MERMAID_UNRECOGNIZED_LINE@7"})) << kind.header;
        ASSERT_EQ(m.Diagnostics().size(), 1) << kind.header;
        const TKVTDiagramDiagnostic& d = m.Diagnostics()[0];
        EXPECT_EQ(d.Severity, dsWarning) << kind.header;
        EXPECT_EQ(d.MessageText, S("The line was not recognized and was ignored.")) << kind.header;
        EXPECT_EQ(d.SourceText, S("?? what ??")) << kind.header;
        // Strict mode raises on it, naming the line.
        try {
            KVTParseDiagram(text, dgMermaid, true);
            ADD_FAILURE() << "strict mode accepted " << kind.header;
        } catch (const EKVTDiagramParseError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(S("line 7"))) << e.what();
        }
    }
}

TEST(DiagramUnreadLines, FlowStatementWithUnreadTextAfterANode) {
    const struct {
        const char* text;
        QStringList edges;
        QStringList codes;
        const char* source;
    } cases[] = {
        // The statement made node A, then stopped at text that is no link.
        {"graph TD\nA -- x", {}, L({"MERMAID_UNRECOGNIZED_LINE@2"}), "A -- x"},
        {"graph TD\nA -. x", {}, L({"MERMAID_UNRECOGNIZED_LINE@2"}), "A -. x"},
        {"graph TD\nA == x", {}, L({"MERMAID_UNRECOGNIZED_LINE@2"}), "A == x"},
        // The statements after its ";" are still read.
        {"graph TD\nA ~ x;B-->C", L({"B>C none/arrow"}), L({"MERMAID_UNRECOGNIZED_LINE@2"}),
         "A ~ x"},
        {"graph TD\nA-->B what is this", L({"A>B none/arrow"}), L({"MERMAID_UNRECOGNIZED_LINE@2"}),
         "A-->B what is this"},
        // Fully read statements report nothing.
        {"graph TD\nA -- x --> B; B-->C", L({"A>B:x none/arrow", "B>C none/arrow"}), {}, ""},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel m;
        TVLRMermaidParser::Parse(S(c.text), m);
        EXPECT_EQ(Edges(m), c.edges) << c.text;
        EXPECT_EQ(Codes(m), c.codes) << c.text;
        if (!m.Diagnostics().isEmpty()) {
            EXPECT_EQ(m.Diagnostics()[0].SourceText, S(c.source));
        }
    }
}

TEST(DiagramUnreadLines, EveryPlantUMLKindReportsWithTheTextsLineNumber) {
    const struct {
        const char* start;
        const char* understood;
    } kinds[] = {
        {"@startuml", "Alice -> Bob : hi"},
        {"@startuml", "start\n:Step;"},
        {"@startuml", "state A\n[*] --> A"},
        {"@startuml", "class A\nA <|-- B"},
        {"@startuml", "!include <C4/C4_Container>\nPerson(p, \"P\")"},
        {"@startuml", "robust \"Web\" as W\nW is Idle"},
        {"@startuml", "nwdiag {\nnetwork n {\n  h1\n}\n}"},
        {"@startuml", "Rel_Flow(a, b, \"x\")"},
        {"@startmindmap", "* Root"},
        {"@startchronology", "[A] happens on 2024-01-01"},
        {"@startfiles", "/a/b.txt"},
        {"@startditaa", "| Box |"},
        {"@startchen", "entity A {\n}"},
        {"@startgantt", "[Task] lasts 5 days"},
    };
    for (const auto& kind : kinds) {
        // Lines the dispatcher drops come first: a comment, a skin parameter block, a title.
        const QString head = S(kind.start) + S("\n' comment\nskinparam x {\n  a b\n}\ntitle T\n") +
                             S(kind.understood) + u'\n';
        const int32_t junk = int32_t(SplitDiagramLines(head).size());
        const QString text = head + S("?? what ??\n@enduml\n");
        TVLRDiagramModel m;
        TVLRPlantUMLParser::Parse(text, m);
        EXPECT_FALSE(m.Nodes().isEmpty() && m.SeqEvents().isEmpty()) << kind.understood;
        EXPECT_EQ(Codes(m), QStringList{S("PLANTUML_UNRECOGNIZED_LINE@") + QString::number(junk)})
            << kind.understood;
        if (!m.Diagnostics().isEmpty()) {
            EXPECT_EQ(m.Diagnostics().back().SourceText, S("?? what ??")) << kind.understood;
        }
    }
}

// Statements a reader knows but its model cannot hold are reported as such, with their line;
// what the model does hold around them (messages, actions, start and stop) is still read.
TEST(DiagramUnreadLines, PlantUMLStatementsWithoutAShapeAreReportedWithTheirLine) {
    const struct {
        const char* text;
        QStringList codes;
        int32_t nodes;
        int32_t events;
    } cases[] = {
        // Line numbers count from "@startuml" as line 1.
        {"@startuml\nAlice -> Bob : ask\nactivate Bob\nalt ok\nBob -> Alice : yes\nelse no\n"
         "Bob -> Alice : no\nend\ndeactivate Bob\n@enduml\n",
         {"PLANTUML_UNSUPPORTED_STATEMENT@3", "PLANTUML_UNSUPPORTED_STATEMENT@4",
          "PLANTUML_UNSUPPORTED_STATEMENT@6", "PLANTUML_UNSUPPORTED_STATEMENT@8",
          "PLANTUML_UNSUPPORTED_STATEMENT@9"},
         0,
         3},
        {"@startuml\nstart\nrepeat\n:Work;\nrepeat while (more?)\nfork\n:A;\nfork again\n:B;\n"
         "end fork\nstop\n@enduml\n",
         {"PLANTUML_UNSUPPORTED_STATEMENT@3", "PLANTUML_UNSUPPORTED_STATEMENT@5",
          "PLANTUML_UNSUPPORTED_STATEMENT@6", "PLANTUML_UNSUPPORTED_STATEMENT@8",
          "PLANTUML_UNSUPPORTED_STATEMENT@10"},
         5,
         0},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel m;
        TVLRPlantUMLParser::Parse(S(c.text), m);
        EXPECT_EQ(Codes(m), c.codes) << c.text;
        EXPECT_EQ(m.Nodes().size(), c.nodes) << c.text;
        EXPECT_EQ(m.SeqEvents().size(), c.events) << c.text;
        for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
            EXPECT_EQ(d.MessageText, S("The statement is recognized but is not rendered."));
    }
    // Start and stop are the flowchart's start and end shapes, without text.
    TVLRDiagramModel m;
    TVLRPlantUMLParser::Parse(S("@startuml\nstart\n:A;\nstop\n@enduml\n"), m);
    ASSERT_EQ(m.Nodes().size(), 3);
    EXPECT_EQ(m.Nodes()[0].Shape, ftStart);
    EXPECT_EQ(m.Nodes()[2].Shape, ftEnd);
    EXPECT_TRUE(m.Nodes()[0].Text.isEmpty());
    EXPECT_EQ(m.Edges().size(), 2);
}

} // namespace
