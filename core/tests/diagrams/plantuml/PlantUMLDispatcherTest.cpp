#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using P = TVLRPlantUMLParser;

TVLRDiagramModel ParsePlantUML(const char* text) {
    TVLRDiagramModel model;
    P::Parse(S(text), model);
    return model;
}

TEST(PlantUMLDispatcher, ContentLineFilter) {
    const struct {
        const char* line;
        bool kept;
    } cases[] = {
        {"A -> B : x", true},
        {"' a comment", false},
        {"  ' an indented comment", false},
        {"@startuml", false},
        {"@EndUml", false},
        {"@startmindmap", false},
        {"!include <C4/C4_Container>", false},
        {"!define X", false},
        {"skinparam monochrome true", false},
        {"SkinParam {", false},
        {"hide footbox", false},
        {"show members", false},
        {"scale 2", false},
        {"autonumber", false},
        {"header Page", false},
        {"footer x", false},
        {"caption y", false},
        {"hide-circle", false}, // a hyphen ends the word too
        {"showcase x", true},   // the command word must end at a word boundary
        {"headers", true},
        {"skinparamX", true},
        {"title", true}, // the word alone is no title line
        {"", false},
        {"   \t", false},
        {"  indented content", true},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel model;
        const QStringList kept = P::ContentLines(S(c.line), model);
        EXPECT_EQ(kept, c.kept ? L({c.line}) : QStringList()) << c.line;
        EXPECT_TRUE(model.Title().isEmpty()) << c.line;
    }
}

TEST(PlantUMLDispatcher, BlockComments) {
    const struct {
        const char* text;
        QStringList kept;
    } cases[] = {
        {"/' one line '/", {}},
        {"  /'indented'/  ", {}},
        {"/''/", {}},
        {"A -> B : x\n/' the old flow:\nclass Hidden\n  C -> D : y\n'/\nB -> A : z",
         L({"A -> B : x", "B -> A : z"})},
        {"/' opens\n  still inside '/\n  kept", L({"  kept"})},
        // Text after the close on the same line is content.
        {"/' note '/ A -> B : x", L({"A -> B : x"})},
        {"/' a\nb '/ /' c '/ B -> A", L({"B -> A"})},
        {"/' a '/ ' then a comment", {}},
        // A comment that never closes hides the rest of the text.
        {"A\n/' unclosed\nB\nC", L({"A"})},
        // Only a line that starts with the opener starts a block comment.
        {"A -> B : it's /' no comment", L({"A -> B : it's /' no comment"})},
        {"A -> B : x '/", L({"A -> B : x '/"})},
        {"/ A", L({"/ A"})},
    };
    for (const auto& c : cases) {
        TVLRDiagramModel model;
        EXPECT_EQ(P::ContentLines(S(c.text), model), c.kept) << c.text;
    }

    // A title, a marker-free probe line and a comment inside a block comment reach nothing.
    const TVLRDiagramModel m =
        ParsePlantUML("@startuml\n/'\ntitle Draft\nclass Old\n'/\nAlice -> Bob : hi\n@enduml");
    EXPECT_TRUE(m.Title().isEmpty());
    EXPECT_EQ(m.Kind(), dkSequence);
    EXPECT_TRUE(m.Nodes().isEmpty());
    EXPECT_EQ(m.SeqEvents().size(), 1);
}

TEST(PlantUMLDispatcher, KeptLinesAreUnchanged) {
    TVLRDiagramModel model;
    const QStringList kept = P::ContentLines(
        S("@startyaml\r\nperson:\r\n  name: Ann\t\r\n\r\n\tcity: Oslo\n@endyaml"), model);
    EXPECT_EQ(kept, L({"person:", "  name: Ann\t", "\tcity: Oslo"}));
}

TEST(PlantUMLDispatcher, Title) {
    TVLRDiagramModel model;
    const QStringList kept =
        P::ContentLines(S("title First\nA -> B : x\n  TITLE  \"Order <br> flow\"  \ntitle"), model);
    EXPECT_EQ(model.Title(), S("Order \r\n flow")); // cleaned; a later title replaces
    EXPECT_EQ(kept, L({"A -> B : x", "title"}));

    const TVLRDiagramModel parsed =
        ParsePlantUML("@startuml\ntitle Order flow\nstart\n:a;\nstop\n@enduml");
    EXPECT_EQ(parsed.Title(), S("Order flow"));
    EXPECT_EQ(parsed.Nodes().size(), 3); // the title reached no reader
}

TEST(PlantUMLDispatcher, MarkerKinds) {
    const struct {
        const char* text;
        P::TPumlKind kind;
    } cases[] = {
        {"@startmindmap\n* a", P::pkMindMap},
        {"@startwbs\n* a", P::pkMindMap},
        {"@startchronology", P::pkChronology},
        {"@startjson", P::pkData},
        {"@STARTJSON", P::pkData},
        {"@startyaml", P::pkData},
        {"@startsalt", P::pkSalt},
        {"@startebnf", P::pkGrammar},
        {"@startregex", P::pkGrammar},
        {"@startfiles", P::pkFiles},
        {"@startditaa(scale=2)", P::pkDitaa},
        {"@startchen", P::pkChen},
        {"@startgantt", P::pkGantt},
        // Searched in the whole text, comment lines included.
        {"@startuml\n' copied from @startgantt\nA -> B : x\n@enduml", P::pkGantt},
        // The order of the list decides, not the position in the text.
        {"@startjson\n@startmindmap", P::pkMindMap},
        {"@startgantt\n@startebnf", P::pkGrammar},
        {"@startuml\nclass A", P::pkUnknown},
        {"@startjsonx", P::pkUnknown},
        {"startjson", P::pkUnknown},
        {"", P::pkUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::MarkerKind(S(c.text)), c.kind) << c.text;
}

TEST(PlantUMLDispatcher, DetectKindProbes) {
    const struct {
        std::initializer_list<const char*> lines;
        P::TPumlKind kind;
    } cases[] = {
        {{"[Launch] happens on 2024-05-01"}, P::pkChronology},
        {{"{"}, P::pkData},
        {{"["}, P::pkData},
        {{"\"name\": \"x\""}, P::pkData},
        {{"Person(user, Customer)"}, P::pkC4},
        {{"System_Ext (mail, \"Mail\")"}, P::pkC4},
        {{"Rel(a, b, \"uses\")"}, P::pkC4},
        {{"Rel_Up(a, b, x)"}, P::pkArchimate},
        {{"rel_serving(a, b, x)"}, P::pkArchimate},
        {{"robust \"Web Browser\" as WB"}, P::pkTiming},
        {{"CLOCK clk with period 1"}, P::pkTiming},
        {{"nwdiag {"}, P::pkNetwork},
        {{"nwdiag"}, P::pkNetwork},
        {{"class Order"}, P::pkStructure},
        {{"Abstract Class Shape"}, P::pkStructure},
        {{"json Config {"}, P::pkStructure},
        {{"agent A"}, P::pkStructure},
        {{"* Root"}, P::pkMindMap},
        {{"++[#red]_ Node"}, P::pkMindMap},
        {{"-- left"}, P::pkMindMap},
        {{"start"}, P::pkActivity},
        {{"END  "}, P::pkActivity},
        {{":step;"}, P::pkActivity},
        {{"if (ok?) then (yes)"}, P::pkActivity},
        {{"while(more)"}, P::pkActivity},
        {{"repeat (x)"}, P::pkActivity},
        {{"[*] --> Idle"}, P::pkState},
        {{"state Busy"}, P::pkState},
        {{"Alice -> Bob : hi"}, P::pkSequence},
        {{"participant A"}, P::pkSequence},
        {{"actor User"}, P::pkSequence},
        {{"\"A b\" ->> c.d : x"}, P::pkSequence},
        {{"Alice --> Bob"}, P::pkStructure}, // a relation token, no label
        {{"A -- B"}, P::pkStructure},
        // Nothing matched: the reader falls back to the sequence reader with a warning.
        {{"Alice -> Bob"}, P::pkUnknown},
        {{"database DB"}, P::pkUnknown},
        {{"*root"}, P::pkUnknown},
        {{}, P::pkUnknown},
        {{"", "  "}, P::pkUnknown},
        // A sequence line decides nothing: later lines still win.
        {{"participant A", "A -> B : x", "class B"}, P::pkStructure},
        // In a sequence, the end of a fragment and a delay are sequence statements.
        {{"Alice -> Bob : hi", "...", "Bob -> Alice : ok"}, P::pkSequence},
        {{"loop 3 times", "A -> B : x", "end", "B -> A : y"}, P::pkSequence},
        {{"A -> B : x", "... 5 minutes later ...", "END"}, P::pkSequence},
        {{"A -> B : x", "end", "start"}, P::pkActivity},
        // ... and so is a reply without a label; a use-case link to a bracketed or declared
        // use case still decides.
        {{"A -> B : x", "A --> B"}, P::pkSequence},
        {{"actor User", "participant Web", "Web --> User", "User -->> Web"}, P::pkSequence},
        {{"actor User", "User --> (Login)"}, P::pkStructure},
        {{"actor User", "User --> UC1", "usecase (Login) as UC1"}, P::pkStructure},
        {{"actor User", "User --> UC1 : x y", "Admin --> UC1 -- x"}, P::pkStructure},
        // ... and so are a reply written right to left, notes and the headers of fragments,
        // whatever prose they hold.
        {{"Alice -> Bob: request", "Alice <-- Bob: response"}, P::pkSequence},
        {{"A -> B : x", "A x<-- B", "\"A a\" <<-- B : y"}, P::pkSequence},
        {{"A -> B : x", "note right of B : thinking..."}, P::pkSequence},
        {{"A -> B : x", "Note over A, B: a -- b"}, P::pkSequence},
        {{"A -> B : x", "note left of A #aqua", "see a -- b", "...", "end note", "B -> A : y"},
         P::pkSequence},
        {{"A -> B : x", "hnote over A", "a..b", "endnote"}, P::pkSequence},
        {{"A -> B : x", "loop until done...", "B -> B : w", "end"}, P::pkSequence},
        {{"A -> B : x", "alt a -- b", "else c..d", "end", "opt x..", "group g..",
          "ref over A : x..", "return a..b"},
         P::pkSequence},
        // A block note hides its lines from every probe, until it ends.
        {{"A -> B : x", "note over A", "class C", "end note"}, P::pkSequence},
        {{"A -> B : x", "note over A", "end note", "class C"}, P::pkStructure},
        // Before any sequence line, none of these is a sequence statement.
        {{"note right of B : thinking...", "A -> B : x"}, P::pkStructure},
        {{"Alice <-- Bob: response"}, P::pkStructure},
        {{"loop x..y"}, P::pkStructure},
        // Class-diagram notes and floating notes are not sequence notes.
        {{"A -> B : x", "note top of A", "a -- b"}, P::pkStructure},
        {{"A -> B : x", "note \"floating\" as N1", "N1 .. A"}, P::pkStructure},
        {{"end", "A -> B : x"}, P::pkActivity},
        {{"...", "A -> B : x"}, P::pkStructure},
        {{"... 5 minutes later ..."}, P::pkStructure},
        {{"participant A", "database DB"}, P::pkSequence},
        // A queue lifeline declared among the others, as the language reference does; a
        // queue element of a deployment diagram still decides.
        {{"participant A as Foo", "queue Queue as Foo7 #aqua", "Foo -> Foo7 : x"}, P::pkSequence},
        {{"actor User", "queue Jobs", "User --> Jobs"}, P::pkSequence},
        {{"queue Jobs", "actor User"}, P::pkStructure},
        {{"actor User", "queue Jobs {"}, P::pkStructure},
        // Messages from or to the border and messages with activation marks, as the
        // language reference writes them, are sequence statements too.
        {{"A -> A : call", "A ->] : request", "A<--] : created", "[<- A : done"}, P::pkSequence},
        {{"A -> B : x", "[o-> A", "A -->x]"}, P::pkSequence},
        {{"alice -> bob : x", "bob --> alice -- : done", "bob -> carl --++ #gold : hi"},
         P::pkSequence},
        {{"alice -> bob ++ : hello", "bob --> alice -- : bye"}, P::pkSequence},
        {{"alice -> bob ++ : hello", "class Foo"}, P::pkStructure},
        {{"A -> B : x", "A -- ]"}, P::pkStructure}, // no head: no message
        {{"A <-- ]"}, P::pkStructure},              // before any sequence line
        // The first deciding line wins.
        {{"start", ":step;", "stop"}, P::pkActivity},
        {{"state A", "class B"}, P::pkState},
        {{"  class B", "state A"}, P::pkStructure},
        // Within a line the earlier probe wins.
        {{"class A --> B"}, P::pkStructure},
        {{"[A] happens on [*]"}, P::pkChronology},
    };
    for (const auto& c : cases) {
        const QStringList lines = L(c.lines);
        EXPECT_EQ(P::DetectKind(lines), c.kind) << lines.join(u'|').toStdString();
    }
}

TEST(PlantUMLDispatcher, FallbackWarning) {
    const TVLRDiagramModel m =
        ParsePlantUML("@startuml\nAlice -> Bob\nnote over Alice : hi\n@enduml");
    ASSERT_EQ(m.Diagnostics().size(), 1);
    const TKVTDiagramDiagnostic& d = m.Diagnostics()[0];
    EXPECT_EQ(d.Severity, dsWarning);
    EXPECT_EQ(d.Line, 0);
    EXPECT_EQ(d.Code, S("PLANTUML_KIND_FALLBACK"));
    EXPECT_EQ(d.MessageText,
              S("Diagram kind was not detected; sequence parsing was used as fallback."));
    EXPECT_TRUE(d.SourceText.isEmpty());
    // The sequence reader still reads what it knows.
    EXPECT_EQ(m.Kind(), dkSequence);
    EXPECT_EQ(m.SeqEvents().size(), 2);

    // A detected sequence gets no warning.
    EXPECT_TRUE(ParsePlantUML("@startuml\nAlice -> Bob : hi\n@enduml").Diagnostics().isEmpty());

    // Strict parsing stops at the warning.
    try {
        KVTParseDiagram(S("@startuml\ndatabase DB\nnote over DB : x\n@enduml"), dgAuto, true);
        ADD_FAILURE() << "no exception";
    } catch (const EKVTDiagramParseError& e) {
        EXPECT_EQ(e.Message(), S("PLANTUML_KIND_FALLBACK: Diagram kind was not detected; "
                                 "sequence parsing was used as fallback."));
    }
}

TEST(PlantUMLDispatcher, KindChoosesReader) {
    const struct {
        const char* text;
        TKVTDiagramKind kind;
        TKVTFlowDirection direction;
        const char* firstNode; // "ID=Text" of the first node, "" for none
    } cases[] = {
        {"@startuml\nAlice -> Bob : hi\n@enduml", dkSequence, fdTopDown, ""},
        {"@startuml\nstart\n:a;\n@enduml", dkFlowChart, fdTopDown, "n1="},
        {"@startuml\n[*] --> A\n@enduml", dkFlowChart, fdTopDown, "__start__="},
        {"@startmindmap\n* Root\n@endmindmap", dkMindMap, fdLeftRight, "mind_1=Root"},
        {"@startwbs\n* Root\n@endwbs", dkMindMap, fdLeftRight, "mind_1=Root"},
        {"@startuml\nRel_Flow(a, b, x)\n@enduml", dkFlowChart, fdLeftRight, "a=a"},
        {"@startuml\nclass A\n@enduml", dkFlowChart, fdLeftRight, "A=A"},
        {"@startuml\n!include <C4/C4_Context>\nPerson(u, \"User\")\n@enduml", dkFlowChart,
         fdLeftRight, "u=User"},
        {"@startuml\nconcise X\nX is on\n@enduml", dkFlowChart, fdLeftRight, "timing_1=X\r\non"},
        {"@startuml\nnwdiag {\n network n {\n  h;\n }\n}\n@enduml", dkFlowChart, fdLeftRight,
         "network_1=n"},
        {"@startchronology\n[A] happens on 2020\n@endchronology", dkFlowChart, fdLeftRight,
         "chronology_1=2020\r\nA"},
        {"@startjson\n{\n\"a\": 1\n}\n@endjson", dkMindMap, fdLeftRight, "data_root=Data"},
        {"@startsalt\n{\nLogin | [OK]\n}\n@endsalt", dkFlowChart, fdTopDown, "salt_1=Login"},
        {"@startebnf\nexpr = term;\n@endebnf", dkFlowChart, fdTopDown, "grammar_1=expr\r\nterm"},
        {"@startfiles\n/a\n@endfiles", dkMindMap, fdLeftRight, "files_root=/"},
        {"@startditaa\n| Box |\n@endditaa", dkFlowChart, fdLeftRight, "ditaa_1=Box"},
        {"@startchen\nentity E\n@endchen", dkFlowChart, fdLeftRight, "E=E"},
        {"@startgantt\n[T] lasts 1 day\n@endgantt", dkFlowChart, fdLeftRight,
         "puml_gantt_task_1=T\r\nlasts 1 day"},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = ParsePlantUML(c.text);
        EXPECT_EQ(m.Kind(), c.kind) << c.text;
        EXPECT_EQ(m.Direction(), c.direction) << c.text;
        const QStringList nodes = Nodes(m);
        EXPECT_EQ(nodes.value(0), S(c.firstNode)) << c.text;
    }
}

TEST(PlantUMLDispatcher, EntryPointReachesReader) {
    const auto m = KVTParseDiagram(S("@startuml\nparticipant \"Web Server\" as WS\nWS -> DB : "
                                     "query\n@enduml"),
                                   dgAuto, true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Participants().size(), 2);
    EXPECT_TRUE(m->Diagnostics().isEmpty());
}

} // namespace
