#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel PlantMindMap(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseMindMap, lines);
}

TEST(PlantUMLMindMap, DepthAndShapes) {
    const TVLRDiagramModel m = PlantMindMap({"* Root", "** A", "*** A1", "** B"});
    EXPECT_EQ(m.Kind(), dkMindMap);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_TRUE(m.Title().isEmpty());
    EXPECT_EQ(Nodes(m), L({"mind_1=Root", "mind_2=A", "mind_3=A1", "mind_4=B"}));
    EXPECT_EQ(m.Nodes()[0].Shape, ftEllipse);
    EXPECT_EQ(m.Nodes()[1].Shape, ftProcess);
    EXPECT_EQ(Sides(m), (QList<int>{0, 1, 1, 1}));
    EXPECT_EQ(Edges(m),
              L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_1>mind_4 none/none"}));
}

TEST(PlantUMLMindMap, SidesAndParents) {
    const struct {
        const char* name;
        std::initializer_list<const char*> lines;
        QList<int> sides;
        QStringList edges;
    } cases[] = {
        {"plus and minus sides",
         {"+ Root", "++ Right", "-- Left"},
         {0, 1, -1},
         L({"mind_1>mind_2 none/none", "mind_1>mind_3 none/none"})},
        {"a left line below the root hangs from the root",
         {"* Root", "** R1", "*** R2", "-- L1", "--- L2", "** R3"},
         {0, 1, 1, -1, -1, 1},
         L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_1>mind_4 none/none",
            "mind_4>mind_5 none/none", "mind_1>mind_6 none/none"})},
        {"no root: no parent", {"** Orphan", "*** Child"}, {1, 1}, L({"mind_1>mind_2 none/none"})},
        {"a skipped level hangs from the nearest above",
         {"* Root", "*** Deep"},
         {0, 1},
         L({"mind_1>mind_2 none/none"})},
        {"a second root keeps the deeper entries",
         {"* R1", "** A", "* R2", "*** X"},
         {0, 1, 0, 1},
         L({"mind_1>mind_2 none/none", "mind_2>mind_4 none/none"})},
        {"a new node empties the deeper entries of its side",
         {"* R", "** A", "*** A1", "** B", "**** Deep"},
         {0, 1, 1, 1, 1},
         L({"mind_1>mind_2 none/none", "mind_2>mind_3 none/none", "mind_1>mind_4 none/none",
            "mind_4>mind_5 none/none"})},
        {"a left root line is a root", {"- Root", "-- L"}, {0, -1}, L({"mind_1>mind_2 none/none"})},
        {"side words and direction lines are skipped",
         {"* Root", "left side", "** Still right", "RIGHT SIDE", "-- Left",
          "top to bottom direction", "** R"},
         {0, 1, -1, 1},
         L({"mind_1>mind_2 none/none", "mind_1>mind_3 none/none", "mind_1>mind_4 none/none"})},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = PlantMindMap(c.lines);
        EXPECT_EQ(Sides(m), c.sides) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
    }
}

TEST(PlantUMLMindMap, Texts) {
    const TVLRDiagramModel m =
        PlantMindMap({"* <&star> <b>Bold</B> and <i>it</i> <<rose>>", "** <u></u>", "**_ Boxless",
                      "**< Task", "**[#FF0000]_ Red boxless", "** \"Quoted<br>two\"", "*NoBlank",
                      "** <<only>>", "plain line", "**"});
    EXPECT_EQ(Nodes(m), L({"mind_1=Bold and it", "mind_2=Boxless", "mind_3=< Task",
                           "mind_4=Red boxless", "mind_5=Quoted\r\ntwo", "mind_6=NoBlank"}));
}

TEST(PlantUMLMindMap, MarkerWithoutTextAddsNothing) {
    const struct {
        const char* line;
        const char* node; // "" when the line adds nothing
    } cases[] = {
        {"**", ""},           {"*", ""},           {"***   ", ""},
        {"--", ""},           {"++", ""},          {"+-", ""},
        {"**_", ""},          {"**[#FF0000]", ""}, {"**[#FF0000]_  ", ""},
        {"** *", "*"},        {"** **", "**"},     {"**[#FF0000] _x", "_x"},
        {"*** Task", "Task"}, {"**Task", "Task"},  {"** [x]", "[x]"},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = PlantMindMap({"* Root", c.line, "** Next"});
        QStringList want{QStringLiteral("mind_1=Root")};
        if (*c.node) want.append(QStringLiteral("mind_2=") + QString::fromUtf8(c.node));
        want.append(QStringLiteral("mind_%1=Next").arg(want.size() + 1));
        EXPECT_EQ(Nodes(m), want) << c.line;
    }
}

TEST(PlantUMLMindMap, Colours) {
    const TVLRDiagramModel m = PlantMindMap({
        "<style>",
        "mindmapDiagram {",
        "  BackgroundColor #111111",
        "  node {",
        "    BackgroundColor #EEEEEE",
        "  }",
        "  :depth(1) {",
        "    BackgroundColor #CCCCCC",
        "    BackgroundColor notacolour",
        "  }",
        "  :depth(0) {",
        "    backgroundcolor #00FF0080",
        "  }",
        "}",
        "</style>",
        "* Root",
        "**[#FF0000] Urgent",
        "**[#Orange] Later",
        "*** Deeper",
        "**[#zz0000] Bad",
    });
    ASSERT_EQ(m.Nodes().size(), 5);
    EXPECT_EQ(Colors(m), (QList<TAlphaColor>{0x8000FF00u, 0xFFFF0000u, 0xFFCCCCCCu, 0xFFEEEEEEu,
                                             0xFFCCCCCCu}));
    for (const TKVTDiagNode& n : m.Nodes())
        EXPECT_TRUE(n.HasBackColor);
}

TEST(PlantUMLMindMap, NoStyleNoColour) {
    const TVLRDiagramModel m = PlantMindMap({"* Root", "**[#Orange] Later", "<style>", "* Hidden",
                                             "node {", "BackgroundColor #EEEEEE", "}"});
    // An unclosed style block hides the rest, and a colour set there still counts.
    ASSERT_EQ(m.Nodes().size(), 2);
    EXPECT_EQ(Colors(m), (QList<TAlphaColor>{0xFFEEEEEEu, 0xFFEEEEEEu}));
    const TVLRDiagramModel plain = PlantMindMap({"* Root", "**[#Orange] Later"});
    EXPECT_EQ(Colors(plain), (QList<TAlphaColor>{0, 0}));
    EXPECT_FALSE(plain.Nodes()[1].HasBackColor);
}

TEST(PlantUMLMindMap, StyleSelectorsOutsideNodesSetNothing) {
    const TVLRDiagramModel m = PlantMindMap({"<style>", "BackgroundColor #EEEEEE",
                                             "mindmapDiagram {", "BackgroundColor #EEEEEE", "}",
                                             "</style>", "BackgroundColor #123456", "* Root"});
    EXPECT_EQ(Colors(m), (QList<TAlphaColor>{0}));
}

} // namespace
