// What every default tool's input schema promises is what the tool framework holds it to,
// before a handler runs: enumerations, bounds (of list values and of the
// symbol commands too), no silent clamping, and nothing on disk before every check passed.

#include "McpToolsFixture.h"
#include "draw/factory/Factory.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// A refused call leaves no folder behind: add_image with a picture that is not there, and
// save_drawing of a name the file system cannot hold, under folders that do not exist yet.
TEST(McpSchemaRules, RefusedCallsCreateNoFolder) {
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    TToolsFixture f;
    TMCPToolSettings s;
    s.ReadFolders = {root};
    s.WriteFolders = {root};
    SetMCPToolSettings(*f.Server, s);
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
    EXPECT_TRUE(QDir(root).isEmpty());
}

} // namespace
} // namespace kvt::test
