#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using P = TVLRPlantUMLParser;

TEST(PlantUMLSalt, WidgetsChained) {
    const TVLRDiagramModel m = Read(&P::ParseSalt, {"{+", "{", "  Name | \"John \" | [Ok] | . |",
                                                    "  { ^Menu^ }", // blanks inside stay
                                                    "  [X] Remember", "  {#", "}", "  ||"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdTopDown);
    EXPECT_EQ(Nodes(m), L({"salt_1=Name", "salt_2=John ", "salt_3=Ok", "salt_4= ^Menu^ ",
                           "salt_5=X] Remember"}));
    EXPECT_EQ(ShapeOf(m, S("salt_1")), ftManualInput);
    EXPECT_EQ(Edges(m), L({"salt_1>salt_2 dotted none/none", "salt_2>salt_3 dotted none/none",
                           "salt_3>salt_4 dotted none/none", "salt_4>salt_5 dotted none/none"}));
}

TEST(PlantUMLGrammar, OneNodePerLine) {
    const TVLRDiagramModel m =
        Read(&P::ParseGrammar, {"expr ::= term ('+' term)*;", "digit := \"0\" | \"1\" ;", "x = y",
                                "  | continuation", "", "_a.b-c=", "9x = no"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdTopDown);
    EXPECT_EQ(Nodes(m),
              L({"grammar_1=expr\r\nterm ('+' term)*", "grammar_2=digit\r\n\"0\" | \"1\" ",
                 "grammar_3=x\r\ny", "grammar_4=| continuation", "grammar_5=_a.b-c\r\n",
                 "grammar_6=9x = no"}));
    EXPECT_EQ(ShapeOf(m, S("grammar_1")), ftPredefined);
    EXPECT_EQ(m.Edges().size(), 5);
    EXPECT_EQ(Edges(m).first(), S("grammar_1>grammar_2 none/arrow"));
}

TEST(PlantUMLDitaa, BoxTexts) {
    const struct {
        const char* line;
        const char* node; // "" for none
        TKVTFlowType shape;
    } cases[] = {
        {"| {d} Report |", "Report", ftDocument},
        {"|{c} Choice|", "Choice", ftDecision},
        {"| {io} In |", "In", ftData},
        {"| {MO} Op |", "Op", ftManualOperation},
        {"| {tr} Tr |", "Tr", ftManualOperation},
        {"| {o} Round |", "Round", ftEllipse},
        {"| {s} Store |", "Store", ftDatabase},
        {"| {c}{d} Both |", "Both", ftDecision},
        {"| {x} Other |", "{x} Other", ftProcess},
        // Ordinary words keep every letter.
        {"| Server |", "Server", ftProcess},
        {"| Code |", "Code", ftProcess},
        {"| Cash |", "Cash", ftProcess},
        {"| Front-end v2 |", "Front-end v2", ftProcess},
        // Colour codes and arrow marks go where they stand alone.
        {"| cBLU Client |", "Client", ftProcess},
        {"| c1AB Box cRED |", "Box", ftProcess},
        {"| Input +--> |", "Input", ftProcess},
        {"| v Down ^ |", "Down", ftProcess},
        {"| v |", "", ftProcess},
        {"|---->|", "", ftProcess},
        {"| cRED |", "", ftProcess},
        {"+-----+", "", ftProcess},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Read(&P::ParseDitaa, {c.line});
        if (!*c.node) {
            EXPECT_TRUE(m.Nodes().isEmpty()) << c.line;
            continue;
        }
        ASSERT_EQ(Nodes(m), L({(S("ditaa_1=") + S(c.node)).toUtf8().constData()})) << c.line;
        EXPECT_EQ(m.Nodes()[0].Shape, c.shape) << c.line;
    }
}

TEST(PlantUMLDitaa, BoxesChainedOnce) {
    const TVLRDiagramModel m = Read(
        &P::ParseDitaa, {"+-------+   +-------+", "| Alpha |-->| Beta  |", "|       |   |       |",
                         "| Alpha |   | Gamma |", "+-------+   +-------+"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"ditaa_1=Alpha", "ditaa_2=Beta", "ditaa_3=Gamma"}));
    EXPECT_EQ(Edges(m), L({"ditaa_1>ditaa_2 none/arrow", "ditaa_2>ditaa_3 none/arrow"}));
}

TEST(PlantUMLTiming, StateChangesChainedPerParticipant) {
    const TVLRDiagramModel m =
        Read(&TVLRPlantUMLParser::ParseTiming,
             {"robust \"Web Browser\" as WB", "concise \"Web User\" as WU", "@0", "WU is Idle",
              "WB is Idle", "@100", "WU is Waiting", "WB is Processing"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"timing_1=Web User\r\nIdle", "timing_2=Web Browser\r\nIdle",
                           "timing_3=Web User\r\nWaiting", "timing_4=Web Browser\r\nProcessing"}));
    EXPECT_EQ(Edges(m),
              L({"timing_1>timing_3:100 none/arrow", "timing_2>timing_4:100 none/arrow"}));
    EXPECT_EQ(ShapeOf(m, QStringLiteral("timing_1")), ftProcess);
}

TEST(PlantUMLTiming, Cases) {
    const TReaderCase cases[] = {
        {"state changes before any time",
         {"X is a", "X is b", "@5", "X is c"},
         L({"timing_1=X\r\na", "timing_2=X\r\nb", "timing_3=X\r\nc"}),
         L({"timing_1>timing_2 none/arrow", "timing_2>timing_3:5 none/arrow"})},
        {"undeclared participant, state in braces",
         {"clk is {high}", "clk is \"{low}\"", "clk is {}"},
         L({"timing_1=clk\r\nhigh", "timing_2=clk\r\nlow", "timing_3=clk\r\n"}),
         L({"timing_1>timing_2 none/arrow", "timing_2>timing_3 none/arrow"})},
        {"a time line takes the whole rest",
         {"binary B", "@0 <-> @50 : {50 ms}", "B is high", "B is low"},
         L({"timing_1=B\r\nhigh", "timing_2=B\r\nlow"}),
         L({"timing_1>timing_2:0 <-> @50 : {50 ms} none/arrow"})},
        {"declarations: quoted only, plain, later wins, extra text ignored",
         {"analog \"Speed\"", "digital D", "clock C with period 50", "robust \"Old\" as R",
          "robust \"New\" as R", "Speed is 10", "D is 1", "C is high", "R is on"},
         L({"timing_1=Speed\r\n10", "timing_2=D\r\n1", "timing_3=C\r\nhigh", "timing_4=New\r\non"}),
         L({})},
        {"other lines", {"X is", "is on", "WB@100 <-> @200", "highlight 10 to 20"}, L({}), L({})},
    };
    ExpectReaderCases(&TVLRPlantUMLParser::ParseTiming, cases);
}

TEST(PlantUMLChronology, EventsChainedInTextOrder) {
    const TVLRDiagramModel m =
        Read(&TVLRPlantUMLParser::ParseChronology,
             {"[Release] happens on 2024-06-01", "[Kick-off] HAPPENS ON 2024-01-01",
              "[Audit] happens on 2024-02-01 to 2024-02-14", "[Bad] happens", "[] happens on x",
              "[\"Quoted\"] happens on <b>today</b>"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m),
              L({"chronology_1=2024-06-01\r\nRelease", "chronology_2=2024-01-01\r\nKick-off",
                 "chronology_3=2024-02-01 to 2024-02-14\r\nAudit",
                 "chronology_4=<b>today</b>\r\nQuoted"}));
    EXPECT_EQ(ShapeOf(m, QStringLiteral("chronology_1")), ftPredefined);
    EXPECT_EQ(Edges(m),
              L({"chronology_1>chronology_2 none/arrow", "chronology_2>chronology_3 none/arrow",
                 "chronology_3>chronology_4 none/arrow"}));
}

} // namespace
