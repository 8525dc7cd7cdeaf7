#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(MermaidDecodeShape, TheFourteenForms) {
    const struct {
        const char* written;
        TKVTFlowType shape;
        const char* text;
    } cases[] = {
        {"([Stadium])", ftTerminator, "Stadium"},
        {"[[Sub]]", ftPredefined, "Sub"},
        {"[(Db)]", ftDatabase, "Db"},
        {"(((Stop)))", ftEnd, "Stop"},
        {"((Go))", ftStart, "Go"},
        {"{{Prep}}", ftPreparation, "Prep"},
        {"[/Manual\\]", ftManualOperation, "Manual"},
        {"[\\Manual/]", ftManualOperation, "Manual"},
        {"[/In/]", ftData, "In"},
        {"[\\Out\\]", ftData, "Out"},
        {">Flag]", ftManualInput, "Flag"},
        {"[Box]", ftProcess, "Box"},
        {"{Ask?}", ftDecision, "Ask?"},
        {"(Round)", ftProcess, "Round"},
        {"  [ \"Quoted<br>two\" ]  ", ftProcess, "Quoted\r\ntwo"},
        {"[]", ftProcess, ""},
        {"[/]", ftData, ""}, // opening and closing overlap: nothing between
    };
    for (const auto& c : cases) {
        TKVTFlowType shape = ftEnd;
        QString text = S("stale");
        EXPECT_TRUE(TVLRMermaidParser::DecodeShape(S(c.written), shape, text)) << c.written;
        EXPECT_EQ(shape, c.shape) << c.written;
        EXPECT_EQ(text, S(c.text)) << c.written;
    }
}

TEST(MermaidDecodeShape, Refused) {
    for (const char* written : {"", "   ", "Box", "[Box", "Box]", "(", "{x)", ">x"}) {
        TKVTFlowType shape = ftEnd;
        QString text = S("stale");
        EXPECT_FALSE(TVLRMermaidParser::DecodeShape(S(written), shape, text)) << written;
        EXPECT_EQ(shape, ftProcess) << written;
        EXPECT_TRUE(text.isEmpty()) << written;
    }
}

struct FlowCase {
    const char* line;
    QStringList edges;
};

TEST(MermaidFlowLine, Links) {
    const FlowCase cases[] = {
        {"A & B --> C & D",
         L({"A>C none/arrow", "A>D none/arrow", "B>C none/arrow", "B>D none/arrow"})},
        {"A --> B -- two --> C", L({"A>B none/arrow", "B>C:two none/arrow"})},
        {"A-->B", L({"A>B none/arrow"})},
        {"A --> B", L({"A>B none/arrow"})},
        {"A ---> B", L({"A>B none/arrow"})},
        {"A -.-> B", L({"A>B dotted none/arrow"})},
        {"A -..-> B", L({"A>B dotted none/arrow"})},
        {"A --- B", L({"A>B none/none"})},
        {"A ----- B", L({"A>B none/none"})},
        {"A --o B", L({"A>B none/circle"})},
        {"A --x B", L({"A>B none/cross"})},
        {"A ==> B", L({"A>B none/arrow"})},
        {"A === B", L({"A>B none/none"})},
        {"A -- yes --> B", L({"A>B:yes none/arrow"})},
        {"A -. maybe .-> B", L({"A>B:maybe dotted none/arrow"})},
        {"A == sure ==> B", L({"A>B:sure none/arrow"})},
        {"A -->|label| B", L({"A>B:label none/arrow"})},
        {"A -->|\"a &amp; b\"| B", L({"A>B:a & b none/arrow"})},
        {"A ---|open| B", L({"A>B:open none/none"})},
        {"A -.->|why| B", L({"A>B:why dotted none/arrow"})},
        {"A --> B;", L({"A>B none/arrow"})},
        {"A --> B:::done", L({"A>B none/arrow"})},
        {"A:::hot --> B", L({"A>B none/arrow"})},
        {"A[Start]:::hot-->B", L({"A>B none/arrow"})},
        {"my-node.x --> y_2", L({"my-node.x>y_2 none/arrow"})},
        {"A --> ", L({})}, // a link without target adds no edge
        {"A -- B", L({})}, // two hyphens alone are no link
        {"A", L({})},
        {"--> B", L({})}, // no source: nothing is read
        {"A --> B --> C --> D", L({"A>B none/arrow", "B>C none/arrow", "C>D none/arrow"})},
        // Further forms of the language: open and longer labelled links, dotted links
        // without an arrow, and terminators at both ends.
        {"A-- open label ---B", L({"A>B:open label none/none"})},
        {"Q -- No ----> E[End]", L({"Q>E:No none/arrow"})},
        {"A -- stop --x B", L({"A>B:stop none/cross"})},
        {"A == heavy ===> B", L({"A>B:heavy none/arrow"})},
        {"A == heavy === B", L({"A>B:heavy none/none"})},
        {"A -. soft .- B", L({"A>B:soft dotted none/none"})},
        {"A -. soft ..-> B", L({"A>B:soft dotted none/arrow"})},
        {"A -.- B", L({"A>B dotted none/none"})},
        {"A -..- B", L({"A>B dotted none/none"})},
        {"A -.-x B", L({"A>B dotted none/cross"})},
        {"A ===> B", L({"A>B none/arrow"})},
        {"A <--> B", L({"A>B arrow/arrow"})},
        {"A o--o B", L({"A>B circle/circle"})},
        {"A x--x B", L({"A>B cross/cross"})},
        {"A <-.-> B", L({"A>B dotted arrow/arrow"})},
        {"A <==> B", L({"A>B arrow/arrow"})},
        {"A <-->|both| B & C", L({"A>B:both arrow/arrow", "A>C:both arrow/arrow"})},
        {"A <-- both ways --> B", L({"A>B:both ways arrow/arrow"})},
        {"A x B", L({})}, // a lone letter is no terminator
        {"A ~~~ B", L({})},
        {"A ~~~ B --> C", L({"B>C none/arrow"})},
    };
    for (const FlowCase& c : cases) {
        TVLRDiagramModel model;
        TVLRMermaidParser::ParseFlowLine(S(c.line), model);
        EXPECT_EQ(Edges(model), c.edges) << c.line;
    }
}

TEST(MermaidFlowLine, NodesAndShapes) {
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseFlowLine(S("A((Begin)) --> B{Ready?}"), model);
    TVLRMermaidParser::ParseFlowLine(S("B -->|no| C[(Store)]"), model);
    TVLRMermaidParser::ParseFlowLine(S("B[Not this] --> D"), model);

    EXPECT_EQ(Nodes(model), L({"A=Begin", "B=Ready?", "C=Store", "D=D"}));
    EXPECT_EQ(ShapeOf(model, S("A")), ftStart);
    // A later plain or shaped mention keeps the first declared shape and text.
    EXPECT_EQ(ShapeOf(model, S("B")), ftDecision);
    EXPECT_EQ(ShapeOf(model, S("C")), ftDatabase);
    EXPECT_FALSE(model.Nodes()[3].HasShape);
    EXPECT_EQ(ShapeOf(model, S("D")), ftProcess);
}

TEST(MermaidFlowLine, InvisibleLinksKeepTheirNodes) {
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseFlowLine(S("A ~~~ B[Beside] & C"), model);
    EXPECT_EQ(Nodes(model), L({"A=A", "B=Beside", "C=C"}));
    EXPECT_TRUE(model.Edges().isEmpty());
}

TEST(MermaidFlowLine, LaterDeclarationShapesAPlaceholder) {
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseFlowLine(S("A --> B"), model);
    TVLRMermaidParser::ParseFlowLine(S("B>Flag]"), model);
    EXPECT_EQ(ShapeOf(model, S("B")), ftManualInput);
    EXPECT_EQ(model.Nodes()[1].Text, S("Flag"));
    EXPECT_TRUE(model.Nodes()[1].HasShape);
}

TEST(MermaidFlowLine, LabelsMayHoldBrackets) {
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseFlowLine(S("A[\"Call (retry)\"] --> B(\"List [1]\")"), model);
    EXPECT_EQ(Nodes(model), L({"A=Call (retry)", "B=List [1]"}));
    EXPECT_EQ(model.Edges().size(), 1);
}

TEST(MermaidFlowLine, UnicodeIdentifiers) {
    TVLRDiagramModel model;
    TVLRMermaidParser::ParseFlowLine(S("Größe --> 結果[Fertig]"), model);
    EXPECT_EQ(Nodes(model), L({"Größe=Größe", "結果=Fertig"}));
    EXPECT_EQ(Edges(model), L({"Größe>結果 none/arrow"}));
}

} // namespace
