#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using P = TVLRPlantUMLParser;

TEST(PlantUMLChen, EntitiesRelationshipsAttributes) {
    const TVLRDiagramModel m =
        Read(&P::ParseChen,
             {"' a comment", "entity Person {", "  attribute Name", "  Attribute Age : int", "}",
              "relationship Owns {", "}", "entity \"Big Co\" {", "  attribute Name", "}",
              "attribute Loose", "Person -N- Owns", "\"Big Co\" -1- Owns", "Person --- Owns",
              "Person -N-Owns"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"Person=Person", "Name=Name", "Age=Age", "Owns=Owns", "Big Co=Big Co",
                           "Loose=Loose"}));
    EXPECT_EQ(FlowTypes(m), (QList<TKVTFlowType>{ftDatabase, ftEllipse, ftEllipse, ftDecision,
                                                 ftDatabase, ftEllipse}));
    EXPECT_EQ(Edges(m), L({"Person>Name none/none", "Person>Age none/none", "Big Co>Name none/none",
                           "Person>Owns:N none/none", "Big Co>Owns:1 none/none"}));
}

} // namespace
