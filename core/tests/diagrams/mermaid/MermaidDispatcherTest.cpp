#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel Parse(const char* text) {
    TVLRDiagramModel model;
    TVLRMermaidParser::Parse(S(text), model);
    return model;
}

TEST(MermaidDispatcher, FlowchartHeaderAndDirection) {
    const TVLRDiagramModel m = Parse("flowchart LR\nA --> B\n");
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"A=A", "B=B"}));
    EXPECT_FALSE(m.Nodes()[0].HasShape);
    EXPECT_EQ(Edges(m), L({"A>B none/arrow"}));
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidDispatcher, DirectionLines) {
    const struct {
        const char* text;
        TKVTFlowDirection direction;
    } cases[] = {
        {"graph", fdTopDown},
        {"graph rl", fdLeftRight},
        {"graph LR\ngraph TB", fdTopDown},
        {"flowchart BT", fdTopDown},
        {"FLOWCHART lr", fdLeftRight},
        {"graph TD;", fdTopDown},
        {"graph LR;", fdLeftRight},
        {"flowchart LR ;", fdLeftRight},
        {"flowchart-elk LR", fdLeftRight},
        {"flowchart-elk TD;", fdTopDown},
        {"graph LR %% trailing comment", fdLeftRight},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Parse(c.text);
        EXPECT_EQ(m.Direction(), c.direction) << c.text;
        EXPECT_EQ(m.Kind(), dkFlowChart) << c.text;
        // Read as a header, never as a node named "graph" or "flowchart".
        EXPECT_TRUE(m.Nodes().isEmpty()) << c.text;
        EXPECT_TRUE(m.Diagnostics().isEmpty()) << c.text;
    }
}

TEST(MermaidDispatcher, SemicolonHeaderThenStatements) {
    const TVLRDiagramModel m = Parse("graph LR;\n    A[Start] --> B{OK?};\n    B -->|yes| C;\n");
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"A=Start", "B=OK?", "C=C"}));
    EXPECT_EQ(Edges(m), L({"A>B none/arrow", "B>C:yes none/arrow"}));
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidDispatcher, SemicolonsSeparateStatements) {
    const struct {
        const char* text;
        TKVTFlowDirection direction;
        QStringList edges;
        QStringList codes;
    } cases[] = {
        {"graph TD; A-->B; A-->C;", fdTopDown, L({"A>B none/arrow", "A>C none/arrow"}), L({})},
        {"flowchart LR;A-->B", fdLeftRight, L({"A>B none/arrow"}), L({})},
        {"graph LR\nA-->B; B-->C ;; C-->D", fdLeftRight,
         L({"A>B none/arrow", "B>C none/arrow", "C>D none/arrow"}), L({})},
        // A ";" inside a label or a pipe label ends nothing.
        {"graph TD\nA[\"x; y\"] -->|a;b| B", fdTopDown, L({"A>B:a;b none/arrow"}), L({})},
        // Each statement is classified on its own and reported with the line's number.
        // "stroke:#333" makes a node but leaves text unread; "B" only names a node again.
        {"graph TD\nA-->B; classDef x fill:#f00;stroke:#333; B", fdTopDown, L({"A>B none/arrow"}),
         L({"MERMAID_UNSUPPORTED_STATEMENT@2", "MERMAID_UNRECOGNIZED_LINE@2",
            "MERMAID_UNRECOGNIZED_LINE@2"})},
        {"graph TD\nA-->B; A", fdTopDown, L({"A>B none/arrow"}),
         L({"MERMAID_UNRECOGNIZED_LINE@2"})},
        {"graph TD; graph LR; A-->B", fdLeftRight, L({"A>B none/arrow"}), L({})},
        {"graph TD\n;\n; A-->B ;", fdTopDown, L({"A>B none/arrow"}), L({})},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Parse(c.text);
        EXPECT_EQ(m.Direction(), c.direction) << c.text;
        EXPECT_EQ(Edges(m), c.edges) << c.text;
        EXPECT_EQ(Codes(m), c.codes) << c.text;
        EXPECT_EQ(m.NodeIndexOf(S("graph")), -1) << c.text;
    }
    // A statement reported on its own carries its own text.
    const TVLRDiagramModel m = Parse("graph TD\nA-->B; A ; B-->C; B");
    EXPECT_EQ(Edges(m), L({"A>B none/arrow", "B>C none/arrow"}));
    ASSERT_EQ(m.Diagnostics().size(), 2);
    EXPECT_EQ(m.Diagnostics()[0].SourceText, S("A"));
    EXPECT_EQ(m.Diagnostics()[1].SourceText, S("B"));
    // Sequence lines are not cut: a message text may hold a semicolon.
    const TVLRDiagramModel sequence = Parse("sequenceDiagram\nA->>B: one; two");
    ASSERT_EQ(sequence.SeqEvents().size(), 1);
    EXPECT_EQ(sequence.SeqEvents()[0].Text, S("one; two"));
}

TEST(MermaidDispatcher, MarkdownStringsOverSeveralLines) {
    const TVLRDiagramModel m = Parse("flowchart LR\n"
                                     "  a(\"`The **first**\n"
                                     "     line and more`\") -- \"`edge`\" --> b{{\"`one`\"}}\n"
                                     "  b --> c[\"`open\n"
                                     "  %% not a comment inside\n"
                                     "  closed`\"] %% a comment\n"
                                     "  c ---");
    EXPECT_EQ(Nodes(m), L({"a=`The **first**\r\nline and more`", "b=`one`",
                           "c=`open\r\n%% not a comment inside\r\nclosed`"}));
    EXPECT_EQ(Edges(m), L({"a>b:`edge` none/arrow", "b>c none/arrow"}));
    // The line that opens the string is the one reported.
    EXPECT_EQ(Codes(m), L({"MERMAID_UNRECOGNIZED_LINE@7"}));

    // A string never closed takes the rest of the text, reported once.
    const TVLRDiagramModel open = Parse("graph TD\nA --> B\nB[\"`open\nC --> D");
    EXPECT_EQ(Edges(open), L({"A>B none/arrow"}));
    EXPECT_EQ(Codes(open), L({"MERMAID_UNRECOGNIZED_LINE@3"}));
}

TEST(MermaidDispatcher, Frontmatter) {
    const TVLRDiagramModel closed =
        Parse("\n  ---\ntitle: Not the title\nconfig:\n  theme: dark\n---\nflowchart TD\nA-->B");
    EXPECT_TRUE(closed.Title().isEmpty());
    EXPECT_EQ(Nodes(closed), L({"A=A", "B=B"}));
    EXPECT_TRUE(closed.Diagnostics().isEmpty());

    // Line numbers count from the top of the text, frontmatter included.
    const TVLRDiagramModel numbered = Parse("---\ntitle: x\n---\ngraph TD\nclassDef a fill:#f00");
    EXPECT_EQ(Codes(numbered), L({"MERMAID_UNSUPPORTED_STATEMENT@5"}));

    const TVLRDiagramModel open = Parse("\n  ---  \ntitle: Read again\nA-->B");
    EXPECT_EQ(Codes(open),
              L({"MERMAID_UNCLOSED_FRONTMATTER@2", "MERMAID_UNSUPPORTED_STATEMENT@2"}));
    const TKVTDiagramDiagnostic& first = open.Diagnostics()[0];
    EXPECT_EQ(first.Severity, dsWarning);
    EXPECT_EQ(first.MessageText, S("Mermaid frontmatter has no closing --- delimiter."));
    EXPECT_EQ(first.SourceText, S("  ---  "));
    EXPECT_EQ(open.Diagnostics()[1].SourceText, S("---"));
    EXPECT_EQ(open.Title(), S("Read again"));
    EXPECT_EQ(open.Edges().size(), 1);
}

TEST(MermaidDispatcher, HeaderSelectsKindReader) {
    const struct {
        const char* text;
        TKVTDiagramKind kind;
        int nodes;
        QStringList codes = {};
    } cases[] = {
        {"stateDiagram-v2\n[*] --> A", dkFlowChart, 2},
        {"  STATEDIAGRAM  \nA --> B", dkFlowChart, 2},
        {"classDiagram\nA <|-- B", dkFlowChart, 2},
        {"classDiagram-v2\nA <|-- B", dkFlowChart, 2},
        {"mindmap\n  root", dkMindMap, 1},
        {"erDiagram\nA ||--o{ B : has", dkFlowChart, 2},
        {"requirementDiagram\nelement e {\n}", dkFlowChart, 1},
        // A header anywhere wins over flowchart lines read before it.
        // The kind reader gets the whole text: it does not understand those lines.
        {"graph TD\nX\nerDiagram\nA ||--|| B : is", dkFlowChart, 2,
         L({"MERMAID_UNRECOGNIZED_LINE@1", "MERMAID_UNRECOGNIZED_LINE@2"})},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Parse(c.text);
        EXPECT_EQ(m.Kind(), c.kind) << c.text;
        EXPECT_EQ(m.Nodes().size(), c.nodes) << c.text;
        EXPECT_EQ(Codes(m), c.codes) << c.text;
    }
    EXPECT_EQ(Edges(Parse("classDiagram-v2\nA <|-- B")), L({"A>B arrow/none"}));
    // Lines before the header reach the kind reader too.
    EXPECT_EQ(Nodes(Parse("A ||--|| B : x\nerDiagram")), L({"A=A", "B=B"}));
    EXPECT_EQ(Edges(Parse("X --> Y\nerDiagram")), L({"X>Y:--> none/none"}));
}

TEST(MermaidDispatcher, HeaderFollowedByCommentIsNoHeader) {
    // Read in line mode: the word becomes a flowchart node.
    const TVLRDiagramModel m = Parse("classDiagram %% classes\nA --> B");
    EXPECT_EQ(Nodes(m), L({"classDiagram=classDiagram", "A=A", "B=B"}));
    EXPECT_EQ(Edges(m), L({"A>B none/arrow"}));
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidDispatcher, EveryKindHeaderIsRecognised) {
    // Kinds whose reader is not built in are still recognised as headers: either their reader
    // runs or one warning names the header; they are never read as flowchart lines.
    for (const char* header : {"gitGraph",
                               "gitGraph LR:",
                               "timeline",
                               "journey",
                               "C4Context",
                               "C4Deployment",
                               "pie",
                               "pie showData",
                               "sankey-beta",
                               "packet-beta",
                               "kanban",
                               "architecture-beta",
                               "treemap-beta",
                               "block-beta",
                               "quadrantChart",
                               "xychart-beta",
                               "xychart-beta horizontal",
                               "radar-beta",
                               "venn-beta",
                               "ishikawa-beta",
                               "treeView-beta",
                               "gantt"}) {
        const TVLRDiagramModel m = Parse((std::string(header) + "\n%% body").c_str());
        for (const TKVTDiagramDiagnostic& d : m.Diagnostics()) {
            EXPECT_EQ(d.Code, S("MERMAID_UNSUPPORTED_DIAGRAM")) << header;
            EXPECT_EQ(d.Line, 1) << header;
            EXPECT_EQ(d.SourceText, S(header)) << header;
        }
        EXPECT_LE(m.Diagnostics().size(), 1) << header;
    }
    // Near misses are not headers.
    for (const char* line : {"pies", "sankey-gamma", "gantt chart", "C4Other"}) {
        const TVLRDiagramModel m = Parse(line);
        for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
            EXPECT_NE(d.Code, S("MERMAID_UNSUPPORTED_DIAGRAM")) << line;
    }
}

TEST(MermaidDispatcher, HeaderTableOrder) {
    // The table is tested top to bottom for each line; its order is part of the format.
    const char* expected[] = {"statediagram",
                              "classdiagram",
                              "mindmap",
                              "erdiagram",
                              "requirementdiagram",
                              "gitgraph",
                              "timeline",
                              "journey",
                              "c4",
                              "pie",
                              "sankey",
                              "packet",
                              "kanban",
                              "architecture-beta",
                              "treemap",
                              "block",
                              "quadrantchart",
                              "xychart",
                              "radar-beta",
                              "venn-beta",
                              "ishikawa-beta",
                              "treeview-beta",
                              "gantt"};
    const auto headers = MermaidHeaders();
    ASSERT_EQ(headers.size(), std::size(expected));
    for (std::size_t i = 0; i < headers.size(); ++i)
        EXPECT_STREQ(headers[i].Prefix, expected[i]);
}

TEST(MermaidDispatcher, LineModeDiagnostics) {
    const TVLRDiagramModel m = Parse("flowchart TD\n"
                                     "  A --> B   %% a comment\n"
                                     "%% only a comment\n"
                                     "classDef green fill:#9f6\n"
                                     "subgraph One\n"
                                     "  C --> D\n"
                                     "end\n"
                                     "A\n"
                                     "what is this?\n"
                                     "style A fill:#f9f\n"
                                     "title: My chart\n");
    EXPECT_EQ(Codes(m), L({"MERMAID_UNSUPPORTED_STATEMENT@4", "MERMAID_UNSUPPORTED_STATEMENT@5",
                           "MERMAID_UNSUPPORTED_STATEMENT@7", "MERMAID_UNRECOGNIZED_LINE@8",
                           "MERMAID_UNRECOGNIZED_LINE@9", "MERMAID_UNSUPPORTED_STATEMENT@10"}));
    EXPECT_EQ(m.Title(), S("My chart"));
    EXPECT_EQ(Edges(m), L({"A>B none/arrow", "C>D none/arrow"}));

    const TKVTDiagramDiagnostic& unsupported = m.Diagnostics()[0];
    EXPECT_EQ(unsupported.Severity, dsWarning);
    EXPECT_EQ(unsupported.MessageText, S("The statement is recognized but is not rendered."));
    EXPECT_EQ(unsupported.SourceText, S("classDef green fill:#9f6"));
    const TKVTDiagramDiagnostic& unrecognised = m.Diagnostics()[3];
    EXPECT_EQ(unrecognised.MessageText, S("The line was not recognized and was ignored."));
    EXPECT_EQ(unrecognised.SourceText, S("A"));
}

TEST(MermaidDispatcher, LineThatOnlyShapesAnEarlierNodeIsRead) {
    const TVLRDiagramModel m = Parse("graph TD\nA --> B\nB{Decide}\nB\n");
    EXPECT_EQ(ShapeOf(m, S("B")), ftDecision);
    EXPECT_EQ(Codes(m), L({"MERMAID_UNRECOGNIZED_LINE@4"}));
}

TEST(MermaidDispatcher, SequenceLineMode) {
    const TVLRDiagramModel m = Parse("sequenceDiagram\n"
                                     "  autonumber\n"
                                     "  participant A as Alice\n"
                                     "  A->>B: hello %% greeting\n"
                                     "  loop Every minute\n"
                                     "    B-->>A: pong\n"
                                     "  end\n"
                                     "  A->>B hello\n"
                                     "  participant A\n"
                                     "  participant A as Alicia\n"
                                     "  Note over A,B: done\n");
    EXPECT_EQ(m.Kind(), dkSequence);
    EXPECT_EQ(m.Participants().size(), 2);
    EXPECT_EQ(m.Participants()[0].Display, S("Alicia"));
    EXPECT_EQ(m.SeqEvents().size(), 3);
    EXPECT_EQ(m.SeqEvents()[0].Text, S("hello"));
    EXPECT_EQ(Codes(m), L({"MERMAID_UNSUPPORTED_STATEMENT@2", "MERMAID_UNSUPPORTED_STATEMENT@5",
                           "MERMAID_UNSUPPORTED_STATEMENT@7", "MERMAID_UNRECOGNIZED_LINE@8",
                           "MERMAID_UNRECOGNIZED_LINE@9"}));
}

TEST(MermaidDispatcher, MessagesBeforeTheHeaderAreFlowLines) {
    const TVLRDiagramModel m = Parse("A->>B: early\nsequenceDiagram\nA->>B: late");
    EXPECT_EQ(m.Kind(), dkSequence);
    EXPECT_EQ(m.SeqEvents().size(), 1);
    EXPECT_EQ(Nodes(m), L({"A=A"}));
}

TEST(MermaidDispatcher, EmptyAndBlankTexts) {
    for (const char* text : {"", "\n\n", "   \t ", "%% nothing\n"}) {
        const TVLRDiagramModel m = Parse(text);
        EXPECT_TRUE(m.Nodes().isEmpty()) << text;
        EXPECT_TRUE(m.Diagnostics().isEmpty()) << text;
        EXPECT_EQ(m.Kind(), dkFlowChart) << text;
    }
}

} // namespace
