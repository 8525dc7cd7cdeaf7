// Every further kind is reached through the dispatcher by its header line.

#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(MermaidKindDispatch, HeadersSelectTheirReaders) {
    struct Case {
        const char* text;
        const char* firstNode;
        TKVTDiagramKind kind;
    };
    const Case cases[] = {
        {"gitGraph\ncommit", "git_commit_1=Commit 1", dkFlowChart},
        {"gitGraph TB:\ncommit", "git_commit_1=Commit 1", dkFlowChart},
        {"gitGraph:\ncommit", "git_commit_1=Commit 1", dkFlowChart}, // the older form
        {"TIMELINE\n2020 : x", "timeline_event_1=2020|x", dkFlowChart},
        {"timeline TD\n2020 : x", "timeline_event_1=2020|x", dkFlowChart},
        {"timeline LR\n2020 : x", "timeline_event_1=2020|x", dkFlowChart},
        {"journey\nTask: 1", "journey_task_1=Task|Score: 1", dkFlowChart},
        {"C4Deployment\nDeployment_Node(n, \"Node\")", "n=Node", dkFlowChart},
        {"C4Dynamic extra words\nRel(a, b, \"x\")", "a=a", dkFlowChart},
        {"architecture-beta\njunction j", "j=", dkFlowChart},
        {"pie\n\"A\" : 1", "pie_root=Pie chart", dkFlowChart},
        {"sankey\na,b,1", "sankey_a=a", dkFlowChart},
        {"packet\n0-7: \"Byte\"", "packet_field_1=0-7|Byte", dkFlowChart},
        {"quadrantChart\nP: [0.1, 0.9]", "quadrant_2=Quadrant 2", dkFlowChart},
        {"xychart\nbar [1]", "xy_root=XY chart", dkFlowChart},
        {"radar-beta\nmax 100", "radar_root=Radar chart", dkFlowChart},
        {"kanban\ncol[Column]", "col=Column", dkFlowChart},
        {"treemap\n\"Root\"", "treemap_1=Root", dkMindMap},
        {"block\na --> b", "a=a", dkFlowChart},
        {"venn-beta\nset A", "venn_set_A=A", dkFlowChart},
        {"treeView-beta\nsrc/", "treeview_1=src", dkMindMap},
        {"ishikawa-beta\nEffect", "ishikawa_1=Effect", dkIshikawa},
        {"gantt\nTask : 1d", "gantt_task_1=Task|1d", dkFlowChart},
    };
    for (const Case& c : cases) {
        TVLRDiagramModel m;
        TVLRMermaidParser::Parse(S(c.text), m);
        ASSERT_FALSE(m.Nodes().isEmpty()) << c.text;
        EXPECT_EQ(Texts(m).front(), S(c.firstNode)) << c.text;
        EXPECT_EQ(m.Kind(), c.kind) << c.text;
        EXPECT_EQ(m.Direction(), fdLeftRight) << c.text;
        EXPECT_TRUE(m.Diagnostics().isEmpty()) << c.text;
    }
    for (const TMermaidHeader& header : MermaidHeaders())
        EXPECT_NE(header.Reader, nullptr) << header.Prefix;
}

TEST(MermaidKindDispatch, LinesBeforeTheHeaderReachTheReader) {
    // The reader gets every body line, the ones above its header included.
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(S("%% planning\nA : 1d\ngantt\nB : 2d"), m);
    EXPECT_EQ(Texts(m), L({"gantt_task_1=A|1d", "gantt_task_2=B|2d"}));
}

} // namespace
