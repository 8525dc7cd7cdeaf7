#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

const TMermaidKindReader Gantt = &TVLRMermaidParser::ParseGantt;

TEST(MermaidGantt, SectionsTasksAndDependencies) {
    const TVLRDiagramModel m =
        Read(Gantt,
             {"gantt", "    title A Gantt <br>Diagram", "    dateFormat  YYYY-MM-DD",
              "    excludes weekends", "    todayMarker off", "    Kick-off : k0, 2024-01-01, 1d",
              "    section Design", "    Sketch : done, des1, 2024-01-06, 2024-01-08",
              "    Review : active, des2, after des1, 3d", "    section Build",
              "    Write tests : des3, after des2, 5d",
              "    Release : milestone, m1, after des3 des2, 0d", "    Orphan : after nobody, 2d"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(m.Title(), S("A Gantt \r\nDiagram"));
    EXPECT_EQ(Texts(m), L({"gantt_task_1=Kick-off|k0, 2024-01-01, 1d", "gantt_section_1=Design",
                           "gantt_task_2=Sketch|done, des1, 2024-01-06, 2024-01-08",
                           "gantt_task_3=Review|active, des2, after des1, 3d",
                           "gantt_section_2=Build", "gantt_task_4=Write tests|des3, after des2, 5d",
                           "gantt_task_5=Release|milestone, m1, after des3 des2, 0d",
                           "gantt_task_6=Orphan|after nobody, 2d"}));
    EXPECT_EQ(ShapeOf(m, S("gantt_section_1")), ftPredefined);
    EXPECT_EQ(ShapeOf(m, S("gantt_task_1")), ftProcess);
    // Only the first "after" of a task counts; an unknown alias makes no edge.
    EXPECT_EQ(
        Edges(m),
        L({"gantt_section_1>gantt_task_2 none/none", "gantt_section_1>gantt_task_3 none/none",
           "gantt_task_2>gantt_task_3:after none/arrow", "gantt_section_2>gantt_task_4 none/none",
           "gantt_task_3>gantt_task_4:after none/arrow", "gantt_section_2>gantt_task_5 none/none",
           "gantt_task_4>gantt_task_5:after none/arrow",
           "gantt_section_2>gantt_task_6 none/none"}));
}

TEST(MermaidGantt, EdgeCases) {
    const TReaderCase cases[] = {
        {"settings add nothing",
         {"gantt", "dateFormat YYYY-MM-DD", "axisFormat %m-%d", "tickInterval 1week",
          "includes 2024-01-06", "weekday monday", "excludes weekends", "todayMarker off"},
         {},
         {}},
        {"a title without a blank is a task",
         {"title: Road map"},
         L({"gantt_task_1=title|Road map"}),
         {}},
        {"accessibility lines add nothing",
         {"gantt", "accTitle: Launch plan", "accDescr: Tasks: who does what", "ACCTITLE : x",
          "accDescr {", "  Phase one: design", "  Phase two: build", "}", "A : a1, 1d",
          "accDescr { Short: one line }", "B : after a1, 2d"},
         L({"gantt_task_1=A|a1, 1d", "gantt_task_2=B|after a1, 2d"}),
         L({"gantt_task_1>gantt_task_2:after none/arrow"})},
        {"tags and dates are no aliases",
         {"A : crit, milestone, m1, 2024-02-01, 0d", "B : 2024-02-02, after m1, 1d",
          "C : 1d, DONE, after m1"},
         L({"gantt_task_1=A|crit, milestone, m1, 2024-02-01, 0d",
            "gantt_task_2=B|2024-02-02, after m1, 1d", "gantt_task_3=C|1d, DONE, after m1"}),
         L({"gantt_task_1>gantt_task_2:after none/arrow",
            "gantt_task_1>gantt_task_3:after none/arrow"})},
        {"a later task with the same alias takes it over; a reference to itself",
         {"A : x, 1d", "B : x, 1d", "C : after x, 1d", "D : d, after d"},
         L({"gantt_task_1=A|x, 1d", "gantt_task_2=B|x, 1d", "gantt_task_3=C|after x, 1d",
            "gantt_task_4=D|d, after d"}),
         L({"gantt_task_2>gantt_task_3:after none/arrow",
            "gantt_task_4>gantt_task_4:after none/arrow"})},
        {"a reference to a later alias makes no edge",
         {"A : after b, 1d", "B : b, 1d"},
         L({"gantt_task_1=A|after b, 1d", "gantt_task_2=B|b, 1d"}),
         {}},
        {"labels are cleaned, metadata is not",
         {"section \"Phase <br> one\"", "\"Task &amp; co\" : \"a\", 1d"},
         L({"gantt_section_1=Phase | one", "gantt_task_1=Task & co|\"a\", 1d"}),
         L({"gantt_section_1>gantt_task_1 none/none"})},
        {"click statements add nothing",
         {"A : a1, 1d", "click a1 href \"https://example.com/plan\"",
          "click a1 call printArguments(\"x\", 2)", "clickable : c1, after a1",
          "click to start: 1d"},
         L({"gantt_task_1=A|a1, 1d", "gantt_task_2=clickable|c1, after a1",
            "gantt_task_3=click to start|1d"}),
         L({"gantt_task_1>gantt_task_2:after none/arrow"})},
        {"the name ends at the first colon, blanks before it excluded",
         {"Name  with  blanks    : x, 1d", ": odd: 1d", "a: b: c", "t\t \t:\t2d"},
         L({"gantt_task_1=Name  with  blanks|x, 1d", "gantt_task_2=: odd|1d", "gantt_task_3=a|b: c",
            "gantt_task_4=t|2d"}),
         {}},
        {"lines without a colon are dropped",
         {"Just words", "section", ": no name", "name :"},
         {},
         {}},
    };
    ExpectReaderCases(Gantt, cases, Texts);
}

} // namespace
