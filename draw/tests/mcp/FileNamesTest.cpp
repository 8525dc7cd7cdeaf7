// File names with control characters: a NUL would cut the name where the file system reads it,
// and a line break or an escape is no name an agent means. Every file tool refuses them before
// it reads or writes anything.

#include "McpToolsFixture.h"
#include "draw/factory/Factory.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST(McpFileNames, ControlCharactersAreRefusedByEveryFileTool) {
    QTemporaryDir dir;
    TToolsFixture f;
    TMCPToolSettings s;
    s.ReadFolders = {dir.path()};
    s.WriteFolders = {dir.path()};
    s.AllowOverwrite = true;
    SetMCPToolSettings(*f.Server, s);
    TVLRFactory::AddBaseRectangle(*f.Doc, 10000, 10000, 30000, 20000);
    // A file the reading tools would find if the name were cut at the control character.
    ASSERT_FALSE(
        F::IsError(f.Call(QStringLiteral("save_drawing"), TJson{{"filename", "plan.json"}})));

    // Each character goes into a name the tool would otherwise take.
    const struct {
        std::string Character;
        int Code;
    } characters[] = {
        {std::string(1, '\0'), 0}, {"\n", 10}, {"\r", 13}, {"\t", 9}, {"\x1b", 27}, {"\x7f", 127},
    };
    // Each tool with what it needs besides the name.
    const struct {
        const char* Tool;
        const char* Name;
        TJson Rest;
    } tools[] = {
        {"save_drawing", "plan.json", TJson::object()},
        {"load_drawing", "plan.json", TJson::object()},
        {"export_svg", "plan.svg", TJson::object()},
        {"export_document", "plan.pdf", TJson{{"format", "pdf"}}},
        {"add_image", "plan.png", TJson{{"x", 10}, {"y", 10}, {"width", 20}, {"height", 20}}},
    };
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const int items = f.Doc->ItemsCount();
    for (const auto& t : tools)
        for (const auto& n : characters) {
            SCOPED_TRACE(std::string(t.Tool) + " " + std::to_string(n.Code));
            TJson args = t.Rest;
            args["filename"] = "pl" + n.Character + std::string(t.Name).substr(2);
            const TJson result = f.Call(QString::fromLatin1(t.Tool), args);
            EXPECT_TRUE(F::IsError(result));
            EXPECT_EQ(F::Text(result),
                      QStringLiteral("File name holds a control character (code %1)").arg(n.Code));
        }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(f.Doc->ItemsCount(), items);
}

} // namespace
} // namespace kvt::test
