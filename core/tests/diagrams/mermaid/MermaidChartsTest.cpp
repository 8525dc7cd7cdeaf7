#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/tests/diagrams/DiagramTestUtil.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

const TMermaidKindReader Pie = &TVLRMermaidParser::ParsePie;
const TMermaidKindReader Sankey = &TVLRMermaidParser::ParseSankey;
const TMermaidKindReader Venn = &TVLRMermaidParser::ParseVenn;
const TMermaidKindReader Packet = &TVLRMermaidParser::ParsePacket;
const TMermaidKindReader Quadrant = &TVLRMermaidParser::ParseQuadrant;
const TMermaidKindReader XY = &TVLRMermaidParser::ParseXYChart;
const TMermaidKindReader Radar = &TVLRMermaidParser::ParseRadar;

// Whole result in one comparable form: kind, direction and title, nodes, shapes and edges.
struct TGraph {
    QString title;
    QStringList texts;
    QStringList shapes;
    QStringList edges;
    std::vector<int32_t> unread = {}; // the lines reported as not understood
};

void ExpectGraph(const TVLRDiagramModel& m, const TGraph& g, const char* name) {
    EXPECT_EQ(m.Kind(), dkFlowChart) << name;
    EXPECT_EQ(m.Direction(), fdLeftRight) << name;
    EXPECT_EQ(m.Title(), g.title) << name;
    EXPECT_EQ(Texts(m), g.texts) << name;
    EXPECT_EQ(Shapes(m), g.shapes) << name;
    EXPECT_EQ(Edges(m), g.edges) << name;
    EXPECT_EQ(DiagnosticLines(m), g.unread) << name;
}

struct Case {
    const char* name;
    TMermaidKindReader reader;
    std::initializer_list<const char*> lines;
    TGraph graph;
};

TEST(MermaidCharts, Pie) {
    const Case cases[] = {
        {"default title, root made at the first slice",
         Pie,
         {"pie", "\"Dogs\" : 386", "\"Cats\":85.5", "\"Rats\" : 42,5"},
         {S("Pie chart"),
          L({"pie_root=Pie chart", "pie_slice_1=Dogs|386", "pie_slice_2=Cats|85.5",
             "pie_slice_3=Rats|42,5"}),
          L({"pie_root:ellipse", "pie_slice_1:preparation", "pie_slice_2:preparation",
             "pie_slice_3:preparation"}),
          L({"pie_root>pie_slice_1:386 none/none", "pie_root>pie_slice_2:85.5 none/none",
             "pie_root>pie_slice_3:42,5 none/none"})}},
        {"title in the header makes the root at once",
         Pie,
         {"pie showData title Pets"},
         {S("Pets"), L({"pie_root=Pets"}), L({"pie_root:ellipse"}), {}}},
        {"a later title changes the title, not the root",
         Pie,
         {"PIE title \"Key elements\"", "\"Iron\" : 5", "title Second"},
         {S("Second"), L({"pie_root=Key elements", "pie_slice_1=Iron|5"}),
          L({"pie_root:ellipse", "pie_slice_1:preparation"}),
          L({"pie_root>pie_slice_1:5 none/none"})}},
        {"title line before the first slice",
         Pie,
         {"pie", "title Fruit", "\"Apple\" : 1"},
         {S("Fruit"), L({"pie_root=Fruit", "pie_slice_1=Apple|1"}),
          L({"pie_root:ellipse", "pie_slice_1:preparation"}),
          L({"pie_root>pie_slice_1:1 none/none"})}},
        {"negative values, unquoted labels and stray text are dropped",
         Pie,
         {"pie", "\"Debt\" : -5", "Dogs : 3", "\"Bad\" : 3.", "\"Two\" : 1.2.3", "\"\" : 4",
          "accTitle: Key"},
         {S("Pie chart"), {}, {}, {}, {2, 3, 4, 5, 6}}},
    };
    for (const Case& c : cases)
        ExpectGraph(Read(c.reader, c.lines), c.graph, c.name);
}

TEST(MermaidCharts, Sankey) {
    const Case cases[] = {
        {"rows, quoting and one node per name",
         Sankey,
         {"sankey-beta", "%% source,target,value", "Agricultural waste,Bio-conversion,124.729",
          "\"Bio, solid\",Bio-conversion,0.597", "Bio-conversion , Losses , 26.862",
          "\"Heating and cooling, \"\"homes\"\"\",Losses,3", "Agricultural waste,Losses,"},
         {QString(),
          L({"sankey_Agricultural waste=Agricultural waste", "sankey_Bio-conversion=Bio-conversion",
             "sankey_Bio, solid=Bio, solid", "sankey_Losses=Losses",
             "sankey_Heating and cooling, \"homes\"=Heating and cooling, \"homes\""}),
          L({"sankey_Agricultural waste:process", "sankey_Bio-conversion:process",
             "sankey_Bio, solid:process", "sankey_Losses:process",
             "sankey_Heating and cooling, \"homes\":process"}),
          L({"sankey_Agricultural waste>sankey_Bio-conversion:124.729 none/arrow",
             "sankey_Bio, solid>sankey_Bio-conversion:0.597 none/arrow",
             "sankey_Bio-conversion>sankey_Losses:26.862 none/arrow",
             "sankey_Heating and cooling, \"homes\">sankey_Losses:3 none/arrow",
             "sankey_Agricultural waste>sankey_Losses none/arrow"})}},
        {"rows without exactly three fields or with an empty end add nothing",
         Sankey,
         {"sankey", "A,B", "A,B,1,2", ",B,1", "A,,1", "\"A,B,1", "A,\"\",1"},
         {QString(), {}, {}, {}, {2, 3, 4, 5, 6, 7}}},
        {"names keep their case",
         Sankey,
         {"a,A,1", "A,a,2"},
         {QString(), L({"sankey_a=a", "sankey_A=A"}), L({"sankey_a:process", "sankey_A:process"}),
          L({"sankey_a>sankey_A:1 none/arrow", "sankey_A>sankey_a:2 none/arrow"})}},
    };
    for (const Case& c : cases)
        ExpectGraph(Read(c.reader, c.lines), c.graph, c.name);
}

TEST(MermaidCharts, Packet) {
    const Case cases[] = {
        {"fields form one chain in line order",
         Packet,
         {"packet-beta", "title UDP Packet", "0-15: \"Source Port\"",
          "32 - 47 : \"Length\" %% later", "16-31: \"Destination Port\"", "+8: \"Flags\"",
          "64: \"Data\""},
         {S("UDP Packet"),
          L({"packet_field_1=0-15|Source Port", "packet_field_2=32-47|Length",
             "packet_field_3=16-31|Destination Port", "packet_field_4=+8|Flags",
             "packet_field_5=64|Data"}),
          L({"packet_field_1:data", "packet_field_2:data", "packet_field_3:data",
             "packet_field_4:data", "packet_field_5:data"}),
          L({"packet_field_1>packet_field_2 none/none", "packet_field_2>packet_field_3 none/none",
             "packet_field_3>packet_field_4 none/none",
             "packet_field_4>packet_field_5 none/none"})}},
        {"malformed fields",
         Packet,
         {"packet", "0-: \"x\"", "a-b: \"x\"", "1: x", "1: \"\"", "-1: \"x\""},
         {QString(), {}, {}, {}, {2, 3, 4, 5, 6}}},
    };
    for (const Case& c : cases)
        ExpectGraph(Read(c.reader, c.lines), c.graph, c.name);
}

TEST(MermaidCharts, Quadrant) {
    const Case cases[] = {
        {"points sorted into quadrants, labels before or after",
         Quadrant,
         {"quadrantChart", "title Reach and engagement of campaigns",
          "x-axis Low Reach --> High Reach", "y-axis Low Engagement --> \"High Engagement\"",
          "quadrant-1 We should expand", "Campaign A: [0.3, 0.6]", "Campaign B: [0.5, 0.5]",
          "Campaign C: [0.57,0.45]", "Campaign D: [0.2, 0.1]", "Big: [2, 3]",
          "quadrant-2 Need to promote"},
         {S("Reach and engagement of campaigns"),
          L({"quadrant_x-axis=Low Reach --> High Reach",
             "quadrant_y-axis=Low Engagement --> \"High Engagement\"",
             "quadrant_1=We should expand", "quadrant_2=Need to promote",
             "quadrant_point_1=Campaign A|[0.3, 0.6]", "quadrant_point_2=Campaign B|[0.5, 0.5]",
             "quadrant_4=Quadrant 4", "quadrant_point_3=Campaign C|[0.57, 0.45]",
             "quadrant_3=Quadrant 3", "quadrant_point_4=Campaign D|[0.2, 0.1]",
             "quadrant_point_5=Big|[2, 3]"}),
          L({"quadrant_x-axis:data", "quadrant_y-axis:data", "quadrant_1:predefined",
             "quadrant_2:predefined", "quadrant_point_1:ellipse", "quadrant_point_2:ellipse",
             "quadrant_4:predefined", "quadrant_point_3:ellipse", "quadrant_3:predefined",
             "quadrant_point_4:ellipse", "quadrant_point_5:ellipse"}),
          L({"quadrant_2>quadrant_point_1 none/none", "quadrant_1>quadrant_point_2 none/none",
             "quadrant_4>quadrant_point_3 none/none", "quadrant_3>quadrant_point_4 none/none",
             "quadrant_1>quadrant_point_5 none/none"})}},
        {"styled points keep their place; a style class is no part of the name",
         Quadrant,
         {"quadrantChart", "Campaign A: [0.9, 0.0] radius: 12",
          "Campaign B:::class1: [0.8, 0.1] color: #ff3300, radius: 10",
          "Campaign E:::class2: [0.5, 0.4]", "classDef class1 color: #109060",
          "Glued: [0.1, 0.2]x"},
         {QString(),
          L({"quadrant_4=Quadrant 4", "quadrant_point_1=Campaign A|[0.9, 0.0]",
             "quadrant_point_2=Campaign B|[0.8, 0.1]", "quadrant_point_3=Campaign E|[0.5, 0.4]"}),
          L({"quadrant_4:predefined", "quadrant_point_1:ellipse", "quadrant_point_2:ellipse",
             "quadrant_point_3:ellipse"}),
          L({"quadrant_4>quadrant_point_1 none/none", "quadrant_4>quadrant_point_2 none/none",
             "quadrant_4>quadrant_point_3 none/none"}),
          {6}}},
        {"a point before any label line; negative coordinates are dropped",
         Quadrant,
         {"Early: [0.2, 0.8]", "Neg: [-0.2, 0.8]", "Bad: [0.2]", "Point: [ .5, 0.5]",
          "quadrant-2 Later label", "quadrant-5 No such quadrant"},
         {QString(),
          L({"quadrant_2=Later label", "quadrant_point_1=Early|[0.2, 0.8]"}),
          L({"quadrant_2:predefined", "quadrant_point_1:ellipse"}),
          L({"quadrant_2>quadrant_point_1 none/none"}),
          {2, 3, 4, 6}}},
    };
    for (const Case& c : cases)
        ExpectGraph(Read(c.reader, c.lines), c.graph, c.name);
}

TEST(MermaidCharts, QuadrantNumbersIgnoreTheLocale) {
    // In a locale with a decimal comma "0.5" must still be one half.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TVLRDiagramModel m = Read(Quadrant, {"P: [0.5, 0.49]", "Q: [0.49, 0.5]"});
    QLocale::setDefault(saved);
    EXPECT_EQ(Edges(m), L({"quadrant_4>quadrant_point_1 none/none",
                           "quadrant_2>quadrant_point_2 none/none"}));
}

TEST(MermaidCharts, XYChart) {
    const Case cases[] = {
        {"root, axes and series",
         XY,
         {"xychart-beta horizontal", "title \"Sales Revenue\"", "x-axis [jan, feb, mar]",
          "y-axis \"Revenue (in $)\" 4000 --> 11000", "bar [5000, 6000, 7500]",
          "line \"Trend\" [ 5000, 6000, 7500 ]", "x-axis [apr, may]"},
         {S("Sales Revenue"),
          L({"xy_root=Sales Revenue", "xy_x-axis=x-axis|[jan, feb, mar]",
             "xy_y-axis=y-axis|\"Revenue (in $)\" 4000 --> 11000",
             "xy_series_1=bar|[5000, 6000, 7500]", "xy_series_2=Trend|[5000, 6000, 7500]"}),
          L({"xy_root:ellipse", "xy_x-axis:data", "xy_y-axis:data", "xy_series_1:process",
             "xy_series_2:process"}),
          L({"xy_root>xy_x-axis none/none", "xy_root>xy_y-axis none/none",
             "xy_root>xy_series_1:bar none/arrow", "xy_root>xy_series_2:line none/arrow",
             "xy_root>xy_x-axis none/none"})}},
        {"a title after the root leaves the root's text",
         XY,
         {"xychart", "LINE [1, 2]", "title Late"},
         {S("Late"), L({"xy_root=XY chart", "xy_series_1=line|[1, 2]"}),
          L({"xy_root:ellipse", "xy_series_1:process"}),
          L({"xy_root>xy_series_1:line none/arrow"})}},
        {"malformed series",
         XY,
         {"xychart-beta", "bar []", "area [1]", "bar \"x\"", "line [1, 2"},
         {QString(), {}, {}, {}, {2, 3, 4, 5}}},
    };
    for (const Case& c : cases)
        ExpectGraph(Read(c.reader, c.lines), c.graph, c.name);
}

TEST(MermaidCharts, Radar) {
    const Case cases[] = {
        {"axes, curves and limits",
         Radar,
         {"radar-beta", "title Grades", "axis A[\"Alpha\"], B , C[\"\"], 9x[\"Nine\"]",
          "curve c1[\"Alice\"]{85, 90, 80}", "curve c2{ 70, 75, 85 }", "max 100", "MIN 0",
          "showLegend true", "ticks 5"},
         {S("Grades"),
          L({"radar_root=Grades", "radar_axis_A=Alpha", "radar_axis_B=B", "radar_axis_9x=Nine",
             "radar_curve_c1=Alice|{85, 90, 80}", "radar_curve_c2=c2|{70, 75, 85}",
             "radar_limit_1=max: 100", "radar_limit_2=min: 0"}),
          L({"radar_root:ellipse", "radar_axis_A:data", "radar_axis_B:data", "radar_axis_9x:data",
             "radar_curve_c1:preparation", "radar_curve_c2:preparation", "radar_limit_1:predefined",
             "radar_limit_2:predefined"}),
          L({"radar_root>radar_axis_A none/none", "radar_root>radar_axis_B none/none",
             "radar_root>radar_axis_9x none/none", "radar_root>radar_curve_c1:curve none/arrow",
             "radar_root>radar_curve_c2:curve none/arrow",
             "radar_root>radar_limit_1 dotted none/none",
             "radar_root>radar_limit_2 dotted none/none"})}},
        {"default root text",
         Radar,
         {"radar-beta", "max 100"},
         {QString(), L({"radar_root=Radar chart", "radar_limit_1=max: 100"}),
          L({"radar_root:ellipse", "radar_limit_1:predefined"}),
          L({"radar_root>radar_limit_1 dotted none/none"})}},
        {"lines that make no root",
         Radar,
         {"radar-beta", "curve {1}", "max", "axis"},
         {QString(), {}, {}, {}, {2, 3, 4}}},
    };
    for (const Case& c : cases)
        ExpectGraph(Read(c.reader, c.lines), c.graph, c.name);
}

TEST(MermaidVenn, EdgeCases) {
    ExpectKindCases(
        Venn,
        {
            {"sets and unions",
             {"venn-beta", "title \"Skills\"", "set A[\"Design\"]", "set B", "union A, B",
              "union A,B,C[\"All three\"]", "union A", "set [x]"},
             L({"venn_set_A:ellipse", "venn_set_B:ellipse", "venn_union_1:preparation",
                "venn_union_2:preparation", "venn_set_C:ellipse"}),
             L({"venn_set_A=Design", "venn_set_B=B", "venn_union_1=Union A, B",
                "venn_union_2=All three", "venn_set_C=C"}),
             L({"venn_set_A>venn_union_1 none/none", "venn_set_B>venn_union_1 none/none",
                "venn_set_A>venn_union_2 none/none", "venn_set_B>venn_union_2 none/none",
                "venn_set_C>venn_union_2 none/none"}),
             {7, 8}},
        },
        dkFlowChart);
    const TVLRDiagramModel m = Read(Venn, {"venn-beta", "title \"Skills\" &amp; more"});
    EXPECT_EQ(m.Title(), S("\"Skills\" & more"));
}

} // namespace
