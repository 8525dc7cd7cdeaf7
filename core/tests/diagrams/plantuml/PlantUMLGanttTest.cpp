#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel PlantGantt(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseGantt, lines);
}

TEST(PlantUMLGantt, TasksAndDependencies) {
    const TVLRDiagramModel m =
        PlantGantt({"[Design] lasts 5 days", "[Build] starts at [Design]'s end"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"puml_gantt_task_1=Design\r\nlasts 5 days",
                           "puml_gantt_task_2=Build\r\nstarts at [Design]'s end"}));
    EXPECT_EQ(ShapeOf(m, S("puml_gantt_task_1")), ftProcess);
    EXPECT_EQ(Edges(m), L({"puml_gantt_task_1>puml_gantt_task_2:end none/arrow"}));
}

TEST(PlantUMLGantt, Cases) {
    const TReaderCase cases[] = {
        {"a target met first is created after the dependent task",
         {"[Build] starts at [Design]'s end"},
         L({"puml_gantt_task_1=Build\r\nstarts at [Design]'s end", "puml_gantt_task_2=Design"}),
         L({"puml_gantt_task_2>puml_gantt_task_1:end none/arrow"})},
        {"no 's part: dependency",
         {"[Test] starts after [Build]", "[Ship] STARTS AT [Test]'S START and more"},
         L({"puml_gantt_task_1=Test\r\nstarts after [Build]", "puml_gantt_task_2=Build",
            "puml_gantt_task_3=Ship\r\nSTARTS AT [Test]'S START and more"}),
         L({"puml_gantt_task_2>puml_gantt_task_1:dependency none/arrow",
            "puml_gantt_task_1>puml_gantt_task_3:START none/arrow"})},
        {"lines about existing tasks",
         {"[Design] lasts 5 days", "[Design] is colored in red", "[Build] lasts 2 days",
          "[Build] starts at [Design]'s end"},
         L({"puml_gantt_task_1=Design\r\nlasts 5 days", "puml_gantt_task_2=Build\r\nlasts 2 days"}),
         L({"puml_gantt_task_1>puml_gantt_task_2:end none/arrow"})},
        {"starts not right after the name is a task line",
         {"[Build] lasts 10 days and starts at [Design]'s end"},
         L({"puml_gantt_task_1=Build\r\nlasts 10 days and starts at [Design]'s end"}),
         L({})},
        {"sections",
         {"[Old] lasts 1 day", "-- Phase <b>1</b> --", "[A] lasts 1 day", "[Old] is done",
          "--Phase 2--", "[B] starts at [A]'s end", "[C] starts at [Old]'s end"},
         L({"puml_gantt_task_1=Old\r\nlasts 1 day", "puml_gantt_section_1=Phase <b>1</b>",
            "puml_gantt_task_2=A\r\nlasts 1 day", "puml_gantt_section_2=Phase 2",
            "puml_gantt_task_3=B\r\nstarts at [A]'s end",
            "puml_gantt_task_4=C\r\nstarts at [Old]'s end"}),
         L({"puml_gantt_section_1>puml_gantt_task_2 none/none",
            "puml_gantt_section_2>puml_gantt_task_3 none/none",
            "puml_gantt_task_2>puml_gantt_task_3:end none/arrow",
            "puml_gantt_section_2>puml_gantt_task_4 none/none",
            "puml_gantt_task_1>puml_gantt_task_4:end none/arrow"})},
        {"section titles between the hyphen pairs",
         {"-- --", "-----", "---a---", "-- a -- --", "--\u00A0b\t--", "--c--", "---"},
         L({"puml_gantt_section_1=", "puml_gantt_section_2=-", "puml_gantt_section_3=-a-",
            "puml_gantt_section_4=a --", "puml_gantt_section_5=b", "puml_gantt_section_6=c"}),
         L({})},
        {"the first project line wins",
         {"Project starts 2024-01-01", "project ENDS 2024-12-31"},
         L({"puml_gantt_project=Project\r\nstarts 2024-01-01"}),
         L({})},
        {"task names are used as written",
         {"[ \"Spaced\" ] lasts 1 day", "[Spaced] lasts 2 days"},
         L({"puml_gantt_task_1= \"Spaced\" \r\nlasts 1 day",
            "puml_gantt_task_2=Spaced\r\nlasts 2 days"}),
         L({})},
        {"other lines",
         {"' [A] lasts 1 day", "saturday are closed", "2024-01-05 is closed",
          "Milestone happens at 2024-02-01", "[A]", "----", "[] lasts 1 day"},
         L({}),
         L({})},
    };
    ExpectReaderCases(&TVLRPlantUMLParser::ParseGantt, cases);
    EXPECT_EQ(ShapeOf(PlantGantt({"Project starts today"}), S("puml_gantt_project")), ftTerminator);
    EXPECT_EQ(ShapeOf(PlantGantt({"-- S --"}), S("puml_gantt_section_1")), ftPredefined);
}

} // namespace
