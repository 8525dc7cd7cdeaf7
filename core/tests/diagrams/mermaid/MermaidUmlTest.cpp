#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel State(std::initializer_list<const char*> lines) {
    return Read(&TVLRMermaidParser::ParseState, lines);
}

TVLRDiagramModel Class(std::initializer_list<const char*> lines) {
    return Read(&TVLRMermaidParser::ParseClass, lines);
}

TEST(MermaidState, StartAndEndNodes) {
    const TVLRDiagramModel m =
        State({"stateDiagram-v2", "[*] --> s1", "s1 --> s2 : go", "s2 --> [*]"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdTopDown);
    EXPECT_EQ(Nodes(m), L({"__start__=", "s1=s1", "s2=s2", "__end__="}));
    EXPECT_EQ(ShapeOf(m, S("__start__")), ftStart);
    EXPECT_EQ(ShapeOf(m, S("__end__")), ftEnd);
    EXPECT_EQ(Edges(m),
              L({"__start__>s1 none/arrow", "s1>s2:go none/arrow", "s2>__end__ none/arrow"}));
}

TEST(MermaidState, CompositeStatesShareStartAndEnd) {
    const TVLRDiagramModel m = State({"stateDiagram", "[*] --> Outer", "state Outer {",
                                      "  [*] --> Inner", "  Inner --> [*]", "}", "Outer --> [*]"});
    EXPECT_EQ(Nodes(m), L({"__start__=", "Outer=Outer", "Inner=Inner", "__end__="}));
    EXPECT_EQ(m.Edges().size(), 4);
}

TEST(MermaidState, DeclarationsAndDescriptions) {
    const TVLRDiagramModel m =
        State({"state \"Waiting for <b>input</b>\" as Wait", "s1 --> s2", "s1 : First step",
               "s2: Second &amp; last", "state Fork <<fork>>", "note right of s1 : a note",
               "s3 : described only"});
    EXPECT_EQ(Nodes(m), L({"Wait=Waiting for <b>input</b>", "s1=First step", "s2=Second & last",
                           "s3=described only"}));
    EXPECT_TRUE(m.Nodes()[1].HasShape);
    EXPECT_EQ(ShapeOf(m, S("s1")), ftProcess);
}

TEST(MermaidState, LinesThatNameNoState) {
    const TVLRDiagramModel m = State(
        {"stateDiagram-v2", "accTitle: Orders", "accDescr: How an order moves", "accDescr {",
         "classDef slow fill:#f00", "class a slow", "s1 : First %% comment", "state s2:::slow"});
    EXPECT_EQ(Nodes(m), L({"s1=First", "s2=s2"}));
    EXPECT_TRUE(m.Edges().isEmpty());
}

TEST(MermaidState, NotesOverSeveralLines) {
    const TVLRDiagramModel m = State({"stateDiagram-v2", "a --> b", "note right of a",
                                      "  Retries: 3", "  timeout -> abort", "end note", "b --> c",
                                      "note left of c : one line: read as nothing",
                                      "NOTE LEFT OF b", "  x --> y", "END NOTE", "c --> d"});
    EXPECT_EQ(Nodes(m), L({"a=a", "b=b", "c=c", "d=d"}));
    EXPECT_EQ(Edges(m), L({"a>b none/arrow", "b>c none/arrow", "c>d none/arrow"}));
}

TEST(MermaidState, Directions) {
    EXPECT_EQ(State({"direction LR"}).Direction(), fdLeftRight);
    EXPECT_EQ(State({"direction lr", "direction RL"}).Direction(), fdTopDown);
    EXPECT_EQ(State({"direction BT"}).Direction(), fdTopDown);
}

TEST(MermaidState, TransitionForms) {
    const struct {
        const char* line;
        QStringList edges;
    } cases[] = {
        {"a -> b", L({"a>b none/arrow"})},
        {"a->b: short", L({"a>b:short none/arrow"})},
        {"a --> b -> c", L({"a>b -> c none/arrow"})}, // the first "-->" splits
        {"a --> : nothing", L({})},
        {"--> b", L({})},
        {"%% a --> b", L({})},
        // A comment at the end of a line, style classes and accessibility lines are no part
        // of a state or a label.
        {"a --> b %% why", L({"a>b none/arrow"})},
        {"a --> b : go %% why", L({"a>b:go none/arrow"})},
        {"[*] --> a:::slow", L({"__start__>a none/arrow"})},
        {"a:::slow --> b:::fast : go", L({"a>b:go none/arrow"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edges(State({c.line})), c.edges) << c.line;
}

TEST(MermaidClass, RelationTokens) {
    const struct {
        const char* token;
        const char* ends;
    } cases[] = {
        {"<|--", " arrow/none"},        {"--|>", " none/arrow"},
        {"<|..", " dotted arrow/none"}, {"..|>", " dotted none/arrow"},
        {"*--", " fill/none"},          {"--*", " none/fill"},
        {"o--", " rhombus/none"},       {"--o", " none/rhombus"},
        {"<--", " arrow/none"},         {"-->", " none/arrow"},
        {"<..", " dotted arrow/none"},  {"..>", " dotted none/arrow"},
        {"--", " none/none"},           {"..", " dotted none/none"},
    };
    for (const auto& c : cases) {
        const QString line = S("A ") + S(c.token) + S(" B");
        TVLRDiagramModel model;
        TVLRMermaidParser::ParseClass({line}, model);
        EXPECT_EQ(Edges(model), QStringList{S("A>B") + S(c.ends)}) << c.token;
        EXPECT_EQ(Nodes(model), L({"A=A", "B=B"})) << c.token;
    }
}

TEST(MermaidClass, RelationsAndDeclarations) {
    const TVLRDiagramModel m = Class({
        "classDiagram",
        "Animal <|-- Dog",
        "Car *-- Wheel : has",
        "Foo-->Bar",
        "Customer \"1\" --> \"*\" Order : places",
        "interface Shape",
        "enum Colour {",
        "  RED",
        "}",
        "class Dog {",
        "  +String name",
        "  -int age",
        "  +bark() void",
        "}",
        "annotation Marker",
        "class Box~T~",
        "<<interface>> Shape",
        "A --> ",
    });
    EXPECT_EQ(Edges(m), L({"Animal>Dog arrow/none", "Car>Wheel:has fill/none", "Foo>Bar none/arrow",
                           "Customer>Order:places none/arrow"}));
    EXPECT_EQ(Nodes(m), L({"Animal=Animal", "Dog=Dog", "Car=Car", "Wheel=Wheel", "Foo=Foo",
                           "Bar=Bar", "Customer=Customer", "Order=Order", "Shape=Shape",
                           "Colour=Colour", "Marker=Marker", "Box=Box"}));
    EXPECT_EQ(ShapeOf(m, S("Shape")), ftEllipse);
    EXPECT_EQ(ShapeOf(m, S("Colour")), ftData);
    EXPECT_EQ(ShapeOf(m, S("Dog")), ftProcess);
    EXPECT_TRUE(m.Nodes()[1].HasShape);
    EXPECT_FALSE(m.Nodes()[0].HasShape);
}

TEST(MermaidClass, RelationsWithTwoHeadsAndLollipops) {
    const struct {
        const char* line;
        QStringList edges;
    } cases[] = {
        {"Animal <|--|> Zebra", L({"Animal>Zebra arrow/arrow"})},
        {"A *--* B", L({"A>B fill/fill"})},
        {"A o--o B", L({"A>B rhombus/rhombus"})},
        {"A <--> B : both", L({"A>B:both arrow/arrow"})},
        {"A <..> B", L({"A>B dotted arrow/arrow"})},
        {"A <|..|> B", L({"A>B dotted arrow/arrow"})},
        {"A <-- ok", L({"A>ok arrow/none"})}, // an "o" that begins a name is no head
        {"bar ()-- foo", L({"bar>foo none/none"})},
        {"foo --() bar", L({"foo>bar none/none"})},
        {"A --|> B : is a %% comment", L({"A>B:is a none/arrow"})},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Class({c.line});
        EXPECT_EQ(Edges(m), c.edges) << c.line;
        for (const TKVTDiagNode& n : m.Nodes())
            EXPECT_EQ(n.Text, n.ID) << c.line;
    }
}

TEST(MermaidClass, HeadersLabelsAndAccessibility) {
    const TVLRDiagramModel m =
        Class({"classDiagram-v2", "accTitle: Shop -- classes", "accDescr: Orders... and lines",
               "class Animal[\"A label\"]", "class Car[Plain label]",
               "class Box~T~[\"Generic box\"]", "class Wheel[]", "Animal --> Car"});
    EXPECT_EQ(Nodes(m), L({"Animal=A label", "Car=Plain label", "Box=Generic box", "Wheel=Wheel"}));
    EXPECT_EQ(Edges(m), L({"Animal>Car none/arrow"}));
}

TEST(MermaidClass, MembersInABodyAreNoRelations) {
    const TVLRDiagramModel m =
        Class({"classDiagram", "class Logger {", "  +log(String... parts) void", "  -int a--b",
               "  <<service>>", "}", "class Empty {}", "Logger --> Sink", "class Open {",
               "  +Map~K, V~ cache", "} %% end of Open", "Open ..> Sink"});
    EXPECT_EQ(Nodes(m), L({"Logger=Logger", "Empty=Empty", "Sink=Sink", "Open=Open"}));
    EXPECT_EQ(Edges(m), L({"Logger>Sink none/arrow", "Open>Sink dotted none/arrow"}));
}

TEST(MermaidClass, Directions) {
    EXPECT_EQ(Class({"classDiagram"}).Direction(), fdLeftRight);
    EXPECT_EQ(Class({"direction BT"}).Direction(), fdTopDown);
    EXPECT_EQ(Class({"direction TB", "direction rl"}).Direction(), fdLeftRight);
    EXPECT_EQ(Class({"direction TB"}).Kind(), dkFlowChart);
}

} // namespace
