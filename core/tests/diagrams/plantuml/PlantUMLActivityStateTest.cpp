#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel Activity(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseActivity, lines);
}

TVLRDiagramModel PlantState(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseState, lines);
}

TEST(PlantUMLActivity, WorkedFlow) {
    const TVLRDiagramModel m = Activity({"start", ":A;", "if (ok?) then (yes)", "  :B;",
                                         "else (no)", "  :C;", "endif", ":D;", "stop"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdTopDown);
    EXPECT_EQ(Nodes(m), L({"n1=", "n2=A", "n3=ok?", "n4=B", "n5=C", "n6=D", "n7="}));
    EXPECT_EQ(FlowTypes(m), (QList<TKVTFlowType>{ftStart, ftProcess, ftDecision, ftProcess,
                                                 ftProcess, ftProcess, ftEnd}));
    for (const TKVTDiagNode& n : m.Nodes())
        EXPECT_TRUE(n.HasShape);
    // The end of the else-branch comes before the saved end of the then-branch.
    EXPECT_EQ(Edges(m), L({"n1>n2 none/arrow", "n2>n3 none/arrow", "n3>n4:yes none/arrow",
                           "n3>n5:no none/arrow", "n5>n6 none/arrow", "n4>n6 none/arrow",
                           "n6>n7 none/arrow"}));
}

TEST(PlantUMLActivity, Cases) {
    const TReaderCase cases[] = {
        {"actions without start",
         {":one;", ":two;"},
         L({"n1=one", "n2=two"}),
         L({"n1>n2 none/arrow"})},
        {"a second start is a flow of its own",
         {"start", ":a;", "start", ":b;", "end"},
         L({"n1=", "n2=a", "n3=", "n4=b", "n5="}),
         L({"n1>n2 none/arrow", "n3>n4 none/arrow", "n4>n5 none/arrow"})},
        {"if without else",
         {":X;", "if (x) then", ":T;", "endif", ":Y;"},
         L({"n1=X", "n2=x", "n3=T", "n4=Y"}),
         L({"n1>n2 none/arrow", "n2>n3 none/arrow", "n3>n4 none/arrow", "n2>n4 none/arrow"})},
        {"if without then is dropped",
         {":a;", "if (x)", ":b;"},
         L({"n1=a", "n2=b"}),
         L({"n1>n2 none/arrow"})},
        {"empty while body loops on the condition",
         {":a;", "while (more?) is (yes)", "endwhile (no)", ":b;"},
         L({"n1=a", "n2=more?", "n3=b"}),
         L({"n1>n2 none/arrow", "n2>n2:yes none/arrow", "n2>n3:no none/arrow"})},
        {"while with body",
         {"while (more?)", ":work;", "endwhile", "stop"},
         L({"n1=more?", "n2=work", "n3="}),
         L({"n1>n2 none/arrow", "n2>n1 none/arrow", "n1>n3 none/arrow"})},
        {"action terminators",
         {":semi;", ":bracket]", ":bar|", ":greater>", ":slash/", ":two; :in one;"},
         L({"n1=semi", "n2=bracket", "n3=bar", "n4=two; :in one"}),
         L({"n1>n2 none/arrow", "n2>n3 none/arrow", "n3>n4 none/arrow"})},
        {"a second else overwrites the saved then-branch",
         {"if (c) then (a)", ":A;", "else (b)", ":B;", "else (c)", ":C;", "endif", ":D;"},
         L({"n1=c", "n2=A", "n3=B", "n4=C", "n5=D"}),
         L({"n1>n2:a none/arrow", "n1>n3:b none/arrow", "n1>n4:c none/arrow", "n4>n5 none/arrow",
            "n3>n5 none/arrow"})},
        {"endif inside a while is dropped",
         {"while (w)", ":a;", "endif", "endwhile"},
         L({"n1=w", "n2=a"}),
         L({"n1>n2 none/arrow", "n2>n1 none/arrow"})},
        {"unclosed blocks and pending arrows are dropped",
         {"start", "if (x) then (y)", ":a;"},
         L({"n1=", "n2=x", "n3=a"}),
         L({"n1>n2 none/arrow", "n2>n3:y none/arrow"})},
        {"else and endwhile without a block",
         {":a;", "else", "endwhile (x)", "endif", ":b;"},
         L({"n1=a", "n2=b"}),
         L({"n1>n2 none/arrow"})},
        {"labels are cleaned",
         {":\"Load <br> file\";", "if (\"a &amp; b\") then (\"yes\")", ":c;"},
         L({"n1=Load \r\n file", "n2=a & b", "n3=c"}),
         L({"n1>n2 none/arrow", "n2>n3:yes none/arrow"})},
        {"other statements",
         {"fork", ":a;", "fork again", "note right: x", "|Lane|", "detach", "repeat", ":b;"},
         L({"n1=a", "n2=b"}),
         L({"n1>n2 none/arrow"})},
    };
    ExpectReaderCases(&TVLRPlantUMLParser::ParseActivity, cases);
}

TEST(PlantUMLState, TransitionsAndPseudoStates) {
    const TVLRDiagramModel m = PlantState({"[*] --> Idle", "Idle --> Busy : start", "Busy -> [*]"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdTopDown);
    EXPECT_EQ(Nodes(m), L({"__start__=", "Idle=Idle", "Busy=Busy", "__end__="}));
    EXPECT_EQ(FlowTypes(m), (QList<TKVTFlowType>{ftStart, ftProcess, ftProcess, ftEnd}));
    EXPECT_EQ(Edges(m), L({"__start__>Idle none/arrow", "Idle>Busy:start none/arrow",
                           "Busy>__end__ none/arrow"}));
}

TEST(PlantUMLState, CompositeStatesAreFlattened) {
    const TVLRDiagramModel m = PlantState({"[*] --> Waiting", "state Waiting {", "  [*] --> Inner",
                                           "  Inner --> [*]", "}", "Waiting --> [*]"});
    EXPECT_EQ(Nodes(m), L({"__start__=", "Waiting=Waiting", "Inner=Inner", "__end__="}));
    EXPECT_EQ(m.Edges().size(), 4);
    EXPECT_FALSE(m.Nodes()[1].HasShape); // a declaration without alias changes nothing
}

TEST(PlantUMLState, DeclarationsWithAliases) {
    const TVLRDiagramModel m =
        PlantState({"WS --> Done", "state \"Waiting for <b>input</b>\" as WS", "state Plain",
                    "state \"Quoted\"", "state \"Late\" as WS", "state long.name as LN {"});
    EXPECT_EQ(Nodes(m), L({"WS=Waiting for <b>input</b>", "Done=Done", "Plain=Plain",
                           "Quoted=Quoted", "LN=long.name"}));
    EXPECT_TRUE(m.Nodes()[0].HasShape);
    EXPECT_EQ(m.Nodes()[0].Shape, ftProcess);
    EXPECT_FALSE(m.Nodes()[2].HasShape);
}

TEST(PlantUMLState, Lines) {
    const struct {
        const char* line;
        QStringList edges;
    } cases[] = {
        {"A --> B : ", L({"A>B none/arrow"})},
        {"A->B:go  on ", L({"A>B:go  on none/arrow"})},
        {"a.b --> c.d", L({"a.b>c.d none/arrow"})},
        {"[*] --> [*]", L({"__start__>__end__ none/arrow"})},
        {"A -left-> B", L({})},
        {"A ---> B", L({})},
        {"A --> B ++", L({})},
        {"state Busy : working", L({})},
        {"Busy : working", L({})},
        {"note right of A : x", L({})},
        {"}", L({})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edges(PlantState({c.line})), c.edges) << c.line;
    EXPECT_TRUE(PlantState({"state Busy : working"}).Nodes().isEmpty());
}

} // namespace
