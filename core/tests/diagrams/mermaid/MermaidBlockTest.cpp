#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

const TMermaidKindReader Block = &TVLRMermaidParser::ParseBlock;

TEST(MermaidBlock, LinesGoToTheFlowchartReader) {
    ExpectKindCases(
        Block,
        {
            {"layout statements and composite openers are skipped",
             {"block-beta", "columns 3", "a[\"Start\"] space:2 b", "space:2", "block:group1:2",
              "  c((\"Circle\"))", "end", "a --> b", "b -- \"label\" --> c", "SPACE 4"},
             L({"a:process", "b:process?", "c:start"}),
             L({"a=Start", "b=b", "c=Circle"}),
             L({"a>b none/arrow", "b>c:label none/arrow"})},
            {"composite openers with and without a width",
             {"block-beta", "block:ID", "  x", "end", "Block:outer:3", "  block:inner", "    y",
              "  end", "end"},
             L({"x:process?", "y:process?"}),
             L({"x=x", "y=y"}),
             {}},
            {"several blocks on one line",
             {"block-beta", "columns 3", "a b c", "d[\"Two words\"]   e(\"x y\")\tf{{\"p q\"}}",
              "g[\"x --> y\"] h"},
             L({"a:process?", "b:process?", "c:process?", "d:process", "e:process", "f:preparation",
                "g:process", "h:process?"}),
             L({"a=a", "b=b", "c=c", "d=Two words", "e=x y", "f=p q", "g=x --> y", "h=h"}),
             {}},
            {"style, classDef and class statements add nothing",
             {"block-beta", "a b", "style a fill:#969,stroke:#333,stroke-width:4px",
              "style b stroke-dasharray: 5 5", "classDef blue fill:#66f,stroke:#333;",
              "class a,b blue"},
             L({"a:process?", "b:process?"}),
             L({"a=a", "b=b"}),
             {}},
            {"End in another case and a bare space are blocks",
             {"block", "End", "space", "columns:2"},
             L({"End:process?", "space:process?"}),
             L({"End=End", "space=space"}),
             {}},
        },
        dkFlowChart);
}

TEST(MermaidBlock, LineWithALinkIsOneStatement) {
    // Such a line goes whole to the flowchart reader, as in a flowchart.
    for (const char* line :
         {"a b --> c", "d --- e f", "g -.-> h i", "j ==> k l", "m ~~~ n o", "r & s --> t"}) {
        TVLRDiagramModel flow;
        TVLRMermaidParser::ParseFlowLine(S(line), flow);
        const TVLRDiagramModel block = Read(Block, {"block-beta", line});
        EXPECT_EQ(Texts(block), Texts(flow)) << line;
        EXPECT_EQ(Edges(block), Edges(flow)) << line;
    }
}

} // namespace
