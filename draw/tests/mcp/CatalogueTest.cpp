// The catalogue: names in order, descriptions, schemas every client can read, registration
// through the server's hook, and how argument faults are answered.

#include "McpToolsFixture.h"
#include "draw/document/ExportFormat.h"
#include "draw/tests/common/MissingTool.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <optional>

namespace kvt::test {
namespace {

// Restores the server's hook whatever the test did with it.
struct THookGuard {
    ~THookGuard() { MCPSetDefaultToolsRegistration(nullptr); }
};

TEST(McpCatalogue, NamesDescriptionsAndOrder) {
    TToolsFixture f;
    const std::vector<TMCPToolDef> tools = f.Server->Tools();
    ASSERT_EQ(tools.size(), 59u);
    const char* const order[] = {"begin_update",
                                 "end_update",
                                 "get_drawing_info",
                                 "list_items",
                                 "get_item",
                                 "setup_drawing",
                                 "set_paper",
                                 "set_map_background",
                                 "set_image_folder",
                                 "clear_drawing",
                                 "delete_item",
                                 "modify_item",
                                 "list_layers",
                                 "add_layer",
                                 "modify_layer",
                                 "set_active_layer",
                                 "add_rectangle",
                                 "add_circle",
                                 "add_ellipse",
                                 "add_sector",
                                 "add_point",
                                 "add_line",
                                 "add_arrow_line",
                                 "add_polyline",
                                 "add_polygon",
                                 "add_arc",
                                 "add_bezier",
                                 "add_text",
                                 "add_richtext",
                                 "add_paragraph",
                                 "add_barcode",
                                 "add_qrcode",
                                 "add_datamatrix",
                                 "add_pdf417",
                                 "add_image",
                                 "add_table",
                                 "add_polytext",
                                 "add_level",
                                 "add_rank",
                                 "add_nutriscore",
                                 "add_package",
                                 "add_flow",
                                 "add_link",
                                 "load_symbol_library",
                                 "add_symbol",
                                 "create_symbol",
                                 "save_symbol_library",
                                 "create_symbol_library_from_image",
                                 "add_dim_linear",
                                 "add_dim_angle",
                                 "add_dim_radial",
                                 "add_dim_diameter",
                                 "load_gantt",
                                 "load_diagram",
                                 "export_svg",
                                 "render_preview",
                                 "export_document",
                                 "save_drawing",
                                 "load_drawing"};
    for (size_t i = 0; i < tools.size(); ++i)
        EXPECT_EQ(tools[i].Name, QString::fromLatin1(order[i])) << i;
    EXPECT_EQ(MCPDefaultToolNames().size(), 59);

    const std::pair<size_t, const char*> descriptions[] = {
        {0, "Start batch mode - call before adding many elements for better performance. Must be "
            "paired with end_update."},
        {11, "Modify properties of an existing item by index (0-based) or ID. Supports: color, "
             "pen_width, back_color, filled, radio, line_type, font "
             "(name/height/color/bold/italic/underline), alignment, padding, width/height, center, "
             "terminators, text, angle, barcode_type for 1D barcodes, and layer assignment. Only "
             "properties present in the arguments are changed."},
        {50,
         R"(Add a radial dimension (radius) to a circle. Style 1: internal line from center to edge. Style 2: external arrow with horizontal text. Shows "R" prefix by default.)"},
        {56, "Export the drawing as PDF, PNG, BMP, GIF, JPEG, or XPS to a file."},
        {58, "Load a drawing from a file (.json or .eti)."},
    };
    for (const auto& [i, text] : descriptions)
        EXPECT_EQ(tools[i].Description, QString::fromUtf8(text)) << i;
    for (const TMCPToolDef& t : tools)
        EXPECT_FALSE(t.Description.isEmpty()) << t.Name.toStdString();
}

// A page format added to the export table is named by the export tool's description and taken
// by its format argument, in the table's order.
TEST(McpCatalogue, ExportToolNamesTheFormatsOfTheTable) {
    const TVLRExportFormat row{static_cast<TKVTExport>(kLastExportKind + 50),
                               "pgm",
                               "PGM",
                               "pgm",
                               "PGM pages (*.pgm)",
                               nullptr,
                               TVLRExportRule::Pages,
                               false,
                               {.Page = [](TVLRJobFile&, const TVLRExportPage&) {}}};
    const auto exportTool = [](const TToolsFixture& aFixture) {
        for (const TMCPToolDef& t : aFixture.Server->Tools())
            if (t.Name == QLatin1String("export_document")) return t;
        ADD_FAILURE() << "no export_document";
        return TMCPToolDef{};
    };
    const TVLRExportFormatEntry entry(row);
    TToolsFixture f;
    const TMCPToolDef tool = exportTool(f);
    EXPECT_EQ(
        tool.Description,
        QStringLiteral("Export the drawing as PDF, PNG, BMP, GIF, JPEG, XPS, or PGM to a file."));
    EXPECT_EQ(JsonToQString(tool.InputSchema["properties"]["format"]["enum"].back()),
              QStringLiteral("pgm"));
}

TEST(McpCatalogue, SchemaShapes) {
    TToolsFixture f;
    for (const TMCPToolDef& t : f.Server->Tools()) {
        SCOPED_TRACE(t.Name.toStdString());
        const TJson& s = t.InputSchema;
        ASSERT_TRUE(s.is_object());
        std::vector<std::string> keys;
        for (const auto& [k, v] : s.items())
            keys.push_back(k);
        ASSERT_GE(keys.size(), 3u);
        EXPECT_EQ(keys[0], "type");
        EXPECT_EQ(keys[1], "additionalProperties");
        EXPECT_EQ(keys[2], "properties");
        EXPECT_EQ(s["additionalProperties"], false);
        EXPECT_TRUE(s["properties"].is_object());
        if (const TJson* required = JsonFind(s, "required")) {
            EXPECT_FALSE(required->empty());
            for (const TJson& name : *required)
                EXPECT_NE(JsonFind(s["properties"], name.get<std::string>()), nullptr) << name;
        }
        for (const auto& [name, p] : s["properties"].items())
            EXPECT_FALSE(JsonString(p, "description").isEmpty()) << name;
    }
    const auto schemaOf = [&](const char* aName) {
        for (const TMCPToolDef& t : f.Server->Tools())
            if (t.Name == QLatin1String(aName)) return Compact(t.InputSchema);
        return std::string();
    };
    EXPECT_EQ(schemaOf("begin_update"),
              R"({"type":"object","additionalProperties":false,"properties":{}})");
    EXPECT_EQ(
        schemaOf("set_active_layer"),
        R"x({"type":"object","additionalProperties":false,"properties":{"index":{"type":"integer","description":"Layer index (1-based)"}},"required":["index"]})x");
    const std::string map = schemaOf("set_map_background");
    EXPECT_NE(map.find(R"("required":["latitude","longitude"])"), std::string::npos);
    EXPECT_NE(
        map.find(
            R"("enum":["openstreetmap","cartodb","cartodark","cartoVoyager","esri","opentopo","sigpac","ignbase","ignpnoa","googleroad","googlesatellite","googleterrain","googlehybrid","heremaps"])"),
        std::string::npos);
    // Millimetre setters are described as such.
    EXPECT_NE(
        schemaOf("modify_layer")
            .find(
                R"("font_height":{"type":"number","description":"Default font height in mm","minimum":0,"maximum":10000})"),
        std::string::npos);
    // Sizes say that they cannot be negative; positions lie within a million units either way.
    EXPECT_NE(schemaOf("add_rectangle")
                  .find(R"("description":"Width in current units","minimum":0,"maximum":1000000})"),
              std::string::npos);
    EXPECT_NE(
        schemaOf("add_rectangle")
            .find(
                R"("description":"X position (top-left) in current units","minimum":-1000000,"maximum":1000000})"),
        std::string::npos);
    EXPECT_EQ(schemaOf("add_rectangle").find("Stroke width in current units"), std::string::npos);
}

// Every schema is a valid JSON Schema for an independent validator.
TEST(McpCatalogue, SchemasPassAJsonSchemaChecker) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) VELLORA_MISSING_TOOL("python3 is not installed");
    TToolsFixture f;
    TJson all = TJson::array();
    for (const TMCPToolDef& t : f.Server->Tools())
        all.push_back(t.InputSchema);
    for (const char* name : {"get_item", "get_drawing_info", "list_items", "list_layers"})
        all.push_back(*TVLRMCPServer::BuildToolOutputSchema(QString::fromLatin1(name)));
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(JsonToUtf8(all));
    file.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(python,
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys\n"
                            "try:\n    import jsonschema\n"
                            "except ImportError:\n    print('no jsonschema'); sys.exit(3)\n"
                            "schemas=json.load(open(sys.argv[1]))\n"
                            "for s in schemas: jsonschema.Draft202012Validator.check_schema(s)\n"
                            "print(len(schemas))\n"),
             file.fileName()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray out = p.readAll().trimmed();
    if (p.exitCode() == 3) VELLORA_MISSING_TOOL("python3's jsonschema module is not installed");
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(out, QByteArray("63"));
}

TEST(McpCatalogue, RegistrationThroughTheHook) {
    THookGuard guard;
    KVTMCPInstallDefaultTools();
    TVLRShared doc;
    {
        TVLRMCPServer server;
        server.RegisterDefaultTools();
        server.RegisterDefaultTools();
        const std::vector<TMCPToolDef> tools = server.Tools();
        ASSERT_EQ(tools.size(), 118u);
        EXPECT_EQ(tools[59].Name, QStringLiteral("begin_update"));
        EXPECT_EQ(tools[117].Name, QStringLiteral("load_drawing"));
        // The first of a pair runs through tools/call, whatever the case of the name asked:
        // a later tool of the same name, answering otherwise, is never reached.
        server.SetDrawLabel(&doc);
        server.RegisterTool(QStringLiteral("Get_Drawing_Info"), QStringLiteral("Later."), TJson(),
                            [](TVLRBaseLabel*, const TJson&) {
                                return ToolTextResult(QStringLiteral("the later one"), false);
                            });
        for (const char* name : {"get_drawing_info", "GET_DRAWING_INFO"}) {
            SCOPED_TRACE(name);
            const std::optional<TJson> reply = server.ProcessJsonRpc(
                ParseJson(
                    QByteArray(
                        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":")") +
                    name + R"(","arguments":{}}})"),
                false);
            ASSERT_TRUE(reply.has_value());
            const TJson* result = JsonFind(*reply, "result");
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(TToolsFixture::Text(*result).startsWith(QStringLiteral("{\"units\":")))
                << Compact(*reply);
        }
    }
    {
        // An application tool registered before Start is the only one listed.
        TVLRMCPServer server;
        server.SetPort(0);
        server.RegisterTool(QStringLiteral("app_tool"), QStringLiteral("Mine."), TJson(),
                            [](TVLRBaseLabel*, const TJson&) {
                                return ToolTextResult(QStringLiteral("ok"), false);
                            });
        server.Start();
        EXPECT_EQ(server.Tools().size(), 1u);
        server.Stop();
    }
    {
        TVLRMCPServer server;
        server.SetPort(0);
        server.Start();
        EXPECT_EQ(server.Tools().size(), 59u);
        server.Stop();
    }
}

// Arguments of the wrong type are answered before anything changes.
TEST(McpCatalogue, WrongArgumentTypesChangeNothing) {
    TToolsFixture f;
    const std::string before = Compact(f.Doc->GetJson());
    const std::pair<const char*, const char*> cases[] = {
        {"setup_drawing", R"({"units":"cm","width":"wide"})"},
        {"setup_drawing", R"({"mode":"drawing","draw_scale":2.5})"},
        {"set_paper", R"({"paper_name":"A3","rows":"many"})"},
        {"set_paper", R"({"label_width":1e300})"},
        {"add_layer", R"({"name":"x","visible":"yes"})"},
        {"modify_layer", R"({"index":1,"name":7})"},
        {"clear_drawing", R"({"all":"sometimes"})"},
        {"set_map_background", R"({"latitude":40,"longitude":-3,"show_center":2})"},
        {"set_map_background", R"({"latitude":40,"longitude":-3,"zoom":21})"},
    };
    const char* const messages[] = {
        R"(Argument "width" must be a number)",
        R"(Argument "draw_scale" must be an integer)",
        R"(Argument "rows" must be an integer)",
        R"(Argument "label_width" must be a number within the 32-bit float range)",
        R"(Argument "visible" must be an integer)",
        R"(Argument "name" must be a string)",
        R"(Argument "all" must be a Boolean (true or false))",
        R"(Argument "show_center" must be a Boolean (true or false))",
        R"(Argument "zoom" must be an integer between 0 and 20)",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TJson r = f.Call(QString::fromLatin1(cases[i].first), std::string(cases[i].second));
        EXPECT_TRUE(TToolsFixture::IsError(r)) << cases[i].second;
        EXPECT_EQ(TToolsFixture::Text(r), QString::fromUtf8(messages[i])) << cases[i].second;
    }
    EXPECT_EQ(Compact(f.Doc->GetJson()), before);
    EXPECT_TRUE(f.Composer->Requests.empty());
    // Numbers written as text and 0/1 for Booleans are what they say.
    EXPECT_FALSE(TToolsFixture::IsError(
        f.Call(QStringLiteral("clear_drawing"), std::string(R"({"all":0})"))));
    EXPECT_EQ(TToolsFixture::Text(f.Call(QStringLiteral("set_paper"),
                                         std::string(R"({"rows":"2","label_width":"40.5"})")))
                  .contains(QStringLiteral("label: 40.5 x")),
              true);
}

// Every tool of the catalogue has its handler: none answers "not available".
TEST(McpCatalogue, EveryToolOfTheCatalogueIsImplemented) {
    const QStringList names = MCPDefaultToolNames();
    EXPECT_EQ(names.size(), 59);
    for (const QString& name : names)
        EXPECT_TRUE(MCPDefaultToolImplemented(name)) << name.toStdString();
}

} // namespace
} // namespace kvt::test
