#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

const TMermaidKindReader C4 = &TVLRMermaidParser::ParseC4;
const TMermaidKindReader Arch = &TVLRMermaidParser::ParseArchitecture;

TEST(MermaidC4, ElementsAndRelations) {
    const TVLRDiagramModel m =
        Read(C4, {"C4Context", "title System Context for <b>Banking</b>",
                  "Person(customer, \"Banking Customer\", \"A customer of the bank\")",
                  "Person_Ext(auditor, \"Auditor\")", "System(banking, \"Internet Banking\")",
                  "SystemDb_Ext(mainframe, \"Mainframe\", \"Stores accounts\")",
                  "ContainerDb(db, \"Database\", \"PostgreSQL\")",
                  "Deployment_Node(dc, \"Data centre\", \"Ubuntu\") {",
                  "Container(api, \"API\", \"Java\")", "}",
                  "Rel(customer, banking, \"Uses\", \"HTTPS\")",
                  "Rel_Back(banking, mainframe, \"Reads from\")"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(m.Title(), S("System Context for <b>Banking</b>"));
    EXPECT_EQ(Shapes(m), L({"customer:ellipse", "auditor:ellipse", "banking:process",
                            "mainframe:database", "db:database", "dc:predefined", "api:process"}));
    EXPECT_EQ(Texts(m),
              L({"customer=Banking Customer", "auditor=Auditor", "banking=Internet Banking",
                 "mainframe=Mainframe", "db=Database", "dc=Data centre", "api=API"}));
    EXPECT_EQ(Edges(m),
              L({"customer>banking:Uses none/arrow", "banking>mainframe:Reads from none/arrow"}));
    EXPECT_TRUE(m.Diagnostics().isEmpty());
}

TEST(MermaidC4, RelationBeforeElementsGivesTheSameGraph) {
    const TVLRDiagramModel after = Read(
        C4, {"C4Container", "Person(u, \"User\")", "System(s, \"Shop\")", "Rel(u, s, \"Buys\")"});
    const TVLRDiagramModel before = Read(C4, {"C4Container", "Rel(s, u, \"Ships to\")",
                                              "Person(u, \"User\")", "System(s, \"Shop\")"});
    EXPECT_EQ(Shapes(after), L({"u:ellipse", "s:process"}));
    EXPECT_EQ(Shapes(before), L({"s:process", "u:ellipse"})); // first mention decides the order
    EXPECT_EQ(Texts(before), L({"s=Shop", "u=User"}));
    EXPECT_EQ(Edges(before), L({"s>u:Ships to none/arrow"}));
}

TEST(MermaidC4, EdgeCases) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        QStringList shapes;
        QStringList texts;
        QStringList edges;
        std::vector<int32_t> unread = {}; // the lines reported as not understood
    };
    const Case cases[] = {
        {"first definition wins",
         {"C4Context", "SystemDb(x, \"Store\")", "Person(x, \"Someone\")"},
         L({"x:database"}),
         L({"x=Store"}),
         {}},
        {"empty first quoted argument adds nothing",
         {"C4Context", "Person(p, \"\")", "System(s, \"\", \"d\")"},
         {},
         {},
         {},
         {2, 3}},
        {"relation with empty label",
         {"C4Context", "Rel(a, b, \"\")"},
         L({"a:process?", "b:process?"}),
         L({"a=a", "b=b"}),
         L({"a>b none/arrow"})},
        {"lower-case macros and header",
         {"c4context", "person(p, \"P\")", "rel(p, q, \"x\")", "rel_d(p, q, \"y\")"},
         L({"p:ellipse", "q:process?"}),
         L({"p=P", "q=q"}),
         L({"p>q:x none/arrow", "p>q:y none/arrow"})},
        {"any Rel suffix",
         {"C4Dynamic", "Rel_Neighbor(a, b, \"n\")", "Rel_U(a, b, \"u\")", "RelX(a, b, \"no\")",
          "Rel_2(a, b, \"no\")", "BiRel(a, b, \"no\")"},
         L({"a:process?", "b:process?"}),
         L({"a=a", "b=b"}),
         L({"a>b:n none/arrow", "a>b:u none/arrow"}),
         {4, 5}},
        {"boundaries are transparent",
         {"C4Container", "System_Boundary(b1, \"Shop\") {", "Container(web, \"Web\")",
          "Container_Boundary(b2, \"Inner\") {", "ComponentDb_Ext(cache, \"Cache\")", "}", "}",
          "Enterprise_Boundary(e, \"E\") {", "Boundary(x, \"X\") {", "}", "}"},
         L({"web:process", "cache:database"}),
         L({"web=Web", "cache=Cache"}),
         {}},
        {"PlantUML-only lines are reported",
         {"@startuml", "!include <C4/C4_Container>", "LAYOUT_WITH_LEGEND()",
          "Container(api, \"API\")", "UpdateRelStyle(a, b, $textColor=\"red\")", "@enduml"},
         L({"api:process"}),
         L({"api=API"}),
         {},
         {1, 2, 6}},
        {"bare labels, as the macros also take them",
         {"C4Container", "Person(customer, Customer, \"A customer\", $tags=\"v1.0\")",
          "System(core, Core Banking )", "Rel(customer, core, \"Uses\")"},
         L({"customer:ellipse", "core:process"}),
         L({"customer=Customer", "core=Core Banking"}),
         L({"customer>core:Uses none/arrow"})},
        {"aliases keep their case",
         {"C4Context", "System(Api, \"Upper\")", "System(api, \"Lower\")"},
         L({"Api:process", "api:process"}),
         L({"Api=Upper", "api=Lower"}),
         {}},
    };
    for (const Case& c : cases) {
        const TVLRDiagramModel m = Read(C4, c.lines);
        EXPECT_EQ(Shapes(m), c.shapes) << c.name;
        EXPECT_EQ(Texts(m), c.texts) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
        EXPECT_EQ(DiagnosticLines(m), c.unread) << c.name;
    }
}

TEST(MermaidC4, TitleIsCleanedAndLaterTitlesWin) {
    const TVLRDiagramModel m =
        Read(C4, {"C4Deployment", "title \"First\"", "title Second<br>line &amp; more"});
    EXPECT_EQ(m.Title(), S("Second\r\nline & more"));
}

TEST(MermaidArchitecture, GroupsServicesAndConnections) {
    const TVLRDiagramModel m =
        Read(Arch, {"architecture-beta", "group api(cloud)[API]", "",
                    "service db(database)[Database] in api", "service disk1(disk)[Storage] in api",
                    "service gateway(internet)[Gateway]", "service server(server)[Server] in api",
                    "service plain[No icon]", "junction j1", "%% comment", "db:L -- R:server",
                    "disk1:T --> B:server", "server:R <-- L:gateway",
                    "gateway{group}:B <--> T:j1{group}", "align db disk1"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Shapes(m), L({"api:predefined", "db:database", "disk1:database", "gateway:ellipse",
                            "server:process", "plain:process", "j1:start"}));
    EXPECT_EQ(Texts(m), L({"api=API", "db=Database", "disk1=Storage", "gateway=Gateway",
                           "server=Server", "plain=No icon", "j1="}));
    EXPECT_EQ(Edges(m),
              L({"api>db:contains dotted none/none", "api>disk1:contains dotted none/none",
                 "api>server:contains dotted none/none", "db>server none/none",
                 "disk1>server none/arrow", "server>gateway none/none", "gateway>j1 none/arrow"}));
}

TEST(MermaidArchitecture, EdgeCases) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        QStringList shapes;
        QStringList texts;
        QStringList edges;
    };
    const Case cases[] = {
        {"icon found by containment",
         {"service a(logos:aws-database)[A]", "service b(logos:google-cloud)[B]",
          "service c(logos:aws-ec2)[C]", "service d(Internet)[D]"},
         L({"a:database", "b:ellipse", "c:process", "d:ellipse"}),
         L({"a=A", "b=B", "c=C", "d=D"}),
         {}},
        {"group declared after its member",
         {"service s[S] in later", "group later[Later group]"},
         L({"s:process", "later:predefined"}),
         L({"s=S", "later=Later group"}),
         L({"later>s:contains dotted none/none"})},
        {"group never declared",
         {"service s[S] in ghost"},
         L({"s:process", "ghost:predefined?"}),
         L({"s=S", "ghost=ghost"}),
         L({"ghost>s:contains dotted none/none"})},
        {"junction in a group",
         {"group g[G]", "junction j in g"},
         L({"g:predefined", "j:start"}),
         L({"g=G", "j="}),
         {}},
        {"connection before the services",
         {"a:R --> L:b", "service a[Alpha]", "service b(disk)[Beta]"},
         L({"a:process", "b:database"}),
         L({"a=Alpha", "b=Beta"}),
         L({"a>b none/arrow"})},
        {"malformed statements",
         {"service [no id]", "service s", "group g(cloud)", "a:X -- L:b", "a:L - R:b", "junction",
          "align", "align row a b"},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        const TVLRDiagramModel m = Read(Arch, c.lines);
        EXPECT_EQ(Shapes(m), c.shapes) << c.name;
        EXPECT_EQ(Texts(m), c.texts) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
    }
}

TEST(MermaidArchitecture, ReachedThroughTheDispatcher) {
    TVLRDiagramModel m;
    TVLRMermaidParser::Parse(S("---\ntitle: ignored\n---\narchitecture-beta\nservice s[S]\n"), m);
    EXPECT_EQ(Texts(m), L({"s=S"}));
    EXPECT_TRUE(m.Diagnostics().isEmpty());
    TVLRDiagramModel c4;
    TVLRMermaidParser::Parse(S("C4Component\nComponent(c, \"Comp\")"), c4);
    EXPECT_EQ(Texts(c4), L({"c=Comp"}));
}

} // namespace
