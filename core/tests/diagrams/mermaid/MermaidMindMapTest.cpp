#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel MindMap(std::initializer_list<const char*> lines) {
    return Read(&TVLRMermaidParser::ParseMindMap, lines);
}

TEST(MermaidMindMap, TreeByIndentation) {
    const TVLRDiagramModel m = MindMap({"mindmap", "root((Project))", "  A", "    B", "  C"});
    EXPECT_EQ(m.Kind(), dkMindMap);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"mind_1=Project", "mind_2=A", "mind_3=B", "mind_4=C"}));
    EXPECT_EQ(ShapeOf(m, S("mind_1")), ftEllipse);
    EXPECT_EQ(Edges(m),
              L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_1>mind_4 none/none"}));
    for (const TKVTDiagNode& n : m.Nodes())
        EXPECT_TRUE(n.HasShape);
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidMindMap, Shapes) {
    const TVLRDiagramModel m = MindMap({"Root", "  a[Square]", "  b{{Hex}}", "  c(Round)",
                                        "  d((Circle))", "  e)Cloud(", "  f))Bang((", "  Plain"});
    EXPECT_EQ(Nodes(m),
              L({"mind_1=Root", "mind_2=Square", "mind_3=Hex", "mind_4=Round", "mind_5=Circle",
                 "mind_6=e)Cloud(", "mind_7=f))Bang((", "mind_8=Plain"}));
    EXPECT_EQ(ShapeOf(m, S("mind_2")), ftProcess);
    EXPECT_EQ(ShapeOf(m, S("mind_3")), ftPreparation);
    EXPECT_EQ(ShapeOf(m, S("mind_5")), ftStart);
    EXPECT_EQ(ShapeOf(m, S("mind_6")), ftProcess);
}

TEST(MermaidMindMap, TabsDirectivesAndClasses) {
    const TVLRDiagramModel m = MindMap({"mindmap", "Root", "\tChild", "  ::icon(fa fa-book)",
                                        "   Grand:::urgent", "  Sibling", "    x[Boxed]:::big"});
    EXPECT_EQ(Nodes(m),
              L({"mind_1=Root", "mind_2=Child", "mind_3=Grand", "mind_4=Sibling", "mind_5=Boxed"}));
    // A tab counts two, like the two blanks of Sibling, so Sibling is Child's sibling.
    EXPECT_EQ(Edges(m), L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none",
                           "mind_1>mind_4 none/none", "mind_4>mind_5 none/none"}));
}

TEST(MermaidMindMap, SecondRootAndTitle) {
    const TVLRDiagramModel m = MindMap({"mindmap", "title: Plans", "  First", "    Leaf",
                                        "  Second[Boxed root]", "%% comment", "", "    Leaf2"});
    EXPECT_EQ(m.Title(), S("Plans"));
    EXPECT_EQ(Nodes(m), L({"mind_1=First", "mind_2=Leaf", "mind_3=Boxed root", "mind_4=Leaf2"}));
    EXPECT_EQ(ShapeOf(m, S("mind_3")), ftEllipse);
    EXPECT_EQ(Edges(m), L({"mind_1>mind_2 none/none", "mind_3>mind_4 none/none"}));
}

} // namespace
