#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel ER(std::initializer_list<const char*> lines) {
    return Read(&TVLRMermaidParser::ParseER, lines);
}

TVLRDiagramModel Requirements(std::initializer_list<const char*> lines) {
    return Read(&TVLRMermaidParser::ParseRequirements, lines);
}

TEST(MermaidER, Relationships) {
    const struct {
        const char* line;
        QStringList edges;
    } cases[] = {
        {"CUSTOMER ||--o{ ORDER : \"places\"", L({"CUSTOMER>ORDER:places  [||--o{] none/none"})},
        {"ORDER ||..|{ LINE-ITEM", L({"ORDER>LINE-ITEM:||..|{ dotted none/none"})},
        {"A }|--|{ B : \"\"", L({"A>B:}|--|{ none/none"})},
        {"A -- B : plain words", L({"A>B:plain words  [--] none/none"})},
        {"A B : no symbol", L({})},
        {"A ||--o{", L({})},
        {"A ||--o{ B : places %% a comment", L({"A>B:places  [||--o{] none/none"})},
        {"A x--y--z B : the whole run", L({"A>B:the whole run  [x--y--z] none/none"})},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = ER({c.line});
        EXPECT_EQ(Edges(m), c.edges) << c.line;
        for (const TKVTDiagNode& n : m.Nodes()) {
            EXPECT_EQ(n.Shape, ftDatabase) << c.line;
            EXPECT_EQ(n.Text, n.ID) << c.line;
        }
    }
}

TEST(MermaidER, BlocksTitleAndSkippedLines) {
    const TVLRDiagramModel m = ER({"erDiagram", "title Shop", "CUSTOMER {", "  string name PK",
                                   "  int age", "}", "%% CUSTOMER ||--o{ X : y", "PRODUCT{"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(m.Title(), S("Shop"));
    EXPECT_EQ(Nodes(m), L({"CUSTOMER=CUSTOMER", "PRODUCT=PRODUCT"}));
    EXPECT_TRUE(m.Edges().isEmpty());
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidER, EntityAliases) {
    const TVLRDiagramModel m = ER({"erDiagram", "p ||--o| a : has", "p[Person] {", "  string name",
                                   "}", "a[\"Customer Account\"] {", "}", "q[] {", "}"});
    EXPECT_EQ(Nodes(m), L({"p=Person", "a=Customer Account", "q=q"}));
    EXPECT_EQ(Edges(m), L({"p>a:has  [||--o|] none/none"}));
}

TEST(MermaidRequirements, BlocksAndRelations) {
    const TVLRDiagramModel m = Requirements({
        "requirementDiagram",
        "requirement test_req {",
        "  id: 1",
        "  text: the test &amp; its text.",
        "  text: second text ignored",
        "  risk: high",
        "  verifymethod: test",
        "}",
        "element test_entity {",
        "  type: simulation",
        "}",
        "test_entity - satisfies -> test_req",
    });
    EXPECT_EQ(Nodes(m), L({"test_req=the test & its text.", "test_entity=test_entity"}));
    EXPECT_EQ(ShapeOf(m, S("test_req")), ftDocument);
    EXPECT_EQ(ShapeOf(m, S("test_entity")), ftProcess);
    EXPECT_EQ(Edges(m), L({"test_entity>test_req:satisfies none/arrow"}));
}

TEST(MermaidRequirements, RelationKinds) {
    const struct {
        const char* line;
        QStringList edges;
    } cases[] = {
        {"a - traces -> b", L({"a>b:traces dotted none/arrow"})},
        {"a - refines -> b", L({"a>b:refines dotted none/arrow"})},
        {"a - CONTAINS -> b", L({"a>b:contains none/arrow"})},
        {"a -copies-> b", L({"a>b:copies none/arrow"})},
        {"a - derives -> b", L({"a>b:derives none/arrow"})},
        {"a - verifies -> b", L({"a>b:verifies none/arrow"})},
        {"a - blesses -> b", L({})},
        // Written from the target: the source is still the one that satisfies.
        {"b <- satisfies - a", L({"a>b:satisfies none/arrow"})},
        {"b <-TRACES- a", L({"a>b:traces dotted none/arrow"})},
        {"a - verifies -> b %% checked", L({"a>b:verifies none/arrow"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edges(Requirements({c.line})), c.edges) << c.line;
}

TEST(MermaidRequirements, StyledBlockHeader) {
    const TVLRDiagramModel m = Requirements({"requirementDiagram", "requirement rq:::important {",
                                             "  text: Styled", "}", "element el:::a,b {", "}"});
    EXPECT_EQ(Nodes(m), L({"rq=Styled", "el=el"}));
    EXPECT_EQ(ShapeOf(m, S("el")), ftProcess);
}

TEST(MermaidRequirements, RelationBeforeBlocks) {
    const TVLRDiagramModel m = Requirements({
        "requirementDiagram",
        "title: Safety",
        "ctrl - verifies -> limit",
        "orphan - traces -> nowhere",
        "designConstraint limit {",
        "  text: \"max 5 V\"",
        "}",
        "element ctrl {",
        "  ctrl - contains -> limit",
        "}",
    });
    EXPECT_EQ(m.Title(), S("Safety"));
    EXPECT_EQ(ShapeOf(m, S("limit")), ftDecision);
    EXPECT_EQ(ShapeOf(m, S("ctrl")), ftProcess);
    EXPECT_EQ(ShapeOf(m, S("orphan")), ftProcess);
    EXPECT_EQ(ShapeOf(m, S("nowhere")), ftDocument);
    EXPECT_EQ(Nodes(m), L({"ctrl=ctrl", "limit=max 5 V", "orphan=orphan", "nowhere=nowhere"}));
    // A relation written inside a block is not read.
    EXPECT_EQ(m.Edges().size(), 2);
}

} // namespace
