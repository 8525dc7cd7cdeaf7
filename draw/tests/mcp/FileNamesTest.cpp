// File and folder names with control characters: a NUL would cut the name where the file system
// reads it, and a line break or an escape is no name an agent means. Every tool that takes a
// file or a folder refuses them before it reads, writes or makes anything.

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
    // Each tool with the argument that names a file or folder, and what it needs besides.
    const TJson place{{"x", 10}, {"y", 10}, {"width", 20}, {"height", 20}};
    TJson placeFile = place;
    placeFile["filename"] = "plan.json";
    const struct {
        const char* Tool;
        const char* Argument;
        const char* Name;
        TJson Rest;
    } tools[] = {
        {"save_drawing", "filename", "plan.json", TJson::object()},
        {"load_drawing", "filename", "plan.json", TJson::object()},
        {"export_svg", "filename", "plan.svg", TJson::object()},
        {"export_document", "filename", "plan.pdf", TJson{{"format", "pdf"}}},
        {"add_image", "filename", "plan.png", place},
        // A folder is made when it does not exist: the name must be refused before that.
        {"set_image_folder", "folder", "images", TJson::object()},
        {"add_image", "folder", "images", placeFile},
    };
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const int items = f.Doc->ItemsCount();
    const QString imageFolder = f.Doc->ImageFolder();
    for (const auto& t : tools)
        for (const auto& n : characters) {
            SCOPED_TRACE(std::string(t.Tool) + " " + t.Argument + " " + std::to_string(n.Code));
            TJson args = t.Rest;
            args[t.Argument] =
                std::string(t.Name).substr(0, 2) + n.Character + std::string(t.Name).substr(2);
            const TJson result = f.Call(QString::fromLatin1(t.Tool), args);
            EXPECT_TRUE(F::IsError(result));
            EXPECT_EQ(F::Text(result),
                      QStringLiteral("File name holds a control character (code %1)").arg(n.Code));
        }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(f.Doc->ItemsCount(), items);
    EXPECT_EQ(f.Doc->ImageFolder(), imageFolder);
}

} // namespace
} // namespace kvt::test
