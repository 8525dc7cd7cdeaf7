// Faults that real Mermaid texts showed, each read from the smallest text that shows it and
// from a text written the way people write such diagrams.

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

struct TTextCase {
    const char* name;
    const char* text;
    QStringList nodes; // as Texts prints them
    QStringList edges;
    QStringList codes;
};

void ExpectTextCases(std::initializer_list<TTextCase> cases) {
    for (const TTextCase& c : cases) {
        TVLRDiagramModel m;
        TVLRMermaidParser::Parse(S(c.text), m);
        EXPECT_EQ(Texts(m), c.nodes) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
        EXPECT_EQ(Codes(m), c.codes) << c.name;
    }
}

TEST(MermaidRealTextFaults, QuotedMultiplicitiesInClassRelations) {
    ExpectTextCases({
        {"minimal",
         "classDiagram\nA \"0..*\" --> \"1\" B",
         L({"A=A", "B=B"}),
         L({"A>B none/arrow"}),
         {}},
        {"realistic",
         "classDiagram\n"
         "    direction LR\n"
         "    class Customer {\n"
         "        +String name\n"
         "    }\n"
         "    Customer \"1\" --> \"0..*\" Order : places\n"
         "    Order \"1..*\" *-- \"1\" LineItem\n"
         "    Order \"0..1\" .. \"1\" Invoice\n",
         L({"Customer=Customer", "Order=Order", "LineItem=LineItem", "Invoice=Invoice"}),
         L({"Customer>Order:places none/arrow", "Order>LineItem fill/none",
            "Order>Invoice dotted none/none"}),
         {}},
    });
}

TEST(MermaidRealTextFaults, StatementsAfterHeadersOnOneLine) {
    ExpectTextCases({
        {"minimal", "graph TB;subgraph S;A-->B;end", L({"A=A", "B=B"}), L({"A>B none/arrow"}),
         L({"MERMAID_UNSUPPORTED_STATEMENT@1", "MERMAID_UNSUPPORTED_STATEMENT@1"})},
        {"title and styling before statements",
         "flowchart LR\ntitle Release;A[Build]-->B[Test]\nclassDef hot fill:#f96;C-->A\n"
         "click A \"https://example.com/?a=1;b=2\";B-->C",
         L({"A=Build", "B=Test", "C=C"}), L({"A>B none/arrow", "C>A none/arrow", "B>C none/arrow"}),
         L({"MERMAID_UNSUPPORTED_STATEMENT@3", "MERMAID_UNSUPPORTED_STATEMENT@4"})},
        {"a sequence header followed by a message",
         "sequenceDiagram;Alice->>Bob: Hello",
         {},
         {},
         {}},
    });
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(S("sequenceDiagram;Alice->>Bob: Hello"), m);
    EXPECT_EQ(Events(m), L({"Alice>Bob:Hello filled"}));
}

TEST(MermaidRealTextFaults, ManyStatementsOnOneLine) {
    QString text = QStringLiteral("graph TD;");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("A-->B;");
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(text, m);
    EXPECT_EQ(Texts(m), L({"A=A", "B=B"}));
    EXPECT_EQ(m.Edges().size(), 20000);
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidRealTextFaults, LabelledLinksBesideLongBlankRuns) {
    const QString blanks(2000, u' ');
    for (const char* opening : {"--", "-.", "=="}) {
        // Never closed: the link is not read; the node before it is.
        TVLRDiagramModel open;
        TVLRMermaidParser::Parse(S("graph TD\nA ") + S(opening) + blanks + u'x', open);
        EXPECT_EQ(Texts(open), L({"A=A"})) << opening;
        EXPECT_TRUE(open.Edges().isEmpty()) << opening;
    }
    ExpectTextCases({
        {"labels keep inner blanks and lose outer ones",
         "graph LR\nA --  yes  please  --> B\nB -.   maybe .-> C\nC ==  sure   ==> D\n"
         "D --   --> E\nE -- -x-y --> F",
         L({"A=A", "B=B", "C=C", "D=D", "E=E"}),
         L({"A>B:yes  please none/arrow", "B>C:maybe dotted none/arrow", "C>D:sure none/arrow",
            "D>E none/arrow"}),
         L({"MERMAID_UNRECOGNIZED_LINE@6"})},
        {"realistic",
         "flowchart TD\n    start([Start]) -- user clicks buy --> cart[Cart]\n"
         "    cart -. optional coupon .-> coupon{Coupon?}\n"
         "    coupon == valid ==> pay[[Pay]]\n",
         L({"start=Start", "cart=Cart", "coupon=Coupon?", "pay=Pay"}),
         L({"start>cart:user clicks buy none/arrow",
            "cart>coupon:optional coupon dotted none/arrow", "coupon>pay:valid none/arrow"}),
         {}},
    });
}

TEST(MermaidRealTextFaults, ClassLabelWithBracketsInQuotes) {
    ExpectTextCases({
        {"minimal",
         "classDiagram\nclass C4[\"With [Brackets]\"]",
         L({"C4=With [Brackets]"}),
         {},
         {}},
        {"realistic",
         "classDiagram\n  class Repo[\"Repository [generic]\"] {\n    +find(id)\n  }\n"
         "  class Svc[\"Service\"]\n  Svc --> Repo : uses",
         L({"Repo=Repository [generic]", "Svc=Service"}),
         L({"Svc>Repo:uses none/arrow"}),
         {}},
    });
}

TEST(MermaidRealTextFaults, KindsThatAreNotRead) {
    for (const char* text :
         {"info", "zenuml\n  A.method()", "wardley-beta\ntitle Tea", "eventmodeling\n",
          "cynefin-beta\n", "railroad-beta\nrule = 'a'", "%% a note\n\ninfo showInfo"}) {
        TVLRDiagramModel m;
        TVLRMermaidParser::Parse(S(text), m);
        EXPECT_TRUE(m.Nodes().isEmpty()) << text;
        ASSERT_EQ(m.Diagnostics().size(), 1) << text;
        const TKVTDiagramDiagnostic& d = m.Diagnostics().front();
        EXPECT_EQ(d.Code, S("MERMAID_UNSUPPORTED_DIAGRAM")) << text;
        EXPECT_EQ(d.Severity, dsWarning) << text;
        const QString word = d.SourceText.section(u' ', 0, 0);
        EXPECT_TRUE(d.MessageText.contains(u'"' + word + u'"')) << text;
        EXPECT_THROW(KVTParseDiagram(S(text), dgMermaid, true), EKVTDiagramParseError) << text;
    }
    // Only the first statement line can name such a kind: later, the word is a node.
    ExpectTextCases({{"a node named info",
                      "graph TD\ninfo\ninfo --> zenuml",
                      L({"info=info", "zenuml=zenuml"}),
                      L({"info>zenuml none/arrow"}),
                      {}}});
}

TEST(MermaidRealTextFaults, TitleIsNoNodeName) {
    ExpectTextCases({
        {"minimal",
         "graph TD\nTITLE --> B\ntitle --> C\nTitle[Box]",
         L({"TITLE=TITLE", "B=B", "title=title", "C=C", "Title=Box"}),
         L({"TITLE>B none/arrow", "title>C none/arrow"}),
         {}},
        {"realistic",
         "flowchart LR\ntitle Onboarding\nTitle[Job title] --> Dept\ntitle: Steps",
         L({"Title=Job title", "Dept=Dept"}),
         L({"Title>Dept none/arrow"}),
         {}},
    });
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(S("flowchart LR\ntitle Onboarding\nTitle[Job title] --> Dept"), m);
    EXPECT_EQ(m.Title(), S("Onboarding"));
}

TEST(MermaidRealTextFaults, JourneyAccessibilityLines) {
    ExpectTextCases({
        {"minimal",
         "journey\naccTitle: Day\naccDescr: How a day goes\nWork: 3: Me",
         L({"journey_task_1=Work|Score: 3|Me"}),
         {},
         {}},
        {"realistic",
         "journey\n  title My working day\n  accTitle: Working day\n  accDescr {\n"
         "    Tasks of a day: with scores\n  }\n  section Go to work\n"
         "    Make tea: 5: Me\n    Go upstairs: 3: Me, Cat\n",
         L({"journey_section_1=Go to work", "journey_task_2=Make tea|Score: 5|Me",
            "journey_task_3=Go upstairs|Score: 3|Me, Cat"}),
         L({"journey_section_1>journey_task_2 none/arrow",
            "journey_task_2>journey_task_3 none/arrow"}),
         {}},
    });
}

TEST(MermaidRealTextFaults, GitGraphBranchChecksOut) {
    ExpectTextCases({
        {"minimal",
         "gitGraph\ncommit\nbranch X\ncommit",
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2"}),
         L({"git_commit_1>git_commit_2:X none/arrow"}),
         {}},
        {"realistic",
         "gitGraph\n  commit id: \"init\"\n  branch develop\n  commit id: \"api\"\n"
         "  branch feature/login\n  commit id: \"form\"\n  checkout develop\n"
         "  merge feature/login\n  checkout main\n  merge develop tag: \"v1\"",
         L({"git_commit_1=init", "git_commit_2=api", "git_commit_3=form",
            "git_merge_4=Merge feature/login", "git_merge_5=Merge develop"}),
         L({"git_commit_1>git_commit_2:develop none/arrow",
            "git_commit_2>git_commit_3:feature/login none/arrow",
            "git_commit_2>git_merge_4:develop none/arrow",
            "git_commit_3>git_merge_4:feature/login none/arrow",
            "git_commit_1>git_merge_5:main none/arrow",
            "git_merge_4>git_merge_5:develop none/arrow"}),
         {}},
    });
}

TEST(MermaidRealTextFaults, QuotedNodeTextsHoldTheirShapesClosingCharacters) {
    ExpectTextCases({
        {"minimal", "graph LR\nA(\"f(x)\") --> B[\"list[0]\"]", L({"A=f(x)", "B=list[0]"}),
         L({"A>B none/arrow"}), {}},
        {"realistic",
         "flowchart TD\n"
         "    start([\"main(args)\"]) --> check{\"args[0] == {}?\"}\n"
         "    check -->|yes| use[\"usage() [help]\"]\n"
         "    check -->|no| run((\"run(x)\"))\n"
         "    run --> db[(\"rows (cached)\")] & io[/\"read [file]\"/]\n"
         "    plain[Plain (text) box] --> start\n",
         L({"start=main(args)", "check=args[0] == {}?", "use=usage() [help]", "run=run(x)",
            "db=rows (cached)", "io=read [file]", "plain=Plain (text) box"}),
         L({"start>check none/arrow", "check>use:yes none/arrow", "check>run:no none/arrow",
            "run>db none/arrow", "run>io none/arrow", "plain>start none/arrow"}),
         {}},
    });
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(S("flowchart TD\nA([\"a)\"]) --> B((\"b)\")) --> C{{\"c}\"}}"), m);
    EXPECT_EQ(Shapes(m), L({"A:terminator", "B:start", "C:preparation"}));
    EXPECT_EQ(Texts(m), L({"A=a)", "B=b)", "C=c}"}));
}

TEST(MermaidRealTextFaults, DirectivesOverSeveralLines) {
    ExpectTextCases({
        {"minimal", "%%{\ninit: {}\n}%%\ngraph LR\nA-->B", L({"A=A", "B=B"}),
         L({"A>B none/arrow"}), {}},
        {"realistic, with line ends as another editor writes them",
         "%%{\r\n  init: {\r\n    \"theme\": \"dark\",\r\n    \"flowchart\": {\r\n"
         "      \"curve\": \"linear\"\r\n    }\r\n  }\r\n}%%\r\n"
         "classDiagram\r\n  Animal <|-- Duck\r\n",
         L({"Animal=Animal", "Duck=Duck"}), L({"Animal>Duck arrow/none"}), {}},
        {"after the frontmatter, before the header of a kind",
         "---\ntitle: T\n---\n%%{ init: {\n  'theme': 'forest' } }%%\nmindmap\n  Root\n    Leaf",
         L({"mind_1=Root", "mind_2=Leaf"}), L({"mind_1>mind_2 none/none"}), {}},
        // One that is never closed is no directive: its lines are read as they are.
        {"never closed", "graph LR\n%%{\nA-->B", L({"A=A", "B=B"}), L({"A>B none/arrow"}), {}},
    });
}

TEST(MermaidRealTextFaults, AccessibilityDescriptionsOverSeveralLines) {
    ExpectTextCases({
        {"minimal", "graph LR\naccDescr {\nBob's text\n}\nA-->B", L({"A=A", "B=B"}),
         L({"A>B none/arrow"}), L({"MERMAID_UNSUPPORTED_STATEMENT@2"})},
        {"realistic flowchart",
         "flowchart LR\n"
         "    accTitle: Big decisions\n"
         "    accDescr {\n"
         "        How the team makes\n"
         "        big decisions\n"
         "    }\n"
         "    A[Name the decision] --> B{Decide}\n",
         L({"A=Name the decision", "B=Decide"}), L({"A>B none/arrow"}),
         L({"MERMAID_UNSUPPORTED_STATEMENT@2", "MERMAID_UNSUPPORTED_STATEMENT@3"})},
        {"closed at the end of its last line, a statement after the brace",
         "graph TD\naccDescr { first line\nlast line } A-->B", L({"A=A", "B=B"}),
         L({"A>B none/arrow"}), L({"MERMAID_UNSUPPORTED_STATEMENT@2"})},
        {"sequence", "sequenceDiagram\naccDescr {\nAlice greets John\n}\nAlice->>John: Hi", {},
         {}, L({"MERMAID_UNSUPPORTED_STATEMENT@2"})},
        {"class", "classDiagram\n  accDescr {\n    Animals of the zoo\n  }\n  Animal <|-- Duck",
         L({"Animal=Animal", "Duck=Duck"}), L({"Animal>Duck arrow/none"}), {}},
        {"state", "stateDiagram-v2\naccDescr {\nLife of a door\n}\n[*] --> Closed",
         L({"__start__=", "Closed=Closed"}), L({"__start__>Closed none/arrow"}), {}},
        {"pie", "pie\naccDescr {\nShows the\nelements\n}\n\"A\" : 1",
         L({"pie_root=Pie chart", "pie_slice_1=A|1"}), L({"pie_root>pie_slice_1:1 none/none"}), {}},
        {"gantt", "gantt\naccDescr {\nPlan of\nthe release\n}\nsection S\nTask : t1, 1d",
         L({"gantt_section_1=S", "gantt_task_1=Task|t1, 1d"}),
         L({"gantt_section_1>gantt_task_1 none/none"}), {}},
        {"journey", "journey\naccDescr {\nA day\n}\nsection S\nWork: 3: Me",
         L({"journey_section_1=S", "journey_task_2=Work|Score: 3|Me"}),
         L({"journey_section_1>journey_task_2 none/arrow"}), {}},
    });
}

TEST(MermaidRealTextFaults, ByteOrderMarkAtTheStartOfTheText) {
    // A text decoded without dropping its byte-order mark still starts with its header.
    const QString bom(QChar(0xFEFF));
    struct TBomCase {
        const char* text;
        TKVTDiagramKind kind;
        QStringList nodes;
        QStringList edges;
    };
    const TBomCase cases[] = {
        {"graph LR\r\n  A --> B", dkFlowChart, L({"A=A", "B=B"}), L({"A>B none/arrow"})},
        {"classDiagram\r\n  A <|-- B", dkFlowChart, L({"A=A", "B=B"}), L({"A>B arrow/none"})},
        {"---\r\ntitle: T\r\n---\r\nmindmap\r\n  Root", dkMindMap, L({"mind_1=Root"}), {}},
    };
    for (const TBomCase& c : cases) {
        TVLRDiagramModel m;
        TVLRMermaidParser::Parse(bom + S(c.text), m);
        EXPECT_EQ(m.Kind(), c.kind) << c.text;
        EXPECT_EQ(Nodes(m), c.nodes) << c.text;
        EXPECT_EQ(Edges(m), c.edges) << c.text;
        EXPECT_EQ(DiagnosticTexts(m), QStringList()) << c.text;
    }
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(bom + S("sequenceDiagram\n  Alice->>Bob: Hi"), m);
    EXPECT_EQ(m.Kind(), dkSequence);
    EXPECT_EQ(Events(m), L({"Alice>Bob:Hi filled"}));
}

} // namespace
