// What every default tool's input schema promises is what the tool framework holds it to,
// before a handler runs: enumerations, bounds (of list values and of the
// symbol commands too), no silent clamping, and nothing on disk before every check passed.

#include "McpToolsFixture.h"
#include "draw/factory/Factory.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stop_token>

namespace kvt::test {
namespace {

void PopulateTwo(TVLRBaseLabel& aDoc) {
    TVLRFactory::AddRectangle(aDoc, 5, 5, 20, 10);
    TVLRFactory::AddBaseText(aDoc, 1000, 1000);
}

QString ArgumentNamed(const std::string& aName) {
    return QStringLiteral("Argument \"%1\"").arg(QString::fromStdString(aName));
}

// Every enumerated argument of every tool refuses a word it does not list (and an empty one),
// naming itself; the words it lists are not refused as such.
TEST(McpSchemaRules, EnumerationsOfEveryTool) {
    TToolsFixture f;
    PopulateTwo(*f.Doc);
    size_t enums = 0;
    for (const TMCPToolDef& tool : f.Server->Tools()) {
        const TJson* properties = JsonFind(tool.InputSchema, "properties");
        if (properties == nullptr) continue;
        for (const auto& [name, schema] : properties->items()) {
            const TJson* words = JsonFind(schema, "enum");
            if (words == nullptr) continue;
            ++enums;
            SCOPED_TRACE(tool.Name.toStdString() + " " + name);
            for (const char* word : {"no_such_value", ""}) {
                const std::string before = DocumentRecordsText(*f.Doc);
                TJson args{{name, word}};
                if (properties->contains("index")) args["index"] = 0;
                const TJson r = f.Call(tool.Name, args);
                EXPECT_TRUE(F::IsError(r));
                // modify_item answers in its own words, naming every value at fault.
                EXPECT_TRUE(F::Text(r).startsWith(ArgumentNamed(name)) &&
                            F::Text(r).contains(QStringLiteral(" must be one of ")))
                    << Text(r);
                EXPECT_EQ(DocumentRecordsText(*f.Doc), before);
            }
            for (const TJson& word : *words) {
                TJson args{{name, word}};
                if (properties->contains("index")) args["index"] = 0;
                const TJson r = f.Call(tool.Name, args);
                EXPECT_FALSE(F::Text(r).startsWith(ArgumentNamed(name))) << Text(r);
            }
        }
    }
    EXPECT_GE(enums, 50u);
}

// A value of the schema's type for a member, for calls that lack only one required argument.
TJson SampleOf(const TJson& aSchema) {
    if (const TJson* words = JsonFind(aSchema, "enum")) return (*words)[0];
    const TJson* type = JsonFind(aSchema, "type");
    const std::string t = type != nullptr ? type->get<std::string>() : std::string();
    if (t == "number" || t == "integer") return 1;
    if (t == "boolean") return true;
    if (t == "array") return TJson::parse(R"([{"type":"line","x1":0,"y1":0,"x2":5,"y2":5}])");
    return "sample.png";
}

// Every tool called without one of its required arguments (left out, or null) is refused by
// the framework in one wording that names it, before its handler or its preparation runs:
// nothing is added to the document and nothing is written to disk.
TEST(McpSchemaRules, RequiredArgumentsOfEveryTool) {
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    TToolsFixture f;
    f.OpenFolder(root);
    PopulateTwo(*f.Doc);
    size_t checked = 0;
    for (const TMCPToolDef& tool : f.Server->Tools()) {
        const TJson* required = JsonFind(tool.InputSchema, "required");
        if (required == nullptr) continue;
        const TJson& properties = tool.InputSchema["properties"];
        for (const TJson& missing : *required) {
            const std::string name = missing.get<std::string>();
            TJson args = TJson::object();
            for (const TJson& other : *required)
                if (other != missing) args[other.get<std::string>()] = SampleOf(properties[other]);
            for (const bool asNull : {false, true}) {
                if (asNull) args[name] = nullptr;
                SCOPED_TRACE(tool.Name.toStdString() + " " + Compact(args));
                const std::string before = DocumentRecordsText(*f.Doc);
                const QString expected = ArgumentNamed(name) + QStringLiteral(" is required");
                const TJson r = f.Call(tool.Name, args);
                EXPECT_TRUE(F::IsError(r));
                EXPECT_EQ(F::Text(r), expected);
                if (tool.Prepare) {
                    const TJson split = tool.Prepare(args, std::stop_token())(f.Doc.get());
                    EXPECT_TRUE(F::IsError(split));
                    EXPECT_EQ(F::Text(split), expected);
                }
                EXPECT_EQ(DocumentRecordsText(*f.Doc), before);
                EXPECT_TRUE(QDir(root).isEmpty());
                ++checked;
            }
        }
    }
    // Among them the image without a file name, which would otherwise be an empty picture.
    EXPECT_EQ(F::Text(f.Call(QStringLiteral("add_image"), TJson::object())),
              QStringLiteral("Argument \"filename\" is required"));
    EXPECT_GE(checked, 2u * 20);
}

// Where a tool gives an argument a default, the schema does not mark it required and the
// call without it runs with the default.
TEST(McpSchemaRules, DefaultedArgumentsAreNotRequired) {
    for (const char* tool : {"add_rectangle", "add_paragraph", "add_barcode", "add_flow",
                             "add_level", "add_dim_radial", "add_symbol"}) {
        SCOPED_TRACE(tool);
        TToolsFixture f;
        if (std::string_view(tool) == "add_symbol")
            f.Call(QStringLiteral("create_symbol"),
                   TJson{{"name", "S"}, {"commands", SampleOf(TJson{{"type", "array"}})}});
        const TJson r = f.Call(QString::fromLatin1(tool), TJson::object());
        EXPECT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_EQ(f.Doc->ItemsCount(), 1);
    }
}

// Values outside what a tool takes are refused by name instead of being changed in silence.
TEST(McpSchemaRules, NoSilentClampingByTable) {
    const struct {
        const char* Tool;
        const char* Args;
        const char* Argument;
    } cases[] = {
        {"add_symbol", R"({"x":0,"y":0,"scale":1e6})", "scale"},
        {"add_symbol", R"({"x":0,"y":0,"scale":-1e6})", "scale"},
        {"add_symbol", R"({"x":0,"y":0,"scale":0})", "scale"},
        {"modify_item", R"({"index":0,"scale":1000})", "scale"},
        {"add_rectangle", R"({"x":0,"y":0,"width":-1e-50,"height":5})", "width"},
        {"add_circle", R"({"x":0,"y":0,"radius":-1e-300})", "radius"},
        {"add_polyline", R"({"points":[0,0,10,10,1e7,0]})", "points"},
        {"add_polygon", R"({"points":[0,0,10,"a",5,5]})", "points"},
    };
    TToolsFixture f;
    PopulateTwo(*f.Doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Args);
        const std::string before = DocumentRecordsText(*f.Doc);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), TJson::parse(c.Args));
        EXPECT_TRUE(F::IsError(r));
        EXPECT_TRUE(F::Text(r).startsWith(ArgumentNamed(c.Argument)) &&
                    F::Text(r).contains(QStringLiteral(" must be ")))
            << Text(r);
        EXPECT_EQ(DocumentRecordsText(*f.Doc), before);
    }
}

// The numbers inside symbol commands have the bounds of every other number.
TEST(McpSchemaRules, SymbolCommandNumbersAreBounded) {
    TToolsFixture f;
    for (const char* commands : {R"([{"type":"polyline","points":[0,0,1e308,1e308]}])",
                                 R"([{"type":"line","x1":0,"y1":0,"x2":2e6,"y2":0}])",
                                 R"([{"type":"circle","x":0,"y":0,"r":-1e7}])"}) {
        SCOPED_TRACE(commands);
        const TJson r = f.Call(QStringLiteral("create_symbol"),
                               TJson{{"name", "S"}, {"commands", TJson::parse(commands)}});
        EXPECT_TRUE(F::IsError(r));
        EXPECT_TRUE(F::Text(r).startsWith(QStringLiteral("Argument \"commands\": "))) << Text(r);
        EXPECT_EQ(f.Doc->SymbolCount(), 0);
    }
    const TJson ok = f.Call(
        QStringLiteral("create_symbol"),
        TJson{{"name", "S"},
              {"commands", TJson::parse(R"([{"type":"polyline","points":[0,0,1e6,-1e6]}])")}});
    EXPECT_FALSE(F::IsError(ok)) << Text(ok);
}

// A refused call leaves no folder behind: add_image with a picture that is not there,
// save_drawing of a name the file system cannot hold and create_symbol with no command it
// knows, under folders that do not exist yet.
TEST(McpSchemaRules, RefusedCallsCreateNoFolder) {
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    TToolsFixture f;
    f.OpenFolder(root);
    const TJson image = f.Call(QStringLiteral("add_image"),
                               TJson{{"x", 0},
                                     {"y", 0},
                                     {"width", 10},
                                     {"height", 10},
                                     {"folder", (root + QStringLiteral("/pictures")).toStdString()},
                                     {"filename", "missing.png"}});
    EXPECT_TRUE(F::Text(image).startsWith(QStringLiteral("Image file not found"))) << Text(image);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/pictures")));

    const TJson saved = f.Call(QStringLiteral("save_drawing"),
                               TJson{{"filename", "newdir/" + std::string(300, 'n') + ".json"}});
    EXPECT_TRUE(F::IsError(saved)) << Text(saved);
    EXPECT_TRUE(F::Text(saved).startsWith(QStringLiteral("File name too long"))) << Text(saved);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/newdir")));

    // The library's name is judged first, its folder made only when the symbol is saved.
    const TJson symbol =
        f.Call(QStringLiteral("create_symbol"),
               TJson{{"name", "S"},
                     {"filename", "libs/new.lib"},
                     {"commands", TJson::parse(R"([{"type":"nonsense","x":1}])")}});
    EXPECT_TRUE(F::Text(symbol).startsWith(QStringLiteral("No valid symbol commands")))
        << Text(symbol);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/libs")));
    EXPECT_TRUE(QDir(root).isEmpty());
}

} // namespace
} // namespace kvt::test
