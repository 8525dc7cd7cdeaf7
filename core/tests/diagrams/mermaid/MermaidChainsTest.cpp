#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

const TMermaidKindReader Git = &TVLRMermaidParser::ParseGitGraph;
const TMermaidKindReader Timeline = &TVLRMermaidParser::ParseTimeline;
const TMermaidKindReader Journey = &TVLRMermaidParser::ParseJourney;

TEST(MermaidGitGraph, OneCounterForCommitsAndMerges) {
    const TVLRDiagramModel m = Read(Git, {"gitGraph", "commit", "merge main", "commit"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Texts(m),
              L({"git_commit_1=Commit 1", "git_merge_2=Merge main", "git_commit_3=Commit 3"}));
    EXPECT_EQ(Shapes(m),
              L({"git_commit_1:process", "git_merge_2:predefined", "git_commit_3:process"}));
    // The first commit has no incoming edge; every edge carries its branch.
    EXPECT_EQ(Edges(m), L({"git_commit_1>git_merge_2:main none/arrow",
                           "git_merge_2>git_commit_3:main none/arrow"}));
}

TEST(MermaidGitGraph, BranchCheckoutAndMerge) {
    const TVLRDiagramModel m =
        Read(Git, {"---", "gitGraph LR:", "  commit id: \"init\"", "  branch develop", "  commit",
                   "  checkout develop", "  commit id: feat-1 tag: \"v0\"", "  checkout main",
                   "  merge develop", "  switch hotfix", "  commit", "  cherry-pick id: \"feat-1\"",
                   "  checkout main", "  merge hotfix"});
    EXPECT_EQ(Texts(m), L({"git_commit_1=init", "git_commit_2=Commit 2", "git_commit_3=feat-1",
                           "git_merge_4=Merge develop", "git_commit_5=Commit 5",
                           "git_merge_6=Merge hotfix"}));
    EXPECT_EQ(Edges(m), L({// "branch" checks the new branch out: commit 2 is on develop
                           "git_commit_1>git_commit_2:develop none/arrow",
                           "git_commit_2>git_commit_3:develop none/arrow",
                           // main is still at commit 1
                           "git_commit_1>git_merge_4:main none/arrow",
                           "git_commit_3>git_merge_4:develop none/arrow",
                           // an undeclared branch starts without a parent
                           "git_merge_4>git_merge_6:main none/arrow",
                           "git_commit_5>git_merge_6:hotfix none/arrow"}));
}

TEST(MermaidGitGraph, EdgeCases) {
    const TReaderCase cases[] = {
        {"id option quoted or bare; tag and type alone keep the generated label",
         {"commit id: \"Alpha one\"", "commit ID:Beta extra", "commit tag: \"v1\" type: HIGHLIGHT"},
         L({"git_commit_1=Alpha one", "git_commit_2=Beta", "git_commit_3=Commit 3"}),
         L({"git_commit_1>git_commit_2:main none/arrow",
            "git_commit_2>git_commit_3:main none/arrow"})},
        {"merging the branch whose head is the current head adds only the chain edge",
         {"commit", "branch b", "checkout b", "commit", "merge b"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2", "git_merge_3=Merge b"}),
         L({"git_commit_1>git_commit_2:b none/arrow", "git_commit_2>git_merge_3:b none/arrow"})},
        {"a branch without commits merges from its fork point",
         {"commit", "branch b", "checkout main", "commit", "merge b"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2", "git_merge_3=Merge b"}),
         L({"git_commit_1>git_commit_2:main none/arrow", "git_commit_2>git_merge_3:main none/arrow",
            "git_commit_1>git_merge_3:b none/arrow"})},
        {"options after a merged branch name do not hide the branch",
         {"commit", "branch dev", "checkout dev", "commit", "checkout main", "commit",
          "merge dev id: \"m1\" tag: \"v1.0\" type: REVERSE"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2", "git_commit_3=Commit 3",
            "git_merge_4=Merge dev"}),
         L({"git_commit_1>git_commit_2:dev none/arrow", "git_commit_1>git_commit_3:main none/arrow",
            "git_commit_3>git_merge_4:main none/arrow",
            "git_commit_2>git_merge_4:dev none/arrow"})},
        {"an order option is not part of the branch name",
         {"commit", "branch dev order: 2", "commit", "checkout dev", "commit"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2", "git_commit_3=Commit 3"}),
         L({"git_commit_1>git_commit_2:dev none/arrow",
            "git_commit_2>git_commit_3:dev none/arrow"})},
        {"commits after a branch line go to the new branch",
         {"commit", "branch feature", "commit", "commit", "checkout main", "commit",
          "merge feature"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2", "git_commit_3=Commit 3",
            "git_commit_4=Commit 4", "git_merge_5=Merge feature"}),
         L({"git_commit_1>git_commit_2:feature none/arrow",
            "git_commit_2>git_commit_3:feature none/arrow",
            "git_commit_1>git_commit_4:main none/arrow",
            "git_commit_4>git_merge_5:main none/arrow",
            "git_commit_3>git_merge_5:feature none/arrow"})},
        {"checkout of a branch never declared",
         {"commit", "checkout ghost", "commit"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2"}),
         {}},
        {"quoted branch names and names keep their case",
         {"commit", "branch \"Feature X\"", "branch feature", "checkout \"Feature X\"", "commit"},
         L({"git_commit_1=Commit 1", "git_commit_2=Commit 2"}),
         L({"git_commit_1>git_commit_2:Feature X none/arrow"})},
        {"unknown statements and comments add nothing",
         {"%% commit", "cherry-pick id: \"x\"", "branch", "merge", "options", ""},
         {},
         {}},
    };
    ExpectReaderCases(Git, cases, Texts);
}

TEST(MermaidGitGraph, TitleIsTakenAsWritten) {
    const TVLRDiagramModel m = Read(Git, {"gitGraph", "title Release<br>flow", "commit"});
    EXPECT_EQ(m.Title(), S("Release<br>flow"));
}

TEST(MermaidTimeline, PeriodsSectionsAndChains) {
    const TVLRDiagramModel m =
        Read(Timeline, {"timeline", "title History of <b>things</b>", "Intro : Before sections",
                        "section Early days", "2004 : Launch : Review", "      : Review 2",
                        "2005 :", "2006 : Growth<br>phase", "section Later", "2010 : \"Quoted\""});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(m.Title(), S("History of <b>things</b>"));
    EXPECT_EQ(Texts(m), L({"timeline_event_1=Intro|Before sections",
                           "timeline_section_2=Early days", "timeline_event_3=2004|Launch : Review",
                           "timeline_event_4=Review 2", "timeline_event_5=2006|Growth|phase",
                           "timeline_section_6=Later", "timeline_event_7=2010|Quoted"}));
    EXPECT_EQ(Shapes(m).filter(QStringLiteral(":predefined")),
              L({"timeline_section_2:predefined", "timeline_section_6:predefined"}));
    EXPECT_EQ(Edges(m), L({"timeline_section_2>timeline_event_3 none/arrow",
                           "timeline_event_3>timeline_event_4 none/arrow",
                           "timeline_event_4>timeline_event_5 none/arrow",
                           "timeline_section_6>timeline_event_7 none/arrow"}));
}

TEST(MermaidTimeline, EventTextHasTwoLines) {
    const TVLRDiagramModel m = Read(Timeline, {"timeline", "2004 : Launch : Review"});
    ASSERT_EQ(m.Nodes().size(), 1);
    EXPECT_EQ(m.Nodes()[0].Text.split(QStringLiteral("\r\n")), L({"2004", "Launch : Review"}));
}

TEST(MermaidJourney, TasksWithScoresAndActors) {
    const TVLRDiagramModel m =
        Read(Journey, {"journey", "title My working day", "Wake up: 1", "section Go to work",
                       "Make tea: 5: Me, Cat", "Go upstairs: : Me", "No colon here",
                       "section Go home", "Sleep: 3", "Rest:"});
    EXPECT_EQ(m.Title(), S("My working day"));
    EXPECT_EQ(Texts(m), L({"journey_task_1=Wake up|Score: 1", "journey_section_2=Go to work",
                           "journey_task_3=Make tea|Score: 5|Me, Cat",
                           "journey_task_4=Go upstairs|Me", "journey_section_5=Go home",
                           "journey_task_6=Sleep|Score: 3", "journey_task_7=Rest"}));
    EXPECT_EQ(Edges(m), L({"journey_section_2>journey_task_3 none/arrow",
                           "journey_task_3>journey_task_4 none/arrow",
                           "journey_section_5>journey_task_6 none/arrow",
                           "journey_task_6>journey_task_7 none/arrow"}));
    EXPECT_EQ(m.Nodes()[2].Text.split(QStringLiteral("\r\n")).size(), 3);
    EXPECT_EQ(ShapeOf(m, S("journey_section_2")), ftPredefined);
    EXPECT_EQ(ShapeOf(m, S("journey_task_3")), ftProcess);
}

TEST(MermaidJourney, TextsAreNotCleaned) {
    const TVLRDiagramModel m = Read(Journey, {"section \"A\"<br>B", "\"Task\" &amp; more: 2"});
    EXPECT_EQ(Texts(m),
              L({"journey_section_1=\"A\"<br>B", "journey_task_2=\"Task\" &amp; more|Score: 2"}));
}

} // namespace
