#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

TVLRDiagramModel Structure(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseStructure, lines);
}

TVLRDiagramModel Archimate(std::initializer_list<const char*> lines) {
    return Read(&TVLRPlantUMLParser::ParseArchimate, lines);
}

TEST(PlantUMLStructure, DeclarationKeywords) {
    const struct {
        const char* line;
        const char* node; // "ID=Text"
        TKVTFlowType shape;
    } cases[] = {
        {"abstract class Shape", "Shape=Shape", ftProcess},
        {"class Order", "Order=Order", ftProcess},
        {"interface Repo", "Repo=Repo", ftEllipse},
        {"enum Color {", "Color=Color", ftData},
        {"annotation Marker", "Marker=Marker", ftProcess},
        {"component [Web Server]", "Web Server=Web Server", ftProcess},
        {"usecase (Login) as UC1", "UC1=Login", ftEllipse},
        {"node Host", "Host=Host", ftPredefined},
        {"cloud Internet", "Internet=Internet", ftPredefined},
        {"artifact app.jar", "app.jar=app.jar", ftDocument},
        {"folder Docs", "Docs=Docs", ftProcess},
        {"frame F", "F=F", ftProcess},
        {"rectangle R", "R=R", ftProcess},
        {"database \"Main DB\" as DB", "DB=Main DB", ftDatabase},
        {"queue Jobs", "Jobs=Jobs", ftDatabase},
        {"package app.core {", "app.core=app.core", ftPredefined},
        {"object order1", "order1=order1", ftProcess},
        {"map Capitals {", "Capitals=Capitals", ftProcess},
        {"json Config {", "Config=Config", ftDocument},
        {"file readme", "readme=readme", ftDocument},
        {"storage S3", "S3=S3", ftPredefined},
        {"card C", "C=C", ftProcess},
        {"agent Bot", "Bot=Bot", ftProcess},
        {"actor User", "User=User", ftEllipse},
        {"CLASS Upper AS U", "U=Upper", ftProcess},
        // A stereotype is no part of the name; a generic parameter is shown but is no part of
        // the ID, so relations naming the bare class reach it.
        {"class Order <<entity>>", "Order=Order", ftProcess},
        {"interface X <<I>> {", "X=X", ftEllipse},
        {"class Singleton <<(S,#FF7700) Singleton>>", "Singleton=Singleton", ftProcess},
        {"class \"Order Line\" as OL <<entity>>", "OL=Order Line", ftProcess},
        {"class Order<<entity>> as O", "O=Order", ftProcess},
        {"class List<T>", "List=List<T>", ftProcess},
        {"class Map<K, List<V>> <<generic>> {", "Map=Map<K, List<V>>", ftProcess},
        {"class Repo <T> as R", "R=Repo <T>", ftProcess},
        // Colours still stay part of the name.
        {"class Order #pink", "Order #pink=Order #pink", ftProcess},
        // A stereotype between the name and a colour leaves one blank, not two.
        {"class Car <<Serializable>> #palegreen", "Car #palegreen=Car #palegreen", ftProcess},
        {"class \"Quoted Name\" as Q {", "Q=Quoted Name", ftProcess},
        {"class A as", "A as=A as", ftProcess}, // " as " needs a blank after the word
        {"class  Spaced  {  ", "Spaced=Spaced", ftProcess},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Structure({c.line});
        ASSERT_EQ(Nodes(m), L({c.node})) << c.line;
        EXPECT_EQ(m.Nodes()[0].Shape, c.shape) << c.line;
        EXPECT_TRUE(m.Nodes()[0].HasShape) << c.line;
    }
    EXPECT_TRUE(Structure({"class "}).Nodes().isEmpty());
    EXPECT_TRUE(Structure({"classes A"}).Nodes().isEmpty());
}

TEST(PlantUMLStructure, RelationTokens) {
    const struct {
        const char* line;
        const char* edge; // "" for none
    } cases[] = {
        {"A <|-- B", "A>B arrow/none"},
        {"A --|> B", "A>B none/arrow"},
        {"A <|.. B", "A>B dotted arrow/none"},
        {"A ..|> B", "A>B dotted none/arrow"},
        {"A *-- B", "A>B fill/none"},
        {"A --* B", "A>B none/fill"},
        {"A o-- B", "A>B rhombus/none"},
        {"A --o B", "A>B none/rhombus"},
        {"A <-- B", "A>B arrow/none"},
        {"A --> B", "A>B none/arrow"},
        {"A <.. B", "A>B dotted arrow/none"},
        {"A ..> B", "A>B dotted none/arrow"},
        {"A -- B", "A>B none/none"},
        {"A .. B", "A>B dotted none/none"},
        {"A --> B : uses >", "A>B:uses > none/arrow"},
        {"A --> B: \"a: b\"", "A>B:a: b none/arrow"}, // the first colon splits
        {"[Web Server] --> [DB]", "Web Server>DB none/arrow"},
        {"(Login) .. (Logout)", "Login>Logout dotted none/none"},
        // The leftmost token wins, and the longest there: no name loses a letter.
        {"Foo-->Bar", "Foo>Bar none/arrow"},
        {"Foo -->Bar", "Foo>Bar none/arrow"},
        {"Foo --> Bar", "Foo>Bar none/arrow"},
        {"Foo--oBar", "Foo>oBar none/none"},
        {"Foo --o Bar", "Foo>Bar none/rhombus"},
        {"Zoo o-- Bar", "Zoo>Bar rhombus/none"},
        {"Zoo*--Bar", "Zoo>Bar fill/none"},
        // A token with nothing on one side adds nothing.
        {"--", ""},
        {"-- B", ""},
        {"A --", ""},
        {"A --> : label", ""},
        {"+name : String", ""},
        {"A -> B", ""},
        // A longer line is the same relation: the head after the extra hyphens or dots is
        // the token's own, not part of a name.
        {"A ---> B", "A>B none/arrow"},
        {"User ----> (Use) : go", "User>Use:go none/arrow"},
        {"A ...> B", "A>B dotted none/arrow"},
        {"A ....|> B", "A>B dotted none/arrow"},
        {"A <|--- B", "A>B arrow/none"},
        {"A <---- B", "A>B arrow/none"},
        {"A *---- B", "A>B fill/none"},
        {"A ---* B", "A>B none/fill"},
        {"A ---o B", "A>B none/rhombus"},
        {"A ---oB", "A>oB none/none"},
        {"A --- B", "A>B none/none"},
        {"A ..... B", "A>B dotted none/none"},
        {"A---->B", "A>B none/arrow"},
        {"----", ""},
        {"A ---", ""},
        // A head at each end, read by the same rules as the single tokens.
        {"A <--* B", "A>B arrow/fill"},
        {"A <|--|> B", "A>B arrow/none"},
        {"A <..o B", "A>B dotted arrow/rhombus"},
        {"A *--> B", "A>B fill/arrow"},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Structure({c.line});
        EXPECT_EQ(Edges(m), *c.edge ? L({c.edge}) : QStringList()) << c.line;
    }
}

TEST(PlantUMLStructure, KeywordNamedRelationEnds) {
    // A class named like a declaration keyword, at the start of a relation, is a relation end.
    const struct {
        const char* line;
        const char* edge;
    } cases[] = {
        {"Object <|-- Person", "Object>Person arrow/none"},
        {"Node --> Leaf : child", "Node>Leaf:child none/arrow"},
        {"component ..> Port", "component>Port dotted none/arrow"},
        {"File \"1\" *-- \"many\" Line", "File>Line fill/none"},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Structure({c.line});
        EXPECT_EQ(Edges(m), L({c.edge})) << c.line;
        EXPECT_EQ(m.Nodes().size(), 2) << c.line;
        for (const TKVTDiagNode& n : m.Nodes())
            EXPECT_FALSE(n.HasShape) << c.line;
    }
    // A declaration whose name holds a token further on stays a declaration.
    const TVLRDiagramModel m = Structure({"class A --> B", "object \"a--b\" as X"});
    EXPECT_EQ(Nodes(m), L({"A --> B=A --> B", "X=a--b"}));
    EXPECT_TRUE(m.Edges().isEmpty());
}

TEST(PlantUMLStructure, PlaceholdersAndDeclarations) {
    const TVLRDiagramModel m =
        Structure({"component [Web Server]", "[Web Server] --> [DB]", "Order --> Item",
                   "class Item", "usecase (Login) as UC1"});
    EXPECT_EQ(Nodes(m),
              L({"Web Server=Web Server", "DB=DB", "Order=Order", "Item=Item", "UC1=Login"}));
    EXPECT_TRUE(m.Nodes()[0].HasShape);
    EXPECT_FALSE(m.Nodes()[1].HasShape); // an unshaped placeholder
    EXPECT_TRUE(m.Nodes()[3].HasShape);  // filled in by the later declaration
    EXPECT_EQ(m.Nodes()[4].Shape, ftEllipse);
}

TEST(PlantUMLStructure, QuotedMultiplicitiesAreDropped) {
    const struct {
        const char* line;
        const char* edge;
    } cases[] = {
        {"Order \"1\" *-- \"many\" Item : contains", "Order>Item:contains fill/none"},
        {"Order\"1\"*--\"many\"Item", "Order>Item fill/none"},
        {"Order \"1\" --> Item", "Order>Item none/arrow"},
        {"Order --> \"0..1\" Item : has", "Order>Item:has none/arrow"},
        // A multiplicity may hold a relation token of its own.
        {"Customer \"1..*\" -- \"0..*\" Address", "Customer>Address none/none"},
        {"Customer \"1--2\" <|-- Vip", "Customer>Vip arrow/none"},
        // A quoted name alone is the name, not a multiplicity.
        {"\"Order Line\" --> \"1\" \"Product Item\"", "Order Line>Product Item none/arrow"},
        {"\"Order Line\" --> Item", "Order Line>Item none/arrow"},
        {"[Web Server] \"1\" --> \"*\" [DB]", "Web Server>DB none/arrow"},
        // A token only inside quotes makes no relation.
        {"+note : String = \"a--b\"", ""},
        // A multiplicity with no name beside it is the name.
        {"\"1\" --> \"2\"", "1>2 none/arrow"},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Structure({c.line});
        EXPECT_EQ(Edges(m), *c.edge ? L({c.edge}) : QStringList()) << c.line;
    }

    // The declared class and the relation end are one node.
    const TVLRDiagramModel m = Structure(
        {"class Order <<entity>>", "class Item<T>", "Order \"1\" *-- \"many\" Item : contains"});
    EXPECT_EQ(Nodes(m), L({"Order=Order", "Item=Item<T>"}));
    EXPECT_EQ(Edges(m), L({"Order>Item:contains fill/none"}));
}

TEST(PlantUMLStructure, ClassBodiesAndDirections) {
    const TVLRDiagramModel m = Structure({"class Account {", "  +id : int", "  --",
                                          "  -owner : User", "  ..", "  +close()", "  a .. b", "}",
                                          "{", "top to bottom direction", "Account --> User"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdTopDown);
    EXPECT_EQ(Nodes(m), L({"Account=Account", "a=a", "b=b", "User=User"}));
    EXPECT_EQ(Edges(m), L({"a>b dotted none/none", "Account>User none/arrow"}));

    EXPECT_EQ(Structure({"class A"}).Direction(), fdLeftRight);
    EXPECT_EQ(Structure({"Top To  Bottom Direction", "left to right direction"}).Direction(),
              fdLeftRight);
    EXPECT_EQ(Structure({"top to bottom direction please"}).Direction(), fdLeftRight);
}

TEST(PlantUMLArchimate, RelationKinds) {
    const struct {
        const char* line;
        const char* edge; // "" for none
    } cases[] = {
        {"Rel_Composition(a, b, \"has\")", "a>b:has fill/arrow"},
        {"Rel_Aggregation(a, b, x)", "a>b:x rhombus/arrow"},
        {"Rel_Association(a, b, x)", "a>b:x none/none"},
        {"Rel_Serving(a, b, \"serves\")", "a>b:serves none/arrow"},
        {"Rel_Realization(a, b, r)", "a>b:r dotted none/arrow"},
        {"Rel_Influence(a, b, r)", "a>b:r dotted none/arrow"},
        {"Rel_Access(a, b, r)", "a>b:r dotted none/arrow"},
        {"Rel_Access_r(a, b, r)", "a>b:r dotted none/arrow"},
        {"Rel_Access_w(a, b, r)", "a>b:r dotted none/arrow"},
        {"rel_access_RW ( a , b , r ) ", "a>b:r dotted none/arrow"},
        {"Rel_Triggering(a, b, t)", "a>b:t none/arrow"},
        {"Rel_Flow(a, b)", ""},
        {"Rel(a, b, x)", ""},
        {"Rel_Flow(a, b, \"x, y\")", "a>b:x, y none/arrow"}, // the label may hold commas
        {"Business_Actor(a, \"Customer\")", ""},
        {"Rel_Flow( , b, x)", ""}, // an end of blanks names no node
        {"Rel_Flow(a,\t, x)", ""},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Archimate({c.line});
        EXPECT_EQ(Edges(m), *c.edge ? L({c.edge}) : QStringList()) << c.line;
    }
}

TEST(PlantUMLArchimate, NodesShowTheirIds) {
    const TVLRDiagramModel m =
        Archimate({"Business_Actor(a, \"Customer\")", "Rel_Serving(a, svc, \"serves\")",
                   "Rel_Flow(svc, a, \"back\")"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"a=a", "svc=svc"}));
    EXPECT_TRUE(m.Nodes()[0].HasShape);
    EXPECT_EQ(m.Edges().size(), 2);
}

TEST(PlantUMLC4, SharedC4Rules) {
    TVLRDiagramModel m;
    TVLRPlantUMLParser::ParseC4(
        L({"rel(user, app, \"Uses\")", "Person_Ext(user, \"Customer\", \"desc\")",
           "System(app, \"Shop\")", "System(app, \"Second definition\")",
           "SystemDb_Ext(ledger, \"Ledger\")", "Deployment_Node(dc, \"Data centre\") {",
           "Container(x, \"\")", "BiRel(a, b, \"both\")", "}"}),
        m);
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"user=Customer", "app=Shop", "ledger=Ledger", "dc=Data centre"}));
    EXPECT_EQ(ShapeOf(m, S("user")), ftEllipse);
    EXPECT_EQ(ShapeOf(m, S("ledger")), ftDatabase);
    EXPECT_EQ(ShapeOf(m, S("dc")), ftPredefined);
    EXPECT_EQ(Edges(m), L({"user>app:Uses none/arrow"}));
}

} // namespace
