#include "core/diagrams/plantuml/PlantUMLParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

using P = TVLRPlantUMLParser;

TEST(PlantUMLData, YamlNestedByIndentation) {
    const TVLRDiagramModel m =
        Read(&P::ParseData, {"person:", "  name: Ann", "  address:", "    city: Oslo",
                             "tags:", "  - first", "  - second"});
    EXPECT_EQ(m.Kind(), dkMindMap);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m),
              L({"data_root=Data", "data_1=person", "data_2=name\r\nAnn", "data_3=address",
                 "data_4=city\r\nOslo", "data_5=tags", "data_6=first", "data_7=second"}));
    EXPECT_EQ(FlowTypes(m),
              (QList<TKVTFlowType>{ftDatabase, ftPredefined, ftProcess, ftPredefined, ftProcess,
                                   ftPredefined, ftPredefined, ftPredefined}));
    EXPECT_EQ(Edges(m),
              L({"data_root>data_1 none/none", "data_1>data_2 none/none", "data_1>data_3 none/none",
                 "data_3>data_4 none/none", "data_root>data_5 none/none", "data_5>data_6 none/none",
                 "data_5>data_7 none/none"}));
}

TEST(PlantUMLData, JsonNestedByIndentation) {
    const TVLRDiagramModel m =
        Read(&P::ParseData,
             {"{", "  \"name\": \"Ann\",", "  \"address\": {", "    \"city\": 'Oslo'", "  },",
              "  \"tags\": [", "    \"a\",", "    \"b\"", "  ],", "  \"age\": 42", "}"});
    EXPECT_EQ(Nodes(m),
              L({"data_root=Data", "data_1=name\r\nAnn", "data_2=address", "data_3=city\r\nOslo",
                 "data_4=tags", "data_5=\"a\"", "data_6=\"b\"", "data_7=age\r\n42"}));
    EXPECT_EQ(Edges(m),
              L({"data_root>data_1 none/none", "data_root>data_2 none/none",
                 "data_2>data_3 none/none", "data_root>data_4 none/none", "data_4>data_5 none/none",
                 "data_4>data_6 none/none", "data_root>data_7 none/none"}));
    EXPECT_EQ(ShapeOf(m, S("data_2")), ftPredefined);
    EXPECT_EQ(ShapeOf(m, S("data_4")), ftPredefined);
    EXPECT_EQ(ShapeOf(m, S("data_7")), ftProcess);
}

TEST(PlantUMLData, Lines) {
    const struct {
        const char* name;
        std::initializer_list<const char*> lines;
        QStringList nodes; // after the root
        QStringList edges;
    } cases[] = {
        {"a tab counts two spaces",
         {"a:", "\tb: 1", "  c: 2", "\t d:", "   e: 3"},
         L({"data_1=a", "data_2=b\r\n1", "data_3=c\r\n2", "data_4=d", "data_5=e\r\n3"}),
         L({"data_root>data_1 none/none", "data_1>data_2 none/none", "data_1>data_3 none/none",
            "data_1>data_4 none/none", "data_1>data_5 none/none"})},
        // Only the list marker goes: a value's own minus sign stays.
        {"negative list items",
         {"values:", "  - -3", "  - 4", "  -5", "  - - nested", "  -", "  - -"},
         L({"data_1=values", "data_2=-3", "data_3=4", "data_4=-5", "data_5=nested",
            "data_6=", "data_7="}),
         L({"data_root>data_1 none/none", "data_1>data_2 none/none", "data_1>data_3 none/none",
            "data_1>data_4 none/none", "data_1>data_5 none/none", "data_1>data_6 none/none",
            "data_1>data_7 none/none"})},
        {"list items with keys",
         {"- name: x", "  -note: y"},
         L({"data_1=name\r\nx", "data_2=-note\r\ny"}),
         L({"data_root>data_1 none/none", "data_root>data_2 none/none"})},
        {"values",
         {"k: -1", "url = http://x", "\"q\": \"v\",,", "e: {}", "s: '[x]'"},
         L({"data_1=k\r\n-1", "data_2=url\r\nhttp://x", "data_3=q\r\nv", "data_4=e",
            "data_5=s\r\nx"}),
         L({"data_root>data_1 none/none", "data_root>data_2 none/none",
            "data_root>data_3 none/none", "data_root>data_4 none/none",
            "data_root>data_5 none/none"})},
        {"brackets and commas alone add nothing", {"{", "}", "[", "],", ",", ",,"}, L({}), L({})},
    };
    for (const auto& c : cases) {
        const TVLRDiagramModel m = Read(&P::ParseData, c.lines);
        EXPECT_EQ(Nodes(m).mid(1), c.nodes) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
    }
}

TEST(PlantUMLFiles, PathTree) {
    const TVLRDiagramModel m =
        Read(&P::ParseFiles, {"/src/main.c", "/src/util/", "/docs/readme.md", "src/other", "  /a/b",
                              "/a/b/c", "//x///y", "/<&folder> icons/<b>z</b>", "/"});
    EXPECT_EQ(m.Kind(), dkMindMap);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m), L({"files_root=/", "/src=src/", "/src/main.c=main.c", "/src/util=util/",
                           "/docs=docs/", "/docs/readme.md=readme.md", "/a=a/", "/a/b=b",
                           "/a/b/c=c", "/x=x/", "/x/y=y", "/icons=icons/", "/icons/z=z"}));
    EXPECT_EQ(FlowTypes(m),
              (QList<TKVTFlowType>{ftPredefined, ftPredefined, ftDocument, ftPredefined,
                                   ftPredefined, ftDocument, ftPredefined, ftDocument, ftDocument,
                                   ftPredefined, ftDocument, ftPredefined, ftDocument}));
    EXPECT_EQ(Edges(m),
              L({"files_root>/src none/none", "/src>/src/main.c none/none",
                 "/src>/src/util none/none", "files_root>/docs none/none",
                 "/docs>/docs/readme.md none/none", "files_root>/a none/none", "/a>/a/b none/none",
                 "/a/b>/a/b/c none/none", "files_root>/x none/none", "/x>/x/y none/none",
                 "files_root>/icons none/none", "/icons>/icons/z none/none"}));
}

TEST(PlantUMLFiles, PathsDeeperThanAnyTreeAreCut) {
    // IDs are whole paths: without a cut, one long line of folders would need memory growing
    // with the square of its depth.
    QString deep;
    for (int i = 0; i < 20000; ++i)
        deep += QStringLiteral("/a");
    TVLRDiagramModel m;
    TVLRPlantUMLParser::ParseFiles({deep, QStringLiteral("/b")}, m);
    EXPECT_EQ(m.Nodes().size(), 1 + 256 + 1);
    EXPECT_EQ(m.Nodes()[256].Shape, ftPredefined); // the last kept part had more below it
    ASSERT_EQ(m.Diagnostics().size(), 1);
    EXPECT_EQ(m.Diagnostics().front().Code, QStringLiteral("PLANTUML_PATH_TOO_DEEP"));
    EXPECT_EQ(m.Diagnostics().front().Line, 1);
}

TEST(PlantUMLNetwork, HostsSharedAcrossNetworks) {
    const TVLRDiagramModel m =
        Read(&TVLRPlantUMLParser::ParseNetwork,
             {"nwdiag {", "  network dmz {", "    address = \"210.x.x.x/24\"",
              "    web01 [address = 210.1.1.1];", "    web02;", "  }", "  network internal {",
              "    web01;", "    db01 [address = \"172.0.0.1, 172.0.0.2\", description = db];",
              "  }", "}"});
    EXPECT_EQ(m.Kind(), dkFlowChart);
    EXPECT_EQ(m.Direction(), fdLeftRight);
    EXPECT_EQ(Nodes(m),
              L({"network_1=dmz", "web01=web01\r\naddress = 210.1.1.1", "web02=web02",
                 "network_2=internal",
                 "db01=db01\r\naddress = \"172.0.0.1\r\n 172.0.0.2\"\r\n description = db"}));
    EXPECT_EQ(ShapeOf(m, QStringLiteral("network_1")), ftPredefined);
    EXPECT_EQ(ShapeOf(m, QStringLiteral("web01")), ftProcess);
    EXPECT_EQ(Edges(m), L({"network_1>web01 none/none", "network_1>web02 none/none",
                           "network_2>web01 none/none", "network_2>db01 none/none"}));
}

TEST(PlantUMLNetwork, Cases) {
    const struct {
        const char* name;
        std::initializer_list<const char*> lines;
        QStringList nodes;
    } cases[] = {
        {"hosts outside a network", {"web01;", "network n", "}", "web02"}, L({"network_1=n"})},
        {"skipped lines inside a network",
         {"NWDIAG {", "network n {", "address = x", "description = y", "group g {", "{",
          "Description z", "h1"},
         L({"network_1=n", "h1=h1"})},
        {"a later mention brings attributes",
         {"network a {", "h", "}", "network b {", "h [address = 1]", "h [address = 2]", "}"},
         L({"network_1=a", "h=h\r\naddress = 1", "network_2=b"})},
        {"empty attributes", {"network n {", "h [ ];", "bad host;"}, L({"network_1=n", "h=h"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Nodes(Read(&TVLRPlantUMLParser::ParseNetwork, c.lines)), c.nodes) << c.name;
}

} // namespace
