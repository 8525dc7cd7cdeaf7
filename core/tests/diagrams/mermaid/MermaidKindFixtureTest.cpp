// Whole files of the further Mermaid kinds, written the way people write them (frontmatter,
// comments, styling macros, options behind names, box-drawing trees), read through the
// import entry point in strict mode: a clean file must give no finding at all.

#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

std::unique_ptr<TVLRDiagramModel> LoadStrict(const char* name) {
    const TFixture fixture = ReadFixture("diagrams/mermaid", name);
    EXPECT_EQ(KVTDetectDiagramFormat(fixture.Text), dgMermaid) << name;
    auto model = KVTParseDiagram(fixture.Text, KVTDiagramFormatFromExt(fixture.Path), true);
    EXPECT_TRUE(model->Diagnostics().isEmpty()) << name;
    return model;
}

TEST(MermaidKindFixtures, GitGraphWithOptions) {
    const auto m = LoadStrict("gitgraph_release.mmd");
    EXPECT_TRUE(m->Title().isEmpty()); // the frontmatter title is not read
    EXPECT_EQ(Texts(*m),
              L({"git_commit_1=init", "git_commit_2=Commit 2", "git_commit_3=feature-a",
                 "git_commit_4=Commit 4", "git_commit_5=rc1", "git_merge_6=Merge release/1.0",
                 "git_merge_7=Merge main", "git_commit_8=Commit 8"}));
    EXPECT_EQ(Edges(*m), L({"git_commit_1>git_commit_2:main none/arrow",
                            "git_commit_2>git_commit_3:develop none/arrow",
                            "git_commit_3>git_commit_4:develop none/arrow",
                            "git_commit_4>git_commit_5:release/1.0 none/arrow",
                            "git_commit_2>git_merge_6:main none/arrow",
                            "git_commit_5>git_merge_6:release/1.0 none/arrow",
                            "git_commit_4>git_merge_7:develop none/arrow",
                            "git_merge_6>git_merge_7:main none/arrow",
                            "git_merge_7>git_commit_8:develop none/arrow"}));
}

TEST(MermaidKindFixtures, C4ContextWithBoundariesAndStyles) {
    const auto m = LoadStrict("c4_banking.mmd");
    EXPECT_EQ(m->Title(), S("System Context diagram for Internet Banking System"));
    EXPECT_EQ(Shapes(*m),
              L({"customerA:ellipse", "customerB:ellipse", "SystemAA:process", "SystemE:database",
                 "SystemA:process", "SystemC:process", "SystemD:database"}));
    EXPECT_EQ(m->Nodes()[2].Text, S("Internet Banking System"));
    EXPECT_EQ(Edges(*m), L({"SystemAA>SystemE:Uses none/arrow",
                            "customerA>SystemC:Sends e-mails to none/arrow",
                            "SystemC>customerB:Sends e-mails to none/arrow"}));
}

TEST(MermaidKindFixtures, Architecture) {
    const auto m = LoadStrict("architecture_api.mmd");
    EXPECT_EQ(Shapes(*m), L({"api:predefined", "db:database", "disk1:database", "disk2:database",
                             "server:process", "gateway:ellipse", "junctionCenter:start"}));
    EXPECT_EQ(Edges(*m),
              L({"api>db:contains dotted none/none", "api>disk1:contains dotted none/none",
                 "api>disk2:contains dotted none/none", "api>server:contains dotted none/none",
                 "db>server none/none", "disk1>server none/none", "disk2>db none/none",
                 "server>gateway none/arrow", "gateway>junctionCenter none/none"}));
}

TEST(MermaidKindFixtures, SankeyCsv) {
    const auto m = LoadStrict("sankey_energy.mmd");
    EXPECT_EQ(m->Nodes().size(), 9);
    EXPECT_EQ(m->Nodes()[0].Text, S("Agricultural 'waste'"));
    EXPECT_EQ(Edges(*m).filter(QStringLiteral("Heating")),
              L({"sankey_Heating and cooling, \"commercial\">sankey_Losses:22.505 none/arrow"}));
    EXPECT_EQ(Edges(*m).filter(QStringLiteral("solid"), Qt::CaseInsensitive),
              L({"sankey_Bio-conversion>sankey_Solid:280.322 none/arrow",
                 "sankey_Bio, solid>sankey_Thermal generation:5.5 none/arrow"}));
    EXPECT_EQ(m->Edges().size(), 7);
}

TEST(MermaidKindFixtures, QuadrantCampaigns) {
    const auto m = LoadStrict("charts_quadrant.mmd");
    EXPECT_EQ(m->Title(), S("Reach and engagement of campaigns"));
    EXPECT_EQ(Texts(*m).mid(0, 6), L({"quadrant_x-axis=Low Reach --> High Reach",
                                      "quadrant_y-axis=Low Engagement --> High Engagement",
                                      "quadrant_1=We should expand", "quadrant_2=Need to promote",
                                      "quadrant_3=Re-evaluate", "quadrant_4=May be improved"}));
    EXPECT_EQ(
        Edges(*m),
        L({"quadrant_2>quadrant_point_1 none/none", "quadrant_3>quadrant_point_2 none/none",
           "quadrant_1>quadrant_point_3 none/none", "quadrant_4>quadrant_point_4 none/none",
           "quadrant_3>quadrant_point_5 none/none", "quadrant_2>quadrant_point_6 none/none"}));
}

TEST(MermaidKindFixtures, KanbanBoard) {
    const auto m = LoadStrict("kanban_sprint.mmd");
    EXPECT_EQ(Shapes(*m).filter(QStringLiteral("predefined")),
              L({"Todo:predefined", "kanban_4:predefined", "id9:predefined", "id10:predefined",
                 "id11:predefined"}));
    EXPECT_EQ(Edges(*m),
              L({"Todo>kanban_2 none/none", "Todo>docs none/none", "kanban_4>id6 none/none",
                 "id9>id8 none/none", "id10>id4 none/none", "id11>id5 none/none"}));
    const TKVTDiagNode& card = m->Nodes()[m->NodeIndexOf(S("id4"))];
    EXPECT_EQ(card.Text.split(QStringLiteral("\r\n")),
              L({"Create parsing tests", "ticket: MC-2038", "assigned: 'K.Sveidqvist'",
                 "priority: 'High'"}));
}

TEST(MermaidKindFixtures, TreeViewOfARepository) {
    const auto m = LoadStrict("treeview_repo.mmd");
    EXPECT_EQ(m->Kind(), dkMindMap);
    EXPECT_EQ(m->Title(), S("Repository layout"));
    EXPECT_EQ(Texts(*m), L({"treeview_1=vellora", "treeview_2=core", "treeview_3=diagrams",
                            "treeview_4=DiagramModel.h", "treeview_5=mermaid", "treeview_6=rtl",
                            "treeview_7=docs", "treeview_8=guide.md", "treeview_9=README.md"}));
    EXPECT_EQ(Shapes(*m).filter(QStringLiteral("document")),
              L({"treeview_4:document", "treeview_8:document", "treeview_9:document"}));
    EXPECT_EQ(Edges(*m), L({"treeview_1>treeview_2 none/none", "treeview_2>treeview_3 none/none",
                            "treeview_3>treeview_4 none/none", "treeview_3>treeview_5 none/none",
                            "treeview_2>treeview_6 none/none", "treeview_1>treeview_7 none/none",
                            "treeview_7>treeview_8 none/none", "treeview_1>treeview_9 none/none"}));
}

TEST(MermaidKindFixtures, GanttPlan) {
    const auto m = LoadStrict("gantt_launch.mmd");
    EXPECT_EQ(m->Title(), S("Product launch"));
    EXPECT_EQ(
        Texts(*m).filter(QStringLiteral("section")),
        L({"gantt_section_1=Preparation", "gantt_section_2=Build", "gantt_section_3=Launch"}));
    EXPECT_EQ(m->Nodes()[1].Text, S("Market research\r\ndone,    res1, 2024-01-08, 5d"));
    EXPECT_EQ(Edges(*m).filter(QStringLiteral("after")),
              L({"gantt_task_1>gantt_task_2:after none/arrow",
                 "gantt_task_2>gantt_task_3:after none/arrow",
                 "gantt_task_3>gantt_task_4:after none/arrow",
                 "gantt_task_4>gantt_task_5:after none/arrow",
                 "gantt_task_5>gantt_task_6:after none/arrow"}));
    EXPECT_EQ(m->Edges().size(), 11);
}

TEST(MermaidKindFixtures, IshikawaOutline) {
    const auto m = LoadStrict("ishikawa_defects.mmd");
    EXPECT_EQ(m->Kind(), dkIshikawa);
    EXPECT_EQ(m->Title(), S("Why do parcels arrive damaged?"));
    QStringList sides;
    for (const TKVTDiagNode& n : m->Nodes())
        sides.append(n.Text + u'@' + QString::number(n.Side));
    EXPECT_EQ(sides,
              L({"Damaged parcels@0", "Packaging@-1", "Thin cardboard@-1", "Supplier changed@-1",
                 "No filler material@-1", "Handling@1", "Dropped at sorting@1", "Transport@-1",
                 "Loose loads@-1", "People@1", "Untrained temporary staff@1"}));
    EXPECT_EQ(Edges(*m).filter(QStringLiteral(">ishikawa_11 ")),
              L({"ishikawa_10>ishikawa_11 none/none"}));
}

TEST(MermaidKindFixtures, TimelineAndJourney) {
    const auto t = LoadStrict("timeline_social.mmd");
    EXPECT_EQ(Texts(*t), L({"timeline_section_1=2002 - 2006", "timeline_event_2=2002|LinkedIn",
                            "timeline_event_3=2004|Facebook : Google",
                            "timeline_event_4=2005|YouTube", "timeline_section_5=2007 - 2010",
                            "timeline_event_6=2007|Tumblr", "timeline_event_7=iPhone apps"}));
    EXPECT_EQ(Edges(*t).size(), 5);
    const auto j = LoadStrict("journey_workday.mmd");
    EXPECT_EQ(j->Title(), S("My working day"));
    EXPECT_EQ(Texts(*j).filter(QStringLiteral("Do work")),
              L({"journey_task_4=Do work|Score: 1|Me, Cat"}));
    EXPECT_EQ(Edges(*j), L({"journey_section_1>journey_task_2 none/arrow",
                            "journey_task_2>journey_task_3 none/arrow",
                            "journey_task_3>journey_task_4 none/arrow",
                            "journey_section_5>journey_task_6 none/arrow",
                            "journey_task_6>journey_task_7 none/arrow"}));
}

TEST(MermaidKindFixtures, BlockGroupsAndRows) {
    const auto m = LoadStrict("block_services.mmd");
    EXPECT_EQ(m->Kind(), dkFlowChart);
    // Every block of a row is read; group openers and layout lines add nothing.
    EXPECT_EQ(Texts(*m),
              L({"web=Web shop", "mobile=Mobile app", "partner=Partner API", "orders=Order service",
                 "stock=Stock DB", "billing=Billing", "monitor=Monitor"}));
    EXPECT_EQ(Shapes(*m), L({"web:process", "mobile:process", "partner:process", "orders:process",
                             "stock:database", "billing:process", "monitor:start"}));
    EXPECT_EQ(Edges(*m),
              L({"web>orders none/arrow", "mobile>orders none/arrow", "partner>orders none/arrow",
                 "orders>stock none/arrow", "orders>billing none/arrow"}));
}

TEST(MermaidKindFixtures, StyledChartsAndTrees) {
    // Style classes, styling statements and quoted names belong to the syntax, not the text.
    const auto budget = LoadStrict("treemap_budget.mmd");
    EXPECT_EQ(Texts(*budget),
              L({"treemap_1=Engineering", "treemap_2=Platform", "treemap_3=Servers|120000",
                 "treemap_4=Licences|45000", "treemap_5=Apps|80000", "treemap_6=Sales",
                 "treemap_7=Travel|30000", "treemap_8=Events", "treemap_9=Trade fair|25000"}));
    EXPECT_EQ(Edges(*budget).size(), 7);

    const auto blocks = LoadStrict("block_styled.mmd");
    EXPECT_EQ(Shapes(*blocks), L({"client:start", "gateway:process", "users:process",
                                  "orders:process", "store:database"}));
    EXPECT_EQ(Edges(*blocks), L({"client>gateway none/arrow", "gateway>users none/arrow",
                                 "gateway>orders:REST none/arrow", "orders>store none/arrow"}));

    const auto features = LoadStrict("quadrant_styled.mmd");
    EXPECT_EQ(Texts(*features).mid(6), L({"quadrant_point_1=Dark mode|[0.2, 0.8]",
                                          "quadrant_point_2=Offline sync|[0.85, 0.9]",
                                          "quadrant_point_3=Export to PDF|[0.3, 0.3]",
                                          "quadrant_point_4=Plugin API|[0.7, 0.25]"}));
    EXPECT_EQ(
        Edges(*features),
        L({"quadrant_2>quadrant_point_1 none/none", "quadrant_1>quadrant_point_2 none/none",
           "quadrant_3>quadrant_point_3 none/none", "quadrant_4>quadrant_point_4 none/none"}));

    const auto site = LoadStrict("treeview_quoted.mmd");
    EXPECT_EQ(Texts(*site), L({"treeview_1=website", "treeview_2=assets", "treeview_3=logo.svg",
                               "treeview_4=site.css", "treeview_5=pages", "treeview_6=index.html",
                               "treeview_7=about us.html", "treeview_8=README.md"}));
    EXPECT_EQ(Shapes(*site).filter(QStringLiteral("predefined")),
              L({"treeview_1:predefined", "treeview_2:predefined", "treeview_5:predefined"}));
    EXPECT_EQ(Edges(*site).filter(QStringLiteral("treeview_1>")),
              L({"treeview_1>treeview_2 none/none", "treeview_1>treeview_5 none/none",
                 "treeview_1>treeview_8 none/none"}));
}

TEST(MermaidKindFixtures, GanttWithAccessibilityText) {
    const auto m = LoadStrict("gantt_accessible.mmd");
    EXPECT_EQ(m->Title(), S("Website relaunch"));
    // The accessibility title and descriptions are no tasks.
    EXPECT_EQ(Texts(*m),
              L({"gantt_section_1=Design", "gantt_task_1=Wireframes|done, wf, 2024-04-01, 5d",
                 "gantt_task_2=Visual design|active, vd, after wf, 5d", "gantt_section_2=Build",
                 "gantt_task_3=Templates|tpl, after vd, 10d",
                 "gantt_task_4=Content import|after tpl, 5d"}));
    EXPECT_EQ(
        Edges(*m),
        L({"gantt_section_1>gantt_task_1 none/none", "gantt_section_1>gantt_task_2 none/none",
           "gantt_task_1>gantt_task_2:after none/arrow", "gantt_section_2>gantt_task_3 none/none",
           "gantt_task_2>gantt_task_3:after none/arrow", "gantt_section_2>gantt_task_4 none/none",
           "gantt_task_3>gantt_task_4:after none/arrow"}));
}

} // namespace
