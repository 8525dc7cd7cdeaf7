#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

const TMermaidKindReader Kanban = &TVLRMermaidParser::ParseKanban;
const TMermaidKindReader Treemap = &TVLRMermaidParser::ParseTreemap;
const TMermaidKindReader TreeView = &TVLRMermaidParser::ParseTreeView;
const TMermaidKindReader Ishikawa = &TVLRMermaidParser::ParseIshikawa;

// "ID=Text@side" for every node.
QStringList SidedTexts(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTDiagNode& n : m.Nodes())
        out.append(n.ID + u'=' + n.Text + u'@' + QString::number(n.Side));
    return out;
}

TEST(MermaidKanban, EdgeCases) {
    ExpectKindCases(
        Kanban,
        {
            {"columns and cards by indentation",
             {"kanban", "  todo[Todo]", "    id1[Create documentation]", "    id2[Write tests]",
              "  doing[In progress]", "      id3[Ship it]", "  done"},
             L({"todo:predefined", "id1:process", "id2:process", "doing:predefined", "id3:process",
                "done:predefined"}),
             L({"todo=Todo", "id1=Create documentation", "id2=Write tests", "doing=In progress",
                "id3=Ship it", "done=done"}),
             L({"todo>id1 none/none", "todo>id2 none/none", "doing>id3 none/none"})},
            {"the first item is a column whatever its indentation",
             {"kanban", "        deep[Deep]", "  shallow[Shallow]", "   card[Card]"},
             L({"deep:predefined", "shallow:predefined", "card:process"}),
             L({"deep=Deep", "shallow=Shallow", "card=Card"}),
             L({"shallow>card none/none"})},
            {"generated IDs count columns and cards together",
             {"[Backlog]", "\t[First card]", "\tnamed[Named]", "\t[Third card]"},
             L({"kanban_1:predefined", "kanban_2:process", "named:process", "kanban_4:process"}),
             L({"kanban_1=Backlog", "kanban_2=First card", "named=Named", "kanban_4=Third card"}),
             L({"kanban_1>kanban_2 none/none", "kanban_1>named none/none",
                "kanban_1>kanban_4 none/none"})},
            {"metadata entries become lines, quotes included",
             {"todo[Todo]", "  t7[Fix login]@{ ticket: T-7, priority: 'High' }",
              "  bare@{assigned: knsv}"},
             L({"todo:predefined", "t7:process", "bare:process"}),
             L({"todo=Todo", "t7=Fix login|ticket: T-7|priority: 'High'",
                "bare=bare|assigned: knsv"}),
             L({"todo>t7 none/none", "todo>bare none/none"})},
            {"metadata runs to the last brace, blanks around it trimmed",
             {"col[Col]", "  a[A]@{ x} y   }", "  b[B]@{     }", "  c@{k: v}}"},
             L({"col:predefined", "a:process", "b:process", "c:process"}),
             L({"col=Col", "a=A|x} y", "b=B", "c=c|k: v}"}),
             L({"col>a none/none", "col>b none/none", "col>c none/none"})},
            {"a repeated ID is one node; a repeated card adds an edge",
             {"a[A]", "  c[Card]", "b[B]", "  c[Card again]", "a[Column again]"},
             L({"a:predefined", "c:process", "b:predefined"}),
             L({"a=A", "c=Card", "b=B"}),
             L({"a>c none/none", "b>c none/none"})},
            {"lines that are no item",
             {"kanban", "%% comment", "[unclosed", "two words", "x[]", "y[T]@{unclosed"},
             {},
             {},
             {},
             {3, 4, 5, 6}},
        },
        dkFlowChart);
}

TEST(MermaidTreemap, EdgeCases) {
    ExpectKindCases(Treemap,
                    {
                        {"sections and leaves by indentation",
                         {"treemap-beta", "\"Category A\"", "    \"Item A1\": 10",
                          "    \"Item A2\": 20", "\"Category B\"", "    \"Item B1\": 15",
                          "        \"Deep\" : 5 :::important", "    \"Item B2\": 25"},
                         L({"treemap_1:predefined", "treemap_2:process", "treemap_3:process",
                            "treemap_4:predefined", "treemap_5:process", "treemap_6:process",
                            "treemap_7:process"}),
                         L({"treemap_1=Category A", "treemap_2=Item A1|10", "treemap_3=Item A2|20",
                            "treemap_4=Category B", "treemap_5=Item B1|15", "treemap_6=Deep|5",
                            "treemap_7=Item B2|25"}),
                         L({"treemap_1>treemap_2 none/none", "treemap_1>treemap_3 none/none",
                            "treemap_4>treemap_5 none/none", "treemap_5>treemap_6 none/none",
                            "treemap_4>treemap_7 none/none"})},
                        {"lines without a quoted name neither add nor close",
                         {"treemap", "\"Root\"", "  \"Branch\"", "classDef important fill:#f96",
                          "    \"Leaf\": 25:::important", "Name without quotes: 3"},
                         L({"treemap_1:predefined", "treemap_2:process", "treemap_3:process"}),
                         L({"treemap_1=Root", "treemap_2=Branch", "treemap_3=Leaf|25"}),
                         L({"treemap_1>treemap_2 none/none", "treemap_2>treemap_3 none/none"}),
                         {6}},
                        {"a style class without a value is no value",
                         {"treemap-beta", "\"Main\"", "    \"B\":::important", "        \"B1\": 10",
                          "    \"C\" :::x", "    \"D\":: y", "    \"E\": x:::y z"},
                         L({"treemap_1:predefined", "treemap_2:process", "treemap_3:process",
                            "treemap_4:process", "treemap_5:process", "treemap_6:process"}),
                         L({"treemap_1=Main", "treemap_2=B", "treemap_3=B1|10", "treemap_4=C",
                            "treemap_5=D|: y", "treemap_6=E|x:::y z"}),
                         L({"treemap_1>treemap_2 none/none", "treemap_2>treemap_3 none/none",
                            "treemap_1>treemap_4 none/none", "treemap_1>treemap_5 none/none",
                            "treemap_1>treemap_6 none/none"})},
                    },
                    dkMindMap);
}

TEST(MermaidTreeView, EdgeCases) {
    ExpectKindCases(
        TreeView,
        {
            {"connectors count as indentation",
             {"treeView-beta", "project/", "├── src/", "│   ├── main.cpp", "│   └── util//",
              "│       └── a.h", "├── README.md", "└── docs", "    └── guide.md"},
             L({"treeview_1:predefined", "treeview_2:predefined", "treeview_3:document",
                "treeview_4:predefined", "treeview_5:document", "treeview_6:document",
                "treeview_7:document", "treeview_8:document"}),
             L({"treeview_1=project", "treeview_2=src", "treeview_3=main.cpp", "treeview_4=util",
                "treeview_5=a.h", "treeview_6=README.md", "treeview_7=docs",
                "treeview_8=guide.md"}),
             L({"treeview_1>treeview_2 none/none", "treeview_2>treeview_3 none/none",
                "treeview_2>treeview_4 none/none", "treeview_4>treeview_5 none/none",
                "treeview_1>treeview_6 none/none", "treeview_1>treeview_7 none/none",
                "treeview_7>treeview_8 none/none"})},
            {"names in quotes",
             {"treeView-beta", "    \"packages\"", "        \"my docs/\"",
              "            \"read me.md\"", "        \"\"", "        \"a\"b\""},
             L({"treeview_1:document", "treeview_2:predefined", "treeview_3:document",
                "treeview_4:document"}),
             L({"treeview_1=packages", "treeview_2=my docs", "treeview_3=read me.md",
                "treeview_4=a\"b"}),
             L({"treeview_1>treeview_2 none/none", "treeview_2>treeview_3 none/none",
                "treeview_1>treeview_4 none/none"})},
            {"plain indentation and lines of connectors only",
             {"root", "  child/", "\tsibling", "│   ", "──", "    grandchild"},
             L({"treeview_1:document", "treeview_2:predefined", "treeview_3:document",
                "treeview_4:document"}),
             L({"treeview_1=root", "treeview_2=child", "treeview_3=sibling",
                "treeview_4=grandchild"}),
             L({"treeview_1>treeview_2 none/none", "treeview_1>treeview_3 none/none",
                "treeview_3>treeview_4 none/none"})},
        },
        dkMindMap);
}

TEST(MermaidTreeView, ConnectorWeights) {
    // "├── name" weighs 4 and the same under "│   " weighs 8: one level deeper.
    const TVLRDiagramModel m = Read(TreeView, {"├── a", "│   ├── b", "title <b>Files</b><br>here"});
    EXPECT_EQ(Edges(m), L({"treeview_1>treeview_2 none/none"}));
    EXPECT_EQ(m.Title(), S("<b>Files</b>\r\nhere"));
}

TEST(MermaidIshikawa, BonesAlternateAndCausesInherit) {
    const TVLRDiagramModel m =
        Read(Ishikawa, {"ishikawa-beta", "Title Late delivery analysis", "Late delivery",
                        "  Machines", "    Old press", "      Worn rollers", "        Cheap oil",
                        "  People:", "    : Untrained staff", "  \"Materials\"", "  Methods",
                        "    No checklist"});
    EXPECT_EQ(m.Kind(), dkIshikawa);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(m.Title(), S("Late delivery analysis"));
    EXPECT_EQ(SidedTexts(m),
              L({"ishikawa_1=Late delivery@0", "ishikawa_2=Machines@-1", "ishikawa_3=Old press@-1",
                 "ishikawa_4=Worn rollers@-1", "ishikawa_5=Cheap oil@-1", "ishikawa_6=People@1",
                 "ishikawa_7=Untrained staff@1", "ishikawa_8=Materials@-1", "ishikawa_9=Methods@1",
                 "ishikawa_10=No checklist@1"}));
    EXPECT_EQ(ShapeOf(m, S("ishikawa_1")), ftDecision);
    EXPECT_EQ(ShapeOf(m, S("ishikawa_5")), ftProcess);
    EXPECT_EQ(Edges(m), L({"ishikawa_1>ishikawa_2 none/none", "ishikawa_2>ishikawa_3 none/none",
                           "ishikawa_3>ishikawa_4 none/none", "ishikawa_4>ishikawa_5 none/none",
                           "ishikawa_1>ishikawa_6 none/none", "ishikawa_6>ishikawa_7 none/none",
                           "ishikawa_1>ishikawa_8 none/none", "ishikawa_1>ishikawa_9 none/none",
                           "ishikawa_9>ishikawa_10 none/none"}));
}

TEST(MermaidIshikawa, EdgeCases) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        QString title;
        QStringList nodes;
        QStringList edges;
    };
    const Case cases[] = {
        {"header only", {"ishikawa-beta", "", "%% nothing"}, QString(), {}, {}},
        {"the word title alone is a node",
         {"title", "  title  "},
         QString(),
         L({"ishikawa_1=title@0", "ishikawa_2=title@-1"}),
         L({"ishikawa_1>ishikawa_2 none/none"})},
        {"lines no deeper than the head are bones of the head",
         {"    Effect", "Left", "  Right", "Left again"},
         QString(),
         L({"ishikawa_1=Effect@0", "ishikawa_2=Left@-1", "ishikawa_3=Right@-1",
            "ishikawa_4=Left again@1"}),
         L({"ishikawa_1>ishikawa_2 none/none", "ishikawa_2>ishikawa_3 none/none",
            "ishikawa_1>ishikawa_4 none/none"})},
        {"a tab weighs two blanks",
         {"Effect", "  Bone", "\tSibling", "\t Child"},
         QString(),
         L({"ishikawa_1=Effect@0", "ishikawa_2=Bone@-1", "ishikawa_3=Sibling@1",
            "ishikawa_4=Child@1"}),
         L({"ishikawa_1>ishikawa_2 none/none", "ishikawa_1>ishikawa_3 none/none",
            "ishikawa_3>ishikawa_4 none/none"})},
        {"colons at either end go; labels are cleaned",
         {"Effect::", "  Cause:", "  : Cause", "  A<br>B &amp; C", "  :::"},
         QString(),
         L({"ishikawa_1=Effect@0", "ishikawa_2=Cause@-1", "ishikawa_3=Cause@1",
            "ishikawa_4=A\r\nB & C@-1", "ishikawa_5=@1"}),
         L({"ishikawa_1>ishikawa_2 none/none", "ishikawa_1>ishikawa_3 none/none",
            "ishikawa_1>ishikawa_4 none/none", "ishikawa_1>ishikawa_5 none/none"})},
        {"title lines anywhere",
         {"Effect", "title \"First\"", "TITLE\tSecond"},
         S("Second"),
         L({"ishikawa_1=Effect@0"}),
         {}},
    };
    for (const Case& c : cases) {
        const TVLRDiagramModel m = Read(Ishikawa, c.lines);
        EXPECT_EQ(m.Kind(), dkIshikawa) << c.name;
        EXPECT_EQ(m.Title(), c.title) << c.name;
        EXPECT_EQ(SidedTexts(m), c.nodes) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
    }
}

} // namespace
